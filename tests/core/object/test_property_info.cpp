// Tests for property and method descriptions: dictionary forms, reading them back and the signature hash.
#include "core/object/property_info.h"

#include "tests/core/string/name_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

namespace {

using PropertyInfoTest = NameTableTest;

std::vector<std::string> keys_of(const Dictionary &p_dict) {
	std::vector<std::string> out;
	for (const Variant &key : p_dict.get_key_list()) {
		out.push_back(U8(String(key)));
	}
	return out;
}

TEST_F(PropertyInfoTest, PropertyDictionaryForm) {
	const PropertyInfo pi(Variant::OBJECT, "target", PROPERTY_HINT_RESOURCE_TYPE, "Texture", PROPERTY_USAGE_EDITOR, "Texture");
	const Dictionary d = pi;
	EXPECT_EQ(keys_of(d), (std::vector<std::string>{ "name", "class_name", "type", "hint", "hint_string", "usage" }));
	EXPECT_EQ(d["name"], Variant("target"));
	EXPECT_EQ(d["class_name"].get_type(), Variant::STRING_NAME);
	EXPECT_EQ(d["type"], Variant(int64_t(Variant::OBJECT)));
	EXPECT_EQ(d["hint"], Variant(int64_t(PROPERTY_HINT_RESOURCE_TYPE)));
	EXPECT_EQ(d["usage"], Variant(int64_t(PROPERTY_USAGE_EDITOR)));
	EXPECT_TRUE(PropertyInfo::from_dict(d) == pi);
}

TEST_F(PropertyInfoTest, PropertyFromDictionaryKeepsDefaultsForMissingKeys) {
	struct Case {
		const char *what;
		Dictionary dict;
		PropertyInfo expected;
	};
	Dictionary name_only;
	name_only["name"] = "x";
	Dictionary extra;
	extra["type"] = Variant::FLOAT;
	extra["usage"] = 2;
	extra["unknown"] = "ignored";
	const Case cases[] = {
		{ "empty", Dictionary(), PropertyInfo() },
		{ "name only", name_only, PropertyInfo(Variant::NIL, "x") },
		{ "type and usage", extra, PropertyInfo(Variant::FLOAT, "", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const PropertyInfo pi = PropertyInfo::from_dict(c.dict);
		EXPECT_TRUE(pi == c.expected);
	}
	EXPECT_EQ(PropertyInfo::from_dict(Dictionary()).usage, uint32_t(PROPERTY_USAGE_DEFAULT));
}

TEST_F(PropertyInfoTest, MethodDictionaryFormLosesIdAndMetadata) {
	MethodInfo mi(Variant::INT, "sum", PropertyInfo(Variant::INT, "a"), PropertyInfo(Variant::FLOAT, "b"));
	mi.id = 5;
	mi.flags = METHOD_FLAG_NORMAL | METHOD_FLAG_CONST;
	mi.default_arguments.push_back(1.5);
	mi.return_val_metadata = 3;
	mi.arguments_metadata.push_back(4);

	const Dictionary d = mi;
	EXPECT_EQ(keys_of(d), (std::vector<std::string>{ "name", "args", "default_args", "flags", "id", "return" }));
	EXPECT_EQ(d["id"], Variant(5));
	const Array args = d["args"];
	ASSERT_EQ(args.size(), 2);
	EXPECT_EQ(args.get_typed_builtin(), uint32_t(Variant::DICTIONARY));

	const MethodInfo back = MethodInfo::from_dict(d);
	EXPECT_EQ(back.id, 0);
	EXPECT_EQ(U8(back.name), "sum");
	EXPECT_EQ(back.flags, mi.flags);
	ASSERT_EQ(back.arguments.size(), 2);
	EXPECT_TRUE(back.arguments[1] == mi.arguments[1]);
	EXPECT_EQ(back.default_arguments.size(), 1);
	EXPECT_EQ(back.return_val.type, Variant::INT);
	EXPECT_EQ(back.return_val_metadata, 0);
	EXPECT_TRUE(back.arguments_metadata.is_empty());
	EXPECT_EQ(back.get_compatibility_hash(), mi.get_compatibility_hash());
}

TEST_F(PropertyInfoTest, CompatibilityHashFollowsTheSignature) {
	const MethodInfo base(Variant::INT, "f", PropertyInfo(Variant::INT, "a"), PropertyInfo(Variant::OBJECT, "b", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT, "Node"));
	const uint32_t h = base.get_compatibility_hash();

	struct Case {
		const char *what;
		std::function<void(MethodInfo &)> change;
		bool same;
	};
	const Case cases[] = {
		{ "renamed method", [](MethodInfo &m) { m.name = "g"; }, true },
		{ "renamed argument", [](MethodInfo &m) { m.arguments.ptrw()[0].name = "z"; }, true },
		{ "hint and usage", [](MethodInfo &m) { m.arguments.ptrw()[0].hint = PROPERTY_HINT_RANGE; m.arguments.ptrw()[0].usage = 0; }, true },
		{ "id and metadata", [](MethodInfo &m) { m.id = 9; m.return_val_metadata = 2; }, true },
		{ "editor flag", [](MethodInfo &m) { m.flags |= METHOD_FLAG_EDITOR; }, true },
		{ "argument type", [](MethodInfo &m) { m.arguments.ptrw()[0].type = Variant::FLOAT; }, false },
		{ "argument class", [](MethodInfo &m) { m.arguments.ptrw()[1].class_name = "Node2D"; }, false },
		{ "return type", [](MethodInfo &m) { m.return_val.type = Variant::FLOAT; }, false },
		{ "argument count", [](MethodInfo &m) { m.arguments.push_back(PropertyInfo(Variant::INT, "c")); }, false },
		{ "default value", [](MethodInfo &m) { m.default_arguments.push_back(1); }, false },
		{ "const", [](MethodInfo &m) { m.flags |= METHOD_FLAG_CONST; }, false },
		{ "vararg", [](MethodInfo &m) { m.flags |= METHOD_FLAG_VARARG; }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		MethodInfo changed = base;
		c.change(changed);
		EXPECT_EQ(changed.get_compatibility_hash() == h, c.same);
	}

	// Returning any value differs from returning nothing, even without arguments.
	MethodInfo returns_variant("v");
	returns_variant.return_val.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
	EXPECT_NE(returns_variant.get_compatibility_hash(), MethodInfo("v").get_compatibility_hash());
}

TEST_F(PropertyInfoTest, PropertyListsBecomeTypedArrays) {
	List<PropertyInfo> list;
	const Array empty = convert_property_list(&list);
	EXPECT_TRUE(empty.is_empty());
	EXPECT_EQ(empty.get_typed_builtin(), uint32_t(Variant::DICTIONARY));

	list.push_back(PropertyInfo(Variant::INT, "a"));
	list.push_back(PropertyInfo(Variant::STRING, "b"));
	const Array converted = convert_property_list(&list);
	ASSERT_EQ(converted.size(), 2);
	EXPECT_TRUE(PropertyInfo::from_dict(converted[1]) == PropertyInfo(Variant::STRING, "b"));
}

} // namespace
