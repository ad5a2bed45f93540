// The built-in "ui_" actions: their default events, macOS variants and display names.
#include "core/input/input_map.h"

#include "core/os/os.h"
#include "core/templates/hash_set.h"

#include <initializer_list>

namespace {

// One default event as the table states it; made into an event object only when the table is built.
struct BuiltinEvent {
	enum Kind {
		KEY,
		JOY_BUTTON,
		JOY_AXIS,
	};
	Kind kind;
	int64_t code;
	float value;

	Ref<InputEvent> make() const {
		switch (kind) {
			case JOY_BUTTON:
				return InputEventJoypadButton::create_reference(JoyButton(code));
			case JOY_AXIS:
				return InputEventJoypadMotion::create_reference(JoyAxis(code), value);
			default:
				return InputEventKey::create_reference(Key(code));
		}
	}
};

constexpr int64_t combine(int64_t p_a) { return p_a; }
template <typename... Rest>
constexpr int64_t combine(int64_t p_a, Rest... p_rest) { return p_a | combine(int64_t(p_rest)...); }

template <typename... Parts>
constexpr BuiltinEvent key(Parts... p_parts) { return { BuiltinEvent::KEY, combine(int64_t(p_parts)...), 0.0f }; }
constexpr BuiltinEvent joy_button(JoyButton p_button) { return { BuiltinEvent::JOY_BUTTON, int64_t(p_button), 0.0f }; }
constexpr BuiltinEvent joy_axis(JoyAxis p_axis, float p_value) { return { BuiltinEvent::JOY_AXIS, int64_t(p_axis), p_value }; }

struct BuiltinEntry {
	const char *name;
	std::initializer_list<BuiltinEvent> events;
};

struct DisplayName {
	const char *name;
	const char *display;
};

// Variants (".macos") follow their base entry directly.
const BuiltinEntry builtin_entries[] = {
		{ "ui_accept", { key(Key::ENTER), key(Key::KP_ENTER), key(Key::SPACE) } },
		{ "ui_select", { joy_button(JoyButton::Y), key(Key::SPACE) } },
		{ "ui_cancel", { key(Key::ESCAPE) } },
		{ "ui_close_dialog", { key(Key::ESCAPE) } },
		{ "ui_close_dialog.macos", { key(KeyModifierMask::META, Key::W), key(Key::ESCAPE) } },
		{ "ui_focus_next", { key(Key::TAB) } },
		{ "ui_focus_prev", { key(KeyModifierMask::SHIFT, Key::TAB) } },
		{ "ui_left", { key(Key::LEFT), joy_button(JoyButton::DPAD_LEFT), joy_axis(JoyAxis::LEFT_X, -1.0f) } },
		{ "ui_right", { key(Key::RIGHT), joy_button(JoyButton::DPAD_RIGHT), joy_axis(JoyAxis::LEFT_X, 1.0f) } },
		{ "ui_up", { key(Key::UP), joy_button(JoyButton::DPAD_UP), joy_axis(JoyAxis::LEFT_Y, -1.0f) } },
		{ "ui_down", { key(Key::DOWN), joy_button(JoyButton::DPAD_DOWN), joy_axis(JoyAxis::LEFT_Y, 1.0f) } },
		{ "ui_page_up", { key(Key::PAGEUP) } },
		{ "ui_page_down", { key(Key::PAGEDOWN) } },
		{ "ui_home", { key(Key::HOME) } },
		{ "ui_end", { key(Key::END) } },
		{ "ui_accessibility_drag_and_drop", {} },
		{ "ui_cut", { key(KeyModifierMask::CMD_OR_CTRL, Key::X), key(KeyModifierMask::SHIFT, Key::DELETE) } },
		{ "ui_copy", { key(KeyModifierMask::CMD_OR_CTRL, Key::C), key(KeyModifierMask::CMD_OR_CTRL, Key::INSERT) } },
		{ "ui_focus_mode", { key(KeyModifierMask::CTRL, Key::M) } },
		{ "ui_paste", { key(KeyModifierMask::CMD_OR_CTRL, Key::V), key(KeyModifierMask::SHIFT, Key::INSERT) } },
		{ "ui_undo", { key(KeyModifierMask::CMD_OR_CTRL, Key::Z) } },
		{ "ui_redo", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::Z), key(KeyModifierMask::CMD_OR_CTRL, Key::Y) } },
		{ "ui_text_completion_query", { key(KeyModifierMask::CTRL, Key::SPACE) } },
		{ "ui_text_completion_accept", { key(Key::TAB), key(Key::ENTER), key(Key::KP_ENTER) } },
		{ "ui_text_completion_replace", { key(KeyModifierMask::SHIFT, Key::TAB), key(KeyModifierMask::SHIFT, Key::ENTER), key(KeyModifierMask::SHIFT, Key::KP_ENTER) } },
		{ "ui_text_newline", { key(Key::ENTER), key(Key::KP_ENTER) } },
		{ "ui_text_newline_blank", { key(KeyModifierMask::CMD_OR_CTRL, Key::ENTER), key(KeyModifierMask::CMD_OR_CTRL, Key::KP_ENTER) } },
		{ "ui_text_newline_above", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::ENTER), key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::KP_ENTER) } },
		{ "ui_text_indent", { key(Key::TAB) } },
		{ "ui_text_dedent", { key(KeyModifierMask::SHIFT, Key::TAB) } },
		{ "ui_text_backspace", { key(Key::BACKSPACE), key(KeyModifierMask::SHIFT, Key::BACKSPACE) } },
		{ "ui_text_backspace_word", { key(KeyModifierMask::CMD_OR_CTRL, Key::BACKSPACE) } },
		{ "ui_text_backspace_word.macos", { key(KeyModifierMask::ALT, Key::BACKSPACE) } },
		{ "ui_text_backspace_all_to_left", {} },
		{ "ui_text_backspace_all_to_left.macos", { key(KeyModifierMask::CMD_OR_CTRL, Key::BACKSPACE) } },
		{ "ui_text_delete", { key(Key::DELETE) } },
		{ "ui_text_delete_word", { key(KeyModifierMask::CMD_OR_CTRL, Key::DELETE) } },
		{ "ui_text_delete_word.macos", { key(KeyModifierMask::ALT, Key::DELETE) } },
		{ "ui_text_delete_all_to_right", {} },
		{ "ui_text_delete_all_to_right.macos", { key(KeyModifierMask::CMD_OR_CTRL, Key::DELETE) } },
		{ "ui_text_caret_left", { key(Key::LEFT) } },
		{ "ui_text_caret_word_left", { key(KeyModifierMask::CMD_OR_CTRL, Key::LEFT) } },
		{ "ui_text_caret_word_left.macos", { key(KeyModifierMask::ALT, Key::LEFT) } },
		{ "ui_text_caret_right", { key(Key::RIGHT) } },
		{ "ui_text_caret_word_right", { key(KeyModifierMask::CMD_OR_CTRL, Key::RIGHT) } },
		{ "ui_text_caret_word_right.macos", { key(KeyModifierMask::ALT, Key::RIGHT) } },
		{ "ui_text_caret_up", { key(Key::UP) } },
		{ "ui_text_caret_down", { key(Key::DOWN) } },
		{ "ui_text_caret_line_start", { key(Key::HOME) } },
		{ "ui_text_caret_line_start.macos", { key(KeyModifierMask::CTRL, Key::A), key(KeyModifierMask::CMD_OR_CTRL, Key::LEFT), key(Key::HOME) } },
		{ "ui_text_caret_line_end", { key(Key::END) } },
		{ "ui_text_caret_line_end.macos", { key(KeyModifierMask::CTRL, Key::E), key(KeyModifierMask::CMD_OR_CTRL, Key::RIGHT), key(Key::END) } },
		{ "ui_text_caret_page_up", { key(Key::PAGEUP) } },
		{ "ui_text_caret_page_down", { key(Key::PAGEDOWN) } },
		{ "ui_text_caret_document_start", { key(KeyModifierMask::CMD_OR_CTRL, Key::HOME) } },
		{ "ui_text_caret_document_start.macos", { key(KeyModifierMask::CMD_OR_CTRL, Key::UP), key(KeyModifierMask::CMD_OR_CTRL, Key::HOME) } },
		{ "ui_text_caret_document_end", { key(KeyModifierMask::CMD_OR_CTRL, Key::END) } },
		{ "ui_text_caret_document_end.macos", { key(KeyModifierMask::CMD_OR_CTRL, Key::DOWN), key(KeyModifierMask::CMD_OR_CTRL, Key::END) } },
		{ "ui_text_caret_add_below", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::DOWN) } },
		{ "ui_text_caret_add_below.macos", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::L) } },
		{ "ui_text_caret_add_above", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::UP) } },
		{ "ui_text_caret_add_above.macos", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::SHIFT, Key::O) } },
		{ "ui_text_scroll_up", { key(KeyModifierMask::CMD_OR_CTRL, Key::UP) } },
		{ "ui_text_scroll_up.macos", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::ALT, Key::UP) } },
		{ "ui_text_scroll_down", { key(KeyModifierMask::CMD_OR_CTRL, Key::DOWN) } },
		{ "ui_text_scroll_down.macos", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::ALT, Key::DOWN) } },
		{ "ui_text_select_all", { key(KeyModifierMask::CMD_OR_CTRL, Key::A) } },
		{ "ui_text_select_word_under_caret", { key(KeyModifierMask::ALT, Key::G) } },
		{ "ui_text_select_word_under_caret.macos", { key(KeyModifierMask::META, KeyModifierMask::CTRL, Key::G) } },
		{ "ui_text_add_selection_for_next_occurrence", { key(KeyModifierMask::CMD_OR_CTRL, Key::D) } },
		{ "ui_text_skip_selection_for_next_occurrence", { key(KeyModifierMask::CMD_OR_CTRL, KeyModifierMask::ALT, Key::D) } },
		{ "ui_text_clear_carets_and_selection", { key(Key::ESCAPE) } },
		{ "ui_text_toggle_insert_mode", { key(Key::INSERT) } },
		{ "ui_menu", { key(Key::MENU) } },
		{ "ui_text_submit", { key(Key::ENTER), key(Key::KP_ENTER) } },
		{ "ui_unicode_start", { key(KeyModifierMask::SHIFT, KeyModifierMask::CTRL, Key::U) } },
		{ "ui_graph_duplicate", { key(KeyModifierMask::CMD_OR_CTRL, Key::D) } },
		{ "ui_graph_delete", { key(Key::DELETE) } },
		{ "ui_graph_follow_left", { key(KeyModifierMask::CMD_OR_CTRL, Key::LEFT) } },
		{ "ui_graph_follow_left.macos", { key(KeyModifierMask::ALT, Key::LEFT) } },
		{ "ui_graph_follow_right", { key(KeyModifierMask::CMD_OR_CTRL, Key::RIGHT) } },
		{ "ui_graph_follow_right.macos", { key(KeyModifierMask::ALT, Key::RIGHT) } },
		{ "ui_filedialog_delete", { key(Key::DELETE) } },
		{ "ui_filedialog_up_one_level", { key(Key::BACKSPACE) } },
		{ "ui_filedialog_refresh", { key(Key::F5) } },
		{ "ui_filedialog_show_hidden", { key(Key::H) } },
		{ "ui_filedialog_find", { key(KeyModifierMask::CMD_OR_CTRL, Key::F) } },
		{ "ui_filedialog_focus_path", { key(KeyModifierMask::CMD_OR_CTRL, Key::L) } },
		{ "ui_filedialog_focus_path.macos", { key(KeyModifierMask::CMD_OR_CTRL, Key::G), key(KeyModifierMask::CMD_OR_CTRL, Key::L) } },
		{ "ui_swap_input_direction", { key(KeyModifierMask::CMD_OR_CTRL, Key::QUOTELEFT) } },
		{ "ui_colorpicker_delete_preset", { joy_button(JoyButton::X), key(Key::DELETE) } },
};

const DisplayName builtin_display_names[] = {
	{ "ui_accept", "Accept" },
	{ "ui_select", "Select" },
	{ "ui_cancel", "Cancel" },
	{ "ui_close_dialog", "Close Dialog" },
	{ "ui_focus_next", "Focus Next" },
	{ "ui_focus_prev", "Focus Prev" },
	{ "ui_left", "Left" },
	{ "ui_right", "Right" },
	{ "ui_up", "Up" },
	{ "ui_down", "Down" },
	{ "ui_page_up", "Page Up" },
	{ "ui_page_down", "Page Down" },
	{ "ui_home", "Home" },
	{ "ui_end", "End" },
	{ "ui_accessibility_drag_and_drop", "Accessibility: Keyboard Drag and Drop" },
	{ "ui_cut", "Cut" },
	{ "ui_copy", "Copy" },
	{ "ui_focus_mode", "Toggle Tab Focus Mode" },
	{ "ui_paste", "Paste" },
	{ "ui_undo", "Undo" },
	{ "ui_redo", "Redo" },
	{ "ui_text_completion_query", "Completion Query" },
	{ "ui_text_newline", "New Line" },
	{ "ui_text_newline_blank", "New Blank Line" },
	{ "ui_text_newline_above", "New Line Above" },
	{ "ui_text_indent", "Indent" },
	{ "ui_text_dedent", "Dedent" },
	{ "ui_text_backspace", "Backspace" },
	{ "ui_text_backspace_word", "Backspace Word" },
	{ "ui_text_backspace_all_to_left", "Backspace all to Left" },
	{ "ui_text_delete", "Delete" },
	{ "ui_text_delete_word", "Delete Word" },
	{ "ui_text_delete_all_to_right", "Delete all to Right" },
	{ "ui_text_caret_left", "Caret Left" },
	{ "ui_text_caret_word_left", "Caret Word Left" },
	{ "ui_text_caret_right", "Caret Right" },
	{ "ui_text_caret_word_right", "Caret Word Right" },
	{ "ui_text_caret_up", "Caret Up" },
	{ "ui_text_caret_down", "Caret Down" },
	{ "ui_text_caret_line_start", "Caret Line Start" },
	{ "ui_text_caret_line_end", "Caret Line End" },
	{ "ui_text_caret_page_up", "Caret Page Up" },
	{ "ui_text_caret_page_down", "Caret Page Down" },
	{ "ui_text_caret_document_start", "Caret Document Start" },
	{ "ui_text_caret_document_end", "Caret Document End" },
	{ "ui_text_caret_add_below", "Caret Add Below" },
	{ "ui_text_caret_add_above", "Caret Add Above" },
	{ "ui_text_scroll_up", "Scroll Up" },
	{ "ui_text_scroll_down", "Scroll Down" },
	{ "ui_text_select_all", "Select All" },
	{ "ui_text_select_word_under_caret", "Select Word Under Caret" },
	{ "ui_text_add_selection_for_next_occurrence", "Add Selection for Next Occurrence" },
	{ "ui_text_skip_selection_for_next_occurrence", "Skip Selection for Next Occurrence" },
	{ "ui_text_clear_carets_and_selection", "Clear Carets and Selection" },
	{ "ui_text_toggle_insert_mode", "Toggle Insert Mode" },
	{ "ui_text_submit", "Submit Text" },
	{ "ui_unicode_start", "Start Unicode Character Input" },
	{ "ui_graph_duplicate", "Duplicate Nodes" },
	{ "ui_graph_delete", "Delete Nodes" },
	{ "ui_graph_follow_left", "Follow Input Port Connection" },
	{ "ui_graph_follow_right", "Follow Output Port Connection" },
	{ "ui_filedialog_delete", "Delete" },
	{ "ui_filedialog_up_one_level", "Go Up One Level" },
	{ "ui_filedialog_refresh", "Refresh" },
	{ "ui_filedialog_show_hidden", "Show Hidden" },
	{ "ui_filedialog_find", "Find" },
	{ "ui_filedialog_focus_path", "Focus Path" },
	{ "ui_swap_input_direction", "Swap Input Direction" },
	{ "ui_colorpicker_delete_preset", "ColorPicker: Delete Preset" },
};

} // namespace

const HashMap<String, List<Ref<InputEvent>>> &InputMap::get_builtins() {
	if (!builtin_table_cache.is_empty()) {
		return builtin_table_cache;
	}
	for (const BuiltinEntry &entry : builtin_entries) {
		List<Ref<InputEvent>> events;
		for (const BuiltinEvent &event : entry.events) {
			events.push_back(event.make());
		}
		builtin_table_cache.insert(entry.name, events);
	}
	return builtin_table_cache;
}

const HashMap<String, List<Ref<InputEvent>>> &InputMap::get_builtins_with_feature_overrides_applied() {
	if (!effective_builtin_cache.is_empty()) {
		return effective_builtin_cache;
	}
	const HashMap<String, List<Ref<InputEvent>>> &builtins = get_builtins();
	OS *os = OS::get_singleton();

	// A base entry gives way to a variant whose feature this run has.
	HashSet<String> overridden;
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		const Vector<String> parts = E.key.split(".");
		if (parts.size() >= 2 && !parts[1].is_empty() && os->has_feature(parts[1])) {
			overridden.insert(parts[0]);
		}
	}
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		const Vector<String> parts = E.key.split(".");
		const String &base = parts[0];
		const String feature = parts.size() >= 2 ? parts[1] : String();
		if (feature.is_empty() ? overridden.has(base) : !os->has_feature(feature)) {
			continue;
		}
		effective_builtin_cache[base] = E.value;
	}
	return effective_builtin_cache;
}

String InputMap::get_builtin_display_name(const String &p_name) const {
	const String key = p_name.get_slice(".", 0);
	for (const DisplayName &row : builtin_display_names) {
		if (key == row.name) {
			return row.display;
		}
	}
	return p_name;
}

void InputMap::load_default() {
	// A copy: adding actions must not disturb the walk over the cached table.
	const HashMap<String, List<Ref<InputEvent>>> builtins = get_builtins_with_feature_overrides_applied();
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		add_action(E.key);
		for (const Ref<InputEvent> &event : E.value) {
			// The editor's own interface is driven from the keyboard only.
			if (Object::cast_to<InputEventKey>(event.ptr())) {
				action_add_event(E.key, event);
			}
		}
	}
}
