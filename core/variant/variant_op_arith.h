// Arithmetic evaluator families: + - * / % **, unary - and +, and transforms applied by *.
#pragma once

#include "core/variant/variant_op_common.h"
#include "core/variant/variant_op_math.h"

// A binary family computing VariantMath::m_function of the operands, result type R.
#define VARIANT_OP_BINARY_FAMILY(m_family, m_function)                                                  \
	template <typename R, typename A, typename B>                                                      \
	class m_family : public CommonEvaluate<m_family<R, A, B>> {                                        \
	public:                                                                                            \
		using Result = R;                                                                              \
		static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) { \
			vop_ret<R>(r_ret) = R(VariantMath::m_function(vop_get<A>(p_left), vop_get<B>(p_right)));   \
		}                                                                                              \
		static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {               \
			pop_ret<R>(r_ret) = R(VariantMath::m_function(pop_get<A>(p_left), pop_get<B>(p_right)));   \
		}                                                                                              \
	};

VARIANT_OP_BINARY_FAMILY(OperatorEvaluatorAdd, add)
VARIANT_OP_BINARY_FAMILY(OperatorEvaluatorSub, sub)
VARIANT_OP_BINARY_FAMILY(OperatorEvaluatorMul, mul)
// Floating-point division: a zero divisor gives an infinity or NaN, which is a result.
VARIANT_OP_BINARY_FAMILY(OperatorEvaluatorDiv, div)
VARIANT_OP_BINARY_FAMILY(OperatorEvaluatorPow, pow)
VARIANT_OP_BINARY_FAMILY(OperatorEvaluatorXForm, xform)

#undef VARIANT_OP_BINARY_FAMILY

// The transform is the right operand: the left is carried back through its inverse.
template <typename R, typename A, typename B>
class OperatorEvaluatorXFormInv : public CommonEvaluate<OperatorEvaluatorXFormInv<R, A, B>> {
public:
	using Result = R;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<R>(r_ret) = VariantMath::xform_inv(vop_get<B>(p_right), vop_get<A>(p_left));
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<R>(r_ret) = VariantMath::xform_inv(pop_get<B>(p_right), pop_get<A>(p_left));
	}
};

// Integer division and modulo that refuse a zero divisor in the generic form. The validated and
// pointer forms do not test; they give 0 for a zero divisor instead of trapping.
#define VARIANT_OP_ZERO_TESTED_FAMILY(m_family, m_function, m_message)                                  \
	template <typename R, typename A, typename B>                                                      \
	class m_family {                                                                                   \
	public:                                                                                            \
		using Result = R;                                                                              \
		static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) { \
			const A &a = vop_get<A>(&p_left);                                                          \
			const B &b = vop_get<B>(&p_right);                                                         \
			if (unlikely(VariantMath::divisor_is_zero(a, b))) {                                        \
				vop_fail(r_ret, r_valid, m_message);                                                   \
				return;                                                                                \
			}                                                                                          \
			const R result = VariantMath::m_function(a, b);                                            \
			VariantInternalType<R>::change(r_ret);                                                     \
			vop_ret<R>(r_ret) = result;                                                                \
			r_valid = true;                                                                            \
		}                                                                                              \
		static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) { \
			vop_ret<R>(r_ret) = VariantMath::m_function(vop_get<A>(p_left), vop_get<B>(p_right));      \
		}                                                                                              \
		static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {               \
			pop_ret<R>(r_ret) = VariantMath::m_function(pop_get<A>(p_left), pop_get<B>(p_right));      \
		}                                                                                              \
	};

VARIANT_OP_ZERO_TESTED_FAMILY(OperatorEvaluatorDivNZ, div, "Division by zero error")
VARIANT_OP_ZERO_TESTED_FAMILY(OperatorEvaluatorModNZ, mod, "Modulo by zero error")

#undef VARIANT_OP_ZERO_TESTED_FAMILY

template <typename R, typename A>
class OperatorEvaluatorNeg : public CommonEvaluate<OperatorEvaluatorNeg<R, A>> {
public:
	using Result = R;
	static void validated_evaluate(const Variant *p_left, const Variant *, Variant *r_ret) {
		vop_ret<R>(r_ret) = VariantMath::neg(vop_get<A>(p_left));
	}
	static void ptr_evaluate(const void *p_left, const void *, void *r_ret) {
		pop_ret<R>(r_ret) = VariantMath::neg(pop_get<A>(p_left));
	}
};

template <typename R, typename A>
class OperatorEvaluatorPos : public CommonEvaluate<OperatorEvaluatorPos<R, A>> {
public:
	using Result = R;
	static void validated_evaluate(const Variant *p_left, const Variant *, Variant *r_ret) {
		vop_ret<R>(r_ret) = vop_get<A>(p_left);
	}
	static void ptr_evaluate(const void *p_left, const void *, void *r_ret) {
		pop_ret<R>(r_ret) = pop_get<A>(p_left);
	}
};
