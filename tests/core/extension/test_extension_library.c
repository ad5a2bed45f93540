/* A native extension for the extension tests: it records what the engine asks of it so the tests
 * can read it back through test_extension_log. */
#include "test_extension_abi.h"

#include <stdio.h>
#include <string.h>

static char event_log[512];

static void log_event(const char *p_text) {
	strncat(event_log, p_text, sizeof(event_log) - strlen(event_log) - 1);
}

static void on_initialize(void *p_userdata, QNExtensionInitializationLevel p_level) {
	char text[16];
	(void)p_userdata;
	snprintf(text, sizeof(text), "init%d ", (int)p_level);
	log_event(text);
}

static void on_deinitialize(void *p_userdata, QNExtensionInitializationLevel p_level) {
	char text[16];
	(void)p_userdata;
	snprintf(text, sizeof(text), "deinit%d ", (int)p_level);
	log_event(text);
}

QNExtensionBool test_extension_entry(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *r_initialization) {
	QNExtensionQuarnVersion2 version;
	char text[64];
	QNExtensionInterfaceGetQuarnVersion2 get_version = (QNExtensionInterfaceGetQuarnVersion2)p_get_proc_address("get_quarn_version2");
	(void)p_library;
	if (!get_version) {
		return 0;
	}
	get_version(&version);
	snprintf(text, sizeof(text), "entry%06x ", (unsigned)version.hex);
	log_event(text);
	r_initialization->minimum_initialization_level = QNEXTENSION_INITIALIZATION_CORE;
	r_initialization->userdata = NULL;
	r_initialization->initialize = on_initialize;
	r_initialization->deinitialize = on_deinitialize;
	return 1;
}

QNExtensionBool test_extension_refusing_entry(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *r_initialization) {
	(void)p_get_proc_address;
	(void)p_library;
	(void)r_initialization;
	return 0;
}

const char *test_extension_log(void) {
	return event_log;
}

void test_extension_clear_log(void) {
	event_log[0] = 0;
}
