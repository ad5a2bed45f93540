// ScriptDebugger: breakpoint bookkeeping and the hand-over of breaks and script errors to the session.
#include "core/debugger/script_debugger.h"

#include "core/debugger/engine_debugger.h"

thread_local int ScriptDebugger::lines_left = -1;
thread_local int ScriptDebugger::depth = -1;
thread_local ScriptLanguage *ScriptDebugger::break_lang = nullptr;
thread_local Vector<ScriptLanguage::StackInfo> ScriptDebugger::error_stack_info;

void ScriptDebugger::insert_breakpoint(int p_line, const StringName &p_source) {
	HashMap<int, HashSet<StringName>>::Iterator it = breakpoints.find(p_line);
	if (it == breakpoints.end()) {
		it = breakpoints.insert(p_line, HashSet<StringName>());
	}
	it->value.insert(p_source);
}

void ScriptDebugger::remove_breakpoint(int p_line, const StringName &p_source) {
	HashMap<int, HashSet<StringName>>::Iterator it = breakpoints.find(p_line);
	if (it == breakpoints.end()) {
		return;
	}
	it->value.erase(p_source);
	if (it->value.is_empty()) {
		breakpoints.erase(p_line);
	}
}

bool ScriptDebugger::is_breakpoint(int p_line, const StringName &p_source) const {
	HashMap<int, HashSet<StringName>>::ConstIterator it = breakpoints.find(p_line);
	return it != breakpoints.end() && it->value.has(p_source);
}

void ScriptDebugger::debug(ScriptLanguage *p_language, bool p_can_continue, bool p_is_error_breakpoint) {
	// Saved and restored: a break entered from inside another break's request must not lose the
	// outer language.
	ScriptLanguage *prev = break_lang;
	break_lang = p_language;
	EngineDebugger::get_singleton()->debug(p_can_continue, p_is_error_breakpoint);
	break_lang = prev;
}

void ScriptDebugger::send_error(const String &p_function, const String &p_file, int p_line, const String &p_error, const String &p_description, bool p_editor_notify, ErrorHandlerType p_type, const Vector<ScriptLanguage::StackInfo> &p_stack_info) {
	error_stack_info = p_stack_info;
	EngineDebugger::get_singleton()->send_error(p_function, p_file, p_line, p_error, p_description, p_editor_notify, p_type);
	error_stack_info.clear();
}
