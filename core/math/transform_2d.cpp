// Transform2D: inverses, decomposition into rotation, skew and scale, edits, interpolation.
#include "core/math/transform_2d.h"

#include "core/math/point_array.h"
#include "core/string/ustring.h"

// Single precision: the decomposition and the angle blend are defined on these float values.
static constexpr real_t HALF_PI = (real_t)(Math_PI * 0.5);
static constexpr real_t TAU = (real_t)Math_TAU;

void Transform2D::invert() {
	// Transposing is the inverse only for orthonormal axes: a scaled or skewed transform
	// gets a wrong result, silently. affine_invert() is the general form.
	SWAP(columns[0][1], columns[1][0]);
	columns[2] = basis_xform(-columns[2]);
}

Transform2D Transform2D::inverse() const {
	Transform2D inv = *this;
	inv.invert();
	return inv;
}

void Transform2D::affine_invert() {
	const real_t det = determinant();
	// Only an exact zero is refused; a tiny determinant gives huge but finite axes.
	ERR_FAIL_COND(det == 0);
	const real_t idet = 1.0f / det;

	SWAP(columns[0][0], columns[1][1]);
	columns[0] *= Vector2(idet, -idet);
	columns[1] *= Vector2(-idet, idet);

	columns[2] = basis_xform(-columns[2]);
}

Transform2D Transform2D::affine_inverse() const {
	Transform2D inv = *this;
	inv.affine_invert();
	return inv;
}

void Transform2D::rotate(real_t p_angle) {
	*this = rotated(p_angle);
}

real_t Transform2D::get_skew() const {
	const real_t det = determinant();
	return Math::acos(columns[0].normalized().dot(Math::sign(det) * columns[1].normalized())) - HALF_PI;
}

void Transform2D::set_skew(real_t p_angle) {
	const real_t det = determinant();
	columns[1] = Math::sign(det) * columns[0].rotated(HALF_PI + p_angle).normalized() * columns[1].length();
}

// Unit axes turned by p_rot, without scale; the origin is left alone.
static void _set_rotation_axes(Transform2D &r_transform, real_t p_rot) {
	const real_t cr = Math::cos(p_rot);
	const real_t sr = Math::sin(p_rot);
	r_transform.columns[0].x = cr;
	r_transform.columns[0].y = sr;
	r_transform.columns[1].x = -sr;
	r_transform.columns[1].y = cr;
}

real_t Transform2D::get_rotation() const {
	return Math::atan2(columns[0].y, columns[0].x);
}

void Transform2D::set_rotation(real_t p_rot) {
	// The scale is read before the axes are rebuilt; its sign keeps a mirrored transform mirrored.
	const Size2 scale = get_scale();
	_set_rotation_axes(*this, p_rot);
	set_scale(scale);
}

Transform2D::Transform2D(real_t p_rot, const Vector2 &p_pos) {
	_set_rotation_axes(*this, p_rot);
	columns[2] = p_pos;
}

Transform2D::Transform2D(real_t p_rot, const Size2 &p_scale, real_t p_skew, const Vector2 &p_pos) {
	const real_t rot_skew = p_rot + p_skew;
	columns[0].x = Math::cos(p_rot) * p_scale.x;
	columns[0].y = Math::sin(p_rot) * p_scale.x;
	columns[1].x = -Math::sin(rot_skew) * p_scale.y;
	columns[1].y = Math::cos(rot_skew) * p_scale.y;
	columns[2] = p_pos;
}

Size2 Transform2D::get_scale() const {
	const real_t det_sign = Math::sign(determinant());
	return Size2(columns[0].length(), det_sign * columns[1].length());
}

void Transform2D::set_scale(const Size2 &p_scale) {
	columns[0].normalize();
	columns[1].normalize();
	columns[0] *= p_scale.x;
	columns[1] *= p_scale.y;
}

void Transform2D::scale(const Size2 &p_scale) {
	scale_basis(p_scale);
	columns[2] *= p_scale;
}

void Transform2D::scale_basis(const Size2 &p_scale) {
	columns[0][0] *= p_scale.x;
	columns[0][1] *= p_scale.y;
	columns[1][0] *= p_scale.x;
	columns[1][1] *= p_scale.y;
}

void Transform2D::translate_local(real_t p_tx, real_t p_ty) {
	translate_local(Vector2(p_tx, p_ty));
}

void Transform2D::translate_local(const Vector2 &p_translation) {
	columns[2] += basis_xform(p_translation);
}

void Transform2D::orthonormalize() {
	// Gram-Schmidt: x keeps its direction, y loses its component along x.
	Vector2 x = columns[0];
	Vector2 y = columns[1];

	x.normalize();
	y = y - x * x.dot(y);
	y.normalize();

	columns[0] = x;
	columns[1] = y;
}

Transform2D Transform2D::orthonormalized() const {
	Transform2D ortho = *this;
	ortho.orthonormalize();
	return ortho;
}

bool Transform2D::is_conformal() const {
	// Rotation times uniform scale first, then the mirrored form of the same.
	if (Math::is_equal_approx(columns[0][0], columns[1][1]) && Math::is_equal_approx(columns[0][1], -columns[1][0])) {
		return true;
	}
	if (Math::is_equal_approx(columns[0][0], -columns[1][1]) && Math::is_equal_approx(columns[0][1], columns[1][0])) {
		return true;
	}
	return false;
}

bool Transform2D::is_equal_approx(const Transform2D &p_transform) const {
	return columns[0].is_equal_approx(p_transform.columns[0]) && columns[1].is_equal_approx(p_transform.columns[1]) && columns[2].is_equal_approx(p_transform.columns[2]);
}

bool Transform2D::is_same(const Transform2D &p_transform) const {
	return columns[0].is_same(p_transform.columns[0]) && columns[1].is_same(p_transform.columns[1]) && columns[2].is_same(p_transform.columns[2]);
}

bool Transform2D::is_finite() const {
	return columns[0].is_finite() && columns[1].is_finite() && columns[2].is_finite();
}

Transform2D Transform2D::looking_at(const Vector2 &p_target) const {
	Transform2D return_trans = Transform2D(get_rotation(), get_origin());
	// A degenerate transform reports through affine_invert and is then used as it is.
	const Vector2 target_position = affine_inverse().xform(p_target);
	return_trans.set_rotation(return_trans.get_rotation() + (target_position * get_scale()).angle());
	return return_trans;
}

bool Transform2D::operator==(const Transform2D &p_transform) const {
	for (int i = 0; i < 3; i++) {
		if (columns[i] != p_transform.columns[i]) {
			return false;
		}
	}
	return true;
}

bool Transform2D::operator!=(const Transform2D &p_transform) const {
	return !(*this == p_transform);
}

void Transform2D::operator*=(const Transform2D &p_transform) {
	// The origin is mapped with the axes as they were before this product.
	columns[2] = xform(p_transform.columns[2]);
	const Vector2 x = basis_xform(p_transform.columns[0]);
	const Vector2 y = basis_xform(p_transform.columns[1]);
	columns[0] = x;
	columns[1] = y;
}

Transform2D Transform2D::operator*(const Transform2D &p_transform) const {
	Transform2D t = *this;
	t *= p_transform;
	return t;
}

void Transform2D::operator*=(real_t p_val) {
	columns[0] *= p_val;
	columns[1] *= p_val;
	columns[2] *= p_val;
}

Transform2D Transform2D::operator*(real_t p_val) const {
	Transform2D ret(*this);
	ret *= p_val;
	return ret;
}

void Transform2D::operator/=(real_t p_val) {
	columns[0] /= p_val;
	columns[1] /= p_val;
	columns[2] /= p_val;
}

Transform2D Transform2D::operator/(real_t p_val) const {
	Transform2D ret(*this);
	ret /= p_val;
	return ret;
}

Transform2D Transform2D::scaled(const Size2 &p_scale) const {
	Transform2D copy = *this;
	copy.scale(p_scale);
	return copy;
}

Transform2D Transform2D::scaled_local(const Size2 &p_scale) const {
	return Transform2D(columns[0] * p_scale.x, columns[1] * p_scale.y, columns[2]);
}

Transform2D Transform2D::untranslated() const {
	Transform2D copy = *this;
	copy.columns[2] = Vector2();
	return copy;
}

Transform2D Transform2D::translated(const Vector2 &p_offset) const {
	return Transform2D(columns[0], columns[1], columns[2] + p_offset);
}

Transform2D Transform2D::translated_local(const Vector2 &p_offset) const {
	return Transform2D(columns[0], columns[1], columns[2] + basis_xform(p_offset));
}

Transform2D Transform2D::rotated(real_t p_angle) const {
	// Rotation about the parent origin: the axes and the origin all turn.
	const real_t c = Math::cos(p_angle);
	const real_t s = Math::sin(p_angle);
	Transform2D t;
	for (int i = 0; i < 3; i++) {
		const Vector2 &v = columns[i];
		t.columns[i] = Vector2(c * v.x - s * v.y, s * v.x + c * v.y);
	}
	return t;
}

Transform2D Transform2D::rotated_local(real_t p_angle) const {
	// Rotation about the own origin: the axes turn, the origin stays.
	const real_t c = Math::cos(p_angle);
	const real_t s = Math::sin(p_angle);
	return Transform2D(columns[0] * c + columns[1] * s, columns[1] * c - columns[0] * s, columns[2]);
}

// The shorter way from one angle to another; fmod keeps the sign of its first operand.
static real_t lerp_angle_short(real_t p_from, real_t p_to, real_t p_weight) {
	const real_t difference = Math::fmod(p_to - p_from, TAU);
	const real_t distance = Math::fmod(2.0f * difference, TAU) - difference;
	return p_from + distance * p_weight;
}

Transform2D Transform2D::interpolate_with(const Transform2D &p_transform, real_t p_weight) const {
	// Decompose both, blend the parts, recompose: rotation and skew take the shorter way round,
	// scale (negative y for a mirrored transform) and origin blend linearly.
	const real_t rotation = lerp_angle_short(get_rotation(), p_transform.get_rotation(), p_weight);
	const real_t skew = lerp_angle_short(get_skew(), p_transform.get_skew(), p_weight);
	const Size2 scale = get_scale().lerp(p_transform.get_scale(), p_weight);
	const Vector2 origin = get_origin().lerp(p_transform.get_origin(), p_weight);
	return Transform2D(rotation, scale, skew, origin);
}

Vector<Vector2> Transform2D::xform(const Vector<Vector2> &p_array) const {
	return map_points(p_array, [this](const Vector2 &p_point) { return xform(p_point); });
}

Vector<Vector2> Transform2D::xform_inv(const Vector<Vector2> &p_array) const {
	return map_points(p_array, [this](const Vector2 &p_point) { return xform_inv(p_point); });
}

Transform2D::operator String() const {
	return "[X: " + String(columns[0]) + ", Y: " + String(columns[1]) + ", O: " + String(columns[2]) + "]";
}
