// CallableCustomExtension: a custom callable whose call, comparison, text and release are a library's callbacks.
#pragma once

#include "core/extension/qnextension_interface.h"
#include "core/variant/callable.h"

// Made from a library's record, which is copied; the library's userdata lives until the last
// Callable holding this one lets go, when free_func releases it. Callables compare through the
// library's equal and less-than callbacks when it gives them, else by call function and userdata.
//
//     Callable c(memnew(CallableCustomExtension(&info2)));   // info2 may go after this line
class CallableCustomExtension : public CallableCustom {
	void *userdata = nullptr;
	void *token = nullptr;
	ObjectID object;
	QNExtensionCallableCustomCall call_func = nullptr;
	QNExtensionCallableCustomIsValid is_valid_func = nullptr;
	QNExtensionCallableCustomFree free_func = nullptr;
	QNExtensionCallableCustomEqual equal_func = nullptr;
	QNExtensionCallableCustomLessThan less_than_func = nullptr;
	QNExtensionCallableCustomToString to_string_func = nullptr;
	QNExtensionCallableCustomGetArgumentCount get_argument_count_func = nullptr;
	// Fixed at construction so that a callable hashes the same for its whole life.
	uint32_t hash_value = 0;

	template <typename T>
	void _copy_common(const T *p_info);

	static bool custom_compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool default_compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool custom_compare_less(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool default_compare_less(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override { return hash_value; }
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override { return StringName(); }
	ObjectID get_object() const override { return object; }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	int get_argument_count(bool &r_is_valid) const override;

	// The library's data pointer, and the token of the library that made the callable.
	void *get_userdata() const { return userdata; }
	void *get_token() const { return token; }

	explicit CallableCustomExtension(const QNExtensionCallableCustomInfo *p_info);
	explicit CallableCustomExtension(const QNExtensionCallableCustomInfo2 *p_info);
	~CallableCustomExtension() override;
};
