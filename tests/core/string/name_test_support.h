// Test support for names: a view into name entries and a fixture that owns the name table.
#pragma once

#include "core/string/string_name.h"

#include <gtest/gtest.h>

// Reads what the public interface of a name deliberately hides.
struct StringNameTestAccess {
	static bool configured() { return StringName::configured; }
	static const void *entry(const StringName &p_name) { return p_name._data; }
	static uint32_t refcount(const StringName &p_name) { return p_name._data ? p_name._data->refcount.load() : 0; }
	static uint32_t static_count(const StringName &p_name) { return p_name._data ? p_name._data->static_count.get() : 0; }
};

// Gives each test a configured name table and removes it afterwards, unless some other part of
// the program already owns the table; either way each test leaves the table as it found it.
class NameTableTest : public testing::Test {
	bool owns_table = false;

protected:
	void SetUp() override {
		owns_table = !StringNameTestAccess::configured();
		if (owns_table) {
			StringName::setup();
		}
	}
	void TearDown() override {
		if (owns_table) {
			StringName::cleanup();
		}
	}
};

// The same as NameTableTest for a fixture that already has another base: hold one as a member
// declared before any member that keeps names.
class NameTableScope {
	bool owns = false;

public:
	NameTableScope() {
		owns = !StringNameTestAccess::configured();
		if (owns) {
			StringName::setup();
		}
	}
	~NameTableScope() {
		if (owns) {
			StringName::cleanup();
		}
	}
	// Whether the table goes with this scope, so what keeps names must be emptied before it.
	bool owns_table() const { return owns; }
	NameTableScope(const NameTableScope &) = delete;
	NameTableScope &operator=(const NameTableScope &) = delete;
};
