// Builtin method table of String and StringName: the first registration step.
#include "core/variant/variant_builtin_binder.h"

void register_string_methods() {
	bind_method<String, &String::length>("length", {});
	bind_method<String, &String::substr>("substr", { "from", "len" }, { -1 });
	bind_static<String, &String::num>("num", { "number", "decimals" }, { -1 });
}
