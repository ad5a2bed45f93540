// The audio output driver over the system's sound services.
#pragma once

#include "core/os/mutex.h"
#include "servers/audio_server.h"

// provisional: a stand-in that cannot open a device yet; init answers ERR_CANT_OPEN, so the
// driver manager falls back to the next driver (the dummy). Its body over the system's sound
// services comes with the platform audio drivers.
class AudioDriverCoreAudio : public AudioDriver {
	Mutex mutex;
	int mix_rate = 44100;

public:
	const char *get_name() const override { return "CoreAudio"; }
	Error init() override;
	void start() override {}
	int get_mix_rate() const override { return mix_rate; }
	SpeakerMode get_speaker_mode() const override { return SPEAKER_MODE_STEREO; }
	void lock() override { mutex.lock(); }
	void unlock() override { mutex.unlock(); }
	void finish() override {}
};
