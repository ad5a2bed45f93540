// Tests for the interface function table and the version, memory, printing, variant and string
// functions that libraries fetch from it.
#include "core/extension/qnextension.h"
#include "core/object/class_db.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

class QNExtensionInterfaceTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		QNExtension::initialize_qnextensions();
	}
	void TearDown() override {
		QNExtension::finalize_qnextensions();
		VariantRegistryTest::TearDown();
	}

	template <typename F>
	F fetch(const char *p_name) {
		return reinterpret_cast<F>(qnextension_get_proc_address(p_name));
	}
};

TEST_F(QNExtensionInterfaceTest, TableLookupsAndDuplicates) {
	ReportCapture capture;
	EXPECT_EQ(qnextension_get_proc_address("Variant_call"), nullptr);
	capture.expect_one("get_interface_function", "core/extension/qnextension.cpp", "Parameter \"function\" is null.", "Attempt to get non-existent interface function: 'Variant_call'.");
	EXPECT_EQ(qnextension_get_proc_address(""), nullptr);
	capture.expect_one("get_interface_function", "core/extension/qnextension.cpp", "Parameter \"function\" is null.", "Attempt to get non-existent interface function: ''.");

	const QNExtensionInterfaceFunctionPtr first = qnextension_get_proc_address("mem_alloc");
	ASSERT_NE(first, nullptr);
	QNExtension::register_interface_function("mem_alloc", (QNExtensionInterfaceFunctionPtr)&qnextension_setup_interface);
	capture.expect_one("register_interface_function", "core/extension/qnextension.cpp", "Condition \"qnextension_interface_functions.has(p_function_name)\" is true.", "Attempt to register interface function 'mem_alloc', which appears to be already registered.");
	EXPECT_EQ(qnextension_get_proc_address("mem_alloc"), first);

	QNExtension::finalize_qnextensions();
	EXPECT_EQ(qnextension_get_proc_address("mem_alloc"), nullptr);
	capture.take();
	QNExtension::initialize_qnextensions();
}

// Every name the engine offers resolves, and the table holds nothing else.
TEST_F(QNExtensionInterfaceTest, TableHoldsExactlyTheOfferedNames) {
	const char *const offered[] = {
		"get_quarn_version",
		"get_quarn_version2",
		"mem_alloc",
		"mem_realloc",
		"mem_free",
		"mem_alloc2",
		"mem_realloc2",
		"mem_free2",
		"print_error",
		"print_error_with_message",
		"print_warning",
		"print_warning_with_message",
		"print_script_error",
		"print_script_error_with_message",
		"get_native_struct_size",
		"variant_new_copy",
		"variant_new_nil",
		"variant_destroy",
		"variant_call",
		"variant_call_static",
		"variant_evaluate",
		"variant_set",
		"variant_set_named",
		"variant_set_keyed",
		"variant_set_indexed",
		"variant_get",
		"variant_get_named",
		"variant_get_keyed",
		"variant_get_indexed",
		"variant_iter_init",
		"variant_iter_next",
		"variant_iter_get",
		"variant_hash",
		"variant_recursive_hash",
		"variant_hash_compare",
		"variant_booleanize",
		"variant_duplicate",
		"variant_stringify",
		"variant_get_type",
		"variant_has_method",
		"variant_has_member",
		"variant_has_key",
		"variant_get_object_instance_id",
		"variant_get_type_name",
		"variant_can_convert",
		"variant_can_convert_strict",
		"get_variant_from_type_constructor",
		"get_variant_to_type_constructor",
		"variant_get_ptr_internal_getter",
		"variant_get_ptr_operator_evaluator",
		"variant_get_ptr_builtin_method",
		"variant_get_ptr_constructor",
		"variant_get_ptr_destructor",
		"variant_construct",
		"variant_get_ptr_setter",
		"variant_get_ptr_getter",
		"variant_get_ptr_indexed_setter",
		"variant_get_ptr_indexed_getter",
		"variant_get_ptr_keyed_setter",
		"variant_get_ptr_keyed_getter",
		"variant_get_ptr_keyed_checker",
		"variant_get_constant_value",
		"variant_get_ptr_utility_function",
		"string_new_with_latin1_chars",
		"string_new_with_utf8_chars",
		"string_new_with_utf16_chars",
		"string_new_with_utf32_chars",
		"string_new_with_wide_chars",
		"string_new_with_latin1_chars_and_len",
		"string_new_with_utf8_chars_and_len",
		"string_new_with_utf8_chars_and_len2",
		"string_new_with_utf16_chars_and_len",
		"string_new_with_utf16_chars_and_len2",
		"string_new_with_utf32_chars_and_len",
		"string_new_with_wide_chars_and_len",
		"string_to_latin1_chars",
		"string_to_utf8_chars",
		"string_to_utf16_chars",
		"string_to_utf32_chars",
		"string_to_wide_chars",
		"string_operator_index",
		"string_operator_index_const",
		"string_operator_plus_eq_string",
		"string_operator_plus_eq_char",
		"string_operator_plus_eq_cstr",
		"string_operator_plus_eq_wcstr",
		"string_operator_plus_eq_c32str",
		"string_resize",
		"string_name_new_with_latin1_chars",
		"string_name_new_with_utf8_chars",
		"string_name_new_with_utf8_chars_and_len",
		"xml_parser_open_buffer",
		"file_access_store_buffer",
		"file_access_get_buffer",
		"worker_thread_pool_add_native_group_task",
		"worker_thread_pool_add_native_task",
		"packed_byte_array_operator_index",
		"packed_byte_array_operator_index_const",
		"packed_color_array_operator_index",
		"packed_color_array_operator_index_const",
		"packed_float32_array_operator_index",
		"packed_float32_array_operator_index_const",
		"packed_float64_array_operator_index",
		"packed_float64_array_operator_index_const",
		"packed_int32_array_operator_index",
		"packed_int32_array_operator_index_const",
		"packed_int64_array_operator_index",
		"packed_int64_array_operator_index_const",
		"packed_string_array_operator_index",
		"packed_string_array_operator_index_const",
		"packed_vector2_array_operator_index",
		"packed_vector2_array_operator_index_const",
		"packed_vector3_array_operator_index",
		"packed_vector3_array_operator_index_const",
		"packed_vector4_array_operator_index",
		"packed_vector4_array_operator_index_const",
		"array_operator_index",
		"array_operator_index_const",
		"array_ref",
		"array_set_typed",
		"dictionary_operator_index",
		"dictionary_operator_index_const",
		"dictionary_set_typed",
		"object_method_bind_call",
		"object_method_bind_ptrcall",
		"object_destroy",
		"global_get_singleton",
		"object_get_instance_binding",
		"object_set_instance_binding",
		"object_free_instance_binding",
		"object_set_instance",
		"object_get_class_name",
		"object_cast_to",
		"object_get_instance_from_id",
		"object_get_instance_id",
		"object_has_script_method",
		"object_call_script_method",
		"ref_get_object",
		"ref_set_object",
		"script_instance_create",
		"script_instance_create2",
		"script_instance_create3",
		"placeholder_script_instance_create",
		"placeholder_script_instance_update",
		"object_get_script_instance",
		"object_set_script_instance",
		"callable_custom_create",
		"callable_custom_create2",
		"callable_custom_get_userdata",
		"classdb_construct_object",
		"classdb_construct_object2",
		"classdb_get_method_bind",
		"classdb_get_class_tag",
		"editor_add_plugin",
		"editor_remove_plugin",
		"editor_help_load_xml_from_utf8_chars",
		"editor_help_load_xml_from_utf8_chars_and_len",
		"image_ptrw",
		"image_ptr",
		"classdb_register_extension_class",
		"classdb_register_extension_class2",
		"classdb_register_extension_class3",
		"classdb_register_extension_class4",
		"classdb_register_extension_class5",
		"classdb_register_extension_class_method",
		"classdb_register_extension_class_virtual_method",
		"classdb_register_extension_class_integer_constant",
		"classdb_register_extension_class_property",
		"classdb_register_extension_class_property_indexed",
		"classdb_register_extension_class_property_group",
		"classdb_register_extension_class_property_subgroup",
		"classdb_register_extension_class_signal",
		"classdb_unregister_extension_class",
		"get_library_path",
		"editor_register_get_classes_used_callback",
		"register_main_loop_callbacks",
	};
	ReportCapture capture;
	for (const char *name : offered) {
		EXPECT_NE(qnextension_get_proc_address(name), nullptr) << name;
	}
	capture.expect_none();
	EXPECT_EQ(QNExtension::interface_functions().size(), std::size(offered));
}

TEST_F(QNExtensionInterfaceTest, VersionMemoryAndNativeStructs) {
	QNExtensionQuarnVersion2 version = {};
	fetch<void (*)(QNExtensionQuarnVersion2 *)>("get_quarn_version2")(&version);
	EXPECT_EQ(version.hex, 0x040603u);
	EXPECT_STREQ(version.string, "Quarn Engine v4.6.3.stable.official");
	EXPECT_STREQ(version.status, "stable");

	auto alloc2 = fetch<void *(*)(size_t, QNExtensionBool)>("mem_alloc2");
	auto realloc2 = fetch<void *(*)(void *, size_t, QNExtensionBool)>("mem_realloc2");
	auto free2 = fetch<void (*)(void *, QNExtensionBool)>("mem_free2");
	void *block = alloc2(16, 1);
	ASSERT_NE(block, nullptr);
	memset(block, 7, 16);
	block = realloc2(block, 64, 1);
	EXPECT_EQ(static_cast<uint8_t *>(block)[15], 7);
	free2(block, 1);

	ClassDB::register_native_struct("ObjectID", "uint64_t id", sizeof(ObjectID));
	auto struct_size = fetch<uint64_t (*)(QNExtensionConstStringNamePtr)>("get_native_struct_size");
	const StringName object_id("ObjectID");
	EXPECT_EQ(struct_size(&object_id), 8u);
	const StringName missing("NoSuchStruct");
	ReportCapture capture;
	EXPECT_EQ(struct_size(&missing), 0u);
	capture.expect_one("get_native_struct_size", "core/object/class_db_native_structs.cpp", "Condition \"!native_structs.has(p_name)\" is true. Returning: 0", "");
}

TEST_F(QNExtensionInterfaceTest, PrintingGoesThroughTheErrorReport) {
	ReportCapture capture;
	fetch<void (*)(const char *, const char *, const char *, const char *, int32_t, QNExtensionBool)>("print_warning_with_message")("cond", "msg", "func", "lib.c", 12, 0);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "func");
	EXPECT_EQ(capture.reports[0].file, "lib.c");
	EXPECT_EQ(capture.reports[0].line, 12);
	EXPECT_EQ(capture.reports[0].error, "cond");
	EXPECT_EQ(capture.reports[0].message, "msg");
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
}

TEST_F(QNExtensionInterfaceTest, VariantOperations) {
	alignas(Variant) unsigned char storage[sizeof(Variant)];
	Array items;
	items.push_back(1);
	items.push_back(2);
	const Variant array = items;
	const StringName size_name("size");
	// A null error record still calls and constructs the result.
	fetch<void (*)(QNExtensionVariantPtr, QNExtensionConstStringNamePtr, const QNExtensionConstVariantPtr *, QNExtensionInt, QNExtensionUninitializedVariantPtr, QNExtensionCallError *)>("variant_call")(const_cast<Variant *>(&array), &size_name, nullptr, 0, storage, nullptr);
	EXPECT_EQ(int(*reinterpret_cast<Variant *>(storage)), 2);
	reinterpret_cast<Variant *>(storage)->~Variant();

	QNExtensionBool valid = 9;
	QNExtensionBool oob = 9;
	fetch<void (*)(QNExtensionConstVariantPtr, QNExtensionInt, QNExtensionUninitializedVariantPtr, QNExtensionBool *, QNExtensionBool *)>("variant_get_indexed")(&array, 5, storage, &valid, &oob);
	EXPECT_EQ(valid, 0);
	EXPECT_EQ(oob, 1);
	EXPECT_EQ(reinterpret_cast<Variant *>(storage)->get_type(), Variant::NIL);
	reinterpret_cast<Variant *>(storage)->~Variant();

	const Variant negative_hash_source = String("hash me");
	EXPECT_GE(fetch<QNExtensionInt (*)(QNExtensionConstVariantPtr)>("variant_hash")(&negative_hash_source), 0);
	const Variant number = 5;
	EXPECT_EQ(fetch<QNObjectInstanceID (*)(QNExtensionConstVariantPtr)>("variant_get_object_instance_id")(&number), 0u);

	const StringName no_constant("NO_SUCH_CONSTANT");
	fetch<void (*)(QNExtensionVariantType, QNExtensionConstStringNamePtr, QNExtensionUninitializedVariantPtr)>("variant_get_constant_value")(QNEXTENSION_VARIANT_TYPE_VECTOR2, &no_constant, storage);
	EXPECT_EQ(*reinterpret_cast<Variant *>(storage), Variant(-1));
	reinterpret_cast<Variant *>(storage)->~Variant();

	auto destructor = fetch<QNExtensionPtrDestructor (*)(QNExtensionVariantType)>("variant_get_ptr_destructor");
	EXPECT_EQ(destructor(QNEXTENSION_VARIANT_TYPE_INT), nullptr);
	EXPECT_NE(destructor(QNEXTENSION_VARIANT_TYPE_STRING), nullptr);
}

TEST_F(QNExtensionInterfaceTest, ConverterAndMethodLookups) {
	auto from_type = fetch<QNExtensionVariantFromTypeConstructorFunc (*)(QNExtensionVariantType)>("get_variant_from_type_constructor");
	ReportCapture capture;
	for (int type : { 0, 39, 1000 }) {
		EXPECT_EQ(from_type(QNExtensionVariantType(type)), nullptr);
		capture.expect_one("qnextension_get_variant_from_type_constructor", "core/extension/qnextension_interface.cpp", "Method/function failed. Returning: nullptr", "Getting Variant conversion function with invalid type");
	}
	EXPECT_EQ(fetch<QNExtensionVariantGetInternalPtrFunc (*)(QNExtensionVariantType)>("variant_get_ptr_internal_getter")(QNEXTENSION_VARIANT_TYPE_VARIANT_MAX), nullptr);
	capture.expect_one("qnextension_variant_get_ptr_internal_getter", "core/extension/qnextension_interface.cpp", "Method/function failed. Returning: nullptr", "Getting Variant get internal pointer function with invalid type.");

	// A string name converts in and out through its own pair of converters.
	QNExtensionVariantFromTypeConstructorFunc string_name_in = from_type(QNEXTENSION_VARIANT_TYPE_STRING_NAME);
	ASSERT_NE(string_name_in, nullptr);
	StringName name("pose");
	alignas(Variant) unsigned char storage[sizeof(Variant)];
	string_name_in(storage, &name);
	EXPECT_EQ(*reinterpret_cast<Variant *>(storage), Variant(StringName("pose")));
	alignas(StringName) unsigned char name_storage[sizeof(StringName)];
	fetch<QNExtensionTypeFromVariantConstructorFunc (*)(QNExtensionVariantType)>("get_variant_to_type_constructor")(QNEXTENSION_VARIANT_TYPE_STRING_NAME)(name_storage, storage);
	EXPECT_EQ(*reinterpret_cast<StringName *>(name_storage), StringName("pose"));
	reinterpret_cast<StringName *>(name_storage)->~StringName();
	reinterpret_cast<Variant *>(storage)->~Variant();

	auto builtin = fetch<QNExtensionPtrBuiltInMethod (*)(QNExtensionVariantType, QNExtensionConstStringNamePtr, QNExtensionInt)>("variant_get_ptr_builtin_method");
	const StringName length("length");
	const uint32_t hash = Variant::get_builtin_method_hash(Variant::STRING, length);
	EXPECT_NE(builtin(QNEXTENSION_VARIANT_TYPE_STRING, &length, QNExtensionInt(hash) | (QNExtensionInt(1) << 40)), nullptr);
	EXPECT_EQ(builtin(QNEXTENSION_VARIANT_TYPE_STRING, &length, QNExtensionInt(hash ^ 1)), nullptr);
	EXPECT_EQ(builtin(QNEXTENSION_VARIANT_TYPE_STRING, &length, QNExtensionInt(hash ^ 1)), nullptr);
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Error getting method length, missing or hash mismatch.", "Error getting method length, missing or hash mismatch." }));
	capture.take();

	auto utility = fetch<QNExtensionPtrUtilityFunction (*)(QNExtensionConstStringNamePtr, QNExtensionInt)>("variant_get_ptr_utility_function");
	const StringName absf("absf");
	EXPECT_NE(utility(&absf, Variant::get_utility_function_hash(absf)), nullptr);
	EXPECT_EQ(utility(&absf, -1), nullptr);
	EXPECT_EQ(utility(&absf, 12345), nullptr);
	EXPECT_LE(capture.take().size(), 1u);
}

TEST_F(QNExtensionInterfaceTest, Strings) {
	alignas(String) unsigned char storage[sizeof(String)];
	String *text = reinterpret_cast<String *>(storage);

	fetch<void (*)(QNExtensionUninitializedStringPtr, const char *, QNExtensionInt)>("string_new_with_latin1_chars_and_len")(storage, "ab\0cd", 5);
	EXPECT_EQ(*text, String("ab"));
	text->~String();

	const char32_t wide[] = { U'x', U'y', 0 };
	fetch<void (*)(QNExtensionUninitializedStringPtr, const char32_t *, QNExtensionInt)>("string_new_with_utf32_chars_and_len")(storage, wide, 0);
	EXPECT_TRUE(text->is_empty());
	text->~String();

	auto index = fetch<char32_t *(*)(QNExtensionStringPtr, QNExtensionInt)>("string_operator_index");
	String three = "abc";
	EXPECT_NE(index(&three, 0), nullptr);
	EXPECT_NE(index(&three, 3), nullptr);
	EXPECT_EQ(index(&three, 4), nullptr);
	EXPECT_EQ(index(&three, -1), nullptr);
	String empty;
	EXPECT_EQ(index(&empty, 0), nullptr);

	auto to_utf8 = fetch<QNExtensionInt (*)(QNExtensionConstStringPtr, char *, QNExtensionInt)>("string_to_utf8_chars");
	const String accented = String::utf8("\xC3\xA9");
	EXPECT_EQ(to_utf8(&accented, nullptr, 0), 2);
	char bytes[4] = { 'z', 'z', 'z', 'z' };
	EXPECT_EQ(to_utf8(&accented, bytes, 1), 2);
	EXPECT_EQ(bytes[0], '\xC3');
	EXPECT_EQ(bytes[1], 'z');
	EXPECT_EQ(to_utf8(&accented, bytes + 2, -1), 2);
	EXPECT_EQ(bytes[2], 'z');

	ReportCapture capture;
	EXPECT_EQ(fetch<QNExtensionInt (*)(QNExtensionStringPtr, QNExtensionInt)>("string_resize")(&three, -1), QNExtensionInt(ERR_INVALID_PARAMETER));
	EXPECT_EQ(three, String("abc"));
	capture.take();

	alignas(StringName) unsigned char name_storage[sizeof(StringName)];
	fetch<void (*)(QNExtensionUninitializedStringNamePtr, const char *, QNExtensionInt)>("string_name_new_with_utf8_chars_and_len")(name_storage, "speed!", 5);
	EXPECT_EQ(*reinterpret_cast<StringName *>(name_storage), StringName("speed"));
	reinterpret_cast<StringName *>(name_storage)->~StringName();
}

} // namespace
