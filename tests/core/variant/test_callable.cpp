// Tests for Callable, custom callables, CallableComparator and Signal.
#include "core/variant/callable.h"

#include "core/object/object.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/variant/callable_test_support.h"

#include <gtest/gtest.h>

namespace {

using CallableTest = FreshObjectDBTest;
using SignalTest = FreshObjectDBTest;

// Remote calls go through nodes only; the check is by class name.
class Node : public Object {
	QNCLASS(Node, Object);
};

bool has_message(const ReportCapture &p_catcher, const std::string &p_message) {
	for (const ReportCapture::Report &report : p_catcher.reports) {
		if (report.message == p_message) {
			return true;
		}
	}
	return false;
}

// --- Forms and the null callable ---

TEST_F(CallableTest, ADefaultCallableIsNullAndCallingItFindsNoInstance) {
	ReportCapture catcher;
	const Callable callable;
	EXPECT_TRUE(callable.is_null());
	EXPECT_FALSE(callable.is_custom());
	EXPECT_TRUE(callable.is_standard());
	EXPECT_FALSE(callable.is_valid());
	EXPECT_EQ(String(callable), "null::null");
	EXPECT_EQ(callable.get_object(), nullptr);
	EXPECT_EQ(callable.get_object_id(), ObjectID());

	Callable::CallError error;
	error.argument = 7;
	error.expected = 7;
	const Variant result = call_with(callable, { 1, 2 }, error, "stale");
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_EQ(error.error, 5);
	EXPECT_EQ(error.argument, 0);
	EXPECT_EQ(error.expected, 0);
	EXPECT_EQ(result.get_type(), Variant::NIL);

	Callable::CallError rpc_error;
	EXPECT_EQ(callable.rpcp(1, nullptr, 0, rpc_error), ERR_UNCONFIGURED);
	EXPECT_EQ(rpc_error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);

	bool valid = true;
	EXPECT_EQ(callable.get_argument_count(&valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(catcher.reports.empty()) << "a failed call never reports by itself";
}

TEST_F(CallableTest, RefusedConstructionsReportAndLeaveTheCallableNull) {
	Object *object = memnew(Object);
	const char *method_message = "Method argument to Callable constructor must be a non-empty string.";
	struct Case {
		const char *name;
		Callable (*make)(Object *);
		const char *message;
	};
	const Case cases[] = {
		{ "object, empty method", [](Object *p_object) { return Callable(p_object, StringName()); }, method_message },
		// The method is checked before the object.
		{ "null object, empty method", [](Object *) { return Callable((const Object *)nullptr, StringName()); }, method_message },
		{ "null object", [](Object *) { return Callable((const Object *)nullptr, StringName("run")); }, "Object argument to Callable constructor must be non-null." },
		{ "id, empty method", [](Object *p_object) { return Callable(p_object->get_instance_id(), StringName()); }, method_message },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ReportCapture catcher;
		const Callable callable = c.make(object);
		EXPECT_TRUE(callable.is_null());
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Method/function failed.");
		EXPECT_EQ(catcher.reports[0].message, c.message);
	}
	memdelete(object);
}

TEST_F(CallableTest, AnIdIsStoredWithoutCheckingThatItNamesALiveObject) {
	const ObjectID unknown((uint64_t)0x1234500000007);
	const Callable callable(unknown, StringName("run"));
	EXPECT_FALSE(callable.is_null());
	EXPECT_TRUE(callable.is_standard());
	EXPECT_EQ(callable.get_object_id(), unknown);
	EXPECT_EQ(callable.get_method(), StringName("run"));
}

TEST_F(CallableTest, AStandardCallableFollowsItsObjectByIdAndOutlivesIt) {
	Object *object = memnew(Object);
	const Callable callable(object, StringName("run"));
	const Callable copy = callable;
	EXPECT_TRUE(callable.is_standard());
	EXPECT_EQ(callable.get_object(), object);
	EXPECT_EQ(callable.get_object_id(), object->get_instance_id());
	EXPECT_EQ(String(callable), "Object::run");

	// A method the object lacks: the object's own call reports it; nothing is checked first.
	EXPECT_FALSE(callable.is_valid());
	Callable::CallError error;
	call_with(callable, {}, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INVALID_METHOD);
	bool valid = true;
	EXPECT_EQ(callable.get_argument_count(&valid), 0);
	EXPECT_FALSE(valid);

	memdelete(object);
	ReportCapture catcher;
	EXPECT_FALSE(callable.is_valid());
	EXPECT_EQ(callable.get_object(), nullptr);
	EXPECT_EQ(String(callable), "null::run");
	EXPECT_TRUE(callable == copy) << "both fields are unchanged";
	const Variant result = call_with(callable, { 1 }, error, 99);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_EQ(result.get_type(), Variant::NIL);
	EXPECT_TRUE(catcher.reports.empty());
}

// --- Custom callables: adoption, sharing and lifetime ---

TEST_F(CallableTest, ACustomObjectIsAdoptedOnceAndSharedByCopying) {
	CallLog log;
	RecordingCallable *custom = memnew(RecordingCallable(&log, 1));
	{
		const Callable first(custom);
		EXPECT_TRUE(first.is_custom());
		EXPECT_FALSE(first.is_standard());
		EXPECT_FALSE(first.is_null());
		EXPECT_EQ(first.get_custom(), custom);

		ReportCapture catcher;
		const Callable second(custom);
		EXPECT_TRUE(second.is_null());
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Method/function failed.");
		EXPECT_EQ(catcher.reports[0].message, "Callable custom is already referenced.");

		// The refused adoption took no reference: the first callable still works and owns it.
		Callable::CallError error;
		call_with(first, { 3 }, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
		ASSERT_EQ(log.calls.size(), 1u);
		EXPECT_EQ(log.calls[0], std::vector<Variant>({ 3 }));

		{
			const Callable copy = first;
			EXPECT_EQ(copy.get_custom(), custom);
		}
		EXPECT_EQ(log.destroyed, 0) << "a copy going away leaves the shared object alive";
	}
	EXPECT_EQ(log.destroyed, 1) << "the last callable deletes the custom object";
}

TEST_F(CallableTest, AssignmentSwapsReferencesAndSelfAssignmentChangesNothing) {
	CallLog log_a;
	CallLog log_b;
	{
		Callable a(memnew(RecordingCallable(&log_a, 1)));
		Callable b(memnew(RecordingCallable(&log_b, 2)));
		const Callable a_copy = a;

		Callable &a_alias = a;
		a = a_alias;
		a = a_copy;
		EXPECT_EQ(log_a.destroyed, 0);

		b = a;
		EXPECT_EQ(log_b.destroyed, 1) << "b held the only reference to its old custom object";
		EXPECT_EQ(log_a.destroyed, 0);

		b = Callable(ObjectID((uint64_t)5), StringName("run"));
		EXPECT_TRUE(b.is_standard());
		EXPECT_EQ(b.get_method(), StringName("run"));
		a = Callable();
		EXPECT_TRUE(a.is_null());
		EXPECT_EQ(log_a.destroyed, 0) << "a_copy still holds it";
	}
	EXPECT_EQ(log_a.destroyed, 1);
	EXPECT_EQ(log_b.destroyed, 1);
}

TEST_F(CallableTest, ACustomCallableAnswersThroughItsCustomObject) {
	Object *object = memnew(Object);
	CallLog log;
	RecordingCallable *custom = memnew(RecordingCallable(&log, 4, object->get_instance_id()));
	custom->argument_count = 2;
	custom->result = "done";
	const Callable callable(custom);

	EXPECT_EQ(String(callable), "Recording#4");
	EXPECT_EQ(callable.hash(), 4u);
	EXPECT_EQ(callable.get_object_id(), object->get_instance_id());
	EXPECT_EQ(callable.get_object(), object);
	EXPECT_TRUE(callable.is_valid());
	EXPECT_EQ(callable.get_argument_count(), 2);
	bool valid = false;
	EXPECT_EQ(callable.get_argument_count(&valid), 2);
	EXPECT_TRUE(valid);
	EXPECT_EQ(callable.get_bound_arguments_count(), 0);
	EXPECT_EQ(callable.get_unbound_arguments_count(), 0);
	EXPECT_TRUE(callable.get_bound_arguments().is_empty());
	EXPECT_EQ(callable.get_base_comparator(), &callable);

	Callable::CallError error;
	EXPECT_EQ(call_with(callable, { 1, "two" }, error), Variant("done"));
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
	ASSERT_EQ(log.calls.size(), 1u);
	EXPECT_EQ(log.calls[0], std::vector<Variant>({ 1, "two" }));

	// Its object gone, the custom callable is invalid and is not called at all.
	memdelete(object);
	EXPECT_FALSE(callable.is_valid());
	const Variant result = call_with(callable, { 1 }, error, 5);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_EQ(result.get_type(), Variant::NIL);
	EXPECT_EQ(log.calls.size(), 1u);
}

// Implements only what a custom callable must; everything else is the base's.
class BareCallable : public CallableCustom {
	static bool _equal(const CallableCustom *, const CallableCustom *) { return true; }
	static bool _less(const CallableCustom *, const CallableCustom *) { return false; }

public:
	ObjectID target;
	uint32_t hash() const override { return 0; }
	String get_as_text() const override { return "Bare"; }
	CompareEqualFunc get_compare_equal_func() const override { return _equal; }
	CompareLessFunc get_compare_less_func() const override { return _less; }
	ObjectID get_object() const override { return target; }
	void call(const Variant **, int, Variant &, Callable::CallError &r_call_error) const override { r_call_error.error = Callable::CallError::CALL_OK; }
};

TEST_F(CallableTest, TheBaseCustomCallableAnswersConservatively) {
	Object *object = memnew(Object);
	BareCallable *bare = memnew(BareCallable);
	bare->target = object->get_instance_id();
	const Callable callable(bare);

	EXPECT_TRUE(callable.is_valid()) << "valid while its object lives";
	bool valid = true;
	EXPECT_EQ(callable.get_argument_count(&valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_EQ(callable.get_base_comparator(), &callable);
	Vector<Variant> bound;
	bound.push_back(1);
	callable.get_bound_arguments_ref(bound);
	EXPECT_TRUE(bound.is_empty());

	Callable::CallError error;
	error.argument = 3;
	error.expected = 3;
	EXPECT_EQ(callable.rpcp(1, nullptr, 0, error), ERR_UNCONFIGURED);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INVALID_METHOD);
	EXPECT_EQ(error.argument, 0);
	EXPECT_EQ(error.expected, 0);

	{
		ReportCapture catcher;
		EXPECT_EQ(callable.get_method(), StringName());
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Method/function failed. Returning: StringName()");
		EXPECT_EQ(catcher.reports[0].message, "Can't get method on CallableCustom \"Bare\".");
	}

	memdelete(object);
	EXPECT_FALSE(callable.is_valid());
}

TEST_F(CallableTest, GetCustomOnAStandardCallableReportsIt) {
	struct Case {
		Callable callable;
		const char *message;
	};
	const Case cases[] = {
		{ Callable(), "Can't get custom on non-CallableCustom \"null::null\"." },
		{ Callable(ObjectID(), StringName("run")), "Can't get custom on non-CallableCustom \"null::run\"." },
	};
	Object *keeps_table = memnew(Object); // An empty object table would report the lookup as well.
	for (const Case &c : cases) {
		ReportCapture catcher;
		EXPECT_EQ(c.callable.get_custom(), nullptr);
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Condition \"!is_custom()\" is true. Returning: nullptr");
		EXPECT_EQ(catcher.reports[0].message, c.message);
	}
	memdelete(keeps_table);
}

// --- Callable::create ---

TEST_F(CallableTest, CreateFromNilNamesNoObject) {
	Object *keeps_table = memnew(Object);
	ReportCapture catcher;
	const Callable callable = Callable::create(Variant(), StringName("run"));
	EXPECT_FALSE(callable.is_null());
	EXPECT_FALSE(callable.is_custom());
	EXPECT_FALSE(callable.is_valid());
	EXPECT_EQ(callable.get_object_id(), ObjectID());
	EXPECT_EQ(String(callable), "null::run");
	Callable::CallError error;
	call_with(callable, {}, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_TRUE(catcher.reports.empty());
	memdelete(keeps_table);
}

TEST_F(CallableTest, CreateFromAnObjectIsStandard) {
	Object *object = memnew(Object);
	const Callable callable = Callable::create(Variant(object), StringName("run"));
	EXPECT_TRUE(callable.is_standard());
	EXPECT_EQ(callable.get_object_id(), object->get_instance_id());
	EXPECT_TRUE(callable == Callable(object, StringName("run")));
	memdelete(object);
}

TEST_F(CallableTest, CreateRefusesAnEmptyMethod) {
	ReportCapture catcher;
	EXPECT_TRUE(Callable::create(Variant(), StringName()).is_null());
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Condition \"p_method == StringName()\" is true. Returning: Callable()");
	EXPECT_EQ(catcher.reports[0].message, "Method argument to Callable::create method must be a non-empty string.");
}

// --- Identity: equality, order and hash ---

TEST_F(CallableTest, EqualityAndOrderFollowTheFormsAndInternedIdentity) {
	CallLog log;
	const StringName alpha("alpha");
	const StringName beta("beta");
	const ObjectID low((uint64_t)1);
	const ObjectID high((uint64_t)0x8000000000000001); // Above INT64_MAX: the order is unsigned.
	const Callable standard_low(low, alpha);
	const Callable standard_high(high, alpha);
	const Callable custom_a(memnew(RecordingCallable(&log, 1)));
	const Callable custom_a_again(memnew(RecordingCallable(&log, 1)));
	const Callable custom_b(memnew(RecordingCallable(&log, 2)));
	BareCallable *bare = memnew(BareCallable);
	const Callable other_kind(bare);

	const bool alpha_first = StringNameTestAccess::entry(alpha) < StringNameTestAccess::entry(beta);
	struct Case {
		const char *name;
		const Callable &a;
		Callable b;
		bool equal;
		bool less;
	};
	const Case cases[] = {
		{ "same id and name", standard_low, Callable(low, StringName("alpha")), true, false },
		{ "same id, other name", standard_low, Callable(low, beta), false, alpha_first },
		{ "ids as unsigned numbers", standard_low, standard_high, false, true },
		{ "standard before custom", standard_high, custom_a, false, true },
		{ "custom after standard", custom_a, standard_low, false, false },
		{ "the same custom object", custom_a, custom_a, true, false },
		{ "equal by the custom's own test", custom_a, custom_a_again, true, false },
		{ "ordered by the custom's own test", custom_a, custom_b, false, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.a == c.b, c.equal);
		EXPECT_EQ(c.a != c.b, !c.equal);
		EXPECT_EQ(c.a < c.b, c.less);
	}

	// Different kinds of custom callable never meet in one test: unequal, ordered by the address of
	// their order functions, one way only.
	EXPECT_FALSE(custom_a == other_kind);
	EXPECT_NE(custom_a < other_kind, other_kind < custom_a);
}

TEST_F(CallableTest, TheHashOfAStandardCallableMixesTheIdIntoTheNameHash) {
	const StringName name("run");
	const uint64_t id = 0x0123456789abcdefULL;
	// Low half first, then high half, one MurmurHash3 block each, then the finaliser.
	const uint32_t expected = hash_fmix32(hash_murmur3_one_32(0x01234567u, hash_murmur3_one_32(0x89abcdefu, name.hash())));
	EXPECT_EQ(Callable(ObjectID(id), name).hash(), expected);
	EXPECT_EQ(Callable().hash(), hash_fmix32(hash_murmur3_one_32(0, hash_murmur3_one_32(0, StringName::get_empty_hash()))));
}

// --- Calls with arrays, derivation shortcuts, remote calls ---

TEST_F(CallableTest, CallvPassesTheElementsInOrderAndReturnsTheResult) {
	CallLog log;
	RecordingCallable *custom = memnew(RecordingCallable(&log, 1));
	custom->result = 42;
	const Callable callable(custom);
	EXPECT_EQ(callable.callv(Array({ 1, "two", 3.5 })), Variant(42));
	EXPECT_EQ(callable.callv(Array()), Variant(42));
	ASSERT_EQ(log.calls.size(), 2u);
	EXPECT_EQ(log.calls[0], std::vector<Variant>({ 1, "two", 3.5 }));
	EXPECT_TRUE(log.calls[1].empty());
	EXPECT_EQ(Callable().callv(Array({ 1 })).get_type(), Variant::NIL);
}

TEST_F(CallableTest, EmptyBindsAndNonPositiveUnbindsGiveTheCallableItself) {
	CallLog log;
	const Callable callable(memnew(RecordingCallable(&log, 1)));
	EXPECT_TRUE(callable.bindv(Array()) == callable);
	EXPECT_EQ(callable.bindv(Array()).get_custom(), callable.get_custom()) << "no wrapper";

	for (int count : { 0, -3 }) {
		SCOPED_TRACE(count);
		ReportCapture catcher;
		const Callable same = callable.unbind(count);
		EXPECT_EQ(same.get_custom(), callable.get_custom());
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Condition \"p_argcount <= 0\" is true. Returning: Callable(*this)");
		EXPECT_EQ(catcher.reports[0].message, "Amount of unbind() arguments must be 1 or greater.");
	}
}

TEST_F(CallableTest, RemoteCallsOfStandardCallablesGoThroughNodesOnly) {
	Object *plain = memnew(Object);
	Node *node = memnew(Node);
	const Variant argument = 1;
	const Variant *args[] = { &argument };

	Callable::CallError error;
	EXPECT_EQ(Callable(plain, StringName("run")).rpcp(2, args, 1, error), ERR_UNCONFIGURED);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);

	// The node's own "rpc_id" decides the result; the call itself always counts as made, even when
	// the node cannot run it.
	error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
	EXPECT_EQ(Callable(node, StringName("run")).rpcp(2, args, 1, error), OK);
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);

	const Callable gone(node, StringName("run"));
	memdelete(node);
	EXPECT_EQ(gone.rpcp(2, args, 1, error), ERR_UNCONFIGURED);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	memdelete(plain);
}

// --- CallableComparator ---

TEST_F(CallableTest, TheComparatorReadsTheResultAsItsTruth) {
	struct Case {
		Variant result;
		bool less;
	};
	const Case cases[] = {
		{ true, true },
		{ false, false },
		{ 5, true },
		{ 0, false },
		{ "text", true },
		{ Variant(), false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::PrintToString(c.result));
		CallLog log;
		RecordingCallable *custom = memnew(RecordingCallable(&log, 1));
		custom->result = c.result;
		const Callable callable(custom);
		const CallableComparator less{ callable };
		EXPECT_EQ(less(Variant(1), Variant(2)), c.less);
		ASSERT_EQ(log.calls.size(), 1u);
		EXPECT_EQ(log.calls[0], std::vector<Variant>({ 1, 2 })) << "left value first";
	}
}

TEST_F(CallableTest, AFailingComparisonIsReportedAndCountsAsNotLess) {
	const Callable null_callable;
	const CallableComparator less{ null_callable };
	ReportCapture catcher;
	EXPECT_FALSE(less(Variant(1), Variant(2)));
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Condition \"err.error != Callable::CallError::CALL_OK\" is true. Returning: false");
	EXPECT_EQ(catcher.reports[0].message.rfind("Error calling compare method: ", 0), 0u) << catcher.reports[0].message;
}

// --- Signal ---

TEST_F(SignalTest, ADefaultSignalNamesNothingAndItsOperationsFailCleanly) {
	Object *keeps_table = memnew(Object); // An empty object table would report every lookup.
	Signal signal;
	EXPECT_EQ(signal.get_object(), nullptr);
	EXPECT_EQ(signal.get_object_id(), ObjectID());
	EXPECT_EQ(signal.get_name(), StringName());
	EXPECT_EQ(String(signal), "null::[signal]");

	CallLog log;
	const Callable callable(memnew(RecordingCallable(&log, 1)));
	{
		ReportCapture catcher;
		EXPECT_EQ(signal.emit(nullptr, 0), ERR_INVALID_DATA);
		EXPECT_TRUE(signal.get_connections().is_empty());
		EXPECT_TRUE(catcher.reports.empty()) << "emit and get_connections fail silently";
	}
	struct Case {
		const char *name;
		void (*run)(Signal &, const Callable &);
	};
	const Case cases[] = {
		{ "connect", [](Signal &p_signal, const Callable &p_callable) { EXPECT_EQ(p_signal.connect(p_callable, 0), ERR_UNCONFIGURED); } },
		{ "disconnect", [](Signal &p_signal, const Callable &p_callable) { p_signal.disconnect(p_callable); } },
		{ "is_connected", [](Signal &p_signal, const Callable &p_callable) { EXPECT_FALSE(p_signal.is_connected(p_callable)); } },
		{ "has_connections", [](Signal &p_signal, const Callable &) { EXPECT_FALSE(p_signal.has_connections()); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ReportCapture catcher;
		c.run(signal, callable);
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Parameter \"obj\" is null.");
	}
	EXPECT_TRUE(log.calls.empty());
	memdelete(keeps_table);
}

TEST_F(SignalTest, ANullObjectIsReportedAndLeavesTheSignalDefault) {
	ReportCapture catcher;
	const Signal signal((const Object *)nullptr, StringName("pressed"));
	EXPECT_EQ(signal.get_name(), StringName());
	EXPECT_EQ(signal.get_object_id(), ObjectID());
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Parameter \"p_object\" is null.");
	EXPECT_EQ(catcher.reports[0].message, "Object argument to Signal constructor must be non-null.");
}

TEST_F(SignalTest, ASignalKeepsItsFieldsWhenItsObjectIsFreed) {
	Object *object = memnew(Object);
	const Signal signal(object, StringName("pressed"));
	const Signal copy = signal;
	EXPECT_EQ(signal.get_object(), object);
	EXPECT_EQ(signal.get_object_id(), object->get_instance_id());
	EXPECT_EQ(String(signal), "Object::[signal]pressed");

	memdelete(object);
	EXPECT_EQ(signal.get_object(), nullptr);
	EXPECT_TRUE(signal == copy);
	EXPECT_FALSE(signal != copy);
	EXPECT_EQ(String(signal), "null::[signal]pressed");
	ReportCapture catcher;
	EXPECT_EQ(signal.emit(nullptr, 0), ERR_INVALID_DATA);
	EXPECT_TRUE(catcher.reports.empty());
}

TEST_F(SignalTest, SignalsOrderByIdThenByNameEntryNotAlphabetically) {
	const ObjectID id((uint64_t)7);
	const StringName first("zeta");
	const StringName second("alpha");
	const Signal a(id, first);
	const Signal b(id, second);
	const bool a_entry_first = StringNameTestAccess::entry(first) < StringNameTestAccess::entry(second);
	EXPECT_EQ(a < b, a_entry_first);
	EXPECT_EQ(b < a, !a_entry_first);
	EXPECT_FALSE(a == b);

	// Ids are compared as unsigned numbers before names.
	const Signal high(ObjectID((uint64_t)0x8000000000000000), second);
	EXPECT_TRUE(a < high);
	EXPECT_FALSE(high < a);
	EXPECT_FALSE(a < a);
}

TEST_F(SignalTest, TheObjectDecidesAboutASignalItDoesNotDeclare) {
	Object *object = memnew(Object);
	Signal signal(object, StringName("undeclared"));
	EXPECT_EQ(signal.get_name(), StringName("undeclared")) << "the name is stored unchecked";

	CallLog log;
	const Callable callable(memnew(RecordingCallable(&log, 1)));
	ReportCapture catcher;
	EXPECT_EQ(signal.emit(nullptr, 0), ERR_UNAVAILABLE);
	EXPECT_EQ(signal.connect(callable, 0), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(has_message(catcher, "In Object of type 'Object': Attempt to connect nonexistent signal 'undeclared' to callable 'Recording#1'."));
	EXPECT_FALSE(signal.is_connected(callable));
	EXPECT_FALSE(signal.has_connections());
	EXPECT_TRUE(signal.get_connections().is_empty());
	EXPECT_TRUE(log.calls.empty());
	memdelete(object);
}

} // namespace
