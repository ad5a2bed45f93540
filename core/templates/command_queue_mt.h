// CommandQueueMT: member calls handed from any thread to the one thread that flushes them.
//
//     CommandQueueMT queue;
//     queue.enqueue(server, &Server::set_flag, true);              // returns at once
//     int n;
//     queue.enqueue_and_return(server, &Server::count, &n);        // blocks until flushed
//     ...
//     queue.flush_pending();                                       // on the consumer thread
//
// Arguments are copied into the record when the call is queued (reference-counted values are
// referenced, pointers stored as pointers); calls run in the order they entered the queue,
// whichever thread queued them.
#pragma once

#include "core/object/worker_thread_pool.h"
#include "core/os/condition_variable.h"
#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/local_vector.h"

#include <atomic>
#include <tuple>
#include <type_traits>

class CommandQueueMT {
	struct CommandBase {
		bool sync = false;
		virtual void call() = 0;
		virtual ~CommandBase() {}
	};

	template <typename T, typename M, typename... Args>
	struct Command : public CommandBase {
		T *instance;
		M method;
		std::tuple<std::decay_t<Args>...> args;

		template <typename... A>
		Command(T *p_instance, M p_method, A &&...p_args) :
				instance(p_instance), method(p_method), args(std::forward<A>(p_args)...) {}

		void call() override {
			std::apply([this](auto &...p_args) { (instance->*method)(p_args...); }, args);
		}
	};

	template <typename T, typename M, typename R, typename... Args>
	struct CommandRet : public CommandBase {
		T *instance;
		M method;
		R *ret;
		std::tuple<std::decay_t<Args>...> args;

		template <typename... A>
		CommandRet(T *p_instance, M p_method, R *p_ret, A &&...p_args) :
				instance(p_instance), method(p_method), ret(p_ret), args(std::forward<A>(p_args)...) {}

		void call() override {
			*ret = std::apply([this](auto &...p_args) { return (instance->*method)(p_args...); }, args);
		}
	};

	BinaryMutex mutex;
	ConditionVariable sync_cond;
	LocalVector<CommandBase *> commands;
	// Waiting callers take tickets in queue order; the consumer serves them as it passes their records.
	uint64_t sync_tail = 0;
	uint64_t sync_head = 0;
	uint32_t sync_awaiters = 0;
	WorkerThreadPool::TaskID pump_task_id = WorkerThreadPool::INVALID_TASK_ID;
	std::atomic<bool> pending{ false };
	// The thread running a flush; 0 when none runs.
	Thread::ID flush_thread = 0;

	// Called with the mutex held; the lock is released while the caller waits.
	void _push(CommandBase *p_command, MutexLock<BinaryMutex> &p_lock) {
		commands.push_back(p_command);
		pending.store(true, std::memory_order_release);
		if (pump_task_id != WorkerThreadPool::INVALID_TASK_ID && WorkerThreadPool::get_singleton()) {
			WorkerThreadPool::get_singleton()->notify_yield_over(pump_task_id);
		}
		if (!p_command->sync) {
			return;
		}
		const uint64_t ticket = ++sync_tail;
		sync_awaiters++;
		while (sync_head < ticket) {
			sync_cond.wait(p_lock);
		}
		sync_awaiters--;
		if (sync_awaiters == 0 && sync_head == sync_tail) {
			sync_head = 0;
			sync_tail = 0;
		}
	}

	void _enqueue(CommandBase *p_command, bool p_sync) {
		p_command->sync = p_sync;
		MutexLock lock(mutex);
		_push(p_command, lock);
	}

public:
	// An empty call: waiting for it waits for everything queued before it.
	void _no_op() {}

	// Runs every queued call on this thread, in order. A nested flush on the same thread returns at
	// once; a flush while another thread flushes waits until that flush has passed this point.
	void _flush() {
		MutexLock lock(mutex);
		const Thread::ID caller = Thread::get_caller_id();
		if (flush_thread == caller) {
			return;
		}
		if (flush_thread != 0) {
			CommandBase *wait = memnew((Command<CommandQueueMT, void (CommandQueueMT::*)()>)(this, &CommandQueueMT::_no_op));
			wait->sync = true;
			_push(wait, lock);
			return;
		}
		flush_thread = caller;
		for (uint32_t i = 0; i < commands.size(); i++) {
			CommandBase *command = commands[i];
			// Calls run unlocked so they may queue further calls (which this loop then reaches).
			lock.temp_unlock();
			command->call();
			lock.temp_relock();
			const bool was_sync = command->sync;
			memdelete(command);
			commands[i] = nullptr;
			if (was_sync) {
				sync_head++;
				sync_cond.notify_all();
			}
		}
		commands.clear();
		pending.store(false, std::memory_order_release);
		flush_thread = 0;
	}

	// Flushes only when something was queued: one flag test otherwise.
	void flush_pending() {
		if (pending.load(std::memory_order_acquire)) {
			_flush();
		}
	}

	// Appends the call and returns at once.
	template <typename T, typename M, typename... Args>
	void enqueue(T *p_instance, M p_method, Args &&...p_args) {
		_enqueue(memnew((Command<T, M, Args...>)(p_instance, p_method, std::forward<Args>(p_args)...)), false);
	}

	// Appends the call and blocks until the consumer has run it.
	template <typename T, typename M, typename... Args>
	void enqueue_and_wait(T *p_instance, M p_method, Args &&...p_args) {
		_enqueue(memnew((Command<T, M, Args...>)(p_instance, p_method, std::forward<Args>(p_args)...)), true);
	}

	// As enqueue_and_wait; the call's result is stored through the last argument.
	template <typename T, typename M, typename R, typename... Args>
	void enqueue_and_return(T *p_instance, M p_method, R *r_ret, Args &&...p_args) {
		_enqueue(memnew((CommandRet<T, M, R, Args...>)(p_instance, p_method, r_ret, std::forward<Args>(p_args)...)), true);
	}

	// Every later enqueue wakes this pool task from its yield.
	void set_pump_task(WorkerThreadPool::TaskID p_task_id) {
		MutexLock lock(mutex);
		pump_task_id = p_task_id;
	}

	CommandQueueMT() { commands.reserve(1024); }
	~CommandQueueMT() {
		for (CommandBase *command : commands) {
			if (command) {
				memdelete(command);
			}
		}
	}
};
