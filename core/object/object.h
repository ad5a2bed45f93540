// Object, the root of every engine class scripts can see, and ObjectDB, which names live objects by ObjectID.
//
// Objects are made with memnew and destroyed with memdelete (or by their last Ref). Creation runs
// the constructors and then postinitialize_handler; deletion runs predelete_handler, which may
// refuse, then the virtual destructor, then frees the memory:
//
//     MyObject *obj = memnew(MyObject);       // registered, initialised, POSTINITIALIZE sent
//     ObjectID id = obj->get_instance_id();   // hold this, not the pointer, across owners
//     ...
//     memdelete(obj);                         // PREDELETE sent; ObjectDB::get_instance(id) is null afterwards
#pragma once

#include "core/object/object_id.h"
#include "core/object/object_qnextension.h"
#include "core/object/property_info.h"
#include "core/object/qntype.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"
#include "core/os/spin_lock.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/safe_refcount.h"
#include "core/variant/variant.h"

#include <atomic>
#include <type_traits>

class ScriptInstance;

// What an owner (a language runtime or an extension library) passes to create its per-object
// binding on demand; the last two are copied into the object's binding record.
struct QNExtensionInstanceBindingCallbacks {
	// create(token, object) returns the new binding.
	void *(*create_callback)(void *p_token, void *p_instance) = nullptr;
	// free(token, object, binding), when the binding goes.
	void (*free_callback)(void *p_token, void *p_instance, void *p_binding) = nullptr;
	// reference(token, binding, increment); on a decrement the answer tells whether the object may die.
	bool (*reference_callback)(void *p_token, void *p_binding, bool p_reference) = nullptr;
};

// Declares the per-class parts of an engine class: its type descriptor, class name and marker,
// once-only registration in the class database and the notification chain. Use once, first in the
// class body. Registration runs on the first use of the class (its first instance, or
// ClassDB::register_class): the parent registers first, then the class's record, then its own
// _bind_methods when it declares one.
//
//     class Sprite : public Node {
//         QNCLASS(Sprite, Node);
//     protected:
//         static void _bind_methods();    // optional; binds methods, properties, signals...
//         void _notification(int p_what); // optional; runs after Node's on forward notifications
//     };
// Inside a QNCLASS body: true when the class itself declares the handler m_name with this
// signature. A handler inherited from a parent has the parent's member-pointer type and does not
// count, so no handler runs twice along the chain.
#define QN_CLASS_DECLARES(m_name, m_ret, m_sig) \
	std::is_same_v<decltype(&self_type::m_name), m_ret(self_type::*) m_sig>

#define QNCLASS(m_class, m_inherits)                                                               \
public:                                                                                            \
	typedef m_class self_type;                                                                     \
	typedef m_inherits super_type;                                                                 \
	static const QNType &get_qntype_static() {                                                     \
		static QNType *_class_qntype = nullptr;                                                    \
		if (unlikely(_class_qntype == nullptr)) {                                                  \
			assign_type_static(&_class_qntype, #m_class, &super_type::get_qntype_static());        \
		}                                                                                          \
		return *_class_qntype;                                                                     \
	}                                                                                              \
	static const StringName &get_class_static() { return get_qntype_static().get_name(); }         \
	static void *get_class_ptr_static() {                                                          \
		static int ptr;                                                                            \
		return &ptr;                                                                               \
	}                                                                                              \
	bool is_class_ptr(void *p_ptr) const override {                                                \
		return get_class_ptr_static() == p_ptr || m_inherits::is_class_ptr(p_ptr);                 \
	}                                                                                              \
	static void initialize_class() {                                                               \
		static std::atomic<uint32_t> registered_epoch = 0;                                         \
		_register_class_once(registered_epoch, &m_class::_register_class);                         \
	}                                                                                              \
                                                                                                   \
protected:                                                                                         \
	static void (*_get_bind_methods())() { return &m_class::_bind_methods; }                       \
	static void _register_class() {                                                                \
		m_inherits::initialize_class();                                                            \
		_add_class_to_classdb(get_qntype_static(), &super_type::get_qntype_static());              \
		if (m_class::_get_bind_methods() != m_inherits::_get_bind_methods()) {                     \
			m_class::_bind_methods();                                                              \
		}                                                                                          \
	}                                                                                              \
	const QNType &_get_qntypev() const override { return get_qntype_static(); }                    \
	void _initialize_classv() override { initialize_class(); }                                     \
	void _notification_forwardv(int p_what) override {                                             \
		m_inherits::_notification_forwardv(p_what);                                                \
		if constexpr (std::is_same_v<decltype(&m_class::_notification), void (m_class::*)(int)>) { \
			m_class::_notification(p_what);                                                        \
		}                                                                                          \
	}                                                                                              \
	void _notification_backwardv(int p_what) override {                                            \
		if constexpr (std::is_same_v<decltype(&m_class::_notification), void (m_class::*)(int)>) { \
			m_class::_notification(p_what);                                                        \
		}                                                                                          \
		m_inherits::_notification_backwardv(p_what);                                               \
	}                                                                                              \
	bool _setv(const StringName &p_name, const Variant &p_value) override {                       \
		if (m_inherits::_setv(p_name, p_value)) {                                                  \
			return true;                                                                           \
		}                                                                                          \
		if constexpr (QN_CLASS_DECLARES(_set, bool, (const StringName &, const Variant &))) {      \
			return m_class::_set(p_name, p_value);                                                 \
		}                                                                                          \
		return false;                                                                              \
	}                                                                                              \
	bool _getv(const StringName &p_name, Variant &r_ret) const override {                          \
		if (m_inherits::_getv(p_name, r_ret)) {                                                    \
			return true;                                                                           \
		}                                                                                          \
		if constexpr (QN_CLASS_DECLARES(_get, bool, (const StringName &, Variant &) const)) {      \
			return m_class::_get(p_name, r_ret);                                                   \
		}                                                                                          \
		return false;                                                                              \
	}                                                                                              \
	void _get_property_listv(List<PropertyInfo> *p_list, bool p_reversed) const override {         \
		if (!p_reversed) {                                                                         \
			m_inherits::_get_property_listv(p_list, p_reversed);                                   \
		}                                                                                          \
		p_list->push_back(PropertyInfo(Variant::NIL, get_class_static(), PROPERTY_HINT_NONE,       \
				get_class_static(), PROPERTY_USAGE_CATEGORY));                                     \
		_get_property_list_from_classdb(get_class_static(), p_list, true, this);                   \
		if constexpr (QN_CLASS_DECLARES(_get_property_list, void, (List<PropertyInfo> *) const)) { \
			m_class::_get_property_list(p_list);                                                   \
		}                                                                                          \
		if (p_reversed) {                                                                          \
			m_inherits::_get_property_listv(p_list, p_reversed);                                   \
		}                                                                                          \
	}                                                                                              \
	void _validate_propertyv(PropertyInfo &r_property) const override {                            \
		m_inherits::_validate_propertyv(r_property);                                               \
		if constexpr (QN_CLASS_DECLARES(_validate_property, void, (PropertyInfo &) const)) {       \
			m_class::_validate_property(r_property);                                               \
		}                                                                                          \
	}                                                                                              \
	bool _property_can_revertv(const StringName &p_name) const override {                          \
		if (m_inherits::_property_can_revertv(p_name)) {                                           \
			return true;                                                                           \
		}                                                                                          \
		if constexpr (QN_CLASS_DECLARES(_property_can_revert, bool, (const StringName &) const)) { \
			return m_class::_property_can_revert(p_name);                                          \
		}                                                                                          \
		return false;                                                                              \
	}                                                                                              \
	bool _property_get_revertv(const StringName &p_name, Variant &r_ret) const override {          \
		if (m_inherits::_property_get_revertv(p_name, r_ret)) {                                    \
			return true;                                                                           \
		}                                                                                          \
		if constexpr (QN_CLASS_DECLARES(_property_get_revert, bool, (const StringName &, Variant &) const)) { \
			return m_class::_property_get_revert(p_name, r_ret);                                   \
		}                                                                                          \
		return false;                                                                              \
	}                                                                                              \
                                                                                                   \
private:

class Object {
public:
	// Bits of the ancestry mask: each is set by the constructor of the class named, so a cast to one
	// of these common classes tests a bit instead of walking the hierarchy.
	enum AncestralClass : uint32_t {
		REF_COUNTED = 1 << 0,
		NODE = 1 << 1,
		RESOURCE = 1 << 2,
		SCRIPT = 1 << 3,
		CANVAS_ITEM = 1 << 4,
		CONTROL = 1 << 5,
		NODE_2D = 1 << 6,
		COLLISION_OBJECT_2D = 1 << 7,
		AREA_2D = 1 << 8,
		NODE_3D = 1 << 9,
		VISUAL_INSTANCE_3D = 1 << 10,
		GEOMETRY_INSTANCE_3D = 1 << 11,
		COLLISION_OBJECT_3D = 1 << 12,
		PHYSICS_BODY_3D = 1 << 13,
		MESH_INSTANCE_3D = 1 << 14,
	};

	enum {
		NOTIFICATION_POSTINITIALIZE = 0,
		NOTIFICATION_PREDELETE = 1,
		NOTIFICATION_EXTENSION_RELOADED = 2,
		// Sent only by pre-deletion once no handler cancelled it; not visible to scripts.
		NOTIFICATION_PREDELETE_CLEANUP = 3,
	};

	// How a connection behaves; the values reach scripts and saved scenes.
	enum ConnectFlags {
		CONNECT_DEFERRED = 1,
		CONNECT_PERSIST = 2,
		CONNECT_ONE_SHOT = 4,
		CONNECT_REFERENCE_COUNTED = 8,
		CONNECT_APPEND_SOURCE_OBJECT = 16,
	};

	// One owner's binding of this object.
	struct InstanceBinding {
		void *binding = nullptr;
		void *token = nullptr;
		void (*free_callback)(void *p_token, void *p_instance, void *p_binding) = nullptr;
		bool (*reference_callback)(void *p_token, void *p_binding, bool p_reference) = nullptr;
	};

	// A place where the object cached an extension's virtual-method entry point; unloading the
	// extension resets every recorded place so no stale entry point is ever called.
	struct VirtualMethodTracker {
		void **method;
		VirtualMethodTracker *next;
	};

private:
	friend class ClassDB;
	friend class ObjectDB;
	friend class ObjectDBTestAccess;
	friend class RefCounted;
	friend bool predelete_handler(Object *p_object);
	friend void postinitialize_handler(Object *p_object);

	ObjectQNExtension *_extension = nullptr;
	void *_extension_instance = nullptr;

	// Recursive; made by _postinitialize unless the class opts out. Guards the signal fields.
	Mutex *signal_lock = nullptr;

	// 1 while idle, raised for each dynamic call in progress; 0 until registration is done.
	SafeNumeric<uint32_t> call_lock_count;
	ObjectID _instance_id;

	// One flags word, lowest bit first.
	uint32_t _ancestry : 15;
	uint32_t _block_signals : 1;
	uint32_t _can_translate : 1;
	uint32_t _emitting : 1;
	uint32_t _predelete_ok : 1;
	uint32_t _queued_for_deletion : 1;
	uint32_t _edited : 1;

	uint32_t _edited_version = 0;
	HashSet<String> editor_section_folding;

	ScriptInstance *script_instance = nullptr;

	// Metadata in insertion order, and "metadata/<name>" property names pointing at the values so
	// that the inspector can edit metadata as properties.
	HashMap<StringName, Variant> metadata;
	HashMap<StringName, Variant *> metadata_properties;

	// Filled by _initialize; cleared at pre-deletion so the teardown answers as the native class.
	mutable const QNType *_qntype_cache = nullptr;

	BinaryMutex _instance_binding_mutex;
	InstanceBinding *_instance_bindings = nullptr;
	uint32_t _instance_binding_count = 0;

	StringName _translation_domain;

	VirtualMethodTracker *virtual_method_list = nullptr;

	void _construct_object(bool p_reference);

	// Steps of clear_internal_resource_paths: every property of this object, and one value (a
	// resource, or the values inside a container). r_visited holds the objects already walked.
	void _clear_internal_resource_paths_of_properties(HashSet<ObjectID> &r_visited);
	void _clear_internal_resource_paths(const Variant &p_value, HashSet<ObjectID> &r_visited);

	// Sends a notification to every layer: forwards the class chain from Object down, then the
	// extension, then the script; reversed the other way round.
	void _notify_layers(int p_what, bool p_reversed);

protected:
	// Constructors of the common classes named by AncestralClass mark themselves here.
	void _add_ancestry(AncestralClass p_class) { _ancestry |= p_class; }

	// Post-initialisation, in two halves; class-database creators call them directly.
	void _initialize();
	void _postinitialize();
	// Pre-deletion; true when the object may be destroyed.
	bool _predelete();

	// Object handles no notification itself; a class's own handler is found by the declaration macro.
	void _notification(int) {}
	// Handlers a class may declare with these signatures; the declaration macro runs a class's own
	// after its parent's. Object's take nothing.
	bool _set(const StringName &, const Variant &) { return false; }
	bool _get(const StringName &, Variant &) const { return false; }
	void _get_property_list(List<PropertyInfo> *) const {}
	void _validate_property(PropertyInfo &) const {}
	bool _property_can_revert(const StringName &) const { return false; }
	bool _property_get_revert(const StringName &, Variant &) const { return false; }

	// The properties the class database holds for one class (its own only with p_no_inheritance).
	static void _get_property_list_from_classdb(const StringName &p_class, List<PropertyInfo> *p_list, bool p_no_inheritance, const Object *p_validator);

	// Object's script-facing interface: its bound methods, signals, virtuals and constants.
	static void _bind_methods();

	// Bodies of bound methods whose script form differs from the C++ one.
	void _set_bind(const StringName &p_property, const Variant &p_value);
	Variant _get_bind(const StringName &p_property) const;
	void _set_indexed_bind(const NodePath &p_property_path, const Variant &p_value);
	Variant _get_indexed_bind(const NodePath &p_property_path) const;
	Array _get_property_list_bind() const;
	Array _get_method_list_bind() const;
	Array _get_meta_list_bind() const;
	int _get_method_argument_count_bind(const StringName &p_method) const;
	Variant _call_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	Variant _call_deferred_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);

	// Signal bodies of the bound methods.
	void _add_user_signal(const String &p_name, const Array &p_args);
	bool _has_user_signal(const StringName &p_name) const;
	void _remove_user_signal(const StringName &p_name);
	Error _emit_signal(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	Array _get_signal_list() const;
	Array _get_signal_connection_list(const StringName &p_signal) const;
	Array _get_incoming_connections() const;

	// Class-chain virtuals: the class declaration macro supplies each class's versions. Object's
	// answer "not handled".
	virtual void _initialize_classv() { initialize_class(); }
	virtual bool _setv(const StringName &, const Variant &) { return false; }
	virtual bool _getv(const StringName &, Variant &) const { return false; }
	virtual void _get_property_listv(List<PropertyInfo> *, bool) const {}
	virtual void _validate_propertyv(PropertyInfo &) const {}
	virtual bool _property_can_revertv(const StringName &) const { return false; }
	virtual bool _property_get_revertv(const StringName &, Variant &) const { return false; }
	virtual void _notification_forwardv(int) {}
	virtual void _notification_backwardv(int) {}
	virtual String _to_string();
	virtual const QNType &_get_qntypev() const { return get_qntype_static(); }
	// Node answers false: nodes are used from one thread and skip the per-object signal mutex.
	virtual bool _uses_signal_mutex() const { return true; }

	static void assign_type_static(QNType **r_type, const char *p_name, const QNType *p_parent);
	// Runs p_register once per registration generation of the class database (see QNCLASS).
	static void _register_class_once(std::atomic<uint32_t> &r_registered_epoch, void (*p_register)());
	static void _add_class_to_classdb(const QNType &p_type, const QNType *p_parent);

	// A class declaring its own _bind_methods registers its methods, properties, signals and
	// constants there; the declaration macro tells a class's own from the inherited one by address.
	static void (*_get_bind_methods())() { return &Object::_bind_methods; }
	static void _register_class();

public:
	typedef Object self_type;

	static const QNType &get_qntype_static();
	static const StringName &get_class_static() { return get_qntype_static().get_name(); }
	static void *get_class_ptr_static() {
		static int ptr;
		return &ptr;
	}
	static void initialize_class();
	// A class's own registration step after its record is complete (resources register their
	// file extension here); empty by default, inherited by classes that do not define one.
	static void register_custom_data_to_classdb() {}

	virtual String get_save_class() const { return get_class(); }
	virtual bool is_class_ptr(void *p_ptr) const { return get_class_ptr_static() == p_ptr; }

	// One connection of a signal of this object to a callable.
	struct Connection {
		::Signal signal;
		Callable callable;
		uint32_t flags = 0;

		// By signal, then by callable.
		bool operator<(const Connection &p_connection) const;
		// A Dictionary with the keys "signal", "callable" and "flags".
		operator Variant() const;

		Connection() {}
		// Reads the Dictionary form; a missing key leaves its field empty.
		Connection(const Variant &p_variant);
	};

private:
	// One connected callable of one signal (object_signal.cpp).
	struct SlotRecord {
		// 1 for a reference-counted connection, raised by each further reference-counted connect.
		int32_t ref_count = 0;
		Connection connection;
		// This connection's copy in the target's incoming_connections; null without a target.
		List<Connection>::Element *incoming_entry = nullptr;
	};

	// A signal that is declared by this object (a user signal) or has had connections.
	struct SignalRecord {
		// Describes a user signal; the name is empty for class and script signals.
		MethodInfo user_signal;
		// Keyed by the callable's base comparator, so a bound callable and its target share a slot.
		HashMap<Callable, SlotRecord> slot_map;
		// Only user signals added by scripts may be removed.
		bool removable = false;
	};

	// Guarded by signal_lock, as is incoming_connections.
	HashMap<StringName, SignalRecord> signal_map;
	// Copies of the connections, of any object's signals, whose callable targets this object.
	List<Connection> incoming_connections;

	// Scoped locks over one object's signal_lock, or two objects' in address order.
	class SignalLock;
	class SignalLockPair;

	// Declared by the class database or the script, whether or not it has a record here.
	bool _is_signal_declared(const StringName &p_signal) const;
	// Destructor step: drops the outgoing connections from their targets and disconnects every
	// incoming connection at its source.
	void _clear_connections();

public:

	// Identity.
	_FORCE_INLINE_ ObjectID get_instance_id() const { return _instance_id; }
	// The descriptor cached at initialisation, or the most-derived class's one before that.
	const QNType &get_qntype() const { return _qntype_cache ? *_qntype_cache : _get_qntypev(); }
	const StringName &get_class_name() const { return get_qntype().get_name(); }
	String get_class() const { return get_class_name(); }
	bool is_class(const String &p_class) const;
	_FORCE_INLINE_ bool has_ancestry(AncestralClass p_class) const { return (_ancestry & p_class) != 0; }
	_FORCE_INLINE_ bool is_ref_counted() const { return has_ancestry(REF_COUNTED); }

	// Leaves the object database: the object lives on but can no longer be resolved, listed or
	// reported as leaked.
	void detach_from_objectdb();

	// Notifications to the class chain, the extension and the script instance.
	void notification(int p_what, bool p_reversed = false);
	// Called by a PREDELETE handler to keep the object alive.
	void cancel_free() { _predelete_ok = false; }

	String to_string();

	// Properties by name, asking the script instance, the extension, the class database and the
	// class chain in that order (object_property.cpp). A failed access reports nothing: r_valid
	// tells the caller.
	void set(const StringName &p_name, const Variant &p_value, bool *r_valid = nullptr);
	Variant get(const StringName &p_name, bool *r_valid = nullptr) const;
	// A property followed by member names of its value, such as ["position", "x"].
	void set_indexed(const Vector<StringName> &p_names, const Variant &p_value, bool *r_valid = nullptr);
	Variant get_indexed(const Vector<StringName> &p_names, bool *r_valid = nullptr) const;
	void get_property_list(List<PropertyInfo> *p_list, bool p_reversed = false) const;
	void validate_property(PropertyInfo &p_property) const;
	bool property_can_revert(const StringName &p_name) const;
	Variant property_get_revert(const StringName &p_name) const;
	// set and get for a key that may be any value; only text keys name properties.
	virtual Variant getvar(const Variant &p_key, bool *r_valid = nullptr) const;
	virtual void setvar(const Variant &p_key, const Variant &p_value, bool *r_valid = nullptr);
	// The declared type of a property, and of a member reached through a property path.
	Variant::Type get_static_property_type(const StringName &p_property, bool *r_valid = nullptr) const;
	Variant::Type get_static_property_type_indexed(const Vector<StringName> &p_path, bool *r_valid = nullptr) const;

	// Methods by name (object_call.cpp).
	void get_method_list(List<MethodInfo> *p_list) const;
	bool has_method(const StringName &p_method) const;
	int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const;
	// Calls by name. Failures are only returned in r_error, except that a refused "free" reports.
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	virtual Variant call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	// Reports a failed call and returns nil.
	Variant callv(const StringName &p_method, const Array &p_args);
	template <typename... VarArgs>
	Variant call(const StringName &p_method, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() };
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		Callable::CallError error;
		return callp(p_method, sizeof...(p_args) == 0 ? nullptr : argptrs, sizeof...(p_args), error);
	}
	void set_deferred(const StringName &p_property, const Variant &p_value);
	// Code-completion suggestions for argument p_idx of a call of p_function on this object.
	virtual void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const;
	// Finds an extension's implementation of a virtual the first time it is called on this object.
	void _qnvirtual_init_method_ptr(uint32_t p_compat_hash, void *&r_fn_ptr, const StringName &p_name, bool p_compat) const;
	// Calls p_method on the attached script when the script has it. False when there is no such
	// method or the call fails; r_ret is then left as it was.
	// provisional: the resource, format, audio and soft-body handler classes that use this ask
	// scripts only; an extension class's implementation needs a lookup slot of its own per
	// method (as _qnvirtual_call_method_ptr uses) before those classes can ask it too.
	bool _call_script_override(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret) const;
	// "Required virtual method <class>::<method> must be overridden before calling.", once per
	// flag for the life of the program, whatever the number of objects and calls.
	void _report_required_virtual_once(std::atomic<bool> &r_reported, const String &p_method, const char *p_function, const char *p_file, int p_line) const;
	// The slot value of a virtual that was looked up and is not implemented.
	static void *_qnvirtual_absent() { return reinterpret_cast<void *>(~uintptr_t(0)); }
	// Calls what _qnvirtual_init_method_ptr found, through the entry point its lookup used, with
	// the arguments and result in their native forms. False when there is nothing to call.
	bool _qnvirtual_call_method_ptr(void *p_fn_ptr, const StringName &p_name, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) const;

	// Metadata (object_meta.cpp): named values shown as "metadata/<name>" properties.
	virtual bool has_meta(const StringName &p_name) const;
	// Nil removes the entry.
	virtual void set_meta(const StringName &p_name, const Variant &p_value);
	virtual void remove_meta(const StringName &p_name);
	// A missing entry gives p_default, or is reported when p_default is nil.
	virtual Variant get_meta(const StringName &p_name, const Variant &p_default = Variant()) const;
	virtual void get_meta_list(List<StringName> *p_list) const;
	// The object as a T, or null when it is none (or null itself).
	template <typename T>
	static T *cast_to(Object *p_object) { return dynamic_cast<T *>(p_object); }
	template <typename T>
	static const T *cast_to(const Object *p_object) { return dynamic_cast<const T *>(p_object); }

	virtual void merge_meta_from(const Object *p_source);

	// The script, asked from the script instance: the object keeps no other reference to it.
	virtual void set_script(const Variant &p_script);
	virtual Variant get_script() const;
	void notify_property_list_changed();

	// Translation of the object's own messages.
	virtual StringName get_translation_domain() const;
	virtual void set_translation_domain(const StringName &p_domain);
	String tr(const StringName &p_message, const StringName &p_context = StringName()) const;
	String tr_n(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context = StringName()) const;

	// Editor state.
	void set_edited(bool p_edited);
	void editor_set_section_unfold(const String &p_section, bool p_unfolded, bool p_initializing = false);
	bool editor_is_section_unfolded(const String &p_section) const;
	// Empties the paths of the internal resources reachable from this object's properties.
	void clear_internal_resource_paths();

	// Signals (object_signal.cpp). Emission calls the connected callables in connection order, or
	// queues the deferred ones; blocked signals give ERR_CANT_ACQUIRE_RESOURCE, a signal without
	// connections ERR_UNAVAILABLE.
	virtual Error emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount);
	// Declared by the script, the class database or as a user signal of this object.
	virtual bool has_signal(const StringName &p_name) const;
	// Appends the script's, the class's and the user signals.
	virtual void get_signal_list(List<MethodInfo> *p_signals) const;
	// Appends the connections of one signal, in connection order.
	virtual void get_signal_connection_list(const StringName &p_signal, List<Connection> *p_connections) const;
	// Appends every outgoing connection, signal by signal.
	virtual void get_all_signal_connections(List<Connection> *p_connections) const;
	// The number of outgoing connections made with CONNECT_PERSIST.
	virtual int get_persistent_signal_connection_count() const;
	// The flags of the connection of p_callable (or of the callable it wraps), 0 when absent.
	virtual uint32_t get_signal_connection_flags(const StringName &p_signal, const Callable &p_callable) const;
	// Appends the connections of any object whose callable targets this object.
	virtual void get_signals_connected_to_this(List<Connection> *p_connections) const;
	virtual Error connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags = 0);
	virtual void disconnect(const StringName &p_signal, const Callable &p_callable);
	virtual bool is_connected(const StringName &p_signal, const Callable &p_callable) const;
	virtual bool has_connections(const StringName &p_signal) const;
	// Removes the connection, or with CONNECT_REFERENCE_COUNTED counts it down unless p_force;
	// true when it was removed.
	bool _disconnect(const StringName &p_signal, const Callable &p_callable, bool p_force = false);
	// Declares a signal of this object alone.
	void add_user_signal(const MethodInfo &p_signal);

	void set_block_signals(bool p_block) { _block_signals = p_block; }
	bool is_blocking_signals() const { return _block_signals; }
	void set_message_translation(bool p_enable) { _can_translate = p_enable; }
	bool can_translate_messages() const { return _can_translate; }
	bool is_queued_for_deletion() const { return _queued_for_deletion; }
	bool is_edited() const { return _edited; }
	uint32_t get_edited_version() const { return _edited_version; }

	ScriptInstance *get_script_instance() const { return script_instance; }
	// Attaches an instance, destroying the one attached before; the object owns it from now on.
	void set_script_instance(ScriptInstance *p_instance);

	// Instance bindings: one wrapper per owner token, made on demand.
	void *get_instance_binding(void *p_token, const QNExtensionInstanceBindingCallbacks *p_callbacks);
	// Installs an extension instance's own binding in entry 0; only before the object is shared.
	void set_instance_binding(void *p_token, void *p_binding, const QNExtensionInstanceBindingCallbacks *p_callbacks);
	bool has_instance_binding(void *p_token);
	void free_instance_binding(void *p_token);

	// Extension instances.
	bool is_extension_instance() const { return _extension != nullptr; }
	void *get_extension_instance() const { return _extension_instance; }
	ObjectQNExtension *get_extension() const { return _extension; }
	// Attaches a freshly created extension instance; the extension's class creator calls it.
	void _set_extension(ObjectQNExtension *p_extension, void *p_instance);
	// Points the type cache at the extension class's descriptor, or the native class's without one.
	void _reset_qntype() const;
	// Drops the extension instance and the first binding (extension unloading).
	void clear_internal_extension();
	// Recreates the extension instance after a reload.
	void reset_internal_extension(ObjectQNExtension *p_extension);
	// Records a cached virtual entry point of a reloadable extension class.
	void _track_virtual_method(void **p_method);

	Object();
	// p_reference true marks the object reference-counted before it is registered (RefCounted).
	explicit Object(bool p_reference);
	virtual ~Object();

	QN_NON_COPYABLE(Object)
};

// Run by memnew right after the most-derived constructor: fills the type cache, registers the
// class once, makes the signal mutex and sends NOTIFICATION_POSTINITIALIZE.
void postinitialize_handler(Object *p_object);
// Run by every path that deletes an object; false means a handler kept it alive (cancel_free) and
// the caller must not destroy it.
bool predelete_handler(Object *p_object);

// The process-wide table of live objects. An ID names a slot and the validator the slot was
// stamped with, so an ID whose object is gone resolves to null even after the slot is reused.
class ObjectDB {
	friend class Object;
	friend class ObjectDBTestAccess;

	// One 64-bit word of packed fields and the object pointer.
	struct ObjectSlot {
		uint64_t validator : 39;
		// Slot index, meaningful only in records at or above slot_count: the stack of free slots.
		uint64_t next_free : 24;
		uint64_t is_ref_counted : 1;
		Object *object;
	};

	static SpinLock spin_lock;
	// Read without the lock by get_object_count and the slot bound check; written under it.
	static std::atomic<uint32_t> slot_count;
	static std::atomic<uint32_t> slot_max;
	static ObjectSlot *object_slots;
	static uint64_t validator_counter;

	static ObjectID add_instance(Object *p_object);
	static void remove_instance(Object *p_object);

public:
	typedef void (*DebugFunc)(Object *p_obj, void *p_user_data);

	static constexpr uint32_t MAX_SLOTS = uint32_t(1) << ObjectID::SLOT_BITS;

	// The live object with this ID, or null.
	_ALWAYS_INLINE_ static Object *get_instance(ObjectID p_instance_id) {
		const uint32_t slot = p_instance_id.get_slot();
		if (unlikely(slot >= slot_max.load(std::memory_order_acquire))) {
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"slot >= slot_max\" is true. Returning: nullptr");
			return nullptr;
		}
		const uint64_t validator = p_instance_id.get_validator();
		spin_lock.lock();
		// Checked again under the lock: cleanup may have released the table since the check above.
		Object *object = nullptr;
		if (likely(slot < slot_max.load(std::memory_order_relaxed)) && object_slots[slot].validator == validator) {
			object = object_slots[slot].object;
		}
		spin_lock.unlock();
		return object;
	}

	// Calls p_func for every live object, holding the table lock: the callback must not create,
	// free or look up objects.
	static void debug_objects(DebugFunc p_func, void *p_user_data);
	// The number of live objects; read without the lock, so possibly stale.
	static uint32_t get_object_count() { return slot_count.load(std::memory_order_relaxed); }

	static void setup();
	// Reports leaked objects and releases the table at shutdown.
	static void cleanup();
};
