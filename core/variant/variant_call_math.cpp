// Builtin method tables of the vectors, rectangles, Plane, Quaternion and Color: the second registration step.
#include "core/variant/variant_builtin_binder.h"
#include "core/variant/variant_call_math_enums.h"

// provisional: the Okhsl conversion lives beside the variant code until Color has its own.
#include "core/variant/color_okhsl_provisional.h"

namespace {

// The script forms of Plane's intersections: the point, or null when there is none, so that a
// miss cannot be mistaken for a hit at the origin.

Variant func_Plane_intersect_3(Plane *p_plane, const Plane &p_b, const Plane &p_c) {
	Vector3 result;
	if (p_plane->intersect_3(p_b, p_c, &result)) {
		return result;
	}
	return Variant();
}

Variant func_Plane_intersects_ray(Plane *p_plane, const Vector3 &p_from, const Vector3 &p_dir) {
	Vector3 result;
	if (p_plane->intersects_ray(p_from, p_dir, &result)) {
		return result;
	}
	return Variant();
}

Variant func_Plane_intersects_segment(Plane *p_plane, const Vector3 &p_from, const Vector3 &p_to) {
	Vector3 result;
	if (p_plane->intersects_segment(p_from, p_to, &result)) {
		return result;
	}
	return Variant();
}

// provisional: becomes Color::from_ok_hsl once Color has the Okhsl model.
Color func_Color_from_ok_hsl(float p_h, float p_s, float p_l, float p_alpha) {
	Color color;
	color_set_ok_hsl_provisional(color, p_h, p_s, p_l, p_alpha);
	return color;
}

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

void register_rect2_methods() {
	bind_method<Rect2, &Rect2::get_center>("get_center", {});
	bind_method<Rect2, &Rect2::get_area>("get_area", {});
	bind_method<Rect2, &Rect2::has_area>("has_area", {});
	bind_method<Rect2, &Rect2::has_point>("has_point", { "point" });
	bind_method<Rect2, &Rect2::is_equal_approx>("is_equal_approx", { "rect" });
	bind_method<Rect2, &Rect2::is_finite>("is_finite", {});
	bind_method<Rect2, &Rect2::intersects>("intersects", { "b", "include_borders" }, { false });
	bind_method<Rect2, &Rect2::encloses>("encloses", { "b" });
	bind_method<Rect2, &Rect2::intersection>("intersection", { "b" });
	bind_method<Rect2, &Rect2::merge>("merge", { "b" });
	bind_method<Rect2, &Rect2::expand>("expand", { "to" });
	bind_method<Rect2, &Rect2::get_support>("get_support", { "direction" });
	bind_method<Rect2, &Rect2::grow>("grow", { "amount" });
	bind_method<Rect2, &Rect2::grow_side>("grow_side", { "side", "amount" });
	bind_method<Rect2, &Rect2::grow_individual>("grow_individual", { "left", "top", "right", "bottom" });
	bind_method<Rect2, &Rect2::abs>("abs", {});
}

void register_rect2i_methods() {
	bind_method<Rect2i, &Rect2i::get_center>("get_center", {});
	bind_method<Rect2i, &Rect2i::get_area>("get_area", {});
	bind_method<Rect2i, &Rect2i::has_area>("has_area", {});
	bind_method<Rect2i, &Rect2i::has_point>("has_point", { "point" });
	bind_method<Rect2i, &Rect2i::intersects>("intersects", { "b" });
	bind_method<Rect2i, &Rect2i::encloses>("encloses", { "b" });
	bind_method<Rect2i, &Rect2i::intersection>("intersection", { "b" });
	bind_method<Rect2i, &Rect2i::merge>("merge", { "b" });
	bind_method<Rect2i, &Rect2i::expand>("expand", { "to" });
	bind_method<Rect2i, &Rect2i::grow>("grow", { "amount" });
	bind_method<Rect2i, &Rect2i::grow_side>("grow_side", { "side", "amount" });
	bind_method<Rect2i, &Rect2i::grow_individual>("grow_individual", { "left", "top", "right", "bottom" });
	bind_method<Rect2i, &Rect2i::abs>("abs", {});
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

void register_plane_methods() {
	bind_method<Plane, &Plane::normalized>("normalized", {});
	bind_method<Plane, &Plane::get_center>("get_center", {});
	bind_method<Plane, &Plane::is_equal_approx>("is_equal_approx", { "to_plane" });
	bind_method<Plane, &Plane::is_finite>("is_finite", {});
	bind_method<Plane, &Plane::is_point_over>("is_point_over", { "point" });
	bind_method<Plane, &Plane::distance_to>("distance_to", { "point" });
	bind_method<Plane, &Plane::has_point>("has_point", { "point", "tolerance" }, { 0.00001 });
	bind_method<Plane, &Plane::project>("project", { "point" });
	bind_function<Plane, &func_Plane_intersect_3, true>("intersect_3", { "b", "c" });
	bind_function<Plane, &func_Plane_intersects_ray, true>("intersects_ray", { "from", "dir" });
	bind_function<Plane, &func_Plane_intersects_segment, true>("intersects_segment", { "from", "to" });
}

void register_quaternion_methods() {
	bind_method<Quaternion, &Quaternion::length>("length", {});
	bind_method<Quaternion, &Quaternion::length_squared>("length_squared", {});
	bind_method<Quaternion, &Quaternion::normalized>("normalized", {});
	bind_method<Quaternion, &Quaternion::is_normalized>("is_normalized", {});
	bind_method<Quaternion, &Quaternion::is_equal_approx>("is_equal_approx", { "to" });
	bind_method<Quaternion, &Quaternion::is_finite>("is_finite", {});
	bind_method<Quaternion, &Quaternion::inverse>("inverse", {});
	bind_method<Quaternion, &Quaternion::log>("log", {});
	bind_method<Quaternion, &Quaternion::exp>("exp", {});
	bind_method<Quaternion, &Quaternion::angle_to>("angle_to", { "to" });
	bind_method<Quaternion, &Quaternion::dot>("dot", { "with" });
	bind_method<Quaternion, &Quaternion::slerp>("slerp", { "to", "weight" });
	bind_method<Quaternion, &Quaternion::slerpni>("slerpni", { "to", "weight" });
	bind_method<Quaternion, &Quaternion::spherical_cubic_interpolate>("spherical_cubic_interpolate", { "b", "pre_a", "post_b", "weight" });
	bind_method<Quaternion, &Quaternion::spherical_cubic_interpolate_in_time>("spherical_cubic_interpolate_in_time", { "b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t" });
	bind_method<Quaternion, &Quaternion::get_euler>("get_euler", { "order" }, { (int64_t)EulerOrder::YXZ });
	bind_static<Quaternion, &Quaternion::from_euler>("from_euler", { "euler" });
	bind_method<Quaternion, &Quaternion::get_axis>("get_axis", {});
	bind_method<Quaternion, &Quaternion::get_angle>("get_angle", {});
}

void register_color_methods() {
	bind_method<Color, &Color::to_argb32>("to_argb32", {});
	bind_method<Color, &Color::to_abgr32>("to_abgr32", {});
	bind_method<Color, &Color::to_rgba32>("to_rgba32", {});
	bind_method<Color, &Color::to_argb64>("to_argb64", {});
	bind_method<Color, &Color::to_abgr64>("to_abgr64", {});
	bind_method<Color, &Color::to_rgba64>("to_rgba64", {});
	bind_method<Color, &Color::to_html>("to_html", { "with_alpha" }, { true });
	bind_method<Color, &Color::clamp>("clamp", { "min", "max" }, { Color(0, 0, 0, 0), Color(1, 1, 1, 1) });
	bind_method<Color, &Color::inverted>("inverted", {});
	bind_method<Color, &Color::lerp>("lerp", { "to", "weight" });
	bind_method<Color, &Color::lightened>("lightened", { "amount" });
	bind_method<Color, &Color::darkened>("darkened", { "amount" });
	bind_method<Color, &Color::blend>("blend", { "over" });
	bind_method<Color, &Color::get_luminance>("get_luminance", {});
	bind_method<Color, &Color::srgb_to_linear>("srgb_to_linear", {});
	bind_method<Color, &Color::linear_to_srgb>("linear_to_srgb", {});
	bind_method<Color, &Color::is_equal_approx>("is_equal_approx", { "to" });
	bind_static<Color, &Color::hex>("hex", { "hex" });
	bind_static<Color, &Color::hex64>("hex64", { "hex" });
	bind_static<Color, &Color::html>("html", { "rgba" });
	bind_static<Color, &Color::html_is_valid>("html_is_valid", { "color" });
	bind_static<Color, static_cast<Color (*)(const String &, const Color &)>(&Color::from_string)>("from_string", { "str", "default" });
	bind_static<Color, &Color::from_hsv>("from_hsv", { "h", "s", "v", "alpha" }, { 1.0 });
	bind_static<Color, &func_Color_from_ok_hsl>("from_ok_hsl", { "h", "s", "l", "alpha" }, { 1.0 });
	bind_static<Color, &Color::from_rgbe9995>("from_rgbe9995", { "rgbe" });
	bind_static<Color, &Color::from_rgba8>("from_rgba8", { "r8", "g8", "b8", "a8" }, { 255 });
}

} // namespace

void register_math_methods() {
	register_vector2_methods();
	register_vector2i_methods();
	register_rect2_methods();
	register_rect2i_methods();
	register_vector3_methods();
	register_vector3i_methods();
	register_vector4_methods();
	register_vector4i_methods();
	register_plane_methods();
	register_quaternion_methods();
	register_color_methods();
}
