// Tests for the utility-function lookups by name.
#include "core/variant/variant_utility.h"

#include "core/object/property_info.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

namespace {

class VariantUtilityTest : public VariantRegistryTest {
protected:
	static void validated(Variant *, const Variant **, int) {}
	static void ptr(void *, const void **, int) {}
	static Variant::Type arg_type(int p_arg) { return p_arg == 0 ? Variant::FLOAT : Variant::STRING; }

	// A variadic function returning any Variant, and a fixed one returning an int.
	void SetUp() override {
		VariantRegistryTest::SetUp();
		VariantUtilityFunctionInfo any;
		any.validated_call_utility = validated;
		any.ptr_call_utility = ptr;
		any.argnames.push_back("value");
		any.argnames.push_back("label");
		any.is_vararg = true;
		any.returns_value = true;
		any.argcount = 2;
		any.get_arg_type = arg_type;
		any.return_type = Variant::NIL;
		any.type = 2;
		variant_utility_function_table().insert(StringName("test_any"), any);

		VariantUtilityFunctionInfo fixed = any;
		fixed.is_vararg = false;
		fixed.return_type = Variant::INT;
		fixed.type = 1;
		variant_utility_function_table().insert(StringName("test_fixed"), fixed);
	}
	void TearDown() override {
		variant_utility_function_table().erase(StringName("test_any"));
		variant_utility_function_table().erase(StringName("test_fixed"));
		VariantRegistryTest::TearDown();
	}
};

TEST_F(VariantUtilityTest, UnknownNamesGiveNeutralAnswersSilently) {
	ReportCapture catcher;
	const StringName name("no_such_function");
	EXPECT_EQ(Variant::get_validated_utility_function(name), nullptr);
	EXPECT_EQ(Variant::get_ptr_utility_function(name), nullptr);
	EXPECT_EQ(Variant::get_utility_function_type(name), 0);
	EXPECT_EQ(Variant::get_utility_function_argument_count(name), 0);
	EXPECT_EQ(Variant::get_utility_function_argument_type(name, 0), Variant::NIL);
	EXPECT_FALSE(Variant::has_utility_function_return_value(name));
	EXPECT_EQ(Variant::get_utility_function_return_type(name), Variant::NIL);
	EXPECT_FALSE(Variant::is_utility_function_vararg(name));
	const MethodInfo info = Variant::get_utility_function_info(name);
	EXPECT_EQ(info.name, "");
	EXPECT_EQ(info.arguments.size(), 0);
	EXPECT_EQ(info.flags, (uint32_t)METHOD_FLAGS_DEFAULT);
	EXPECT_TRUE(catcher.reports.empty());
}

TEST_F(VariantUtilityTest, LookupsReadTheRecord) {
	const StringName name("test_any");
	EXPECT_EQ(Variant::get_validated_utility_function(name), &validated);
	EXPECT_EQ(Variant::get_ptr_utility_function(name), &ptr);
	EXPECT_EQ(Variant::get_utility_function_type(name), 2);
	EXPECT_EQ(Variant::get_utility_function_argument_count(name), 2);
	EXPECT_EQ(Variant::get_utility_function_argument_type(name, 1), Variant::STRING);
	EXPECT_EQ(Variant::get_utility_function_argument_type(name, 7), Variant::STRING); // Unchecked index.
	EXPECT_TRUE(Variant::has_utility_function_return_value(name));
	EXPECT_EQ(Variant::get_utility_function_return_type(StringName("test_fixed")), Variant::INT);
	EXPECT_TRUE(Variant::is_utility_function_vararg(name));
	EXPECT_FALSE(Variant::is_utility_function_vararg(StringName("test_fixed")));
}

TEST_F(VariantUtilityTest, InfoDescribesReturnFlagsAndArguments) {
	const MethodInfo any = Variant::get_utility_function_info(StringName("test_any"));
	EXPECT_EQ(any.name, "test_any");
	EXPECT_EQ(any.return_val.type, Variant::NIL);
	EXPECT_EQ(any.return_val.usage, (uint32_t)(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT));
	EXPECT_EQ(any.flags, (uint32_t)(METHOD_FLAGS_DEFAULT | METHOD_FLAG_VARARG));
	ASSERT_EQ(any.arguments.size(), 2);
	EXPECT_EQ(any.arguments[0].name, "value");
	EXPECT_EQ(any.arguments[0].type, Variant::FLOAT);
	EXPECT_EQ(any.arguments[1].name, "label");
	EXPECT_EQ(any.arguments[1].type, Variant::STRING);
	EXPECT_EQ(any.arguments[1].usage, (uint32_t)PROPERTY_USAGE_DEFAULT);

	const MethodInfo fixed = Variant::get_utility_function_info(StringName("test_fixed"));
	EXPECT_EQ(fixed.return_val.type, Variant::INT);
	EXPECT_EQ(fixed.return_val.usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
	EXPECT_EQ(fixed.flags, (uint32_t)METHOD_FLAGS_DEFAULT);
}

TEST_F(VariantUtilityTest, NoUtilityFunctionIsRegisteredYet) {
	for (const char *name : { "print", "abs", "str", "typeof" }) {
		EXPECT_EQ(Variant::get_validated_utility_function(StringName(name)), nullptr) << name;
	}
}

} // namespace
