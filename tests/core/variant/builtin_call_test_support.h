// Test support for builtin method tables: a fixture with freshly registered tables and calls through
// each of the three call forms.
#pragma once

#include "core/variant/variant_builtin_method.h"
#include "core/variant/variant_internal.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using CE = Callable::CallError;

struct BuiltinCallOutcome {
	Variant ret;
	CE error;
};

// Registers the tables afresh for each test, checking that registration itself reports nothing,
// and empties them at the end.
class BuiltinTableTest : public VariantRegistryTest {
protected:
	ReportCapture capture;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		Variant::_unregister_variant_methods();
		Variant::_register_variant_methods();
		EXPECT_TRUE(capture.reports.empty()) << capture.reports[0].error;
		capture.reports.clear();
	}
	void TearDown() override {
		Variant::_unregister_variant_methods();
		VariantRegistryTest::TearDown();
	}

	// The script form: on the value, or on its type for a static method. A NIL base stands for
	// "no value" and needs p_type.
	static BuiltinCallOutcome call(const Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}, Variant::Type p_type = Variant::NIL) {
		std::vector<const Variant *> pointers;
		for (const Variant &arg : p_args) {
			pointers.push_back(&arg);
		}
		BuiltinCallOutcome outcome;
		outcome.ret = "untouched";
		outcome.error.error = CE::CALL_ERROR_METHOD_NOT_CONST;
		if (p_base.get_type() == Variant::NIL) {
			Variant::call_static(p_type, StringName(p_method), pointers.data(), (int)pointers.size(), outcome.ret, outcome.error);
		} else {
			Variant base = p_base;
			base.callp(StringName(p_method), pointers.data(), (int)pointers.size(), outcome.ret, outcome.error);
		}
		return outcome;
	}

	// The result of a call that must succeed.
	static Variant result(const Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
		const BuiltinCallOutcome outcome = call(p_base, p_method, p_args);
		EXPECT_EQ(outcome.error.error, CE::CALL_OK) << p_method;
		return outcome.ret;
	}

	static Variant static_result(Variant::Type p_type, const char *p_method, const std::vector<Variant> &p_args = {}) {
		const BuiltinCallOutcome outcome = call(Variant(), p_method, p_args, p_type);
		EXPECT_EQ(outcome.error.error, CE::CALL_OK) << p_method;
		return outcome.ret;
	}

	// Runs the method through the script, validated and pointer forms and expects all three to give
	// p_expected. Arguments must already have the listed types: the two fast forms do not convert.
	static void expect_forms_agree(Variant::Type p_type, const char *p_method, const Variant &p_base, const std::vector<Variant> &p_args, const Variant &p_expected) {
		SCOPED_TRACE(String(Variant::get_type_name(p_type) + "." + p_method).utf8().get_data());
		const StringName name(p_method);
		ASSERT_TRUE(Variant::has_builtin_method(p_type, name));
		const bool is_static = Variant::is_builtin_method_static(p_type, name);
		std::vector<const Variant *> pointers;
		std::vector<const void *> raw;
		for (const Variant &arg : p_args) {
			pointers.push_back(&arg);
			raw.push_back(VariantInternal::get_opaque_pointer(&arg));
		}
		const int argc = (int)p_args.size();

		Variant base = p_base;
		Variant ret;
		CE error;
		if (is_static) {
			Variant::call_static(p_type, name, pointers.data(), argc, ret, error);
		} else {
			base.callp(name, pointers.data(), argc, ret, error);
		}
		EXPECT_EQ(error.error, CE::CALL_OK);
		EXPECT_EQ(ret, p_expected) << "script form";

		base = p_base;
		Variant validated = "stale";
		Variant::get_validated_builtin_method(p_type, name)(is_static ? nullptr : &base, pointers.data(), argc, &validated);
		EXPECT_EQ(validated, p_expected) << "validated form";

		// The pointer form writes the raw value of the listed result type; a Variant result is a
		// whole Variant.
		base = p_base;
		const Variant::Type return_type = Variant::get_builtin_method_return_type(p_type, name);
		Variant raw_ret;
		void *ret_ptr = &raw_ret;
		if (return_type != Variant::NIL) {
			CE construct_error;
			Variant::construct(return_type, raw_ret, nullptr, 0, construct_error);
			ret_ptr = VariantInternal::get_opaque_pointer(&raw_ret);
		}
		void *base_ptr = is_static ? nullptr : VariantInternal::get_opaque_pointer(&base);
		Variant::get_ptr_builtin_method(p_type, name)(base_ptr, raw.data(), ret_ptr, argc);
		EXPECT_EQ(raw_ret, p_expected) << "pointer form";
	}
};
