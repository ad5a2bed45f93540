// FileAccess: whole-file readers and the per-path queries that ask a short-lived accessor once.
#include "core/io/file_access.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_pack.h"
#include "core/string/vformat.h"

PackedByteArray FileAccess::get_file_as_bytes(const String &p_path, Error *r_error) {
	Ref<FileAccess> f = FileAccess::open(p_path, READ, r_error);
	if (f.is_null()) {
		if (r_error) {
			// The caller has the error and reports it as it sees fit.
			return PackedByteArray();
		}
		ERR_FAIL_V_MSG(Vector<uint8_t>(), vformat("Can't open file from path '%s'.", p_path));
	}

	PackedByteArray data;
	const uint64_t len = f->get_length();
	data.reserve(len);
	data.resize(len);
	const uint64_t got = f->get_buffer(data.ptrw(), len);
	if (got < len) {
		data.resize(got);
	}
	return data;
}

String FileAccess::get_file_as_string(const String &p_path, Error *r_error) {
	Error err = OK;
	const PackedByteArray array = get_file_as_bytes(p_path, &err);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		if (r_error) {
			return String();
		}
		ERR_FAIL_V_MSG(String(), vformat("Can't get file as string from path '%s'.", p_path));
	}

	String ret;
	ret.append_utf8(reinterpret_cast<const char *>(array.ptr()), array.size());
	return ret;
}

// Every per-path query makes an accessor for the path without opening it. The report names the
// failure value as the query returns it.
#define FILE_ACCESS_FOR_PATH(m_path, m_retval)                                             \
	Ref<FileAccess> fa = create_for_path(m_path);                                          \
	ERR_FAIL_COND_V_MSG(fa.is_null(), m_retval, vformat("Cannot create FileAccess for path '%s'.", m_path))

// Files inside packs have no times of their own.
static bool _is_packed(const String &p_file) {
	const PackedData *packs = PackedData::get_singleton();
	return packs && !packs->is_disabled() && packs->has_packed_file(p_file);
}

uint64_t FileAccess::get_modified_time(const String &p_file) {
	if (_is_packed(p_file)) {
		return 0;
	}
	FILE_ACCESS_FOR_PATH(p_file, 0);
	return fa->_get_modified_time(p_file);
}

uint64_t FileAccess::get_access_time(const String &p_file) {
	if (_is_packed(p_file)) {
		return 0;
	}
	FILE_ACCESS_FOR_PATH(p_file, 0);
	return fa->_get_access_time(p_file);
}

int64_t FileAccess::get_size(const String &p_file) {
	FILE_ACCESS_FOR_PATH(p_file, -1);
	return fa->_get_size(p_file);
}

BitField<FileAccess::UnixPermissionFlags> FileAccess::get_unix_permissions(const String &p_file) {
	FILE_ACCESS_FOR_PATH(p_file, 0);
	return fa->_get_unix_permissions(p_file);
}

Error FileAccess::set_unix_permissions(const String &p_file, BitField<UnixPermissionFlags> p_permissions) {
	FILE_ACCESS_FOR_PATH(p_file, ERR_CANT_CREATE);
	return fa->_set_unix_permissions(p_file, p_permissions);
}

bool FileAccess::get_hidden_attribute(const String &p_file) {
	FILE_ACCESS_FOR_PATH(p_file, false);
	return fa->_get_hidden_attribute(p_file);
}

Error FileAccess::set_hidden_attribute(const String &p_file, bool p_hidden) {
	FILE_ACCESS_FOR_PATH(p_file, ERR_CANT_CREATE);
	return fa->_set_hidden_attribute(p_file, p_hidden);
}

bool FileAccess::get_read_only_attribute(const String &p_file) {
	FILE_ACCESS_FOR_PATH(p_file, false);
	return fa->_get_read_only_attribute(p_file);
}

Error FileAccess::set_read_only_attribute(const String &p_file, bool p_ro) {
	FILE_ACCESS_FOR_PATH(p_file, ERR_CANT_CREATE);
	return fa->_set_read_only_attribute(p_file, p_ro);
}

PackedByteArray FileAccess::get_extended_attribute(const String &p_file, const String &p_attribute_name) {
	FILE_ACCESS_FOR_PATH(p_file, PackedByteArray());
	return fa->_get_extended_attribute(p_file, p_attribute_name);
}

String FileAccess::get_extended_attribute_string(const String &p_file, const String &p_attribute_name) {
	FILE_ACCESS_FOR_PATH(p_file, String());
	const PackedByteArray data = fa->_get_extended_attribute(p_file, p_attribute_name);
	String ret;
	if (!data.is_empty()) {
		ret.append_utf8(reinterpret_cast<const char *>(data.ptr()), data.size());
	}
	return ret;
}

Error FileAccess::set_extended_attribute(const String &p_file, const String &p_attribute_name, const PackedByteArray &p_data) {
	FILE_ACCESS_FOR_PATH(p_file, ERR_CANT_CREATE);
	return fa->_set_extended_attribute(p_file, p_attribute_name, p_data);
}

Error FileAccess::set_extended_attribute_string(const String &p_file, const String &p_attribute_name, const String &p_data) {
	FILE_ACCESS_FOR_PATH(p_file, ERR_CANT_CREATE);
	PackedByteArray data;
	if (!p_data.is_empty()) {
		// The stored value ends with a zero byte, as C readers of the attribute expect.
		const CharString cs = p_data.utf8();
		data.resize(cs.length() + 1);
		memcpy(data.ptrw(), cs.get_data(), cs.length() + 1);
	}
	return fa->_set_extended_attribute(p_file, p_attribute_name, data);
}

Error FileAccess::remove_extended_attribute(const String &p_file, const String &p_attribute_name) {
	FILE_ACCESS_FOR_PATH(p_file, ERR_CANT_CREATE);
	return fa->_remove_extended_attribute(p_file, p_attribute_name);
}

PackedStringArray FileAccess::get_extended_attributes_list(const String &p_file) {
	FILE_ACCESS_FOR_PATH(p_file, PackedStringArray());
	return fa->_get_extended_attributes_list(p_file);
}
