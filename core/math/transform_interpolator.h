// TransformInterpolator: in-between transforms for frames that fall between two physics ticks.
#pragma once

#include "core/math/math_defs.h"

struct Basis;
struct Quaternion;
struct Transform2D;
struct Transform3D;
struct Vector3;

// Stateless. For 3D it picks, per pair of bases, a quaternion slerp for pure rotations, a slerp
// with separately blended axis lengths for rotations with scale, and an element-wise blend for
// everything else (shear, mirroring, degenerate axes, nearly equal rotations).
//
//     Transform3D shown;
//     TransformInterpolator::interpolate_transform_3d(previous_tick, current_tick, shown, fraction);
//
// r_result may be one of the inputs: every path reads its inputs before writing what they share.
class TransformInterpolator {
public:
	enum Method {
		METHOD_LERP,
		METHOD_SLERP,
		METHOD_SCALED_SLERP,
	};

	static void interpolate_transform_2d(const Transform2D &p_prev, const Transform2D &p_curr, Transform2D &r_result, real_t p_fraction);
	static void interpolate_transform_3d(const Transform3D &p_prev, const Transform3D &p_curr, Transform3D &r_result, real_t p_fraction);
	static void interpolate_transform_3d_via_method(const Transform3D &p_prev, const Transform3D &p_curr, Transform3D &r_result, real_t p_fraction, Method p_method);
	static void interpolate_basis(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction);
	static void interpolate_basis_via_method(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction, Method p_method);
	static void interpolate_basis_linear(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction);
	static void interpolate_basis_scaled_slerp(Basis p_prev, Basis p_curr, Basis &r_result, real_t p_fraction);

	// The first basis only vetoes; the second decides between the two slerps.
	static Method find_method(const Basis &p_a, const Basis &p_b);

	// A fingerprint that changes when the transform changes.
	static real_t checksum_transform_3d(const Transform3D &p_transform);

	// The building blocks below skip the normalisation checks and reports of Basis and Quaternion.
	static Basis _basis_slerp_unchecked(Basis p_from, Basis p_to, real_t p_fraction);
	static Quaternion _basis_to_quat_unchecked(const Basis &p_basis);
	static Quaternion _quat_slerp_unchecked(const Quaternion &p_from, const Quaternion &p_to, real_t p_fraction);
	// Gram-Schmidt on the columns; returns the three lengths before normalising.
	static Vector3 _basis_orthonormalize(Basis &r_basis);
	// Returns the length before normalising; a zero vector stays zero and gives 0.
	static real_t _vec3_normalize(Vector3 &p_vec);
	static Method _test_basis(Basis p_basis, bool p_force_normalize, Quaternion &r_quat);
	static bool _basis_is_orthogonal(const Basis &p_basis, real_t p_epsilon = 0.01f);
	static bool _basis_is_orthogonal_any_scale(const Basis &p_basis);
};
