// Tests for binding methods in the class database, their lookups by name and hash, and virtual methods.
#include "core/object/class_db.h"

#include "tests/core/object/class_db_test_support.h"

#include <gtest/gtest.h>

namespace {

// A class whose methods the tests bind one by one.
class CdbMethods : public CdbBase {
	QNCLASS(CdbMethods, CdbBase);

public:
	int64_t ping_again() const { return 3; }
	int64_t sum3(int64_t p_a, int64_t p_b, int64_t p_c) const { return p_a + p_b + p_c; }
	int64_t old_sum(int64_t p_a) const { return p_a; }
	double old_sum_float(double p_a) const { return p_a; }
};

class CdbMethodsChild : public CdbMethods {
	QNCLASS(CdbMethodsChild, CdbMethods);
};

class ClassDBMethodTest : public ClassDBTest {
protected:
	void SetUp() override {
		ClassDBTest::SetUp();
		ClassDB::register_class<CdbMethods>();
		ClassDB::register_class<CdbMethodsChild>();
	}
};

TEST_F(ClassDBMethodTest, DefinitionsNameTheMethodAndItsArguments) {
	const MethodDefinition md = D_METHOD("sum3", "a", "b");
	EXPECT_EQ(md.name, StringName("sum3"));
	ASSERT_EQ(md.args.size(), 2);
	EXPECT_EQ(md.args[0], StringName("a"));
	EXPECT_EQ(md.args[1], StringName("b"));
	EXPECT_TRUE(D_METHOD("ping").args.is_empty());
}

TEST_F(ClassDBMethodTest, BindingStoresTheBindWithItsNamesAndDefaults) {
	MethodBind *bind = ClassDB::bind_method(D_METHOD("sum3", "a", "b"), &CdbMethods::sum3, DEFVAL(7));
	ASSERT_NE(bind, nullptr);
	EXPECT_EQ(bind->get_name(), StringName("sum3"));
	EXPECT_EQ(ClassDB::get_method("CdbMethods", "sum3"), bind);
	EXPECT_EQ(ClassDB::get_method("CdbMethodsChild", "sum3"), bind);
	EXPECT_EQ(ClassDB::get_method("CdbBase", "sum3"), nullptr);
	EXPECT_EQ(ClassDB::classes.getptr("CdbMethods")->method_order.back()->get(), StringName("sum3"));
	EXPECT_EQ(bind->get_default_argument_count(), 1);
	EXPECT_EQ(bind->get_default_argument(2), Variant(7));

	MethodInfo info;
	ASSERT_TRUE(ClassDB::get_method_info("CdbMethodsChild", "sum3", &info));
	EXPECT_EQ(U8(info.name), "sum3");
	EXPECT_EQ(info.id, bind->get_method_id());
	ASSERT_EQ(info.arguments.size(), 3);
	EXPECT_EQ(U8(info.arguments[0].name), "a");
	EXPECT_EQ(U8(info.arguments[1].name), "b");
	EXPECT_EQ(U8(info.arguments[2].name), "_unnamed_arg2");
	EXPECT_EQ(info.return_val.type, Variant::INT);
	EXPECT_EQ(info.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_CONST));
	ASSERT_EQ(info.default_arguments.size(), 1);
	EXPECT_EQ(info.default_arguments[0], Variant(7));

	// The call form uses the stored default.
	CdbMethods *obj = memnew(CdbMethods);
	const Variant a = 1, b = 2;
	const Variant *args[2] = { &a, &b };
	Callable::CallError ce;
	EXPECT_EQ(bind->call(obj, args, 2, ce), Variant(10));
	memdelete(obj);

	EXPECT_EQ(ClassDB::get_method_argument_count("CdbMethodsChild", "sum3"), 3);
	bool valid = false;
	EXPECT_EQ(ClassDB::get_method_argument_count("CdbMethodsChild", "sum3", &valid, true), 0);
	EXPECT_FALSE(valid);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBMethodTest, BindingRefusalsDestroyTheBindAndStoreNothing) {
	struct Case {
		const char *what;
		std::function<MethodBind *()> bind;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "name bound by an ancestor", [] { return ClassDB::bind_method(D_METHOD("ping"), &CdbMethods::ping_again); },
				"Condition \"!p_compatibility && has_method(instance_type, mdname)\" is true. Returning: nullptr", "Class 'CdbMethods' already has a method 'ping'." },
		{ "more argument names than arguments", [] { return ClassDB::bind_method(D_METHOD("old_sum", "a", "b"), &CdbMethods::old_sum); },
				"Method/function failed. Returning: nullptr", "Method definition provides more arguments than the method actually has 'CdbMethods::old_sum'." },
		{ "more defaults than arguments", [] { return ClassDB::bind_method(D_METHOD("old_sum"), &CdbMethods::old_sum, DEFVAL(1), DEFVAL(2)); },
				"Method/function failed. Returning: nullptr", "Method definition for 'CdbMethods::old_sum' provides more default arguments than the method has arguments." },
		{ "null bind", [] { return ClassDB::bind_methodfi(METHOD_FLAG_NORMAL, nullptr, false, D_METHOD("nothing"), nullptr, 0); },
				"Parameter \"p_bind\" is null.", "" },
		{ "unregistered class", [] {
			 MethodBind *bind = create_method_bind(&CdbMethods::old_sum);
			 bind->set_instance_class("CdbUnregistered");
			 return ClassDB::bind_methodfi(METHOD_FLAG_NORMAL, bind, false, D_METHOD("old_sum"), nullptr, 0);
		 },
				"Method/function failed. Returning: nullptr", "Couldn't bind method 'old_sum' for instance 'CdbUnregistered'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.bind(), nullptr);
		ASSERT_EQ(capture->reports.size(), 1u);
		EXPECT_EQ(capture->reports[0].error, c.condition);
		EXPECT_EQ(capture->reports[0].message, c.message);
		capture->reports.clear();
	}
	EXPECT_FALSE(ClassDB::has_method("CdbMethods", "old_sum"));
	EXPECT_EQ(ClassDB::get_method("CdbMethods", "ping"), ClassDB::get_method("CdbBase", "ping"));

	// As many defaults as arguments is fine.
	EXPECT_NE(ClassDB::bind_method(D_METHOD("old_sum"), &CdbMethods::old_sum, DEFVAL(1)), nullptr);
}

TEST_F(ClassDBMethodTest, CompatibilityBindsAreFoundOnlyByHash) {
	MethodBind *current = ClassDB::bind_method(D_METHOD("sum3", "a", "b", "c"), &CdbMethods::sum3);
	MethodBind *old_int = ClassDB::bind_compatibility_method(D_METHOD("sum3", "a"), &CdbMethods::old_sum);
	MethodBind *old_float = ClassDB::bind_compatibility_method(D_METHOD("sum3", "a"), &CdbMethods::old_sum_float);
	ASSERT_NE(old_int, nullptr);
	ASSERT_NE(old_float, nullptr);
	EXPECT_EQ(take(), std::vector<std::string>{});

	const ClassDB::ClassInfo *info = ClassDB::classes.getptr("CdbMethods");
	EXPECT_EQ(*info->method_map.getptr("sum3"), current);
	EXPECT_EQ(info->method_order.size(), 1);
	EXPECT_EQ(ClassDB::get_method("CdbMethodsChild", "sum3"), current);

	struct Case {
		const char *what;
		uint64_t hash;
		MethodBind *expected;
		bool exists;
		bool deprecated;
	};
	const Case cases[] = {
		{ "current", current->get_hash(), current, true, false },
		{ "older int", old_int->get_hash(), old_int, true, true },
		{ "older float", old_float->get_hash(), old_float, true, true },
		{ "unknown hash", uint64_t(current->get_hash()) ^ 1, nullptr, true, false },
		{ "hash beyond 32 bits", uint64_t(current->get_hash()) | (uint64_t(1) << 32), nullptr, true, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		bool exists = false;
		bool deprecated = false;
		EXPECT_EQ(ClassDB::get_method_with_compatibility("CdbMethodsChild", "sum3", c.hash, &exists, &deprecated), c.expected);
		EXPECT_EQ(exists, c.exists);
		EXPECT_EQ(deprecated, c.deprecated);
	}
	bool exists = false;
	EXPECT_EQ(ClassDB::get_method_with_compatibility("CdbMethods", "nothing", current->get_hash(), &exists), nullptr);
	EXPECT_FALSE(exists);

	const Vector<uint32_t> hashes = ClassDB::get_method_compatibility_hashes("CdbMethodsChild", "sum3");
	ASSERT_EQ(hashes.size(), 2);
	EXPECT_EQ(hashes[0], old_int->get_hash());
	EXPECT_EQ(hashes[1], old_float->get_hash());
	EXPECT_TRUE(ClassDB::get_method_compatibility_hashes("CdbMethods", "ping").is_empty());

	// The compatibility group follows the class's own methods.
	List<KeyValue<MethodInfo, uint32_t>> with_hashes;
	ClassDB::get_method_list_with_compatibility("CdbMethods", &with_hashes, true);
	std::vector<uint32_t> listed;
	for (const KeyValue<MethodInfo, uint32_t> &E : with_hashes) {
		listed.push_back(E.value);
	}
	EXPECT_EQ(listed, (std::vector<uint32_t>{ current->get_hash(), old_int->get_hash(), old_float->get_hash() }));
}

TEST_F(ClassDBMethodTest, CustomAndVariableArgumentBinds) {
	MethodBind *custom = create_method_bind(&CdbMethods::old_sum);
	custom->set_name("custom_sum");
	ClassDB::bind_method_custom("CdbMethods", custom);
	EXPECT_EQ(ClassDB::get_method("CdbMethods", "custom_sum"), custom);

	MethodBind *again = create_method_bind(&CdbMethods::old_sum);
	again->set_name("custom_sum");
	ClassDB::bind_method_custom("CdbMethods", again);
	EXPECT_EQ(take(), std::vector<std::string>{ "Method already bound 'CdbMethods::custom_sum'." });

	// Only the class's own table counts: an ancestor's name may be bound again this way.
	MethodBind *shadow = create_method_bind(&CdbMethods::ping_again);
	shadow->set_name("ping");
	ClassDB::bind_method_custom("CdbMethods", shadow);
	EXPECT_EQ(ClassDB::get_method("CdbMethods", "ping"), shadow);

	MethodBind *lost = create_method_bind(&CdbMethods::old_sum);
	lost->set_name("lost");
	ClassDB::bind_method_custom("CdbUnregistered", lost);
	EXPECT_EQ(take(), std::vector<std::string>{ "Couldn't bind custom method 'lost' for instance 'CdbUnregistered'." });

	MethodBind *compat = create_method_bind(&CdbMethods::old_sum_float);
	compat->set_name("custom_sum");
	ClassDB::bind_compatibility_method_custom("CdbMethods", compat);
	EXPECT_EQ(ClassDB::get_method_compatibility_hashes("CdbMethods", "custom_sum").size(), 1);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBMethodTest, ListingsWalkTheChainWithDisabledClassesAndProperties) {
	ClassDB::bind_method(D_METHOD("sum3", "a", "b", "c"), &CdbMethods::sum3);
	ClassDB::add_virtual_method("CdbMethods", MethodInfo("_on_tick"), true, Vector<String>());

	List<MethodInfo> own;
	ClassDB::get_method_list("CdbMethods", &own, true);
	EXPECT_EQ(names_of(own), (std::vector<std::string>{ "_on_tick", "sum3" }));

	List<MethodInfo> object_methods;
	ClassDB::get_method_list("Object", &object_methods);
	const std::vector<std::string> object = names_of(object_methods);
	ASSERT_FALSE(object.empty());

	List<MethodInfo> all;
	ClassDB::get_method_list("CdbMethodsChild", &all);
	EXPECT_EQ(names_of(all), then_object({ "_on_tick", "sum3", "set_speed", "get_speed", "set_slot", "get_slot", "ping" }, object));

	// Accessors of properties drop out; virtual methods stay.
	List<MethodInfo> without_accessors;
	ClassDB::get_method_list("CdbMethods", &without_accessors, false, true);
	EXPECT_EQ(names_of(without_accessors), then_object({ "_on_tick", "sum3", "set_slot", "get_slot", "ping" }, object));

	ClassDB::set_class_enabled("CdbMethods", false);
	List<MethodInfo> disabled_own;
	ClassDB::get_method_list("CdbMethods", &disabled_own, true);
	EXPECT_TRUE(disabled_own.is_empty());
	List<MethodInfo> disabled_all;
	ClassDB::get_method_list("CdbMethods", &disabled_all);
	EXPECT_EQ(names_of(disabled_all), then_object({ "set_speed", "get_speed", "set_slot", "get_slot", "ping" }, object));
	EXPECT_FALSE(ClassDB::get_method_info("CdbMethods", "sum3", nullptr));
	EXPECT_FALSE(ClassDB::get_method_info("CdbMethods", "ping", nullptr, true));
	EXPECT_TRUE(ClassDB::get_method_info("CdbMethods", "ping", nullptr));
	// The disabled class's binds are still found by get_method.
	EXPECT_NE(ClassDB::get_method("CdbMethods", "sum3"), nullptr);
	EXPECT_TRUE(ClassDB::has_method("CdbMethods", "sum3", true));
	EXPECT_FALSE(ClassDB::has_method("CdbMethods", "ping", true));
}

TEST_F(ClassDBMethodTest, FlagsAndErrorReturnValues) {
	ClassDB::bind_method(D_METHOD("sum3", "a", "b", "c"), &CdbMethods::sum3);
	ClassDB::set_method_flags("CdbMethods", "sum3", METHOD_FLAG_EDITOR);
	EXPECT_EQ(ClassDB::get_method("CdbMethods", "sum3")->get_hint_flags(), uint32_t(METHOD_FLAG_EDITOR));

	// Only the class's own table: an inherited method is refused.
	ClassDB::set_method_flags("CdbMethods", "ping", METHOD_FLAG_EDITOR);
	ClassDB::set_method_flags("CdbUnregistered", "ping", METHOD_FLAG_EDITOR);
	EXPECT_EQ(take_conditions(), (std::vector<std::string>{ "Condition \"!check->method_map.has(p_method)\" is true.", "Parameter \"check\" is null." }));
	EXPECT_EQ(ClassDB::get_method("CdbBase", "ping")->get_hint_flags(), uint32_t(METHOD_FLAG_NORMAL));

	Vector<Error> errors;
	errors.push_back(ERR_INVALID_PARAMETER);
	errors.push_back(ERR_BUSY);
	ClassDB::set_method_error_return_values("CdbMethods", "sum3", errors);
	EXPECT_EQ(ClassDB::get_method_error_return_values("CdbMethods", "sum3"), errors);
	EXPECT_TRUE(ClassDB::get_method_error_return_values("CdbMethodsChild", "sum3").is_empty());
	EXPECT_TRUE(ClassDB::get_method_error_return_values("CdbUnregistered", "sum3").is_empty());
	EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Parameter \"type\" is null." });
}

TEST_F(ClassDBMethodTest, VirtualMethods) {
	MethodInfo tick(Variant::BOOL, "_tick", PropertyInfo(Variant::FLOAT, "delta"), PropertyInfo(Variant::INT, "frame"));
	Vector<String> names;
	names.push_back("dt");
	names.push_back("n");
	ClassDB::add_virtual_method("CdbMethods", tick, true, names);

	MethodInfo stored;
	ASSERT_TRUE(ClassDB::get_method_info("CdbMethodsChild", "_tick", &stored));
	EXPECT_EQ(U8(stored.arguments[0].name), "dt");
	EXPECT_EQ(U8(stored.arguments[1].name), "n");
	EXPECT_EQ(stored.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_VIRTUAL));

	// A second description of the same name on the same class is refused; the first stays.
	ClassDB::add_virtual_method("CdbMethods", MethodInfo("_tick"));
	EXPECT_EQ(take(), std::vector<std::string>{ "Virtual method already bound 'CdbMethods::_tick'." });
	ASSERT_TRUE(ClassDB::get_method_info("CdbMethods", "_tick", &stored));
	EXPECT_EQ(stored.arguments.size(), 2);

	// A derived class may declare the name again; a name-count mismatch keeps the description's names.
	Vector<String> one_name;
	one_name.push_back("only");
	ClassDB::add_virtual_method("CdbMethodsChild", tick, false, one_name);
	EXPECT_EQ(take(), std::vector<std::string>{ "Mismatch argument name count for virtual method: 'CdbMethodsChild::_tick'." });
	List<MethodInfo> object_virtuals;
	ClassDB::get_virtual_methods("Object", &object_virtuals);
	List<MethodInfo> virtuals;
	ClassDB::get_virtual_methods("CdbMethodsChild", &virtuals);
	ASSERT_EQ(virtuals.size(), 2 + object_virtuals.size());
	EXPECT_EQ(U8(virtuals.front()->get().arguments[0].name), "delta");
	EXPECT_EQ(virtuals.front()->get().flags, uint32_t(METHOD_FLAG_NORMAL));

	// Object-core virtuals never rename and never report.
	ClassDB::add_virtual_method("CdbMethods", MethodInfo("_core", PropertyInfo(Variant::INT, "x")), true, Vector<String>(), true);
	EXPECT_EQ(take(), std::vector<std::string>{});
	ASSERT_TRUE(ClassDB::get_method_info("CdbMethods", "_core", &stored));
	EXPECT_EQ(U8(stored.arguments[0].name), "x");
	EXPECT_EQ(stored.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_VIRTUAL | METHOD_FLAG_OBJECT_CORE));

	ClassDB::add_virtual_compatibility_method("CdbMethods", MethodInfo("_tick"));
	const Vector<uint32_t> compat = ClassDB::get_virtual_method_compatibility_hashes("CdbMethodsChild", "_tick");
	ASSERT_EQ(compat.size(), 1);
	EXPECT_EQ(compat[0], MethodInfo("_tick").get_compatibility_hash());

	ClassDB::add_virtual_method("CdbUnregistered", tick);
	List<MethodInfo> none;
	ClassDB::get_virtual_methods("CdbUnregistered", &none);
	EXPECT_TRUE(none.is_empty());
	EXPECT_EQ(take(), (std::vector<std::string>{ "Request for nonexistent class 'CdbUnregistered'.", "Request for nonexistent class 'CdbUnregistered'." }));
}

TEST_F(ClassDBMethodTest, ExtensionVirtualMethodDescriptions) {
	StringName name("_ext_process");
	StringName arg_name("delta");
	StringName empty_class;
	String empty_hint;
	QNExtensionPropertyInfo argument = { Variant::FLOAT, &arg_name, &empty_class, PROPERTY_HINT_NONE, &empty_hint, PROPERTY_USAGE_DEFAULT };
	QNExtensionClassMethodArgumentMetadata argument_meta = QNEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_DOUBLE;
	QNExtensionClassVirtualMethodInfo info = {};
	info.name = &name;
	info.method_flags = METHOD_FLAG_NORMAL;
	info.return_value = { Variant::BOOL, &empty_class, &empty_class, PROPERTY_HINT_NONE, &empty_hint, PROPERTY_USAGE_DEFAULT };
	info.argument_count = 1;
	info.arguments = &argument;
	info.arguments_metadata = &argument_meta;

	ClassDB::add_extension_class_virtual_method("CdbMethods", &info);
	MethodInfo stored;
	ASSERT_TRUE(ClassDB::get_method_info("CdbMethods", "_ext_process", &stored));
	EXPECT_EQ(stored.return_val.type, Variant::BOOL);
	ASSERT_EQ(stored.arguments.size(), 1);
	EXPECT_EQ(U8(stored.arguments[0].name), "delta");
	EXPECT_EQ(stored.arguments[0].type, Variant::FLOAT);
	EXPECT_EQ(stored.get_argument_meta(0), int(QNTypeInfo::METADATA_REAL_IS_DOUBLE));
	EXPECT_EQ(stored.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_VIRTUAL));
	EXPECT_EQ(take(), std::vector<std::string>{});
}

} // namespace
