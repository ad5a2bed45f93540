// Reference counting with veto-able release, and WeakRef.
#include "core/object/ref_counted.h"

#include "core/object/script_instance.h"

#include <thread>

RefCounted::RefCounted() :
		Object(true) {
	_ancestry |= REF_COUNTED;
	refcount.init();
}

void RefCounted::_notify_reference_increment() {
	if (script_instance) {
		script_instance->refcount_incremented();
	}
	if (_extension && _extension->reference) {
		_extension->reference(_extension_instance);
	}
	MutexLock lock(_instance_binding_mutex);
	for (uint32_t i = 0; i < _instance_binding_count; i++) {
		if (_instance_bindings[i].reference_callback) {
			_instance_bindings[i].reference_callback(_instance_bindings[i].token, _instance_bindings[i].binding, true);
		}
	}
}

bool RefCounted::_notify_reference_decrement(bool p_may_die) {
	bool die = p_may_die;
	if (script_instance) {
		const bool script_ret = script_instance->refcount_decremented();
		die = die && script_ret;
	}
	if (_extension && _extension->unreference) {
		_extension->unreference(_extension_instance);
	}
	MutexLock lock(_instance_binding_mutex);
	for (uint32_t i = 0; i < _instance_binding_count; i++) {
		if (_instance_bindings[i].reference_callback) {
			// Every binding is told, even after one has vetoed.
			const bool binding_ret = _instance_bindings[i].reference_callback(_instance_bindings[i].token, _instance_bindings[i].binding, false);
			die = die && binding_ret;
		}
	}
	return die;
}

bool RefCounted::reference() {
	const uint32_t rc_val = refcount.refval();
	if (rc_val == 0) {
		return false;
	}
	// Wrapping languages keep a reference of their own and need to know when theirs stops being
	// the only one.
	if (rc_val == 2) {
		_notify_reference_increment();
	}
	return true;
}

bool RefCounted::unreference() {
	unref_in_progress.increment();
	const uint32_t rc_val = refcount.unrefval();
	bool die = rc_val == 0;
	if (rc_val <= 1) {
		die = _notify_reference_decrement(die);
	}
	unref_in_progress.decrement();
	if (!die) {
		return false;
	}
	// Another thread may have taken the count from 2 to 1 and still be notifying about this
	// object; the caller must not delete it under that thread's feet.
	while (unref_in_progress.get() != 0) {
		std::this_thread::yield();
	}
	return true;
}

bool RefCounted::init_ref() {
	if (!reference()) {
		return false;
	}
	// The first adopter takes over the birth count instead of adding to it. Compare-and-swap so
	// that two concurrent first adopters cannot both give it back.
	uint32_t expected = 1;
	if (refcount_init.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) {
		unreference();
	}
	return true;
}

Variant WeakRef::get_ref() const {
	if (ref.is_null()) {
		return Variant();
	}
	Object *obj = ObjectDB::get_instance(ref);
	if (!obj) {
		return Variant();
	}
	if (!obj->is_ref_counted()) {
		return Variant(obj);
	}
	// A temporary holder keeps the object alive while the value takes its own reference; if the
	// object is already being released, adoption fails and the value holds null.
	Ref<RefCounted> held(static_cast<RefCounted *>(obj));
	return Variant(held);
}

void WeakRef::set_obj(Object *p_object) {
	ref = p_object ? p_object->get_instance_id() : ObjectID();
}

void WeakRef::set_ref(const Ref<RefCounted> &p_ref) {
	ref = p_ref.is_valid() ? p_ref->get_instance_id() : ObjectID();
}
