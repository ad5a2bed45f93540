// The MIDI input driver over the system's MIDI services.
#pragma once

#include "core/os/midi_driver.h"

// provisional: connects no source until the system MIDI driver itself is built; the OS object
// already owns it, opens and closes it.
class MIDIDriverCoreMidi : public MIDIDriver {
public:
	Error open() override;
	void close() override;
};
