// Plane: normalisation, the three-plane, ray and segment intersections, comparisons and the text form.
#include "core/math/plane.h"

#include "core/string/ustring.h"

void Plane::normalize() {
	const real_t l = normal.length();
	if (l == 0) {
		*this = Plane(0, 0, 0, 0);
		return;
	}
	normal /= l;
	d /= l;
}

Plane Plane::normalized() const {
	Plane p = *this;
	p.normalize();
	return p;
}

Vector3 Plane::get_any_perpendicular_normal() const {
	// Start from the X axis unless the normal nearly is it.
	Vector3 p = Vector3(1, 0, 0);
	if (Math::abs(normal.dot(p)) > 0.99f) {
		p = Vector3(0, 1, 0);
	}
	p -= normal * normal.dot(p);
	p.normalize();
	return p;
}

bool Plane::intersect_3(const Plane &p_plane1, const Plane &p_plane2, Vector3 *r_result) const {
	const Plane &p_plane0 = *this;
	const Vector3 normal0 = p_plane0.normal;
	const Vector3 normal1 = p_plane1.normal;
	const Vector3 normal2 = p_plane2.normal;

	const real_t denom = normal0.cross(normal1).dot(normal2);
	// Two of the planes are parallel, or all three share a line.
	if (Math::is_zero_approx(denom)) {
		return false;
	}
	if (r_result) {
		*r_result = ((normal1.cross(normal2) * p_plane0.d) + (normal2.cross(normal0) * p_plane1.d) + (normal0.cross(normal1) * p_plane2.d)) / denom;
	}
	return true;
}

bool Plane::intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *r_intersection) const {
	const real_t den = normal.dot(p_dir);
	if (Math::is_zero_approx(den)) {
		return false;
	}
	// The crossing lies at ray parameter -dist.
	const real_t dist = (normal.dot(p_from) - d) / den;
	if (dist > (real_t)CMP_EPSILON) {
		return false;
	}
	if (r_intersection) {
		*r_intersection = p_from - p_dir * dist;
	}
	return true;
}

bool Plane::intersects_segment(const Vector3 &p_begin, const Vector3 &p_end, Vector3 *r_intersection) const {
	const Vector3 segment = p_begin - p_end;
	const real_t den = normal.dot(segment);
	if (Math::is_zero_approx(den)) {
		return false;
	}
	// dist runs from 0 at p_begin to 1 at p_end.
	const real_t dist = (normal.dot(p_begin) - d) / den;
	if (dist < (real_t)-CMP_EPSILON || dist > (1.0f + (real_t)CMP_EPSILON)) {
		return false;
	}
	if (r_intersection) {
		*r_intersection = p_begin - segment * dist;
	}
	return true;
}

bool Plane::is_equal_approx(const Plane &p_plane) const {
	return normal.is_equal_approx(p_plane.normal) && Math::is_equal_approx(d, p_plane.d);
}

bool Plane::is_equal_approx_any_side(const Plane &p_plane) const {
	return (normal.is_equal_approx(p_plane.normal) && Math::is_equal_approx(d, p_plane.d)) || (normal.is_equal_approx(-p_plane.normal) && Math::is_equal_approx(d, -p_plane.d));
}

bool Plane::is_same(const Plane &p_plane) const {
	return normal.is_same(p_plane.normal) && Math::is_same(d, p_plane.d);
}

bool Plane::is_finite() const {
	return normal.is_finite() && Math::is_finite(d);
}

Plane::operator String() const {
	return "[N: " + normal.operator String() + ", D: " + String::num_real(d, false) + "]";
}
