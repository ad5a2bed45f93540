// The binary project file "ECFG": a count of (name, encoded value) entries, written and read.
#include "core/config/project_settings.h"

#include "core/io/file_access.h"
#include "core/io/temp_file_save.h"
#include "core/io/marshalls.h"
#include "core/string/vformat.h"

static constexpr uint8_t BINARY_MAGIC[4] = { 'E', 'C', 'F', 'G' };

// One value in the binary encoding: a measuring pass, then the bytes.
static Error _encode_value(const Variant &p_value, bool p_full_objects, Vector<uint8_t> &r_bytes) {
	int len = 0;
	Error err = encode_variant(p_value, nullptr, len, p_full_objects);
	if (err != OK) {
		return err;
	}
	r_bytes.resize(len);
	return encode_variant(p_value, r_bytes.ptrw(), len, p_full_objects);
}

static void _store_name(const Ref<FileAccess> &p_file, const String &p_name) {
	const CharString utf8 = p_name.utf8();
	p_file->store_32(uint32_t(utf8.length()));
	p_file->store_buffer(reinterpret_cast<const uint8_t *>(utf8.get_data()), utf8.length());
}

// A 32-bit byte count and that many bytes; false when they would run past the end of the file.
static bool _read_block(const Ref<FileAccess> &p_file, uint64_t p_length, Vector<uint8_t> &r_bytes) {
	if (p_length - p_file->get_position() < 4) {
		return false;
	}
	const uint32_t len = p_file->get_32();
	if (len > p_length - p_file->get_position() || len > uint32_t(INT32_MAX)) {
		return false;
	}
	r_bytes.resize(len);
	return p_file->get_buffer(r_bytes.ptrw(), len) == len;
}

Error ProjectSettings::_save_settings_binary(const String &p_file, const RBMap<String, List<String>> &p_props, const HashMap<String, Variant> &p_custom, const String &p_custom_features) {
	// Written beside the target and renamed over it when whole, so a failed save keeps the old file.
	const String temp_path = p_file + ".tmp";
	Error err;
	Ref<FileAccess> file = FileAccess::open(temp_path, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(file.is_null(), err, vformat("Couldn't save project.binary at '%s'.", p_file));

	file->store_buffer(BINARY_MAGIC, 4);

	uint32_t count = 0;
	for (const KeyValue<String, List<String>> &section : p_props) {
		count += section.value.size();
	}

	if (!p_custom_features.is_empty()) {
		file->store_32(count + 1);
		_store_name(file, "_custom_features");
		Vector<uint8_t> bytes;
		err = _encode_value(p_custom_features, false, bytes);
		if (err != OK) {
			return finish_temp_file_save(file, temp_path, p_file, err);
		}
		file->store_32(uint32_t(bytes.size()));
		file->store_buffer(bytes.ptr(), bytes.size());
	} else {
		file->store_32(count);
	}

	for (const KeyValue<String, List<String>> &section : p_props) {
		for (const String &key : section.value) {
			const String name = section.key.is_empty() ? key : section.key + "/" + key;
			const Variant *custom = p_custom.getptr(name);
			const Variant value = custom ? *custom : get(name);

			Vector<uint8_t> bytes;
			if (_encode_value(value, true, bytes) != OK) {
				finish_temp_file_save(file, temp_path, p_file, ERR_INVALID_DATA);
				ERR_FAIL_V_MSG(ERR_INVALID_DATA, "Error when trying to encode Variant.");
			}
			_store_name(file, name);
			file->store_32(uint32_t(bytes.size()));
			file->store_buffer(bytes.ptr(), bytes.size());
		}
	}

	return finish_temp_file_save(file, temp_path, p_file, OK);
}

Error ProjectSettings::_load_settings_binary(const String &p_path) {
	Error err;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::READ, &err);
	if (file.is_null()) {
		// Unreported: a missing file tells the caller to try the text form.
		return err != OK ? err : ERR_FILE_CANT_OPEN;
	}

	uint8_t magic[4] = {};
	file->get_buffer(magic, 4);
	ERR_FAIL_COND_V_MSG(memcmp(magic, BINARY_MAGIC, 4) != 0, ERR_FILE_CORRUPT, "Corrupted header in binary project.binary (not ECFG).");

	// Lengths are checked against what is left of the file before anything is allocated: the
	// format has no checksum, and a damaged count or length must not read on or allocate blindly.
	const uint64_t length = file->get_length();
	const uint32_t count = file->get_32();
	bool truncated = false;
	for (uint32_t i = 0; i < count && !truncated; i++) {
		Vector<uint8_t> name_bytes;
		Vector<uint8_t> value_bytes;
		truncated = !_read_block(file, length, name_bytes) || !_read_block(file, length, value_bytes);
		if (truncated) {
			break;
		}
		const String name = String::utf8(reinterpret_cast<const char *>(name_bytes.ptr()), name_bytes.size());
		Variant value;
		if (decode_variant(value, value_bytes.ptr(), value_bytes.size(), nullptr, true) != OK) {
			ERR_PRINT(vformat("Error decoding property: '%s'.", name));
			continue;
		}
		set(name, value);
	}
	ERR_FAIL_COND_V_MSG(truncated, ERR_FILE_CORRUPT, vformat("Truncated binary project file '%s': its entries run past the end of the file.", p_path));
	return OK;
}
