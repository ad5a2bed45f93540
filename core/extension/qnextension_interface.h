// The C types of the native extension interface: values, enumerations, records and function types that libraries and the engine exchange.
#pragma once

#include <cstdint>

#include <stddef.h>

// Engine values cross the interface as opaque addresses of the engine's own objects: a plain
// pointer to a live value, a Const one that is only read, and an Uninitialized one to raw storage
// into which the callee constructs a new value.
typedef void *QNExtensionVariantPtr;
typedef const void *QNExtensionConstVariantPtr;
typedef void *QNExtensionUninitializedVariantPtr;
typedef void *QNExtensionStringNamePtr;
typedef const void *QNExtensionConstStringNamePtr;
typedef void *QNExtensionUninitializedStringNamePtr;
typedef void *QNExtensionStringPtr;
typedef const void *QNExtensionConstStringPtr;
typedef void *QNExtensionUninitializedStringPtr;
typedef void *QNExtensionObjectPtr;
typedef const void *QNExtensionConstObjectPtr;
typedef void *QNExtensionUninitializedObjectPtr;
typedef void *QNExtensionTypePtr;
typedef const void *QNExtensionConstTypePtr;
typedef void *QNExtensionUninitializedTypePtr;
typedef const void *QNExtensionMethodBindPtr;
typedef void *QNExtensionRefPtr;
typedef const void *QNExtensionConstRefPtr;
typedef void *QNExtensionClassLibraryPtr;
typedef void *QNExtensionClassInstancePtr;
typedef void *QNExtensionScriptInstanceDataPtr;
typedef void *QNExtensionScriptLanguagePtr;
typedef void *QNExtensionScriptInstancePtr;

// 0 is false, anything else true; the engine answers exactly 0 or 1.
typedef uint8_t QNExtensionBool;
typedef int64_t QNExtensionInt;
typedef uint64_t QNObjectInstanceID;

// The engine's own variant type numbers, so they pass through unconverted.
typedef enum {
	QNEXTENSION_VARIANT_TYPE_NIL,
	QNEXTENSION_VARIANT_TYPE_BOOL,
	QNEXTENSION_VARIANT_TYPE_INT,
	QNEXTENSION_VARIANT_TYPE_FLOAT,
	QNEXTENSION_VARIANT_TYPE_STRING,
	QNEXTENSION_VARIANT_TYPE_VECTOR2,
	QNEXTENSION_VARIANT_TYPE_VECTOR2I,
	QNEXTENSION_VARIANT_TYPE_RECT2,
	QNEXTENSION_VARIANT_TYPE_RECT2I,
	QNEXTENSION_VARIANT_TYPE_VECTOR3,
	QNEXTENSION_VARIANT_TYPE_VECTOR3I,
	QNEXTENSION_VARIANT_TYPE_TRANSFORM2D,
	QNEXTENSION_VARIANT_TYPE_VECTOR4,
	QNEXTENSION_VARIANT_TYPE_VECTOR4I,
	QNEXTENSION_VARIANT_TYPE_PLANE,
	QNEXTENSION_VARIANT_TYPE_QUATERNION,
	QNEXTENSION_VARIANT_TYPE_AABB,
	QNEXTENSION_VARIANT_TYPE_BASIS,
	QNEXTENSION_VARIANT_TYPE_TRANSFORM3D,
	QNEXTENSION_VARIANT_TYPE_PROJECTION,
	QNEXTENSION_VARIANT_TYPE_COLOR,
	QNEXTENSION_VARIANT_TYPE_STRING_NAME,
	QNEXTENSION_VARIANT_TYPE_NODE_PATH,
	QNEXTENSION_VARIANT_TYPE_RID,
	QNEXTENSION_VARIANT_TYPE_OBJECT,
	QNEXTENSION_VARIANT_TYPE_CALLABLE,
	QNEXTENSION_VARIANT_TYPE_SIGNAL,
	QNEXTENSION_VARIANT_TYPE_DICTIONARY,
	QNEXTENSION_VARIANT_TYPE_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_BYTE_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_INT32_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_INT64_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_FLOAT32_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_FLOAT64_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_STRING_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_VECTOR2_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_VECTOR3_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_COLOR_ARRAY,
	QNEXTENSION_VARIANT_TYPE_PACKED_VECTOR4_ARRAY,
	QNEXTENSION_VARIANT_TYPE_VARIANT_MAX
} QNExtensionVariantType;

// The engine's own operator numbers.
typedef enum {
	QNEXTENSION_VARIANT_OP_EQUAL,
	QNEXTENSION_VARIANT_OP_NOT_EQUAL,
	QNEXTENSION_VARIANT_OP_LESS,
	QNEXTENSION_VARIANT_OP_LESS_EQUAL,
	QNEXTENSION_VARIANT_OP_GREATER,
	QNEXTENSION_VARIANT_OP_GREATER_EQUAL,
	QNEXTENSION_VARIANT_OP_ADD,
	QNEXTENSION_VARIANT_OP_SUBTRACT,
	QNEXTENSION_VARIANT_OP_MULTIPLY,
	QNEXTENSION_VARIANT_OP_DIVIDE,
	QNEXTENSION_VARIANT_OP_NEGATE,
	QNEXTENSION_VARIANT_OP_POSITIVE,
	QNEXTENSION_VARIANT_OP_MODULE,
	QNEXTENSION_VARIANT_OP_POWER,
	QNEXTENSION_VARIANT_OP_SHIFT_LEFT,
	QNEXTENSION_VARIANT_OP_SHIFT_RIGHT,
	QNEXTENSION_VARIANT_OP_BIT_AND,
	QNEXTENSION_VARIANT_OP_BIT_OR,
	QNEXTENSION_VARIANT_OP_BIT_XOR,
	QNEXTENSION_VARIANT_OP_BIT_NEGATE,
	QNEXTENSION_VARIANT_OP_AND,
	QNEXTENSION_VARIANT_OP_OR,
	QNEXTENSION_VARIANT_OP_XOR,
	QNEXTENSION_VARIANT_OP_NOT,
	QNEXTENSION_VARIANT_OP_IN,
	QNEXTENSION_VARIANT_OP_MAX
} QNExtensionVariantOperator;

// The engine's own call error numbers.
typedef enum {
	QNEXTENSION_CALL_OK,
	QNEXTENSION_CALL_ERROR_INVALID_METHOD,
	QNEXTENSION_CALL_ERROR_INVALID_ARGUMENT,
	QNEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS,
	QNEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS,
	QNEXTENSION_CALL_ERROR_INSTANCE_IS_NULL,
	QNEXTENSION_CALL_ERROR_METHOD_NOT_CONST
} QNExtensionCallErrorType;

typedef struct {
	QNExtensionCallErrorType error;
	int32_t argument;
	int32_t expected;
} QNExtensionCallError;

// Every interface function is handed out untyped; the library casts it to its real type.
typedef void (*QNExtensionInterfaceFunctionPtr)();
typedef QNExtensionInterfaceFunctionPtr (*QNExtensionInterfaceGetProcAddress)(const char *p_function_name);

typedef struct {
	uint32_t major;
	uint32_t minor;
	uint32_t patch;
	const char *string;
} QNExtensionQuarnVersion;

typedef struct {
	uint32_t major;
	uint32_t minor;
	uint32_t patch;
	uint32_t hex;
	const char *status;
	const char *build;
	const char *hash;
	uint64_t timestamp;
	const char *string;
} QNExtensionQuarnVersion2;

// Converters and pointer-call entry points: values in their native layout, nothing checked.
typedef void (*QNExtensionVariantFromTypeConstructorFunc)(QNExtensionUninitializedVariantPtr, QNExtensionTypePtr);
typedef void (*QNExtensionTypeFromVariantConstructorFunc)(QNExtensionUninitializedTypePtr, QNExtensionVariantPtr);
typedef void *(*QNExtensionVariantGetInternalPtrFunc)(QNExtensionVariantPtr);
typedef void (*QNExtensionPtrOperatorEvaluator)(QNExtensionConstTypePtr p_left, QNExtensionConstTypePtr p_right, QNExtensionTypePtr r_result);
typedef void (*QNExtensionPtrBuiltInMethod)(QNExtensionTypePtr p_base, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_return, int p_argument_count);
typedef void (*QNExtensionPtrConstructor)(QNExtensionUninitializedTypePtr p_base, const QNExtensionConstTypePtr *p_args);
typedef void (*QNExtensionPtrDestructor)(QNExtensionTypePtr p_base);
typedef void (*QNExtensionPtrSetter)(QNExtensionTypePtr p_base, QNExtensionConstTypePtr p_value);
typedef void (*QNExtensionPtrGetter)(QNExtensionConstTypePtr p_base, QNExtensionTypePtr r_value);
typedef void (*QNExtensionPtrIndexedSetter)(QNExtensionTypePtr p_base, QNExtensionInt p_index, QNExtensionConstTypePtr p_value);
typedef void (*QNExtensionPtrIndexedGetter)(QNExtensionConstTypePtr p_base, QNExtensionInt p_index, QNExtensionTypePtr r_value);
typedef void (*QNExtensionPtrKeyedSetter)(QNExtensionTypePtr p_base, QNExtensionConstTypePtr p_key, QNExtensionConstTypePtr p_value);
typedef void (*QNExtensionPtrKeyedGetter)(QNExtensionConstTypePtr p_base, QNExtensionConstTypePtr p_key, QNExtensionTypePtr r_value);
typedef uint32_t (*QNExtensionPtrKeyedChecker)(QNExtensionConstVariantPtr p_base, QNExtensionConstVariantPtr p_key);
typedef void (*QNExtensionPtrUtilityFunction)(QNExtensionTypePtr r_return, const QNExtensionConstTypePtr *p_args, int p_argument_count);

// How a number argument is stored natively; the same values as QNTypeInfo::Metadata.
typedef enum {
	QNEXTENSION_METHOD_ARGUMENT_METADATA_NONE,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT8,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT16,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT32,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT64,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT8,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT16,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT32,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT64,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_FLOAT,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_DOUBLE,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_CHAR16,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_CHAR32,
	QNEXTENSION_METHOD_ARGUMENT_METADATA_OBJECT_IS_REQUIRED,
} QNExtensionClassMethodArgumentMetadata;

// A property or argument description: the name and class name point to StringNames, the hint
// string to a String.
typedef struct {
	uint32_t type;
	QNExtensionStringNamePtr name;
	QNExtensionStringNamePtr class_name;
	uint32_t hint;
	QNExtensionStringPtr hint_string;
	uint32_t usage;
} QNExtensionPropertyInfo;

// A virtual method that an extension class declares; arguments and arguments_metadata point to
// argument_count entries each.
typedef struct {
	QNExtensionStringNamePtr name;
	uint32_t method_flags;
	QNExtensionPropertyInfo return_value;
	QNExtensionClassMethodArgumentMetadata return_value_metadata;
	uint32_t argument_count;
	QNExtensionPropertyInfo *arguments;
	QNExtensionClassMethodArgumentMetadata *arguments_metadata;
} QNExtensionClassVirtualMethodInfo;

// A method description that a script instance lists: arguments points to argument_count
// entries, default_arguments to default_argument_count consecutive variants.
typedef struct {
	QNExtensionStringNamePtr name;
	QNExtensionPropertyInfo return_value;
	uint32_t flags;
	int32_t id;
	uint32_t argument_count;
	QNExtensionPropertyInfo *arguments;
	uint32_t default_argument_count;
	QNExtensionVariantPtr default_arguments;
} QNExtensionMethodInfo;

// Script instances made by a library: every callback may be null and receives the library's
// instance data first.
typedef QNExtensionBool (*QNExtensionScriptInstanceSet)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionConstVariantPtr p_value);
typedef QNExtensionBool (*QNExtensionScriptInstanceGet)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret);
typedef const QNExtensionPropertyInfo *(*QNExtensionScriptInstanceGetPropertyList)(QNExtensionScriptInstanceDataPtr p_instance, uint32_t *r_count);
typedef void (*QNExtensionScriptInstanceFreePropertyList)(QNExtensionScriptInstanceDataPtr p_instance, const QNExtensionPropertyInfo *p_list);
typedef void (*QNExtensionScriptInstanceFreePropertyList2)(QNExtensionScriptInstanceDataPtr p_instance, const QNExtensionPropertyInfo *p_list, uint32_t p_count);
typedef QNExtensionBool (*QNExtensionScriptInstanceGetClassCategory)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionPropertyInfo *r_class_category);
typedef QNExtensionVariantType (*QNExtensionScriptInstanceGetPropertyType)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionBool *r_is_valid);
typedef QNExtensionBool (*QNExtensionScriptInstanceValidateProperty)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionPropertyInfo *p_property);
typedef QNExtensionBool (*QNExtensionScriptInstancePropertyCanRevert)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name);
typedef QNExtensionBool (*QNExtensionScriptInstancePropertyGetRevert)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionVariantPtr r_ret);
typedef QNExtensionObjectPtr (*QNExtensionScriptInstanceGetOwner)(QNExtensionScriptInstanceDataPtr p_instance);
typedef void (*QNExtensionScriptInstancePropertyStateAdd)(QNExtensionConstStringNamePtr p_name, QNExtensionConstVariantPtr p_value, void *p_userdata);
typedef void (*QNExtensionScriptInstanceGetPropertyState)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionScriptInstancePropertyStateAdd p_add_func, void *p_userdata);
typedef const QNExtensionMethodInfo *(*QNExtensionScriptInstanceGetMethodList)(QNExtensionScriptInstanceDataPtr p_instance, uint32_t *r_count);
typedef void (*QNExtensionScriptInstanceFreeMethodList)(QNExtensionScriptInstanceDataPtr p_instance, const QNExtensionMethodInfo *p_list);
typedef void (*QNExtensionScriptInstanceFreeMethodList2)(QNExtensionScriptInstanceDataPtr p_instance, const QNExtensionMethodInfo *p_list, uint32_t p_count);
typedef QNExtensionBool (*QNExtensionScriptInstanceHasMethod)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name);
typedef QNExtensionInt (*QNExtensionScriptInstanceGetMethodArgumentCount)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionConstStringNamePtr p_name, QNExtensionBool *r_is_valid);
typedef void (*QNExtensionScriptInstanceCall)(QNExtensionScriptInstanceDataPtr p_self, QNExtensionConstStringNamePtr p_method, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error);
typedef void (*QNExtensionScriptInstanceNotification)(QNExtensionScriptInstanceDataPtr p_instance, int32_t p_what);
typedef void (*QNExtensionScriptInstanceNotification2)(QNExtensionScriptInstanceDataPtr p_instance, int32_t p_what, QNExtensionBool p_reversed);
typedef void (*QNExtensionScriptInstanceToString)(QNExtensionScriptInstanceDataPtr p_instance, QNExtensionBool *r_is_valid, QNExtensionStringPtr r_out);
typedef void (*QNExtensionScriptInstanceRefCountIncremented)(QNExtensionScriptInstanceDataPtr p_instance);
typedef QNExtensionBool (*QNExtensionScriptInstanceRefCountDecremented)(QNExtensionScriptInstanceDataPtr p_instance);
typedef QNExtensionObjectPtr (*QNExtensionScriptInstanceGetScript)(QNExtensionScriptInstanceDataPtr p_instance);
typedef QNExtensionBool (*QNExtensionScriptInstanceIsPlaceholder)(QNExtensionScriptInstanceDataPtr p_instance);
typedef QNExtensionScriptLanguagePtr (*QNExtensionScriptInstanceGetLanguage)(QNExtensionScriptInstanceDataPtr p_instance);
typedef void (*QNExtensionScriptInstanceFree)(QNExtensionScriptInstanceDataPtr p_instance);

// The oldest record: no class category, no property validation, old-form frees and notification.
typedef struct {
	QNExtensionScriptInstanceSet set_func;
	QNExtensionScriptInstanceGet get_func;
	QNExtensionScriptInstanceGetPropertyList get_property_list_func;
	QNExtensionScriptInstanceFreePropertyList free_property_list_func;
	QNExtensionScriptInstancePropertyCanRevert property_can_revert_func;
	QNExtensionScriptInstancePropertyGetRevert property_get_revert_func;
	QNExtensionScriptInstanceGetOwner get_owner_func;
	QNExtensionScriptInstanceGetPropertyState get_property_state_func;
	QNExtensionScriptInstanceGetMethodList get_method_list_func;
	QNExtensionScriptInstanceFreeMethodList free_method_list_func;
	QNExtensionScriptInstanceGetPropertyType get_property_type_func;
	QNExtensionScriptInstanceHasMethod has_method_func;
	QNExtensionScriptInstanceCall call_func;
	QNExtensionScriptInstanceNotification notification_func;
	QNExtensionScriptInstanceToString to_string_func;
	QNExtensionScriptInstanceRefCountIncremented refcount_incremented_func;
	QNExtensionScriptInstanceRefCountDecremented refcount_decremented_func;
	QNExtensionScriptInstanceGetScript get_script_func;
	QNExtensionScriptInstanceIsPlaceholder is_placeholder_func;
	QNExtensionScriptInstanceSet set_fallback_func;
	QNExtensionScriptInstanceGet get_fallback_func;
	QNExtensionScriptInstanceGetLanguage get_language_func;
	QNExtensionScriptInstanceFree free_func;
} QNExtensionScriptInstanceInfo;

// Adds the class category and property validation; the notification already has its reversed flag.
typedef struct {
	QNExtensionScriptInstanceSet set_func;
	QNExtensionScriptInstanceGet get_func;
	QNExtensionScriptInstanceGetPropertyList get_property_list_func;
	QNExtensionScriptInstanceFreePropertyList free_property_list_func;
	QNExtensionScriptInstanceGetClassCategory get_class_category_func;
	QNExtensionScriptInstancePropertyCanRevert property_can_revert_func;
	QNExtensionScriptInstancePropertyGetRevert property_get_revert_func;
	QNExtensionScriptInstanceGetOwner get_owner_func;
	QNExtensionScriptInstanceGetPropertyState get_property_state_func;
	QNExtensionScriptInstanceGetMethodList get_method_list_func;
	QNExtensionScriptInstanceFreeMethodList free_method_list_func;
	QNExtensionScriptInstanceGetPropertyType get_property_type_func;
	QNExtensionScriptInstanceValidateProperty validate_property_func;
	QNExtensionScriptInstanceHasMethod has_method_func;
	QNExtensionScriptInstanceCall call_func;
	QNExtensionScriptInstanceNotification2 notification_func;
	QNExtensionScriptInstanceToString to_string_func;
	QNExtensionScriptInstanceRefCountIncremented refcount_incremented_func;
	QNExtensionScriptInstanceRefCountDecremented refcount_decremented_func;
	QNExtensionScriptInstanceGetScript get_script_func;
	QNExtensionScriptInstanceIsPlaceholder is_placeholder_func;
	QNExtensionScriptInstanceSet set_fallback_func;
	QNExtensionScriptInstanceGet get_fallback_func;
	QNExtensionScriptInstanceGetLanguage get_language_func;
	QNExtensionScriptInstanceFree free_func;
} QNExtensionScriptInstanceInfo2;

// The current record: list frees receive the count and method argument counts can be asked.
typedef struct {
	QNExtensionScriptInstanceSet set_func;
	QNExtensionScriptInstanceGet get_func;
	QNExtensionScriptInstanceGetPropertyList get_property_list_func;
	QNExtensionScriptInstanceFreePropertyList2 free_property_list_func;
	QNExtensionScriptInstanceGetClassCategory get_class_category_func;
	QNExtensionScriptInstancePropertyCanRevert property_can_revert_func;
	QNExtensionScriptInstancePropertyGetRevert property_get_revert_func;
	QNExtensionScriptInstanceGetOwner get_owner_func;
	QNExtensionScriptInstanceGetPropertyState get_property_state_func;
	QNExtensionScriptInstanceGetMethodList get_method_list_func;
	QNExtensionScriptInstanceFreeMethodList2 free_method_list_func;
	QNExtensionScriptInstanceGetPropertyType get_property_type_func;
	QNExtensionScriptInstanceValidateProperty validate_property_func;
	QNExtensionScriptInstanceHasMethod has_method_func;
	QNExtensionScriptInstanceGetMethodArgumentCount get_method_argument_count_func;
	QNExtensionScriptInstanceCall call_func;
	QNExtensionScriptInstanceNotification2 notification_func;
	QNExtensionScriptInstanceToString to_string_func;
	QNExtensionScriptInstanceRefCountIncremented refcount_incremented_func;
	QNExtensionScriptInstanceRefCountDecremented refcount_decremented_func;
	QNExtensionScriptInstanceGetScript get_script_func;
	QNExtensionScriptInstanceIsPlaceholder is_placeholder_func;
	QNExtensionScriptInstanceSet set_fallback_func;
	QNExtensionScriptInstanceGet get_fallback_func;
	QNExtensionScriptInstanceGetLanguage get_language_func;
	QNExtensionScriptInstanceFree free_func;
} QNExtensionScriptInstanceInfo3;

// Custom callables made by a library: the callbacks receive the callable's userdata; only
// call_func must be given.
typedef void (*QNExtensionCallableCustomCall)(void *p_callable_userdata, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error);
typedef QNExtensionBool (*QNExtensionCallableCustomIsValid)(void *p_callable_userdata);
typedef void (*QNExtensionCallableCustomFree)(void *p_callable_userdata);
typedef uint32_t (*QNExtensionCallableCustomHash)(void *p_callable_userdata);
typedef QNExtensionBool (*QNExtensionCallableCustomEqual)(void *p_callable_userdata_a, void *p_callable_userdata_b);
typedef QNExtensionBool (*QNExtensionCallableCustomLessThan)(void *p_callable_userdata_a, void *p_callable_userdata_b);
typedef void (*QNExtensionCallableCustomToString)(void *p_callable_userdata, QNExtensionBool *r_is_valid, QNExtensionStringPtr r_out);
typedef QNExtensionInt (*QNExtensionCallableCustomGetArgumentCount)(void *p_callable_userdata, QNExtensionBool *r_is_valid);

typedef struct {
	void *callable_userdata;
	void *token;
	QNObjectInstanceID object_id;
	QNExtensionCallableCustomCall call_func;
	QNExtensionCallableCustomIsValid is_valid_func;
	QNExtensionCallableCustomFree free_func;
	QNExtensionCallableCustomHash hash_func;
	QNExtensionCallableCustomEqual equal_func;
	QNExtensionCallableCustomLessThan less_than_func;
	QNExtensionCallableCustomToString to_string_func;
} QNExtensionCallableCustomInfo;

typedef struct {
	void *callable_userdata;
	void *token;
	QNObjectInstanceID object_id;
	QNExtensionCallableCustomCall call_func;
	QNExtensionCallableCustomIsValid is_valid_func;
	QNExtensionCallableCustomFree free_func;
	QNExtensionCallableCustomHash hash_func;
	QNExtensionCallableCustomEqual equal_func;
	QNExtensionCallableCustomLessThan less_than_func;
	QNExtensionCallableCustomToString to_string_func;
	QNExtensionCallableCustomGetArgumentCount get_argument_count_func;
} QNExtensionCallableCustomInfo2;
