// Basis: inversion, orthonormalisation, scale, shape tests, decompositions and the rotation operations.
#include "core/math/basis.h"

#include "core/string/ustring.h"

#include <cmath>

// --- Representation, inversion, orthonormalisation and scale ---

void Basis::invert() {
	const real_t co[3] = {
		rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1],
		rows[1][2] * rows[2][0] - rows[1][0] * rows[2][2],
		rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]
	};
	const real_t det = rows[0][0] * co[0] + rows[0][1] * co[1] + rows[0][2] * co[2];
	// Only an exact zero is refused: a nearly singular basis still inverts (to large values).
	ERR_FAIL_COND(det == 0);
	const real_t s = 1.0f / det;
	set(co[0] * s, (rows[0][2] * rows[2][1] - rows[0][1] * rows[2][2]) * s, (rows[0][1] * rows[1][2] - rows[0][2] * rows[1][1]) * s,
			co[1] * s, (rows[0][0] * rows[2][2] - rows[0][2] * rows[2][0]) * s, (rows[0][2] * rows[1][0] - rows[0][0] * rows[1][2]) * s,
			co[2] * s, (rows[0][1] * rows[2][0] - rows[0][0] * rows[2][1]) * s, (rows[0][0] * rows[1][1] - rows[0][1] * rows[1][0]) * s);
}

Basis Basis::inverse() const {
	Basis inv = *this;
	inv.invert();
	return inv;
}

void Basis::transpose() {
	SWAP(rows[0][1], rows[1][0]);
	SWAP(rows[0][2], rows[2][0]);
	SWAP(rows[1][2], rows[2][1]);
}

Basis Basis::transposed() const {
	Basis tr = *this;
	tr.transpose();
	return tr;
}

void Basis::orthonormalize() {
	Vector3 x = get_column(0);
	Vector3 y = get_column(1);
	Vector3 z = get_column(2);

	x.normalize();
	y = y - x * x.dot(y);
	y.normalize();
	// Both projections use the original Z column (classical, not modified, Gram-Schmidt).
	z = z - x * x.dot(z) - y * y.dot(z);
	z.normalize();

	set_columns(x, y, z);
}

Basis Basis::orthonormalized() const {
	Basis c = *this;
	c.orthonormalize();
	return c;
}

void Basis::orthogonalize() {
	const Vector3 s = get_scale();
	orthonormalize();
	scale_local(s);
}

Basis Basis::orthogonalized() const {
	Basis c = *this;
	c.orthogonalize();
	return c;
}

Vector3 Basis::get_scale() const {
	const real_t det_sign = Math::sign(determinant());
	return get_scale_abs() * det_sign;
}

Vector3 Basis::get_scale_abs() const {
	return Vector3(get_column(0).length(), get_column(1).length(), get_column(2).length());
}

Vector3 Basis::get_scale_global() const {
	const real_t det_sign = Math::sign(determinant());
	return Vector3(rows[0].length(), rows[1].length(), rows[2].length()) * det_sign;
}

real_t Basis::get_uniform_scale() const {
	return (rows[0].length() + rows[1].length() + rows[2].length()) / 3.0f;
}

void Basis::scale(const Vector3 &p_scale) {
	rows[0] *= p_scale.x;
	rows[1] *= p_scale.y;
	rows[2] *= p_scale.z;
}

Basis Basis::scaled(const Vector3 &p_scale) const {
	Basis m = *this;
	m.scale(p_scale);
	return m;
}

void Basis::scale_local(const Vector3 &p_scale) {
	for (int i = 0; i < 3; i++) {
		rows[i] *= p_scale;
	}
}

Basis Basis::scaled_local(const Vector3 &p_scale) const {
	Basis m = *this;
	m.scale_local(p_scale);
	return m;
}

void Basis::scale_orthogonal(const Vector3 &p_scale) {
	*this = scaled_orthogonal(p_scale);
}

Basis Basis::scaled_orthogonal(const Vector3 &p_scale) const {
	Basis m = *this;
	Vector3 s = p_scale - Vector3(1, 1, 1);
	const bool neg = std::signbit(s.x + s.y + s.z);
	const Basis b = m.orthonormalized();
	// Project the parent-axis scale onto each orthonormal axis by how much the axis lies along each
	// parent axis, whatever its direction: a signed projection would turn growth along an axis that
	// points down a parent axis into shrinking (a quarter turn about Z would collapse the Y column).
	const Vector3 parent_scale = s;
	for (int j = 0; j < 3; j++) {
		s[j] = b.get_column(j).abs().dot(parent_scale);
	}
	Vector3 dots;
	for (int i = 0; i < 3; i++) {
		const Vector3 axis = m.get_column(i).normalized();
		for (int j = 0; j < 3; j++) {
			dots[j] += s[i] * Math::abs(axis.dot(b.get_column(j)));
		}
	}
	if (neg != std::signbit(dots.x + dots.y + dots.z)) {
		dots = -dots;
	}
	m.scale_local(Vector3(1, 1, 1) + dots);
	return m;
}

Basis Basis::from_scale(const Vector3 &p_scale) {
	return Basis(p_scale.x, 0, 0, 0, p_scale.y, 0, 0, 0, p_scale.z);
}

void Basis::_set_diagonal(const Vector3 &p_diag) {
	set(p_diag.x, 0, 0, 0, p_diag.y, 0, 0, 0, p_diag.z);
}

bool Basis::is_orthogonal() const {
	const Vector3 x = get_column(0);
	const Vector3 y = get_column(1);
	const Vector3 z = get_column(2);
	return Math::is_zero_approx(x.dot(y)) && Math::is_zero_approx(x.dot(z)) && Math::is_zero_approx(y.dot(z));
}

bool Basis::is_orthonormal() const {
	const Vector3 x = get_column(0);
	const Vector3 y = get_column(1);
	const Vector3 z = get_column(2);
	return Math::is_equal_approx(x.length_squared(), 1.0f) && Math::is_equal_approx(y.length_squared(), 1.0f) && Math::is_equal_approx(z.length_squared(), 1.0f) &&
			Math::is_zero_approx(x.dot(y)) && Math::is_zero_approx(x.dot(z)) && Math::is_zero_approx(y.dot(z));
}

bool Basis::is_conformal() const {
	const Vector3 x = get_column(0);
	const Vector3 y = get_column(1);
	const Vector3 z = get_column(2);
	const real_t x_len_sq = x.length_squared();
	return Math::is_equal_approx(x_len_sq, y.length_squared()) && Math::is_equal_approx(x_len_sq, z.length_squared()) &&
			Math::is_zero_approx(x.dot(y)) && Math::is_zero_approx(x.dot(z)) && Math::is_zero_approx(y.dot(z));
}

bool Basis::is_diagonal() const {
	return Math::is_zero_approx(rows[0][1]) && Math::is_zero_approx(rows[0][2]) &&
			Math::is_zero_approx(rows[1][0]) && Math::is_zero_approx(rows[1][2]) &&
			Math::is_zero_approx(rows[2][0]) && Math::is_zero_approx(rows[2][1]);
}

bool Basis::is_rotation() const {
	return is_conformal() && Math::is_equal_approx(determinant(), 1.0f, (real_t)UNIT_EPSILON);
}

bool Basis::is_symmetric() const {
	return Math::is_equal_approx(rows[0][1], rows[1][0]) && Math::is_equal_approx(rows[0][2], rows[2][0]) && Math::is_equal_approx(rows[1][2], rows[2][1]);
}

Basis Basis::diagonalize() {
	ERR_FAIL_COND_V(!is_symmetric(), Basis());

	const int ite_max = 1024;
	// The off-diagonal mass is tracked, not recomputed: each rotation removes exactly its pivot's share.
	real_t off_matrix_norm_2 = rows[0][1] * rows[0][1] + rows[0][2] * rows[0][2] + rows[1][2] * rows[1][2];
	int ite = 0;
	Basis acc_rot;
	while (off_matrix_norm_2 > (real_t)CMP_EPSILON2 && ite++ < ite_max) {
		const real_t el01_2 = rows[0][1] * rows[0][1];
		const real_t el02_2 = rows[0][2] * rows[0][2];
		const real_t el12_2 = rows[1][2] * rows[1][2];
		// The largest off-diagonal element is the pivot.
		int i, j;
		if (el01_2 > el02_2) {
			if (el12_2 > el01_2) {
				i = 1;
				j = 2;
			} else {
				i = 0;
				j = 1;
			}
		} else {
			if (el12_2 > el02_2) {
				i = 1;
				j = 2;
			} else {
				i = 0;
				j = 2;
			}
		}

		real_t angle;
		if (Math::is_equal_approx(rows[j][j], rows[i][i])) {
			angle = (real_t)Math_PI / 4;
		} else {
			angle = 0.5f * Math::atan(2 * rows[i][j] / (rows[j][j] - rows[i][i]));
		}

		Basis rot;
		rot.rows[i][i] = rot.rows[j][j] = Math::cos(angle);
		rot.rows[j][i] = Math::sin(angle);
		rot.rows[i][j] = -rot.rows[j][i];

		off_matrix_norm_2 -= rows[i][j] * rows[i][j];

		*this = rot * *this * rot.transposed();
		acc_rot = rot * acc_rot;
	}
	return acc_rot;
}

Vector3 Basis::rotref_posscale_decomposition(Basis &rotref) const {
	ERR_FAIL_COND_V(determinant() == 0, Vector3());
	const Basis m = transposed() * (*this);
	ERR_FAIL_COND_V(!m.is_diagonal(), Vector3());

	// The scale carries the determinant's sign, so rotref comes out with determinant +1.
	const Vector3 scale = get_scale();
	const Basis inv_scale = Basis().scaled(scale.inverse());
	rotref = (*this) * inv_scale;

	ERR_FAIL_COND_V(!rotref.is_orthogonal(), Vector3());
	return scale.abs();
}

Basis Basis::lerp(const Basis &p_to, real_t p_weight) const {
	Basis b;
	b.rows[0] = rows[0].lerp(p_to.rows[0], p_weight);
	b.rows[1] = rows[1].lerp(p_to.rows[1], p_weight);
	b.rows[2] = rows[2].lerp(p_to.rows[2], p_weight);
	return b;
}

bool Basis::is_equal_approx(const Basis &p_basis) const {
	return rows[0].is_equal_approx(p_basis.rows[0]) && rows[1].is_equal_approx(p_basis.rows[1]) && rows[2].is_equal_approx(p_basis.rows[2]);
}

bool Basis::is_same(const Basis &p_basis) const {
	return rows[0].is_same(p_basis.rows[0]) && rows[1].is_same(p_basis.rows[1]) && rows[2].is_same(p_basis.rows[2]);
}

bool Basis::is_finite() const {
	return rows[0].is_finite() && rows[1].is_finite() && rows[2].is_finite();
}

// --- Rotations: axis and angle, Euler angles, quaternions, alignment and look-at ---

void Basis::set_axis_angle(const Vector3 &p_axis, real_t p_angle) {
	ERR_FAIL_COND_MSG(!p_axis.is_normalized(), "The axis Vector3 " + String(p_axis) + " must be normalized.");
	const Vector3 axis_sq(p_axis.x * p_axis.x, p_axis.y * p_axis.y, p_axis.z * p_axis.z);
	const real_t s = Math::sin(p_angle);
	const real_t c = Math::cos(p_angle);
	const real_t t = 1.0f - c;

	rows[0][0] = axis_sq.x + c * (1.0f - axis_sq.x);
	rows[1][1] = axis_sq.y + c * (1.0f - axis_sq.y);
	rows[2][2] = axis_sq.z + c * (1.0f - axis_sq.z);

	real_t xyzt = p_axis.x * p_axis.y * t;
	real_t zyxs = p_axis.z * s;
	rows[0][1] = xyzt - zyxs;
	rows[1][0] = xyzt + zyxs;

	xyzt = p_axis.x * p_axis.z * t;
	zyxs = p_axis.y * s;
	rows[0][2] = xyzt + zyxs;
	rows[2][0] = xyzt - zyxs;

	xyzt = p_axis.y * p_axis.z * t;
	zyxs = p_axis.x * s;
	rows[1][2] = xyzt - zyxs;
	rows[2][1] = xyzt + zyxs;
}

// The rotate forms build R in an identity temporary, so an axis that set_axis_angle refuses
// leaves R the identity and the basis unchanged.
void Basis::rotate(const Vector3 &p_axis, real_t p_angle) {
	*this = rotated(p_axis, p_angle);
}

Basis Basis::rotated(const Vector3 &p_axis, real_t p_angle) const {
	return Basis(p_axis, p_angle) * (*this);
}

void Basis::rotate_local(const Vector3 &p_axis, real_t p_angle) {
	*this = rotated_local(p_axis, p_angle);
}

Basis Basis::rotated_local(const Vector3 &p_axis, real_t p_angle) const {
	return (*this) * Basis(p_axis, p_angle);
}

void Basis::set_axis_angle_scale(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale) {
	_set_diagonal(p_scale);
	rotate(p_axis, p_angle);
}

void Basis::set_euler(const Vector3 &p_euler, EulerOrder p_order) {
	real_t c = Math::cos(p_euler.x);
	real_t s = Math::sin(p_euler.x);
	const Basis xmat(1, 0, 0, 0, c, -s, 0, s, c);

	c = Math::cos(p_euler.y);
	s = Math::sin(p_euler.y);
	const Basis ymat(c, 0, s, 0, 1, 0, -s, 0, c);

	c = Math::cos(p_euler.z);
	s = Math::sin(p_euler.z);
	const Basis zmat(c, -s, 0, s, c, 0, 0, 0, 1);

	// The first letter is the leftmost factor, so it acts last on a vector.
	switch (p_order) {
		case EulerOrder::XYZ:
			*this = xmat * ymat * zmat;
			break;
		case EulerOrder::XZY:
			*this = xmat * zmat * ymat;
			break;
		case EulerOrder::YXZ:
			*this = ymat * xmat * zmat;
			break;
		case EulerOrder::YZX:
			*this = ymat * zmat * xmat;
			break;
		case EulerOrder::ZXY:
			*this = zmat * xmat * ymat;
			break;
		case EulerOrder::ZYX:
			*this = zmat * ymat * xmat;
			break;
		default: {
			ERR_FAIL_MSG("Invalid Euler order parameter.");
		}
	}
}

Basis Basis::from_euler(const Vector3 &p_euler, EulerOrder p_order) {
	Basis b;
	b.set_euler(p_euler, p_order);
	return b;
}

void Basis::rotate(const Vector3 &p_euler, EulerOrder p_order) {
	*this = rotated(p_euler, p_order);
}

Basis Basis::rotated(const Vector3 &p_euler, EulerOrder p_order) const {
	return from_euler(p_euler, p_order) * (*this);
}

void Basis::set_euler_scale(const Vector3 &p_euler, const Vector3 &p_scale, EulerOrder p_order) {
	_set_diagonal(p_scale);
	rotate(p_euler, p_order);
}

Vector3 Basis::get_euler(EulerOrder p_order) const {
	// 1 − 2⁻²²: past this the pivot is treated as ±1 (gimbal lock) and one angle is fixed at 0.
	const real_t lock = (real_t)0.99999976;
	const real_t half_pi = (real_t)Math_PI / 2;
	// Each test is written "p < lock" first so that a NaN pivot takes the locked branch.
	switch (p_order) {
		case EulerOrder::XYZ: {
			const real_t sy = rows[0][2];
			if (sy < lock) {
				if (sy > -lock) {
					// A rotation about Y alone keeps its full angle range.
					if (rows[1][0] == 0 && rows[0][1] == 0 && rows[1][2] == 0 && rows[2][1] == 0 && rows[1][1] == 1) {
						return Vector3(0, Math::atan2(rows[0][2], rows[0][0]), 0);
					}
					return Vector3(Math::atan2(-rows[1][2], rows[2][2]), Math::asin(sy), Math::atan2(-rows[0][1], rows[0][0]));
				}
				return Vector3(Math::atan2(rows[2][1], rows[1][1]), -half_pi, 0);
			}
			return Vector3(Math::atan2(rows[2][1], rows[1][1]), half_pi, 0);
		}
		case EulerOrder::XZY: {
			const real_t sz = rows[0][1];
			if (sz < lock) {
				if (sz > -lock) {
					return Vector3(Math::atan2(rows[2][1], rows[1][1]), Math::atan2(rows[0][2], rows[0][0]), Math::asin(-sz));
				}
				return Vector3(-Math::atan2(rows[1][2], rows[2][2]), 0, half_pi);
			}
			return Vector3(-Math::atan2(rows[1][2], rows[2][2]), 0, -half_pi);
		}
		case EulerOrder::YXZ: {
			const real_t m12 = rows[1][2];
			if (m12 < lock) {
				if (m12 > -lock) {
					// A rotation about X alone keeps its full angle range.
					if (rows[1][0] == 0 && rows[0][1] == 0 && rows[0][2] == 0 && rows[2][0] == 0 && rows[0][0] == 1) {
						return Vector3(Math::atan2(-m12, rows[1][1]), 0, 0);
					}
					return Vector3(Math::asin(-m12), Math::atan2(rows[0][2], rows[2][2]), Math::atan2(rows[1][0], rows[1][1]));
				}
				return Vector3(half_pi, Math::atan2(rows[0][1], rows[0][0]), 0);
			}
			return Vector3(-half_pi, -Math::atan2(rows[0][1], rows[0][0]), 0);
		}
		case EulerOrder::YZX: {
			const real_t sz = rows[1][0];
			if (sz < lock) {
				if (sz > -lock) {
					return Vector3(Math::atan2(-rows[1][2], rows[1][1]), Math::atan2(-rows[2][0], rows[0][0]), Math::asin(sz));
				}
				return Vector3(Math::atan2(rows[2][1], rows[2][2]), 0, -half_pi);
			}
			return Vector3(Math::atan2(rows[2][1], rows[2][2]), 0, half_pi);
		}
		case EulerOrder::ZXY: {
			const real_t sx = rows[2][1];
			if (sx < lock) {
				if (sx > -lock) {
					return Vector3(Math::asin(sx), Math::atan2(-rows[2][0], rows[2][2]), Math::atan2(-rows[0][1], rows[1][1]));
				}
				return Vector3(-half_pi, Math::atan2(rows[0][2], rows[0][0]), 0);
			}
			return Vector3(half_pi, Math::atan2(rows[0][2], rows[0][0]), 0);
		}
		case EulerOrder::ZYX: {
			const real_t sy = rows[2][0];
			if (sy < lock) {
				if (sy > -lock) {
					return Vector3(Math::atan2(rows[2][1], rows[2][2]), Math::asin(-sy), Math::atan2(rows[1][0], rows[0][0]));
				}
				return Vector3(0, half_pi, -Math::atan2(rows[0][1], rows[1][1]));
			}
			return Vector3(0, -half_pi, -Math::atan2(rows[0][1], rows[1][1]));
		}
		default: {
			ERR_FAIL_V_MSG(Vector3(), "Invalid parameter for get_euler(order)");
		}
	}
}

// The orthonormalised basis, negated when mirrored, so that it is a pure rotation.
static Basis _rotation_part(const Basis &p_basis) {
	Basis m = p_basis.orthonormalized();
	if (m.determinant() < 0) {
		m *= -1.0f;
	}
	return m;
}

Vector3 Basis::get_euler_normalized(EulerOrder p_order) const {
	return _rotation_part(*this).get_euler(p_order);
}

void Basis::set_quaternion(const Quaternion &p_quaternion) {
	// Dividing by the squared length makes any non-zero quaternion give a rotation.
	const real_t d = p_quaternion.length_squared();
	const real_t s = 2.0f / d;
	const real_t xs = p_quaternion.x * s, ys = p_quaternion.y * s, zs = p_quaternion.z * s;
	const real_t wx = p_quaternion.w * xs, wy = p_quaternion.w * ys, wz = p_quaternion.w * zs;
	const real_t xx = p_quaternion.x * xs, xy = p_quaternion.x * ys, xz = p_quaternion.x * zs;
	const real_t yy = p_quaternion.y * ys, yz = p_quaternion.y * zs, zz = p_quaternion.z * zs;
	set(1.0f - (yy + zz), xy - wz, xz + wy,
			xy + wz, 1.0f - (xx + zz), yz - wx,
			xz - wy, yz + wx, 1.0f - (xx + yy));
}

void Basis::rotate(const Quaternion &p_quaternion) {
	*this = rotated(p_quaternion);
}

Basis Basis::rotated(const Quaternion &p_quaternion) const {
	return Basis(p_quaternion) * (*this);
}

void Basis::set_quaternion_scale(const Quaternion &p_quaternion, const Vector3 &p_scale) {
	_set_diagonal(p_scale);
	rotate(p_quaternion);
}

Quaternion Basis::get_quaternion() const {
	ERR_FAIL_COND_V_MSG(!is_rotation(), Quaternion(), "Basis " + operator String() + " must be normalized in order to be casted to a Quaternion. Use get_rotation_quaternion() or call orthonormalized() if the Basis contains linearly independent vectors.");

	const real_t trace = rows[0][0] + rows[1][1] + rows[2][2];
	real_t temp[4];
	if (trace > 0.0f) {
		real_t s = Math::sqrt(trace + 1.0f);
		temp[3] = s * 0.5f;
		s = 0.5f / s;
		temp[0] = (rows[2][1] - rows[1][2]) * s;
		temp[1] = (rows[0][2] - rows[2][0]) * s;
		temp[2] = (rows[1][0] - rows[0][1]) * s;
	} else {
		// Start from the largest diagonal element, which keeps the square root away from zero.
		const int i = rows[0][0] < rows[1][1] ? (rows[1][1] < rows[2][2] ? 2 : 1) : (rows[0][0] < rows[2][2] ? 2 : 0);
		const int j = (i + 1) % 3;
		const int k = (i + 2) % 3;
		real_t s = Math::sqrt(rows[i][i] - rows[j][j] - rows[k][k] + 1.0f);
		temp[i] = s * 0.5f;
		s = 0.5f / s;
		temp[3] = (rows[k][j] - rows[j][k]) * s;
		temp[j] = (rows[j][i] + rows[i][j]) * s;
		temp[k] = (rows[k][i] + rows[i][k]) * s;
	}
	return Quaternion(temp[0], temp[1], temp[2], temp[3]);
}

Quaternion Basis::get_rotation_quaternion() const {
	return _rotation_part(*this).get_quaternion();
}

void Basis::get_axis_angle(Vector3 &r_axis, real_t &r_angle) const {
	// The tolerance tests and the divisions below run in double precision on the float elements.
	const double epsilon = CMP_EPSILON;
	if (Math::abs(rows[0][1] - rows[1][0]) < epsilon && Math::abs(rows[0][2] - rows[2][0]) < epsilon && Math::abs(rows[1][2] - rows[2][1]) < epsilon) {
		// A symmetric rotation turns by 0 or by π.
		if (Math::abs(rows[0][1]) < epsilon && Math::abs(rows[1][0]) < epsilon && Math::abs(rows[0][2]) < epsilon &&
				Math::abs(rows[2][0]) < epsilon && Math::abs(rows[1][2]) < epsilon && Math::abs(rows[2][1]) < epsilon &&
				Math::abs(rows[0][0] + rows[1][1] + rows[2][2] - 3) < 3 * epsilon) {
			r_axis = Vector3(0, 1, 0);
			r_angle = 0;
			return;
		}
		const real_t xx = (rows[0][0] + 1) / 2;
		const real_t yy = (rows[1][1] + 1) / 2;
		const real_t zz = (rows[2][2] + 1) / 2;
		const real_t xy = (rows[0][1] + rows[1][0]) / 4;
		const real_t xz = (rows[0][2] + rows[2][0]) / 4;
		const real_t yz = (rows[1][2] + rows[2][1]) / 4;
		const real_t k = (real_t)Math_SQRT12;
		real_t x, y, z;
		// The largest diagonal term names the axis component that is safe to divide by.
		if ((xx > yy) && (xx > zz)) {
			if (xx < epsilon) {
				x = 0;
				y = k;
				z = k;
			} else {
				x = Math::sqrt(xx);
				y = xy / x;
				z = xz / x;
			}
		} else if (yy > zz) {
			if (yy < epsilon) {
				x = k;
				y = 0;
				z = k;
			} else {
				y = Math::sqrt(yy);
				x = xy / y;
				z = yz / y;
			}
		} else {
			if (zz < epsilon) {
				x = k;
				y = k;
				z = 0;
			} else {
				z = Math::sqrt(zz);
				x = xz / z;
				y = yz / z;
			}
		}
		r_axis = Vector3(x, y, z);
		r_angle = (real_t)Math_PI;
		return;
	}

	double s = Math::sqrt((rows[2][1] - rows[1][2]) * (rows[2][1] - rows[1][2]) + (rows[0][2] - rows[2][0]) * (rows[0][2] - rows[2][0]) + (rows[1][0] - rows[0][1]) * (rows[1][0] - rows[0][1]));
	if (Math::abs(s) < epsilon) {
		s = 1;
	}
	r_axis = Vector3((real_t)((rows[2][1] - rows[1][2]) / s), (real_t)((rows[0][2] - rows[2][0]) / s), (real_t)((rows[1][0] - rows[0][1]) / s));
	r_angle = Math::acos((rows[0][0] + rows[1][1] + rows[2][2] - 1) / 2);
}

void Basis::get_rotation_axis_angle(Vector3 &r_axis, real_t &r_angle) const {
	_rotation_part(*this).get_axis_angle(r_axis, r_angle);
}

void Basis::get_rotation_axis_angle_local(Vector3 &r_axis, real_t &r_angle) const {
	// Read from the transpose, so the angle is negated to turn the same way from the right.
	_rotation_part(transposed()).get_axis_angle(r_axis, r_angle);
	r_angle = -r_angle;
}

void Basis::rotate_to_align(Vector3 p_start_direction, Vector3 p_end_direction) {
	const Vector3 axis = p_start_direction.cross(p_end_direction).normalized();
	// Parallel, opposite or zero directions give no axis: nothing to turn about.
	if (axis.length_squared() != 0) {
		real_t dot = p_start_direction.dot(p_end_direction);
		dot = CLAMP(dot, -1.0f, 1.0f);
		const real_t angle_rads = Math::acos(dot);
		*this = Basis(axis, angle_rads) * (*this);
	}
}

Basis Basis::slerp(const Basis &p_to, real_t p_weight) const {
	const Quaternion from = get_quaternion();
	const Quaternion to = p_to.get_quaternion();

	Basis b(from.slerp(to, p_weight));
	b.rows[0] *= Math::lerp(rows[0].length(), p_to.rows[0].length(), p_weight);
	b.rows[1] *= Math::lerp(rows[1].length(), p_to.rows[1].length(), p_weight);
	b.rows[2] *= Math::lerp(rows[2].length(), p_to.rows[2].length(), p_weight);
	return b;
}

Basis Basis::looking_at(const Vector3 &p_target, const Vector3 &p_up, bool p_use_model_front) {
	ERR_FAIL_COND_V_MSG(p_target.is_zero_approx(), Basis(), "The target vector can't be zero.");
	ERR_FAIL_COND_V_MSG(p_up.is_zero_approx(), Basis(), "The up vector can't be zero.");
	Vector3 v_z = p_target.normalized();
	if (!p_use_model_front) {
		v_z = -v_z;
	}
	Vector3 v_x = p_up.cross(v_z);
	if (v_x.is_zero_approx()) {
		WARN_PRINT("Target and up vectors are colinear. This is not advised as it may cause unwanted rotation around local Z axis.");
		v_x = p_up.get_any_perpendicular();
	}
	v_x.normalize();
	const Vector3 v_y = v_z.cross(v_x);

	Basis basis;
	basis.set_columns(v_x, v_y, v_z);
	return basis;
}

void Basis::rotate_sh(real_t *p_values) const {
	// Band 2 is rotated by projecting onto five fixed directions whose images under the basis are
	// column combinations; the constants are the float values this projection was fitted with.
	const real_t s_c4_sqrt3 = (real_t)1.7320509;
	const real_t s_c_scale_6 = (real_t)0.8660254;
	const real_t s_c_scale_8 = (real_t)0.50000006;
	const real_t third = (real_t)(1.0 / 3.0);
	const real_t two_thirds = (real_t)(2.0 / 3.0);

	real_t c[9];
	for (int i = 0; i < 9; i++) {
		c[i] = p_values[i];
	}
	const Basis &m = *this;

	// Band 1.
	p_values[1] = m[1][1] * c[1] - m[1][2] * c[2] + m[1][0] * c[3];
	p_values[2] = -m[2][1] * c[1] + m[2][2] * c[2] - m[2][0] * c[3];
	p_values[3] = m[0][1] * c[1] - m[0][2] * c[2] + m[0][0] * c[3];

	// Band 2.
	const real_t t[5] = {
		c[7] + c[8] + c[8] - c[5],
		c[6] * s_c4_sqrt3 + c[4] + c[7] + c[8],
		c[4],
		-c[7],
		-c[5]
	};
	const Vector3 d[5] = {
		Vector3(m[0][0], m[1][0], m[2][0]),
		Vector3(m[0][2], m[1][2], m[2][2]),
		Vector3(m[0][0] + m[0][1], m[1][0] + m[1][1], m[2][0] + m[2][1]),
		Vector3(m[0][0] + m[0][2], m[1][0] + m[1][2], m[2][0] + m[2][2]),
		Vector3(m[0][1] + m[0][2], m[1][1] + m[1][2], m[2][1] + m[2][2])
	};
	const real_t kappa[5] = { third, third, two_thirds, two_thirds, two_thirds };

	real_t sum4 = 0, sum5 = 0, sum6 = 0, sum7 = 0, sum8 = 0;
	for (int k = 0; k < 5; k++) {
		sum4 += t[k] * d[k][0] * d[k][1];
		sum5 += t[k] * d[k][1] * d[k][2];
		sum6 += t[k] * (d[k][2] * d[k][2] - kappa[k]);
		sum7 += t[k] * d[k][0] * d[k][2];
		sum8 += t[k] * (d[k][0] * d[k][0] - d[k][1] * d[k][1]);
	}
	p_values[4] = sum4;
	p_values[5] = -sum5;
	p_values[6] = s_c_scale_6 * sum6;
	p_values[7] = -sum7;
	p_values[8] = s_c_scale_8 * sum8;
}

// --- Text form ---

Basis::operator String() const {
	return "[X: " + get_column(0).operator String() + ", Y: " + get_column(1).operator String() + ", Z: " + get_column(2).operator String() + "]";
}
