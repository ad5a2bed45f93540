// ObjectDB: registration, removal and visiting of live objects, and the leak report at shutdown.
#include "core/object/object.h"

#include "core/object/ref_counted.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/templates/local_vector.h"

SpinLock ObjectDB::spin_lock;
std::atomic<uint32_t> ObjectDB::slot_count = 0;
std::atomic<uint32_t> ObjectDB::slot_max = 0;
ObjectDB::ObjectSlot *ObjectDB::object_slots = nullptr;
uint64_t ObjectDB::validator_counter = 0;

ObjectID ObjectDB::add_instance(Object *p_object) {
	spin_lock.lock();
	uint32_t count = slot_count.load(std::memory_order_relaxed);
	uint32_t max = slot_max.load(std::memory_order_relaxed);
	if (unlikely(count == max)) {
		// The ID has 24 bits for the slot; there is no way to name one more object.
		CRASH_COND(slot_count == (1 << 24));

		const uint32_t new_max = max ? max * 2 : 1;
		// Reallocating under the spin lock is the one slow step here, and doubling makes it rare.
		object_slots = (ObjectSlot *)memrealloc(object_slots, sizeof(ObjectSlot) * new_max);
		for (uint32_t i = max; i < new_max; i++) {
			object_slots[i].validator = 0;
			object_slots[i].next_free = i;
			object_slots[i].is_ref_counted = 0;
			object_slots[i].object = nullptr;
		}
		max = new_max;
		slot_max.store(max, std::memory_order_release);
	}

	const uint32_t slot = object_slots[count].next_free;
	if (unlikely(object_slots[slot].object != nullptr)) {
		spin_lock.unlock();
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"object_slots[slot].object != nullptr\" is true. Returning: ObjectID()");
		return ObjectID();
	}

	object_slots[slot].object = p_object;
	object_slots[slot].is_ref_counted = p_object->is_ref_counted() ? 1 : 0;
	// One global counter, not one per slot: a validator repeats only after 2^39 - 1 registrations,
	// and 0 is kept for free slots so that no stale ID can ever match one.
	validator_counter = (validator_counter + 1) & ObjectID::VALIDATOR_MASK;
	if (unlikely(validator_counter == 0)) {
		validator_counter = 1;
	}
	object_slots[slot].validator = validator_counter;

	uint64_t id = validator_counter << ObjectID::SLOT_BITS;
	id |= uint64_t(slot);
	if (p_object->is_ref_counted()) {
		id |= ObjectID::REF_COUNTED_BIT;
	}

	slot_count.store(count + 1, std::memory_order_relaxed);
	spin_lock.unlock();
	return ObjectID(id);
}

void ObjectDB::remove_instance(Object *p_object) {
	const ObjectID id = p_object->get_instance_id();
	const uint32_t slot = id.get_slot();
	const uint64_t validator = id.get_validator();

	spin_lock.lock();
	if (unlikely(slot >= slot_max.load(std::memory_order_relaxed))) {
		// Only after cleanup released the table: the object outlived the database.
		spin_lock.unlock();
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"slot >= slot_max\" is true.");
		return;
	}
	if (unlikely(object_slots[slot].object != p_object)) {
		spin_lock.unlock();
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"object_slots[slot].object != p_object\" is true.");
		return;
	}
	if (unlikely(object_slots[slot].validator != validator)) {
		spin_lock.unlock();
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"object_slots[slot].validator != validator\" is true.");
		return;
	}

	// The freed slot goes on top of the free stack, so it is the next one reused.
	const uint32_t count = slot_count.load(std::memory_order_relaxed) - 1;
	slot_count.store(count, std::memory_order_relaxed);
	object_slots[count].next_free = slot;
	object_slots[slot].validator = 0;
	object_slots[slot].is_ref_counted = 0;
	object_slots[slot].object = nullptr;
	spin_lock.unlock();
}

void ObjectDB::debug_objects(DebugFunc p_func, void *p_user_data) {
	spin_lock.lock();
	const uint32_t max = slot_max.load(std::memory_order_relaxed);
	uint32_t left = slot_count.load(std::memory_order_relaxed);
	for (uint32_t i = 0; left > 0 && i < max; i++) {
		if (object_slots[i].validator) {
			p_func(object_slots[i].object, p_user_data);
			left--;
		}
	}
	spin_lock.unlock();
}

void ObjectDB::setup() {
	// The table starts empty and grows on the first registration.
}

void ObjectDB::cleanup() {
	// The leaked objects are collected under the lock and reported after it is released: a report
	// or a print may make objects (a script backtrace), which would register here and wait for
	// this same non-recursive lock forever.
	struct Leak {
		Object *object;
		uint64_t id;
	};
	LocalVector<Leak> leaks;

	spin_lock.lock();
	const uint32_t max = slot_max.load(std::memory_order_relaxed);
	uint32_t left = slot_count.load(std::memory_order_relaxed);
	leaks.reserve(left);
	for (uint32_t i = 0; left > 0 && i < max; i++) {
		const ObjectSlot &record = object_slots[i];
		if (!record.validator) {
			continue;
		}
		left--;
		uint64_t id = uint64_t(i) | (uint64_t(record.validator) << ObjectID::SLOT_BITS);
		if (record.is_ref_counted) {
			id |= ObjectID::REF_COUNTED_BIT;
		}
		leaks.push_back(Leak{ record.object, id });
		// Leaked objects leave the database with it: when one dies later it has nothing to remove,
		// even if objects made after shutdown have started a new table whose slots it would name.
		record.object->_instance_id = ObjectID();
	}

	if (object_slots) {
		memfree(object_slots);
	}
	// Nothing may register after shutdown. With no table, a late lookup finds nothing instead of
	// touching freed memory.
	object_slots = nullptr;
	slot_max.store(0, std::memory_order_release);
	slot_count.store(0, std::memory_order_relaxed);
	spin_lock.unlock();

	if (leaks.is_empty()) {
		return;
	}
	WARN_PRINT("ObjectDB instances leaked at exit (run with --verbose for details).");
	if (!OS::get_singleton() || !OS::get_singleton()->is_stdout_verbose()) {
		return;
	}
	for (const Leak &leak : leaks) {
		Object *obj = leak.object;
		String extra_info;
		// Node and Resource paths join the listing once the class database can call their native
		// get_path binds.
		if (obj->is_class("RefCounted")) {
			extra_info = " - Reference count: " + itos(static_cast<RefCounted *>(obj)->get_reference_count());
		}
		print_line("Leaked instance: " + String(obj->get_class_name()) + ":" + uitos(leak.id) + extra_info);
	}
	print_line("Hint: Leaked instances typically happen when nodes are removed from the scene tree (with `remove_child()`) but not freed (with `free()` or `queue_free()`).");
}
