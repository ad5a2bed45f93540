// ResourceLoader: threaded requests with their progress, the "changed" relay and resource overrides for outer loads.
#include "core/io/resource_loader.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

#include <thread>

// --- Requests ---

Error ResourceLoader::load_threaded_request(const String &p_path, const String &p_type_hint, bool p_use_sub_threads, ResourceFormatLoader::CacheMode p_cache_mode) {
	const Ref<LoadToken> token = _load_start(p_path, p_type_hint, p_use_sub_threads ? LOAD_THREAD_POOL_SPREAD : LOAD_THREAD_POOL, p_cache_mode, true);
	// The request's own reference keeps the token once this one goes.
	return token.is_valid() ? OK : FAILED;
}

float ResourceLoader::_dependency_get_progress(const String &p_path) {
	LoadTask *task = thread_load_tasks.getptr(p_path);
	if (!task) {
		// A load that is gone counts as complete.
		return 1.0f;
	}
	if (task->progress_busy) {
		// Already being summed further up: the dependencies form a cycle.
		return task->best_progress;
	}
	task->progress_busy = true;
	float current;
	if (task->dependency_paths.is_empty()) {
		current = task->progress;
	} else {
		float dependencies = 0.0f;
		for (const String &dependency : task->dependency_paths) {
			dependencies += _dependency_get_progress(dependency);
		}
		current = dependencies / task->dependency_paths.size() * 0.5f + task->progress * 0.5f;
	}
	// The table may have grown meanwhile; look the task up again.
	task = thread_load_tasks.getptr(p_path);
	task->best_progress = MAX(task->best_progress, current);
	task->progress_busy = false;
	return task->best_progress;
}

bool ResourceLoader::_ensure_load_progress() {
	// provisional: unless rendering runs on a thread of its own, RenderingServer::sync() runs the
	// renderer's pending work here and the answer is true, once the rendering server exists.
	// Until then there is nothing to drive, and the blocking wait finishes the load.
	return false;
}

ResourceLoader::ThreadLoadStatus ResourceLoader::load_threaded_get_status(const String &p_path, float *r_progress) {
	bool ensure_progress = false;
	ThreadLoadStatus status;
	{
		MutexLock lock(thread_load_mutex);
		LoadToken **requested = user_load_tokens.getptr(p_path);
		if (!requested) {
			print_verbose("load_threaded_get_status(): No threaded load for resource path '" + p_path + "' has been initiated or its result has already been collected.");
			return THREAD_LOAD_INVALID_RESOURCE;
		}

		const String local_path = _validate_local_path(p_path);
		const LoadTask *task = (*requested)->private_task;
		if (!task) {
			task = thread_load_tasks.getptr(local_path);
		}
		ERR_FAIL_COND_V_MSG(!task, THREAD_LOAD_INVALID_RESOURCE, "Bug in ResourceLoader logic, please report.");

		status = task->status;
		if (r_progress) {
			*r_progress = _dependency_get_progress(local_path);
		}

		const Engine *engine = Engine::get_singleton();
		if (status == THREAD_LOAD_IN_PROGRESS && Thread::is_main_thread() && engine) {
			// The second poll within one frame means the caller spins: help the load along.
			LoadTask *polled = (*requested)->private_task ? (*requested)->private_task : thread_load_tasks.getptr(local_path);
			const uint64_t frame = engine->get_process_frames();
			if (frame == polled->last_polled_frame) {
				ensure_progress = true;
			} else {
				polled->last_polled_frame = frame;
			}
		}
	}
	if (ensure_progress) {
		_ensure_load_progress();
	}
	return status;
}

Ref<Resource> ResourceLoader::load_threaded_get(const String &p_path, Error *r_error) {
	if (r_error) {
		*r_error = OK;
	}

	// Keeps the token alive past the lock, so that the last release never frees it (and waits
	// for its pool task) with the lock held.
	Ref<LoadToken> keep;
	MutexLock lock(thread_load_mutex);
	LoadToken **requested = user_load_tokens.getptr(p_path);
	if (!requested) {
		print_verbose("load_threaded_get(): No threaded load for resource path '" + p_path + "' has been initiated or its result has already been collected.");
		if (r_error) {
			*r_error = ERR_INVALID_PARAMETER;
		}
		return Ref<Resource>();
	}
	LoadToken *token = *requested;
	keep = Ref<LoadToken>(token);

	if (Thread::is_main_thread() && !token->local_path.is_empty()) {
		const LoadTask *task = token->private_task ? token->private_task : thread_load_tasks.getptr(token->local_path);
		if (!task) {
			print_error("Bug in ResourceLoader logic, please report.");
			if (r_error) {
				*r_error = ERR_BUG;
			}
			return Ref<Resource>();
		}
		while (task->status == THREAD_LOAD_IN_PROGRESS) {
			lock.temp_unlock();
			const bool progressed = _ensure_load_progress();
			if (const OS *os = OS::get_singleton()) {
				os->delay_usec(1000);
			} else {
				std::this_thread::yield();
			}
			lock.temp_relock();
			if (!progressed) {
				break;
			}
		}
	}

	const Ref<Resource> res = _load_complete_inner(*token, r_error, lock);

	token->request_count--;
	if (token->request_count == 0) {
		token->request_path = String();
		// Every spelling it was requested under goes, each with the reference it held; `keep`
		// still holds one, so none of these is the last.
		LocalVector<String> paths;
		for (const KeyValue<String, LoadToken *> &E : user_load_tokens) {
			if (E.value == token) {
				paths.push_back(E.key);
			}
		}
		for (const String &path : paths) {
			user_load_tokens.erase(path);
			token->unreference();
		}
	}
	return res;
}

// --- Changed-signal relay ---

bool ResourceLoader::is_relaying_changes() {
	return load_nesting > 0 && curr_load_task && !Thread::is_main_thread();
}

void ResourceLoader::resource_changed_connect(Resource *p_source, const Callable &p_callable, uint32_t p_flags) {
	MutexLock lock(thread_load_mutex);
	ERR_FAIL_NULL(curr_load_task);
	for (const ChangedConnection &connection : curr_load_task->changed_connections) {
		if (connection.source == p_source && connection.callable == p_callable) {
			return;
		}
	}
	ChangedConnection connection;
	connection.source = p_source;
	connection.callable = p_callable;
	connection.flags = p_flags;
	curr_load_task->changed_connections.push_back(connection);
}

void ResourceLoader::resource_changed_disconnect(Resource *p_source, const Callable &p_callable) {
	MutexLock lock(thread_load_mutex);
	ERR_FAIL_NULL(curr_load_task);
	LocalVector<ChangedConnection> &connections = curr_load_task->changed_connections;
	for (uint32_t i = 0; i < connections.size(); i++) {
		if (connections[i].source == p_source && connections[i].callable == p_callable) {
			connections.remove_at_unordered(i);
			return;
		}
	}
}

void ResourceLoader::resource_changed_emit(Resource *p_source) {
	MutexLock lock(thread_load_mutex);
	ERR_FAIL_NULL(curr_load_task);
	for (const ChangedConnection &connection : curr_load_task->changed_connections) {
		if (connection.source == p_source) {
			Variant ret;
			Callable::CallError error;
			connection.callable.callp(nullptr, 0, ret, error);
		}
	}
}

// --- Overrides for outer loads ---

Ref<Resource> ResourceLoader::ensure_resource_ref_override_for_outer_load(const String &p_path, const String &p_res_type) {
	ERR_FAIL_COND_V(load_nesting == 0, Ref<Resource>());

	const String local_path = _validate_local_path(p_path);
	HashMap<String, Ref<Resource>> &overrides = res_ref_overrides[load_nesting - 1];
	if (const Ref<Resource> *existing = overrides.getptr(local_path)) {
		return *existing;
	}

	Object *obj = ClassDB::instantiate(p_res_type);
	ERR_FAIL_NULL_V(obj, Ref<Resource>());
	Ref<Resource> res(dynamic_cast<Resource *>(obj));
	if (res.is_null()) {
		memdelete(obj);
		ERR_FAIL_V(Ref<Resource>());
	}
	overrides[local_path] = res;
	return res;
}

Ref<Resource> ResourceLoader::get_resource_ref_override(const String &p_path) {
	const HashMap<String, Ref<Resource>> *overrides = res_ref_overrides.getptr(load_nesting);
	if (!overrides) {
		return Ref<Resource>();
	}
	const Ref<Resource> *res = overrides->getptr(p_path);
	return res ? *res : Ref<Resource>();
}
