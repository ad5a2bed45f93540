// The operator evaluator families: every group's header, and the families that report their failures.
#pragma once

#include "core/variant/variant_op_arith.h"
#include "core/variant/variant_op_bits.h"
#include "core/variant/variant_op_common.h"
#include "core/variant/variant_op_compare.h"
#include "core/variant/variant_op_container.h"
#include "core/variant/variant_op_logic.h"

#include "core/error/error_macros.h"
#include "core/string/vformat.h"

#include <type_traits>

// sprintf of p_format with the elements of an Array argument, or with any other argument alone
// (a packed array or a dictionary is one argument). An object argument is formatted as the live
// object it names, so a freed one is formatted as null.
String variant_op_format(const String &p_format, const Variant &p_argument, bool *r_error);

// Whether p_object has the named property; reading it through Object::get is the test.
bool variant_op_object_has_property(Object *p_object, const StringName &p_name);

// String or StringName % any value. T is the right operand's C++ type, void for nil.
template <typename S, typename T>
class OperatorEvaluatorStringFormat {
	static Variant argument_from_ptr(const void *p_right) {
		if constexpr (std::is_void_v<T>) {
			return Variant();
		} else if constexpr (std::is_same_v<T, Object *>) {
			return Variant(pop_object(p_right));
		} else {
			return Variant(pop_get<T>(p_right));
		}
	}

public:
	using Result = String;
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		bool error = false;
		const String text = variant_op_format(VariantContainer::to_text(vop_get<S>(&p_left)), p_right, &error);
		*r_ret = text;
		r_valid = !error;
	}
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		const String format = VariantContainer::to_text(vop_get<S>(p_left));
		bool error = false;
		const String text = variant_op_format(format, *p_right, &error);
		if (unlikely(error)) {
			vop_ret<String>(r_ret) = format;
			ERR_FAIL_MSG(vformat("String formatting error: %s.", text));
		}
		vop_ret<String>(r_ret) = text;
	}
	// No flag and no report: the text is whatever sprintf answered, its failure message included.
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		bool error = false;
		pop_ret<String>(r_ret) = variant_op_format(VariantContainer::to_text(pop_get<S>(p_left)), argument_from_ptr(p_right), &error);
	}
};

// A property name `in` an object: the object has that property. The generic form fails on an
// object that no longer exists; the other forms answer false and report it.
template <typename S>
class OperatorEvaluatorObjectHasProperty {
public:
	using Result = bool;
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		Object *object = p_right.get_validated_object();
		if (unlikely(!object)) {
			vop_fail(r_ret, r_valid, "Invalid base object for 'in'");
			return;
		}
		const bool has = variant_op_object_has_property(object, StringName(vop_get<S>(&p_left)));
		*r_ret = has;
		r_valid = true;
	}
	static void validated_evaluate(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
		Object *object = p_right->get_validated_object();
		if (unlikely(!object)) {
			vop_ret<bool>(r_ret) = false;
			ERR_FAIL_MSG("Invalid base object for 'in'.");
		}
		vop_ret<bool>(r_ret) = variant_op_object_has_property(object, StringName(vop_get<S>(p_left)));
	}
	static void ptr_evaluate(const void *p_left, const void *p_right, void *r_ret) {
		Object *object = pop_object(p_right);
		if (unlikely(!object)) {
			pop_ret<bool>(r_ret) = false;
			ERR_FAIL_MSG("Invalid base object for 'in'.");
		}
		pop_ret<bool>(r_ret) = variant_op_object_has_property(object, StringName(pop_get<S>(p_left)));
	}
};
using OperatorEvaluatorObjectHasPropertyString = OperatorEvaluatorObjectHasProperty<String>;
using OperatorEvaluatorObjectHasPropertyStringName = OperatorEvaluatorObjectHasProperty<StringName>;
