// Fuzz target: node paths parsed from text, with the derived paths made from them.
#include "fuzz/fuzz_support.h"

#include "core/string/node_path.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const String text = fuzz_text(p_data, p_size);
	const NodePath path(text);

	// Names are never empty and never hold the separators they were cut at.
	for (int i = 0; i < path.get_name_count(); i++) {
		const String name = path.get_name(i);
		FUZZ_CHECK(!name.is_empty());
		for (int k = 0; k < name.length(); k++) {
			FUZZ_CHECK(name[k] != '/' && name[k] != ':');
		}
	}
	for (int i = 0; i < path.get_subname_count(); i++) {
		const String subname = path.get_subname(i);
		FUZZ_CHECK(!subname.is_empty());
		for (int k = 0; k < subname.length(); k++) {
			FUZZ_CHECK(subname[k] != ':');
		}
	}

	// The text form parses back to an equal path with the same hash.
	const String written = path;
	const NodePath reparsed(written);
	FUZZ_CHECK(reparsed == path);
	FUZZ_CHECK(reparsed.hash() == path.hash());
	FUZZ_CHECK(String(reparsed) == written);

	// The derived paths: none may fail on any parsed path.
	FUZZ_CHECK(path.slice(0) == path);
	const int cut = (int)(p_size % 7) - 3;
	path.slice(cut);
	path.slice(-cut, cut);
	NodePath property = path.get_as_property_path();
	FUZZ_CHECK(property.get_name_count() == 0);
	const NodePath simple = path.simplified();
	FUZZ_CHECK(simple.simplified() == simple);
	if (path.is_absolute()) {
		const NodePath self = path.rel_path_to(path);
		FUZZ_CHECK(self.get_name_count() == 1);
		NodePath(String("/root")).rel_path_to(path);
	}
	// Last, as it changes the record that path shares.
	NodePath copy = path;
	copy.prepend_period();
	copy.simplify();
	return 0;
}
