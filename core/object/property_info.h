// PropertyInfo and MethodInfo: descriptions of properties and methods, their dictionary forms and signature hash.
#pragma once

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

// What an editor should offer for a property; the numbers reach scripts, files and extensions.
enum PropertyHint {
	PROPERTY_HINT_NONE = 0,
	PROPERTY_HINT_RANGE = 1,
	PROPERTY_HINT_ENUM = 2,
	PROPERTY_HINT_ENUM_SUGGESTION = 3,
	PROPERTY_HINT_EXP_EASING = 4,
	PROPERTY_HINT_LINK = 5,
	PROPERTY_HINT_FLAGS = 6,
	PROPERTY_HINT_LAYERS_2D_RENDER = 7,
	PROPERTY_HINT_LAYERS_2D_PHYSICS = 8,
	PROPERTY_HINT_LAYERS_2D_NAVIGATION = 9,
	PROPERTY_HINT_LAYERS_3D_RENDER = 10,
	PROPERTY_HINT_LAYERS_3D_PHYSICS = 11,
	PROPERTY_HINT_LAYERS_3D_NAVIGATION = 12,
	PROPERTY_HINT_FILE = 13,
	PROPERTY_HINT_DIR = 14,
	PROPERTY_HINT_GLOBAL_FILE = 15,
	PROPERTY_HINT_GLOBAL_DIR = 16,
	PROPERTY_HINT_RESOURCE_TYPE = 17,
	PROPERTY_HINT_MULTILINE_TEXT = 18,
	PROPERTY_HINT_EXPRESSION = 19,
	PROPERTY_HINT_PLACEHOLDER_TEXT = 20,
	PROPERTY_HINT_COLOR_NO_ALPHA = 21,
	PROPERTY_HINT_OBJECT_ID = 22,
	PROPERTY_HINT_TYPE_STRING = 23,
	PROPERTY_HINT_NODE_PATH_TO_EDITED_NODE = 24,
	PROPERTY_HINT_OBJECT_TOO_BIG = 25,
	PROPERTY_HINT_NODE_PATH_VALID_TYPES = 26,
	PROPERTY_HINT_SAVE_FILE = 27,
	PROPERTY_HINT_GLOBAL_SAVE_FILE = 28,
	PROPERTY_HINT_INT_IS_OBJECTID = 29,
	PROPERTY_HINT_INT_IS_POINTER = 30,
	PROPERTY_HINT_ARRAY_TYPE = 31,
	PROPERTY_HINT_LOCALE_ID = 32,
	PROPERTY_HINT_LOCALIZABLE_STRING = 33,
	PROPERTY_HINT_NODE_TYPE = 34,
	PROPERTY_HINT_HIDE_QUATERNION_EDIT = 35,
	PROPERTY_HINT_PASSWORD = 36,
	PROPERTY_HINT_LAYERS_AVOIDANCE = 37,
	PROPERTY_HINT_DICTIONARY_TYPE = 38,
	PROPERTY_HINT_TOOL_BUTTON = 39,
	PROPERTY_HINT_ONESHOT = 40,
	// 41 is not used.
	PROPERTY_HINT_GROUP_ENABLE = 42,
	PROPERTY_HINT_INPUT_NAME = 43,
	PROPERTY_HINT_FILE_PATH = 44,
	PROPERTY_HINT_MAX = 45,
};

// Where and how a property is used; a bit set. Bit 0 is not used.
enum PropertyUsageFlags : uint32_t {
	PROPERTY_USAGE_NONE = 0,
	PROPERTY_USAGE_STORAGE = 1 << 1,
	PROPERTY_USAGE_EDITOR = 1 << 2,
	PROPERTY_USAGE_INTERNAL = 1 << 3,
	PROPERTY_USAGE_CHECKABLE = 1 << 4,
	PROPERTY_USAGE_CHECKED = 1 << 5,
	PROPERTY_USAGE_GROUP = 1 << 6,
	PROPERTY_USAGE_CATEGORY = 1 << 7,
	PROPERTY_USAGE_SUBGROUP = 1 << 8,
	PROPERTY_USAGE_CLASS_IS_BITFIELD = 1 << 9,
	PROPERTY_USAGE_NO_INSTANCE_STATE = 1 << 10,
	PROPERTY_USAGE_RESTART_IF_CHANGED = 1 << 11,
	PROPERTY_USAGE_SCRIPT_VARIABLE = 1 << 12,
	PROPERTY_USAGE_STORE_IF_NULL = 1 << 13,
	PROPERTY_USAGE_UPDATE_ALL_IF_MODIFIED = 1 << 14,
	PROPERTY_USAGE_SCRIPT_DEFAULT_VALUE = 1 << 15,
	PROPERTY_USAGE_CLASS_IS_ENUM = 1 << 16,
	// A NIL type then means "any value" instead of "no value".
	PROPERTY_USAGE_NIL_IS_VARIANT = 1 << 17,
	PROPERTY_USAGE_ARRAY = 1 << 18,
	PROPERTY_USAGE_ALWAYS_DUPLICATE = 1 << 19,
	PROPERTY_USAGE_NEVER_DUPLICATE = 1 << 20,
	PROPERTY_USAGE_HIGH_END_GFX = 1 << 21,
	PROPERTY_USAGE_NODE_PATH_FROM_SCENE_ROOT = 1 << 22,
	PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT = 1 << 23,
	PROPERTY_USAGE_KEYING_INCREMENTS = 1 << 24,
	PROPERTY_USAGE_DEFERRED_SET_RESOURCE = 1 << 25,
	PROPERTY_USAGE_EDITOR_INSTANTIATE_OBJECT = 1 << 26,
	PROPERTY_USAGE_EDITOR_BASIC_SETTING = 1 << 27,
	PROPERTY_USAGE_READ_ONLY = 1 << 28,
	PROPERTY_USAGE_SECRET = 1 << 29,

	PROPERTY_USAGE_DEFAULT = PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR,
	PROPERTY_USAGE_NO_EDITOR = PROPERTY_USAGE_STORAGE,
};

// Kinds of a method; a bit set shared by method descriptions and method binds.
enum MethodFlags : uint32_t {
	METHOD_FLAG_NORMAL = 1,
	METHOD_FLAG_EDITOR = 2,
	METHOD_FLAG_CONST = 4,
	METHOD_FLAG_VIRTUAL = 8,
	METHOD_FLAG_VARARG = 16,
	METHOD_FLAG_STATIC = 32,
	METHOD_FLAG_OBJECT_CORE = 64,
	METHOD_FLAG_VIRTUAL_REQUIRED = 128,
	METHOD_FLAGS_DEFAULT = METHOD_FLAG_NORMAL,
};

// One property (or argument, or return value) as scripts, the inspector and extensions see it.
struct PropertyInfo {
	Variant::Type type = Variant::NIL;
	String name;
	// The class of an OBJECT value, or the qualified enum name of an enum-typed int.
	StringName class_name;
	PropertyHint hint = PROPERTY_HINT_NONE;
	String hint_string;
	uint32_t usage = PROPERTY_USAGE_DEFAULT;

	// Keys "name", "class_name", "type", "hint", "hint_string", "usage", in that order.
	operator Dictionary() const;
	// Starts from the defaults and reads each of those keys that is present; others are ignored.
	static PropertyInfo from_dict(const Dictionary &p_dict);

	bool operator==(const PropertyInfo &p_info) const {
		return type == p_info.type && name == p_info.name && class_name == p_info.class_name && hint == p_info.hint && hint_string == p_info.hint_string && usage == p_info.usage;
	}
	bool operator!=(const PropertyInfo &p_info) const { return !(*this == p_info); }

	PropertyInfo() {}
	PropertyInfo(Variant::Type p_type, const String &p_name, PropertyHint p_hint = PROPERTY_HINT_NONE, const String &p_hint_string = String(), uint32_t p_usage = PROPERTY_USAGE_DEFAULT, const StringName &p_class_name = StringName()) :
			type(p_type), name(p_name), class_name(p_class_name), hint(p_hint), hint_string(p_hint_string), usage(p_usage) {}
};

// One method, signal or virtual method.
//
//     MethodInfo mi(Variant::INT, "add", PropertyInfo(Variant::INT, "a"), PropertyInfo(Variant::INT, "b"));
//     mi.get_compatibility_hash();   // unchanged by renaming "a"; changed by making it a float
struct MethodInfo {
	String name;
	PropertyInfo return_val;
	uint32_t flags = METHOD_FLAGS_DEFAULT;
	int id = 0;
	Vector<PropertyInfo> arguments;
	// Defaults of the last arguments, in argument order.
	Vector<Variant> default_arguments;
	int return_val_metadata = 0;
	Vector<int> arguments_metadata;

	// Keys "name", "args", "default_args", "flags", "id", "return", in that order. The metadata has
	// no key: it is lost on the way to a dictionary and back.
	operator Dictionary() const;
	// Reads "name", "args", "default_args", "return" and "flags"; never "id", which stays 0.
	static MethodInfo from_dict(const Dictionary &p_dict);

	// Identifies the signature (argument and return types and classes, defaults, const and vararg)
	// and nothing else: names, hints, usage and metadata do not enter it.
	uint32_t get_compatibility_hash() const;

	int get_argument_meta(int p_arg) const {
		if (p_arg == -1) {
			return return_val_metadata;
		}
		return p_arg >= 0 && p_arg < arguments_metadata.size() ? arguments_metadata[p_arg] : 0;
	}

	bool operator==(const MethodInfo &p_method) const { return id == p_method.id && name == p_method.name; }
	// Orders by id first, so methods listed by id keep their binding order.
	bool operator<(const MethodInfo &p_method) const { return id == p_method.id ? (name < p_method.name) : (id < p_method.id); }

	MethodInfo() {}
	explicit MethodInfo(const String &p_name) :
			name(p_name) {}
	template <typename... Args>
	MethodInfo(const String &p_name, const Args &...p_args) :
			name(p_name) {
		(arguments.push_back(p_args), ...);
	}
	MethodInfo(Variant::Type p_ret, const String &p_name) :
			name(p_name) {
		return_val.type = p_ret;
	}
	template <typename... Args>
	MethodInfo(Variant::Type p_ret, const String &p_name, const Args &...p_args) :
			name(p_name) {
		return_val.type = p_ret;
		(arguments.push_back(p_args), ...);
	}
	MethodInfo(const PropertyInfo &p_ret, const String &p_name) :
			name(p_name), return_val(p_ret) {}
	template <typename... Args>
	MethodInfo(const PropertyInfo &p_ret, const String &p_name, const Args &...p_args) :
			name(p_name), return_val(p_ret) {
		(arguments.push_back(p_args), ...);
	}
};

// The dictionary form of every description, in order, in an array typed to hold dictionaries.
Array convert_property_list(const List<PropertyInfo> *p_list);
Array convert_property_list(const Vector<PropertyInfo> &p_list);
