// Binary Variant encoding: the reader, EncodedObjectAsID and the small conversion helpers.
#include "core/io/marshalls.h"

#include "core/io/marshalls_private.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"
#include "core/variant/container_type_validate.h"

using namespace marshalls_private;

void EncodedObjectAsID::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_object_id", "id"), &EncodedObjectAsID::set_object_id);
	ClassDB::bind_method(D_METHOD("get_object_id"), &EncodedObjectAsID::get_object_id);
	ADD_PROPERTY(PropertyInfo(Variant::INT, "object_id"), "set_object_id", "get_object_id");
}

Vector<float> vector3_to_float32_array(const Vector3 *p_array, size_t p_size) {
	Vector<float> out;
	if (p_size == 0) {
		return out;
	}
	out.resize(p_size * 3);
	float *dst = out.ptrw();
	for (size_t i = 0; i < p_size; i++) {
		dst[i * 3 + 0] = p_array[i].x;
		dst[i * 3 + 1] = p_array[i].y;
		dst[i * 3 + 2] = p_array[i].z;
	}
	return out;
}

namespace {

// Reads a string block; `buf` and `len` advance past it and r_len grows by its size.
Error decode_string(const uint8_t *&buf, int &len, int *r_len, String &r_string) {
	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
	int32_t strlen = int32_t(decode_uint32(buf));
	int32_t pad = 0;
	if (strlen % 4) {
		pad = 4 - strlen % 4;
	}
	buf += 4;
	len -= 4;
	// Bit 31 set, or a length whose padding would overflow, is not a length at all.
	MARSHALLS_FAIL_ADD_OF(strlen, pad, ERR_FILE_EOF);
	ERR_FAIL_COND_V(strlen < 0 || strlen + pad > len, ERR_FILE_EOF);

	String str;
	ERR_FAIL_COND_V(str.append_utf8((const char *)buf, strlen) != OK, ERR_INVALID_DATA);
	r_string = str;

	buf += strlen + pad;
	len -= strlen + pad;
	if (r_len) {
		(*r_len) += 4 + strlen + pad;
	}
	return OK;
}

// Reads a script reference by path. Scripts load through the resource loader, which the engine
// does not have yet, so no path passes the test: a value naming a script is refused.
// provisional: ResourceLoader::exists(path, "Script") and ResourceLoader::load(path, "Script",
// CACHE_MODE_REUSE) replace the refusal once resources load.
Error refuse_script_path(const String &p_path) {
	ERR_FAIL_COND_V_MSG(p_path.is_empty() || !p_path.begins_with("res://") || true, ERR_INVALID_DATA, vformat("Invalid script path \"%s\".", p_path));
	return OK;
}

// The script of a container type as set_typed takes it: nil, not a null object, when there is none,
// so that no object lookup is made for it.
Variant script_variant(const ContainerType &p_type) {
	return p_type.script.is_valid() ? Variant(p_type.script) : Variant();
}

// Reads one container-type block of the given kind.
Error decode_container_type(const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, ContainerTypeKind p_kind, ContainerType &r_type) {
	switch (p_kind) {
		case CONTAINER_TYPE_KIND_NONE:
			return OK;
		case CONTAINER_TYPE_KIND_BUILTIN: {
			ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
			const int64_t bt = decode_uint32(buf);
			buf += 4;
			len -= 4;
			if (r_len) {
				(*r_len) += 4;
			}
			ERR_FAIL_INDEX_V(bt, Variant::VARIANT_MAX, ERR_INVALID_DATA);
			r_type.builtin_type = Variant::Type(bt);
			if (!p_allow_objects && r_type.builtin_type == Variant::OBJECT) {
				r_type.class_name = EncodedObjectAsID::get_class_static();
			}
			return OK;
		}
		case CONTAINER_TYPE_KIND_CLASS_NAME: {
			String str;
			const Error err = decode_string(buf, len, r_len, str);
			if (err) {
				return err;
			}
			r_type.builtin_type = Variant::OBJECT;
			r_type.class_name = p_allow_objects ? StringName(str) : EncodedObjectAsID::get_class_static();
			return OK;
		}
		case CONTAINER_TYPE_KIND_SCRIPT: {
			String path;
			const Error err = decode_string(buf, len, r_len, path);
			if (err) {
				return err;
			}
			r_type.builtin_type = Variant::OBJECT;
			if (!p_allow_objects) {
				r_type.class_name = EncodedObjectAsID::get_class_static();
				return OK;
			}
			return refuse_script_path(path);
		}
	}
	ERR_FAIL_V(ERR_INVALID_DATA);
}

// Copies `p_count` elements of a fixed-size packed array into a new array; the caller has already
// checked the count against the bytes that remain, so a hostile count allocates nothing.
template <typename T, typename Read>
Error read_packed(const uint8_t *&buf, int *r_len, int32_t p_count, size_t p_elem_size, Read p_read, Variant &r_variant) {
	Vector<T> data;
	if (p_count) {
		data.resize(p_count);
		T *w = data.ptrw();
		for (int32_t i = 0; i < p_count; i++) {
			w[i] = p_read(buf + size_t(i) * p_elem_size);
		}
	}
	buf += size_t(p_count) * p_elem_size;
	r_variant = data;
	if (r_len) {
		(*r_len) += 4 + p_count * int(p_elem_size);
	}
	return OK;
}

// Reads the element count of a packed array into `count`.
#define READ_PACKED_COUNT()                                 \
	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);             \
	const int32_t count = int32_t(decode_uint32(buf));      \
	buf += 4;                                               \
	len -= 4

// Reads N single or double components, narrowing doubles to single precision.
template <int N>
Error read_reals(const uint8_t *&buf, int &len, int *r_len, bool p_wide, real_t r_out[N]) {
	const int size = p_wide ? 8 * N : 4 * N;
	for (int i = 0; i < N; i++) {
		r_out[i] = p_wide ? real_t(decode_double(buf + i * 8)) : real_t(decode_float(buf + i * 4));
	}
	buf += size;
	len -= size;
	if (r_len) {
		(*r_len) += size;
	}
	return OK;
}

// The fixed-size checks of the math types, with the condition texts that name the form.
#define CHECK_REALS(m_n)                                                                         \
	if (wide) {                                                                                  \
		ERR_FAIL_COND_V((size_t)len < sizeof(double) * m_n, ERR_INVALID_DATA);                   \
	} else {                                                                                     \
		ERR_FAIL_COND_V((size_t)len < sizeof(float) * m_n, ERR_INVALID_DATA);                    \
	}                                                                                            \
	real_t c[m_n];                                                                               \
	read_reals<m_n>(buf, len, r_len, wide, c)

Error decode_object(Variant &r_variant, const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, bool p_by_id, int p_depth);
Error decode_dictionary(Variant &r_variant, uint32_t p_header, const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, int p_depth);
Error decode_array(Variant &r_variant, uint32_t p_header, const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, int p_depth);
Error decode_packed_strings(Variant &r_variant, const uint8_t *&buf, int &len, int *r_len);

// Reads every type that holds no nested value. Kept apart from decode_variant so that the frames
// of deeply nested containers stay small.
__attribute__((noinline)) Error decode_value(Variant &r_variant, uint32_t p_header, const uint8_t *buf, int len, int *r_len) {
	const bool wide = (p_header & HEADER_DATA_FLAG_64) != 0;

	// Each case leaves the value in r_variant only once everything it needs has been read.
	switch (p_header & HEADER_TYPE_MASK) {
		case Variant::NIL: {
			r_variant = Variant();
		} break;
		case Variant::BOOL: {
			ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
			r_variant = decode_uint32(buf) != 0;
			if (r_len) {
				(*r_len) += 4;
			}
		} break;
		case Variant::INT: {
			if (wide) {
				ERR_FAIL_COND_V(len < 8, ERR_INVALID_DATA);
				r_variant = int64_t(decode_uint64(buf));
				if (r_len) {
					(*r_len) += 8;
				}
			} else {
				ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
				r_variant = int64_t(int32_t(decode_uint32(buf)));
				if (r_len) {
					(*r_len) += 4;
				}
			}
		} break;
		case Variant::FLOAT: {
			if (wide) {
				ERR_FAIL_COND_V((size_t)len < sizeof(double), ERR_INVALID_DATA);
				r_variant = decode_double(buf);
				if (r_len) {
					(*r_len) += 8;
				}
			} else {
				ERR_FAIL_COND_V((size_t)len < sizeof(float), ERR_INVALID_DATA);
				r_variant = double(decode_float(buf));
				if (r_len) {
					(*r_len) += 4;
				}
			}
		} break;
		case Variant::STRING: {
			String str;
			const Error err = decode_string(buf, len, r_len, str);
			if (err) {
				return err;
			}
			r_variant = str;
		} break;
		case Variant::STRING_NAME: {
			String str;
			const Error err = decode_string(buf, len, r_len, str);
			if (err) {
				return err;
			}
			r_variant = StringName(str);
		} break;
		case Variant::VECTOR2: {
			CHECK_REALS(2);
			r_variant = Vector2(c[0], c[1]);
		} break;
		case Variant::VECTOR2I: {
			ERR_FAIL_COND_V(len < 4 * 2, ERR_INVALID_DATA);
			r_variant = Vector2i(int32_t(decode_uint32(buf)), int32_t(decode_uint32(buf + 4)));
			if (r_len) {
				(*r_len) += 4 * 2;
			}
		} break;
		case Variant::RECT2: {
			CHECK_REALS(4);
			r_variant = Rect2(c[0], c[1], c[2], c[3]);
		} break;
		case Variant::RECT2I: {
			ERR_FAIL_COND_V(len < 4 * 4, ERR_INVALID_DATA);
			r_variant = Rect2i(int32_t(decode_uint32(buf)), int32_t(decode_uint32(buf + 4)), int32_t(decode_uint32(buf + 8)), int32_t(decode_uint32(buf + 12)));
			if (r_len) {
				(*r_len) += 4 * 4;
			}
		} break;
		case Variant::VECTOR3: {
			CHECK_REALS(3);
			r_variant = Vector3(c[0], c[1], c[2]);
		} break;
		case Variant::VECTOR3I: {
			ERR_FAIL_COND_V(len < 4 * 3, ERR_INVALID_DATA);
			r_variant = Vector3i(int32_t(decode_uint32(buf)), int32_t(decode_uint32(buf + 4)), int32_t(decode_uint32(buf + 8)));
			if (r_len) {
				(*r_len) += 4 * 3;
			}
		} break;
		case Variant::TRANSFORM2D: {
			CHECK_REALS(6);
			r_variant = Transform2D(c[0], c[1], c[2], c[3], c[4], c[5]);
		} break;
		case Variant::VECTOR4: {
			CHECK_REALS(4);
			r_variant = Vector4(c[0], c[1], c[2], c[3]);
		} break;
		case Variant::VECTOR4I: {
			ERR_FAIL_COND_V(len < 4 * 4, ERR_INVALID_DATA);
			r_variant = Vector4i(int32_t(decode_uint32(buf)), int32_t(decode_uint32(buf + 4)), int32_t(decode_uint32(buf + 8)), int32_t(decode_uint32(buf + 12)));
			if (r_len) {
				(*r_len) += 4 * 4;
			}
		} break;
		case Variant::PLANE: {
			CHECK_REALS(4);
			r_variant = Plane(c[0], c[1], c[2], c[3]);
		} break;
		case Variant::QUATERNION: {
			CHECK_REALS(4);
			r_variant = Quaternion(c[0], c[1], c[2], c[3]);
		} break;
		case Variant::AABB: {
			CHECK_REALS(6);
			r_variant = ::AABB(Vector3(c[0], c[1], c[2]), Vector3(c[3], c[4], c[5]));
		} break;
		case Variant::BASIS: {
			CHECK_REALS(9);
			r_variant = Basis(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
		} break;
		case Variant::TRANSFORM3D: {
			CHECK_REALS(12);
			r_variant = Transform3D(Basis(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]), Vector3(c[9], c[10], c[11]));
		} break;
		case Variant::PROJECTION: {
			CHECK_REALS(16);
			r_variant = Projection(Vector4(c[0], c[1], c[2], c[3]), Vector4(c[4], c[5], c[6], c[7]), Vector4(c[8], c[9], c[10], c[11]), Vector4(c[12], c[13], c[14], c[15]));
		} break;
		case Variant::COLOR: {
			ERR_FAIL_COND_V(len < 4 * 4, ERR_INVALID_DATA);
			r_variant = Color(decode_float(buf), decode_float(buf + 4), decode_float(buf + 8), decode_float(buf + 12));
			if (r_len) {
				(*r_len) += 4 * 4;
			}
		} break;
		case Variant::NODE_PATH: {
			ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
			const uint32_t first = decode_uint32(buf);
			if (!(first & 0x80000000)) {
				ERR_FAIL_V(ERR_INVALID_DATA);
			}
			ERR_FAIL_COND_V(len < 12, ERR_INVALID_DATA);
			const uint32_t namecount = first & 0x7FFFFFFF;
			const uint32_t subnamecount = decode_uint32(buf + 4);
			const uint32_t flags = decode_uint32(buf + 8) & 0xFF;
			buf += 12;
			len -= 12;
			if (r_len) {
				(*r_len) += 12;
			}
			// Only flag bit 1 adds a string; every string is read before it is kept, so a
			// hostile count fails on the bytes that are missing, never on an allocation.
			const uint64_t total = uint64_t(namecount) + subnamecount + ((flags & 2) ? 1 : 0);
			Vector<StringName> names;
			Vector<StringName> subnames;
			for (uint64_t i = 0; i < total; i++) {
				String str;
				const Error err = decode_string(buf, len, r_len, str);
				if (err) {
					return err;
				}
				if (i < namecount) {
					names.push_back(StringName(str));
				} else {
					subnames.push_back(StringName(str));
				}
			}
			r_variant = NodePath(names, subnames, (flags & 1) != 0);
		} break;
		case Variant::RID: {
			ERR_FAIL_COND_V(len < 8, ERR_INVALID_DATA);
			r_variant = ::RID::from_uint64(decode_uint64(buf));
			if (r_len) {
				(*r_len) += 8;
			}
		} break;
		case Variant::CALLABLE: {
			r_variant = Callable();
		} break;
		case Variant::SIGNAL: {
			String name;
			const Error err = decode_string(buf, len, r_len, name);
			if (err) {
				return err;
			}
			ERR_FAIL_COND_V(len < 8, ERR_INVALID_DATA);
			const ObjectID id = ObjectID(decode_uint64(buf));
			if (r_len) {
				(*r_len) += 8;
			}
			r_variant = Signal(id, StringName(name));
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
			const int32_t count = int32_t(decode_uint32(buf));
			buf += 4;
			len -= 4;
			ERR_FAIL_COND_V(count < 0 || count > len, ERR_INVALID_DATA);
			Vector<uint8_t> data;
			if (count) {
				data.resize(count);
				memcpy(data.ptrw(), buf, count);
			}
			r_variant = data;
			if (r_len) {
				// The padding counts even when the buffer ends before it.
				(*r_len) += 4 + count + (count % 4 ? 4 - count % 4 : 0);
			}
		} break;
		case Variant::PACKED_INT32_ARRAY: {
			READ_PACKED_COUNT();
			MARSHALLS_FAIL_MUL_OF(count, 4, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * 4 > len, ERR_INVALID_DATA);
			return read_packed<int32_t>(buf, r_len, count, 4, [](const uint8_t *p) { return int32_t(decode_uint32(p)); }, r_variant);
		}
		case Variant::PACKED_INT64_ARRAY: {
			READ_PACKED_COUNT();
			MARSHALLS_FAIL_MUL_OF(count, 8, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * 8 > len, ERR_INVALID_DATA);
			return read_packed<int64_t>(buf, r_len, count, 8, [](const uint8_t *p) { return int64_t(decode_uint64(p)); }, r_variant);
		}
		case Variant::PACKED_FLOAT32_ARRAY: {
			READ_PACKED_COUNT();
			MARSHALLS_FAIL_MUL_OF(count, 4, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * 4 > len, ERR_INVALID_DATA);
			return read_packed<float>(buf, r_len, count, 4, [](const uint8_t *p) { return decode_float(p); }, r_variant);
		}
		case Variant::PACKED_FLOAT64_ARRAY: {
			READ_PACKED_COUNT();
			MARSHALLS_FAIL_MUL_OF(count, 8, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * 8 > len, ERR_INVALID_DATA);
			return read_packed<double>(buf, r_len, count, 8, [](const uint8_t *p) { return decode_double(p); }, r_variant);
		}
		case Variant::PACKED_STRING_ARRAY:
			return decode_packed_strings(r_variant, buf, len, r_len);
		case Variant::PACKED_VECTOR2_ARRAY: {
			READ_PACKED_COUNT();
			if (wide) {
				MARSHALLS_FAIL_MUL_OF(count, sizeof(double) * 2, ERR_INVALID_DATA);
				ERR_FAIL_COND_V(count < 0 || count * sizeof(double) * 2 > (size_t)len, ERR_INVALID_DATA);
				return read_packed<Vector2>(buf, r_len, count, sizeof(double) * 2, [](const uint8_t *p) { return Vector2(real_t(decode_double(p)), real_t(decode_double(p + 8))); }, r_variant);
			}
			MARSHALLS_FAIL_MUL_OF(count, sizeof(float) * 2, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * sizeof(float) * 2 > (size_t)len, ERR_INVALID_DATA);
			return read_packed<Vector2>(buf, r_len, count, sizeof(float) * 2, [](const uint8_t *p) { return Vector2(decode_float(p), decode_float(p + 4)); }, r_variant);
		}
		case Variant::PACKED_VECTOR3_ARRAY: {
			READ_PACKED_COUNT();
			if (wide) {
				MARSHALLS_FAIL_MUL_OF(count, sizeof(double) * 3, ERR_INVALID_DATA);
				ERR_FAIL_COND_V(count < 0 || count * sizeof(double) * 3 > (size_t)len, ERR_INVALID_DATA);
				return read_packed<Vector3>(buf, r_len, count, sizeof(double) * 3, [](const uint8_t *p) { return Vector3(real_t(decode_double(p)), real_t(decode_double(p + 8)), real_t(decode_double(p + 16))); }, r_variant);
			}
			MARSHALLS_FAIL_MUL_OF(count, sizeof(float) * 3, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * sizeof(float) * 3 > (size_t)len, ERR_INVALID_DATA);
			return read_packed<Vector3>(buf, r_len, count, sizeof(float) * 3, [](const uint8_t *p) { return Vector3(decode_float(p), decode_float(p + 4), decode_float(p + 8)); }, r_variant);
		}
		case Variant::PACKED_COLOR_ARRAY: {
			READ_PACKED_COUNT();
			MARSHALLS_FAIL_MUL_OF(count, 4 * 4, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * 4 * 4 > len, ERR_INVALID_DATA);
			return read_packed<Color>(buf, r_len, count, 4 * 4, [](const uint8_t *p) { return Color(decode_float(p), decode_float(p + 4), decode_float(p + 8), decode_float(p + 12)); }, r_variant);
		}
		case Variant::PACKED_VECTOR4_ARRAY: {
			READ_PACKED_COUNT();
			if (wide) {
				MARSHALLS_FAIL_MUL_OF(count, sizeof(double) * 4, ERR_INVALID_DATA);
				ERR_FAIL_COND_V(count < 0 || count * sizeof(double) * 4 > (size_t)len, ERR_INVALID_DATA);
				return read_packed<Vector4>(buf, r_len, count, sizeof(double) * 4, [](const uint8_t *p) { return Vector4(real_t(decode_double(p)), real_t(decode_double(p + 8)), real_t(decode_double(p + 16)), real_t(decode_double(p + 24))); }, r_variant);
			}
			MARSHALLS_FAIL_MUL_OF(count, sizeof(float) * 4, ERR_INVALID_DATA);
			ERR_FAIL_COND_V(count < 0 || count * sizeof(float) * 4 > (size_t)len, ERR_INVALID_DATA);
			return read_packed<Vector4>(buf, r_len, count, sizeof(float) * 4, [](const uint8_t *p) { return Vector4(decode_float(p), decode_float(p + 4), decode_float(p + 8), decode_float(p + 12)); }, r_variant);
		}
		default: {
			ERR_FAIL_V(ERR_BUG);
		}
	}
	return OK;
}


} // namespace

Error decode_variant(Variant &r_variant, const uint8_t *p_buffer, int p_len, int *r_len, bool p_allow_objects, int p_depth) {
	ERR_FAIL_COND_V_MSG(p_depth > Variant::MAX_RECURSION_DEPTH, ERR_OUT_OF_MEMORY, "Variant is too deep. Bailing.");
	const uint8_t *buf = p_buffer;
	int len = p_len;

	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
	const uint32_t header = decode_uint32(buf);
	ERR_FAIL_COND_V((header & HEADER_TYPE_MASK) >= Variant::VARIANT_MAX, ERR_INVALID_DATA);

	buf += 4;
	len -= 4;
	if (r_len) {
		*r_len = 4;
	}

	switch (header & HEADER_TYPE_MASK) {
		case Variant::OBJECT:
			return decode_object(r_variant, buf, len, r_len, p_allow_objects, (header & HEADER_DATA_FLAG_OBJECT_AS_ID) != 0, p_depth);
		case Variant::DICTIONARY:
			return decode_dictionary(r_variant, header, buf, len, r_len, p_allow_objects, p_depth);
		case Variant::ARRAY:
			return decode_array(r_variant, header, buf, len, r_len, p_allow_objects, p_depth);
		default:
			return decode_value(r_variant, header, buf, len, r_len);
	}
}

namespace {

Error decode_object(Variant &r_variant, const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, bool p_by_id, int p_depth) {
	if (p_by_id) {
		// Accepted whatever p_allow_objects says: an ID names an object, it creates none.
		ERR_FAIL_COND_V(len < 8, ERR_INVALID_DATA);
		const ObjectID id = ObjectID(decode_uint64(buf));
		if (r_len) {
			(*r_len) += 8;
		}
		if (id.is_null()) {
			r_variant = (Object *)nullptr;
		} else {
			Ref<EncodedObjectAsID> obj_as_id;
			obj_as_id.instantiate();
			obj_as_id->set_object_id(id);
			r_variant = obj_as_id;
		}
		return OK;
	}

	ERR_FAIL_COND_V(!p_allow_objects, ERR_UNAUTHORIZED);

	String str;
	Error err = decode_string(buf, len, r_len, str);
	if (err) {
		return err;
	}
	if (str.is_empty()) {
		r_variant = (Object *)nullptr;
		return OK;
	}

	ERR_FAIL_COND_V(!ClassDB::can_instantiate(str), ERR_INVALID_DATA);
	Object *obj = ClassDB::instantiate(str);
	ERR_FAIL_NULL_V(obj, ERR_UNAVAILABLE);

	// From here the object belongs to this function until it is handed over: a counted one is held
	// by `ref` and goes with its last reference; a plain one is deleted on every failure path.
	Ref<RefCounted> ref;
	RefCounted *counted = dynamic_cast<RefCounted *>(obj);
	if (counted) {
		ref = counted;
	}
	struct PlainGuard {
		Object *obj;
		~PlainGuard() {
			if (obj) {
				memdelete(obj);
			}
		}
	} guard{ counted ? nullptr : obj };

	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
	const int32_t count = int32_t(decode_uint32(buf));
	buf += 4;
	len -= 4;
	if (r_len) {
		(*r_len) += 4;
	}

	for (int32_t i = 0; i < count; i++) {
		str = String();
		err = decode_string(buf, len, r_len, str);
		if (err) {
			return err;
		}

		Variant value;
		int used = 0;
		err = decode_variant(value, buf, len, &used, true, p_depth + 1);
		if (err) {
			return err;
		}
		buf += used;
		len -= used;
		if (r_len) {
			(*r_len) += used;
		}

		if (str == "script" && value.get_type() != Variant::NIL) {
			ERR_FAIL_COND_V_MSG(value.get_type() != Variant::STRING, ERR_INVALID_DATA, "Invalid value for \"script\" property, expected script path as String.");
			err = refuse_script_path(value);
			if (err) {
				return err;
			}
		} else {
			obj->set(str, value);
		}
	}

	guard.obj = nullptr;
	r_variant = obj;
	return OK;
}

Error decode_dictionary(Variant &r_variant, uint32_t p_header, const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, int p_depth) {
	ContainerType key_type;
	ContainerType value_type;
	const ContainerTypeKind key_kind = ContainerTypeKind((p_header & HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_MASK) >> HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_SHIFT);
	const ContainerTypeKind value_kind = ContainerTypeKind((p_header & HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_MASK) >> HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_SHIFT);
	Error err = decode_container_type(buf, len, r_len, p_allow_objects, key_kind, key_type);
	if (err) {
		return err;
	}
	err = decode_container_type(buf, len, r_len, p_allow_objects, value_kind, value_type);
	if (err) {
		return err;
	}

	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
	const uint32_t count = decode_uint32(buf) & 0x7FFFFFFF;
	buf += 4;
	len -= 4;
	if (r_len) {
		(*r_len) += 4;
	}

	Dictionary dict;
	if (key_type.builtin_type != Variant::NIL || value_type.builtin_type != Variant::NIL) {
		dict.set_typed(key_type.builtin_type, key_type.class_name, script_variant(key_type), value_type.builtin_type, value_type.class_name, script_variant(value_type));
	}
	// Entries are added as they are read: a count larger than the data fails on the missing bytes.
	for (uint32_t i = 0; i < count; i++) {
		Variant key;
		Variant value;
		int used = 0;
		err = decode_variant(key, buf, len, &used, p_allow_objects, p_depth + 1);
		ERR_FAIL_COND_V_MSG(err != OK, err, "Error when trying to decode Variant.");
		buf += used;
		len -= used;
		if (r_len) {
			(*r_len) += used;
		}

		err = decode_variant(value, buf, len, &used, p_allow_objects, p_depth + 1);
		ERR_FAIL_COND_V_MSG(err != OK, err, "Error when trying to decode Variant.");
		buf += used;
		len -= used;
		if (r_len) {
			(*r_len) += used;
		}
		dict[key] = value;
	}
	r_variant = dict;
	return OK;
}

Error decode_array(Variant &r_variant, uint32_t p_header, const uint8_t *&buf, int &len, int *r_len, bool p_allow_objects, int p_depth) {
	ContainerType type;
	const ContainerTypeKind kind = ContainerTypeKind((p_header & HEADER_DATA_FIELD_TYPED_ARRAY_MASK) >> HEADER_DATA_FIELD_TYPED_ARRAY_SHIFT);
	Error err = decode_container_type(buf, len, r_len, p_allow_objects, kind, type);
	if (err) {
		return err;
	}

	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
	const uint32_t count = decode_uint32(buf) & 0x7FFFFFFF;
	buf += 4;
	len -= 4;
	if (r_len) {
		(*r_len) += 4;
	}

	Array array;
	if (type.builtin_type != Variant::NIL) {
		array.set_typed(type.builtin_type, type.class_name, script_variant(type));
	}
	// Elements are appended as they are read, never reserved from the count.
	for (uint32_t i = 0; i < count; i++) {
		Variant value;
		int used = 0;
		err = decode_variant(value, buf, len, &used, p_allow_objects, p_depth + 1);
		ERR_FAIL_COND_V_MSG(err != OK, err, "Error when trying to decode Variant.");
		buf += used;
		len -= used;
		array.push_back(value);
		if (r_len) {
			(*r_len) += used;
		}
	}
	r_variant = array;
	return OK;
}

Error decode_packed_strings(Variant &r_variant, const uint8_t *&buf, int &len, int *r_len) {
	ERR_FAIL_COND_V(len < 4, ERR_INVALID_DATA);
	const int32_t count = int32_t(decode_uint32(buf));
	buf += 4;
	len -= 4;
	if (r_len) {
		(*r_len) += 4;
	}
	// Every element takes at least 4 bytes, so no more can be reserved than the bytes allow.
	Vector<String> strings;
	if (count > 0) {
		strings.reserve(MIN(count, len / 4));
	}
	for (int32_t i = 0; i < count; i++) {
		String str;
		const Error err = decode_string(buf, len, r_len, str);
		if (err) {
			return err;
		}
		strings.push_back(str);
	}
	r_variant = strings;
	return OK;
}

} // namespace
