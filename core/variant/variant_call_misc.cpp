// Builtin method tables of RID, NodePath, Callable and Signal: the head of the third registration
// step.
#include "core/variant/variant_builtin_binder.h"

namespace {

using CallError = Callable::CallError;

// A standard callable names a method; a null or custom one does not.
bool func_Callable_is_standard(Callable *p_instance) {
	return !p_instance->is_null() && !p_instance->is_custom();
}

int func_Callable_get_argument_count(Callable *p_instance) {
	return p_instance->get_argument_count();
}

// Registered as changing its receiver, as extensions have always bound it.
Callable func_Callable_bindv(Callable *p_instance, const Array &p_arguments) {
	return p_instance->bindv(p_arguments);
}

// The vararg methods hand their arguments on untouched; the target tests them.

void func_Callable_call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, CallError &r_error) {
	VariantInternalType<Callable>::get(p_base)->callp(p_args, p_argcount, r_ret, r_error);
}

void func_Callable_call_deferred(Variant *p_base, const Variant **p_args, int p_argcount, Variant &, CallError &) {
	VariantInternalType<Callable>::get(p_base)->call_deferredp(p_args, p_argcount);
}

void func_Callable_rpc(Variant *p_base, const Variant **p_args, int p_argcount, Variant &, CallError &r_error) {
	VariantInternalType<Callable>::get(p_base)->rpcp(0, p_args, p_argcount, r_error);
}

// The peer id must be an integer already: no conversion is tried on it.
void func_Callable_rpc_id(Variant *p_base, const Variant **p_args, int p_argcount, Variant &, CallError &r_error) {
	if (p_argcount == 0) {
		r_error.error = CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 1;
		return;
	}
	if (p_args[0]->get_type() != Variant::INT) {
		r_error.error = CallError::CALL_ERROR_INVALID_ARGUMENT;
		r_error.argument = 0;
		r_error.expected = Variant::INT;
		return;
	}
	const int peer_id = int(int64_t(*p_args[0]));
	VariantInternalType<Callable>::get(p_base)->rpcp(peer_id, &p_args[1], p_argcount - 1, r_error);
}

// Always a new bound callable, even with nothing to bind.
void func_Callable_bind(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, CallError &) {
	r_ret = VariantInternalType<Callable>::get(p_base)->bindp(p_args, p_argcount);
}

void func_Signal_emit(Variant *p_base, const Variant **p_args, int p_argcount, Variant &, CallError &) {
	VariantInternalType<Signal>::get(p_base)->emit(p_args, p_argcount);
}

} // namespace

void register_misc_methods() {
	bind_method<::RID, &::RID::is_valid>("is_valid", {});
	bind_method<::RID, &::RID::get_id>("get_id", {});

	bind_method<NodePath, &NodePath::is_absolute>("is_absolute", {});
	bind_method<NodePath, &NodePath::get_name_count>("get_name_count", {});
	bind_method<NodePath, &NodePath::get_name>("get_name", { "idx" });
	bind_method<NodePath, &NodePath::get_subname_count>("get_subname_count", {});
	bind_method<NodePath, &NodePath::hash>("hash", {});
	bind_method<NodePath, &NodePath::get_subname>("get_subname", { "idx" });
	bind_method<NodePath, &NodePath::get_concatenated_names>("get_concatenated_names", {});
	bind_method<NodePath, &NodePath::get_concatenated_subnames>("get_concatenated_subnames", {});
	bind_method<NodePath, &NodePath::slice>("slice", { "begin", "end" }, { INT32_MAX });
	bind_method<NodePath, &NodePath::get_as_property_path>("get_as_property_path", {});
	bind_method<NodePath, &NodePath::is_empty>("is_empty", {});

	bind_static<Callable, &Callable::create>("create", { "variant", "method" });
	bind_method<Callable, &Callable::callv>("callv", { "arguments" });
	bind_method<Callable, &Callable::is_null>("is_null", {});
	bind_method<Callable, &Callable::is_custom>("is_custom", {});
	bind_function<Callable, &func_Callable_is_standard, true>("is_standard", {});
	bind_method<Callable, &Callable::is_valid>("is_valid", {});
	bind_method<Callable, &Callable::get_object>("get_object", {});
	bind_method<Callable, &Callable::get_object_id>("get_object_id", {});
	bind_method<Callable, &Callable::get_method>("get_method", {});
	bind_function<Callable, &func_Callable_get_argument_count, true>("get_argument_count", {});
	bind_method<Callable, &Callable::get_bound_arguments_count>("get_bound_arguments_count", {});
	bind_method<Callable, &Callable::get_bound_arguments>("get_bound_arguments", {});
	bind_method<Callable, &Callable::get_unbound_arguments_count>("get_unbound_arguments_count", {});
	bind_method<Callable, &Callable::hash>("hash", {});
	bind_function<Callable, &func_Callable_bindv, false>("bindv", { "arguments" });
	bind_method<Callable, &Callable::unbind>("unbind", { "argcount" });
	bind_vararg<Callable, &func_Callable_call, true, Variant>("call", {});
	bind_vararg<Callable, &func_Callable_call_deferred, true, void>("call_deferred", {});
	bind_vararg<Callable, &func_Callable_rpc, true, void>("rpc", {});
	bind_vararg<Callable, &func_Callable_rpc_id, true, void, Variant::INT>("rpc_id", { "peer_id" });
	bind_vararg<Callable, &func_Callable_bind, true, Callable>("bind", {});

	bind_method<Signal, &Signal::is_null>("is_null", {});
	bind_method<Signal, &Signal::get_object>("get_object", {});
	bind_method<Signal, &Signal::get_object_id>("get_object_id", {});
	bind_method<Signal, &Signal::get_name>("get_name", {});
	bind_method<Signal, &Signal::connect>("connect", { "callable", "flags" }, { 0 });
	bind_method<Signal, &Signal::disconnect>("disconnect", { "callable" });
	bind_method<Signal, &Signal::is_connected>("is_connected", { "callable" });
	bind_method<Signal, &Signal::get_connections>("get_connections", {});
	bind_method<Signal, &Signal::has_connections>("has_connections", {});
	bind_vararg<Signal, &func_Signal_emit, true, void>("emit", {});

	// After Signal's table, before Dictionary's.
	register_transform_methods();
}
