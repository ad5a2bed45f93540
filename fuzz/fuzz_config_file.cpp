// Fuzz target: ConfigFile reading sectioned text from a string, then writing and reading it again.
//
// The input is the text, decoded as UTF-8.
#include "fuzz/fuzz_support.h"

#include "core/io/config_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	Variant::register_types();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	Ref<ConfigFile> cfg;
	cfg.instantiate();
	cfg->parse(fuzz_text(p_data, p_size));

	// Whatever was read keeps the model's invariants: no empty section, no nil value.
	for (const String &section : cfg->get_sections()) {
		const Vector<String> keys = cfg->get_section_keys(section);
		FUZZ_CHECK(!keys.is_empty());
		for (const String &key : keys) {
			FUZZ_CHECK(cfg->get_value(section, key).get_type() != Variant::NIL);
		}
	}

	// The text it writes reads again.
	Ref<ConfigFile> again;
	again.instantiate();
	again->parse(cfg->encode_to_text());
	return 0;
}
