// Tests for ContainerTypeValidate: conversion of stored values, the object tests and which validators may share contents.
#include "core/variant/container_type_validate.h"

#include "core/math/transform_2d.h"
#include "core/object/object.h"
#include "core/variant/array.h"

#include "tests/core/variant/container_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace container_test;

class ValidateBase : public Object {
	QNCLASS(ValidateBase, Object);
};

class ValidateDerived : public ValidateBase {
	QNCLASS(ValidateDerived, ValidateBase);
};

class ValidateOther : public Object {
	QNCLASS(ValidateOther, Object);
};

using ContainerTypeValidateTest = ContainerTest;

ContainerTypeValidate validator(Variant::Type p_type, const char *p_class_name = "") {
	ContainerTypeValidate v;
	v.type = p_type;
	v.class_name = StringName(p_class_name);
	v.where = "TypedArray";
	return v;
}

TEST_F(ContainerTypeValidateTest, UntypedAcceptsAnythingUnchanged) {
	const ContainerTypeValidate untyped;
	Object *object = memnew(Object);
	Variant freed = object;
	memdelete(object);
	for (Variant value : { Variant(1), Variant("x"), Variant(), freed }) {
		const Variant before = value;
		EXPECT_TRUE(untyped.validate(value, "push_back"));
		EXPECT_TRUE(value.identity_compare(before) || value == before);
	}
	EXPECT_TRUE(take().empty());
}

TEST_F(ContainerTypeValidateTest, StrictConversionsConvertAndOthersAreRefused) {
	struct Case {
		Variant::Type type;
		Variant value;
		bool accepted;
		Variant::Type stored_type;
	};
	const Case cases[] = {
		{ Variant::FLOAT, 1, true, Variant::FLOAT },
		{ Variant::INT, 2.9, true, Variant::INT },
		{ Variant::BOOL, 1, true, Variant::BOOL },
		{ Variant::STRING_NAME, "n", true, Variant::STRING_NAME },
		{ Variant::STRING, StringName("n"), true, Variant::STRING },
		{ Variant::VECTOR2, Vector2i(1, 2), true, Variant::VECTOR2 },
		{ Variant::ARRAY, Vector<int32_t>(), true, Variant::ARRAY },
		{ Variant::TRANSFORM3D, Transform2D(), true, Variant::TRANSFORM3D },
		{ Variant::PROJECTION, Transform2D(), false, Variant::TRANSFORM2D },
		{ Variant::STRING, 1, false, Variant::INT },
		{ Variant::INT, "1", false, Variant::STRING },
		{ Variant::INT, Variant(), false, Variant::NIL },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << Variant::get_type_name(c.type).utf8().get_data() << " <- " << text(c.value));
		const ContainerTypeValidate v = validator(c.type);
		Variant value = c.value;
		EXPECT_EQ(v.validate(value, "push_back"), c.accepted);
		EXPECT_EQ(value.get_type(), c.stored_type);
		const std::vector<Report> reports = take();
		if (c.accepted) {
			EXPECT_TRUE(reports.empty());
		} else {
			ASSERT_EQ(reports.size(), 1u);
			EXPECT_EQ(reports[0].message, "Attempted to push_back a variable of type '" + U8(Variant::get_type_name(c.value.get_type())) + "' into a TypedArray of type '" + U8(Variant::get_type_name(c.type)) + "'.");
		}
	}
}

TEST_F(ContainerTypeValidateTest, ObjectTypesCheckLivenessAndClass) {
	ValidateDerived *derived = memnew(ValidateDerived);
	ValidateOther *other = memnew(ValidateOther);
	Object *gone = memnew(Object);
	const Variant freed = gone;
	memdelete(gone);

	const ContainerTypeValidate any_object = validator(Variant::OBJECT);
	const ContainerTypeValidate base_only = validator(Variant::OBJECT, "ValidateBase");

	// Nil and a null object pass whatever the class says.
	for (Variant value : { Variant(), Variant((Object *)nullptr) }) {
		EXPECT_TRUE(base_only.validate(value, "push_back"));
	}
	Variant value = derived;
	EXPECT_TRUE(any_object.validate(value, "push_back"));
	EXPECT_TRUE(base_only.validate(value, "push_back"));
	EXPECT_TRUE(take().empty());

	value = other;
	EXPECT_FALSE(base_only.validate(value, "push_back"));
	value = freed;
	EXPECT_FALSE(any_object.validate(value, "push_back"));
	EXPECT_EQ(take(), (std::vector<Report>{
								{ "_internal_validate_object", "Method/function failed. Returning: false", "Attempted to push_back an object of type 'ValidateOther' into a TypedArray, which does not inherit from 'ValidateBase'." },
								{ "_internal_validate_object", "Method/function failed. Returning: false", "Attempted to push_back an invalid (previously freed?) object instance into a 'TypedArray'." },
						}));

	// The same through an array typed to a class.
	Array bases;
	bases.set_typed(Variant::OBJECT, StringName("ValidateBase"), Variant());
	bases.push_back(derived);
	bases.push_back(other);
	EXPECT_EQ(bases.size(), 1);
	EXPECT_EQ(take().size(), 2u);

	memdelete(derived);
	memdelete(other);
}

TEST_F(ContainerTypeValidateTest, CanReferenceOnlyTheSameOrANarrowerType) {
	// Inheritance between class names is the class database's answer: the classes must be known.
	ValidateBase::initialize_class();
	ValidateOther::initialize_class();
	struct Case {
		const char *name;
		ContainerTypeValidate self;
		ContainerTypeValidate other;
		bool result;
	};
	const Case cases[] = {
		{ "same builtin type", validator(Variant::INT), validator(Variant::INT), true },
		{ "different builtin types, even convertible", validator(Variant::FLOAT), validator(Variant::INT), false },
		{ "any object takes a class", validator(Variant::OBJECT), validator(Variant::OBJECT, "ValidateBase"), true },
		{ "a class does not take any object", validator(Variant::OBJECT, "ValidateBase"), validator(Variant::OBJECT), false },
		{ "same class", validator(Variant::OBJECT, "ValidateBase"), validator(Variant::OBJECT, "ValidateBase"), true },
		{ "Object takes any class", validator(Variant::OBJECT, "Object"), validator(Variant::OBJECT, "ValidateOther"), true },
		{ "unrelated classes", validator(Variant::OBJECT, "ValidateBase"), validator(Variant::OBJECT, "ValidateOther"), false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.self.can_reference(c.other), c.result);
	}
	EXPECT_TRUE(validator(Variant::INT) == validator(Variant::INT));
	ContainerTypeValidate other_word = validator(Variant::INT);
	other_word.where = "TypedDictionary.Key";
	EXPECT_TRUE(validator(Variant::INT) == other_word);
	EXPECT_FALSE(validator(Variant::OBJECT, "ValidateBase") == validator(Variant::OBJECT));
	EXPECT_TRUE(take().empty());
}

} // namespace
