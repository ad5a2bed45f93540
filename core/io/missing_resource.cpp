// MissingResource: records the properties a file assigns to a resource of an unavailable class.
#include "core/io/missing_resource.h"

#include "core/object/class_db.h"

bool MissingResource::_set(const StringName &p_name, const Variant &p_value) {
	if (recording_properties) {
		properties.insert(p_name, p_value);
		return true;
	}
	// Not recording: the recorded values stay editable, but no new name is taken in.
	Variant *value = properties.getptr(p_name);
	if (!value) {
		return false;
	}
	*value = p_value;
	return true;
}

bool MissingResource::_get(const StringName &p_name, Variant &r_ret) const {
	const Variant *value = properties.getptr(p_name);
	if (!value) {
		return false;
	}
	r_ret = *value;
	return true;
}

void MissingResource::_get_property_list(List<PropertyInfo> *p_list) const {
	for (const KeyValue<StringName, Variant> &E : properties) {
		p_list->push_back(PropertyInfo(E.value.get_type(), E.key, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT));
	}
}

Ref<Resource> MissingResource::_duplicate(const DuplicateParams &p_params) const {
	const Ref<MissingResource> copy = Resource::_duplicate(p_params);
	if (copy.is_null()) {
		return copy;
	}
	copy->original_class = original_class;
	copy->recording_properties = recording_properties;
	for (const KeyValue<StringName, Variant> &E : properties) {
		copy->properties.insert(E.key, _duplicate_recursive(E.value, p_params, PROPERTY_USAGE_DEFAULT));
	}
	return copy;
}

void MissingResource::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_original_class", "name"), &MissingResource::set_original_class);
	ClassDB::bind_method(D_METHOD("get_original_class"), &MissingResource::get_original_class);
	ClassDB::bind_method(D_METHOD("set_recording_properties", "enable"), &MissingResource::set_recording_properties);
	ClassDB::bind_method(D_METHOD("is_recording_properties"), &MissingResource::is_recording_properties);

	ADD_PROPERTY(PropertyInfo(Variant::STRING, "original_class", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_original_class", "get_original_class");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "recording_properties", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_recording_properties", "is_recording_properties");
}
