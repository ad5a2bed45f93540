// AudioDriverDummy: the driver without a device, always last in the registry. It mixes at the
// configured rate on a timer thread and discards the output, or, with its thread off, mixes
// exactly the frames a caller pulls through mix_audio (offline rendering of movies):
//
//     AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
//     dummy->set_use_threads(false);       // before init
//     ...                                  // after the server's init has started it:
//     dummy->mix_audio(frames, samples);   // samples holds frames * get_channels() values
#pragma once

#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/safe_refcount.h"
#include "servers/audio_server.h"

class AudioDriverDummy : public AudioDriver {
	friend struct AudioDriverDummyTestAccess;

	static AudioDriverDummy *singleton;

	Thread thread;
	Mutex mutex;

	int32_t *samples_in = nullptr;
	uint32_t buffer_frames = 4096;
	int mix_rate = -1;
	SpeakerMode speaker_mode = SPEAKER_MODE_STEREO;
	int channels = 0;

	SafeFlag active;
	SafeFlag exit_thread;
	bool use_threads = true;

	static void thread_func(void *p_udata);

public:
	const char *get_name() const override { return "Dummy"; }
	Error init() override;
	void start() override;
	int get_mix_rate() const override { return mix_rate; }
	SpeakerMode get_speaker_mode() const override { return speaker_mode; }
	void lock() override;
	void unlock() override;
	void finish() override;

	int get_channels() const { return channels; }
	void set_use_threads(bool p_use_threads) { use_threads = p_use_threads; }
	// After init the buffer is sized again: the server writes as many samples per frame as the
	// current mode has, and a buffer sized for fewer would overflow.
	void set_speaker_mode(SpeakerMode p_mode);
	void set_mix_rate(int p_rate) { mix_rate = p_rate; }
	// Mixes p_frames frames on demand into p_buffer (p_frames * get_channels() samples).
	void mix_audio(int p_frames, int32_t *p_buffer);

	// The thread's sleep between requests, in microseconds.
	static uint64_t period_usec(uint32_t p_buffer_frames, int p_mix_rate);

	static AudioDriverDummy *get_dummy_singleton() { return singleton; }

	AudioDriverDummy();
	~AudioDriverDummy() override;
};
