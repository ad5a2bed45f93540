// Tests for ResourceLoader: the loader table, cache modes, concurrent and cyclic loads, and threaded requests.
#include "core/io/resource_loader.h"

#include "core/object/callable_method_pointer.h"

#include "tests/core/io/resource_loader_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using quarn_test::eventually;
using quarn_test::GemLoader;
using quarn_test::ResourceLoaderTest;
using quarn_test::Watchdog;

const char *const FILE_NAME = "core/io/resource_loader.cpp";

// Recognises one extension and lists one dependency for every path.
class TagLoader : public ResourceFormatLoader {
	QNCLASS(TagLoader, ResourceFormatLoader);

public:
	String extension;
	String dependency;

	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back(extension); }
	void get_dependencies(const String & /*p_path*/, List<String> *r_dependencies, bool /*p_add_types*/) override { r_dependencies->push_back(dependency); }
};

Ref<TagLoader> tag_loader(const String &p_extension, const String &p_dependency = String()) {
	Ref<TagLoader> loader;
	loader.instantiate();
	loader->extension = p_extension;
	loader->dependency = p_dependency;
	return loader;
}

// The extensions of the registered loaders, in the order they are tried.
std::vector<std::string> extension_order() {
	List<String> extensions;
	ResourceLoader::get_recognized_extensions_for_type("", &extensions);
	std::vector<std::string> out;
	for (const String &extension : extensions) {
		out.push_back(extension.utf8().get_data());
	}
	return out;
}

class ResourceLoaderRegistryTest : public ResourceLoaderTest {};

TEST_F(ResourceLoaderRegistryTest, LoadersAtTheFrontAreTriedFirstInReverseOrderOfAddition) {
	ResourceLoader::add_resource_format_loader(tag_loader("back"));
	ResourceLoader::add_resource_format_loader(tag_loader("front1"), true);
	ResourceLoader::add_resource_format_loader(tag_loader("front2"), true);
	EXPECT_EQ(extension_order(), (std::vector<std::string>{ "front2", "front1", "gem", "back" }));
}

TEST_F(ResourceLoaderRegistryTest, MisuseIsReportedAndLeavesTheTableUnchanged) {
	ResourceLoader::add_resource_format_loader(Ref<ResourceFormatLoader>());
	capture.expect({ { "add_resource_format_loader", FILE_NAME, "Condition \"p_format_loader.is_null()\" is true.", "" } });

	ResourceLoader::remove_resource_format_loader(tag_loader("never_added"));
	capture.expect({ { "remove_resource_format_loader", FILE_NAME, "Condition \"i >= loader_count\" is true.", "" } });

	while (ResourceLoader::get_loader_count() < ResourceLoader::MAX_LOADERS) {
		ResourceLoader::add_resource_format_loader(tag_loader("filler"));
	}
	ResourceLoader::add_resource_format_loader(tag_loader("one_too_many"), true);
	capture.expect({ { "add_resource_format_loader", FILE_NAME, "Condition \"loader_count >= MAX_LOADERS\" is true.", "" } });
	EXPECT_EQ(ResourceLoader::get_loader_count(), (int)ResourceLoader::MAX_LOADERS);
	EXPECT_EQ(extension_order().front(), "gem");
}

TEST_F(ResourceLoaderRegistryTest, PerPathQuestionsGoToTheRecognisingLoaders) {
	ResourceLoader::add_resource_format_loader(tag_loader("gem", "res://from_second.gem"));
	ResourceLoader::add_resource_format_loader(tag_loader("txt", "res://not_asked.txt"));
	ResourceLoader::add_resource_format_loader(tag_loader("gem", "res://from_third.gem"));

	// Every recognising loader adds its dependencies, in table order; the first one lists none.
	List<String> dependencies;
	ResourceLoader::get_dependencies("res://a.gem", &dependencies);
	ASSERT_EQ(dependencies.size(), 2);
	EXPECT_EQ(dependencies.front()->get(), "res://from_second.gem");
	EXPECT_EQ(dependencies.back()->get(), "res://from_third.gem");

	EXPECT_EQ(ResourceLoader::get_resource_type("res://nobody.knows"), String());
}

TEST_F(ResourceLoaderRegistryTest, RelativeAndDottedPathsMeanTheSameResource) {
	Ref<Gem> cached;
	cached.instantiate();
	cached->set_path("res://icons/a.gem");
	for (const char *path : { "icons/a.gem", "res://icons/../icons/./a.gem", "res://icons/a.gem" }) {
		SCOPED_TRACE(path);
		EXPECT_EQ(ResourceLoader::load(path), cached);
		// A cached resource exists even without a file behind it.
		EXPECT_TRUE(ResourceLoader::exists(path));
	}
	EXPECT_EQ(gems->loads, 0);
}

TEST_F(ResourceLoaderRegistryTest, AnUnknownUidIsAnUnusablePath) {
	ResourceUID *uids = memnew(ResourceUID);
	Error err = OK;
	EXPECT_TRUE(ResourceLoader::load("uid://a", "", ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
	EXPECT_EQ(err, FAILED);
	capture.expect({ { "_load_start", "core/io/resource_loader_tasks.cpp", "Condition \"local_path.is_empty()\" is true. Returning: Ref<ResourceLoader::LoadToken>()", "" } });
	memdelete(uids);
}

class ResourceLoaderCacheTest : public ResourceLoaderTest {};

TEST_F(ResourceLoaderCacheTest, CacheModesMeetACachedResource) {
	struct Case {
		ResourceFormatLoader::CacheMode mode;
		bool same_object;
		int loads;
		int power;
	};
	const Case cases[] = {
		{ ResourceFormatLoader::CACHE_MODE_REUSE, true, 0, 1 },
		{ ResourceFormatLoader::CACHE_MODE_REPLACE, true, 1, 7 },
		{ ResourceFormatLoader::CACHE_MODE_REPLACE_DEEP, true, 1, 7 },
		{ ResourceFormatLoader::CACHE_MODE_IGNORE, false, 1, 7 },
		{ ResourceFormatLoader::CACHE_MODE_IGNORE_DEEP, false, 1, 7 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE((int)c.mode);
		Ref<Gem> cached;
		cached.instantiate();
		cached->set_power(1);
		cached->set_path("res://a.gem");
		gems->loads = 0;
		gems->power = 7;

		Error err = ERR_BUG;
		const Ref<Gem> loaded = ResourceLoader::load("res://a.gem", "", c.mode, &err);
		ASSERT_TRUE(loaded.is_valid());
		EXPECT_EQ(err, OK);
		EXPECT_EQ(loaded == cached, c.same_object);
		EXPECT_EQ(gems->loads, c.loads);
		EXPECT_EQ(loaded->get_power(), c.power);
		// The cache keeps the first object in every mode; an ignoring load only knows its path.
		EXPECT_EQ(ResourceCache::get_ref("res://a.gem"), cached);
		EXPECT_EQ(loaded->get_path(), "res://a.gem");
	}
}

TEST_F(ResourceLoaderCacheTest, ANewlyLoadedResourceEntersTheCacheUnlessIgnored) {
	const Ref<Resource> ignored = ResourceLoader::load("res://a.gem", "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(ignored.is_valid());
	EXPECT_FALSE(ResourceCache::has("res://a.gem"));

	const Ref<Resource> reused = ResourceLoader::load("res://a.gem");
	ASSERT_TRUE(reused.is_valid());
	EXPECT_NE(reused, ignored);
	EXPECT_EQ(ResourceCache::get_ref("res://a.gem"), reused);
	EXPECT_EQ(ResourceLoader::load("res://a.gem"), reused);
	EXPECT_EQ(gems->loads, 2);
}

class ResourceLoaderThreadTest : public ResourceLoaderTest {
protected:
	Watchdog watchdog;
};

TEST_F(ResourceLoaderThreadTest, TwoThreadsLoadingOnePathShareOneObjectAndOneLoad) {
	gems->hold_first = true;
	Ref<Resource> results[2];
	std::thread first([&] { results[0] = ResourceLoader::load("res://a.gem"); });
	ASSERT_TRUE(eventually([&] { return gems->held.load(); }));
	std::thread second([&] { results[1] = ResourceLoader::load("res://a.gem"); });
	// Give the second thread time to join the load in flight before it ends.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	gems->open = true;
	first.join();
	second.join();
	ASSERT_TRUE(results[0].is_valid());
	EXPECT_EQ(results[0], results[1]);
	EXPECT_EQ(gems->loads, 1);
}

TEST_F(ResourceLoaderThreadTest, AnIgnoringLoadDuringALoadInFlightMakesItsOwnObject) {
	gems->hold_first = true;
	Ref<Resource> shared;
	std::thread first([&] { shared = ResourceLoader::load("res://a.gem"); });
	ASSERT_TRUE(eventually([&] { return gems->held.load(); }));

	const Ref<Resource> separate = ResourceLoader::load("res://a.gem", "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(separate.is_valid());
	EXPECT_FALSE(ResourceCache::has("res://a.gem")) << "the ignoring load entered the cache";

	gems->open = true;
	first.join();
	ASSERT_TRUE(shared.is_valid());
	EXPECT_NE(shared, separate);
	EXPECT_EQ(ResourceCache::get_ref("res://a.gem"), shared);
	EXPECT_EQ(gems->loads, 2);
}

TEST_F(ResourceLoaderThreadTest, ASelfDependencyIsBusyInsteadOfADeadlock) {
	struct Case {
		const char *name;
		const char *a_depends_on;
		const char *b_depends_on;
		bool in_pool;
	};
	const Case cases[] = {
		{ "directly, on the calling thread", "res://a.gem", nullptr, false },
		{ "through another resource", "res://b.gem", "res://a.gem", false },
		{ "directly, in a pool task", "res://a.gem", nullptr, true },
		{ "through another resource, in pool tasks", "res://b.gem", "res://a.gem", true },
	};
	start_pool(4);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		gems->dependencies.clear();
		gems->dependencies["res://a.gem"] = c.a_depends_on;
		if (c.b_depends_on) {
			gems->dependencies["res://b.gem"] = c.b_depends_on;
		}
		gems->dependency_errors.clear();

		Ref<Resource> a;
		if (c.in_pool) {
			ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.gem"), OK);
			a = ResourceLoader::load_threaded_get("res://a.gem");
		} else {
			a = ResourceLoader::load("res://a.gem");
		}
		ASSERT_TRUE(a.is_valid());
		// The innermost request of the cycle got nothing; every outer one completed.
		ASSERT_FALSE(gems->dependency_errors.empty());
		EXPECT_EQ(gems->dependency_errors.front(), ERR_BUSY);
		for (size_t i = 1; i < gems->dependency_errors.size(); i++) {
			EXPECT_EQ(gems->dependency_errors[i], OK);
		}
		a.unref();
		ASSERT_TRUE(eventually([] { return ResourceLoaderTestAccess::task_count() == 0; }));
	}
}

struct PoolLoad {
	Ref<Resource> result;
	Error error = ERR_BUG;
	static void run(void *p_self) {
		PoolLoad *self = (PoolLoad *)p_self;
		self->result = ResourceLoader::load("res://a.gem", "", ResourceFormatLoader::CACHE_MODE_REUSE, &self->error);
	}
};

TEST_F(ResourceLoaderThreadTest, ALoadFromAPoolTaskRunsAsAPoolTask) {
	start_pool(2);
	PoolLoad load;
	pool->wait_for_task_completion(pool->add_native_task(&PoolLoad::run, &load));
	ASSERT_TRUE(load.result.is_valid());
	EXPECT_EQ(load.error, OK);
	EXPECT_EQ(gems->pool_loads, 1);
}

TEST_F(ResourceLoaderThreadTest, APoolTaskThatMayNotWaitForAnOlderLoadRunsItItself) {
	start_pool(3);
	gems->hold_first = true;
	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.gem"), OK);
	ASSERT_TRUE(eventually([&] { return gems->held.load(); }));

	// This task is newer than the held load, so the pool refuses its wait for it. High priority,
	// as the held load takes the pool's only low-priority place.
	PoolLoad load;
	const WorkerThreadPool::TaskID task = pool->add_native_task(&PoolLoad::run, &load, true);
	ASSERT_TRUE(eventually([&] { return pool->is_task_completed(task); }));
	pool->wait_for_task_completion(task);
	ASSERT_TRUE(load.result.is_valid());
	EXPECT_EQ(load.error, OK);
	EXPECT_EQ(gems->loads, 2);

	gems->open = true;
	// Both runs end with the object that entered the cache first.
	EXPECT_EQ(ResourceLoader::load_threaded_get("res://a.gem"), load.result);
	EXPECT_TRUE(eventually([] { return ResourceLoaderTestAccess::task_count() == 0; }));
}

TEST_F(ResourceLoaderThreadTest, AThreadedRequestReportsProgressAndItsResultOncePerRequest) {
	start_pool(2);
	gems->hold_first = true;
	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.gem"), OK);
	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.gem"), OK);
	ASSERT_TRUE(eventually([&] { return gems->held.load(); }));

	float progress = -1.0f;
	EXPECT_EQ(ResourceLoader::load_threaded_get_status("res://a.gem", &progress), ResourceLoader::THREAD_LOAD_IN_PROGRESS);
	EXPECT_EQ(progress, 0.5f);

	gems->open = true;
	ASSERT_TRUE(eventually([&] { return ResourceLoader::load_threaded_get_status("res://a.gem", &progress) == ResourceLoader::THREAD_LOAD_LOADED; }));
	EXPECT_EQ(progress, 1.0f);

	// Two requests, two results; the third get finds no request.
	Error err = ERR_BUG;
	const Ref<Resource> first = ResourceLoader::load_threaded_get("res://a.gem", &err);
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(ResourceLoader::load_threaded_get("res://a.gem", &err), first);
	EXPECT_TRUE(ResourceLoader::load_threaded_get("res://a.gem", &err).is_null());
	EXPECT_EQ(err, ERR_INVALID_PARAMETER);
	EXPECT_EQ(ResourceLoader::load_threaded_get_status("res://a.gem"), ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);
	EXPECT_EQ(gems->loads, 1);
}

TEST_F(ResourceLoaderThreadTest, AStartedLoadWhoseTokenWasDroppedLeavesNothingBehind) {
	start_pool(2);
	gems->hold_first = true;
	ResourceLoader::_load_start("res://a.gem", "", ResourceLoader::LOAD_THREAD_POOL, ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(eventually([&] { return gems->held.load(); }));
	EXPECT_EQ(ResourceLoaderTestAccess::task_count(), 1);
	gems->open = true;
	// The run held the last reference: its end frees the token and the task with it.
	EXPECT_TRUE(eventually([] { return ResourceLoaderTestAccess::task_count() == 0; }));
}

// Connects the "changed" signal of what it loads, from the loading thread: `kept` twice and
// `dropped` once before disconnecting it, and then emits the signal once.
class RelayLoader : public ResourceFormatLoader {
	QNCLASS(RelayLoader, ResourceFormatLoader);

public:
	Callable kept;
	Callable dropped;
	std::atomic<bool> relayed = false;

	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("relay"); }
	Ref<Resource> load(const String &, const String &, Error *r_error, bool, float *, CacheMode) override {
		Ref<Gem> gem;
		gem.instantiate();
		relayed = ResourceLoader::is_relaying_changes();
		gem->connect_changed(kept);
		gem->connect_changed(kept);
		gem->connect_changed(dropped);
		gem->disconnect_changed(dropped);
		gem->emit_changed();
		if (r_error) {
			*r_error = OK;
		}
		return gem;
	}
};

TEST_F(ResourceLoaderThreadTest, ChangedConnectionsMadeOnAWorkerThreadReachTheMainThreadOnce) {
	Thread::make_main_thread();
	start_pool(2);
	ChangeCounter *kept = memnew(ChangeCounter);
	ChangeCounter *dropped = memnew(ChangeCounter);
	Ref<RelayLoader> relay;
	relay.instantiate();
	relay->kept = callable_mp(kept, &ChangeCounter::on_changed);
	relay->dropped = callable_mp(dropped, &ChangeCounter::on_changed);
	ResourceLoader::add_resource_format_loader(relay);

	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.relay"), OK);
	const Ref<Gem> gem = ResourceLoader::load_threaded_get("res://a.relay");
	ASSERT_TRUE(gem.is_valid());
	EXPECT_TRUE(relay->relayed);
	// The emission inside the load reached the connection recorded there, once.
	EXPECT_EQ(kept->count, 1);
	EXPECT_EQ(dropped->count, 0);

	// The completion made the recorded connection a real one, once.
	gem->emit_changed();
	EXPECT_EQ(kept->count, 2);
	EXPECT_EQ(dropped->count, 0);

	gem->disconnect_changed(relay->kept);
	memdelete(kept);
	memdelete(dropped);
}

// "res://outer.nest" loads "res://inner.nest"; the inner load registers a Gem for "res://x.gem"
// with the outer load (twice), and the outer load looks it up.
class NestingLoader : public ResourceFormatLoader {
	QNCLASS(NestingLoader, ResourceFormatLoader);

public:
	Ref<Resource> registered[2];
	Ref<Resource> found_by_outer;

	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("nest"); }
	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (p_path == "res://outer.nest") {
			ResourceLoader::load("res://inner.nest");
			found_by_outer = ResourceLoader::get_resource_ref_override("res://x.gem");
		} else {
			registered[0] = ResourceLoader::ensure_resource_ref_override_for_outer_load("x.gem", "Gem");
			registered[1] = ResourceLoader::ensure_resource_ref_override_for_outer_load("res://x.gem", "Gem");
		}
		if (r_error) {
			*r_error = OK;
		}
		Ref<Resource> res;
		res.instantiate();
		return res;
	}
};

TEST_F(ResourceLoaderCacheTest, ANestedLoadHandsAnObjectToTheLoadAroundIt) {
	EXPECT_TRUE(ResourceLoader::ensure_resource_ref_override_for_outer_load("res://x.gem", "Gem").is_null());
	capture.expect({ { "ensure_resource_ref_override_for_outer_load", "core/io/resource_loader_threaded.cpp", "Condition \"load_nesting == 0\" is true. Returning: Ref<Resource>()", "" } });

	Ref<NestingLoader> nesting;
	nesting.instantiate();
	ResourceLoader::add_resource_format_loader(nesting);
	ASSERT_TRUE(ResourceLoader::load("res://outer.nest").is_valid());
	ASSERT_TRUE(nesting->registered[0].is_valid());
	EXPECT_TRUE(nesting->registered[0]->is_class("Gem"));
	EXPECT_EQ(nesting->registered[1], nesting->registered[0]);
	EXPECT_EQ(nesting->found_by_outer, nesting->registered[0]);
	// The registration went with the outer load.
	EXPECT_TRUE(ResourceLoader::get_resource_ref_override("res://x.gem").is_null());
	nesting->registered[0].unref();
	nesting->registered[1].unref();
	nesting->found_by_outer.unref();
}

TEST_F(ResourceLoaderThreadTest, ShutdownDropsEveryRequest) {
	start_pool(2);
	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.gem"), OK);
	ASSERT_EQ(ResourceLoader::load_threaded_request("res://b.gem"), OK);
	ResourceLoader::clear_thread_load_tasks();
	EXPECT_FALSE(ResourceLoader::is_cleaning_tasks());
	for (const char *path : { "res://a.gem", "res://b.gem" }) {
		EXPECT_EQ(ResourceLoader::load_threaded_get_status(path), ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);
		Error err = OK;
		EXPECT_TRUE(ResourceLoader::load_threaded_get(path, &err).is_null());
		EXPECT_EQ(err, ERR_INVALID_PARAMETER);
	}
	// What the loads made is gone with the tasks.
	EXPECT_TRUE(eventually([] { return ResourceCache::get_cached_resource_count() == 0; }));
}

TEST_F(ResourceLoaderThreadTest, RequestsUnderTwoSpellingsOfAPathShareOneLoadAndBothAreCollected) {
	start_pool(2);
	ASSERT_EQ(ResourceLoader::load_threaded_request("a.gem"), OK);
	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.gem"), OK);
	const Ref<Resource> first = ResourceLoader::load_threaded_get("res://a.gem");
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(ResourceLoader::load_threaded_get("a.gem"), first);
	Error err = OK;
	EXPECT_TRUE(ResourceLoader::load_threaded_get("a.gem", &err).is_null());
	EXPECT_EQ(err, ERR_INVALID_PARAMETER);
	EXPECT_EQ(gems->loads, 1);
}

TEST_F(ResourceLoaderCacheTest, ProgressAveragesTheDependenciesAndNeverGoesDown) {
	using Access = ResourceLoaderTestAccess;
	auto paths = [](std::initializer_list<const char *> p_paths) {
		Vector<String> out;
		for (const char *path : p_paths) {
			out.push_back(path);
		}
		return out;
	};
	Access::add_task("res://main.gem", 0.5f, paths({ "res://dep0.gem", "res://dep1.gem" }));
	Access::add_task("res://dep0.gem", 0.0f, paths({}));
	Access::add_task("res://dep1.gem", 1.0f, paths({}));
	EXPECT_EQ(Access::progress("res://main.gem"), 0.5f);
	// A figure below the best one so far is reported as the best one.
	Access::set_progress("res://main.gem", 0.0f);
	EXPECT_EQ(Access::progress("res://main.gem"), 0.5f);
	// A dependency that is gone counts as complete.
	Access::add_task("res://dep0.gem", 0.0f, paths({ "res://gone.gem" }));
	Access::set_progress("res://main.gem", 1.0f);
	EXPECT_EQ(Access::progress("res://main.gem"), 0.5f * (0.5f + 1.0f) / 2.0f + 0.5f);

	// A cycle ends at the second visit of a path.
	Access::add_task("res://loop_a.gem", 0.25f, paths({ "res://loop_b.gem" }));
	Access::add_task("res://loop_b.gem", 0.75f, paths({ "res://loop_a.gem" }));
	EXPECT_EQ(Access::progress("res://loop_a.gem"), 0.5f * (0.5f * 0.0f + 0.5f * 0.75f) + 0.5f * 0.25f);
	Access::forget_tasks();
}

} // namespace
