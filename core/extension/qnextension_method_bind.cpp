// QNExtensionMethodBind: filling a bind from the library's record and the three call forms.
#include "core/extension/qnextension_method_bind.h"

#include "core/string/vformat.h"
#include "core/variant/variant_internal.h"

#include <alloca.h>

Variant::Type QNExtensionMethodBind::_gen_argument_type(int p_arg) const {
	if (p_arg < 0) {
		return return_value_info.type;
	}
	return arguments_info[p_arg].type;
}

PropertyInfo QNExtensionMethodBind::_gen_argument_type_info(int p_arg) const {
	if (p_arg < 0) {
		return return_value_info;
	}
	return arguments_info[p_arg];
}

QNTypeInfo::Metadata QNExtensionMethodBind::get_argument_meta(int p_arg) const {
	if (p_arg < 0) {
		return QNTypeInfo::Metadata(return_value_metadata);
	}
	return QNTypeInfo::Metadata(arguments_metadata[p_arg]);
}

QNExtensionClassInstancePtr QNExtensionMethodBind::_instance(Object *p_object) const {
	// A call without an object reaches the library with no instance, as a static call does.
	if (is_static() || !p_object) {
		return nullptr;
	}
	return p_object->get_extension_instance();
}

bool QNExtensionMethodBind::_can_call(Object *p_object, const char *p_function) const {
	if (!valid) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"!valid\" is true.", vformat("Cannot call invalid QNExtension method bind '%s'. It's probably cached - you may need to restart Quarn.", String(name)));
		return false;
	}
	if (p_object && p_object->get_extension() && p_object->get_extension()->is_placeholder) {
		_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_object && p_object->is_extension_placeholder()\" is true.", vformat("Cannot call QNExtension method bind '%s' on placeholder instance.", String(name)));
		return false;
	}
	return true;
}

Variant QNExtensionMethodBind::call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const {
	if (!_can_call(p_object, "call")) {
		return Variant();
	}
	Variant ret;
	QNExtensionCallError error = { QNEXTENSION_CALL_OK, 0, 0 };
	call_func(method_userdata, _instance(p_object), reinterpret_cast<const QNExtensionConstVariantPtr *>(p_args), QNExtensionInt(p_arg_count), &ret, &error);
	r_error.error = Callable::CallError::Error(error.error);
	r_error.argument = error.argument;
	r_error.expected = error.expected;
	return ret;
}

void QNExtensionMethodBind::validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const {
	if (!_can_call(p_object, "validated_call")) {
		return;
	}
	if (vararg) {
		_err_print_error("validated_call", __FILE__, __LINE__, "Condition \"vararg\" is true.", "Vararg methods don't have validated call support. This is most likely an engine bug.");
		return;
	}
	QNExtensionClassInstancePtr instance = _instance(p_object);
	if (validated_call_func) {
		validated_call_func(method_userdata, instance, reinterpret_cast<const QNExtensionConstVariantPtr *>(p_args), r_ret);
		return;
	}

	// Arguments as content pointers, on the stack: the validated path allocates nothing of its own.
	const void **argptrs = (const void **)alloca(sizeof(void *) * (argument_count ? argument_count : 1));
	for (uint32_t i = 0; i < argument_count; i++) {
		argptrs[i] = VariantInternal::get_opaque_pointer(p_args[i]);
	}
	if (!r_ret) {
		ptrcall_func(method_userdata, instance, argptrs, nullptr);
		return;
	}
	VariantInternal::initialize(r_ret, return_value_info.type);
	ptrcall_func(method_userdata, instance, argptrs, VariantInternal::get_opaque_pointer(r_ret));
	if (r_ret->get_type() == Variant::OBJECT) {
		// The library wrote the object pointer only; the id has to follow it.
		Variant::ObjData *data = VariantInternal::object_data(r_ret);
		if (data->obj) {
			data->id = data->obj->get_instance_id();
		}
	}
}

void QNExtensionMethodBind::ptrcall(Object *p_object, const void **p_args, void *r_ret) const {
	if (!_can_call(p_object, "ptrcall")) {
		return;
	}
	if (vararg) {
		_err_print_error("ptrcall", __FILE__, __LINE__, "Condition \"vararg\" is true.", "Vararg methods don't have ptrcall support. This is most likely an engine bug.");
		return;
	}
	ptrcall_func(method_userdata, _instance(p_object), p_args, r_ret);
}

void QNExtensionMethodBind::update(const QNExtensionClassMethodInfo *p_method_info) {
	name = *reinterpret_cast<const StringName *>(p_method_info->name);
	method_userdata = p_method_info->method_userdata;
	call_func = p_method_info->call_func;
	validated_call_func = nullptr;
	ptrcall_func = p_method_info->ptrcall_func;
	set_name(name);

	if (p_method_info->has_return_value) {
		return_value_info = property_from_extension(*p_method_info->return_value_info);
		return_value_metadata = p_method_info->return_value_metadata;
	}

	arguments_info.clear();
	arguments_metadata.clear();
	for (uint32_t i = 0; i < p_method_info->argument_count; i++) {
		arguments_info.push_back(property_from_extension(p_method_info->arguments_info[i]));
		arguments_metadata.push_back(p_method_info->arguments_metadata[i]);
	}

	set_hint_flags(p_method_info->method_flags);
	argument_count = p_method_info->argument_count;
	vararg = p_method_info->method_flags & QNEXTENSION_METHOD_FLAG_VARARG;
	_set_returns(p_method_info->has_return_value);
	_set_const(p_method_info->method_flags & QNEXTENSION_METHOD_FLAG_CONST);
	_set_static(p_method_info->method_flags & QNEXTENSION_METHOD_FLAG_STATIC);
	_generate_argument_types(int(argument_count));

	Vector<Variant> defargs;
	defargs.resize(p_method_info->default_argument_count);
	for (uint32_t i = 0; i < p_method_info->default_argument_count; i++) {
		defargs.write[i] = *reinterpret_cast<const Variant *>(p_method_info->default_arguments[i]);
	}
	set_default_arguments(defargs);
}
