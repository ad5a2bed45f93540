// Fuzz target: the ".import" side-file reader, through every query of the import loader.
//
// The input is the whole side file of the source res://fuzz.png.
#include "fuzz/fuzz_support.h"

#include "core/io/file_access_memory.h"
#include "core/io/resource_importer.h"
#include "core/variant/variant.h"

static Ref<ResourceFormatImporter> importer;
static ResourceUID *uids = nullptr;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	Variant::register_types();
	FileAccess::make_default<FileAccessMemory>(FileAccess::ACCESS_RESOURCES);
	uids = memnew(ResourceUID);
	importer.instantiate();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const String source = "res://fuzz.png";
	FileAccessMemory::register_file(source + ".import", fuzz_bytes(p_data, p_size));

	StringName type;
	ResourceUID::ID uid = 0;
	String group;
	const Error err = importer->get_resource_import_info(source, type, uid, group);
	if (err != OK) {
		FUZZ_CHECK(type == StringName() && uid == ResourceUID::INVALID_ID && group.is_empty());
	}

	// Every path the reader can choose is one of the file's path entries, which cannot outnumber
	// its bytes.
	List<String> paths;
	importer->get_internal_resource_path_list(source, &paths);
	FUZZ_CHECK(uint64_t(paths.size()) <= p_size);
	const String chosen = importer->get_internal_resource_path(source);
	const Variant metadata = importer->get_resource_metadata(source);
	const bool editor_variant = metadata.get_type() == Variant::DICTIONARY && Dictionary(metadata).has("has_editor_variant");
	if (!chosen.is_empty() && !editor_variant) {
		FUZZ_CHECK(paths.find(chosen) != nullptr);
	}

	importer->is_import_valid(source);
	importer->get_import_group_file(source);
	importer->are_import_settings_valid(source);
	int order = 0;
	bool threads = false;
	String importer_name;
	importer->get_import_order_threads_and_importer(source, order, threads, importer_name);
	Error load_error = OK;
	importer->load_internal(source, &load_error, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE, true);
	return 0;
}
