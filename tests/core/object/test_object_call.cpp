// Tests for Object's calls by name: the built-in "free", the script and class-database layers, the lock count, the vararg binds, method queries and suggestions.
#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/object/object_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ObjectCallTest = ObjectLayersTest;

Variant call(Object *p_object, const char *p_method, std::vector<Variant> p_args, Callable::CallError &r_error) {
	std::vector<const Variant *> pointers;
	for (const Variant &arg : p_args) {
		pointers.push_back(&arg);
	}
	return p_object->callp(StringName(p_method), pointers.empty() ? nullptr : pointers.data(), (int)pointers.size(), r_error);
}

TEST_F(ObjectCallTest, FreeRefusals) {
	struct Case {
		const char *name;
		bool ref_counted;
		int argcount;
		Callable::CallError::Error error;
		int expected;
		const char *report;
	};
	const Case cases[] = {
		{ "with an argument", false, 1, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS, 0, nullptr },
		{ "reference-counted", true, 0, Callable::CallError::CALL_ERROR_INVALID_METHOD, 0, "Can't free a RefCounted object." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<CountedThing> keep;
		Object *object = c.ref_counted ? (Object *)memnew(CountedThing) : memnew(Mover);
		if (c.ref_counted) {
			keep = Ref<CountedThing>((CountedThing *)object);
		}
		const ObjectID id = object->get_instance_id();
		Callable::CallError error;
		const Variant ret = call(object, "free", std::vector<Variant>(c.argcount, Variant(1)), error);
		EXPECT_EQ(error.error, c.error);
		EXPECT_EQ(error.expected, c.expected);
		EXPECT_EQ(ret.get_type(), Variant::NIL);
		EXPECT_EQ(ObjectDB::get_instance(id), object) << "a refused free must leave the object alive";
		EXPECT_EQ(lock_count(object), 1u);
		if (c.report) {
			capture.expect_one("callp", "core/object/object_call.cpp", "Method/function failed. Returning: Variant()", c.report);
		} else {
			capture.expect_none();
		}
		if (!c.ref_counted) {
			memdelete(object);
		}
	}
}

TEST_F(ObjectCallTest, FreeFromOutsideDeletesAndFromInsideIsRefused) {
	Mover *mover = memnew(Mover);
	const ObjectID id = mover->get_instance_id();

	// Entered through a call by name, the method finds its own object locked.
	Callable::CallError outer;
	call(mover, "self_free", {}, outer);
	EXPECT_EQ(outer.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(mover->self_free_error.error, Callable::CallError::CALL_ERROR_INVALID_METHOD);
	EXPECT_EQ(mover->self_free_error.argument, 0);
	capture.expect_one("callp", "core/object/object_call.cpp", "Method/function failed. Returning: Variant()", "Object is locked and can't be freed.");
	ASSERT_EQ(ObjectDB::get_instance(id), mover);
	EXPECT_EQ(lock_count(mover), 1u);

	// Called directly, outside any call by name, the same method frees it.
	mover->self_free();
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
	capture.expect_none();

	Mover *other = memnew(Mover);
	const ObjectID other_id = other->get_instance_id();
	Callable::CallError error;
	call(other, "free", {}, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(ObjectDB::get_instance(other_id), nullptr);
}

TEST_F(ObjectCallTest, FreeWhosePredeleteHandlerCancelsLeavesTheObjectAlive) {
	EventLog log;
	LoggedBase *object = memnew(LoggedBase(&log));
	object->cancel_free_on_predelete = true;
	Callable::CallError error;
	call(object, "free", {}, error);
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
	ASSERT_EQ(ObjectDB::get_instance(object->get_instance_id()), object);
	object->cancel_free_on_predelete = false;
	memdelete(object);
}

TEST_F(ObjectCallTest, ScriptLayerComesFirstAndOnlyMissingNamesFallThrough) {
	struct Case {
		const char *name;
		const char *method;
		// What the script's method answers, or NONE when the script lacks the method.
		int script_error;
		Callable::CallError::Error error;
		Variant result;
	};
	constexpr int NONE = -1;
	const Case cases[] = {
		{ "script runs its own", "add", Callable::CallError::CALL_OK, Callable::CallError::CALL_OK, "script add" },
		{ "script failure is final", "add", Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, "script add" },
		{ "script lacks it: the class runs it", "add", NONE, Callable::CallError::CALL_OK, 5 },
		{ "script says instance is null: the class runs it", "add", Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL, Callable::CallError::CALL_OK, 5 },
		{ "nobody has it", "missing", NONE, Callable::CallError::CALL_ERROR_INVALID_METHOD, Variant() },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Mover *mover = memnew(Mover);
		TableScriptInstance *script = memnew(TableScriptInstance);
		if (c.script_error != NONE) {
			const Callable::CallError::Error answer = Callable::CallError::Error(c.script_error);
			script->methods.insert(StringName(c.method), [answer](const Variant **, int, Callable::CallError &r_error) {
				r_error.error = answer;
				return Variant("script add");
			});
		}
		mover->set_script_instance(script);
		Callable::CallError error;
		const Variant ret = call(mover, c.method, { 2, 3 }, error);
		EXPECT_EQ(error.error, c.error);
		EXPECT_EQ(ret, c.result);
		EXPECT_EQ(lock_count(mover), 1u);
		memdelete(mover);
	}
	capture.expect_none();
}

TEST_F(ObjectCallTest, LockCountIsRaisedDuringACallAndRestoredAfter) {
	Mover *mover = memnew(Mover);
	TableScriptInstance *script = memnew(TableScriptInstance);
	uint32_t seen = 0;
	script->methods.insert(StringName("peek"), [&seen, mover](const Variant **, int, Callable::CallError &) {
		seen = ObjectDBTestAccess::call_lock_count(mover);
		return Variant();
	});
	mover->set_script_instance(script);
	EXPECT_EQ(lock_count(mover), 1u);
	for (const char *method : { "peek", "add", "missing" }) {
		SCOPED_TRACE(method);
		Callable::CallError error;
		call(mover, method, { 1, 2 }, error);
		EXPECT_EQ(lock_count(mover), 1u);
	}
	EXPECT_EQ(seen, 2u);
	memdelete(mover);
}

TEST_F(ObjectCallTest, CallBindChecksTheMethodNameArgument) {
	Mover *mover = memnew(Mover);
	struct Case {
		const char *name;
		std::vector<Variant> args;
		Callable::CallError::Error error;
		int argument;
		int expected;
		Variant result;
	};
	const Case cases[] = {
		{ "no argument", {}, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 1, Variant() },
		{ "integer name", { 5 }, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::STRING_NAME, Variant() },
		{ "String name", { "add", 4, 5 }, Callable::CallError::CALL_OK, 0, 0, 9 },
		{ "StringName name", { StringName("add"), 1, 1 }, Callable::CallError::CALL_OK, 0, 0, 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Callable::CallError error;
		const Variant ret = call(mover, "call", c.args, error);
		EXPECT_EQ(error.error, c.error);
		if (c.error != Callable::CallError::CALL_OK) {
			EXPECT_EQ(error.argument, c.argument);
			EXPECT_EQ(error.expected, c.expected);
		}
		EXPECT_EQ(ret, c.result);
	}
	capture.expect_none();
	memdelete(mover);
}

TEST_F(ObjectCallTest, CallvReportsFailuresAndReturnsResults) {
	Mover *mover = memnew(Mover);
	Array args;
	args.push_back(20);
	args.push_back(22);
	EXPECT_EQ(mover->callv("add", args), Variant(42));
	capture.expect_none();

	EXPECT_EQ(mover->callv("missing", args), Variant());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Method/function failed. Returning: Variant()");
	EXPECT_EQ(capture.reports[0].message.rfind("Error calling method from 'callv': ", 0), 0u) << capture.reports[0].message;
	capture.reports.clear();
	memdelete(mover);
}

TEST_F(ObjectCallTest, CallConstRefusesMethodsThatMayChangeTheObject) {
	Mover *mover = memnew(Mover);
	const Variant a = 1;
	const Variant *args[] = { &a, &a };
	Callable::CallError error;
	EXPECT_EQ(mover->call_const("add", args, 2, error), Variant(2));
	EXPECT_EQ(error.error, Callable::CallError::CALL_OK);
	for (const char *method : { "set_speed", "free" }) {
		SCOPED_TRACE(method);
		mover->call_const(method, args, 1, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
	}
	EXPECT_EQ(mover->get_speed(), 0);
	memdelete(mover);
}

TEST_F(ObjectCallTest, MethodQueriesAskScriptThenClass) {
	Mover *mover = memnew(Mover);
	TableScriptInstance *script = memnew(TableScriptInstance);
	script->methods.insert(StringName("scripted"), [](const Variant **, int, Callable::CallError &) { return Variant(); });
	mover->set_script_instance(script);
	struct Case {
		const char *method;
		bool has;
		int count;
		bool valid;
	};
	const Case cases[] = {
		{ "free", true, 0, true },
		{ "scripted", true, 7, true },
		{ "add", true, 2, true },
		{ "get_class", true, 0, true },
		{ "missing", false, 0, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		EXPECT_EQ(mover->has_method(c.method), c.has);
		bool valid = !c.valid;
		EXPECT_EQ(mover->get_method_argument_count(c.method, &valid), c.count);
		EXPECT_EQ(valid, c.valid);
	}

	List<MethodInfo> methods;
	mover->get_method_list(&methods);
	ASSERT_FALSE(methods.is_empty());
	EXPECT_EQ(methods.back()->get().name, "scripted") << "the script's methods come after the class's";
	memdelete(mover);
}

TEST_F(ObjectCallTest, ArgumentSuggestions) {
	Mover *mover = memnew(Mover);
	mover->set_meta("first", 1);
	mover->set_meta("second", 2);
	struct Case {
		const char *function;
		int idx;
		std::vector<std::string> contains;
		std::vector<std::string> lacks;
	};
	const Case cases[] = {
		{ "connect", 0, { "\"script_changed\"", "\"property_list_changed\"" }, {} },
		{ "has_method", 0, { "\"add\"", "\"free\"", "\"_init\"" }, {} },
		{ "set", 0, { "\"position\"", "\"speed\"", "\"script\"", "\"metadata/first\"" }, { "\"Mover\"" } },
		{ "get_meta", 0, { "\"first\"", "\"second\"" }, {} },
		{ "connect", 2, { "CONNECT_DEFERRED", "CONNECT_ONE_SHOT" }, { "\"CONNECT_DEFERRED\"" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.idx));
		List<String> options;
		mover->get_argument_options(c.function, c.idx, &options);
		std::vector<std::string> got;
		for (const String &option : options) {
			got.push_back(U8(option));
		}
		for (const std::string &expected : c.contains) {
			EXPECT_NE(std::find(got.begin(), got.end(), expected), got.end()) << expected;
		}
		for (const std::string &unexpected : c.lacks) {
			EXPECT_EQ(std::find(got.begin(), got.end(), unexpected), got.end()) << unexpected;
		}
	}

	List<String> meta_options;
	mover->get_argument_options("has_meta", 0, &meta_options);
	EXPECT_EQ(meta_options.size(), 2) << "metadata names only, in insertion order";
	EXPECT_EQ(meta_options.front()->get(), "\"first\"");

	for (const char *function : { "connect", "unknown" }) {
		List<String> none;
		mover->get_argument_options(function, 1, &none);
		EXPECT_TRUE(none.is_empty()) << function;
	}
	memdelete(mover);
}

TEST_F(ObjectCallTest, ConnectionDictionaryForm) {
	Mover *mover = memnew(Mover);
	Object::Connection connection;
	connection.signal = Signal(mover, "script_changed");
	connection.callable = Callable(mover, "add");
	connection.flags = Object::CONNECT_DEFERRED | Object::CONNECT_ONE_SHOT;
	const Dictionary form = Variant(connection);
	EXPECT_EQ(U8(String(Variant(form.keys()))), "[\"signal\", \"callable\", \"flags\"]");
	EXPECT_EQ(Signal(form["signal"]), connection.signal);
	EXPECT_EQ(Callable(form["callable"]), connection.callable);
	EXPECT_EQ(int64_t(form["flags"]), 5);
	memdelete(mover);
}

// Stands for a server resource: answers "get_rid" by name.
class RidHolder : public Object {
	QNCLASS(RidHolder, Object);

public:
	::RID rid = ::RID::from_uint64(77);
	::RID get_rid() const { return rid; }

protected:
	static void _bind_methods() { ClassDB::bind_method(D_METHOD("get_rid"), &RidHolder::get_rid); }
};

TEST_F(ObjectCallTest, AnObjectConvertsToTheRidItAnswers) {
	RidHolder *holder = memnew(RidHolder);
	Mover *mover = memnew(Mover);
	EXPECT_EQ(Variant(holder).operator ::RID(), ::RID::from_uint64(77));
	EXPECT_EQ(Variant(mover).operator ::RID(), ::RID()) << "an object without get_rid has none";
	EXPECT_EQ(lock_count(holder), 1u);
	memdelete(holder);
	memdelete(mover);
	capture.expect_none();
}

TEST_F(ObjectCallTest, ExtensionVirtualLookupIsMadeOnceAndCachesMisses) {
	struct Lookups {
		static void *found(void *p_userdata, QNExtensionConstStringNamePtr p_name, uint32_t p_hash) {
			(*(int *)p_userdata)++;
			return *(const StringName *)p_name == StringName("_present") && p_hash == 77 ? (void *)&found : nullptr;
		}
	};
	int lookups = 0;
	ObjectQNExtension record;
	record.class_name = StringName("ExtMover");
	record.class_userdata = &lookups;
	record.get_virtual = &Lookups::found;
	record.reloadable = true;

	Mover *mover = memnew(Mover);
	mover->_set_extension(&record, nullptr);
	void *present = nullptr;
	void *absent = nullptr;
	mover->_qnvirtual_init_method_ptr(77, present, "_present", false);
	mover->_qnvirtual_init_method_ptr(77, absent, "_absent", false);
	EXPECT_EQ(present, (void *)&Lookups::found);
	EXPECT_EQ(absent, reinterpret_cast<void *>(~uintptr_t(0))) << "a miss is marked so it is not looked up again";
	EXPECT_EQ(lookups, 2);

	// Unloading a reloadable class resets both slots for a fresh lookup.
	mover->clear_internal_extension();
	EXPECT_EQ(present, nullptr);
	EXPECT_EQ(absent, nullptr);
	memdelete(mover);
}

} // namespace
