// Tests of the audio server outside the mix: callback registries, forwarding to the driver, the
// speed scale and the capture reads from the driver's input ring.
#include "core/debugger/engine_debugger.h"
#include "servers/audio/audio_effect.h"

#include "tests/servers/audio/audio_test_support.h"

namespace {

struct CallLog {
	std::vector<std::string> calls;
};

void call_a(void *p_log) {
	static_cast<CallLog *>(p_log)->calls.push_back("a");
}

void call_b(void *p_log) {
	static_cast<CallLog *>(p_log)->calls.push_back("b");
}

// A driver with a capture ring the test fills.
class CaptureDriver : public AudioDriver {
	Mutex mutex;

public:
	Error input_result = OK;

	const char *get_name() const override { return "Capture"; }
	Error init() override { return OK; }
	void start() override {}
	int get_mix_rate() const override { return 48000; }
	SpeakerMode get_speaker_mode() const override { return SPEAKER_MODE_STEREO; }
	void lock() override { mutex.lock(); }
	void unlock() override { mutex.unlock(); }
	void finish() override {}
	Error input_start() override { return input_result; }
	Error input_stop() override { return OK; }

	// A ring of p_frames * 8 samples.
	void make_ring(int p_frames) { input_buffer_init(p_frames); }
	void write(int32_t p_sample) { input_buffer_write(p_sample); }
	void set_write_position(unsigned int p_position) { input_position = p_position; }
	unsigned int write_position() const { return input_position; }
	unsigned int written() const { return input_size; }
};

} // namespace

using AudioLifecycleTest = AudioServerTest;

TEST_F(AudioLifecycleTest, CallbacksRunNewestFirstAndRemoveEveryCopy) {
	CallLog log;
	server->add_update_callback(call_a, &log);
	server->add_update_callback(call_b, &log);
	server->add_update_callback(call_a, &log);
	server->update();
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "a", "b", "a" }));

	log.calls.clear();
	server->remove_update_callback(call_a, &log);
	server->remove_update_callback(call_b, nullptr);
	server->update();
	EXPECT_EQ(log.calls, std::vector<std::string>{ "b" });

	log.calls.clear();
	server->add_listener_changed_callback(call_a, &log);
	server->notify_listener_changed();
	server->remove_listener_changed_callback(call_a, &log);
	server->notify_listener_changed();
	EXPECT_EQ(log.calls, std::vector<std::string>{ "a" });

	log.calls.clear();
	server->add_mix_callback(call_b, &log);
	mix_frames(1024);
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "b", "b" }));
	server->remove_mix_callback(call_b, &log);
	mix_frames(512);
	EXPECT_EQ(log.calls.size(), 2u);
	server->update();
}

TEST_F(AudioLifecycleTest, ForwardsToTheActiveDriver) {
	EXPECT_EQ(server->get_mix_rate(), 44100.0f);
	EXPECT_EQ(server->get_input_mix_rate(), 44100.0f);
	EXPECT_EQ(server->get_speaker_mode(), AudioDriver::SPEAKER_MODE_STEREO);
	EXPECT_EQ(str(server->get_driver_name()), "Dummy");
	EXPECT_EQ(server->read_output_peak_db(), 0.0f);
	EXPECT_EQ(server->get_output_latency(), 0.0);
	EXPECT_EQ(server->get_output_device_list().size(), 1);
	EXPECT_EQ(str(server->get_output_device()), "Default");
	EXPECT_EQ(str(server->get_input_device()), "Default");
}

TEST_F(AudioLifecycleTest, SpeedScaleRefusesNonPositiveValues) {
	EXPECT_EQ(server->get_playback_speed_scale(), 1.0f);
	for (float bad : { 0.0f, -2.0f }) {
		server->set_playback_speed_scale(bad);
		EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"p_scale <= 0\" is true." });
		capture.take();
	}
	EXPECT_EQ(server->get_playback_speed_scale(), 1.0f);
	server->set_playback_speed_scale(2.5f);
	EXPECT_EQ(server->get_playback_speed_scale(), 2.5f);
}

TEST_F(AudioLifecycleTest, CaptureNeedsTheEnablingSetting) {
	EXPECT_EQ(server->set_input_device_active(false), OK);
	EXPECT_EQ(server->set_input_device_active(true), FAILED);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "You must enable the project setting \"audio/driver/enable_input\" to use audio capture." });
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
}

TEST_F(AudioLifecycleTest, CaptureReadsTheRing) {
	CaptureDriver driver;
	driver.set_singleton();
	settings->set_setting("audio/driver/enable_input", true);
	ASSERT_EQ(server->set_input_device_active(true), OK);

	// One frame of buffer gives a ring of eight samples.
	driver.make_ring(1);
	EXPECT_EQ(server->get_input_buffer_length_frames(), 4);
	for (int16_t value : { 16384, -16384, 8192, -32768 }) {
		driver.write(int32_t(uint32_t(uint16_t(value)) << 16));
	}
	EXPECT_EQ(server->get_input_frames_available(), 2);

	EXPECT_TRUE(server->get_input_frames(0).is_empty());
	EXPECT_TRUE(server->get_input_frames(3).is_empty());
	EXPECT_TRUE(server->get_input_frames(-1).is_empty());
	EXPECT_EQ(server->get_input_frames_available(), 2);

	const PackedVector2Array frames = server->get_input_frames(2);
	ASSERT_EQ(frames.size(), 2);
	EXPECT_EQ(frames[0], Vector2(0.5f, -0.5f));
	EXPECT_EQ(frames[1], Vector2(0.25f, -1.0f));
	EXPECT_EQ(server->get_input_frames_available(), 0);

	// The reader at 4 and the writer wrapped round to 2: six samples, three frames.
	driver.set_write_position(2);
	EXPECT_EQ(server->get_input_frames_available(), 3);
	EXPECT_TRUE(capture.reports.empty());

	AudioDriverManagerTestAccess::set_active(dummy());
}

TEST_F(AudioLifecycleTest, ASmallerRingAfterARestartIsReadFromItsStart) {
	CaptureDriver driver;
	driver.set_singleton();
	settings->set_setting("audio/driver/enable_input", true);
	ASSERT_EQ(server->set_input_device_active(true), OK);
	driver.make_ring(2);
	for (int i = 0; i < 12; i++) {
		driver.write(i << 16);
	}
	ASSERT_EQ(server->get_input_frames(5).size(), 5);

	// The input restarts with a ring of eight samples while the reader stood at ten.
	driver.make_ring(1);
	for (int i = 0; i < 6; i++) {
		driver.write((100 + i) << 16);
	}
	EXPECT_EQ(server->get_input_frames_available(), 3);
	const PackedVector2Array frames = server->get_input_frames(1);
	ASSERT_EQ(frames.size(), 1);
	EXPECT_EQ(frames[0], Vector2(100 / 32768.0f, 101 / 32768.0f));
	EXPECT_TRUE(capture.reports.empty());
	AudioDriverManagerTestAccess::set_active(dummy());
}

TEST_F(AudioLifecycleTest, InputRingWrapsAndRefusesWithoutStorage) {
	CaptureDriver driver;
	driver.make_ring(1);
	for (int i = 0; i < 9; i++) {
		driver.write(i);
	}
	EXPECT_EQ(driver.write_position(), 1u);
	EXPECT_EQ(driver.written(), 8u);
	EXPECT_TRUE(capture.reports.empty());

	CaptureDriver without_ring;
	without_ring.write(5);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "input_buffer_write: Invalid input_position=0 input_buffer.size()=0");
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
}

TEST_F(AudioLifecycleTest, FinishReleasesEveryBus) {
	server->set_bus_count(3);
	server->finish();
	EXPECT_EQ(server->get_bus_count(), 0);
	// The fixture finishes again; that must be harmless.
}

namespace {

class NamedEffect : public AudioEffect {
	QNCLASS(NamedEffect, AudioEffect);

public:
	Ref<AudioEffectInstance> instantiate() override { return Ref<AudioEffectInstance>(); }
};

Array received_frame;

void keep_frame(void *, const Array &p_data) {
	received_frame = p_data;
}

} // namespace

TEST_F(AudioLifecycleTest, ProfilerFrameSplitsTheAudioThreadTime) {
	EngineDebugger::register_profiler("servers", EngineDebugger::Profiler(nullptr, nullptr, keep_frame, nullptr));
	EngineDebugger::profiler_enable("servers", true);

	server->set_bus_count(3);
	server->set_bus_name(1, "Music");
	server->set_bus_bypass_effects(2, true);
	const char *names[] = { "Reverb", "Echo", "Off", "Bypassed" };
	const int buses[] = { 0, 1, 1, 2 };
	for (int i = 0; i < 4; i++) {
		Ref<NamedEffect> effect;
		effect.instantiate();
		effect->set_name(names[i]);
		server->add_bus_effect(buses[i], effect);
	}
	server->set_bus_effect_enabled(1, 1, false);
	AudioServerTestAccess::set_effect_time(server, 0, 0, 300);
	AudioServerTestAccess::set_effect_time(server, 1, 0, 200);
	AudioServerTestAccess::set_effect_time(server, 1, 1, 50);
	AudioServerTestAccess::set_mixer_time(server, 1000);
	dummy()->callback_time_usec.store(1500);

	server->update();
	// The driver's own 500 µs lose the echo's 200 but not the reverb's 300, which is not smaller.
	const Array expected = { "audio_thread", "MusicEcho", 0.0002, "MasterReverb", 0.0003, "audio_server", 0.0005, "audio_driver", 0.0003 };
	EXPECT_EQ(Variant(received_frame), Variant(expected));

	// Every frame starts counting afresh, profiled or not.
	EXPECT_EQ(AudioServerTestAccess::effect_time(server, 0, 0), 0u);
	EXPECT_EQ(AudioServerTestAccess::effect_time(server, 1, 0), 0u);
	EXPECT_EQ(AudioServerTestAccess::mixer_time(server), 0u);
	EXPECT_EQ(dummy()->callback_time_usec.load(), 0u);

	EngineDebugger::unregister_profiler("servers");
	received_frame = Array();
	EXPECT_TRUE(capture.reports.empty());
}
