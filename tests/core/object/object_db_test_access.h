// Test support: gives a test its own empty object table, and reaches into the table's internals.
#pragma once

#include "core/object/class_db.h"
#include "core/object/object.h"

#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

// Declared a friend by ObjectDB and Object.
class ObjectDBTestAccess {
public:
	struct Table {
		ObjectDB::ObjectSlot *slots = nullptr;
		uint32_t count = 0;
		uint32_t max = 0;
		uint64_t validator = 0;
	};

	// Moves the process table aside and leaves an empty one, as at process start.
	static Table swap_out() {
		MutexLock lock(ObjectDB::spin_lock);
		Table saved{ ObjectDB::object_slots, ObjectDB::slot_count.load(), ObjectDB::slot_max.load(), ObjectDB::validator_counter };
		ObjectDB::object_slots = nullptr;
		ObjectDB::slot_count = 0;
		ObjectDB::slot_max = 0;
		ObjectDB::validator_counter = 0;
		return saved;
	}

	// Frees the test's table and puts the saved one back.
	static void restore(const Table &p_saved) {
		MutexLock lock(ObjectDB::spin_lock);
		if (ObjectDB::object_slots) {
			memfree(ObjectDB::object_slots);
		}
		ObjectDB::object_slots = p_saved.slots;
		ObjectDB::slot_count = p_saved.count;
		ObjectDB::slot_max = p_saved.max;
		ObjectDB::validator_counter = p_saved.validator;
	}

	static uint32_t slot_max() { return ObjectDB::slot_max.load(); }
	static void set_validator_counter(uint64_t p_value) { ObjectDB::validator_counter = p_value; }
	// Points the next free-chain entry at p_slot, as a corrupted chain would.
	static void set_next_free(uint32_t p_slot) { ObjectDB::object_slots[ObjectDB::slot_count.load()].next_free = p_slot; }
	static void set_slot_validator(uint32_t p_slot, uint64_t p_validator) { ObjectDB::object_slots[p_slot].validator = p_validator; }
	static uint64_t slot_validator(uint32_t p_slot) { return ObjectDB::object_slots[p_slot].validator; }
	// Pretends every slot an ID can name is taken, without allocating them.
	static void fill_to_limit() { ObjectDB::slot_count = ObjectDB::MAX_SLOTS, ObjectDB::slot_max = ObjectDB::MAX_SLOTS; }
	static void remove(Object *p_object) { ObjectDB::remove_instance(p_object); }
	static void forget_id(Object *p_object) { p_object->_instance_id = ObjectID(); }
	static uint32_t call_lock_count(Object *p_object) { return p_object->call_lock_count.get(); }
};

// Each test starts with an empty object table, whatever other tests left in the process one, and
// with a name table for class names. Objects made in the test must be gone by its end.
class FreshObjectDBTest : public testing::Test {
	ObjectDBTestAccess::Table saved;
	bool owns_names = false;

protected:
	void SetUp() override {
		owns_names = !StringNameTestAccess::configured();
		if (owns_names) {
			StringName::setup();
		}
		saved = ObjectDBTestAccess::swap_out();
	}
	void TearDown() override {
		EXPECT_EQ(ObjectDB::get_object_count(), 0u) << "the test left objects alive";
		ObjectDBTestAccess::restore(saved);
		if (owns_names) {
			// Class records and descriptors hold names: they go first, as at engine shutdown.
			// Classes register again on their next use.
			ClassDB::cleanup();
			StringName::cleanup();
		}
	}
};
