// DebuggerMarshalls: the records carried inside debugger messages and their flat Array layouts.
#pragma once

#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

class Shortcut;

// Every layout is positional. The game serialises; the editor deserialises, and because the array
// came from another process each reader checks the length it needs before reading, reports a
// mismatch ("Malformed <record> message from script debugger, message too short/long. ...") and
// answers false. Fields read before a failed check keep their new values. Announced counts are
// checked without wrapping around, so no count makes a reader step past the array's end.
struct DebuggerMarshalls {
	// A call stack: [3 * frames, then per frame: file, line, function].
	struct ScriptStackDump {
		List<ScriptLanguage::StackInfo> stack_frames;

		Array serialize();
		// Appends the frames it reads.
		bool deserialize(const Array &p_arr);
	};

	// One variable shown in the debugger: [name, scope, type, value or nil].
	struct ScriptStackVariable {
		String name;
		Variant value;
		int scope = -1;
		// The value's type before any replacement by nil.
		int value_type = -1;

		// A value whose encoding is larger than p_max_size bytes travels as nil (its type still does),
		// so one huge variable cannot fail the whole message.
		Array serialize(int p_max_size = 1 << 20);
		bool deserialize(const Array &p_arr);
	};

	// One error or warning with its backtrace: [hour, minute, second, msec, file, function, line,
	// error, description, is_warning, 3 * frames, then per frame: file, function, line].
	// The frame triples are in another order than ScriptStackDump's.
	struct OutputError {
		int hour = -1;
		int minute = -1;
		int second = -1;
		int millisecond = -1;
		String source_file;
		String source_function;
		int source_line = -1;
		String error;
		String error_description;
		bool is_warning = false;
		Vector<ScriptLanguage::StackInfo> call_stack;

		Array serialize();
		// Replaces call_stack.
		bool deserialize(const Array &p_arr);
	};

	// A shortcut's key events as [physical, keycode with modifiers] pairs, in order; events that are
	// not key events are reported and left out.
	static Array serialize_key_shortcut(const Ref<Shortcut> &p_shortcut);
	// A new shortcut from such pairs, or null for an odd count or when no pair builds a key event;
	// a pair of the wrong types is reported and skipped.
	static Ref<Shortcut> deserialize_key_shortcut(const Array &p_keys);
};
