// Object's methods by name: dynamic calls with the built-in "free", method queries, deferred writes, code-completion suggestions and extension virtual lookup.
#include "core/object/object.h"

#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"
#include "core/string/vformat.h"

#include <alloca.h>

namespace {

// "free" is handled by every object before any layer is asked. The name is compared as text: a
// name interned once would outlive the name table it came from.
bool is_free_name(const StringName &p_method) {
	return p_method == "free";
}

// The first argument of the vararg binds names a method; a String is accepted in its place.
bool check_method_name_argument(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (p_argcount < 1) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.argument = 0;
		r_error.expected = 1;
		return false;
	}
	if (p_args[0]->get_type() != Variant::STRING && p_args[0]->get_type() != Variant::STRING_NAME) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
		r_error.argument = 0;
		r_error.expected = Variant::STRING_NAME;
		return false;
	}
	return true;
}

} // namespace

Variant Object::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;

	if (is_free_name(p_method)) {
		if (p_argcount != 0) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
			r_error.expected = 0;
			return Variant();
		}
		if (is_ref_counted()) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
			ERR_FAIL_V_MSG(Variant(), "Can't free a RefCounted object.");
		}
		// A count of 2 or more means a call by name on this object is still running: freeing the
		// object under it would leave that call in freed memory.
		if (call_lock_count.get() > 1) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
			r_error.argument = 0;
			ERR_FAIL_V_MSG(Variant(), "Object is locked and can't be freed.");
		}
		// r_error already says OK: it may live inside this object, so nothing is written after.
		memdelete(this);
		return Variant();
	}

	Variant ret;
	// The call may free the object: the release below finds it again by id, never by pointer.
	const ObjectID id = _instance_id;
	call_lock_count.conditional_increment();

	bool handled = false;
	if (script_instance) {
		ret = script_instance->callp(p_method, p_args, p_argcount, r_error);
		// Invalid method and instance-is-null mean the script does not have the name; anything
		// else, failures included, is the script's answer.
		handled = r_error.error != Callable::CallError::CALL_ERROR_INVALID_METHOD && r_error.error != Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
	}

	if (!handled) {
		MethodBind *method = ClassDB::get_method(get_class_name(), p_method);
		if (method) {
			ret = method->call(this, p_args, p_argcount, r_error);
		} else {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		}
	}

	Object *still_alive = ObjectDB::get_instance(id);
	if (still_alive) {
		still_alive->call_lock_count.decrement();
	}
	return ret;
}

Variant Object::call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;

	if (is_free_name(p_method)) {
		// Freeing changes the object more than anything.
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
		return Variant();
	}

	Variant ret;
	if (script_instance) {
		ret = script_instance->call_const(p_method, p_args, p_argcount, r_error);
		if (r_error.error != Callable::CallError::CALL_ERROR_INVALID_METHOD && r_error.error != Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL) {
			return ret;
		}
	}

	MethodBind *method = ClassDB::get_method(get_class_name(), p_method);
	if (!method) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return Variant();
	}
	if (!method->is_const()) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
		return Variant();
	}
	return method->call(this, p_args, p_argcount, r_error);
}

Variant Object::callv(const StringName &p_method, const Array &p_args) {
	const int argcount = p_args.size();
	const Variant **argptrs = nullptr;
	if (argcount > 0) {
		argptrs = (const Variant **)alloca(sizeof(Variant *) * argcount);
		for (int i = 0; i < argcount; i++) {
			argptrs[i] = &p_args[i];
		}
	}

	Callable::CallError error;
	const Variant ret = callp(p_method, argptrs, argcount, error);
	if (error.error != Callable::CallError::CALL_OK) {
		ERR_FAIL_V_MSG(Variant(), vformat("Error calling method from 'callv': %s.", Variant::get_call_error_text(this, p_method, argptrs, argcount, error)));
	}
	return ret;
}

Variant Object::_call_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (!check_method_name_argument(p_args, p_argcount, r_error)) {
		return Variant();
	}
	const StringName method = *p_args[0];
	return callp(method, p_argcount > 1 ? p_args + 1 : nullptr, p_argcount - 1, r_error);
}

Variant Object::_call_deferred_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (!check_method_name_argument(p_args, p_argcount, r_error)) {
		return Variant();
	}
	r_error.error = Callable::CallError::CALL_OK;
	const StringName method = *p_args[0];
	CallQueue *queue = MessageQueue::get_singleton();
	ERR_FAIL_NULL_V_MSG(queue, Variant(), vformat("No message queue to take the deferred call to '%s'.", String(method)));
	queue->push_callp(_instance_id, method, p_argcount > 1 ? p_args + 1 : nullptr, p_argcount - 1, true);
	return Variant();
}

void Object::set_deferred(const StringName &p_property, const Variant &p_value) {
	CallQueue *queue = MessageQueue::get_singleton();
	ERR_FAIL_NULL_MSG(queue, vformat("No message queue to take the deferred write of '%s'.", String(p_property)));
	queue->push_set(_instance_id, p_property, p_value);
}

void Object::get_method_list(List<MethodInfo> *p_list) const {
	ClassDB::get_method_list(get_class_name(), p_list, false, false);
	if (script_instance) {
		script_instance->get_method_list(p_list);
	}
}

Array Object::_get_method_list_bind() const {
	List<MethodInfo> methods;
	get_method_list(&methods);
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (const MethodInfo &method : methods) {
		ret.push_back(Dictionary(method));
	}
	return ret;
}

bool Object::has_method(const StringName &p_method) const {
	if (is_free_name(p_method)) {
		return true;
	}
	if (script_instance && script_instance->has_method(p_method)) {
		return true;
	}
	if (ClassDB::get_method(get_class_name(), p_method) != nullptr) {
		return true;
	}
	// A script's static methods are callable on the script object itself.
	if (has_ancestry(SCRIPT)) {
		return static_cast<const Script *>(this)->has_static_method(p_method);
	}
	return false;
}

int Object::get_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	if (is_free_name(p_method)) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return 0;
	}

	if (script_instance) {
		bool valid = false;
		const int count = script_instance->get_method_argument_count(p_method, &valid);
		if (valid) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return count;
		}
	}

	{
		bool valid = false;
		const int count = ClassDB::get_method_argument_count(get_class_name(), p_method, &valid, false);
		if (valid) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return count;
		}
	}

	// A script object also answers for the methods it and its base scripts declare.
	// The object itself is not wrapped in a Ref: one that no Ref holds yet would be adopted and
	// freed with it.
	if (has_ancestry(SCRIPT)) {
		const Script *self_script = static_cast<const Script *>(this);
		bool valid = false;
		int count = self_script->get_script_method_argument_count(p_method, &valid);
		for (Ref<Script> base = self_script->get_base_script(); !valid && base.is_valid(); base = base->get_base_script()) {
			count = base->get_script_method_argument_count(p_method, &valid);
		}
		if (valid) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return count;
		}
	}

	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

int Object::_get_method_argument_count_bind(const StringName &p_method) const {
	return get_method_argument_count(p_method);
}

void Object::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String function = p_function;
	const auto is_one_of = [&function](std::initializer_list<const char *> p_names) {
		for (const char *name : p_names) {
			if (function == name) {
				return true;
			}
		}
		return false;
	};

	if (p_idx == 0) {
		if (is_one_of({ "connect", "is_connected", "disconnect", "emit_signal", "has_signal" })) {
			List<MethodInfo> signals;
			get_signal_list(&signals);
			for (const MethodInfo &signal : signals) {
				r_options->push_back(signal.name.quote());
			}
		} else if (is_one_of({ "call", "call_deferred", "callv", "has_method" })) {
			List<MethodInfo> methods;
			get_method_list(&methods);
			for (const MethodInfo &method : methods) {
				// Private helpers stay hidden; virtuals are meant to be named.
				if (method.name.begins_with("_") && !(method.flags & METHOD_FLAG_VIRTUAL)) {
					continue;
				}
				r_options->push_back(method.name.quote());
			}
		} else if (is_one_of({ "set", "set_deferred", "get" })) {
			List<PropertyInfo> properties;
			get_property_list(&properties);
			for (const PropertyInfo &property : properties) {
				if ((property.usage & (PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR)) && !(property.usage & PROPERTY_USAGE_INTERNAL)) {
					r_options->push_back(property.name.quote());
				}
			}
		} else if (is_one_of({ "set_meta", "get_meta", "has_meta", "remove_meta" })) {
			for (const KeyValue<StringName, Variant> &entry : metadata) {
				r_options->push_back(String(entry.key).quote());
			}
		}
	} else if (p_idx == 2 && function == "connect") {
		List<StringName> constants;
		ClassDB::get_enum_constants("Object", "ConnectFlags", &constants);
		for (const StringName &constant : constants) {
			r_options->push_back(constant);
		}
	}
}

void Object::_qnvirtual_init_method_ptr(uint32_t p_compat_hash, void *&r_fn_ptr, const StringName &p_name, bool p_compat) const {
	r_fn_ptr = nullptr;
	if (_extension) {
		if (_extension->get_virtual_call_data && _extension->call_virtual_with_data) {
			r_fn_ptr = _extension->get_virtual_call_data(_extension->class_userdata, (QNExtensionConstStringNamePtr)&p_name, p_compat_hash);
		} else if (_extension->get_virtual) {
			r_fn_ptr = _extension->get_virtual(_extension->class_userdata, (QNExtensionConstStringNamePtr)&p_name, p_compat_hash);
		} else if (p_compat || ClassDB::get_virtual_method_compatibility_hashes(get_class_name(), p_name).is_empty()) {
			// The older lookups know names only: when the virtual's signature changed, they may
			// serve only its compatibility variant.
			if (_extension->get_virtual_call_data_v1 && _extension->call_virtual_with_data) {
				r_fn_ptr = _extension->get_virtual_call_data_v1(_extension->class_userdata, (QNExtensionConstStringNamePtr)&p_name);
			} else if (_extension->get_virtual_v1) {
				r_fn_ptr = _extension->get_virtual_v1(_extension->class_userdata, (QNExtensionConstStringNamePtr)&p_name);
			}
		}
		if (_extension->reloadable) {
			// Unloading the library resets the slot, so the next call looks the virtual up again.
			const_cast<Object *>(this)->_track_virtual_method(&r_fn_ptr);
		}
	}
	if (r_fn_ptr == nullptr) {
		// Looked up and not implemented: the marker keeps the lookup from repeating.
		r_fn_ptr = _qnvirtual_absent();
	}
}

bool Object::_qnvirtual_call_method_ptr(void *p_fn_ptr, const StringName &p_name, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) const {
	if (!_extension || p_fn_ptr == nullptr || p_fn_ptr == _qnvirtual_absent()) {
		return false;
	}
	// The same choice of entry point as the lookup made: a call-data lookup hands back data for
	// the shared caller, the others the function itself.
	const bool with_data = _extension->call_virtual_with_data &&
			(_extension->get_virtual_call_data || (!_extension->get_virtual && _extension->get_virtual_call_data_v1));
	if (with_data) {
		_extension->call_virtual_with_data(_extension_instance, (QNExtensionConstStringNamePtr)&p_name, p_fn_ptr, p_args, r_ret);
	} else {
		typedef void (*VirtualCall)(QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);
		reinterpret_cast<VirtualCall>(p_fn_ptr)(_extension_instance, p_args, r_ret);
	}
	return true;
}

bool Object::_call_script_override(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret) const {
	if (!script_instance || !script_instance->has_method(p_method)) {
		return false;
	}
	Callable::CallError error;
	Variant ret = script_instance->callp(p_method, p_args, p_argcount, error);
	if (error.error != Callable::CallError::CALL_OK) {
		return false;
	}
	r_ret = ret;
	return true;
}

void Object::_report_required_virtual_once(std::atomic<bool> &r_reported, const String &p_method, const char *p_function, const char *p_file, int p_line) const {
	if (r_reported.exchange(true)) {
		return;
	}
	_err_print_error(p_function, p_file, p_line, "Required virtual method " + get_class() + "::" + p_method + " must be overridden before calling.");
}
