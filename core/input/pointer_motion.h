// The pen state and motion vectors that mouse motion and screen drag events both carry, copied and
// merged by one rule for either class (and between them, when Input emulates one from the other).
#pragma once

#include "core/math/transform_2d.h"

// Copies tilt, pressure, pen flag, relative motion and velocity from p_from to p_to. With
// p_xform, relative motion and velocity are taken into its space (they are vectors of the
// receiver's coordinates); the screen-space twins always stay as measured.
template <typename From, typename To>
void pointer_motion_copy(const From *p_from, To *p_to, const Transform2D *p_xform = nullptr) {
	p_to->set_tilt(p_from->get_tilt());
	p_to->set_pressure(p_from->get_pressure());
	p_to->set_pen_inverted(p_from->get_pen_inverted());
	p_to->set_relative(p_xform ? p_xform->basis_xform(p_from->get_relative()) : p_from->get_relative());
	p_to->set_relative_screen_position(p_from->get_relative_screen_position());
	p_to->set_velocity(p_xform ? p_xform->basis_xform(p_from->get_velocity()) : p_from->get_velocity());
	p_to->set_screen_velocity(p_from->get_screen_velocity());
}

// Merges a later motion into p_into: the distances add up, the velocities are the later ones.
template <typename T>
void pointer_motion_accumulate(T *p_into, const T *p_later) {
	p_into->set_velocity(p_later->get_velocity());
	p_into->set_screen_velocity(p_later->get_screen_velocity());
	p_into->set_relative(p_into->get_relative() + p_later->get_relative());
	p_into->set_relative_screen_position(p_into->get_relative_screen_position() + p_later->get_relative_screen_position());
}
