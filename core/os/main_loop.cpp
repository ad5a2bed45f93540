// MainLoop: the default steps and the dispatch of each step to a script or extension override.
#include "core/os/main_loop.h"

#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"
#include "core/object/script_instance.h"

namespace {

MethodInfo initialize_signature() {
	return MethodInfo("_initialize");
}

MethodInfo physics_process_signature() {
	return MethodInfo(Variant::BOOL, "_physics_process", PropertyInfo(Variant::FLOAT, "delta"));
}

MethodInfo process_signature() {
	return MethodInfo(Variant::BOOL, "_process", PropertyInfo(Variant::FLOAT, "delta"));
}

MethodInfo finalize_signature() {
	return MethodInfo("_finalize");
}

} // namespace

bool MainLoop::_call_override(const StringName &p_name, const MethodInfo &p_signature, void *&r_extension_cache, const Variant *p_delta, Variant &r_ret) {
	ScriptInstance *instance = get_script_instance();
	if (instance) {
		const Variant *args[1] = { p_delta };
		Callable::CallError error;
		Variant ret = instance->callp(p_name, p_delta ? args : nullptr, p_delta ? 1 : 0, error);
		if (error.error == Callable::CallError::CALL_OK) {
			r_ret = ret;
			return true;
		}
	}

	if (!get_extension()) {
		return false;
	}
	if (r_extension_cache == nullptr) {
		_qnvirtual_init_method_ptr(p_signature.get_compatibility_hash(), r_extension_cache, p_name, false);
	}

	// The extension receives its arguments and result in their native forms.
	double delta = p_delta ? (double)*p_delta : 0.0;
	const QNExtensionConstTypePtr args[1] = { &delta };
	QNExtensionBool result = 0;
	const bool returns_bool = p_signature.return_val.type == Variant::BOOL;
	if (!_qnvirtual_call_method_ptr(r_extension_cache, p_name, p_delta ? args : nullptr, returns_bool ? &result : nullptr)) {
		return false;
	}
	r_ret = returns_bool ? Variant(result != 0) : Variant();
	return true;
}

void MainLoop::initialize() {
	// Made per call: a name kept in static storage would outlive the name table at shutdown.
	const StringName name("_initialize");
	Variant ret;
	_call_override(name, initialize_signature(), _extension_initialize, nullptr, ret);
}

void MainLoop::iteration_prepare() {
}

bool MainLoop::physics_process(double p_time) {
	const StringName name("_physics_process");
	const Variant delta = p_time;
	Variant ret;
	if (_call_override(name, physics_process_signature(), _extension_physics_process, &delta, ret)) {
		return ret.booleanize();
	}
	return false;
}

void MainLoop::iteration_end() {
}

bool MainLoop::process(double p_time) {
	const StringName name("_process");
	const Variant delta = p_time;
	Variant ret;
	if (_call_override(name, process_signature(), _extension_process, &delta, ret)) {
		return ret.booleanize();
	}
	return false;
}

void MainLoop::finalize() {
	const StringName name("_finalize");
	Variant ret;
	_call_override(name, finalize_signature(), _extension_finalize, nullptr, ret);
	// The script instance goes before the object does.
	if (get_script_instance()) {
		set_script(Variant());
	}
}

void MainLoop::_bind_methods() {
	BIND_CONSTANT(NOTIFICATION_OS_MEMORY_WARNING);
	BIND_CONSTANT(NOTIFICATION_TRANSLATION_CHANGED);
	BIND_CONSTANT(NOTIFICATION_WM_ABOUT);
	BIND_CONSTANT(NOTIFICATION_CRASH);
	BIND_CONSTANT(NOTIFICATION_OS_IME_UPDATE);
	BIND_CONSTANT(NOTIFICATION_APPLICATION_RESUMED);
	BIND_CONSTANT(NOTIFICATION_APPLICATION_PAUSED);
	BIND_CONSTANT(NOTIFICATION_APPLICATION_FOCUS_IN);
	BIND_CONSTANT(NOTIFICATION_APPLICATION_FOCUS_OUT);
	BIND_CONSTANT(NOTIFICATION_TEXT_SERVER_CHANGED);

	ADD_SIGNAL(MethodInfo("on_request_permissions_result", PropertyInfo(Variant::STRING, "permission"), PropertyInfo(Variant::BOOL, "granted")));

	const MethodInfo overrides[] = { initialize_signature(), physics_process_signature(), process_signature(), finalize_signature() };
	for (const MethodInfo &method : overrides) {
		Vector<String> argument_names;
		for (const PropertyInfo &argument : method.arguments) {
			argument_names.push_back(argument.name);
		}
		ClassDB::add_virtual_method(get_class_static(), method, true, argument_names);
	}
}
