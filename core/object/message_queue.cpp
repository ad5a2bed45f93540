// CallQueue and MessageQueue: pushing messages into pages, flushing them in order, clearing and statistics.
#include "core/object/message_queue.h"

#include "core/config/project_settings.h"
#include "core/object/object.h"
#include "core/string/vformat.h"
#include "core/templates/hash_map.h"
#include "core/variant/variant.h"

#include <alloca.h>
#include <cstdio>

static_assert(sizeof(Variant) == 24, "Queued arguments are laid out 24 bytes apart.");

namespace {

// The size limit the project asks for, in MiB; declared here, where it is read. Without a settings
// registry (tools, tests) the queue runs with the default.
int message_queue_max_size_mb_setting() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings) {
		return 32;
	}
	return settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "memory/limits/message_queue/max_size_mb", PROPERTY_HINT_RANGE, "1,512,1,or_greater"), 32, true);
}

// The method name carried by notification messages; nobody reads it, but a standard callable
// needs one to name its object.
const StringName &notification_method_name() {
	static const StringName name("notification", true);
	return name;
}

} // namespace

// Holds queue_lock unless the queue is the calling thread's own, which needs none.
class CallQueue::QueueLock {
	CallQueue &queue;
	const bool locking;
	bool held = false;

public:
	explicit QueueLock(CallQueue &p_queue) :
			queue(p_queue), locking(!p_queue._is_thread_own()) {
		relock();
	}
	~QueueLock() { unlock(); }

	void unlock() {
		if (held) {
			queue.queue_lock.unlock();
			held = false;
		}
	}
	void relock() {
		if (locking && !held) {
			queue.queue_lock.lock();
			held = true;
		}
	}

	QN_NON_COPYABLE(QueueLock)
};

Object *CallQueue::_resolve_target(const Callable &p_callable) {
	// Callables of static methods name no object: nothing to look up.
	const ObjectID id = p_callable.get_object_id();
	return id.is_null() ? nullptr : ObjectDB::get_instance(id);
}

bool CallQueue::_is_thread_own() const {
	return MessageQueue::thread_singleton == this;
}

uint32_t CallQueue::_message_size(const QueuedMessage *p_message) {
	if ((p_message->kind_and_flags & MESSAGE_KIND_MASK) == MESSAGE_NOTIFICATION) {
		return sizeof(QueuedMessage);
	}
	return sizeof(QueuedMessage) + sizeof(Variant) * (uint32_t)p_message->count_or_notification;
}

Variant *CallQueue::_message_arguments(QueuedMessage *p_message) {
	return reinterpret_cast<Variant *>(p_message + 1);
}

void CallQueue::_destroy_message(QueuedMessage *p_message) {
	if ((p_message->kind_and_flags & MESSAGE_KIND_MASK) != MESSAGE_NOTIFICATION) {
		Variant *arguments = _message_arguments(p_message);
		for (int i = 0; i < p_message->count_or_notification; i++) {
			arguments[i].~Variant();
		}
	}
	p_message->~QueuedMessage();
}

bool CallQueue::_add_page() {
	if (pages_in_use == page_list.size()) {
		Page *page = page_pool->alloc();
		ERR_FAIL_NULL_V_MSG(page, false, "Could not take a page for the call queue.");
		page_list.push_back(page);
		page_fill.push_back(0);
	}
	page_fill[pages_in_use] = 0;
	pages_in_use++;
	return true;
}

bool CallQueue::_reserve(uint32_t p_room, uint32_t &r_page, uint32_t &r_offset) {
	if (pages_in_use == 0 && !_add_page()) {
		return false;
	}
	if (page_fill[pages_in_use - 1] + p_room > PAGE_SIZE_BYTES) {
		// A message never spans two pages: the tail of this one stays unused.
		if (pages_in_use >= page_limit || !_add_page()) {
			return false;
		}
	}
	r_page = pages_in_use - 1;
	r_offset = page_fill[r_page];
	page_fill[r_page] += p_room;
	return true;
}

Error CallQueue::push_callablep(const Callable &p_callable, const Variant **p_arguments, int p_argcount, bool p_report_errors) {
	ERR_FAIL_COND_V(p_argcount < 0, ERR_INVALID_PARAMETER);
	const uint32_t room_needed = sizeof(QueuedMessage) + sizeof(Variant) * (uint32_t)p_argcount;
	ERR_FAIL_COND_V_MSG(room_needed > uint32_t(PAGE_SIZE_BYTES), ERR_INVALID_PARAMETER, "Message is too large to fit on a page (" + itos(PAGE_SIZE_BYTES) + " bytes), consider passing less arguments.");

	QueueLock lock(*this);
	uint32_t page;
	uint32_t offset;
	if (!_reserve(room_needed, page, offset)) {
		fprintf(stderr, "Failed method: %s. Message queue out of memory. %s\n", String(p_callable).utf8().get_data(), out_of_memory_text.utf8().get_data());
		_statistics_locked();
		return ERR_OUT_OF_MEMORY;
	}

	uint16_t kind_and_flags = MESSAGE_CALL;
	if (p_report_errors) {
		kind_and_flags |= MESSAGE_REPORT_ERRORS;
	}
	// Static methods and custom callables without an object have no target to check at flush time.
	if (p_callable.get_object_id().is_null() && p_callable.is_valid()) {
		kind_and_flags |= MESSAGE_ALLOW_NULL_TARGET;
	}
	QueuedMessage *message = memnew_placement(page_list[page]->data + offset, QueuedMessage(p_callable, kind_and_flags, (int16_t)p_argcount));

	Variant *arguments = _message_arguments(message);
	for (int i = 0; i < p_argcount; i++) {
		memnew_placement(&arguments[i], Variant(*p_arguments[i]));
	}
	return OK;
}

Error CallQueue::push_callp(ObjectID p_id, const StringName &p_method, const Variant **p_arguments, int p_argcount, bool p_report_errors) {
	return push_callablep(Callable(p_id, p_method), p_arguments, p_argcount, p_report_errors);
}

Error CallQueue::push_callp(Object *p_object, const StringName &p_method, const Variant **p_arguments, int p_argcount, bool p_report_errors) {
	ERR_FAIL_NULL_V(p_object, ERR_INVALID_PARAMETER);
	return push_callp(p_object->get_instance_id(), p_method, p_arguments, p_argcount, p_report_errors);
}

Error CallQueue::push_notification(ObjectID p_id, int p_notification) {
	QueueLock lock(*this);
	uint32_t page;
	uint32_t offset;
	if (!_reserve(sizeof(QueuedMessage), page, offset)) {
		fprintf(stderr, "Failed notification: %d target ID: %s. Message queue out of memory. %s\n", p_notification, itos((int64_t)(uint64_t)p_id).utf8().get_data(), out_of_memory_text.utf8().get_data());
		_statistics_locked();
		return ERR_OUT_OF_MEMORY;
	}

	memnew_placement(page_list[page]->data + offset, QueuedMessage(Callable(p_id, notification_method_name()), MESSAGE_NOTIFICATION, (int16_t)p_notification));
	return OK;
}

Error CallQueue::push_notification(Object *p_object, int p_notification) {
	ERR_FAIL_NULL_V(p_object, ERR_INVALID_PARAMETER);
	return push_notification(p_object->get_instance_id(), p_notification);
}

Error CallQueue::push_set(ObjectID p_id, const StringName &p_property, const Variant &p_value) {
	QueueLock lock(*this);
	uint32_t page;
	uint32_t offset;
	if (!_reserve(sizeof(QueuedMessage) + sizeof(Variant), page, offset)) {
		const Object *target = ObjectDB::get_instance(p_id);
		const String class_name = target ? target->get_class() : String();
		fprintf(stderr, "Failed set: %s: %s target ID: %s. Message queue out of memory. %s\n", class_name.utf8().get_data(), String(p_property).utf8().get_data(), itos((int64_t)(uint64_t)p_id).utf8().get_data(), out_of_memory_text.utf8().get_data());
		_statistics_locked();
		return ERR_OUT_OF_MEMORY;
	}

	QueuedMessage *message = memnew_placement(page_list[page]->data + offset, QueuedMessage(Callable(p_id, p_property), MESSAGE_SET, 1));
	memnew_placement(_message_arguments(message), Variant(p_value));
	return OK;
}

Error CallQueue::push_set(Object *p_object, const StringName &p_property, const Variant &p_value) {
	ERR_FAIL_NULL_V(p_object, ERR_INVALID_PARAMETER);
	return push_set(p_object->get_instance_id(), p_property, p_value);
}

void CallQueue::_call_message(QueuedMessage *p_message) {
	const int argcount = p_message->count_or_notification;
	const Variant **argptrs = nullptr;
	if (argcount > 0) {
		argptrs = (const Variant **)alloca(sizeof(Variant *) * argcount);
		Variant *arguments = _message_arguments(p_message);
		for (int i = 0; i < argcount; i++) {
			argptrs[i] = &arguments[i];
		}
	}
	Callable::CallError call_error;
	Variant result;
	p_message->callable.callp(argptrs, argcount, result, call_error);
	if ((p_message->kind_and_flags & MESSAGE_REPORT_ERRORS) && call_error.error != Callable::CallError::CALL_OK) {
		ERR_PRINT("Error calling deferred method: " + Variant::get_callable_error_text(p_message->callable, argptrs, argcount, call_error) + ".");
	}
}

Error CallQueue::flush() {
	QueueLock lock(*this);
	if (page_list.is_empty()) {
		return OK;
	}
	if (flushing) {
		return ERR_BUSY;
	}
	flushing = true;

	uint32_t page = 0;
	uint32_t offset = 0;
	// Fills and pages_in_use are read again under the lock after every message, so messages pushed
	// meanwhile (by the calls themselves or by other threads) run in this same flush.
	while (page < pages_in_use && offset < page_fill[page]) {
		QueuedMessage *message = reinterpret_cast<QueuedMessage *>(page_list[page]->data + offset);
		const uint32_t size = _message_size(message);
		flush_next_page = page;
		flush_next_offset = offset + size;
		Object *target = _resolve_target(message->callable);

		// Unlocked while the message runs: pages are only rewritten once this flush resets them, so
		// the message stays where it is whatever is pushed meanwhile.
		lock.unlock();
		switch (message->kind_and_flags & MESSAGE_KIND_MASK) {
			case MESSAGE_CALL:
				if (target || (message->kind_and_flags & MESSAGE_ALLOW_NULL_TARGET)) {
					_call_message(message);
				}
				break;
			case MESSAGE_NOTIFICATION:
				if (target) {
					target->notification(message->count_or_notification, false);
				}
				break;
			case MESSAGE_SET:
				if (target) {
					target->set(message->callable.get_method(), *_message_arguments(message));
				}
				break;
		}
		_destroy_message(message);
		lock.relock();

		offset += size;
		if (offset == page_fill[page]) {
			page++;
			offset = 0;
		}
	}

	page_fill[0] = 0;
	pages_in_use = 1;
	flush_next_page = 0;
	flush_next_offset = 0;
	flushing = false;
	return OK;
}

void CallQueue::_first_pending(uint32_t &r_page, uint32_t &r_offset) const {
	if (flushing) {
		r_page = flush_next_page;
		r_offset = flush_next_offset;
	} else {
		r_page = 0;
		r_offset = 0;
	}
}

void CallQueue::clear() {
	QueueLock lock(*this);
	if (page_list.is_empty()) {
		return;
	}

	// During a flush the message being run and those before it are the flush's: only what has
	// not run yet is destroyed, and the queue is cut back to end behind the running message.
	uint32_t page;
	uint32_t offset;
	_first_pending(page, offset);
	const uint32_t keep_page = page;
	const uint32_t keep_offset = offset;
	// Destroying a value may free an object that pushes again: the walk re-reads the fills and
	// drops such messages as well.
	while (page < pages_in_use) {
		while (offset < page_fill[page]) {
			QueuedMessage *message = reinterpret_cast<QueuedMessage *>(page_list[page]->data + offset);
			offset += _message_size(message);
			_destroy_message(message);
		}
		page++;
		offset = 0;
	}
	page_fill[keep_page] = keep_offset;
	pages_in_use = keep_page + 1;
}

void CallQueue::statistics() {
	QueueLock lock(*this);
	_statistics_locked();
}

void CallQueue::_statistics_locked() {
	HashMap<StringName, int> set_count;
	HashMap<int, int> notify_count;
	HashMap<Callable, int> call_count;
	int null_count = 0;

	uint32_t page;
	uint32_t offset;
	_first_pending(page, offset);
	for (; page < pages_in_use; page++, offset = 0) {
		while (offset < page_fill[page]) {
			QueuedMessage *message = reinterpret_cast<QueuedMessage *>(page_list[page]->data + offset);
			offset += _message_size(message);

			const Object *target = _resolve_target(message->callable);
			bool counted = false;
			switch (message->kind_and_flags & MESSAGE_KIND_MASK) {
				case MESSAGE_CALL:
					if (target || (message->kind_and_flags & MESSAGE_ALLOW_NULL_TARGET)) {
						call_count[message->callable]++;
						counted = true;
					}
					break;
				case MESSAGE_NOTIFICATION:
					if (target) {
						notify_count[message->count_or_notification]++;
						counted = true;
					}
					break;
				case MESSAGE_SET:
					if (target) {
						set_count[message->callable.get_method()]++;
						counted = true;
					}
					break;
			}
			if (!counted) {
				printf("Object was deleted while awaiting a callback.\n");
				null_count++;
			}
		}
	}

	printf("TOTAL PAGES: %d (%d bytes).\n", (int)pages_in_use, (int)(pages_in_use * PAGE_SIZE_BYTES));
	printf("NULL count: %d.\n", null_count);
	for (const KeyValue<StringName, int> &E : set_count) {
		printf("SET %s: %d.\n", String(E.key).utf8().get_data(), E.value);
	}
	for (const KeyValue<Callable, int> &E : call_count) {
		printf("CALL %s: %d.\n", String(E.key).utf8().get_data(), E.value);
	}
	for (const KeyValue<int, int> &E : notify_count) {
		printf("NOTIFY %d: %d.\n", E.key, E.value);
	}
	fflush(stdout);
}

bool CallQueue::has_messages() const {
	if (pages_in_use == 0) {
		return false;
	}
	if (pages_in_use == 1) {
		return page_fill[0] != 0;
	}
	return true;
}

CallQueue::CallQueue(Allocator *p_page_pool, uint32_t p_page_limit, const String &p_out_of_memory_text) :
		page_limit(p_page_limit), out_of_memory_text(p_out_of_memory_text) {
	if (p_page_pool) {
		page_pool = p_page_pool;
		page_pool_is_shared = true;
	} else {
		page_pool = memnew(Allocator(16));
		page_pool_is_shared = false;
	}
}

CallQueue::~CallQueue() {
	clear();
	for (Page *page : page_list) {
		page_pool->free(page);
	}
	if (!page_pool_is_shared) {
		memdelete(page_pool);
	}
}

// --- MessageQueue ---

thread_local CallQueue *MessageQueue::thread_singleton = nullptr;

namespace {

// Pages the main queue may hold: the setting in MiB, at 256 pages of 4 KiB per MiB.
uint32_t message_queue_page_limit() {
	const int size_mb = message_queue_max_size_mb_setting();
	// A hand-edited project may hold nonsense: below 1 MiB the queue could not work at all.
	if (size_mb < 1) {
		return 256u;
	}
	return (uint64_t)size_mb * 256u > UINT32_MAX ? UINT32_MAX : (uint32_t)size_mb * 256u;
}

} // namespace

MessageQueue::MessageQueue() :
		CallQueue(nullptr, message_queue_page_limit(), "Message queue out of memory. Try increasing 'memory/limits/message_queue/max_size_mb' in project settings.") {
	ERR_FAIL_COND_MSG(main_singleton != nullptr, "A MessageQueue singleton already exists.");
	main_singleton = this;
}

MessageQueue::~MessageQueue() {
	// A queue refused as the second one must leave the live main queue installed.
	if (main_singleton == this) {
		main_singleton = nullptr;
	}
}

void MessageQueue::set_thread_singleton_override(CallQueue *p_queue) {
	thread_singleton = p_queue;
}
