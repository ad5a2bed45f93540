// Fuzz target: the UID cache reader, both the table load and the single-UID lookup.
//
// The input is the whole cache file. The first record's UID (when the file holds 12 bytes past
// the count) is the one the lookup searches for, so the lookup walks real records.
#include "fuzz/fuzz_support.h"

#include "core/io/file_access_memory.h"
#include "core/io/resource_uid.h"

static ResourceUID *uids = nullptr;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	uids = memnew(ResourceUID);
	uids->set_use_path_index(true);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	if (f->open_custom(p_data, p_size) != OK) {
		return 0;
	}
	const Error err = uids->load_from_file(f, true);
	FUZZ_CHECK(err == OK || err == ERR_FILE_CORRUPT);
	if (err == OK) {
		// Every record fits in the file, so a count that loaded cannot exceed what the bytes hold.
		FUZZ_CHECK(uint64_t(uids->get_file_entry_count()) * 12 <= p_size);
	}

	int64_t first_id = 0;
	if (p_size >= 12) {
		for (int i = 7; i >= 0; i--) {
			first_id = (first_id << 8) | p_data[4 + i];
		}
	}
	f->seek(0);
	const String path = ResourceUID::get_path_from_cache(f, uids->id_to_text(first_id & INT64_MAX));
	// A lookup reads no more than the file holds: at most one character per byte.
	FUZZ_CHECK(path.length() <= int64_t(p_size));
	uids->clear();
	return 0;
}
