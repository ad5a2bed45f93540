// Test support for the audio server: a fixture with fresh object tables, an OS and project
// settings, the driver registry restored afterwards, and the dummy driver in on-demand mode.
#pragma once

#include "core/config/project_settings.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/audio/audio_effect.h"
#include "servers/audio/audio_stream.h"
#include "servers/audio_server.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/servers/audio/audio_driver_registry_test_support.h"

#include <string>
#include <vector>

// Declared a friend by AudioServer.
struct AudioServerTestAccess {
	static uint32_t channel_disable_frames(const AudioServer *p_server) { return p_server->channel_disable_frames; }
	static float channel_disable_threshold_db(const AudioServer *p_server) { return p_server->channel_disable_threshold_db; }
	static void set_mixer_time(AudioServer *p_server, uint64_t p_usec) { p_server->driver_time_usec.store(p_usec); }
	static uint64_t mixer_time(const AudioServer *p_server) { return p_server->driver_time_usec.load(); }
	static void set_effect_time(AudioServer *p_server, int p_bus, int p_effect, uint64_t p_usec) { p_server->buses[p_bus]->effects.write[p_effect].process_time_usec = p_usec; }
	static uint64_t effect_time(const AudioServer *p_server, int p_bus, int p_effect) { return p_server->buses[p_bus]->effects[p_effect].process_time_usec; }
};

inline std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

class AudioTest : public VariantRegistryTest {
protected:
	ReportCapture capture;
	quarn_test::TestOS *os = nullptr;
	ProjectSettings *settings = nullptr;
	AudioDriverManagerTestAccess::Registry saved_registry;

	static AudioDriverDummy *dummy() { return AudioDriverDummy::get_dummy_singleton(); }
	static int dummy_index() { return AudioDriverManager::get_driver_count() - 1; }

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(quarn_test::TestOS);
		settings = memnew(ProjectSettings);
		saved_registry = AudioDriverManagerTestAccess::save();
		AudioDriverManagerTestAccess::set_active(nullptr);
		// The dummy is one static object for the whole program: every test starts it afresh.
		dummy()->set_use_threads(false);
		dummy()->set_mix_rate(-1);
		dummy()->set_speaker_mode(AudioDriver::SPEAKER_MODE_STEREO);
	}
	void TearDown() override {
		dummy()->finish();
		AudioDriverManagerTestAccess::restore(saved_registry);
		memdelete(settings);
		memdelete(os);
		VariantRegistryTest::TearDown();
	}
};

// A started server over the dummy driver, mixed only when a test asks.
class AudioServerTest : public AudioTest {
protected:
	AudioServer *server = nullptr;

	void SetUp() override {
		AudioTest::SetUp();
		AudioDriverManager::initialize(dummy_index());
		server = memnew(AudioServer);
		server->init();
		capture.take();
	}
	void TearDown() override {
		server->finish();
		memdelete(server);
		AudioTest::TearDown();
	}

	std::vector<std::string> bus_names() const {
		std::vector<std::string> names;
		for (int i = 0; i < server->get_bus_count(); i++) {
			names.push_back(str(server->get_bus_name(i)));
		}
		return names;
	}
};

// A playback of one constant value on both sides; it ends after `remaining` frames.
class ConstantPlayback : public AudioStreamPlayback {
	QNCLASS(ConstantPlayback, AudioStreamPlayback);

public:
	float value = 0.5f;
	int remaining = 1 << 30;
	bool playing = false;
	int starts = 0;
	int stops = 0;
	double started_at = -1.0;

	void start(double p_from_pos) override {
		playing = true;
		starts++;
		started_at = p_from_pos;
	}
	void stop() override {
		playing = false;
		stops++;
	}
	bool is_playing() const override { return playing; }
	double get_playback_position() const override { return 1.25; }
	// Fills every frame asked for, but reports only what was left of the sound.
	int mix(AudioFrame *p_buffer, float /*p_rate_scale*/, int p_frames) override {
		for (int i = 0; i < p_frames; i++) {
			p_buffer[i] = AudioFrame(value, value);
		}
		const int produced = MIN(p_frames, remaining);
		remaining -= produced;
		if (remaining == 0) {
			playing = false;
		}
		return produced;
	}
};

// Four channel pairs at the same linear gain, the form every routing takes.
inline Vector<AudioFrame> gains(float p_gain) {
	Vector<AudioFrame> volumes;
	for (int i = 0; i < AudioServer::MAX_CHANNELS_PER_BUS; i++) {
		volumes.push_back(AudioFrame(p_gain, p_gain));
	}
	return volumes;
}

// The integer the driver callback writes for one sample.
inline int32_t output_sample(float p_sample) {
	const float clamped = p_sample < -1.0f ? -1.0f : (p_sample > 1.0f ? 1.0f : p_sample);
	return int32_t(clamped * 1048575.0f) * 2048;
}

// Mixes p_frames stereo frames through the dummy driver and returns the interleaved samples.
inline std::vector<int32_t> mix_frames(int p_frames) {
	std::vector<int32_t> samples(p_frames * 2, 0x5a5a5a5a);
	AudioDriverDummy::get_dummy_singleton()->mix_audio(p_frames, samples.data());
	return samples;
}
