// Builtin method tables of the vectors, rectangles, Plane, Quaternion and Color: the second registration step.
#include "core/variant/variant_builtin_binder.h"
#include "core/variant/variant_call_math_enums.h"

namespace {

// Each type's lines are in the order its method list reports and extensions index by: never reorder.

void register_vector2_methods() {
	bind_method<Vector2, &Vector2::angle>("angle", {});
	bind_method<Vector2, &Vector2::angle_to>("angle_to", { "to" });
	bind_method<Vector2, &Vector2::angle_to_point>("angle_to_point", { "to" });
	bind_method<Vector2, &Vector2::direction_to>("direction_to", { "to" });
	bind_method<Vector2, &Vector2::distance_to>("distance_to", { "to" });
	bind_method<Vector2, &Vector2::distance_squared_to>("distance_squared_to", { "to" });
	bind_method<Vector2, &Vector2::length>("length", {});
	bind_method<Vector2, &Vector2::length_squared>("length_squared", {});
	bind_method<Vector2, &Vector2::limit_length>("limit_length", { "length" }, { 1.0 });
	bind_method<Vector2, &Vector2::normalized>("normalized", {});
	bind_method<Vector2, &Vector2::is_normalized>("is_normalized", {});
	bind_method<Vector2, &Vector2::is_equal_approx>("is_equal_approx", { "to" });
	bind_method<Vector2, &Vector2::is_zero_approx>("is_zero_approx", {});
	bind_method<Vector2, &Vector2::is_finite>("is_finite", {});
	bind_method<Vector2, &Vector2::posmod>("posmod", { "mod" });
	bind_method<Vector2, &Vector2::posmodv>("posmodv", { "modv" });
	bind_method<Vector2, &Vector2::project>("project", { "b" });
	bind_method<Vector2, &Vector2::lerp>("lerp", { "to", "weight" });
	bind_method<Vector2, &Vector2::slerp>("slerp", { "to", "weight" });
	bind_method<Vector2, &Vector2::cubic_interpolate>("cubic_interpolate", { "b", "pre_a", "post_b", "weight" });
	bind_method<Vector2, &Vector2::cubic_interpolate_in_time>("cubic_interpolate_in_time", { "b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t" });
	bind_method<Vector2, &Vector2::bezier_interpolate>("bezier_interpolate", { "control_1", "control_2", "end", "t" });
	bind_method<Vector2, &Vector2::bezier_derivative>("bezier_derivative", { "control_1", "control_2", "end", "t" });
	bind_method<Vector2, &Vector2::max_axis_index>("max_axis_index", {});
	bind_method<Vector2, &Vector2::min_axis_index>("min_axis_index", {});
	bind_method<Vector2, &Vector2::move_toward>("move_toward", { "to", "delta" });
	bind_method<Vector2, &Vector2::rotated>("rotated", { "angle" });
	bind_method<Vector2, &Vector2::orthogonal>("orthogonal", {});
	bind_method<Vector2, &Vector2::floor>("floor", {});
	bind_method<Vector2, &Vector2::ceil>("ceil", {});
	bind_method<Vector2, &Vector2::round>("round", {});
	bind_method<Vector2, &Vector2::aspect>("aspect", {});
	bind_method<Vector2, &Vector2::dot>("dot", { "with" });
	bind_method<Vector2, &Vector2::slide>("slide", { "n" });
	bind_method<Vector2, &Vector2::bounce>("bounce", { "n" });
	bind_method<Vector2, &Vector2::reflect>("reflect", { "line" });
	bind_method<Vector2, &Vector2::cross>("cross", { "with" });
	bind_method<Vector2, &Vector2::abs>("abs", {});
	bind_method<Vector2, &Vector2::sign>("sign", {});
	bind_method<Vector2, &Vector2::clamp>("clamp", { "min", "max" });
	bind_method<Vector2, &Vector2::clampf>("clampf", { "min", "max" });
	bind_method<Vector2, &Vector2::snapped>("snapped", { "step" });
	bind_method<Vector2, &Vector2::snappedf>("snappedf", { "step" });
	bind_method<Vector2, &Vector2::min>("min", { "with" });
	bind_method<Vector2, &Vector2::minf>("minf", { "with" });
	bind_method<Vector2, &Vector2::max>("max", { "with" });
	bind_method<Vector2, &Vector2::maxf>("maxf", { "with" });
	bind_static<Vector2, &Vector2::from_angle>("from_angle", { "angle" });
}

void register_vector2i_methods() {
	bind_method<Vector2i, &Vector2i::aspect>("aspect", {});
	bind_method<Vector2i, &Vector2i::max_axis_index>("max_axis_index", {});
	bind_method<Vector2i, &Vector2i::min_axis_index>("min_axis_index", {});
	bind_method<Vector2i, &Vector2i::distance_to>("distance_to", { "to" });
	bind_method<Vector2i, &Vector2i::distance_squared_to>("distance_squared_to", { "to" });
	bind_method<Vector2i, &Vector2i::length>("length", {});
	bind_method<Vector2i, &Vector2i::length_squared>("length_squared", {});
	bind_method<Vector2i, &Vector2i::sign>("sign", {});
	bind_method<Vector2i, &Vector2i::abs>("abs", {});
	bind_method<Vector2i, &Vector2i::clamp>("clamp", { "min", "max" });
	bind_method<Vector2i, &Vector2i::clampi>("clampi", { "min", "max" });
	bind_method<Vector2i, &Vector2i::snapped>("snapped", { "step" });
	bind_method<Vector2i, &Vector2i::snappedi>("snappedi", { "step" });
	bind_method<Vector2i, &Vector2i::min>("min", { "with" });
	bind_method<Vector2i, &Vector2i::mini>("mini", { "with" });
	bind_method<Vector2i, &Vector2i::max>("max", { "with" });
	bind_method<Vector2i, &Vector2i::maxi>("maxi", { "with" });
}

void register_vector3_methods() {
	bind_method<Vector3, &Vector3::min_axis_index>("min_axis_index", {});
	bind_method<Vector3, &Vector3::max_axis_index>("max_axis_index", {});
	bind_method<Vector3, &Vector3::angle_to>("angle_to", { "to" });
	bind_method<Vector3, &Vector3::signed_angle_to>("signed_angle_to", { "to", "axis" });
	bind_method<Vector3, &Vector3::direction_to>("direction_to", { "to" });
	bind_method<Vector3, &Vector3::distance_to>("distance_to", { "to" });
	bind_method<Vector3, &Vector3::distance_squared_to>("distance_squared_to", { "to" });
	bind_method<Vector3, &Vector3::length>("length", {});
	bind_method<Vector3, &Vector3::length_squared>("length_squared", {});
	bind_method<Vector3, &Vector3::limit_length>("limit_length", { "length" }, { 1.0 });
	bind_method<Vector3, &Vector3::normalized>("normalized", {});
	bind_method<Vector3, &Vector3::is_normalized>("is_normalized", {});
	bind_method<Vector3, &Vector3::is_equal_approx>("is_equal_approx", { "to" });
	bind_method<Vector3, &Vector3::is_zero_approx>("is_zero_approx", {});
	bind_method<Vector3, &Vector3::is_finite>("is_finite", {});
	bind_method<Vector3, &Vector3::inverse>("inverse", {});
	bind_method<Vector3, &Vector3::clamp>("clamp", { "min", "max" });
	bind_method<Vector3, &Vector3::clampf>("clampf", { "min", "max" });
	bind_method<Vector3, &Vector3::snapped>("snapped", { "step" });
	bind_method<Vector3, &Vector3::snappedf>("snappedf", { "step" });
	bind_method<Vector3, &Vector3::rotated>("rotated", { "axis", "angle" });
	bind_method<Vector3, &Vector3::lerp>("lerp", { "to", "weight" });
	bind_method<Vector3, &Vector3::slerp>("slerp", { "to", "weight" });
	bind_method<Vector3, &Vector3::cubic_interpolate>("cubic_interpolate", { "b", "pre_a", "post_b", "weight" });
	bind_method<Vector3, &Vector3::cubic_interpolate_in_time>("cubic_interpolate_in_time", { "b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t" });
	bind_method<Vector3, &Vector3::bezier_interpolate>("bezier_interpolate", { "control_1", "control_2", "end", "t" });
	bind_method<Vector3, &Vector3::bezier_derivative>("bezier_derivative", { "control_1", "control_2", "end", "t" });
	bind_method<Vector3, &Vector3::move_toward>("move_toward", { "to", "delta" });
	bind_method<Vector3, &Vector3::dot>("dot", { "with" });
	bind_method<Vector3, &Vector3::cross>("cross", { "with" });
	bind_method<Vector3, &Vector3::outer>("outer", { "with" });
	bind_method<Vector3, &Vector3::abs>("abs", {});
	bind_method<Vector3, &Vector3::floor>("floor", {});
	bind_method<Vector3, &Vector3::ceil>("ceil", {});
	bind_method<Vector3, &Vector3::round>("round", {});
	bind_method<Vector3, &Vector3::posmod>("posmod", { "mod" });
	bind_method<Vector3, &Vector3::posmodv>("posmodv", { "modv" });
	bind_method<Vector3, &Vector3::project>("project", { "b" });
	bind_method<Vector3, &Vector3::slide>("slide", { "n" });
	bind_method<Vector3, &Vector3::bounce>("bounce", { "n" });
	bind_method<Vector3, &Vector3::reflect>("reflect", { "n" });
	bind_method<Vector3, &Vector3::sign>("sign", {});
	bind_method<Vector3, &Vector3::octahedron_encode>("octahedron_encode", {});
	bind_method<Vector3, &Vector3::min>("min", { "with" });
	bind_method<Vector3, &Vector3::minf>("minf", { "with" });
	bind_method<Vector3, &Vector3::max>("max", { "with" });
	bind_method<Vector3, &Vector3::maxf>("maxf", { "with" });
	bind_static<Vector3, &Vector3::octahedron_decode>("octahedron_decode", { "uv" });
}

void register_vector3i_methods() {
	bind_method<Vector3i, &Vector3i::min_axis_index>("min_axis_index", {});
	bind_method<Vector3i, &Vector3i::max_axis_index>("max_axis_index", {});
	bind_method<Vector3i, &Vector3i::distance_to>("distance_to", { "to" });
	bind_method<Vector3i, &Vector3i::distance_squared_to>("distance_squared_to", { "to" });
	bind_method<Vector3i, &Vector3i::length>("length", {});
	bind_method<Vector3i, &Vector3i::length_squared>("length_squared", {});
	bind_method<Vector3i, &Vector3i::sign>("sign", {});
	bind_method<Vector3i, &Vector3i::abs>("abs", {});
	bind_method<Vector3i, &Vector3i::clamp>("clamp", { "min", "max" });
	bind_method<Vector3i, &Vector3i::clampi>("clampi", { "min", "max" });
	bind_method<Vector3i, &Vector3i::snapped>("snapped", { "step" });
	bind_method<Vector3i, &Vector3i::snappedi>("snappedi", { "step" });
	bind_method<Vector3i, &Vector3i::min>("min", { "with" });
	bind_method<Vector3i, &Vector3i::mini>("mini", { "with" });
	bind_method<Vector3i, &Vector3i::max>("max", { "with" });
	bind_method<Vector3i, &Vector3i::maxi>("maxi", { "with" });
}

void register_vector4_methods() {
	bind_method<Vector4, &Vector4::min_axis_index>("min_axis_index", {});
	bind_method<Vector4, &Vector4::max_axis_index>("max_axis_index", {});
	bind_method<Vector4, &Vector4::length>("length", {});
	bind_method<Vector4, &Vector4::length_squared>("length_squared", {});
	bind_method<Vector4, &Vector4::abs>("abs", {});
	bind_method<Vector4, &Vector4::sign>("sign", {});
	bind_method<Vector4, &Vector4::floor>("floor", {});
	bind_method<Vector4, &Vector4::ceil>("ceil", {});
	bind_method<Vector4, &Vector4::round>("round", {});
	bind_method<Vector4, &Vector4::lerp>("lerp", { "to", "weight" });
	bind_method<Vector4, &Vector4::cubic_interpolate>("cubic_interpolate", { "b", "pre_a", "post_b", "weight" });
	bind_method<Vector4, &Vector4::cubic_interpolate_in_time>("cubic_interpolate_in_time", { "b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t" });
	bind_method<Vector4, &Vector4::posmod>("posmod", { "mod" });
	bind_method<Vector4, &Vector4::posmodv>("posmodv", { "modv" });
	bind_method<Vector4, &Vector4::snapped>("snapped", { "step" });
	bind_method<Vector4, &Vector4::snappedf>("snappedf", { "step" });
	bind_method<Vector4, &Vector4::clamp>("clamp", { "min", "max" });
	bind_method<Vector4, &Vector4::clampf>("clampf", { "min", "max" });
	bind_method<Vector4, &Vector4::normalized>("normalized", {});
	bind_method<Vector4, &Vector4::is_normalized>("is_normalized", {});
	bind_method<Vector4, &Vector4::direction_to>("direction_to", { "to" });
	bind_method<Vector4, &Vector4::distance_to>("distance_to", { "to" });
	bind_method<Vector4, &Vector4::distance_squared_to>("distance_squared_to", { "to" });
	bind_method<Vector4, &Vector4::dot>("dot", { "with" });
	bind_method<Vector4, &Vector4::inverse>("inverse", {});
	bind_method<Vector4, &Vector4::is_equal_approx>("is_equal_approx", { "to" });
	bind_method<Vector4, &Vector4::is_zero_approx>("is_zero_approx", {});
	bind_method<Vector4, &Vector4::is_finite>("is_finite", {});
	bind_method<Vector4, &Vector4::min>("min", { "with" });
	bind_method<Vector4, &Vector4::minf>("minf", { "with" });
	bind_method<Vector4, &Vector4::max>("max", { "with" });
	bind_method<Vector4, &Vector4::maxf>("maxf", { "with" });
}

void register_vector4i_methods() {
	bind_method<Vector4i, &Vector4i::min_axis_index>("min_axis_index", {});
	bind_method<Vector4i, &Vector4i::max_axis_index>("max_axis_index", {});
	bind_method<Vector4i, &Vector4i::length>("length", {});
	bind_method<Vector4i, &Vector4i::length_squared>("length_squared", {});
	bind_method<Vector4i, &Vector4i::sign>("sign", {});
	bind_method<Vector4i, &Vector4i::abs>("abs", {});
	bind_method<Vector4i, &Vector4i::clamp>("clamp", { "min", "max" });
	bind_method<Vector4i, &Vector4i::clampi>("clampi", { "min", "max" });
	bind_method<Vector4i, &Vector4i::snapped>("snapped", { "step" });
	bind_method<Vector4i, &Vector4i::snappedi>("snappedi", { "step" });
	bind_method<Vector4i, &Vector4i::min>("min", { "with" });
	bind_method<Vector4i, &Vector4i::mini>("mini", { "with" });
	bind_method<Vector4i, &Vector4i::max>("max", { "with" });
	bind_method<Vector4i, &Vector4i::maxi>("maxi", { "with" });
	bind_method<Vector4i, &Vector4i::distance_to>("distance_to", { "to" });
	bind_method<Vector4i, &Vector4i::distance_squared_to>("distance_squared_to", { "to" });
}

} // namespace

void register_math_methods() {
	register_vector2_methods();
	register_vector2i_methods();
	register_vector3_methods();
	register_vector3i_methods();
	register_vector4_methods();
	register_vector4i_methods();
}
