// Tests for the registry of global utility functions: order, records, signature hashes, calls by
// name and the three call forms.
#include "core/object/property_info.h"
#include "core/variant/variant_utility.h"
#include "core/variant/variant_utility_binder.h"

#include "tests/core/variant/variant_utility_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CE = Callable::CallError;

std::vector<std::string> utility_names() {
	List<StringName> names;
	Variant::get_utility_function_list(&names);
	std::vector<std::string> out;
	for (const StringName &name : names) {
		out.push_back(String(name).utf8().get_data());
	}
	return out;
}

TEST_F(VariantUtilityTest, ListsTheFunctionsInPublishedOrder) {
	EXPECT_EQ(Variant::get_utility_function_count(), 114);
	const std::vector<std::string> names = utility_names();
	ASSERT_EQ(names.size(), 114u);
	EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), (std::vector<std::string>{ "sin", "cos", "tan" }));
	EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), (std::vector<std::string>{ "rid_allocate_id", "rid_from_int64", "is_same" }));
	// Row boundaries of the categories, and the renamed row.
	EXPECT_EQ(names[77], "pingpong");
	EXPECT_EQ(names[78], "randomize");
	EXPECT_EQ(names[86], "weakref");
	EXPECT_EQ(names[87], "typeof");
	EXPECT_EQ(names[98], "print_verbose");
	EXPECT_TRUE(Variant::has_utility_function("typeof"));
	EXPECT_FALSE(Variant::has_utility_function("_typeof"));
	EXPECT_FALSE(Variant::has_utility_function("no_such_function"));

	// Appending keeps what the list already held.
	List<StringName> list;
	list.push_back("mine");
	Variant::get_utility_function_list(&list);
	ASSERT_EQ(list.size(), 115);
	EXPECT_EQ(list.front()->get(), StringName("mine"));
	EXPECT_EQ(list.front()->next()->get(), StringName("sin"));
}

TEST_F(VariantUtilityTest, RecordsHaveTheTableShape) {
	int per_category[3] = { 0, 0, 0 };
	int vararg = 0;
	int without_result = 0;
	int without_arguments = 0;
	for (const std::string &name : utility_names()) {
		const StringName sname(name.c_str());
		const int category = Variant::get_utility_function_type(sname);
		ASSERT_GE(category, 0);
		ASSERT_LT(category, 3);
		per_category[category]++;
		const MethodInfo info = Variant::get_utility_function_info(sname);
		if (Variant::is_utility_function_vararg(sname)) {
			vararg++;
			EXPECT_EQ(info.arguments.size(), 0) << name;
			EXPECT_NE(info.flags & METHOD_FLAG_VARARG, 0u) << name;
		} else {
			EXPECT_EQ(info.arguments.size(), Variant::get_utility_function_argument_count(sname)) << name;
			if (Variant::get_utility_function_argument_count(sname) == 0) {
				without_arguments++;
			}
		}
		if (!Variant::has_utility_function_return_value(sname)) {
			without_result++;
		}
	}
	EXPECT_EQ(per_category[Variant::UTILITY_CATEGORY_MATH], 78);
	EXPECT_EQ(per_category[Variant::UTILITY_CATEGORY_RANDOM], 8);
	EXPECT_EQ(per_category[Variant::UTILITY_CATEGORY_GENERAL], 28);
	EXPECT_EQ(vararg, 12);
	EXPECT_EQ(without_result, 11);
	EXPECT_EQ(without_arguments, 4);
}

TEST_F(VariantUtilityTest, UnknownNamesGiveNeutralAnswersSilently) {
	ReportCapture capture;
	const StringName name("no_such_function");
	EXPECT_EQ(Variant::get_validated_utility_function(name), nullptr);
	EXPECT_EQ(Variant::get_ptr_utility_function(name), nullptr);
	EXPECT_EQ(Variant::get_utility_function_type(name), Variant::UTILITY_CATEGORY_MATH);
	EXPECT_EQ(Variant::get_utility_function_argument_count(name), 0);
	EXPECT_EQ(Variant::get_utility_function_argument_type(name, 0), Variant::NIL);
	EXPECT_FALSE(Variant::has_utility_function_return_value(name));
	EXPECT_EQ(Variant::get_utility_function_return_type(name), Variant::NIL);
	EXPECT_FALSE(Variant::is_utility_function_vararg(name));
	const MethodInfo info = Variant::get_utility_function_info(name);
	EXPECT_EQ(info.name, "");
	EXPECT_EQ(info.arguments.size(), 0);
	EXPECT_EQ(info.flags, (uint32_t)METHOD_FLAGS_DEFAULT);
	capture.expect_none();
}

TEST_F(VariantUtilityTest, DeclaredTypesAndInfo) {
	struct Case {
		const char *name;
		int index;
		Variant::Type type;
	};
	const Case cases[] = {
		{ "snappedi", 0, Variant::FLOAT },
		{ "snappedi", 1, Variant::INT },
		{ "snappedi", 2, Variant::NIL },
		{ "snappedi", -1, Variant::NIL },
		{ "type_convert", 0, Variant::NIL },
		{ "type_convert", 1, Variant::INT },
		{ "floori", 0, Variant::FLOAT },
		{ "str_to_var", 0, Variant::STRING },
		{ "bytes_to_var", 0, Variant::PACKED_BYTE_ARRAY },
		{ "max", 0, Variant::NIL },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Variant::get_utility_function_argument_type(c.name, c.index), c.type) << c.name << " " << c.index;
	}

	struct Result {
		const char *name;
		bool has_return;
		Variant::Type type;
	};
	const Result results[] = {
		{ "floori", true, Variant::INT },
		{ "lerp", true, Variant::NIL },
		{ "str", true, Variant::STRING },
		{ "rand_from_seed", true, Variant::PACKED_INT64_ARRAY },
		{ "instance_from_id", true, Variant::OBJECT },
		{ "rid_from_int64", true, Variant::RID },
		{ "var_to_bytes", true, Variant::PACKED_BYTE_ARRAY },
		{ "print", false, Variant::NIL },
		{ "seed", false, Variant::NIL },
	};
	for (const Result &r : results) {
		EXPECT_EQ(Variant::has_utility_function_return_value(r.name), r.has_return) << r.name;
		EXPECT_EQ(Variant::get_utility_function_return_type(r.name), r.type) << r.name;
	}

	const MethodInfo lerp = Variant::get_utility_function_info("lerp");
	EXPECT_EQ(lerp.name, "lerp");
	EXPECT_EQ(lerp.return_val.usage, (uint32_t)(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT));
	EXPECT_EQ(lerp.flags, (uint32_t)METHOD_FLAGS_DEFAULT);
	ASSERT_EQ(lerp.arguments.size(), 3);
	EXPECT_EQ(lerp.arguments[2].name, "weight");
	EXPECT_EQ(lerp.arguments[2].type, Variant::NIL);
	// A function with no result does not claim "any value".
	EXPECT_EQ(Variant::get_utility_function_info("seed").return_val.usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
	const MethodInfo print = Variant::get_utility_function_info("print");
	EXPECT_EQ(print.flags, (uint32_t)(METHOD_FLAGS_DEFAULT | METHOD_FLAG_VARARG));
	const MethodInfo floori = Variant::get_utility_function_info("floori");
	EXPECT_EQ(floori.return_val.type, Variant::INT);
	ASSERT_EQ(floori.arguments.size(), 1);
	EXPECT_EQ(floori.arguments[0].type, Variant::FLOAT);
	EXPECT_EQ(floori.arguments[0].name, "x");
	EXPECT_EQ(Variant::get_utility_function_argument_count("max"), 2);
	EXPECT_EQ(Variant::get_utility_function_argument_count("print"), 1);
}

TEST_F(VariantUtilityTest, SignatureHashes) {
	struct Case {
		const char *name;
		uint32_t hash;
	};
	const Case cases[] = {
		{ "sin", 2140049587u },
		{ "cos", 2140049587u },
		{ "tan", 2140049587u },
		{ "print", 2648703342u },
		{ "max", 3896050336u },
		{ "randomize", 1691721052u },
		{ "rid_allocate_id", 701202648u },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Variant::get_utility_function_hash(c.name), c.hash) << c.name;
	}
	// Same signature, same hash, whatever the name.
	const uint32_t two_ints = Variant::get_utility_function_hash("maxi");
	for (const char *name : { "mini", "posmod", "randi_range" }) {
		EXPECT_EQ(Variant::get_utility_function_hash(name), two_ints) << name;
	}

	ReportCapture capture;
	EXPECT_EQ(Variant::get_utility_function_hash("no_such_function"), 0u);
	capture.expect_one("get_utility_function_hash", "core/variant/variant_utility.cpp", "Parameter \"bfi\" is null.", "");
}

TEST_F(VariantUtilityTest, ArgumentNames) {
	const char *expected[] = { "from", "to", "pre", "post", "weight", "to_t", "pre_t", "post_t" };
	for (int i = 0; i < 8; i++) {
		EXPECT_EQ(Variant::get_utility_function_argument_name("cubic_interpolate_in_time", i), expected[i]);
	}
	EXPECT_EQ(Variant::get_utility_function_argument_name("lerp", 2), "weight");

	ReportCapture capture;
	EXPECT_EQ(Variant::get_utility_function_argument_name("no_such_function", 0), "");
	capture.expect_none();
	struct Refusal {
		const char *name;
		int index;
		const char *error;
	};
	const Refusal refusals[] = {
		{ "lerp", 3, "Index p_arg = 3 is out of bounds (bfi->argnames.size() = 3)." },
		{ "lerp", -1, "Index p_arg = -1 is out of bounds (bfi->argnames.size() = 3)." },
		// A variable-argument function has no names, so the index check is what refuses it.
		{ "print", 0, "Index p_arg = 0 is out of bounds (bfi->argnames.size() = 0)." },
	};
	for (const Refusal &r : refusals) {
		EXPECT_EQ(Variant::get_utility_function_argument_name(r.name, r.index), "");
		capture.expect_one("get_utility_function_argument_name", "core/variant/variant_utility.cpp", r.error, "");
	}
}

TEST_F(VariantUtilityTest, CallByNameChecksTheCount) {
	struct Case {
		const char *name;
		int argcount;
		CE::Error error;
		int expected;
	};
	const Case cases[] = {
		{ "no_such_function", 0, CE::CALL_ERROR_INVALID_METHOD, 0 },
		{ "sin", 0, CE::CALL_ERROR_TOO_FEW_ARGUMENTS, 1 },
		{ "sin", 2, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 1 },
		{ "randomize", 1, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 0 },
	};
	for (const Case &c : cases) {
		const UtilityCall call = call_utility(c.name, std::vector<Variant>(c.argcount, Variant(1.0)));
		EXPECT_EQ(call.error.error, c.error) << c.name;
		EXPECT_EQ(call.error.expected, c.expected) << c.name;
		EXPECT_EQ(call.error.argument, c.error == CE::CALL_ERROR_INVALID_METHOD ? 0 : UNTOUCHED) << c.name;
		EXPECT_TRUE(same_value(call.ret, "untouched")) << c.name;
	}

	// Variable-argument functions pass the registry's check and count for themselves.
	const UtilityCall max1 = call_utility("max", { 1 });
	EXPECT_EQ(max1.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(max1.error.expected, 2);
	EXPECT_EQ(call_utility("print").error.error, CE::CALL_OK);
}

TEST_F(VariantUtilityTest, CheckingFormNamesTheLastRefusedArgumentAndStillCalls) {
	const UtilityCall call = call_utility("atan2", { "a", "b" });
	EXPECT_EQ(call.error.error, CE::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(call.error.argument, 1);
	EXPECT_EQ(call.error.expected, Variant::FLOAT);
	EXPECT_TRUE(same_value(call.ret, std::atan2(0.0, 0.0)));

	// Lossless conversions pass: an int where a float is declared.
	EXPECT_TRUE(same_value(utility("sqrt", { 4 }), 2.0));
}

TEST_F(VariantUtilityTest, FunctionsWithoutResultLeaveItAlone) {
	for (const char *name : { "print", "randomize", "printraw" }) {
		const UtilityCall call = call_utility(name, {}, Variant(7));
		EXPECT_EQ(call.error.error, CE::CALL_OK) << name;
		EXPECT_TRUE(same_value(call.ret, 7)) << name;
	}
	const UtilityCall seed = call_utility("seed", { 3 }, Variant(7));
	EXPECT_TRUE(same_value(seed.ret, 7));
}

TEST_F(VariantUtilityTest, ValidatedAndPointerForms) {
	// Typed arguments: the validated form takes Variants of the declared types, the pointer form
	// native values.
	const Variant angle = 0.5;
	const Variant *vargs[] = { &angle };
	Variant ret = 0.0;
	Variant::get_validated_utility_function("sin")(&ret, vargs, 1);
	EXPECT_TRUE(same_value(ret, std::sin(0.5)));

	const double native_angle = 0.5;
	const void *pargs[] = { &native_angle };
	double native_ret = 0;
	Variant::get_ptr_utility_function("sin")(&native_ret, pargs, 1);
	EXPECT_EQ(native_ret, std::sin(0.5));

	// ease narrows its arguments to single precision in every form.
	const double x = 0.3, curve = 1.0;
	const void *ease_args[] = { &x, &curve };
	Variant::get_ptr_utility_function("ease")(&native_ret, ease_args, 2);
	EXPECT_EQ(native_ret, 0.30000001192092896);
	const Variant vx = 0.3, vcurve = 1.0;
	const Variant *ease_vargs[] = { &vx, &vcurve };
	Variant::get_validated_utility_function("ease")(&ret, ease_vargs, 2);
	EXPECT_TRUE(same_value(ret, 0.30000001192092896));

	// The weight of lerp travels as any value and is read as a float.
	const Variant from = 1, to = 3, weight = 1;
	const void *lerp_args[] = { &from, &to, &weight };
	Variant lerp_ret = "kept";
	Variant::get_ptr_utility_function("lerp")(&lerp_ret, lerp_args, 3);
	EXPECT_TRUE(same_value(lerp_ret, 3.0));

	// Variable-argument functions take Variants and give their result as a Variant.
	const Variant a = "a", b = 1;
	const void *str_args[] = { &a, &b };
	Variant str_ret;
	Variant::get_ptr_utility_function("str")(&str_ret, str_args, 2);
	EXPECT_TRUE(same_value(str_ret, "a1"));
	const Variant *max_args[] = { &b, &b };
	Variant max_ret;
	Variant::get_validated_utility_function("max")(&max_ret, max_args, 2);
	EXPECT_TRUE(same_value(max_ret, 1));

	// An argument declared as any value is a Variant in the pointer form; an int result is int64.
	const Variant text_value = "abc";
	const void *hash_args[] = { &text_value };
	int64_t hash = 0;
	Variant::get_ptr_utility_function("hash")(&hash, hash_args, 1);
	EXPECT_EQ(hash, (int64_t)text_value.hash());
}

TEST_F(VariantUtilityTest, RegisteringTwiceReportsEveryDuplicate) {
	ReportCapture capture;
	Variant::_register_variant_utility_functions();
	EXPECT_EQ(Variant::get_utility_function_count(), 114);
	ASSERT_EQ(capture.reports.size(), 114u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"utility_function_table.has(sname)\" is true.");
	EXPECT_EQ(capture.reports[0].function, "register_utility_function");
	EXPECT_EQ(capture.reports[0].file, "core/variant/variant_utility.cpp");
}

TEST_F(VariantUtilityTest, UnregisteringEmptiesAndRegisteringRefills) {
	const std::vector<std::string> before = utility_names();
	Variant::_unregister_variant_utility_functions();
	EXPECT_EQ(Variant::get_utility_function_count(), 0);
	EXPECT_TRUE(utility_names().empty());
	EXPECT_FALSE(Variant::has_utility_function("sin"));
	EXPECT_EQ(call_utility("sin", { 1.0 }).error.error, CE::CALL_ERROR_INVALID_METHOD);
	Variant::_register_variant_utility_functions();
	EXPECT_EQ(utility_names(), before);
}

TEST_F(VariantUtilityTest, MismatchedArgumentNamesLeaveTheFunctionOut) {
	ReportCapture capture;
	UtilityFunctionRecord record = bind_utility<&VariantUtilityFunctions::sin>(Variant::UTILITY_CATEGORY_MATH);
	register_utility_function("_test_wrong_names", { "a", "b" }, record);
	capture.expect_one("register_utility_function", "core/variant/variant_utility.cpp", "Condition \"argnames.size() != bfi.argcount\" is true.", "Wrong number of arguments binding utility function: 'test_wrong_names'.");
	EXPECT_FALSE(Variant::has_utility_function("test_wrong_names"));
	EXPECT_EQ(Variant::get_utility_function_count(), 114);
}

} // namespace
