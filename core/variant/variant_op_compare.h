// Comparison evaluator families: equality, ordering, constant answers and object identity.
#pragma once

#include "core/variant/variant_op_common.h"

#include <cstring>
#include <type_traits>

// Script comparisons follow IEEE: NaN equals nothing and orders with nothing, and an int meets a
// float as a double.
namespace VariantCompare {

template <typename A, typename B>
_FORCE_INLINE_ bool equal(const A &a, const B &b) {
	return a == b;
}
_FORCE_INLINE_ bool equal(int64_t a, double b) { return (double)a == b; }
_FORCE_INLINE_ bool equal(double a, int64_t b) { return a == (double)b; }
// Packed arrays of numbers compare their bytes, so a NaN element equals the same NaN and 0.0
// differs from -0.0; other element types compare with their own equality.
template <typename E>
bool equal(const Vector<E> &a, const Vector<E> &b) {
	const int64_t size = a.size();
	if (size != b.size()) {
		return false;
	}
	if constexpr (std::is_arithmetic_v<E>) {
		return size == 0 || std::memcmp(a.ptr(), b.ptr(), sizeof(E) * size) == 0;
	} else {
		const E *pa = a.ptr();
		const E *pb = b.ptr();
		for (int64_t i = 0; i < size; i++) {
			if (!(pa[i] == pb[i])) {
				return false;
			}
		}
		return true;
	}
}

template <typename A, typename B>
_FORCE_INLINE_ bool less(const A &a, const B &b) {
	return a < b;
}
_FORCE_INLINE_ bool less(int64_t a, double b) { return (double)a < b; }
_FORCE_INLINE_ bool less(double a, int64_t b) { return a < (double)b; }

template <typename A, typename B>
_FORCE_INLINE_ bool less_equal(const A &a, const B &b) {
	return a <= b;
}
_FORCE_INLINE_ bool less_equal(int64_t a, double b) { return (double)a <= b; }
_FORCE_INLINE_ bool less_equal(double a, int64_t b) { return a <= (double)b; }
// Names order by the address of their entries, a total order.
_FORCE_INLINE_ bool less_equal(const StringName &a, const StringName &b) { return !(b < a); }

} // namespace VariantCompare

// A comparison family: m_expr over `a` (left) and `b` (right), a bool result.
#define VARIANT_OP_COMPARE_FAMILY(m_family, m_expr)                                                     \
	template <typename A, typename B>                                                                  \
	class m_family : public CommonEvaluate<m_family<A, B>> {                                           \
		static _FORCE_INLINE_ bool compute(const A &a, const B &b) { return m_expr; }                  \
                                                                                                       \
	public:                                                                                            \
		using Result = bool;                                                                           \
		static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) { \
			vop_ret<bool>(r_ret) = compute(vop_get<A>(p_left), vop_get<B>(p_right));                   \
		}                                                                                              \
		static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {               \
			pop_ret<bool>(r_ret) = compute(pop_get<A>(p_left), pop_get<B>(p_right));                   \
		}                                                                                              \
	};

VARIANT_OP_COMPARE_FAMILY(OperatorEvaluatorEqual, VariantCompare::equal(a, b))
// The negation of the script ==, so a NaN is unequal to itself (unlike C++ Variant::operator!=).
VARIANT_OP_COMPARE_FAMILY(OperatorEvaluatorNotEqual, !VariantCompare::equal(a, b))
VARIANT_OP_COMPARE_FAMILY(OperatorEvaluatorLess, VariantCompare::less(a, b))
VARIANT_OP_COMPARE_FAMILY(OperatorEvaluatorLessEqual, VariantCompare::less_equal(a, b))
// > and >= mirror < and <=, so every type needs only the two.
VARIANT_OP_COMPARE_FAMILY(OperatorEvaluatorGreater, VariantCompare::less(b, a))
VARIANT_OP_COMPARE_FAMILY(OperatorEvaluatorGreaterEqual, VariantCompare::less_equal(b, a))

#undef VARIANT_OP_COMPARE_FAMILY

// A family whose bool answer does not depend on the operands.
template <bool V>
class OperatorEvaluatorConstant : public CommonEvaluate<OperatorEvaluatorConstant<V>> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *, const Variant *, Variant *r_ret) { vop_ret<bool>(r_ret) = V; }
	static void ptr_evaluate(const void *, const void *, void *r_ret) { pop_ret<bool>(r_ret) = V; }
};
using OperatorEvaluatorAlwaysTrue = OperatorEvaluatorConstant<true>;
using OperatorEvaluatorAlwaysFalse = OperatorEvaluatorConstant<false>;

// Object identity. The validated forms compare live objects, so two freed objects are equal and a
// freed object equals nil; the pointer forms compare the raw pointers without the object database.
// m_left and m_right are 0 for a nil side, 1 for an object side.
#define VARIANT_OP_OBJECT_EQUALITY(m_family, m_left, m_right, m_equal)                                   \
	class m_family : public CommonEvaluate<m_family> {                                                   \
	public:                                                                                              \
		using Result = bool;                                                                             \
		static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {   \
			const Object *a = m_left ? p_left->get_validated_object() : nullptr;                         \
			const Object *b = m_right ? p_right->get_validated_object() : nullptr;                       \
			vop_ret<bool>(r_ret) = (a == b) == m_equal;                                                  \
		}                                                                                                \
		static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {                 \
			const Object *a = m_left ? pop_object(p_left) : nullptr;                                     \
			const Object *b = m_right ? pop_object(p_right) : nullptr;                                   \
			pop_ret<bool>(r_ret) = (a == b) == m_equal;                                                  \
		}                                                                                                \
	};

VARIANT_OP_OBJECT_EQUALITY(OperatorEvaluatorEqualObject, 1, 1, true)
VARIANT_OP_OBJECT_EQUALITY(OperatorEvaluatorEqualObjectNil, 1, 0, true)
VARIANT_OP_OBJECT_EQUALITY(OperatorEvaluatorEqualNilObject, 0, 1, true)
VARIANT_OP_OBJECT_EQUALITY(OperatorEvaluatorNotEqualObject, 1, 1, false)
VARIANT_OP_OBJECT_EQUALITY(OperatorEvaluatorNotEqualObjectNil, 1, 0, false)
VARIANT_OP_OBJECT_EQUALITY(OperatorEvaluatorNotEqualNilObject, 0, 1, false)

#undef VARIANT_OP_OBJECT_EQUALITY
