/* The C types of the extension interface that the test library uses, as a library written in C
 * sees them: nothing of the engine is included. */
#ifndef TEST_EXTENSION_ABI_H
#define TEST_EXTENSION_ABI_H

#include <stdint.h>

typedef uint8_t QNExtensionBool;
typedef int64_t QNExtensionInt;
typedef void *QNExtensionClassLibraryPtr;
typedef void *QNExtensionClassInstancePtr;
typedef void *QNExtensionObjectPtr;
typedef void *QNExtensionVariantPtr;
typedef const void *QNExtensionConstVariantPtr;
typedef void *QNExtensionStringNamePtr;
typedef const void *QNExtensionConstStringNamePtr;
typedef void *QNExtensionTypePtr;
typedef const void *QNExtensionConstTypePtr;
typedef void (*QNExtensionInterfaceFunctionPtr)(void);
typedef QNExtensionInterfaceFunctionPtr (*QNExtensionInterfaceGetProcAddress)(const char *p_function_name);

/* Engine values the library keeps in its own storage: a string name is one pointer. */
typedef struct {
	void *opaque;
} TestStringName;

typedef enum {
	QNEXTENSION_VARIANT_TYPE_NIL = 0,
	QNEXTENSION_VARIANT_TYPE_INT = 2,
	QNEXTENSION_VARIANT_TYPE_STRING_NAME = 21
} QNExtensionVariantType;

typedef enum {
	QNEXTENSION_CALL_OK,
	QNEXTENSION_CALL_ERROR_INVALID_METHOD,
	QNEXTENSION_CALL_ERROR_INVALID_ARGUMENT,
	QNEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS,
	QNEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS
} QNExtensionCallErrorType;

typedef struct {
	QNExtensionCallErrorType error;
	int32_t argument;
	int32_t expected;
} QNExtensionCallError;

typedef enum {
	QNEXTENSION_INITIALIZATION_CORE,
	QNEXTENSION_INITIALIZATION_SERVERS,
	QNEXTENSION_INITIALIZATION_SCENE,
	QNEXTENSION_INITIALIZATION_EDITOR,
	QNEXTENSION_MAX_INITIALIZATION_LEVEL
} QNExtensionInitializationLevel;

typedef struct {
	QNExtensionInitializationLevel minimum_initialization_level;
	void *userdata;
	void (*initialize)(void *p_userdata, QNExtensionInitializationLevel p_level);
	void (*deinitialize)(void *p_userdata, QNExtensionInitializationLevel p_level);
} QNExtensionInitialization;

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

typedef struct {
	uint32_t type;
	QNExtensionStringNamePtr name;
	QNExtensionStringNamePtr class_name;
	uint32_t hint;
	void *hint_string;
	uint32_t usage;
} QNExtensionPropertyInfo;

typedef void (*QNExtensionClassMethodCall)(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error);
typedef void (*QNExtensionClassMethodPtrCall)(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);

typedef struct {
	QNExtensionStringNamePtr name;
	void *method_userdata;
	QNExtensionClassMethodCall call_func;
	QNExtensionClassMethodPtrCall ptrcall_func;
	uint32_t method_flags;
	QNExtensionBool has_return_value;
	QNExtensionPropertyInfo *return_value_info;
	int return_value_metadata;
	uint32_t argument_count;
	QNExtensionPropertyInfo *arguments_info;
	int *arguments_metadata;
	uint32_t default_argument_count;
	QNExtensionVariantPtr *default_arguments;
} QNExtensionClassMethodInfo;

typedef void (*TestCallback)(void);

/* The newest class-creation record; the library leaves every callback it does not need null. */
typedef struct {
	QNExtensionBool is_virtual;
	QNExtensionBool is_abstract;
	QNExtensionBool is_exposed;
	QNExtensionBool is_runtime;
	const void *icon_path;
	TestCallback set_func;
	TestCallback get_func;
	TestCallback get_property_list_func;
	TestCallback free_property_list_func;
	TestCallback property_can_revert_func;
	TestCallback property_get_revert_func;
	TestCallback validate_property_func;
	TestCallback notification_func;
	TestCallback to_string_func;
	TestCallback reference_func;
	TestCallback unreference_func;
	QNExtensionObjectPtr (*create_instance_func)(void *p_class_userdata, QNExtensionBool p_notify_postinitialize);
	void (*free_instance_func)(void *p_class_userdata, QNExtensionClassInstancePtr p_instance);
	TestCallback recreate_instance_func;
	TestCallback get_virtual_func;
	TestCallback get_virtual_call_data_func;
	TestCallback call_virtual_with_data_func;
	void *class_userdata;
} QNExtensionClassCreationInfo5;

typedef struct {
	void (*startup_func)(void);
	void (*shutdown_func)(void);
	void (*frame_func)(void);
} QNExtensionMainLoopCallbacks;

typedef void (*QNExtensionInterfaceGetQuarnVersion2)(QNExtensionQuarnVersion2 *r_quarn_version);
typedef void (*QNExtensionInterfaceStringNameNewWithLatin1Chars)(void *r_dest, const char *p_contents, QNExtensionBool p_is_static);
typedef void (*QNExtensionPtrDestructor)(void *p_base);
typedef QNExtensionPtrDestructor (*QNExtensionInterfaceVariantGetPtrDestructor)(QNExtensionVariantType p_type);
typedef void (*QNExtensionVariantFromTypeConstructorFunc)(void *r_variant, void *p_value);
typedef QNExtensionVariantFromTypeConstructorFunc (*QNExtensionInterfaceGetVariantFromTypeConstructor)(QNExtensionVariantType p_type);
typedef void (*QNExtensionTypeFromVariantConstructorFunc)(void *r_value, void *p_variant);
typedef QNExtensionTypeFromVariantConstructorFunc (*QNExtensionInterfaceGetVariantToTypeConstructor)(QNExtensionVariantType p_type);
typedef QNExtensionVariantType (*QNExtensionInterfaceVariantGetType)(QNExtensionConstVariantPtr p_self);
typedef QNExtensionObjectPtr (*QNExtensionInterfaceClassdbConstructObject)(QNExtensionConstStringNamePtr p_classname);
typedef void (*QNExtensionInterfaceObjectSetInstance)(QNExtensionObjectPtr p_o, QNExtensionConstStringNamePtr p_classname, QNExtensionClassInstancePtr p_instance);
typedef void (*QNExtensionInterfaceClassdbRegisterExtensionClass5)(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_parent_class_name, const QNExtensionClassCreationInfo5 *p_extension_funcs);
typedef void (*QNExtensionInterfaceClassdbRegisterExtensionClassMethod)(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionClassMethodInfo *p_method_info);
typedef void (*QNExtensionInterfaceClassdbRegisterExtensionClassIntegerConstant)(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_enum_name, QNExtensionConstStringNamePtr p_constant_name, QNExtensionInt p_constant_value, QNExtensionBool p_is_bitfield);
typedef void (*QNExtensionInterfaceClassdbRegisterExtensionClassProperty)(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, const QNExtensionPropertyInfo *p_info, QNExtensionConstStringNamePtr p_setter, QNExtensionConstStringNamePtr p_getter);
typedef void (*QNExtensionInterfaceClassdbRegisterExtensionClassSignal)(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstStringNamePtr p_signal_name, const QNExtensionPropertyInfo *p_argument_info, QNExtensionInt p_argument_count);
typedef void (*QNExtensionInterfaceClassdbUnregisterExtensionClass)(QNExtensionClassLibraryPtr p_library, QNExtensionConstStringNamePtr p_class_name);
typedef void (*QNExtensionInterfaceRegisterMainLoopCallbacks)(QNExtensionClassLibraryPtr p_library, const QNExtensionMainLoopCallbacks *p_callbacks);

#endif
