// Tests for Object's script-facing interface: what its registration puts in the class database and how the bound methods behave when called by name.
#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/object/object_test_support.h"

#include <gtest/gtest.h>

namespace {

using ObjectBindTest = ObjectLayersTest;

const MethodInfo *find_method(const List<MethodInfo> &p_list, const char *p_name) {
	for (const MethodInfo &info : p_list) {
		if (info.name == p_name) {
			return &info;
		}
	}
	return nullptr;
}

TEST_F(ObjectBindTest, MethodListHoldsVirtualsThenBindsInRegistrationOrder) {
	Object::initialize_class();
	List<MethodInfo> list;
	ClassDB::get_method_list("Object", &list);
	std::vector<std::string> got;
	for (const MethodInfo &info : list) {
		got.push_back(U8(info.name));
	}
	const std::vector<std::string> expected = {
		"free", "_init", "_to_string", "_notification", "_set", "_get", "_get_property_list", "_validate_property",
		"_property_can_revert", "_property_get_revert", "_iter_init", "_iter_next", "_iter_get",
		"get_class", "is_class", "set", "get", "set_indexed", "get_indexed", "get_property_list", "get_method_list",
		"property_can_revert", "property_get_revert", "notification", "to_string", "get_instance_id",
		"set_script", "get_script", "set_meta", "remove_meta", "get_meta", "has_meta", "get_meta_list",
		"add_user_signal", "has_user_signal", "remove_user_signal", "emit_signal", "call", "call_deferred",
		"set_deferred", "callv", "has_method", "get_method_argument_count", "has_signal", "get_signal_list",
		"get_signal_connection_list", "get_incoming_connections", "connect", "disconnect", "is_connected",
		"has_connections", "set_block_signals", "is_blocking_signals", "notify_property_list_changed",
		"set_message_translation", "can_translate_messages", "tr", "tr_n", "get_translation_domain",
		"set_translation_domain", "is_queued_for_deletion", "cancel_free"
	};
	EXPECT_EQ(got, expected);
	EXPECT_EQ(expected.size(), 13u + 49u);
}

TEST_F(ObjectBindTest, DescriptionsOfVirtualsAndVarargMethods) {
	Object::initialize_class();
	List<MethodInfo> list;
	ClassDB::get_method_list("Object", &list);

	const MethodInfo *free_info = find_method(list, "free");
	ASSERT_NE(free_info, nullptr);
	EXPECT_FALSE(free_info->flags & METHOD_FLAG_VIRTUAL);
	EXPECT_TRUE(free_info->arguments.is_empty());

	const MethodInfo *init = find_method(list, "_init");
	ASSERT_NE(init, nullptr);
	EXPECT_TRUE(init->flags & METHOD_FLAG_VIRTUAL);
	EXPECT_TRUE(init->flags & METHOD_FLAG_OBJECT_CORE);

	const MethodInfo *get_list = find_method(list, "_get_property_list");
	ASSERT_NE(get_list, nullptr);
	EXPECT_EQ(get_list->return_val.type, Variant::ARRAY);
	EXPECT_EQ(get_list->return_val.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(get_list->return_val.hint_string, "Dictionary");

	const MethodInfo *notification = find_method(list, "_notification");
	ASSERT_NE(notification, nullptr);
	EXPECT_EQ(notification->get_argument_meta(0), (int)QNTypeInfo::METADATA_INT_IS_INT32);

	struct Case {
		const char *name;
		const char *fixed;
		bool returns_variant;
	};
	const Case cases[] = {
		{ "emit_signal", "signal", false },
		{ "call", "method", true },
		{ "call_deferred", "method", false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const MethodInfo *info = find_method(list, c.name);
		ASSERT_NE(info, nullptr);
		EXPECT_TRUE(info->flags & METHOD_FLAG_VARARG);
		ASSERT_EQ(info->arguments.size(), 1);
		EXPECT_EQ(info->arguments[0].name, c.fixed);
		EXPECT_EQ(info->arguments[0].type, Variant::STRING_NAME);
		EXPECT_EQ((info->return_val.usage & PROPERTY_USAGE_NIL_IS_VARIANT) != 0, c.returns_variant);
	}

	const MethodInfo *get_meta = find_method(list, "get_meta");
	ASSERT_NE(get_meta, nullptr);
	EXPECT_TRUE(get_meta->flags & METHOD_FLAG_CONST);
	ASSERT_EQ(get_meta->default_arguments.size(), 1);
	EXPECT_EQ(get_meta->default_arguments[0], Variant());
}

TEST_F(ObjectBindTest, SignalsAndConstants) {
	Object::initialize_class();
	EXPECT_TRUE(ClassDB::has_signal("Object", "script_changed"));
	EXPECT_TRUE(ClassDB::has_signal("Object", "property_list_changed"));

	struct Case {
		const char *name;
		int64_t value;
		const char *enum_name;
	};
	const Case cases[] = {
		{ "NOTIFICATION_POSTINITIALIZE", 0, "" },
		{ "NOTIFICATION_PREDELETE", 1, "" },
		{ "NOTIFICATION_EXTENSION_RELOADED", 2, "" },
		{ "CONNECT_DEFERRED", 1, "ConnectFlags" },
		{ "CONNECT_PERSIST", 2, "ConnectFlags" },
		{ "CONNECT_ONE_SHOT", 4, "ConnectFlags" },
		{ "CONNECT_REFERENCE_COUNTED", 8, "ConnectFlags" },
		{ "CONNECT_APPEND_SOURCE_OBJECT", 16, "ConnectFlags" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		bool found = false;
		EXPECT_EQ(ClassDB::get_integer_constant("Object", c.name, &found), c.value);
		EXPECT_TRUE(found);
		EXPECT_EQ(ClassDB::get_integer_constant_enum("Object", c.name), StringName(c.enum_name));
	}
	EXPECT_FALSE(ClassDB::is_enum_bitfield("Object", "ConnectFlags"));
}

TEST_F(ObjectBindTest, BoundMethodsCalledByName) {
	EventLog log;
	LoggedBase *object = memnew(LoggedBase(&log));
	log.clear();

	// One argument: the notification goes forward.
	object->call("notification", 42);
	EXPECT_EQ(log, EventLog{ "base:42" });

	EXPECT_EQ(object->call("get_class"), Variant("LoggedBase"));
	EXPECT_EQ(object->call("is_class", "Object"), Variant(true));
	EXPECT_EQ(object->call("get_instance_id"), Variant(object->get_instance_id()));
	EXPECT_EQ(object->call("has_method", "free"), Variant(true));
	EXPECT_EQ(object->call("get_method_argument_count", "is_class"), Variant(1));
	EXPECT_EQ(object->call("to_string"), Variant(object->to_string()));

	object->call("set_meta", "answer", 42);
	EXPECT_EQ(object->call("get", "metadata/answer"), Variant(42));
	object->call("set", "metadata/answer", 43);
	EXPECT_EQ(object->get_meta("answer"), Variant(43));

	const Array properties = object->call("get_property_list");
	EXPECT_EQ(properties.get_typed_builtin(), (uint32_t)Variant::DICTIONARY);
	ASSERT_FALSE(properties.is_empty());
	EXPECT_EQ(Dictionary(properties[properties.size() - 1])["name"], Variant("metadata/answer"));

	const Array methods = object->call("get_method_list");
	EXPECT_EQ(methods.get_typed_builtin(), (uint32_t)Variant::DICTIONARY);
	EXPECT_EQ(Dictionary(methods[0])["name"], Variant("free"));

	object->call("cancel_free");
	EXPECT_EQ(object->call("is_queued_for_deletion"), Variant(false));
	capture.expect_none();
	memdelete(object);
}

TEST_F(ObjectBindTest, EmitSignalChecksTheSignalNameArgument) {
	Mover *mover = memnew(Mover);
	Callable::CallError error;
	const Variant number = 1;
	const Variant *args[] = { &number };
	EXPECT_EQ(mover->callp("emit_signal", nullptr, 0, error), Variant(ERR_INVALID_PARAMETER));
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(error.expected, 1);
	EXPECT_EQ(mover->callp("emit_signal", args, 1, error), Variant(ERR_INVALID_PARAMETER));
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(error.expected, Variant::STRING_NAME);
	const std::vector<ReportCapture::Report> reports = capture.take();
	EXPECT_EQ(reports.size(), 2u);
	for (const ReportCapture::Report &report : reports) {
		EXPECT_EQ(report.error, "Method/function failed. Returning: Error::ERR_INVALID_PARAMETER");
	}
	EXPECT_TRUE(mover->emitted.empty());

	const Variant name = "script_changed";
	args[0] = &name;
	mover->callp("emit_signal", args, 1, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(mover->emitted, std::vector<std::string>{ "script_changed" });
	memdelete(mover);
}

} // namespace
