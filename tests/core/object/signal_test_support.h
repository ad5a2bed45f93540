// Test support for signals and deferred calls: a custom callable that runs a test's own code.
#pragma once

#include "core/object/object.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"

#include <functional>
#include <utility>
#include <vector>

// Runs a function with the call's arguments. Each one made has its own key, so two are equal only
// when they are copies of one Callable. With a target it is valid while that object lives.
class LambdaCallable : public CallableCustom {
public:
	using Function = std::function<void(const Variant **p_arguments, int p_argcount)>;

private:
	Function function;
	int key;
	ObjectID target;

	static int next_key() {
		static int key = 0;
		return ++key;
	}
	static bool _equal(const CallableCustom *p_a, const CallableCustom *p_b) {
		return static_cast<const LambdaCallable *>(p_a)->key == static_cast<const LambdaCallable *>(p_b)->key;
	}
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) {
		return static_cast<const LambdaCallable *>(p_a)->key < static_cast<const LambdaCallable *>(p_b)->key;
	}

public:
	uint32_t hash() const override { return (uint32_t)key; }
	String get_as_text() const override { return "Lambda#" + itos(key); }
	CompareEqualFunc get_compare_equal_func() const override { return _equal; }
	CompareLessFunc get_compare_less_func() const override { return _less; }
	bool is_valid() const override { return target.is_null() || CallableCustom::is_valid(); }
	ObjectID get_object() const override { return target; }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		r_call_error.error = Callable::CallError::CALL_OK;
		r_return_value = Variant();
		function(p_arguments, p_argcount);
	}

	LambdaCallable(Function p_function, ObjectID p_target) :
			function(std::move(p_function)), key(next_key()), target(p_target) {}
};

inline Callable lambda_callable(LambdaCallable::Function p_function, ObjectID p_target = ObjectID()) {
	return Callable(memnew(LambdaCallable(std::move(p_function), p_target)));
}

// A callable that appends its tag to a list of calls each time it runs.
inline Callable tagging_callable(std::vector<int> *r_calls, int p_tag, ObjectID p_target = ObjectID()) {
	return lambda_callable([r_calls, p_tag](const Variant **, int) { r_calls->push_back(p_tag); }, p_target);
}

// Argument pointers for a list of values.
struct ArgumentList {
	std::vector<Variant> values;
	std::vector<const Variant *> pointers;

	explicit ArgumentList(std::vector<Variant> p_values) :
			values(std::move(p_values)) {
		for (const Variant &value : values) {
			pointers.push_back(&value);
		}
	}
	const Variant **ptr() { return pointers.empty() ? nullptr : pointers.data(); }
	int count() const { return (int)values.size(); }
};
