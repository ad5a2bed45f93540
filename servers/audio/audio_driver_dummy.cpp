// AudioDriverDummy: the timer thread and the on-demand mix.
#include "servers/audio/audio_driver_dummy.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/os.h"

AudioDriverDummy *AudioDriverDummy::singleton = nullptr;

uint64_t AudioDriverDummy::period_usec(uint32_t p_buffer_frames, int p_mix_rate) {
	// Single precision on purpose: 4096 frames at 44100 Hz give 92879 microseconds.
	return (uint64_t)((float)p_buffer_frames / (float)p_mix_rate * 1000000.0f);
}

Error AudioDriverDummy::init() {
	active.clear();
	exit_thread.clear();
	if (mix_rate == -1) {
		mix_rate = _get_configured_mix_rate();
	}
	channels = get_total_channels_by_speaker_mode(speaker_mode);
	if (samples_in) {
		memdelete_arr(samples_in);
	}
	samples_in = memnew_arr(int32_t, (size_t)buffer_frames * channels);
	if (use_threads) {
		Thread::Settings settings;
		settings.priority = Thread::PRIORITY_NORMAL;
		thread.start(AudioDriverDummy::thread_func, this, settings);
	}
	return OK;
}

void AudioDriverDummy::thread_func(void *p_udata) {
	AudioDriverDummy *ad = static_cast<AudioDriverDummy *>(p_udata);
	const uint64_t usdelay = period_usec(ad->buffer_frames, ad->mix_rate);
	while (!ad->exit_thread.is_set()) {
		if (ad->active.is_set()) {
			ad->lock();
			ad->callback_start_usec = OS::get_singleton()->get_ticks_usec();
			ad->audio_server_process(ad->buffer_frames, ad->samples_in);
			ad->callback_time_usec.fetch_add(OS::get_singleton()->get_ticks_usec() - ad->callback_start_usec);
			ad->unlock();
		}
		OS::get_singleton()->delay_usec(usdelay);
	}
}

void AudioDriverDummy::start() {
	active.set();
}

void AudioDriverDummy::lock() {
	mutex.lock();
}

void AudioDriverDummy::unlock() {
	mutex.unlock();
}

void AudioDriverDummy::set_speaker_mode(SpeakerMode p_mode) {
	lock();
	speaker_mode = p_mode;
	if (samples_in) {
		channels = get_total_channels_by_speaker_mode(speaker_mode);
		memdelete_arr(samples_in);
		samples_in = memnew_arr(int32_t, (size_t)buffer_frames * channels);
	}
	unlock();
}

void AudioDriverDummy::mix_audio(int p_frames, int32_t *p_buffer) {
	ERR_FAIL_COND(!active.is_set());
	ERR_FAIL_COND(use_threads == true);
	// Started without init (or after finish): there is no buffer to mix into.
	ERR_FAIL_NULL(samples_in);
	int todo = p_frames;
	while (todo > 0) {
		const int n = MIN((int)buffer_frames, todo);
		lock();
		audio_server_process(n, samples_in);
		unlock();
		const int samples = n * channels;
		for (int i = 0; i < samples; i++) {
			p_buffer[i] = samples_in[i];
		}
		p_buffer += samples;
		todo -= n;
	}
}

void AudioDriverDummy::finish() {
	if (use_threads) {
		exit_thread.set();
		if (thread.is_started()) {
			thread.wait_to_finish();
		}
	}
	if (samples_in) {
		memdelete_arr(samples_in);
		samples_in = nullptr;
	}
}

AudioDriverDummy::AudioDriverDummy() {
	singleton = this;
}

AudioDriverDummy::~AudioDriverDummy() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
