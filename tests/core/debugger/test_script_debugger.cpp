// Tests for the script debugger's breakpoint table and its per-thread stepping counters.
#include "core/debugger/script_debugger.h"

#include "core/os/memory.h"

#include "tests/core/string/name_test_support.h"

#include <thread>

namespace {

class ScriptDebuggerTest : public NameTableTest {
protected:
	// Emptied before the name table goes, since the breakpoints hold names.
	ScriptDebugger *debugger = nullptr;

	void SetUp() override {
		NameTableTest::SetUp();
		debugger = memnew(ScriptDebugger);
	}
	void TearDown() override {
		memdelete(debugger);
		NameTableTest::TearDown();
	}
};

enum BreakOp {
	INSERT,
	REMOVE,
};

struct BreakStep {
	BreakOp op;
	int line;
	const char *source;
};

struct BreakpointCase {
	const char *label;
	std::vector<BreakStep> steps;
	// Every (line, source) that must answer true afterwards.
	std::vector<std::pair<int, const char *>> set;
	// Lines that must have no entry afterwards.
	std::vector<int> absent_lines;
};

TEST_F(ScriptDebuggerTest, Breakpoints) {
	const BreakpointCase cases[] = {
		{ "inserting twice then removing once leaves nothing", { { INSERT, 4, "res://a.qn" }, { INSERT, 4, "res://a.qn" }, { REMOVE, 4, "res://a.qn" } }, {}, { 4 } },
		{ "removing a source not on the line keeps the others", { { INSERT, 4, "res://a.qn" }, { REMOVE, 4, "res://b.qn" } }, { { 4, "res://a.qn" } }, {} },
		{ "two sources on one line are independent", { { INSERT, 7, "res://a.qn" }, { INSERT, 7, "res://b.qn" }, { REMOVE, 7, "res://a.qn" } }, { { 7, "res://b.qn" } }, {} },
		{ "removing from a line without entry does nothing", { { REMOVE, 9, "res://a.qn" }, { INSERT, 1, "res://a.qn" } }, { { 1, "res://a.qn" } }, { 9 } },
		{ "one source on two lines", { { INSERT, 1, "res://a.qn" }, { INSERT, 2, "res://a.qn" }, { REMOVE, 1, "res://a.qn" } }, { { 2, "res://a.qn" } }, { 1 } },
	};
	for (const BreakpointCase &c : cases) {
		SCOPED_TRACE(c.label);
		debugger->clear_breakpoints();
		for (const BreakStep &step : c.steps) {
			if (step.op == INSERT) {
				debugger->insert_breakpoint(step.line, step.source);
			} else {
				debugger->remove_breakpoint(step.line, step.source);
			}
		}
		for (const std::pair<int, const char *> &bp : c.set) {
			EXPECT_TRUE(debugger->is_breakpoint(bp.first, bp.second)) << bp.first << " " << bp.second;
		}
		for (const int line : c.absent_lines) {
			EXPECT_FALSE(debugger->get_breakpoints().has(line)) << line;
			EXPECT_FALSE(debugger->is_breakpoint(line, "res://a.qn"));
		}
		// The removed source really is gone, not just hidden.
		int total = 0;
		for (const KeyValue<int, HashSet<StringName>> &E : debugger->get_breakpoints()) {
			total += E.value.size();
		}
		EXPECT_EQ(total, (int)c.set.size());
	}
	debugger->clear_breakpoints();
	EXPECT_TRUE(debugger->get_breakpoints().is_empty());
}

TEST_F(ScriptDebuggerTest, SwitchesStartOffAndAreKept) {
	EXPECT_FALSE(debugger->is_skipping_breakpoints());
	EXPECT_FALSE(debugger->is_ignoring_error_breaks());
	debugger->set_skip_breakpoints(true);
	EXPECT_TRUE(debugger->is_skipping_breakpoints());
	EXPECT_FALSE(debugger->is_ignoring_error_breaks());
	debugger->set_ignore_error_breaks(true);
	EXPECT_TRUE(debugger->is_ignoring_error_breaks());
	EXPECT_EQ(debugger->breakpoint_find_source("res://x.qn"), "res://x.qn");
}

TEST_F(ScriptDebuggerTest, SteppingStateIsPerThread) {
	debugger->set_lines_left(1);
	debugger->set_depth(0);
	int other_lines = 0;
	int other_depth = 0;
	ScriptLanguage *other_lang = reinterpret_cast<ScriptLanguage *>(1);
	std::thread other([&] {
		// A new thread starts unstepped while this one steps.
		other_lines = debugger->get_lines_left();
		other_depth = debugger->get_depth();
		other_lang = debugger->get_break_language();
		debugger->set_lines_left(5);
		debugger->set_depth(3);
	});
	other.join();
	EXPECT_EQ(other_lines, -1);
	EXPECT_EQ(other_depth, -1);
	EXPECT_EQ(other_lang, nullptr);
	EXPECT_EQ(debugger->get_lines_left(), 1);
	EXPECT_EQ(debugger->get_depth(), 0);
	debugger->set_lines_left(-1);
	debugger->set_depth(-1);
}

} // namespace
