// Resource's script-facing interface: its bound methods, enum, signals, properties and overridable virtuals.
#include "core/io/resource.h"

#include "core/object/class_db.h"

void Resource::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_path", "path"), &Resource::_set_path);
	ClassDB::bind_method(D_METHOD("take_over_path", "path"), &Resource::_take_over_path);
	ClassDB::bind_method(D_METHOD("get_path"), &Resource::get_path);
	ClassDB::bind_method(D_METHOD("set_path_cache", "path"), &Resource::set_path_cache);
	ClassDB::bind_method(D_METHOD("set_name", "name"), &Resource::set_name);
	ClassDB::bind_method(D_METHOD("get_name"), &Resource::get_name);
	ClassDB::bind_method(D_METHOD("get_rid"), &Resource::get_rid);
	ClassDB::bind_method(D_METHOD("set_local_to_scene", "enable"), &Resource::set_local_to_scene);
	ClassDB::bind_method(D_METHOD("is_local_to_scene"), &Resource::is_local_to_scene);
	// provisional: "get_local_scene" (returning Node) is bound here, between is_local_to_scene
	// and setup_local_to_scene, once the Node class exists.
	ClassDB::bind_method(D_METHOD("setup_local_to_scene"), &Resource::setup_local_to_scene);
	ClassDB::bind_method(D_METHOD("reset_state"), &Resource::reset_state);
	ClassDB::bind_method(D_METHOD("set_id_for_path", "path", "id"), &Resource::set_id_for_path);
	ClassDB::bind_method(D_METHOD("get_id_for_path", "path"), &Resource::get_id_for_path);
	ClassDB::bind_method(D_METHOD("is_built_in"), &Resource::is_built_in);
	ClassDB::bind_static_method(get_class_static(), D_METHOD("generate_scene_unique_id"), &Resource::generate_scene_unique_id);
	ClassDB::bind_method(D_METHOD("set_scene_unique_id", "id"), &Resource::set_scene_unique_id);
	ClassDB::bind_method(D_METHOD("get_scene_unique_id"), &Resource::get_scene_unique_id);
	ClassDB::bind_method(D_METHOD("emit_changed"), &Resource::emit_changed);
	ClassDB::bind_method(D_METHOD("duplicate", "deep"), &Resource::duplicate, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("duplicate_deep", "deep_subresources_mode"), &Resource::_duplicate_deep_bind, DEFVAL(DEEP_DUPLICATE_INTERNAL));

	BIND_ENUM_CONSTANT(DEEP_DUPLICATE_NONE);
	BIND_ENUM_CONSTANT(DEEP_DUPLICATE_INTERNAL);
	BIND_ENUM_CONSTANT(DEEP_DUPLICATE_ALL);

	ADD_SIGNAL(MethodInfo("changed"));
	ADD_SIGNAL(MethodInfo("setup_local_to_scene_requested"));

	ADD_GROUP("Resource", "resource_");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "resource_local_to_scene"), "set_local_to_scene", "is_local_to_scene");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_path", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_path", "get_path");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_name"), "set_name", "get_name");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_scene_unique_id", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_scene_unique_id", "get_scene_unique_id");

	{
		MethodInfo mi("_setup_local_to_scene");
		mi.flags = METHOD_FLAG_VIRTUAL;
		ClassDB::add_virtual_method(get_class_static(), mi);
	}
	{
		MethodInfo mi("_get_rid");
		mi.return_val = PropertyInfo(Variant::RID, "");
		mi.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST;
		ClassDB::add_virtual_method(get_class_static(), mi);
	}
	{
		MethodInfo mi("_reset_state");
		mi.flags = METHOD_FLAG_VIRTUAL;
		ClassDB::add_virtual_method(get_class_static(), mi);
	}
	{
		MethodInfo mi("_set_path_cache", PropertyInfo(Variant::STRING, "path"));
		mi.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST;
		Vector<String> arg_names;
		arg_names.push_back("path");
		ClassDB::add_virtual_method(get_class_static(), mi, true, arg_names);
	}
}
