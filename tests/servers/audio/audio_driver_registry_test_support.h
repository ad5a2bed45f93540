// Test support: the audio driver registry saved and restored around a test, so drivers that a
// test (or an OS object it creates) registers do not outlive it.
#pragma once

#include "servers/audio/audio_driver_dummy.h"
#include "servers/audio_server.h"

#include <cstring>

// Declared a friend by AudioDriverManager.
struct AudioDriverManagerTestAccess {
	struct Registry {
		AudioDriver *drivers[AudioDriverManager::MAX_DRIVERS];
		int count = 0;
		AudioDriver *singleton = nullptr;
	};

	static Registry save() {
		Registry saved;
		std::memcpy(saved.drivers, AudioDriverManager::drivers, sizeof(saved.drivers));
		saved.count = AudioDriverManager::driver_count;
		saved.singleton = AudioDriver::get_singleton();
		return saved;
	}

	static void restore(const Registry &p_saved) {
		std::memcpy(AudioDriverManager::drivers, p_saved.drivers, sizeof(p_saved.drivers));
		AudioDriverManager::driver_count = p_saved.count;
		AudioDriverManagerTestAccess::set_active(p_saved.singleton);
	}

	static void set_active(AudioDriver *p_driver) { AudioDriver::singleton = p_driver; }

	static constexpr int max_drivers() { return AudioDriverManager::MAX_DRIVERS; }
	static uint64_t last_frames(const AudioDriver *p_driver) { return p_driver->last_mix_frames; }
};

// What the last output request asked for.
inline uint64_t last_mix_frames(const AudioDriver *p_driver) {
	return AudioDriverManagerTestAccess::last_frames(p_driver);
}
