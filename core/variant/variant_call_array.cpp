// Builtin method tables of Array and the packed arrays: the fourth registration step.
#include "core/variant/variant_builtin_binder.h"

Variant _VariantCall::func_Array_get(Array *p_instance, int64_t p_index) {
	// Unlike indexing, a negative index is not counted from the end.
	ERR_FAIL_INDEX_V(p_index, p_instance->size(), Variant());
	return p_instance->get(p_index);
}

void _VariantCall::func_Array_set(Array *p_instance, int64_t p_index, const Variant &p_value) {
	ERR_FAIL_INDEX(p_index, p_instance->size());
	p_instance->set(p_index, p_value);
}

void register_array_methods() {
	bind_method<Array, &Array::size>("size", {});
	bind_function<Array, &_VariantCall::func_Array_get, true>("get", { "index" });
	bind_function<Array, &_VariantCall::func_Array_set, false>("set", { "index", "value" });
	bind_method<Array, &Array::push_back>("push_back", { "value" });
}
