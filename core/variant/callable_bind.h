// Bound and unbound callables: custom callables that append fixed values to, or drop trailing values from, each call.
#pragma once

#include "core/variant/variant.h"

// Calls its target with the caller's arguments followed by the bound values. Made by
// Callable::bindp and Callable::bindv:
//
//     Callable b = target.bindp(values, 2);   // b(a) calls target(a, values[0], values[1])
//
// Compares and hashes as its target plus the number of bound values (not the values themselves),
// and reports the target as its base comparator, so a signal connection made through a bound
// callable is found and dropped by the plain target.
class CallableCustomBind : public CallableCustom {
	Callable callable;
	Vector<Variant> binds;

	static bool _equal_func(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool _less_func(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override;
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override;
	ObjectID get_object() const override;
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	Error rpc(int p_peer_id, const Variant **p_arguments, int p_argcount, Callable::CallError &r_call_error) const override;
	const Callable *get_base_comparator() const override;
	int get_argument_count(bool &r_is_valid) const override;
	int get_bound_arguments_count() const override;
	void get_bound_arguments(Vector<Variant> &r_arguments) const override;
	int get_unbound_arguments_count() const override;

	// Shares p_binds copy-on-write: bound values are never copied per call.
	CallableCustomBind(const Callable &p_callable, const Vector<Variant> &p_binds);
};

// Calls its target with the caller's arguments minus the last argcount ones; fewer than argcount
// arguments fail with a too-few-arguments call error. Made by Callable::unbind:
//
//     Callable u = target.unbind(1);   // u(a, b) calls target(a)
class CallableCustomUnbind : public CallableCustom {
	Callable callable;
	int argcount;

	static bool _equal_func(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool _less_func(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override;
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override;
	ObjectID get_object() const override;
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	Error rpc(int p_peer_id, const Variant **p_arguments, int p_argcount, Callable::CallError &r_call_error) const override;
	const Callable *get_base_comparator() const override;
	int get_argument_count(bool &r_is_valid) const override;
	int get_bound_arguments_count() const override;
	void get_bound_arguments(Vector<Variant> &r_arguments) const override;
	int get_unbound_arguments_count() const override;

	// The count is not checked here: Callable::unbind refuses counts below 1 before making one.
	CallableCustomUnbind(const Callable &p_callable, int p_argcount);
};
