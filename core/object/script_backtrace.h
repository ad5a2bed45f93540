// ScriptBacktrace: a snapshot of one script language's call stack, with its variables when asked for.
#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"

class ScriptLanguage;

// Taken once at construction and never changed afterwards, so any thread holding a reference may
// read it. Frame 0 is the most recent call.
//
//     Ref<ScriptBacktrace> bt;
//     bt.instantiate(language, false);  // frames only
//     print_line(bt->format(3, 4));     // header, then one indented line per frame
class ScriptBacktrace : public RefCounted {
	QNCLASS(ScriptBacktrace, RefCounted);

public:
	struct StackVariable {
		String name;
		Variant value;
	};

private:
	struct StackFrame {
		LocalVector<StackVariable> local_variables;
		LocalVector<StackVariable> member_variables;
		String function;
		String file;
		int32_t line = 0;
	};

	LocalVector<StackFrame> stack_frames;
	LocalVector<StackVariable> global_variables;
	String language_name;

	// Pairs each name with the value at the same position; the names bound the walk.
	static void _store_variables(const List<String> &p_names, const List<Variant> &p_values, LocalVector<StackVariable> &r_variables);

protected:
	static void _bind_methods();

public:
	String get_language_name() const { return language_name; }

	bool is_empty() const { return stack_frames.is_empty(); }
	int get_frame_count() const { return (int)stack_frames.size(); }
	String get_frame_function(int p_index) const;
	String get_frame_file(int p_index) const;
	int get_frame_line(int p_index) const;

	int get_global_variable_count() const { return (int)global_variables.size(); }
	String get_global_variable_name(int p_variable_index) const;
	Variant get_global_variable_value(int p_variable_index) const;

	int get_local_variable_count(int p_frame_index) const;
	String get_local_variable_name(int p_frame_index, int p_variable_index) const;
	Variant get_local_variable_value(int p_frame_index, int p_variable_index) const;

	int get_member_variable_count(int p_frame_index) const;
	String get_member_variable_name(int p_frame_index, int p_variable_index) const;
	Variant get_member_variable_value(int p_frame_index, int p_variable_index) const;

	// The header line, then one line per frame; p_indent_all spaces before every line and
	// p_indent_frames more before each frame line. Empty when there is no frame.
	String format(int p_indent_all = 0, int p_indent_frames = 4) const;
	String _to_string() override { return format(); }

	// Asks the language (which must not be null) for its name and stack, and for its globals,
	// locals and members when p_include_variables is set.
	ScriptBacktrace(ScriptLanguage *p_language, bool p_include_variables = false);
	ScriptBacktrace() {}
};
