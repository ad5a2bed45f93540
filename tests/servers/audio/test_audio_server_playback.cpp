// Tests of playback control: refused routings, pause and resume states, routing changes, the
// default playback type and the sample path's bookkeeping.
#include "tests/servers/audio/audio_test_support.h"

class AudioPlaybackTest : public AudioServerTest {
protected:
	Ref<ConstantPlayback> make_playback() {
		Ref<ConstantPlayback> playback;
		playback.instantiate();
		return playback;
	}
};

TEST_F(AudioPlaybackTest, AWrongVolumeVectorLeavesNoNodeButStartsThePlayback) {
	for (int frames : { 3, 5, 0 }) {
		SCOPED_TRACE(frames);
		const Ref<ConstantPlayback> playback = make_playback();
		Vector<AudioFrame> volumes;
		volumes.resize(frames);
		server->start_playback_stream(playback, "Master", volumes);
		EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Method/function failed." });
		capture.take();
		EXPECT_EQ(playback->starts, 1);
		EXPECT_EQ(server->_find_playback_list_node(playback), nullptr);
		EXPECT_FALSE(server->is_playback_active(playback));
	}
}

TEST_F(AudioPlaybackTest, NullPlaybacksAreReported) {
	const Ref<AudioStreamPlayback> none;
	server->start_playback_stream(none, "Master", gains(1.0f));
	server->stop_playback_stream(none);
	server->set_playback_paused(none, true);
	EXPECT_FALSE(server->is_playback_active(none));
	EXPECT_EQ(server->get_playback_position(none), 0.0f);
	EXPECT_FALSE(server->is_playback_paused(none));
	const std::vector<std::string> texts = capture.texts();
	ASSERT_EQ(texts.size(), 6u);
	EXPECT_EQ(texts[0], "Condition \"p_playback.is_null()\" is true.");
	EXPECT_EQ(texts[3], "Condition \"p_playback.is_null()\" is true. Returning: false");
	EXPECT_EQ(texts[4], "Condition \"p_playback.is_null()\" is true. Returning: 0");
}

TEST_F(AudioPlaybackTest, PauseStates) {
	const Ref<ConstantPlayback> playback = make_playback();
	server->start_playback_stream(playback, "Master", gains(1.0f), 0.5f, 2.0f);
	EXPECT_EQ(playback->started_at, 0.5);
	EXPECT_TRUE(server->is_playback_active(playback));
	EXPECT_FALSE(server->is_playback_paused(playback));
	EXPECT_EQ(server->get_playback_position(playback), 1.25f);

	// Paused and resumed before any mix: back to playing.
	server->set_playback_paused(playback, true);
	EXPECT_FALSE(server->is_playback_active(playback));
	EXPECT_TRUE(server->is_playback_paused(playback));
	server->set_playback_paused(playback, false);
	EXPECT_TRUE(server->is_playback_active(playback));

	// Unpausing revives a playback that was fading to a stop.
	server->stop_playback_stream(playback);
	EXPECT_FALSE(server->is_playback_active(playback));
	server->set_playback_paused(playback, false);
	EXPECT_TRUE(server->is_playback_active(playback));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioPlaybackTest, StoppingAnEndedPlaybackOnlyCallsItsStop) {
	const Ref<ConstantPlayback> playback = make_playback();
	playback->remaining = 10;
	server->start_playback_stream(playback, "Master", gains(1.0f));
	mix_frames(512);
	ASSERT_EQ(server->_find_playback_list_node(playback), nullptr);
	server->stop_playback_stream(playback);
	EXPECT_EQ(playback->stops, 1);
	server->update();
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioPlaybackTest, AllBusVolumesKeepEveryRoutedBus) {
	server->set_bus_count(2);
	const Ref<ConstantPlayback> playback = make_playback();
	HashMap<StringName, Vector<AudioFrame>> map;
	map["Master"] = gains(1.0f);
	map["New Bus"] = gains(0.5f);
	server->start_playback_stream(playback, map);

	server->set_playback_all_bus_volumes_linear(playback, gains(0.25f));
	const AudioServer::AudioStreamPlaybackBusDetails *details = server->_find_playback_list_node(playback)->bus_details.load();
	int active = 0;
	for (int slot = 0; slot < AudioServer::MAX_BUSES_PER_PLAYBACK; slot++) {
		if (details->bus_active[slot]) {
			active++;
			EXPECT_EQ(details->volume[slot][0], AudioFrame(0.25f, 0.25f));
			EXPECT_EQ(details->volume[slot][3], AudioFrame(0.25f, 0.25f));
		}
	}
	EXPECT_EQ(active, 2);

	// The replaced routing is released by the updates, never while the mixer may hold it.
	server->update();
	server->update();
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioPlaybackTest, RoutingChangesAreChecked) {
	const Ref<ConstantPlayback> playback = make_playback();
	server->start_playback_stream(playback, "Master", gains(1.0f));
	const AudioServer::AudioStreamPlaybackBusDetails *before = server->_find_playback_list_node(playback)->bus_details.load();

	Vector<AudioFrame> three;
	three.resize(3);
	server->set_playback_bus_exclusive(playback, "Master", three);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"p_volumes.size() != MAX_CHANNELS_PER_BUS\" is true." });
	capture.take();

	HashMap<StringName, Vector<AudioFrame>> seven;
	for (int i = 0; i < 7; i++) {
		seven[StringName("Bus" + itos(i))] = gains(1.0f);
	}
	server->set_playback_bus_volumes_linear(playback, seven);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"p_bus_volumes.size() > MAX_BUSES_PER_PLAYBACK\" is true." });
	EXPECT_EQ(server->_find_playback_list_node(playback)->bus_details.load(), before);
}

TEST_F(AudioPlaybackTest, DefaultPlaybackType) {
	struct Case {
		int setting;
		AudioServer::PlaybackType expected;
		bool reports;
	};
	const Case cases[] = {
		{ 0, AudioServer::PLAYBACK_TYPE_STREAM, false },
		{ 1, AudioServer::PLAYBACK_TYPE_SAMPLE, false },
		{ 2, AudioServer::PLAYBACK_TYPE_STREAM, false },
		{ 5, AudioServer::PLAYBACK_TYPE_STREAM, true },
		{ -1, AudioServer::PLAYBACK_TYPE_STREAM, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.setting);
		settings->set_setting("audio/general/default_playback_type", c.setting);
		EXPECT_EQ(server->get_default_playback_type(), c.expected);
		if (c.reports) {
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.reports[0].message, "Project settings value (" + std::to_string(c.setting) + ") for \"audio/general/default_playback_type\" is not supported");
		} else {
			EXPECT_TRUE(capture.reports.empty());
		}
		capture.take();
	}
}

TEST_F(AudioPlaybackTest, SamplePlaybacksAreTrackedUntilStopped) {
	Ref<AudioSamplePlayback> first;
	first.instantiate();
	Ref<AudioSamplePlayback> second;
	second.instantiate();
	server->start_sample_playback(first);
	server->start_sample_playback(second);
	// The dummy driver cannot play samples and says so, once per start.
	EXPECT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	capture.take();
	EXPECT_TRUE(server->is_sample_playback_active(first));
	EXPECT_TRUE(server->is_sample_playback_active(second));

	server->stop_sample_playback(first);
	EXPECT_FALSE(server->is_sample_playback_active(first));
	EXPECT_TRUE(server->is_sample_playback_active(second));
	server->stop_sample_playback(first);
	EXPECT_TRUE(capture.reports.empty());

	server->start_sample_playback(Ref<AudioSamplePlayback>());
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Parameter p_playback is null." });
}
