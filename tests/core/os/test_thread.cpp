// Tests for the engine thread object: ids, restarts, joins and names.
#include "core/os/thread.h"

#include "core/string/ustring.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstring>

namespace {

const char *const FILE_NAME = "core/os/thread.cpp";

struct Probe {
	Thread *thread = nullptr;
	std::atomic<Thread::ID> seen = Thread::UNASSIGNED_ID;
	std::atomic<bool> release = false;
	char name[32] = {};
};

void record_caller(void *p_probe) {
	Probe *probe = (Probe *)p_probe;
	probe->seen = Thread::get_caller_id();
	while (!probe->release) {
		sched_yield();
	}
}

TEST(ThreadTest, IdsStartAtTwoAndIncrease) {
	Thread::ID previous = Thread::MAIN_ID;
	for (int i = 0; i < 3; i++) {
		Probe probe;
		probe.release = true;
		Thread thread;
		const Thread::ID id = thread.start(&record_caller, &probe);
		EXPECT_GE(id, 2u);
		EXPECT_GT(id, previous);
		EXPECT_TRUE(thread.is_started());
		thread.wait_to_finish();
		// Inside the callback the caller id is the id start returned.
		EXPECT_EQ(probe.seen, id);
		EXPECT_FALSE(thread.is_started());
		previous = id;
	}
	// A thread the engine did not start gets an id of its own on first use.
	EXPECT_NE(Thread::get_caller_id(), Thread::UNASSIGNED_ID);
}

TEST(ThreadTest, ASecondStartIsRefusedUntilJoined) {
	Probe probe;
	Thread thread;
	const Thread::ID id = thread.start(&record_caller, &probe);
	ReportCapture capture;
	EXPECT_EQ(thread.start(&record_caller, &probe), (Thread::ID)Thread::UNASSIGNED_ID);
	capture.expect_one("start", FILE_NAME, "Condition \"id != UNASSIGNED_ID\" is true. Returning: UNASSIGNED_ID", "A Thread object has been re-started without wait_to_finish() having been called on it.");
	EXPECT_EQ(thread.get_id(), id);
	probe.release = true;
	thread.wait_to_finish();
	// Joined, it starts again with a new id.
	Probe again;
	again.release = true;
	EXPECT_GT(thread.start(&record_caller, &again), id);
	thread.wait_to_finish();
}

TEST(ThreadTest, MisplacedWaitsReportAndReturnAtOnce) {
	ReportCapture capture;
	Thread never;
	never.wait_to_finish();
	capture.expect_one("wait_to_finish", FILE_NAME, "Condition \"id == UNASSIGNED_ID\" is true.", "Attempt of waiting to finish on a thread that was never started.");

	Probe probe;
	Thread self_waiter;
	probe.thread = &self_waiter;
	self_waiter.start([](void *p_probe) {
		Probe *probe = (Probe *)p_probe;
		probe->thread->wait_to_finish();
		probe->seen = 1;
	},
			&probe);
	// The callback returns although it asked to join itself.
	while (probe.seen == Thread::UNASSIGNED_ID) {
		sched_yield();
	}
	self_waiter.wait_to_finish();
	capture.expect_one("wait_to_finish", FILE_NAME, "Condition \"id == get_caller_id()\" is true.", "Threads can't wait to finish on themselves, another thread must wait.");
}

TEST(ThreadTest, SetNameNamesTheCallingThreadCutToTheHostLimit) {
	Probe probe;
	Thread thread;
	thread.start([](void *p_probe) {
		Probe *probe = (Probe *)p_probe;
		EXPECT_EQ(Thread::set_name("WorkerThread 12345678"), OK);
		pthread_getname_np(pthread_self(), probe->name, sizeof(probe->name));
	},
			&probe);
	thread.wait_to_finish();
	EXPECT_STREQ(probe.name, "WorkerThread 12");
	char own[32] = {};
	pthread_getname_np(pthread_self(), own, sizeof(own));
	EXPECT_STRNE(own, "WorkerThread 12");
}

TEST(ThreadTest, DestroyingAStartedThreadWarnsAndDetaches) {
	ReportCapture capture;
	// The detached thread may read the probe after the test returns.
	static Probe probe;
	{
		Thread thread;
		thread.start(&record_caller, &probe);
	}
	capture.expect_one("~Thread", FILE_NAME, "A Thread object is being destroyed without its completion having been realized.\nPlease call wait_to_finish() on it to ensure correct cleanup.", "", ERR_HANDLER_WARNING);
	probe.release = true;
	while (probe.seen == Thread::UNASSIGNED_ID) {
		sched_yield();
	}
}

} // namespace

namespace {

// Every priority starts a thread with a 1 MiB stack.
TEST(ThreadTest, EveryPriorityGetsAOneMebibyteStack) {
	for (Thread::Priority priority : { Thread::PRIORITY_LOW, Thread::PRIORITY_NORMAL, Thread::PRIORITY_HIGH }) {
		SCOPED_TRACE(priority);
		size_t stack_size = 0;
		Thread::Settings settings;
		settings.priority = priority;
		Thread thread;
		thread.start([](void *p_size) {
			pthread_attr_t attr;
			pthread_getattr_np(pthread_self(), &attr);
			pthread_attr_getstacksize(&attr, (size_t *)p_size);
			pthread_attr_destroy(&attr);
		},
				&stack_size, settings);
		thread.wait_to_finish();
		EXPECT_EQ(stack_size, 0x100000u);
	}
}

} // namespace
