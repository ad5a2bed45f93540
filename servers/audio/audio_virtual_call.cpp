// The script-first lookup of the audio base classes' overridable methods.
#include "servers/audio/audio_virtual_call.h"

#include "core/error/error_macros.h"
#include "core/object/script_instance.h"

bool audio_call_override(const Object *p_object, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret) {
	// provisional: a native extension's implementation is looked up (and remembered on the
	// object) after the script once extension virtual calls are wired; scripts answer until then.
	ScriptInstance *instance = p_object->get_script_instance();
	if (!instance || !instance->has_method(p_method)) {
		return false;
	}
	Callable::CallError error;
	r_ret = instance->callp(p_method, p_args, p_argcount, error);
	return error.error == Callable::CallError::CALL_OK;
}

void audio_report_required_once(std::atomic<bool> &r_reported, const Object *p_object, const char *p_method, const char *p_function, const char *p_file, int p_line) {
	if (r_reported.exchange(true)) {
		return;
	}
	_err_print_error(p_function, p_file, p_line, "Required virtual method " + String(p_object->get_class()) + "::" + p_method + " must be overridden before calling.");
}
