#include "core/string/string_name.h"

#include "core/core_globals.h"
#include "core/os/memory.h"
#include "core/os/os.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using StringNameTest = NameTableTest;

TEST_F(StringNameTest, EmptyTextsGiveTheEmptyName) {
	struct Case {
		const char *label;
		StringName name;
	};
	ReportCapture capture;
	const Case cases[] = {
		{ "default", StringName() },
		{ "empty C string", StringName("") },
		{ "null C string", StringName((const char *)nullptr) },
		{ "empty String", StringName(String()) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		EXPECT_TRUE(c.name.is_empty());
		EXPECT_EQ(StringNameTestAccess::entry(c.name), nullptr);
		EXPECT_TRUE(c.name == String());
		EXPECT_TRUE(c.name == "");
		EXPECT_TRUE("" == c.name);
		EXPECT_TRUE(String() == c.name);
		EXPECT_TRUE(c.name != "a");
		EXPECT_EQ(c.name.length(), 0);
		EXPECT_EQ(c.name.hash(), 5381u);
		EXPECT_TRUE(String(c.name).is_empty());
		EXPECT_EQ(c.name, StringName());
	}
	EXPECT_EQ(StringName::get_empty_hash(), 5381u);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(StringNameTest, SameTextFromCStringAndStringSharesOneEntry) {
	StringName from_cstring("abc");
	StringName from_string(String("abc"));
	EXPECT_EQ(StringNameTestAccess::entry(from_cstring), StringNameTestAccess::entry(from_string));
	EXPECT_TRUE(from_cstring == from_string);
	EXPECT_EQ(StringNameTestAccess::refcount(from_cstring), 2u);

	StringName copy(from_cstring);
	EXPECT_EQ(StringNameTestAccess::refcount(from_cstring), 3u);
	copy.unref();
	EXPECT_TRUE(copy.is_empty());
	EXPECT_EQ(StringNameTestAccess::refcount(from_cstring), 2u);

	EXPECT_NE(StringName("abd"), from_cstring);
	EXPECT_EQ(from_cstring.hash(), String("abc").hash());
}

TEST_F(StringNameTest, ReadsTheTextOfItsEntry) {
	const StringName name(String(U"n\u00e9\U0001F600"));
	EXPECT_EQ(name.length(), 3);
	EXPECT_EQ(name[0], U'n');
	EXPECT_EQ(name[1], U'\u00e9');
	EXPECT_EQ(name[2], U'\U0001F600');
	EXPECT_EQ(name[3], 0u); // The terminator...
	EXPECT_EQ(name[4], 0u); // ...and the buffer's size both read as 0.
	EXPECT_TRUE(name == String(U"n\u00e9\U0001F600"));
	EXPECT_TRUE(String(U"n\u00e9\U0001F600") == name);
	EXPECT_TRUE(name != String(U"n\u00e9"));

	// C strings compare as Latin-1 bytes.
	const StringName latin("caf\xe9");
	EXPECT_TRUE(latin == String(U"caf\u00e9"));
	EXPECT_TRUE(latin == "caf\xe9");
	EXPECT_TRUE("caf\xe9" == latin);
	EXPECT_TRUE(latin != "cafe");
	EXPECT_TRUE("cafe" != latin);
	EXPECT_EQ(latin, StringName(String(U"caf\u00e9")));
}

TEST_F(StringNameTest, NameFromStringSharesItsBuffer) {
	const String text("shared-buffer");
	const StringName name(text);
	EXPECT_EQ(String(name).ptr(), text.ptr());
}

TEST_F(StringNameTest, OutOfRangeIndexIsFatal) {
	const StringName name("ab");
	EXPECT_DEATH((void)name[4], "p_index");
	EXPECT_DEATH((void)name[-1], "p_index");
	EXPECT_DEATH((void)StringName()[0], "p_index");
}

TEST_F(StringNameTest, LastReleaseFreesTheEntry) {
	const StringName warm_up("warm-up"); // The entry pool's first page stays allocated.
	const uint64_t usage = Memory::get_mem_usage();
	{
		StringName a("released-text");
		StringName b = a;
		EXPECT_EQ(StringNameTestAccess::refcount(a), 2u);
		EXPECT_GT(Memory::get_mem_usage(), usage);
	}
	// The entry's own copy of the text went with it.
	EXPECT_EQ(Memory::get_mem_usage(), usage);
	const StringName again("released-text");
	EXPECT_EQ(StringNameTestAccess::refcount(again), 1u);
}

TEST_F(StringNameTest, AssignmentMovesTheReference) {
	// Texts nothing else in the program names, so the counts are this test's alone.
	StringName a("assignment-left");
	StringName b("assignment-right");
	const StringName keep_left = a;
	a = b;
	EXPECT_EQ(a, b);
	EXPECT_EQ(StringNameTestAccess::refcount(b), 2u);
	EXPECT_EQ(StringNameTestAccess::refcount(keep_left), 1u);

	StringName &alias = a;
	a = alias;
	EXPECT_EQ(StringNameTestAccess::refcount(b), 2u);

	a = StringName();
	EXPECT_TRUE(a.is_empty());
	EXPECT_EQ(StringNameTestAccess::refcount(b), 1u);
}

TEST_F(StringNameTest, StaticNameReleasedToZeroIsReportedAndFreed) {
	{
		ReportCapture capture;
		StringName name("static-held", true);
		EXPECT_EQ(StringNameTestAccess::static_count(name), 1u);
		name.unref();
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, "BUG: Unreferenced static string to 0: static-held");
		EXPECT_EQ(capture.reports[0].function, "unref");
	}
	const StringName again("static-held");
	EXPECT_EQ(StringNameTestAccess::refcount(again), 1u);
	EXPECT_EQ(StringNameTestAccess::static_count(again), 0u);

	// Without leak reporting the entry goes quietly.
	CoreGlobals::leak_reporting_enabled = false;
	{
		ReportCapture capture;
		StringName quiet("static-quiet", true);
		quiet.unref();
		EXPECT_TRUE(capture.reports.empty());
	}
	CoreGlobals::leak_reporting_enabled = true;
}

TEST_F(StringNameTest, TextsSharingABucketStayApart) {
	// Their hashes agree in the low 16 bits (one bucket) and differ above.
	const char *texts[] = { "aaa", "cvee", "epkc" };
	for (const char *t : texts) {
		ASSERT_EQ(String::hash(t) & 0xFFFF, String::hash(texts[0]) & 0xFFFF);
	}
	ASSERT_NE(String::hash(texts[0]), String::hash(texts[1]));

	// Release the middle of the chain, then its head, then its tail: the others stay findable.
	const int release_orders[][3] = { { 1, 2, 0 }, { 2, 0, 1 }, { 0, 1, 2 } };
	for (const auto &order : release_orders) {
		StringName names[3] = { StringName(texts[0]), StringName(texts[1]), StringName(texts[2]) };
		for (int i = 0; i < 3; i++) {
			EXPECT_TRUE(names[i] == texts[i]);
			for (int j = i + 1; j < 3; j++) {
				EXPECT_NE(names[i], names[j]);
			}
		}
		bool released[3] = {};
		for (int k = 0; k < 3; k++) {
			names[order[k]].unref();
			released[order[k]] = true;
			for (int i = 0; i < 3; i++) {
				if (!released[i]) {
					const StringName found(texts[i]);
					EXPECT_EQ(found, names[i]);
					EXPECT_EQ(StringNameTestAccess::refcount(found), 2u);
				}
			}
		}
	}
}

TEST_F(StringNameTest, AlphabeticalOrderForSortedLists) {
	Vector<StringName> names;
	names.push_back(StringName("b"));
	names.push_back(StringName(String(U"\U0001F600")));
	names.push_back(StringName("ab"));
	names.push_back(StringName("\xe9"));
	names.push_back(StringName());
	names.push_back(StringName("a"));
	names.sort_custom<StringName::AlphCompare>();

	const char32_t *expected[] = { U"", U"a", U"ab", U"b", U"\u00e9", U"\U0001F600" };
	ASSERT_EQ(names.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_TRUE(names[i] == String(expected[i])) << "position " << i;
	}
}

TEST_F(StringNameTest, ConcurrentCreationGivesOneEntryPerText) {
	constexpr int THREADS = 8;
	constexpr int TEXTS = 32;
	constexpr int ROUNDS = 200;

	std::vector<StringName> reference;
	for (int i = 0; i < TEXTS; i++) {
		reference.push_back(StringName(String("held-") + itos(i)));
	}

	std::vector<int> mismatches(THREADS, 0);
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([t, &reference, &mismatches]() {
			for (int round = 0; round < ROUNDS; round++) {
				for (int i = 0; i < TEXTS; i++) {
					// Texts held elsewhere must always resolve to the held entry.
					const String text = String("held-") + itos(i);
					const StringName from_string(text);
					const StringName from_cstring(text.utf8().get_data());
					StringName copy = from_string;
					if (from_string != reference[i] || from_cstring != reference[i] || copy != reference[i]) {
						mismatches[t]++;
					}
					// Texts nobody else holds are created and freed over and over, racing with
					// the other threads' last releases.
					const String churn = String("churn-") + itos(i);
					StringName a(churn);
					StringName b(churn.utf8().get_data());
					if (a != b || !(a == churn)) {
						mismatches[t]++;
					}
				}
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	for (int t = 0; t < THREADS; t++) {
		EXPECT_EQ(mismatches[t], 0) << "thread " << t;
	}
	for (int i = 0; i < TEXTS; i++) {
		EXPECT_EQ(StringNameTestAccess::refcount(reference[i]), 1u);
		const StringName churn(String("churn-") + itos(i));
		EXPECT_EQ(StringNameTestAccess::refcount(churn), 1u);
	}
}

// Tests of the table's life cycle own it from start to end; they stand aside if another part of
// the program keeps the table alive.
class StringNameLifecycleTest : public testing::Test {
protected:
	void SetUp() override {
		if (StringNameTestAccess::configured()) {
			GTEST_SKIP() << "the name table is owned elsewhere in this program";
		}
	}
	void TearDown() override {
		if (!IsSkipped() && StringNameTestAccess::configured()) {
			StringName::cleanup();
		}
		StringName::debug_stringname = false;
	}
};

TEST_F(StringNameLifecycleTest, NamesBeforeSetupAreEmptyAndReported) {
	ReportCapture capture;
	const StringName from_cstring("early");
	const StringName from_string(String("early"));
	const StringName copy(from_cstring);
	EXPECT_TRUE(from_cstring.is_empty());
	EXPECT_TRUE(from_string.is_empty());
	EXPECT_TRUE(copy.is_empty());
	ASSERT_EQ(capture.reports.size(), 3u);
	for (const ReportCapture::Report &r : capture.reports) {
		EXPECT_EQ(r.error, "Condition \"!configured\" is true.");
		EXPECT_EQ(r.function, "StringName");
	}

	StringName name;
	name.unref();
	ASSERT_EQ(capture.reports.size(), 4u);
	EXPECT_EQ(capture.reports[3].function, "unref");
}

TEST_F(StringNameLifecycleTest, SetupTwiceIsReported) {
	StringName::setup();
	const StringName kept("kept");
	ReportCapture capture;
	StringName::setup();
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"configured\" is true.");
	EXPECT_EQ(capture.reports[0].function, "setup");
	// The table was left alone.
	EXPECT_EQ(StringName("kept"), kept);
}

TEST_F(StringNameLifecycleTest, NameOutlivingCleanupIsOnlyDestroyed) {
	StringName::setup();
	StringName *survivor = memnew(StringName("survivor", true));
	StringName *plain = memnew(StringName("plain"));
	StringName::cleanup();

	ReportCapture capture;
	// Their entries are gone; destroying them must not read or release anything.
	memdelete(survivor);
	memdelete(plain);
	EXPECT_TRUE(capture.reports.empty());

	const StringName late("late");
	EXPECT_TRUE(late.is_empty());
	EXPECT_EQ(capture.reports.size(), 1u);

	// A new table starts empty.
	StringName::setup();
	const StringName again("survivor");
	EXPECT_EQ(StringNameTestAccess::refcount(again), 1u);
}

TEST_F(StringNameLifecycleTest, CleanupCountsNamesStillHeld) {
	quarn_test::TestOS os;
	os.set_stdout_verbose(true);
	StringName::setup();
	const StringName held("held-at-exit");
	const StringName static_only("static-at-exit", true);
	StringName mixed("mixed-at-exit", true);
	const StringName mixed_plain("mixed-at-exit");

	testing::internal::CaptureStdout();
	StringName::cleanup();
	const std::string out = testing::internal::GetCapturedStdout();

	EXPECT_NE(out.find("Orphan StringName: held-at-exit (static: 0, total: 1)"), std::string::npos) << out;
	EXPECT_NE(out.find("Orphan StringName: mixed-at-exit (static: 1, total: 2)"), std::string::npos) << out;
	EXPECT_EQ(out.find("static-at-exit"), std::string::npos) << out;
	EXPECT_NE(out.find("StringName: 2 unclaimed string names at exit."), std::string::npos) << out;
}

TEST_F(StringNameLifecycleTest, DebugModeRanksNamesByLookups) {
	quarn_test::TestOS os;
	os.set_stdout_verbose(true);
	StringName::debug_stringname = true;
	StringName::setup();
	{
		const StringName once("looked-up-never");
		EXPECT_EQ(StringNameTestAccess::refcount(once), 2u); // One more is kept for the ranking.
		const StringName few("looked-up-twice");
		const StringName few_1("looked-up-twice");
		const StringName few_2(String("looked-up-twice"));
		const StringName many("looked-up-six-times");
		for (int i = 0; i < 6; i++) {
			const StringName again("looked-up-six-times");
		}
		// Copies are not lookups.
		const StringName copy = many;
	}
	// Released by every holder, the entries stay for the ranking.
	const StringName kept("looked-up-never");
	EXPECT_EQ(StringNameTestAccess::refcount(kept), 2u);

	testing::internal::CaptureStdout();
	StringName::cleanup();
	const std::string out = testing::internal::GetCapturedStdout();

	EXPECT_NE(out.find("StringName reference ranking (from most to least referenced):"), std::string::npos) << out;
	EXPECT_NE(out.find("1: looked-up-six-times - 6\n"), std::string::npos) << out;
	EXPECT_NE(out.find("2: looked-up-twice - 2\n"), std::string::npos) << out;
	EXPECT_NE(out.find("3: looked-up-never - 1\n"), std::string::npos) << out;
	EXPECT_NE(out.find("Out of 3 StringNames, 0 StringNames were never referenced during this run (0 times) (0.00%)."), std::string::npos) << out;
	EXPECT_NE(out.find("Out of 3 StringNames, 2 StringNames were rarely referenced during this run (1-4 times) (66.67%)."), std::string::npos) << out;
	// The name still held by `kept` is the only unclaimed one.
	EXPECT_NE(out.find("StringName: 1 unclaimed string names at exit."), std::string::npos) << out;
}

TEST_F(StringNameLifecycleTest, DebugModeCountsNeverReferencedNames) {
	StringName::debug_stringname = true;
	StringName::setup();
	{
		const StringName once("made-once");
		const StringName other("made-once-too");
	}
	testing::internal::CaptureStdout();
	StringName::cleanup();
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Out of 2 StringNames, 2 StringNames were never referenced during this run (0 times) (100.00%)."), std::string::npos) << out;
	EXPECT_NE(out.find("Out of 2 StringNames, 0 StringNames were rarely referenced during this run (1-4 times) (0.00%)."), std::string::npos) << out;
}

TEST_F(StringNameLifecycleTest, PoolReportsEntriesStillInUseAtExit) {
	EXPECT_EXIT(
			{
				StringName::setup();
				static StringName *leaked = memnew(StringName("never-cleaned-up"));
				(void)leaked;
				std::exit(0);
			},
			testing::ExitedWithCode(0), "Pages in use exist at exit in PagedAllocator: ");
}

} // namespace
