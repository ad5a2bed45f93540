// The base of the platform MIDI input drivers: the driver singleton and its connected inputs.
#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class MIDIDriver {
	static inline MIDIDriver *singleton = nullptr;

protected:
	// The names of the sources open() connected; the platform driver fills it.
	Vector<String> connected_input_names;

public:
	// The driver constructed last, or null before any.
	static MIDIDriver *get_singleton() { return singleton; }

	// Connects every MIDI source.
	virtual Error open() = 0;
	// Disconnects them again.
	virtual void close() = 0;

	// A copy of the connected input names.
	Vector<String> get_connected_inputs() const { return connected_input_names; }

	MIDIDriver() { singleton = this; }
	virtual ~MIDIDriver() {
		// A driver that goes away must not stay reachable through the singleton.
		if (singleton == this) {
			singleton = nullptr;
		}
	}
};
