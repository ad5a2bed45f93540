// Logical evaluator families: and, or, xor over nil, bool, int, float and object, and not.
#pragma once

#include "core/variant/variant_op_common.h"

// The truth of each logical kind, in the validated form (from a Variant) and the pointer form
// (from a raw value).
struct VariantLogicNil {
	static _FORCE_INLINE_ bool truth(const Variant *) { return false; }
	static _FORCE_INLINE_ bool truth_ptr(const void *) { return false; }
};
struct VariantLogicBool {
	static _FORCE_INLINE_ bool truth(const Variant *p_v) { return vop_get<bool>(p_v); }
	static _FORCE_INLINE_ bool truth_ptr(const void *p_v) { return pop_get<bool>(p_v); }
};
struct VariantLogicInt {
	static _FORCE_INLINE_ bool truth(const Variant *p_v) { return vop_get<int64_t>(p_v) != 0; }
	static _FORCE_INLINE_ bool truth_ptr(const void *p_v) { return pop_get<int64_t>(p_v) != 0; }
};
// NaN is not equal to 0.0, so it is true.
struct VariantLogicFloat {
	static _FORCE_INLINE_ bool truth(const Variant *p_v) { return vop_get<double>(p_v) != 0.0; }
	static _FORCE_INLINE_ bool truth_ptr(const void *p_v) { return pop_get<double>(p_v) != 0.0; }
};
// A live object is true; the pointer form cannot ask the object database and trusts the pointer.
struct VariantLogicObject {
	static _FORCE_INLINE_ bool truth(const Variant *p_v) { return p_v->get_validated_object() != nullptr; }
	static _FORCE_INLINE_ bool truth_ptr(const void *p_v) { return pop_object(p_v) != nullptr; }
};

struct VariantLogicAnd {
	static _FORCE_INLINE_ bool apply(bool a, bool b) { return a && b; }
};
struct VariantLogicOr {
	static _FORCE_INLINE_ bool apply(bool a, bool b) { return a || b; }
};
struct VariantLogicXor {
	static _FORCE_INLINE_ bool apply(bool a, bool b) { return a != b; }
};

// Both operands are always reduced (no short circuit): the truths are computed before applying.
template <typename KA, typename KB, typename Op>
class OperatorEvaluatorLogical : public CommonEvaluate<OperatorEvaluatorLogical<KA, KB, Op>> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		const bool a = KA::truth(p_left);
		const bool b = KB::truth(p_right);
		vop_ret<bool>(r_ret) = Op::apply(a, b);
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		const bool a = KA::truth_ptr(p_left);
		const bool b = KB::truth_ptr(p_right);
		pop_ret<bool>(r_ret) = Op::apply(a, b);
	}
};

// The named logical families: OperatorEvaluator<Left>X<Right><Op>, e.g. OperatorEvaluatorNilXBoolAnd.
#define VARIANT_OP_LOGICAL_NAME(m_a, m_b, m_op) \
	using OperatorEvaluator##m_a##X##m_b##m_op = OperatorEvaluatorLogical<VariantLogic##m_a, VariantLogic##m_b, VariantLogic##m_op>;
#define VARIANT_OP_LOGICAL_NAMES_OP(m_a, m_b) \
	VARIANT_OP_LOGICAL_NAME(m_a, m_b, And)    \
	VARIANT_OP_LOGICAL_NAME(m_a, m_b, Or)     \
	VARIANT_OP_LOGICAL_NAME(m_a, m_b, Xor)
#define VARIANT_OP_LOGICAL_NAMES_LEFT(m_a)       \
	VARIANT_OP_LOGICAL_NAMES_OP(m_a, Nil)        \
	VARIANT_OP_LOGICAL_NAMES_OP(m_a, Bool)       \
	VARIANT_OP_LOGICAL_NAMES_OP(m_a, Int)        \
	VARIANT_OP_LOGICAL_NAMES_OP(m_a, Float)      \
	VARIANT_OP_LOGICAL_NAMES_OP(m_a, Object)

VARIANT_OP_LOGICAL_NAMES_LEFT(Nil)
VARIANT_OP_LOGICAL_NAMES_LEFT(Bool)
VARIANT_OP_LOGICAL_NAMES_LEFT(Int)
VARIANT_OP_LOGICAL_NAMES_LEFT(Float)
VARIANT_OP_LOGICAL_NAMES_LEFT(Object)

#undef VARIANT_OP_LOGICAL_NAMES_LEFT
#undef VARIANT_OP_LOGICAL_NAMES_OP
#undef VARIANT_OP_LOGICAL_NAME

// `not` of the logical kinds: the negated truth.
template <typename K>
class OperatorEvaluatorNotKind : public CommonEvaluate<OperatorEvaluatorNotKind<K>> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *, Variant *r_ret) { vop_ret<bool>(r_ret) = !K::truth(p_left); }
	static void ptr_evaluate(const void *p_left, const void *, void *r_ret) { pop_ret<bool>(r_ret) = !K::truth_ptr(p_left); }
};
using OperatorEvaluatorNotBool = OperatorEvaluatorNotKind<VariantLogicBool>;
using OperatorEvaluatorNotInt = OperatorEvaluatorNotKind<VariantLogicInt>;
using OperatorEvaluatorNotFloat = OperatorEvaluatorNotKind<VariantLogicFloat>;
using OperatorEvaluatorNotObject = OperatorEvaluatorNotKind<VariantLogicObject>;

namespace VariantLogic {

// Whether a value is its type's default: empty text and containers, zero vectors, the identity
// transforms, the quaternion and colour (0, 0, 0, 1), RID 0, a null callable or signal.
template <typename T>
_FORCE_INLINE_ bool is_default(const T &p_value) {
	if constexpr (requires { p_value.is_empty(); }) {
		return p_value.is_empty();
	} else if constexpr (requires { p_value.is_null(); }) {
		return p_value.is_null();
	} else {
		return p_value == T();
	}
}

} // namespace VariantLogic

// `not` of every other type: true for the type's default value.
template <typename A>
class OperatorEvaluatorNot : public CommonEvaluate<OperatorEvaluatorNot<A>> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *, Variant *r_ret) {
		vop_ret<bool>(r_ret) = VariantLogic::is_default(vop_get<A>(p_left));
	}
	static void ptr_evaluate(const void *p_left, const void *, void *r_ret) {
		pop_ret<bool>(r_ret) = VariantLogic::is_default(pop_get<A>(p_left));
	}
};
