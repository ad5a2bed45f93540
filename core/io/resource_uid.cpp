// ResourceUID: the UID table, the "uid://" text form and the creation of new UIDs.
#include "core/io/resource_uid.h"

#include "core/config/project_settings.h"
#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/math/pcg.h"
#include "core/string/vformat.h"

namespace {

// Base 34: the letters a to y, then the digits 0 to 8. The letter z and the digit 9 are never
// written, but the reader accepts them (as 25 and 34) so that hand-typed texts still parse.
const char UID_DIGITS[] = "abcdefghijklmnopqrstuvwxy012345678";
constexpr uint64_t UID_BASE = 34;
constexpr uint64_t UID_BIT_63 = uint64_t(1) << 63;

} // namespace

String ResourceUID::id_to_text(ID p_id) const {
	if (p_id < 0) {
		return "uid://<invalid>";
	}
	// Digits come least significant first and are reversed at the end.
	char digits[16];
	int count = 0;
	uint64_t rest = uint64_t(p_id);
	do {
		digits[count++] = UID_DIGITS[rest % UID_BASE];
		rest /= UID_BASE;
	} while (rest != 0);
	String text = "uid://";
	for (int i = count - 1; i >= 0; i--) {
		text += char32_t(digits[i]);
	}
	return text;
}

ResourceUID::ID ResourceUID::text_to_id(const String &p_text) const {
	return _parse_text(p_text);
}

ResourceUID::ID ResourceUID::_parse_text(const String &p_text) {
	if (!p_text.begins_with("uid://") || p_text == "uid://<invalid>") {
		return INVALID_ID;
	}
	// Overlong texts wrap silently; clearing bit 63 keeps every result a valid UID.
	uint64_t value = 0;
	for (int i = 6; i < p_text.length(); i++) {
		value *= UID_BASE;
		const char32_t c = p_text[i];
		if (c >= 'a' && c <= 'z') {
			value += uint64_t(c - 'a');
		} else if (c >= '0' && c <= '9') {
			value += uint64_t(c - '0' + 25);
		} else {
			return INVALID_ID;
		}
	}
	return ID(value & ~UID_BIT_63);
}

ResourceUID::ID ResourceUID::create_id() {
	MutexLock lock(mutex);
	if (!generator) {
		CryptoCore::RandomGenerator *rng = memnew(CryptoCore::RandomGenerator);
		// A failed seeding shows up as a failed draw below, which is reported there.
		rng->init();
		generator = rng;
	}
	CryptoCore::RandomGenerator *rng = static_cast<CryptoCore::RandomGenerator *>(generator);
	while (true) {
		uint8_t bytes[8];
		const Error err = rng->get_random_bytes(bytes, sizeof(bytes));
		ERR_FAIL_COND_V(err != OK, INVALID_ID);
		uint64_t value = 0;
		for (int i = 7; i >= 0; i--) {
			value = (value << 8) | bytes[i];
		}
		const ID id = ID(value & ~UID_BIT_63);
		if (!unique_ids.has(id)) {
			return id;
		}
	}
}

ResourceUID::ID ResourceUID::create_id_for_path(const String &p_path) {
	String project_name;
	if (ProjectSettings::get_singleton()) {
		project_name = ProjectSettings::get_singleton()->get_setting_with_override("application/config/name");
	}
	// Empty when the file cannot be read, so such files still get a UID from the path alone.
	const String content_md5 = FileAccess::get_md5(p_path);
	// The path counts without case, so a file system that ignores case gives the same UID.
	const uint64_t seed = project_name.hash64() * p_path.to_lower().hash64() * content_md5.hash64();
	pcg32_random_t rng;
	pcg32_srandom_r(&rng, seed, 1442695040888963407ULL);
	while (true) {
		const uint64_t low = pcg32_random_r(&rng);
		const uint64_t high = pcg32_random_r(&rng) & 0x7fffffffu;
		const ID id = ID(low | (high << 32));
		MutexLock lock(mutex);
		if (!unique_ids.has(id)) {
			return id;
		}
	}
}

bool ResourceUID::has_id(ID p_id) const {
	MutexLock lock(mutex);
	return unique_ids.has(p_id);
}

void ResourceUID::add_id(ID p_id, const String &p_path) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(unique_ids.has(p_id));
	Entry entry;
	entry.cs = p_path.utf8();
	if (use_path_index) {
		path_index[entry.cs] = p_id;
	}
	unique_ids[p_id] = entry;
	unsaved_changes = true;
	populated = true;
}

void ResourceUID::set_id(ID p_id, const String &p_path) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!unique_ids.has(p_id));
	const CharString cs = p_path.utf8();
	Entry &entry = unique_ids[p_id];
	if (entry.cs == cs) {
		return;
	}
	entry.cs = cs;
	entry.saved = false;
	// The old path's index entry stays: a file that was renamed may still be asked for by its old path.
	if (use_path_index) {
		path_index[cs] = p_id;
	}
	unsaved_changes = true;
}

String ResourceUID::get_id_path(ID p_id) const {
	ERR_FAIL_COND_V_MSG(p_id == INVALID_ID, String(), "Invalid UID.");
	MutexLock lock(mutex);
	const Entry *entry = unique_ids.getptr(p_id);
	if (!entry && scan_for_uid_on_startup) {
		// The lock is recursive, so the scan may add entries while it is held.
		scan_for_uid_on_startup();
		entry = unique_ids.getptr(p_id);
	}
	if (!entry) {
		// Before anything was loaded or added every UID is unknown; that is not worth a report.
		if (populated) {
			ERR_PRINT(vformat("Unrecognized UID: \"%s\".", id_to_text(p_id)));
		}
		return String();
	}
	return String::utf8(entry->cs.get_data(), (int)entry->cs.length());
}

ResourceUID::ID ResourceUID::get_path_id(const String &p_path) const {
	MutexLock lock(mutex);
	const ID *id = path_index.getptr(p_path.utf8());
	return id ? *id : INVALID_ID;
}

void ResourceUID::remove_id(ID p_id) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!unique_ids.has(p_id));
	if (use_path_index) {
		path_index.erase(unique_ids[p_id].cs);
	}
	// The record stays in the cache file until the next full write.
	unique_ids.erase(p_id);
}

String ResourceUID::uid_to_path(const String &p_uid) {
	ERR_FAIL_NULL_V(singleton, String());
	return singleton->get_id_path(singleton->text_to_id(p_uid));
}

String ResourceUID::path_to_uid(const String &p_path) {
	const ID uid = ResourceLoader::get_resource_uid(p_path);
	if (uid == INVALID_ID || !singleton) {
		return p_path;
	}
	return singleton->id_to_text(uid);
}

String ResourceUID::ensure_path(const String &p_uid_or_path) {
	if (p_uid_or_path.begins_with("uid://")) {
		return uid_to_path(p_uid_or_path);
	}
	return p_uid_or_path;
}

void ResourceUID::clear() {
	MutexLock lock(mutex);
	file_entry_count = 0;
	if (use_path_index) {
		path_index.clear();
	}
	unique_ids.clear();
	unsaved_changes = false;
}

ResourceUID::ResourceUID() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = this;
}

ResourceUID::~ResourceUID() {
	if (generator) {
		memdelete(static_cast<CryptoCore::RandomGenerator *>(generator));
	}
	// Only the registered object lets go of the singleton; a refused second one must not.
	if (singleton == this) {
		singleton = nullptr;
	}
}

void ResourceUID::_bind_methods() {
	ClassDB::bind_method(D_METHOD("id_to_text", "id"), &ResourceUID::id_to_text);
	ClassDB::bind_method(D_METHOD("text_to_id", "text_id"), &ResourceUID::text_to_id);
	ClassDB::bind_method(D_METHOD("create_id"), &ResourceUID::create_id);
	ClassDB::bind_method(D_METHOD("create_id_for_path", "path"), &ResourceUID::create_id_for_path);
	ClassDB::bind_method(D_METHOD("has_id", "id"), &ResourceUID::has_id);
	ClassDB::bind_method(D_METHOD("add_id", "id", "path"), &ResourceUID::add_id);
	ClassDB::bind_method(D_METHOD("set_id", "id", "path"), &ResourceUID::set_id);
	ClassDB::bind_method(D_METHOD("get_id_path", "id"), &ResourceUID::get_id_path);
	ClassDB::bind_method(D_METHOD("remove_id", "id"), &ResourceUID::remove_id);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("uid_to_path", "uid"), &ResourceUID::uid_to_path);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("path_to_uid", "path"), &ResourceUID::path_to_uid);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("ensure_path", "path_or_uid"), &ResourceUID::ensure_path);
	BIND_CONSTANT(INVALID_ID);
}
