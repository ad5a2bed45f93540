// Fuzz target: the accessors that read a file inside another one: block-compressed files,
// encrypted files (with the magic, under a key of zeros) and ZIP archives mounted as packs.
//
// The first byte picks the reader (its value modulo 3, in that order); the rest is the file. Each
// readable file is read to its end, and compressed files are also read again from a seek.
#include "fuzz/fuzz_support.h"

#include "core/io/file_access_memory.h"
#include "core/io/file_access_pack.h"
#include "core/io/file_access_zip.h"
#include "core/string/string_name.h"

static PackedData *packs = nullptr;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	FileAccess::make_default<FileAccessMemory>(FileAccess::ACCESS_FILESYSTEM);
	packs = memnew(PackedData);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1) {
		return 0;
	}
	const int reader = p_data[0] % 3;
	FileAccessMemory::register_file("/fuzz.bin", fuzz_bytes(p_data + 1, p_size - 1));

	if (reader == 0) {
		Ref<FileAccess> f = FileAccess::open_compressed("/fuzz.bin", FileAccess::READ, FileAccess::COMPRESSION_ZSTD);
		if (f.is_valid()) {
			fuzz_read_through(f);
			f->seek(f->get_length() / 2);
			fuzz_read_through(f);
		}
	} else if (reader == 1) {
		Vector<uint8_t> key;
		key.resize_initialized(32);
		Ref<FileAccess> f = FileAccess::open_encrypted("/fuzz.bin", FileAccess::READ, key);
		if (f.is_valid()) {
			fuzz_read_through(f);
		}
	} else {
		ZipArchive *zip = memnew(ZipArchive);
		if (zip->try_open_pack("/fuzz.bin", false, 0)) {
			for (const String &path : packs->get_file_paths()) {
				FUZZ_CHECK(!path.begins_with("/"));
				Ref<FileAccess> f = FileAccess::open("res://" + path, FileAccess::READ);
				if (f.is_valid()) {
					fuzz_read_through(f);
				}
			}
		}
		packs->clear();
		memdelete(zip);
	}
	return 0;
}
