// Tests for the cross-thread call queue: order, waiting calls, results and re-entrant flushes.
#include "core/templates/command_queue_mt.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Target {
	CommandQueueMT *queue = nullptr;
	std::vector<std::string> log;

	void add(const String &p_text) { log.push_back(p_text.utf8().get_data()); }
	int twice(int p_value) { return p_value * 2; }
	void flush_inside() {
		log.push_back("nested");
		queue->_flush(); // must return at once on the flushing thread
	}
	void queue_more() {
		log.push_back("first");
		queue->enqueue(this, &Target::add, String("queued while flushing"));
	}
};

} // namespace

TEST(CommandQueueMT, CallsRunInQueueOrderWithCopiedArguments) {
	CommandQueueMT queue;
	Target target;
	target.queue = &queue;
	{
		String text = "one";
		queue.enqueue(&target, &Target::add, text);
		text = "changed";
		queue.enqueue(&target, &Target::queue_more);
		queue.enqueue(&target, &Target::flush_inside);
	}
	EXPECT_TRUE(target.log.empty());
	queue.flush_pending();
	EXPECT_EQ(target.log, (std::vector<std::string>{ "one", "first", "nested", "queued while flushing" }));
	// Nothing pending: a second flush runs nothing.
	queue.flush_pending();
	EXPECT_EQ(target.log.size(), 4u);
}

TEST(CommandQueueMT, WaitingCallersGetTheirResultsOnceTheConsumerRuns) {
	CommandQueueMT queue;
	Target target;
	std::atomic<int> done{ 0 };
	std::vector<int> results(3, -1);
	std::vector<std::thread> callers;
	for (int i = 0; i < 3; i++) {
		callers.emplace_back([&, i] {
			queue.enqueue_and_return(&target, &Target::twice, &results[i], i + 1);
			queue.enqueue_and_wait(&target, &Target::add, String("waited"));
			done++;
		});
	}
	while (done.load() < 3) {
		queue.flush_pending();
		std::this_thread::yield();
	}
	for (std::thread &caller : callers) {
		caller.join();
	}
	EXPECT_EQ(results, (std::vector<int>{ 2, 4, 6 }));
	EXPECT_EQ(target.log.size(), 3u);
}
