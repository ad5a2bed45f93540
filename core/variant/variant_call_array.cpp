// Builtin method table of Array: the fourth registration step, ahead of the packed arrays.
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

namespace {

// Scripts pass the mode as a plain integer; it goes on unchecked.
Array func_Array_duplicate_deep(Array *p_instance, int p_deep_subresources_mode) {
	return p_instance->duplicate_deep(ResourceDeepDuplicateMode(p_deep_subresources_mode));
}

} // namespace

void register_array_methods() {
	bind_method<Array, &Array::size>("size", {});
	bind_method<Array, &Array::is_empty>("is_empty", {});
	bind_method<Array, &Array::clear>("clear", {});
	bind_method<Array, &Array::hash>("hash", {});
	bind_method<Array, &Array::assign>("assign", { "array" });
	bind_function<Array, &_VariantCall::func_Array_get, true>("get", { "index" });
	bind_function<Array, &_VariantCall::func_Array_set, false>("set", { "index", "value" });
	bind_method<Array, &Array::push_back>("push_back", { "value" });
	bind_method<Array, &Array::push_front>("push_front", { "value" });
	bind_method<Array, &Array::append>("append", { "value" });
	bind_method<Array, &Array::append_array>("append_array", { "array" });
	bind_method<Array, &Array::resize>("resize", { "size" });
	bind_method<Array, &Array::insert>("insert", { "position", "value" });
	bind_method<Array, &Array::remove_at>("remove_at", { "position" });
	bind_method<Array, &Array::fill>("fill", { "value" });
	bind_method<Array, &Array::erase>("erase", { "value" });
	bind_method<Array, &Array::front>("front", {});
	bind_method<Array, &Array::back>("back", {});
	bind_method<Array, &Array::pick_random>("pick_random", {});
	bind_method<Array, &Array::find>("find", { "what", "from" }, { 0 });
	bind_method<Array, &Array::find_custom>("find_custom", { "method", "from" }, { 0 });
	bind_method<Array, &Array::rfind>("rfind", { "what", "from" }, { -1 });
	bind_method<Array, &Array::rfind_custom>("rfind_custom", { "method", "from" }, { -1 });
	bind_method<Array, &Array::count>("count", { "value" });
	bind_method<Array, &Array::has>("has", { "value" });
	bind_method<Array, &Array::pop_back>("pop_back", {});
	bind_method<Array, &Array::pop_front>("pop_front", {});
	bind_method<Array, &Array::pop_at>("pop_at", { "position" });
	bind_method<Array, &Array::sort>("sort", {});
	bind_method<Array, &Array::sort_custom>("sort_custom", { "func" });
	bind_method<Array, &Array::shuffle>("shuffle", {});
	bind_method<Array, &Array::bsearch>("bsearch", { "value", "before" }, { true });
	bind_method<Array, &Array::bsearch_custom>("bsearch_custom", { "value", "func", "before" }, { true });
	bind_method<Array, &Array::reverse>("reverse", {});
	bind_method<Array, &Array::duplicate>("duplicate", { "deep" }, { false });
	bind_function<Array, &func_Array_duplicate_deep, true>("duplicate_deep", { "deep_subresources_mode" }, { 1 });
	bind_method<Array, &Array::slice>("slice", { "begin", "end", "step", "deep" }, { INT32_MAX, 1, false });
	bind_method<Array, &Array::filter>("filter", { "method" });
	bind_method<Array, &Array::map>("map", { "method" });
	bind_method<Array, &Array::reduce>("reduce", { "method", "accum" }, { Variant() });
	bind_method<Array, &Array::any>("any", { "method" });
	bind_method<Array, &Array::all>("all", { "method" });
	bind_method<Array, &Array::max>("max", {});
	bind_method<Array, &Array::min>("min", {});
	bind_method<Array, &Array::is_typed>("is_typed", {});
	bind_method<Array, &Array::is_same_typed>("is_same_typed", { "array" });
	bind_method<Array, &Array::get_typed_builtin>("get_typed_builtin", {});
	bind_method<Array, &Array::get_typed_class_name>("get_typed_class_name", {});
	bind_method<Array, &Array::get_typed_script>("get_typed_script", {});
	bind_method<Array, &Array::make_read_only>("make_read_only", {});
	bind_method<Array, &Array::is_read_only>("is_read_only", {});
}
