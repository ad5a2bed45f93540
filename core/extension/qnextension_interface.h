// The C types through which native extension libraries describe their classes, properties and virtual methods.
#pragma once

#include <cstdint>

// Engine values cross the interface as opaque addresses of the engine's own objects.
typedef void *QNExtensionClassInstancePtr;
typedef void *QNExtensionObjectPtr;
typedef void *QNExtensionStringNamePtr;
typedef const void *QNExtensionConstStringNamePtr;
typedef void *QNExtensionStringPtr;
typedef void *QNExtensionVariantPtr;
typedef const void *QNExtensionConstVariantPtr;
typedef void *QNExtensionTypePtr;
typedef const void *QNExtensionConstTypePtr;
typedef uint8_t QNExtensionBool;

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
