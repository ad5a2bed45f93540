// Tests for ObjectDB: ID format, slot reuse, growth, lookups, limits, threads and the leak report.
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t SLOT_ONE = uint64_t(1) << 24;

using ObjectDBTest = FreshObjectDBTest;

TEST_F(ObjectDBTest, FirstObjectTakesSlotZeroWithValidatorOne) {
	struct Case {
		bool ref_counted;
		uint64_t id;
	};
	const Case cases[] = {
		{ false, SLOT_ONE },
		{ true, (uint64_t(1) << 63) + SLOT_ONE },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.ref_counted);
		TearDown();
		SetUp();
		Object *obj = c.ref_counted ? memnew(RefCounted) : memnew(Object);
		EXPECT_EQ((uint64_t)obj->get_instance_id(), c.id);
		EXPECT_EQ(obj->get_instance_id().is_ref_counted(), c.ref_counted);
		EXPECT_EQ(ObjectDB::get_instance(obj->get_instance_id()), obj);
		memdelete(obj);
	}
}

TEST_F(ObjectDBTest, FreedSlotIsReusedWithANewValidatorAndTheOldIdGoesStale) {
	Object *a = memnew(Object);
	Object *b = memnew(Object);
	const ObjectID old_id = a->get_instance_id();
	memdelete(a);

	ReportCapture catcher;
	EXPECT_EQ(ObjectDB::get_instance(old_id), nullptr);

	Object *c = memnew(Object);
	EXPECT_EQ(c->get_instance_id().get_slot(), old_id.get_slot());
	EXPECT_NE(c->get_instance_id().get_validator(), old_id.get_validator());
	EXPECT_EQ(ObjectDB::get_instance(old_id), nullptr);
	EXPECT_EQ(ObjectDB::get_instance(c->get_instance_id()), c);
	EXPECT_TRUE(catcher.reports.empty()) << "a stale ID resolves to null silently";
	memdelete(b);
	memdelete(c);
}

TEST_F(ObjectDBTest, MostRecentlyFreedSlotIsReusedFirst) {
	Object *objs[3] = { memnew(Object), memnew(Object), memnew(Object) };
	const uint32_t slot0 = objs[0]->get_instance_id().get_slot();
	const uint32_t slot2 = objs[2]->get_instance_id().get_slot();
	memdelete(objs[0]);
	memdelete(objs[2]);
	Object *first = memnew(Object);
	Object *second = memnew(Object);
	EXPECT_EQ(first->get_instance_id().get_slot(), slot2);
	EXPECT_EQ(second->get_instance_id().get_slot(), slot0);
	memdelete(objs[1]);
	memdelete(first);
	memdelete(second);
}

TEST_F(ObjectDBTest, TableDoublesWhenFull) {
	const uint32_t expected_max[] = { 1, 2, 4, 4, 8, 8, 8, 8, 16 };
	std::vector<Object *> objs;
	for (uint32_t expected : expected_max) {
		objs.push_back(memnew(Object));
		EXPECT_EQ(ObjectDBTestAccess::slot_max(), expected) << "after " << objs.size() << " registrations";
		EXPECT_EQ(ObjectDB::get_object_count(), objs.size());
	}
	for (Object *obj : objs) {
		memdelete(obj);
	}
	EXPECT_EQ(ObjectDBTestAccess::slot_max(), 16u) << "the table never shrinks";
}

TEST_F(ObjectDBTest, ValidatorWrapsToOneNeverZero) {
	const uint64_t last = (uint64_t(1) << 39) - 1;
	ObjectDBTestAccess::set_validator_counter(last - 1);
	Object *a = memnew(Object);
	Object *b = memnew(Object);
	EXPECT_EQ(a->get_instance_id().get_validator(), last);
	EXPECT_FALSE(a->get_instance_id().is_ref_counted()) << "validator bits must not spill into the flag";
	EXPECT_EQ(b->get_instance_id().get_validator(), 1u);
	EXPECT_EQ(ObjectDB::get_instance(a->get_instance_id()), a);
	EXPECT_EQ(ObjectDB::get_instance(b->get_instance_id()), b);
	memdelete(a);
	memdelete(b);
}

TEST_F(ObjectDBTest, LookupBeforeFirstRegistrationReportsTheSlotBound) {
	const ObjectID ids[] = { ObjectID(), ObjectID(SLOT_ONE), ObjectID(uint64_t(5)) };
	for (const ObjectID &id : ids) {
		ReportCapture catcher;
		EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, "Condition \"slot >= slot_max\" is true. Returning: nullptr");
		EXPECT_EQ(catcher.reports[0].function, "get_instance");
	}
}

TEST_F(ObjectDBTest, IdsThatNameNoLiveObjectResolveToNullSilently) {
	Object *obj = memnew(Object);
	const ObjectID live = obj->get_instance_id();
	const ObjectID ids[] = {
		ObjectID(),
		ObjectID((uint64_t)live + (uint64_t(1234) << 24)), // validator that was never handed out
		ObjectID((uint64_t)live ^ ObjectID::REF_COUNTED_BIT), // the flag plays no part in lookups
	};
	ReportCapture catcher;
	EXPECT_EQ(ObjectDB::get_instance(ids[0]), nullptr);
	EXPECT_EQ(ObjectDB::get_instance(ids[1]), nullptr);
	EXPECT_EQ(ObjectDB::get_instance(ids[2]), obj);
	EXPECT_TRUE(catcher.reports.empty());

	// An index past the table is reported even once the table exists.
	EXPECT_EQ(ObjectDB::get_instance(ObjectID(uint64_t(7) | SLOT_ONE)), nullptr);
	EXPECT_EQ(catcher.reports.size(), 1u);
	memdelete(obj);
}

TEST_F(ObjectDBTest, DebugObjectsVisitsEveryLiveObjectOnce) {
	std::vector<Object *> objs;
	for (int i = 0; i < 6; i++) {
		objs.push_back(memnew(Object));
	}
	memdelete(objs[1]);
	memdelete(objs[4]);
	objs.erase(objs.begin() + 4);
	objs.erase(objs.begin() + 1);

	std::vector<Object *> seen;
	ObjectDB::debug_objects([](Object *p_obj, void *p_seen) { ((std::vector<Object *> *)p_seen)->push_back(p_obj); }, &seen);
	EXPECT_EQ(seen, objs);
	for (Object *obj : objs) {
		memdelete(obj);
	}
}

TEST_F(ObjectDBTest, DetachedObjectIsNoLongerResolvable) {
	Object *obj = memnew(Object);
	const ObjectID id = obj->get_instance_id();
	obj->detach_from_objectdb();
	EXPECT_TRUE(obj->get_instance_id().is_null());
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
	EXPECT_EQ(ObjectDB::get_object_count(), 0u);

	obj->detach_from_objectdb(); // a second detach changes nothing
	ReportCapture catcher;
	memdelete(obj);
	EXPECT_TRUE(catcher.reports.empty()) << "deleting a detached object must not touch the table";
}

TEST_F(ObjectDBTest, CorruptedFreeChainRefusesRegistration) {
	Object *a = memnew(Object);
	Object *b = memnew(Object);
	memdelete(b);
	ObjectDBTestAccess::set_next_free(a->get_instance_id().get_slot());

	ReportCapture catcher;
	Object *c = memnew(Object);
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Condition \"object_slots[slot].object != nullptr\" is true. Returning: ObjectID()");
	EXPECT_TRUE(c->get_instance_id().is_null());
	EXPECT_EQ(ObjectDB::get_object_count(), 1u);
	EXPECT_EQ(ObjectDB::get_instance(a->get_instance_id()), a) << "the occupied slot is left alone";
	memdelete(c);
	memdelete(a);
	EXPECT_EQ(catcher.reports.size(), 1u);
}

TEST_F(ObjectDBTest, RemovalOfAMismatchedRecordChangesNothing) {
	struct Case {
		const char *name;
		const char *error;
	};
	const Case cases[] = {
		{ "other object", "Condition \"object_slots[slot].object != p_object\" is true." },
		{ "other validator", "Condition \"object_slots[slot].validator != validator\" is true." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Object *a = memnew(Object);
		const uint32_t slot = a->get_instance_id().get_slot();
		Object *holder = nullptr;
		uint64_t real_validator = 0;
		if (std::string(c.name) == "other object") {
			// a leaves the table without clearing its ID; another object takes the slot.
			ObjectDBTestAccess::remove(a);
			holder = memnew(Object);
			ASSERT_EQ(holder->get_instance_id().get_slot(), slot);
		} else {
			real_validator = ObjectDBTestAccess::slot_validator(slot);
			ObjectDBTestAccess::set_slot_validator(slot, real_validator + 1);
		}
		const uint32_t count = ObjectDB::get_object_count();

		ReportCapture catcher;
		ObjectDBTestAccess::remove(a);
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].error, c.error);
		EXPECT_EQ(ObjectDB::get_object_count(), count);

		if (holder) {
			EXPECT_EQ(ObjectDB::get_instance(holder->get_instance_id()), holder);
			memdelete(holder);
			// a's slot is no longer its own: forget its ID so deleting it touches nothing.
			ObjectDBTestAccess::forget_id(a);
		} else {
			ObjectDBTestAccess::set_slot_validator(slot, real_validator);
		}
		catcher.reports.clear();
		memdelete(a);
		EXPECT_TRUE(catcher.reports.empty());
	}
}

TEST_F(ObjectDBTest, RegistrationBeyondTheIdFormatIsFatal) {
	EXPECT_DEATH(
			{
				ObjectDBTestAccess::fill_to_limit();
				memnew(Object);
			},
			"FATAL: Condition \"slot_count == \\(1 << 24\\)\" is true\\.");
}

TEST_F(ObjectDBTest, ConcurrentCreationAndFreeKeepTheTableConsistent) {
	constexpr int THREADS = 6;
	constexpr int ROUNDS = 400;
	std::atomic<int> failures = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&failures, t]() {
			Object *mine[8] = {};
			for (int round = 0; round < ROUNDS; round++) {
				const int k = (round + t) % 8;
				if (mine[k]) {
					const ObjectID id = mine[k]->get_instance_id();
					if (ObjectDB::get_instance(id) != mine[k]) {
						failures++;
					}
					memdelete(mine[k]);
					mine[k] = nullptr;
					if (ObjectDB::get_instance(id) != nullptr) {
						failures++;
					}
				} else {
					mine[k] = (round & 1) ? memnew(RefCounted) : memnew(Object);
					if (mine[k]->get_instance_id().is_null()) {
						failures++;
					}
				}
			}
			for (Object *obj : mine) {
				if (obj) {
					memdelete(obj);
				}
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	EXPECT_EQ(failures.load(), 0);
	EXPECT_EQ(ObjectDB::get_object_count(), 0u);
}

// The leak report reads the verbose switch from the OS and prints through the print handlers.
class ObjectDBCleanupTest : public FreshObjectDBTest {
protected:
	quarn_test::TestOS *os = nullptr;
	PrintHandlerList handler;
	std::vector<std::string> lines;
	bool saved_ready = false;

	static void _print(void *p_self, const String &p_text, bool, bool) {
		((ObjectDBCleanupTest *)p_self)->lines.push_back(U8(p_text));
	}

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		os = memnew(quarn_test::TestOS);
		saved_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		handler.printfunc = &_print;
		handler.userdata = this;
		add_print_handler(&handler);
	}
	void TearDown() override {
		remove_print_handler(&handler);
		CoreGlobals::print_ready = saved_ready;
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}

	// Objects outlive the table they leaked from; they die afterwards without a report and
	// without touching the released table.
	void delete_leaked(std::initializer_list<Object *> p_objects) {
		ReportCapture catcher;
		for (Object *obj : p_objects) {
			memdelete(obj);
		}
		catcher.expect_none();
	}
};

TEST_F(ObjectDBCleanupTest, NoLiveObjectsPrintsNothing) {
	Object *obj = memnew(Object);
	memdelete(obj);
	ReportCapture catcher;
	ObjectDB::cleanup();
	EXPECT_TRUE(catcher.reports.empty());
	EXPECT_TRUE(lines.empty());
}

TEST_F(ObjectDBCleanupTest, LeaksWithoutVerboseOnlyWarn) {
	Object *obj = memnew(Object);
	ReportCapture catcher;
	ObjectDB::cleanup();
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "ObjectDB instances leaked at exit (run with --verbose for details).");
	EXPECT_EQ(catcher.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_TRUE(lines.empty());
	delete_leaked({ obj });
}

TEST_F(ObjectDBCleanupTest, VerboseListsEachLeakAndSkipsDetachedObjects) {
	os->set_stdout_verbose(true);
	Object *plain = memnew(Object);
	Object *detached = memnew(Object);
	detached->detach_from_objectdb();
	RefCounted *counted = memnew(RefCounted);
	const uint64_t plain_id = (uint64_t)plain->get_instance_id();
	const uint64_t counted_id = (uint64_t)counted->get_instance_id();

	ReportCapture catcher;
	ObjectDB::cleanup();
	EXPECT_EQ(catcher.reports.size(), 1u);
	const std::vector<std::string> expected = {
		"Leaked instance: Object:" + std::to_string(plain_id),
		"Leaked instance: RefCounted:" + std::to_string(counted_id) + " - Reference count: 1",
		"Hint: Leaked instances typically happen when nodes are removed from the scene tree (with `remove_child()`) but not freed (with `free()` or `queue_free()`).",
	};
	EXPECT_EQ(lines, expected);

	delete_leaked({ plain, counted });
	memdelete(detached);
	EXPECT_EQ(ObjectDB::get_instance(ObjectID(plain_id)), nullptr);
}

// Reports and prints made by the leak report may create objects (a report captures script
// backtraces, which are objects): they must not run while the table lock is held, or the
// registration would wait for that lock forever.
class ObjectMakingHandlers {
	ErrorHandlerList error_handler;
	PrintHandlerList print_handler;

	static void _make_object() {
		Object *obj = memnew(Object);
		memdelete(obj);
	}
	static void _on_error(void *p_self, const char *, const char *, int, const char *, const char *, bool, ErrorHandlerType) {
		((ObjectMakingHandlers *)p_self)->errors++;
		_make_object();
	}
	static void _on_print(void *p_self, const String &, bool, bool) {
		((ObjectMakingHandlers *)p_self)->prints++;
		_make_object();
	}

public:
	int errors = 0;
	int prints = 0;

	ObjectMakingHandlers() {
		error_handler.errfunc = &_on_error;
		error_handler.userdata = this;
		add_error_handler(&error_handler);
		print_handler.printfunc = &_on_print;
		print_handler.userdata = this;
		add_print_handler(&print_handler);
	}
	~ObjectMakingHandlers() {
		remove_print_handler(&print_handler);
		remove_error_handler(&error_handler);
	}
};

TEST_F(ObjectDBCleanupTest, ReportsRunOutsideTheTableLock) {
	os->set_stdout_verbose(true);
	Object *leaked = memnew(Object);
	RefCounted *counted = memnew(RefCounted);
	{
		ObjectMakingHandlers handlers;
		ReportCapture catcher;
		ObjectDB::cleanup();
		EXPECT_EQ(handlers.errors, 1);
		EXPECT_EQ(handlers.prints, 3) << "two leaks and the hint";
	}
	delete_leaked({ leaked, counted });
}

TEST_F(ObjectDBCleanupTest, AfterCleanupTheTableIsEmpty) {
	Object *leaked = memnew(Object);
	const ObjectID id = leaked->get_instance_id();
	{
		ReportCapture catcher;
		ObjectDB::cleanup();
	}
	EXPECT_EQ(ObjectDB::get_object_count(), 0u);
	EXPECT_EQ(ObjectDBTestAccess::slot_max(), 0u);
	EXPECT_TRUE(leaked->get_instance_id().is_null()) << "a leaked object leaves the database with it";
	ReportCapture catcher;
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
	catcher.take();
	// An object made after shutdown starts a new table whose first slot the leaked object's ID
	// named; the leaked object then dies without touching it.
	Object *late = memnew(Object);
	EXPECT_EQ(late->get_instance_id().get_slot(), id.get_slot());
	memdelete(leaked);
	EXPECT_EQ(ObjectDB::get_instance(late->get_instance_id()), late);
	memdelete(late);
	catcher.expect_none();
	EXPECT_EQ(ObjectDB::get_object_count(), 0u);
}

} // namespace
