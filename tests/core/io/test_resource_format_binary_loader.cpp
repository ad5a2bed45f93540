// Tests for the binary resource reader on damaged and foreign files: every count, length and index
// is checked against the data, and a bad file fails with its error instead of reading past the end.
#include "core/io/resource_format_binary.h"

#include "core/io/file_access.h"
#include "core/io/resource_uid.h"

#include "tests/core/io/resource_format_binary_support.h"

#include <string>
#include <vector>

namespace {

using quarn_test::binary_file;
using quarn_test::binary_file_records;
using quarn_test::ExternalEntry;
using quarn_test::BinaryResourceTest;
using quarn_test::FileBytes;

FileBytes le() {
	return FileBytes{};
}

// The header of a plain little-endian file naming the class Bag, up to the string table.
std::string header(uint32_t p_format = 6, uint32_t p_major = 4) {
	FileBytes b;
	b.raw("RSRC").u32(0).u32(0).u32(p_major).u32(6).u32(p_format).str("Bag").u64(0).u32(3).u64(uint64_t(-1));
	for (int i = 0; i < 11; i++) {
		b.u32(0);
	}
	return b.bytes;
}

// A record of class Bag with one property, named by string table index 0, holding p_value.
std::string record(const std::string &p_value) {
	return le().str("Bag").u32(1).u32(0).raw(p_value).bytes;
}

class BinaryLoaderErrorTest : public BinaryResourceTest {
protected:
	// Loads p_bytes as res://x.res; the reports go to the capture.
	Error load_bytes(const std::string &p_bytes) {
		put_file("res://x.res", p_bytes);
		Error err = OK;
		const Ref<Resource> res = load("res://x.res", err);
		EXPECT_EQ(res.is_valid(), err == OK);
		return err;
	}
};

TEST_F(BinaryLoaderErrorTest, FilesThatAreNotReadable) {
	struct Case {
		const char *name;
		std::string bytes;
		Error error;
		const char *message;
	};
	const Case cases[] = {
		{ "unknown magic", "XXXX" + binary_file({ "v" }, record(le().u32(1).bytes)).substr(4), ERR_FILE_UNRECOGNIZED, "Unrecognized binary resource file: 'res://x.res'." },
		{ "format version 7", binary_file({ "v" }, record(le().u32(1).bytes), 7), ERR_FILE_UNRECOGNIZED,
				"File 'res://x.res' can't be loaded, as it uses a format version (7) or engine version (4.6) which are not supported by your engine version (4.6)." },
		{ "engine version 5", binary_file({ "v" }, record(le().u32(1).bytes), 6, 5), ERR_FILE_UNRECOGNIZED,
				"File 'res://x.res' can't be loaded, as it uses a format version (6) or engine version (5.6) which are not supported by your engine version (4.6)." },
		{ "header and empty tables", header() + le().u32(0).u32(0).u32(0).raw("RSRC").bytes, ERR_FILE_EOF, nullptr },
		{ "header only", header(), ERR_FILE_CORRUPT, "Premature end of file (EOF): 'res://x.res'." },
		{ "compressed container broken", "RSCC" + le().u32(2).u32(0).bytes, ERR_FILE_CORRUPT, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(load_bytes(c.bytes), c.error);
		const std::vector<ReportCapture::Report> reports = capture.take();
		if (c.message) {
			ASSERT_FALSE(reports.empty());
			EXPECT_EQ(reports.back().message, c.message);
		}
	}
}

TEST_F(BinaryLoaderErrorTest, QueriesOfANewerFileAnswerNothingQuietly) {
	put_file("res://x.res", binary_file({ "v" }, record(le().u32(1).bytes), 7));
	ResourceLoaderBinary loader;
	loader.set_local_path("res://x.res");
	EXPECT_EQ(loader.recognize(FileAccess::open("res://x.res", FileAccess::READ)), "");
	capture.expect_none();

	put_file("res://y.res", binary_file({ "v" }, record(le().u32(1).bytes)));
	ResourceLoaderBinary current;
	EXPECT_EQ(current.recognize(FileAccess::open("res://y.res", FileAccess::READ)), "Bag");
}

// Every damaged count, length or index inside the tables and records.
TEST_F(BinaryLoaderErrorTest, DamagedRecordsAreCorrupt) {
	const uint32_t huge = 0x7fffffff;
	std::string nested;
	for (int i = 0; i < 2000; i++) {
		nested += le().u32(30).u32(1).bytes;
	}
	nested += le().u32(1).bytes;

	struct Case {
		const char *name;
		std::string bytes;
		Error error = ERR_FILE_CORRUPT;
	};
	const Case cases[] = {
		{ "string table count", header() + le().u32(huge).bytes },
		{ "string length", header() + le().u32(1).u32(huge).raw("v").bytes },
		{ "external table count", header() + le().u32(0).u32(huge).bytes },
		{ "internal table count", header() + le().u32(0).u32(0).u32(huge).bytes },
		{ "record offset past the end", header() + le().u32(0).u32(0).u32(1).str("").u64(1u << 30).raw("RSRC").bytes },
		{ "property count", binary_file({ "v" }, le().str("Bag").u32(huge).bytes) },
		{ "property name index past the table", binary_file({ "v" }, le().str("Bag").u32(1).u32(1).u32(1).bytes) },
		{ "empty property name", binary_file({ "v" }, le().str("Bag").u32(1).u32(0x80000000).u32(1).bytes) },
		{ "undefined tag", binary_file({ "v" }, record(le().u32(6).bytes)) },
		{ "tag past the last", binary_file({ "v" }, record(le().u32(54).bytes)) },
		{ "string value length", binary_file({ "v" }, record(le().u32(5).u32(huge).bytes)) },
		{ "byte array count", binary_file({ "v" }, record(le().u32(31).u32(0xffffffff).bytes)) },
		{ "int32 array count", binary_file({ "v" }, record(le().u32(32).u32(huge).bytes)) },
		{ "float64 array count", binary_file({ "v" }, record(le().u32(49).u32(huge).bytes)) },
		{ "vector3 array count", binary_file({ "v" }, record(le().u32(35).u32(huge).bytes)) },
		{ "string array count", binary_file({ "v" }, record(le().u32(34).u32(huge).bytes)) },
		{ "array count", binary_file({ "v" }, record(le().u32(30).u32(0xffffffff).bytes)) },
		{ "dictionary count", binary_file({ "v" }, record(le().u32(26).u32(huge).bytes)) },
		{ "array element tag", binary_file({ "v" }, record(le().u32(30).u32(1).u32(7).bytes)) },
		{ "node path name count", binary_file({ "v" }, record(le().u32(22).u16(0xffff).u16(0).bytes)) },
		{ "node path name index", binary_file({ "v" }, record(le().u32(22).u16(1).u16(0).u32(9).bytes)) },
		{ "node path inline name length", binary_file({ "v" }, record(le().u32(22).u16(1).u16(0).u32(0x80000000 | huge).bytes)) },
		{ "object reference kind", binary_file({ "v" }, record(le().u32(24).u32(9).bytes)) },
		{ "internal reference index", binary_file({ "v" }, record(le().u32(24).u32(2).u32(5).bytes)), ERR_PARSE_ERROR },
		{ "nesting deeper than any real value", binary_file({ "v" }, record(nested)) },
		{ "value cut short", binary_file({ "v" }, record(le().u32(40).u32(1).bytes)).substr(0, binary_file({ "v" }, record(le().u32(40).u32(1).bytes)).size() - 4) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(load_bytes(c.bytes), c.error);
		EXPECT_FALSE(capture.take().empty()) << "a damaged file is reported";
	}
}

TEST_F(BinaryLoaderErrorTest, RecordOfAClassThatIsNoResource) {
	ClassDB::register_class<Object>();
	EXPECT_EQ(load_bytes(binary_file({ "v" }, le().str("Object").u32(0).bytes)), ERR_FILE_CORRUPT);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].message, "'res://x.res': Resource type in resource field not a resource, type is: Object.");
}

TEST_F(BinaryLoaderErrorTest, ReferencesThatLeadNowhereLoadEmpty) {
	struct Case {
		const char *name;
		std::string value;
		const char *warning;
	};
	const Case cases[] = {
		{ "external index past the table", le().u32(24).u32(3).u32(4).bytes, "Broken external resource! (index out of size)" },
		{ "external path not loadable", le().u32(24).u32(1).str("Bag").str("nothing.res").bytes, "Couldn't load resource: res://nothing.res." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		put_file("res://x.res", binary_file({ "v_ref" }, record(c.value)));
		Error err = FAILED;
		const Ref<Resource> res = load("res://x.res", err);
		ASSERT_EQ(err, OK);
		EXPECT_EQ(res->get("v_ref").get_validated_object(), nullptr);
		// The resource loader may report its own failure first.
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_FALSE(reports.empty());
		EXPECT_EQ(reports.back().text(), c.warning);
		EXPECT_EQ(reports.back().type, ERR_HANDLER_WARNING);
	}
}

TEST_F(BinaryLoaderErrorTest, RecordCannotReferToItself) {
	// A resource holding itself would never be freed; the reference reads as not built yet.
	const std::string self_ref = le().u32(24).u32(2).u32(0).bytes;
	put_file("res://x.res", quarn_test::binary_file_records({ "v_ref" }, { { "local://s", record(self_ref) }, { "res://x.res", record(self_ref) } }));
	Error err = FAILED;
	const Ref<Resource> res = load("res://x.res", err);
	ASSERT_EQ(err, OK);
	const Ref<Resource> sub = res->get("v_ref");
	ASSERT_TRUE(sub.is_valid());
	EXPECT_EQ(sub->get("v_ref"), Variant());
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].text(), "Couldn't load resource (no cache): res://x.res::s.");
}

// A saved file cut at every length fails cleanly: the trailing magic is the only part a reader may lose.
TEST_F(BinaryLoaderErrorTest, TruncatedFilesFailAtEveryLength) {
	for (uint32_t flags : { uint32_t(0), uint32_t(ResourceSaver::FLAG_COMPRESS) }) {
		SCOPED_TRACE(flags);
		{
			Ref<Bag> main;
			main.instantiate();
			Ref<Bag> sub;
			sub.instantiate();
			sub->set("v_text", "inner");
			PackedFloat32Array floats;
			floats.push_back(1.5);
			floats.push_back(-2);
			main->set("v_floats", floats);
			main->set("v_sub", sub);
			main->set("v_path", NodePath("a/b:c"));
			ASSERT_EQ(save(main, "res://whole.res", flags), OK);
		}
		const std::string whole = file_bytes("res://whole.res");
		for (size_t len = 0; len + 4 < whole.size(); len++) {
			SCOPED_TRACE(len);
			const Error err = load_bytes(whole.substr(0, len));
			EXPECT_TRUE(err == ERR_FILE_CORRUPT || err == ERR_FILE_EOF || err == ERR_FILE_UNRECOGNIZED) << error_names[err];
			capture.take();
		}
	}
}

// Queries that read part of a file, and external entries named by UID.
class BinaryLoaderQueryTest : public BinaryLoaderErrorTest {
protected:
	ResourceUID *uids = nullptr;

	void SetUp() override {
		BinaryLoaderErrorTest::SetUp();
		uids = memnew(ResourceUID);
	}
	void TearDown() override {
		memdelete(uids);
		BinaryLoaderErrorTest::TearDown();
	}

	Ref<FileAccess> open_x() { return FileAccess::open("res://x.res", FileAccess::READ); }
};

TEST_F(BinaryLoaderQueryTest, DependenciesInEveryForm) {
	put_file("res://x.res", binary_file_records({ "v" }, { { "res://x.res", record(le().u32(1).bytes) } }, 6, 4,
									 { { "Texture2D", "res://t.png", 33 }, { "Texture2D", "res://u.png", -1 }, { "", "res://v.png", -1 } }));
	struct Case {
		bool add_types;
		std::vector<std::string> expected;
	};
	const Case cases[] = {
		{ true, { "uid://8::Texture2D::res://t.png", "res://u.png::Texture2D", "res://v.png" } },
		{ false, { "uid://8::::res://t.png", "res://u.png", "res://v.png" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.add_types);
		ResourceLoaderBinary loader;
		loader.set_local_path("res://x.res");
		List<String> deps;
		loader.get_dependencies(open_x(), &deps, c.add_types);
		std::vector<std::string> got;
		for (const String &d : deps) {
			got.push_back(quarn_test::str(d));
		}
		EXPECT_EQ(got, c.expected);
	}
	capture.expect_none();
}

TEST_F(BinaryLoaderQueryTest, ClassesUsedAreTheKnownRecordClasses) {
	put_file("res://x.res", binary_file_records({ "v" }, { { "local://a", le().str("Gem").u32(0).bytes }, { "local://b", le().str("Terrain").u32(0).bytes }, { "res://x.res", le().str("Bag").u32(0).bytes } }));
	ResourceLoaderBinary loader;
	loader.set_local_path("res://x.res");
	HashSet<StringName> classes;
	loader.get_classes_used(open_x(), &classes);
	EXPECT_EQ(classes.size(), 2u);
	EXPECT_TRUE(classes.has("Gem"));
	EXPECT_TRUE(classes.has("Bag"));
}

TEST_F(BinaryLoaderQueryTest, ScriptClassOnlyWhenFlagged) {
	struct Case {
		uint32_t flags;
		const char *script_class;
	};
	const Case cases[] = { { 3, "" }, { 3 | 8, "ScriptedBag" } };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.flags);
		put_file("res://x.res", binary_file_records({ "v" }, { { "res://x.res", record(le().u32(1).bytes) } }, 6, 4, {}, c.flags));
		ResourceLoaderBinary loader;
		EXPECT_EQ(quarn_test::str(loader.recognize_script_class(open_x())), c.script_class);
		ResourceLoaderBinary full;
		full.set_local_path("res://x.res");
		full.open(open_x());
		EXPECT_EQ(full.load(), OK) << "the script class field is skipped when loading";
	}
}

TEST_F(BinaryLoaderQueryTest, UidOfTheFileOnlyWithTheFlag) {
	for (uint32_t flags : { 1u, 3u }) {
		SCOPED_TRACE(flags);
		std::string bytes = binary_file_records({ "v" }, { { "res://x.res", record(le().u32(1).bytes) } }, 6, 4, {}, flags);
		// The UID field follows the class name, import offset and flags.
		const size_t uid_at = 24 + 8 + 8 + 4;
		bytes.replace(uid_at, 8, le().u64(77).bytes);
		put_file("res://x.res", bytes);
		ResourceLoaderBinary loader;
		loader.open(open_x(), true);
		EXPECT_EQ(loader.get_uid(), flags & 2 ? 77 : ResourceUID::INVALID_ID);
	}
}

TEST_F(BinaryLoaderQueryTest, ExternalUidWinsOverTheStoredPath) {
	Ref<Bag> moved;
	moved.instantiate();
	moved->set_path("res://moved.png");
	Ref<Bag> old;
	old.instantiate();
	old->set_path("res://old.png");
	uids->add_id(33, "res://moved.png");

	struct Case {
		int64_t uid;
		Ref<Bag> expected;
		const char *warning;
	};
	const Case cases[] = {
		{ 33, moved, nullptr },
		{ 34, old, "'res://x.res': In external resource #0, invalid UID: 'uid://ba' - using text path instead: 'res://old.png'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.uid);
		put_file("res://x.res", binary_file_records({ "v_ref" }, { { "res://x.res", record(le().u32(24).u32(3).u32(0).bytes) } }, 6, 4, { { "Bag", "res://old.png", c.uid } }));
		Error err = FAILED;
		const Ref<Resource> res = load("res://x.res", err);
		ASSERT_EQ(err, OK);
		EXPECT_EQ(Ref<Resource>(res->get("v_ref")), c.expected);
		const std::vector<ReportCapture::Report> reports = capture.take();
		if (c.warning) {
			ASSERT_EQ(reports.size(), 1u);
			EXPECT_EQ(reports[0].text(), c.warning);
		} else {
			EXPECT_TRUE(reports.empty());
		}
	}
}

// Files may store reals as doubles; they are read narrowed to single precision, in packed arrays
// (empty ones included) as well as alone.
TEST_F(BinaryLoaderQueryTest, DoubleRealsAreNarrowed) {
	const std::string values = le()
									   .u32(2) // two properties
									   .u32(0)
									   .u32(10)
									   .u64(0x3ff8000000000000) // 1.5
									   .u64(0xc000000000000000) // -2.0
									   .u32(1)
									   .u32(37)
									   .u32(1)
									   .u64(0x3fe0000000000000) // 0.5
									   .u64(0x4008000000000000) // 3.0
									   .bytes;
	const std::string empty = le().u32(1).u32(2).u32(35).u32(0).bytes;
	for (const bool has_values : { true, false }) {
		const std::string &props = has_values ? values : empty;
		put_file("res://x.res", binary_file_records({ "v_one", "v_many", "v_none" }, { { "res://x.res", le().str("Bag").raw(props).bytes } }, 6, 4, {}, 3 | 4));
		Error err = FAILED;
		const Ref<Resource> res = load("res://x.res", err);
		ASSERT_EQ(err, OK);
		if (has_values) {
			EXPECT_EQ(res->get("v_one"), Variant(Vector2(1.5, -2)));
			PackedVector2Array many;
			many.push_back(Vector2(0.5, 3));
			EXPECT_EQ(res->get("v_many"), Variant(many));
		} else {
			EXPECT_EQ(res->get("v_none"), Variant(PackedVector3Array()));
		}
	}
}

} // namespace
