// Fuzz target: the project file readers, text and binary ("ECFG"), each into a registry of its own.
//
// The first byte picks the reader: bit 0 clear, the text form; set, the binary form. The rest is
// the file. Whatever was read must leave the autoload registry consistent.
#include "fuzz/fuzz_support.h"

#include "core/config/project_settings.h"
#include "core/io/file_access_memory.h"
#include "core/io/marshalls.h"
#include "core/object/class_db.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	Variant::register_types();
	// Only counted classes can be created, so every object a value makes goes with the value.
	ClassDB::register_class<RefCounted>();
	ClassDB::register_class<EncodedObjectAsID>();
	FileAccess::make_default<FileAccessMemory>(FileAccess::ACCESS_FILESYSTEM);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1 || p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const bool binary = p_data[0] & 1;
	const String path = binary ? "project.binary" : "project.quarn";
	FileAccessMemory::register_file(path, fuzz_bytes(p_data + 1, p_size - 1));

	ProjectSettings *settings = memnew(ProjectSettings(path));
	for (const KeyValue<StringName, ProjectSettings::AutoloadInfo> &E : settings->get_autoload_list()) {
		FUZZ_CHECK(E.key != StringName());
		FUZZ_CHECK(E.value.name == E.key);
	}
	for (const KeyValue<StringName, String> &E : settings->get_global_groups_list()) {
		FUZZ_CHECK(E.key != StringName());
	}
	memdelete(settings);
	return 0;
}
