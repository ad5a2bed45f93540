// Constants and enums of the builtin types: their storage, their lookups and the last registration step.
#include "core/variant/variant_builtin_method.h"

#include <cmath>

_VariantCall::TypeConstants *_VariantCall::constant_data = nullptr;
_VariantCall::TypeEnums *_VariantCall::enum_data = nullptr;

void _VariantCall::add_value_constant(Variant::Type p_type, const StringName &p_constant_name, const Variant &p_constant_value) {
	constant_data[p_type].variant_constants[p_constant_name] = p_constant_value;
	constant_data[p_type].variant_list.push_back(p_constant_name);
}

void _VariantCall::add_enum_constant(Variant::Type p_type, const StringName &p_enum_type_name, const StringName &p_enumeration_name, int32_t p_enum_value) {
	ERR_FAIL_COND(constant_data[p_type].value.has(p_enumeration_name));
	ERR_FAIL_COND(enum_data[p_type].value.has(p_enumeration_name));
	ERR_FAIL_COND(enum_data[p_type].value_to_enum.has(p_enumeration_name));
	enum_data[p_type].value[p_enum_type_name][p_enumeration_name] = p_enum_value;
	enum_data[p_type].value_to_enum[p_enumeration_name] = p_enum_type_name;
}

namespace {

void add_constant(Variant::Type p_type, const char *p_name, const Variant &p_value) {
	_VariantCall::add_value_constant(p_type, StringName(p_name), p_value);
}

void add_axis_enum(Variant::Type p_type, int p_axis_count) {
	static const char *const names[] = { "AXIS_X", "AXIS_Y", "AXIS_Z", "AXIS_W" };
	for (int i = 0; i < p_axis_count; i++) {
		_VariantCall::add_enum_constant(p_type, StringName("Axis"), StringName(names[i]), i);
	}
}

} // namespace

void register_constants_and_enums() {
	for (int i = 0; i < Color::get_named_color_count(); i++) {
		_VariantCall::add_value_constant(Variant::COLOR, StringName(Color::get_named_color_name(i)), Color::get_named_color(i));
	}

	const real_t inf = INFINITY;
	add_axis_enum(Variant::VECTOR3, 3);
	add_constant(Variant::VECTOR3, "ZERO", Vector3(0, 0, 0));
	add_constant(Variant::VECTOR3, "ONE", Vector3(1, 1, 1));
	add_constant(Variant::VECTOR3, "INF", Vector3(inf, inf, inf));
	add_constant(Variant::VECTOR3, "LEFT", Vector3::LEFT);
	add_constant(Variant::VECTOR3, "RIGHT", Vector3::RIGHT);
	add_constant(Variant::VECTOR3, "UP", Vector3::UP);
	add_constant(Variant::VECTOR3, "DOWN", Vector3::DOWN);
	add_constant(Variant::VECTOR3, "FORWARD", Vector3::FORWARD);
	add_constant(Variant::VECTOR3, "BACK", Vector3::BACK);
	add_constant(Variant::VECTOR3, "MODEL_LEFT", Vector3::MODEL_LEFT);
	add_constant(Variant::VECTOR3, "MODEL_RIGHT", Vector3::MODEL_RIGHT);
	add_constant(Variant::VECTOR3, "MODEL_TOP", Vector3::MODEL_TOP);
	add_constant(Variant::VECTOR3, "MODEL_BOTTOM", Vector3::MODEL_BOTTOM);
	add_constant(Variant::VECTOR3, "MODEL_FRONT", Vector3::MODEL_FRONT);
	add_constant(Variant::VECTOR3, "MODEL_REAR", Vector3::MODEL_REAR);

	add_axis_enum(Variant::VECTOR4, 4);
	add_constant(Variant::VECTOR4, "ZERO", Vector4(0, 0, 0, 0));
	add_constant(Variant::VECTOR4, "ONE", Vector4(1, 1, 1, 1));
	add_constant(Variant::VECTOR4, "INF", Vector4(inf, inf, inf, inf));

	add_axis_enum(Variant::VECTOR3I, 3);

	add_axis_enum(Variant::VECTOR4I, 4);
	add_constant(Variant::VECTOR4I, "ZERO", Vector4i(0, 0, 0, 0));
	add_constant(Variant::VECTOR4I, "ONE", Vector4i(1, 1, 1, 1));
	add_constant(Variant::VECTOR4I, "MIN", Vector4i(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN));
	add_constant(Variant::VECTOR4I, "MAX", Vector4i(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));

	add_constant(Variant::VECTOR3I, "ZERO", Vector3i(0, 0, 0));
	add_constant(Variant::VECTOR3I, "ONE", Vector3i(1, 1, 1));
	add_constant(Variant::VECTOR3I, "MIN", Vector3i(INT32_MIN, INT32_MIN, INT32_MIN));
	add_constant(Variant::VECTOR3I, "MAX", Vector3i(INT32_MAX, INT32_MAX, INT32_MAX));
	add_constant(Variant::VECTOR3I, "LEFT", Vector3i::LEFT);
	add_constant(Variant::VECTOR3I, "RIGHT", Vector3i::RIGHT);
	add_constant(Variant::VECTOR3I, "UP", Vector3i::UP);
	add_constant(Variant::VECTOR3I, "DOWN", Vector3i::DOWN);
	add_constant(Variant::VECTOR3I, "FORWARD", Vector3i::FORWARD);
	add_constant(Variant::VECTOR3I, "BACK", Vector3i::BACK);

	add_axis_enum(Variant::VECTOR2, 2);
	add_axis_enum(Variant::VECTOR2I, 2);

	add_constant(Variant::VECTOR2, "ZERO", Vector2(0, 0));
	add_constant(Variant::VECTOR2, "ONE", Vector2(1, 1));
	add_constant(Variant::VECTOR2, "INF", Vector2(inf, inf));
	add_constant(Variant::VECTOR2, "LEFT", Vector2::LEFT);
	add_constant(Variant::VECTOR2, "RIGHT", Vector2::RIGHT);
	add_constant(Variant::VECTOR2, "UP", Vector2::UP);
	add_constant(Variant::VECTOR2, "DOWN", Vector2::DOWN);

	add_constant(Variant::VECTOR2I, "ZERO", Vector2i(0, 0));
	add_constant(Variant::VECTOR2I, "ONE", Vector2i(1, 1));
	add_constant(Variant::VECTOR2I, "MIN", Vector2i(INT32_MIN, INT32_MIN));
	add_constant(Variant::VECTOR2I, "MAX", Vector2i(INT32_MAX, INT32_MAX));
	add_constant(Variant::VECTOR2I, "LEFT", Vector2i::LEFT);
	add_constant(Variant::VECTOR2I, "RIGHT", Vector2i::RIGHT);
	add_constant(Variant::VECTOR2I, "UP", Vector2i::UP);
	add_constant(Variant::VECTOR2I, "DOWN", Vector2i::DOWN);

	add_constant(Variant::TRANSFORM2D, "IDENTITY", Transform2D());
	add_constant(Variant::TRANSFORM2D, "FLIP_X", Transform2D::FLIP_X);
	add_constant(Variant::TRANSFORM2D, "FLIP_Y", Transform2D::FLIP_Y);

	add_constant(Variant::TRANSFORM3D, "IDENTITY", Transform3D());
	add_constant(Variant::TRANSFORM3D, "FLIP_X", Transform3D::FLIP_X);
	add_constant(Variant::TRANSFORM3D, "FLIP_Y", Transform3D::FLIP_Y);
	add_constant(Variant::TRANSFORM3D, "FLIP_Z", Transform3D::FLIP_Z);

	add_constant(Variant::BASIS, "IDENTITY", Basis());
	add_constant(Variant::BASIS, "FLIP_X", Basis::FLIP_X);
	add_constant(Variant::BASIS, "FLIP_Y", Basis::FLIP_Y);
	add_constant(Variant::BASIS, "FLIP_Z", Basis::FLIP_Z);

	add_constant(Variant::PLANE, "PLANE_YZ", Plane::PLANE_YZ);
	add_constant(Variant::PLANE, "PLANE_XZ", Plane::PLANE_XZ);
	add_constant(Variant::PLANE, "PLANE_XY", Plane::PLANE_XY);

	add_constant(Variant::QUATERNION, "IDENTITY", Quaternion(0, 0, 0, 1));

	static const char *const planes[] = { "PLANE_NEAR", "PLANE_FAR", "PLANE_LEFT", "PLANE_TOP", "PLANE_RIGHT", "PLANE_BOTTOM" };
	for (int i = 0; i < 6; i++) {
		_VariantCall::add_enum_constant(Variant::PROJECTION, StringName("Planes"), StringName(planes[i]), i);
	}
	add_constant(Variant::PROJECTION, "IDENTITY", Projection(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1)));
	add_constant(Variant::PROJECTION, "ZERO", Projection(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0)));
}

// --- Lookups ---

void Variant::get_constants_for_type(Type p_type, List<StringName> *p_constants) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	const _VariantCall::TypeConstants &cd = _VariantCall::constant_data[p_type];
	for (const StringName &name : cd.value_list) {
		p_constants->push_back(name);
	}
	for (const StringName &name : cd.variant_list) {
		p_constants->push_back(name);
	}
}

int Variant::get_constants_count_for_type(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	const _VariantCall::TypeConstants &cd = _VariantCall::constant_data[p_type];
	return cd.value.size() + cd.variant_constants.size();
}

bool Variant::has_constant(Type p_type, const StringName &p_value) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	const _VariantCall::TypeConstants &cd = _VariantCall::constant_data[p_type];
	return cd.value.has(p_value) || cd.variant_constants.has(p_value);
}

Variant Variant::get_constant_value(Type p_type, const StringName &p_value, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const _VariantCall::TypeConstants &cd = _VariantCall::constant_data[p_type];
	if (const int64_t *value = cd.value.getptr(p_value)) {
		if (r_valid) {
			*r_valid = true;
		}
		return *value;
	}
	if (const Variant *value = cd.variant_constants.getptr(p_value)) {
		if (r_valid) {
			*r_valid = true;
		}
		return *value;
	}
	return -1;
}

void Variant::get_enums_for_type(Type p_type, List<StringName> *p_enums) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	for (const KeyValue<StringName, HashMap<StringName, int32_t>> &E : _VariantCall::enum_data[p_type].value) {
		p_enums->push_back(E.key);
	}
}

void Variant::get_enumerations_for_enum(Type p_type, const StringName &p_enum_name, List<StringName> *p_enumerations) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	const HashMap<StringName, int32_t> *members = _VariantCall::enum_data[p_type].value.getptr(p_enum_name);
	if (!members) {
		return;
	}
	for (const KeyValue<StringName, int32_t> &E : *members) {
		p_enumerations->push_back(E.key);
	}
}

int Variant::get_enum_value(Type p_type, const StringName &p_enum_name, const StringName &p_enumeration, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	const HashMap<StringName, int32_t> *members = _VariantCall::enum_data[p_type].value.getptr(p_enum_name);
	if (!members) {
		return -1;
	}
	const int32_t *value = members->getptr(p_enumeration);
	if (!value) {
		return -1;
	}
	if (r_valid) {
		*r_valid = true;
	}
	return *value;
}

bool Variant::has_enum(Type p_type, const StringName &p_enum_name) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return _VariantCall::enum_data[p_type].value.has(p_enum_name);
}

StringName Variant::get_enum_for_enumeration(Type p_type, const StringName &p_enumeration) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, StringName());
	const StringName *name = _VariantCall::enum_data[p_type].value_to_enum.getptr(p_enumeration);
	return name ? *name : StringName();
}
