// VariantCallable: a callable that calls one builtin method of one value.
#pragma once

#include "core/variant/callable.h"
#include "core/variant/variant.h"

// Made by Callable::create for any value but nil and objects:
//
//     Callable length = Callable::create(Vector2(3, 4), "length");
//     length.call();   // 5.0; the stored vector never changes
//
// Immutable after construction; equality and order look at the hash only.
class VariantCallable : public CallableCustom {
	Variant variant;
	StringName method;
	uint32_t h = 0;

	static bool compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool compare_less(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override;
	// "Vector2::length": the type and method, never the value.
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override;
	ObjectID get_object() const override;
	// Calls on a copy, so a method that changes its receiver changes only shared container data.
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	int get_argument_count(bool &r_is_valid) const override;

	VariantCallable(const Variant &p_variant, const StringName &p_method);
};
