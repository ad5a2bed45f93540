// ResourceLoaderBinary: reading tagged values, counted strings and name references, each checked
// against the bytes the file still holds.
#include "core/io/resource_format_binary.h"

#include "core/config/project_settings.h"
#include "core/io/missing_resource.h"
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

// Large reads grow their buffer by this much at a time, so memory follows the bytes that really
// arrive rather than a length the file claims.
constexpr uint64_t READ_CHUNK = 1 << 20;

void swap_bytes_in_place(uint8_t *p_data, uint64_t p_count, int p_scalar_size) {
	for (uint64_t i = 0; i < p_count; i++) {
		uint8_t *s = p_data + i * p_scalar_size;
		for (int a = 0, b = p_scalar_size - 1; a < b; a++, b--) {
			const uint8_t t = s[a];
			s[a] = s[b];
			s[b] = t;
		}
	}
}

// Packs reals read one by one into vectors of as many components as the vector has.
template <typename V>
Vector<V> _vectors_from_reals(const Vector<real_t> &p_reals, uint32_t p_count) {
	Vector<V> array;
	if (p_count == 0) {
		// An empty array has no storage to copy into or from.
		return array;
	}
	array.resize(p_count);
	memcpy((void *)array.ptrw(), p_reals.ptr(), sizeof(V) * p_count);
	return array;
}

} // namespace

uint64_t ResourceLoaderBinary::_remaining() const {
	const uint64_t pos = f->get_position();
	return pos < file_length ? file_length - pos : 0;
}

bool ResourceLoaderBinary::_check_fits(uint64_t p_bytes, const char *p_what) {
	const uint64_t left = _remaining();
	if (p_bytes <= left) {
		return true;
	}
	error = ERR_FILE_CORRUPT;
	ERR_FAIL_V_MSG(false, vformat("Corrupt binary resource file '%s': %s of %d bytes runs past the end of the data (%d bytes left).", local_path, p_what, (int64_t)p_bytes, (int64_t)left));
}

bool ResourceLoaderBinary::_read_exact(Vector<uint8_t> &r_buffer, uint64_t p_offset, uint64_t p_length) {
	uint64_t done = 0;
	while (done < p_length) {
		const uint64_t n = MIN(p_length - done, READ_CHUNK);
		if (uint64_t(r_buffer.size()) < p_offset + done + n) {
			r_buffer.resize(int64_t(p_offset + done + n));
		}
		if (f->get_buffer(r_buffer.ptrw() + p_offset + done, n) != n) {
			error = ERR_FILE_CORRUPT;
			ERR_FAIL_V_MSG(false, vformat("Premature end of file (EOF): '%s'.", local_path));
		}
		done += n;
	}
	return true;
}

template <typename T>
bool ResourceLoaderBinary::_read_packed_raw(Vector<T> &r_array, uint32_t p_count) {
	if (!_check_fits(uint64_t(p_count) * sizeof(T), "packed array")) {
		return false;
	}
	constexpr uint64_t chunk_elements = READ_CHUNK / sizeof(T);
	uint64_t done = 0;
	while (done < p_count) {
		const uint64_t n = MIN(uint64_t(p_count) - done, chunk_elements);
		r_array.resize(int64_t(done + n));
		uint8_t *dst = reinterpret_cast<uint8_t *>(r_array.ptrw() + done);
		if (f->get_buffer(dst, n * sizeof(T)) != n * sizeof(T)) {
			error = ERR_FILE_CORRUPT;
			ERR_FAIL_V_MSG(false, vformat("Premature end of file (EOF): '%s'.", local_path));
		}
		done += n;
	}
	return true;
}

String ResourceLoaderBinary::_read_text(uint32_t p_len, const char *p_what) {
	if (p_len == 0 || !_check_fits(p_len, p_what) || !_read_exact(str_buf, 0, p_len)) {
		return String();
	}
	// The count includes the terminating NUL; the text ends at the first NUL whatever the count.
	const char *text = (const char *)str_buf.ptr();
	const void *nul = memchr(text, 0, p_len);
	return String::utf8(text, nul ? int((const char *)nul - text) : int(p_len));
}

String ResourceLoaderBinary::get_unicode_string() {
	return _read_text(f->get_32(), "string");
}

StringName ResourceLoaderBinary::_get_string() {
	const uint32_t id = f->get_32();
	if (id & NAME_INLINE_BIT) {
		return _read_text(id & ~NAME_INLINE_BIT, "name");
	}
	if (id >= uint32_t(string_map.size())) {
		error = ERR_FILE_CORRUPT;
		ERR_FAIL_V_MSG(StringName(), vformat("Corrupt binary resource file '%s': name index %d is outside the string table of %d names.", local_path, (int64_t)id, string_map.size()));
	}
	return string_map[id];
}

void ResourceLoaderBinary::_advance_padding(uint32_t p_len) {
	const uint32_t extra = 4 - (p_len % 4);
	if (extra < 4) {
		for (uint32_t i = 0; i < extra; i++) {
			f->get_8();
		}
	}
}

String ResourceLoaderBinary::_resolve_dependency_path(const String &p_path) const {
	if (p_path.find("://") != -1 || !p_path.is_relative_path()) {
		return p_path;
	}
	const String joined = res_path.get_base_dir().path_join(p_path);
	ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings ? settings->localize_path(joined) : joined.simplify_path();
}

Error ResourceLoaderBinary::_parse_external_path(Variant &r_v) {
	const String exttype = get_unicode_string();
	String path = get_unicode_string();
	if (error != OK) {
		return error;
	}
	path = _resolve_dependency_path(path);
	if (const String *remapped = remaps.getptr(path)) {
		path = *remapped;
	}
	const Ref<Resource> res = ResourceLoader::load(path, exttype, cache_mode_for_external);
	if (res.is_null()) {
		WARN_PRINT(vformat("Couldn't load resource: %s.", path));
	}
	r_v = res;
	return OK;
}

Error ResourceLoaderBinary::_parse_object(Variant &r_v) {
	const uint32_t kind = f->get_32();
	switch (kind) {
		case REF_NONE:
			return OK;
		case REF_EXTERNAL_PATH:
			return _parse_external_path(r_v);
		case REF_INTERNAL: {
			const uint32_t index = f->get_32();
			String path;
			if (using_named_scene_ids) {
				ERR_FAIL_UNSIGNED_INDEX_V(index, uint32_t(internal_resources.size()), ERR_PARSE_ERROR);
				path = internal_resources[index].path;
			} else {
				path = res_path + "::" + itos(index);
			}
			if (const Ref<Resource> *res = internal_index.getptr(path)) {
				r_v = *res;
			} else {
				WARN_PRINT(vformat("Couldn't load resource (no cache): %s.", path));
				r_v = Variant();
			}
			return OK;
		}
		case REF_EXTERNAL_INDEX: {
			const uint32_t index = f->get_32();
			if (index >= uint32_t(external_resources.size())) {
				WARN_PRINT("Broken external resource! (index out of size)");
				r_v = Variant();
				return OK;
			}
			const ExtResource &ext = external_resources[index];
			if (ext.load_token.is_null()) {
				return OK;
			}
			Error err = OK;
			const Ref<Resource> res = ResourceLoader::_load_complete(*ext.load_token.ptr(), &err);
			if (res.is_valid()) {
				r_v = res;
				return OK;
			}
			if (ResourceLoader::is_cleaning_tasks()) {
				// Shutting down: the dependency was abandoned, not missing.
				return OK;
			}
			if (ResourceLoader::abort_on_missing_resource) {
				error = ERR_FILE_MISSING_DEPENDENCIES;
				ERR_FAIL_V_MSG(error, vformat("Can't load dependency: '%s'.", ext.path));
			}
			ResourceLoader::notify_dependency_error(local_path, ext.path, ext.type);
			return OK;
		}
		default:
			ERR_FAIL_V(ERR_FILE_CORRUPT);
	}
}

Error ResourceLoaderBinary::_parse_node_path(Variant &r_v) {
	Vector<StringName> names;
	Vector<StringName> subnames;
	const uint32_t name_count = f->get_16();
	uint32_t subname_count = f->get_16();
	const bool absolute = subname_count & NODE_PATH_ABSOLUTE_BIT;
	subname_count &= ~uint32_t(NODE_PATH_ABSOLUTE_BIT);
	if (ver_format < FORMAT_VERSION_NODE_PATH_SUBNAMES) {
		subname_count++;
	}
	if (!_check_fits(uint64_t(name_count + subname_count) * 4, "node path")) {
		return error;
	}
	for (uint32_t i = 0; i < name_count; i++) {
		names.push_back(_get_string());
	}
	for (uint32_t i = 0; i < subname_count; i++) {
		subnames.push_back(_get_string());
	}
	if (error != OK) {
		return error;
	}
	r_v = NodePath(names, subnames, absolute);
	return OK;
}

template <typename T>
Error ResourceLoaderBinary::_parse_packed_numbers(uint32_t p_count, int p_scalar_size, Variant &r_v) {
	Vector<T> array;
	if (!_read_packed_raw(array, p_count)) {
		return error;
	}
	// Read in one block; a big-endian file then has each number turned around in place.
	if (f->is_big_endian() && p_scalar_size > 1) {
		swap_bytes_in_place((uint8_t *)array.ptrw(), uint64_t(p_count) * (sizeof(T) / p_scalar_size), p_scalar_size);
	}
	r_v = array;
	return OK;
}

template <typename V>
Error ResourceLoaderBinary::_parse_packed_vectors(uint32_t p_count, Variant &r_v) {
	constexpr int components = sizeof(V) / sizeof(real_t);
	if (!f->real_is_double) {
		return _parse_packed_numbers<V>(p_count, sizeof(real_t), r_v);
	}
	// Double reals are narrowed one by one.
	const uint64_t reals = uint64_t(p_count) * components;
	if (!_check_fits(reals * 8, "packed vector array")) {
		return error;
	}
	Vector<real_t> values;
	for (uint64_t i = 0; i < reals && !f->eof_reached(); i++) {
		values.push_back(f->get_real());
	}
	if (f->eof_reached()) {
		error = ERR_FILE_CORRUPT;
		ERR_FAIL_V_MSG(error, vformat("Premature end of file (EOF): '%s'.", local_path));
	}
	r_v = _vectors_from_reals<V>(values, p_count);
	return OK;
}

Error ResourceLoaderBinary::_parse_packed(uint32_t p_tag, Variant &r_v) {
	const uint32_t len = f->get_32();
	switch (p_tag) {
		case TAG_PACKED_BYTE_ARRAY: {
			const Error err = _parse_packed_numbers<uint8_t>(len, 1, r_v);
			if (err == OK) {
				_advance_padding(len);
			}
			return err;
		}
		case TAG_PACKED_INT32_ARRAY:
			return _parse_packed_numbers<int32_t>(len, 4, r_v);
		case TAG_PACKED_INT64_ARRAY:
			return _parse_packed_numbers<int64_t>(len, 8, r_v);
		case TAG_PACKED_FLOAT32_ARRAY:
			return _parse_packed_numbers<float>(len, 4, r_v);
		case TAG_PACKED_FLOAT64_ARRAY:
			return _parse_packed_numbers<double>(len, 8, r_v);
		case TAG_PACKED_COLOR_ARRAY:
			// Colors are always 32-bit floats, whatever the file's reals are.
			return _parse_packed_numbers<Color>(len, 4, r_v);
		case TAG_PACKED_VECTOR2_ARRAY:
			return _parse_packed_vectors<Vector2>(len, r_v);
		case TAG_PACKED_VECTOR3_ARRAY:
			return _parse_packed_vectors<Vector3>(len, r_v);
		case TAG_PACKED_VECTOR4_ARRAY:
			return _parse_packed_vectors<Vector4>(len, r_v);
		case TAG_PACKED_STRING_ARRAY: {
			// Each string takes at least its 4-byte count.
			if (!_check_fits(uint64_t(len) * 4, "string array")) {
				return error;
			}
			Vector<String> array;
			for (uint32_t i = 0; i < len; i++) {
				array.push_back(get_unicode_string());
				if (error != OK) {
					return error;
				}
			}
			r_v = array;
			return OK;
		}
		default:
			ERR_FAIL_V(ERR_FILE_CORRUPT);
	}
}

Error ResourceLoaderBinary::_parse_container(uint32_t p_tag, Variant &r_v, int p_depth) {
	const uint32_t len = f->get_32() & CONTAINER_COUNT_MASK;
	if (p_tag == TAG_DICTIONARY) {
		// Every key and every value takes at least its 4-byte tag.
		if (!_check_fits(uint64_t(len) * 8, "dictionary")) {
			return error;
		}
		Dictionary d;
		for (uint32_t i = 0; i < len; i++) {
			Variant key;
			Error err = _parse_variant(key, p_depth + 1);
			ERR_FAIL_COND_V_MSG(err, ERR_FILE_CORRUPT, "Error when trying to parse Variant.");
			Variant value;
			err = _parse_variant(value, p_depth + 1);
			ERR_FAIL_COND_V_MSG(err, ERR_FILE_CORRUPT, "Error when trying to parse Variant.");
			d[key] = value;
		}
		r_v = d;
		return OK;
	}
	if (!_check_fits(uint64_t(len) * 4, "array")) {
		return error;
	}
	Array a;
	for (uint32_t i = 0; i < len; i++) {
		Variant value;
		const Error err = _parse_variant(value, p_depth + 1);
		ERR_FAIL_COND_V_MSG(err, ERR_FILE_CORRUPT, "Error when trying to parse Variant.");
		a.push_back(value);
	}
	r_v = a;
	return OK;
}

Error ResourceLoaderBinary::_parse_variant(Variant &r_v, int p_depth) {
	if (p_depth > Variant::MAX_RECURSION_DEPTH) {
		// Nesting this deep only comes from a damaged or hostile file; following it would exhaust
		// the stack.
		error = ERR_FILE_CORRUPT;
		ERR_FAIL_V_MSG(error, vformat("Corrupt binary resource file '%s': values nest deeper than %d levels.", local_path, Variant::MAX_RECURSION_DEPTH));
	}

	const uint32_t tag = f->get_32();
	if (f->eof_reached()) {
		error = ERR_FILE_CORRUPT;
		ERR_FAIL_V_MSG(error, vformat("Premature end of file (EOF): '%s'.", local_path));
	}

	// Scalars are read one by one into locals: the order of reads must not depend on the order in
	// which a constructor's arguments are evaluated.
	real_t r[16];
	auto reals = [&](int p_count) {
		for (int i = 0; i < p_count; i++) {
			r[i] = f->get_real();
		}
	};
	int32_t n[4];
	auto ints = [&](int p_count) {
		for (int i = 0; i < p_count; i++) {
			n[i] = int32_t(f->get_32());
		}
	};

	switch (tag) {
		case TAG_NIL:
			r_v = Variant();
			break;
		case TAG_BOOL:
			r_v = f->get_32() != 0;
			break;
		case TAG_INT:
			r_v = int32_t(f->get_32());
			break;
		case TAG_INT64:
			r_v = int64_t(f->get_64());
			break;
		case TAG_FLOAT:
			r_v = f->get_real();
			break;
		case TAG_DOUBLE:
			r_v = f->get_double();
			break;
		case TAG_STRING:
			r_v = get_unicode_string();
			break;
		case TAG_STRING_NAME:
			r_v = StringName(get_unicode_string());
			break;
		case TAG_VECTOR2:
			reals(2);
			r_v = Vector2(r[0], r[1]);
			break;
		case TAG_VECTOR2I:
			ints(2);
			r_v = Vector2i(n[0], n[1]);
			break;
		case TAG_RECT2:
			reals(4);
			r_v = Rect2(r[0], r[1], r[2], r[3]);
			break;
		case TAG_RECT2I:
			ints(4);
			r_v = Rect2i(n[0], n[1], n[2], n[3]);
			break;
		case TAG_VECTOR3:
			reals(3);
			r_v = Vector3(r[0], r[1], r[2]);
			break;
		case TAG_VECTOR3I:
			ints(3);
			r_v = Vector3i(n[0], n[1], n[2]);
			break;
		case TAG_VECTOR4:
			reals(4);
			r_v = Vector4(r[0], r[1], r[2], r[3]);
			break;
		case TAG_VECTOR4I:
			ints(4);
			r_v = Vector4i(n[0], n[1], n[2], n[3]);
			break;
		case TAG_PLANE:
			reals(4);
			r_v = Plane(Vector3(r[0], r[1], r[2]), r[3]);
			break;
		case TAG_QUATERNION:
			reals(4);
			r_v = Quaternion(r[0], r[1], r[2], r[3]);
			break;
		case TAG_AABB:
			reals(6);
			r_v = AABB(Vector3(r[0], r[1], r[2]), Vector3(r[3], r[4], r[5]));
			break;
		case TAG_BASIS: {
			reals(9);
			Basis b;
			for (int i = 0; i < 9; i++) {
				b.rows[i / 3][i % 3] = r[i];
			}
			r_v = b;
		} break;
		case TAG_TRANSFORM3D: {
			reals(12);
			Transform3D t;
			for (int i = 0; i < 9; i++) {
				t.basis.rows[i / 3][i % 3] = r[i];
			}
			t.origin = Vector3(r[9], r[10], r[11]);
			r_v = t;
		} break;
		case TAG_TRANSFORM2D: {
			reals(6);
			Transform2D t;
			for (int i = 0; i < 3; i++) {
				t.columns[i] = Vector2(r[i * 2], r[i * 2 + 1]);
			}
			r_v = t;
		} break;
		case TAG_PROJECTION: {
			reals(16);
			Projection p;
			for (int i = 0; i < 4; i++) {
				p.columns[i] = Vector4(r[i * 4], r[i * 4 + 1], r[i * 4 + 2], r[i * 4 + 3]);
			}
			r_v = p;
		} break;
		case TAG_COLOR: {
			float c[4];
			for (float &component : c) {
				component = f->get_float();
			}
			r_v = Color(c[0], c[1], c[2], c[3]);
		} break;
		case TAG_NODE_PATH:
			return _parse_node_path(r_v);
		case TAG_RID:
			r_v = int64_t(f->get_32());
			break;
		case TAG_OBJECT:
			return _parse_object(r_v);
		case TAG_CALLABLE:
			r_v = Callable();
			break;
		case TAG_SIGNAL:
			r_v = Signal();
			break;
		case TAG_DICTIONARY:
		case TAG_ARRAY:
			return _parse_container(tag, r_v, p_depth);
		case TAG_PACKED_BYTE_ARRAY:
		case TAG_PACKED_INT32_ARRAY:
		case TAG_PACKED_INT64_ARRAY:
		case TAG_PACKED_FLOAT32_ARRAY:
		case TAG_PACKED_FLOAT64_ARRAY:
		case TAG_PACKED_STRING_ARRAY:
		case TAG_PACKED_VECTOR2_ARRAY:
		case TAG_PACKED_VECTOR3_ARRAY:
		case TAG_PACKED_COLOR_ARRAY:
		case TAG_PACKED_VECTOR4_ARRAY:
			return _parse_packed(tag, r_v);
		default:
			ERR_FAIL_V(ERR_FILE_CORRUPT);
	}
	return error;
}
