// Text and container evaluator families: concatenation, appending and the containment test `in`.
#pragma once

#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_op_common.h"

#include <cmath>
#include <type_traits>

namespace VariantContainer {

_FORCE_INLINE_ const String &to_text(const String &p_text) { return p_text; }
_FORCE_INLINE_ String to_text(const StringName &p_name) { return p_name; }

// The sought value as a packed array element, or false when it cannot equal any element: an
// integer outside the element's range is in no array of that element, whatever its low bits.
template <typename E>
_FORCE_INLINE_ bool to_element(const E &p_value, E &r_element) {
	r_element = p_value;
	return true;
}
_FORCE_INLINE_ bool to_element(int64_t p_value, uint8_t &r_element) {
	if (p_value < 0 || p_value > UINT8_MAX) {
		return false;
	}
	r_element = (uint8_t)p_value;
	return true;
}
_FORCE_INLINE_ bool to_element(int64_t p_value, int32_t &r_element) {
	if (p_value < INT32_MIN || p_value > INT32_MAX) {
		return false;
	}
	r_element = (int32_t)p_value;
	return true;
}
_FORCE_INLINE_ bool to_element(int64_t p_value, float &r_element) {
	r_element = (float)p_value;
	return true;
}
_FORCE_INLINE_ bool to_element(int64_t p_value, double &r_element) {
	r_element = (double)p_value;
	return true;
}
// A float is truncated toward zero for integer elements; NaN and values beyond the element's range
// match nothing.
_FORCE_INLINE_ bool to_element(double p_value, uint8_t &r_element) {
	const double t = std::trunc(p_value);
	if (!(t >= 0.0 && t <= (double)UINT8_MAX)) {
		return false;
	}
	r_element = (uint8_t)t;
	return true;
}
_FORCE_INLINE_ bool to_element(double p_value, int32_t &r_element) {
	const double t = std::trunc(p_value);
	if (!(t >= (double)INT32_MIN && t <= (double)INT32_MAX)) {
		return false;
	}
	r_element = (int32_t)t;
	return true;
}
_FORCE_INLINE_ bool to_element(double p_value, int64_t &r_element) {
	const double t = std::trunc(p_value);
	if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
		return false;
	}
	r_element = (int64_t)t;
	return true;
}
_FORCE_INLINE_ bool to_element(double p_value, float &r_element) {
	r_element = (float)p_value;
	return true;
}
_FORCE_INLINE_ bool to_element(const StringName &p_value, String &r_element) {
	r_element = p_value;
	return true;
}

// Whether a packed array holds the value, compared with the element type's equality.
template <typename T, typename E>
bool packed_has(const T &p_value, const Vector<E> &p_array) {
	E element;
	if (!to_element(p_value, element)) {
		return false;
	}
	const E *ptr = p_array.ptr();
	const int64_t size = p_array.size();
	for (int64_t i = 0; i < size; i++) {
		if (ptr[i] == element) {
			return true;
		}
	}
	return false;
}

} // namespace VariantContainer

// String or StringName followed by String or StringName: a new String.
template <typename A, typename B>
class OperatorEvaluatorStringConcat : public CommonEvaluate<OperatorEvaluatorStringConcat<A, B>> {
	static _FORCE_INLINE_ String compute(const A &a, const B &b) { return VariantContainer::to_text(a) + VariantContainer::to_text(b); }

public:
	using Result = String;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<String>(r_ret) = compute(vop_get<A>(p_left), vop_get<B>(p_right));
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<String>(r_ret) = compute(pop_get<A>(p_left), pop_get<B>(p_right));
	}
};

// A new array of the left's elements then the right's, typed like the left when both share it.
class OperatorEvaluatorAddArray : public CommonEvaluate<OperatorEvaluatorAddArray> {
	static Array compute(const Array &a, const Array &b);

public:
	using Result = Array;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<Array>(r_ret) = compute(vop_get<Array>(p_left), vop_get<Array>(p_right));
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<Array>(r_ret) = compute(pop_get<Array>(p_left), pop_get<Array>(p_right));
	}
};

// A copy of the left packed array (sharing its buffer until written) with the right's elements appended.
template <typename E>
class OperatorEvaluatorAppendArray : public CommonEvaluate<OperatorEvaluatorAppendArray<E>> {
	static _FORCE_INLINE_ Vector<E> compute(const Vector<E> &a, const Vector<E> &b) {
		Vector<E> sum = a;
		sum.append_array(b);
		return sum;
	}

public:
	using Result = Vector<E>;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<Vector<E>>(r_ret) = compute(vop_get<Vector<E>>(p_left), vop_get<Vector<E>>(p_right));
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<Vector<E>>(r_ret) = compute(pop_get<Vector<E>>(p_left), pop_get<Vector<E>>(p_right));
	}
};

// A text found in another; an empty text is never found.
template <typename A, typename B>
class OperatorEvaluatorInStringFind : public CommonEvaluate<OperatorEvaluatorInStringFind<A, B>> {
	static _FORCE_INLINE_ bool compute(const A &a, const B &b) { return VariantContainer::to_text(b).find(VariantContainer::to_text(a)) != -1; }

public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<bool>(r_ret) = compute(vop_get<A>(p_left), vop_get<B>(p_right));
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<bool>(r_ret) = compute(pop_get<A>(p_left), pop_get<B>(p_right));
	}
};

// The left is a key of the right dictionary. The validated form passes the operand as it is; the
// pointer form wraps the raw value first.
template <typename T>
class OperatorEvaluatorInDictionaryHas : public CommonEvaluate<OperatorEvaluatorInDictionaryHas<T>> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<bool>(r_ret) = vop_get<Dictionary>(p_right).has(*p_left);
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<bool>(r_ret) = pop_get<Dictionary>(p_right).has(Variant(pop_get<T>(p_left)));
	}
};

class OperatorEvaluatorInDictionaryHasNil : public CommonEvaluate<OperatorEvaluatorInDictionaryHasNil> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *, const Variant *p_right, Variant *r_ret) {
		vop_ret<bool>(r_ret) = vop_get<Dictionary>(p_right).has(Variant());
	}
	static void ptr_evaluate(const void *, const void *p_right, void *r_ret) {
		pop_ret<bool>(r_ret) = pop_get<Dictionary>(p_right).has(Variant());
	}
};

class OperatorEvaluatorInDictionaryHasObject : public CommonEvaluate<OperatorEvaluatorInDictionaryHasObject> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<bool>(r_ret) = vop_get<Dictionary>(p_right).has(*p_left);
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<bool>(r_ret) = pop_get<Dictionary>(p_right).has(Variant(pop_object(p_left)));
	}
};

// The left is an element of the right: an Array is searched with Array::find, a packed array
// with the element type's equality after converting the left to the element type.
template <typename T, typename C>
class OperatorEvaluatorInArrayFind : public CommonEvaluate<OperatorEvaluatorInArrayFind<T, C>> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		if constexpr (std::is_same_v<C, Array>) {
			vop_ret<bool>(r_ret) = vop_get<Array>(p_right).find(*p_left, 0) != -1;
		} else {
			vop_ret<bool>(r_ret) = VariantContainer::packed_has(vop_get<T>(p_left), vop_get<C>(p_right));
		}
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		if constexpr (std::is_same_v<C, Array>) {
			pop_ret<bool>(r_ret) = pop_get<Array>(p_right).find(Variant(pop_get<T>(p_left)), 0) != -1;
		} else {
			pop_ret<bool>(r_ret) = VariantContainer::packed_has(pop_get<T>(p_left), pop_get<C>(p_right));
		}
	}
};

class OperatorEvaluatorInArrayFindNil : public CommonEvaluate<OperatorEvaluatorInArrayFindNil> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *, const Variant *p_right, Variant *r_ret) {
		vop_ret<bool>(r_ret) = vop_get<Array>(p_right).find(Variant(), 0) != -1;
	}
	static void ptr_evaluate(const void *, const void *p_right, void *r_ret) {
		pop_ret<bool>(r_ret) = pop_get<Array>(p_right).find(Variant(), 0) != -1;
	}
};

class OperatorEvaluatorInArrayFindObject : public CommonEvaluate<OperatorEvaluatorInArrayFindObject> {
public:
	using Result = bool;
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		vop_ret<bool>(r_ret) = vop_get<Array>(p_right).find(*p_left, 0) != -1;
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		pop_ret<bool>(r_ret) = pop_get<Array>(p_right).find(Variant(pop_object(p_left)), 0) != -1;
	}
};
