// Tests for CallQueue and MessageQueue: argument limits, flush order, re-entrancy, dropped targets, clearing, out-of-memory and the singletons.
#include "core/object/message_queue.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/object_test_support.h"
#include "tests/core/object/signal_test_support.h"
#include "tests/core/variant/callable_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr const char *QUEUE_FILE = "core/object/message_queue.cpp";

// Every test gets a fresh object table and name table; queues are made inside the test so that
// they are gone before the tables are.
class CallQueueTest : public FreshObjectDBTest {
protected:
	std::vector<int> calls;
};

// --- Argument limits ---

TEST_F(CallQueueTest, ArgumentCountFitsOnePage) {
	struct Case {
		int argcount;
		Error expected;
	};
	// 24 bytes of header and 24 per argument: 169 arguments take 4080 of the 4096 bytes.
	const Case cases[] = { { 0, OK }, { 1, OK }, { 169, OK }, { 170, ERR_INVALID_PARAMETER }, { 400, ERR_INVALID_PARAMETER } };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.argcount);
		CallQueue q(nullptr, 8192, "");
		CallLog log;
		ArgumentList args(std::vector<Variant>(c.argcount, Variant(7)));
		ReportCapture capture;
		EXPECT_EQ(q.push_callablep(Callable(memnew(RecordingCallable(&log, 1))), args.ptr(), args.count(), true), c.expected);
		if (c.expected == OK) {
			capture.expect_none();
			EXPECT_TRUE(q.has_messages());
			EXPECT_EQ(q.flush(), OK);
			ASSERT_EQ(log.calls.size(), 1u);
			EXPECT_EQ(log.calls[0], args.values);
		} else {
			capture.expect_one("push_callablep", QUEUE_FILE, "Condition \"room_needed > uint32_t(PAGE_SIZE_BYTES)\" is true. Returning: ERR_INVALID_PARAMETER", "Message is too large to fit on a page (4096 bytes), consider passing less arguments.");
			EXPECT_FALSE(q.has_messages());
			EXPECT_EQ(q.get_max_buffer_usage(), 0);
		}
	}
}

TEST_F(CallQueueTest, MessageThatDoesNotFitStartsANewPage) {
	CallQueue queue(nullptr, 8192, "");
	CallLog log;
	ArgumentList big(std::vector<Variant>(169, Variant(1)));
	ASSERT_EQ(queue.push_callablep(Callable(memnew(RecordingCallable(&log, 1))), big.ptr(), big.count()), OK);
	EXPECT_EQ(queue.get_max_buffer_usage(), 4096);
	// 4080 + 24 exceeds the page: the small message goes to a second page.
	ASSERT_EQ(queue.push_callablep(Callable(memnew(RecordingCallable(&log, 2))), nullptr, 0), OK);
	EXPECT_EQ(queue.get_max_buffer_usage(), 8192);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(log.calls.size(), 2u);
	// Pages stay with the queue after a flush, so the largest use is still reported.
	EXPECT_FALSE(queue.has_messages());
	EXPECT_EQ(queue.get_max_buffer_usage(), 8192);
}

// --- Flushing ---

TEST_F(CallQueueTest, FlushRunsCallsNotificationsInPushOrderAndEmpties) {
	CallQueue queue(nullptr, 8192, "");
	EventLog events;
	LoggedBase *object = memnew(LoggedBase(&events));
	events.clear();
	const Callable first = lambda_callable([&](const Variant **, int) { events.push_back("call:1"); });
	const Callable second = lambda_callable([&](const Variant **p_args, int p_count) {
		ASSERT_EQ(p_count, 2);
		events.push_back("call:2:" + std::to_string(p_args[0]->operator int()) + ":" + std::string(p_args[1]->operator String().utf8().get_data()));
	});
	ArgumentList args({ Variant(5), Variant("five") });

	ASSERT_EQ(queue.push_callablep(first, nullptr, 0), OK);
	ASSERT_EQ(queue.push_notification(object, 42), OK);
	ASSERT_EQ(queue.push_callablep(second, args.ptr(), args.count()), OK);
	EXPECT_TRUE(queue.has_messages());
	EXPECT_TRUE(events.empty());

	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(events, (EventLog{ "call:1", "base:42", "call:2:5:five" }));
	EXPECT_FALSE(queue.has_messages());
	EXPECT_FALSE(queue.is_flushing());
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(events.size(), 3u);
	memdelete(object);
}

TEST_F(CallQueueTest, CallPushedDuringFlushRunsInTheSameFlush) {
	CallQueue queue(nullptr, 8192, "");
	const Callable inner = tagging_callable(&calls, 2);
	const Callable outer = lambda_callable([&](const Variant **, int) {
		calls.push_back(1);
		EXPECT_TRUE(queue.is_flushing());
		EXPECT_EQ(queue.push_callablep(inner, nullptr, 0), OK);
	});
	ASSERT_EQ(queue.push_callablep(outer, nullptr, 0), OK);
	ASSERT_EQ(queue.push_callablep(tagging_callable(&calls, 3), nullptr, 0), OK);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 1, 3, 2 }));
	EXPECT_FALSE(queue.has_messages());
}

TEST_F(CallQueueTest, PushesDuringFlushMayFillNewPages) {
	CallQueue queue(nullptr, 8192, "");
	// Every run queues a 169-argument message until 20 have run: each needs a page of its own.
	ArgumentList big(std::vector<Variant>(169, Variant(3)));
	int runs = 0;
	Callable again;
	again = lambda_callable([&](const Variant **, int p_count) {
		EXPECT_EQ(p_count, 169);
		if (++runs < 20) {
			EXPECT_EQ(queue.push_callablep(again, big.ptr(), big.count()), OK);
		}
	});
	ASSERT_EQ(queue.push_callablep(again, big.ptr(), big.count()), OK);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(runs, 20);
	EXPECT_EQ(queue.get_max_buffer_usage(), 20 * 4096);
	again = Callable(); // The callable captures itself; break the cycle.
}

TEST_F(CallQueueTest, NestedFlushIsBusyAndRunsNothing) {
	CallQueue queue(nullptr, 8192, "");
	Error nested = OK;
	ASSERT_EQ(queue.push_callablep(lambda_callable([&](const Variant **, int) {
		calls.push_back(1);
		nested = queue.flush();
	}),
					  nullptr, 0),
			OK);
	ASSERT_EQ(queue.push_callablep(tagging_callable(&calls, 2), nullptr, 0), OK);
	ReportCapture capture;
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(nested, ERR_BUSY);
	EXPECT_EQ(calls, (std::vector<int>{ 1, 2 }));
	capture.expect_none();
}

TEST_F(CallQueueTest, MessagesToFreedTargetsAreDroppedSilently) {
	CallQueue queue(nullptr, 8192, "");
	EventLog events;
	LoggedBase *gone = memnew(LoggedBase(&events));
	LoggedBase *alive = memnew(LoggedBase(&events));
	const ObjectID gone_id = gone->get_instance_id();
	ASSERT_EQ(queue.push_callablep(tagging_callable(&calls, 1, gone_id), nullptr, 0, true), OK);
	ASSERT_EQ(queue.push_notification(gone_id, 7), OK);
	ASSERT_EQ(queue.push_set(gone_id, "value", 3), OK);
	ASSERT_EQ(queue.push_callp(gone_id, "method", nullptr, 0, true), OK);
	ASSERT_EQ(queue.push_callablep(tagging_callable(&calls, 2, alive->get_instance_id()), nullptr, 0, true), OK);
	memdelete(gone);
	events.clear();

	ReportCapture capture;
	EXPECT_EQ(queue.flush(), OK);
	capture.expect_none();
	EXPECT_EQ(calls, (std::vector<int>{ 2 }));
	EXPECT_TRUE(events.empty());
	memdelete(alive);
}

TEST_F(CallQueueTest, CallWithoutObjectStillRuns) {
	CallQueue queue(nullptr, 8192, "");
	// A custom callable bound to no object is valid: it is queued with its null target allowed.
	ASSERT_EQ(queue.push_callablep(tagging_callable(&calls, 1), nullptr, 0), OK);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 1 }));
}

TEST_F(CallQueueTest, FailedCallIsReportedOnlyWhenAsked) {
	CallQueue queue(nullptr, 8192, "");
	Object *object = memnew(Object);
	ASSERT_EQ(queue.push_callp(object, "no_such_method", nullptr, 0, true), OK);
	ASSERT_EQ(queue.push_callp(object, "no_such_method", nullptr, 0, false), OK);
	ReportCapture capture;
	EXPECT_EQ(queue.flush(), OK);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "_call_message");
	EXPECT_EQ(capture.reports[0].error.rfind("Error calling deferred method: ", 0), 0u) << capture.reports[0].error;
	EXPECT_NE(capture.reports[0].error.find("no_such_method"), std::string::npos);
	memdelete(object);
}

TEST_F(CallQueueTest, NotificationNumbersAreSixteenBit) {
	CallQueue queue(nullptr, 8192, "");
	EventLog events;
	LoggedBase *object = memnew(LoggedBase(&events));
	events.clear();
	ASSERT_EQ(queue.push_notification(object, 32767), OK);
	ASSERT_EQ(queue.push_notification(object, -5), OK);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(events, (EventLog{ "base:32767", "base:-5" }));
	memdelete(object);
}

// --- Clearing ---

TEST_F(CallQueueTest, ClearDropsQueuedMessagesAndKeepsPages) {
	CallQueue queue(nullptr, 8192, "");
	CallLog log;
	ArgumentList args({ Variant("kept until cleared") });
	for (int i = 0; i < 3; i++) {
		ASSERT_EQ(queue.push_callablep(Callable(memnew(RecordingCallable(&log, i))), args.ptr(), args.count()), OK);
	}
	queue.clear();
	EXPECT_EQ(log.destroyed, 3);
	EXPECT_FALSE(queue.has_messages());
	EXPECT_EQ(queue.get_max_buffer_usage(), 4096);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_TRUE(log.calls.empty());
}

TEST_F(CallQueueTest, ClearFromAQueuedCallKeepsTheRunningMessage) {
	CallQueue queue(nullptr, 8192, "");
	CallLog log;
	ArgumentList args({ Variant("argument of the running call") });
	// The running call reads its own argument after clearing and then queues more work.
	ASSERT_EQ(queue.push_callablep(lambda_callable([&](const Variant **p_args, int) {
		calls.push_back(1);
		queue.clear();
		EXPECT_EQ(p_args[0]->operator String(), String("argument of the running call"));
		EXPECT_EQ(queue.push_callablep(tagging_callable(&calls, 3), nullptr, 0), OK);
	}),
					  args.ptr(), args.count()),
			OK);
	ASSERT_EQ(queue.push_callablep(Callable(memnew(RecordingCallable(&log, 2))), args.ptr(), args.count()), OK);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 1, 3 }));
	EXPECT_TRUE(log.calls.empty());
	EXPECT_EQ(log.destroyed, 1);
	EXPECT_FALSE(queue.has_messages());
}

TEST_F(CallQueueTest, ClearFromAnotherThreadDuringFlushKeepsTheRunningMessage) {
	CallQueue queue(nullptr, 8192, "");
	CallLog log;
	ArgumentList args({ Variant("still mine") });
	ASSERT_EQ(queue.push_callablep(lambda_callable([&](const Variant **p_args, int) {
		// The flush has let the lock go while this runs: the other thread's clear goes through now.
		std::thread other([&]() { queue.clear(); });
		other.join();
		EXPECT_EQ(p_args[0]->operator String(), String("still mine"));
		calls.push_back(1);
	}),
					  args.ptr(), args.count()),
			OK);
	ASSERT_EQ(queue.push_callablep(Callable(memnew(RecordingCallable(&log, 2))), args.ptr(), args.count()), OK);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 1 }));
	EXPECT_TRUE(log.calls.empty());
	EXPECT_EQ(log.destroyed, 1);
}

// --- Page limit ---

class CallQueueLimitTest : public FreshObjectDBTest {};

TEST_F(CallQueueLimitTest, FullQueueRefusesEachKindAndKeepsItsMessages) {
	EventLog events;
	LoggedBase *object = memnew(LoggedBase(&events));
	const std::string id = std::to_string((uint64_t)object->get_instance_id());
	CallLog log;
	const Callable recorder(memnew(RecordingCallable(&log, 9)));
	ArgumentList big(std::vector<Variant>(169, Variant(0)));

	struct Case {
		const char *name;
		std::function<Error(CallQueue &)> push;
		std::string expected_line;
	};
	const Case cases[] = {
		{ "call", [&](CallQueue &q) { return q.push_callablep(recorder, nullptr, 0); }, "Failed method: Recording#9. Message queue out of memory. Custom text.\n" },
		{ "notification", [&](CallQueue &q) { return q.push_notification(object, 12); }, "Failed notification: 12 target ID: " + id + ". Message queue out of memory. Custom text.\n" },
		{ "set", [&](CallQueue &q) { return q.push_set(object, "speed", 2.5); }, "Failed set: LoggedBase: speed target ID: " + id + ". Message queue out of memory. Custom text.\n" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		CallQueue q(nullptr, 2, "Custom text.");
		ASSERT_EQ(q.push_callablep(recorder, big.ptr(), big.count()), OK);
		ASSERT_EQ(q.push_callablep(recorder, big.ptr(), big.count()), OK);

		testing::internal::CaptureStderr();
		testing::internal::CaptureStdout();
		EXPECT_EQ(c.push(q), ERR_OUT_OF_MEMORY);
		const std::string out = testing::internal::GetCapturedStdout();
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected_line);
		EXPECT_EQ(out, "TOTAL PAGES: 2 (8192 bytes).\nNULL count: 0.\nCALL Recording#9: 2.\n");

		// What was queued before the refusal still runs.
		log.calls.clear();
		EXPECT_EQ(q.flush(), OK);
		EXPECT_EQ(log.calls.size(), 2u);
	}
	memdelete(object);
}

TEST_F(CallQueueLimitTest, MainQueueDefaultsToThirtyTwoMegabytes) {
	MessageQueue main_queue;
	CallLog log;
	const Callable recorder(memnew(RecordingCallable(&log, 1)));
	ArgumentList big(std::vector<Variant>(169, Variant()));
	for (int i = 0; i < 8192; i++) {
		ASSERT_EQ(main_queue.push_callablep(recorder, big.ptr(), big.count()), OK) << i;
	}
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	EXPECT_EQ(main_queue.push_callablep(recorder, big.ptr(), big.count()), ERR_OUT_OF_MEMORY);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed method: Recording#1. Message queue out of memory. Message queue out of memory. Try increasing 'memory/limits/message_queue/max_size_mb' in project settings.\n");
	EXPECT_EQ(main_queue.flush(), OK);
	EXPECT_EQ(log.calls.size(), 8192u);
}

// --- Statistics ---

class CallQueueStatisticsTest : public FreshObjectDBTest {};

TEST_F(CallQueueStatisticsTest, CountsByKindAndTarget) {
	EventLog events;
	LoggedBase *object = memnew(LoggedBase(&events));
	Object *freed = memnew(Object);
	CallLog log;
	const Callable a(memnew(RecordingCallable(&log, 1)));
	const Callable b(memnew(RecordingCallable(&log, 2)));
	CallQueue q(nullptr, 8192, "");
	q.push_callablep(a, nullptr, 0);
	q.push_set(object, "speed", 1);
	q.push_callablep(b, nullptr, 0);
	q.push_notification(object, 5);
	q.push_callablep(a, nullptr, 0);
	q.push_set(object, "speed", 2);
	q.push_notification(freed, 5);
	memdelete(freed);

	testing::internal::CaptureStdout();
	q.statistics();
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
			"Object was deleted while awaiting a callback.\n"
			"TOTAL PAGES: 1 (4096 bytes).\n"
			"NULL count: 1.\n"
			"SET speed: 2.\n"
			"CALL Recording#1: 2.\n"
			"CALL Recording#2: 1.\n"
			"NOTIFY 5: 1.\n");
	// The statistics leave the queue as it was.
	EXPECT_TRUE(q.has_messages());
	q.flush();
	EXPECT_EQ(log.calls.size(), 3u);
	memdelete(object);
}

// --- Concurrency ---

class CallQueueThreadTest : public FreshObjectDBTest {};

TEST_F(CallQueueThreadTest, PushesFromOtherThreadsDuringFlushAllRun) {
	CallQueue q(nullptr, 8192, "");
	std::atomic<int> runs = 0;
	const Callable count = lambda_callable([&](const Variant **, int) { runs++; });
	std::atomic<bool> start = false;
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&]() {
			while (!start) {
				std::this_thread::yield();
			}
			for (int i = 0; i < 500; i++) {
				EXPECT_EQ(q.push_callablep(count, nullptr, 0), OK);
			}
		});
	}
	start = true;
	while (runs < 2000) {
		EXPECT_NE(q.flush(), ERR_OUT_OF_MEMORY);
	}
	for (std::thread &t : threads) {
		t.join();
	}
	q.flush();
	EXPECT_EQ(runs, 2000);
}

// --- MessageQueue ---

class MessageQueueTest : public FreshObjectDBTest {};

TEST_F(MessageQueueTest, SecondInstanceIsRefusedAndLeavesTheFirstInstalled) {
	EXPECT_EQ(MessageQueue::get_singleton(), nullptr);
	MessageQueue *first = memnew(MessageQueue);
	EXPECT_EQ(MessageQueue::get_singleton(), first);
	{
		ReportCapture capture;
		MessageQueue *second = memnew(MessageQueue);
		capture.expect_one("MessageQueue", QUEUE_FILE, "Condition \"main_singleton != nullptr\" is true.", "A MessageQueue singleton already exists.");
		EXPECT_EQ(MessageQueue::get_singleton(), first);
		memdelete(second);
		EXPECT_EQ(MessageQueue::get_singleton(), first);
	}
	memdelete(first);
	EXPECT_EQ(MessageQueue::get_singleton(), nullptr);
}

TEST_F(MessageQueueTest, DeferredCallsGoToTheThreadsOwnQueue) {
	MessageQueue main_queue;
	CallQueue own(nullptr, 16, "");
	std::vector<int> calls;
	const Callable on_main = tagging_callable(&calls, 1);
	const Callable on_own = tagging_callable(&calls, 2);

	on_main.call_deferredp(nullptr, 0);
	MessageQueue::set_thread_singleton_override(&own);
	EXPECT_EQ(MessageQueue::get_singleton(), &own);
	on_own.call_deferredp(nullptr, 0);
	// Other threads still see the main queue.
	std::thread([&]() { EXPECT_EQ(MessageQueue::get_singleton(), &main_queue); }).join();

	EXPECT_EQ(own.flush(), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 2 }));
	MessageQueue::set_thread_singleton_override(nullptr);
	EXPECT_EQ(MessageQueue::get_singleton(), &main_queue);
	EXPECT_EQ(main_queue.flush(), OK);
	EXPECT_EQ(calls, (std::vector<int>{ 2, 1 }));
}

TEST_F(MessageQueueTest, DeferredCallWithoutAQueueIsReported) {
	std::vector<int> calls;
	ReportCapture capture;
	tagging_callable(&calls, 1).call_deferredp(nullptr, 0);
	EXPECT_EQ(capture.reports.size(), 1u);
	EXPECT_TRUE(capture.contains("No message queue to take the deferred call"));
}

// Takes any property write through its own setter.
class Settable : public Object {
	QNCLASS(Settable, Object);

public:
	std::vector<std::pair<std::string, Variant>> writes;
	std::vector<int64_t> received;
	void receive(int64_t p_value) { received.push_back(p_value); }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("receive", "value"), &Settable::receive);
	}
	bool _set(const StringName &p_name, const Variant &p_value) {
		writes.emplace_back(String(p_name).utf8().get_data(), p_value);
		return true;
	}
};

TEST_F(MessageQueueTest, DeferredWritesAndCallsOfObjectsRunAtTheFlush) {
	MessageQueue main_queue;
	Settable *object = memnew(Settable);
	object->set_deferred("speed", 5);
	const Variant method = StringName("receive");
	const Variant value = 9;
	const Variant *args[] = { &method, &value };
	Callable::CallError ce;
	object->callp("call_deferred", args, 2, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_TRUE(object->writes.empty());
	EXPECT_TRUE(object->received.empty());

	EXPECT_EQ(main_queue.flush(), OK);
	ASSERT_EQ(object->writes.size(), 1u);
	EXPECT_EQ(object->writes[0].first, "speed");
	EXPECT_EQ(object->writes[0].second, Variant(5));
	EXPECT_EQ(object->received, (std::vector<int64_t>{ 9 }));
	memdelete(object);
}

TEST_F(MessageQueueTest, SharedPoolServesSeveralQueues) {
	CallQueue::Allocator pool(16);
	std::vector<int> calls;
	{
		CallQueue a(&pool, 4, "");
		CallQueue b(&pool, 4, "");
		a.push_callablep(tagging_callable(&calls, 1), nullptr, 0);
		b.push_callablep(tagging_callable(&calls, 2), nullptr, 0);
		b.flush();
		a.flush();
	}
	EXPECT_EQ(calls, (std::vector<int>{ 2, 1 }));
	// Both queues returned their pages: the pool can be reset without leaks.
	pool.reset();
}

} // namespace
