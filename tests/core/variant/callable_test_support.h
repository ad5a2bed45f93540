// Test support for callables: a custom callable that records its calls, and helpers to call and bind with value lists.
#pragma once

#include "core/object/object.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <initializer_list>
#include <string>
#include <vector>

// What every RecordingCallable made with it saw: the argument lists of its calls (and remote calls,
// with the peer first), and how many of them were destroyed.
struct CallLog {
	std::vector<std::vector<Variant>> calls;
	std::vector<std::vector<Variant>> rpcs;
	int destroyed = 0;
};

// A custom callable that records each call's arguments and answers with a fixed result. Two of
// them are equal when their keys are; its text is "Recording#<key>". With a target object it is
// valid while that object lives (the base rule); without one it is always valid. It declines to
// name a method, so the base get_method applies.
class RecordingCallable : public CallableCustom {
	CallLog *log;
	int key;
	ObjectID target;

	static bool _equal(const CallableCustom *p_a, const CallableCustom *p_b) {
		return static_cast<const RecordingCallable *>(p_a)->key == static_cast<const RecordingCallable *>(p_b)->key;
	}
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) {
		return static_cast<const RecordingCallable *>(p_a)->key < static_cast<const RecordingCallable *>(p_b)->key;
	}

public:
	// The count reported by get_argument_count; negative means unknown.
	int argument_count = -1;
	Variant result;

	uint32_t hash() const override { return (uint32_t)key; }
	String get_as_text() const override { return "Recording#" + itos(key); }
	CompareEqualFunc get_compare_equal_func() const override { return _equal; }
	CompareLessFunc get_compare_less_func() const override { return _less; }
	bool is_valid() const override { return target.is_null() || CallableCustom::is_valid(); }
	ObjectID get_object() const override { return target; }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		log->calls.emplace_back();
		for (int i = 0; i < p_argcount; i++) {
			log->calls.back().push_back(*p_arguments[i]);
		}
		r_call_error.error = Callable::CallError::CALL_OK;
		r_return_value = result;
	}
	Error rpc(int p_peer_id, const Variant **p_arguments, int p_argcount, Callable::CallError &r_call_error) const override {
		log->rpcs.emplace_back();
		log->rpcs.back().push_back(p_peer_id);
		for (int i = 0; i < p_argcount; i++) {
			log->rpcs.back().push_back(*p_arguments[i]);
		}
		r_call_error.error = Callable::CallError::CALL_OK;
		return OK;
	}
	int get_argument_count(bool &r_is_valid) const override {
		r_is_valid = argument_count >= 0;
		return r_is_valid ? argument_count : 0;
	}

	RecordingCallable(CallLog *p_log, int p_key, ObjectID p_target = ObjectID()) :
			log(p_log), key(p_key), target(p_target) {}
	~RecordingCallable() override { log->destroyed++; }
};

// Calls p_callable with the values; the return value starts as p_initial so a test sees whether
// the call touched it.
inline Variant call_with(const Callable &p_callable, std::initializer_list<Variant> p_arguments, Callable::CallError &r_call_error, const Variant &p_initial = Variant()) {
	std::vector<const Variant *> argptrs;
	for (const Variant &value : p_arguments) {
		argptrs.push_back(&value);
	}
	Variant result = p_initial;
	p_callable.callp(argptrs.data(), (int)argptrs.size(), result, r_call_error);
	return result;
}

inline Callable bind_with(const Callable &p_callable, std::initializer_list<Variant> p_values) {
	std::vector<const Variant *> argptrs;
	for (const Variant &value : p_values) {
		argptrs.push_back(&value);
	}
	return p_callable.bindp(argptrs.data(), (int)argptrs.size());
}

inline std::vector<Variant> to_std_vector(const Vector<Variant> &p_values) {
	std::vector<Variant> result;
	for (int i = 0; i < (int)p_values.size(); i++) {
		result.push_back(p_values[i]);
	}
	return result;
}

inline std::vector<Variant> to_std_vector(const Array &p_values) {
	std::vector<Variant> result;
	for (int i = 0; i < p_values.size(); i++) {
		result.push_back(p_values[i]);
	}
	return result;
}
