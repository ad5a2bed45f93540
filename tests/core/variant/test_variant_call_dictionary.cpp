// Tests for Dictionary's builtin method table: its records and the methods called by name.
#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DictionaryCallTest : public VariantCallTest {};

Dictionary dict(std::initializer_list<KeyValue<Variant, Variant>> p_entries) {
	return Dictionary(p_entries);
}

TEST_F(DictionaryCallTest, TableListsEveryMethodInOrderWithItsRecord) {
	const std::vector<std::string> expected = { "size", "is_empty", "clear", "assign", "sort", "merge", "merged", "has",
		"has_all", "find_key", "erase", "hash", "keys", "values", "duplicate", "duplicate_deep", "get", "get_or_add", "set",
		"is_typed", "is_typed_key", "is_typed_value", "is_same_typed", "is_same_typed_key", "is_same_typed_value",
		"get_typed_key_builtin", "get_typed_value_builtin", "get_typed_key_class_name", "get_typed_value_class_name",
		"get_typed_key_script", "get_typed_value_script", "make_read_only", "is_read_only", "recursive_equal" };
	EXPECT_EQ(method_names(Variant::DICTIONARY), expected);

	const Variant::Type D = Variant::DICTIONARY;
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(D, "merge"), Vector<Variant>({ false }));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(D, "get_or_add"), Vector<Variant>({ Variant() }));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(D, "duplicate_deep"), Vector<Variant>({ 1 }));
	EXPECT_TRUE(Variant::get_builtin_method_default_arguments(D, "recursive_equal").is_empty());
	EXPECT_TRUE(Variant::is_builtin_method_const(D, "merged"));
	EXPECT_FALSE(Variant::is_builtin_method_const(D, "get_or_add"));
	EXPECT_EQ(Variant::get_builtin_method_return_type(D, "set"), Variant::BOOL);
	EXPECT_EQ(Variant::get_builtin_method_argument_type(D, "has_all", 0), Variant::ARRAY);
	EXPECT_EQ(Variant::get_builtin_method_argument_type(D, "get", 1), Variant::NIL);
	EXPECT_EQ(Variant::get_builtin_method_argument_type(D, "recursive_equal", 1), Variant::INT);
}

TEST_F(DictionaryCallTest, MergeKeepsOrReplacesExistingKeys) {
	const Dictionary incoming = dict({ { "a", 2 }, { "b", 3 } });
	struct Case {
		std::vector<Variant> extra;
		Dictionary expected;
	};
	const Case cases[] = {
		{ {}, dict({ { "a", 1 }, { "b", 3 } }) },
		{ { true }, dict({ { "a", 2 }, { "b", 3 } }) },
	};
	for (const Case &c : cases) {
		std::vector<Variant> args = { incoming };
		args.insert(args.end(), c.extra.begin(), c.extra.end());

		Variant kept = dict({ { "a", 1 } });
		EXPECT_EQ(call_ok(kept, "merged", args), Variant(c.expected));
		EXPECT_EQ(kept, Variant(dict({ { "a", 1 } }))); // merged leaves its receiver alone.

		Variant target = dict({ { "a", 1 } });
		call_ok(target, "merge", args);
		EXPECT_EQ(target, Variant(c.expected));
	}
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(DictionaryCallTest, LookupsAndDefaults) {
	struct Case {
		const char *method;
		Dictionary data;
		std::vector<Variant> args;
		Variant expected;
	};
	const Case cases[] = {
		{ "get", dict({ { "a", 1 } }), { "b" }, Variant() },
		{ "get", dict({ { "a", 1 } }), { "b", 7 }, 7 },
		{ "get", dict({ { "a", 1 } }), { StringName("a") }, 1 },
		{ "has", dict({ { "a", 1 } }), { StringName("a") }, true },
		{ "has", dict({ { 1, 1 } }), { 1.0 }, false }, // 1 and 1.0 are different keys.
		{ "find_key", dict({ { "x", 1.0 }, { "y", 1 } }), { 1 }, "y" },
		{ "find_key", dict({ { "x", 1 } }), { 2 }, Variant() },
		{ "has_all", dict({ { "x", 1 } }), { Array() }, true },
		{ "has_all", dict({ { "x", 1 } }), { Array({ "x", "y" }) }, false },
		{ "erase", dict({ { "x", 1 } }), { "y" }, false },
		{ "recursive_equal", dict({ { "a", Array({ 1, 2 }) } }), { dict({ { "a", Array({ 1, 2 }) } }), 0 }, true },
		{ "recursive_equal", dict({ { "a", 1 }, { "b", 2 } }), { dict({ { "b", 2 }, { "a", 1 } }), 0 }, true },
		{ "recursive_equal", dict({ { "a", NAN } }), { dict({ { "a", NAN } }), 0 }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		Variant data = c.data;
		EXPECT_EQ(call_ok(data, c.method, c.args), c.expected);
		if (Variant::is_builtin_method_const(Variant::DICTIONARY, c.method) && c.args.size() == (size_t)Variant::get_builtin_method_argument_count(Variant::DICTIONARY, c.method)) {
			EXPECT_EQ(call_validated(data, c.method, c.args), c.expected);
		}
	}
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(DictionaryCallTest, GetOrAddStoresTheDefault) {
	Variant data = dict({ { "a", 1 } });
	EXPECT_EQ(call_ok(data, "get_or_add", { "b" }), Variant());
	EXPECT_EQ(call_ok(data, "size"), Variant(2));
	EXPECT_EQ(call_ok(data, "has", { "b" }), Variant(true));
	EXPECT_EQ(call_ok(data, "get_or_add", { "a", 9 }), Variant(1));
	EXPECT_EQ(call_ok(data, "get_or_add", { "c", 9 }), Variant(9));
	EXPECT_EQ(Dictionary(data)["c"], Variant(9));
}

TEST_F(DictionaryCallTest, NewKeysGoLastAndSortOrdersByKey) {
	Variant data = dict({ { "b", 1 }, { "a", 2 } });
	EXPECT_EQ(call_ok(data, "set", { "z", 0 }), Variant(true));
	EXPECT_EQ(call_ok(data, "keys"), Variant(Array({ "b", "a", "z" })));
	call_ok(data, "sort");
	EXPECT_EQ(call_ok(data, "keys"), Variant(Array({ "a", "b", "z" })));
	EXPECT_EQ(call_ok(data, "values"), Variant(Array({ 2, 1, 0 })));

	// A StringName key finds the String entry and replaces its value; the key stays a String.
	call_ok(data, "set", { StringName("a"), 5 });
	EXPECT_EQ(call_ok(data, "size"), Variant(3));
	EXPECT_EQ(Array(call_ok(data, "keys"))[0].get_type(), Variant::STRING);
	EXPECT_EQ(call_ok(data, "get", { "a" }), Variant(5));
}

TEST_F(DictionaryCallTest, ReadOnlyDictionariesRefuseChanges) {
	Variant data = dict({ { "x", 1 } });
	call_ok(data, "make_read_only");
	EXPECT_EQ(call_ok(data, "erase", { "x" }), Variant(false));
	EXPECT_EQ(call_ok(data, "set", { "y", 2 }), Variant(false));
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].message, "Dictionary is in read-only state.");
	EXPECT_EQ(capture.reports[1].message, "Dictionary is in read-only state.");
	capture.reports.clear();
	// get_or_add stores nothing there, silently.
	EXPECT_EQ(call_ok(data, "get_or_add", { "y", 3 }), Variant(3));
	EXPECT_EQ(call_ok(data, "size"), Variant(1));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(DictionaryCallTest, RecursionLimitIsReportedAndCountsAsEqual) {
	Variant data = dict({ { "a", 1 } });
	EXPECT_EQ(call_ok(data, "recursive_equal", { dict({ { "b", 2 } }), 101 }), Variant(true));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "Max recursion reached");
}

TEST_F(DictionaryCallTest, HashAndTypedResults) {
	Variant ab = dict({ { "a", 1 }, { "b", 2 } });
	const int64_t hash = call_ok(ab, "hash");
	EXPECT_GE(hash, 0);
	EXPECT_LE(hash, int64_t(UINT32_MAX));
	Variant same = dict({ { "a", 1 }, { "b", 2 } });
	EXPECT_EQ(call_ok(same, "hash"), Variant(hash));

	Variant typed = Dictionary(dict({ { "k", 1 } }), Variant::STRING, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_EQ(call_ok(typed, "is_typed_key"), Variant(true));
	EXPECT_EQ(call_ok(typed, "is_typed_value"), Variant(false));
	EXPECT_EQ(call_ok(typed, "get_typed_key_builtin"), Variant(int(Variant::STRING)));
	Variant keys = call_ok(typed, "keys");
	EXPECT_EQ(call_ok(keys, "is_typed"), Variant(true));
	EXPECT_EQ(call_ok(keys, "get_typed_builtin"), Variant(4));
	EXPECT_EQ(call_ok(typed, "is_same_typed", { call_ok(typed, "duplicate_deep") }), Variant(true));
}

} // namespace
