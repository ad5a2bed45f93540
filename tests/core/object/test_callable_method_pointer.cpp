// Tests for method-pointer callables: identity by target, word hashing and calls.
#include "core/object/callable_method_pointer.h"

#include "core/templates/hashfuncs.h"

#include "tests/core/object/class_db_test_support.h"

#include <gtest/gtest.h>

namespace {

class MpTarget : public Object {
	QNCLASS(MpTarget, Object);

public:
	int64_t total = 0;
	void add(int64_t p_value) { total += p_value; }
	void sub(int64_t p_value) { total -= p_value; }
	int64_t get_total() const { return total; }
};

// Exposes _setup over a buffer of its own.
class WordsCallable : public CallableCustomMethodPointerBase {
public:
	uint32_t words[8] = {};

	ObjectID get_object() const override { return ObjectID(); }
	void call(const Variant **, int, Variant &, Callable::CallError &) const override {}
	void setup(uint32_t p_size) { _setup(words, p_size); }
};

using MethodPointerTest = ClassDBTest;

TEST_F(MethodPointerTest, SetupHashesWholeWordsOnly) {
	WordsCallable full;
	for (uint32_t i = 0; i < 8; i++) {
		full.words[i] = i * 0x01010101u + 7;
	}
	full.setup(32);
	uint32_t expected = hash_murmur3_one_32(full.words[0], 0x7f07c65);
	for (uint32_t i = 1; i < 8; i++) {
		expected = hash_murmur3_one_32(full.words[i], expected);
	}
	EXPECT_EQ(full.hash(), expected);

	WordsCallable partial;
	partial.words[0] = 99;
	partial.words[1] = 123;
	partial.setup(6);
	EXPECT_EQ(partial.hash(), hash_murmur3_one_32(99, 0x7f07c65));

	// Fewer words order first; equal counts compare bytes.
	WordsCallable other;
	other.words[0] = 99;
	other.setup(4);
	EXPECT_TRUE(other.get_compare_equal_func()(&other, &partial));
	EXPECT_FALSE(other.get_compare_equal_func()(&other, &full));
	EXPECT_TRUE(other.get_compare_less_func()(&other, &full));
	EXPECT_FALSE(other.get_compare_less_func()(&full, &other));
}

TEST_F(MethodPointerTest, IdentityFollowsObjectAndMethod) {
	MpTarget *a = memnew(MpTarget);
	MpTarget *b = memnew(MpTarget);
	{
		const Callable a_add = callable_mp(a, &MpTarget::add);
		const Callable a_add_again = callable_mp(a, &MpTarget::add);
		const Callable a_sub = callable_mp(a, &MpTarget::sub);
		const Callable b_add = callable_mp(b, &MpTarget::add);

		EXPECT_TRUE(a_add == a_add_again);
		EXPECT_EQ(a_add.hash(), a_add_again.hash());
		EXPECT_FALSE(a_add == a_sub);
		EXPECT_FALSE(a_add == b_add);
		EXPECT_NE(a_add.hash(), b_add.hash());
		EXPECT_TRUE((a_add < b_add) != (b_add < a_add));

		EXPECT_EQ(a_add.get_object(), a);
		EXPECT_EQ(String(a_add.get_method()), "MpTarget::add");
	}
	memdelete(b);
	memdelete(a);
}

TEST_F(MethodPointerTest, CallsReachTheLiveObjectOnly) {
	MpTarget *target = memnew(MpTarget);
	const Callable add = callable_mp(target, &MpTarget::add);
	const Callable total = callable_mp(target, &MpTarget::get_total);

	const Variant five = 5;
	const Variant *args[1] = { &five };
	Variant ret;
	Callable::CallError ce;
	add.callp(args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	total.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ret, Variant(5));

	add.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	const Variant text = "x";
	args[0] = &text;
	add.callp(args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(target->total, 5);

	memdelete(target);
	args[0] = &five;
	add.callp(args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_FALSE(add.is_valid());
}

// Free functions for the static form: one makes an object, as server creation callables do.
int64_t static_total = 0;
void static_add(int64_t p_value) {
	static_total += p_value;
}
void static_sub(int64_t p_value) {
	static_total -= p_value;
}
MpTarget *make_target() {
	MpTarget *target = memnew(MpTarget);
	target->total = 42;
	return target;
}

TEST_F(MethodPointerTest, StaticFunctionsAreAlwaysValidAndCompareByFunction) {
	const Callable add = callable_mp_static(&static_add);
	EXPECT_TRUE(add.is_valid());
	EXPECT_TRUE(add == callable_mp_static(&static_add));
	EXPECT_EQ(add.hash(), callable_mp_static(&static_add).hash());
	EXPECT_FALSE(add == callable_mp_static(&static_sub));
	EXPECT_EQ(add.get_object(), nullptr);
	EXPECT_EQ(String(add.get_method()), "static_add");
	bool valid = false;
	EXPECT_EQ(add.get_argument_count(&valid), 1);
	EXPECT_TRUE(valid);

	static_total = 0;
	const Variant five = 5;
	const Variant text = "x";
	const Variant *args[1] = { &five };
	Variant ret;
	Callable::CallError ce;
	add.callp(args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	add.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	args[0] = &text;
	add.callp(args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(static_total, 5);
}

TEST_F(MethodPointerTest, StaticFunctionHandsOverTheObjectItMakes) {
	const Callable make = callable_mp_static(&make_target);
	Variant ret;
	Callable::CallError ce;
	make.callp(nullptr, 0, ret, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	MpTarget *first = Object::cast_to<MpTarget>(ret.get_validated_object());
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->total, 42);
	make.callp(nullptr, 0, ret, ce);
	MpTarget *second = Object::cast_to<MpTarget>(ret.get_validated_object());
	EXPECT_NE(second, first);
	memdelete(second);
	memdelete(first);
}

} // namespace
