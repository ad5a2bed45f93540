// Tests for ResourceCache: lookups, the purge of dying entries, listing and the shutdown report.
#include "core/io/resource.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

namespace {

using ResourceCacheTest = ResourceTest;

// A registered resource whose count has reached zero but whose destructor has not run yet, as
// while another thread releases it. The test deletes it when done.
Gem *make_dying(const String &p_path) {
	Gem *gem = memnew(Gem);
	gem->set_path(p_path);
	gem->init_ref();
	EXPECT_TRUE(gem->unreference()) << "the count must now be zero";
	return gem;
}

TEST_F(ResourceCacheTest, UnknownPaths) {
	EXPECT_TRUE(ResourceCache::get_ref("res://never.tres").is_null());
	EXPECT_FALSE(ResourceCache::has("res://never.tres"));
	EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0);
}

TEST_F(ResourceCacheTest, ANewResourceNotYetHeldIsFound) {
	Gem *gem = memnew(Gem);
	gem->set_path("res://new.tres");
	EXPECT_TRUE(ResourceCache::has("res://new.tres"));
	// The lookup adopts the count the resource was born with: the reference returned is its owner.
	Ref<Resource> found = ResourceCache::get_ref("res://new.tres");
	EXPECT_EQ(found.ptr(), gem);
	EXPECT_EQ(gem->get_reference_count(), 1);
	found.unref();
	EXPECT_FALSE(ResourceCache::has("res://new.tres"));
}

TEST_F(ResourceCacheTest, DyingEntriesArePurgedByTheFirstLookup) {
	struct Case {
		const char *name;
		bool (*lookup)(const String &p_path);
	};
	const Case cases[] = {
		{ "get_ref", [](const String &p_path) { return ResourceCache::get_ref(p_path).is_valid(); } },
		{ "has", [](const String &p_path) { return ResourceCache::has(p_path); } },
		{ "get_cached_resources", [](const String &) {
			 List<Ref<Resource>> list;
			 ResourceCache::get_cached_resources(&list);
			 return !list.is_empty();
		 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Gem *dying = make_dying("res://dying.tres");
		EXPECT_EQ(ResourceCache::get_cached_resource_count(), 1) << "counted while dying";
		EXPECT_FALSE(c.lookup("res://dying.tres"));
		EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0);
		EXPECT_TRUE(dying->get_path().is_empty()) << "the destructor finds nothing left to remove";
		memdelete(dying);
	}
	capture.expect_none();
}

TEST_F(ResourceCacheTest, CachedResourcesInRegistrationOrder) {
	Ref<Gem> first;
	first.instantiate();
	Ref<Gem> second;
	second.instantiate();
	Ref<Gem> third;
	third.instantiate();
	second->set_path("res://b.tres");
	first->set_path("res://c.tres");
	Gem *dying = make_dying("res://dying.tres");
	third->set_path("res://a.tres");

	EXPECT_EQ(ResourceCache::get_cached_resource_count(), 4);
	List<Ref<Resource>> list;
	ResourceCache::get_cached_resources(&list);
	std::vector<Resource *> order;
	for (const Ref<Resource> &resource : list) {
		order.push_back(resource.ptr());
	}
	EXPECT_EQ(order, (std::vector<Resource *>{ second.ptr(), first.ptr(), third.ptr() }));
	EXPECT_EQ(ResourceCache::get_cached_resource_count(), 3);

	memdelete(dying);
	list.clear();
	for (Gem *gem : { first.ptr(), second.ptr(), third.ptr() }) {
		gem->set_path("");
	}
}

// The shutdown report goes through the OS: its logger records what is printed.
class ResourceCacheClearTest : public ResourceCacheTest {
protected:
	quarn_test::TestOS *os = nullptr;
	bool saved_print_ready = false;

	void SetUp() override {
		ResourceCacheTest::SetUp();
		saved_print_ready = CoreGlobals::print_ready;
		os = memnew(quarn_test::TestOS);
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		CoreGlobals::print_ready = saved_print_ready;
		memdelete(os);
		ResourceCacheTest::TearDown();
	}
};

TEST_F(ResourceCacheClearTest, ReportsWhatIsStillInUse) {
	struct Case {
		const char *name;
		int live;
		bool verbose;
		std::vector<std::string> reports;
		std::string printed;
	};
	const Case cases[] = {
		{ "verbose", 2, true, { "2 resources still in use at exit." }, "Resource still in use: res://0.tres (Gem)\nResource still in use: res://1.tres (Gem)\n" },
		{ "plain", 2, false, { "2 resources still in use at exit (run with --verbose for details)." }, "" },
		{ "nothing left", 0, true, {}, "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		os->set_stdout_verbose(c.verbose);
		os->pieces.clear();
		std::vector<Ref<Gem>> gems;
		for (int i = 0; i < c.live; i++) {
			gems.emplace_back();
			gems.back().instantiate();
			gems.back()->set_path("res://" + itos(i) + ".tres");
		}

		ResourceCache::clear();
		EXPECT_EQ(capture.texts(), c.reports);
		capture.take();
		std::string printed;
		for (const quarn_test::LoggedPiece &piece : os->pieces) {
			if (!piece.error) {
				printed += piece.text;
			}
		}
		EXPECT_EQ(printed, c.printed);

		// The registry is empty; the resources keep their paths and die normally later.
		EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0);
		for (int i = 0; i < c.live; i++) {
			EXPECT_EQ(gems[i]->get_path(), "res://" + itos(i) + ".tres");
		}
	}
	os->set_stdout_verbose(false);
}

} // namespace
