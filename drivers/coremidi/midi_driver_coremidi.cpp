// The MIDI input driver: without the system MIDI client yet, it opens with no sources.
#include "drivers/coremidi/midi_driver_coremidi.h"

Error MIDIDriverCoreMidi::open() {
	connected_input_names.clear();
	return OK;
}

void MIDIDriverCoreMidi::close() {
	connected_input_names.clear();
}
