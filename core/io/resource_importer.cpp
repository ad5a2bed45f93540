// ResourceImporter: the importer base's script-facing part and its one overridable query.
#include "core/io/resource_importer.h"

#include "core/object/class_db.h"
#include "core/object/script_instance.h"

void ResourceImporter::get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies) {
	// provisional: a native extension's implementation is asked after the script once extension
	// virtual calls are wired; scripts answer until then.
	ScriptInstance *instance = get_script_instance();
	if (!instance || !instance->has_method("_get_build_dependencies")) {
		return;
	}
	const Variant path = p_path;
	const Variant *args[] = { &path };
	Callable::CallError error;
	const Variant ret = instance->callp("_get_build_dependencies", args, 1, error);
	if (error.error != Callable::CallError::CALL_OK) {
		return;
	}
	const PackedStringArray dependencies = ret;
	for (const String &dependency : dependencies) {
		r_build_dependencies->insert(dependency);
	}
}

void ResourceImporter::_bind_methods() {
	BIND_ENUM_CONSTANT(IMPORT_ORDER_DEFAULT);
	BIND_ENUM_CONSTANT(IMPORT_ORDER_SCENE);

	MethodInfo method(Variant::PACKED_STRING_ARRAY, "_get_build_dependencies", PropertyInfo(Variant::STRING, "path"));
	method.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST;
	Vector<String> argument_names;
	argument_names.push_back("path");
	ClassDB::add_virtual_method(get_class_static(), method, true, argument_names);
}
