// Trackpad gestures: magnify (pinch) and pan, each at a pointer position with modifiers.
#include "core/input/input_event.h"

#include "core/input/input_text.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

void InputEventGesture::_xform_base_into(InputEventGesture *p_to, const Transform2D &p_xform, const Vector2 &p_local_ofs) const {
	p_to->set_device(get_device());
	p_to->set_window_id(get_window_id());
	p_to->set_modifiers_from_event(this);
	p_to->set_position(p_xform.xform(pos + p_local_ofs));
}

void InputEventGesture::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_position", "position"), &InputEventGesture::set_position);
	ClassDB::bind_method(D_METHOD("get_position"), &InputEventGesture::get_position);
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "position", PROPERTY_HINT_NONE, "suffix:px"), "set_position", "get_position");
}

Ref<InputEvent> InputEventMagnifyGesture::xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs) const {
	Ref<InputEventMagnifyGesture> copy;
	copy.instantiate();
	_xform_base_into(copy.ptr(), p_xform, p_local_ofs);
	copy->set_factor(factor);
	copy->merge_meta_from(this);
	return copy;
}

String InputEventMagnifyGesture::as_text() const {
	return vformat(input_rtr("Magnify Gesture at (%s) with factor %s"), String(get_position()), rtos(factor));
}

String InputEventMagnifyGesture::_to_string() {
	return vformat("InputEventMagnifyGesture: factor=%.2f, position=(%s)", factor, String(get_position()));
}

void InputEventMagnifyGesture::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_factor", "factor"), &InputEventMagnifyGesture::set_factor);
	ClassDB::bind_method(D_METHOD("get_factor"), &InputEventMagnifyGesture::get_factor);
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "factor"), "set_factor", "get_factor");
}

Ref<InputEvent> InputEventPanGesture::xformed_by(const Transform2D &p_xform, const Vector2 &p_local_ofs) const {
	Ref<InputEventPanGesture> copy;
	copy.instantiate();
	_xform_base_into(copy.ptr(), p_xform, p_local_ofs);
	// The scroll offset is the user's intent, not a vector of the receiver's space.
	copy->set_delta(delta);
	copy->merge_meta_from(this);
	return copy;
}

String InputEventPanGesture::as_text() const {
	return vformat(input_rtr("Pan Gesture at (%s) with delta (%s)"), String(get_position()), String(delta));
}

String InputEventPanGesture::_to_string() {
	return vformat("InputEventPanGesture: delta=(%s), position=(%s)", String(delta), String(get_position()));
}

void InputEventPanGesture::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_delta", "delta"), &InputEventPanGesture::set_delta);
	ClassDB::bind_method(D_METHOD("get_delta"), &InputEventPanGesture::get_delta);
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "delta"), "set_delta", "get_delta");
}
