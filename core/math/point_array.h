// Point arrays through a transform: the one loop behind the transforms' array forms.
#pragma once

#include "core/templates/vector.h"

// A new array holding p_map of each point, in order; empty when the copy cannot be allocated.
template <typename V, typename F>
Vector<V> map_points(const Vector<V> &p_points, F p_map) {
	Vector<V> array;
	if (array.resize(p_points.size()) != OK) {
		return Vector<V>();
	}
	const V *r = p_points.ptr();
	V *w = array.ptrw();
	for (int i = 0; i < p_points.size(); i++) {
		w[i] = p_map(r[i]);
	}
	return array;
}
