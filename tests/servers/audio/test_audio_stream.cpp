// Tests of the stream and playback bases: their defaults with the once-per-run report of a
// missing required method, tagging of used streams and pulling frames outside the mix.
#include "servers/audio/audio_stream.h"

#include "tests/servers/audio/audio_test_support.h"

#include <algorithm>

using AudioStreamBaseTest = AudioServerTest;

TEST_F(AudioStreamBaseTest, RequiredMethodsReportOncePerRun) {
	Ref<AudioStreamPlayback> first;
	first.instantiate();
	Ref<AudioStreamPlayback> second;
	second.instantiate();
	AudioFrame frames[4];

	for (const Ref<AudioStreamPlayback> &playback : { first, second, first }) {
		EXPECT_EQ(playback->mix(frames, 1.0f, 4), 0);
		EXPECT_FALSE(playback->is_playing());
		EXPECT_EQ(playback->get_playback_position(), 0.0);
		playback->start(0.0);
		playback->stop();
		// Optional methods answer their defaults silently.
		EXPECT_EQ(playback->get_loop_count(), 0);
		playback->seek(1.0);
		EXPECT_EQ(playback->get_parameter("x"), Variant());
	}
	Ref<AudioStream> stream;
	stream.instantiate();
	EXPECT_TRUE(stream->instantiate_playback().is_null());
	EXPECT_TRUE(stream->instantiate_playback().is_null());

	std::vector<std::string> texts = capture.texts();
	std::sort(texts.begin(), texts.end());
	EXPECT_EQ(texts, (std::vector<std::string>{
							 "Required virtual method AudioStream::_instantiate_playback must be overridden before calling.",
							 "Required virtual method AudioStreamPlayback::_get_playback_position must be overridden before calling.",
							 "Required virtual method AudioStreamPlayback::_is_playing must be overridden before calling.",
							 "Required virtual method AudioStreamPlayback::_mix must be overridden before calling.",
							 "Required virtual method AudioStreamPlayback::_start must be overridden before calling.",
							 "Required virtual method AudioStreamPlayback::_stop must be overridden before calling.",
					 }));
	for (const ReportCapture::Report &report : capture.reports) {
		EXPECT_EQ(report.file, "servers/audio/audio_stream.cpp");
		EXPECT_EQ(report.function.rfind("_qnvirtual_", 0), 0u) << report.function;
	}
}

TEST_F(AudioStreamBaseTest, StreamDefaults) {
	Ref<AudioStream> stream;
	stream.instantiate();
	EXPECT_EQ(stream->get_length(), 0.0);
	EXPECT_TRUE(stream->is_monophonic());
	EXPECT_FALSE(stream->has_loop());
	EXPECT_EQ(stream->get_bpm(), 0.0);
	EXPECT_EQ(stream->get_beat_count(), 0);
	EXPECT_EQ(stream->get_bar_beats(), 0);
	EXPECT_TRUE(stream->get_tags().is_empty());
	EXPECT_FALSE(stream->is_meta_stream());
	EXPECT_EQ(str(stream->get_save_class()), "AudioStream");
	List<AudioStream::Parameter> parameters;
	stream->get_parameter_list(&parameters);
	EXPECT_TRUE(parameters.is_empty());
	EXPECT_TRUE(capture.reports.empty());

	EXPECT_TRUE(stream->generate_sample().is_null());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "Cannot generate a sample for a stream that cannot be sampled.");
}

TEST_F(AudioStreamBaseTest, TaggingKeepsEightOffsetsPerStep) {
	Ref<AudioStream> stream;
	stream.instantiate();
	for (int i = 0; i < 10; i++) {
		stream->tag_used(i * 0.5f);
	}
	EXPECT_EQ(stream->get_tagged_frame_count(), 8);
	EXPECT_EQ(stream->get_tagged_frame(), server->get_mixed_frames());
	EXPECT_EQ(stream->get_tagged_frame_offset(7), 3.5f);

	mix_frames(512);
	stream->tag_used(9.0f);
	EXPECT_EQ(stream->get_tagged_frame_count(), 1);
	EXPECT_EQ(stream->get_tagged_frame(), 512u);
	EXPECT_EQ(stream->get_tagged_frame_offset(0), 9.0f);
	// The index is checked against the capacity, not the count.
	EXPECT_EQ(stream->get_tagged_frame_offset(5), 2.5f);
	EXPECT_TRUE(capture.reports.empty());

	EXPECT_EQ(stream->get_tagged_frame_offset(-1), 0.0f);
	EXPECT_EQ(stream->get_tagged_frame_offset(8), 0.0f);
	EXPECT_EQ(capture.reports.size(), 2u);
}

TEST_F(AudioStreamBaseTest, MixAudioKeepsWhatTheMixProduced) {
	Ref<ConstantPlayback> playback;
	playback.instantiate();
	playback->value = 0.75f;
	playback->remaining = 100;
	const PackedVector2Array frames = playback->mix_audio(1.0f, 256);
	ASSERT_EQ(frames.size(), 100);
	EXPECT_EQ(frames[99], Vector2(0.75f, 0.75f));
	EXPECT_TRUE(playback->mix_audio(1.0f, 0).is_empty());
	EXPECT_TRUE(playback->mix_audio(1.0f, -4).is_empty());
}
