// Object's instance bindings (per-owner wrappers of the object) and its extension instance.
#include "core/object/object.h"

void *Object::get_instance_binding(void *p_token, const QNExtensionInstanceBindingCallbacks *p_callbacks) {
	void *binding = nullptr;
	MutexLock lock(_instance_binding_mutex);
	for (uint32_t i = 0; i < _instance_binding_count; i++) {
		if (_instance_bindings[i].token == p_token) {
			return _instance_bindings[i].binding;
		}
	}
	if (p_callbacks == nullptr) {
		return nullptr;
	}

	// Capacity is the next power of two above the count, so grow exactly when the count is 0 or a
	// power of two.
	if (_instance_binding_count == 0 || is_power_of_2(_instance_binding_count)) {
		const uint32_t new_capacity = _instance_binding_count ? _instance_binding_count * 2 : 1;
		InstanceBinding *grown = (InstanceBinding *)memrealloc(_instance_bindings, sizeof(InstanceBinding) * new_capacity);
		ERR_FAIL_NULL_V(grown, nullptr);
		_instance_bindings = grown;
	}

	InstanceBinding &entry = _instance_bindings[_instance_binding_count];
	entry.token = p_token;
	entry.free_callback = p_callbacks->free_callback;
	entry.reference_callback = p_callbacks->reference_callback;
	entry.binding = nullptr;
	if (p_callbacks->create_callback) {
		binding = p_callbacks->create_callback(p_token, this);
	}
	entry.binding = binding;

	// Registering the binding with the extension manager for hot reload joins here once that
	// manager exists; only the editor reloads extensions.

	_instance_binding_count++;
	return binding;
}

void Object::set_instance_binding(void *p_token, void *p_binding, const QNExtensionInstanceBindingCallbacks *p_callbacks) {
	// No lock: an extension installs its own binding while it alone knows the object.
	ERR_FAIL_COND(_instance_bindings != nullptr && _instance_bindings[0].binding != nullptr);
	if (_instance_bindings == nullptr) {
		_instance_bindings = (InstanceBinding *)memalloc(sizeof(InstanceBinding));
		ERR_FAIL_NULL(_instance_bindings);
		_instance_binding_count = 1;
	}
	_instance_bindings[0].binding = p_binding;
	_instance_bindings[0].token = p_token;
	_instance_bindings[0].free_callback = p_callbacks ? p_callbacks->free_callback : nullptr;
	_instance_bindings[0].reference_callback = p_callbacks ? p_callbacks->reference_callback : nullptr;
}

bool Object::has_instance_binding(void *p_token) {
	MutexLock lock(_instance_binding_mutex);
	for (uint32_t i = 0; i < _instance_binding_count; i++) {
		if (_instance_bindings[i].token == p_token) {
			return true;
		}
	}
	return false;
}

void Object::free_instance_binding(void *p_token) {
	MutexLock lock(_instance_binding_mutex);
	for (uint32_t i = 0; i < _instance_binding_count; i++) {
		InstanceBinding &entry = _instance_bindings[i];
		if (entry.token != p_token) {
			continue;
		}
		if (entry.free_callback) {
			entry.free_callback(entry.token, this, entry.binding);
		}
		// Keep the entries packed from index 0; the array never shrinks.
		for (uint32_t j = i + 1; j < _instance_binding_count; j++) {
			_instance_bindings[j - 1] = _instance_bindings[j];
		}
		_instance_bindings[_instance_binding_count - 1] = InstanceBinding();
		_instance_binding_count--;
		return;
	}
}

void Object::_set_extension(ObjectQNExtension *p_extension, void *p_instance) {
	_extension = p_extension;
	_extension_instance = p_instance;
	_reset_qntype();
}

void Object::_reset_qntype() const {
	_qntype_cache = _extension ? _extension->qntype : &_get_qntypev();
}

void Object::clear_internal_extension() {
	ERR_FAIL_NULL(_extension);

	if (_extension->free_instance) {
		_extension->free_instance(_extension->class_userdata, _extension_instance);
	}
	_extension = nullptr;
	_extension_instance = nullptr;

	// The object now answers as its nearest engine class.
	_qntype_cache = &_get_qntypev();

	{
		MutexLock lock(_instance_binding_mutex);
		if (_instance_bindings != nullptr) {
			// Entry 0 was the unloaded library's own binding; the count stays, the entry is blank.
			InstanceBinding &first = _instance_bindings[0];
			if (first.free_callback) {
				first.free_callback(first.token, this, first.binding);
			}
			first = InstanceBinding();
		}
	}

	// Entry points cached from the unloaded library must never be called again.
	while (virtual_method_list) {
		VirtualMethodTracker *tracker = virtual_method_list;
		*tracker->method = nullptr;
		virtual_method_list = tracker->next;
		memdelete(tracker);
	}
}

void Object::reset_internal_extension(ObjectQNExtension *p_extension) {
	ERR_FAIL_COND(_extension != nullptr);
	if (p_extension == nullptr) {
		return;
	}

	_extension_instance = p_extension->recreate_instance ? p_extension->recreate_instance(p_extension->class_userdata, this) : nullptr;
	ERR_FAIL_NULL_MSG(_extension_instance, "Unable to recreate QNExtension instance - does this extension support hot reloading?");
	_extension = p_extension;
	_qntype_cache = _extension->qntype;
}

void Object::_track_virtual_method(void **p_method) {
	VirtualMethodTracker *tracker = memnew(VirtualMethodTracker);
	tracker->method = p_method;
	tracker->next = virtual_method_list;
	virtual_method_list = tracker;
}
