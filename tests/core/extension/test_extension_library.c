/* A native extension for the extension tests. It records what the engine asks of it so the tests
 * can read it back through the exported functions below, and at the scene level it registers the
 * class TestExtensionCounter (parent Object): an integer "value" property with its setter and
 * getter, a method "add" answering value + argument, the constant ANSWER = 42 and the signal
 * "value_changed". */
#include "test_extension_abi.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char event_log[512];
static int startup_count;
static int frame_count;
static int shutdown_count;

static QNExtensionClassLibraryPtr library_token;
static QNExtensionInterfaceStringNameNewWithLatin1Chars string_name_new;
static QNExtensionPtrDestructor string_name_destroy;
static QNExtensionVariantFromTypeConstructorFunc variant_from_int;
static QNExtensionTypeFromVariantConstructorFunc int_from_variant;
static QNExtensionInterfaceVariantGetType variant_get_type;
static QNExtensionInterfaceClassdbConstructObject construct_object;
static QNExtensionInterfaceObjectSetInstance object_set_instance;
static QNExtensionInterfaceClassdbRegisterExtensionClass5 register_class;
static QNExtensionInterfaceClassdbRegisterExtensionClassMethod register_method;
static QNExtensionInterfaceClassdbRegisterExtensionClassIntegerConstant register_constant;
static QNExtensionInterfaceClassdbRegisterExtensionClassProperty register_property;
static QNExtensionInterfaceClassdbRegisterExtensionClassSignal register_signal;
static QNExtensionInterfaceClassdbUnregisterExtensionClass unregister_class;
static QNExtensionInterfaceRegisterMainLoopCallbacks register_main_loop_callbacks;
typedef QNExtensionObjectPtr (*QNExtensionInterfaceGlobalGetSingleton)(QNExtensionConstStringNamePtr p_name);
typedef void *(*QNExtensionInterfaceClassdbGetClassTag)(QNExtensionConstStringNamePtr p_classname);
static QNExtensionInterfaceGlobalGetSingleton global_get_singleton;
static QNExtensionInterfaceClassdbGetClassTag classdb_get_class_tag;
/* The names of QUARN_TEST_EXTENSION_SERVERS that had no registered class or no engine singleton
 * when the main loop started. */
static char missing_classes[1024];
static char missing_singletons[1024];

/* The names the class uses, made when the class is registered and released with it. */
enum {
	NAME_CLASS,
	NAME_PARENT,
	NAME_GET_VALUE,
	NAME_SET_VALUE,
	NAME_ADD,
	NAME_VALUE,
	NAME_AMOUNT,
	NAME_EMPTY,
	NAME_ANSWER,
	NAME_VALUE_CHANGED,
	NAME_COUNT
};
static const char *const name_texts[NAME_COUNT] = { "TestExtensionCounter", "Object", "get_value", "set_value", "add", "value", "amount", "", "ANSWER", "value_changed" };
static TestStringName names[NAME_COUNT];

typedef struct {
	int64_t value;
} Counter;

enum {
	METHOD_GET_VALUE,
	METHOD_SET_VALUE,
	METHOD_ADD
};

static void log_event(const char *p_text) {
	strncat(event_log, p_text, sizeof(event_log) - strlen(event_log) - 1);
}

static QNExtensionObjectPtr create_counter(void *p_class_userdata, QNExtensionBool p_notify_postinitialize) {
	QNExtensionObjectPtr object = construct_object(&names[NAME_PARENT]);
	Counter *counter = (Counter *)calloc(1, sizeof(Counter));
	(void)p_class_userdata;
	(void)p_notify_postinitialize;
	object_set_instance(object, &names[NAME_CLASS], counter);
	return object;
}

static void free_counter(void *p_class_userdata, QNExtensionClassInstancePtr p_instance) {
	(void)p_class_userdata;
	free(p_instance);
}

/* The one body of all three methods; p_argument is read only by those that take one. */
static int64_t run_method(intptr_t p_method, Counter *p_counter, int64_t p_argument) {
	switch (p_method) {
		case METHOD_SET_VALUE:
			p_counter->value = p_argument;
			return 0;
		case METHOD_ADD:
			return p_counter->value + p_argument;
		default:
			return p_counter->value;
	}
}

static void call_method(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error) {
	const intptr_t method = (intptr_t)p_method_userdata;
	const QNExtensionInt expected = method == METHOD_GET_VALUE ? 0 : 1;
	int64_t argument = 0;
	int64_t result;
	if (p_argument_count != expected) {
		r_error->error = p_argument_count < expected ? QNEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS : QNEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error->expected = (int32_t)expected;
		return;
	}
	if (expected == 1) {
		if (variant_get_type(p_args[0]) != QNEXTENSION_VARIANT_TYPE_INT) {
			r_error->error = QNEXTENSION_CALL_ERROR_INVALID_ARGUMENT;
			r_error->argument = 0;
			r_error->expected = QNEXTENSION_VARIANT_TYPE_INT;
			return;
		}
		int_from_variant(&argument, (void *)p_args[0]);
	}
	result = run_method(method, (Counter *)p_instance, argument);
	if (method != METHOD_SET_VALUE) {
		variant_from_int(r_return, &result);
	}
}

static void ptrcall_method(void *p_method_userdata, QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
	const intptr_t method = (intptr_t)p_method_userdata;
	const int64_t argument = method == METHOD_GET_VALUE ? 0 : *(const int64_t *)p_args[0];
	const int64_t result = run_method(method, (Counter *)p_instance, argument);
	if (method != METHOD_SET_VALUE) {
		*(int64_t *)r_ret = result;
	}
}

static QNExtensionPropertyInfo int_property(int p_name) {
	QNExtensionPropertyInfo info;
	memset(&info, 0, sizeof(info));
	info.type = QNEXTENSION_VARIANT_TYPE_INT;
	info.name = &names[p_name];
	info.class_name = &names[NAME_EMPTY];
	info.usage = 6;
	return info;
}

static void add_method(int p_name, intptr_t p_method, int p_argument_name, QNExtensionBool p_returns) {
	QNExtensionPropertyInfo return_info = int_property(NAME_VALUE);
	QNExtensionPropertyInfo argument_info = int_property(p_argument_name >= 0 ? p_argument_name : NAME_AMOUNT);
	int metadata = 0;
	QNExtensionClassMethodInfo info;
	memset(&info, 0, sizeof(info));
	info.name = &names[p_name];
	info.method_userdata = (void *)p_method;
	info.call_func = call_method;
	info.ptrcall_func = ptrcall_method;
	info.method_flags = 1;
	info.has_return_value = p_returns;
	info.return_value_info = &return_info;
	info.argument_count = p_argument_name >= 0 ? 1 : 0;
	info.arguments_info = &argument_info;
	info.arguments_metadata = &metadata;
	register_method(library_token, &names[NAME_CLASS], &info);
}

static void register_counter(void) {
	QNExtensionClassCreationInfo5 info;
	QNExtensionPropertyInfo value = int_property(NAME_VALUE);
	int i;
	for (i = 0; i < NAME_COUNT; i++) {
		string_name_new(&names[i], name_texts[i], 0);
	}
	memset(&info, 0, sizeof(info));
	info.is_exposed = 1;
	info.create_instance_func = create_counter;
	info.free_instance_func = free_counter;
	register_class(library_token, &names[NAME_CLASS], &names[NAME_PARENT], &info);
	add_method(NAME_GET_VALUE, METHOD_GET_VALUE, -1, 1);
	add_method(NAME_SET_VALUE, METHOD_SET_VALUE, NAME_VALUE, 0);
	add_method(NAME_ADD, METHOD_ADD, NAME_AMOUNT, 1);
	register_constant(library_token, &names[NAME_CLASS], &names[NAME_EMPTY], &names[NAME_ANSWER], 42, 0);
	register_property(library_token, &names[NAME_CLASS], &value, &names[NAME_SET_VALUE], &names[NAME_GET_VALUE]);
	register_signal(library_token, &names[NAME_CLASS], &names[NAME_VALUE_CHANGED], &value, 1);
}

static void unregister_counter(void) {
	int i;
	unregister_class(library_token, &names[NAME_CLASS]);
	for (i = 0; i < NAME_COUNT; i++) {
		string_name_destroy(&names[i]);
	}
}

static void on_initialize(void *p_userdata, QNExtensionInitializationLevel p_level) {
	char text[16];
	(void)p_userdata;
	snprintf(text, sizeof(text), "init%d ", (int)p_level);
	log_event(text);
	if (p_level == QNEXTENSION_INITIALIZATION_SCENE) {
		register_counter();
	}
}

/* A program run by a test cannot be asked for the counters, so at the last level it leaves them
 * in the file named by QUARN_TEST_EXTENSION_COUNTS, when that is set. */
static void write_counts(void) {
	const char *path = getenv("QUARN_TEST_EXTENSION_COUNTS");
	FILE *file;
	if (!path || !*path) {
		return;
	}
	file = fopen(path, "w");
	if (!file) {
		return;
	}
	fprintf(file, "startup=%d frame=%d shutdown=%d\nmissing_classes=%s\nmissing_singletons=%s\n", startup_count, frame_count, shutdown_count, missing_classes, missing_singletons);
	fclose(file);
}

static void on_deinitialize(void *p_userdata, QNExtensionInitializationLevel p_level) {
	char text[16];
	(void)p_userdata;
	snprintf(text, sizeof(text), "deinit%d ", (int)p_level);
	log_event(text);
	if (p_level == QNEXTENSION_INITIALIZATION_SCENE) {
		unregister_counter();
	}
	if (p_level == QNEXTENSION_INITIALIZATION_CORE) {
		write_counts();
	}
}

static void append_name(char *r_list, size_t p_size, const char *p_name) {
	if (*r_list) {
		strncat(r_list, ",", p_size - strlen(r_list) - 1);
	}
	strncat(r_list, p_name, p_size - strlen(r_list) - 1);
}

/* Every server is up and published by the time the main loop starts. */
static void check_servers(void) {
	const char *list = getenv("QUARN_TEST_EXTENSION_SERVERS");
	while (list && *list) {
		const char *comma = strchr(list, ',');
		const size_t length = comma ? (size_t)(comma - list) : strlen(list);
		char name[128];
		TestStringName string_name;
		snprintf(name, sizeof(name), "%.*s", (int)length, list);
		list = comma ? comma + 1 : NULL;
		string_name_new(&string_name, name, 0);
		if (!classdb_get_class_tag(&string_name)) {
			append_name(missing_classes, sizeof(missing_classes), name);
		}
		if (!global_get_singleton(&string_name)) {
			append_name(missing_singletons, sizeof(missing_singletons), name);
		}
		string_name_destroy(&string_name);
	}
}

static void on_startup(void) {
	startup_count++;
	check_servers();
}

static void on_frame(void) {
	frame_count++;
}

static void on_shutdown(void) {
	shutdown_count++;
}

QNExtensionBool test_extension_entry(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *r_initialization) {
	static const QNExtensionMainLoopCallbacks main_loop = { on_startup, on_shutdown, on_frame };
	QNExtensionQuarnVersion2 version;
	char text[64];
	QNExtensionInterfaceGetQuarnVersion2 get_version = (QNExtensionInterfaceGetQuarnVersion2)p_get_proc_address("get_quarn_version2");
	if (!get_version) {
		return 0;
	}
	get_version(&version);
	snprintf(text, sizeof(text), "entry%06x ", (unsigned)version.hex);
	log_event(text);

	library_token = p_library;
	string_name_new = (QNExtensionInterfaceStringNameNewWithLatin1Chars)p_get_proc_address("string_name_new_with_latin1_chars");
	string_name_destroy = ((QNExtensionInterfaceVariantGetPtrDestructor)p_get_proc_address("variant_get_ptr_destructor"))(QNEXTENSION_VARIANT_TYPE_STRING_NAME);
	variant_from_int = ((QNExtensionInterfaceGetVariantFromTypeConstructor)p_get_proc_address("get_variant_from_type_constructor"))(QNEXTENSION_VARIANT_TYPE_INT);
	int_from_variant = ((QNExtensionInterfaceGetVariantToTypeConstructor)p_get_proc_address("get_variant_to_type_constructor"))(QNEXTENSION_VARIANT_TYPE_INT);
	variant_get_type = (QNExtensionInterfaceVariantGetType)p_get_proc_address("variant_get_type");
	construct_object = (QNExtensionInterfaceClassdbConstructObject)p_get_proc_address("classdb_construct_object");
	object_set_instance = (QNExtensionInterfaceObjectSetInstance)p_get_proc_address("object_set_instance");
	register_class = (QNExtensionInterfaceClassdbRegisterExtensionClass5)p_get_proc_address("classdb_register_extension_class5");
	register_method = (QNExtensionInterfaceClassdbRegisterExtensionClassMethod)p_get_proc_address("classdb_register_extension_class_method");
	register_constant = (QNExtensionInterfaceClassdbRegisterExtensionClassIntegerConstant)p_get_proc_address("classdb_register_extension_class_integer_constant");
	register_property = (QNExtensionInterfaceClassdbRegisterExtensionClassProperty)p_get_proc_address("classdb_register_extension_class_property");
	register_signal = (QNExtensionInterfaceClassdbRegisterExtensionClassSignal)p_get_proc_address("classdb_register_extension_class_signal");
	unregister_class = (QNExtensionInterfaceClassdbUnregisterExtensionClass)p_get_proc_address("classdb_unregister_extension_class");
	register_main_loop_callbacks = (QNExtensionInterfaceRegisterMainLoopCallbacks)p_get_proc_address("register_main_loop_callbacks");
	global_get_singleton = (QNExtensionInterfaceGlobalGetSingleton)p_get_proc_address("global_get_singleton");
	classdb_get_class_tag = (QNExtensionInterfaceClassdbGetClassTag)p_get_proc_address("classdb_get_class_tag");
	register_main_loop_callbacks(p_library, &main_loop);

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

/* Forgets the log and the main-loop counts. */
void test_extension_clear_log(void) {
	event_log[0] = 0;
	startup_count = 0;
	frame_count = 0;
	shutdown_count = 0;
	missing_classes[0] = 0;
	missing_singletons[0] = 0;
}

/* How often the manager called the main-loop callbacks: startup, frame, shutdown. */
int test_extension_startup_count(void) {
	return startup_count;
}

int test_extension_frame_count(void) {
	return frame_count;
}

int test_extension_shutdown_count(void) {
	return shutdown_count;
}
