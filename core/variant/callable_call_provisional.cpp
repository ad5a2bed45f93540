// provisional: calling a Callable, until custom callables can tell whether they are valid and objects can be called by method name.
#include "core/variant/callable.h"

#include "core/variant/variant.h"

// provisional: the custom form calls the custom object without asking whether it is valid (custom
// callables cannot answer that yet), and the standard form cannot reach a method of a live object
// (objects have no dynamic calls yet), so it reports the method as missing.
void Callable::callp(const Variant **p_arguments, int p_argcount, Variant &r_return_value, CallError &r_call_error) const {
	if (is_null()) {
		r_call_error.error = CallError::CALL_ERROR_INSTANCE_IS_NULL;
		r_call_error.argument = 0;
		r_call_error.expected = 0;
		r_return_value = Variant();
		return;
	}
	if (is_custom()) {
		custom->call(p_arguments, p_argcount, r_return_value, r_call_error);
		return;
	}
	r_return_value = Variant();
	r_call_error.argument = 0;
	r_call_error.expected = 0;
	r_call_error.error = get_object() == nullptr ? CallError::CALL_ERROR_INSTANCE_IS_NULL : CallError::CALL_ERROR_INVALID_METHOD;
}

bool CallableComparator::operator()(const Variant &p_l, const Variant &p_r) const {
	const Variant *args[2] = { &p_l, &p_r };
	Callable::CallError err;
	Variant res;
	func.callp(args, 2, res, err);
	ERR_FAIL_COND_V_MSG(err.error != Callable::CallError::CALL_OK, false, "Error calling compare method: " + Variant::get_callable_error_text(func, args, 2, err));
	return res;
}
