// CallableCustomExtension: forwarding of a custom callable's operations to a library's callbacks.
#include "core/extension/callable_custom_extension.h"

#include "core/templates/hashfuncs.h"

template <typename T>
void CallableCustomExtension::_copy_common(const T *p_info) {
	userdata = p_info->callable_userdata;
	token = p_info->token;
	object = ObjectID(p_info->object_id);
	call_func = p_info->call_func;
	is_valid_func = p_info->is_valid_func;
	free_func = p_info->free_func;
	equal_func = p_info->equal_func;
	less_than_func = p_info->less_than_func;
	to_string_func = p_info->to_string_func;
	if (p_info->hash_func) {
		hash_value = p_info->hash_func(userdata);
	} else {
		// Same call function and userdata must hash alike, as they compare equal by default.
		uint32_t h = hash_murmur3_one_64((uint64_t)(uintptr_t)call_func, HASH_MURMUR3_SEED);
		hash_value = hash_murmur3_one_64((uint64_t)(uintptr_t)userdata, h);
	}
}

CallableCustomExtension::CallableCustomExtension(const QNExtensionCallableCustomInfo *p_info) {
	_copy_common(p_info);
}

CallableCustomExtension::CallableCustomExtension(const QNExtensionCallableCustomInfo2 *p_info) {
	_copy_common(p_info);
	get_argument_count_func = p_info->get_argument_count_func;
}

CallableCustomExtension::~CallableCustomExtension() {
	if (free_func) {
		free_func(userdata);
	}
}

String CallableCustomExtension::get_as_text() const {
	if (to_string_func) {
		QNExtensionBool valid = 0;
		String text;
		to_string_func(userdata, &valid, &text);
		if (valid) {
			return text;
		}
	}
	return "<CallableCustom>";
}

// The compare functions are only ever paired with callables that answered the same function, so
// both sides are of this class.
bool CallableCustomExtension::custom_compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
	const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
	if (a->equal_func != b->equal_func) {
		return false;
	}
	return a->equal_func(a->userdata, b->userdata);
}

bool CallableCustomExtension::default_compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
	const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
	return a->call_func == b->call_func && a->userdata == b->userdata;
}

bool CallableCustomExtension::custom_compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
	const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
	if (a->less_than_func == b->less_than_func) {
		return a->less_than_func(a->userdata, b->userdata);
	}
	return default_compare_less(p_a, p_b);
}

bool CallableCustomExtension::default_compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
	const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
	const uintptr_t call_a = (uintptr_t)a->call_func;
	const uintptr_t call_b = (uintptr_t)b->call_func;
	if (call_a != call_b) {
		return call_a < call_b;
	}
	return (uintptr_t)a->userdata < (uintptr_t)b->userdata;
}

CallableCustom::CompareEqualFunc CallableCustomExtension::get_compare_equal_func() const {
	return equal_func ? custom_compare_equal : default_compare_equal;
}

CallableCustom::CompareLessFunc CallableCustomExtension::get_compare_less_func() const {
	return less_than_func ? custom_compare_less : default_compare_less;
}

bool CallableCustomExtension::is_valid() const {
	if (is_valid_func && !is_valid_func(userdata)) {
		return false;
	}
	return call_func != nullptr;
}

void CallableCustomExtension::call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const {
	// Without a call function there is nothing to reach: the same answer as a callable whose target is gone.
	if (!call_func) {
		r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		r_call_error.argument = 0;
		r_call_error.expected = 0;
		return;
	}
	QNExtensionCallError error = { QNEXTENSION_CALL_OK, 0, 0 };
	call_func(userdata, reinterpret_cast<const QNExtensionConstVariantPtr *>(p_arguments), (QNExtensionInt)p_argcount, &r_return_value, &error);
	r_call_error.error = Callable::CallError::Error(error.error);
	r_call_error.argument = error.argument;
	r_call_error.expected = error.expected;
}

int CallableCustomExtension::get_argument_count(bool &r_is_valid) const {
	if (get_argument_count_func) {
		QNExtensionBool valid = 0;
		const QNExtensionInt count = get_argument_count_func(userdata, &valid);
		if (valid) {
			r_is_valid = true;
			return (int)count;
		}
	}
	r_is_valid = false;
	return 0;
}
