#include "core/string/node_path.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using NodePathTest = NameTableTest;

String names_of(const Vector<StringName> &p_names) {
	String joined;
	for (int64_t i = 0; i < p_names.size(); i++) {
		joined += (i ? "," : "");
		joined += String(p_names[i]);
	}
	return joined;
}

TEST_F(NodePathTest, ParsesTextIntoNamesAndSubnames) {
	struct Case {
		const char32_t *text;
		bool empty;
		bool absolute;
		const char32_t *names; // Comma-separated.
		const char32_t *subnames;
		const char32_t *canonical;
	};
	const Case cases[] = {
		{ U"", true, false, U"", U"", U"" },
		{ U":", true, false, U"", U"", U"" },
		{ U"/", false, true, U"", U"", U"/" },
		{ U"/root//a/", false, true, U"root,a", U"", U"/root/a" },
		{ U"a//b/", false, false, U"a,b", U"", U"a/b" },
		{ U"a//b", false, false, U"a,b", U"", U"a/b" },
		{ U":x:y", false, false, U"", U"x,y", U":x:y" },
		{ U"a:", false, false, U"a", U"", U"a" },
		{ U"a:b:", false, false, U"a", U"b", U"a:b" },
		{ U"./..", false, false, U".,..", U"", U"./.." },
		{ U"Main/Player:position:x", false, false, U"Main,Player", U"position,x", U"Main/Player:position:x" },
		{ U"/root/Main", false, true, U"root,Main", U"", U"/root/Main" },
		{ U"/:a/b", false, true, U"", U"a/b", U"/:a/b" },
		{ U"\u00c4rger/\U0001F600:\u00df", false, false, U"\u00c4rger,\U0001F600", U"\u00df", U"\u00c4rger/\U0001F600:\u00df" },
	};
	for (const Case &c : cases) {
		const NodePath np{ String(c.text) };
		SCOPED_TRACE(U8(String(c.text)));
		EXPECT_EQ(np.is_empty(), c.empty);
		EXPECT_EQ(np.is_absolute(), c.absolute);
		EXPECT_EQ(U8(names_of(np.get_names())), U8(String(c.names)));
		EXPECT_EQ(U8(names_of(np.get_subnames())), U8(String(c.subnames)));
		EXPECT_EQ(U8(String(np)), U8(String(c.canonical)));
		EXPECT_EQ(np.get_total_name_count(), np.get_name_count() + np.get_subname_count());
	}
}

TEST_F(NodePathTest, EmptySubnameInsideTheTextIsRejected) {
	for (const char *text : { "a::b", "::", "a::", ":x::y" }) {
		SCOPED_TRACE(text);
		ReportCapture capture;
		const NodePath np{ String(text) };
		EXPECT_TRUE(np.is_empty());
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, "Method/function failed.");
		EXPECT_EQ(capture.reports[0].message, std::string("Invalid NodePath '") + text + "'.");
		EXPECT_EQ(capture.reports[0].function, "NodePath");
	}
}

TEST_F(NodePathTest, BuiltFromNameArrays) {
	const Vector<StringName> names = { StringName("a"), StringName("b") };
	const Vector<StringName> subnames = { StringName("x") };
	EXPECT_TRUE(NodePath(Vector<StringName>(), false).is_empty());
	EXPECT_TRUE(NodePath(Vector<StringName>(), Vector<StringName>(), false).is_empty());
	EXPECT_EQ(String(NodePath(Vector<StringName>(), true)), String("/"));
	EXPECT_EQ(NodePath(names, true), NodePath(String("/a/b")));
	EXPECT_EQ(NodePath(names, subnames, false), NodePath(String("a/b:x")));
	EXPECT_EQ(NodePath(Vector<StringName>(), subnames, false), NodePath(String(":x")));
}

TEST_F(NodePathTest, EqualityAndHash) {
	const NodePath relative(String("a/b:c"));
	const NodePath absolute(String("/a/b:c"));
	const NodePath same(String("a//b:c:"));
	EXPECT_EQ(relative, same);
	EXPECT_EQ(relative.hash(), same.hash());
	EXPECT_NE(relative, absolute);
	EXPECT_EQ(absolute.hash(), ~relative.hash());

	const NodePath unequal[] = { NodePath(String("a/b")), NodePath(String("a/b:d")), NodePath(String("a/c:c")), NodePath(String("a:b:c")), NodePath() };
	for (const NodePath &other : unequal) {
		SCOPED_TRACE(U8(String(other)));
		EXPECT_NE(relative, other);
		EXPECT_NE(other, relative);
	}

	// With both hashes cached, equal paths still compare equal.
	const NodePath fresh(String("a/b:c"));
	(void)fresh.hash();
	EXPECT_EQ(fresh, relative);

	EXPECT_EQ(NodePath().hash(), 0u);
	EXPECT_EQ(NodePath(), NodePath(String(":")));
}

TEST_F(NodePathTest, ConcatenatedNames) {
	const NodePath np(String("/root/a:b:c"));
	EXPECT_TRUE(np.get_concatenated_names() == "root/a");
	EXPECT_TRUE(np.get_concatenated_subnames() == "b:c");
	EXPECT_EQ(np.get_concatenated_names(), StringName("root/a"));
}

TEST_F(NodePathTest, BadQueriesReportAndReturnTheEmptyName) {
	const NodePath two(String("a/b:x"));
	struct Case {
		const char *label;
		const NodePath *path;
		bool subname;
		int index;
		const char *error;
	};
	const NodePath empty;
	const Case cases[] = {
		{ "name past the end", &two, false, 5, "Index p_idx = 5 is out of bounds (data->path.size() = 2)." },
		{ "negative name", &two, false, -1, "Index p_idx = -1 is out of bounds (data->path.size() = 2)." },
		{ "subname past the end", &two, true, 1, "Index p_idx = 1 is out of bounds (data->subpath.size() = 1)." },
		{ "name of the empty path", &empty, false, 0, "Parameter \"data\" is null." },
		{ "subname of the empty path", &empty, true, 0, "Parameter \"data\" is null." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		ReportCapture capture;
		const StringName got = c.subname ? c.path->get_subname(c.index) : c.path->get_name(c.index);
		EXPECT_TRUE(got.is_empty());
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, c.error);
	}
	EXPECT_EQ(two.get_name(1), StringName("b"));
	EXPECT_EQ(two.get_subname(0), StringName("x"));

	ReportCapture capture;
	EXPECT_TRUE(empty.get_concatenated_names().is_empty());
	EXPECT_TRUE(empty.get_concatenated_subnames().is_empty());
	EXPECT_EQ(capture.reports.size(), 2u);
	EXPECT_TRUE(capture.has_error("Parameter \"data\" is null."));
}

TEST_F(NodePathTest, Slice) {
	struct Case {
		const char *path;
		int begin;
		int end;
		const char *expected;
		bool reported;
	};
	const Case cases[] = {
		{ "a/b/c:x", 1, 3, "b/c", false },
		{ "a/b/c:x", 2, 4, "c:x", false },
		{ "a/b/c:x", -1, 4, ":x", false },
		{ "a/b/c:x", 0, 100, "a/b/c:x", false },
		{ "a/b/c:x", -100, -1, "a/b/c", false },
		{ "/a/b/c", 0, 2, "/a/b", false },
		{ "/a/b/c", 1, 3, "b/c", false },
		{ "/a/b/c", 0, 0, "/", false },
		{ "a/b/c", 1, 1, "", false },
		{ "a/b/c:x", 3, 1, "", true },
		{ "", 0, 5, "", false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.path) + " [" + std::to_string(c.begin) + ", " + std::to_string(c.end) + ")");
		const NodePath source{ String(c.path) };
		ReportCapture capture;
		const NodePath part = source.slice(c.begin, c.end);
		EXPECT_EQ(U8(String(part)), c.expected);
		EXPECT_EQ(part.is_empty(), c.expected[0] == 0);
		EXPECT_EQ(part, NodePath(String(c.expected)));
		if (c.reported) {
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.reports[0].error, "Condition \"begin > end\" is true. Returning: result");
		} else {
			EXPECT_TRUE(capture.reports.empty());
		}
		EXPECT_EQ(U8(String(source)), U8(String(NodePath(String(c.path)))));
	}
}

TEST_F(NodePathTest, RelativePathBetweenAbsolutePaths) {
	struct Case {
		const char *from;
		const char *to;
		const char *expected;
	};
	const Case cases[] = {
		{ "/root/a/b", "/root/c:z", "../../c:z" },
		{ "/root/a", "/root/a", "." },
		{ "/root/a/b", "/root/a/b/c", "c" },
		{ "/root/a/b", "/root", "../.." },
		{ "/root", "/other/x", "../other/x" },
		{ "/", "/root:p", "root:p" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
		const NodePath rel = NodePath(String(c.from)).rel_path_to(NodePath(String(c.to)));
		EXPECT_EQ(U8(String(rel)), c.expected);
		EXPECT_FALSE(rel.is_absolute());
	}

	struct BadCase {
		const char *from;
		const char *to;
		const char *error;
	};
	const BadCase bad[] = {
		{ "root/a", "/root", "Condition \"!is_absolute()\" is true. Returning: NodePath()" },
		{ "/root/a", "root", "Condition \"!p_np.is_absolute()\" is true. Returning: NodePath()" },
		{ "", "/root", "Condition \"!is_absolute()\" is true. Returning: NodePath()" },
	};
	for (const BadCase &c : bad) {
		SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
		ReportCapture capture;
		EXPECT_TRUE(NodePath(String(c.from)).rel_path_to(NodePath(String(c.to))).is_empty());
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, c.error);
	}
}

TEST_F(NodePathTest, AsPropertyPath) {
	struct Case {
		const char *path;
		const char *expected;
	};
	const Case cases[] = {
		{ "/root/a:b", ":root/a:b" },
		{ "Path2D/Follow", ":Path2D/Follow" },
		{ ":x:y", ":x:y" },
		{ "", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		const NodePath prop = NodePath(String(c.path)).get_as_property_path();
		EXPECT_EQ(U8(String(prop)), c.expected);
		EXPECT_FALSE(prop.is_absolute());
		EXPECT_EQ(prop.get_name_count(), 0);
	}
	const NodePath sub(String(":x"));
	EXPECT_EQ(sub.get_as_property_path(), sub);
}

TEST_F(NodePathTest, Simplify) {
	struct Case {
		const char *path;
		const char *expected;
	};
	const Case cases[] = {
		{ "a/./b", "a/b" },
		{ "a/b/../c", "a/c" },
		{ "a/..", "." },
		{ "../a/..", ".." },
		{ "./.", "." },
		{ ".", "." },
		{ "..", ".." },
		{ "a/b/../../..", ".." },
		{ "../../a", "../../a" },
		{ "./a/./b/.", "a/b" },
		{ "/root/./a/../b", "/root/b" },
		{ "a/./b:x:y", "a/b:x:y" },
		{ ":x", ":x" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		NodePath np{ String(c.path) };
		const uint32_t hash_before = np.hash(); // Fill the caches, which simplify must reset.
		(void)hash_before;
		(void)String(np);
		np.simplify();
		const NodePath expected{ String(c.expected) };
		EXPECT_EQ(U8(String(np)), c.expected);
		EXPECT_EQ(np, expected);
		EXPECT_EQ(np.hash(), expected.hash());
	}
}

// Removing names in place made simplify quadratic: 200000 names took minutes. This must stay instant.
TEST_F(NodePathTest, SimplifyLongPath) {
	NodePath dots{ "x/" + String("./").repeat(200000) + "y" };
	dots.simplify();
	EXPECT_EQ(U8(String(dots)), "x/y");
	NodePath climbs{ String("a/").repeat(100000) + String("../").repeat(100001) + "b" };
	climbs.simplify();
	EXPECT_EQ(U8(String(climbs)), "../b");
}

TEST_F(NodePathTest, SimplifiedLeavesTheSourceAndItsCopies) {
	const NodePath source(String("a/./b/../c"));
	const NodePath copy = source;
	const NodePath result = source.simplified();
	EXPECT_EQ(String(result), String("a/c"));
	EXPECT_EQ(String(source), String("a/./b/../c"));
	EXPECT_EQ(String(copy), String("a/./b/../c"));
	EXPECT_EQ(source, copy);
}

TEST_F(NodePathTest, PrependPeriod) {
	struct Case {
		const char *path;
		const char *expected;
	};
	const Case cases[] = {
		{ "a/b", "./a/b" },
		{ "./a", "./a" },
		{ ":x", ":x" },
		{ "/root", "/./root" },
		{ "", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		NodePath np{ String(c.path) };
		(void)np.hash();
		(void)String(np);
		np.prepend_period();
		EXPECT_EQ(U8(String(np)), c.expected);
		EXPECT_EQ(np.hash(), NodePath(String(c.expected)).hash());
	}
}

TEST_F(NodePathTest, CopiesShareAndOutliveEachOther) {
	NodePath *original = memnew(NodePath(String("/root/a:b")));
	NodePath copy = *original;
	NodePath assigned;
	assigned = copy;
	assigned = assigned;
	memdelete(original);
	EXPECT_EQ(String(copy), String("/root/a:b"));
	EXPECT_EQ(copy, assigned);
	copy.unref();
	EXPECT_TRUE(copy.is_empty());
	EXPECT_EQ(String(assigned), String("/root/a:b"));
}

TEST_F(NodePathTest, SharedRecordReadFromManyThreads) {
	constexpr int THREADS = 8;
	constexpr int ROUNDS = 200;
	const uint32_t expected_hash = NodePath(String("/root/Main/Player:position:x")).hash();
	std::vector<int> mismatches(THREADS, 0);
	for (int round = 0; round < ROUNDS; round++) {
		// A fresh record each round, so that the threads race to fill its caches.
		const NodePath shared(String("/root/Main/Player:position:x"));
		std::vector<std::thread> threads;
		for (int t = 0; t < THREADS; t++) {
			threads.emplace_back([t, &shared, &mismatches, expected_hash]() {
				const NodePath copy = shared;
				if (copy.hash() != expected_hash || !(copy.get_concatenated_names() == "root/Main/Player") ||
						!(copy.get_concatenated_subnames() == "position:x") || String(copy) != String("/root/Main/Player:position:x")) {
					mismatches[t]++;
				}
			});
		}
		for (std::thread &thread : threads) {
			thread.join();
		}
	}
	for (int t = 0; t < THREADS; t++) {
		EXPECT_EQ(mismatches[t], 0) << "thread " << t;
	}
}

} // namespace
