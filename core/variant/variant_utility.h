// VariantUtilityFunctions: the bodies of the global functions that scripts call by name.
#pragma once

#include "core/variant/variant.h"

class Object;

// Every member is what one registered global function computes; the registry
// (Variant::call_utility_function) checks and converts the arguments before calling it. Members that
// take any value report a refused type in r_error themselves and never print.
//
//     Callable::CallError error;
//     Variant v = VariantUtilityFunctions::snapped(2.6, 1, error);   // int 3
class VariantUtilityFunctions {
public:
	// --- Math: elementary functions ---
	static double sin(double p_x);
	static double cos(double p_x);
	static double tan(double p_x);
	static double sinh(double p_x);
	static double cosh(double p_x);
	static double tanh(double p_x);
	static double asin(double p_x);
	static double acos(double p_x);
	static double atan(double p_x);
	static double atan2(double p_y, double p_x);
	static double asinh(double p_x);
	static double acosh(double p_x);
	static double atanh(double p_x);
	static double sqrt(double p_x);
	static double fmod(double p_b, double p_r);
	static double fposmod(double p_b, double p_r);
	static int64_t posmod(int64_t p_b, int64_t p_r);
	static double pow(double p_x, double p_y);
	static double log(double p_x);
	static double exp(double p_x);

	// --- Math: rounding, sign and magnitude ---
	static Variant floor(const Variant &p_x, Callable::CallError &r_error);
	static double floorf(double p_x);
	static int64_t floori(double p_x);
	static Variant ceil(const Variant &p_x, Callable::CallError &r_error);
	static double ceilf(double p_x);
	static int64_t ceili(double p_x);
	static Variant round(const Variant &p_x, Callable::CallError &r_error);
	static double roundf(double p_x);
	static int64_t roundi(double p_x);
	static Variant abs(const Variant &p_x, Callable::CallError &r_error);
	static double absf(double p_x);
	static int64_t absi(int64_t p_x);
	static Variant sign(const Variant &p_x, Callable::CallError &r_error);
	static double signf(double p_x);
	static int64_t signi(int64_t p_x);
	static Variant snapped(const Variant &p_x, const Variant &p_step, Callable::CallError &r_error);
	static double snappedf(double p_x, double p_step);
	static int64_t snappedi(double p_x, int64_t p_step);

	// --- Math: classification, easing, interpolation ---
	static bool is_nan(double p_x);
	static bool is_inf(double p_x);
	static bool is_equal_approx(double p_x, double p_y);
	static bool is_zero_approx(double p_x);
	static bool is_finite(double p_x);
	// Single precision on purpose: both take narrowed arguments in every call form.
	static double ease(float p_x, float p_curve);
	static int64_t step_decimals(float p_step);
	// The weight arrives as any value and is read as a float without a check.
	static Variant lerp(const Variant &p_from, const Variant &p_to, const Variant &p_weight, Callable::CallError &r_error);
	static double lerpf(double p_from, double p_to, double p_weight);
	static double cubic_interpolate(double p_from, double p_to, double p_pre, double p_post, double p_weight);
	static double cubic_interpolate_angle(double p_from, double p_to, double p_pre, double p_post, double p_weight);
	static double cubic_interpolate_in_time(double p_from, double p_to, double p_pre, double p_post, double p_weight, double p_to_t, double p_pre_t, double p_post_t);
	static double cubic_interpolate_angle_in_time(double p_from, double p_to, double p_pre, double p_post, double p_weight, double p_to_t, double p_pre_t, double p_post_t);
	static double bezier_interpolate(double p_start, double p_control_1, double p_control_2, double p_end, double p_t);
	static double bezier_derivative(double p_start, double p_control_1, double p_control_2, double p_end, double p_t);
	static double angle_difference(double p_from, double p_to);
	static double lerp_angle(double p_from, double p_to, double p_weight);
	static double inverse_lerp(double p_from, double p_to, double p_weight);
	static double remap(double p_value, double p_istart, double p_istop, double p_ostart, double p_ostop);
	static double smoothstep(double p_from, double p_to, double p_val);
	static double move_toward(double p_from, double p_to, double p_delta);
	static double rotate_toward(double p_from, double p_to, double p_delta);
	static double deg_to_rad(double p_angle_deg);
	static double rad_to_deg(double p_angle_rad);
	static double linear_to_db(double p_linear);
	static double db_to_linear(double p_db);

	// --- Math: wrapping, extremes, clamping ---
	static Variant wrap(const Variant &p_x, const Variant &p_min, const Variant &p_max, Callable::CallError &r_error);
	static int64_t wrapi(int64_t p_value, int64_t p_min, int64_t p_max);
	static double wrapf(double p_value, double p_min, double p_max);
	static Variant max(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	static double maxf(double p_x, double p_y);
	static int64_t maxi(int64_t p_x, int64_t p_y);
	static Variant min(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	static double minf(double p_x, double p_y);
	static int64_t mini(int64_t p_x, int64_t p_y);
	static Variant clamp(const Variant &p_x, const Variant &p_min, const Variant &p_max, Callable::CallError &r_error);
	static double clampf(double p_x, double p_min, double p_max);
	static int64_t clampi(int64_t p_x, int64_t p_min, int64_t p_max);
	static int64_t nearest_po2(int64_t p_x);
	static double pingpong(double p_value, double p_length);

	// --- Random: the process-wide generator ---
	static void randomize();
	static int64_t randi();
	static double randf();
	static double randfn(double p_mean, double p_deviation);
	static int64_t randi_range(int64_t p_from, int64_t p_to);
	static double randf_range(double p_from, double p_to);
	static void seed(int64_t p_seed);
	static PackedInt64Array rand_from_seed(int64_t p_seed);

	// --- General: objects, types and text ---
	static Variant weakref(const Variant &p_obj, Callable::CallError &r_error);
	static int64_t _typeof(const Variant &p_obj);
	static Variant type_convert(const Variant &p_variant, int64_t p_type);
	static String str(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static String error_string(int64_t p_error);
	static String type_string(int64_t p_type);
	// The texts of the arguments, one after the other; empty for a count of 0 or less.
	static String join_string(const Variant **p_args, int p_arg_count);

	// --- General: printing and reports ---
	static void print(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void print_rich(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void _print_verbose(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void printerr(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void printt(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void prints(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void printraw(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void push_error(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);
	static void push_warning(const Variant **p_args, int p_arg_count, Callable::CallError &r_error);

	// --- General: serialisation ---
	static String var_to_str(const Variant &p_var);
	static Variant str_to_var(const String &p_var);
	static PackedByteArray var_to_bytes(const Variant &p_var);
	static PackedByteArray var_to_bytes_with_objects(const Variant &p_var);
	static Variant bytes_to_var(const PackedByteArray &p_arr);
	static Variant bytes_to_var_with_objects(const PackedByteArray &p_arr);

	// --- General: identity, instances and identifiers ---
	static int64_t hash(const Variant &p_arr);
	static Object *instance_from_id(int64_t p_id);
	static bool is_instance_id_valid(int64_t p_id);
	static bool is_instance_valid(const Variant &p_instance);
	static uint64_t rid_allocate_id();
	static ::RID rid_from_int64(uint64_t p_base);
	static bool is_same(const Variant &p_a, const Variant &p_b);
};
