// Transform2D: a 2D affine transform of two axis columns and an origin.
#pragma once

#include "core/math/rect2.h"
#include "core/math/vector2.h"

class String;
template <typename T>
class Vector;

// Columns: x axis, y axis, origin. A point p maps to x * p.x + y * p.y + origin;
// the product A * B applies B first.
//
//     Transform2D t(Math_PI / 2, Vector2(3, 4)); // a quarter turn, then a move to (3, 4)
//     Vector2 p = t.xform(Vector2(1, 0));        // (3, 5)
//     Vector2 back = t.affine_inverse().xform(p); // (1, 0)
struct [[nodiscard]] Transform2D {
	Vector2 columns[3] = {
		{ 1, 0 },
		{ 0, 1 },
		{ 0, 0 },
	};

	_FORCE_INLINE_ const Vector2 &operator[](int p_idx) const {
		DEV_ASSERT((unsigned int)p_idx < 3);
		return columns[p_idx];
	}
	_FORCE_INLINE_ Vector2 &operator[](int p_idx) {
		DEV_ASSERT((unsigned int)p_idx < 3);
		return columns[p_idx];
	}

	// Fast inverse: transposes the axes. Correct only for orthonormal axes; no test is made.
	void invert();
	Transform2D inverse() const;

	// Full inverse; a zero determinant is reported and the transform left unchanged.
	void affine_invert();
	Transform2D affine_inverse() const;

	void set_rotation(real_t p_rot);
	real_t get_rotation() const;
	real_t get_skew() const;
	void set_skew(real_t p_angle);
	void rotate(real_t p_angle);

	void scale(const Size2 &p_scale);
	void scale_basis(const Size2 &p_scale);
	void translate_local(real_t p_tx, real_t p_ty);
	void translate_local(const Vector2 &p_translation);

	real_t determinant() const { return columns[0].x * columns[1].y - columns[0].y * columns[1].x; }

	// (|x|, sign(determinant) * |y|): a mirrored transform has a negative y scale.
	Size2 get_scale() const;
	void set_scale(const Size2 &p_scale);

	_FORCE_INLINE_ const Vector2 &get_origin() const { return columns[2]; }
	_FORCE_INLINE_ void set_origin(const Vector2 &p_origin) { columns[2] = p_origin; }

	Transform2D scaled(const Size2 &p_scale) const;
	Transform2D scaled_local(const Size2 &p_scale) const;
	Transform2D translated(const Vector2 &p_offset) const;
	Transform2D translated_local(const Vector2 &p_offset) const;
	Transform2D rotated(real_t p_angle) const;
	Transform2D rotated_local(real_t p_angle) const;

	Transform2D untranslated() const;

	void orthonormalize();
	Transform2D orthonormalized() const;
	bool is_conformal() const;
	bool is_equal_approx(const Transform2D &p_transform) const;
	bool is_same(const Transform2D &p_transform) const;
	bool is_finite() const;

	Transform2D looking_at(const Vector2 &p_target) const;

	bool operator==(const Transform2D &p_transform) const;
	bool operator!=(const Transform2D &p_transform) const;

	void operator*=(const Transform2D &p_transform);
	Transform2D operator*(const Transform2D &p_transform) const;
	// Every component, the origin included.
	void operator*=(real_t p_val);
	Transform2D operator*(real_t p_val) const;
	void operator/=(real_t p_val);
	Transform2D operator/(real_t p_val) const;

	Transform2D interpolate_with(const Transform2D &p_transform, real_t p_weight) const;

	_FORCE_INLINE_ Vector2 basis_xform(const Vector2 &p_vec) const;
	// The transposed axes applied to the vector: an inverse only for orthonormal axes.
	_FORCE_INLINE_ Vector2 basis_xform_inv(const Vector2 &p_vec) const;
	_FORCE_INLINE_ Vector2 xform(const Vector2 &p_vec) const;
	_FORCE_INLINE_ Vector2 xform_inv(const Vector2 &p_vec) const;
	// The axis-aligned bounds of the transformed corners.
	_FORCE_INLINE_ Rect2 xform(const Rect2 &p_rect) const;
	_FORCE_INLINE_ Rect2 xform_inv(const Rect2 &p_rect) const;
	Vector<Vector2> xform(const Vector<Vector2> &p_array) const;
	Vector<Vector2> xform_inv(const Vector<Vector2> &p_array) const;

	operator String() const;

	constexpr Transform2D(real_t p_xx, real_t p_xy, real_t p_yx, real_t p_yy, real_t p_ox, real_t p_oy) :
			columns{
				{ p_xx, p_xy },
				{ p_yx, p_yy },
				{ p_ox, p_oy },
			} {}

	constexpr Transform2D(const Vector2 &p_x, const Vector2 &p_y, const Vector2 &p_origin) :
			columns{ p_x, p_y, p_origin } {}

	Transform2D(real_t p_rot, const Vector2 &p_pos);
	Transform2D(real_t p_rot, const Size2 &p_scale, real_t p_skew, const Vector2 &p_pos);

	constexpr Transform2D() {}

	static const Transform2D FLIP_X;
	static const Transform2D FLIP_Y;
};

inline constexpr Transform2D Transform2D::FLIP_X = Transform2D(-1, 0, 0, 1, 0, 0);
inline constexpr Transform2D Transform2D::FLIP_Y = Transform2D(1, 0, 0, -1, 0, 0);

Vector2 Transform2D::basis_xform(const Vector2 &p_vec) const {
	return Vector2(columns[0].x * p_vec.x + columns[1].x * p_vec.y, columns[0].y * p_vec.x + columns[1].y * p_vec.y);
}

Vector2 Transform2D::basis_xform_inv(const Vector2 &p_vec) const {
	return Vector2(columns[0].dot(p_vec), columns[1].dot(p_vec));
}

Vector2 Transform2D::xform(const Vector2 &p_vec) const {
	return basis_xform(p_vec) + columns[2];
}

Vector2 Transform2D::xform_inv(const Vector2 &p_vec) const {
	const Vector2 v = p_vec - columns[2];
	return Vector2(columns[0].dot(v), columns[1].dot(v));
}

Rect2 Transform2D::xform(const Rect2 &p_rect) const {
	const Vector2 x = columns[0] * p_rect.size.x;
	const Vector2 y = columns[1] * p_rect.size.y;
	const Vector2 pos = xform(p_rect.position);

	Rect2 new_rect;
	new_rect.position = pos;
	new_rect.expand_to(pos + x);
	new_rect.expand_to(pos + y);
	new_rect.expand_to(pos + x + y);
	return new_rect;
}

Rect2 Transform2D::xform_inv(const Rect2 &p_rect) const {
	const Vector2 ends[4] = {
		xform_inv(p_rect.position),
		xform_inv(Vector2(p_rect.position.x, p_rect.position.y + p_rect.size.y)),
		xform_inv(Vector2(p_rect.position.x + p_rect.size.x, p_rect.position.y + p_rect.size.y)),
		xform_inv(Vector2(p_rect.position.x + p_rect.size.x, p_rect.position.y)),
	};

	Rect2 new_rect;
	new_rect.position = ends[0];
	new_rect.expand_to(ends[1]);
	new_rect.expand_to(ends[2]);
	new_rect.expand_to(ends[3]);
	return new_rect;
}
