// Tests of the PNG plus WAV movie writer: frame numbering, the paths it takes, the WAV header it
// writes and completes, clearing an earlier recording, and its failures.
#include "servers/movie_writer/movie_writer_pngwav.h"

#include "tests/servers/movie_writer/movie_writer_test_support.h"

#include <filesystem>

using quarn_test::str;

TEST(MovieWriterPNGWAVNames, FrameNumbersAreTheLastEightDigits) {
	struct Case {
		uint32_t index;
		const char *text;
	};
	const Case cases[] = {
		{ 0, "00000000" },
		{ 42, "00000042" },
		{ 99999999, "99999999" },
		{ 100000000, "00000000" },
		{ 4294967295u, "94967295" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(str(MovieWriterPNGWAV::zeros_str(c.index)), c.text) << c.index;
	}
}

namespace {

uint32_t read_u32(const std::string &p_bytes, size_t p_offset) {
	uint32_t value = 0;
	for (int i = 3; i >= 0; i--) {
		value = (value << 8) | uint8_t(p_bytes[p_offset + i]);
	}
	return value;
}

uint16_t read_u16(const std::string &p_bytes, size_t p_offset) {
	return uint16_t(uint8_t(p_bytes[p_offset]) | (uint8_t(p_bytes[p_offset + 1]) << 8));
}

const std::string PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);

} // namespace

class MovieWriterPNGWAVTest : public MovieRecordingTest {
protected:
	MovieWriterPNGWAV *writer = nullptr;

	void make_writer() {
		if (writer) {
			memdelete(writer);
		}
		writer = memnew(MovieWriterPNGWAV);
	}
	void SetUp() override {
		MovieRecordingTest::SetUp();
		make_writer();
	}
	void TearDown() override {
		memdelete(writer);
		MovieRecordingTest::TearDown();
	}

	std::string at(const std::string &p_name) const { return project + "/" + p_name; }
};

TEST_F(MovieWriterPNGWAVTest, HandlesPngPathsInAnyCase) {
	struct Case {
		const char *path;
		bool handled;
	};
	const Case cases[] = {
		{ "Video.PNG", true },
		{ "out/clip.png", true },
		{ "video.png.avi", false },
		{ "png", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(writer->handles_file(c.path), c.handled) << c.path;
	}
	List<String> extensions;
	writer->get_supported_extensions(&extensions);
	ASSERT_EQ(extensions.size(), 1);
	EXPECT_EQ(str(extensions.front()->get()), "png");
}

TEST_F(MovieWriterPNGWAVTest, ThreeFramesGiveThreeImagesAndACompleteSoundTrack) {
	engine->set_write_movie_path("out.png");
	writer->begin(Vector2i(16, 9), 60, "out.png");
	for (int i = 0; i < 3; i++) {
		record_frame(writer);
	}
	writer->end();
	// Closing the file puts the completed header on disk.
	memdelete(writer);
	writer = nullptr;
	make_writer();

	for (const char *name : { "out00000000.png", "out00000001.png", "out00000002.png" }) {
		EXPECT_EQ(read_file(at(name)).substr(0, 8), PNG_SIGNATURE) << name;
	}
	EXPECT_FALSE(exists(at("out00000003.png")));
	EXPECT_FALSE(exists(at("out00000000.png.tmp")));

	const std::string wav = read_file(at("out.wav"));
	ASSERT_EQ(wav.size(), 44u + 3 * 800 * 8);
	EXPECT_EQ(wav.substr(0, 4), "RIFF");
	EXPECT_EQ(read_u32(wav, 4), 19236u);
	EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
	EXPECT_EQ(read_u32(wav, 16), 16u);
	EXPECT_EQ(read_u16(wav, 20), 1);
	EXPECT_EQ(read_u16(wav, 22), 2);
	EXPECT_EQ(read_u32(wav, 24), 48000u);
	EXPECT_EQ(read_u32(wav, 28), 384000u);
	EXPECT_EQ(read_u16(wav, 32), 8);
	EXPECT_EQ(read_u16(wav, 34), 32);
	EXPECT_EQ(wav.substr(36, 4), "data");
	EXPECT_EQ(read_u32(wav, 40), 19200u);
}

TEST_F(MovieWriterPNGWAVTest, TheSettingsChooseRateAndChannelsOfTheHeader) {
	settings->set_setting("editor/movie_writer/mix_rate", 44100);
	settings->set_setting("editor/movie_writer/speaker_mode", 2);
	make_writer();
	EXPECT_EQ(writer->get_audio_mix_rate(), 44100u);
	ASSERT_EQ(writer->write_begin(Vector2i(8, 8), 30, "surround.png"), OK);
	writer->write_end();
	make_writer();

	const std::string wav = read_file(at("surround.wav"));
	ASSERT_EQ(wav.size(), 44u);
	EXPECT_EQ(read_u16(wav, 22), 6);
	EXPECT_EQ(read_u32(wav, 24), 44100u);
	EXPECT_EQ(read_u32(wav, 28), 44100u * 24);
	EXPECT_EQ(read_u16(wav, 32), 24);
	EXPECT_EQ(read_u16(wav, 34), 32);
	EXPECT_EQ(read_u32(wav, 4), 36u);
	EXPECT_EQ(read_u32(wav, 40), 0u);
}

TEST_F(MovieWriterPNGWAVTest, ANewRecordingRemovesTheEarlierNumberedImagesUpToAGap) {
	for (const char *name : { "take00000000.png", "take00000001.png", "take00000002.png", "take00000004.png", "other00000000.png" }) {
		write_file(at(name), "old");
	}
	ASSERT_EQ(writer->write_begin(Vector2i(8, 8), 60, "take.png"), OK);
	for (const char *name : { "take00000000.png", "take00000001.png", "take00000002.png" }) {
		EXPECT_FALSE(exists(at(name))) << name;
	}
	EXPECT_TRUE(exists(at("take00000004.png")));
	EXPECT_TRUE(exists(at("other00000000.png")));
	capture.expect_none();
}

TEST_F(MovieWriterPNGWAVTest, PathsAreTakenUnderTheProject) {
	std::filesystem::create_directory(at("clips"));
	Ref<Image> frame = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	std::vector<int32_t> audio(800 * 2, 0);
	for (const char *path : { "clip.png", "clips/scene.png", "res://clips/other.png" }) {
		SCOPED_TRACE(path);
		ASSERT_EQ(writer->write_begin(Vector2i(4, 4), 60, path), OK);
		EXPECT_EQ(writer->write_frame(frame, audio.data()), OK);
	}
	// The frame number runs on across recordings.
	EXPECT_TRUE(exists(at("clip00000000.png")));
	EXPECT_TRUE(exists(at("clip.wav")));
	EXPECT_TRUE(exists(at("clips/scene00000001.png")));
	EXPECT_TRUE(exists(at("clips/other00000002.png")));
	capture.expect_none();
}

TEST_F(MovieWriterPNGWAVTest, AFailedBeginLeavesEveryFrameUnwritten) {
	struct Case {
		const char *what;
		const char *path;
		const char *report;
	};
	const Case cases[] = {
		{ "missing folder", "nowhere/clip.png", "Condition \"d.is_null()\" is true. Returning: FAILED" },
		{ "sound track cannot be created", "blocked.png", "Condition \"f_wav.is_null()\" is true. Returning: ERR_CANT_OPEN" },
	};
	std::filesystem::create_directory(at("blocked.wav"));
	Ref<Image> frame = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	std::vector<int32_t> audio(800 * 2, 0);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		// A good recording first: its file must not take the frames of the failed one.
		ASSERT_EQ(writer->write_begin(Vector2i(4, 4), 60, "good.png"), OK);
		EXPECT_NE(writer->write_begin(Vector2i(4, 4), 60, c.path), OK);
		EXPECT_EQ(capture.texts(), std::vector<std::string>{ c.report });
		capture.take();

		EXPECT_EQ(writer->write_frame(frame, audio.data()), ERR_UNCONFIGURED);
		EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"f_wav.is_null()\" is true. Returning: ERR_UNCONFIGURED" });
		capture.take();
		writer->write_end();
		capture.expect_none();
	}
	EXPECT_EQ(read_file(at("good.wav")).size(), 44u);
	EXPECT_FALSE(exists(at("good00000000.png")));
	EXPECT_FALSE(exists(at("blocked00000000.png")));
}

TEST_F(MovieWriterPNGWAVTest, AFrameThatCannotBeStoredKeepsTheEarlierImageWhole) {
	// An image left by an earlier recording behind a gap in the numbers is not cleared, so a
	// frame that fails to store must not replace it with part of a new one.
	write_file(at("gap00000001.png"), "earlier image");
	ASSERT_EQ(writer->write_begin(Vector2i(4, 4), 60, "gap.png"), OK);
	std::filesystem::create_directory(at("gap00000001.png.tmp"));

	Ref<Image> frame = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	std::vector<int32_t> audio(800 * 2, 7);
	EXPECT_EQ(writer->write_frame(frame, audio.data()), OK);
	EXPECT_EQ(writer->write_frame(frame, audio.data()), ERR_FILE_CANT_WRITE);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Cannot create the movie frame \"res://gap00000001.png\"." });
	capture.take();
	EXPECT_EQ(writer->write_frame(frame, audio.data()), OK);
	writer->write_end();
	make_writer();

	EXPECT_EQ(read_file(at("gap00000001.png")), "earlier image");
	EXPECT_EQ(read_file(at("gap00000002.png")).substr(0, 8), PNG_SIGNATURE);
	// The lost frame's audio is kept, so the sound track stays as long as the movie.
	const std::string wav = read_file(at("gap.wav"));
	EXPECT_EQ(wav.size(), 44u + 3 * 800 * 8);
	EXPECT_EQ(read_u32(wav, 40), 3u * 800 * 8);
}
