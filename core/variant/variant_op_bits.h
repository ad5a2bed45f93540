// Bitwise evaluator families on ints: shifts, and, or, xor and complement.
#pragma once

#include "core/variant/variant_op_common.h"

namespace VariantBits {

// The count is taken modulo 64; bits shifted out are lost and the left shift wraps into the sign.
_FORCE_INLINE_ int64_t shift_left(int64_t a, int64_t b) { return (int64_t)((uint64_t)a << (b & 63)); }
// Arithmetic: the sign propagates.
_FORCE_INLINE_ int64_t shift_right(int64_t a, int64_t b) { return a >> (b & 63); }
_FORCE_INLINE_ int64_t bit_and(int64_t a, int64_t b) { return a & b; }
_FORCE_INLINE_ int64_t bit_or(int64_t a, int64_t b) { return a | b; }
_FORCE_INLINE_ int64_t bit_xor(int64_t a, int64_t b) { return a ^ b; }

} // namespace VariantBits

// Shifts refuse negative operands in the generic form only; the other forms shift as above.
#define VARIANT_OP_SHIFT_FAMILY(m_family, m_function)                                                    \
	template <typename R, typename A, typename B>                                                       \
	class m_family {                                                                                    \
	public:                                                                                             \
		using Result = R;                                                                               \
		static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) { \
			const int64_t a = vop_get<A>(&p_left);                                                      \
			const int64_t b = vop_get<B>(&p_right);                                                     \
			if (unlikely(a < 0 || b < 0)) {                                                             \
				vop_fail(r_ret, r_valid, "Invalid operands for bit shifting. Only positive operands are supported."); \
				return;                                                                                 \
			}                                                                                           \
			VariantInternalType<R>::change(r_ret);                                                      \
			vop_ret<R>(r_ret) = VariantBits::m_function(a, b);                                          \
			r_valid = true;                                                                             \
		}                                                                                               \
		static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {  \
			vop_ret<R>(r_ret) = VariantBits::m_function(vop_get<A>(p_left), vop_get<B>(p_right));       \
		}                                                                                               \
		static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {                \
			pop_ret<R>(r_ret) = VariantBits::m_function(pop_get<A>(p_left), pop_get<B>(p_right));       \
		}                                                                                               \
	};

VARIANT_OP_SHIFT_FAMILY(OperatorEvaluatorShiftLeft, shift_left)
VARIANT_OP_SHIFT_FAMILY(OperatorEvaluatorShiftRight, shift_right)

#undef VARIANT_OP_SHIFT_FAMILY

#define VARIANT_OP_BIT_FAMILY(m_family, m_function)                                                     \
	template <typename R, typename A, typename B>                                                      \
	class m_family : public CommonEvaluate<m_family<R, A, B>> {                                        \
	public:                                                                                            \
		using Result = R;                                                                              \
		static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) { \
			vop_ret<R>(r_ret) = VariantBits::m_function(vop_get<A>(p_left), vop_get<B>(p_right));      \
		}                                                                                              \
		static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {               \
			pop_ret<R>(r_ret) = VariantBits::m_function(pop_get<A>(p_left), pop_get<B>(p_right));      \
		}                                                                                              \
	};

VARIANT_OP_BIT_FAMILY(OperatorEvaluatorBitAnd, bit_and)
VARIANT_OP_BIT_FAMILY(OperatorEvaluatorBitOr, bit_or)
VARIANT_OP_BIT_FAMILY(OperatorEvaluatorBitXor, bit_xor)

#undef VARIANT_OP_BIT_FAMILY

template <typename R, typename A>
class OperatorEvaluatorBitNeg : public CommonEvaluate<OperatorEvaluatorBitNeg<R, A>> {
public:
	using Result = R;
	static void validated_evaluate(const Variant *p_left, const Variant *, Variant *r_ret) {
		vop_ret<R>(r_ret) = ~vop_get<A>(p_left);
	}
	static void ptr_evaluate(const void *p_left, const void *, void *r_ret) {
		pop_ret<R>(r_ret) = ~pop_get<A>(p_left);
	}
};
