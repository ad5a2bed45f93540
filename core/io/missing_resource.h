// MissingResource: stands in for a resource whose class is not available, keeping its class name and properties.
#pragma once

#include "core/io/resource.h"

// The loaders create one for a class the running program lacks, so that loading and saving again
// keeps the resource intact: the savers write it back under `original_class` with the recorded
// properties. While recording, every assignment is kept; afterwards only recorded names change.
class MissingResource : public Resource {
	QNCLASS(MissingResource, Resource);

	// Insertion-ordered: properties are listed and saved in the order the file gave them.
	HashMap<StringName, Variant> properties;
	String original_class;
	bool recording_properties = false;

protected:
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;
	// The base copy sets the recorded properties on a placeholder that is not recording, which
	// would drop them all: the copy takes the class name and the recorded values here.
	Ref<Resource> _duplicate(const DuplicateParams &p_params) const override;

	static void _bind_methods();

public:
	void set_original_class(const String &p_name) { original_class = p_name; }
	String get_original_class() const { return original_class; }
	void set_recording_properties(bool p_enable) { recording_properties = p_enable; }
	bool is_recording_properties() const { return recording_properties; }

	String get_save_class() const override { return original_class; }
};
