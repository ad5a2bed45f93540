// Test support for the builtin method tables: a fixture with freshly filled tables and calls by
// name in the generic and validated forms.
#pragma once

#include "core/variant/variant_builtin_method.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct MethodCall {
	Variant ret;
	Callable::CallError error;
};

// Calls p_method on p_base through Variant::callp.
inline MethodCall call_method(Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
	std::vector<const Variant *> pointers;
	for (const Variant &arg : p_args) {
		pointers.push_back(&arg);
	}
	MethodCall out;
	out.error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST; // Shows a call that never set it.
	p_base.callp(StringName(p_method), pointers.data(), (int)pointers.size(), out.ret, out.error);
	return out;
}

// Calls through the validated form; the return slot is prepared as callers of that form must.
inline Variant call_validated(Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
	const Variant::Type type = p_base.get_type();
	std::vector<const Variant *> pointers;
	for (const Variant &arg : p_args) {
		pointers.push_back(&arg);
	}
	Variant ret;
	if (Variant::has_builtin_method_return_value(type, p_method)) {
		Callable::CallError error;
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

// Fills the method tables afresh for each test, so a test that changed them cannot leak into the
// next; they stay filled afterwards for suites that expect them.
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

	// Calls that must succeed: the result.
	Variant call_ok(Variant &p_base, const char *p_method, const std::vector<Variant> &p_args = {}) {
		MethodCall out = call_method(p_base, p_method, p_args);
		EXPECT_EQ(out.error.error, Callable::CallError::CALL_OK) << p_method;
		return out.ret;
	}
};
