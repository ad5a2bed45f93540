// Test support for the global utility functions: calls by name in the checking, validated and
// pointer forms, starting from a result and call error that show what the call left alone.
#pragma once

#include "core/variant/variant_utility.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct UtilityCall {
	Variant ret;
	Callable::CallError error;
};

// Calls p_name through Variant::call_utility_function. Every field of the call error starts at a
// value no call writes, and the result at p_initial.
inline UtilityCall call_utility(const char *p_name, const std::vector<Variant> &p_args = {}, const Variant &p_initial = Variant("untouched")) {
	std::vector<const Variant *> pointers;
	for (const Variant &arg : p_args) {
		pointers.push_back(&arg);
	}
	UtilityCall out;
	out.ret = p_initial;
	out.error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
	out.error.argument = UNTOUCHED;
	out.error.expected = UNTOUCHED;
	Variant::call_utility_function(StringName(p_name), &out.ret, pointers.data(), (int)pointers.size(), out.error);
	return out;
}

// The result of a call that must succeed.
inline Variant utility(const char *p_name, const std::vector<Variant> &p_args = {}) {
	const UtilityCall call = call_utility(p_name, p_args);
	EXPECT_EQ(call.error.error, Callable::CallError::CALL_OK) << p_name;
	return call.ret;
}

// The same value in type and content; floats compare bit for bit apart from the sign of zero.
inline ::testing::AssertionResult same_value(const Variant &p_actual, const Variant &p_expected) {
	if (p_actual.get_type() == p_expected.get_type() && (p_actual == p_expected || (p_actual.get_type() == Variant::FLOAT && std::isnan(double(p_actual)) && std::isnan(double(p_expected))))) {
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << ::testing::PrintToString(p_actual) << " is not " << ::testing::PrintToString(p_expected);
}

class VariantUtilityTest : public VariantRegistryTest {};
