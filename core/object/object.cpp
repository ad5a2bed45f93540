// Object's life cycle: construction, post-initialisation, notifications, pre-deletion and destruction.
#include "core/object/object.h"

#include "core/object/class_db.h"
#include "core/object/script_instance.h"
#include "core/string/vformat.h"

void Object::assign_type_static(QNType **r_type, const char *p_name, const QNType *p_parent) {
	// One lock for all classes: concurrent first uses of a class must create exactly one descriptor.
	static BinaryMutex type_mutex;
	MutexLock lock(type_mutex);
	if (*r_type == nullptr) {
		// Descriptors live until the class database's clean-up, which frees them through the pool
		// and empties the slot so that the next use of the class makes a fresh one.
		*r_type = memnew(QNType(p_parent, StringName(p_name)));
		ClassDB::qntype_autorelease_pool.push_back(r_type);
	}
}

const QNType &Object::get_qntype_static() {
	static QNType *_class_qntype = nullptr;
	if (unlikely(_class_qntype == nullptr)) {
		assign_type_static(&_class_qntype, "Object", nullptr);
	}
	return *_class_qntype;
}

void Object::_register_class_once(std::atomic<uint32_t> &r_registered_epoch, void (*p_register)()) {
	const uint32_t epoch = ClassDB::get_registration_epoch();
	if (r_registered_epoch.load(std::memory_order_acquire) == epoch) {
		return;
	}
	// Under the write lock (re-entrant: the class registers its parent first), so that two threads
	// making the first objects of a class register it once.
	ClassDB::Locker::Lock lock(ClassDB::Locker::WRITE);
	if (r_registered_epoch.load(std::memory_order_acquire) == epoch) {
		return;
	}
	p_register();
	r_registered_epoch.store(epoch, std::memory_order_release);
}

void Object::_add_class_to_classdb(const QNType &p_type, const QNType *p_parent) {
	ClassDB::_add_class(p_type, p_parent);
}

void Object::_register_class() {
	_add_class_to_classdb(get_qntype_static(), nullptr);
	_bind_methods();
}

void Object::initialize_class() {
	static std::atomic<uint32_t> registered_epoch = 0;
	_register_class_once(registered_epoch, &Object::_register_class);
}

bool Object::is_class(const String &p_class) const {
	for (const StringName &name : get_qntype().get_name_chain()) {
		if (name == p_class) {
			return true;
		}
	}
	return false;
}

void Object::_construct_object(bool p_reference) {
	_ancestry = p_reference ? (uint32_t)REF_COUNTED : 0;
	_block_signals = false;
	_can_translate = true;
	_emitting = false;
	_predelete_ok = false;
	_queued_for_deletion = false;
	_edited = false;

	_instance_id = ObjectDB::add_instance(this);
	call_lock_count.set(1);
}

Object::Object() {
	_construct_object(false);
}

Object::Object(bool p_reference) {
	_construct_object(p_reference);
}

void Object::detach_from_objectdb() {
	if (_instance_id.is_valid()) {
		ObjectDB::remove_instance(this);
		_instance_id = ObjectID();
	}
}

void Object::_initialize() {
	_qntype_cache = &_get_qntypev();
	_initialize_classv();
}

void Object::_postinitialize() {
	if (_uses_signal_mutex()) {
		signal_lock = memnew(Mutex);
	}
	notification(NOTIFICATION_POSTINITIALIZE);
}

void Object::_notify_layers(int p_what, bool p_reversed) {
	if (p_reversed) {
		if (script_instance) {
			script_instance->notification(p_what, true);
		}
	} else {
		_notification_forwardv(p_what);
	}

	if (_extension) {
		if (_extension->notification) {
			_extension->notification(_extension_instance, p_what, p_reversed);
		} else if (_extension->notification_v1) {
			_extension->notification_v1(_extension_instance, p_what);
		}
	}

	if (p_reversed) {
		_notification_backwardv(p_what);
	} else if (script_instance) {
		script_instance->notification(p_what, false);
	}
}

void Object::notification(int p_what, bool p_reversed) {
	_notify_layers(p_what, p_reversed);
}

bool Object::_predelete() {
	_predelete_ok = true;
	notification(NOTIFICATION_PREDELETE, true);
	if (!_predelete_ok) {
		// A handler called cancel_free(): the object stays whole, script and extension included.
		return false;
	}

	// From here on class queries answer as the native class, whatever script or extension it had.
	_qntype_cache = nullptr;
	notification(NOTIFICATION_PREDELETE_CLEANUP, true);

	if (script_instance) {
		memdelete(script_instance);
		script_instance = nullptr;
	}

	if (_extension) {
		if (_extension->untrack_instance) {
			_extension->untrack_instance(_extension->tracking_userdata, this);
		}
		if (_extension->free_instance) {
			_extension->free_instance(_extension->class_userdata, _extension_instance);
		}
		_extension = nullptr;
		_extension_instance = nullptr;
	}
	// Untracking the bindings of a plain object with the extension manager joins here once the
	// extension manager exists; only the editor's extension reloading needs it.

	return _predelete_ok;
}

void Object::set_script_instance(ScriptInstance *p_instance) {
	if (script_instance == p_instance) {
		return;
	}
	if (script_instance) {
		memdelete(script_instance);
	}
	script_instance = p_instance;
}

String Object::_to_string() {
	return "<" + String(get_class_name()) + "#" + itos((int64_t)get_instance_id()) + ">";
}

String Object::to_string() {
	if (script_instance) {
		bool valid = false;
		String ret = script_instance->to_string(&valid);
		if (valid) {
			return ret;
		}
	}
	if (_extension && _extension->to_string) {
		bool valid = false;
		String ret;
		_extension->to_string(_extension_instance, &valid, &ret);
		if (valid) {
			return ret;
		}
	}
	return _to_string();
}

Object::~Object() {
	if (_emitting) {
		// Freeing an emitter mid-emission leaves the emission walking a dead object; say so, but go on.
		ERR_PRINT(vformat("Object '%s' was freed or unreferenced while a signal is being emitted from it. Try connecting to the signal using 'CONNECT_DEFERRED' flag, or use queue_free() to free the object (if this object is a Node) to avoid this error and potential crashes.", to_string()));
	}

	// While the object is still in the object database, so that callables naming it resolve.
	_clear_connections();

	if (_instance_id.is_valid()) {
		ObjectDB::remove_instance(this);
		_instance_id = ObjectID();
	}

	if (_instance_bindings != nullptr) {
		for (uint32_t i = 0; i < _instance_binding_count; i++) {
			if (_instance_bindings[i].free_callback) {
				_instance_bindings[i].free_callback(_instance_bindings[i].token, this, _instance_bindings[i].binding);
			}
		}
		memfree(_instance_bindings);
		_instance_bindings = nullptr;
	}

	// Records of cached extension entry points belong to the object.
	while (virtual_method_list) {
		VirtualMethodTracker *tracker = virtual_method_list;
		virtual_method_list = tracker->next;
		memdelete(tracker);
	}

	if (signal_lock) {
		memdelete(signal_lock);
		signal_lock = nullptr;
	}
}

void postinitialize_handler(Object *p_object) {
	p_object->_initialize();
	p_object->_postinitialize();
}

bool predelete_handler(Object *p_object) {
	return p_object->_predelete();
}
