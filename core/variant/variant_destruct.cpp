// The destructor registry: for each builtin type whose native form owns resources, the in-place
// destruction of a raw value of that type.
#include "core/variant/variant.h"

#include "core/math/color.h"

namespace {

// Types without an entry (numbers, math values, RID, Object pointers) need no destruction.
Variant::PTRDestructor destructor_registry[Variant::VARIANT_MAX] = {};

template <typename T>
void destroy_in_place(void *p_base) {
	static_cast<T *>(p_base)->~T();
}

template <typename T>
void add_destructor(Variant::Type p_type) {
	destructor_registry[p_type] = destroy_in_place<T>;
}

} // namespace

void Variant::_register_variant_destructors() {
	add_destructor<String>(STRING);
	add_destructor<StringName>(STRING_NAME);
	add_destructor<NodePath>(NODE_PATH);
	add_destructor<Callable>(CALLABLE);
	add_destructor<Signal>(SIGNAL);
	add_destructor<Dictionary>(DICTIONARY);
	add_destructor<Array>(ARRAY);
	add_destructor<PackedByteArray>(PACKED_BYTE_ARRAY);
	add_destructor<PackedInt32Array>(PACKED_INT32_ARRAY);
	add_destructor<PackedInt64Array>(PACKED_INT64_ARRAY);
	add_destructor<PackedFloat32Array>(PACKED_FLOAT32_ARRAY);
	add_destructor<PackedFloat64Array>(PACKED_FLOAT64_ARRAY);
	add_destructor<PackedStringArray>(PACKED_STRING_ARRAY);
	add_destructor<PackedVector2Array>(PACKED_VECTOR2_ARRAY);
	add_destructor<PackedVector3Array>(PACKED_VECTOR3_ARRAY);
	add_destructor<PackedColorArray>(PACKED_COLOR_ARRAY);
	add_destructor<PackedVector4Array>(PACKED_VECTOR4_ARRAY);
}

void Variant::_unregister_variant_destructors() {
	// The table holds plain function addresses: nothing to release, and code running during
	// shut-down may still destroy values through it.
}

Variant::PTRDestructor Variant::get_ptr_destructor(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return destructor_registry[p_type];
}

bool Variant::has_destructor(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return destructor_registry[p_type] != nullptr;
}
