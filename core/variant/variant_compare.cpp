// Variant comparison: structural equality, identity, ordering, and the String/StringName-alike comparators.
#include "core/variant/variant.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"

#include <cmath>

namespace {

bool same_float(float p_a, float p_b) {
	return p_a == p_b || (std::isnan(p_a) && std::isnan(p_b));
}

bool same_double(double p_a, double p_b) {
	return p_a == p_b || (std::isnan(p_a) && std::isnan(p_b));
}

// Element by element with the element type's NaN-tolerant sameness. Shared holders are still
// compared by content: a holder of NaNs must equal itself either way.
template <typename T, typename F>
bool same_elements(const Vector<T> &p_a, const Vector<T> &p_b, F p_same) {
	if (p_a.size() != p_b.size()) {
		return false;
	}
	const T *a = p_a.ptr();
	const T *b = p_b.ptr();
	for (int64_t i = 0; i < p_a.size(); i++) {
		if (!p_same(a[i], b[i])) {
			return false;
		}
	}
	return true;
}

// Byte-for-byte content equality, as the script operator "==" compares integer packed arrays.
template <typename T>
bool same_bytes(const Vector<T> &p_a, const Vector<T> &p_b) {
	return p_a.size() == p_b.size() && (p_a.size() == 0 || memcmp(p_a.ptr(), p_b.ptr(), p_a.size() * sizeof(T)) == 0);
}

} // namespace

bool Variant::hash_compare(const Variant &p_variant, int p_recursion_count, bool p_nan_equal) const {
	if (type != p_variant.type) {
		return false;
	}

	switch (type) {
		case INT:
			return _data._int == p_variant._data._int;
		case FLOAT:
			return _data._float == p_variant._data._float || (p_nan_equal && std::isnan(_data._float) && std::isnan(p_variant._data._float));
		case STRING:
			return *_inline<String>() == *p_variant._inline<String>();
		case STRING_NAME:
			return *_inline<StringName>() == *p_variant._inline<StringName>();
		case VECTOR2:
			return _inline<Vector2>()->is_same(*p_variant._inline<Vector2>());
		case VECTOR3:
			return _inline<Vector3>()->is_same(*p_variant._inline<Vector3>());
		case VECTOR4:
			return _inline<Vector4>()->is_same(*p_variant._inline<Vector4>());
		case PLANE:
			return _inline<Plane>()->is_same(*p_variant._inline<Plane>());
		case QUATERNION:
			return _inline<Quaternion>()->is_same(*p_variant._inline<Quaternion>());
		case COLOR:
			return _inline<Color>()->is_same(*p_variant._inline<Color>());
		case RECT2: {
			const Rect2 &a = *_inline<Rect2>();
			const Rect2 &b = *p_variant._inline<Rect2>();
			return a.position.is_same(b.position) && a.size.is_same(b.size);
		}
		case TRANSFORM2D:
			return _data._transform2d->is_same(*p_variant._data._transform2d);
		case AABB:
			return _data._aabb->is_same(*p_variant._data._aabb);
		case BASIS:
			return _data._basis->is_same(*p_variant._data._basis);
		case TRANSFORM3D:
			return _data._transform3d->is_same(*p_variant._data._transform3d);
		case PROJECTION:
			return _data._projection->is_same(*p_variant._data._projection);
		case VECTOR2I:
			return *_inline<Vector2i>() == *p_variant._inline<Vector2i>();
		case VECTOR3I:
			return *_inline<Vector3i>() == *p_variant._inline<Vector3i>();
		case VECTOR4I:
			return *_inline<Vector4i>() == *p_variant._inline<Vector4i>();
		case RECT2I:
			return *_inline<Rect2i>() == *p_variant._inline<Rect2i>();
		case DICTIONARY:
			return _inline<Dictionary>()->recursive_equal(*p_variant._inline<Dictionary>(), p_recursion_count + 1);
		case ARRAY:
			return _inline<Array>()->recursive_equal(*p_variant._inline<Array>(), p_recursion_count + 1);
		case PACKED_FLOAT32_ARRAY:
			return same_elements(_packed<float>(), p_variant._packed<float>(), same_float);
		case PACKED_FLOAT64_ARRAY:
			return same_elements(_packed<double>(), p_variant._packed<double>(), same_double);
		case PACKED_VECTOR2_ARRAY:
			return same_elements(_packed<Vector2>(), p_variant._packed<Vector2>(), [](const Vector2 &p_a, const Vector2 &p_b) { return p_a.is_same(p_b); });
		case PACKED_VECTOR3_ARRAY:
			return same_elements(_packed<Vector3>(), p_variant._packed<Vector3>(), [](const Vector3 &p_a, const Vector3 &p_b) { return p_a.is_same(p_b); });
		case PACKED_COLOR_ARRAY:
			return same_elements(_packed<Color>(), p_variant._packed<Color>(), [](const Color &p_a, const Color &p_b) { return p_a.is_same(p_b); });
		case PACKED_VECTOR4_ARRAY:
			return same_elements(_packed<Vector4>(), p_variant._packed<Vector4>(), [](const Vector4 &p_a, const Vector4 &p_b) { return p_a.is_same(p_b); });

		// The remaining types compare as the script operator "==" compares two values of one type.
		case NIL:
			return true;
		case BOOL:
			return _data._bool == p_variant._data._bool;
		case NODE_PATH:
			return *_inline<NodePath>() == *p_variant._inline<NodePath>();
		case RID:
			return *_inline<::RID>() == *p_variant._inline<::RID>();
		case OBJECT:
			// Freed objects resolve to null, so two freed objects are equal.
			return get_validated_object() == p_variant.get_validated_object();
		case CALLABLE:
			return *_inline<Callable>() == *p_variant._inline<Callable>();
		case SIGNAL:
			return *_inline<Signal>() == *p_variant._inline<Signal>();
		case PACKED_BYTE_ARRAY:
			return same_bytes(_packed<uint8_t>(), p_variant._packed<uint8_t>());
		case PACKED_INT32_ARRAY:
			return same_bytes(_packed<int32_t>(), p_variant._packed<int32_t>());
		case PACKED_INT64_ARRAY:
			return same_bytes(_packed<int64_t>(), p_variant._packed<int64_t>());
		case PACKED_STRING_ARRAY:
			return same_elements(_packed<String>(), p_variant._packed<String>(), [](const String &p_a, const String &p_b) { return p_a == p_b; });
		default:
			return false;
	}
}

bool Variant::identity_compare(const Variant &p_variant) const {
	if (type != p_variant.type) {
		return false;
	}
	switch (type) {
		case OBJECT:
			return _get_obj().id == p_variant._get_obj().id;
		case DICTIONARY:
			return _inline<Dictionary>()->id() == p_variant._inline<Dictionary>()->id();
		case ARRAY:
			return _inline<Array>()->id() == p_variant._inline<Array>()->id();
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY:
			return _data.packed_array == p_variant._data.packed_array;
		default:
			return hash_compare(p_variant, 0, true);
	}
}

bool Variant::operator<(const Variant &p_variant) const {
	if (type != p_variant.type) {
		return type < p_variant.type;
	}
	// The script "<": a type without a less-than evaluator gives a nil result, hence false.
	Variant result;
	bool valid = false;
	evaluate(OP_LESS, *this, p_variant, result, valid);
	return result.booleanize();
}

bool StringLikeVariantComparator::compare(const Variant &p_lhs, const Variant &p_rhs) {
	if (p_lhs.hash_compare(p_rhs, 0, true)) {
		return true;
	}
	if (p_lhs.get_type() == Variant::STRING && p_rhs.get_type() == Variant::STRING_NAME) {
		return StringName(p_rhs) == String(p_lhs);
	}
	if (p_lhs.get_type() == Variant::STRING_NAME && p_rhs.get_type() == Variant::STRING) {
		return StringName(p_lhs) == String(p_rhs);
	}
	return false;
}

namespace {

bool is_string_like(Variant::Type p_type) {
	return p_type == Variant::STRING || p_type == Variant::STRING_NAME;
}

} // namespace

bool StringLikeVariantOrder::compare(const Variant &p_lhs, const Variant &p_rhs) {
	if (is_string_like(p_lhs.get_type()) && is_string_like(p_rhs.get_type())) {
		// Code points compared as unsigned numbers; a proper prefix comes first.
		const String a = p_lhs;
		const String b = p_rhs;
		const char32_t *l = a.get_data();
		const char32_t *r = b.get_data();
		while (*l && *l == *r) {
			l++;
			r++;
		}
		return (uint32_t)*l < (uint32_t)*r;
	}
	if (p_lhs.get_type() != p_rhs.get_type()) {
		return p_lhs.get_type() < p_rhs.get_type();
	}
	return p_lhs < p_rhs;
}
