// Tests for the class-registration functions of the interface, driven with records made here: the
// refusals, the older record versions, and the three places where a registration must not leave a
// dangling pointer (a refused method bind, a class removed under live objects, the instance set
// written from several threads).
#include "core/extension/qnextension.h"
#include "core/object/class_db.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/extension/qnextension_test_access.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

// The library's side of a test class: objects are plain Objects carrying this as their instance.
struct Instance {
	int64_t value = 0;
};

QNExtensionObjectPtr create_instance(void *p_class_userdata, QNExtensionBool) {
	Object *object = ClassDB::instantiate("Object");
	ClassDB::set_object_extension_instance(object, *static_cast<const StringName *>(p_class_userdata), memnew(Instance));
	return object;
}

QNExtensionObjectPtr create_instance_v1(void *p_class_userdata) {
	return create_instance(p_class_userdata, true);
}

void free_instance(void *, QNExtensionClassInstancePtr p_instance) {
	memdelete(static_cast<Instance *>(p_instance));
}

QNExtensionClassInstancePtr recreate_instance(void *, QNExtensionObjectPtr) {
	return memnew(Instance);
}

void call_value(void *, QNExtensionClassInstancePtr p_instance, const QNExtensionConstVariantPtr *, QNExtensionInt, QNExtensionVariantPtr r_return, QNExtensionCallError *) {
	*static_cast<Variant *>(r_return) = static_cast<Instance *>(p_instance)->value;
}

void ptrcall_value(void *, QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) {
	*static_cast<int64_t *>(r_ret) = static_cast<Instance *>(p_instance)->value;
}

uint64_t get_rid(QNExtensionClassInstancePtr) {
	return 7;
}

class RegistrationTest : public VariantRegistryTest {
protected:
	Ref<QNExtension> library;
	// Kept alive for the callbacks that receive a class name as user data.
	std::vector<StringName> class_names;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		ClassDB::cleanup();
		ClassDB::register_class<Object>();
		QNExtension::initialize_qnextensions();
		library.instantiate();
		class_names.reserve(16);
	}
	void TearDown() override {
		library.unref();
		QNExtension::finalize_qnextensions();
		ClassDB::cleanup();
		VariantRegistryTest::TearDown();
	}

	template <typename F>
	F function(const char *p_name) {
		return reinterpret_cast<F>(QNExtension::get_interface_function(p_name));
	}

	QNExtensionClassCreationInfo5 creatable(const char *p_class) {
		class_names.push_back(p_class);
		QNExtensionClassCreationInfo5 info = {};
		info.is_exposed = true;
		info.create_instance_func = &create_instance;
		info.free_instance_func = &free_instance;
		info.recreate_instance_func = &recreate_instance;
		info.class_userdata = &class_names.back();
		return info;
	}

	void register_class(const char *p_class, const char *p_parent, const QNExtensionClassCreationInfo5 &p_info) {
		const StringName name = p_class;
		const StringName parent = p_parent;
		function<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr, QNExtensionConstStringNamePtr, const QNExtensionClassCreationInfo5 *)>("classdb_register_extension_class5")(library.ptr(), &name, &parent, &p_info);
	}
	void register_class(const char *p_class, const char *p_parent) {
		register_class(p_class, p_parent, creatable(p_class));
	}

	void register_method(const char *p_class, const char *p_method) {
		const StringName name = p_class;
		const StringName method = p_method;
		const StringName empty;
		QNExtensionPropertyInfo return_info = { QNEXTENSION_VARIANT_TYPE_INT, (void *)&empty, (void *)&empty, 0, nullptr, 6 };
		QNExtensionClassMethodInfo info = {};
		info.name = (void *)&method;
		info.call_func = &call_value;
		info.ptrcall_func = &ptrcall_value;
		info.method_flags = QNEXTENSION_METHOD_FLAGS_DEFAULT;
		info.has_return_value = true;
		info.return_value_info = &return_info;
		function<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr, const QNExtensionClassMethodInfo *)>("classdb_register_extension_class_method")(library.ptr(), &name, &info);
	}

	void unregister_class(const char *p_class) {
		const StringName name = p_class;
		function<void (*)(QNExtensionClassLibraryPtr, QNExtensionConstStringNamePtr)>("classdb_unregister_extension_class")(library.ptr(), &name);
	}

	QNExtension::Extension *record(const char *p_class) { return QNExtensionTestAccess::record(library.ptr(), p_class); }
};

TEST_F(RegistrationTest, RefusedClasses) {
	struct Case {
		const char *name;
		const char *parent;
		const char *message;
	};
	const Case cases[] = {
		{ "1Bad", "Object", "Attempt to register extension class '1Bad', which is not a valid class identifier." },
		{ "Object", "Object", "Attempt to register extension class 'Object', which appears to be already registered." },
		{ "RegOrphan", "NoSuchParent", "Attempt to register an extension class 'RegOrphan' using non-existing parent class 'NoSuchParent'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ReportCapture capture;
		register_class(c.name, c.parent);
		EXPECT_TRUE(capture.contains(c.message));
		EXPECT_EQ(record(c.name), nullptr);
	}
	EXPECT_FALSE(ClassDB::class_exists("RegOrphan"));
}

TEST_F(RegistrationTest, SecondRegistrationChangesNothing) {
	register_class("RegTwice", "Object");
	register_method("RegTwice", "value");
	QNExtension::Extension *first = record("RegTwice");
	ASSERT_NE(first, nullptr);

	ReportCapture capture;
	register_class("RegTwice", "Object");
	EXPECT_TRUE(capture.contains("Attempt to register extension class 'RegTwice', which appears to be already registered."));
	EXPECT_EQ(record("RegTwice"), first);
	EXPECT_EQ(ClassDB::get_method("RegTwice", "value"), static_cast<MethodBind *>(first->methods["value"]));
	EXPECT_EQ(ClassDB::classes.getptr("RegTwice")->qnextension, &first->qnextension);
}

TEST_F(RegistrationTest, ParentGoesOnlyAfterItsChildren) {
	register_class("RegParent", "Object");
	register_class("RegChild", "RegParent");
	ASSERT_NE(record("RegChild"), nullptr);
	EXPECT_EQ(record("RegChild")->qnextension.parent, &record("RegParent")->qnextension);
	EXPECT_EQ(record("RegParent")->qnextension.children.size(), 1);

	ReportCapture capture;
	unregister_class("RegParent");
	EXPECT_TRUE(capture.contains("Attempt to unregister class 'RegParent' while other extension classes inherit from it."));
	EXPECT_TRUE(ClassDB::class_exists("RegParent"));

	unregister_class("RegChild");
	EXPECT_EQ(record("RegParent")->qnextension.children.size(), 0);
	unregister_class("RegParent");
	EXPECT_FALSE(ClassDB::class_exists("RegParent"));
	EXPECT_EQ(record("RegParent"), nullptr);

	unregister_class("RegParent");
	EXPECT_TRUE(capture.contains("Attempt to unregister unexisting extension class 'RegParent'."));
}

TEST_F(RegistrationTest, MembersOfAnUnknownClass) {
	const StringName klass = "RegUnknown";
	const StringName member = "member";
	const String member_text = "member";
	const StringName empty;
	QNExtensionPropertyInfo info = { QNEXTENSION_VARIANT_TYPE_INT, (void *)&member, (void *)&empty, 0, nullptr, 6 };
	QNExtensionClassMethodInfo method = {};
	method.name = (void *)&member;
	struct Case {
		const char *message;
		std::function<void()> call;
	};
	QNExtensionClassLibraryPtr token = library.ptr();
	const Case cases[] = {
		{ "Attempt to register extension method 'member' for unexisting class 'RegUnknown'.", [&] { function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *)>("classdb_register_extension_class_method")(token, &klass, &method); } },
		{ "Attempt to register extension constant 'member' for unexisting class 'RegUnknown'.", [&] { function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const void *, QNExtensionInt, QNExtensionBool)>("classdb_register_extension_class_integer_constant")(token, &klass, &empty, &member, 1, false); } },
		{ "Attempt to register extension class property 'member' for unexisting class 'RegUnknown'.", [&] { function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const void *, const void *)>("classdb_register_extension_class_property")(token, &klass, &info, &member, &member); } },
		{ "Attempt to register extension class property group 'member' for unexisting class 'RegUnknown'.", [&] { function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const void *)>("classdb_register_extension_class_property_group")(token, &klass, &member_text, &member_text); } },
		{ "Attempt to register extension class property subgroup 'member' for unexisting class 'RegUnknown'.", [&] { function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const void *)>("classdb_register_extension_class_property_subgroup")(token, &klass, &member_text, &member_text); } },
		{ "Attempt to register extension class signal 'member' for unexisting class 'RegUnknown'.", [&] { function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const void *, QNExtensionInt)>("classdb_register_extension_class_signal")(token, &klass, &member, &info, 1); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		ReportCapture capture;
		c.call();
		EXPECT_TRUE(capture.contains(c.message));
	}
	EXPECT_FALSE(ClassDB::class_exists("RegUnknown"));
}

TEST_F(RegistrationTest, SignalsWithoutArguments) {
	register_class("RegSignals", "Object");
	const StringName klass = "RegSignals";
	const StringName empty;
	QNExtensionPropertyInfo info = { QNEXTENSION_VARIANT_TYPE_INT, (void *)&empty, (void *)&empty, 0, nullptr, 6 };
	const QNExtensionInt counts[] = { 0, -1 };
	for (QNExtensionInt count : counts) {
		const StringName signal = count == 0 ? "none" : "negative";
		function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const void *, QNExtensionInt)>("classdb_register_extension_class_signal")(library.ptr(), &klass, &signal, &info, count);
		MethodInfo described;
		ASSERT_TRUE(ClassDB::get_signal("RegSignals", signal, &described));
		EXPECT_TRUE(described.arguments.is_empty());
	}
}

TEST_F(RegistrationTest, OlderRecordsMapOntoTheNewest) {
	QNExtensionClassCreationInfo v1 = {};
	v1.create_instance_func = &create_instance_v1;
	v1.free_instance_func = &free_instance;
	v1.get_rid_func = &get_rid;
	const StringName v1_name = "RegVersion1";
	const StringName parent = "Object";
	function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const QNExtensionClassCreationInfo *)>("classdb_register_extension_class")(library.ptr(), &v1_name, &parent, &v1);
	ASSERT_NE(record("RegVersion1"), nullptr);
	const ObjectQNExtension &from_v1 = record("RegVersion1")->qnextension;
	EXPECT_TRUE(from_v1.is_exposed);
	EXPECT_FALSE(from_v1.is_runtime);
	EXPECT_FALSE(from_v1.old_api_unexposed);
	EXPECT_EQ(from_v1.get_rid, &get_rid);
	EXPECT_NE(from_v1.create_instance_v1, nullptr);
	EXPECT_EQ(from_v1.create_instance, nullptr);

	QNExtensionClassCreationInfo2 v2 = {};
	v2.is_exposed = false;
	const StringName v2_name = "RegVersion2";
	function<void (*)(QNExtensionClassLibraryPtr, const void *, const void *, const QNExtensionClassCreationInfo2 *)>("classdb_register_extension_class2")(library.ptr(), &v2_name, &parent, &v2);
	ASSERT_NE(record("RegVersion2"), nullptr);
	EXPECT_TRUE(record("RegVersion2")->qnextension.old_api_unexposed);

	QNExtensionClassCreationInfo5 v5 = {};
	v5.is_exposed = false;
	register_class("RegVersion5", "Object", v5);
	ASSERT_NE(record("RegVersion5"), nullptr);
	EXPECT_FALSE(record("RegVersion5")->qnextension.old_api_unexposed);
}

// The class database deletes a bind it refuses; the record must then not keep it.
TEST_F(RegistrationTest, RefusedMethodBindIsNotKept) {
	register_class("RegBase", "Object");
	register_method("RegBase", "value");
	// A runtime class below a class that is not one: the class database refuses it, while its
	// record stays with the library.
	QNExtensionClassCreationInfo5 runtime = creatable("RegRuntime");
	runtime.is_runtime = true;
	register_class("RegRuntime", "RegBase", runtime);
	ASSERT_NE(record("RegRuntime"), nullptr);
	ASSERT_FALSE(ClassDB::class_exists("RegRuntime"));
	register_class("RegDerived", "RegBase");

	struct Case {
		const char *klass;
		const char *message;
		bool kept;
	};
	const Case cases[] = {
		{ "RegBase", "Method already bound 'RegBase::value'.", true },
		{ "RegRuntime", "Couldn't bind custom method 'value' for instance 'RegRuntime'.", false },
		// The parent binds the name too; the class's own bind is accepted and shadows it.
		{ "RegDerived", nullptr, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.klass);
		ReportCapture capture;
		register_method(c.klass, "value");
		if (c.message) {
			EXPECT_TRUE(capture.contains(c.message));
		} else {
			capture.expect_none();
		}
		QNExtensionMethodBind **kept = record(c.klass)->methods.getptr("value");
		ASSERT_EQ(kept != nullptr, c.kept);
		if (kept) {
			// Whatever the record keeps is the class database's live bind of the class itself.
			EXPECT_EQ(static_cast<MethodBind *>(*kept), ClassDB::classes.getptr(c.klass)->method_map["value"]);
			EXPECT_EQ((*kept)->get_instance_class(), StringName(c.klass));
		}
	}

	Object *derived = ClassDB::instantiate("RegDerived");
	ASSERT_NE(derived, nullptr);
	static_cast<Instance *>(derived->get_extension_instance())->value = 9;
	EXPECT_EQ(derived->call("value"), Variant(9));
	memdelete(derived);
}

// A class the class database refused may be registered again; its parent must then list only the
// new record, or removing the parent later would follow a freed one.
TEST_F(RegistrationTest, RefusedClassRegisteredAgain) {
	register_class("RegBase", "Object");
	QNExtensionClassCreationInfo5 runtime = creatable("RegRetry");
	runtime.is_runtime = true;
	{
		ReportCapture capture;
		register_class("RegRetry", "RegBase", runtime);
		EXPECT_TRUE(capture.contains("Extension runtime class 'RegRetry' cannot descend from 'RegBase' which isn't also a runtime class."));
	}
	ASSERT_FALSE(ClassDB::class_exists("RegRetry"));

	register_class("RegRetry", "RegBase");
	ASSERT_TRUE(ClassDB::class_exists("RegRetry"));
	const List<ObjectQNExtension *> &children = record("RegBase")->qnextension.children;
	ASSERT_EQ(children.size(), 1);
	EXPECT_EQ(children.front()->get(), &record("RegRetry")->qnextension);

	unregister_class("RegRetry");
	unregister_class("RegBase");
	EXPECT_FALSE(ClassDB::class_exists("RegBase"));
}

TEST_F(RegistrationTest, InstancesOfReloadableClassesAreTrackedFromManyThreads) {
	library->set_reloadable(true);
	register_class("RegTracked", "Object");
	ASSERT_TRUE(library->is_reloadable());

	constexpr int THREADS = 4;
	constexpr int PER_THREAD = 64;
	std::vector<std::vector<Object *>> made(THREADS);
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&made, t] {
			for (int i = 0; i < PER_THREAD; i++) {
				made[t].push_back(ClassDB::instantiate("RegTracked"));
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	EXPECT_EQ(QNExtensionTestAccess::instance_count(library.ptr(), "RegTracked"), size_t(THREADS * PER_THREAD));

	threads.clear();
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&made, t] {
			for (Object *object : made[t]) {
				memdelete(object);
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	EXPECT_EQ(QNExtensionTestAccess::instance_count(library.ptr(), "RegTracked"), size_t(0));
}

} // namespace
