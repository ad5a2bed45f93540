// Tests for extension classes: the test library's class reached through the class database like
// an engine class, and the registration functions' refusals, driven here with records made in the
// test itself.
#include "core/extension/qnextension.h"
#include "core/object/class_db.h"

#include "tests/core/extension/extension_library_test_support.h"
#include "tests/core/extension/qnextension_test_access.h"

#include <thread>

namespace {

// The test library's class, raised to the scene level where the library registers it.
class LibraryClassTest : public ExtensionLibraryTest {
protected:
	Ref<QNExtension> extension;

	void SetUp() override {
		ExtensionLibraryTest::SetUp();
		extension.instantiate();
		ASSERT_EQ(extension->open_library(write_config("test_extension_entry"), loader()), OK);
		for (int level = 0; level <= QNExtension::INITIALIZATION_LEVEL_SCENE; level++) {
			extension->initialize_library(QNExtension::InitializationLevel(level));
		}
	}
	void TearDown() override {
		if (extension.is_valid() && extension->is_library_open()) {
			for (int level = extension->get_level_initialized(); level >= 0; level--) {
				extension->deinitialize_library(QNExtension::InitializationLevel(level));
			}
		}
		extension.unref();
		ExtensionLibraryTest::TearDown();
	}
};

TEST_F(LibraryClassTest, ClassIsReachedLikeAnEngineClass) {
	ASSERT_TRUE(ClassDB::class_exists("TestExtensionCounter"));
	EXPECT_EQ(ClassDB::get_parent_class("TestExtensionCounter"), StringName("Object"));
	EXPECT_EQ(ClassDB::get_api_type("TestExtensionCounter"), ClassDB::API_EXTENSION);
	EXPECT_EQ(ClassDB::get_integer_constant("TestExtensionCounter", "ANSWER"), 42);
	EXPECT_TRUE(ClassDB::has_signal("TestExtensionCounter", "value_changed"));
	MethodInfo signal;
	ASSERT_TRUE(ClassDB::get_signal("TestExtensionCounter", "value_changed", &signal));
	ASSERT_EQ(signal.arguments.size(), 1);
	EXPECT_EQ(signal.arguments[0].type, Variant::INT);

	Object *counter = ClassDB::instantiate("TestExtensionCounter");
	ASSERT_NE(counter, nullptr);
	EXPECT_EQ(counter->get_class_name(), StringName("TestExtensionCounter"));
	EXPECT_TRUE(counter->is_extension_instance());

	// The property goes through the library's setter and getter.
	counter->set("value", 5);
	EXPECT_EQ(counter->get("value"), Variant(5));

	MethodBind *add = ClassDB::get_method("TestExtensionCounter", "add");
	ASSERT_NE(add, nullptr);
	EXPECT_TRUE(add->has_return());
	EXPECT_EQ(add->get_argument_count(), 1);
	EXPECT_EQ(add->get_argument_type(-1), Variant::INT);

	struct Form {
		const char *name;
		int64_t (*call)(Object *p_object, MethodBind *p_bind, int64_t p_amount);
	};
	const Form forms[] = {
		{ "Object::call", [](Object *p_object, MethodBind *, int64_t p_amount) { return int64_t(p_object->call("add", p_amount)); } },
		{ "validated", [](Object *p_object, MethodBind *p_bind, int64_t p_amount) {
		     const Variant amount = p_amount;
		     const Variant *args[1] = { &amount };
		     Variant ret;
		     p_bind->validated_call(p_object, args, &ret);
		     EXPECT_EQ(ret.get_type(), Variant::INT);
		     return int64_t(ret);
		 } },
		{ "pointer", [](Object *p_object, MethodBind *p_bind, int64_t p_amount) {
		     const void *args[1] = { &p_amount };
		     int64_t ret = -1;
		     p_bind->ptrcall(p_object, args, &ret);
		     return ret;
		 } },
	};
	for (const Form &form : forms) {
		SCOPED_TRACE(form.name);
		EXPECT_EQ(form.call(counter, add, 3), 8);
	}

	// The library checks the arguments of the variant form itself.
	Callable::CallError error;
	const Variant text = "three";
	const Variant *args[1] = { &text };
	counter->callp("add", args, 1, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(error.expected, Variant::INT);

	memdelete(counter);
	extension->deinitialize_library(QNExtension::INITIALIZATION_LEVEL_SCENE);
	EXPECT_FALSE(ClassDB::class_exists("TestExtensionCounter"));
}

TEST_F(LibraryClassTest, ClassWithLiveObjectsIsNotRemoved) {
	Object *counter = ClassDB::instantiate("TestExtensionCounter");
	ASSERT_NE(counter, nullptr);
	ReportCapture capture;
	extension->deinitialize_library(QNExtension::INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(capture.contains("Attempt to unregister extension class 'TestExtensionCounter' while objects of it are still alive. Free them first."));
	// The object still works: its record was kept.
	ASSERT_TRUE(ClassDB::class_exists("TestExtensionCounter"));
	counter->set("value", 2);
	EXPECT_EQ(counter->call("add", 1), Variant(3));
	memdelete(counter);

	// Once the objects are gone the library can remove the class.
	QNExtensionInterfaceFunctionPtr unregister = QNExtension::get_interface_function("classdb_unregister_extension_class");
	const StringName name = "TestExtensionCounter";
	reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr)>(unregister)(extension.ptr(), &name);
	EXPECT_FALSE(ClassDB::class_exists("TestExtensionCounter"));
	EXPECT_EQ(QNExtensionTestAccess::record(extension.ptr(), name), nullptr);
}

TEST_F(LibraryClassTest, DroppedLibraryTakesItsClassesAlong) {
	ASSERT_TRUE(ClassDB::class_exists("TestExtensionCounter"));
	// Never lowered: the manager drops libraries this way when it goes at shutdown.
	extension.unref();
	EXPECT_FALSE(ClassDB::class_exists("TestExtensionCounter"));
}

TEST_F(LibraryClassTest, InvalidatedBindOnlyReports) {
	Object *counter = ClassDB::instantiate("TestExtensionCounter");
	ASSERT_NE(counter, nullptr);
	QNExtensionMethodBind *add = QNExtensionTestAccess::record(extension.ptr(), "TestExtensionCounter")->methods["add"];
	ASSERT_EQ(static_cast<MethodBind *>(add), ClassDB::get_method("TestExtensionCounter", "add"));
	add->valid = false;

	ReportCapture capture;
	Callable::CallError error;
	error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
	const Variant amount = 1;
	const Variant *args[1] = { &amount };
	EXPECT_EQ(add->call(counter, args, 1, error), Variant());
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
	int64_t ret = -1;
	const void *ptr_args[1] = { &amount };
	add->ptrcall(counter, ptr_args, &ret);
	EXPECT_EQ(ret, -1);
	const std::string message = "Cannot call invalid QNExtension method bind 'add'. It's probably cached - you may need to restart Quarn.";
	capture.expect({
	    { "call", "core/extension/qnextension_method_bind.cpp", "Condition \"!valid\" is true.", message },
	    { "ptrcall", "core/extension/qnextension_method_bind.cpp", "Condition \"!valid\" is true.", message },
	});
	add->valid = true;
	memdelete(counter);
}

} // namespace
