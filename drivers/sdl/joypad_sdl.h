// The joypad driver over SDL's joystick and game-controller services.
#pragma once

#include "core/error/error_list.h"

// provisional: finds no device until the SDL joypad driver is built over the system's SDL; the
// OS objects already create it and poll it once per frame.
class JoypadSDL {
public:
	// OK when the driver can run; then devices are reported as they connect.
	Error initialize() { return OK; }
	// Hands the joypad events that arrived since the last call to the input system.
	void process_events() {}
};
