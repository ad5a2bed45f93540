// Fuzz target: the ".qnextension" configuration reader, without opening any library.
//
// The input is the text of the file. It is parsed, checked for its required keys and version
// bounds, and the library and dependency choice runs over it with a fixed set of host tags.
#include "fuzz/fuzz_support.h"

#include "core/extension/qnextension_library_loader.h"

static bool fuzz_host(const String &p_tag, void *) {
	return p_tag == "macos" || p_tag == "x86_64" || p_tag == "64";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Ref<ConfigFile> config;
	config.instantiate();
	if (config->parse(fuzz_text(p_data, p_size)) != OK) {
		return 0;
	}
	const String path = "res://fuzz/demo.qnextension";
	const Error err = QNExtensionLibraryLoader::check_configuration(path, config);
	FUZZ_CHECK(err == OK || err == ERR_INVALID_DATA);

	Vector<String> tags;
	// The autodetect search reads folders; a configuration that asks for it is left out, as no
	// folder of the fuzzing host belongs to the input.
	if (!config->has_section_key("configuration", "autodetect_library_prefix")) {
		const String library = QNExtensionLibraryLoader::find_extension_library(path, config, &fuzz_host, nullptr, &tags);
		// The chosen key's tags come with a library and only with one.
		FUZZ_CHECK(library.is_empty() == tags.is_empty());
	}
	QNExtensionLibraryLoader::find_extension_dependencies(path, config, &fuzz_host);
	return 0;
}
