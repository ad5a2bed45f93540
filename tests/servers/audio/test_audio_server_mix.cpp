// Tests of the mixing core: the driver callback's integer conversion and its splitting of steps
// over requests, playbacks mixed with their look-ahead and fades, solo chains and sends.
#include "tests/servers/audio/audio_test_support.h"

#include <cmath>

namespace {

// Written into chosen buses by a mix callback at the start of every step.
struct BusFeed {
	AudioServer *server = nullptr;
	std::vector<std::pair<int, float>> values;
	// When set, frame j of every step carries j / 1024 on the left and its negation on the right.
	bool ramp = false;

	static void callback(void *p_userdata) {
		BusFeed *feed = static_cast<BusFeed *>(p_userdata);
		const int size = feed->server->thread_get_mix_buffer_size();
		for (const std::pair<int, float> &entry : feed->values) {
			AudioFrame *buffer = feed->server->thread_get_channel_mix_buffer(entry.first, 0);
			for (int j = 0; j < size; j++) {
				buffer[j] += feed->ramp ? AudioFrame(j / 1024.0f, -j / 1024.0f) : AudioFrame(entry.second, entry.second);
			}
		}
	}
};

} // namespace

class AudioMixTest : public AudioServerTest {
protected:
	BusFeed feed;

	void SetUp() override {
		AudioServerTest::SetUp();
		feed.server = server;
		server->add_mix_callback(&BusFeed::callback, &feed);
	}

	Ref<ConstantPlayback> play(float p_value, const StringName &p_bus = "Master") {
		Ref<ConstantPlayback> playback;
		playback.instantiate();
		playback->value = p_value;
		server->start_playback_stream(playback, p_bus, gains(1.0f));
		return playback;
	}
};

TEST_F(AudioMixTest, SamplesBecomeTwentyBitIntegersShiftedUp) {
	struct Case {
		float sample;
		int32_t expected;
	};
	const Case cases[] = {
		{ 1.5f, 2147481600 },
		{ -1.5f, -2147481600 },
		{ 1.0f, 2147481600 },
		{ 0.5f, 524287 * 2048 },
		{ -0.5f, -524287 * 2048 },
		{ 0.0f, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.sample);
		feed.values = { { 0, c.sample } };
		const std::vector<int32_t> out = mix_frames(512);
		EXPECT_EQ(out[0], c.expected);
		EXPECT_EQ(out[1], c.expected);
		EXPECT_EQ(out[1023], c.expected);
	}
}

TEST_F(AudioMixTest, RequestsOfAnySizeReadStepsInOrder) {
	feed.values = { { 0, 0.0f } };
	feed.ramp = true;
	std::vector<int32_t> out;
	for (int request = 0; request < 6; request++) {
		out = mix_frames(100);
		if (request == 0) {
			EXPECT_EQ(out[0], output_sample(0.0f));
			EXPECT_EQ(out[99 * 2], output_sample(99 / 1024.0f));
		}
	}
	// The sixth request ends the first step (frames 500 to 511) and starts the second.
	EXPECT_EQ(out[0], output_sample(500 / 1024.0f));
	EXPECT_EQ(out[11 * 2], output_sample(511 / 1024.0f));
	EXPECT_EQ(out[11 * 2 + 1], output_sample(-511 / 1024.0f));
	EXPECT_EQ(out[12 * 2], output_sample(0.0f));
	EXPECT_EQ(out[99 * 2], output_sample(87 / 1024.0f));
	EXPECT_EQ(server->get_mixed_frames(), 1024u);
	EXPECT_EQ(server->get_mix_count(), 6u);
}

TEST_F(AudioMixTest, DebugMuteSilencesTheOutputButNotTheMix) {
	feed.values = { { 0, 0.5f } };
	server->set_debug_mute(true);
	const std::vector<int32_t> out = mix_frames(512);
	EXPECT_EQ(out, std::vector<int32_t>(1024, 0));
	EXPECT_NEAR(server->get_bus_peak_volume_left_db(0, 0), -6.0206f, 0.001f);
	EXPECT_TRUE(server->is_bus_channel_active(0, 0));
}

TEST_F(AudioMixTest, WithoutBusesNothingIsWritten) {
	server->finish();
	int32_t samples[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
	server->_driver_process(4, samples);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "AudioServer bus count is less than 1." });
	EXPECT_EQ(samples[7], 8);
	// The fixture's finish must find the server as it left it.
	server->init();
}

TEST_F(AudioMixTest, PlaybacksAreHeardAfterTheLookAhead) {
	const Ref<ConstantPlayback> playback = play(0.25f);
	EXPECT_EQ(playback->starts, 1);
	EXPECT_TRUE(server->is_playback_active(playback));
	const std::vector<int32_t> first = mix_frames(512);
	EXPECT_EQ(first[63 * 2], 0);
	EXPECT_EQ(first[64 * 2], output_sample(0.25f));
	const std::vector<int32_t> second = mix_frames(512);
	EXPECT_EQ(second[0], output_sample(0.25f));
}

TEST_F(AudioMixTest, AnEndingStreamFadesItsTailAndLeaves) {
	Ref<ConstantPlayback> playback;
	playback.instantiate();
	playback->value = 0.5f;
	playback->remaining = 100;
	server->start_playback_stream(playback, "Master", gains(1.0f));

	const std::vector<int32_t> out = mix_frames(512);
	EXPECT_EQ(out[99 * 2], output_sample(0.5f));
	// Frames from the returned count on shrink by 0.94 each.
	float expected = 0.5f;
	for (int i = 100; i < 512; i++) {
		expected *= 0.94f;
		ASSERT_EQ(out[i * 2], output_sample(expected)) << "frame " << i;
	}
	EXPECT_FALSE(server->is_playback_active(playback));
	EXPECT_EQ(server->_find_playback_list_node(playback), nullptr);
	server->update();
}

TEST_F(AudioMixTest, AnUnknownBusPlaysOnTheMaster) {
	play(0.5f, "Nowhere");
	mix_frames(512);
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.5f));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioMixTest, StopAndPauseFadeOverOneStep) {
	struct Case {
		const char *what;
		bool pause;
	};
	for (const Case &c : { Case{ "stop", false }, Case{ "pause", true } }) {
		SCOPED_TRACE(c.what);
		const Ref<ConstantPlayback> playback = play(0.5f);
		mix_frames(512);
		if (c.pause) {
			server->set_playback_paused(playback, true);
			EXPECT_FALSE(server->is_playback_active(playback));
			EXPECT_TRUE(server->is_playback_paused(playback));
		} else {
			server->stop_playback_stream(playback);
		}
		const std::vector<int32_t> out = mix_frames(512);
		for (int i : { 0, 128, 256, 511 }) {
			EXPECT_EQ(out[i * 2], output_sample(0.5f * (1.0f - i / 512.0f))) << "frame " << i;
		}
		EXPECT_EQ(mix_frames(512), std::vector<int32_t>(1024, 0));
		EXPECT_EQ(server->_find_playback_list_node(playback) != nullptr, c.pause);
		EXPECT_EQ(server->is_playback_paused(playback), c.pause);
		if (c.pause) {
			// A resumed playback fades in over one step.
			server->set_playback_paused(playback, false);
			EXPECT_TRUE(server->is_playback_active(playback));
			const std::vector<int32_t> resumed = mix_frames(512);
			EXPECT_EQ(resumed[256 * 2], output_sample(0.5f * 0.5f));
			server->stop_playback_stream(playback);
			mix_frames(1024);
		}
		server->update();
	}
}

TEST_F(AudioMixTest, RerouteFadesTheOldBusAndStartsTheNewAtFullLevel) {
	server->set_bus_count(3);
	server->set_bus_volume_db(1, -200.0f);
	const Ref<ConstantPlayback> playback = play(0.5f, "New Bus");
	mix_frames(1024);
	EXPECT_EQ(mix_frames(1)[0], 0);

	server->set_playback_bus_exclusive(playback, "New Bus 2", gains(1.0f));
	mix_frames(511);
	// The old bus is silenced by its volume; the new one is at full level from the first frame.
	const std::vector<int32_t> out = mix_frames(1);
	EXPECT_EQ(out[0], output_sample(0.5f));
	server->update();
	server->update();
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioMixTest, SoloKeepsTheWayToTheMaster) {
	server->set_bus_count(4);
	server->set_bus_send(2, "New Bus");
	server->set_bus_mute(1, true);
	server->set_bus_solo(2, true);
	feed.values = { { 2, 0.25f }, { 3, 0.5f } };
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.25f));

	// Without solo, the muted bus silences what is sent through it.
	server->set_bus_solo(2, false);
	mix_frames(511);
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.5f));
}

TEST_F(AudioMixTest, SendsThatPointUpOrNowhereReachTheMaster) {
	server->set_bus_count(3);
	server->set_bus_send(1, "New Bus 2");
	server->set_bus_send(2, "Missing");
	server->set_bus_volume_db(2, audio_linear_to_db(0.5f));
	feed.values = { { 1, 0.25f } };
	// Bus 1 names a later bus, which it cannot feed: it goes straight to the master.
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.25f));
	EXPECT_FALSE(server->is_bus_channel_active(2, 0));
}

TEST_F(AudioMixTest, AnUntouchedChannelGoesQuietAfterTheDisableTime) {
	// A fed channel stays active; once nothing feeds it, it clears and is dropped after the
	// disable time.
	feed.values = { { 0, 0.5f } };
	mix_frames(512);
	EXPECT_TRUE(server->is_bus_channel_active(0, 0));
	feed.values.clear();
	const int disable_steps = 88200 / 512 + 2;
	for (int i = 0; i < disable_steps; i++) {
		mix_frames(512);
	}
	EXPECT_FALSE(server->is_bus_channel_active(0, 0));
	EXPECT_EQ(server->get_bus_peak_volume_left_db(0, 0), -200.0f);
}
