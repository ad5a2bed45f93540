// Builtin method tables of RID, NodePath, Callable, Signal, the transforms, AABB, Projection and
// Dictionary: the third registration step.
#include "core/variant/variant_builtin_binder.h"

void register_misc_methods() {
	bind_method<::RID, &::RID::is_valid>("is_valid", {});

	bind_method<NodePath, &NodePath::slice>("slice", { "begin", "end" }, { INT32_MAX });

	// After Signal's table, before Dictionary's.
	register_transform_methods();
}
