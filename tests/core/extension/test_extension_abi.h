/* The C types of the extension interface that the test library uses, as a library written in C
 * sees them: nothing of the engine is included. */
#ifndef TEST_EXTENSION_ABI_H
#define TEST_EXTENSION_ABI_H

#include <stdint.h>

typedef uint8_t QNExtensionBool;
typedef void *QNExtensionClassLibraryPtr;
typedef void (*QNExtensionInterfaceFunctionPtr)(void);
typedef QNExtensionInterfaceFunctionPtr (*QNExtensionInterfaceGetProcAddress)(const char *p_function_name);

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

typedef void (*QNExtensionInterfaceGetQuarnVersion2)(QNExtensionQuarnVersion2 *r_quarn_version);

#endif
