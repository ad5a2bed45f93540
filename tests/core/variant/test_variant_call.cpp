// Tests for static calls of builtin methods: lookup by type and name, and the static flag.
#include "core/variant/variant_builtin_method.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

namespace {

using CE = Callable::CallError;

// How the stand-in method was last called.
struct Seen {
	bool called = false;
	bool had_base = false;
	int argcount = -1;
	int default_count = -1;
};
Seen seen;

// Installs stand-in methods on Vector2 for one test: a static one that records how it was called
// and an instance one that must never be reached without a value.
class VariantCallStaticTest : public VariantRegistryTest {
protected:
	static void record(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defaultargs, CE &r_error) {
		seen.called = true;
		seen.had_base = p_base != nullptr;
		seen.argcount = p_argcount;
		seen.default_count = (int)p_defaultargs.size();
		r_ret = p_argcount > 0 ? *p_args[0] : Variant("no arguments");
		r_error.error = CE::CALL_ERROR_TOO_MANY_ARGUMENTS; // Passed through as the call's outcome.
	}

	void SetUp() override {
		VariantRegistryTest::SetUp();
		seen = Seen();
		BuiltinMethodEntry static_method;
		static_method.call = record;
		static_method.is_static = true;
		static_method.default_arguments.push_back(Variant(1));
		BuiltinMethodEntry instance_method;
		instance_method.call = record;
		variant_builtin_methods(Variant::VECTOR2).insert(StringName("test_static"), static_method);
		variant_builtin_methods(Variant::VECTOR2).insert(StringName("test_instance"), instance_method);
	}
	void TearDown() override {
		variant_builtin_methods(Variant::VECTOR2).erase(StringName("test_static"));
		variant_builtin_methods(Variant::VECTOR2).erase(StringName("test_instance"));
		VariantRegistryTest::TearDown();
	}

	static CE call(Variant::Type p_type, const char *p_method, Variant &r_ret) {
		const Variant arg = 42;
		const Variant *args[] = { &arg };
		CE error;
		error.error = CE::CALL_ERROR_METHOD_NOT_CONST;
		Variant::call_static(p_type, StringName(p_method), args, 1, r_ret, error);
		return error;
	}
};

TEST_F(VariantCallStaticTest, StaticMethodsAreCalledWithoutABase) {
	Variant ret;
	EXPECT_EQ(call(Variant::VECTOR2, "test_static", ret).error, CE::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_TRUE(seen.called);
	EXPECT_FALSE(seen.had_base);
	EXPECT_EQ(seen.argcount, 1);
	EXPECT_EQ(seen.default_count, 1);
	EXPECT_EQ(ret, Variant(42));
}

TEST_F(VariantCallStaticTest, RefusalsLeaveTheReturnValueAlone) {
	struct Case {
		Variant::Type type;
		const char *method;
		CE::Error error;
	};
	const Case cases[] = {
		{ Variant::VECTOR2, "test_instance", CE::CALL_ERROR_INSTANCE_IS_NULL },
		{ Variant::VECTOR2, "no_such_method", CE::CALL_ERROR_INVALID_METHOD },
		{ Variant::VECTOR3, "test_static", CE::CALL_ERROR_INVALID_METHOD }, // Tables are per type.
		{ Variant::VARIANT_MAX, "test_static", CE::CALL_ERROR_INVALID_METHOD },
		{ Variant::Type(-3), "test_static", CE::CALL_ERROR_INVALID_METHOD },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		Variant ret = "kept";
		EXPECT_EQ(call(c.type, c.method, ret).error, c.error);
		EXPECT_EQ(ret, Variant("kept"));
		EXPECT_FALSE(seen.called);
	}
}

} // namespace
