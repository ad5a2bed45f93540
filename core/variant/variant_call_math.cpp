// Builtin method tables of the vectors, rectangles, Plane, Quaternion and Color: the second registration step.
#include "core/variant/variant_builtin_binder.h"

void register_math_methods() {
	bind_method<Vector2, &Vector2::length>("length", {});
}
