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

	// Sends a notification to every layer: forwards the class chain from Object down, then the
	// extension, then the script; reversed the other way round.
	void _notify_layers(int p_what, bool p_reversed);

protected:
	// Post-initialisation, in two halves; class-database creators call them directly.
	void _initialize();
	void _postinitialize();
	// Pre-deletion; true when the object may be destroyed.
	bool _predelete();

	// Object handles no notification itself; a class's own handler is found by the declaration macro.
	void _notification(int) {}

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

	// Object binds nothing of its own here; a class declaring its own _bind_methods registers
	// its methods, properties, signals and constants there.
	static void _bind_methods() {}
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
		Object *object = object_slots[slot].validator == validator ? object_slots[slot].object : nullptr;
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
