// Global math functions that take any value: rounding, sign, snapping, interpolation, wrapping,
// extremes and clamping, with the call errors they report for types they refuse.
#include "core/variant/variant_utility.h"

#include <climits>

namespace {

using CallError = Callable::CallError;

const char *const MESSAGE_X = "Argument \"x\" must be \"int\", \"float\", \"Vector2\", \"Vector2i\", \"Vector3\", \"Vector3i\", \"Vector4\", or \"Vector4i\".";
const char *const MESSAGE_STEP = "Argument \"step\" must be \"int\" or \"float\".";
const char *const MESSAGE_FROM = "Argument \"from\" must be \"int\", \"float\", \"Vector2\", \"Vector3\", \"Vector4\", \"Color\", \"Quaternion\", \"Basis\", \"Transform2D\", or \"Transform3D\".";

// A type refused outright: the result carries the message naming the accepted types.
Variant refuse_with_message(CallError &r_error, int p_argument, const char *p_message) {
	r_error.error = CallError::CALL_ERROR_INVALID_ARGUMENT;
	r_error.argument = p_argument;
	r_error.expected = Variant::NIL;
	return String(p_message);
}

// A type that disagrees with another argument: the result is nil.
Variant refuse(CallError &r_error, int p_argument, Variant::Type p_expected) {
	r_error.error = CallError::CALL_ERROR_INVALID_ARGUMENT;
	r_error.argument = p_argument;
	r_error.expected = p_expected;
	return Variant();
}

Variant accept(CallError &r_error, const Variant &p_result) {
	r_error.error = CallError::CALL_OK;
	return p_result;
}

// Read through the value's own conversion: a constructor call could also match other conversions.
template <typename T>
T as(const Variant &p_value) {
	return p_value.operator T();
}

bool is_number(Variant::Type p_type) {
	return p_type == Variant::INT || p_type == Variant::FLOAT;
}

// Absolute value of a 32-bit component in two's complement: the most negative stays itself.
int32_t abs32(int32_t p_x) {
	return p_x < 0 ? int32_t(0u - uint32_t(p_x)) : p_x;
}

// The rule shared by floor, ceil and round: ints and integer vectors pass through, floats use the
// scalar rule, float vectors the per-component one.
template <double (*SCALAR)(double), Vector2 (Vector2::*V2)() const, Vector3 (Vector3::*V3)() const, Vector4 (Vector4::*V4)() const>
Variant round_like(const Variant &p_x, CallError &r_error) {
	switch (p_x.get_type()) {
		case Variant::INT:
		case Variant::VECTOR2I:
		case Variant::VECTOR3I:
		case Variant::VECTOR4I:
			return accept(r_error, p_x);
		case Variant::FLOAT:
			return accept(r_error, SCALAR(double(p_x)));
		case Variant::VECTOR2:
			return accept(r_error, (as<Vector2>(p_x).*V2)());
		case Variant::VECTOR3:
			return accept(r_error, (as<Vector3>(p_x).*V3)());
		case Variant::VECTOR4:
			return accept(r_error, (as<Vector4>(p_x).*V4)());
		default:
			return refuse_with_message(r_error, 0, MESSAGE_X);
	}
}

// One integer component snapped in double; a result past the 32-bit range stops at its ends
// instead of taking an undefined conversion (snapping 2147483647 by 2 lands on 2^31).
int32_t snap_component(int32_t p_value, int32_t p_step) {
	const double snapped = VariantUtilityFunctions::snappedf(double(p_value), double(p_step));
	if (snapped >= 2147483647.0) {
		return INT32_MAX;
	}
	if (snapped <= -2147483648.0) {
		return INT32_MIN;
	}
	return int32_t(snapped);
}

double floor_scalar(double p_x) { return VariantUtilityFunctions::floorf(p_x); }
double ceil_scalar(double p_x) { return VariantUtilityFunctions::ceilf(p_x); }
double round_scalar(double p_x) { return VariantUtilityFunctions::roundf(p_x); }

// The running extreme of max and min: "<" keeps the larger, ">" the smaller; a tie keeps the
// earlier argument, so its type wins.
Variant extreme(Variant::Operator p_replace_when, const Variant **p_args, int p_argcount, CallError &r_error) {
	if (p_argcount < 2) {
		r_error.error = CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 2;
		return Variant();
	}
	if (!is_number(p_args[0]->get_type())) {
		return refuse(r_error, 0, Variant::FLOAT);
	}
	Variant base = *p_args[0];
	for (int i = 1; i < p_argcount; i++) {
		if (!is_number(p_args[i]->get_type())) {
			return refuse(r_error, i, Variant::FLOAT);
		}
		bool valid;
		Variant outcome;
		Variant::evaluate(p_replace_when, base, *p_args[i], outcome, valid);
		if (!valid) {
			return refuse(r_error, i, base.get_type());
		}
		if (outcome.booleanize()) {
			base = *p_args[i];
		}
	}
	return accept(r_error, base);
}

} // namespace

Variant VariantUtilityFunctions::floor(const Variant &p_x, Callable::CallError &r_error) {
	return round_like<floor_scalar, &Vector2::floor, &Vector3::floor, &Vector4::floor>(p_x, r_error);
}

Variant VariantUtilityFunctions::ceil(const Variant &p_x, Callable::CallError &r_error) {
	return round_like<ceil_scalar, &Vector2::ceil, &Vector3::ceil, &Vector4::ceil>(p_x, r_error);
}

Variant VariantUtilityFunctions::round(const Variant &p_x, Callable::CallError &r_error) {
	return round_like<round_scalar, &Vector2::round, &Vector3::round, &Vector4::round>(p_x, r_error);
}

Variant VariantUtilityFunctions::abs(const Variant &p_x, Callable::CallError &r_error) {
	switch (p_x.get_type()) {
		case Variant::INT:
			return accept(r_error, absi(int64_t(p_x)));
		case Variant::FLOAT:
			return accept(r_error, absf(double(p_x)));
		case Variant::VECTOR2:
			return accept(r_error, as<Vector2>(p_x).abs());
		case Variant::VECTOR3:
			return accept(r_error, as<Vector3>(p_x).abs());
		case Variant::VECTOR4:
			return accept(r_error, as<Vector4>(p_x).abs());
		case Variant::VECTOR2I: {
			const Vector2i v = as<Vector2i>(p_x);
			return accept(r_error, Vector2i(abs32(v.x), abs32(v.y)));
		}
		case Variant::VECTOR3I: {
			const Vector3i v = as<Vector3i>(p_x);
			return accept(r_error, Vector3i(abs32(v.x), abs32(v.y), abs32(v.z)));
		}
		case Variant::VECTOR4I: {
			const Vector4i v = as<Vector4i>(p_x);
			return accept(r_error, Vector4i(abs32(v.x), abs32(v.y), abs32(v.z), abs32(v.w)));
		}
		default:
			return refuse_with_message(r_error, 0, MESSAGE_X);
	}
}

Variant VariantUtilityFunctions::sign(const Variant &p_x, Callable::CallError &r_error) {
	switch (p_x.get_type()) {
		case Variant::INT:
			return accept(r_error, signi(int64_t(p_x)));
		case Variant::FLOAT:
			return accept(r_error, signf(double(p_x)));
		case Variant::VECTOR2:
			return accept(r_error, as<Vector2>(p_x).sign());
		case Variant::VECTOR3:
			return accept(r_error, as<Vector3>(p_x).sign());
		case Variant::VECTOR4:
			return accept(r_error, as<Vector4>(p_x).sign());
		case Variant::VECTOR2I:
			return accept(r_error, as<Vector2i>(p_x).sign());
		case Variant::VECTOR3I:
			return accept(r_error, as<Vector3i>(p_x).sign());
		case Variant::VECTOR4I:
			return accept(r_error, as<Vector4i>(p_x).sign());
		default:
			return refuse_with_message(r_error, 0, MESSAGE_X);
	}
}

Variant VariantUtilityFunctions::snapped(const Variant &p_x, const Variant &p_step, Callable::CallError &r_error) {
	const Variant::Type type = p_x.get_type();
	switch (type) {
		case Variant::INT:
		case Variant::FLOAT:
		case Variant::VECTOR2:
		case Variant::VECTOR2I:
		case Variant::VECTOR3:
		case Variant::VECTOR3I:
		case Variant::VECTOR4:
		case Variant::VECTOR4I:
			break;
		default:
			return refuse_with_message(r_error, 0, MESSAGE_X);
	}
	if (p_step.get_type() != type) {
		if (!is_number(type)) {
			return refuse(r_error, 1, type);
		}
		if (!is_number(p_step.get_type())) {
			return refuse_with_message(r_error, 1, MESSAGE_STEP);
		}
	}
	switch (type) {
		case Variant::VECTOR2:
			return accept(r_error, as<Vector2>(p_x).snapped(as<Vector2>(p_step)));
		case Variant::VECTOR2I: {
			const Vector2i x = as<Vector2i>(p_x), step = as<Vector2i>(p_step);
			return accept(r_error, Vector2i(snap_component(x.x, step.x), snap_component(x.y, step.y)));
		}
		case Variant::VECTOR3:
			return accept(r_error, as<Vector3>(p_x).snapped(as<Vector3>(p_step)));
		case Variant::VECTOR3I: {
			const Vector3i x = as<Vector3i>(p_x), step = as<Vector3i>(p_step);
			return accept(r_error, Vector3i(snap_component(x.x, step.x), snap_component(x.y, step.y), snap_component(x.z, step.z)));
		}
		case Variant::VECTOR4:
			return accept(r_error, as<Vector4>(p_x).snapped(as<Vector4>(p_step)));
		case Variant::VECTOR4I: {
			const Vector4i x = as<Vector4i>(p_x), step = as<Vector4i>(p_step);
			return accept(r_error, Vector4i(snap_component(x.x, step.x), snap_component(x.y, step.y), snap_component(x.z, step.z), snap_component(x.w, step.w)));
		}
		default:
			// Two numbers in any mix: the step's type decides the result's.
			if (p_step.get_type() == Variant::INT) {
				return accept(r_error, snappedi(double(p_x), int64_t(p_step)));
			}
			return accept(r_error, snappedf(double(p_x), double(p_step)));
	}
}

Variant VariantUtilityFunctions::lerp(const Variant &p_from, const Variant &p_to, const Variant &p_weight, Callable::CallError &r_error) {
	const Variant::Type type = p_from.get_type();
	switch (type) {
		case Variant::INT:
		case Variant::FLOAT:
		case Variant::VECTOR2:
		case Variant::VECTOR3:
		case Variant::VECTOR4:
		case Variant::COLOR:
		case Variant::QUATERNION:
		case Variant::BASIS:
		case Variant::TRANSFORM2D:
		case Variant::TRANSFORM3D:
			break;
		default:
			return refuse_with_message(r_error, 0, MESSAGE_FROM);
	}
	if (p_to.get_type() != type) {
		return refuse(r_error, 1, type);
	}
	// The weight is declared as any value, yet always read as a float, unchecked, in every form.
	const double weight = double(p_weight);
	const float narrow = float(weight);
	switch (type) {
		case Variant::VECTOR2:
			return accept(r_error, as<Vector2>(p_from).lerp(as<Vector2>(p_to), narrow));
		case Variant::VECTOR3:
			return accept(r_error, as<Vector3>(p_from).lerp(as<Vector3>(p_to), narrow));
		case Variant::VECTOR4:
			return accept(r_error, as<Vector4>(p_from).lerp(as<Vector4>(p_to), narrow));
		case Variant::COLOR:
			return accept(r_error, as<Color>(p_from).lerp(as<Color>(p_to), narrow));
		case Variant::QUATERNION:
			return accept(r_error, as<Quaternion>(p_from).slerp(as<Quaternion>(p_to), narrow));
		case Variant::BASIS:
			return accept(r_error, as<Basis>(p_from).slerp(as<Basis>(p_to), narrow));
		case Variant::TRANSFORM2D:
			return accept(r_error, as<Transform2D>(p_from).interpolate_with(as<Transform2D>(p_to), narrow));
		case Variant::TRANSFORM3D:
			return accept(r_error, as<Transform3D>(p_from).interpolate_with(as<Transform3D>(p_to), narrow));
		default:
			return accept(r_error, lerpf(double(p_from), double(p_to), weight));
	}
}

Variant VariantUtilityFunctions::wrap(const Variant &p_x, const Variant &p_min, const Variant &p_max, Callable::CallError &r_error) {
	const Variant::Type type = p_x.get_type();
	if (!is_number(type)) {
		return refuse(r_error, 0, Variant::FLOAT);
	}
	if (!is_number(p_min.get_type())) {
		return refuse(r_error, 1, type);
	}
	if (!is_number(p_max.get_type())) {
		return refuse(r_error, 2, type);
	}
	if (type == Variant::INT && p_min.get_type() == Variant::INT && p_max.get_type() == Variant::INT) {
		// Ints wrap as 32-bit values: each keeps its low 32 bits first.
		return accept(r_error, wrapi(int32_t(int(p_x)), int32_t(int(p_min)), int32_t(int(p_max))));
	}
	return accept(r_error, wrapf(double(p_x), double(p_min), double(p_max)));
}

Variant VariantUtilityFunctions::max(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	return extreme(Variant::OP_LESS, p_args, p_argcount, r_error);
}

Variant VariantUtilityFunctions::min(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	return extreme(Variant::OP_GREATER, p_args, p_argcount, r_error);
}

Variant VariantUtilityFunctions::clamp(const Variant &p_x, const Variant &p_min, const Variant &p_max, Callable::CallError &r_error) {
	// Any types whose comparisons are defined; the upper bound is applied last, so with min > max
	// the result is max.
	Variant value = p_x;
	Variant outcome;
	bool valid;
	Variant::evaluate(Variant::OP_LESS, value, p_min, outcome, valid);
	if (!valid) {
		return refuse(r_error, 1, value.get_type());
	}
	if (outcome.booleanize()) {
		value = p_min;
	}
	Variant::evaluate(Variant::OP_GREATER, value, p_max, outcome, valid);
	if (!valid) {
		return refuse(r_error, 2, value.get_type());
	}
	if (outcome.booleanize()) {
		value = p_max;
	}
	return accept(r_error, value);
}
