// DebuggerMarshalls: writing the debugger records as arrays and checking the arrays that come back.
#include "core/debugger/debugger_marshalls.h"

#include "core/input/input_event.h"
#include "core/input/shortcut.h"
#include "core/io/marshalls.h"

// The length checks of every reader. The expected size is 64-bit: a count announced as 0xFFFFFFFF
// plus the header would wrap to a small number in 32 bits and let the reader run past the end.
#define CHECK_SIZE(arr, expected, what) ERR_FAIL_COND_V_MSG((uint64_t)arr.size() < (uint64_t)(expected), false, String("Malformed ") + what + " message from script debugger, message too short. Expected size: " + itos((int64_t)(expected)) + ", actual size: " + itos(arr.size()))
#define CHECK_END(arr, expected, what) ERR_FAIL_COND_V_MSG((uint64_t)arr.size() > (uint64_t)(expected), false, String("Malformed ") + what + " message from script debugger, message too long. Expected size: " + itos((int64_t)(expected)) + ", actual size: " + itos(arr.size()))

Array DebuggerMarshalls::ScriptStackDump::serialize() {
	Array arr;
	arr.push_back(stack_frames.size() * 3);
	for (const ScriptLanguage::StackInfo &frame : stack_frames) {
		arr.push_back(frame.file);
		arr.push_back(frame.line);
		arr.push_back(frame.func);
	}
	return arr;
}

bool DebuggerMarshalls::ScriptStackDump::deserialize(const Array &p_arr) {
	CHECK_SIZE(p_arr, 1, "ScriptStackDump");
	const uint32_t size = p_arr[0];
	CHECK_SIZE(p_arr, (uint64_t)size + 1, "ScriptStackDump");
	int idx = 1;
	for (uint32_t i = 0; i + 3 <= size; i += 3) {
		ScriptLanguage::StackInfo frame;
		frame.file = p_arr[idx + 0];
		frame.line = p_arr[idx + 1];
		frame.func = p_arr[idx + 2];
		stack_frames.push_back(frame);
		idx += 3;
	}
	// A count that is not a multiple of 3 leaves elements unread, and is caught here.
	CHECK_END(p_arr, idx, "ScriptStackDump");
	return true;
}

Array DebuggerMarshalls::ScriptStackVariable::serialize(int p_max_size) {
	Array arr;
	arr.push_back(name);
	arr.push_back(scope);

	Variant var = value;
	// A freed object cannot be encoded; its type still tells the editor what the variable was.
	if (value.get_type() == Variant::OBJECT && value.get_validated_object() == nullptr) {
		var = Variant();
	}
	arr.push_back((int)value.get_type());

	int len = 0;
	const Error err = encode_variant(var, nullptr, len, false);
	if (err != OK) {
		ERR_PRINT("Failed to encode variant.");
	}
	if (len > p_max_size) {
		arr.push_back(Variant());
	} else {
		arr.push_back(var);
	}
	return arr;
}

bool DebuggerMarshalls::ScriptStackVariable::deserialize(const Array &p_arr) {
	CHECK_SIZE(p_arr, 4, "ScriptStackVariable");
	name = p_arr[0];
	scope = p_arr[1];
	value_type = p_arr[2];
	value = p_arr[3];
	CHECK_END(p_arr, 4, "ScriptStackVariable");
	return true;
}

Array DebuggerMarshalls::OutputError::serialize() {
	Array arr;
	arr.push_back(hour);
	arr.push_back(minute);
	arr.push_back(second);
	arr.push_back(millisecond);
	arr.push_back(source_file);
	arr.push_back(source_function);
	arr.push_back(source_line);
	arr.push_back(error);
	arr.push_back(error_description);
	arr.push_back(is_warning);
	const uint32_t size = call_stack.size();
	arr.push_back(size * 3);
	for (const ScriptLanguage::StackInfo &frame : call_stack) {
		arr.push_back(frame.file);
		arr.push_back(frame.func);
		arr.push_back(frame.line);
	}
	return arr;
}

bool DebuggerMarshalls::OutputError::deserialize(const Array &p_arr) {
	CHECK_SIZE(p_arr, 11, "OutputError");
	hour = p_arr[0];
	minute = p_arr[1];
	second = p_arr[2];
	millisecond = p_arr[3];
	source_file = p_arr[4];
	source_function = p_arr[5];
	source_line = p_arr[6];
	error = p_arr[7];
	error_description = p_arr[8];
	is_warning = p_arr[9];
	const uint32_t stack_size = p_arr[10];
	CHECK_SIZE(p_arr, (uint64_t)stack_size + 11, "OutputError");
	call_stack.resize(stack_size / 3);
	int idx = 11;
	for (int i = 0; i < call_stack.size(); i++) {
		ScriptLanguage::StackInfo &frame = call_stack.write[i];
		frame.file = p_arr[idx];
		frame.func = p_arr[idx + 1];
		frame.line = p_arr[idx + 2];
		idx += 3;
	}
	CHECK_END(p_arr, idx, "OutputError");
	return true;
}

Array DebuggerMarshalls::serialize_key_shortcut(const Ref<Shortcut> &p_shortcut) {
	ERR_FAIL_COND_V(p_shortcut.is_null(), Array());
	Array keys;
	for (const Variant &v : p_shortcut->get_events()) {
		const Ref<InputEventKey> kev = v;
		ERR_CONTINUE(kev.is_null());
		if (kev->get_physical_keycode() != Key::NONE) {
			keys.push_back(true);
			keys.push_back((int64_t)kev->get_physical_keycode_with_modifiers());
		} else {
			keys.push_back(false);
			keys.push_back((int64_t)kev->get_keycode_with_modifiers());
		}
	}
	return keys;
}

Ref<Shortcut> DebuggerMarshalls::deserialize_key_shortcut(const Array &p_keys) {
	ERR_FAIL_COND_V(p_keys.size() % 2 != 0, Ref<Shortcut>());
	Array key_events;
	for (int i = 0; i < p_keys.size(); i += 2) {
		ERR_CONTINUE(p_keys[i].get_type() != Variant::BOOL);
		ERR_CONTINUE(p_keys[i + 1].get_type() != Variant::INT);
		key_events.push_back(InputEventKey::create_reference((Key)(int64_t)p_keys[i + 1], (bool)p_keys[i]));
	}
	if (key_events.is_empty()) {
		return Ref<Shortcut>();
	}
	Ref<Shortcut> shortcut;
	shortcut.instantiate();
	shortcut->set_events(key_events);
	return shortcut;
}
