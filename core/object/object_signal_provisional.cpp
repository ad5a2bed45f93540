// provisional: Object's signal operations as an object whose signals never have connections, until the signal table and its connections are built.
//
// Signals declared by the class database are known; user signals cannot be added yet. Every
// operation fails the way the finished one fails for a signal without connections, so callers get
// the proper errors and reports instead of a crash.
#include "core/object/object.h"

#include "core/object/class_db.h"
#include "core/string/vformat.h"

Object::Connection::operator Variant() const {
	Dictionary ret;
	ret["signal"] = signal;
	ret["callable"] = callable;
	ret["flags"] = flags;
	return ret;
}

Error Object::emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) {
	(void)p_name;
	(void)p_args;
	(void)p_argcount;
	if (_block_signals) {
		return ERR_CANT_ACQUIRE_RESOURCE;
	}
	// A signal without connections is unavailable.
	return ERR_UNAVAILABLE;
}

Error Object::_emit_signal(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (unlikely(p_argcount < 1)) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 1;
		ERR_FAIL_V(ERR_INVALID_PARAMETER);
	}
	if (unlikely(p_args[0]->get_type() != Variant::STRING_NAME && p_args[0]->get_type() != Variant::STRING)) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
		r_error.argument = 0;
		r_error.expected = Variant::STRING_NAME;
		ERR_FAIL_V(ERR_INVALID_PARAMETER);
	}
	r_error.error = Callable::CallError::CALL_OK;
	const StringName signal = *p_args[0];
	return emit_signalp(signal, p_argcount > 1 ? p_args + 1 : nullptr, p_argcount - 1);
}

bool Object::has_signal(const StringName &p_name) const {
	return ClassDB::has_signal(get_class_name(), p_name);
}

void Object::get_signal_list(List<MethodInfo> *p_signals) const {
	ClassDB::get_signal_list(get_class_name(), p_signals);
}

Array Object::_get_signal_list() const {
	List<MethodInfo> signals;
	get_signal_list(&signals);
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (const MethodInfo &signal : signals) {
		ret.push_back(Dictionary(signal));
	}
	return ret;
}

void Object::get_signal_connection_list(const StringName &p_signal, List<Connection> *p_connections) const {
	(void)p_signal;
	(void)p_connections;
}

Array Object::_get_signal_connection_list(const StringName &p_signal) const {
	List<Connection> connections;
	get_signal_connection_list(p_signal, &connections);
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (const Connection &connection : connections) {
		ret.push_back(connection);
	}
	return ret;
}

Array Object::_get_incoming_connections() const {
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	return ret;
}

void Object::_add_user_signal(const String &p_name, const Array &p_args) {
	(void)p_args;
	ERR_FAIL_MSG(vformat("User signals are not supported yet: '%s' was not added.", p_name));
}

bool Object::_has_user_signal(const StringName &p_name) const {
	(void)p_name;
	return false;
}

void Object::_remove_user_signal(const StringName &p_name) {
	(void)p_name;
	ERR_FAIL_MSG("Provided signal does not exist.");
}

Error Object::connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags) {
	(void)p_flags;
	ERR_FAIL_COND_V_MSG(p_callable.is_null(), ERR_INVALID_PARAMETER, vformat("Cannot connect to '%s': the provided callable is null.", String(p_signal)));
	ERR_FAIL_COND_V_MSG(p_callable.is_standard() && p_callable.get_object() == nullptr, ERR_INVALID_PARAMETER, vformat("Cannot connect to '%s' to callable '%s': the callable object is null.", String(p_signal), String(p_callable)));
	ERR_FAIL_COND_V_MSG(p_callable.is_custom() && !p_callable.is_valid(), ERR_INVALID_PARAMETER, vformat("Cannot connect to '%s': the provided callable is not valid: '%s'.", String(p_signal), String(p_callable)));
	ERR_FAIL_COND_V_MSG(has_signal(p_signal), ERR_UNAVAILABLE, vformat("Connections to signal '%s' are not supported yet.", String(p_signal)));
	ERR_FAIL_V_MSG(ERR_INVALID_PARAMETER, vformat("In Object of type '%s': Attempt to connect nonexistent signal '%s' to callable '%s'.", get_class(), String(p_signal), String(p_callable)));
}

void Object::disconnect(const StringName &p_signal, const Callable &p_callable) {
	ERR_FAIL_COND_MSG(p_callable.is_null(), vformat("Cannot disconnect from '%s': the provided callable is null.", String(p_signal)));
	ERR_FAIL_COND_MSG(has_signal(p_signal), vformat("Attempt to disconnect a nonexistent connection from '%s'. Signal: '%s', callable: '%s'.", to_string(), String(p_signal), String(p_callable)));
	ERR_FAIL_MSG(vformat("Disconnecting nonexistent signal '%s' in '%s'.", String(p_signal), to_string()));
}

bool Object::is_connected(const StringName &p_signal, const Callable &p_callable) const {
	ERR_FAIL_COND_V_MSG(p_callable.is_null(), false, vformat("Cannot determine if connected to '%s': the provided callable is null.", String(p_signal)));
	if (has_signal(p_signal)) {
		return false;
	}
	ERR_FAIL_V_MSG(false, vformat("Nonexistent signal: '%s'.", String(p_signal)));
}

bool Object::has_connections(const StringName &p_signal) const {
	if (has_signal(p_signal)) {
		return false;
	}
	ERR_FAIL_V_MSG(false, vformat("Nonexistent signal: '%s'.", String(p_signal)));
}
