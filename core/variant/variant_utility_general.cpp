// Global functions of the general group: weak references, types and conversion, text, printing and
// reports from scripts, instance lookups and resource identifiers.
#include "core/variant/variant_utility.h"

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/print_string.h"
#include "core/templates/rid_owner.h"

namespace {

using CallError = Callable::CallError;

// Scripts see these reports at fixed places, whichever file computes them.
const char *const REPORT_FILE = "core/variant/variant_utility";

template <typename T>
Variant convert_as(const Variant &p_value) {
	return Variant(p_value.operator T());
}

Variant convert_to_nil(const Variant &) {
	return Variant();
}

// Objects stay as they are; any other value has no object to give.
Variant convert_to_object(const Variant &p_value) {
	return p_value.get_type() == Variant::OBJECT ? p_value : Variant((Object *)nullptr);
}

// One converter per type code, in code order.
Variant (*const converters[Variant::VARIANT_MAX])(const Variant &) = {
	convert_to_nil,
	convert_as<bool>,
	convert_as<int64_t>,
	convert_as<double>,
	convert_as<String>,
	convert_as<Vector2>,
	convert_as<Vector2i>,
	convert_as<Rect2>,
	convert_as<Rect2i>,
	convert_as<Vector3>,
	convert_as<Vector3i>,
	convert_as<Transform2D>,
	convert_as<Vector4>,
	convert_as<Vector4i>,
	convert_as<Plane>,
	convert_as<Quaternion>,
	convert_as<::AABB>,
	convert_as<Basis>,
	convert_as<Transform3D>,
	convert_as<Projection>,
	convert_as<Color>,
	convert_as<StringName>,
	convert_as<NodePath>,
	convert_as<::RID>,
	convert_to_object,
	convert_as<Callable>,
	convert_as<Signal>,
	convert_as<Dictionary>,
	convert_as<Array>,
	convert_as<PackedByteArray>,
	convert_as<PackedInt32Array>,
	convert_as<PackedInt64Array>,
	convert_as<PackedFloat32Array>,
	convert_as<PackedFloat64Array>,
	convert_as<PackedStringArray>,
	convert_as<PackedVector2Array>,
	convert_as<PackedVector3Array>,
	convert_as<PackedColorArray>,
	convert_as<PackedVector4Array>,
};

// The texts of the arguments with p_separator between consecutive ones.
String join_with(const Variant **p_args, int p_arg_count, const String &p_separator) {
	String text;
	for (int i = 0; i < p_arg_count; i++) {
		if (i > 0) {
			text += p_separator;
		}
		text += p_args[i]->operator String();
	}
	return text;
}

bool require_one(int p_arg_count, CallError &r_error) {
	if (p_arg_count < 1) {
		r_error.error = CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 1;
		return false;
	}
	r_error.error = CallError::CALL_OK;
	return true;
}

} // namespace

Variant VariantUtilityFunctions::weakref(const Variant &p_obj, Callable::CallError &r_error) {
	if (p_obj.get_type() != Variant::OBJECT && p_obj.get_type() != Variant::NIL) {
		r_error.error = CallError::CALL_ERROR_INVALID_ARGUMENT;
		r_error.argument = 0;
		r_error.expected = Variant::OBJECT;
		return Variant();
	}
	r_error.error = CallError::CALL_OK;
	Ref<WeakRef> wref = memnew(WeakRef);
	if (p_obj.get_type() == Variant::OBJECT) {
		if (p_obj.is_ref_counted()) {
			Ref<RefCounted> target = p_obj;
			if (target.is_valid()) {
				wref->set_ref(target);
			}
		} else {
			// A freed object leaves the reference empty.
			Object *target = p_obj.get_validated_object();
			if (target) {
				wref->set_obj(target);
			}
		}
	}
	return wref;
}

int64_t VariantUtilityFunctions::_typeof(const Variant &p_obj) {
	return p_obj.get_type();
}

Variant VariantUtilityFunctions::type_convert(const Variant &p_variant, int64_t p_type) {
	if (p_type < 0 || p_type >= Variant::VARIANT_MAX) {
		_err_print_error("type_convert", REPORT_FILE, 931, "Invalid type argument to type_convert(), use the TYPE_* constants. Returning the unconverted Variant.");
		return p_variant;
	}
	return converters[p_type](p_variant);
}

String VariantUtilityFunctions::str(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	if (!require_one(p_arg_count, r_error)) {
		return String();
	}
	return join_string(p_args, p_arg_count);
}

String VariantUtilityFunctions::error_string(int64_t p_error) {
	if (p_error < 0 || p_error >= ERR_MAX) {
		return "(invalid error code)";
	}
	return error_names[p_error];
}

String VariantUtilityFunctions::type_string(int64_t p_type) {
	if (p_type < 0 || p_type >= Variant::VARIANT_MAX) {
		_err_print_index_error("type_string", REPORT_FILE, 957, p_type, Variant::VARIANT_MAX, "(int)p_type", "(int)Variant::VARIANT_MAX", "Invalid type argument to type_string(), use the TYPE_* constants.");
		return "<invalid type>";
	}
	return Variant::get_type_name(Variant::Type(p_type));
}

String VariantUtilityFunctions::join_string(const Variant **p_args, int p_arg_count) {
	return join_with(p_args, p_arg_count, String());
}

void VariantUtilityFunctions::print(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	print_line(join_string(p_args, p_arg_count));
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::print_rich(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	print_line_rich(join_string(p_args, p_arg_count));
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::_print_verbose(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	// The text is not even built unless it will be shown.
	if (is_print_verbose_enabled()) {
		print_line(join_string(p_args, p_arg_count));
	}
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::printerr(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	print_error(join_string(p_args, p_arg_count));
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::printt(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	print_line(join_with(p_args, p_arg_count, "\t"));
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::prints(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	print_line(join_with(p_args, p_arg_count, " "));
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::printraw(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	print_raw(join_string(p_args, p_arg_count));
	r_error.error = CallError::CALL_OK;
}

void VariantUtilityFunctions::push_error(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	if (!require_one(p_arg_count, r_error)) {
		return;
	}
	_err_print_error("push_error", REPORT_FILE, 1024, join_string(p_args, p_arg_count), false, ERR_HANDLER_ERROR);
}

void VariantUtilityFunctions::push_warning(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
	if (!require_one(p_arg_count, r_error)) {
		return;
	}
	_err_print_error("push_warning", REPORT_FILE, 1034, join_string(p_args, p_arg_count), false, ERR_HANDLER_WARNING);
}

int64_t VariantUtilityFunctions::hash(const Variant &p_arr) {
	return p_arr.hash();
}

Object *VariantUtilityFunctions::instance_from_id(int64_t p_id) {
	return ObjectDB::get_instance(ObjectID(p_id));
}

bool VariantUtilityFunctions::is_instance_id_valid(int64_t p_id) {
	return ObjectDB::get_instance(ObjectID(p_id)) != nullptr;
}

bool VariantUtilityFunctions::is_instance_valid(const Variant &p_instance) {
	return p_instance.get_type() == Variant::OBJECT && p_instance.get_validated_object() != nullptr;
}

uint64_t VariantUtilityFunctions::rid_allocate_id() {
	return RID_AllocBase::_gen_id();
}

::RID VariantUtilityFunctions::rid_from_int64(uint64_t p_base) {
	return ::RID::from_uint64(p_base);
}

bool VariantUtilityFunctions::is_same(const Variant &p_a, const Variant &p_b) {
	return p_a.identity_compare(p_b);
}
