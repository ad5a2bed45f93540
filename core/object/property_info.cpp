// PropertyInfo and MethodInfo: dictionary forms, reading them back, and the signature hash.
#include "core/object/property_info.h"

#include "core/templates/hashfuncs.h"

PropertyInfo::operator Dictionary() const {
	Dictionary d;
	d["name"] = name;
	d["class_name"] = class_name;
	d["type"] = type;
	d["hint"] = hint;
	d["hint_string"] = hint_string;
	d["usage"] = usage;
	return d;
}

PropertyInfo PropertyInfo::from_dict(const Dictionary &p_dict) {
	PropertyInfo pi;
	if (const Variant *v = p_dict.getptr("type")) {
		pi.type = Variant::Type(int(*v));
	}
	if (const Variant *v = p_dict.getptr("name")) {
		pi.name = *v;
	}
	if (const Variant *v = p_dict.getptr("class_name")) {
		pi.class_name = *v;
	}
	if (const Variant *v = p_dict.getptr("hint")) {
		pi.hint = PropertyHint(int(*v));
	}
	if (const Variant *v = p_dict.getptr("hint_string")) {
		pi.hint_string = *v;
	}
	if (const Variant *v = p_dict.getptr("usage")) {
		pi.usage = uint32_t(*v);
	}
	return pi;
}

MethodInfo::operator Dictionary() const {
	Dictionary d;
	d["name"] = name;
	d["args"] = convert_property_list(arguments);
	Array da;
	for (const Variant &value : default_arguments) {
		da.push_back(value);
	}
	d["default_args"] = da;
	d["flags"] = flags;
	d["id"] = id;
	d["return"] = Dictionary(return_val);
	return d;
}

MethodInfo MethodInfo::from_dict(const Dictionary &p_dict) {
	MethodInfo mi;
	if (const Variant *v = p_dict.getptr("name")) {
		mi.name = *v;
	}
	if (const Variant *v = p_dict.getptr("args")) {
		const Array args = *v;
		for (int i = 0; i < args.size(); i++) {
			mi.arguments.push_back(PropertyInfo::from_dict(args[i]));
		}
	}
	if (const Variant *v = p_dict.getptr("default_args")) {
		const Array defaults = *v;
		for (int i = 0; i < defaults.size(); i++) {
			mi.default_arguments.push_back(defaults[i]);
		}
	}
	if (const Variant *v = p_dict.getptr("return")) {
		mi.return_val = PropertyInfo::from_dict(*v);
	}
	if (const Variant *v = p_dict.getptr("flags")) {
		mi.flags = uint32_t(*v);
	}
	return mi;
}

uint32_t MethodInfo::get_compatibility_hash() const {
	const bool has_return = return_val.type != Variant::NIL || (return_val.usage & PROPERTY_USAGE_NIL_IS_VARIANT);

	uint32_t hash = hash_murmur3_one_32(has_return);
	hash = hash_murmur3_one_32(arguments.size(), hash);
	if (has_return) {
		hash = hash_murmur3_one_32(return_val.type, hash);
		if (return_val.class_name != StringName()) {
			hash = hash_murmur3_one_32(return_val.class_name.hash(), hash);
		}
	}
	for (const PropertyInfo &argument : arguments) {
		hash = hash_murmur3_one_32(argument.type, hash);
		if (argument.class_name != StringName()) {
			hash = hash_murmur3_one_32(argument.class_name.hash(), hash);
		}
	}
	hash = hash_murmur3_one_32(default_arguments.size(), hash);
	for (const Variant &value : default_arguments) {
		hash = hash_murmur3_one_32(value.hash(), hash);
	}
	hash = hash_murmur3_one_32(flags & METHOD_FLAG_CONST ? 1 : 0, hash);
	hash = hash_murmur3_one_32(flags & METHOD_FLAG_VARARG ? 1 : 0, hash);
	return hash_fmix32(hash);
}

namespace {

Array new_dictionary_array() {
	Array array;
	array.set_typed(Variant::DICTIONARY, StringName(), Variant());
	return array;
}

} // namespace

Array convert_property_list(const List<PropertyInfo> *p_list) {
	Array array = new_dictionary_array();
	if (p_list) {
		for (const PropertyInfo &info : *p_list) {
			array.push_back(Dictionary(info));
		}
	}
	return array;
}

Array convert_property_list(const Vector<PropertyInfo> &p_list) {
	Array array = new_dictionary_array();
	for (const PropertyInfo &info : p_list) {
		array.push_back(Dictionary(info));
	}
	return array;
}
