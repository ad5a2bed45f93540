// Test support for names: a view into name entries, a fixture that owns the name table, and a
// recorder of error reports.
#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/string/string_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Records every report made while it lives. Reports reach the handlers only once printing is
// marked ready, so that switch is raised for the recorder's lifetime.
class ErrorRecorder {
	ErrorHandlerList handler;
	bool was_print_ready;

	static void _record(void *p_self, const char *p_function, const char *, int, const char *p_error, const char *p_message, bool, ErrorHandlerType) {
		ErrorRecorder *self = (ErrorRecorder *)p_self;
		self->reports.push_back({ p_function ? p_function : "", p_error ? p_error : "", p_message ? p_message : "" });
	}

public:
	struct Report {
		std::string function;
		std::string error;
		std::string message;
	};
	std::vector<Report> reports;

	bool has_error(const std::string &p_error) const {
		for (const Report &r : reports) {
			if (r.error == p_error) {
				return true;
			}
		}
		return false;
	}

	ErrorRecorder() {
		was_print_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		handler.errfunc = _record;
		handler.userdata = this;
		add_error_handler(&handler);
	}
	~ErrorRecorder() {
		remove_error_handler(&handler);
		CoreGlobals::print_ready = was_print_ready;
	}
	ErrorRecorder(const ErrorRecorder &) = delete;
	ErrorRecorder &operator=(const ErrorRecorder &) = delete;
};
