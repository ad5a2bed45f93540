// Basis: the 3×3 single-precision matrix holding the rotation, scale and shear of a 3D transform.
#pragma once

#include "core/math/quaternion.h"
#include "core/math/vector3.h"

class String;

// Stored as three rows; column j (r0j, r1j, r2j) is the image of axis j, so "axis", "scale" and "local"
// always mean columns and "global" means rows. A product A * B applies B first.
struct [[nodiscard]] Basis {
	Vector3 rows[3] = {
		Vector3(1, 0, 0),
		Vector3(0, 1, 0),
		Vector3(0, 0, 1)
	};

	_FORCE_INLINE_ const Vector3 &operator[](int p_row) const { return rows[p_row]; }
	_FORCE_INLINE_ Vector3 &operator[](int p_row) { return rows[p_row]; }

	// --- Representation, inversion, orthonormalisation and scale ---

	void invert();
	Basis inverse() const;
	void transpose();
	Basis transposed() const;

	// Gram-Schmidt on the columns, X then Y then Z; a zero column stays zero and handedness is kept.
	void orthonormalize();
	Basis orthonormalized() const;
	// Orthonormalises and then restores each column's signed scale.
	void orthogonalize();
	Basis orthogonalized() const;

	_FORCE_INLINE_ real_t determinant() const {
		return rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
				rows[1][0] * (rows[0][1] * rows[2][2] - rows[0][2] * rows[2][1]) +
				rows[2][0] * (rows[0][1] * rows[1][2] - rows[0][2] * rows[1][1]);
	}

	// Column lengths, all signed by the determinant's sign (zero for a singular basis).
	Vector3 get_scale() const;
	Vector3 get_scale_abs() const;
	// Row lengths, all signed by the determinant's sign.
	Vector3 get_scale_global() const;
	// The mean of the three row lengths.
	real_t get_uniform_scale() const;

	// Global scale: row i times p_scale[i].
	void scale(const Vector3 &p_scale);
	Basis scaled(const Vector3 &p_scale) const;
	// Local scale: column j times p_scale[j].
	void scale_local(const Vector3 &p_scale);
	Basis scaled_local(const Vector3 &p_scale) const;
	// A scale along the parent's axes spread over this basis' own axes without adding shear.
	void scale_orthogonal(const Vector3 &p_scale);
	Basis scaled_orthogonal(const Vector3 &p_scale) const;

	static Basis from_scale(const Vector3 &p_scale);
	void _set_diagonal(const Vector3 &p_diag);

	bool is_orthogonal() const;
	bool is_orthonormal() const;
	bool is_conformal() const;
	bool is_diagonal() const;
	bool is_rotation() const;
	bool is_symmetric() const;

	// Jacobi iteration on a symmetric basis: leaves the eigenvalues on the diagonal and returns the
	// accumulated rotation acc, so that the input equals acc^T * result * acc.
	Basis diagonalize();
	// Splits into a rotation (written to rotref) and a positive scale (returned).
	Vector3 rotref_posscale_decomposition(Basis &rotref) const;

	// Element by element; no orthonormalisation.
	Basis lerp(const Basis &p_to, real_t p_weight) const;

	bool is_equal_approx(const Basis &p_basis) const;
	bool is_same(const Basis &p_basis) const;
	bool is_finite() const;

	// "[X: (...), Y: (...), Z: (...)]": the columns, that is the axes.
	operator String() const;

	// --- Rotations: axis and angle, Euler angles, quaternions, alignment and look-at ---

	// The rotation about a normalised axis; any other axis is reported and the basis stays unchanged.
	void set_axis_angle(const Vector3 &p_axis, real_t p_angle);
	// About the parent's axes: R * basis.
	void rotate(const Vector3 &p_axis, real_t p_angle);
	Basis rotated(const Vector3 &p_axis, real_t p_angle) const;
	// About the basis' own axes: basis * R.
	void rotate_local(const Vector3 &p_axis, real_t p_angle);
	Basis rotated_local(const Vector3 &p_axis, real_t p_angle) const;
	void set_axis_angle_scale(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale);

	void set_euler(const Vector3 &p_euler, EulerOrder p_order);
	static Basis from_euler(const Vector3 &p_euler, EulerOrder p_order);
	void rotate(const Vector3 &p_euler, EulerOrder p_order);
	Basis rotated(const Vector3 &p_euler, EulerOrder p_order) const;
	void set_euler_scale(const Vector3 &p_euler, const Vector3 &p_scale, EulerOrder p_order);
	// Euler angles of a pure rotation.
	Vector3 get_euler(EulerOrder p_order) const;
	// Euler angles of the rotation part, scale and reflection removed.
	Vector3 get_euler_normalized(EulerOrder p_order) const;

	// The quaternion's rotation; its length does not matter.
	void set_quaternion(const Quaternion &p_quaternion);
	void rotate(const Quaternion &p_quaternion);
	Basis rotated(const Quaternion &p_quaternion) const;
	void set_quaternion_scale(const Quaternion &p_quaternion, const Vector3 &p_scale);
	// Requires is_rotation(); otherwise reports and gives the identity quaternion.
	Quaternion get_quaternion() const;
	Quaternion get_rotation_quaternion() const;

	void get_axis_angle(Vector3 &r_axis, real_t &r_angle) const;
	void get_rotation_axis_angle(Vector3 &r_axis, real_t &r_angle) const;
	// Axis and angle for rotate_local.
	void get_rotation_axis_angle_local(Vector3 &r_axis, real_t &r_angle) const;

	// The global rotation that turns the start direction onto the end direction.
	void rotate_to_align(Vector3 p_start_direction, Vector3 p_end_direction);
	// Spherical interpolation of the rotations with linear interpolation of the row lengths.
	Basis slerp(const Basis &p_to, real_t p_weight) const;
	// -Z (or +Z with p_use_model_front) points at p_target; Y leans towards p_up.
	static Basis looking_at(const Vector3 &p_target, const Vector3 &p_up, bool p_use_model_front);
	// Rotates nine second-order spherical-harmonics coefficients of one colour channel in place.
	void rotate_sh(real_t *p_values) const;

	// --- Inline products and access ---

	_FORCE_INLINE_ Vector3 get_column(int p_index) const { return Vector3(rows[0][p_index], rows[1][p_index], rows[2][p_index]); }
	_FORCE_INLINE_ void set_column(int p_index, const Vector3 &p_value) {
		rows[0][p_index] = p_value.x;
		rows[1][p_index] = p_value.y;
		rows[2][p_index] = p_value.z;
	}
	_FORCE_INLINE_ void set_columns(const Vector3 &p_x, const Vector3 &p_y, const Vector3 &p_z) {
		set_column(0, p_x);
		set_column(1, p_y);
		set_column(2, p_z);
	}
	_FORCE_INLINE_ Vector3 get_main_diagonal() const { return Vector3(rows[0][0], rows[1][1], rows[2][2]); }

	// Column j dotted with v: rows[0][j] * v.x + rows[1][j] * v.y + rows[2][j] * v.z.
	_FORCE_INLINE_ real_t tdotx(const Vector3 &p_v) const { return rows[0][0] * p_v[0] + rows[1][0] * p_v[1] + rows[2][0] * p_v[2]; }
	_FORCE_INLINE_ real_t tdoty(const Vector3 &p_v) const { return rows[0][1] * p_v[0] + rows[1][1] * p_v[1] + rows[2][1] * p_v[2]; }
	_FORCE_INLINE_ real_t tdotz(const Vector3 &p_v) const { return rows[0][2] * p_v[0] + rows[1][2] * p_v[1] + rows[2][2] * p_v[2]; }

	_FORCE_INLINE_ Vector3 xform(const Vector3 &p_v) const { return Vector3(rows[0].dot(p_v), rows[1].dot(p_v), rows[2].dot(p_v)); }
	// The transpose applied to v: the inverse transform of an orthonormal basis only.
	_FORCE_INLINE_ Vector3 xform_inv(const Vector3 &p_v) const { return Vector3(tdotx(p_v), tdoty(p_v), tdotz(p_v)); }

	_FORCE_INLINE_ void operator*=(const Basis &p_matrix) {
		set(p_matrix.tdotx(rows[0]), p_matrix.tdoty(rows[0]), p_matrix.tdotz(rows[0]),
				p_matrix.tdotx(rows[1]), p_matrix.tdoty(rows[1]), p_matrix.tdotz(rows[1]),
				p_matrix.tdotx(rows[2]), p_matrix.tdoty(rows[2]), p_matrix.tdotz(rows[2]));
	}
	_FORCE_INLINE_ Basis operator*(const Basis &p_matrix) const {
		return Basis(p_matrix.tdotx(rows[0]), p_matrix.tdoty(rows[0]), p_matrix.tdotz(rows[0]),
				p_matrix.tdotx(rows[1]), p_matrix.tdoty(rows[1]), p_matrix.tdotz(rows[1]),
				p_matrix.tdotx(rows[2]), p_matrix.tdoty(rows[2]), p_matrix.tdotz(rows[2]));
	}
	_FORCE_INLINE_ void operator+=(const Basis &p_matrix) {
		rows[0] += p_matrix.rows[0];
		rows[1] += p_matrix.rows[1];
		rows[2] += p_matrix.rows[2];
	}
	_FORCE_INLINE_ Basis operator+(const Basis &p_matrix) const {
		Basis ret(*this);
		ret += p_matrix;
		return ret;
	}
	_FORCE_INLINE_ void operator-=(const Basis &p_matrix) {
		rows[0] -= p_matrix.rows[0];
		rows[1] -= p_matrix.rows[1];
		rows[2] -= p_matrix.rows[2];
	}
	_FORCE_INLINE_ Basis operator-(const Basis &p_matrix) const {
		Basis ret(*this);
		ret -= p_matrix;
		return ret;
	}
	_FORCE_INLINE_ void operator*=(real_t p_val) {
		rows[0] *= p_val;
		rows[1] *= p_val;
		rows[2] *= p_val;
	}
	_FORCE_INLINE_ Basis operator*(real_t p_val) const {
		Basis ret(*this);
		ret *= p_val;
		return ret;
	}
	_FORCE_INLINE_ void operator/=(real_t p_val) {
		rows[0] /= p_val;
		rows[1] /= p_val;
		rows[2] /= p_val;
	}
	_FORCE_INLINE_ Basis operator/(real_t p_val) const {
		Basis ret(*this);
		ret /= p_val;
		return ret;
	}

	_FORCE_INLINE_ bool operator==(const Basis &p_matrix) const { return rows[0] == p_matrix.rows[0] && rows[1] == p_matrix.rows[1] && rows[2] == p_matrix.rows[2]; }
	_FORCE_INLINE_ bool operator!=(const Basis &p_matrix) const { return !(*this == p_matrix); }

	_FORCE_INLINE_ void set(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx, real_t p_zy, real_t p_zz) {
		rows[0] = Vector3(p_xx, p_xy, p_xz);
		rows[1] = Vector3(p_yx, p_yy, p_yz);
		rows[2] = Vector3(p_zx, p_zy, p_zz);
	}

	// Nine elements, row by row.
	_FORCE_INLINE_ Basis(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx, real_t p_zy, real_t p_zz) {
		set(p_xx, p_xy, p_xz, p_yx, p_yy, p_yz, p_zx, p_zy, p_zz);
	}
	// Three axes, that is three columns.
	_FORCE_INLINE_ Basis(const Vector3 &p_x_axis, const Vector3 &p_y_axis, const Vector3 &p_z_axis) { set_columns(p_x_axis, p_y_axis, p_z_axis); }
	_FORCE_INLINE_ Basis(const Quaternion &p_quaternion) { set_quaternion(p_quaternion); }
	_FORCE_INLINE_ Basis(const Quaternion &p_quaternion, const Vector3 &p_scale) { set_quaternion_scale(p_quaternion, p_scale); }
	_FORCE_INLINE_ Basis(const Vector3 &p_axis, real_t p_angle) { set_axis_angle(p_axis, p_angle); }
	_FORCE_INLINE_ Basis(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale) { set_axis_angle_scale(p_axis, p_angle, p_scale); }
	_FORCE_INLINE_ Basis() {}

	static const Basis FLIP_X;
	static const Basis FLIP_Y;
	static const Basis FLIP_Z;
};

inline const Basis Basis::FLIP_X = Basis(-1, 0, 0, 0, 1, 0, 0, 0, 1);
inline const Basis Basis::FLIP_Y = Basis(1, 0, 0, 0, -1, 0, 0, 0, 1);
inline const Basis Basis::FLIP_Z = Basis(1, 0, 0, 0, 1, 0, 0, 0, -1);

_FORCE_INLINE_ Basis operator*(real_t p_val, const Basis &p_matrix) { return p_matrix * p_val; }
