// Thread: the engine's own thread object, and the per-thread caller id by which threads are told apart.
#pragma once

#include "core/error/error_list.h"
#include "core/typedefs.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>

class String;

// Starts one host thread at a time and joins it; the object can start again once joined.
//
//     Thread thread;
//     thread.start(&work, userdata);   // runs work(userdata) on a new thread
//     ...
//     thread.wait_to_finish();          // joins it; required before starting again or destroying
//
// Every thread, also one the engine did not start, has a 64-bit caller id; the main thread's is 1.
// Ids come from one counter and are never reused. Threads started here enter the script languages
// before the callback and leave them after it.
class Thread {
public:
	typedef void (*Callback)(void *p_userdata);
	typedef uint64_t ID;

	enum : ID {
		UNASSIGNED_ID = 0,
		MAIN_ID = 1,
	};

	enum Priority {
		PRIORITY_LOW,
		PRIORITY_NORMAL,
		PRIORITY_HIGH,
	};

	struct Settings {
		Priority priority;
		// A constructor of its own lets Settings() be a default argument inside this class.
		Settings() :
				priority(PRIORITY_NORMAL) {}
	};

private:
	friend class ThreadTestAccess;

	static std::atomic<ID> id_counter;
	// Filled on the first read in each thread; the start-up code writes MAIN_ID into its own.
	static thread_local ID caller_id;
	static thread_local bool caller_id_cached;

	ID id = UNASSIGNED_ID;
	pthread_t pthread = 0;

	static ID _new_id() { return id_counter.fetch_add(1, std::memory_order_relaxed) + 1; }
	static void *thread_callback(void *p_record);

public:
	// The calling thread's id, taken from the counter on its first use in a thread.
	_FORCE_INLINE_ static ID get_caller_id() {
		if (unlikely(!caller_id_cached)) {
			caller_id = _new_id();
			caller_id_cached = true;
		}
		return caller_id;
	}
	// Makes the calling thread the main thread; start-up calls this on the thread that runs set-up.
	static void make_main_thread() {
		caller_id = MAIN_ID;
		caller_id_cached = true;
	}
	// Gives the calling thread a fresh id, so it stops being the main thread; the first set-up
	// phase ends with this and the second phase makes its own thread the main one again.
	static void release_main_thread() {
		caller_id = _new_id();
		caller_id_cached = true;
	}
	static bool is_main_thread() { return get_caller_id() == MAIN_ID; }

	// Starts a thread running p_callback(p_user); its id, or UNASSIGNED_ID (with a report) when this
	// object already runs one or the host refuses to create it.
	ID start(Callback p_callback, void *p_user, const Settings &p_settings = Settings());
	// The id of the thread this object started, UNASSIGNED_ID when none.
	ID get_id() const { return id; }
	// Started and not yet joined.
	bool is_started() const { return id != UNASSIGNED_ID; }
	// Joins the started thread; reports and returns at once when nothing was started or when
	// called from the thread itself.
	void wait_to_finish();

	// Names the calling thread (not this object's); ERR_INVALID_PARAMETER when the host refuses.
	static Error set_name(const String &p_name);

	// A set-up hook of the Unix OS layer; threads need nothing here.
	static void init_thread_posix() {}

	Thread() {}
	// A thread still started is detached (and reported): it keeps running and frees itself.
	~Thread();

	Thread(const Thread &) = delete;
	Thread &operator=(const Thread &) = delete;
};
