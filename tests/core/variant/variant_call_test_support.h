// Test support for the builtin method tables: a fixture with freshly filled tables, and calls by
// name in the script, validated and pointer forms.
#pragma once

#include "core/variant/variant_builtin_method.h"
#include "core/variant/variant_internal.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CE = Callable::CallError;

struct MethodCall {
	Variant ret;
	CE error;
};

// A result and error record a call has not touched: every field holds a value no call writes, so a
// test sees which ones the call left alone.
inline MethodCall untouched_call(const Variant &p_initial) {
	MethodCall out;
	out.ret = p_initial;
	out.error.error = CE::CALL_ERROR_METHOD_NOT_CONST;
	out.error.argument = UNTOUCHED;
	out.error.expected = UNTOUCHED;
	return out;
}

inline std::vector<const Variant *> pointers_to(const std::vector<Variant> &p_args) {
	std::vector<const Variant *> pointers;
	for (const Variant &arg : p_args) {
		pointers.push_back(&arg);
	}
	return pointers;
}

// Calls p_method on p_base itself through Variant::callp, so a changing method changes p_base.
inline MethodCall call_method(Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}, const Variant &p_initial = Variant("kept")) {
	std::vector<const Variant *> pointers = pointers_to(p_args);
	MethodCall out = untouched_call(p_initial);
	p_base.callp(StringName(p_method), pointers.data(), (int)pointers.size(), out.ret, out.error);
	return out;
}

// The same on a copy of p_base, which stays as it was.
inline MethodCall call_on(const Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}, const Variant &p_initial = Variant("kept")) {
	Variant base = p_base;
	return call_method(base, p_method, p_args, p_initial);
}

// Calls a static method on its type, with no value.
inline MethodCall call_static_method(Variant::Type p_type, const char *p_method, const std::vector<Variant> &p_args = {}, const Variant &p_initial = Variant("kept")) {
	std::vector<const Variant *> pointers = pointers_to(p_args);
	MethodCall out = untouched_call(p_initial);
	Variant::call_static(p_type, StringName(p_method), pointers.data(), (int)pointers.size(), out.ret, out.error);
	return out;
}

// Calls through the validated form; the return slot is prepared as callers of that form must.
inline Variant call_validated(Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
	const Variant::Type type = p_base.get_type();
	std::vector<const Variant *> pointers = pointers_to(p_args);
	Variant ret;
	if (Variant::has_builtin_method_return_value(type, p_method)) {
		CE error;
		Variant::construct(Variant::get_builtin_method_return_type(type, p_method), ret, nullptr, 0, error);
	}
	Variant::get_validated_builtin_method(type, StringName(p_method))(&p_base, pointers.data(), (int)pointers.size(), &ret);
	return ret;
}

// The names of a type's methods in list order.
inline std::vector<std::string> method_names(Variant::Type p_type) {
	List<StringName> names;
	Variant::get_builtin_method_list(p_type, &names);
	std::vector<std::string> out;
	for (const StringName &name : names) {
		out.push_back(String(name).utf8().get_data());
	}
	return out;
}

// Fills the method tables afresh for each test, checking that filling them reports nothing, so a
// test that changed them cannot leak into the next. They are filled afresh again at its end: the
// rest of the program expects the tables as registration left them.
class VariantCallTest : public VariantRegistryTest {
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
		Variant::_register_variant_methods();
		VariantRegistryTest::TearDown();
	}

	// The script form on a copy of the value, or on its type for a static method: a NIL base
	// stands for "no value" and needs p_type.
	static MethodCall call(const Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}, Variant::Type p_type = Variant::NIL) {
		return p_base.get_type() == Variant::NIL ? call_static_method(p_type, p_method, p_args) : call_on(p_base, p_method, p_args);
	}

	// The result of a call on p_base itself that must succeed.
	static Variant call_ok(Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
		const MethodCall out = call_method(p_base, p_method, p_args);
		EXPECT_EQ(out.error.error, CE::CALL_OK) << p_method;
		return out.ret;
	}

	// The same on a copy of p_base.
	static Variant result(const Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
		const MethodCall out = call_on(p_base, p_method, p_args);
		EXPECT_EQ(out.error.error, CE::CALL_OK) << p_method;
		return out.ret;
	}

	static Variant static_result(Variant::Type p_type, const char *p_method, const std::vector<Variant> &p_args = {}) {
		const MethodCall out = call_static_method(p_type, p_method, p_args);
		EXPECT_EQ(out.error.error, CE::CALL_OK) << p_method;
		return out.ret;
	}

	// Runs the method through the script, validated and pointer forms and expects all three to give
	// p_expected. Arguments must already have the listed types: the two fast forms do not convert.
	static void expect_forms_agree(Variant::Type p_type, const char *p_method, const Variant &p_base, const std::vector<Variant> &p_args, const Variant &p_expected) {
		SCOPED_TRACE(String(Variant::get_type_name(p_type) + "." + p_method).utf8().get_data());
		const StringName name(p_method);
		ASSERT_TRUE(Variant::has_builtin_method(p_type, name));
		const bool is_static = Variant::is_builtin_method_static(p_type, name);
		std::vector<const Variant *> pointers = pointers_to(p_args);
		std::vector<const void *> raw;
		for (const Variant &arg : p_args) {
			raw.push_back(VariantInternal::get_opaque_pointer(&arg));
		}
		const int argc = (int)p_args.size();

		const MethodCall script = is_static ? call_static_method(p_type, p_method, p_args) : call_on(p_base, p_method, p_args);
		EXPECT_EQ(script.error.error, CE::CALL_OK);
		EXPECT_EQ(script.ret, p_expected) << "script form";

		Variant base = p_base;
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
