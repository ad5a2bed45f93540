// Test support: a format loader of Gem resources that counts and can hold its loads, a watchdog,
// and a fixture that registers the loader and checks that no load task is left behind.
#pragma once

#include "core/io/resource_loader.h"
#include "core/object/worker_thread_pool.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

// Declared a friend by ResourceLoader.
class ResourceLoaderTestAccess {
public:
	static int task_count() {
		MutexLock lock(ResourceLoader::thread_load_mutex);
		return ResourceLoader::thread_load_tasks.size();
	}
	static int request_count() {
		MutexLock lock(ResourceLoader::thread_load_mutex);
		return ResourceLoader::user_load_tokens.size();
	}
	static void remove_all_loaders() {
		while (ResourceLoader::loader_count > 0) {
			ResourceLoader::remove_resource_format_loader(ResourceLoader::loader[ResourceLoader::loader_count - 1]);
		}
	}
	// A bare task record under p_path, for the progress arithmetic; forget_tasks removes them.
	static void add_task(const String &p_path, float p_progress, const Vector<String> &p_dependencies) {
		MutexLock lock(ResourceLoader::thread_load_mutex);
		ResourceLoader::LoadTask task;
		task.local_path = p_path;
		task.progress = p_progress;
		for (const String &dependency : p_dependencies) {
			task.dependency_paths.insert(dependency);
		}
		ResourceLoader::thread_load_tasks[p_path] = task;
	}
	static void set_progress(const String &p_path, float p_progress) {
		MutexLock lock(ResourceLoader::thread_load_mutex);
		ResourceLoader::thread_load_tasks[p_path].progress = p_progress;
	}
	static float progress(const String &p_path) {
		MutexLock lock(ResourceLoader::thread_load_mutex);
		return ResourceLoader::_dependency_get_progress(p_path);
	}
	static void forget_tasks() {
		MutexLock lock(ResourceLoader::thread_load_mutex);
		ResourceLoader::thread_load_tasks.clear();
	}
	static void set_translation_remap(const String &p_path, const Vector<String> &p_entries) { ResourceLoader::translation_remaps[p_path] = p_entries; }
};

namespace quarn_test {

// Ends the test program with a message when a threaded test hangs, so that a deadlock fails the
// test instead of stalling the suite.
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

// Loads every ".gem" path as a new Gem whose power is `power`. It counts its loads, reports half
// progress before returning, can hold its first load until the test opens it, and can load a
// dependency from inside a load (keeping the error that load got).
class GemLoader : public ResourceFormatLoader {
	QNCLASS(GemLoader, ResourceFormatLoader);

public:
	std::atomic<int> loads = 0;
	std::atomic<int> pool_loads = 0;
	std::atomic<int> power = 1;
	std::atomic<bool> hold_first = false;
	std::atomic<bool> held = false;
	std::atomic<bool> open = false;
	// Path to the dependency each path loads; set before any load starts.
	HashMap<String, String> dependencies;
	std::mutex errors_mutex;
	std::vector<Error> dependency_errors;
	// The paths the loads were given, in order.
	std::vector<std::string> paths;

	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("gem"); }
	bool handles_type(const String &p_type) const override { return p_type == "Gem" || p_type == "Resource"; }

	Ref<Resource> load(const String &p_path, const String & /*p_original_path*/, Error *r_error, bool /*p_use_sub_threads*/, float *r_progress, CacheMode /*p_cache_mode*/) override {
		const int number = ++loads;
		{
			std::lock_guard lock(errors_mutex);
			paths.push_back(p_path.utf8().get_data());
		}
		const WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
		if (pool && pool->get_caller_task_id() != WorkerThreadPool::INVALID_TASK_ID) {
			pool_loads++;
		}
		if (r_progress) {
			*r_progress = 0.5f;
		}
		if (number == 1 && hold_first) {
			held = true;
			while (!open) {
				std::this_thread::sleep_for(std::chrono::microseconds(200));
			}
		}
		Ref<Gem> gem;
		gem.instantiate();
		gem->set_power(power);
		if (const String *dependency = dependencies.getptr(p_path)) {
			Error err = OK;
			gem->set_sub(ResourceLoader::load(*dependency, "", CACHE_MODE_REUSE, &err));
			std::lock_guard lock(errors_mutex);
			dependency_errors.push_back(err);
		}
		if (r_error) {
			*r_error = OK;
		}
		return gem;
	}
};

// A temporary project over the Unix file accessors, with Gem registered and one GemLoader in the
// loader table. At the end no load task, request or resource may be left, and the pool (when a test
// starts one) must have been told about every task it ran.
class ResourceLoaderTest : public UnixFileSystemTest {
	NamedMembersForTest named_members;

protected:
	WorkerThreadPool *pool = nullptr;
	Ref<GemLoader> gems;

	static void SetUpTestSuite() { ensure_variant_registries(); }

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		named_members.acquire();
		ClassDB::register_class<Gem>();
		gems.instantiate();
		ResourceLoader::add_resource_format_loader(gems);
	}

	void start_pool(int p_threads) {
		pool = memnew(WorkerThreadPool(true));
		pool->init(p_threads);
	}

	void TearDown() override {
		gems->open = true;
		EXPECT_EQ(ResourceLoaderTestAccess::task_count(), 0) << "a finished load left its task behind";
		EXPECT_EQ(ResourceLoaderTestAccess::request_count(), 0);
		ResourceLoader::clear_thread_load_tasks();
		if (pool) {
			pool->finish();
			memdelete(pool);
			pool = nullptr;
		}
		EXPECT_EQ(os->text().find("never re-claimed"), std::string::npos) << os->text();
		ResourceLoaderTestAccess::remove_all_loaders();
		ResourceLoader::clear_translation_remaps();
		gems.unref();
		EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0) << "the test left resources registered";
		named_members.release();
		UnixFileSystemTest::TearDown();
	}
};

} // namespace quarn_test
