// Builtin methods of the Variant types: their table and the static calls made through it.
#include "core/variant/variant_builtin_method.h"

namespace {

HashMap<StringName, VariantBuiltInMethodInfo> builtin_method_table[Variant::VARIANT_MAX];

} // namespace

HashMap<StringName, VariantBuiltInMethodInfo> &variant_builtin_methods(Variant::Type p_type) {
	return builtin_method_table[p_type];
}

void Variant::_register_variant_methods() {
	// The builtin method tables join the engine with the method bindings of each type.
}

void Variant::_unregister_variant_methods() {
	for (HashMap<StringName, VariantBuiltInMethodInfo> &methods : builtin_method_table) {
		methods.clear();
	}
}

void Variant::call_static(Type p_type, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;
	// Not a documented input, but a bad code must not index past the tables.
	if (unlikely(p_type < 0 || p_type >= VARIANT_MAX)) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}

	const VariantBuiltInMethodInfo *method = builtin_method_table[p_type].getptr(p_method);
	if (!method) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return;
	}
	if (!method->is_static) {
		r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	method->call(nullptr, p_args, p_argcount, r_ret, method->default_arguments, r_error);
}
