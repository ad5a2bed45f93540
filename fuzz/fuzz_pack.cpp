// Fuzz target: the pack reader and the pack accessors over whatever it registered.
//
// The first byte picks how the rest is offered: even, as a pack file on its own; odd, appended to
// another file behind a trailer (the rest's 64-bit length and the magic), as packs travel inside
// executables. Every registered file is then opened and read to its end through FileAccess.
#include "fuzz/fuzz_support.h"

#include "core/io/file_access.h"
#include "core/io/file_access_memory.h"
#include "core/io/file_access_pack.h"
#include "core/string/string_name.h"

#include <cstring>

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
	const bool appended = p_data[0] & 1;
	const uint8_t *pack = p_data + 1;
	const uint64_t pack_size = p_size - 1;

	Vector<uint8_t> file;
	if (appended) {
		const char prefix[] = "an executable's own bytes come first";
		file.resize(int64_t(sizeof(prefix) + pack_size + 12));
		uint8_t *w = file.ptrw();
		memcpy(w, prefix, sizeof(prefix));
		if (pack_size) {
			memcpy(w + sizeof(prefix), pack, pack_size);
		}
		memcpy(w + sizeof(prefix) + pack_size, &pack_size, 8);
		memcpy(w + sizeof(prefix) + pack_size + 8, "QNPC", 4);
	} else {
		file = fuzz_bytes(pack, pack_size);
	}
	FileAccessMemory::register_file("/fuzz.pck", file);

	const Error err = packs->add_pack("/fuzz.pck", false, 0);
	FUZZ_CHECK(err == OK || packs->get_file_paths().is_empty());

	for (const String &path : packs->get_file_paths()) {
		// Entry paths that would leave the project are never registered.
		FUZZ_CHECK(!path.begins_with("/"));
		Ref<FileAccess> f = FileAccess::open("res://" + path, FileAccess::READ);
		if (f.is_valid()) {
			fuzz_read_through(f);
		}
	}
	packs->clear();
	return 0;
}
