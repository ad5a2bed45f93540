// Tests for script instances and custom callables that a library implements through callbacks,
// and the interface functions that create and query them.
#include "core/extension/callable_custom_extension.h"
#include "core/extension/qnextension.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/placeholder_script_instance.h"
#include "core/object/property_info.h"
#include "core/object/script_instance_extension.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_language_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library's side of one script instance: what it answers and what it was asked, in order.
struct FakeInstance {
	std::vector<std::string> log;
	Object *owner = nullptr;
	Object *language = nullptr;
	Object *script = nullptr;
	int stored = 0;
	QNExtensionPropertyInfo properties[2] = {};
	uint32_t property_count = 2;
	StringName property_names[2] = { "hp", "mp" };
	StringName no_class;
	String no_hint;
	StringName category_name = "FakeCategory";
	StringName renamed = "renamed";
	Variant defaults[1] = { 7 };
	QNExtensionPropertyInfo method_arguments[2] = {};
	QNExtensionMethodInfo method = {};
	StringName method_name = "attack";

	FakeInstance() {
		for (int i = 0; i < 2; i++) {
			properties[i] = { (uint32_t)Variant::INT, &property_names[i], &no_class, 0, &no_hint, PROPERTY_USAGE_DEFAULT };
			method_arguments[i] = { (uint32_t)Variant::INT, &property_names[i], &no_class, 0, &no_hint, PROPERTY_USAGE_DEFAULT };
		}
		method.name = &method_name;
		method.return_value = { (uint32_t)Variant::BOOL, &no_class, &no_class, 0, &no_hint, PROPERTY_USAGE_DEFAULT };
		method.flags = METHOD_FLAG_VIRTUAL;
		method.id = 3;
		method.argument_count = 2;
		method.arguments = method_arguments;
		method.default_argument_count = 1;
		method.default_arguments = defaults;
	}
};

FakeInstance *fake(void *p_instance) {
	return static_cast<FakeInstance *>(p_instance);
}

const StringName &sname(const void *p_name) {
	return *static_cast<const StringName *>(p_name);
}

std::string str(const StringName &p_name) {
	return String(p_name).utf8().get_data();
}

// The version-3 callbacks: every one notes its call; "hp" is the one property and method it knows.
QNExtensionScriptInstanceInfo3 full_info3() {
	QNExtensionScriptInstanceInfo3 info = {};
	info.set_func = [](void *p_self, const void *p_name, const void *p_value) -> QNExtensionBool {
		fake(p_self)->log.push_back("set " + str(sname(p_name)));
		if (sname(p_name) != StringName("hp")) {
			return 0;
		}
		fake(p_self)->stored = *static_cast<const Variant *>(p_value);
		return 2; // any non-zero value counts as handled
	};
	info.get_func = [](void *p_self, const void *p_name, void *r_ret) -> QNExtensionBool {
		fake(p_self)->log.push_back("get " + str(sname(p_name)));
		if (sname(p_name) != StringName("hp")) {
			return 0;
		}
		*static_cast<Variant *>(r_ret) = fake(p_self)->stored;
		return 1;
	};
	info.get_property_list_func = [](void *p_self, uint32_t *r_count) -> const QNExtensionPropertyInfo * {
		fake(p_self)->log.push_back("list");
		*r_count = fake(p_self)->property_count;
		return fake(p_self)->properties;
	};
	info.free_property_list_func = [](void *p_self, const QNExtensionPropertyInfo *p_list, uint32_t p_count) {
		EXPECT_EQ(p_list, fake(p_self)->properties);
		fake(p_self)->log.push_back("free list " + std::to_string(p_count));
	};
	info.get_class_category_func = [](void *p_self, QNExtensionPropertyInfo *r_category) -> QNExtensionBool {
		fake(p_self)->log.push_back("category");
		*r_category = { (uint32_t)Variant::NIL, &fake(p_self)->category_name, &fake(p_self)->no_class, 0, &fake(p_self)->no_hint, PROPERTY_USAGE_CATEGORY };
		return 1;
	};
	info.get_method_list_func = [](void *p_self, uint32_t *r_count) -> const QNExtensionMethodInfo * {
		*r_count = 1;
		return &fake(p_self)->method;
	};
	info.free_method_list_func = [](void *p_self, const QNExtensionMethodInfo *p_list, uint32_t p_count) {
		EXPECT_EQ(p_list, &fake(p_self)->method);
		fake(p_self)->log.push_back("free methods " + std::to_string(p_count));
	};
	info.get_property_type_func = [](void *, const void *p_name, QNExtensionBool *r_is_valid) -> QNExtensionVariantType {
		if (sname(p_name) != StringName("hp")) {
			return QNEXTENSION_VARIANT_TYPE_NIL;
		}
		*r_is_valid = 1;
		return QNEXTENSION_VARIANT_TYPE_INT;
	};
	info.validate_property_func = [](void *p_self, QNExtensionPropertyInfo *p_property) -> QNExtensionBool {
		fake(p_self)->log.push_back("validate " + str(sname(p_property->name)));
		// One member written through its pointer, one pointer replaced.
		*static_cast<String *>(p_property->hint_string) = "edited";
		p_property->name = &fake(p_self)->renamed;
		p_property->usage = PROPERTY_USAGE_NO_EDITOR;
		return 1;
	};
	info.has_method_func = [](void *, const void *p_name) -> QNExtensionBool { return sname(p_name) == StringName("attack"); };
	info.get_method_argument_count_func = [](void *, const void *p_name, QNExtensionBool *r_is_valid) -> QNExtensionInt {
		*r_is_valid = sname(p_name) == StringName("attack");
		return *r_is_valid ? 2 : 0;
	};
	info.call_func = [](void *p_self, const void *p_method, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_count, void *r_return, QNExtensionCallError *r_error) {
		fake(p_self)->log.push_back("call " + str(sname(p_method)) + " " + std::to_string(p_count));
		if (p_count != 2) {
			*r_error = { QNEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 2 };
			return;
		}
		*static_cast<Variant *>(r_return) = int64_t(*static_cast<const Variant *>(p_args[0])) * int64_t(*static_cast<const Variant *>(p_args[1]));
	};
	info.notification_func = [](void *p_self, int32_t p_what, QNExtensionBool p_reversed) {
		fake(p_self)->log.push_back("notification " + std::to_string(p_what) + (p_reversed ? " reversed" : ""));
	};
	info.to_string_func = [](void *, QNExtensionBool *r_is_valid, void *r_out) {
		*static_cast<String *>(r_out) = "fake instance";
		*r_is_valid = 1;
	};
	info.refcount_incremented_func = [](void *p_self) { fake(p_self)->log.push_back("ref+"); };
	info.refcount_decremented_func = [](void *p_self) -> QNExtensionBool {
		fake(p_self)->log.push_back("ref-");
		return 1;
	};
	info.get_owner_func = [](void *p_self) -> QNExtensionObjectPtr { return fake(p_self)->owner; };
	info.get_script_func = [](void *p_self) -> QNExtensionObjectPtr { return fake(p_self)->script; };
	info.get_language_func = [](void *p_self) -> QNExtensionScriptLanguagePtr { return fake(p_self)->language; };
	info.is_placeholder_func = [](void *) -> QNExtensionBool { return 1; };
	info.set_fallback_func = [](void *p_self, const void *p_name, const void *) -> QNExtensionBool {
		fake(p_self)->log.push_back("set fallback " + str(sname(p_name)));
		return 1;
	};
	info.get_fallback_func = [](void *, const void *, void *r_ret) -> QNExtensionBool {
		*static_cast<Variant *>(r_ret) = "from fallback";
		return 1;
	};
	info.free_func = [](void *p_self) { fake(p_self)->log.push_back("free"); };
	return info;
}

class ScriptInstanceExtensionTest : public ResourceTest {
protected:
	FakeInstance data;

	void SetUp() override {
		ResourceTest::SetUp();
		QNExtension::initialize_qnextensions();
	}
	void TearDown() override {
		QNExtension::finalize_qnextensions();
		ResourceTest::TearDown();
	}

	template <typename F>
	F fetch(const char *p_name) {
		return reinterpret_cast<F>(qnextension_get_proc_address(p_name));
	}
};

TEST_F(ScriptInstanceExtensionTest, ObjectReachesTheLibraryThroughItsInstance) {
	const QNExtensionScriptInstanceInfo3 info = full_info3();
	quarn_test::TestLanguage language("Fake");
	quarn_test::TestLanguage other_language("Other");
	data.language = &language;

	auto create3 = fetch<QNExtensionScriptInstancePtr (*)(const QNExtensionScriptInstanceInfo3 *, void *)>("script_instance_create3");
	auto set_instance = fetch<void (*)(QNExtensionObjectPtr, QNExtensionScriptInstancePtr)>("object_set_script_instance");
	auto get_instance = fetch<void *(*)(QNExtensionConstObjectPtr, QNExtensionObjectPtr)>("object_get_script_instance");

	Object *object = memnew(Object);
	data.owner = object;
	set_instance(object, create3(&info, &data));
	EXPECT_EQ(get_instance(object, &language), &data);
	EXPECT_EQ(get_instance(object, &other_language), nullptr);
	EXPECT_EQ(get_instance(object, nullptr), nullptr);
	EXPECT_EQ(get_instance(nullptr, &language), nullptr);
	Object *bare = memnew(Object);
	EXPECT_EQ(get_instance(bare, &language), nullptr);
	memdelete(bare);

	ScriptInstance *instance = object->get_script_instance();
	EXPECT_TRUE(instance->set("hp", 12));
	EXPECT_EQ(data.stored, 12);
	EXPECT_FALSE(instance->set("unknown", 1));
	Variant value;
	EXPECT_TRUE(instance->get("hp", value));
	EXPECT_EQ(value, Variant(12));

	const Variant three = 3;
	const Variant four = 4;
	const Variant *args[] = { &three, &four };
	Callable::CallError error;
	EXPECT_EQ(instance->callp("attack", args, 2, error), Variant(12));
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(instance->callp("attack", args, 1, error), Variant());
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(error.expected, 2);

	instance->notification(13, true);
	instance->refcount_incremented();
	EXPECT_TRUE(instance->refcount_decremented());
	bool valid = false;
	EXPECT_EQ(instance->to_string(&valid), "fake instance");
	EXPECT_TRUE(valid);
	EXPECT_EQ(instance->get_owner(), object);
	EXPECT_EQ(instance->get_language(), &language);
	EXPECT_TRUE(instance->is_placeholder());
	EXPECT_TRUE(instance->has_method("attack"));
	EXPECT_FALSE(instance->has_method("defend"));
	valid = false;
	EXPECT_EQ(instance->get_method_argument_count("attack", &valid), 2);
	EXPECT_TRUE(valid);
	EXPECT_EQ(instance->get_property_type("hp", &valid), Variant::INT);
	EXPECT_TRUE(valid);
	EXPECT_EQ(instance->get_property_type("mp", &valid), Variant::NIL);
	EXPECT_FALSE(valid);
	valid = false;
	instance->property_set_fallback("extra", 1, &valid);
	EXPECT_TRUE(valid);
	valid = false;
	EXPECT_EQ(instance->property_get_fallback("extra", &valid), Variant("from fallback"));
	EXPECT_TRUE(valid);

	// The object tells its instance it is going, then frees it: the library's free comes last.
	memdelete(object);
	const std::vector<std::string> expected = {
		"set hp", "set unknown", "get hp", "call attack 2", "call attack 1", "notification 13 reversed", "ref+", "ref-", "set fallback extra",
		"notification 1 reversed", "notification 3 reversed", "free"
	};
	EXPECT_EQ(data.log, expected);
}

TEST_F(ScriptInstanceExtensionTest, MissingCallbacksGiveNeutralAnswers) {
	const QNExtensionScriptInstanceInfo3 empty = {};
	ScriptInstanceExtension *instance = memnew(ScriptInstanceExtension(&empty, &data));

	Variant value = 5;
	EXPECT_FALSE(instance->set("hp", 1));
	EXPECT_FALSE(instance->get("hp", value));
	EXPECT_FALSE(instance->property_can_revert("hp"));
	EXPECT_FALSE(instance->property_get_revert("hp", value));
	EXPECT_FALSE(instance->has_method("attack"));
	EXPECT_FALSE(instance->is_placeholder());
	// Unlike a script instance without the operation, which keeps its owner alive.
	EXPECT_FALSE(instance->refcount_decremented());
	EXPECT_EQ(instance->get_owner(), nullptr);
	EXPECT_EQ(instance->get_language(), nullptr);
	EXPECT_TRUE(instance->get_script().is_null());

	// Out-arguments stay as the caller left them.
	bool valid = true;
	EXPECT_EQ(instance->get_property_type("hp", &valid), Variant::NIL);
	EXPECT_TRUE(valid);
	EXPECT_EQ(instance->to_string(&valid), String());
	EXPECT_TRUE(valid);
	instance->property_set_fallback("hp", 1, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(instance->property_get_fallback("hp", &valid), Variant());
	EXPECT_TRUE(valid);
	Callable::CallError error;
	error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
	EXPECT_EQ(instance->callp("attack", nullptr, 0, error), Variant());
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INVALID_METHOD);

	List<PropertyInfo> properties;
	instance->get_property_list(&properties);
	List<MethodInfo> methods;
	instance->get_method_list(&methods);
	EXPECT_TRUE(properties.is_empty());
	EXPECT_TRUE(methods.is_empty());
	PropertyInfo property(Variant::INT, "hp");
	instance->validate_property(property);
	EXPECT_EQ(property, PropertyInfo(Variant::INT, "hp"));
	instance->notification(1);
	memdelete(instance);
	EXPECT_TRUE(data.log.empty());
}

TEST_F(ScriptInstanceExtensionTest, ToStringThatLeavesTheFlagAloneIsInvalid) {
	QNExtensionScriptInstanceInfo3 info = {};
	info.to_string_func = [](void *, QNExtensionBool *, void *r_out) { *static_cast<String *>(r_out) = "ignored flag"; };
	ScriptInstanceExtension instance(&info, &data);
	bool valid = true;
	EXPECT_EQ(instance.to_string(&valid), "ignored flag");
	EXPECT_FALSE(valid);
}

TEST_F(ScriptInstanceExtensionTest, PropertyListHeadedByCategoryAndReleasedWhateverItsLength) {
	struct Case {
		const char *label;
		uint32_t count;
		bool category_func;
		std::vector<std::string> names;
		std::vector<std::string> log;
	};
	const Case cases[] = {
		{ "own category", 2, true, { "FakeCategory", "hp", "mp" }, { "list", "category", "free list 2" } },
		{ "empty list", 0, true, {}, { "list", "free list 0" } },
		{ "no category and no script", 2, false, { "hp", "mp" }, { "list", "free list 2" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		data.log.clear();
		data.property_count = c.count;
		QNExtensionScriptInstanceInfo3 info = full_info3();
		info.free_func = nullptr;
		if (!c.category_func) {
			info.get_class_category_func = nullptr;
		}
		ScriptInstanceExtension instance(&info, &data);
		List<PropertyInfo> properties;
		instance.get_property_list(&properties);
		std::vector<std::string> names;
		for (const PropertyInfo &property : properties) {
			names.push_back(property.name.utf8().get_data());
		}
		EXPECT_EQ(names, c.names);
		EXPECT_EQ(data.log, c.log);
	}
}

TEST_F(ScriptInstanceExtensionTest, CategoryComesFromTheScriptWithoutItsCallback) {
	Ref<FakeScript> script;
	script.instantiate();
	data.script = script.ptr();
	QNExtensionScriptInstanceInfo3 info = full_info3();
	info.get_class_category_func = nullptr;
	info.free_func = nullptr;
	ScriptInstanceExtension instance(&info, &data);
	EXPECT_EQ(instance.get_script(), script);
	List<PropertyInfo> properties;
	instance.get_property_list(&properties);
	ASSERT_EQ(properties.size(), 3);
	EXPECT_EQ(properties.front()->get(), script->get_class_category());
}

TEST_F(ScriptInstanceExtensionTest, MethodListConvertedWithDefaults) {
	QNExtensionScriptInstanceInfo3 info = full_info3();
	info.free_func = nullptr;
	ScriptInstanceExtension instance(&info, &data);
	List<MethodInfo> methods;
	instance.get_method_list(&methods);
	ASSERT_EQ(methods.size(), 1);
	const MethodInfo &method = methods.front()->get();
	EXPECT_EQ(method.name, "attack");
	EXPECT_EQ(method.return_val.type, Variant::BOOL);
	EXPECT_EQ(method.flags, (uint32_t)METHOD_FLAG_VIRTUAL);
	EXPECT_EQ(method.id, 3);
	ASSERT_EQ(method.arguments.size(), 2);
	EXPECT_EQ(method.arguments[1].name, "mp");
	ASSERT_EQ(method.default_arguments.size(), 1);
	EXPECT_EQ(method.default_arguments[0], Variant(7));
	EXPECT_EQ(data.log, std::vector<std::string>{ "free methods 1" });
}

TEST_F(ScriptInstanceExtensionTest, PropertyStateFromTheLibraryOrFromTheList) {
	QNExtensionScriptInstanceInfo3 info = full_info3();
	info.free_func = nullptr;
	info.get_property_state_func = [](void *, QNExtensionScriptInstancePropertyStateAdd p_add, void *p_userdata) {
		const StringName name = "saved";
		const Variant value = 42;
		p_add(&name, &value, p_userdata);
	};
	ScriptInstanceExtension with_state(&info, &data);
	List<Pair<StringName, Variant>> state;
	with_state.get_property_state(state);
	ASSERT_EQ(state.size(), 1);
	EXPECT_EQ(state.front()->get().first, StringName("saved"));
	EXPECT_EQ(state.front()->get().second, Variant(42));

	// Without the callback each stored listed property is read through get; "mp" is not known.
	info.get_property_state_func = nullptr;
	info.get_class_category_func = nullptr;
	data.stored = 9;
	ScriptInstanceExtension from_list(&info, &data);
	state.clear();
	from_list.get_property_state(state);
	ASSERT_EQ(state.size(), 1);
	EXPECT_EQ(state.front()->get().first, StringName("hp"));
	EXPECT_EQ(state.front()->get().second, Variant(9));
}

TEST_F(ScriptInstanceExtensionTest, ValidatePropertyTakesBackTheRecordOnlyWhenChanged) {
	QNExtensionScriptInstanceInfo3 info = full_info3();
	info.free_func = nullptr;
	ScriptInstanceExtension instance(&info, &data);
	PropertyInfo property(Variant::INT, "hp", PROPERTY_HINT_RANGE, "0,10");
	instance.validate_property(property);
	EXPECT_EQ(property.name, "renamed");
	EXPECT_EQ(property.hint_string, "edited");
	EXPECT_EQ(property.hint, PROPERTY_HINT_RANGE);
	EXPECT_EQ(property.usage, (uint32_t)PROPERTY_USAGE_NO_EDITOR);

	info.validate_property_func = [](void *, QNExtensionPropertyInfo *p_property) -> QNExtensionBool {
		p_property->usage = 0;
		return 0;
	};
	PropertyInfo untouched(Variant::INT, "hp");
	ScriptInstanceExtension refusing(&info, &data);
	refusing.validate_property(untouched);
	EXPECT_EQ(untouched, PropertyInfo(Variant::INT, "hp"));
}

// Old records are converted into one the instance owns, so the library's record may go at once.
TEST_F(ScriptInstanceExtensionTest, OlderRecordsKeepTheirOldFormCallbacks) {
	auto create = fetch<QNExtensionScriptInstancePtr (*)(const QNExtensionScriptInstanceInfo *, void *)>("script_instance_create");
	auto create2 = fetch<QNExtensionScriptInstancePtr (*)(const QNExtensionScriptInstanceInfo2 *, void *)>("script_instance_create2");
	const QNExtensionScriptInstanceInfo3 full = full_info3();

	QNExtensionScriptInstanceInfo v1 = {};
	v1.get_property_list_func = full.get_property_list_func;
	v1.free_property_list_func = [](void *p_self, const QNExtensionPropertyInfo *p_list) {
		EXPECT_EQ(p_list, fake(p_self)->properties);
		fake(p_self)->log.push_back("free list v1");
	};
	v1.get_method_list_func = full.get_method_list_func;
	v1.free_method_list_func = [](void *p_self, const QNExtensionMethodInfo *) { fake(p_self)->log.push_back("free methods v1"); };
	v1.notification_func = [](void *p_self, int32_t p_what) { fake(p_self)->log.push_back("notification v1 " + std::to_string(p_what)); };
	v1.call_func = full.call_func;
	v1.free_func = full.free_func;
	ScriptInstance *old = reinterpret_cast<ScriptInstance *>(create(&v1, &data));
	v1 = {};

	List<PropertyInfo> properties;
	old->get_property_list(&properties);
	List<MethodInfo> methods;
	old->get_method_list(&methods);
	old->notification(5, true);
	Callable::CallError error;
	old->callp("attack", nullptr, 0, error);
	memdelete(old);
	EXPECT_EQ(properties.size(), 2); // a version-1 library has no category of its own
	const std::vector<std::string> expected_v1 = { "list", "free list v1", "free methods v1", "notification v1 5", "call attack 0", "free" };
	EXPECT_EQ(data.log, expected_v1);

	data.log.clear();
	QNExtensionScriptInstanceInfo2 v2 = {};
	v2.get_property_list_func = full.get_property_list_func;
	v2.free_property_list_func = [](void *p_self, const QNExtensionPropertyInfo *) { fake(p_self)->log.push_back("free list v2"); };
	v2.get_class_category_func = full.get_class_category_func;
	v2.validate_property_func = full.validate_property_func;
	v2.notification_func = full.notification_func;
	v2.free_func = full.free_func;
	ScriptInstance *second = reinterpret_cast<ScriptInstance *>(create2(&v2, &data));
	v2 = {};
	properties.clear();
	second->get_property_list(&properties);
	PropertyInfo property(Variant::INT, "hp");
	second->validate_property(property);
	second->notification(6, true);
	memdelete(second);
	EXPECT_EQ(properties.size(), 3);
	EXPECT_EQ(property.name, "renamed");
	const std::vector<std::string> expected_v2 = { "list", "category", "free list v2", "validate hp", "notification 6 reversed", "free" };
	EXPECT_EQ(data.log, expected_v2);
}

TEST_F(ScriptInstanceExtensionTest, PlaceholderCreatedAndUpdated) {
	auto create = fetch<QNExtensionScriptInstancePtr (*)(QNExtensionObjectPtr, QNExtensionObjectPtr, QNExtensionObjectPtr)>("placeholder_script_instance_create");
	auto update = fetch<void (*)(QNExtensionScriptInstancePtr, QNExtensionConstTypePtr, QNExtensionConstTypePtr)>("placeholder_script_instance_update");
	quarn_test::TestLanguage language("Fake");
	Ref<FakeScript> script;
	script.instantiate();
	Object *owner = memnew(Object);

	ScriptInstance *placeholder = reinterpret_cast<ScriptInstance *>(create(&language, script.ptr(), owner));
	ASSERT_TRUE(placeholder->is_placeholder());
	EXPECT_EQ(placeholder->get_language(), &language);
	EXPECT_EQ(placeholder->get_owner(), owner);
	EXPECT_EQ(placeholder->get_script(), script);

	Array properties;
	properties.push_back(Dictionary(PropertyInfo(Variant::INT, "hp")));
	properties.push_back(Dictionary(PropertyInfo(Variant::STRING, "label")));
	Dictionary values;
	values[StringName("hp")] = 30;
	values["label"] = "hero";
	update(placeholder, &properties, &values);
	Variant value;
	EXPECT_TRUE(placeholder->get("hp", value));
	EXPECT_EQ(value, Variant(30));
	EXPECT_TRUE(placeholder->get("label", value));
	EXPECT_EQ(value, Variant("hero"));
	List<PropertyInfo> listed;
	placeholder->get_property_list(&listed);
	EXPECT_EQ(listed.size(), 2);

	// Anything but a placeholder is refused with the same report.
	const QNExtensionScriptInstanceInfo3 empty = {};
	ScriptInstanceExtension not_placeholder(&empty, &data);
	ScriptInstance *const refused[] = { nullptr, &not_placeholder };
	for (ScriptInstance *instance : refused) {
		update(instance, &properties, &values);
		capture.expect_one("qnextension_placeholder_script_instance_update", "core/extension/qnextension_interface_scripts.cpp", "Parameter \"placeholder\" is null.", "Unable to update placeholder, expected a PlaceHolderScriptInstance but received an invalid type.");
	}

	// A placeholder of the same language holds no library data to hand back.
	owner->set_script_instance(placeholder);
	auto get_instance = fetch<void *(*)(QNExtensionConstObjectPtr, QNExtensionObjectPtr)>("object_get_script_instance");
	EXPECT_EQ(get_instance(owner, &language), nullptr);
	memdelete(owner);
}

TEST_F(ScriptInstanceExtensionTest, SettingAnInstanceOnNoObjectReports) {
	auto set_instance = fetch<void (*)(QNExtensionObjectPtr, QNExtensionScriptInstancePtr)>("object_set_script_instance");
	QNExtensionScriptInstanceInfo3 info = {};
	info.free_func = [](void *p_self) { fake(p_self)->log.push_back("free"); };
	ScriptInstanceExtension instance(&info, &data);
	set_instance(nullptr, &instance);
	capture.expect_one("qnextension_object_set_script_instance", "core/extension/qnextension_interface_scripts.cpp", "Parameter \"p_object\" is null.", "");
	EXPECT_TRUE(data.log.empty());
}

} // namespace
