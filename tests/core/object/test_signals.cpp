// Tests for Object's signals: connecting and its refusals, slots shared by bound callables, emission and its flags, objects freed mid-emission, user signals and clean-up at destruction.
#include "core/object/object.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/ref_counted.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/script_test_support.h"
#include "tests/core/object/signal_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char *SIGNAL_FILE = "core/object/object_signal.cpp";

// Declares "fired" and "other", and binds a method that takes one integer.
class Emitter : public Object {
	QNCLASS(Emitter, Object);

public:
	std::vector<int64_t> received;
	void receive(int64_t p_value) { received.push_back(p_value); }

	// The script-facing entries, opened up for the tests.
	using Object::_add_user_signal;
	using Object::_emit_signal;
	using Object::_get_incoming_connections;
	using Object::_get_signal_connection_list;
	using Object::_has_user_signal;
	using Object::_remove_user_signal;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("receive", "value"), &Emitter::receive);
		ADD_SIGNAL(MethodInfo("fired"));
		ADD_SIGNAL(MethodInfo("other"));
	}
};

// A reference-counted emitter.
class CountedEmitter : public RefCounted {
	QNCLASS(CountedEmitter, RefCounted);

protected:
	static void _bind_methods() {
		ADD_SIGNAL(MethodInfo("fired"));
	}
};

// Stands in for the node classes, which have no signal lock.
class LocklessEmitter : public Emitter {
	QNCLASS(LocklessEmitter, Emitter);

protected:
	bool _uses_signal_mutex() const override { return false; }
};

using Calls = std::vector<std::vector<Variant>>;

// A slot that records its arguments; valid while p_target lives (always without one).
Callable recording_slot(Calls *r_calls, ObjectID p_target = ObjectID()) {
	return lambda_callable([r_calls](const Variant **p_args, int p_count) {
		r_calls->emplace_back();
		for (int i = 0; i < p_count; i++) {
			r_calls->back().push_back(*p_args[i]);
		}
	},
			p_target);
}

Error emit(Object *p_object, const StringName &p_signal, std::vector<Variant> p_args = {}) {
	ArgumentList args(std::move(p_args));
	return p_object->emit_signalp(p_signal, args.ptr(), args.count());
}

class ObjectSignalTest : public FreshObjectDBTest {
protected:
	std::optional<ReportCapture> capture;
	Emitter *emitter = nullptr;
	Emitter *target = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		capture.emplace();
		emitter = memnew(Emitter);
		target = memnew(Emitter);
	}
	void TearDown() override {
		if (emitter) {
			memdelete(emitter);
		}
		if (target) {
			memdelete(target);
		}
		capture->expect_none();
		capture.reset();
		FreshObjectDBTest::TearDown();
	}

	static std::string text(const String &p_text) { return p_text.utf8().get_data(); }
};

// --- Connecting ---

TEST_F(ObjectSignalTest, ConnectRefusesBadCallablesAndSignals) {
	Emitter *gone = memnew(Emitter);
	const Callable to_gone(gone->get_instance_id(), "receive");
	const Callable custom_to_gone = lambda_callable([](const Variant **, int) {}, gone->get_instance_id());
	memdelete(gone);
	const Callable fine = lambda_callable([](const Variant **, int) {});
	ASSERT_EQ(emitter->connect("fired", fine), OK);

	struct Case {
		const char *what;
		StringName signal;
		Callable callable;
		std::string condition;
		std::string message;
	};
	const Case cases[] = {
		{ "null callable", "fired", Callable(), "Condition \"p_callable.is_null()\" is true. Returning: ERR_INVALID_PARAMETER", "Cannot connect to 'fired': the provided callable is null." },
		{ "freed object", "fired", to_gone, "Parameter \"target_object\" is null.", "Cannot connect to 'fired' to callable 'null::receive': the callable object is null." },
		{ "invalid custom", "fired", custom_to_gone, "Condition \"!p_callable.is_valid()\" is true. Returning: ERR_INVALID_PARAMETER", "Cannot connect to 'fired': the provided callable is not valid: '" + text(String(custom_to_gone)) + "'." },
		{ "undeclared signal", "nope", fine, "Condition \"!signal_is_valid\" is true. Returning: ERR_INVALID_PARAMETER", "In Object of type 'Emitter': Attempt to connect nonexistent signal 'nope' to callable '" + text(String(fine)) + "'." },
		{ "second connect", "fired", fine, "Method/function failed. Returning: ERR_INVALID_PARAMETER", "Signal 'fired' is already connected to given callable '" + text(String(fine)) + "' in that object." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(emitter->connect(c.signal, c.callable), ERR_INVALID_PARAMETER);
		capture->expect_one("connect", SIGNAL_FILE, c.condition, c.message);
	}
	// Nothing was added by the refusals.
	List<Object::Connection> all;
	emitter->get_all_signal_connections(&all);
	EXPECT_EQ(all.size(), 1);
}

TEST_F(ObjectSignalTest, ReferenceCountedConnectionGoesWithItsLastDisconnect) {
	const Callable slot = lambda_callable([](const Variant **, int) {});
	ASSERT_EQ(emitter->connect("fired", slot, Object::CONNECT_REFERENCE_COUNTED), OK);
	ASSERT_EQ(emitter->connect("fired", slot, Object::CONNECT_REFERENCE_COUNTED | Object::CONNECT_DEFERRED), OK);
	// The first connection's flags stay.
	EXPECT_EQ(emitter->get_signal_connection_flags("fired", slot), (uint32_t)Object::CONNECT_REFERENCE_COUNTED);

	emitter->disconnect("fired", slot);
	EXPECT_TRUE(emitter->is_connected("fired", slot));
	emitter->disconnect("fired", slot);
	EXPECT_FALSE(emitter->is_connected("fired", slot));
	EXPECT_FALSE(emitter->has_connections("fired"));
}

TEST_F(ObjectSignalTest, BoundCallableAndItsTargetShareOneSlot) {
	Calls calls;
	const Callable plain = recording_slot(&calls, target->get_instance_id());
	const Variant bound_value = 9;
	const Variant *bound_args[] = { &bound_value };
	const Callable bound = plain.bindp(bound_args, 1);

	ASSERT_EQ(emitter->connect("fired", bound, Object::CONNECT_PERSIST), OK);
	EXPECT_TRUE(emitter->is_connected("fired", plain));
	EXPECT_TRUE(emitter->is_connected("fired", bound));
	// The flags are found whichever of the two is asked.
	EXPECT_EQ(emitter->get_signal_connection_flags("fired", plain), (uint32_t)Object::CONNECT_PERSIST);
	EXPECT_EQ(emitter->get_signal_connection_flags("fired", bound), (uint32_t)Object::CONNECT_PERSIST);
	EXPECT_EQ(emitter->get_signal_connection_flags("other", bound), 0u);

	EXPECT_EQ(emitter->connect("fired", plain), ERR_INVALID_PARAMETER);
	capture->take();

	EXPECT_EQ(emit(emitter, "fired", { 1 }), OK);
	EXPECT_EQ(calls, (Calls{ { 1, 9 } }));

	// The connection keeps the callable as it was given.
	List<Object::Connection> connections;
	emitter->get_signal_connection_list("fired", &connections);
	ASSERT_EQ(connections.size(), 1);
	EXPECT_TRUE(connections.front()->get().callable == bound);

	emitter->disconnect("fired", plain);
	EXPECT_FALSE(emitter->is_connected("fired", bound));
	List<Object::Connection> incoming;
	target->get_signals_connected_to_this(&incoming);
	EXPECT_TRUE(incoming.is_empty());
}

// --- Disconnecting and queries ---

TEST_F(ObjectSignalTest, DisconnectAndQueriesReportWhatIsMissing) {
	const Callable connected = lambda_callable([](const Variant **, int) {});
	const Callable stranger = lambda_callable([](const Variant **, int) {});
	ASSERT_EQ(emitter->connect("fired", connected), OK);
	const std::string object = text(emitter->to_string());

	struct Case {
		const char *what;
		StringName signal;
		Callable callable;
		std::string condition;
		std::string message;
	};
	const Case cases[] = {
		{ "null callable", "fired", Callable(), "Condition \"p_callable.is_null()\" is true. Returning: false", "Cannot disconnect from 'fired': the provided callable is null." },
		{ "undeclared signal", "nope", connected, "Parameter \"s\" is null.", "Disconnecting nonexistent signal 'nope' in '" + object + "'." },
		{ "declared, never connected", "other", connected, "Condition \"signal_is_valid\" is true. Returning: false", "Attempt to disconnect a nonexistent connection from '" + object + "'. Signal: 'other', callable: '" + text(String(connected)) + "'." },
		{ "other callable", "fired", stranger, "Condition \"!s->slot_map.has(*p_callable.get_base_comparator())\" is true. Returning: false", "Attempt to disconnect a nonexistent connection from '" + object + "'. Signal: 'fired', callable: '" + text(String(stranger)) + "'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_FALSE(emitter->_disconnect(c.signal, c.callable));
		capture->expect_one("_disconnect", SIGNAL_FILE, c.condition, c.message);
	}
	EXPECT_TRUE(emitter->is_connected("fired", connected));

	// Declared signals without records answer false silently; undeclared ones are reported.
	EXPECT_FALSE(emitter->is_connected("other", connected));
	EXPECT_FALSE(emitter->has_connections("other"));
	capture->expect_none();
	EXPECT_FALSE(emitter->is_connected("nope", connected));
	capture->expect_one("is_connected", SIGNAL_FILE, "Method/function failed. Returning: false", "Nonexistent signal: 'nope'.");
	EXPECT_FALSE(emitter->has_connections("nope"));
	capture->expect_one("has_connections", SIGNAL_FILE, "Method/function failed. Returning: false", "Nonexistent signal: 'nope'.");
	EXPECT_FALSE(emitter->is_connected("fired", Callable()));
	capture->expect_one("is_connected", SIGNAL_FILE, "Condition \"p_callable.is_null()\" is true. Returning: false", "Cannot determine if connected to 'fired': the provided callable is null.");
}

// --- Emission ---

TEST_F(ObjectSignalTest, EmissionResults) {
	Calls calls;
	struct Case {
		const char *what;
		bool connect;
		bool block;
		Error expected;
		size_t calls;
	};
	const Case cases[] = {
		{ "declared, no connections", false, false, ERR_UNAVAILABLE, 0 },
		{ "blocked", true, true, ERR_CANT_ACQUIRE_RESOURCE, 0 },
		{ "connected", true, false, OK, 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Emitter *e = memnew(Emitter);
		calls.clear();
		if (c.connect) {
			ASSERT_EQ(e->connect("fired", recording_slot(&calls)), OK);
		}
		e->set_block_signals(c.block);
		EXPECT_EQ(emit(e, "fired", { 1, "two" }), c.expected);
		ASSERT_EQ(calls.size(), c.calls);
		if (c.calls) {
			EXPECT_EQ(calls[0], (std::vector<Variant>{ 1, "two" }));
		}
		memdelete(e);
	}
	// A signal nobody declared has no connections either; without a script nothing is reported.
	EXPECT_EQ(emit(emitter, "nope"), ERR_UNAVAILABLE);
}

TEST_F(ObjectSignalTest, SlotsRunInConnectionOrderBeyondTheStackCopies) {
	std::vector<int> order;
	for (int i = 0; i < 8; i++) {
		ASSERT_EQ(emitter->connect("fired", tagging_callable(&order, i)), OK);
	}
	EXPECT_EQ(emit(emitter, "fired"), OK);
	EXPECT_EQ(order, (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6, 7 }));
}

TEST_F(ObjectSignalTest, OneShotSlotIsGoneBeforeItIsCalled) {
	int runs = 0;
	bool connected_while_called = true;
	Callable slot;
	slot = lambda_callable([&](const Variant **, int) {
		runs++;
		connected_while_called = emitter->is_connected("fired", slot);
		// Emitting again from inside finds no connection left.
		EXPECT_EQ(emit(emitter, "fired"), OK);
	});
	ASSERT_EQ(emitter->connect("fired", slot, Object::CONNECT_ONE_SHOT), OK);
	ASSERT_EQ(emitter->connect("fired", lambda_callable([](const Variant **, int) {})), OK);
	EXPECT_EQ(emit(emitter, "fired"), OK);
	EXPECT_EQ(runs, 1);
	EXPECT_FALSE(connected_while_called);
	slot = Callable();
}

TEST_F(ObjectSignalTest, PersistentOneShotSurvivesInTheEditor) {
	Engine engine;
	std::vector<int> calls;
	const Callable slot = tagging_callable(&calls, 1);
	struct Case {
		bool editor;
		bool kept;
	};
	for (const Case c : { Case{ true, true }, Case{ false, false } }) {
		SCOPED_TRACE(c.editor);
		engine.set_editor_hint(c.editor);
		ASSERT_EQ(emitter->connect("fired", slot, Object::CONNECT_ONE_SHOT | Object::CONNECT_PERSIST), OK);
		EXPECT_EQ(emit(emitter, "fired"), OK);
		EXPECT_EQ(emitter->is_connected("fired", slot), c.kept);
		if (c.kept) {
			emitter->disconnect("fired", slot);
		}
	}
	EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ObjectSignalTest, SignalsDeclaredByTheScript) {
	Ref<FakeScript> script;
	script.instantiate();
	script->signals.push_back(MethodInfo("jumped", PropertyInfo(Variant::INT, "height")));
	emitter->set_script(script);

	EXPECT_TRUE(emitter->has_signal("jumped"));
	List<MethodInfo> signals;
	emitter->get_signal_list(&signals);
	EXPECT_EQ(signals.front()->get().name, String("jumped")) << "the script's signals come first";

	Calls calls;
	ASSERT_EQ(emitter->connect("jumped", recording_slot(&calls)), OK);
	EXPECT_EQ(emit(emitter, "jumped", { 3 }), OK);
	EXPECT_EQ(calls, (Calls{ { 3 } }));

	// With a script attached, emitting a name that nothing declares is reported.
	EXPECT_EQ(emit(emitter, "nope"), ERR_UNAVAILABLE);
	capture->expect_one("emit_signalp", SIGNAL_FILE, "Condition \"!signal_is_valid && script_instance && !script_instance->get_script()->has_script_signal(p_name)\" is true. Returning: ERR_UNAVAILABLE", "Can't emit non-existing signal \"nope\".");

	// A script that failed to compile cannot list its signals: any name is accepted.
	EXPECT_NE(emitter->connect("unlisted", recording_slot(&calls)), OK);
	capture->take();
	script->valid = false;
	EXPECT_EQ(emitter->connect("unlisted", recording_slot(&calls)), OK);
	emitter->set_script(Variant());
}

TEST_F(ObjectSignalTest, PersistentCallsIntoScriptsThatDoNotRunInTheEditor) {
	Engine engine;
	engine.set_editor_hint(true);
	struct Case {
		const char *name;
		bool tool;
		int reports;
	};
	const Case cases[] = {
		{ "non-tool script: skipped quietly", false, 0 },
		{ "tool script: reported", true, 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<FakeScript> script;
		script.instantiate();
		script->tool = c.tool;
		target->set_script(script);
		// "receive" wants an argument that "fired" does not give.
		const Callable slot(target, "receive");
		ASSERT_EQ(emitter->connect("fired", slot, Object::CONNECT_PERSIST), OK);
		emit(emitter, "fired");
		EXPECT_EQ(capture->count_containing("Error calling from signal 'fired'"), c.reports);
		capture->take();
		emitter->disconnect("fired", slot);
		target->set_script(Variant());
	}
}

TEST_F(ObjectSignalTest, DeferredSlotRunsAtTheNextFlush) {
	MessageQueue queue;
	Calls calls;
	ASSERT_EQ(emitter->connect("fired", recording_slot(&calls), Object::CONNECT_DEFERRED), OK);
	EXPECT_EQ(emit(emitter, "fired", { 4 }), OK);
	EXPECT_TRUE(calls.empty());
	EXPECT_TRUE(queue.has_messages());
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(calls, (Calls{ { 4 } }));

	// A thread with its own queue gets the calls of the signals it emits.
	CallQueue own(nullptr, 4, "");
	std::thread([&]() {
		MessageQueue::set_thread_singleton_override(&own);
		EXPECT_EQ(emit(emitter, "fired", { 5 }), OK);
		MessageQueue::set_thread_singleton_override(nullptr);
	}).join();
	EXPECT_FALSE(queue.has_messages());
	EXPECT_EQ(own.flush(), OK);
	EXPECT_EQ(calls, (Calls{ { 4 }, { 5 } }));
}

TEST_F(ObjectSignalTest, EmissionWorksOnACopyOfTheSlots) {
	std::vector<int> order;
	const Callable second = tagging_callable(&order, 2);
	const Callable late = tagging_callable(&order, 3);
	ASSERT_EQ(emitter->connect("fired", lambda_callable([&](const Variant **, int) {
		order.push_back(1);
		if (emitter->is_connected("fired", second)) {
			emitter->disconnect("fired", second);
			EXPECT_EQ(emitter->connect("fired", late), OK);
		}
	})),
			OK);
	ASSERT_EQ(emitter->connect("fired", second), OK);

	EXPECT_EQ(emit(emitter, "fired"), OK);
	// The slot disconnected meanwhile still ran once; the one connected meanwhile did not.
	EXPECT_EQ(order, (std::vector<int>{ 1, 2 }));
	order.clear();
	emitter->disconnect("fired", late);
	EXPECT_EQ(emit(emitter, "fired"), OK);
	EXPECT_EQ(order, (std::vector<int>{ 1 }));
}

TEST_F(ObjectSignalTest, SlotThatFreesItsEmitterLetsTheOthersRun) {
	Emitter *doomed = memnew(Emitter);
	const ObjectID doomed_id = doomed->get_instance_id();
	std::vector<int> order;
	ASSERT_EQ(doomed->connect("fired", lambda_callable([&](const Variant **, int) {
		order.push_back(1);
		memdelete(doomed);
	})),
			OK);
	ASSERT_EQ(doomed->connect("fired", tagging_callable(&order, 2)), OK);
	ASSERT_EQ(doomed->connect("fired", tagging_callable(&order, 3, target->get_instance_id())), OK);

	EXPECT_EQ(emit(doomed, "fired"), OK);
	EXPECT_EQ(order, (std::vector<int>{ 1, 2, 3 }));
	EXPECT_EQ(ObjectDB::get_instance(doomed_id), nullptr);
	// The destructor says so; by then the object answers as a plain Object.
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].function, "~Object");
	EXPECT_NE(capture->reports[0].error.find("#" + std::to_string((uint64_t)doomed_id) + ">' was freed or unreferenced while a signal is being emitted from it."), std::string::npos) << capture->reports[0].error;
	capture->take();
	// The freed emitter's connection to the target went with it.
	List<Object::Connection> incoming;
	target->get_signals_connected_to_this(&incoming);
	EXPECT_TRUE(incoming.is_empty());
}

TEST_F(ObjectSignalTest, ReferenceCountedEmitterLivesUntilTheEmissionEnds) {
	Ref<CountedEmitter> holder;
	holder.instantiate();
	const ObjectID id = holder->get_instance_id();
	bool alive_in_second = false;
	ASSERT_EQ(holder->connect("fired", lambda_callable([&](const Variant **, int) { holder.unref(); })), OK);
	ASSERT_EQ(holder->connect("fired", lambda_callable([&](const Variant **, int) { alive_in_second = ObjectDB::get_instance(id) != nullptr; })), OK);
	CountedEmitter *raw = holder.ptr();
	EXPECT_EQ(emit(raw, "fired"), OK);
	EXPECT_TRUE(alive_in_second);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

TEST_F(ObjectSignalTest, SourceObjectGoesBeforeTheUnboundArguments) {
	Calls calls;
	const Callable slot = recording_slot(&calls);
	ASSERT_EQ(emitter->connect("fired", slot.unbind(2), Object::CONNECT_APPEND_SOURCE_OBJECT), OK);
	ASSERT_EQ(emitter->connect("other", slot, Object::CONNECT_APPEND_SOURCE_OBJECT), OK);

	// a, b, c with two dropped: a, the source, then b and c, which the unbind drops.
	EXPECT_EQ(emit(emitter, "fired", { "a", "b", "c" }), OK);
	EXPECT_EQ(emit(emitter, "other", { "a" }), OK);
	EXPECT_EQ(calls, (Calls{ { "a", Variant(emitter) }, { "a", Variant(emitter) } }));
}

TEST_F(ObjectSignalTest, StandardCallablesAreCheckedAtEachEmission) {
	ASSERT_EQ(emitter->connect("fired", Callable(target, "receive")), OK);
	// A method the object lacks connects and is then skipped silently.
	ASSERT_EQ(emitter->connect("fired", Callable(target, "no_such_method")), OK);
	std::vector<int> after;
	ASSERT_EQ(emitter->connect("fired", tagging_callable(&after, 1)), OK);

	EXPECT_EQ(emit(emitter, "fired", { 7 }), OK);
	EXPECT_EQ(target->received, (std::vector<int64_t>{ 7 }));
	capture->expect_none();

	// A failed call is reported and the remaining slots still run.
	EXPECT_EQ(emit(emitter, "fired", { 7, 8 }), ERR_METHOD_NOT_FOUND);
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].function, "emit_signalp");
	EXPECT_EQ(capture->reports[0].error.rfind("Error calling from signal 'fired' to callable: ", 0), 0u) << capture->reports[0].error;
	capture->take();
	EXPECT_EQ(after.size(), 2u);
}

TEST_F(ObjectSignalTest, ScriptEntryChecksTheSignalName) {
	Calls calls;
	ASSERT_EQ(emitter->connect("fired", recording_slot(&calls)), OK);
	struct Case {
		const char *what;
		std::vector<Variant> args;
		Error expected;
		Callable::CallError::Error call_error;
	};
	const Case cases[] = {
		{ "no arguments", {}, ERR_INVALID_PARAMETER, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS },
		{ "name not text", { 5 }, ERR_INVALID_PARAMETER, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT },
		{ "string name", { StringName("fired"), 1 }, OK, Callable::CallError::CALL_OK },
		{ "string", { String("fired") }, OK, Callable::CallError::CALL_OK },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		ArgumentList args(c.args);
		Callable::CallError ce;
		EXPECT_EQ(emitter->_emit_signal(args.ptr(), args.count(), ce), c.expected);
		EXPECT_EQ(ce.error, c.call_error);
		if (c.expected != OK) {
			capture->expect_one("_emit_signal", SIGNAL_FILE, "Method/function failed. Returning: Error::ERR_INVALID_PARAMETER", "");
		}
	}
	EXPECT_EQ(calls, (Calls{ { 1 }, {} }));
}

// --- User signals ---

TEST_F(ObjectSignalTest, AddUserSignalRefusals) {
	emitter->add_user_signal(MethodInfo("mine"));
	struct Case {
		const char *name;
		std::string condition;
		std::string message;
	};
	const Case cases[] = {
		{ "", "Condition \"p_signal.name.is_empty()\" is true.", "Signal name cannot be empty." },
		{ "fired", "Condition \"ClassDB::has_signal(get_class_name(), p_signal.name)\" is true.", "User signal's name conflicts with a built-in signal of 'Emitter'." },
		{ "mine", "Condition \"signal_map.has(p_signal.name)\" is true.", "Trying to add already existing signal 'mine'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		emitter->add_user_signal(MethodInfo(c.name));
		capture->expect_one("add_user_signal", SIGNAL_FILE, c.condition, c.message);
	}
	EXPECT_TRUE(emitter->has_signal("mine"));
	EXPECT_TRUE(emitter->has_signal("fired"));
	EXPECT_FALSE(emitter->has_signal("nope"));

	List<MethodInfo> signals;
	emitter->get_signal_list(&signals);
	std::vector<std::string> names;
	for (const MethodInfo &mi : signals) {
		names.push_back(text(mi.name));
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "fired", "other", "script_changed", "property_list_changed", "mine" }));
}

TEST_F(ObjectSignalTest, UserSignalKeepsItsRecordWithoutConnections) {
	emitter->add_user_signal(MethodInfo("mine"));
	const Callable slot = lambda_callable([](const Variant **, int) {});
	ASSERT_EQ(emitter->connect("mine", slot), OK);
	emitter->disconnect("mine", slot);
	EXPECT_TRUE(emitter->_has_user_signal("mine"));
	EXPECT_FALSE(emitter->has_connections("mine"));
	EXPECT_EQ(emit(emitter, "mine"), OK);
	capture->expect_none();

	// Added natively, it cannot be removed by a script.
	emitter->_remove_user_signal("mine");
	capture->expect_one("_remove_user_signal", SIGNAL_FILE, "Condition \"!s->removable\" is true.", "Signal is not removable (not added with add_user_signal).");
	emitter->_remove_user_signal("absent");
	capture->expect_one("_remove_user_signal", SIGNAL_FILE, "Parameter \"s\" is null.", "Provided signal does not exist.");
}

TEST_F(ObjectSignalTest, ScriptUserSignalIsRemovedWithItsConnections) {
	Dictionary arg;
	arg["name"] = "amount";
	arg["type"] = (int)Variant::INT;
	Array args;
	args.push_back(arg);
	emitter->_add_user_signal("scripted", args);
	ASSERT_TRUE(emitter->_has_user_signal("scripted"));
	List<MethodInfo> signals;
	emitter->get_signal_list(&signals);
	const MethodInfo &mi = signals.back()->get();
	EXPECT_EQ(mi.name, String("scripted"));
	ASSERT_EQ(mi.arguments.size(), 1);
	EXPECT_EQ(mi.arguments[0].name, String("amount"));
	EXPECT_EQ(mi.arguments[0].type, Variant::INT);

	ASSERT_EQ(emitter->connect("scripted", lambda_callable([](const Variant **, int) {}, target->get_instance_id())), OK);
	emitter->_remove_user_signal("scripted");
	capture->expect_none();
	EXPECT_FALSE(emitter->has_signal("scripted"));
	List<Object::Connection> incoming;
	target->get_signals_connected_to_this(&incoming);
	EXPECT_TRUE(incoming.is_empty());
}

// --- Listings and destruction ---

TEST_F(ObjectSignalTest, ListingsAndTheDictionaryForm) {
	const Callable a = lambda_callable([](const Variant **, int) {}, target->get_instance_id());
	const Callable b = lambda_callable([](const Variant **, int) {});
	ASSERT_EQ(emitter->connect("fired", a, Object::CONNECT_PERSIST), OK);
	ASSERT_EQ(emitter->connect("other", b, Object::CONNECT_DEFERRED), OK);
	ASSERT_EQ(emitter->connect("fired", b, Object::CONNECT_PERSIST | Object::CONNECT_ONE_SHOT), OK);

	EXPECT_EQ(emitter->get_persistent_signal_connection_count(), 2);
	const Array fired = emitter->_get_signal_connection_list("fired");
	ASSERT_EQ(fired.size(), 2);
	EXPECT_EQ(fired.get_typed_builtin(), (uint32_t)Variant::DICTIONARY);
	const Object::Connection first(fired[0]);
	EXPECT_TRUE(first.signal == ::Signal(emitter, "fired"));
	EXPECT_TRUE(first.callable == a);
	EXPECT_EQ(first.flags, (uint32_t)Object::CONNECT_PERSIST);
	const Array keys = Dictionary(fired[0]).keys();
	ASSERT_EQ(keys.size(), 3);
	EXPECT_EQ(keys[0], Variant("signal"));
	EXPECT_EQ(keys[1], Variant("callable"));
	EXPECT_EQ(keys[2], Variant("flags"));

	const Array incoming = target->_get_incoming_connections();
	ASSERT_EQ(incoming.size(), 1);
	EXPECT_TRUE(Object::Connection(incoming[0]).callable == a);

	// Missing keys leave fields empty.
	const Object::Connection partial{ Variant(Dictionary()) };
	EXPECT_TRUE(partial.signal.is_null());
	EXPECT_TRUE(partial.callable.is_null());
	EXPECT_EQ(partial.flags, 0u);
}

TEST_F(ObjectSignalTest, DestroyingEitherEndDropsTheConnection) {
	Emitter *receiver = memnew(Emitter);
	const Callable slot = lambda_callable([](const Variant **, int) {}, receiver->get_instance_id());
	ASSERT_EQ(emitter->connect("fired", slot), OK);
	ASSERT_EQ(receiver->connect("fired", Callable(target, "receive")), OK);
	memdelete(receiver);
	// Its incoming connection is gone from the emitter; its outgoing one from the target.
	EXPECT_FALSE(emitter->has_connections("fired"));
	List<Object::Connection> incoming;
	target->get_signals_connected_to_this(&incoming);
	EXPECT_TRUE(incoming.is_empty());
	capture->expect_none();
}

TEST_F(ObjectSignalTest, SignalValueForwardsToItsObject) {
	::Signal fired(emitter, "fired");
	Calls calls;
	const Callable slot = recording_slot(&calls);
	ASSERT_EQ(fired.connect(slot, Object::CONNECT_PERSIST), OK);
	EXPECT_TRUE(fired.is_connected(slot));
	EXPECT_TRUE(fired.has_connections());
	const Array connections = fired.get_connections();
	ASSERT_EQ(connections.size(), 1);
	EXPECT_EQ(Object::Connection(connections[0]).flags, (uint32_t)Object::CONNECT_PERSIST);
	const Variant value = 2;
	const Variant *args[] = { &value };
	EXPECT_EQ(fired.emit(args, 1), OK);
	EXPECT_EQ(calls, (Calls{ { 2 } }));
	fired.disconnect(slot);
	EXPECT_FALSE(fired.has_connections());
}

TEST_F(ObjectSignalTest, ObjectsWithoutSignalLockConnectAndEmit) {
	LocklessEmitter *lockless = memnew(LocklessEmitter);
	std::vector<int> calls;
	ASSERT_EQ(lockless->connect("fired", tagging_callable(&calls, 1, target->get_instance_id())), OK);
	ASSERT_EQ(emitter->connect("fired", Callable(lockless, "receive")), OK);
	EXPECT_EQ(emit(lockless, "fired"), OK);
	EXPECT_EQ(emit(emitter, "fired", { 3 }), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 1 }));
	EXPECT_EQ(lockless->received, (std::vector<int64_t>{ 3 }));
	memdelete(lockless);
	EXPECT_FALSE(emitter->has_connections("fired"));
}

TEST_F(ObjectSignalTest, CrossConnectingFromTwoThreadsDoesNotDeadlock) {
	// Each thread locks the same two objects, in opposite roles.
	auto churn = [](Object *p_from, Object *p_to) {
		const Callable slot = lambda_callable([](const Variant **, int) {}, p_to->get_instance_id());
		for (int i = 0; i < 2000; i++) {
			EXPECT_EQ(p_from->connect("fired", slot), OK);
			EXPECT_TRUE(p_from->_disconnect("fired", slot));
		}
	};
	std::thread one(churn, emitter, target);
	std::thread two(churn, target, emitter);
	one.join();
	two.join();
	List<Object::Connection> incoming;
	emitter->get_signals_connected_to_this(&incoming);
	target->get_signals_connected_to_this(&incoming);
	EXPECT_TRUE(incoming.is_empty());
}

} // namespace
