// Tests for bound and unbound callables: argument splicing, counts through chains, identity and lifetime.
#include "core/variant/callable_bind.h"

#include "core/object/object.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/variant/callable_test_support.h"

#include <gtest/gtest.h>

namespace {

// f is a fresh recording callable in every test; its log shows what reached it.
class CallableBindTest : public FreshObjectDBTest {
protected:
	CallLog log;
	RecordingCallable *f_custom = nullptr;
	Callable f;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		f_custom = memnew(RecordingCallable(&log, 1));
		f = Callable(f_custom);
	}
	void TearDown() override {
		f = Callable();
		FreshObjectDBTest::TearDown();
	}
};

// --- Calls through chains of wrappers ---

TEST_F(CallableBindTest, WrappersSpliceTheArgumentsThatReachTheTarget) {
	const Variant a = "a";
	const Variant b = "b";
	const Variant z = "z";
	struct Case {
		const char *name;
		Callable (*wrap)(const Callable &);
		std::vector<Variant> arguments;
		std::vector<Variant> received;
		std::vector<Variant> bound;
		int bound_count;
		int unbound_count;
	};
	const Case cases[] = {
		{ "bind(x, y) appends after the caller's arguments",
				[](const Callable &p_f) { return bind_with(p_f, { "x", "y" }); },
				{ a, b }, { a, b, "x", "y" }, { "x", "y" }, 2, 0 },
		{ "bind(1, 2).bind(3): the outer values come first",
				[](const Callable &p_f) { return bind_with(bind_with(p_f, { 1, 2 }), { 3 }); },
				{ a }, { a, 3, 1, 2 }, { 3, 1, 2 }, 3, 0 },
		{ "unbind(2) keeps the first of three",
				[](const Callable &p_f) { return p_f.unbind(2); },
				{ a, b, z }, { a }, {}, 0, 2 },
		{ "unbind(1).bind(7): the unbind drops the bound value",
				[](const Callable &p_f) { return bind_with(p_f.unbind(1), { 7 }); },
				{ a }, { a }, {}, 0, 0 },
		{ "bind(7).unbind(1): the caller's last argument is dropped",
				[](const Callable &p_f) { return bind_with(p_f, { 7 }).unbind(1); },
				{ a, z }, { a, 7 }, { 7 }, 1, 1 },
		{ "bind(1, 2).unbind(1).bind(3): the outer value is dropped, the inner ones stay",
				[](const Callable &p_f) { return bind_with(bind_with(p_f, { 1, 2 }).unbind(1), { 3 }); },
				{ a }, { a, 1, 2 }, { 1, 2 }, 2, 0 },
		{ "unbind(2).bind(5): one more caller argument is dropped",
				[](const Callable &p_f) { return bind_with(p_f.unbind(2), { 5 }); },
				{ a, b }, { a }, {}, 0, 1 },
		{ "bind(5, 6).unbind(1).bind(7, 8): the last outer value is dropped",
				[](const Callable &p_f) { return bind_with(bind_with(p_f, { 5, 6 }).unbind(1), { 7, 8 }); },
				{ a }, { a, 7, 5, 6 }, { 7, 5, 6 }, 3, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		log.calls.clear();
		const Callable wrapped = c.wrap(f);

		std::vector<const Variant *> argptrs;
		for (const Variant &value : c.arguments) {
			argptrs.push_back(&value);
		}
		Callable::CallError error;
		Variant result;
		wrapped.callp(argptrs.data(), (int)argptrs.size(), result, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
		ASSERT_EQ(log.calls.size(), 1u);
		EXPECT_EQ(log.calls[0], c.received);

		Vector<Variant> bound;
		wrapped.get_bound_arguments_ref(bound);
		EXPECT_EQ(to_std_vector(bound), c.bound);
		EXPECT_EQ(to_std_vector(wrapped.get_bound_arguments()), c.bound);
		EXPECT_EQ(wrapped.get_bound_arguments_count(), c.bound_count);
		EXPECT_EQ(wrapped.get_unbound_arguments_count(), c.unbound_count);
	}
}

TEST_F(CallableBindTest, TooFewArgumentsForAnUnbindFailWithoutCallingTheTarget) {
	const Callable unbound = f.unbind(2);
	Callable::CallError error;
	error.argument = 9;
	const Variant result = call_with(unbound, { "a" }, error, "untouched");
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(error.error, 4);
	EXPECT_EQ(error.expected, 2);
	EXPECT_EQ(error.argument, 9) << "left as it was";
	EXPECT_EQ(result, Variant("untouched")) << "left as it was";
	EXPECT_TRUE(log.calls.empty());

	// The message is in terms of what the caller passed.
	const Variant a = "a";
	const Variant *args[] = { &a };
	EXPECT_EQ(Variant::get_callable_error_text(unbound, args, 1, error), "Callable unbinds 2 arguments, but called with 1");
}

TEST_F(CallableBindTest, BoundValuesAreSharedNotCopiedPerCall) {
	Vector<Variant> values;
	values.push_back(Array({ 1 }));
	const Callable bound(memnew(CallableCustomBind(f, values)));
	Callable::CallError error;
	call_with(bound, {}, error);
	call_with(bound, {}, error);
	ASSERT_EQ(log.calls.size(), 2u);
	// Arrays are shared between copies: the value that arrived is the very array that was bound.
	EXPECT_TRUE(Array(log.calls[0][0]).is_same_instance(Array(values[0])));
	EXPECT_TRUE(Array(log.calls[1][0]).is_same_instance(Array(values[0])));
}

// --- Queries through the chain ---

TEST_F(CallableBindTest, QueriesAreAnsweredByTheTarget) {
	Object *object = memnew(Object);
	CallLog target_log;
	const Callable target(memnew(RecordingCallable(&target_log, 5, object->get_instance_id())));
	const Callable chain = bind_with(target, { 1 }).unbind(2);

	EXPECT_EQ(String(chain), "Recording#5");
	EXPECT_EQ(String(bind_with(target, { 1 })), String(target)) << "bound values are not shown";
	EXPECT_EQ(chain.hash(), target.hash());
	EXPECT_EQ(chain.get_object_id(), object->get_instance_id());
	EXPECT_EQ(chain.get_object(), object);
	EXPECT_TRUE(chain.is_valid());
	EXPECT_TRUE(*chain.get_base_comparator() == target) << "connections are keyed by the innermost target";
	EXPECT_EQ(chain.get_base_comparator()->get_custom(), target.get_custom());

	// A freed target object makes the whole chain invalid, and a call finds no instance.
	memdelete(object);
	EXPECT_FALSE(chain.is_valid());
	Callable::CallError error;
	const Variant result = call_with(chain, { 1, 2, 3 }, error, 8);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_EQ(result.get_type(), Variant::NIL);
	EXPECT_TRUE(target_log.calls.empty());
}

TEST_F(CallableBindTest, ABoundStandardCallableIsInvalidOnceItsObjectIsFreed) {
	Object *object = memnew(Object);
	const Callable bound = bind_with(Callable(object, StringName("run")), { 1 });
	EXPECT_EQ(bound.get_method(), StringName("run"));
	EXPECT_EQ(String(bound), "Object::run");
	memdelete(object);
	EXPECT_FALSE(bound.is_valid());
	Callable::CallError error;
	call_with(bound, {}, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_EQ(String(bound), "null::run");
}

TEST_F(CallableBindTest, ArgumentCountsAdjustTheTargetsCount) {
	struct Case {
		const char *name;
		int target_count; // Negative: the target does not know.
		Callable (*wrap)(const Callable &);
		int count;
		bool valid;
	};
	const Case cases[] = {
		{ "bind(x) of a one-argument target", 1, [](const Callable &p_f) { return bind_with(p_f, { 0 }); }, 0, true },
		{ "bind(x) of a target without arguments is not clamped", 0, [](const Callable &p_f) { return bind_with(p_f, { 0 }); }, -1, true },
		{ "unbind(2) of a one-argument target", 1, [](const Callable &p_f) { return p_f.unbind(2); }, 3, true },
		{ "bind then unbind", 3, [](const Callable &p_f) { return bind_with(p_f, { 0, 0 }).unbind(1); }, 2, true },
		{ "bind of an unknown count", -1, [](const Callable &p_f) { return bind_with(p_f, { 0 }); }, 0, false },
		{ "unbind of an unknown count", -1, [](const Callable &p_f) { return p_f.unbind(1); }, 0, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		f_custom->argument_count = c.target_count;
		const Callable wrapped = c.wrap(f);
		bool valid = !c.valid;
		EXPECT_EQ(wrapped.get_argument_count(&valid), c.count);
		EXPECT_EQ(valid, c.valid);
		EXPECT_EQ(wrapped.get_argument_count(), c.count);
	}
}

// --- Identity ---

TEST_F(CallableBindTest, WrappersCompareByTargetAndCountNotByValues) {
	CallLog other_log;
	const Callable g(memnew(RecordingCallable(&other_log, 2)));
	struct Case {
		const char *name;
		Callable a;
		Callable b;
		bool equal;
		bool less;
	};
	const Case cases[] = {
		{ "bind(1) and bind(2)", bind_with(f, { 1 }), bind_with(f, { 2 }), true, false },
		{ "bind(1) before bind(1, 2)", bind_with(f, { 1 }), bind_with(f, { 1, 2 }), false, true },
		{ "bind(1, 2) after bind(1)", bind_with(f, { 1, 2 }), bind_with(f, { 1 }), false, false },
		{ "bind to f before bind to g", bind_with(f, { 1 }), bind_with(g, { 1 }), false, true },
		{ "unbind(1) and unbind(1)", f.unbind(1), f.unbind(1), true, false },
		{ "unbind(1) before unbind(2)", f.unbind(1), f.unbind(2), false, true },
		{ "unbind of g after unbind of f", g.unbind(1), f.unbind(3), false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.a == c.b, c.equal);
		EXPECT_EQ(c.a < c.b, c.less);
		if (c.equal) {
			EXPECT_EQ(c.a.hash(), c.b.hash());
		}
	}
	EXPECT_FALSE(bind_with(f, { 1 }) == f) << "a wrapper is not its target";
	EXPECT_FALSE(bind_with(f, { 1 }) == f.unbind(1)) << "different kinds of wrapper";
	EXPECT_EQ(bind_with(f, { 1 }).hash(), f.hash()) << "a wrapper hashes as its target";
}

// --- Remote calls ---

TEST_F(CallableBindTest, RemoteCallsSpliceLikeCallsWithTheSamePeer) {
	const Variant a = "a";
	const Variant z = "z";
	const Variant *args[] = { &a, &z };
	Callable::CallError error;

	EXPECT_EQ(bind_with(f, { 7 }).rpcp(3, args, 1, error), OK);
	EXPECT_EQ(f.unbind(1).rpcp(4, args, 2, error), OK);
	ASSERT_EQ(log.rpcs.size(), 2u);
	EXPECT_EQ(log.rpcs[0], std::vector<Variant>({ 3, a, 7 }));
	EXPECT_EQ(log.rpcs[1], std::vector<Variant>({ 4, a }));

	EXPECT_EQ(f.unbind(3).rpcp(4, args, 2, error), ERR_UNCONFIGURED);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(error.expected, 3);
	EXPECT_EQ(log.rpcs.size(), 2u);
}

// --- Lifetime ---

TEST_F(CallableBindTest, AWrapperKeepsItsTargetAliveUntilTheLastCopyGoes) {
	Callable wrapped = bind_with(f, { 1 }).unbind(1);
	f = Callable();
	EXPECT_EQ(log.destroyed, 0) << "the wrapper holds the target";
	Callable copy = wrapped;
	wrapped = Callable();
	EXPECT_EQ(log.destroyed, 0);
	copy = Callable();
	EXPECT_EQ(log.destroyed, 1);
}

} // namespace
