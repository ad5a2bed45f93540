// ResourceLoader: the registry of format loaders, load tasks on the caller or the worker pool, threaded requests and path remaps.
//
// Loading by path, on the calling thread:
//
//     Error err;
//     Ref<Resource> res = ResourceLoader::load("res://hero.res", "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
//
// In the background, one get per request:
//
//     ResourceLoader::load_threaded_request("res://level.res");
//     float progress;
//     while (ResourceLoader::load_threaded_get_status("res://level.res", &progress) == ResourceLoader::THREAD_LOAD_IN_PROGRESS) { ... }
//     Ref<Resource> level = ResourceLoader::load_threaded_get("res://level.res");
//
// A format loader loads a file's dependencies through tokens:
//
//     Ref<ResourceLoader::LoadToken> token = ResourceLoader::_load_start(dep_path, "", ResourceLoader::LOAD_THREAD_CALLER, mode, false);
//     ...
//     Ref<Resource> dep = ResourceLoader::_load_complete(*token.ptr(), &err);
//
// Every load of one path joins one task, so two threads asking at once get one object and the
// file is read once. The task table's mutex is never held while a format loader runs.
#pragma once

#include "core/io/resource_format_loader.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/safe_binary_mutex.h"
#include "core/os/thread.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/local_vector.h"
#include "core/templates/self_list.h"
#include "core/variant/callable.h"

#include <condition_variable>

class CallQueue;

class ResourceLoader {
public:
	enum {
		MAX_LOADERS = 64
	};

	enum ThreadLoadStatus {
		THREAD_LOAD_INVALID_RESOURCE = 0,
		THREAD_LOAD_IN_PROGRESS = 1,
		THREAD_LOAD_FAILED = 2,
		THREAD_LOAD_LOADED = 3,
	};

	// Where a started load runs.
	enum LoadThreadMode {
		LOAD_THREAD_CALLER = 0, // at once, on the starting thread
		LOAD_THREAD_POOL = 1, // as one worker-pool task
		LOAD_THREAD_POOL_SPREAD = 2, // as a pool task whose format may load dependencies as pool tasks too
	};

	static constexpr int BINARY_MUTEX_TAG = 1;
	typedef SafeBinaryMutex<BINARY_MUTEX_TAG> LoadMutex;

	struct LoadTask;

	// The counted handle of one load task: the task lives while a token does. A token whose
	// local path is empty is dead.
	class LoadToken : public RefCounted {
		QNCLASS(LoadToken, RefCounted);

	public:
		String local_path;
		// The path of a script request holding this token, and how many gets it still awaits.
		String request_path;
		int request_count = 0;
		// A cache-ignoring task kept out of the table because another load of the path is in it.
		LoadTask *private_task = nullptr;

		// Removes the task; a pool task not yet waited for is waited for here, so the pool releases it.
		void clear();
		// The removal alone, with the mutex held; answers the pool task still to be waited for, or 0.
		WorkerThreadPool::TaskID _clear_locked();

		~LoadToken() override;
	};

	// A "changed" connection asked for by code inside a load on a worker thread; made on the main
	// thread when the load completes.
	struct ChangedConnection {
		Resource *source = nullptr;
		Callable callable;
		uint32_t flags = 0;
	};

	struct LoadTask {
		WorkerThreadPool::TaskID pool_task_id = 0;
		Thread::ID caller_thread_id = 0;
		std::condition_variable *wake_signal = nullptr;
		uint32_t waiter_count = 0;
		LoadToken *token = nullptr; // not owning
		String local_path;
		String type_hint;
		float progress = 0.0f; // written by the format loader
		float best_progress = 0.0f;
		uint64_t last_polled_frame = UINT64_MAX;
		ThreadLoadStatus status = THREAD_LOAD_IN_PROGRESS;
		ResourceFormatLoader::CacheMode cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
		Error error = OK;
		Ref<Resource> resource;
		// Original paths of the loads this task started on its own thread; for progress.
		HashSet<String> dependency_paths;
		bool waited_on : 1;
		bool wake_pending : 1;
		bool progress_busy : 1;
		bool use_sub_threads : 1;
		// The pool task was queued for this load, rather than borrowed from the pool task that
		// loads it inline; only its owner waits for it when the token dies, so it is waited once.
		bool owns_pool_task : 1;
		LocalVector<ChangedConnection> changed_connections;

		LoadTask() :
				waited_on(false), wake_pending(true), progress_busy(false), use_sub_threads(false), owns_pool_task(false) {}
	};

	typedef void (*ResourceLoadedCallback)(Ref<Resource> p_resource, const String &p_path);
	typedef void (*ResourceLoadErrorNotify)(const String &p_text);
	typedef void (*DependencyErrorNotify)(const String &p_loading, const String &p_which, const String &p_type);
	typedef Error (*ResourceLoaderImport)(const String &p_path);

private:
	static Ref<ResourceFormatLoader> loader[MAX_LOADERS];
	static int loader_count;

	static LoadMutex thread_load_mutex;
	static HashMap<String, LoadTask> thread_load_tasks;
	static HashMap<String, LoadToken *> user_load_tokens;
	static bool cleaning_tasks;
	// Pool tasks whose token died inside their own run: the pool still wants them waited for.
	static LocalVector<WorkerThreadPool::TaskID> unclaimed_pool_tasks;

	static HashMap<String, Vector<String>> translation_remaps;

	static thread_local Vector<String> load_paths_stack;
	static thread_local HashMap<int, HashMap<String, Ref<Resource>>> res_ref_overrides;
	static thread_local LoadTask *curr_load_task;
	static thread_local bool import_thread;

	static ResourceLoadedCallback _loaded_callback;

	static String _validate_local_path(const String &p_path);
	static void _run_load_task(void *p_userdata);
	static Ref<Resource> _load_complete_inner(LoadToken &p_load_token, Error *r_error, MutexLock<LoadMutex> &p_thread_load_lock);
	static float _dependency_get_progress(const String &p_path);
	static bool _ensure_load_progress();
	// Attaches a script request to a token (one reference held for it).
	static void _attach_request(LoadToken *p_token, const String &p_path);
	// Waits for a pool task with this thread's load nesting set aside, as a wait may run other loads.
	static Error _wait_for_pool_task(WorkerThreadPool::TaskID p_id);
	// Waits for the pool tasks whose tokens died inside them, once they are done; with p_all, for
	// every one of them. Called without the mutex.
	static void _reclaim_pool_tasks(bool p_all);
	// Gives back the token reference a task run holds; frees a token nobody else holds.
	static void _release_run_reference(LoadToken *p_token);
	static bool _is_ignoring(ResourceFormatLoader::CacheMode p_mode) { return p_mode == ResourceFormatLoader::CACHE_MODE_IGNORE || p_mode == ResourceFormatLoader::CACHE_MODE_IGNORE_DEEP; }
	static bool _is_replacing(ResourceFormatLoader::CacheMode p_mode) { return p_mode == ResourceFormatLoader::CACHE_MODE_REPLACE || p_mode == ResourceFormatLoader::CACHE_MODE_REPLACE_DEEP; }

	friend class ResourceLoaderTestAccess;
	friend LoadMutex &_get_res_loader_mutex();

public:
	// Depth of _load calls on this thread; Resource reads it to route "changed" off worker threads.
	static thread_local int load_nesting;
	// Resources loaded through a translation remap, reloaded when the locale changes. Guarded by
	// ResourceCache::lock.
	static SelfList<Resource>::List remapped_list;

	static bool timestamp_on_load;
	static bool abort_on_missing_resource;
	static bool create_missing_resources_if_class_unavailable;
	static ResourceLoadErrorNotify err_notify;
	static DependencyErrorNotify dep_err_notify;
	static ResourceLoaderImport import;

	// --- Registry ---

	static void add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front = false);
	static void remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader);
	static void get_recognized_extensions_for_type(const String &p_type, List<String> *r_extensions);
	static int get_loader_count() { return loader_count; }

	static bool exists(const String &p_path, const String &p_type_hint = String());
	static void get_dependencies(const String &p_path, List<String> *r_dependencies, bool p_add_types = false);
	static Error rename_dependencies(const String &p_path, const HashMap<String, String> &p_map);
	static void get_classes_used(const String &p_path, HashSet<StringName> *r_classes);
	static String get_resource_type(const String &p_path);
	static String get_resource_script_class(const String &p_path);
	static ResourceUID::ID get_resource_uid(const String &p_path);
	static bool should_create_uid_file(const String &p_path);
	static bool is_import_valid(const String &p_path);
	static bool is_imported(const String &p_path);
	static String get_import_group_file(const String &p_path);

	// Loaders written as global script classes.
	static bool add_custom_resource_format_loader(const String &p_script_path);
	static void add_custom_loaders();
	static void remove_custom_loaders();

	static void set_load_callback(ResourceLoadedCallback p_callback) { _loaded_callback = p_callback; }
	static void set_create_missing_resources_if_class_unavailable(bool p_enable) { create_missing_resources_if_class_unavailable = p_enable; }
	static void set_timestamp_on_load(bool p_timestamp) { timestamp_on_load = p_timestamp; }
	static bool get_timestamp_on_load() { return timestamp_on_load; }
	static void set_abort_on_missing_resources(bool p_abort) { abort_on_missing_resource = p_abort; }
	static bool get_abort_on_missing_resources() { return abort_on_missing_resource; }
	static void set_error_notify_func(ResourceLoadErrorNotify p_err_notify) { err_notify = p_err_notify; }
	static void set_dependency_error_notify_func(DependencyErrorNotify p_err_notify) { dep_err_notify = p_err_notify; }
	// Calls the dependency hook at once on the main thread, else through the main message queue.
	static void notify_dependency_error(const String &p_path, const String &p_dependency, const String &p_type);

	static void initialize() {}
	static void finalize() {}

	// --- Loads ---

	static Ref<Resource> load(const String &p_path, const String &p_type_hint = String(), ResourceFormatLoader::CacheMode p_cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE, Error *r_error = nullptr);
	// Starts or joins the load of a path; null when the path is unusable.
	static Ref<LoadToken> _load_start(const String &p_path, const String &p_type_hint, LoadThreadMode p_thread_mode, ResourceFormatLoader::CacheMode p_cache_mode, bool p_for_user = false);
	// Waits for a token's load and gives its result.
	static Ref<Resource> _load_complete(LoadToken &p_load_token, Error *r_error);
	// The loader loop: the registered loaders in order until one gives a resource.
	static Ref<Resource> _load(const String &p_path, const String &p_original_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error, bool p_use_sub_threads, float *r_progress);

	static void clear_thread_load_tasks();
	static bool is_cleaning_tasks();
	static void set_is_import_thread(bool p_import_thread) { import_thread = p_import_thread; }
	// True while this worker thread runs a load task: Resource then hands its "changed"
	// connections and emissions to the relay below instead of its own signal.
	static bool is_relaying_changes();

	// --- Threaded requests ---

	static Error load_threaded_request(const String &p_path, const String &p_type_hint = String(), bool p_use_sub_threads = false, ResourceFormatLoader::CacheMode p_cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE);
	static ThreadLoadStatus load_threaded_get_status(const String &p_path, float *r_progress = nullptr);
	static Ref<Resource> load_threaded_get(const String &p_path, Error *r_error = nullptr);

	static void resource_changed_connect(Resource *p_source, const Callable &p_callable, uint32_t p_flags);
	static void resource_changed_disconnect(Resource *p_source, const Callable &p_callable);
	static void resource_changed_emit(Resource *p_source);

	static Ref<Resource> ensure_resource_ref_override_for_outer_load(const String &p_path, const String &p_res_type);
	static Ref<Resource> get_resource_ref_override(const String &p_path);

	// --- Remaps ---

	static String _path_remap(const String &p_path, bool *r_translation_remapped = nullptr);
	static String path_remap(const String &p_path) { return _path_remap(p_path); }
	static String import_remap(const String &p_path);
	static void load_translation_remaps();
	static void clear_translation_remaps();
	static void reload_translation_remaps();
	// What can be loaded from a folder: side files fold into the file they belong to, folders end in "/".
	static Vector<String> list_directory(const String &p_directory);
};

// The mutex of the load tasks, for code that must hold it around its own calls into the loader.
ResourceLoader::LoadMutex &_get_res_loader_mutex();
