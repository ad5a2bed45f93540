// ResourceFormatSaver: the default answers of a format saver and their script overrides.
#include "core/io/resource_saver.h"

#include "core/object/class_db.h"
#include "core/object/script_instance.h"

Error ResourceFormatSaver::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	const Variant resource = p_resource;
	const Variant path = p_path;
	const Variant flags = p_flags;
	const Variant *args[] = { &resource, &path, &flags };
	Variant ret;
	if (_call_script_override("_save", args, 3, ret)) {
		return Error(int(ret));
	}
	return ERR_METHOD_NOT_FOUND;
}

Error ResourceFormatSaver::set_uid(const String &p_path, ResourceUID::ID p_uid) {
	const Variant path = p_path;
	const Variant uid = p_uid;
	const Variant *args[] = { &path, &uid };
	Variant ret;
	if (_call_script_override("_set_uid", args, 2, ret)) {
		return Error(int(ret));
	}
	return ERR_FILE_UNRECOGNIZED;
}

bool ResourceFormatSaver::recognize(const Ref<Resource> &p_resource) const {
	const Variant resource = p_resource;
	const Variant *args[] = { &resource };
	Variant ret;
	if (_call_script_override("_recognize", args, 1, ret)) {
		return bool(ret);
	}
	return false;
}

void ResourceFormatSaver::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	const Variant resource = p_resource;
	const Variant *args[] = { &resource };
	Variant ret;
	if (!_call_script_override("_get_recognized_extensions", args, 1, ret)) {
		return;
	}
	const PackedStringArray extensions = ret;
	for (const String &extension : extensions) {
		p_extensions->push_back(extension);
	}
}

bool ResourceFormatSaver::recognize_path(const Ref<Resource> &p_resource, const String &p_path) const {
	const Variant resource = p_resource;
	const Variant path = p_path;
	const Variant *args[] = { &resource, &path };
	Variant ret;
	if (_call_script_override("_recognize_path", args, 2, ret)) {
		return bool(ret);
	}

	const String extension = p_path.get_extension();
	List<String> extensions;
	get_recognized_extensions(p_resource, &extensions);
	for (const String &candidate : extensions) {
		if (candidate.nocasecmp_to(extension) == 0) {
			return true;
		}
	}
	return false;
}

void ResourceFormatSaver::_bind_methods() {
	struct Override {
		MethodInfo info;
		bool is_const;
	};
	const PropertyInfo resource(Variant::OBJECT, "resource", PROPERTY_HINT_RESOURCE_TYPE, "Resource");
	const PropertyInfo path(Variant::STRING, "path");
	const PropertyInfo error = GetTypeInfo<Error>::get_class_info();
	const Override overrides[] = {
		{ MethodInfo(error, "_save", resource, path, PropertyInfo(Variant::INT, "flags")), false },
		{ MethodInfo(error, "_set_uid", path, PropertyInfo(Variant::INT, "uid")), false },
		{ MethodInfo(Variant::BOOL, "_recognize", resource), true },
		{ MethodInfo(Variant::PACKED_STRING_ARRAY, "_get_recognized_extensions", resource), true },
		{ MethodInfo(Variant::BOOL, "_recognize_path", resource, path), true },
	};
	for (const Override &entry : overrides) {
		MethodInfo method = entry.info;
		method.flags = entry.is_const ? (METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST) : METHOD_FLAG_VIRTUAL;
		Vector<String> argument_names;
		for (const PropertyInfo &argument : method.arguments) {
			argument_names.push_back(argument.name);
		}
		ClassDB::add_virtual_method(get_class_static(), method, true, argument_names);
	}
}
