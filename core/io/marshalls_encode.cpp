// Binary Variant encoding: the writer, which also measures when given no buffer.
#include "core/io/marshalls.h"

#include "core/io/marshalls_private.h"
#include "core/io/resource.h"
#include "core/object/class_db.h"
#include "core/object/property_info.h"
#include "core/variant/container_type_validate.h"

using namespace marshalls_private;

namespace {

// Appends a string block: length, UTF-8 bytes, zero padding to the next multiple of 4 (counted
// from r_len, which is a multiple of 4 before every string).
void encode_string(const String &p_string, uint8_t *&buf, int &r_len) {
	const char32_t *src = p_string.get_data();
	const int chars = p_string.length();
	// Plain ASCII, the usual case for keys and names, is its own UTF-8: written without the
	// temporary that the general conversion allocates.
	bool ascii = true;
	for (int i = 0; i < chars; i++) {
		if (src[i] >= 0x80) {
			ascii = false;
			break;
		}
	}
	int n = chars;
	if (ascii) {
		if (buf) {
			encode_uint32(uint32_t(n), buf);
			buf += 4;
			for (int i = 0; i < n; i++) {
				buf[i] = uint8_t(src[i]);
			}
			buf += n;
		}
	} else {
		const CharString utf8 = p_string.utf8();
		n = int(utf8.length());
		if (buf) {
			encode_uint32(uint32_t(n), buf);
			buf += 4;
			memcpy(buf, utf8.get_data(), n);
			buf += n;
		}
	}
	r_len += 4 + n;
	while (r_len % 4) {
		r_len++;
		if (buf) {
			*(buf++) = 0;
		}
	}
}

// The path a script is sent by: its resource path, empty for anything that is not a resource.
String script_path(const Object *p_script) {
	const Resource *res = dynamic_cast<const Resource *>(p_script);
	return res ? res->get_path() : String();
}

// The typed-container kind of one position of an array or dictionary.
ContainerTypeKind container_kind(const ContainerType &p_type, bool p_full_objects) {
	if (p_type.builtin_type == Variant::NIL) {
		return CONTAINER_TYPE_KIND_NONE;
	}
	if (p_type.script.is_valid()) {
		return p_full_objects ? CONTAINER_TYPE_KIND_SCRIPT : CONTAINER_TYPE_KIND_CLASS_NAME;
	}
	if (p_type.class_name != StringName()) {
		return CONTAINER_TYPE_KIND_CLASS_NAME;
	}
	return CONTAINER_TYPE_KIND_BUILTIN;
}

Error encode_container_type(const ContainerType &p_type, uint8_t *&buf, int &r_len, bool p_full_objects) {
	if (p_type.builtin_type == Variant::NIL) {
		return OK;
	}
	if (p_type.script.is_valid()) {
		if (p_full_objects) {
			const String path = script_path(p_type.script.ptr());
			ERR_FAIL_COND_V_MSG(path.is_empty() || !path.begins_with("res://"), ERR_UNAVAILABLE, "Failed to encode a path to a custom script for a container type.");
			encode_string(path, buf, r_len);
		} else {
			encode_string(EncodedObjectAsID::get_class_static(), buf, r_len);
		}
		return OK;
	}
	if (p_type.class_name != StringName()) {
		encode_string(p_full_objects ? String(p_type.class_name) : String(EncodedObjectAsID::get_class_static()), buf, r_len);
		return OK;
	}
	if (buf) {
		encode_uint32(uint32_t(p_type.builtin_type), buf);
		buf += 4;
	}
	r_len += 4;
	return OK;
}

// Writes N real components as singles; the math types are single precision in this build.
template <int N>
void encode_reals(const real_t (&p_values)[N], uint8_t *&buf, int &r_len) {
	if (buf) {
		for (int i = 0; i < N; i++) {
			encode_float(float(p_values[i]), buf + i * 4);
		}
		buf += 4 * N;
	}
	r_len += 4 * N;
}

template <int N>
void encode_ints(const int32_t (&p_values)[N], uint8_t *&buf, int &r_len) {
	if (buf) {
		for (int i = 0; i < N; i++) {
			encode_uint32(uint32_t(p_values[i]), buf + i * 4);
		}
		buf += 4 * N;
	}
	r_len += 4 * N;
}

// Writes the count and the elements of a fixed-size packed array.
template <typename T, typename Write>
void encode_packed(const Vector<T> &p_data, size_t p_elem_size, Write p_write, uint8_t *&buf, int &r_len) {
	const int count = p_data.size();
	if (buf) {
		encode_uint32(uint32_t(count), buf);
		buf += 4;
		const T *r = p_data.ptr();
		for (int i = 0; i < count; i++) {
			p_write(r[i], buf + size_t(i) * p_elem_size);
		}
		buf += size_t(count) * p_elem_size;
	}
	r_len += 4 + count * int(p_elem_size);
}

// Encodes a nested value after `buf` and accounts for it.
Error encode_nested(const Variant &p_value, uint8_t *&buf, int &r_len, bool p_full_objects, int p_depth) {
	int len = 0;
	const Error err = encode_variant(p_value, buf, len, p_full_objects, p_depth);
	ERR_FAIL_COND_V(err, err);
	ERR_FAIL_COND_V(len % 4, ERR_BUG);
	r_len += len;
	if (buf) {
		buf += len;
	}
	return OK;
}

Error encode_object(Object *p_obj, uint8_t *&buf, int &r_len, bool p_full_objects, int p_depth) {
	if (!p_full_objects) {
		if (buf) {
			encode_uint64(uint64_t(p_obj->get_instance_id()), buf);
			buf += 8;
		}
		r_len += 8;
		return OK;
	}

	ERR_FAIL_COND_V(!ClassDB::can_instantiate(p_obj->get_class()), ERR_INVALID_PARAMETER);
	encode_string(p_obj->get_class(), buf, r_len);

	List<PropertyInfo> props;
	p_obj->get_property_list(&props);
	int stored = 0;
	for (const PropertyInfo &pi : props) {
		if (pi.usage & PROPERTY_USAGE_STORAGE) {
			stored++;
		}
	}
	if (buf) {
		encode_uint32(uint32_t(stored), buf);
		buf += 4;
	}
	r_len += 4;

	for (const PropertyInfo &pi : props) {
		if (!(pi.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		encode_string(pi.name, buf, r_len);

		Variant value;
		if (pi.name == "script") {
			const Object *script = p_obj->get_script().get_validated_object();
			if (script) {
				const String path = script_path(script);
				ERR_FAIL_COND_V_MSG(path.is_empty() || !path.begins_with("res://"), ERR_UNAVAILABLE, "Failed to encode a path to a custom script.");
				value = path;
			}
		} else {
			value = p_obj->get(pi.name);
		}
		const Error err = encode_nested(value, buf, r_len, true, p_depth + 1);
		if (err) {
			return err;
		}
	}
	return OK;
}

Error encode_dictionary(const Variant &p_variant, uint8_t *&buf, int &r_len, bool p_full_objects, int p_depth) {
	const Dictionary dict = p_variant;
	Error err = encode_container_type(dict.get_key_type(), buf, r_len, p_full_objects);
	if (err) {
		return err;
	}
	err = encode_container_type(dict.get_value_type(), buf, r_len, p_full_objects);
	if (err) {
		return err;
	}
	if (buf) {
		encode_uint32(uint32_t(dict.size()), buf);
		buf += 4;
	}
	r_len += 4;
	for (const KeyValue<Variant, Variant> &kv : dict) {
		err = encode_nested(kv.key, buf, r_len, p_full_objects, p_depth + 1);
		if (err) {
			return err;
		}
		err = encode_nested(kv.value, buf, r_len, p_full_objects, p_depth + 1);
		if (err) {
			return err;
		}
	}
	return OK;
}

Error encode_array(const Variant &p_variant, uint8_t *&buf, int &r_len, bool p_full_objects, int p_depth) {
	const Array array = p_variant;
	Error err = encode_container_type(array.get_element_type(), buf, r_len, p_full_objects);
	if (err) {
		return err;
	}
	if (buf) {
		encode_uint32(uint32_t(array.size()), buf);
		buf += 4;
	}
	r_len += 4;
	for (int i = 0; i < array.size(); i++) {
		err = encode_nested(array[i], buf, r_len, p_full_objects, p_depth + 1);
		if (err) {
			return err;
		}
	}
	return OK;
}

// Writes the payload of every type that holds no nested value. Kept apart from encode_variant so
// that the frames of deeply nested containers stay small.
__attribute__((noinline)) Error encode_value(const Variant &p_variant, uint32_t p_header, uint8_t *buf, int &r_len) {
	switch (p_variant.get_type()) {
		case Variant::NIL:
		case Variant::CALLABLE:
			break;
		case Variant::BOOL: {
			if (buf) {
				encode_uint32(bool(p_variant) ? 1 : 0, buf);
			}
			r_len += 4;
		} break;
		case Variant::INT: {
			const int64_t val = p_variant;
			if (p_header & HEADER_DATA_FLAG_64) {
				if (buf) {
					encode_uint64(uint64_t(val), buf);
				}
				r_len += 8;
			} else {
				if (buf) {
					encode_uint32(uint32_t(int32_t(val)), buf);
				}
				r_len += 4;
			}
		} break;
		case Variant::FLOAT: {
			const double d = p_variant;
			if (p_header & HEADER_DATA_FLAG_64) {
				if (buf) {
					encode_double(d, buf);
				}
				r_len += 8;
			} else {
				if (buf) {
					encode_float(float(d), buf);
				}
				r_len += 4;
			}
		} break;
		case Variant::STRING:
		case Variant::STRING_NAME: {
			encode_string(p_variant, buf, r_len);
		} break;
		case Variant::VECTOR2: {
			const Vector2 v = p_variant;
			encode_reals<2>({ v.x, v.y }, buf, r_len);
		} break;
		case Variant::VECTOR2I: {
			const Vector2i v = p_variant;
			encode_ints<2>({ v.x, v.y }, buf, r_len);
		} break;
		case Variant::RECT2: {
			const Rect2 r = p_variant;
			encode_reals<4>({ r.position.x, r.position.y, r.size.x, r.size.y }, buf, r_len);
		} break;
		case Variant::RECT2I: {
			const Rect2i r = p_variant;
			encode_ints<4>({ r.position.x, r.position.y, r.size.x, r.size.y }, buf, r_len);
		} break;
		case Variant::VECTOR3: {
			const Vector3 v = p_variant;
			encode_reals<3>({ v.x, v.y, v.z }, buf, r_len);
		} break;
		case Variant::VECTOR3I: {
			const Vector3i v = p_variant;
			encode_ints<3>({ v.x, v.y, v.z }, buf, r_len);
		} break;
		case Variant::TRANSFORM2D: {
			const Transform2D t = p_variant;
			encode_reals<6>({ t.columns[0].x, t.columns[0].y, t.columns[1].x, t.columns[1].y, t.columns[2].x, t.columns[2].y }, buf, r_len);
		} break;
		case Variant::VECTOR4: {
			const Vector4 v = p_variant;
			encode_reals<4>({ v.x, v.y, v.z, v.w }, buf, r_len);
		} break;
		case Variant::VECTOR4I: {
			const Vector4i v = p_variant;
			encode_ints<4>({ v.x, v.y, v.z, v.w }, buf, r_len);
		} break;
		case Variant::PLANE: {
			const Plane p = p_variant;
			encode_reals<4>({ p.normal.x, p.normal.y, p.normal.z, p.d }, buf, r_len);
		} break;
		case Variant::QUATERNION: {
			const Quaternion q = p_variant;
			encode_reals<4>({ q.x, q.y, q.z, q.w }, buf, r_len);
		} break;
		case Variant::AABB: {
			const ::AABB b = p_variant;
			encode_reals<6>({ b.position.x, b.position.y, b.position.z, b.size.x, b.size.y, b.size.z }, buf, r_len);
		} break;
		case Variant::BASIS: {
			const Basis b = p_variant;
			encode_reals<9>({ b.rows[0].x, b.rows[0].y, b.rows[0].z, b.rows[1].x, b.rows[1].y, b.rows[1].z, b.rows[2].x, b.rows[2].y, b.rows[2].z }, buf, r_len);
		} break;
		case Variant::TRANSFORM3D: {
			const Transform3D t = p_variant;
			const Basis &b = t.basis;
			encode_reals<12>({ b.rows[0].x, b.rows[0].y, b.rows[0].z, b.rows[1].x, b.rows[1].y, b.rows[1].z, b.rows[2].x, b.rows[2].y, b.rows[2].z, t.origin.x, t.origin.y, t.origin.z }, buf, r_len);
		} break;
		case Variant::PROJECTION: {
			const Projection p = p_variant;
			real_t c[16];
			for (int i = 0; i < 4; i++) {
				c[i * 4 + 0] = p.columns[i].x;
				c[i * 4 + 1] = p.columns[i].y;
				c[i * 4 + 2] = p.columns[i].z;
				c[i * 4 + 3] = p.columns[i].w;
			}
			encode_reals<16>(c, buf, r_len);
		} break;
		case Variant::COLOR: {
			const Color c = p_variant;
			encode_reals<4>({ c.r, c.g, c.b, c.a }, buf, r_len);
		} break;
		case Variant::NODE_PATH: {
			const NodePath np = p_variant;
			const Vector<StringName> names = np.get_names();
			const Vector<StringName> subnames = np.get_subnames();
			if (buf) {
				encode_uint32(uint32_t(names.size()) | 0x80000000, buf);
				encode_uint32(uint32_t(subnames.size()), buf + 4);
				encode_uint32(np.is_absolute() ? 1 : 0, buf + 8);
				buf += 12;
			}
			r_len += 12;
			for (const StringName &name : names) {
				encode_string(name, buf, r_len);
			}
			for (const StringName &name : subnames) {
				encode_string(name, buf, r_len);
			}
		} break;
		case Variant::RID: {
			const ::RID rid = p_variant;
			if (buf) {
				encode_uint64(rid.get_id(), buf);
			}
			r_len += 8;
		} break;
		case Variant::SIGNAL: {
			const Signal sig = p_variant;
			encode_string(sig.get_name(), buf, r_len);
			if (buf) {
				encode_uint64(uint64_t(sig.get_object_id()), buf);
			}
			r_len += 8;
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			const Vector<uint8_t> data = p_variant;
			const int count = data.size();
			if (buf) {
				encode_uint32(uint32_t(count), buf);
				buf += 4;
				if (count) {
					memcpy(buf, data.ptr(), count);
				}
				buf += count;
			}
			r_len += 4 + count;
			while (r_len % 4) {
				r_len++;
				if (buf) {
					*(buf++) = 0;
				}
			}
		} break;
		case Variant::PACKED_INT32_ARRAY: {
			encode_packed<int32_t>(p_variant, 4, [](int32_t v, uint8_t *p) { encode_uint32(uint32_t(v), p); }, buf, r_len);
		} break;
		case Variant::PACKED_INT64_ARRAY: {
			encode_packed<int64_t>(p_variant, 8, [](int64_t v, uint8_t *p) { encode_uint64(uint64_t(v), p); }, buf, r_len);
		} break;
		case Variant::PACKED_FLOAT32_ARRAY: {
			encode_packed<float>(p_variant, 4, [](float v, uint8_t *p) { encode_float(v, p); }, buf, r_len);
		} break;
		case Variant::PACKED_FLOAT64_ARRAY: {
			encode_packed<double>(p_variant, 8, [](double v, uint8_t *p) { encode_double(v, p); }, buf, r_len);
		} break;
		case Variant::PACKED_STRING_ARRAY: {
			const Vector<String> strings = p_variant;
			if (buf) {
				encode_uint32(uint32_t(strings.size()), buf);
				buf += 4;
			}
			r_len += 4;
			// Terminated blocks: the count includes the zero byte, which readers stop at.
			for (const String &s : strings) {
				const CharString utf8 = s.utf8();
				const int n = int(utf8.length()) + 1;
				if (buf) {
					encode_uint32(uint32_t(n), buf);
					buf += 4;
					memcpy(buf, utf8.get_data(), n);
					buf += n;
				}
				r_len += 4 + n;
				while (r_len % 4) {
					r_len++;
					if (buf) {
						*(buf++) = 0;
					}
				}
			}
		} break;
		case Variant::PACKED_VECTOR2_ARRAY: {
			encode_packed<Vector2>(p_variant, 8, [](const Vector2 &v, uint8_t *p) { encode_float(v.x, p); encode_float(v.y, p + 4); }, buf, r_len);
		} break;
		case Variant::PACKED_VECTOR3_ARRAY: {
			encode_packed<Vector3>(p_variant, 12, [](const Vector3 &v, uint8_t *p) { encode_float(v.x, p); encode_float(v.y, p + 4); encode_float(v.z, p + 8); }, buf, r_len);
		} break;
		case Variant::PACKED_COLOR_ARRAY: {
			encode_packed<Color>(p_variant, 16, [](const Color &c, uint8_t *p) { encode_float(c.r, p); encode_float(c.g, p + 4); encode_float(c.b, p + 8); encode_float(c.a, p + 12); }, buf, r_len);
		} break;
		case Variant::PACKED_VECTOR4_ARRAY: {
			encode_packed<Vector4>(p_variant, 16, [](const Vector4 &v, uint8_t *p) { encode_float(v.x, p); encode_float(v.y, p + 4); encode_float(v.z, p + 8); encode_float(v.w, p + 12); }, buf, r_len);
		} break;
		default: {
			ERR_FAIL_V(ERR_BUG);
		}
	}
	return OK;
}

} // namespace

Error encode_variant(const Variant &p_variant, uint8_t *r_buffer, int &r_len, bool p_full_objects, int p_depth) {
	ERR_FAIL_COND_V_MSG(p_depth > Variant::MAX_RECURSION_DEPTH, ERR_OUT_OF_MEMORY, "Potential infinite recursion detected. Bailing.");

	uint8_t *buf = r_buffer;
	r_len = 0;

	uint32_t header = p_variant.get_type();
	Object *obj = nullptr;

	switch (p_variant.get_type()) {
		case Variant::INT: {
			const int64_t val = p_variant;
			if (val != int64_t(int32_t(val))) {
				header |= HEADER_DATA_FLAG_64;
			}
		} break;
		case Variant::FLOAT: {
			// NaN never compares equal, so it is always sent wide; infinities and -0.0 fit a single.
			const double d = p_variant;
			const float f = float(d);
			if (double(f) != d) {
				header |= HEADER_DATA_FLAG_64;
			}
		} break;
		case Variant::OBJECT: {
			obj = p_variant.get_validated_object();
			if (!obj) {
				// A null or freed object reads back as nil.
				if (buf) {
					encode_uint32(Variant::NIL, buf);
				}
				r_len += 4;
				return OK;
			}
			if (!p_full_objects) {
				header |= HEADER_DATA_FLAG_OBJECT_AS_ID;
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary dict = p_variant;
			header |= container_kind(dict.get_key_type(), p_full_objects) << HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_SHIFT;
			header |= container_kind(dict.get_value_type(), p_full_objects) << HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_SHIFT;
		} break;
		case Variant::ARRAY: {
			const Array array = p_variant;
			header |= container_kind(array.get_element_type(), p_full_objects) << HEADER_DATA_FIELD_TYPED_ARRAY_SHIFT;
		} break;
		default:
			break;
	}

	if (buf) {
		encode_uint32(header, buf);
		buf += 4;
	}
	r_len += 4;

	switch (p_variant.get_type()) {
		case Variant::OBJECT:
			return encode_object(obj, buf, r_len, p_full_objects, p_depth);
		case Variant::DICTIONARY:
			return encode_dictionary(p_variant, buf, r_len, p_full_objects, p_depth);
		case Variant::ARRAY:
			return encode_array(p_variant, buf, r_len, p_full_objects, p_depth);
		default:
			return encode_value(p_variant, header, buf, r_len);
	}
}
