// Operator evaluators: the generic-form wrapper and operand access shared by every evaluator family.
#pragma once

#include "core/variant/variant_internal.h"

// The generic form of an operator: checks its own work and reports it through r_valid.
typedef void (*VariantEvaluatorFunction)(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid);

// A family is a class with three static functions computing one operation in three forms:
//
//     static void evaluate(const Variant &, const Variant &, Variant *r_ret, bool &r_valid);
//     static void validated_evaluate(const Variant *, const Variant *, Variant *r_ret);
//     static void ptr_evaluate(const void *, const void *, void *r_ret);
//
// and a `Result` type naming the C++ type of its result. The validated and pointer forms read the
// operands by the types of their cell without checking, and write into a result that already
// holds a value of the result type.

// Operand readers of the validated form.
template <typename T>
_FORCE_INLINE_ const T &vop_get(const Variant *p_v) {
	return *VariantInternalType<T>::get(p_v);
}
template <typename T>
_FORCE_INLINE_ T &vop_ret(Variant *p_v) {
	return *VariantInternalType<T>::get(p_v);
}

// Operand readers of the pointer form.
template <typename T>
_FORCE_INLINE_ const T &pop_get(const void *p_v) {
	return *static_cast<const T *>(p_v);
}
template <typename T>
_FORCE_INLINE_ T &pop_ret(void *p_v) {
	return *static_cast<T *>(p_v);
}
// The pointer form passes an object as the address of its pointer; a null address is no object.
_FORCE_INLINE_ Object *pop_object(const void *p_v) {
	return p_v ? *static_cast<Object *const *>(p_v) : nullptr;
}

// The generic form of every family that cannot fail: the result is made to hold the family's
// result type, then the validated form computes into it.
template <typename Eval>
class CommonEvaluate {
public:
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		using R = typename Eval::Result;
		// A packed-array result computed in place would be written into a holder the result may
		// share with other values; it gets a holder of its own instead.
		constexpr bool own_holder = requires { VariantInternalType<R>::SHARED_HOLDER; };
		// Retyping a result that aliases an operand would destroy the operand before it is read.
		if (own_holder || unlikely((r_ret == &p_left || r_ret == &p_right) && r_ret->get_type() != VariantTypeOf<R>)) {
			Variant computed;
			VariantInternalType<R>::init(&computed);
			Eval::validated_evaluate(&p_left, &p_right, &computed);
			*r_ret = computed;
		} else {
			VariantInternalType<R>::change(r_ret);
			Eval::validated_evaluate(&p_left, &p_right, r_ret);
		}
		r_valid = true;
	}
};

// Fails a generic evaluation with p_message as the result.
_FORCE_INLINE_ void vop_fail(Variant *r_ret, bool &r_valid, const char *p_message) {
	*r_ret = String(p_message);
	r_valid = false;
}
