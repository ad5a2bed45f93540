// Tests for key events: modifiers and their remapping, matching by identity and modifiers, text forms.
#include "tests/core/input/input_test_support.h"

#include <gtest/gtest.h>

namespace {

using InputEventKeyTest = InputTest;

TEST_F(InputEventKeyTest, ModifierMaskTextAndRemapping) {
	Ref<InputEventKey> key;
	key.instantiate();
	EXPECT_EQ(int64_t(key->get_modifiers_mask()), 0);
	EXPECT_EQ(text_of(key->InputEventWithModifiers::as_text()), "");
	EXPECT_FALSE(key->is_command_or_control_pressed());

	key->set_ctrl_pressed(true);
	key->set_alt_pressed(true);
	key->set_shift_pressed(true);
	key->set_meta_pressed(true);
	EXPECT_EQ(text_of(key->InputEventWithModifiers::as_text()), "Ctrl+Option+Shift+Command");
	EXPECT_EQ(int64_t(key->get_modifiers_mask()), int64_t(KeyModifierMask::CTRL) | int64_t(KeyModifierMask::SHIFT) | int64_t(KeyModifierMask::ALT) | int64_t(KeyModifierMask::META));

	// Remapping resolves to Command here, and while on, Ctrl and Meta refuse direct changes.
	Ref<InputEventKey> remapped;
	remapped.instantiate();
	remapped->set_ctrl_pressed(true);
	remapped->set_command_or_control_autoremap(true);
	EXPECT_TRUE(remapped->is_meta_pressed());
	EXPECT_FALSE(remapped->is_ctrl_pressed());
	EXPECT_EQ(int64_t(remapped->get_modifiers_mask()), int64_t(KeyModifierMask::META));
	EXPECT_EQ(text_of(remapped->InputEventWithModifiers::as_text()), "Command");

	ReportCapture capture;
	remapped->set_ctrl_pressed(true);
	remapped->set_meta_pressed(false);
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Command or Control autoremapping is enabled, cannot set Control directly!", "Command or Control autoremapping is enabled, cannot set Meta directly!" }));
	EXPECT_TRUE(remapped->is_meta_pressed());
	EXPECT_FALSE(remapped->is_ctrl_pressed());

	remapped->set_command_or_control_autoremap(false);
	EXPECT_FALSE(remapped->is_meta_pressed());
	EXPECT_FALSE(remapped->is_ctrl_pressed());
}

TEST_F(InputEventKeyTest, CreateReference) {
	const Ref<InputEventKey> save = InputEventKey::create_reference(Key::S | KeyModifierMask::CMD_OR_CTRL);
	EXPECT_EQ(save->get_keycode(), Key::S);
	EXPECT_EQ(save->get_unicode(), char32_t(Key::S));
	EXPECT_TRUE(save->is_meta_pressed());
	EXPECT_FALSE(save->is_ctrl_pressed());
	EXPECT_TRUE(save->is_command_or_control_autoremap());
	EXPECT_TRUE(key_has(save->get_keycode_with_modifiers(), KeyModifierMask::META));

	const Ref<InputEventKey> f1 = InputEventKey::create_reference(Key::F1, true);
	EXPECT_EQ(f1->get_unicode(), 0u);
	EXPECT_EQ(f1->get_physical_keycode(), Key::F1);
	EXPECT_EQ(f1->get_keycode(), Key::NONE);

	ReportCapture capture;
	const Ref<InputEventKey> both = InputEventKey::create_reference(Key::A | KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::CTRL);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_TRUE(both->is_command_or_control_autoremap());
	EXPECT_FALSE(both->is_ctrl_pressed());
}

struct KeyMatchCase {
	const char *name;
	Ref<InputEventKey> stored;
	Ref<InputEventKey> incoming;
	bool exact;
	bool matches;
	bool pressed;
};

Ref<InputEventKey> physical(Key p_code, KeyLocation p_location, bool p_pressed = true) {
	Ref<InputEventKey> key;
	key.instantiate();
	key->set_physical_keycode(p_code);
	key->set_location(p_location);
	key->set_pressed(p_pressed);
	return key;
}

TEST_F(InputEventKeyTest, ActionMatchTable) {
	const KeyMatchCase cases[] = {
		{ "keycode A matches keycode A", key_event(Key::A), key_event(Key::A), false, true, true },
		{ "keycode A ignores a physical A", key_event(Key::A), key_event(Key::A, true, true), false, false, false },
		{ "left location matches only left", physical(Key::SHIFT, KeyLocation::LEFT), physical(Key::SHIFT, KeyLocation::RIGHT), false, false, false },
		{ "left location matches left", physical(Key::SHIFT, KeyLocation::LEFT), physical(Key::SHIFT, KeyLocation::LEFT), false, true, true },
		{ "unspecified matches either side", physical(Key::SHIFT, KeyLocation::UNSPECIFIED), physical(Key::SHIFT, KeyLocation::RIGHT), false, true, true },
		{ "Ctrl+S matches Ctrl+Shift+S loosely", key_event(Key::S | KeyModifierMask::CTRL), key_event(Key::S | KeyModifierMask::CTRL | KeyModifierMask::SHIFT), false, true, true },
		{ "Ctrl+S refuses Ctrl+Shift+S exactly", key_event(Key::S | KeyModifierMask::CTRL), key_event(Key::S | KeyModifierMask::CTRL | KeyModifierMask::SHIFT), true, false, false },
		{ "Ctrl+S refuses a press of S alone", key_event(Key::S | KeyModifierMask::CTRL), key_event(Key::S), false, false, false },
		{ "Ctrl+S matches any release of S", key_event(Key::S | KeyModifierMask::CTRL), key_event(Key::S | KeyModifierMask::SHIFT, false), false, true, false },
	};
	for (const KeyMatchCase &c : cases) {
		SCOPED_TRACE(c.name);
		bool pressed = !c.pressed;
		float strength = -1.0f;
		float raw = -1.0f;
		EXPECT_EQ(c.stored->action_match(c.incoming, c.exact, 0.9f, &pressed, &strength, &raw), c.matches);
		if (c.matches) {
			EXPECT_EQ(pressed, c.pressed);
			// The deadzone plays no part: a key is fully on or off.
			EXPECT_EQ(strength, c.pressed ? 1.0f : 0.0f);
			EXPECT_EQ(raw, strength);
		} else {
			EXPECT_EQ(strength, -1.0f);
		}
	}
	EXPECT_TRUE(key_event(Key::S)->is_match(key_event(Key::S | KeyModifierMask::CTRL), false));
	EXPECT_FALSE(key_event(Key::S)->is_match(key_event(Key::S | KeyModifierMask::CTRL), true));
	Ref<InputEventMouseButton> mouse;
	mouse.instantiate();
	EXPECT_FALSE(key_event(Key::S)->is_match(mouse, false));
}

TEST_F(InputEventKeyTest, TextForms) {
	Ref<InputEventKey> w;
	w.instantiate();
	w->set_physical_keycode(Key::W);
	EXPECT_EQ(text_of(w->as_text()), "W - Physical");
	w->set_physical_keycode(Key::ESCAPE);
	EXPECT_EQ(text_of(w->as_text()), "Escape");

	Ref<InputEventKey> q;
	q.instantiate();
	q->set_key_label(Key::Q);
	EXPECT_EQ(text_of(q->as_text()), "Q - Unicode");
	EXPECT_EQ(text_of(q->as_text_key_label()), "Q");
	EXPECT_EQ(text_of(q->as_text_keycode()), "(unset)");
	EXPECT_EQ(text_of(q->as_text_location()), "");

	Ref<InputEventKey> unset;
	unset.instantiate();
	unset->set_shift_pressed(true);
	EXPECT_EQ(text_of(unset->as_text()), "Shift+(unset)");

	EXPECT_EQ(text_of(key_event(Key::A | KeyModifierMask::CTRL)->as_text()), "Ctrl+A");

	Ref<InputEventKey> typed;
	typed.instantiate();
	typed->set_unicode(0xE9);
	EXPECT_EQ(text_of(typed->_to_string()), "InputEventKey: keycode=U+e9 (\xC3\xA9), mods=none, physical=false, location=unspecified, pressed=false, echo=false");
	const Ref<InputEventKey> left = physical(Key::SHIFT, KeyLocation::LEFT);
	EXPECT_EQ(text_of(left->_to_string()), "InputEventKey: keycode=4194325 (Shift), mods=none, physical=true, location=left, pressed=true, echo=false");
}

} // namespace
