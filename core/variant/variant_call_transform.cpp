// Builtin method tables of Transform2D, Basis, AABB, Transform3D and Projection, registered within the
// third registration step.
#include "core/variant/variant_builtin_binder.h"
#include "core/variant/variant_call_math_enums.h"

namespace {

// --- Methods computed here from the value's components ---

Vector2 func_Transform2D_get_origin(Transform2D *p_transform) {
	return p_transform->columns[2];
}

Vector2 func_Transform2D_basis_xform(Transform2D *p_transform, const Vector2 &p_v) {
	const Vector2 &x = p_transform->columns[0];
	const Vector2 &y = p_transform->columns[1];
	return Vector2(x.x * p_v.x + y.x * p_v.y, x.y * p_v.x + y.y * p_v.y);
}

Vector2 func_Transform2D_basis_xform_inv(Transform2D *p_transform, const Vector2 &p_v) {
	return Vector2(p_transform->columns[0].dot(p_v), p_transform->columns[1].dot(p_v));
}

real_t func_Basis_determinant(Basis *p_basis) {
	const Vector3 &r0 = p_basis->rows[0];
	const Vector3 &r1 = p_basis->rows[1];
	const Vector3 &r2 = p_basis->rows[2];
	return r0.x * (r1.y * r2.z - r2.y * r1.z) - r1.x * (r0.y * r2.z - r2.y * r0.z) + r2.x * (r0.y * r1.z - r1.y * r0.z);
}

// The dot product of column COLUMN with p_with.
template <int COLUMN>
real_t func_Basis_tdot(Basis *p_basis, const Vector3 &p_with) {
	return p_basis->rows[0][COLUMN] * p_with.x + p_basis->rows[1][COLUMN] * p_with.y + p_basis->rows[2][COLUMN] * p_with.z;
}

::AABB func_AABB_abs(::AABB *p_box) {
	const Vector3 &p = p_box->position;
	const Vector3 &s = p_box->size;
	return ::AABB(Vector3(p.x + MIN(s.x, 0.0f), p.y + MIN(s.y, 0.0f), p.z + MIN(s.z, 0.0f)), s.abs());
}

Vector3 func_AABB_get_center(::AABB *p_box) {
	return p_box->position + p_box->size * 0.5f;
}

bool func_AABB_has_volume(::AABB *p_box) {
	const Vector3 &s = p_box->size;
	return s.x > 0.0f && s.y > 0.0f && s.z > 0.0f;
}

bool func_AABB_has_surface(::AABB *p_box) {
	const Vector3 &s = p_box->size;
	return s.x > 0.0f || s.y > 0.0f || s.z > 0.0f;
}

real_t func_AABB_get_longest_axis_size(::AABB *p_box) {
	const Vector3 &s = p_box->size;
	const real_t xy = s.y > s.x ? s.y : s.x;
	return s.z > xy ? s.z : xy;
}

real_t func_AABB_get_shortest_axis_size(::AABB *p_box) {
	const Vector3 &s = p_box->size;
	const real_t xy = s.y < s.x ? s.y : s.x;
	return s.z < xy ? s.z : xy;
}

// The script forms of the box's ray and segment tests: where the box is entered, or null on a
// miss, so that a miss cannot be mistaken for a hit at the origin.

Variant func_AABB_intersects_segment(::AABB *p_box, const Vector3 &p_from, const Vector3 &p_to) {
	Vector3 hit;
	if (p_box->intersects_segment(p_from, p_to, &hit)) {
		return hit;
	}
	return Variant();
}

Variant func_AABB_intersects_ray(::AABB *p_box, const Vector3 &p_from, const Vector3 &p_dir) {
	bool starts_inside = false;
	Vector3 hit;
	if (p_box->find_intersects_ray(p_from, p_dir, starts_inside, &hit)) {
		// A ray from inside the box is there from its start.
		return starts_inside ? p_from : hit;
	}
	return Variant();
}

// Each type's lines are in the order its method list reports and extensions index by: never reorder.

void register_transform2d_methods() {
	bind_method<Transform2D, &Transform2D::inverse>("inverse", {});
	bind_method<Transform2D, &Transform2D::affine_inverse>("affine_inverse", {});
	bind_method<Transform2D, &Transform2D::get_rotation>("get_rotation", {});
	bind_function<Transform2D, &func_Transform2D_get_origin, true>("get_origin", {});
	bind_method<Transform2D, &Transform2D::get_scale>("get_scale", {});
	bind_method<Transform2D, &Transform2D::get_skew>("get_skew", {});
	bind_method<Transform2D, &Transform2D::orthonormalized>("orthonormalized", {});
	bind_method<Transform2D, &Transform2D::rotated>("rotated", { "angle" });
	bind_method<Transform2D, &Transform2D::rotated_local>("rotated_local", { "angle" });
	bind_method<Transform2D, &Transform2D::scaled>("scaled", { "scale" });
	bind_method<Transform2D, &Transform2D::scaled_local>("scaled_local", { "scale" });
	bind_method<Transform2D, &Transform2D::translated>("translated", { "offset" });
	bind_method<Transform2D, &Transform2D::translated_local>("translated_local", { "offset" });
	bind_method<Transform2D, &Transform2D::determinant>("determinant", {});
	bind_function<Transform2D, &func_Transform2D_basis_xform, true>("basis_xform", { "v" });
	bind_function<Transform2D, &func_Transform2D_basis_xform_inv, true>("basis_xform_inv", { "v" });
	bind_method<Transform2D, &Transform2D::interpolate_with>("interpolate_with", { "xform", "weight" });
	bind_method<Transform2D, &Transform2D::is_conformal>("is_conformal", {});
	bind_method<Transform2D, &Transform2D::is_equal_approx>("is_equal_approx", { "xform" });
	bind_method<Transform2D, &Transform2D::is_finite>("is_finite", {});
	bind_method<Transform2D, &Transform2D::looking_at>("looking_at", { "target" }, { Vector2() });
}

void register_basis_methods() {
	bind_method<Basis, &Basis::inverse>("inverse", {});
	bind_method<Basis, &Basis::transposed>("transposed", {});
	bind_method<Basis, &Basis::orthonormalized>("orthonormalized", {});
	bind_function<Basis, &func_Basis_determinant, true>("determinant", {});
	bind_method<Basis, static_cast<Basis (Basis::*)(const Vector3 &, real_t) const>(&Basis::rotated)>("rotated", { "axis", "angle" });
	bind_method<Basis, &Basis::scaled>("scaled", { "scale" });
	bind_method<Basis, &Basis::scaled_local>("scaled_local", { "scale" });
	bind_method<Basis, &Basis::get_scale>("get_scale", {});
	bind_method<Basis, &Basis::get_euler>("get_euler", { "order" }, { (int64_t)EulerOrder::YXZ });
	bind_function<Basis, &func_Basis_tdot<0>, true>("tdotx", { "with" });
	bind_function<Basis, &func_Basis_tdot<1>, true>("tdoty", { "with" });
	bind_function<Basis, &func_Basis_tdot<2>, true>("tdotz", { "with" });
	bind_method<Basis, &Basis::slerp>("slerp", { "to", "weight" });
	bind_method<Basis, &Basis::is_conformal>("is_conformal", {});
	bind_method<Basis, &Basis::is_equal_approx>("is_equal_approx", { "b" });
	bind_method<Basis, &Basis::is_finite>("is_finite", {});
	bind_method<Basis, &Basis::get_rotation_quaternion>("get_rotation_quaternion", {});
	bind_static<Basis, &Basis::looking_at>("looking_at", { "target", "up", "use_model_front" }, { Vector3(0, 1, 0), false });
	bind_static<Basis, &Basis::from_scale>("from_scale", { "scale" });
	bind_static<Basis, &Basis::from_euler>("from_euler", { "euler", "order" }, { (int64_t)EulerOrder::YXZ });
}

void register_aabb_methods() {
	bind_function<::AABB, &func_AABB_abs, true>("abs", {});
	bind_function<::AABB, &func_AABB_get_center, true>("get_center", {});
	bind_method<::AABB, &::AABB::get_volume>("get_volume", {});
	bind_function<::AABB, &func_AABB_has_volume, true>("has_volume", {});
	bind_function<::AABB, &func_AABB_has_surface, true>("has_surface", {});
	bind_method<::AABB, &::AABB::has_point>("has_point", { "point" });
	bind_method<::AABB, &::AABB::is_equal_approx>("is_equal_approx", { "aabb" });
	bind_method<::AABB, &::AABB::is_finite>("is_finite", {});
	bind_method<::AABB, &::AABB::intersects>("intersects", { "with" });
	bind_method<::AABB, &::AABB::encloses>("encloses", { "with" });
	bind_method<::AABB, &::AABB::intersects_plane>("intersects_plane", { "plane" });
	bind_method<::AABB, &::AABB::intersection>("intersection", { "with" });
	bind_method<::AABB, &::AABB::merge>("merge", { "with" });
	bind_method<::AABB, &::AABB::expand>("expand", { "to_point" });
	bind_method<::AABB, &::AABB::grow>("grow", { "by" });
	bind_method<::AABB, &::AABB::get_support>("get_support", { "direction" });
	bind_method<::AABB, &::AABB::get_longest_axis>("get_longest_axis", {});
	bind_method<::AABB, &::AABB::get_longest_axis_index>("get_longest_axis_index", {});
	bind_function<::AABB, &func_AABB_get_longest_axis_size, true>("get_longest_axis_size", {});
	bind_method<::AABB, &::AABB::get_shortest_axis>("get_shortest_axis", {});
	bind_method<::AABB, &::AABB::get_shortest_axis_index>("get_shortest_axis_index", {});
	bind_function<::AABB, &func_AABB_get_shortest_axis_size, true>("get_shortest_axis_size", {});
	bind_method<::AABB, &::AABB::get_endpoint>("get_endpoint", { "idx" });
	bind_function<::AABB, &func_AABB_intersects_segment, true>("intersects_segment", { "from", "to" });
	bind_function<::AABB, &func_AABB_intersects_ray, true>("intersects_ray", { "from", "dir" });
}

void register_transform3d_methods() {
	bind_method<Transform3D, &Transform3D::inverse>("inverse", {});
	bind_method<Transform3D, &Transform3D::affine_inverse>("affine_inverse", {});
	bind_method<Transform3D, &Transform3D::orthonormalized>("orthonormalized", {});
	bind_method<Transform3D, &Transform3D::rotated>("rotated", { "axis", "angle" });
	bind_method<Transform3D, &Transform3D::rotated_local>("rotated_local", { "axis", "angle" });
	bind_method<Transform3D, &Transform3D::scaled>("scaled", { "scale" });
	bind_method<Transform3D, &Transform3D::scaled_local>("scaled_local", { "scale" });
	bind_method<Transform3D, &Transform3D::translated>("translated", { "offset" });
	bind_method<Transform3D, &Transform3D::translated_local>("translated_local", { "offset" });
	bind_method<Transform3D, &Transform3D::looking_at>("looking_at", { "target", "up", "use_model_front" }, { Vector3(0, 1, 0), false });
	bind_method<Transform3D, &Transform3D::interpolate_with>("interpolate_with", { "xform", "weight" });
	bind_method<Transform3D, &Transform3D::is_equal_approx>("is_equal_approx", { "xform" });
	bind_method<Transform3D, &Transform3D::is_finite>("is_finite", {});
}

void register_projection_methods() {
	bind_static<Projection, &Projection::create_depth_correction>("create_depth_correction", { "flip_y" });
	bind_static<Projection, &Projection::create_light_atlas_rect>("create_light_atlas_rect", { "rect" });
	bind_static<Projection, &Projection::create_perspective>("create_perspective", { "fovy", "aspect", "z_near", "z_far", "flip_fov" }, { false });
	bind_static<Projection, &Projection::create_perspective_hmd>("create_perspective_hmd", { "fovy", "aspect", "z_near", "z_far", "flip_fov", "eye", "intraocular_dist", "convergence_dist" });
	bind_static<Projection, &Projection::create_for_hmd>("create_for_hmd", { "eye", "aspect", "intraocular_dist", "display_width", "display_to_lens", "oversample", "z_near", "z_far" });
	bind_static<Projection, &Projection::create_orthogonal>("create_orthogonal", { "left", "right", "bottom", "top", "z_near", "z_far" });
	bind_static<Projection, &Projection::create_orthogonal_aspect>("create_orthogonal_aspect", { "size", "aspect", "z_near", "z_far", "flip_fov" }, { false });
	bind_static<Projection, &Projection::create_frustum>("create_frustum", { "left", "right", "bottom", "top", "z_near", "z_far" });
	bind_static<Projection, &Projection::create_frustum_aspect>("create_frustum_aspect", { "size", "aspect", "offset", "z_near", "z_far", "flip_fov" }, { false });
	bind_static<Projection, &Projection::create_fit_aabb>("create_fit_aabb", { "aabb" });
	bind_method<Projection, &Projection::determinant>("determinant", {});
	bind_method<Projection, &Projection::perspective_znear_adjusted>("perspective_znear_adjusted", { "new_znear" });
	bind_method<Projection, &Projection::get_projection_plane>("get_projection_plane", { "plane" });
	bind_method<Projection, &Projection::flipped_y>("flipped_y", {});
	bind_method<Projection, &Projection::jitter_offseted>("jitter_offseted", { "offset" });
	bind_static<Projection, &Projection::get_fovy>("get_fovy", { "fovx", "aspect" });
	bind_method<Projection, &Projection::get_z_far>("get_z_far", {});
	bind_method<Projection, &Projection::get_z_near>("get_z_near", {});
	bind_method<Projection, &Projection::get_aspect>("get_aspect", {});
	bind_method<Projection, &Projection::get_fov>("get_fov", {});
	bind_method<Projection, &Projection::is_orthogonal>("is_orthogonal", {});
	bind_method<Projection, &Projection::get_viewport_half_extents>("get_viewport_half_extents", {});
	bind_method<Projection, &Projection::get_far_plane_half_extents>("get_far_plane_half_extents", {});
	bind_method<Projection, &Projection::inverse>("inverse", {});
	bind_method<Projection, &Projection::get_pixels_per_meter>("get_pixels_per_meter", { "for_pixel_width" });
	bind_method<Projection, &Projection::get_lod_multiplier>("get_lod_multiplier", {});
}

} // namespace

void register_transform_methods() {
	register_transform2d_methods();
	register_basis_methods();
	register_aabb_methods();
	register_transform3d_methods();
	register_projection_methods();
}
