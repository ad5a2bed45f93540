// CallQueue, a page-based FIFO of deferred calls, notifications and property sets, and MessageQueue, the engine's main one.
//
// Anything may push at any time, from any thread; the owner runs everything queued so far with
// flush(), typically once per frame:
//
//     MessageQueue::get_singleton()->push_callablep(callable, args, argcount, true);
//     ...
//     MessageQueue::get_singleton()->flush(); // Runs the call; messages it pushes run too.
//
// A worker thread that wants its deferred work kept to itself installs its own queue:
//
//     CallQueue own(nullptr, 8192, "Worker queue out of memory.");
//     MessageQueue::set_thread_singleton_override(&own); // This thread's deferred calls go here.
//     ...
//     own.flush();
//     MessageQueue::set_thread_singleton_override(nullptr);
#pragma once

#include "core/object/object_id.h"
#include "core/os/mutex.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/local_vector.h"
#include "core/templates/paged_allocator.h"
#include "core/variant/callable.h"

class Object;
class Variant;

class CallQueue {
public:
	static constexpr uint32_t PAGE_SIZE_BYTES = 4096;

	// A plain block that messages are written into, header and Variants inline.
	struct Page {
		alignas(8) uint8_t data[PAGE_SIZE_BYTES];
	};

	// Pages are recycled through a pool that several queues may share; it takes pages from the
	// system 16 at a time.
	typedef PagedAllocator<Page, true, 16> Allocator;

private:
	enum : uint16_t {
		MESSAGE_CALL = 0,
		MESSAGE_NOTIFICATION = 1,
		MESSAGE_SET = 2,
		MESSAGE_KIND_MASK = 0x1FFF,
		MESSAGE_ALLOW_NULL_TARGET = 0x2000,
		MESSAGE_REPORT_ERRORS = 0x4000,
	};

	// The fixed part of every message; call and set messages are followed by their Variants.
	struct QueuedMessage {
		Callable callable;
		uint16_t kind_and_flags = 0;
		// Argument count (calls), notification number (notifications) or 1 (sets).
		int16_t count_or_notification = 0;

		QueuedMessage(const Callable &p_callable, uint16_t p_kind_and_flags, int16_t p_count_or_notification) :
				callable(p_callable), kind_and_flags(p_kind_and_flags), count_or_notification(p_count_or_notification) {}
	};

	Mutex queue_lock;
	Allocator *page_pool = nullptr;
	bool page_pool_is_shared = false;
	LocalVector<Page *> page_list;
	LocalVector<uint32_t> page_fill;
	uint32_t page_limit = 0;
	uint32_t pages_in_use = 0;
	bool flushing = false;
	String out_of_memory_text;

	// While a flush runs, the messages up to and including the one being run belong to the flush
	// (the earlier ones are already destroyed); clear and statistics only touch messages from this
	// page and offset on.
	uint32_t flush_next_page = 0;
	uint32_t flush_next_offset = 0;

	class QueueLock;

	// True when this queue is the calling thread's own, which it uses without locking.
	bool _is_thread_own() const;

	// The live object a message is for, or null.
	static Object *_resolve_target(const Callable &p_callable);
	static uint32_t _message_size(const QueuedMessage *p_message);
	static Variant *_message_arguments(QueuedMessage *p_message);
	// Runs the destructors of the message's Variants and callable.
	static void _destroy_message(QueuedMessage *p_message);

	// The page and offset where the message being written goes, making room for p_room bytes;
	// false when the page limit is reached. Call with the lock held.
	bool _reserve(uint32_t p_room, uint32_t &r_page, uint32_t &r_offset);
	bool _add_page();
	// Where the messages that nobody has run or destroyed yet start.
	void _first_pending(uint32_t &r_page, uint32_t &r_offset) const;
	void _call_message(QueuedMessage *p_message);
	void _statistics_locked();

public:
	// Queues p_callable with copies of the arguments; a failed call is reported when p_report_errors.
	Error push_callablep(const Callable &p_callable, const Variant **p_arguments, int p_argcount, bool p_report_errors = false);
	// Queues a call of a method by name on an object.
	Error push_callp(ObjectID p_id, const StringName &p_method, const Variant **p_arguments, int p_argcount, bool p_report_errors = false);
	Error push_callp(Object *p_object, const StringName &p_method, const Variant **p_arguments, int p_argcount, bool p_report_errors = false);
	// Queues a forward notification; only numbers that fit in 16 signed bits survive the queue.
	Error push_notification(ObjectID p_id, int p_notification);
	Error push_notification(Object *p_object, int p_notification);
	// Queues a property write.
	Error push_set(ObjectID p_id, const StringName &p_property, const Variant &p_value);
	Error push_set(Object *p_object, const StringName &p_property, const Variant &p_value);

	// Runs every queued message in push order, including those pushed meanwhile; ERR_BUSY when a
	// flush of this queue is already running.
	Error flush();
	// Drops every message that has not run.
	void clear();
	// Prints a count of the queued messages by kind and target to standard output.
	void statistics();

	bool has_messages() const;
	bool is_flushing() const { return flushing; }
	// Bytes of pages the queue holds: the most it ever needed at once.
	int get_max_buffer_usage() const { return (int)(page_list.size() * PAGE_SIZE_BYTES); }

	// With a null pool the queue makes its own. p_page_limit caps the pages in use at once;
	// p_out_of_memory_text ends every report of a push refused for want of pages.
	CallQueue(Allocator *p_page_pool = nullptr, uint32_t p_page_limit = 8192, const String &p_out_of_memory_text = String());
	virtual ~CallQueue();

	QN_NON_COPYABLE(CallQueue)
};

// The engine's queue of deferred work, flushed by the main loop; one main instance, plus a
// per-thread override.
class MessageQueue : public CallQueue {
	friend class CallQueue;

	static inline CallQueue *main_singleton = nullptr;
	static thread_local CallQueue *thread_singleton;

public:
	// The calling thread's own queue when it installed one, else the main queue (null before it exists).
	_FORCE_INLINE_ static CallQueue *get_singleton() { return thread_singleton ? thread_singleton : main_singleton; }
	// The main queue only, whatever the calling thread installed.
	_FORCE_INLINE_ static CallQueue *get_main_singleton() { return main_singleton; }
	// Sends the calling thread's deferred work to p_queue; null goes back to the main queue.
	static void set_thread_singleton_override(CallQueue *p_queue);

	MessageQueue();
	~MessageQueue() override;
};
