// Builtin method table of Dictionary: the close of the third registration step.
#include "core/variant/variant_builtin_binder.h"

namespace {

// Scripts pass the mode as a plain integer; it goes on unchecked.
Dictionary func_Dictionary_duplicate_deep(Dictionary *p_instance, int p_deep_subresources_mode) {
	return p_instance->duplicate_deep(ResourceDeepDuplicateMode(p_deep_subresources_mode));
}

} // namespace

void register_dictionary_methods() {
	bind_method<Dictionary, &Dictionary::size>("size", {});
	bind_method<Dictionary, &Dictionary::is_empty>("is_empty", {});
	bind_method<Dictionary, &Dictionary::clear>("clear", {});
	bind_method<Dictionary, &Dictionary::assign>("assign", { "dictionary" });
	bind_method<Dictionary, &Dictionary::sort>("sort", {});
	bind_method<Dictionary, &Dictionary::merge>("merge", { "dictionary", "overwrite" }, { false });
	bind_method<Dictionary, &Dictionary::merged>("merged", { "dictionary", "overwrite" }, { false });
	bind_method<Dictionary, &Dictionary::has>("has", { "key" });
	bind_method<Dictionary, &Dictionary::has_all>("has_all", { "keys" });
	bind_method<Dictionary, &Dictionary::find_key>("find_key", { "value" });
	bind_method<Dictionary, &Dictionary::erase>("erase", { "key" });
	bind_method<Dictionary, &Dictionary::hash>("hash", {});
	bind_method<Dictionary, &Dictionary::keys>("keys", {});
	bind_method<Dictionary, &Dictionary::values>("values", {});
	bind_method<Dictionary, &Dictionary::duplicate>("duplicate", { "deep" }, { false });
	bind_function<Dictionary, &func_Dictionary_duplicate_deep, true>("duplicate_deep", { "deep_subresources_mode" }, { 1 });
	bind_method<Dictionary, &Dictionary::get>("get", { "key", "default" }, { Variant() });
	bind_method<Dictionary, &Dictionary::get_or_add>("get_or_add", { "key", "default" }, { Variant() });
	bind_method<Dictionary, &Dictionary::set>("set", { "key", "value" });
	bind_method<Dictionary, &Dictionary::is_typed>("is_typed", {});
	bind_method<Dictionary, &Dictionary::is_typed_key>("is_typed_key", {});
	bind_method<Dictionary, &Dictionary::is_typed_value>("is_typed_value", {});
	bind_method<Dictionary, &Dictionary::is_same_typed>("is_same_typed", { "dictionary" });
	bind_method<Dictionary, &Dictionary::is_same_typed_key>("is_same_typed_key", { "dictionary" });
	bind_method<Dictionary, &Dictionary::is_same_typed_value>("is_same_typed_value", { "dictionary" });
	bind_method<Dictionary, &Dictionary::get_typed_key_builtin>("get_typed_key_builtin", {});
	bind_method<Dictionary, &Dictionary::get_typed_value_builtin>("get_typed_value_builtin", {});
	bind_method<Dictionary, &Dictionary::get_typed_key_class_name>("get_typed_key_class_name", {});
	bind_method<Dictionary, &Dictionary::get_typed_value_class_name>("get_typed_value_class_name", {});
	bind_method<Dictionary, &Dictionary::get_typed_key_script>("get_typed_key_script", {});
	bind_method<Dictionary, &Dictionary::get_typed_value_script>("get_typed_value_script", {});
	bind_method<Dictionary, &Dictionary::make_read_only>("make_read_only", {});
	bind_method<Dictionary, &Dictionary::is_read_only>("is_read_only", {});
	bind_method<Dictionary, &Dictionary::recursive_equal>("recursive_equal", { "dictionary", "recursion_count" });
}
