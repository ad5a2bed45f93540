// The audio output driver: opening the device.
#include "drivers/coreaudio/audio_driver_coreaudio.h"

Error AudioDriverCoreAudio::init() {
	// No device can be opened yet; see the class comment.
	return ERR_CANT_OPEN;
}
