// TransformInterpolator: method selection and the slerp, scaled slerp and linear basis blends.
#include "core/math/transform_interpolator.h"

#include "core/math/basis.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"

// Tolerances of the rotation tests, all single precision.
static constexpr real_t AXIS_LENGTH_SQUARED_TOLERANCE = 0.001f;
static constexpr real_t MIN_AXIS_LENGTH_SQUARED = 0.00001f;
static constexpr real_t DETERMINANT_TOLERANCE = 0.01f;
static constexpr real_t ORTHOGONAL_TOLERANCE = 0.01f;
static constexpr real_t SAME_ROTATION_TOLERANCE = 0.00001f;
// A linear blend that collapses an axis gets this diagonal element instead of an all-zero row.
static constexpr real_t MIN_BLENDED_AXIS_LENGTH = 0.0001f;

static real_t vec3_sum(const Vector3 &p_v) {
	return p_v.x + p_v.y + p_v.z;
}

void TransformInterpolator::interpolate_transform_2d(const Transform2D &p_prev, const Transform2D &p_curr, Transform2D &r_result, real_t p_fraction) {
	// A NaN determinant counts as mirrored.
	if ((p_prev.determinant() >= 0) == (p_curr.determinant() >= 0)) {
		r_result = p_prev.interpolate_with(p_curr, p_fraction);
		return;
	}
	// The mirroring flips between the two: no rotation can blend across it, so the axes jump
	// to the current ones and only the origin moves smoothly.
	const Vector2 origin = p_prev.columns[2] + (p_curr.columns[2] - p_prev.columns[2]) * p_fraction;
	r_result.columns[0] = p_curr.columns[0];
	r_result.columns[1] = p_curr.columns[1];
	r_result.columns[2] = origin;
}

void TransformInterpolator::interpolate_transform_3d(const Transform3D &p_prev, const Transform3D &p_curr, Transform3D &r_result, real_t p_fraction) {
	interpolate_transform_3d_via_method(p_prev, p_curr, r_result, p_fraction, find_method(p_prev.basis, p_curr.basis));
}

void TransformInterpolator::interpolate_transform_3d_via_method(const Transform3D &p_prev, const Transform3D &p_curr, Transform3D &r_result, real_t p_fraction, Method p_method) {
	// The origins are read before r_result, possibly one of the inputs, is written.
	const Vector3 origin = p_prev.origin + (p_curr.origin - p_prev.origin) * p_fraction;
	interpolate_basis_via_method(p_prev.basis, p_curr.basis, r_result.basis, p_fraction, p_method);
	r_result.origin = origin;
}

void TransformInterpolator::interpolate_basis(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction) {
	interpolate_basis_via_method(p_prev, p_curr, r_result, p_fraction, find_method(p_prev, p_curr));
}

void TransformInterpolator::interpolate_basis_via_method(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction, Method p_method) {
	switch (p_method) {
		case METHOD_SLERP: {
			r_result = _basis_slerp_unchecked(p_prev, p_curr, p_fraction);
		} break;
		case METHOD_SCALED_SLERP: {
			interpolate_basis_scaled_slerp(p_prev, p_curr, r_result, p_fraction);
		} break;
		default: {
			interpolate_basis_linear(p_prev, p_curr, r_result, p_fraction);
		} break;
	}
}

void TransformInterpolator::interpolate_basis_linear(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction) {
	r_result = p_prev.lerp(p_curr, p_fraction);

	// Keep every row usable: a blend through zero (a basis towards its negation) would otherwise
	// leave a singular matrix.
	for (int i = 0; i < 3; i++) {
		if (r_result.rows[i].length_squared() < (MIN_BLENDED_AXIS_LENGTH * MIN_BLENDED_AXIS_LENGTH)) {
			r_result.rows[i][i] = MIN_BLENDED_AXIS_LENGTH;
		}
	}
}

void TransformInterpolator::interpolate_basis_scaled_slerp(Basis p_prev, Basis p_curr, Basis &r_result, real_t p_fraction) {
	// Slerp the pure rotations, blend the axis lengths separately, then put the lengths back.
	const Vector3 s0 = _basis_orthonormalize(p_prev);
	const Vector3 s1 = _basis_orthonormalize(p_curr);

	r_result = _basis_slerp_unchecked(p_prev, p_curr, p_fraction);

	const Vector3 s = s0 + ((s1 - s0) * p_fraction);
	for (int i = 0; i < 3; i++) {
		r_result.rows[i] *= s;
	}
}

TransformInterpolator::Method TransformInterpolator::find_method(const Basis &p_a, const Basis &p_b) {
	Quaternion q0;
	if (_test_basis(p_a, false, q0) == METHOD_LERP) {
		return METHOD_LERP;
	}

	Quaternion q1;
	const Method method = _test_basis(p_b, false, q1);
	if (method == METHOD_LERP) {
		return METHOD_LERP;
	}

	// Nearly the same rotation: the slerp would fall back to linear weights anyway.
	const real_t dot = Math::abs(q0.dot(q1));
	if ((1.0f - dot) <= SAME_ROTATION_TOLERANCE) {
		return METHOD_LERP;
	}

	return method;
}

real_t TransformInterpolator::checksum_transform_3d(const Transform3D &p_transform) {
	// Mixed signs so that a change in one row is not cancelled by the same change in another.
	real_t sum = vec3_sum(p_transform.origin);
	sum -= vec3_sum(p_transform.basis.rows[0]);
	sum = vec3_sum(p_transform.basis.rows[1]) + sum;
	sum -= vec3_sum(p_transform.basis.rows[2]);
	return sum;
}

Basis TransformInterpolator::_basis_slerp_unchecked(Basis p_from, Basis p_to, real_t p_fraction) {
	const Quaternion from = _basis_to_quat_unchecked(p_from);
	const Quaternion to = _basis_to_quat_unchecked(p_to);

	Basis result;
	result.set_quaternion(_quat_slerp_unchecked(from, to, p_fraction));
	return result;
}

Quaternion TransformInterpolator::_basis_to_quat_unchecked(const Basis &p_basis) {
	const Basis &m = p_basis;
	const real_t trace = m.rows[0][0] + m.rows[1][1] + m.rows[2][2];
	real_t temp[4];

	if (trace > 0.0f) {
		real_t s = Math::sqrt(trace + 1.0f);
		temp[3] = (s * 0.5f);
		s = 0.5f / s;

		temp[0] = ((m.rows[2][1] - m.rows[1][2]) * s);
		temp[1] = ((m.rows[0][2] - m.rows[2][0]) * s);
		temp[2] = ((m.rows[1][0] - m.rows[0][1]) * s);
	} else {
		// Also taken for a NaN trace. Start from the largest diagonal element for stability.
		const int i = m.rows[0][0] < m.rows[1][1]
				? (m.rows[1][1] < m.rows[2][2] ? 2 : 1)
				: (m.rows[0][0] < m.rows[2][2] ? 2 : 0);
		const int j = (i + 1) % 3;
		const int k = (i + 2) % 3;

		real_t s = Math::sqrt(m.rows[i][i] - m.rows[j][j] - m.rows[k][k] + 1.0f);
		temp[i] = s * 0.5f;
		s = 0.5f / s;

		temp[3] = (m.rows[k][j] - m.rows[j][k]) * s;
		temp[j] = (m.rows[j][i] + m.rows[i][j]) * s;
		temp[k] = (m.rows[k][i] + m.rows[i][k]) * s;
	}

	return Quaternion(temp[0], temp[1], temp[2], temp[3]);
}

Quaternion TransformInterpolator::_quat_slerp_unchecked(const Quaternion &p_from, const Quaternion &p_to, real_t p_fraction) {
	real_t cosom = p_from.dot(p_to);

	// Take the shorter arc: q and -q are the same rotation.
	Quaternion to1 = p_to;
	if (cosom < 0.0f) {
		cosom = -cosom;
		to1 = Quaternion(-p_to.x, -p_to.y, -p_to.z, -p_to.w);
	}

	real_t scale0;
	real_t scale1;
	if ((1.0f - cosom) > SAME_ROTATION_TOLERANCE) {
		const real_t omega = Math::acos(cosom);
		const real_t sinom = Math::sin(omega);
		scale0 = Math::sin((1.0f - p_fraction) * omega) / sinom;
		scale1 = Math::sin(p_fraction * omega) / sinom;
	} else {
		// Nearly parallel: sin(omega) is too small to divide by, and linear weights are as good.
		scale0 = 1.0f - p_fraction;
		scale1 = p_fraction;
	}

	return Quaternion(
			scale0 * p_from.x + scale1 * to1.x,
			scale0 * p_from.y + scale1 * to1.y,
			scale0 * p_from.z + scale1 * to1.z,
			scale0 * p_from.w + scale1 * to1.w);
}

Vector3 TransformInterpolator::_basis_orthonormalize(Basis &r_basis) {
	// Classical Gram-Schmidt: both projections of z use the input column.
	Vector3 x = r_basis.get_column(0);
	Vector3 y = r_basis.get_column(1);
	const Vector3 z_in = r_basis.get_column(2);

	const real_t lx = _vec3_normalize(x);
	y = (y - x * (x.dot(y)));
	const real_t ly = _vec3_normalize(y);
	Vector3 z = (z_in - x * (x.dot(z_in)) - y * (y.dot(z_in)));
	const real_t lz = _vec3_normalize(z);

	r_basis.set_column(0, x);
	r_basis.set_column(1, y);
	r_basis.set_column(2, z);

	return Vector3(lx, ly, lz);
}

real_t TransformInterpolator::_vec3_normalize(Vector3 &p_vec) {
	const real_t length_squared = p_vec.length_squared();
	if (length_squared == 0.0f) {
		p_vec = Vector3();
		return 0.0f;
	}
	const real_t length = Math::sqrt(length_squared);
	p_vec /= length;
	return length;
}

TransformInterpolator::Method TransformInterpolator::_test_basis(Basis p_basis, bool p_force_normalize, Quaternion &r_quat) {
	Vector3 al(p_basis.get_column(0).length_squared(),
			p_basis.get_column(1).length_squared(),
			p_basis.get_column(2).length_squared());

	Method method = METHOD_SLERP;

	if (p_force_normalize ||
			!Math::is_equal_approx(al.x, 1.0f, AXIS_LENGTH_SQUARED_TOLERANCE) ||
			!Math::is_equal_approx(al.y, 1.0f, AXIS_LENGTH_SQUARED_TOLERANCE) ||
			!Math::is_equal_approx(al.z, 1.0f, AXIS_LENGTH_SQUARED_TOLERANCE)) {
		// A collapsed axis has no direction to slerp.
		if (al.x < MIN_AXIS_LENGTH_SQUARED || al.y < MIN_AXIS_LENGTH_SQUARED || al.z < MIN_AXIS_LENGTH_SQUARED) {
			return METHOD_LERP;
		}
		for (int i = 0; i < 3; i++) {
			p_basis.set_column(i, p_basis.get_column(i) / Math::sqrt(al[i]));
		}
		method = METHOD_SCALED_SLERP;
	}

	// A mirrored basis has determinant -1 and is no rotation.
	if (!Math::is_equal_approx(p_basis.determinant(), 1.0f, DETERMINANT_TOLERANCE)) {
		return METHOD_LERP;
	}

	// Shear.
	if (!_basis_is_orthogonal(p_basis, ORTHOGONAL_TOLERANCE)) {
		return METHOD_LERP;
	}

	r_quat = _basis_to_quat_unchecked(p_basis);
	if (!r_quat.is_normalized()) {
		return METHOD_LERP;
	}

	return method;
}

bool TransformInterpolator::_basis_is_orthogonal(const Basis &p_basis, real_t p_epsilon) {
	// An orthonormal basis times its transpose is the identity.
	const Basis m = p_basis * p_basis.transposed();
	for (int i = 0; i < 3; i++) {
		for (int j = 0; j < 3; j++) {
			const real_t expected = (i == j) ? 1.0f : 0.0f;
			if (!Math::is_equal_approx(m.rows[i][j], expected, p_epsilon)) {
				return false;
			}
		}
	}
	return true;
}

bool TransformInterpolator::_basis_is_orthogonal_any_scale(const Basis &p_basis) {
	// Each axis must lie along the cross product of the other two, whatever their lengths.
	Vector3 cross = p_basis.get_column(0).cross(p_basis.get_column(1));
	if (_vec3_normalize(cross) < 0.001f) {
		return false;
	}
	if (cross.dot(p_basis.get_column(2)) < 0.9995f) {
		return false;
	}

	cross = p_basis.get_column(1).cross(p_basis.get_column(2));
	if (_vec3_normalize(cross) < 0.001f) {
		return false;
	}
	return cross.dot(p_basis.get_column(0)) >= 0.9995f;
}
