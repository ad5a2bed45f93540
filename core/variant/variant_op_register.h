// Type lists that let the operator registration name whole groups of types at once.
#pragma once

#include "core/variant/variant_op.h"
#include "core/variant/variant_op_table.h"

#include <type_traits>

template <typename... T>
struct VariantTypeList {};

// Calls p_function.template operator()<T>() for each T of the list, in order.
template <typename... T, typename F>
void for_each_type(VariantTypeList<T...>, F &&p_function) {
	(p_function.template operator()<T>(), ...);
}

// The type code of a C++ operand type; void stands for nil.
template <typename T>
constexpr Variant::Type variant_code() {
	if constexpr (std::is_void_v<T>) {
		return Variant::NIL;
	} else {
		return VariantTypeOf<T>;
	}
}

// Registers family Eval for (p_op, A, B): the cell's operand types are the family's C++ types.
template <typename Eval, typename A, typename B = void>
void add_operator(Variant::Operator p_op) {
	VariantOperatorTable::add<Eval>(p_op, variant_code<A>(), variant_code<B>());
}

// The element type of a packed array type.
template <typename P>
struct VariantPackedElement;
template <typename E>
struct VariantPackedElement<Vector<E>> {
	using type = E;
};

using VariantFloatVectors = VariantTypeList<Vector2, Vector3, Vector4>;
using VariantIntVectors = VariantTypeList<Vector2i, Vector3i, Vector4i>;
using VariantNumericPackedArrays = VariantTypeList<Vector<uint8_t>, Vector<int32_t>, Vector<int64_t>, Vector<float>, Vector<double>>;
using VariantPackedArrays = VariantTypeList<Vector<uint8_t>, Vector<int32_t>, Vector<int64_t>, Vector<float>, Vector<double>,
		Vector<String>, Vector<Vector2>, Vector<Vector3>, Vector<Color>, Vector<Vector4>>;
using VariantStringTypes = VariantTypeList<String, StringName>;
// Every type but nil and object, in type-code order.
using VariantValueTypes = VariantTypeList<bool, int64_t, double, String, Vector2, Vector2i, Rect2, Rect2i, Vector3, Vector3i,
		Transform2D, Vector4, Vector4i, Plane, Quaternion, ::AABB, Basis, Transform3D, Projection, Color, StringName, NodePath,
		::RID, Callable, Signal, Dictionary, Array, Vector<uint8_t>, Vector<int32_t>, Vector<int64_t>, Vector<float>,
		Vector<double>, Vector<String>, Vector<Vector2>, Vector<Vector3>, Vector<Color>, Vector<Vector4>>;
// All 39 types, nil as void.
using VariantAllTypes = VariantTypeList<void, bool, int64_t, double, String, Vector2, Vector2i, Rect2, Rect2i, Vector3, Vector3i,
		Transform2D, Vector4, Vector4i, Plane, Quaternion, ::AABB, Basis, Transform3D, Projection, Color, StringName, NodePath,
		::RID, Object *, Callable, Signal, Dictionary, Array, Vector<uint8_t>, Vector<int32_t>, Vector<int64_t>, Vector<float>,
		Vector<double>, Vector<String>, Vector<Vector2>, Vector<Vector3>, Vector<Color>, Vector<Vector4>>;
