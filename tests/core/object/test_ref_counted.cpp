// Tests for RefCounted's counting, notifications and vetoes, and for the Ref smart pointer.
#include "core/object/ref_counted.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/object_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using RefCountedTest = FreshObjectDBTest;

TEST_F(RefCountedTest, FirstHolderAdoptsTheBirthCount) {
	int destroyed = 0;
	Counted *obj = memnew(Counted(&destroyed));
	EXPECT_EQ(obj->get_reference_count(), 1);
	{
		Ref<Counted> first(obj);
		EXPECT_EQ(obj->get_reference_count(), 1) << "adoption, not an extra reference";
		Ref<Counted> second = first;
		EXPECT_EQ(obj->get_reference_count(), 2);
		// The birth count is gone: a further plain-pointer holder adds one.
		Ref<Counted> third(obj);
		EXPECT_EQ(obj->get_reference_count(), 3);
	}
	EXPECT_EQ(destroyed, 1);
}

TEST_F(RefCountedTest, ReferenceAtZeroIsRefused) {
	// A script that vetoes death leaves the object alive at count 0, where nothing may revive it.
	int destroyed = 0;
	EventLog log;
	Counted *obj = memnew(Counted(&destroyed));
	LoggingScriptInstance *script = memnew(LoggingScriptInstance(&log));
	script->allow_death = false;
	obj->set_script_instance(script);
	ASSERT_TRUE(obj->init_ref());
	EXPECT_FALSE(obj->unreference());
	EXPECT_EQ(obj->get_reference_count(), 0);

	EXPECT_FALSE(obj->reference());
	EXPECT_FALSE(obj->init_ref());
	EXPECT_EQ(obj->get_reference_count(), 0);
	Ref<Counted> ref(obj);
	EXPECT_TRUE(ref.is_null());
	EXPECT_EQ(destroyed, 0);
	memdelete(obj); // deleting it is the vetoing party's job
	EXPECT_EQ(destroyed, 1);
}

// Moves a fresh object to a starting count, then applies one operation, with a script instance,
// an extension and two bindings all logging.
TEST_F(RefCountedTest, NotificationsOnlyAtTheOneTwoBoundary) {
	enum Op {
		REFERENCE,
		UNREFERENCE,
		INIT_REF_FRESH,
	};
	struct Case {
		const char *name;
		int start;
		Op op;
		bool result;
		int count_after;
		EventLog expected;
	};
	const EventLog incs = { "script:inc", "ext:ref", "binding:0:inc", "binding:1:inc" };
	const EventLog decs = { "script:dec", "ext:unref", "binding:0:dec", "binding:1:dec" };
	EventLog both = incs;
	both.insert(both.end(), decs.begin(), decs.end());
	const Case cases[] = {
		{ "1 to 2", 1, REFERENCE, true, 2, incs },
		{ "2 to 3", 2, REFERENCE, true, 3, {} },
		{ "3 to 2", 3, UNREFERENCE, false, 2, {} },
		{ "2 to 1", 2, UNREFERENCE, false, 1, decs },
		{ "1 to 0", 1, UNREFERENCE, true, 0, decs },
		{ "first init_ref", 1, INIT_REF_FRESH, true, 1, both },
	};

	static EventLog *binding_log;
	static char tokens[2];
	QNExtensionInstanceBindingCallbacks callbacks;
	callbacks.create_callback = [](void *p_token, void *) -> void * { return p_token; };
	callbacks.reference_callback = [](void *p_token, void *p_binding, bool p_reference) {
		EXPECT_EQ(p_token, p_binding);
		binding_log->push_back("binding:" + std::to_string((char *)p_token - tokens) + (p_reference ? ":inc" : ":dec"));
		return true;
	};

	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		int destroyed = 0;
		EventLog log;
		binding_log = &log;
		LoggingExtension ext;
		ext.record.free_instance = nullptr;
		ext.record.untrack_instance = nullptr;
		Counted *obj = memnew(Counted(&destroyed));
		obj->_set_extension(&ext.record, &log);
		obj->set_script_instance(memnew(LoggingScriptInstance(&log)));
		obj->get_instance_binding(&tokens[0], &callbacks);
		obj->get_instance_binding(&tokens[1], &callbacks);
		if (c.op != INIT_REF_FRESH) {
			obj->init_ref();
			while (obj->get_reference_count() < c.start) {
				obj->reference();
			}
		}
		log.clear();

		bool result = false;
		switch (c.op) {
			case REFERENCE:
				result = obj->reference();
				break;
			case UNREFERENCE:
				result = obj->unreference();
				break;
			case INIT_REF_FRESH:
				result = obj->init_ref();
				break;
		}
		EXPECT_EQ(result, c.result);
		EXPECT_EQ(obj->get_reference_count(), c.count_after);
		EXPECT_EQ(log, c.expected);
		binding_log = nullptr;
		memdelete(obj);
	}
}

TEST_F(RefCountedTest, AnyVetoKeepsTheObjectButEveryPartyIsTold) {
	struct Case {
		const char *name;
		bool script_allows;
		bool binding_allows;
		bool dies;
	};
	const Case cases[] = {
		{ "nobody vetoes", true, true, true },
		{ "script vetoes", false, true, false },
		{ "binding vetoes", true, false, false },
	};
	static int binding_calls;
	static bool binding_answer;
	QNExtensionInstanceBindingCallbacks callbacks;
	callbacks.create_callback = [](void *, void *) -> void * { return nullptr; };
	callbacks.reference_callback = [](void *, void *, bool) {
		binding_calls++;
		return binding_answer;
	};
	char token = 0;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		binding_calls = 0;
		binding_answer = c.binding_allows;
		int destroyed = 0;
		EventLog log;
		Counted *obj = memnew(Counted(&destroyed));
		LoggingScriptInstance *script = memnew(LoggingScriptInstance(&log));
		script->allow_death = c.script_allows;
		obj->set_script_instance(script);
		obj->get_instance_binding(&token, &callbacks);
		{
			Ref<Counted> ref(obj);
			binding_calls = 0;
			log.clear();
		}
		EXPECT_EQ(destroyed, c.dies ? 1 : 0);
		EXPECT_EQ(binding_calls, 1);
		if (!c.dies) {
			EXPECT_EQ(log, (EventLog{ "script:dec" }));
			memdelete(obj);
		}
	}
}

TEST_F(RefCountedTest, RefAssignmentRules) {
	int destroyed_a = 0;
	int destroyed_b = 0;
	Ref<Counted> a(memnew(Counted(&destroyed_a)));
	Ref<Counted> b(memnew(Counted(&destroyed_b)));

	a = a; // self-assignment must not release the only reference
	EXPECT_EQ(destroyed_a, 0);
	a = a.ptr();
	EXPECT_EQ(a->get_reference_count(), 1);

	a = b; // the old object goes, the new one gains a reference
	EXPECT_EQ(destroyed_a, 1);
	EXPECT_EQ(b->get_reference_count(), 2);
	EXPECT_TRUE(a == b);

	Ref<Counted> moved = std::move(a);
	EXPECT_TRUE(a.is_null());
	EXPECT_EQ(b->get_reference_count(), 2);

	b.unref();
	moved.unref();
	EXPECT_EQ(destroyed_b, 1);
	EXPECT_TRUE(moved.is_null());
}

TEST_F(RefCountedTest, ConversionBetweenRefTypes) {
	int destroyed = 0;
	Ref<Counted> counted;
	counted.instantiate(&destroyed);
	Ref<RefCounted> base = counted;
	EXPECT_EQ(base.ptr(), counted.ptr());
	EXPECT_EQ(counted->get_reference_count(), 2);

	Ref<Counted> back = base;
	EXPECT_EQ(back.ptr(), counted.ptr());

	Ref<WeakRef> wrong = base; // not a WeakRef: null, and no reference taken
	EXPECT_TRUE(wrong.is_null());
	EXPECT_EQ(counted->get_reference_count(), 3);

	base.unref();
	back.unref();
	counted.unref();
	EXPECT_EQ(destroyed, 1);
}

TEST_F(RefCountedTest, ConcurrentHoldersReleaseExactlyOnce) {
	constexpr int THREADS = 6;
	constexpr int ROUNDS = 2000;
	int destroyed = 0;
	Ref<Counted> shared;
	shared.instantiate(&destroyed);

	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&shared]() {
			for (int i = 0; i < ROUNDS; i++) {
				Ref<Counted> copy = shared;
				Ref<Counted> another = copy;
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	EXPECT_EQ(destroyed, 0);
	EXPECT_EQ(shared->get_reference_count(), 1);
	shared.unref();
	EXPECT_EQ(destroyed, 1);
}

TEST_F(RefCountedTest, LastReleaseRacingAcrossThreadsDeletesOnce) {
	constexpr int THREADS = 6;
	for (int round = 0; round < 50; round++) {
		int destroyed = 0;
		Counted *obj = memnew(Counted(&destroyed));
		Ref<Counted> *holders[THREADS];
		holders[0] = memnew(Ref<Counted>(obj));
		for (int t = 1; t < THREADS; t++) {
			holders[t] = memnew(Ref<Counted>(*holders[0]));
		}
		std::vector<std::thread> threads;
		for (int t = 0; t < THREADS; t++) {
			threads.emplace_back([holder = holders[t]]() { memdelete(holder); });
		}
		for (std::thread &thread : threads) {
			thread.join();
		}
		ASSERT_EQ(destroyed, 1);
	}
}

} // namespace

namespace {

TEST_F(RefCountedTest, VariantHoldsAReferenceOfItsOwn) {
	int destroyed = 0;
	Ref<Counted> ref;
	ref.instantiate(&destroyed);
	Variant held = ref;
	EXPECT_EQ(ref->get_reference_count(), 2);

	Ref<Counted> back = held;
	EXPECT_EQ(back.ptr(), ref.ptr());
	EXPECT_EQ(ref->get_reference_count(), 3);
	Ref<WeakRef> wrong = held;
	EXPECT_TRUE(wrong.is_null());

	ref.unref();
	back.unref();
	EXPECT_EQ(destroyed, 0) << "the value alone keeps the object alive";
	held = Variant();
	EXPECT_EQ(destroyed, 1);

	// A value built from a plain pointer adopts a fresh object like a Ref does.
	Counted *fresh = memnew(Counted(&destroyed));
	Variant adopted = fresh;
	EXPECT_EQ(fresh->get_reference_count(), 1);
	adopted = Variant();
	EXPECT_EQ(destroyed, 2);
}

TEST_F(RefCountedTest, WeakRefResolvesOnlyWhileTheObjectLives) {
	enum Target {
		NULL_OBJECT,
		NULL_REF,
		PLAIN_ALIVE,
		PLAIN_FREED_SLOT_REUSED,
		COUNTED_ALIVE,
		COUNTED_FREED_SLOT_REUSED,
		COUNTED_BEING_RELEASED,
	};
	struct Case {
		const char *name;
		Target target;
		Variant::Type type;
		bool holds_target;
	};
	const Case cases[] = {
		{ "set_obj(nullptr)", NULL_OBJECT, Variant::NIL, false },
		{ "set_ref(null)", NULL_REF, Variant::NIL, false },
		{ "plain object", PLAIN_ALIVE, Variant::OBJECT, true },
		{ "plain object freed, slot reused", PLAIN_FREED_SLOT_REUSED, Variant::NIL, false },
		{ "counted object", COUNTED_ALIVE, Variant::OBJECT, true },
		{ "counted object freed, slot reused", COUNTED_FREED_SLOT_REUSED, Variant::NIL, false },
		{ "counted object being released", COUNTED_BEING_RELEASED, Variant::OBJECT, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		int destroyed = 0;
		EventLog log;
		Ref<WeakRef> weak;
		weak.instantiate();
		Object *target = nullptr;
		Object *successor = nullptr;
		Ref<Counted> counted;

		switch (c.target) {
			case NULL_OBJECT:
				weak->set_obj(nullptr);
				break;
			case NULL_REF:
				weak->set_ref(Ref<RefCounted>());
				break;
			case PLAIN_ALIVE:
			case PLAIN_FREED_SLOT_REUSED:
				target = memnew(Object);
				weak->set_obj(target);
				break;
			case COUNTED_ALIVE:
			case COUNTED_FREED_SLOT_REUSED:
			case COUNTED_BEING_RELEASED:
				counted.instantiate(&destroyed);
				target = counted.ptr();
				weak->set_ref(counted);
				break;
		}
		if (c.target == PLAIN_FREED_SLOT_REUSED || c.target == COUNTED_FREED_SLOT_REUSED) {
			const uint32_t slot = target->get_instance_id().get_slot();
			if (c.target == PLAIN_FREED_SLOT_REUSED) {
				memdelete(target);
			} else {
				counted.unref();
			}
			target = nullptr;
			successor = memnew(Object);
			ASSERT_EQ(successor->get_instance_id().get_slot(), slot);
		}
		if (c.target == COUNTED_BEING_RELEASED) {
			// A vetoing script leaves the object alive at count 0, where adoption must fail.
			LoggingScriptInstance *script = memnew(LoggingScriptInstance(&log));
			script->allow_death = false;
			target->set_script_instance(script);
			counted.unref();
			ASSERT_EQ(destroyed, 0);
		}

		const int count_before = counted.is_valid() ? counted->get_reference_count() : 0;
		{
			const Variant got = weak->get_ref();
			EXPECT_EQ(got.get_type(), c.type);
			EXPECT_EQ((Object *)got, c.holds_target ? target : nullptr);
			if (c.target == COUNTED_ALIVE) {
				EXPECT_EQ(counted->get_reference_count(), count_before + 1);
			}
		}
		if (c.target == COUNTED_ALIVE) {
			EXPECT_EQ(counted->get_reference_count(), count_before) << "the weak reference holds nothing";
		}

		if (c.target == PLAIN_ALIVE || c.target == COUNTED_BEING_RELEASED) {
			memdelete(target);
		}
		if (successor) {
			memdelete(successor);
		}
	}
}

} // namespace
