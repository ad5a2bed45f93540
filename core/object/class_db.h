// ClassDB: the registry of every class that scripts, the editor and native extensions can see.
//
// Each class registers once, parent first: its record and descriptor, then what its _bind_methods
// declares (methods, properties, signals, constants, enums, virtual methods). Classes are then
// created by name:
//
//     ClassDB::register_class<Player>();          // or implicitly by the first memnew(Player)
//     Object *p = ClassDB::instantiate("Player");
//
// Every operation is static. Registration takes the registry's write lock, queries its read lock;
// both are re-entrant within a thread, but asking for the write lock while the thread holds only
// the read lock is a programming error that stops the process.
#pragma once

#include "core/extension/qnextension_interface.h"
#include "core/object/method_bind.h"
#include "core/object/object.h"
#include "core/object/object_qnextension.h"
#include "core/object/property_info.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/key_value.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"

#include <atomic>
#include <shared_mutex>
#include <type_traits>

// What a binding states about a method: its name and the names of its arguments (possibly fewer
// names than arguments, never more).
struct MethodDefinition {
	StringName name;
	Vector<StringName> args;

	MethodDefinition() {}
	MethodDefinition(const char *p_name) :
			name(p_name) {}
	MethodDefinition(const StringName &p_name) :
			name(p_name) {}
};

// p_args points to p_argcount pointers, each to an argument-name C string.
MethodDefinition D_METHODP(const char *p_name, const char *const **p_args, uint32_t p_argcount);

// D_METHOD("set_speed", "speed"): a method name followed by its argument names.
template <typename... VarArgs>
MethodDefinition D_METHOD(const char *p_name, const VarArgs... p_args) {
	const char *args[sizeof...(p_args) + 1] = { p_args..., nullptr };
	const char *const *argptrs[sizeof...(p_args) + 1];
	for (uint32_t i = 0; i < sizeof...(p_args); i++) {
		argptrs[i] = &args[i];
	}
	return D_METHODP(p_name, sizeof...(p_args) == 0 ? nullptr : argptrs, sizeof...(p_args));
}

// A default argument value in a bind_method call.
#define DEFVAL(m_defval) (m_defval)

// The engine's description of a property an extension library passed, member by member.
PropertyInfo property_from_extension(const QNExtensionPropertyInfo &p_info);

class ClassDB {
public:
	// The API a class belongs to; the numbers are script-visible.
	enum APIType : int32_t {
		API_CORE,
		API_EDITOR,
		API_EXTENSION,
		API_EDITOR_EXTENSION,
		API_NONE,
	};

	// The setter and getter of one property, resolved once when it is added.
	struct PropertyAccessors {
		// -1 for a plain property; otherwise the setter takes (index, value) and the getter (index).
		int index = -1;
		StringName setter;
		StringName getter;
		MethodBind *setter_bind = nullptr;
		MethodBind *getter_bind = nullptr;
		Variant::Type type = Variant::NIL;
	};

	struct EnumRecord {
		List<StringName> constants;
		// The flag of the constant bound into the enum last wins.
		bool is_bitfield = false;
	};

	// One class. Records are never removed while the engine runs (extension classes aside).
	struct ClassInfo {
		APIType api = API_NONE;
		ClassInfo *inherits_ptr = nullptr;
		// The class's marker, the identity token that is_class_ptr compares with.
		void *class_ptr = nullptr;
		const QNType *qntype = nullptr;
		ObjectQNExtension *qnextension = nullptr;
		// The record owns its binds.
		HashMap<StringName, MethodBind *> method_map;
		// Binds kept for older signatures of a method, owned as well.
		HashMap<StringName, LocalVector<MethodBind *>> method_map_compatibility;
		AHashMap<StringName, int64_t> constant_map;
		HashMap<StringName, EnumRecord> enum_map;
		AHashMap<StringName, MethodInfo> signal_map;
		// Properties, groups and subgroups in declaration order.
		List<PropertyInfo> property_list;
		HashMap<StringName, PropertyInfo> property_map;
		List<StringName> constant_order;
		List<StringName> method_order;
		HashSet<StringName> methods_in_properties;
		List<MethodInfo> virtual_methods;
		HashMap<StringName, MethodInfo> virtual_methods_map;
		HashMap<StringName, Vector<Error>> method_error_values;
		HashMap<StringName, List<StringName>> linked_properties;
		List<StringName> dependency_list;
		AHashMap<StringName, PropertyAccessors> property_setget;
		HashMap<StringName, Vector<uint32_t>> virtual_methods_compat;
		StringName inherits;
		StringName name;
		bool disabled = false;
		bool exposed = false;
		bool reloadable = false;
		bool is_virtual = false;
		bool is_runtime = false;
		// Null for classes that cannot be created; the flag sends the post-initialisation notification.
		Object *(*creation_func)(bool p_notify_postinitialize) = nullptr;
	};

	// The registry lock: a reader-writer lock that a thread may take again while it holds it.
	//
	//     ClassDB::Locker::Lock lock(ClassDB::Locker::READ);   // released at the end of the scope
	class Locker {
		friend class ClassDB;

	public:
		enum State {
			UNLOCKED,
			READ,
			WRITE,
		};

		// Takes the lock unless this thread already holds it; remembers what it took.
		class Lock {
			State state = UNLOCKED;

		public:
			explicit Lock(State p_state);
			~Lock();

			QN_NON_COPYABLE(Lock)
		};

	private:
		static std::shared_timed_mutex lock;
		static thread_local State thread_state;
	};

	// Creates a T: constructs it, runs its initialisation and, when asked, its post-initialisation.
	template <typename T>
	static Object *creator(bool p_notify_postinitialize) {
		Object *object = ::new ("") T;
		object->_initialize();
		if (p_notify_postinitialize) {
			object->_postinitialize();
		}
		return object;
	}

	// --- Registry state ---
	// Iteration follows insertion order, so parents come before their children.
	static HashMap<StringName, ClassInfo> classes;
	static APIType current_api;
	// Old class name to current class name.
	static HashMap<StringName, StringName> compat_classes;
	// Resource file extension (without the dot) to class name.
	static HashMap<StringName, StringName> resource_base_extensions;
	static HashMap<StringName, HashMap<StringName, Variant>> default_values;
	static HashSet<StringName> default_values_cached;
	// The static slots of every lazily created class descriptor, emptied at clean-up.
	static LocalVector<QNType **> qntype_autorelease_pool;
	// Registered as the default of optional Array output arguments: a caller that left such an
	// argument at its default wants nothing written into it.
	static Array default_array_arg;

	// --- Registration and lookup (class_db.cpp) ---
	static void set_current_api(APIType p_api) { current_api = p_api; }
	static APIType get_current_api() { return current_api; }

	// Adds the record of a native class; called once per class by its initialisation.
	static void _add_class(const QNType &p_type, const QNType *p_parent);

	template <typename T>
	static void register_class(bool p_virtual = false) {
		static_assert(std::is_same_v<typename T::self_type, T>, "The class must be declared with QNCLASS.");
		Locker::Lock lock(Locker::WRITE);
		T::initialize_class();
		ClassInfo *t = classes.getptr(T::get_class_static());
		ERR_FAIL_NULL(t);
		t->creation_func = &creator<T>;
		t->exposed = true;
		t->is_virtual = p_virtual;
		t->class_ptr = T::get_class_ptr_static();
		t->api = current_api;
		T::register_custom_data_to_classdb();
	}

	template <typename T>
	static void register_abstract_class() {
		static_assert(std::is_same_v<typename T::self_type, T>, "The class must be declared with QNCLASS.");
		Locker::Lock lock(Locker::WRITE);
		T::initialize_class();
		ClassInfo *t = classes.getptr(T::get_class_static());
		ERR_FAIL_NULL(t);
		t->exposed = true;
		t->class_ptr = T::get_class_ptr_static();
		t->api = current_api;
	}

	// For classes that an implementation module creates through T::_create_ptr_func.
	template <typename T>
	static void register_custom_instance_class() {
		static_assert(std::is_same_v<typename T::self_type, T>, "The class must be declared with QNCLASS.");
		Locker::Lock lock(Locker::WRITE);
		T::initialize_class();
		ClassInfo *t = classes.getptr(T::get_class_static());
		ERR_FAIL_NULL(t);
		t->creation_func = &T::_create_ptr_func;
		t->exposed = true;
		t->class_ptr = T::get_class_ptr_static();
		t->api = current_api;
		T::register_custom_data_to_classdb();
	}

	static bool class_exists(const StringName &p_class);
	static const QNType *get_qntype(const StringName &p_class);
	static APIType get_api_type(const StringName &p_class);
	static bool is_class_exposed(const StringName &p_class);
	static bool is_class_reloadable(const StringName &p_class);
	static bool is_class_runtime(const StringName &p_class);
	static void set_class_enabled(const StringName &p_class, bool p_enable);
	static bool is_class_enabled(const StringName &p_class);

	// --- Inheritance (class_db.cpp) ---
	// True when p_parent is p_class or one of its ancestors. The underscore forms take no lock.
	static bool _is_parent_class(const StringName &p_class, const StringName &p_parent);
	static bool is_parent_class(const StringName &p_class, const StringName &p_parent);
	static StringName _get_parent_class(const StringName &p_class);
	static StringName get_parent_class(const StringName &p_class);
	static StringName get_parent_class_nocheck(const StringName &p_class);
	// Appends the class and then each ancestor up to the root.
	static void get_inheritance_chain_nocheck(const StringName &p_class, Vector<StringName> &r_result);
	// These append to the list and sort what they appended alphabetically.
	static void get_class_list(LocalVector<StringName> &p_classes);
	static void get_extensions_class_list(LocalVector<StringName> &p_classes);
	// Every descendant of p_class (never p_class itself), in registration order.
	static void get_inheriters_from_class(const StringName &p_class, LocalVector<StringName> &p_classes);
	static void get_direct_inheriters_from_class(const StringName &p_class, List<StringName> *p_classes);

	// --- Compatibility names (class_db.cpp) ---
	// Engine structures native extensions lay out themselves: a C declaration and a size each
	// (class_db_native_structs.cpp).
	static void register_native_struct(const StringName &p_name, const String &p_code, uint64_t p_current_size);
	static void get_native_struct_list(List<StringName> *r_names);
	static String get_native_struct_code(const StringName &p_name);
	static uint64_t get_native_struct_size(const StringName &p_name);
	static void add_compatibility_class(const StringName &p_class, const StringName &p_fallback);
	static StringName get_compatibility_class(const StringName &p_class);
	static StringName get_compatibility_remapped_class(const StringName &p_class);

	// --- Instantiation (class_db.cpp) ---
	static Object *instantiate(const StringName &p_class);
	static Object *instantiate_no_placeholders(const StringName &p_class);
	static Object *instantiate_without_postinitialization(const StringName &p_class);
	static Object *_instantiate_allow_unexposed(const StringName &p_class);
	static bool _can_instantiate(ClassInfo *p_class_info, bool p_require_exposed = true);
	static bool can_instantiate(const StringName &p_class);
	static bool is_abstract(const StringName &p_class);
	static bool is_virtual(const StringName &p_class);

	// --- Dependencies, resource extensions and clean-up (class_db.cpp) ---
	static void add_class_dependency(const StringName &p_class, const StringName &p_dependency);
	static void get_class_dependencies(const StringName &p_class, List<StringName> *r_rependencies);
	// The first class registered for an extension keeps it.
	static void add_resource_base_extension(const StringName &p_extension, const StringName &p_class);
	static void get_resource_base_extensions(List<String> *p_extensions);
	static bool is_resource_extension(const StringName &p_extension);
	// The extensions of p_class, its ancestors and its descendants, in registration order.
	static void get_extensions_for_type(const StringName &p_class, List<String> *p_extensions);
	static bool is_default_array_arg(const Array &p_array) { return p_array.is_same_instance(default_array_arg); }
	static void cleanup_defaults();
	// Frees every record, bind and pooled descriptor. Classes register again on their next use.
	static void cleanup();

	// The generation of registrations: a clean-up starts a new one, so that every class registers
	// again on its next use.
	static uint32_t get_registration_epoch() { return registration_epoch.load(std::memory_order_acquire); }

	// --- Methods (class_db_methods.cpp) ---
	template <typename M, typename... VarArgs>
	static MethodBind *bind_method(MethodDefinition p_method_name, M p_method, VarArgs... p_args) {
		return _bind_method_with_defaults(create_method_bind(p_method), false, p_method_name, p_args...);
	}

	// Keeps an older signature of a method callable by its hash; the current bind stays in place.
	template <typename M, typename... VarArgs>
	static MethodBind *bind_compatibility_method(MethodDefinition p_method_name, M p_method, VarArgs... p_args) {
		return _bind_method_with_defaults(create_method_bind(p_method), true, p_method_name, p_args...);
	}

	template <typename M, typename... VarArgs>
	static MethodBind *bind_static_method(const StringName &p_class, MethodDefinition p_method_name, M p_method, VarArgs... p_args) {
		MethodBind *bind = create_static_method_bind(p_method);
		bind->set_instance_class(p_class);
		return _bind_method_with_defaults(bind, false, p_method_name, p_args...);
	}

	// A member function of the form R method(const Variant **args, int count, Callable::CallError &).
	template <typename M>
	static MethodBind *bind_vararg_method(uint32_t p_flags, const StringName &p_name, M p_method, const MethodInfo &p_info = MethodInfo(), const Vector<Variant> &p_default_args = Vector<Variant>(), bool p_return_nil_is_variant = true) {
		Locker::Lock lock(Locker::WRITE);
		MethodBind *bind = create_vararg_method_bind(p_method, p_info, p_return_nil_is_variant);
		ERR_FAIL_NULL_V(bind, nullptr);
		bind->set_hint_flags(p_flags);
		return _bind_vararg_method(bind, p_name, p_default_args, false);
	}

	// The one entry of every binding: names the bind, stores it and its defaults. Null on failure,
	// after which p_bind has been destroyed.
	static MethodBind *bind_methodfi(uint32_t p_flags, MethodBind *p_bind, bool p_compatibility, const MethodDefinition &p_definition, const Variant **p_defs, int p_defcount);
	// Binds keeping their own name, argument names, defaults and flags. False when the bind was
	// refused, and then it has been deleted.
	static bool bind_method_custom(const StringName &p_class, MethodBind *p_method);
	static bool bind_compatibility_method_custom(const StringName &p_class, MethodBind *p_method);
	static bool _bind_method_custom(const StringName &p_class, MethodBind *p_method, bool p_compatibility);
	// The caller holds the write lock.
	static void _bind_compatibility(ClassInfo *p_type, MethodBind *p_method);
	static MethodBind *_bind_vararg_method(MethodBind *p_bind, const StringName &p_name, const Vector<Variant> &p_default_args, bool p_compatibility);

	static MethodBind *get_method(const StringName &p_class, const StringName &p_name);
	static bool has_method(const StringName &p_class, const StringName &p_method, bool p_no_inheritance = false);
	static int get_method_argument_count(const StringName &p_class, const StringName &p_method, bool *r_is_valid = nullptr, bool p_no_inheritance = false);
	static bool get_method_info(const StringName &p_class, const StringName &p_method, MethodInfo *r_info, bool p_no_inheritance = false, bool p_exclude_from_properties = false);
	static void get_method_list(const StringName &p_class, List<MethodInfo> *p_methods, bool p_no_inheritance = false, bool p_exclude_from_properties = false);
	static void get_method_list_with_compatibility(const StringName &p_class, List<KeyValue<MethodInfo, uint32_t>> *p_methods, bool p_no_inheritance = false, bool p_exclude_from_properties = false);
	// The bind of p_name whose hash is p_hash, current or kept for compatibility. The out flags are
	// only ever set to true.
	static MethodBind *get_method_with_compatibility(const StringName &p_class, const StringName &p_name, uint64_t p_hash, bool *r_method_exists = nullptr, bool *r_is_deprecated = nullptr);
	static Vector<uint32_t> get_method_compatibility_hashes(const StringName &p_class, const StringName &p_name);
	static void set_method_flags(const StringName &p_class, const StringName &p_method, int p_flags);
	static void set_method_error_return_values(const StringName &p_class, const StringName &p_method, const Vector<Error> &p_values);
	static Vector<Error> get_method_error_return_values(const StringName &p_class, const StringName &p_method);

	static void add_virtual_method(const StringName &p_class, const MethodInfo &p_method, bool p_virtual = true, const Vector<String> &p_arg_names = Vector<String>(), bool p_object_core = false);
	static void add_virtual_compatibility_method(const StringName &p_class, const MethodInfo &p_method, bool p_virtual = true, const Vector<String> &p_arg_names = Vector<String>(), bool p_object_core = false);
	static void get_virtual_methods(const StringName &p_class, List<MethodInfo> *p_methods, bool p_no_inheritance = false);
	static Vector<uint32_t> get_virtual_method_compatibility_hashes(const StringName &p_class, const StringName &p_name);
	static void add_extension_class_virtual_method(const StringName &p_class, const QNExtensionClassVirtualMethodInfo *p_method_info);

	// --- Extension classes (class_db_extension.cpp) ---
	// Adds the class an extension library describes; the record must outlive the class.
	static void register_extension_class(ObjectQNExtension *p_extension);
	// Removes an extension class; with p_free_method_binds its binds are deleted as well.
	static void unregister_extension_class(const StringName &p_class, bool p_free_method_binds = true);
	// Attaches an extension instance to p_object so that it answers as p_class.
	static void set_object_extension_instance(Object *p_object, const StringName &p_class, QNExtensionClassInstancePtr p_instance);

	// --- Constants, enums, signals and properties (class_db_properties.cpp) ---
	static void bind_integer_constant(const StringName &p_class, const StringName &p_enum, const StringName &p_name, int64_t p_constant, bool p_is_bitfield = false);
	static void get_integer_constant_list(const StringName &p_class, List<String> *p_constants, bool p_no_inheritance = false);
	static int64_t get_integer_constant(const StringName &p_class, const StringName &p_name, bool *p_success = nullptr);
	static bool has_integer_constant(const StringName &p_class, const StringName &p_name, bool p_no_inheritance = false);
	static StringName get_integer_constant_enum(const StringName &p_class, const StringName &p_name, bool p_no_inheritance = false);
	static void get_enum_list(const StringName &p_class, List<StringName> *p_enums, bool p_no_inheritance = false);
	static void get_enum_constants(const StringName &p_class, const StringName &p_enum, List<StringName> *p_constants, bool p_no_inheritance = false);
	static bool has_enum(const StringName &p_class, const StringName &p_name, bool p_no_inheritance = false);
	static bool is_enum_bitfield(const StringName &p_class, const StringName &p_name, bool p_no_inheritance = false);

	static void add_signal(const StringName &p_class, const MethodInfo &p_signal);
	static void get_signal_list(const StringName &p_class, List<MethodInfo> *p_signals, bool p_no_inheritance = false);
	static bool has_signal(const StringName &p_class, const StringName &p_signal, bool p_no_inheritance = false);
	static bool get_signal(const StringName &p_class, const StringName &p_signal, MethodInfo *r_signal);

	static void add_property_group(const StringName &p_class, const String &p_name, const String &p_prefix = "", int p_indent_depth = 0);
	static void add_property_subgroup(const StringName &p_class, const String &p_name, const String &p_prefix = "", int p_indent_depth = 0);
	static void add_property_array_count(const StringName &p_class, const String &p_label, const StringName &p_count_property, const StringName &p_count_setter, const StringName &p_count_getter, const String &p_array_element_prefix, uint32_t p_count_usage = PROPERTY_USAGE_DEFAULT);
	static void add_property_array(const StringName &p_class, const StringName &p_path, const String &p_array_element_prefix);
	// The setter and getter must already be bound (in the class or an ancestor).
	static void add_property(const StringName &p_class, const PropertyInfo &p_pinfo, const StringName &p_setter, const StringName &p_getter, int p_index = -1);
	static void add_linked_property(const StringName &p_class, const String &p_property, const String &p_linked_property);
	static void get_linked_properties_info(const StringName &p_class, const StringName &p_property, List<StringName> *r_properties, bool p_no_inheritance = false);
	static void set_property_default_value(const StringName &p_class, const StringName &p_name, const Variant &p_default);
	// Read once per class from a throw-away instance (or the class's engine singleton).
	static Variant class_get_default_property_value(const StringName &p_class, const StringName &p_property, bool *r_valid = nullptr);

	static void get_property_list(const StringName &p_class, List<PropertyInfo> *p_list, bool p_no_inheritance = false, const Object *p_validator = nullptr);
	static bool get_property_info(const StringName &p_class, const StringName &p_property, PropertyInfo *r_info, bool p_no_inheritance = false, const Object *p_validator = nullptr);
	// True when the object's class has the property; r_valid then tells whether the write happened.
	static bool set_property(Object *p_object, const StringName &p_property, const Variant &p_value, bool *r_valid = nullptr);
	// True when the object's class has the property, a constant, a method or a signal of that name.
	static bool get_property(Object *p_object, const StringName &p_property, Variant &r_value);
	static int get_property_index(const StringName &p_class, const StringName &p_property, bool *r_is_valid = nullptr);
	static Variant::Type get_property_type(const StringName &p_class, const StringName &p_property, bool *r_is_valid = nullptr);
	static StringName get_property_setter(const StringName &p_class, const StringName &p_property);
	static StringName get_property_getter(const StringName &p_class, const StringName &p_property);
	static bool has_property(const StringName &p_class, const StringName &p_property, bool p_no_inheritance = false);

private:
	static std::atomic<uint32_t> registration_epoch;

	static Object *_instantiate_internal(const StringName &p_class, bool p_no_placeholder = false, bool p_notify_postinitialize = true, bool p_require_exposed = true);

	template <typename... VarArgs>
	static MethodBind *_bind_method_with_defaults(MethodBind *p_bind, bool p_compatibility, const MethodDefinition &p_definition, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() };
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		return bind_methodfi(METHOD_FLAGS_DEFAULT, p_bind, p_compatibility, p_definition, sizeof...(p_args) == 0 ? nullptr : argptrs, sizeof...(p_args));
	}
};

// The enum name of a constant, from the description of its enum type (see VARIANT_ENUM_CAST).
template <typename T>
StringName _constant_get_enum_name(T, const char *) {
	return GetTypeInfo<T>::get_class_info().class_name;
}

// Registration helpers for _bind_methods; they register into the class whose body they are in.
#define BIND_CONSTANT(m_constant) \
	::ClassDB::bind_integer_constant(get_class_static(), StringName(), #m_constant, m_constant);
#define BIND_ENUM_CONSTANT(m_constant) \
	::ClassDB::bind_integer_constant(get_class_static(), _constant_get_enum_name(m_constant, #m_constant), #m_constant, m_constant);
#define ADD_SIGNAL(m_signal) ::ClassDB::add_signal(get_class_static(), m_signal)
#define ADD_PROPERTY(m_property, m_setter, m_getter) \
	::ClassDB::add_property(get_class_static(), m_property, StringName(m_setter), StringName(m_getter))
#define ADD_PROPERTYI(m_property, m_setter, m_getter, m_index) \
	::ClassDB::add_property(get_class_static(), m_property, StringName(m_setter), StringName(m_getter), m_index)
#define ADD_GROUP(m_name, m_prefix) ::ClassDB::add_property_group(get_class_static(), m_name, m_prefix)
#define ADD_SUBGROUP(m_name, m_prefix) ::ClassDB::add_property_subgroup(get_class_static(), m_name, m_prefix)
