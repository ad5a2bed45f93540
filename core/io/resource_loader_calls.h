// Deferred calls the resource loader queues for the main thread: a plain function over data the call owns.
#pragma once

#include "core/object/message_queue.h"
#include "core/os/memory.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/callable.h"

// The call runs p_function on the data once; the data goes with the callable, run or not, so a
// queue dropped unflushed at shutdown leaks nothing.
template <typename T>
class LoaderFunctionCall : public CallableCustom {
	void (*function)(T &);
	T *data;

	static bool compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool compare_less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }

public:
	LoaderFunctionCall(void (*p_function)(T &), T *p_data) :
			function(p_function), data(p_data) {}
	~LoaderFunctionCall() override { memdelete(data); }

	uint32_t hash() const override { return hash_murmur3_one_64((uint64_t)(uintptr_t)this); }
	String get_as_text() const override { return "ResourceLoader deferred call"; }
	CompareEqualFunc get_compare_equal_func() const override { return &compare_equal; }
	CompareLessFunc get_compare_less_func() const override { return &compare_less; }
	ObjectID get_object() const override { return ObjectID(); }
	// Bound to no object, so nothing can die under it.
	bool is_valid() const override { return true; }
	void call(const Variant ** /*p_arguments*/, int /*p_argcount*/, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		function(*data);
		r_return_value = Variant();
		r_call_error.error = Callable::CallError::CALL_OK;
	}
};

// Queues p_function(*p_data) on the main message queue; p_data (memnew'd) is owned from here on.
// Without a main queue the call is dropped with its data.
template <typename T>
void loader_push_main_call(void (*p_function)(T &), T *p_data) {
	Callable call(memnew(LoaderFunctionCall<T>(p_function, p_data)));
	if (CallQueue *queue = MessageQueue::get_main_singleton()) {
		queue->push_callablep(call, nullptr, 0);
	}
}
