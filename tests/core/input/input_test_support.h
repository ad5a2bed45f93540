// Test support: a fixture with an object table, report capture, an OS that has the "macos"
// feature and an action map, and short constructors of events.
#pragma once

#include "core/input/input_event.h"
#include "core/input/input_map.h"
#include "core/input/shortcut.h"
#include "core/os/keyboard.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

// An OS whose only extra feature is the one the engine's own platform has.
class MacFeatureOS : public quarn_test::NeutralOS {
public:
	bool macos = true;
	bool _check_internal_feature_support(const String &p_feature) override { return macos && p_feature == "macos"; }
};

class InputTest : public VariantRegistryTest {
protected:
	MacFeatureOS *os = nullptr;
	InputMap *map = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(MacFeatureOS);
		map = memnew(InputMap);
	}
	void TearDown() override {
		memdelete(map);
		memdelete(os);
		VariantRegistryTest::TearDown();
	}
};

inline Ref<InputEventKey> key_event(Key p_code, bool p_pressed = true, bool p_physical = false) {
	Ref<InputEventKey> key = InputEventKey::create_reference(p_code, p_physical);
	key->set_pressed(p_pressed);
	return key;
}

inline Ref<InputEventJoypadButton> joy_button_event(JoyButton p_button, bool p_pressed = true) {
	Ref<InputEventJoypadButton> button = InputEventJoypadButton::create_reference(p_button, 0);
	button->set_pressed(p_pressed);
	return button;
}

inline Ref<InputEventJoypadMotion> joy_motion_event(JoyAxis p_axis, float p_value) {
	return InputEventJoypadMotion::create_reference(p_axis, p_value, 0);
}

inline std::string text_of(const String &p_text) {
	return p_text.utf8().get_data();
}
