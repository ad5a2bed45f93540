// QNExtensionMethodBind: a method that an extension library registered for one of its classes.
// The three call forms of the class database lead into the library's call functions.
#pragma once

#include "core/extension/qnextension_interface.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/templates/vector.h"

// Calls a method with variant arguments; the library reports failures through r_error.
typedef void (*QNExtensionClassMethodCall)(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error);
// Calls a method with variants whose types the caller has already checked.
typedef void (*QNExtensionClassMethodValidatedCall)(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstVariantPtr *p_args, QNExtensionVariantPtr r_return);
// Calls a method with raw pointers to the arguments' contents.
typedef void (*QNExtensionClassMethodPtrCall)(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);

typedef enum {
	QNEXTENSION_METHOD_FLAG_NORMAL = 1,
	QNEXTENSION_METHOD_FLAG_EDITOR = 2,
	QNEXTENSION_METHOD_FLAG_CONST = 4,
	QNEXTENSION_METHOD_FLAG_VIRTUAL = 8,
	QNEXTENSION_METHOD_FLAG_VARARG = 16,
	QNEXTENSION_METHOD_FLAG_STATIC = 32,
	QNEXTENSION_METHOD_FLAG_VIRTUAL_REQUIRED = 128,
	QNEXTENSION_METHOD_FLAGS_DEFAULT = QNEXTENSION_METHOD_FLAG_NORMAL,
} QNExtensionClassMethodFlags;

// The library describes a method with this record. The engine copies what it keeps, so the record
// may be freed when the registration returns. The arrays hold argument_count and
// default_argument_count entries: native code is trusted to pass them that long.
typedef struct {
	QNExtensionStringNamePtr name;
	void *method_userdata;
	QNExtensionClassMethodCall call_func;
	QNExtensionClassMethodPtrCall ptrcall_func;
	uint32_t method_flags;
	QNExtensionBool has_return_value;
	QNExtensionPropertyInfo *return_value_info;
	QNExtensionClassMethodArgumentMetadata return_value_metadata;
	uint32_t argument_count;
	QNExtensionPropertyInfo *arguments_info;
	QNExtensionClassMethodArgumentMetadata *arguments_metadata;
	uint32_t default_argument_count;
	QNExtensionVariantPtr *default_arguments;
} QNExtensionClassMethodInfo;

class QNExtensionMethodBind : public MethodBind {
	QNExtensionClassMethodCall call_func = nullptr;
	QNExtensionClassMethodValidatedCall validated_call_func = nullptr;
	QNExtensionClassMethodPtrCall ptrcall_func = nullptr;
	void *method_userdata = nullptr;
	bool vararg = false;
	uint32_t argument_count = 0;
	PropertyInfo return_value_info;
	QNExtensionClassMethodArgumentMetadata return_value_metadata = QNEXTENSION_METHOD_ARGUMENT_METADATA_NONE;
	Vector<PropertyInfo> arguments_info;
	Vector<QNExtensionClassMethodArgumentMetadata> arguments_metadata;
	StringName name;

	// The library's instance behind p_object; none for a static method.
	QNExtensionClassInstancePtr _instance(Object *p_object) const;
	// The checks every call form makes first; false after reporting.
	bool _can_call(Object *p_object, const char *p_function) const;

protected:
	Variant::Type _gen_argument_type(int p_arg) const override;
	PropertyInfo _gen_argument_type_info(int p_arg) const override;

public:
	// Set while the library reloads and the method has not been registered again.
	bool is_reloading = false;
	// Cleared when a reload replaces or drops the bind; calls then only report.
	bool valid = true;

	QNTypeInfo::Metadata get_argument_meta(int p_arg) const override;
	bool is_valid() const override { return valid; }
	Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override;
	void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const override;
	void ptrcall(Object *p_object, const void **p_args, void *r_ret) const override;
	bool is_vararg() const override { return vararg; }

	// Fills the bind from the library's record (first registration, and again on a reload).
	void update(const QNExtensionClassMethodInfo *p_method_info);
};
