// Test support: an importer whose answers are plain fields, for the importer registry and the import loader.
#pragma once

#include "core/io/resource_importer.h"

// Overrides the pure operations only; everything optional keeps the base's answer unless a test
// sets one of the `override_` fields.
class FieldImporter : public ResourceImporter {
	QNCLASS(FieldImporter, ResourceImporter);

public:
	String name;
	Vector<String> extensions;
	String resource_type;
	String save_extension;
	// Negative: the base's answer.
	float override_priority = -1;
	int override_order = -1;
	bool threaded = false;
	String settings_string;
	bool settings_valid = true;
	// Paths asked by are_import_settings_valid, in order.
	mutable Vector<String> validity_asked;

	static Ref<FieldImporter> make(const String &p_name, const Vector<String> &p_extensions, const String &p_type = "Resource", const String &p_save_extension = "res") {
		Ref<FieldImporter> importer;
		importer.instantiate();
		importer->name = p_name;
		importer->extensions = p_extensions;
		importer->resource_type = p_type;
		importer->save_extension = p_save_extension;
		return importer;
	}

	String get_importer_name() const override { return name; }
	String get_visible_name() const override { return name; }
	void get_recognized_extensions(List<String> *p_extensions) const override {
		for (const String &extension : extensions) {
			p_extensions->push_back(extension);
		}
	}
	String get_save_extension() const override { return save_extension; }
	String get_resource_type() const override { return resource_type; }
	void get_import_options(const String &, List<ImportOption> *, int) const override {}
	bool get_option_visibility(const String &, const String &, const HashMap<StringName, Variant> &) const override { return true; }
	Error import(ResourceUID::ID, const String &, const String &, const HashMap<StringName, Variant> &, List<String> *, List<String> *, Variant *) override { return OK; }

	float get_priority() const override { return override_priority < 0 ? ResourceImporter::get_priority() : override_priority; }
	int get_import_order() const override { return override_order < 0 ? ResourceImporter::get_import_order() : override_order; }
	bool can_import_threaded() const override { return threaded; }
	String get_import_settings_string() const override { return settings_string; }
	bool are_import_settings_valid(const String &p_path, const Dictionary &) const override {
		validity_asked.push_back(p_path);
		return settings_valid;
	}
};
