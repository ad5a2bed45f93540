// Tests for the worker thread pool: admission, growth for pump tasks, waits, groups and shutdown.
#include "core/object/worker_thread_pool.h"

#include "core/object/callable_method_pointer.h"
#include "core/os/thread.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/class_db_test_support.h"
#include "tests/core/object/script_language_test_support.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

// Reads the pool's counters and queues.
class WorkerThreadPoolTestAccess {
public:
	static uint32_t low_priority_limit(const WorkerThreadPool *p_pool) { return p_pool->low_priority_limit; }
	static uint32_t low_priority_running(WorkerThreadPool *p_pool) {
		MutexLock lock(p_pool->pool_mutex);
		return p_pool->low_priority_running;
	}
	static bool low_priority_queue_empty(WorkerThreadPool *p_pool) {
		MutexLock lock(p_pool->pool_mutex);
		return p_pool->low_priority_queue.is_empty();
	}
	static uint32_t table_size(WorkerThreadPool *p_pool) {
		MutexLock lock(p_pool->pool_mutex);
		return p_pool->task_table.size();
	}
};

namespace {

using Access = WorkerThreadPoolTestAccess;
using quarn_test::ScriptServerTest;
using quarn_test::TestLanguage;

const char *const FILE_NAME = "core/object/worker_thread_pool.cpp";

// Ends the test program with a message when a threaded test hangs, so a fault fails the test
// instead of stalling the suite.
class Watchdog {
	std::mutex mutex;
	std::condition_variable condition;
	bool done = false;
	std::thread thread;

public:
	explicit Watchdog(int p_seconds = 30) {
		thread = std::thread([this, p_seconds] {
			std::unique_lock lock(mutex);
			if (!condition.wait_for(lock, std::chrono::seconds(p_seconds), [this] { return done; })) {
				fprintf(stderr, "Watchdog: the test hung for %d seconds.\n", p_seconds);
				fflush(stderr);
				std::_Exit(1);
			}
		});
	}
	~Watchdog() {
		{
			std::lock_guard lock(mutex);
			done = true;
		}
		condition.notify_all();
		thread.join();
	}
};

// True once p_condition holds, false if it does not within the time given.
template <typename F>
bool eventually(F p_condition, int p_millis = 5000) {
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(p_millis);
	while (!p_condition()) {
		if (std::chrono::steady_clock::now() > end) {
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

// A gate tasks block on until the test opens it.
struct Gate {
	std::atomic<bool> open = false;
	std::atomic<int> arrived = 0;
	std::atomic<int> passed = 0;

	void pass() {
		arrived++;
		while (!open) {
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		passed++;
	}
	static void task(void *p_gate) { ((Gate *)p_gate)->pass(); }
};

// Objects need the object table and class names; each test's pools are gone by its end.
class PoolTest : public ScriptServerTest {
protected:
	Watchdog watchdog;
	std::vector<WorkerThreadPool *> pools;
	// Gates outlive the test body: a failed check must not leave tasks spinning on a dead gate.
	std::list<Gate> gates;

	Gate &gate() { return gates.emplace_back(); }

	WorkerThreadPool *make_pool(int p_threads, float p_ratio = 0.3) {
		WorkerThreadPool *pool = memnew(WorkerThreadPool(false));
		pool->init(p_threads, p_ratio);
		pools.push_back(pool);
		return pool;
	}

	void TearDown() override {
		for (Gate &g : gates) {
			g.open = true;
		}
		for (WorkerThreadPool *pool : pools) {
			memdelete(pool);
		}
		pools.clear();
		ScriptServerTest::TearDown();
	}
};

TEST_F(PoolTest, LowPriorityLimitTable) {
	struct Case {
		int threads;
		float ratio;
		uint32_t limit;
	} cases[] = {
		{ 1, 0.3f, 1 },
		{ 1, 2.0f, 1 },
		{ 4, 0.3f, 1 },
		{ 8, 0.3f, 2 },
		{ 8, 0.75f, 6 },
		{ 2, 0.75f, 1 },
		{ 8, 1.0f, 7 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.threads << " threads, ratio " << c.ratio);
		WorkerThreadPool *pool = make_pool(c.threads, c.ratio);
		EXPECT_EQ(Access::low_priority_limit(pool), c.limit);
		EXPECT_EQ(pool->get_thread_count(), c.threads);
	}
}

TEST_F(PoolTest, AThirdLowPriorityTaskWaitsAndIsPromoted) {
	WorkerThreadPool *pool = make_pool(8, 0.3f);
	Gate &first = gate();
	Gate &second = gate();
	Gate &third = gate();
	const WorkerThreadPool::TaskID a = pool->add_native_task(&Gate::task, &first);
	const WorkerThreadPool::TaskID b = pool->add_native_task(&Gate::task, &second);
	const WorkerThreadPool::TaskID c = pool->add_native_task(&Gate::task, &third);
	ASSERT_TRUE(eventually([&] { return first.arrived == 1 && second.arrived == 1; }));
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_EQ(third.arrived, 0);
	EXPECT_FALSE(Access::low_priority_queue_empty(pool));
	EXPECT_EQ(Access::low_priority_running(pool), 2u);

	// High priority is never held back by the limit.
	Gate &urgent = gate();
	urgent.open = true;
	const WorkerThreadPool::TaskID h = pool->add_native_task(&Gate::task, &urgent, true);
	EXPECT_EQ(pool->wait_for_task_completion(h), OK);

	first.open = true;
	ASSERT_TRUE(eventually([&] { return third.arrived == 1; }));
	second.open = true;
	third.open = true;
	for (WorkerThreadPool::TaskID id : { a, b, c }) {
		EXPECT_EQ(pool->wait_for_task_completion(id), OK);
	}
	EXPECT_EQ(Access::low_priority_running(pool), 0u);
}

TEST_F(PoolTest, WithoutThreadsTheCallerRunsTheTaskBeforeAddReturns) {
	WorkerThreadPool *pool = make_pool(0);
	struct Run {
		Thread::ID ran_on = Thread::UNASSIGNED_ID;
		static void task(void *p_run) { ((Run *)p_run)->ran_on = Thread::get_caller_id(); }
	} run;
	const WorkerThreadPool::TaskID id = pool->add_native_task(&Run::task, &run);
	EXPECT_EQ(run.ran_on, Thread::get_caller_id());
	EXPECT_TRUE(pool->is_task_completed(id));
	EXPECT_EQ(pool->wait_for_task_completion(id), OK);
	// With tasks needed -1 a pool without threads posts one member, which runs every element.
	std::atomic<int> calls = 0;
	const WorkerThreadPool::GroupID group = pool->add_native_group_task([](void *p_calls, uint32_t) { (*(std::atomic<int> *)p_calls)++; }, &calls, 5);
	EXPECT_EQ(calls, 5);
	EXPECT_TRUE(pool->is_group_task_completed(group));
	pool->wait_for_group_task_completion(group);
}

// Runs a gate's pass through a Callable, the only form a pump task takes.
class GateTarget : public Object {
	QNCLASS(GateTarget, Object);

public:
	Gate *gate = nullptr;
	void run() { gate->pass(); }
};

// Pump tasks hold their threads; the pool grows past any fixed reserve so other work still runs.
TEST_F(PoolTest, PumpTasksGrowThePool) {
	WorkerThreadPool *pool = make_pool(6);
	Gate &pumps = gate();
	GateTarget *target = memnew(GateTarget);
	target->gate = &pumps;
	std::vector<WorkerThreadPool::TaskID> ids;
	for (int i = 0; i < 6; i++) {
		ids.push_back(pool->add_task(callable_mp(target, &GateTarget::run), true, "Pump", true));
	}
	ASSERT_TRUE(eventually([&] { return pumps.arrived == 6; }));
	EXPECT_EQ(pool->get_thread_count(), 7);

	Gate &other = gate();
	other.open = true;
	const WorkerThreadPool::TaskID id = pool->add_native_task(&Gate::task, &other, true);
	EXPECT_EQ(pool->wait_for_task_completion(id), OK);

	pumps.open = true;
	for (WorkerThreadPool::TaskID pump : ids) {
		EXPECT_EQ(pool->wait_for_task_completion(pump), OK);
	}
	memdelete(target);
}

TEST_F(PoolTest, AWaitReleasesTheId) {
	WorkerThreadPool *pool = make_pool(2);
	Gate &g = gate();
	g.open = true;
	const WorkerThreadPool::TaskID id = pool->add_native_task(&Gate::task, &g);
	EXPECT_EQ(pool->wait_for_task_completion(id), OK);
	EXPECT_EQ(Access::table_size(pool), 0u);
	ReportCapture capture;
	EXPECT_EQ(pool->wait_for_task_completion(id), ERR_INVALID_PARAMETER);
	capture.expect_one("wait_for_task_completion", FILE_NAME, "Method/function failed. Returning: ERR_INVALID_PARAMETER", "Invalid Task ID");
	EXPECT_FALSE(pool->is_task_completed(id));
	capture.expect_one("is_task_completed", FILE_NAME, "Method/function failed. Returning: false", "Invalid Task ID");
}

// What a pool task saw when it waited for ids; filled on the pool thread.
struct WaitProbe {
	WorkerThreadPool *pool = nullptr;
	WorkerThreadPool::TaskID older = WorkerThreadPool::INVALID_TASK_ID;
	WorkerThreadPool::TaskID own = WorkerThreadPool::INVALID_TASK_ID;
	Error own_wait = OK;
	Error older_wait = OK;
	Error child_wait = FAILED;
	Thread::ID task_thread = 0;
	Thread::ID child_thread = 0;
	std::atomic<bool> done = false;
};

TEST_F(PoolTest, APoolTaskMayOnlyWaitForNewerTasks) {
	WorkerThreadPool *pool = make_pool(2);
	WaitProbe probe;
	probe.pool = pool;
	// The older task is still running when the newer one asks to wait for it.
	Gate &g = gate();
	probe.older = pool->add_native_task(&Gate::task, &g, true);
	ASSERT_TRUE(eventually([&] { return g.arrived == 1; }));
	pool->add_native_task([](void *p_probe) {
		WaitProbe *probe = (WaitProbe *)p_probe;
		probe->own = probe->pool->get_caller_task_id();
		probe->own_wait = probe->pool->wait_for_task_completion(probe->own);
		probe->older_wait = probe->pool->wait_for_task_completion(probe->older);
		probe->done = true;
	},
			&probe, true);
	ASSERT_TRUE(eventually([&] { return probe.done.load(); }));
	EXPECT_EQ(probe.own_wait, ERR_BUSY);
	EXPECT_EQ(probe.older_wait, ERR_BUSY);
	// A thread outside the pool may wait for both.
	g.open = true;
	EXPECT_EQ(pool->wait_for_task_completion(probe.older), OK);
	EXPECT_EQ(pool->wait_for_task_completion(probe.own), OK);
	EXPECT_EQ(pool->get_caller_task_id(), WorkerThreadPool::INVALID_TASK_ID);
	EXPECT_EQ(pool->get_caller_group_id(), WorkerThreadPool::INVALID_TASK_ID);
	EXPECT_EQ(pool->get_thread_index(), -1);
}

TEST_F(PoolTest, ATaskThatWaitsForItsChildMayRunItInsideTheWait) {
	// One thread: the child can only run inside the parent's wait.
	WorkerThreadPool *pool = make_pool(1);
	WaitProbe probe;
	probe.pool = pool;
	const WorkerThreadPool::TaskID parent = pool->add_native_task([](void *p_probe) {
		WaitProbe *probe = (WaitProbe *)p_probe;
		probe->task_thread = Thread::get_caller_id();
		const WorkerThreadPool::TaskID child = probe->pool->add_native_task([](void *p_probe2) {
			((WaitProbe *)p_probe2)->child_thread = Thread::get_caller_id();
		},
				probe);
		probe->child_wait = probe->pool->wait_for_task_completion(child);
	},
			&probe);
	EXPECT_EQ(pool->wait_for_task_completion(parent), OK);
	EXPECT_EQ(probe.child_wait, OK);
	EXPECT_EQ(probe.child_thread, probe.task_thread);
	EXPECT_EQ(Access::table_size(pool), 0u);
}

TEST_F(PoolTest, AGroupCallsItsFunctionOncePerIndex) {
	struct Case {
		int elements;
		int tasks;
	} cases[] = { { 1000, 5 }, { 3, 5 }, { 17, -1 }, { 4, 0 } };
	WorkerThreadPool *pool = make_pool(4);
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.elements << " elements, " << c.tasks << " tasks");
		struct Counts {
			WorkerThreadPool *pool = nullptr;
			std::vector<std::atomic<int>> calls;
			std::atomic<int> bad_ids = 0;
		} counts;
		counts.pool = pool;
		counts.calls = std::vector<std::atomic<int>>(c.elements);
		const WorkerThreadPool::GroupID group = pool->add_native_group_task([](void *p_counts, uint32_t p_index) {
			Counts *counts = (Counts *)p_counts;
			counts->calls[p_index]++;
			if (counts->pool->get_caller_task_id() != WorkerThreadPool::INVALID_TASK_ID || counts->pool->get_caller_group_id() == WorkerThreadPool::INVALID_TASK_ID) {
				counts->bad_ids++;
			}
		},
				&counts, c.elements, c.tasks);
		pool->wait_for_group_task_completion(group);
		for (int i = 0; i < c.elements; i++) {
			EXPECT_EQ(counts.calls[i], 1) << i;
		}
		EXPECT_EQ(counts.bad_ids, 0);
		ReportCapture capture;
		pool->wait_for_group_task_completion(group);
		capture.expect_one("wait_for_group_task_completion", FILE_NAME, "Method/function failed.", "Invalid Group ID.");
	}
}

TEST_F(PoolTest, AnEmptyGroupIsCompleteAtOnce) {
	WorkerThreadPool *pool = make_pool(2);
	const WorkerThreadPool::GroupID group = pool->add_native_group_task([](void *, uint32_t) {}, nullptr, 0);
	EXPECT_TRUE(pool->is_group_task_completed(group));
	EXPECT_EQ(pool->get_group_processed_element_count(group), 0u);
	pool->wait_for_group_task_completion(group);
	ReportCapture capture;
	EXPECT_FALSE(pool->is_group_task_completed(group));
	capture.expect_one("is_group_task_completed", FILE_NAME, "Method/function failed. Returning: false", "Invalid Group ID");
	EXPECT_EQ(pool->add_native_group_task([](void *, uint32_t) {}, nullptr, -1), WorkerThreadPool::INVALID_TASK_ID);
	capture.expect_one("_add_group_task", FILE_NAME, "Condition \"p_elements < 0\" is true. Returning: INVALID_TASK_ID", "");
}

TEST_F(PoolTest, YieldIsForPoolThreadsAndEndsOnNotice) {
	ReportCapture capture;
	WorkerThreadPool *pool = make_pool(2);
	pool->yield();
	capture.expect_one("yield", FILE_NAME, "Condition \"th_index == -1\" is true.", "This function can only be called from a worker thread.");

	// A notice sent before the task starts ends its first yield at once.
	struct Yielder {
		WorkerThreadPool *pool;
		std::atomic<int> yields = 0;
		static void task(void *p_self) {
			Yielder *self = (Yielder *)p_self;
			self->pool->yield();
			self->yields++;
			self->pool->yield();
			self->yields++;
		}
	} yielder{ pool };
	Gate &blocker = gate();
	const WorkerThreadPool::TaskID b1 = pool->add_native_task(&Gate::task, &blocker, true);
	const WorkerThreadPool::TaskID b2 = pool->add_native_task(&Gate::task, &blocker, true);
	ASSERT_TRUE(eventually([&] { return blocker.arrived == 2; }));
	const WorkerThreadPool::TaskID id = pool->add_native_task(&Yielder::task, &yielder, true);
	pool->notify_yield_over(id);
	blocker.open = true;
	ASSERT_TRUE(eventually([&] { return yielder.yields == 1; }));
	pool->notify_yield_over(id);
	EXPECT_EQ(pool->wait_for_task_completion(id), OK);
	EXPECT_EQ(yielder.yields, 2);
	pool->wait_for_task_completion(b1);
	pool->wait_for_task_completion(b2);
	capture.expect_none();
}

TEST_F(PoolTest, UnlockAllowanceSlots) {
	BinaryMutex a;
	BinaryMutex b;
	BinaryMutex c;
	MutexLock lock_a(a);
	MutexLock lock_b(b);
	MutexLock lock_c(c);
	EXPECT_EQ(WorkerThreadPool::thread_enter_unlock_allowance_zone(lock_a), 0u);
	EXPECT_EQ(WorkerThreadPool::thread_enter_unlock_allowance_zone(lock_a), 0u);
	EXPECT_EQ(WorkerThreadPool::thread_enter_unlock_allowance_zone(lock_b), 1u);
	ReportCapture capture;
	EXPECT_EQ(WorkerThreadPool::thread_enter_unlock_allowance_zone(lock_c), UINT32_MAX);
	capture.expect_one("_enter_unlock_allowance_zone", FILE_NAME, "Method/function failed. Returning: 4294967295U", "No more unlockable lock slots available. Engine bug.");
	WorkerThreadPool::thread_exit_unlock_allowance_zone(UINT32_MAX);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(0);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(0);
	// Slot 0 is free again.
	EXPECT_EQ(WorkerThreadPool::thread_enter_unlock_allowance_zone(lock_c), 0u);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(0);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(1);
}

TEST_F(PoolTest, EveryPoolThreadLeavesTheLanguagesOnce) {
	TestLanguage *language = add_language("Pool");
	WorkerThreadPool *pool = make_pool(4);
	ScriptServer::init_languages();

	// Four members that each wait until all four run: every thread runs one and enters.
	struct Barrier {
		std::atomic<int> arrived = 0;
	} barrier;
	const WorkerThreadPool::GroupID group = pool->add_native_group_task([](void *p_barrier, uint32_t) {
		Barrier *b = (Barrier *)p_barrier;
		b->arrived++;
		while (b->arrived < 4) {
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
	},
			&barrier, 4, 4, true);
	pool->wait_for_group_task_completion(group);
	EXPECT_EQ(language->thread_enter_calls, 4);

	pool->exit_languages_threads();
	EXPECT_EQ(language->thread_exit_calls, 4);
	pool->finish();
	EXPECT_EQ(language->thread_exit_calls, 4);
	EXPECT_EQ(pool->get_thread_count(), 0);
	// A pool without threads has nothing to leave.
	pool->exit_languages_threads();
}

class PoolShutdownTest : public PoolTest {
protected:
	quarn_test::TestOS *os = nullptr;
	bool was_ready = false;

	void SetUp() override {
		PoolTest::SetUp();
		os = memnew(quarn_test::TestOS);
		was_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		PoolTest::TearDown();
		CoreGlobals::print_ready = was_ready;
		memdelete(os);
	}

	// A low-priority task that holds the pool's one low-priority slot until its gate opens.
	Gate &hold_the_slot(WorkerThreadPool *p_pool, WorkerThreadPool::TaskID *r_id = nullptr) {
		Gate &holder = gate();
		const WorkerThreadPool::TaskID id = p_pool->add_native_task(&Gate::task, &holder, false, "Holder");
		if (r_id) {
			*r_id = id;
		}
		EXPECT_TRUE(eventually([&] { return holder.arrived == 1; }));
		return holder;
	}

	// Starts p_wait on a thread outside the pool, then finishes the pool while the holder still
	// runs (its gate opens a little later), and joins the waiter.
	void finish_while_waiting(WorkerThreadPool *p_pool, Gate &p_holder, const std::function<void()> &p_wait) {
		std::thread waiter(p_wait);
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		std::thread opener([&] {
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
			p_holder.open = true;
		});
		p_pool->finish();
		opener.join();
		waiter.join();
	}
};

TEST_F(PoolShutdownTest, FinishReportsTasksThatNeverRan) {
	// One thread, one low-priority slot: the first task holds it, the second waits for it.
	WorkerThreadPool *pool = make_pool(1);
	WorkerThreadPool::TaskID held = WorkerThreadPool::INVALID_TASK_ID;
	Gate &holder = hold_the_slot(pool, &held);
	Gate &never = gate();
	const WorkerThreadPool::TaskID waiting = pool->add_native_task(&Gate::task, &never, false, "Waiting");
	const WorkerThreadPool::TaskID queued = pool->add_native_task(&Gate::task, &never, true, "Queued");

	// A thread outside the pool waiting for a task that never runs is let go, not passed.
	std::atomic<int> waiter_result = -1;
	finish_while_waiting(pool, holder, [&] { waiter_result = pool->wait_for_task_completion(waiting); });

	EXPECT_EQ(never.arrived, 0);
	EXPECT_EQ(waiter_result, ERR_UNAVAILABLE);
	const std::string text = os->text();
	EXPECT_NE(text.find("Task waiting was never re-claimed: Queued\n"), std::string::npos) << text;
	EXPECT_NE(text.find("Task waiting was never re-claimed: Waiting\n"), std::string::npos) << text;
	EXPECT_EQ(text.find("Holder"), std::string::npos) << text;

	// A second finish does nothing; the ids are gone.
	os->pieces.clear();
	pool->finish();
	EXPECT_EQ(os->text(), "");
	ReportCapture capture;
	EXPECT_EQ(pool->wait_for_task_completion(held), ERR_INVALID_PARAMETER);
	EXPECT_EQ(pool->wait_for_task_completion(queued), ERR_INVALID_PARAMETER);
	capture.take();
}

TEST_F(PoolShutdownTest, AGroupWaiterIsLetGoWhenTheGroupCanNeverComplete) {
	// The holder takes the one low-priority slot, so the group's members wait behind it.
	WorkerThreadPool *pool = make_pool(1);
	Gate &holder = hold_the_slot(pool);
	std::atomic<int> calls = 0;
	const WorkerThreadPool::GroupID group = pool->add_native_group_task([](void *p_calls, uint32_t) { (*(std::atomic<int> *)p_calls)++; }, &calls, 2, 1, false, "Group");

	std::atomic<bool> returned = false;
	finish_while_waiting(pool, holder, [&] {
		pool->wait_for_group_task_completion(group);
		returned = true;
	});
	EXPECT_TRUE(returned);
	EXPECT_EQ(calls, 0);
	EXPECT_NE(os->text().find("Task waiting was never re-claimed: Group\n"), std::string::npos) << os->text();
}

TEST_F(PoolTest, NamedPoolsAreMadeOnceAndGoWithTheEnginePool) {
	WorkerThreadPool *engine_pool = memnew(WorkerThreadPool(true));
	ASSERT_EQ(WorkerThreadPool::get_singleton(), engine_pool);

	// Two threads asking for one new name at once get one pool.
	WorkerThreadPool *seen[2] = {};
	std::thread t0([&] { seen[0] = WorkerThreadPool::get_named_pool("Shared"); });
	std::thread t1([&] { seen[1] = WorkerThreadPool::get_named_pool("Shared"); });
	t0.join();
	t1.join();
	EXPECT_EQ(seen[0], seen[1]);
	EXPECT_EQ(WorkerThreadPool::get_named_pool("Shared"), seen[0]);
	WorkerThreadPool *other = WorkerThreadPool::get_named_pool("Other");
	EXPECT_NE(other, seen[0]);
	EXPECT_EQ(other->get_thread_count(), (int)std::thread::hardware_concurrency());

	memdelete(engine_pool);
	EXPECT_EQ(WorkerThreadPool::get_singleton(), nullptr);
}

} // namespace

namespace {

// Scripts see the pool's methods in this order, with these defaults, and cannot create pools.
TEST_F(ClassDBTest, WorkerThreadPoolScriptInterface) {
	ClassDB::register_abstract_class<WorkerThreadPool>();
	List<MethodInfo> methods;
	ClassDB::get_method_list("WorkerThreadPool", &methods, true);
	std::vector<std::string> names;
	for (const MethodInfo &method : methods) {
		names.push_back(method.name.utf8().get_data());
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "add_task", "is_task_completed", "wait_for_task_completion", "get_caller_task_id", "add_group_task", "is_group_task_completed", "get_group_processed_element_count", "wait_for_group_task_completion", "get_caller_group_id" }));
	EXPECT_EQ(ClassDB::get_method("WorkerThreadPool", "add_task")->get_default_argument_count(), 2);
	EXPECT_EQ(ClassDB::get_method("WorkerThreadPool", "add_group_task")->get_default_argument_count(), 3);
	EXPECT_FALSE(ClassDB::can_instantiate("WorkerThreadPool"));
	take();
}

} // namespace
