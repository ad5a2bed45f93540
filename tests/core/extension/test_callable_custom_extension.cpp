// Tests for custom callables made from a library's callback record: calls, comparison, hashing,
// text, validity, release of the library's data, and finding that data again by token.
#include "core/extension/callable_custom_extension.h"
#include "core/extension/qnextension.h"
#include "core/object/callable_method_pointer.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library's data behind one callable.
struct Userdata {
	int rank = 0;
	int frees = 0;
	std::vector<std::string> *log = nullptr;
};

Userdata *user(void *p_userdata) {
	return static_cast<Userdata *>(p_userdata);
}

// Adds its integer arguments; with none it reports a missing argument.
void sum_call(void *, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_count, QNExtensionVariantPtr r_return, QNExtensionCallError *r_error) {
	if (p_count == 0) {
		*r_error = { QNEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 1 };
		return;
	}
	int64_t sum = 0;
	for (QNExtensionInt i = 0; i < p_count; i++) {
		sum += int64_t(*static_cast<const Variant *>(p_args[i]));
	}
	*static_cast<Variant *>(r_return) = sum;
}

void other_call(void *, const QNExtensionConstVariantPtr *, QNExtensionInt, QNExtensionVariantPtr, QNExtensionCallError *) {}

void ignore_int(int) {}

void count_free(void *p_userdata) {
	user(p_userdata)->frees++;
}

class CallableCustomExtensionTest : public VariantRegistryTest {
protected:
	int token = 0;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		QNExtension::initialize_qnextensions();
	}
	void TearDown() override {
		QNExtension::finalize_qnextensions();
		VariantRegistryTest::TearDown();
	}

	QNExtensionCallableCustomInfo2 info_for(Userdata *p_userdata) {
		QNExtensionCallableCustomInfo2 info = {};
		info.callable_userdata = p_userdata;
		info.token = &token;
		info.object_id = 77;
		info.call_func = sum_call;
		info.free_func = count_free;
		return info;
	}

	// Through the interface function, as a library makes it; the record may go right after.
	Callable make(QNExtensionCallableCustomInfo2 p_info) {
		auto create2 = reinterpret_cast<void (*)(QNExtensionUninitializedTypePtr, QNExtensionCallableCustomInfo2 *)>(qnextension_get_proc_address("callable_custom_create2"));
		alignas(Callable) unsigned char storage[sizeof(Callable)];
		create2(storage, &p_info);
		Callable *made = reinterpret_cast<Callable *>(storage);
		Callable result = *made;
		made->~Callable();
		return result;
	}
};

TEST_F(CallableCustomExtensionTest, CallsTheLibraryAndFreesItsDataOnce) {
	Userdata data;
	{
		const Callable callable = make(info_for(&data));
		const Callable copy = callable;
		ASSERT_TRUE(callable.is_custom());
		EXPECT_TRUE(callable.is_valid());
		EXPECT_EQ(callable.get_object_id(), ObjectID(uint64_t(77)));
		EXPECT_EQ(callable.get_method(), StringName());

		const Variant two = 2;
		const Variant five = 5;
		const Variant *args[] = { &two, &five };
		Variant result;
		Callable::CallError error;
		copy.callp(args, 2, result, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
		EXPECT_EQ(result, Variant(7));

		copy.callp(nullptr, 0, result, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
		EXPECT_EQ(error.expected, 1);
		EXPECT_EQ(data.frees, 0);
	}
	EXPECT_EQ(data.frees, 1);
}

TEST_F(CallableCustomExtensionTest, ValidityNeedsACallFunction) {
	struct Case {
		const char *label;
		bool has_call;
		QNExtensionCallableCustomIsValid is_valid_func;
		bool valid;
	};
	const Case cases[] = {
		{ "call only", true, nullptr, true },
		{ "library says valid", true, [](void *) -> QNExtensionBool { return 1; }, true },
		{ "library says invalid", true, [](void *) -> QNExtensionBool { return 0; }, false },
		{ "valid but nothing to call", false, [](void *) -> QNExtensionBool { return 1; }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Userdata data;
		QNExtensionCallableCustomInfo2 info = info_for(&data);
		info.call_func = c.has_call ? sum_call : nullptr;
		info.is_valid_func = c.is_valid_func;
		EXPECT_EQ(make(info).is_valid(), c.valid);
	}
}

TEST_F(CallableCustomExtensionTest, DefaultComparisonAndHashFollowCallAndUserdata) {
	Userdata pair[2];
	const Callable a = make(info_for(&pair[0]));
	const Callable same = make(info_for(&pair[0]));
	const Callable b = make(info_for(&pair[1]));
	QNExtensionCallableCustomInfo2 other_info = info_for(&pair[0]);
	other_info.call_func = other_call;
	const Callable other = make(other_info);

	EXPECT_TRUE(a == same);
	EXPECT_EQ(a.hash(), same.hash());
	EXPECT_FALSE(a == b);
	EXPECT_NE(a.hash(), b.hash());
	EXPECT_FALSE(a == other);
	// Ordered by userdata address under one call function.
	EXPECT_TRUE(a < b);
	EXPECT_FALSE(b < a);
	const bool sum_first = reinterpret_cast<uintptr_t>(&sum_call) < reinterpret_cast<uintptr_t>(&other_call);
	EXPECT_EQ(a < other, sum_first);
}

TEST_F(CallableCustomExtensionTest, LibraryComparisonAndHash) {
	Userdata low;
	low.rank = 1;
	Userdata high;
	high.rank = 9;
	QNExtensionCallableCustomInfo2 info = info_for(&low);
	info.hash_func = [](void *p_userdata) -> uint32_t { return 1000 + user(p_userdata)->rank; };
	info.equal_func = [](void *p_a, void *p_b) -> QNExtensionBool { return user(p_a)->rank / 10 == user(p_b)->rank / 10; };
	info.less_than_func = [](void *p_a, void *p_b) -> QNExtensionBool { return user(p_a)->rank > user(p_b)->rank; };
	const Callable first = make(info);
	info.callable_userdata = &high;
	const Callable second = make(info);

	EXPECT_EQ(first.hash(), 1001u);
	EXPECT_EQ(second.hash(), 1009u);
	EXPECT_TRUE(first == second);
	EXPECT_TRUE(second < first);
	EXPECT_FALSE(first < second);

	// Another equality callback never matches, even one that would say yes.
	QNExtensionCallableCustomInfo2 agreeable = info;
	agreeable.equal_func = [](void *, void *) -> QNExtensionBool { return 1; };
	EXPECT_FALSE(first == make(agreeable));
}

TEST_F(CallableCustomExtensionTest, TextAndArgumentCount) {
	struct Case {
		const char *label;
		QNExtensionCallableCustomToString to_string_func;
		QNExtensionCallableCustomGetArgumentCount count_func;
		const char *text;
		bool count_valid;
	};
	const Case cases[] = {
		{ "no callbacks", nullptr, nullptr, "<CallableCustom>", false },
		{ "text marked invalid",
		  [](void *, QNExtensionBool *, QNExtensionStringPtr r_out) { *static_cast<String *>(r_out) = "hidden"; },
		  [](void *, QNExtensionBool *) -> QNExtensionInt { return 4; },
		  "<CallableCustom>", false },
		{ "text and count valid",
		  [](void *, QNExtensionBool *r_valid, QNExtensionStringPtr r_out) {
		      *static_cast<String *>(r_out) = "summer";
		      *r_valid = 1;
		  },
		  [](void *, QNExtensionBool *r_valid) -> QNExtensionInt {
		      *r_valid = 1;
		      return 4;
		  },
		  "summer", true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Userdata data;
		QNExtensionCallableCustomInfo2 info = info_for(&data);
		info.to_string_func = c.to_string_func;
		info.get_argument_count_func = c.count_func;
		const Callable callable = make(info);
		EXPECT_EQ(String(callable), c.text);
		bool valid = !c.count_valid;
		EXPECT_EQ(callable.get_custom()->get_argument_count(valid), c.count_valid ? 4 : 0);
		EXPECT_EQ(valid, c.count_valid);
	}
}

TEST_F(CallableCustomExtensionTest, VersionOneRecordHasNoArgumentCount) {
	auto create = reinterpret_cast<void (*)(QNExtensionUninitializedTypePtr, QNExtensionCallableCustomInfo *)>(qnextension_get_proc_address("callable_custom_create"));
	Userdata data;
	QNExtensionCallableCustomInfo info = {};
	info.callable_userdata = &data;
	info.call_func = sum_call;
	info.free_func = count_free;
	{
		alignas(Callable) unsigned char storage[sizeof(Callable)];
		create(storage, &info);
		Callable *callable = reinterpret_cast<Callable *>(storage);
		bool valid = true;
		EXPECT_EQ(callable->get_custom()->get_argument_count(valid), 0);
		EXPECT_FALSE(valid);
		const Variant three = 3;
		const Variant *args[] = { &three };
		Variant result;
		Callable::CallError error;
		callable->callp(args, 1, result, error);
		EXPECT_EQ(result, Variant(3));
		callable->~Callable();
	}
	EXPECT_EQ(data.frees, 1);
}

TEST_F(CallableCustomExtensionTest, UserdataFoundOnlyWithTheLibraryToken) {
	auto get_userdata = reinterpret_cast<void *(*)(QNExtensionTypePtr, void *)>(qnextension_get_proc_address("callable_custom_get_userdata"));
	Userdata data;
	Callable own = make(info_for(&data));
	int other_token = 0;
	Object *object = memnew(Object);
	Callable method(object, "free");
	Callable other_kind = callable_mp_static(&ignore_int);
	Callable null_callable;

	EXPECT_EQ(get_userdata(&own, &token), &data);
	struct Case {
		const char *label;
		Callable *callable;
		void *token;
	};
	const Case refused[] = {
		{ "wrong token", &own, &other_token },
		{ "method callable", &method, &token },
		{ "another kind of custom callable", &other_kind, &token },
		{ "null callable", &null_callable, &token },
	};
	for (const Case &c : refused) {
		SCOPED_TRACE(c.label);
		EXPECT_EQ(get_userdata(c.callable, c.token), nullptr);
	}
	memdelete(object);
}

} // namespace
