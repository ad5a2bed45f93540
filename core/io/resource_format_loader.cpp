// ResourceFormatLoader: the default answers of a format and their script overrides.
#include "core/io/resource_format_loader.h"

#include "core/io/file_access.h"
#include "core/object/class_db.h"
#include "core/object/script_instance.h"
#include "core/variant/dictionary.h"

#include <atomic>

bool ResourceFormatLoader::_has_override(const StringName &p_method) const {
	// provisional: a native extension's implementation is found through the object's virtual
	// lookup once extension virtual calls are wired; scripts answer until then.
	const ScriptInstance *instance = get_script_instance();
	return instance && instance->has_method(p_method);
}

Ref<Resource> ResourceFormatLoader::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float * /*r_progress*/, CacheMode p_cache_mode) {
	const Variant path = p_path;
	const Variant original = p_original_path;
	const Variant sub_threads = p_use_sub_threads;
	const Variant mode = (int)p_cache_mode;
	const Variant *args[4] = { &path, &original, &sub_threads, &mode };
	Variant ret;
	if (!_call_script_override("_load", args, 4, ret)) {
		// A required method: said once per process, however many loads meet it.
		static std::atomic<bool> reported{ false };
		_report_required_virtual_once(reported, "_load", "_qnvirtual__load_call", __FILE__, __LINE__);
		return Ref<Resource>();
	}
	if (ret.get_type() == Variant::INT) {
		if (r_error) {
			*r_error = (Error)(int)ret;
		}
		return Ref<Resource>();
	}
	if (r_error) {
		*r_error = OK;
	}
	return ret;
}

bool ResourceFormatLoader::exists(const String &p_path) const {
	const Variant path = p_path;
	const Variant *args[1] = { &path };
	Variant ret;
	if (_call_script_override("_exists", args, 1, ret)) {
		return ret;
	}
	return FileAccess::exists(p_path);
}

void ResourceFormatLoader::get_recognized_extensions(List<String> *r_extensions) const {
	Variant ret;
	if (_call_script_override("_get_recognized_extensions", nullptr, 0, ret)) {
		const PackedStringArray extensions = ret;
		for (const String &extension : extensions) {
			r_extensions->push_back(extension);
		}
	}
}

void ResourceFormatLoader::get_recognized_extensions_for_type(const String &p_type, List<String> *r_extensions) const {
	if (p_type.is_empty() || handles_type(p_type)) {
		get_recognized_extensions(r_extensions);
	}
}

bool ResourceFormatLoader::recognize_path(const String &p_path, const String &p_for_type) const {
	const Variant path = p_path;
	const Variant type = StringName(p_for_type);
	const Variant *args[2] = { &path, &type };
	Variant ret;
	if (_call_script_override("_recognize_path", args, 2, ret)) {
		return ret;
	}

	List<String> extensions;
	if (p_for_type.is_empty()) {
		get_recognized_extensions(&extensions);
	} else {
		get_recognized_extensions_for_type(p_for_type, &extensions);
	}
	// Compared as a suffix rather than through get_extension(), so that an extension holding dots
	// itself (tar.gz) matches too.
	for (const String &extension : extensions) {
		const String dotted = extension.begins_with(".") ? extension : "." + extension;
		if (p_path.length() >= dotted.length() && p_path.right(dotted.length()).nocasecmp_to(dotted) == 0) {
			return true;
		}
	}
	return false;
}

bool ResourceFormatLoader::handles_type(const String &p_type) const {
	const Variant type = StringName(p_type);
	const Variant *args[1] = { &type };
	Variant ret;
	if (_call_script_override("_handles_type", args, 1, ret)) {
		return ret;
	}
	return false;
}

void ResourceFormatLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	const Variant path = p_path;
	const Variant *args[1] = { &path };
	Variant ret;
	if (_call_script_override("_get_classes_used", args, 1, ret)) {
		const PackedStringArray classes = ret;
		for (const String &name : classes) {
			r_classes->insert(name);
		}
		return;
	}
	const String type = get_resource_type(p_path);
	if (!type.is_empty()) {
		r_classes->insert(type);
	}
}

String ResourceFormatLoader::get_resource_type(const String &p_path) const {
	const Variant path = p_path;
	const Variant *args[1] = { &path };
	Variant ret;
	if (_call_script_override("_get_resource_type", args, 1, ret)) {
		return ret;
	}
	return String();
}

String ResourceFormatLoader::get_resource_script_class(const String &p_path) const {
	const Variant path = p_path;
	const Variant *args[1] = { &path };
	Variant ret;
	if (_call_script_override("_get_resource_script_class", args, 1, ret)) {
		return ret;
	}
	return String();
}

ResourceUID::ID ResourceFormatLoader::get_resource_uid(const String &p_path) const {
	if (has_custom_uid_support()) {
		const Variant path = p_path;
		const Variant *args[1] = { &path };
		Variant ret;
		if (_call_script_override("_get_resource_uid", args, 1, ret)) {
			return (int64_t)ret;
		}
		return ResourceUID::INVALID_ID;
	}

	const Ref<FileAccess> file = FileAccess::open(p_path + ".uid", FileAccess::READ);
	if (file.is_null()) {
		return ResourceUID::INVALID_ID;
	}
	const ResourceUID *uids = ResourceUID::get_singleton();
	return uids ? uids->text_to_id(file->get_line()) : ResourceUID::INVALID_ID;
}

bool ResourceFormatLoader::has_custom_uid_support() const {
	return _has_override("_get_resource_uid");
}

void ResourceFormatLoader::get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types) {
	const Variant path = p_path;
	const Variant add_types = p_add_types;
	const Variant *args[2] = { &path, &add_types };
	Variant ret;
	if (_call_script_override("_get_dependencies", args, 2, ret)) {
		const PackedStringArray dependencies = ret;
		for (const String &dependency : dependencies) {
			r_dependencies->push_back(dependency);
		}
	}
}

Error ResourceFormatLoader::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	Dictionary renames;
	for (const KeyValue<String, String> &E : p_map) {
		renames[E.key] = E.value;
	}
	const Variant path = p_path;
	const Variant map = renames;
	const Variant *args[2] = { &path, &map };
	Variant ret;
	if (_call_script_override("_rename_dependencies", args, 2, ret)) {
		return (Error)(int)ret;
	}
	return OK;
}

namespace {

void add_override(const StringName &p_class, const MethodInfo &p_signature, const char *p_arg_a = nullptr, const char *p_arg_b = nullptr, const char *p_arg_c = nullptr, const char *p_arg_d = nullptr) {
	MethodInfo mi = p_signature;
	mi.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | (p_signature.flags & METHOD_FLAG_VIRTUAL_REQUIRED);
	Vector<String> names;
	for (const char *name : { p_arg_a, p_arg_b, p_arg_c, p_arg_d }) {
		if (name) {
			names.push_back(name);
		}
	}
	ClassDB::add_virtual_method(p_class, mi, true, names);
}

} // namespace

void ResourceFormatLoader::_bind_methods() {
	const StringName cls = get_class_static();
	add_override(cls, MethodInfo(Variant::PACKED_STRING_ARRAY, "_get_recognized_extensions"));
	add_override(cls, MethodInfo(Variant::BOOL, "_recognize_path", PropertyInfo(Variant::STRING, "path"), PropertyInfo(Variant::STRING_NAME, "type")), "path", "type");
	add_override(cls, MethodInfo(Variant::BOOL, "_handles_type", PropertyInfo(Variant::STRING_NAME, "type")), "type");
	add_override(cls, MethodInfo(Variant::STRING, "_get_resource_type", PropertyInfo(Variant::STRING, "path")), "path");
	add_override(cls, MethodInfo(Variant::STRING, "_get_resource_script_class", PropertyInfo(Variant::STRING, "path")), "path");
	add_override(cls, MethodInfo(Variant::INT, "_get_resource_uid", PropertyInfo(Variant::STRING, "path")), "path");
	add_override(cls, MethodInfo(Variant::PACKED_STRING_ARRAY, "_get_dependencies", PropertyInfo(Variant::STRING, "path"), PropertyInfo(Variant::BOOL, "add_types")), "path", "add_types");
	add_override(cls, MethodInfo(Variant::INT, "_rename_dependencies", PropertyInfo(Variant::STRING, "path"), PropertyInfo(Variant::DICTIONARY, "renames")), "path", "renames");
	add_override(cls, MethodInfo(Variant::BOOL, "_exists", PropertyInfo(Variant::STRING, "path")), "path");
	add_override(cls, MethodInfo(Variant::PACKED_STRING_ARRAY, "_get_classes_used", PropertyInfo(Variant::STRING, "path")), "path");
	{
		MethodInfo load_info(Variant::NIL, "_load", PropertyInfo(Variant::STRING, "path"), PropertyInfo(Variant::STRING, "original_path"), PropertyInfo(Variant::BOOL, "use_sub_threads"), PropertyInfo(Variant::INT, "cache_mode"));
		load_info.return_val.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		load_info.flags = METHOD_FLAG_VIRTUAL_REQUIRED;
		add_override(cls, load_info, "path", "original_path", "use_sub_threads", "cache_mode");
	}

	BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE);
	BIND_ENUM_CONSTANT(CACHE_MODE_REUSE);
	BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE);
	BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE_DEEP);
	BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE_DEEP);
}
