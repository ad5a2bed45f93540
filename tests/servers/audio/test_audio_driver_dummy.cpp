// Tests of the dummy audio driver: its timer period and the on-demand mix that offline
// rendering pulls, with its refusals.
#include "servers/audio/audio_driver_dummy.h"

#include "tests/servers/audio/audio_test_support.h"

#include <chrono>
#include <thread>

TEST(AudioDriverDummyPeriod, BufferLengthInWholeMicroseconds) {
	struct Case {
		uint32_t frames;
		int rate;
		uint64_t usec;
	};
	const Case cases[] = {
		{ 4096, 44100, 92879 },
		{ 4096, 48000, 85333 },
		{ 512, 44100, 11609 },
		{ 4096, 4096, 1000000 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(AudioDriverDummy::period_usec(c.frames, c.rate), c.usec) << c.frames << " frames at " << c.rate;
	}
}

using AudioDriverDummyTest = AudioServerTest;

TEST_F(AudioDriverDummyTest, NamedDummyAndLastInTheRegistry) {
	EXPECT_STREQ(dummy()->get_name(), "Dummy");
	EXPECT_EQ(AudioDriverManager::get_driver(AudioDriverManager::get_driver_count() - 1), dummy());
	EXPECT_EQ(AudioDriver::get_singleton(), dummy());
	EXPECT_EQ(dummy()->get_mix_rate(), 44100);
	EXPECT_EQ(dummy()->get_channels(), 2);
}

TEST_F(AudioDriverDummyTest, MixAudioAsksTheServerInDriverBuffers) {
	struct Case {
		int frames;
		uint64_t requests;
		uint64_t last_request;
	};
	const Case cases[] = {
		{ 10000, 3, 1808 },
		{ 4096, 1, 4096 },
		{ 4097, 2, 1 },
		{ 1, 1, 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.frames);
		const uint64_t requests_before = server->get_mix_count();
		const uint64_t mixed_before = server->get_mixed_frames();
		// One sentinel past the end shows that exactly frames × 2 samples were written.
		std::vector<int32_t> samples(c.frames * 2 + 1, 0x5a5a5a5a);
		dummy()->mix_audio(c.frames, samples.data());

		EXPECT_EQ(server->get_mix_count() - requests_before, c.requests);
		EXPECT_EQ(last_mix_frames(dummy()), c.last_request);
		EXPECT_EQ(samples[c.frames * 2], 0x5a5a5a5a);
		for (int i = 0; i < c.frames * 2; i++) {
			ASSERT_EQ(samples[i], 0) << "sample " << i << " of a silent mix";
		}
		// The server mixes whole steps; leftovers wait for the next request.
		EXPECT_GE(server->get_mixed_frames() - mixed_before + 512, (uint64_t)c.frames);
	}
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioDriverDummyTest, MixAudioRefusals) {
	struct Case {
		const char *what;
		bool initialised;
		bool started;
		bool threads;
		const char *report;
	};
	const Case cases[] = {
		{ "before start", true, false, false, "Condition \"!active.is_set()\" is true." },
		{ "with the timer thread on", true, true, true, "Condition \"use_threads == true\" is true." },
		{ "started without init", false, true, false, "Parameter \"samples_in\" is null." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		dummy()->finish();
		dummy()->set_use_threads(false);
		if (c.initialised) {
			ASSERT_EQ(dummy()->init(), OK);
		}
		if (c.started) {
			dummy()->start();
		}
		dummy()->set_use_threads(c.threads);
		const uint64_t requests_before = server->get_mix_count();
		std::vector<int32_t> samples(64, 7);
		dummy()->mix_audio(32, samples.data());
		EXPECT_EQ(capture.texts(), std::vector<std::string>{ c.report });
		EXPECT_EQ(server->get_mix_count(), requests_before);
		EXPECT_EQ(samples, std::vector<int32_t>(64, 7));
		capture.take();
		dummy()->set_use_threads(false);
	}
}

TEST_F(AudioDriverDummyTest, RateAndSpeakerModeSetBeforeInit) {
	dummy()->finish();
	dummy()->set_mix_rate(48000);
	dummy()->set_speaker_mode(AudioDriver::SPEAKER_SURROUND_51);
	ASSERT_EQ(dummy()->init(), OK);
	dummy()->start();
	EXPECT_EQ(dummy()->get_mix_rate(), 48000);
	EXPECT_EQ(dummy()->get_channels(), 6);

	// The server follows the speaker mode at its next request: three channel pairs per bus,
	// six samples per frame.
	std::vector<int32_t> samples(10 * 6 + 1, 0x5a5a5a5a);
	dummy()->mix_audio(10, samples.data());
	EXPECT_EQ(samples[60], 0x5a5a5a5a);
	EXPECT_EQ(samples[59], 0);
	EXPECT_EQ(server->get_bus_channels(0), 3);
}

TEST_F(AudioDriverDummyTest, ASpeakerModeChangedAfterInitResizesTheBuffer) {
	// A movie recorder sets its speaker mode once the driver is running; a whole driver buffer
	// of 7.1 frames must fit.
	dummy()->set_speaker_mode(AudioDriver::SPEAKER_SURROUND_71);
	EXPECT_EQ(dummy()->get_channels(), 8);
	std::vector<int32_t> samples(4096 * 8 + 1, 0x5a5a5a5a);
	dummy()->mix_audio(4096, samples.data());
	EXPECT_EQ(samples[4096 * 8], 0x5a5a5a5a);
	EXPECT_EQ(samples[4096 * 8 - 1], 0);
	EXPECT_EQ(server->get_bus_channels(0), 4);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioDriverDummyTest, FinishIsHarmlessWithoutInit) {
	dummy()->finish();
	dummy()->finish();
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioDriverDummyTest, TimerThreadMixesUntilFinished) {
	dummy()->finish();
	dummy()->set_use_threads(true);
	ASSERT_EQ(dummy()->init(), OK);
	dummy()->start();

	// The count is read under the driver lock, which the thread holds while it mixes.
	auto requests = [this] {
		dummy()->lock();
		const uint64_t count = server->get_mix_count();
		dummy()->unlock();
		return count;
	};
	const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (requests() < 2 && std::chrono::steady_clock::now() < give_up) {
		std::this_thread::yield();
	}
	EXPECT_GE(requests(), 2u);
	EXPECT_EQ(last_mix_frames(dummy()), 4096u);

	dummy()->finish();
	const uint64_t after_finish = requests();
	std::this_thread::yield();
	EXPECT_EQ(requests(), after_finish);
	dummy()->set_use_threads(false);
}
