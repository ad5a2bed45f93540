// provisional: what the containers need of the Variant registries (construction, duplication, ordering) until those exist.
#include "core/variant/container_provisional.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

// Builds a value of p_type from p_from through the conversion operators, which agree with the
// conversion constructors on every strictly convertible source. False for a type it cannot build.
static bool _convert_to(Variant::Type p_type, const Variant &p_from, Variant &r_result) {
	switch (p_type) {
		case Variant::NIL:
			r_result = Variant();
			return true;
		case Variant::BOOL:
			r_result = (bool)p_from;
			return true;
		case Variant::INT:
			r_result = (int64_t)p_from;
			return true;
		case Variant::FLOAT:
			r_result = (double)p_from;
			return true;
		case Variant::STRING:
			r_result = (String)p_from;
			return true;
		case Variant::VECTOR2:
			r_result = (Vector2)p_from;
			return true;
		case Variant::VECTOR2I:
			r_result = (Vector2i)p_from;
			return true;
		case Variant::RECT2:
			r_result = (Rect2)p_from;
			return true;
		case Variant::RECT2I:
			r_result = (Rect2i)p_from;
			return true;
		case Variant::VECTOR3:
			r_result = (Vector3)p_from;
			return true;
		case Variant::VECTOR3I:
			r_result = (Vector3i)p_from;
			return true;
		case Variant::TRANSFORM2D:
			r_result = (Transform2D)p_from;
			return true;
		case Variant::VECTOR4:
			r_result = (Vector4)p_from;
			return true;
		case Variant::VECTOR4I:
			r_result = (Vector4i)p_from;
			return true;
		case Variant::PLANE:
			r_result = (Plane)p_from;
			return true;
		case Variant::QUATERNION:
			r_result = (Quaternion)p_from;
			return true;
		case Variant::AABB:
			r_result = (::AABB)p_from;
			return true;
		case Variant::BASIS:
			r_result = (Basis)p_from;
			return true;
		case Variant::TRANSFORM3D:
			r_result = (Transform3D)p_from;
			return true;
		case Variant::PROJECTION:
			r_result = (Projection)p_from;
			return true;
		case Variant::COLOR:
			r_result = (Color)p_from;
			return true;
		case Variant::STRING_NAME:
			r_result = (StringName)p_from;
			return true;
		case Variant::NODE_PATH:
			r_result = (NodePath)p_from;
			return true;
		case Variant::RID:
			r_result = (::RID)p_from;
			return true;
		case Variant::OBJECT:
			r_result = p_from.get_type() == Variant::OBJECT ? p_from : Variant((Object *)nullptr);
			return true;
		case Variant::CALLABLE:
			r_result = (Callable)p_from;
			return true;
		case Variant::SIGNAL:
			r_result = (Signal)p_from;
			return true;
		case Variant::DICTIONARY:
			// A new empty dictionary unless p_from is one: never a shared default.
			r_result = p_from.get_type() == Variant::DICTIONARY ? (Dictionary)p_from : Dictionary();
			return true;
		case Variant::ARRAY:
			r_result = (Array)p_from;
			return true;
		case Variant::PACKED_BYTE_ARRAY:
			r_result = (Vector<uint8_t>)p_from;
			return true;
		case Variant::PACKED_INT32_ARRAY:
			r_result = (Vector<int32_t>)p_from;
			return true;
		case Variant::PACKED_INT64_ARRAY:
			r_result = (Vector<int64_t>)p_from;
			return true;
		case Variant::PACKED_FLOAT32_ARRAY:
			r_result = (Vector<float>)p_from;
			return true;
		case Variant::PACKED_FLOAT64_ARRAY:
			r_result = (Vector<double>)p_from;
			return true;
		case Variant::PACKED_STRING_ARRAY:
			r_result = (Vector<String>)p_from;
			return true;
		case Variant::PACKED_VECTOR2_ARRAY:
			r_result = (Vector<Vector2>)p_from;
			return true;
		case Variant::PACKED_VECTOR3_ARRAY:
			r_result = (Vector<Vector3>)p_from;
			return true;
		case Variant::PACKED_COLOR_ARRAY:
			r_result = (Vector<Color>)p_from;
			return true;
		case Variant::PACKED_VECTOR4_ARRAY:
			r_result = (Vector<Vector4>)p_from;
			return true;
		default:
			return false;
	}
}

void variant_construct_provisional(Variant::Type p_type, Variant &r_result, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (p_argcount > 1 || (p_argcount == 1 && !Variant::can_convert_strict(p_args[0]->get_type(), p_type))) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}
	// Reading a nil value gives every type's default, and a fresh container for the shared types;
	// only its text form is not empty.
	const Variant nil;
	Variant result;
	if (p_argcount == 0 && p_type == Variant::STRING) {
		result = String();
	} else if (!_convert_to(p_type, p_argcount == 1 ? *p_args[0] : nil, result)) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}
	r_error.error = Callable::CallError::CALL_OK;
	r_result = result;
}

Variant variant_recursive_duplicate_provisional(const Variant &p_variant, bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) {
	switch (p_variant.get_type()) {
		case Variant::ARRAY:
			return ((Array)p_variant).recursive_duplicate(p_deep, p_deep_subresources_mode, p_recursion_count);
		case Variant::DICTIONARY:
			return ((Dictionary)p_variant).recursive_duplicate(p_deep, p_deep_subresources_mode, p_recursion_count);
		default:
			return p_variant;
	}
}

static bool _is_number(Variant::Type p_type) {
	return p_type == Variant::INT || p_type == Variant::FLOAT;
}

bool variant_less_provisional(const Variant &p_a, const Variant &p_b, bool &r_valid) {
	const Variant::Type a_type = p_a.get_type();
	const Variant::Type b_type = p_b.get_type();
	r_valid = true;
	if (_is_number(a_type) && _is_number(b_type)) {
		if (a_type == Variant::INT && b_type == Variant::INT) {
			return (int64_t)p_a < (int64_t)p_b;
		}
		return (double)p_a < (double)p_b;
	}
	if (a_type == b_type) {
		switch (a_type) {
			case Variant::BOOL:
			case Variant::STRING:
			case Variant::STRING_NAME:
			case Variant::RID:
			case Variant::VECTOR2:
			case Variant::VECTOR2I:
			case Variant::VECTOR3:
			case Variant::VECTOR3I:
			case Variant::VECTOR4:
			case Variant::VECTOR4I:
				return p_a < p_b;
			case Variant::ARRAY:
				return (Array)p_a < (Array)p_b;
			default:
				break;
		}
	}
	r_valid = false;
	return false;
}
