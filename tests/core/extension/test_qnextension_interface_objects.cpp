// Tests for the interface functions that reach container elements in place, engine objects and
// references, and method binds by hash.
#include "core/extension/qnextension.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/variant/dictionary.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

namespace {

class InterfaceObjectsTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		ClassDB::cleanup();
		ClassDB::register_class<Object>();
		ClassDB::register_class<RefCounted>();
		QNExtension::initialize_qnextensions();
	}
	void TearDown() override {
		QNExtension::finalize_qnextensions();
		ClassDB::cleanup();
		VariantRegistryTest::TearDown();
	}

	template <typename F>
	F fetch(const char *p_name) {
		return reinterpret_cast<F>(qnextension_get_proc_address(p_name));
	}
};

TEST_F(InterfaceObjectsTest, ContainerElementsInPlace) {
	auto packed = fetch<int32_t *(*)(void *, QNExtensionInt)>("packed_int32_array_operator_index");
	PackedInt32Array empty;
	EXPECT_EQ(packed(&empty, 0), nullptr);

	// The writable form gives this array its own storage; the shared copy keeps its value.
	PackedInt32Array numbers = { 1, 2, 3 };
	const PackedInt32Array shared = numbers;
	*packed(&numbers, 2) = 30;
	EXPECT_EQ(numbers[2], 30);
	EXPECT_EQ(shared[2], 3);
	const QNExtensionInt outside[] = { -1, 3 };
	for (QNExtensionInt index : outside) {
		EXPECT_EQ(packed(&numbers, index), nullptr) << index;
	}

	Array array;
	array.push_back(5);
	auto array_index = fetch<Variant *(*)(void *, QNExtensionInt)>("array_operator_index");
	ASSERT_NE(array_index(&array, 0), nullptr);
	EXPECT_EQ(*array_index(&array, 0), Variant(5));
	EXPECT_EQ(array_index(&array, 1), nullptr);

	Dictionary dictionary;
	const Variant key = "absent";
	auto dictionary_index = fetch<Variant *(*)(void *, const void *)>("dictionary_operator_index");
	Variant *value = dictionary_index(&dictionary, &key);
	ASSERT_NE(value, nullptr);
	EXPECT_EQ(value->get_type(), Variant::NIL);
	EXPECT_TRUE(dictionary.has(key));
}

TEST_F(InterfaceObjectsTest, ReferencesFollowTheirObject) {
	auto set_object = fetch<void (*)(void *, void *)>("ref_set_object");
	auto get_object = fetch<void *(*)(const void *)>("ref_get_object");

	Ref<RefCounted> first;
	first.instantiate();
	Ref<RefCounted> holder = first;
	EXPECT_EQ(get_object(&holder), first.ptr());
	EXPECT_EQ(first->get_reference_count(), 2);

	// A plain object cannot be held: the holder empties and lets go of the previous one.
	Object *plain = memnew(Object);
	set_object(&holder, plain);
	EXPECT_EQ(get_object(&holder), nullptr);
	EXPECT_EQ(first->get_reference_count(), 1);
	memdelete(plain);

	Ref<RefCounted> second;
	second.instantiate();
	set_object(&holder, second.ptr());
	EXPECT_EQ(get_object(&holder), second.ptr());
	EXPECT_EQ(second->get_reference_count(), 2);

	ReportCapture capture;
	set_object(nullptr, second.ptr());
	capture.expect_one("qnextension_ref_set_object", "core/extension/qnextension_interface_objects.cpp", "Parameter \"ref\" is null.", "");
	EXPECT_EQ(get_object(nullptr), nullptr);
}

TEST_F(InterfaceObjectsTest, NullObjectsAnswerNothing) {
	auto class_name = fetch<QNExtensionBool (*)(const void *, void *, void *)>("object_get_class_name");
	StringName untouched = "untouched";
	EXPECT_FALSE(class_name(nullptr, nullptr, &untouched));
	EXPECT_EQ(untouched, StringName("untouched"));
	auto cast_to = fetch<void *(*)(const void *, void *)>("object_cast_to");
	EXPECT_EQ(cast_to(nullptr, Object::get_class_ptr_static()), nullptr);

	Ref<RefCounted> counted;
	counted.instantiate();
	auto tag = fetch<void *(*)(const void *)>("classdb_get_class_tag");
	const StringName object_name = "Object", counted_name = "RefCounted", missing = "NoSuchClass";
	EXPECT_EQ(cast_to(counted.ptr(), tag(&object_name)), counted.ptr());
	EXPECT_EQ(cast_to(counted.ptr(), tag(&counted_name)), counted.ptr());
	EXPECT_EQ(tag(&missing), nullptr);
	StringName reported;
	reported.~StringName();
	ASSERT_TRUE(class_name(counted.ptr(), nullptr, &reported));
	EXPECT_EQ(reported, counted_name);
}

TEST_F(InterfaceObjectsTest, MethodBindsByHash) {
	auto get_bind = fetch<const void *(*)(const void *, const void *, QNExtensionInt)>("classdb_get_method_bind");
	const StringName klass = "Object";
	const StringName method = "get_class";
	MethodBind *bind = ClassDB::get_method(klass, method);
	ASSERT_NE(bind, nullptr);
	EXPECT_EQ(get_bind(&klass, &method, bind->get_hash()), bind);

	ReportCapture capture;
	EXPECT_EQ(get_bind(&klass, &method, bind->get_hash() + 1), nullptr);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "qnextension_classdb_get_method_bind");
	EXPECT_EQ(capture.take()[0].text(), "Method 'Object.get_class' has changed and no compatibility fallback has been provided. Please open an issue.");
	const StringName missing = "no_such_method";
	EXPECT_EQ(get_bind(&klass, &missing, 1), nullptr);
	capture.expect_one("qnextension_classdb_get_method_bind", "core/extension/qnextension_interface_objects.cpp", "Parameter \"mb\" is null.", "");
}

} // namespace
