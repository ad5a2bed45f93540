// Tests of the audio driver registry, the driver base's shared services and the output driver
// stand-in: registration limits, driver choice with fallback, the configured mix rate.
#include "drivers/coreaudio/audio_driver_coreaudio.h"

#include "tests/servers/audio/audio_test_support.h"

namespace {

// A driver that starts or fails as told and counts what is asked of it.
class FakeDriver : public AudioDriver {
	Mutex mutex;

public:
	const char *name = "Fake";
	Error init_result = OK;
	int init_calls = 0;

	const char *get_name() const override { return name; }
	Error init() override {
		init_calls++;
		return init_result;
	}
	void start() override {}
	int get_mix_rate() const override { return 44100; }
	SpeakerMode get_speaker_mode() const override { return SPEAKER_MODE_STEREO; }
	void lock() override { mutex.lock(); }
	void unlock() override { mutex.unlock(); }
	void finish() override {}

	// What the platform's callback does for each output buffer.
	void request(int p_frames, int32_t *p_buffer) { audio_server_process(p_frames, p_buffer); }
};

const char *const FALLBACK_WARNING = "All audio drivers failed, falling back to the dummy driver.";

} // namespace

using AudioDriverManagerTest = AudioTest;

TEST_F(AudioDriverManagerTest, NineDriversFillTheRegistryAndTheDummyStaysLast) {
	ASSERT_EQ(AudioDriverManager::get_driver_count(), 1);
	FakeDriver fakes[10];
	for (int i = 0; i < 9; i++) {
		AudioDriverManager::add_driver(&fakes[i]);
		EXPECT_EQ(AudioDriverManager::get_driver_count(), i + 2);
		EXPECT_EQ(AudioDriverManager::get_driver(i), &fakes[i]);
		EXPECT_STREQ(AudioDriverManager::get_driver(i + 1)->get_name(), "Dummy") << "after " << i + 1;
	}
	EXPECT_TRUE(capture.reports.empty());

	AudioDriverManager::add_driver(&fakes[9]);
	ASSERT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"driver_count >= MAX_DRIVERS\" is true." });
	EXPECT_EQ(AudioDriverManager::get_driver_count(), AudioDriverManagerTestAccess::max_drivers());
	EXPECT_EQ(AudioDriverManager::get_driver(8), &fakes[8]);
	EXPECT_STREQ(AudioDriverManager::get_driver(9)->get_name(), "Dummy");
}

TEST_F(AudioDriverManagerTest, GetDriverOutOfRangeReportsAndGivesNull) {
	EXPECT_EQ(AudioDriverManager::get_driver(1), nullptr);
	EXPECT_EQ(AudioDriverManager::get_driver(-1), nullptr);
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_NE(capture.reports[0].error.find("p_driver"), std::string::npos);
}

TEST_F(AudioDriverManagerTest, InitializeChoosesAndFallsBack) {
	struct Case {
		const char *what;
		int index;
		Error first_result;
		const char *expected;
		int first_inits;
		bool warns;
	};
	const Case cases[] = {
		{ "preferred driver works", 0, OK, "Fake", 1, false },
		{ "no preference, first works", -1, OK, "Fake", 1, false },
		{ "out-of-range preference", 7, OK, "Fake", 1, false },
		{ "preferred driver fails", 0, ERR_CANT_OPEN, "Dummy", 1, true },
		{ "no preference, first fails", -1, ERR_CANT_OPEN, "Dummy", 1, true },
		{ "dummy asked by name", 1, OK, "Dummy", 0, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const AudioDriverManagerTestAccess::Registry before = AudioDriverManagerTestAccess::save();
		FakeDriver fake;
		fake.init_result = c.first_result;
		AudioDriverManager::add_driver(&fake);
		capture.take();

		AudioDriverManager::initialize(c.index);
		ASSERT_NE(AudioDriver::get_singleton(), nullptr);
		EXPECT_STREQ(AudioDriver::get_singleton()->get_name(), c.expected);
		EXPECT_EQ(fake.init_calls, c.first_inits);
		const std::vector<std::string> expected_reports = c.warns ? std::vector<std::string>{ FALLBACK_WARNING } : std::vector<std::string>{};
		EXPECT_EQ(capture.texts(), expected_reports);

		capture.take();
		AudioDriverManagerTestAccess::restore(before);
	}
}

TEST_F(AudioDriverManagerTest, DummyAloneGivesNoFallbackWarning) {
	AudioDriverManager::initialize(-1);
	EXPECT_STREQ(AudioDriver::get_singleton()->get_name(), "Dummy");
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioDriverManagerTest, OutputDriverStandInCannotOpenAndTheDummyTakesOver) {
	AudioDriverCoreAudio core_audio;
	EXPECT_STREQ(core_audio.get_name(), "CoreAudio");
	EXPECT_EQ(core_audio.init(), ERR_CANT_OPEN);

	AudioDriverManager::add_driver(&core_audio);
	AudioDriverManager::initialize(0);
	EXPECT_STREQ(AudioDriver::get_singleton()->get_name(), "Dummy");
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ FALLBACK_WARNING });
}

TEST_F(AudioDriverManagerTest, InitializeDeclaresTheDriverSettings) {
	AudioDriverManager::initialize(-1);
	EXPECT_EQ(settings->get_setting_with_override("audio/driver/enable_input"), Variant(false));
	EXPECT_EQ(settings->get_setting_with_override("audio/driver/mix_rate"), Variant(44100));
	EXPECT_TRUE(settings->has_setting("audio/driver/mix_rate.web"));
}

TEST_F(AudioDriverManagerTest, ConfiguredMixRate) {
	struct Case {
		int setting;
		int expected;
		bool warns;
	};
	const Case cases[] = {
		{ 44100, 44100, false },
		{ 0, 44100, true },
		{ -5, 44100, true },
		{ 1, 1, false },
		{ 200000, 200000, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.setting);
		settings->set_setting("audio/driver/mix_rate", c.setting);
		dummy()->set_mix_rate(-1);
		capture.take();
		ASSERT_EQ(dummy()->init(), OK);
		EXPECT_EQ(dummy()->get_mix_rate(), c.expected);
		if (c.warns) {
			const std::string expected = "Invalid mix rate of " + std::to_string(c.setting) + ", consider reassigning setting 'audio/driver/mix_rate'. \nDefaulting mix rate to value 44100.";
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.reports[0].text(), expected);
			EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
		} else {
			EXPECT_TRUE(capture.reports.empty());
		}
		dummy()->finish();
	}
}

TEST(AudioDriverSpeakerModes, ChannelCountsBothWays) {
	struct Case {
		int channels;
		AudioDriver::SpeakerMode mode;
	};
	const Case by_channels[] = {
		{ 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 5, AudioDriver::SPEAKER_MODE_STEREO },
		{ 0, AudioDriver::SPEAKER_MODE_STEREO },
		{ 4, AudioDriver::SPEAKER_SURROUND_31 },
		{ 6, AudioDriver::SPEAKER_SURROUND_51 },
		{ 8, AudioDriver::SPEAKER_SURROUND_71 },
	};
	for (const Case &c : by_channels) {
		EXPECT_EQ(AudioDriver::get_speaker_mode_by_total_channels(c.channels), c.mode) << c.channels;
	}
	EXPECT_EQ(AudioDriver::get_total_channels_by_speaker_mode(AudioDriver::SPEAKER_MODE_STEREO), 2);
	EXPECT_EQ(AudioDriver::get_total_channels_by_speaker_mode(AudioDriver::SPEAKER_SURROUND_31), 4);
	EXPECT_EQ(AudioDriver::get_total_channels_by_speaker_mode(AudioDriver::SPEAKER_SURROUND_51), 6);
	EXPECT_EQ(AudioDriver::get_total_channels_by_speaker_mode(AudioDriver::SPEAKER_SURROUND_71), 8);

	ReportCapture capture;
	EXPECT_EQ(AudioDriver::get_total_channels_by_speaker_mode(AudioDriver::SpeakerMode(9)), 2);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Method/function failed. Returning: 2" });
}

TEST_F(AudioDriverManagerTest, TimingOfTheLastRequestAndNoServerToFill) {
	FakeDriver driver;
	int32_t samples[4] = { 1, 2, 3, 4 };
	driver.request(2, samples);
	EXPECT_EQ(samples[3], 4);
	EXPECT_EQ(last_mix_frames(&driver), 2u);

	int32_t buffer[1024];
	driver.request(512, buffer);
	// The test OS's clock stands still: the whole buffer length remains.
	EXPECT_NEAR(driver.get_time_to_next_mix(), 512.0 / 44100.0, 1e-9);
	EXPECT_EQ(driver.get_time_since_last_mix(), 0.0);
}
