// ResourceFormatSaverBinaryInstance: writing tagged values, counted strings and name references.
#include "core/io/resource_format_binary.h"

#include "core/io/resource_format_binary_tags.h"
#include "core/string/vformat.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/string/node_path.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include <cstring>

using namespace binary_resource;

namespace {

void store_reals(const Ref<FileAccess> &p_f, const real_t *p_values, int p_count) {
	for (int i = 0; i < p_count; i++) {
		p_f->store_real(p_values[i]);
	}
}

// Packed numbers in the file's byte order: in one block when no swapping is needed.
template <typename T>
void store_packed(const Ref<FileAccess> &p_f, const Vector<T> &p_array, int p_scalars_per_element) {
	const uint32_t count = uint32_t(p_array.size());
	p_f->store_32(count);
	if (!p_f->is_big_endian()) {
		p_f->store_buffer((const uint8_t *)p_array.ptr(), uint64_t(count) * sizeof(T));
		return;
	}
	const uint64_t scalars = uint64_t(count) * p_scalars_per_element;
	const int size = int(sizeof(T)) / p_scalars_per_element;
	const uint8_t *src = (const uint8_t *)p_array.ptr();
	for (uint64_t i = 0; i < scalars; i++) {
		if (size == 8) {
			uint64_t v;
			memcpy(&v, src + i * 8, 8);
			p_f->store_64(v);
		} else {
			uint32_t v;
			memcpy(&v, src + i * 4, 4);
			p_f->store_32(v);
		}
	}
}

} // namespace

void ResourceFormatSaverBinaryInstance::save_unicode_string(Ref<FileAccess> p_f, const String &p_string, bool p_bit_on_len) {
	const CharString utf8 = p_string.utf8();
	const uint32_t len = uint32_t(utf8.length()) + 1;
	p_f->store_32(p_bit_on_len ? (len | NAME_INLINE_BIT) : len);
	p_f->store_buffer((const uint8_t *)utf8.get_data(), len);
}

void ResourceFormatSaverBinaryInstance::_pad_buffer(Ref<FileAccess> p_f, int p_bytes) {
	const int extra = 4 - (p_bytes % 4);
	if (extra < 4) {
		for (int i = 0; i < extra; i++) {
			p_f->store_8(0);
		}
	}
}

void ResourceFormatSaverBinaryInstance::_write_name(Ref<FileAccess> p_f, const StringName &p_name, const HashMap<StringName, int> &p_string_map) {
	if (const int *index = p_string_map.getptr(p_name)) {
		p_f->store_32(uint32_t(*index));
	} else {
		save_unicode_string(p_f, p_name, true);
	}
}

void ResourceFormatSaverBinaryInstance::write_variant(Ref<FileAccess> p_f, const Variant &p_property, InternalMap &p_resource_map, HashMap<Ref<Resource>, int, Resource::RemapHasher> &p_external_resources, HashMap<StringName, int> &p_string_map) {
	switch (p_property.get_type()) {
		case Variant::NIL:
			p_f->store_32(TAG_NIL);
			break;
		case Variant::BOOL:
			p_f->store_32(TAG_BOOL);
			p_f->store_32(bool(p_property) ? 1 : 0);
			break;
		case Variant::INT: {
			const int64_t value = p_property;
			if (value == int64_t(int32_t(value))) {
				p_f->store_32(TAG_INT);
				p_f->store_32(uint32_t(int32_t(value)));
			} else {
				p_f->store_32(TAG_INT64);
				p_f->store_64(uint64_t(value));
			}
		} break;
		case Variant::FLOAT: {
			const double value = p_property;
			const float narrow = float(value);
			// NaN never equals itself, so it always takes the 8-byte form.
			if (double(narrow) == value) {
				p_f->store_32(TAG_FLOAT);
				p_f->store_real(narrow);
			} else {
				p_f->store_32(TAG_DOUBLE);
				p_f->store_double(value);
			}
		} break;
		case Variant::STRING:
			p_f->store_32(TAG_STRING);
			save_unicode_string(p_f, p_property);
			break;
		case Variant::STRING_NAME:
			p_f->store_32(TAG_STRING_NAME);
			save_unicode_string(p_f, String(StringName(p_property)));
			break;
		case Variant::VECTOR2: {
			p_f->store_32(TAG_VECTOR2);
			const Vector2 v = p_property;
			const real_t r[] = { v.x, v.y };
			store_reals(p_f, r, 2);
		} break;
		case Variant::VECTOR2I: {
			p_f->store_32(TAG_VECTOR2I);
			const Vector2i v = p_property;
			p_f->store_32(uint32_t(v.x));
			p_f->store_32(uint32_t(v.y));
		} break;
		case Variant::RECT2: {
			p_f->store_32(TAG_RECT2);
			const Rect2 v = p_property;
			const real_t r[] = { v.position.x, v.position.y, v.size.x, v.size.y };
			store_reals(p_f, r, 4);
		} break;
		case Variant::RECT2I: {
			p_f->store_32(TAG_RECT2I);
			const Rect2i v = p_property;
			const int32_t n[] = { v.position.x, v.position.y, v.size.x, v.size.y };
			for (int32_t value : n) {
				p_f->store_32(uint32_t(value));
			}
		} break;
		case Variant::VECTOR3: {
			p_f->store_32(TAG_VECTOR3);
			const Vector3 v = p_property;
			const real_t r[] = { v.x, v.y, v.z };
			store_reals(p_f, r, 3);
		} break;
		case Variant::VECTOR3I: {
			p_f->store_32(TAG_VECTOR3I);
			const Vector3i v = p_property;
			p_f->store_32(uint32_t(v.x));
			p_f->store_32(uint32_t(v.y));
			p_f->store_32(uint32_t(v.z));
		} break;
		case Variant::VECTOR4: {
			p_f->store_32(TAG_VECTOR4);
			const Vector4 v = p_property;
			const real_t r[] = { v.x, v.y, v.z, v.w };
			store_reals(p_f, r, 4);
		} break;
		case Variant::VECTOR4I: {
			p_f->store_32(TAG_VECTOR4I);
			const Vector4i v = p_property;
			const int32_t n[] = { v.x, v.y, v.z, v.w };
			for (int32_t value : n) {
				p_f->store_32(uint32_t(value));
			}
		} break;
		case Variant::PLANE: {
			p_f->store_32(TAG_PLANE);
			const Plane v = p_property;
			const real_t r[] = { v.normal.x, v.normal.y, v.normal.z, v.d };
			store_reals(p_f, r, 4);
		} break;
		case Variant::QUATERNION: {
			p_f->store_32(TAG_QUATERNION);
			const Quaternion v = p_property;
			const real_t r[] = { v.x, v.y, v.z, v.w };
			store_reals(p_f, r, 4);
		} break;
		case Variant::AABB: {
			p_f->store_32(TAG_AABB);
			const AABB v = p_property;
			const real_t r[] = { v.position.x, v.position.y, v.position.z, v.size.x, v.size.y, v.size.z };
			store_reals(p_f, r, 6);
		} break;
		case Variant::BASIS: {
			p_f->store_32(TAG_BASIS);
			const Basis v = p_property;
			for (int i = 0; i < 3; i++) {
				const real_t r[] = { v.rows[i].x, v.rows[i].y, v.rows[i].z };
				store_reals(p_f, r, 3);
			}
		} break;
		case Variant::TRANSFORM3D: {
			p_f->store_32(TAG_TRANSFORM3D);
			const Transform3D v = p_property;
			for (int i = 0; i < 3; i++) {
				const real_t r[] = { v.basis.rows[i].x, v.basis.rows[i].y, v.basis.rows[i].z };
				store_reals(p_f, r, 3);
			}
			const real_t o[] = { v.origin.x, v.origin.y, v.origin.z };
			store_reals(p_f, o, 3);
		} break;
		case Variant::TRANSFORM2D: {
			p_f->store_32(TAG_TRANSFORM2D);
			const Transform2D v = p_property;
			for (int i = 0; i < 3; i++) {
				const real_t r[] = { v.columns[i].x, v.columns[i].y };
				store_reals(p_f, r, 2);
			}
		} break;
		case Variant::PROJECTION: {
			p_f->store_32(TAG_PROJECTION);
			const Projection v = p_property;
			for (int i = 0; i < 4; i++) {
				const real_t r[] = { v.columns[i].x, v.columns[i].y, v.columns[i].z, v.columns[i].w };
				store_reals(p_f, r, 4);
			}
		} break;
		case Variant::COLOR: {
			p_f->store_32(TAG_COLOR);
			const Color v = p_property;
			p_f->store_float(v.r);
			p_f->store_float(v.g);
			p_f->store_float(v.b);
			p_f->store_float(v.a);
		} break;
		case Variant::NODE_PATH: {
			p_f->store_32(TAG_NODE_PATH);
			const NodePath np = p_property;
			p_f->store_16(uint16_t(np.get_name_count()));
			uint16_t subnames = uint16_t(np.get_subname_count());
			if (np.is_absolute()) {
				subnames |= NODE_PATH_ABSOLUTE_BIT;
			}
			p_f->store_16(subnames);
			for (int i = 0; i < np.get_name_count(); i++) {
				_write_name(p_f, np.get_name(i), p_string_map);
			}
			for (int i = 0; i < np.get_subname_count(); i++) {
				_write_name(p_f, np.get_subname(i), p_string_map);
			}
		} break;
		case Variant::RID: {
			p_f->store_32(TAG_RID);
			WARN_PRINT("Can't save RIDs.");
			const ::RID rid = p_property;
			p_f->store_32(uint32_t(rid.get_id()));
		} break;
		case Variant::OBJECT: {
			p_f->store_32(TAG_OBJECT);
			const Ref<Resource> res = p_property;
			if (res.is_null() || bool(res->get_meta("_skip_save_", false))) {
				p_f->store_32(REF_NONE);
				return;
			}
			if (res->is_built_in()) {
				if (const int *index = p_resource_map.getptr(res)) {
					p_f->store_32(REF_INTERNAL);
					p_f->store_32(uint32_t(*index));
				} else {
					p_f->store_32(REF_NONE);
					ERR_FAIL_MSG("Resource was not pre cached for the resource section, most likely due to circular reference.");
				}
				return;
			}
			if (const int *index = p_external_resources.getptr(res)) {
				p_f->store_32(REF_EXTERNAL_INDEX);
				p_f->store_32(uint32_t(*index));
			} else if (bundle_resources && p_resource_map.has(res)) {
				p_f->store_32(REF_INTERNAL);
				p_f->store_32(uint32_t(p_resource_map[res]));
			} else {
				p_f->store_32(REF_NONE);
			}
		} break;
		case Variant::CALLABLE:
			p_f->store_32(TAG_CALLABLE);
			WARN_PRINT("Can't save Callables.");
			break;
		case Variant::SIGNAL:
			p_f->store_32(TAG_SIGNAL);
			WARN_PRINT("Can't save Signals.");
			break;
		case Variant::DICTIONARY: {
			p_f->store_32(TAG_DICTIONARY);
			const Dictionary d = p_property;
			p_f->store_32(uint32_t(d.size()));
			for (const Variant &key : d.get_key_list()) {
				write_variant(p_f, key, p_resource_map, p_external_resources, p_string_map);
				write_variant(p_f, d[key], p_resource_map, p_external_resources, p_string_map);
			}
		} break;
		case Variant::ARRAY: {
			p_f->store_32(TAG_ARRAY);
			const Array a = p_property;
			p_f->store_32(uint32_t(a.size()));
			for (int i = 0; i < a.size(); i++) {
				write_variant(p_f, a[i], p_resource_map, p_external_resources, p_string_map);
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			p_f->store_32(TAG_PACKED_BYTE_ARRAY);
			const Vector<uint8_t> array = p_property;
			p_f->store_32(uint32_t(array.size()));
			p_f->store_buffer(array.ptr(), uint64_t(array.size()));
			_pad_buffer(p_f, array.size());
		} break;
		case Variant::PACKED_INT32_ARRAY:
			p_f->store_32(TAG_PACKED_INT32_ARRAY);
			store_packed(p_f, Vector<int32_t>(p_property), 1);
			break;
		case Variant::PACKED_INT64_ARRAY:
			p_f->store_32(TAG_PACKED_INT64_ARRAY);
			store_packed(p_f, Vector<int64_t>(p_property), 1);
			break;
		case Variant::PACKED_FLOAT32_ARRAY:
			p_f->store_32(TAG_PACKED_FLOAT32_ARRAY);
			store_packed(p_f, Vector<float>(p_property), 1);
			break;
		case Variant::PACKED_FLOAT64_ARRAY:
			p_f->store_32(TAG_PACKED_FLOAT64_ARRAY);
			store_packed(p_f, Vector<double>(p_property), 1);
			break;
		case Variant::PACKED_STRING_ARRAY: {
			p_f->store_32(TAG_PACKED_STRING_ARRAY);
			const Vector<String> array = p_property;
			p_f->store_32(uint32_t(array.size()));
			for (const String &s : array) {
				save_unicode_string(p_f, s);
			}
		} break;
		case Variant::PACKED_VECTOR2_ARRAY:
			p_f->store_32(TAG_PACKED_VECTOR2_ARRAY);
			store_packed(p_f, Vector<Vector2>(p_property), 2);
			break;
		case Variant::PACKED_VECTOR3_ARRAY:
			p_f->store_32(TAG_PACKED_VECTOR3_ARRAY);
			store_packed(p_f, Vector<Vector3>(p_property), 3);
			break;
		case Variant::PACKED_VECTOR4_ARRAY:
			p_f->store_32(TAG_PACKED_VECTOR4_ARRAY);
			store_packed(p_f, Vector<Vector4>(p_property), 4);
			break;
		case Variant::PACKED_COLOR_ARRAY:
			p_f->store_32(TAG_PACKED_COLOR_ARRAY);
			store_packed(p_f, Vector<Color>(p_property), 4);
			break;
		case Variant::VARIANT_MAX:
			break;
	}
}
