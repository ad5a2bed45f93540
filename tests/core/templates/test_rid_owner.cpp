// Tests for the RID pools: stale and reserved RIDs, the element limit, listing and leak reports.
#include "core/templates/rid_owner.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Record {
	static inline std::atomic<int> alive{ 0 }; // Atomic: the thread-safe pool builds records on several threads.
	int value = 0;
	Record() { alive++; }
	Record(const Record &p_other) :
			value(p_other.value) { alive++; }
	explicit Record(int p_value) :
			value(p_value) { alive++; }
	~Record() { alive--; }
};

} // namespace

TEST(RIDOwner, RecordsLiveFromInitialisationToFree) {
	ReportCapture capture;
	{
		RID_Owner<Record> owner(4 * sizeof(Record));
		const RID a = owner.make_rid(Record(7));
		const RID reserved = owner.allocate_rid();
		EXPECT_TRUE(a.is_valid());
		EXPECT_NE(a, reserved);
		EXPECT_EQ(owner.get_or_null(a)->value, 7);
		EXPECT_TRUE(owner.owns(reserved));
		EXPECT_EQ(owner.get_rid_count(), 2u);

		// A reserved slot has no record yet: using it is reported.
		EXPECT_EQ(owner.get_or_null(reserved), nullptr);
		capture.expect_one("get_or_null", "core/templates/rid_owner.h", "Method/function failed. Returning: nullptr", "Attempting to use an uninitialized RID");
		owner.initialize_rid(reserved, Record(9));
		EXPECT_EQ(owner.get_or_null(reserved)->value, 9);

		List<RID> owned;
		owner.get_owned_list(&owned);
		EXPECT_EQ(owned.size(), 2);

		owner.free(a);
		owner.free(reserved);
		EXPECT_EQ(owner.get_rid_count(), 0u);
		EXPECT_EQ(Record::alive, 0);
		capture.expect_none();
	}
}

TEST(RIDOwner, StaleAndForeignRidsAreNotFound) {
	ReportCapture capture;
	RID_Owner<Record> owner(2 * sizeof(Record));
	const RID first = owner.make_rid(Record(1));
	owner.free(first);
	// The freed slot is reused with a new validator: the old RID must not reach the new record.
	const RID second = owner.make_rid(Record(2));
	EXPECT_EQ(first.get_id() & 0xFFFFFFFFu, second.get_id() & 0xFFFFFFFFu);
	struct Case {
		const char *what;
		RID rid;
	};
	const Case cases[] = {
		{ "empty", RID() },
		{ "stale", first },
		{ "index past the pool", RID::from_uint64((uint64_t(5) << 32) | 1000) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(owner.get_or_null(c.rid), nullptr);
		EXPECT_FALSE(owner.owns(c.rid));
	}
	capture.expect_none();

	owner.free(first);
	capture.expect_one("free", "core/templates/rid_owner.h", "Method/function failed.", "Attempted to free an uninitialized or invalid RID");
	EXPECT_EQ(owner.get_or_null(second)->value, 2);
	owner.free(second);
}

TEST(RIDOwner, LimitIsRoundedToWholeChunksAndReported) {
	ReportCapture capture;
	RID_Owner<Record> owner(4 * sizeof(Record), 5);
	owner.set_description("Record");
	std::vector<RID> rids;
	for (int i = 0; i < 8; i++) {
		rids.push_back(owner.make_rid(Record(i)));
		EXPECT_TRUE(rids.back().is_valid());
	}
	capture.expect_none();
	EXPECT_TRUE(owner.allocate_rid().is_null());
	capture.expect_one("_allocate", "core/templates/rid_owner.h", "Method/function failed. Returning: RID()", "Element limit for RID of type 'Record' reached.");
	for (const RID &rid : rids) {
		owner.free(rid);
	}
}

TEST(RIDOwner, LeakedRecordsAreReportedAndDestroyed) {
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	{
		RID_Owner<Record> owner;
		owner.set_description("Record");
		owner.make_rid(Record(1));
		owner.make_rid(Record(2));
		owner.allocate_rid();
	}
	const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
	EXPECT_NE(out.find("ERROR: 3 RID allocations of type 'Record' were leaked at exit."), std::string::npos) << out;
	EXPECT_EQ(Record::alive, 0);
}

TEST(RIDOwner, ThreadSafePoolHandsOutDistinctRidsToManyThreads) {
	RID_Owner<Record, true> owner(64 * sizeof(Record));
	std::vector<std::vector<RID>> per_thread(4);
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&, t] {
			for (int i = 0; i < 500; i++) {
				per_thread[t].push_back(owner.make_rid(Record(i)));
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	std::set<uint64_t> ids;
	for (const std::vector<RID> &rids : per_thread) {
		for (const RID &rid : rids) {
			ids.insert(rid.get_id());
			owner.free(rid);
		}
	}
	EXPECT_EQ(ids.size(), 2000u);
	EXPECT_EQ(owner.get_rid_count(), 0u);
}

TEST(RIDPtrOwner, HoldsPointersTheCallerOwns) {
	RID_PtrOwner<Record> owner;
	Record *record = new Record(3);
	const RID rid = owner.make_rid(record);
	EXPECT_EQ(owner.get_or_null(rid), record);
	owner.free(rid);
	EXPECT_EQ(owner.get_or_null(rid), nullptr);
	EXPECT_EQ(Record::alive, 1);
	delete record;
}
