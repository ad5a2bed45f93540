// Thread on POSIX threads: ids, start with the quality-of-service class, join, naming.
#include "core/os/thread.h"

#include "core/error/error_macros.h"
#include "core/object/script_language.h"
#include "core/os/memory.h"
#include "core/string/ustring.h"
#include "platform/macos/standin/thread.h"

std::atomic<Thread::ID> Thread::id_counter = MAIN_ID;
thread_local Thread::ID Thread::caller_id = UNASSIGNED_ID;
thread_local bool Thread::caller_id_cached = false;

namespace {

// What the new thread needs; allocated by start and freed by the thread.
struct StartRecord {
	Thread::Callback callback = nullptr;
	void *userdata = nullptr;
	Thread::ID id = Thread::UNASSIGNED_ID;
};

constexpr size_t STACK_SIZE = 0x100000;

} // namespace

void *Thread::thread_callback(void *p_record) {
	StartRecord *record = (StartRecord *)p_record;
	// The first touch of the thread-local takes (and discards) one id, as for any new thread.
	get_caller_id();
	caller_id = record->id;
	ScriptServer::thread_enter();
	record->callback(record->userdata);
	ScriptServer::thread_exit();
	memdelete(record);
	return nullptr;
}

Thread::ID Thread::start(Callback p_callback, void *p_user, const Settings &p_settings) {
	ERR_FAIL_COND_V_MSG(id != UNASSIGNED_ID, UNASSIGNED_ID, "A Thread object has been re-started without wait_to_finish() having been called on it.");
	const ID new_id = _new_id();
	StartRecord *record = memnew(StartRecord);
	record->callback = p_callback;
	record->userdata = p_user;
	record->id = new_id;

	pthread_attr_t attr;
	pthread_attr_init(&attr);
	if ((unsigned)p_settings.priority <= PRIORITY_HIGH) {
		const standin::qos_class_t qos = (standin::qos_class_t)(p_settings.priority * 8 + standin::QOS_CLASS_UTILITY);
		standin::pthread_attr_set_qos_class_np(&attr, qos, 0);
	}
	pthread_attr_setstacksize(&attr, STACK_SIZE);
	// The id is stored before the thread exists: its callback may already ask this object
	// whether it is the caller.
	id = new_id;
	pthread_t handle = 0;
	const int err = pthread_create(&handle, &attr, &Thread::thread_callback, record);
	pthread_attr_destroy(&attr);
	if (err != 0) {
		// Nothing else would free the record; the object stays unstarted.
		id = UNASSIGNED_ID;
		memdelete(record);
		ERR_FAIL_V_MSG(UNASSIGNED_ID, "The host refused to create a thread.");
	}
	pthread = handle;
	return id;
}

void Thread::wait_to_finish() {
	ERR_FAIL_COND_MSG(id == UNASSIGNED_ID, "Attempt of waiting to finish on a thread that was never started.");
	ERR_FAIL_COND_MSG(id == get_caller_id(), "Threads can't wait to finish on themselves, another thread must wait.");
	if (pthread_join(pthread, nullptr) != 0) {
		ERR_FAIL_MSG("Thread::wait_to_finish() failed to join thread.");
	}
	id = UNASSIGNED_ID;
	pthread = 0;
}

Error Thread::set_name(const String &p_name) {
	const int err = standin::pthread_setname_np(p_name.utf8().get_data());
	return err == 0 ? OK : ERR_INVALID_PARAMETER;
}

Thread::~Thread() {
	if (id != UNASSIGNED_ID) {
		WARN_PRINT("A Thread object is being destroyed without its completion having been realized.\nPlease call wait_to_finish() on it to ensure correct cleanup.");
		pthread_detach(pthread);
	}
}
