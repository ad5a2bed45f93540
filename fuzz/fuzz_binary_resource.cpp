// Fuzz target: the binary resource reader, loading a whole file and answering the queries that read
// part of one.
//
// The input is the whole ".res" file, read from memory. Every class name builds a placeholder, so
// the records of any file are read property by property; the cache is bypassed, so runs stay
// independent.
#include "fuzz/fuzz_support.h"

#include "core/io/file_access_memory.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_format_binary.h"
#include "core/object/class_db.h"
#include "core/templates/hash_set.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	Variant::register_types();
	ClassDB::register_class<Resource>();
	ClassDB::register_class<MissingResource>();
	ResourceLoader::create_missing_resources_if_class_unavailable = true;
	ResourceLoader::abort_on_missing_resource = false;
	return 0;
}

static Ref<FileAccess> open_input(const uint8_t *p_data, size_t p_size) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	if (f->open_custom(p_data, p_size) != OK) {
		return Ref<FileAccess>();
	}
	return f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	{
		Ref<FileAccess> f = open_input(p_data, p_size);
		if (f.is_null()) {
			return 0;
		}
		ResourceLoaderBinary loader;
		loader.set_local_path("res://fuzz.res");
		loader.set_cache_mode(ResourceFormatLoader::CACHE_MODE_IGNORE);
		loader.open(f);
		const Error err = loader.load();
		FUZZ_CHECK(err == OK || err == ERR_FILE_CORRUPT || err == ERR_FILE_EOF || err == ERR_FILE_UNRECOGNIZED || err == ERR_PARSE_ERROR);
		FUZZ_CHECK((err == OK) == loader.get_resource().is_valid());
	}
	{
		ResourceLoaderBinary loader;
		loader.set_local_path("res://fuzz.res");
		const String type = loader.recognize(open_input(p_data, p_size));
		// A class name is read from the file: it can hold no more characters than the file has bytes.
		FUZZ_CHECK(uint64_t(type.length()) <= p_size);
	}
	{
		ResourceLoaderBinary loader;
		loader.set_local_path("res://fuzz.res");
		List<String> deps;
		loader.get_dependencies(open_input(p_data, p_size), &deps, true);
		// Each entry takes at least 8 bytes of the file.
		FUZZ_CHECK(uint64_t(deps.size()) * 8 <= p_size);
	}
	{
		ResourceLoaderBinary loader;
		loader.set_local_path("res://fuzz.res");
		HashSet<StringName> classes;
		loader.get_classes_used(open_input(p_data, p_size), &classes);
	}
	return 0;
}
