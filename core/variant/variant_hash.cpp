// Variant hashing: the structural hash of a value, consistent with hash_compare.
#include "core/variant/variant.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/templates/hashfuncs.h"

namespace {

// A chain of float steps from the starting hash, finished with the final mix. Signed zeros and NaNs hash
// alike, as hash_compare counts them alike.
uint32_t hash_floats(const real_t *p_components, int p_count, uint32_t p_hash = HASH_MURMUR3_SEED) {
	for (int i = 0; i < p_count; i++) {
		p_hash = hash_murmur3_one_float(p_components[i], p_hash);
	}
	return p_hash;
}

uint32_t hash_ints(const int32_t *p_components, int p_count) {
	uint32_t h = HASH_MURMUR3_SEED;
	for (int i = 0; i < p_count; i++) {
		h = hash_murmur3_one_32((uint32_t)p_components[i], h);
	}
	return hash_fmix32(h);
}

template <typename T>
uint32_t hash_packed_bytes(const Vector<T> &p_vector) {
	const int64_t bytes = p_vector.size() * (int64_t)sizeof(T);
	if (bytes == 0) {
		return hash_murmur3_one_64(0);
	}
	return hash_murmur3_buffer(p_vector.ptr(), (int)bytes);
}

// Vectors and colours of a packed array: one float chain over every component of every element.
template <typename T, int N>
uint32_t hash_packed_components(const Vector<T> &p_vector) {
	uint32_t h = HASH_MURMUR3_SEED;
	if (p_vector.is_empty()) {
		return h;
	}
	for (int64_t i = 0; i < p_vector.size(); i++) {
		h = hash_floats(reinterpret_cast<const real_t *>(&p_vector[i]), N, h);
	}
	return hash_fmix32(h);
}

} // namespace

uint32_t Variant::recursive_hash(int p_recursion_count) const {
	switch (type) {
		case NIL:
			return 0;
		case BOOL:
			return _data._bool ? 1 : 0;
		case INT:
			return hash_one_uint64((uint64_t)_data._int);
		case FLOAT:
			return hash_murmur3_one_double(_data._float);
		case STRING:
			return _inline<String>()->hash();
		case VECTOR2:
			return hash_fmix32(hash_floats(_inline<real_t>(), 2));
		case VECTOR2I:
			return hash_ints(_inline<int32_t>(), 2);
		case RECT2:
			return hash_fmix32(hash_floats(_inline<real_t>(), 4));
		case RECT2I:
			return hash_ints(_inline<int32_t>(), 4);
		case VECTOR3:
			return hash_fmix32(hash_floats(_inline<real_t>(), 3));
		case VECTOR3I:
			return hash_ints(_inline<int32_t>(), 3);
		case TRANSFORM2D:
			return hash_fmix32(hash_floats(&_data._transform2d->columns[0].x, 6));
		case VECTOR4:
		case PLANE:
		case QUATERNION:
		case COLOR:
			return hash_fmix32(hash_floats(_inline<real_t>(), 4));
		case VECTOR4I:
			return hash_ints(_inline<int32_t>(), 4);
		case AABB:
			return hash_fmix32(hash_floats(&_data._aabb->position.x, 6));
		case BASIS:
			return hash_fmix32(hash_floats(&_data._basis->rows[0].x, 9));
		case TRANSFORM3D:
			return hash_fmix32(hash_floats(&_data._transform3d->basis.rows[0].x, 12));
		case PROJECTION:
			return hash_fmix32(hash_floats(&_data._projection->columns[0].x, 16));
		case STRING_NAME:
			return _inline<StringName>()->hash();
		case NODE_PATH:
			return _inline<NodePath>()->hash();
		case RID:
			return hash_one_uint64(_inline<::RID>()->get_id());
		case OBJECT:
			return hash_one_uint64((uint64_t)(uintptr_t)_get_obj().obj);
		case CALLABLE:
			return _inline<Callable>()->hash();
		case SIGNAL: {
			const Signal &s = *_inline<Signal>();
			return hash_murmur3_one_64((uint64_t)s.get_object_id(), s.get_name().hash());
		}
		case DICTIONARY:
			return _inline<Dictionary>()->recursive_hash(p_recursion_count);
		case ARRAY:
			return _inline<Array>()->recursive_hash(p_recursion_count);
		case PACKED_BYTE_ARRAY:
			return hash_packed_bytes(_packed<uint8_t>());
		case PACKED_INT32_ARRAY:
			return hash_packed_bytes(_packed<int32_t>());
		case PACKED_INT64_ARRAY:
			return hash_packed_bytes(_packed<int64_t>());
		case PACKED_FLOAT32_ARRAY: {
			const Vector<float> &v = _packed<float>();
			if (v.is_empty()) {
				return hash_murmur3_one_float(0.0f);
			}
			uint32_t h = HASH_MURMUR3_SEED;
			for (int64_t i = 0; i < v.size(); i++) {
				h = hash_murmur3_one_float(v[i], h);
			}
			return hash_fmix32(h);
		}
		case PACKED_FLOAT64_ARRAY: {
			const Vector<double> &v = _packed<double>();
			if (v.is_empty()) {
				return hash_murmur3_one_double(0.0);
			}
			uint32_t h = HASH_MURMUR3_SEED;
			for (int64_t i = 0; i < v.size(); i++) {
				h = hash_murmur3_one_double(v[i], h);
			}
			return hash_fmix32(h);
		}
		case PACKED_STRING_ARRAY: {
			const Vector<String> &v = _packed<String>();
			uint32_t h = HASH_MURMUR3_SEED;
			if (v.is_empty()) {
				return h;
			}
			for (int64_t i = 0; i < v.size(); i++) {
				h = hash_murmur3_one_32(v[i].hash(), h);
			}
			return hash_fmix32(h);
		}
		case PACKED_VECTOR2_ARRAY:
			return hash_packed_components<Vector2, 2>(_packed<Vector2>());
		case PACKED_VECTOR3_ARRAY:
			return hash_packed_components<Vector3, 3>(_packed<Vector3>());
		case PACKED_COLOR_ARRAY:
			return hash_packed_components<Color, 4>(_packed<Color>());
		case PACKED_VECTOR4_ARRAY:
			return hash_packed_components<Vector4, 4>(_packed<Vector4>());
		default:
			return 0;
	}
}
