// ResourceLoader: load tasks and their tokens, the loader loop, the waits between loads and the teardown.
#include "core/io/resource_loader.h"

#include "core/io/file_access.h"
#include "core/io/resource_loader_calls.h"
#include "core/object/message_queue.h"
#include "core/os/os.h"
#include "core/os/semaphore.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"

#include <thread>

ResourceLoader::LoadMutex ResourceLoader::thread_load_mutex;
HashMap<String, ResourceLoader::LoadTask> ResourceLoader::thread_load_tasks;
HashMap<String, ResourceLoader::LoadToken *> ResourceLoader::user_load_tokens;
bool ResourceLoader::cleaning_tasks = false;
LocalVector<WorkerThreadPool::TaskID> ResourceLoader::unclaimed_pool_tasks;

thread_local int ResourceLoader::load_nesting = 0;
thread_local Vector<String> ResourceLoader::load_paths_stack;
thread_local HashMap<int, HashMap<String, Ref<Resource>>> ResourceLoader::res_ref_overrides;
thread_local ResourceLoader::LoadTask *ResourceLoader::curr_load_task = nullptr;
thread_local bool ResourceLoader::import_thread = false;

ResourceLoader::LoadMutex &_get_res_loader_mutex() {
	return ResourceLoader::thread_load_mutex;
}

namespace {

// The pool task the calling thread runs, or the invalid id (also when there is no pool).
WorkerThreadPool::TaskID caller_pool_task() {
	const WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	return pool ? pool->get_caller_task_id() : WorkerThreadPool::TaskID(WorkerThreadPool::INVALID_TASK_ID);
}

} // namespace

// --- Tokens ---

ResourceLoader::LoadToken::~LoadToken() {
	clear();
}

WorkerThreadPool::TaskID ResourceLoader::LoadToken::_clear_locked() {
	WorkerThreadPool::TaskID to_await = 0;
	if (private_task) {
		memdelete(private_task);
		private_task = nullptr;
	} else if (!local_path.is_empty()) {
		// Shutdown may have emptied the table already.
		if (const LoadTask *task = thread_load_tasks.getptr(local_path)) {
			if (task->owns_pool_task && !task->waited_on) {
				to_await = task->pool_task_id;
			}
			thread_load_tasks.erase(local_path);
		}
	}
	local_path = String();
	return to_await;
}

void ResourceLoader::LoadToken::clear() {
	WorkerThreadPool::TaskID to_await;
	{
		MutexLock lock(thread_load_mutex);
		to_await = _clear_locked();
	}
	if (to_await == 0) {
		return;
	}
	// The pool keeps a record of every task until someone waits for it. A token that dies inside
	// its own task, or on a pool thread that may not wait for an older task, leaves the wait to
	// a later caller.
	if (caller_pool_task() == to_await || _wait_for_pool_task(to_await) == ERR_BUSY) {
		MutexLock lock(thread_load_mutex);
		unclaimed_pool_tasks.push_back(to_await);
	}
}

Error ResourceLoader::_wait_for_pool_task(WorkerThreadPool::TaskID p_id) {
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	ERR_FAIL_NULL_V(pool, ERR_UNAVAILABLE);
	// The waiting thread may run other loads meanwhile: they start from a clean nesting.
	const int saved_nesting = load_nesting;
	Vector<String> saved_stack = load_paths_stack;
	HashMap<int, HashMap<String, Ref<Resource>>> saved_overrides = res_ref_overrides;
	load_nesting = 0;
	load_paths_stack.clear();
	res_ref_overrides.clear();
	const Error err = pool->wait_for_task_completion(p_id);
	load_nesting = saved_nesting;
	load_paths_stack = saved_stack;
	res_ref_overrides = saved_overrides;
	return err;
}

void ResourceLoader::_reclaim_pool_tasks(bool p_all) {
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	if (!pool) {
		return;
	}
	LocalVector<WorkerThreadPool::TaskID> to_wait;
	{
		MutexLock lock(thread_load_mutex);
		if (unclaimed_pool_tasks.is_empty()) {
			return;
		}
		LocalVector<WorkerThreadPool::TaskID> kept;
		for (const WorkerThreadPool::TaskID id : unclaimed_pool_tasks) {
			// A finished task is released at once, from any thread.
			if (p_all || pool->is_task_completed(id)) {
				to_wait.push_back(id);
			} else {
				kept.push_back(id);
			}
		}
		unclaimed_pool_tasks = kept;
	}
	for (const WorkerThreadPool::TaskID id : to_wait) {
		pool->wait_for_task_completion(id);
	}
}

void ResourceLoader::_release_run_reference(LoadToken *p_token) {
	// The run's own reference may be the last one when every holder let go meanwhile. The run is
	// over, so the token (and with it the task) can go now instead of being left behind.
	if (p_token->unreference()) {
		memdelete(p_token);
	}
}

// --- Starting and running ---

Ref<Resource> ResourceLoader::load(const String &p_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error) {
	if (r_error) {
		*r_error = OK;
	}
	// Inside a pool task the load becomes a pool task of its own, which this one then waits for.
	const LoadThreadMode thread_mode = caller_pool_task() != WorkerThreadPool::INVALID_TASK_ID ? LOAD_THREAD_POOL : LOAD_THREAD_CALLER;
	const Ref<LoadToken> load_token = _load_start(p_path, p_type_hint, thread_mode, p_cache_mode);
	if (load_token.is_null()) {
		if (r_error) {
			*r_error = FAILED;
		}
		return Ref<Resource>();
	}
	// Declared after the token, so the lock is given back before the token may die.
	MutexLock lock(thread_load_mutex);
	return _load_complete_inner(*load_token.ptr(), r_error, lock);
}

void ResourceLoader::_attach_request(LoadToken *p_token, const String &p_path) {
	p_token->reference();
	user_load_tokens[p_path] = p_token;
	if (p_token->request_count > 0) {
		// The same load requested under another spelling of its path: one more request to
		// collect, under either spelling, before the token's entries go.
		p_token->request_count++;
		return;
	}
	p_token->request_path = p_path;
	p_token->request_count = 1;
}

Ref<ResourceLoader::LoadToken> ResourceLoader::_load_start(const String &p_path, const String &p_type_hint, LoadThreadMode p_thread_mode, ResourceFormatLoader::CacheMode p_cache_mode, bool p_for_user) {
	const String local_path = _validate_local_path(p_path);
	ERR_FAIL_COND_V(local_path.is_empty(), Ref<ResourceLoader::LoadToken>());

	_reclaim_pool_tasks(false);

	const bool ignoring = _is_ignoring(p_cache_mode);
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	// Without a pool every load runs where it is asked for.
	if (!pool) {
		p_thread_mode = LOAD_THREAD_CALLER;
	}

	Ref<LoadToken> load_token;
	LoadTask *run_here = nullptr;
	WorkerThreadPool::TaskID dying_task_to_await = 0;
	{
		MutexLock lock(thread_load_mutex);

		if (p_for_user) {
			if (LoadToken **requested = user_load_tokens.getptr(p_path)) {
				print_verbose("load_threaded_request(): Another threaded load for resource path '" + p_path + "' has been initiated. Not an error.");
				(*requested)->request_count++;
				return Ref<LoadToken>(*requested);
			}
		}

		if (!ignoring) {
			if (LoadTask *existing = thread_load_tasks.getptr(local_path)) {
				Ref<LoadToken> joined(existing->token);
				if (joined.is_valid()) {
					if (p_for_user) {
						_attach_request(joined.ptr(), p_path);
					}
					return joined;
				}
				// The token is dying on another thread: its task goes now, and a new load starts.
				dying_task_to_await = existing->token->_clear_locked();
			}
		}

		load_token.instantiate();
		load_token->local_path = local_path;
		if (p_for_user) {
			_attach_request(load_token.ptr(), p_path);
		}

		LoadTask new_task;
		new_task.token = load_token.ptr();
		new_task.local_path = local_path;
		new_task.type_hint = p_type_hint;
		new_task.cache_mode = p_cache_mode;
		new_task.use_sub_threads = p_thread_mode == LOAD_THREAD_POOL_SPREAD;

		const Ref<Resource> cached = p_cache_mode == ResourceFormatLoader::CACHE_MODE_REUSE ? ResourceCache::get_ref(local_path) : Ref<Resource>();
		if (cached.is_valid()) {
			// Already loaded: the task is born finished and no loader runs.
			new_task.resource = cached;
			new_task.status = THREAD_LOAD_LOADED;
			new_task.progress = 1.0f;
			new_task.wake_pending = false;
			thread_load_tasks[local_path] = new_task;
		} else {
			LoadTask *task;
			if (ignoring && thread_load_tasks.has(local_path)) {
				load_token->private_task = memnew(LoadTask(new_task));
				task = load_token->private_task;
			} else {
				thread_load_tasks[local_path] = new_task;
				task = thread_load_tasks.getptr(local_path);
			}

			// The run holds the token until it ends, whoever else lets go meanwhile.
			load_token->reference();

			if (p_thread_mode == LOAD_THREAD_CALLER) {
				const WorkerThreadPool::TaskID caller_task = caller_pool_task();
				if (caller_task != WorkerThreadPool::INVALID_TASK_ID) {
					// A dependency loaded inline in a pool task shares that task's id.
					task->pool_task_id = caller_task;
				} else {
					task->caller_thread_id = Thread::get_caller_id();
				}
				run_here = task;
			} else {
				task->pool_task_id = pool->add_native_task(&ResourceLoader::_run_load_task, task);
				task->owns_pool_task = true;
			}
		}
	}

	if (dying_task_to_await && caller_pool_task() != dying_task_to_await && _wait_for_pool_task(dying_task_to_await) == ERR_BUSY) {
		MutexLock lock(thread_load_mutex);
		unclaimed_pool_tasks.push_back(dying_task_to_await);
	}
	if (run_here) {
		_run_load_task(run_here);
	}
	return load_token;
}

void ResourceLoader::_run_load_task(void *p_userdata) {
	LoadTask &load_task = *(LoadTask *)p_userdata;
	LoadToken *token = load_task.token;

	bool cancelled = false;
	{
		MutexLock lock(thread_load_mutex);
		if (cleaning_tasks) {
			load_task.status = THREAD_LOAD_FAILED;
			cancelled = true;
		}
	}
	if (cancelled) {
		_release_run_reference(token);
		return;
	}

	LoadTask *previous_task = curr_load_task;
	curr_load_task = &load_task;

	// Deferred calls made by loaders on a worker thread run on that thread at the end of the task.
	CallQueue *own_queue = nullptr;
	if (load_nesting == 0 && !Thread::is_main_thread()) {
		if (MessageQueue::get_singleton() == MessageQueue::get_main_singleton()) {
			own_queue = memnew(CallQueue(nullptr, 8192, String()));
			MessageQueue::set_thread_singleton_override(own_queue);
		}
		set_current_thread_safe_for_nodes(true);
	}

	bool translated = false;
	const String remapped_path = _path_remap(load_task.local_path, &translated);
	Error load_error = OK;
	Ref<Resource> res = _load(remapped_path, remapped_path != load_task.local_path ? load_task.local_path : String(), load_task.type_hint, load_task.cache_mode, &load_error, load_task.use_sub_threads, &load_task.progress);

	CallQueue *queue = MessageQueue::get_singleton();
	if (queue && queue != MessageQueue::get_main_singleton()) {
		queue->flush();
	}

	// The result meets the cache before it is published, so that every waiter gets the object
	// that stays in the cache.
	const bool ignoring = _is_ignoring(load_task.cache_mode);
	const bool replacing = _is_replacing(load_task.cache_mode);
	Ref<Resource> result = res;
	if (res.is_valid()) {
		if (!ignoring) {
			MutexLock cache_lock(ResourceCache::lock);
			const Ref<Resource> old = ResourceCache::get_ref(load_task.local_path);
			if (old.is_valid() && old != res) {
				if (replacing) {
					old->copy_from(res);
				}
				// The object already cached stays the one handed out; in REUSE mode this happens
				// when two loads of one path ran at the same time.
				result = old;
			} else if (old.is_null()) {
				res->set_path(load_task.local_path, false);
			}
		} else {
			res->set_path_cache(load_task.local_path);
		}
		if (translated) {
			result->set_as_translation_remapped(true);
		}
		result->set_edited(false);
		if (timestamp_on_load) {
			result->set_file_modified_time(FileAccess::get_modified_time(remapped_path));
		}
	} else if (!ignoring) {
		// Another load may have cached the path meanwhile; its object counts as this load's.
		result = ResourceCache::get_ref(load_task.local_path);
	}

	{
		MutexLock lock(thread_load_mutex);
		load_task.resource = result;
		load_task.progress = 1.0f;
		load_task.error = load_error;
		load_task.status = (load_error == OK || (res.is_null() && result.is_valid())) ? THREAD_LOAD_LOADED : THREAD_LOAD_FAILED;
		if (load_task.wake_pending && load_task.wake_signal) {
			load_task.wake_signal->notify_all();
		}
		load_task.wake_pending = false;
	}

	if (result.is_valid() && _loaded_callback) {
		_loaded_callback(result, load_task.local_path);
	}

	if (own_queue && load_nesting == 0) {
		MessageQueue::set_thread_singleton_override(nullptr);
		memdelete(own_queue);
	}
	curr_load_task = previous_task;

	// Last: freeing the token removes the task this function ran.
	_release_run_reference(token);
}

Ref<Resource> ResourceLoader::_load(const String &p_path, const String &p_original_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error, bool p_use_sub_threads, float *r_progress) {
	const String original_path = p_original_path.is_empty() ? p_path : p_original_path;
	load_nesting++;
	if (!load_paths_stack.is_empty()) {
		MutexLock lock(thread_load_mutex);
		const String &parent_path = load_paths_stack[load_paths_stack.size() - 1];
		LoadTask *parent = thread_load_tasks.getptr(parent_path);
		if (parent && original_path != parent_path) {
			parent->dependency_paths.insert(original_path);
		}
	}
	load_paths_stack.push_back(original_path);
	print_verbose(vformat("Loading resource: %s", p_path));

	bool found = false;
	Ref<Resource> res;
	for (int i = 0; i < loader_count; i++) {
		if (!loader[i]->recognize_path(p_path, p_type_hint)) {
			continue;
		}
		found = true;
		res = loader[i]->load(p_path, original_path, r_error, p_use_sub_threads, r_progress, p_cache_mode);
		if (res.is_valid()) {
			break;
		}
	}

	load_paths_stack.remove_at(load_paths_stack.size() - 1);
	res_ref_overrides.erase(load_nesting);
	load_nesting--;

	if (res.is_valid()) {
		return res;
	}

	print_verbose(vformat("Failed loading resource: %s", p_path));
	// provisional: in the editor, a source file the import loader has an importer for
	// (ResourceFormatImporter::get_importer_by_file) fails here with ERR_FILE_NOT_FOUND as an
	// asset not imported yet, once the import loader exists.
	ERR_FAIL_COND_V_MSG(found, Ref<Resource>(), vformat("Failed loading resource: %s.", p_path));

	const String expected = p_type_hint.is_empty() ? String("unknown") : p_type_hint;
	const Ref<FileAccess> resources = FileAccess::create(FileAccess::ACCESS_RESOURCES);
	if (resources.is_null() || !resources->file_exists(p_path)) {
		if (r_error) {
			*r_error = ERR_FILE_NOT_FOUND;
		}
		ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Resource file not found: %s (expected type: %s)", p_path, expected));
	}
	if (r_error) {
		*r_error = ERR_FILE_UNRECOGNIZED;
	}
	ERR_FAIL_V_MSG(Ref<Resource>(), vformat("No loader found for resource: %s (expected type: %s)", p_path, expected));
	return Ref<Resource>();
}

// --- Completing ---

Ref<Resource> ResourceLoader::_load_complete(LoadToken &p_load_token, Error *r_error) {
	MutexLock lock(thread_load_mutex);
	return _load_complete_inner(p_load_token, r_error, lock);
}

namespace {

struct SemaphorePost {
	Semaphore *semaphore = nullptr;
};

struct ConnectCall {
	Ref<Resource> source;
	Callable callable;
	uint32_t flags = 0;
};

} // namespace

Ref<Resource> ResourceLoader::_load_complete_inner(LoadToken &p_load_token, Error *r_error, MutexLock<LoadMutex> &p_thread_load_lock) {
	if (r_error) {
		*r_error = OK;
	}

	LoadTask *load_task_ptr = p_load_token.private_task;
	if (!load_task_ptr) {
		load_task_ptr = thread_load_tasks.getptr(p_load_token.local_path);
		if (!load_task_ptr) {
			if (r_error) {
				*r_error = ERR_BUG;
			}
			ERR_FAIL_V_MSG(Ref<Resource>(), "Bug in ResourceLoader logic, please report.");
		}
	}
	LoadTask &load_task = *load_task_ptr;

	if (load_task.status == THREAD_LOAD_IN_PROGRESS) {
		const WorkerThreadPool::TaskID caller_task = caller_pool_task();
		if ((load_task.pool_task_id != 0 && load_task.pool_task_id == caller_task) || (load_task.caller_thread_id != 0 && load_task.caller_thread_id == Thread::get_caller_id())) {
			// This very thread runs the awaited load further out: a cycle.
			if (r_error) {
				*r_error = ERR_BUSY;
			}
			return Ref<Resource>();
		}

		if (load_task.pool_task_id != 0) {
			const WorkerThreadPool::TaskID awaited = load_task.pool_task_id;
			p_thread_load_lock.temp_unlock();
			const Error wait_error = _wait_for_pool_task(awaited);
			if (wait_error == ERR_BUSY) {
				// The pool refuses to let this task wait for an older one: load here as well. The
				// cache handling makes both runs end with the same object.
				load_task.token->reference();
				_run_load_task(&load_task);
			}
			p_thread_load_lock.temp_relock();
			if (wait_error != ERR_BUSY) {
				// The pool released its record: no one may wait for that id again.
				load_task.waited_on = true;
				for (KeyValue<String, LoadTask> &E : thread_load_tasks) {
					if (E.value.pool_task_id == awaited) {
						E.value.waited_on = true;
					}
				}
			}
		} else if (load_task.wake_pending) {
			if (!load_task.wake_signal) {
				load_task.wake_signal = memnew(std::condition_variable);
			}
			load_task.waiter_count++;
			while (load_task.wake_pending) {
				p_thread_load_lock.wait(*load_task.wake_signal);
			}
			load_task.waiter_count--;
			if (load_task.waiter_count == 0) {
				memdelete(load_task.wake_signal);
				load_task.wake_signal = nullptr;
			}
		}
	}

	if (!p_load_token.private_task && cleaning_tasks) {
		load_task.resource = Ref<Resource>();
		load_task.error = FAILED;
	}

	const Ref<Resource> resource = load_task.resource;
	if (r_error) {
		*r_error = load_task.error;
	}

	if (resource.is_valid() && !load_task.changed_connections.is_empty()) {
		// The connections are handed over once, to whoever completes the load first.
		LocalVector<ChangedConnection> connections;
		connections = load_task.changed_connections;
		load_task.changed_connections.clear();
		if (curr_load_task) {
			// The outer load hands them on when it completes.
			for (const ChangedConnection &connection : connections) {
				curr_load_task->changed_connections.push_back(connection);
			}
		} else {
			p_thread_load_lock.temp_unlock();
			if (Thread::is_main_thread()) {
				for (const ChangedConnection &connection : connections) {
					if (connection.callable.is_valid()) {
						connection.source->connect_changed(connection.callable, connection.flags);
					}
				}
			} else if (MessageQueue::get_main_singleton()) {
				for (const ChangedConnection &connection : connections) {
					if (connection.callable.is_valid()) {
						const ConnectCall call{ Ref<Resource>(connection.source), connection.callable, connection.flags };
						loader_push_main_call<ConnectCall>([](ConnectCall &c) { c.source->connect_changed(c.callable, c.flags); }, memnew(ConnectCall(call)));
					}
				}
				if (!import_thread) {
					// The connections must exist when the result is returned: wait for the main
					// thread to reach them.
					Semaphore done;
					const SemaphorePost post{ &done };
					loader_push_main_call<SemaphorePost>([](SemaphorePost &p) { p.semaphore->post(); }, memnew(SemaphorePost(post)));
					done.wait();
				}
			}
			p_thread_load_lock.temp_relock();
		}
	}

	return resource;
}

// --- Teardown ---

void ResourceLoader::clear_thread_load_tasks() {
	LocalVector<WorkerThreadPool::TaskID> to_await;
	LocalVector<LoadToken *> dead_tokens;
	{
		MutexLock lock(thread_load_mutex);
		cleaning_tasks = true;

		while (true) {
			bool none_running = true;
			for (KeyValue<String, LoadTask> &E : thread_load_tasks) {
				if (E.value.status == THREAD_LOAD_IN_PROGRESS) {
					if (E.value.wake_pending && E.value.wake_signal) {
						E.value.wake_signal->notify_all();
					}
					E.value.wake_pending = false;
					none_running = false;
				}
			}
			if (none_running) {
				break;
			}
			lock.temp_unlock();
			if (const OS *os = OS::get_singleton()) {
				os->delay_usec(1000);
			} else {
				std::this_thread::yield();
			}
			lock.temp_relock();
		}

		for (KeyValue<String, LoadToken *> &E : user_load_tokens) {
			LoadToken *token = E.value;
			token->request_path = String();
			token->request_count = 0;
			// A token only the request held is freed below, once the lock is given back.
			if (token->unreference()) {
				dead_tokens.push_back(token);
			}
		}
		user_load_tokens.clear();

		// The pool wants each of its tasks waited for once; the table forgets them here.
		for (KeyValue<String, LoadTask> &E : thread_load_tasks) {
			if (E.value.owns_pool_task && !E.value.waited_on) {
				to_await.push_back(E.value.pool_task_id);
			}
		}
		thread_load_tasks.clear();
		cleaning_tasks = false;
	}

	for (const WorkerThreadPool::TaskID id : to_await) {
		_wait_for_pool_task(id);
	}
	_reclaim_pool_tasks(true);
	for (LoadToken *token : dead_tokens) {
		memdelete(token);
	}
}

bool ResourceLoader::is_cleaning_tasks() {
	MutexLock lock(thread_load_mutex);
	return cleaning_tasks;
}
