// Test support for the audio server: a fixture with fresh object tables, an OS and project
// settings, the driver registry restored afterwards, and the dummy driver in on-demand mode.
#pragma once

#include "core/config/project_settings.h"
#include "servers/audio/audio_driver_dummy.h"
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
