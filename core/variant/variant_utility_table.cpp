// The 114 global utility functions in their published order, one row each.
#include "core/variant/variant_utility.h"

#include "core/object/object.h"
#include "core/variant/variant_utility_binder.h"

// The order is what the function list returns and what extensions see: append, never reorder.
void Variant::_register_variant_utility_functions() {
	using U = VariantUtilityFunctions;
	constexpr UtilityCategory MATH = UTILITY_CATEGORY_MATH;
	constexpr UtilityCategory RANDOM = UTILITY_CATEGORY_RANDOM;
	constexpr UtilityCategory GENERAL = UTILITY_CATEGORY_GENERAL;
	// Math.
	register_utility_function("sin", { "angle_rad" }, bind_utility<&U::sin>(MATH));
	register_utility_function("cos", { "angle_rad" }, bind_utility<&U::cos>(MATH));
	register_utility_function("tan", { "angle_rad" }, bind_utility<&U::tan>(MATH));
	register_utility_function("sinh", { "x" }, bind_utility<&U::sinh>(MATH));
	register_utility_function("cosh", { "x" }, bind_utility<&U::cosh>(MATH));
	register_utility_function("tanh", { "x" }, bind_utility<&U::tanh>(MATH));
	register_utility_function("asin", { "x" }, bind_utility<&U::asin>(MATH));
	register_utility_function("acos", { "x" }, bind_utility<&U::acos>(MATH));
	register_utility_function("atan", { "x" }, bind_utility<&U::atan>(MATH));
	register_utility_function("atan2", { "y", "x" }, bind_utility<&U::atan2>(MATH));
	register_utility_function("asinh", { "x" }, bind_utility<&U::asinh>(MATH));
	register_utility_function("acosh", { "x" }, bind_utility<&U::acosh>(MATH));
	register_utility_function("atanh", { "x" }, bind_utility<&U::atanh>(MATH));
	register_utility_function("sqrt", { "x" }, bind_utility<&U::sqrt>(MATH));
	register_utility_function("fmod", { "x", "y" }, bind_utility<&U::fmod>(MATH));
	register_utility_function("fposmod", { "x", "y" }, bind_utility<&U::fposmod>(MATH));
	register_utility_function("posmod", { "x", "y" }, bind_utility<&U::posmod>(MATH));
	register_utility_function("floor", { "x" }, bind_utility<&U::floor>(MATH));
	register_utility_function("floorf", { "x" }, bind_utility<&U::floorf>(MATH));
	register_utility_function("floori", { "x" }, bind_utility<&U::floori>(MATH));
	register_utility_function("ceil", { "x" }, bind_utility<&U::ceil>(MATH));
	register_utility_function("ceilf", { "x" }, bind_utility<&U::ceilf>(MATH));
	register_utility_function("ceili", { "x" }, bind_utility<&U::ceili>(MATH));
	register_utility_function("round", { "x" }, bind_utility<&U::round>(MATH));
	register_utility_function("roundf", { "x" }, bind_utility<&U::roundf>(MATH));
	register_utility_function("roundi", { "x" }, bind_utility<&U::roundi>(MATH));
	register_utility_function("abs", { "x" }, bind_utility<&U::abs>(MATH));
	register_utility_function("absf", { "x" }, bind_utility<&U::absf>(MATH));
	register_utility_function("absi", { "x" }, bind_utility<&U::absi>(MATH));
	register_utility_function("sign", { "x" }, bind_utility<&U::sign>(MATH));
	register_utility_function("signf", { "x" }, bind_utility<&U::signf>(MATH));
	register_utility_function("signi", { "x" }, bind_utility<&U::signi>(MATH));
	register_utility_function("snapped", { "x", "step" }, bind_utility<&U::snapped>(MATH));
	register_utility_function("snappedf", { "x", "step" }, bind_utility<&U::snappedf>(MATH));
	register_utility_function("snappedi", { "x", "step" }, bind_utility<&U::snappedi>(MATH));
	register_utility_function("pow", { "base", "exp" }, bind_utility<&U::pow>(MATH));
	register_utility_function("log", { "x" }, bind_utility<&U::log>(MATH));
	register_utility_function("exp", { "x" }, bind_utility<&U::exp>(MATH));
	register_utility_function("is_nan", { "x" }, bind_utility<&U::is_nan>(MATH));
	register_utility_function("is_inf", { "x" }, bind_utility<&U::is_inf>(MATH));
	register_utility_function("is_equal_approx", { "a", "b" }, bind_utility<&U::is_equal_approx>(MATH));
	register_utility_function("is_zero_approx", { "x" }, bind_utility<&U::is_zero_approx>(MATH));
	register_utility_function("is_finite", { "x" }, bind_utility<&U::is_finite>(MATH));
	register_utility_function("ease", { "x", "curve" }, bind_utility<&U::ease>(MATH));
	register_utility_function("step_decimals", { "x" }, bind_utility<&U::step_decimals>(MATH));
	register_utility_function("lerp", { "from", "to", "weight" }, bind_utility<&U::lerp>(MATH));
	register_utility_function("lerpf", { "from", "to", "weight" }, bind_utility<&U::lerpf>(MATH));
	register_utility_function("cubic_interpolate", { "from", "to", "pre", "post", "weight" }, bind_utility<&U::cubic_interpolate>(MATH));
	register_utility_function("cubic_interpolate_angle", { "from", "to", "pre", "post", "weight" }, bind_utility<&U::cubic_interpolate_angle>(MATH));
	register_utility_function("cubic_interpolate_in_time", { "from", "to", "pre", "post", "weight", "to_t", "pre_t", "post_t" }, bind_utility<&U::cubic_interpolate_in_time>(MATH));
	register_utility_function("cubic_interpolate_angle_in_time", { "from", "to", "pre", "post", "weight", "to_t", "pre_t", "post_t" }, bind_utility<&U::cubic_interpolate_angle_in_time>(MATH));
	register_utility_function("bezier_interpolate", { "start", "control_1", "control_2", "end", "t" }, bind_utility<&U::bezier_interpolate>(MATH));
	register_utility_function("bezier_derivative", { "start", "control_1", "control_2", "end", "t" }, bind_utility<&U::bezier_derivative>(MATH));
	register_utility_function("angle_difference", { "from", "to" }, bind_utility<&U::angle_difference>(MATH));
	register_utility_function("lerp_angle", { "from", "to", "weight" }, bind_utility<&U::lerp_angle>(MATH));
	register_utility_function("inverse_lerp", { "from", "to", "weight" }, bind_utility<&U::inverse_lerp>(MATH));
	register_utility_function("remap", { "value", "istart", "istop", "ostart", "ostop" }, bind_utility<&U::remap>(MATH));
	register_utility_function("smoothstep", { "from", "to", "x" }, bind_utility<&U::smoothstep>(MATH));
	register_utility_function("move_toward", { "from", "to", "delta" }, bind_utility<&U::move_toward>(MATH));
	register_utility_function("rotate_toward", { "from", "to", "delta" }, bind_utility<&U::rotate_toward>(MATH));
	register_utility_function("deg_to_rad", { "deg" }, bind_utility<&U::deg_to_rad>(MATH));
	register_utility_function("rad_to_deg", { "rad" }, bind_utility<&U::rad_to_deg>(MATH));
	register_utility_function("linear_to_db", { "lin" }, bind_utility<&U::linear_to_db>(MATH));
	register_utility_function("db_to_linear", { "db" }, bind_utility<&U::db_to_linear>(MATH));
	register_utility_function("wrap", { "value", "min", "max" }, bind_utility<&U::wrap>(MATH));
	register_utility_function("wrapi", { "value", "min", "max" }, bind_utility<&U::wrapi>(MATH));
	register_utility_function("wrapf", { "value", "min", "max" }, bind_utility<&U::wrapf>(MATH));
	register_utility_function("max", {}, bind_utility_vararg<&U::max>(2, MATH));
	register_utility_function("maxi", { "a", "b" }, bind_utility<&U::maxi>(MATH));
	register_utility_function("maxf", { "a", "b" }, bind_utility<&U::maxf>(MATH));
	register_utility_function("min", {}, bind_utility_vararg<&U::min>(2, MATH));
	register_utility_function("mini", { "a", "b" }, bind_utility<&U::mini>(MATH));
	register_utility_function("minf", { "a", "b" }, bind_utility<&U::minf>(MATH));
	register_utility_function("clamp", { "value", "min", "max" }, bind_utility<&U::clamp>(MATH));
	register_utility_function("clampi", { "value", "min", "max" }, bind_utility<&U::clampi>(MATH));
	register_utility_function("clampf", { "value", "min", "max" }, bind_utility<&U::clampf>(MATH));
	register_utility_function("nearest_po2", { "value" }, bind_utility<&U::nearest_po2>(MATH));
	register_utility_function("pingpong", { "value", "length" }, bind_utility<&U::pingpong>(MATH));

	// Random.
	register_utility_function("randomize", {}, bind_utility<&U::randomize>(RANDOM));
	register_utility_function("randi", {}, bind_utility<&U::randi>(RANDOM));
	register_utility_function("randf", {}, bind_utility<&U::randf>(RANDOM));
	register_utility_function("randi_range", { "from", "to" }, bind_utility<&U::randi_range>(RANDOM));
	register_utility_function("randf_range", { "from", "to" }, bind_utility<&U::randf_range>(RANDOM));
	register_utility_function("randfn", { "mean", "deviation" }, bind_utility<&U::randfn>(RANDOM));
	register_utility_function("seed", { "base" }, bind_utility<&U::seed>(RANDOM));
	register_utility_function("rand_from_seed", { "seed" }, bind_utility<&U::rand_from_seed>(RANDOM));

	// General.
	register_utility_function("weakref", { "obj" }, bind_utility<&U::weakref>(GENERAL));
	register_utility_function("_typeof", { "variable" }, bind_utility<&U::_typeof>(GENERAL));
	register_utility_function("type_convert", { "variant", "type" }, bind_utility<&U::type_convert>(GENERAL));
	register_utility_function("str", {}, bind_utility_vararg<&U::str>(1, GENERAL));
	register_utility_function("error_string", { "error" }, bind_utility<&U::error_string>(GENERAL));
	register_utility_function("type_string", { "type" }, bind_utility<&U::type_string>(GENERAL));
	register_utility_function("print", {}, bind_utility_vararg<&U::print>(1, GENERAL));
	register_utility_function("print_rich", {}, bind_utility_vararg<&U::print_rich>(1, GENERAL));
	register_utility_function("printerr", {}, bind_utility_vararg<&U::printerr>(1, GENERAL));
	register_utility_function("printt", {}, bind_utility_vararg<&U::printt>(1, GENERAL));
	register_utility_function("prints", {}, bind_utility_vararg<&U::prints>(1, GENERAL));
	register_utility_function("printraw", {}, bind_utility_vararg<&U::printraw>(1, GENERAL));
	register_utility_function("print_verbose", {}, bind_utility_vararg<&U::_print_verbose>(1, GENERAL));
	register_utility_function("push_error", {}, bind_utility_vararg<&U::push_error>(1, GENERAL));
	register_utility_function("push_warning", {}, bind_utility_vararg<&U::push_warning>(1, GENERAL));
	register_utility_function("var_to_str", { "variable" }, bind_utility<&U::var_to_str>(GENERAL));
	register_utility_function("str_to_var", { "string" }, bind_utility<&U::str_to_var>(GENERAL));
	register_utility_function("var_to_bytes", { "variable" }, bind_utility<&U::var_to_bytes>(GENERAL));
	register_utility_function("bytes_to_var", { "bytes" }, bind_utility<&U::bytes_to_var>(GENERAL));
	register_utility_function("var_to_bytes_with_objects", { "variable" }, bind_utility<&U::var_to_bytes_with_objects>(GENERAL));
	register_utility_function("bytes_to_var_with_objects", { "bytes" }, bind_utility<&U::bytes_to_var_with_objects>(GENERAL));
	register_utility_function("hash", { "variable" }, bind_utility<&U::hash>(GENERAL));
	register_utility_function("instance_from_id", { "instance_id" }, bind_utility<&U::instance_from_id>(GENERAL));
	register_utility_function("is_instance_id_valid", { "id" }, bind_utility<&U::is_instance_id_valid>(GENERAL));
	register_utility_function("is_instance_valid", { "instance" }, bind_utility<&U::is_instance_valid>(GENERAL));
	register_utility_function("rid_allocate_id", {}, bind_utility<&U::rid_allocate_id>(GENERAL));
	register_utility_function("rid_from_int64", { "base" }, bind_utility<&U::rid_from_int64>(GENERAL));
	register_utility_function("is_same", { "a", "b" }, bind_utility<&U::is_same>(GENERAL));
}
