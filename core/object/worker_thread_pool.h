// WorkerThreadPool: the engine's task runner, with priorities, group tasks, collaborative waits and staged shutdown.
#pragma once

#include "core/object/object.h"
#include "core/os/condition_variable.h"
#include "core/os/mutex.h"
#include "core/os/semaphore.h"
#include "core/os/thread.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"
#include "core/templates/paged_allocator.h"
#include "core/templates/self_list.h"
#include "core/variant/callable.h"

#include <atomic>

// Runs tasks on threads it starts once and keeps.
//
//     WorkerThreadPool::TaskID id = pool->add_native_task(&work, data, false, "Bake");
//     ...
//     pool->wait_for_task_completion(id);   // every id is waited for once, which releases it
//
//     WorkerThreadPool::GroupID g = pool->add_native_group_task(&work_item, data, 100, -1, true, "Cull");
//     pool->wait_for_group_task_completion(g);  // work_item(data, i) ran once for each i < 100
//
// A pool thread that waits for a task keeps running queued tasks meanwhile, so tasks may wait for
// tasks they posted; it may only wait for tasks newer than the one it runs (else ERR_BUSY).
// Shutdown goes through runlevels: drain, leave the script languages, terminate.
class WorkerThreadPool : public Object {
	QNCLASS(WorkerThreadPool, Object);

public:
	typedef int64_t TaskID;
	typedef int64_t GroupID;

	enum {
		INVALID_TASK_ID = -1
	};

	enum Runlevel {
		RUNLEVEL_ACTIVE,
		RUNLEVEL_DRAIN,
		RUNLEVEL_LEAVE_LANGUAGES,
		RUNLEVEL_TERMINATE,
	};

	// Carries a typed call for tasks posted through the member forms; the pool deletes it.
	struct BaseTemplateUserdata {
		virtual void invoke() {}
		virtual void invoke_element(uint32_t) {}
		virtual ~BaseTemplateUserdata() {}
	};

	template <typename C, typename M, typename U>
	struct TaskUserData : public BaseTemplateUserdata {
		C *instance;
		M method;
		U userdata;
		TaskUserData(C *p_instance, M p_method, U p_userdata) :
				instance(p_instance), method(p_method), userdata(p_userdata) {}
		void invoke() override { (instance->*method)(userdata); }
	};

	template <typename C, typename M, typename U>
	struct GroupUserData : public BaseTemplateUserdata {
		C *instance;
		M method;
		U userdata;
		GroupUserData(C *p_instance, M p_method, U p_userdata) :
				instance(p_instance), method(p_method), userdata(p_userdata) {}
		void invoke_element(uint32_t p_index) override { (instance->*method)(p_index, userdata); }
	};

private:
	struct Group;

	struct Task {
		TaskID id = INVALID_TASK_ID;
		Callable callable;
		void (*native_function)(void *) = nullptr;
		void (*native_group_function)(void *, uint32_t) = nullptr;
		void *native_func_userdata = nullptr;
		String description;
		Semaphore completion_semaphore;
		bool completed : 1;
		bool yield_over_pending : 1;
		bool pump : 1;
		// The pool terminated before the task ran; its user waiters were woken to leave.
		bool abandoned : 1;
		Group *group = nullptr;
		SelfList<Task> queue_link;
		uint32_t pool_waiters = 0;
		uint32_t user_waiters = 0;
		bool low_priority = false;
		BaseTemplateUserdata *template_userdata = nullptr;
		int32_t running_thread = -1;

		Task() :
				completed(false), yield_over_pending(false), pump(false), abandoned(false), queue_link(this) {}
	};

	struct Group {
		GroupID id = INVALID_TASK_ID;
		std::atomic<uint32_t> next_element = 0;
		std::atomic<uint32_t> done_elements = 0;
		uint32_t element_count = 0;
		Semaphore completion_semaphore;
		std::atomic<bool> completed = false;
		std::atomic<uint32_t> finished_users = 0;
		uint32_t task_count = 0;
		// Set by the one wait that may take the semaphore; guarded by the pool mutex.
		bool waited = false;
		// The pool terminated before the group completed; its waiter was let go.
		bool abandoned = false;
	};

	struct ThreadData {
		uint32_t index = 0;
		Thread thread;
		bool wake_pending : 1;
		bool yield_over : 1;
		bool drained : 1;
		bool languages_exited : 1;
		bool runs_pump : 1;
		Task *running_task = nullptr;
		Task *waiting_for = nullptr;
		ConditionVariable wake_condition;
		WorkerThreadPool *owner_pool = nullptr;

		// Never the address of a real task: waiting_for while the thread yields.
		static Task *const YIELDING;

		ThreadData() :
				wake_pending(false), yield_over(false), drained(false), languages_exited(false), runs_pump(false) {}
	};

	// One registered unlockable lock of a thread (see thread_enter_unlock_allowance_zone).
	struct UnlockableSlot {
		void *lock = nullptr;
		void (*unlock_func)(void *) = nullptr;
		void (*lock_func)(void *) = nullptr;
		uint32_t use_count = 0;
	};

	PagedAllocator<Task, false, 1024> task_store;
	PagedAllocator<Group, false, 256> group_store;
	SelfList<Task>::List low_priority_queue;
	SelfList<Task>::List run_queue;
	BinaryMutex pool_mutex;
	// Each record is allocated on its own and never moves, so the pool can grow for pump tasks
	// while threads hold pointers to their records. The vector of pointers is only read and grown
	// under pool_mutex; a thread reaches its own record through current_thread, without the lock.
	LocalVector<ThreadData *> threads;
	Runlevel runlevel = RUNLEVEL_ACTIVE;
	uint32_t runlevel_count = 0;
	ConditionVariable control_condition;
	HashMap<TaskID, Task *> task_table;
	HashMap<GroupID, Group *> group_table;
	uint32_t low_priority_limit = 0;
	uint32_t low_priority_running = 0;
	uint32_t next_notify = 0;
	TaskID next_id = 1;
	int32_t pump_count = 0;

	static WorkerThreadPool *singleton;
	static HashMap<StringName, WorkerThreadPool *> named_pools;
	static BinaryMutex named_pools_mutex;
	static thread_local UnlockableSlot unlockable_locks[2];
	// The record of the pool thread running this code, null on any other thread.
	static thread_local ThreadData *current_thread;

	// The calling thread's record when it is one of this pool's threads, else null.
	ThreadData *_get_caller_record() const { return current_thread && current_thread->owner_pool == this ? current_thread : nullptr; }
	// Appends a record and starts its thread; with the pool mutex held (or before any thread runs).
	void _start_thread();

	TaskID _add_task(const Callable &p_callable, void (*p_func)(void *), void *p_userdata, BaseTemplateUserdata *p_template_userdata, bool p_high_priority, const String &p_description, bool p_pump);
	GroupID _add_group_task(const Callable &p_callable, void (*p_func)(void *, uint32_t), void *p_userdata, BaseTemplateUserdata *p_template_userdata, int p_elements, int p_tasks, bool p_high_priority, const String &p_description);
	void _post_tasks(Task **p_tasks, uint32_t p_count, bool p_high_priority, MutexLock<BinaryMutex> &p_lock, bool p_pump);
	void _notify_threads(const ThreadData *p_current, uint32_t p_process_count, uint32_t p_promote_count);
	bool _try_promote_low_priority_task();
	void _process_task(Task *p_task);
	// Runs a group member's share of elements; takes the pool mutex at the end and returns holding it.
	void _run_group_member(Task *p_task, MutexLock<BinaryMutex> &p_lock);
	// One runlevel step of a pool thread; true when the thread must end.
	bool _handle_runlevel(ThreadData *p_thread, MutexLock<BinaryMutex> &p_lock);
	void _switch_runlevel(Runlevel p_runlevel);
	void _wait_collaboratively(ThreadData *p_caller, Task *p_task);
	// Releases a task record whose waiters have all left; with the pool mutex held.
	void _release_task(Task *p_task);

	static void _thread_function(void *p_user);
	static void _unlock_unlockable_mutexes();
	static void _lock_unlockable_mutexes();
	static uint32_t _enter_unlock_allowance_zone(void *p_lock, void (*p_unlock)(void *), void (*p_lock_func)(void *));

	friend class WorkerThreadPoolTestAccess;

protected:
	static void _bind_methods();

public:
	// Starts the threads: p_thread_count of them (negative: the OS default), with the share of
	// them that low-priority tasks may occupy at once. A pool starts once.
	void init(int p_thread_count = -1, float p_low_priority_task_ratio = 0.3);

	TaskID add_native_task(void (*p_func)(void *), void *p_userdata, bool p_high_priority = false, const String &p_description = String());
	// A pump task runs for long stretches; the pool grows when pump tasks would occupy every thread.
	TaskID add_task(const Callable &p_action, bool p_high_priority = false, const String &p_description = String(), bool p_pump = false);
	TaskID add_task_bind(const Callable &p_action, bool p_high_priority = false, const String &p_description = String());
	template <typename C, typename M, typename U>
	TaskID add_member_task(C *p_instance, M p_method, U p_userdata, bool p_high_priority = false, const String &p_description = String()) {
		typedef TaskUserData<C, M, U> Carrier;
		return _add_task(Callable(), nullptr, nullptr, memnew(Carrier(p_instance, p_method, p_userdata)), p_high_priority, p_description, false);
	}
	bool is_task_completed(TaskID p_task_id) const;
	// OK once the task ran; ERR_BUSY from a pool task waiting for itself or an older task;
	// ERR_UNAVAILABLE when the pool terminated before the task ran; ERR_INVALID_PARAMETER for an
	// unknown (or already released) id.
	Error wait_for_task_completion(TaskID p_task_id);

	// A pool thread's task sleeps until notify_yield_over, running other tasks meanwhile.
	void yield();
	void notify_yield_over(TaskID p_task_id);

	GroupID add_native_group_task(void (*p_func)(void *, uint32_t), void *p_userdata, int p_elements, int p_tasks = -1, bool p_high_priority = false, const String &p_description = String());
	GroupID add_group_task(const Callable &p_action, int p_elements, int p_tasks = -1, bool p_high_priority = false, const String &p_description = String());
	template <typename C, typename M, typename U>
	GroupID add_member_group_task(C *p_instance, M p_method, U p_userdata, int p_elements, int p_tasks = -1, bool p_high_priority = false, const String &p_description = String()) {
		typedef GroupUserData<C, M, U> Carrier;
		return _add_group_task(Callable(), nullptr, nullptr, memnew(Carrier(p_instance, p_method, p_userdata)), p_elements, p_tasks, p_high_priority, p_description);
	}
	bool is_group_task_completed(GroupID p_group) const;
	uint32_t get_group_processed_element_count(GroupID p_group) const;
	void wait_for_group_task_completion(GroupID p_group);

	// The calling thread's index in this pool, -1 when it is not one of its threads.
	int get_thread_index() const;
	TaskID get_caller_task_id() const;
	GroupID get_caller_group_id() const;
	int get_thread_count() const;

	// Registers a lock the calling thread holds, so that the engine-wide pool releases it while
	// the thread sleeps in a wait; answers the zone id (0 or 1), or UINT32_MAX with a report when
	// both slots hold other locks. Pair every call with thread_exit_unlock_allowance_zone.
	template <typename MutexT>
	static uint32_t thread_enter_unlock_allowance_zone(MutexLock<MutexT> &p_lock) {
		return _enter_unlock_allowance_zone(
				&p_lock, [](void *p) { ((MutexLock<MutexT> *)p)->temp_unlock(); }, [](void *p) { ((MutexLock<MutexT> *)p)->temp_relock(); });
	}
	static void thread_exit_unlock_allowance_zone(uint32_t p_zone_id);

	static WorkerThreadPool *get_singleton() { return singleton; }
	// The pool of that name, created and started (one thread per processor) on first use.
	static WorkerThreadPool *get_named_pool(const StringName &p_name);

	// Makes every pool thread leave the script languages; no task may be posted afterwards.
	void exit_languages_threads();
	// Reports tasks that never ran, ends and joins the threads and releases the task records.
	void finish();

	explicit WorkerThreadPool(bool p_make_singleton = true);
	~WorkerThreadPool() override;
};
