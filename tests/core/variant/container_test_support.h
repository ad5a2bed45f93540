// Test support for the containers: a fixture with name and object tables that records error reports,
// and callables made from C++ functions for the functional operations.
#pragma once

#include "tests/core/variant/variant_registry_test_support.h"

#include "core/variant/callable.h"
#include "core/variant/variant.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace container_test {

struct Report {
	std::string function;
	std::string error;
	std::string message;

	bool operator==(const Report &p_other) const {
		return function == p_other.function && error == p_other.error && message == p_other.message;
	}
};

inline std::ostream &operator<<(std::ostream &p_stream, const Report &p_report) {
	return p_stream << "{" << p_report.function << " | " << p_report.error << " | " << p_report.message << "}";
}

inline std::string text(const Variant &p_value) {
	return U8(p_value.stringify());
}

// Each test gets fresh name and object tables; reports are recorded for take().
class ContainerTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;

	// Typed containers build defaults and convert through the constructor registry, and order
	// through the operator table.
	static void SetUpTestSuite() { ensure_variant_registries(); }

	// The reports so far, clearing the record for the next step.
	std::vector<Report> take() {
		std::vector<Report> out;
		for (const ReportCapture::Report &r : capture.reports) {
			out.push_back({ r.function, r.error, r.message });
		}
		capture.reports.clear();
		return out;
	}
};

// A custom callable running a C++ function; it names itself "fn" in call error texts.
class FunctionCallable : public CallableCustom {
public:
	typedef std::function<void(const Variant **, int, Variant &, Callable::CallError &)> Function;

private:
	Function function;

	static bool _equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }

public:
	uint32_t hash() const override { return 0; }
	String get_as_text() const override { return "FunctionCallable"; }
	CompareEqualFunc get_compare_equal_func() const override { return &_equal; }
	CompareLessFunc get_compare_less_func() const override { return &_less; }
	StringName get_method() const override { return StringName("fn"); }
	ObjectID get_object() const override { return ObjectID(); }
	// Bound to no object, yet always callable: it runs a plain function.
	bool is_valid() const override { return true; }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		r_call_error.error = Callable::CallError::CALL_OK;
		function(p_arguments, p_argcount, r_return_value, r_call_error);
	}

	explicit FunctionCallable(Function p_function) :
			function(std::move(p_function)) {}
};

// A callable of one argument returning f(argument).
inline Callable callable1(std::function<Variant(const Variant &)> p_function) {
	return Callable(memnew(FunctionCallable([p_function](const Variant **p_args, int, Variant &r_ret, Callable::CallError &) { r_ret = p_function(*p_args[0]); })));
}

// A callable of two arguments returning f(a, b).
inline Callable callable2(std::function<Variant(const Variant &, const Variant &)> p_function) {
	return Callable(memnew(FunctionCallable([p_function](const Variant **p_args, int, Variant &r_ret, Callable::CallError &) { r_ret = p_function(*p_args[0], *p_args[1]); })));
}

// A callable whose every call fails as a call with too many arguments.
inline Callable failing_callable() {
	return Callable(memnew(FunctionCallable([](const Variant **, int, Variant &, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = 0;
	})));
}

} // namespace container_test
