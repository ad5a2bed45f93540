// ScriptDebugger: the breakpoints, break switches and per-thread stepping state that script interpreters consult on every line.
#pragma once

#include "core/error/error_macros.h"
#include "core/object/script_language.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"

// One exists per debugging session, created and destroyed with it. Interpreters use the stepping
// counters of their own thread:
//
//     entering a function:  if (lines_left > 0 && depth >= 0) depth++;
//     leaving a function:   if (lines_left > 0 && depth >= 0) depth--;
//     each line:            if (lines_left > 0 && depth <= 0 && --lines_left == 0) break;
//                           if (is_breakpoint(line, source)) break;
//
// so lines_left 1 with depth -1 stops at the next line anywhere, with depth 0 at the next line of
// this or a calling function, and with depth 1 after the current function returns.
// No lock: the session changes breakpoints and switches while it handles messages.
class ScriptDebugger {
	bool skip_breakpoints = false;
	bool ignore_error_breaks = false;
	// Line first, then source: the per-line test rarely needs to look at the source. A line's
	// entry exists only while its set is not empty.
	HashMap<int, HashSet<StringName>> breakpoints;

	static thread_local int lines_left;
	static thread_local int depth;
	static thread_local ScriptLanguage *break_lang;
	static thread_local Vector<ScriptLanguage::StackInfo> error_stack_info;

public:
	// This thread's lines to run before a stepping break; -1 or 0 means no stepping.
	void set_lines_left(int p_left) { lines_left = p_left; }
	int get_lines_left() const { return lines_left; }
	// This thread's call depth relative to where stepping began; -1 means calls are not counted.
	void set_depth(int p_depth) { depth = p_depth; }
	int get_depth() const { return depth; }

	void insert_breakpoint(int p_line, const StringName &p_source);
	// Removes the line's entry along with its last source.
	void remove_breakpoint(int p_line, const StringName &p_source);
	bool is_breakpoint(int p_line, const StringName &p_source) const;
	// The path under which breakpoints are stored for a path as a user typed it.
	String breakpoint_find_source(const String &p_source) const { return p_source; }
	void clear_breakpoints() { breakpoints.clear(); }
	const HashMap<int, HashSet<StringName>> &get_breakpoints() const { return breakpoints; }

	// Breaks that are not error breaks are ignored while set.
	void set_skip_breakpoints(bool p_skip) { skip_breakpoints = p_skip; }
	bool is_skipping_breakpoints() const { return skip_breakpoints; }
	// Breaks caused by script errors are ignored while set.
	void set_ignore_error_breaks(bool p_ignore) { ignore_error_breaks = p_ignore; }
	bool is_ignoring_error_breaks() const { return ignore_error_breaks; }

	// Runs the session's break loop with p_language as this thread's stopped language. The caller
	// makes sure a session exists (EngineDebugger::is_active()).
	void debug(ScriptLanguage *p_language, bool p_can_continue = true, bool p_is_error_breakpoint = false);
	// Forwards a script error to the session, which reads the backtrace through get_error_stack_info().
	void send_error(const String &p_function, const String &p_file, int p_line, const String &p_error, const String &p_description, bool p_editor_notify, ErrorHandlerType p_type, const Vector<ScriptLanguage::StackInfo> &p_stack_info);
	Vector<ScriptLanguage::StackInfo> get_error_stack_info() const { return error_stack_info; }
	ScriptLanguage *get_break_language() const { return break_lang; }
};
