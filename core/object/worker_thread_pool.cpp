// WorkerThreadPool: posting, waking, the threads' loop, waits, group tasks and shutdown.
#include "core/object/worker_thread_pool.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"

#include <thread>

WorkerThreadPool::Task *const WorkerThreadPool::ThreadData::YIELDING = (Task *)1;

WorkerThreadPool *WorkerThreadPool::singleton = nullptr;
HashMap<StringName, WorkerThreadPool *> WorkerThreadPool::named_pools;
BinaryMutex WorkerThreadPool::named_pools_mutex;
thread_local WorkerThreadPool::UnlockableSlot WorkerThreadPool::unlockable_locks[2];
thread_local WorkerThreadPool::ThreadData *WorkerThreadPool::current_thread = nullptr;

// --- Threads ---

void WorkerThreadPool::_start_thread() {
	ThreadData *record = memnew(ThreadData);
	record->index = threads.size();
	record->owner_pool = this;
	threads.push_back(record);
	record->thread.start(&WorkerThreadPool::_thread_function, record);
}

void WorkerThreadPool::init(int p_thread_count, float p_low_priority_task_ratio) {
	MutexLock lock(pool_mutex);
	if (threads.size() > 0) {
		// A report captures script backtraces under the languages lock: never report holding ours.
		lock.temp_unlock();
		ERR_FAIL_COND(threads.size() > 0);
		return;
	}
	runlevel = RUNLEVEL_ACTIVE;

	if (p_thread_count < 0) {
		p_thread_count = OS::get_singleton() ? OS::get_singleton()->get_default_worker_count() : (int)std::thread::hardware_concurrency();
	}
	const float share = p_thread_count * p_low_priority_task_ratio;
	if (share < 1.0f) {
		low_priority_limit = 1;
	} else {
		low_priority_limit = MIN((uint32_t)MAX(p_thread_count - 1, 1), (uint32_t)share);
	}
	print_verbose(vformat("WorkerThreadPool: %d threads, %d max low-priority.", p_thread_count, low_priority_limit));

	threads.reserve(p_thread_count);
	for (int i = 0; i < p_thread_count; i++) {
		_start_thread();
	}
}

int WorkerThreadPool::get_thread_count() const {
	MutexLock lock(pool_mutex);
	return (int)threads.size();
}

int WorkerThreadPool::get_thread_index() const {
	// Only the thread itself sets and reads its record: no lock, and no table that growth changes.
	const ThreadData *record = _get_caller_record();
	return record ? (int)record->index : -1;
}

void WorkerThreadPool::_thread_function(void *p_user) {
	ThreadData *record = (ThreadData *)p_user;
	WorkerThreadPool *pool = record->owner_pool;
	current_thread = record;
	Thread::set_name(vformat("WorkerThread %d", record->index));
	while (true) {
		Task *task = nullptr;
		{
			MutexLock lock(pool->pool_mutex);
			while (!task) {
				if (pool->_handle_runlevel(record, lock)) {
					current_thread = nullptr;
					return;
				}
				record->wake_pending = false;
				if (pool->run_queue.is_empty()) {
					record->wake_condition.wait(lock);
					continue;
				}
				task = pool->run_queue.first()->self();
				pool->run_queue.remove(&task->queue_link);
			}
		}
		pool->_process_task(task);
	}
}

bool WorkerThreadPool::_handle_runlevel(ThreadData *p_thread, MutexLock<BinaryMutex> &p_lock) {
	switch (runlevel) {
		case RUNLEVEL_ACTIVE:
			return false;
		case RUNLEVEL_DRAIN:
			if (!p_thread->drained && run_queue.is_empty() && low_priority_queue.is_empty()) {
				p_thread->drained = true;
				runlevel_count++;
				control_condition.notify_all();
			}
			return false;
		case RUNLEVEL_LEAVE_LANGUAGES:
			if (!p_thread->languages_exited) {
				// The languages take their own lock; never call them holding the pool's.
				p_lock.temp_unlock();
				ScriptServer::thread_exit();
				p_lock.temp_relock();
				p_thread->languages_exited = true;
				runlevel_count++;
				control_condition.notify_all();
			}
			return false;
		case RUNLEVEL_TERMINATE:
			return true;
	}
	return false;
}

void WorkerThreadPool::_switch_runlevel(Runlevel p_runlevel) {
	runlevel = p_runlevel;
	runlevel_count = 0;
	for (ThreadData *record : threads) {
		record->wake_condition.notify_one();
		record->wake_pending = true;
	}
	control_condition.notify_all();
}

// --- Posting and waking ---

WorkerThreadPool::TaskID WorkerThreadPool::_add_task(const Callable &p_callable, void (*p_func)(void *), void *p_userdata, BaseTemplateUserdata *p_template_userdata, bool p_high_priority, const String &p_description, bool p_pump) {
	MutexLock lock(pool_mutex);
	Task *task = task_store.alloc();
	task->id = next_id++;
	task->callable = p_callable;
	task->native_function = p_func;
	task->native_func_userdata = p_userdata;
	task->description = p_description;
	task->template_userdata = p_template_userdata;
	task->pump = p_pump;
	task_table.insert(task->id, task);

	if (p_pump) {
		pump_count++;
		// Pump tasks hold their thread for good: keep at least one thread for everything else.
		// Once terminating, no thread is added: finish joins the ones it saw.
		if (pump_count >= (int32_t)threads.size() && runlevel != RUNLEVEL_TERMINATE) {
			print_verbose(vformat("A greater number of dedicated threads were requested (%d) than threads available (%d). Please increase the number of available worker task threads. Recovering this session by spawning more worker task threads.", pump_count + 1, (int)threads.size()));
			_start_thread();
		}
	}

	const TaskID id = task->id;
	_post_tasks(&task, 1, p_high_priority, lock, p_pump);
	return id;
}

WorkerThreadPool::TaskID WorkerThreadPool::add_native_task(void (*p_func)(void *), void *p_userdata, bool p_high_priority, const String &p_description) {
	return _add_task(Callable(), p_func, p_userdata, nullptr, p_high_priority, p_description, false);
}

WorkerThreadPool::TaskID WorkerThreadPool::add_task(const Callable &p_action, bool p_high_priority, const String &p_description, bool p_pump) {
	return _add_task(p_action, nullptr, nullptr, nullptr, p_high_priority, p_description, p_pump);
}

WorkerThreadPool::TaskID WorkerThreadPool::add_task_bind(const Callable &p_action, bool p_high_priority, const String &p_description) {
	return _add_task(p_action, nullptr, nullptr, nullptr, p_high_priority, p_description, false);
}

void WorkerThreadPool::_post_tasks(Task **p_tasks, uint32_t p_count, bool p_high_priority, MutexLock<BinaryMutex> &p_lock, bool p_pump) {
	if (threads.is_empty() && !p_pump) {
		// Nothing could run them: the poster does, before it returns.
		p_lock.temp_unlock();
		for (uint32_t i = 0; i < p_count; i++) {
			_process_task(p_tasks[i]);
		}
		p_lock.temp_relock();
		return;
	}

	while (runlevel == RUNLEVEL_LEAVE_LANGUAGES) {
		control_condition.wait(p_lock);
	}

	const ThreadData *caller = _get_caller_record();
	uint32_t to_process = 0;
	uint32_t to_promote = 0;
	for (uint32_t i = 0; i < p_count; i++) {
		Task *task = p_tasks[i];
		task->low_priority = !p_high_priority;
		if (p_high_priority || low_priority_running < low_priority_limit) {
			run_queue.add_last(&task->queue_link);
			to_process++;
			if (!p_high_priority) {
				low_priority_running++;
			}
		} else {
			low_priority_queue.add_last(&task->queue_link);
			to_promote++;
		}
	}
	_notify_threads(caller, to_process, to_promote);
}

void WorkerThreadPool::_notify_threads(const ThreadData *p_current, uint32_t p_process_count, uint32_t p_promote_count) {
	const uint32_t count = threads.size();
	if (count == 0) {
		return;
	}
	auto wake = [p_current](ThreadData *p_record) {
		// The caller looks at the queues again anyway.
		if (p_record != p_current) {
			p_record->wake_condition.notify_one();
		}
		p_record->wake_pending = true;
	};

	for (uint32_t step = 0; step < count && (p_process_count || p_promote_count); step++) {
		ThreadData *record = threads[next_notify];
		next_notify = (next_notify + 1) % count;
		if (record->wake_pending) {
			continue;
		}
		if (record->running_task) {
			// A waiting low-priority task can lend its slot to a promoted one.
			if (p_promote_count && record->waiting_for && record->running_task->low_priority) {
				wake(record);
				p_promote_count--;
			}
		} else if (p_process_count) {
			wake(record);
			p_process_count--;
		}
	}

	for (uint32_t step = 0; step < count && p_process_count; step++) {
		ThreadData *record = threads[next_notify];
		next_notify = (next_notify + 1) % count;
		if (!record->wake_pending && record->waiting_for) {
			wake(record);
			p_process_count--;
		}
	}
}

bool WorkerThreadPool::_try_promote_low_priority_task() {
	if (low_priority_queue.is_empty()) {
		return false;
	}
	Task *task = low_priority_queue.first()->self();
	low_priority_queue.remove(&task->queue_link);
	run_queue.add_last(&task->queue_link);
	low_priority_running++;
	return true;
}

// --- Running ---

void WorkerThreadPool::_process_task(Task *p_task) {
	// A poster that is not one of our threads (the pool has none) has no record to keep books in.
	ThreadData *record = _get_caller_record();

	const bool safe_for_nodes = is_current_thread_safe_for_nodes();
	CallQueue *queue_override = MessageQueue::get_singleton() != MessageQueue::get_main_singleton() ? MessageQueue::get_singleton() : nullptr;
	set_current_thread_safe_for_nodes(false);
	MessageQueue::set_thread_singleton_override(nullptr);
	// The threads start before the languages exist; they enter at their first task instead.
	ScriptServer::thread_enter();

	Task *previous_task = nullptr;
	{
		MutexLock lock(pool_mutex);
		if (record) {
			p_task->running_thread = (int32_t)record->index;
			previous_task = record->running_task;
			record->running_task = p_task;
			record->runs_pump = p_task->pump;
			if (p_task->yield_over_pending) {
				record->yield_over = true;
			}
		}
	}
	// A group member's record is released before the end.
	const bool low_priority = p_task->low_priority;

	MutexLock lock(pool_mutex);
	lock.temp_unlock();
	if (p_task->group) {
		_run_group_member(p_task, lock);
	} else {
		if (p_task->native_function) {
			p_task->native_function(p_task->native_func_userdata);
		} else if (p_task->template_userdata) {
			p_task->template_userdata->invoke();
			memdelete(p_task->template_userdata);
			p_task->template_userdata = nullptr;
		} else {
			Variant ret;
			Callable::CallError ce;
			p_task->callable.callp(nullptr, 0, ret, ce);
		}
		lock.temp_relock();
		p_task->completed = true;
		p_task->running_thread = -1;
		for (uint32_t i = 0; i < p_task->user_waiters; i++) {
			p_task->completion_semaphore.post();
		}
		for (ThreadData *waiter : threads) {
			if (waiter->waiting_for == p_task) {
				waiter->wake_condition.notify_one();
				waiter->wake_pending = true;
			}
		}
	}

	if (record) {
		record->running_task = previous_task;
		// The thread goes back to the task below: a pump task there still holds the stack.
		record->runs_pump = previous_task && previous_task->pump;
	}
	if (low_priority) {
		low_priority_running--;
		if (_try_promote_low_priority_task() && previous_task) {
			// Inside a collaborative wait this thread does not look at the queue at once.
			_notify_threads(record, 1, 0);
		}
	}
	lock.temp_unlock();

	set_current_thread_safe_for_nodes(safe_for_nodes);
	MessageQueue::set_thread_singleton_override(queue_override);
}

void WorkerThreadPool::_run_group_member(Task *p_task, MutexLock<BinaryMutex> &p_lock) {
	Group *group = p_task->group;
	bool finished_group = false;
	while (true) {
		const uint32_t index = group->next_element.fetch_add(1);
		if (index >= group->element_count) {
			break;
		}
		if (p_task->native_group_function) {
			p_task->native_group_function(p_task->native_func_userdata, index);
		} else if (p_task->template_userdata) {
			p_task->template_userdata->invoke_element(index);
		} else {
			const Variant arg = (int64_t)index;
			const Variant *args[1] = { &arg };
			Variant ret;
			Callable::CallError ce;
			p_task->callable.callp(args, 1, ret, ce);
		}
		if (group->done_elements.fetch_add(1) + 1 == group->element_count) {
			finished_group = true;
		}
	}

	if (finished_group) {
		// Every element's call has returned: nobody uses the shared carrier any more.
		if (p_task->template_userdata) {
			memdelete(p_task->template_userdata);
		}
		group->completion_semaphore.post();
		group->completed = true;
	}

	// The members and the waiter are task_count + 1 users; the last one releases the record.
	const uint32_t users = group->task_count;
	const bool last_user = group->finished_users.fetch_add(1) == users;

	p_lock.temp_relock();
	if (last_user) {
		group_store.free(group);
	}
	task_store.free(p_task);
}

// --- Waiting ---

void WorkerThreadPool::_release_task(Task *p_task) {
	task_table.erase(p_task->id);
	task_store.free(p_task);
}

bool WorkerThreadPool::is_task_completed(TaskID p_task_id) const {
	MutexLock lock(pool_mutex);
	Task *const *task = task_table.getptr(p_task_id);
	if (!task) {
		lock.temp_unlock();
		ERR_FAIL_V_MSG(false, "Invalid Task ID");
	}
	return (*task)->completed;
}

Error WorkerThreadPool::wait_for_task_completion(TaskID p_task_id) {
	MutexLock lock(pool_mutex);
	Task **found = task_table.getptr(p_task_id);
	if (!found) {
		lock.temp_unlock();
		ERR_FAIL_V_MSG(ERR_INVALID_PARAMETER, "Invalid Task ID");
	}
	Task *task = *found;

	if (task->completed) {
		if (task->pool_waiters == 0 && task->user_waiters == 0) {
			_release_task(task);
		}
		return OK;
	}

	ThreadData *caller = _get_caller_record();
	if (caller) {
		// Waiting for the running task itself, or one added before it, could wait for a task
		// further down this very stack. A group member (id -1) may wait for any task.
		if (caller->running_task && p_task_id <= caller->running_task->id) {
			return ERR_BUSY;
		}
		task->pool_waiters++;
		lock.temp_unlock();
		_wait_collaboratively(caller, task);
		lock.temp_relock();
		task->pool_waiters--;
	} else {
		if (runlevel == RUNLEVEL_TERMINATE && task->running_thread == -1) {
			// No thread will ever start it; finish releases the record.
			return ERR_UNAVAILABLE;
		}
		task->user_waiters++;
		lock.temp_unlock();
		task->completion_semaphore.wait();
		lock.temp_relock();
		task->user_waiters--;
		// finish may be waiting for the waiters of tasks that never ran to leave.
		control_condition.notify_all();
	}

	// A collaborative wait returns early at termination, and finish wakes user waiters of tasks
	// that never ran: neither may pass for a completed task.
	const Error result = task->completed ? OK : ERR_UNAVAILABLE;
	if (task->pool_waiters == 0 && task->user_waiters == 0 && task_table.has(p_task_id)) {
		_release_task(task);
	}
	return result;
}

void WorkerThreadPool::_wait_collaboratively(ThreadData *p_caller, Task *p_task) {
	while (true) {
		Task *task_to_process = nullptr;
		bool relock_unlockables = false;
		{
			MutexLock lock(pool_mutex);
			const bool was_signaled = p_caller->wake_pending;
			p_caller->wake_pending = false;

			if (_handle_runlevel(p_caller, lock)) {
				return; // Terminating: the wait ends whether or not it is over.
			}

			bool is_over;
			if (p_task == ThreadData::YIELDING) {
				is_over = p_caller->yield_over;
				p_caller->yield_over = false;
			} else {
				is_over = p_task->completed;
			}

			if (is_over) {
				if (was_signaled) {
					// Woken for other work as well: hand it on.
					const uint32_t to_process = run_queue.is_empty() ? 0 : 1;
					const uint32_t to_promote = (!low_priority_queue.is_empty() && p_caller->running_task && p_caller->running_task->low_priority) ? 1 : 0;
					if (to_process || to_promote) {
						p_caller->wake_pending = true;
						_notify_threads(p_caller, to_process, to_promote);
					}
				}
				return;
			}

			if (p_caller->running_task && p_caller->running_task->low_priority && !low_priority_queue.is_empty()) {
				if (_try_promote_low_priority_task()) {
					_notify_threads(p_caller, 1, 0);
				}
			}

			if (!run_queue.is_empty()) {
				Task *first = run_queue.first()->self();
				// A stack that holds a pump task never starts another one.
				if ((p_task == ThreadData::YIELDING || p_caller->runs_pump) && first->pump) {
					_notify_threads(p_caller, 1, 0);
				} else {
					run_queue.remove(&first->queue_link);
					task_to_process = first;
				}
			}

			if (!task_to_process) {
				p_caller->waiting_for = p_task;
				if (this == singleton) {
					_unlock_unlockable_mutexes();
				}
				p_caller->wake_condition.wait(lock);
				p_caller->waiting_for = nullptr;
				relock_unlockables = this == singleton;
			}
		}
		// Relocked outside the pool mutex: registered locks are always taken before it.
		if (relock_unlockables) {
			_lock_unlockable_mutexes();
		}
		if (task_to_process) {
			_process_task(task_to_process);
		}
	}
}

void WorkerThreadPool::yield() {
	ThreadData *record = _get_caller_record();
	const int th_index = record ? (int)record->index : -1;
	ERR_FAIL_COND_MSG(th_index == -1, "This function can only be called from a worker thread.");
	_wait_collaboratively(record, ThreadData::YIELDING);

	bool enter_languages;
	{
		MutexLock lock(pool_mutex);
		enter_languages = runlevel < RUNLEVEL_LEAVE_LANGUAGES;
	}
	if (enter_languages) {
		// A long task that started before the languages existed enters them now.
		ScriptServer::thread_enter();
	}
}

void WorkerThreadPool::notify_yield_over(TaskID p_task_id) {
	MutexLock lock(pool_mutex);
	Task **found = task_table.getptr(p_task_id);
	if (!found) {
		lock.temp_unlock();
		ERR_FAIL_MSG("Invalid Task ID.");
	}
	Task *task = *found;
	if (task->running_thread == -1) {
		if (!task->completed) {
			task->yield_over_pending = true;
		}
		return;
	}
	ThreadData *record = threads[task->running_thread];
	record->yield_over = true;
	record->wake_pending = true;
	record->wake_condition.notify_one();
}

WorkerThreadPool::TaskID WorkerThreadPool::get_caller_task_id() const {
	const ThreadData *record = _get_caller_record();
	if (!record || !record->running_task) {
		return INVALID_TASK_ID;
	}
	return record->running_task->id;
}

// --- Group tasks ---

WorkerThreadPool::GroupID WorkerThreadPool::_add_group_task(const Callable &p_callable, void (*p_func)(void *, uint32_t), void *p_userdata, BaseTemplateUserdata *p_template_userdata, int p_elements, int p_tasks, bool p_high_priority, const String &p_description) {
	if (p_elements < 0) {
		if (p_template_userdata) {
			memdelete(p_template_userdata); // Nothing will ever call it.
		}
		ERR_FAIL_COND_V(p_elements < 0, INVALID_TASK_ID);
	}

	MutexLock lock(pool_mutex);
	if (p_tasks < 0) {
		p_tasks = MAX(1, (int)threads.size());
	}
	if (p_tasks == 0 && p_elements > 0) {
		// No member would ever run an element, and the waiter would block for good.
		p_tasks = 1;
	}

	Group *group = group_store.alloc();
	group->id = next_id++;
	group->element_count = p_elements;
	const GroupID id = group->id;

	LocalVector<Task *> members;
	if (p_elements == 0) {
		group->completed = true;
		group->completion_semaphore.post();
		group->task_count = 0;
		if (p_template_userdata) {
			memdelete(p_template_userdata);
		}
	} else {
		group->task_count = p_tasks;
		members.reserve(p_tasks);
		for (int i = 0; i < p_tasks; i++) {
			Task *task = task_store.alloc();
			task->native_group_function = p_func;
			task->native_func_userdata = p_userdata;
			task->callable = p_callable;
			task->template_userdata = p_template_userdata;
			task->description = p_description;
			task->group = group;
			members.push_back(task);
		}
	}
	group_table.insert(id, group);
	if (!members.is_empty()) {
		_post_tasks(members.ptr(), members.size(), p_high_priority, lock, false);
	}
	return id;
}

WorkerThreadPool::GroupID WorkerThreadPool::add_native_group_task(void (*p_func)(void *, uint32_t), void *p_userdata, int p_elements, int p_tasks, bool p_high_priority, const String &p_description) {
	return _add_group_task(Callable(), p_func, p_userdata, nullptr, p_elements, p_tasks, p_high_priority, p_description);
}

WorkerThreadPool::GroupID WorkerThreadPool::add_group_task(const Callable &p_action, int p_elements, int p_tasks, bool p_high_priority, const String &p_description) {
	return _add_group_task(p_action, nullptr, nullptr, nullptr, p_elements, p_tasks, p_high_priority, p_description);
}

bool WorkerThreadPool::is_group_task_completed(GroupID p_group) const {
	MutexLock lock(pool_mutex);
	Group *const *group = group_table.getptr(p_group);
	if (!group) {
		lock.temp_unlock();
		ERR_FAIL_V_MSG(false, "Invalid Group ID");
	}
	return (*group)->completed;
}

uint32_t WorkerThreadPool::get_group_processed_element_count(GroupID p_group) const {
	MutexLock lock(pool_mutex);
	Group *const *group = group_table.getptr(p_group);
	if (!group) {
		lock.temp_unlock();
		ERR_FAIL_V_MSG(0, "Invalid Group ID");
	}
	return (*group)->done_elements;
}

void WorkerThreadPool::wait_for_group_task_completion(GroupID p_group) {
	Group *group = nullptr;
	{
		MutexLock lock(pool_mutex);
		Group **found = group_table.getptr(p_group);
		// The group's semaphore is posted once: a second waiter would block for good.
		if (!found || (*found)->waited) {
			lock.temp_unlock();
			ERR_FAIL_MSG("Invalid Group ID.");
		}
		group = *found;
		if (runlevel == RUNLEVEL_TERMINATE && !group->completed) {
			return; // Its members will never run; finish has let any earlier waiter go.
		}
		group->waited = true;
	}

	if (this == singleton) {
		_unlock_unlockable_mutexes();
	}
	group->completion_semaphore.wait();
	if (this == singleton) {
		_lock_unlockable_mutexes();
	}

	const uint32_t users = group->task_count;
	const bool last_user = group->finished_users.fetch_add(1) == users;
	MutexLock lock(pool_mutex);
	// Let go by finish: the members that ran are done and the others were dropped unrun, so this
	// waiter is the record's last user.
	if (last_user || group->abandoned) {
		group_store.free(group);
	}
	group_table.erase(p_group);
}

WorkerThreadPool::GroupID WorkerThreadPool::get_caller_group_id() const {
	const ThreadData *record = _get_caller_record();
	if (!record || !record->running_task || !record->running_task->group) {
		return INVALID_TASK_ID;
	}
	return record->running_task->group->id;
}

// --- Unlock allowance ---

uint32_t WorkerThreadPool::_enter_unlock_allowance_zone(void *p_lock, void (*p_unlock)(void *), void (*p_lock_func)(void *)) {
	for (uint32_t i = 0; i < 2; i++) {
		UnlockableSlot &slot = unlockable_locks[i];
		if (slot.lock == p_lock) {
			slot.use_count++;
			return i;
		}
		if (!slot.lock) {
			slot.lock = p_lock;
			slot.unlock_func = p_unlock;
			slot.lock_func = p_lock_func;
			slot.use_count = 1;
			return i;
		}
	}
	ERR_FAIL_V_MSG(4294967295U, "No more unlockable lock slots available. Engine bug.");
}

void WorkerThreadPool::thread_exit_unlock_allowance_zone(uint32_t p_zone_id) {
	if (p_zone_id >= 2) {
		return; // The failure answer of entering, or any other id: nothing was registered.
	}
	UnlockableSlot &slot = unlockable_locks[p_zone_id];
	if (slot.use_count > 0 && --slot.use_count == 0) {
		slot = UnlockableSlot();
	}
}

void WorkerThreadPool::_unlock_unlockable_mutexes() {
	for (const UnlockableSlot &slot : unlockable_locks) {
		if (slot.lock) {
			slot.unlock_func(slot.lock);
		}
	}
}

void WorkerThreadPool::_lock_unlockable_mutexes() {
	for (const UnlockableSlot &slot : unlockable_locks) {
		if (slot.lock) {
			slot.lock_func(slot.lock);
		}
	}
}

// --- Life cycle ---

WorkerThreadPool *WorkerThreadPool::get_named_pool(const StringName &p_name) {
	// Pools are asked for by name from any thread: two first uses must not create two pools.
	MutexLock lock(named_pools_mutex);
	WorkerThreadPool **found = named_pools.getptr(p_name);
	if (found) {
		return *found;
	}
	WorkerThreadPool *pool = memnew(WorkerThreadPool(false));
	pool->init(-1, 0.3);
	named_pools.insert(p_name, pool);
	return pool;
}

void WorkerThreadPool::exit_languages_threads() {
	MutexLock lock(pool_mutex);
	if (threads.is_empty()) {
		return;
	}
	_switch_runlevel(RUNLEVEL_DRAIN);
	while (runlevel_count != threads.size()) {
		control_condition.wait(lock);
	}
	_switch_runlevel(RUNLEVEL_LEAVE_LANGUAGES);
	while (runlevel_count != threads.size()) {
		control_condition.wait(lock);
	}
}

void WorkerThreadPool::finish() {
	Vector<String> unclaimed;
	{
		MutexLock lock(pool_mutex);
		if (threads.is_empty()) {
			return;
		}
		// Tasks admitted to the run queue but not started are as lost as those still waiting for
		// a low-priority slot: report both, oldest first.
		for (const SelfList<Task> *e = run_queue.first(); e; e = e->next()) {
			unclaimed.push_back(e->self()->description);
		}
		for (const SelfList<Task> *e = low_priority_queue.first(); e; e = e->next()) {
			unclaimed.push_back(e->self()->description);
		}
		_switch_runlevel(RUNLEVEL_TERMINATE);
	}
	// Reported without the pool mutex: a report captures script backtraces, which takes the
	// languages lock.
	for (const String &description : unclaimed) {
		print_error("Task waiting was never re-claimed: " + description);
	}

	// No thread is added once terminating, so the list read here is the final one.
	LocalVector<ThreadData *> to_join;
	{
		MutexLock lock(pool_mutex);
		to_join = threads;
	}
	for (ThreadData *record : to_join) {
		record->thread.wait_to_finish();
	}

	{
		MutexLock lock(pool_mutex);
		// Member tasks of groups are in no table: free those that never ran from the queues.
		while (SelfList<Task> *e = run_queue.first()) {
			run_queue.remove(e);
			if (e->self()->group) {
				task_store.free(e->self());
			}
		}
		while (SelfList<Task> *e = low_priority_queue.first()) {
			low_priority_queue.remove(e);
			if (e->self()->group) {
				task_store.free(e->self());
			}
		}
		// Threads outside the pool may still sleep on tasks that will never run: wake them and
		// let them leave before their records go.
		bool waiters_left = true;
		while (waiters_left) {
			waiters_left = false;
			for (const KeyValue<TaskID, Task *> &kv : task_table) {
				Task *task = kv.value;
				if (task->user_waiters > 0 && !task->completed) {
					if (!task->abandoned) {
						task->abandoned = true;
						for (uint32_t i = 0; i < task->user_waiters; i++) {
							task->completion_semaphore.post();
						}
					}
					waiters_left = true;
				}
			}
			if (waiters_left) {
				control_condition.wait(lock);
			}
		}

		// Groups whose members never ran will never complete: let their waiter go. The records
		// stay until destruction, as for any group.
		for (const KeyValue<GroupID, Group *> &kv : group_table) {
			Group *group = kv.value;
			if (!group->completed && !group->abandoned) {
				group->abandoned = true;
				group->completion_semaphore.post();
			}
		}

		for (const KeyValue<TaskID, Task *> &kv : task_table) {
			if (kv.value->template_userdata) {
				memdelete(kv.value->template_userdata); // Never invoked.
			}
			task_store.free(kv.value);
		}
		task_table.clear();
	}

	{
		MutexLock lock(pool_mutex);
		threads.clear();
		next_notify = 0;
	}
	for (ThreadData *record : to_join) {
		memdelete(record);
	}
}

WorkerThreadPool::WorkerThreadPool(bool p_make_singleton) {
	if (p_make_singleton) {
		singleton = this;
	}
}

WorkerThreadPool::~WorkerThreadPool() {
	finish();
	if (this == singleton) {
		singleton = nullptr;
		MutexLock lock(named_pools_mutex);
		for (const KeyValue<StringName, WorkerThreadPool *> &kv : named_pools) {
			kv.value->finish();
			memdelete(kv.value);
		}
		named_pools.clear();
	}
}

void WorkerThreadPool::_bind_methods() {
	ClassDB::bind_method(D_METHOD("add_task", "action", "high_priority", "description"), &WorkerThreadPool::add_task_bind, DEFVAL(false), DEFVAL(String()));
	ClassDB::bind_method(D_METHOD("is_task_completed", "task_id"), &WorkerThreadPool::is_task_completed);
	ClassDB::bind_method(D_METHOD("wait_for_task_completion", "task_id"), &WorkerThreadPool::wait_for_task_completion);
	ClassDB::bind_method(D_METHOD("get_caller_task_id"), &WorkerThreadPool::get_caller_task_id);
	ClassDB::bind_method(D_METHOD("add_group_task", "action", "elements", "tasks_needed", "high_priority", "description"), &WorkerThreadPool::add_group_task, DEFVAL(-1), DEFVAL(false), DEFVAL(String()));
	ClassDB::bind_method(D_METHOD("is_group_task_completed", "group_id"), &WorkerThreadPool::is_group_task_completed);
	ClassDB::bind_method(D_METHOD("get_group_processed_element_count", "group_id"), &WorkerThreadPool::get_group_processed_element_count);
	ClassDB::bind_method(D_METHOD("wait_for_group_task_completion", "group_id"), &WorkerThreadPool::wait_for_group_task_completion);
	ClassDB::bind_method(D_METHOD("get_caller_group_id"), &WorkerThreadPool::get_caller_group_id);
}
