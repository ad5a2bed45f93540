// Tests of the movie writer framework: the writer registry and its extension hint, the audio
// block per video frame, the movie time text, fitting captures to the movie size, the reports of
// a writer that overrides nothing, and the recording loop over the dummy servers.
#include "servers/movie_writer/movie_writer.h"

#include "tests/core/object/object_layers_test_support.h"
#include "tests/servers/movie_writer/movie_writer_test_support.h"

#include "core/object/object_qnextension.h"

#include <memory>
#include <utility>

using quarn_test::str;

class MovieWriterRegistryTest : public VariantRegistryTest {
protected:
	ReportCapture capture;
	MovieWriterRegistryScope registry;
};

TEST_F(MovieWriterRegistryTest, TheNinthWriterIsRefused) {
	std::vector<std::unique_ptr<RecordingWriter>> writers;
	for (int i = 0; i < MovieWriterTestAccess::max_writers() + 1; i++) {
		writers.push_back(std::make_unique<RecordingWriter>("x" + itos(i)));
		MovieWriter::add_writer(writers.back().get());
	}
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"writer_count == MAX_WRITERS\" is true." });
	EXPECT_EQ(MovieWriterTestAccess::count(), 8u);
	EXPECT_EQ(MovieWriter::find_writer_for_file("movie.x7"), writers[7].get());
	EXPECT_EQ(MovieWriter::find_writer_for_file("movie.x8"), nullptr);
}

TEST_F(MovieWriterRegistryTest, AWriterThatGoesLeavesTheRegistry) {
	RecordingWriter kept("avi");
	auto gone = std::make_unique<RecordingWriter>("png");
	MovieWriter::add_writer(gone.get());
	MovieWriter::add_writer(&kept);
	MovieWriter::add_writer(gone.get());
	gone.reset();
	EXPECT_EQ(MovieWriterTestAccess::count(), 1u);
	EXPECT_EQ(MovieWriter::find_writer_for_file("a.png"), nullptr);
	EXPECT_EQ(MovieWriter::find_writer_for_file("a.avi"), &kept);
}

TEST_F(MovieWriterRegistryTest, TheWriterRegisteredLastWins) {
	RecordingWriter first("png");
	RecordingWriter second("png");
	RecordingWriter other("avi");
	MovieWriter::add_writer(&first);
	MovieWriter::add_writer(&other);
	MovieWriter::add_writer(&second);
	MovieWriter::add_writer(nullptr);
	EXPECT_EQ(MovieWriter::find_writer_for_file("a/b.png"), &second);
	EXPECT_EQ(MovieWriter::find_writer_for_file("b.avi"), &other);
	EXPECT_EQ(MovieWriter::find_writer_for_file("b.mkv"), nullptr);
	// A null writer is refused rather than called by every later lookup.
	EXPECT_EQ(MovieWriterTestAccess::count(), 3u);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Parameter \"p_writer\" is null." });
}

TEST_F(MovieWriterRegistryTest, ExtensionsHintIsSortedWithoutDuplicates) {
	quarn_test::TestOS os;
	ProjectSettings settings;
	// Registering the class declares its settings, the movie file among them.
	ClassDB::register_class<MovieWriter>(true);
	EXPECT_EQ(settings.get_setting("editor/movie_writer/movie_file"), Variant(""));
	EXPECT_EQ(settings.get_setting("editor/movie_writer/mix_rate"), Variant(48000));
	RecordingWriter png("png");
	RecordingWriter avi("avi");
	RecordingWriter ogv("ogv");
	RecordingWriter second_png("png");
	for (MovieWriter *writer : { (MovieWriter *)&png, (MovieWriter *)&avi, (MovieWriter *)&ogv, (MovieWriter *)&second_png }) {
		MovieWriter::add_writer(writer);
	}
	MovieWriter::set_extensions_hint();
	const PropertyInfo *info = settings.get_custom_property_info().getptr("editor/movie_writer/movie_file");
	ASSERT_NE(info, nullptr);
	EXPECT_EQ(info->type, Variant::STRING);
	EXPECT_EQ(info->hint, PROPERTY_HINT_GLOBAL_SAVE_FILE);
	EXPECT_EQ(str(info->hint_string), "*.avi,*.ogv,*.png");
}

TEST(MovieWriterTime, FramesReadAsHoursMinutesSecondsAndFrame) {
	struct Case {
		uint64_t frame;
		uint64_t fps;
		const char *text;
	};
	const Case cases[] = {
		{ 3725, 60, "00:01:02:05" },
		{ 0, 60, "00:00:00:00" },
		{ 59, 60, "00:00:00:59" },
		{ 60 * 3600 * 101 + 61, 60, "101:00:01:01" },
		{ 6, 7, "00:00:00:06" },
		{ 150, 300, "00:00:00:150" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(str(MovieWriter::movie_time_text(c.frame, c.fps)), c.text) << c.frame << " at " << c.fps;
	}
}

// Three vertical or horizontal bands: the movie must show exactly the middle one.
static Ref<Image> banded(int p_width, int p_height, int p_band_start, int p_band_end, bool p_vertical) {
	Ref<Image> image = Image::create_empty(p_width, p_height, false, Image::FORMAT_RGB8);
	uint8_t *pixels = image->ptrw();
	for (int y = 0; y < p_height; y++) {
		for (int x = 0; x < p_width; x++) {
			const int along = p_vertical ? x : y;
			uint8_t *pixel = pixels + (size_t(y) * p_width + x) * 3;
			pixel[0] = along < p_band_start ? 255 : 0;
			pixel[1] = along >= p_band_start && along < p_band_end ? 255 : 0;
			pixel[2] = along >= p_band_end ? 255 : 0;
		}
	}
	return image;
}

using MovieWriterFit = VariantRegistryTest;

TEST_F(MovieWriterFit, CapturesAreCroppedAroundTheCentreToTheMovieAspect) {
	struct Case {
		const char *what;
		Vector2i capture;
		Vector2i movie;
		int band_start;
		int band_end;
		bool vertical;
	};
	const Case cases[] = {
		{ "wide capture, square movie", Vector2i(1920, 1080), Vector2i(1080, 1080), 420, 1500, true },
		{ "tall capture, wide movie", Vector2i(1280, 1024), Vector2i(1920, 1080), 152, 872, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Ref<Image> image = banded(c.capture.x, c.capture.y, c.band_start, c.band_end, c.vertical);
		MovieWriter::fit_to_movie_size(image, c.movie);
		ASSERT_FALSE(image->is_empty());
		EXPECT_NEAR(float(image->get_width()) / image->get_height(), float(c.movie.x) / c.movie.y, 0.002f);
		const Vector2i last = image->get_size() - Vector2i(1, 1);
		for (const Vector2i &corner : { Vector2i(), last, Vector2i(last.x, 0), Vector2i(0, last.y) }) {
			EXPECT_EQ(image->get_pixelv(corner), Color(0, 1, 0)) << corner.x << "," << corner.y;
		}
	}

	// Same size: untouched.
	Ref<Image> same = banded(64, 32, 10, 20, true);
	const Vector<uint8_t> before = same->get_data();
	MovieWriter::fit_to_movie_size(same, Vector2i(64, 32));
	EXPECT_EQ(same->get_data(), before);
}

// Settings and the OS for begin and end, with the audio server mixing on demand.
using MovieWriterLoopTest = MovieRecordingTest;

TEST_F(MovieWriterLoopTest, EachVideoFrameCarriesTheAudioOfOneFrameTime) {
	struct Case {
		uint32_t mix_rate;
		uint32_t fps;
		uint32_t audio_frames;
		bool warns;
	};
	const Case cases[] = {
		{ 48000, 60, 800, false },
		{ 44100, 60, 735, false },
		{ 48000, 7, 6857, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << c.mix_rate << " Hz at " << c.fps << " FPS");
		RecordingWriter writer;
		writer.mix_rate = c.mix_rate;
		writer.begin(Vector2i(8, 8), c.fps, "movie.rec");
		EXPECT_EQ(dummy()->get_mix_rate(), int(c.mix_rate));
		EXPECT_EQ(MovieWriterTestAccess::audio_buffer_size(&writer), c.audio_frames * 2);
		const std::string warning = "MovieWriter's audio mix rate (" + std::to_string(c.mix_rate) + ") can not be divided by the recording FPS (" + std::to_string(c.fps) + "). Audio may go out of sync over time.";
		EXPECT_EQ(capture.count_containing(warning), c.warns ? 1 : 0);

		const uint64_t requests_before = audio->get_mix_count();
		record_frame(&writer);
		// The whole block in driver-sized requests: one below 4096 frames, two above.
		EXPECT_EQ(audio->get_mix_count() - requests_before, c.audio_frames > 4096 ? 2u : 1u);
		EXPECT_EQ(last_mix_frames(dummy()), c.audio_frames > 4096 ? c.audio_frames - 4096 : c.audio_frames);
		capture.take();
	}
}

TEST_F(MovieWriterLoopTest, ASurroundWriterGetsABlockOfItsChannels) {
	RecordingWriter writer;
	writer.speaker_mode = AudioDriver::SPEAKER_SURROUND_51;
	writer.begin(Vector2i(8, 8), 60, "movie.rec");
	EXPECT_EQ(dummy()->get_channels(), 6);
	EXPECT_EQ(MovieWriterTestAccess::audio_buffer_size(&writer), 800u * 6);
}

TEST_F(MovieWriterLoopTest, WithoutACaptureEveryFrameIsBlackAtTheMovieSize) {
	// The dummy renderer draws no viewport: the movie still gets one image per frame.
	RecordingWriter writer;
	writer.begin(Vector2i(32, 18), 60, "movie.rec");
	capture.take();
	for (int i = 0; i < 3; i++) {
		record_frame(&writer);
	}
	EXPECT_EQ(writer.frame_sizes, std::vector<Vector2i>(3, Vector2i(32, 18)));
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "The main window's frame could not be captured; recording black frames instead." });
}

TEST_F(MovieWriterLoopTest, EndPrintsTheMovieAndItsTimes) {
	RecordingWriter writer;
	engine->set_write_movie_path("clips/take.rec");
	writer.begin(Vector2i(8, 8), 60, "clips/take.rec");
	for (int i = 0; i < 3724; i++) {
		engine->increment_frames_drawn();
	}
	record_frame(&writer);
	os->pieces.clear();
	writer.end();
	EXPECT_EQ(writer.ends, 1);
	const std::vector<std::string> lines = printed_lines();
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines[0], std::string(80, '-'));
	EXPECT_EQ(lines[1], "Done recording movie at path: " + project + "/clips/take.rec");
	EXPECT_EQ(lines[2], "3725 frames at 60 FPS (movie length: 00:01:02:05), recorded in 00:00:00 (6200% of real-time speed).");
	EXPECT_EQ(lines[3], "CPU render time: 0.00 seconds (average: 0.00 ms/frame)");
	EXPECT_EQ(lines[6], std::string(80, '-'));
}

TEST_F(MovieWriterLoopTest, ARunThatDrewNoFrameAveragesZero) {
	// Headless runs record every iteration but draw nothing.
	RecordingWriter writer;
	writer.begin(Vector2i(8, 8), 60, "take.rec");
	record_frame(&writer);
	os->pieces.clear();
	writer.end();
	const std::vector<std::string> lines = printed_lines();
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines[3], "CPU render time: 0.00 seconds (average: 0.00 ms/frame)");
	EXPECT_EQ(lines[4], "GPU render time: 0.00 seconds (average: 0.00 ms/frame)");
	EXPECT_NE(lines[5].find("(average: 0.00 ms/frame)"), std::string::npos) << lines[5];
}

TEST_F(MovieWriterLoopTest, BeginPrintsTheModeAndRefusesAZeroFrameRate) {
	RecordingWriter writer;
	writer.begin(Vector2i(1920, 1080), 30, "movie.rec");
	EXPECT_EQ(printed_lines().back(), "Movie Maker mode enabled, recording movie in 1920\u00d71080 @ 30 FPS...");
	EXPECT_EQ(writer.begins, 1);

	RecordingWriter unset;
	unset.begin(Vector2i(8, 8), 0, "movie.rec");
	EXPECT_EQ(unset.begins, 0);
	unset.add_frame();
	EXPECT_TRUE(unset.frame_sizes.empty());
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Movie recording needs a frame rate of at least 1 FPS.", "Movie recording has not begun." }));
}

TEST_F(MovieWriterLoopTest, BeginWarnsWhenTheMovieFolderHasLessThanTenGiB) {
	const std::string warning = "Current available space on disk is low (9.99 GiB). MovieWriter will fail during movie recording if the disk runs out of available space.";
	struct Case {
		uint64_t space;
		const char *path;
		int warnings;
	};
	const uint64_t ten_gib = uint64_t(10) << 30;
	const Case cases[] = {
		{ ten_gib, "movie.rec", 0 },
		{ ten_gib - (uint64_t(10) << 20), "movie.rec", 1 },
		// A folder that does not exist yet is not asked.
		{ ten_gib - (uint64_t(10) << 20), "later/movie.rec", 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		SpaceDirAccess::space_left = c.space;
		RecordingWriter writer;
		writer.begin(Vector2i(8, 8), 60, c.path);
		EXPECT_EQ(capture.count_containing(warning), c.warnings);
		EXPECT_EQ(writer.begins, 1);
		capture.take();
	}
}

TEST_F(MovieWriterLoopTest, AWriterThatOverridesNothingIsReportedOncePerMethod) {
	MovieWriter *writer = memnew(MovieWriter);
	for (int i = 0; i < 2; i++) {
		writer->begin(Vector2i(8, 8), 60, "movie.rec");
		record_frame(writer);
		writer->end();
		EXPECT_FALSE(writer->handles_file("movie.png"));
	}
	const std::vector<std::string> expected = {
		"Required virtual method MovieWriter::_get_audio_mix_rate must be overridden before calling.",
		"Required virtual method MovieWriter::_get_audio_speaker_mode must be overridden before calling.",
		"Required virtual method MovieWriter::_write_begin must be overridden before calling.",
		"The main window's frame could not be captured; recording black frames instead.",
		"Required virtual method MovieWriter::_write_frame must be overridden before calling.",
		"Required virtual method MovieWriter::_write_end must be overridden before calling.",
		"Required virtual method MovieWriter::_handles_file must be overridden before calling.",
		"The main window's frame could not be captured; recording black frames instead.",
	};
	EXPECT_EQ(capture.texts(), expected);
	// The base answers: 48000 Hz stereo.
	EXPECT_EQ(dummy()->get_mix_rate(), 48000);
	EXPECT_EQ(dummy()->get_channels(), 2);
	memdelete(writer);
}

TEST_F(MovieWriterLoopTest, AScriptWriterAnswersEveryOperation) {
	MovieWriter *writer = memnew(MovieWriter);
	TableScriptInstance *script = memnew(TableScriptInstance);
	std::vector<std::string> calls;
	script->methods["_get_audio_mix_rate"] = [](const Variant **, int, Callable::CallError &) -> Variant { return 44100; };
	script->methods["_get_audio_speaker_mode"] = [](const Variant **, int, Callable::CallError &) -> Variant { return int(AudioDriver::SPEAKER_SURROUND_31); };
	script->methods["_write_begin"] = [&calls](const Variant **p_args, int p_argcount, Callable::CallError &) -> Variant {
		EXPECT_EQ(p_argcount, 3);
		calls.push_back("begin " + str(p_args[2]->operator String()) + " " + std::to_string(int64_t(*p_args[1])) + " " + str(Variant(*p_args[0]).stringify()));
		return int(OK);
	};
	script->methods["_write_frame"] = [&calls](const Variant **p_args, int p_argcount, Callable::CallError &) -> Variant {
		EXPECT_EQ(p_argcount, 2);
		const Ref<Image> image = *p_args[0];
		// The block arrives as its address: 735 frames of four channels, written by the mixer.
		const int32_t *block = reinterpret_cast<const int32_t *>(uintptr_t(uint64_t(*p_args[1])));
		calls.push_back("frame " + std::to_string(image.is_valid() ? image->get_width() : -1) + (block ? " with audio" : " without audio"));
		return int(OK);
	};
	script->methods["_write_end"] = [&calls](const Variant **, int, Callable::CallError &) -> Variant {
		calls.push_back("end");
		return Variant();
	};
	script->methods["_handles_file"] = [](const Variant **p_args, int, Callable::CallError &) -> Variant { return p_args[0]->operator String().ends_with(".gif"); };
	script->methods["_get_supported_extensions"] = [](const Variant **, int, Callable::CallError &) -> Variant {
		PackedStringArray extensions;
		extensions.push_back("gif");
		extensions.push_back("apng");
		return extensions;
	};
	writer->set_script_instance(script);

	MovieWriter::add_writer(writer);
	EXPECT_EQ(MovieWriter::find_writer_for_file("loop.gif"), writer);
	EXPECT_EQ(MovieWriter::find_writer_for_file("loop.png"), nullptr);
	MovieWriter::register_custom_data_to_classdb();
	MovieWriter::set_extensions_hint();
	EXPECT_EQ(str(settings->get_custom_property_info().get("editor/movie_writer/movie_file").hint_string), "*.apng,*.gif");

	writer->begin(Vector2i(20, 10), 60, "loop.gif");
	EXPECT_EQ(dummy()->get_mix_rate(), 44100);
	EXPECT_EQ(dummy()->get_channels(), 4);
	EXPECT_EQ(MovieWriterTestAccess::audio_buffer_size(writer), 735u * 4);
	record_frame(writer);
	writer->end();
	EXPECT_EQ(calls, (std::vector<std::string>{ "begin loop.gif 60 (20, 10)", "frame 20 with audio", "end" }));
	EXPECT_EQ(capture.count_containing("Required virtual method"), 0);
	memdelete(writer);
}

// A native-extension writer class: it answers by the hashed lookup and records what it receives
// in the layout extensions read (integers as 64 bits, objects as pointers).
struct ExtensionWriter {
	static inline std::vector<std::string> calls;
	static inline std::vector<std::string> lookups;
	static inline bool hashes_match = true;

	static void mix_rate(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) { *(int64_t *)r_ret = 32000; }
	static void speaker_mode(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) { *(int64_t *)r_ret = AudioDriver::SPEAKER_SURROUND_71; }
	static void begin(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
		const Vector2i size = *(const Vector2i *)p_args[0];
		calls.push_back("begin " + std::to_string(size.x) + "x" + std::to_string(size.y) + " " + std::to_string(*(const int64_t *)p_args[1]) + " " + str(*(const String *)p_args[2]));
		*(int64_t *)r_ret = OK;
	}
	static void frame(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
		const Image *image = *(const Image *const *)p_args[0];
		const int32_t *block = *(const int32_t *const *)p_args[1];
		calls.push_back("frame " + std::to_string(image ? image->get_width() : -1) + (block ? " with audio" : " without audio"));
		*(int64_t *)r_ret = ERR_BUSY;
	}
	static void end(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr) { calls.push_back("end"); }
	static void handles(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
		*(bool *)r_ret = (*(const String *)p_args[0]).ends_with(".webm");
	}
	static void extensions(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) {
		PackedStringArray list;
		list.push_back("webm");
		*(PackedStringArray *)r_ret = list;
	}

	static void *lookup(void *, QNExtensionConstStringNamePtr p_name, uint32_t p_hash) {
		const StringName name = *(const StringName *)p_name;
		lookups.push_back(str(name));
		// The hash a current extension is asked with is that of the registered signature.
		List<MethodInfo> registered;
		ClassDB::get_virtual_methods(MovieWriter::get_class_static(), &registered, true);
		bool found = false;
		for (const MethodInfo &method : registered) {
			found = found || (method.name == name && method.get_compatibility_hash() == p_hash);
		}
		hashes_match = hashes_match && found;
		const std::pair<const char *, ExtensionVirtual> table[] = {
			{ "_get_audio_mix_rate", &mix_rate },
			{ "_get_audio_speaker_mode", &speaker_mode },
			{ "_write_begin", &begin },
			{ "_write_frame", &frame },
			{ "_write_end", &end },
			{ "_handles_file", &handles },
			{ "_get_supported_extensions", &extensions },
		};
		for (const auto &entry : table) {
			if (name == StringName(entry.first)) {
				return (void *)entry.second;
			}
		}
		return nullptr;
	}

	typedef void (*ExtensionVirtual)(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr);
};

TEST_F(MovieWriterLoopTest, AnExtensionWriterIsCalledWithNativeArguments) {
	ClassDB::register_class<MovieWriter>(true);
	ObjectQNExtension record;
	record.class_name = StringName("NativeWriter");
	record.get_virtual = &ExtensionWriter::lookup;
	MovieWriter *writer = memnew(MovieWriter);
	writer->_set_extension(&record, nullptr);
	ExtensionWriter::calls.clear();
	ExtensionWriter::lookups.clear();
	ExtensionWriter::hashes_match = true;

	MovieWriter::add_writer(writer);
	EXPECT_EQ(MovieWriter::find_writer_for_file("clip.webm"), writer);
	EXPECT_EQ(MovieWriter::find_writer_for_file("clip.png"), nullptr);
	MovieWriter::set_extensions_hint();
	EXPECT_EQ(str(settings->get_custom_property_info().get("editor/movie_writer/movie_file").hint_string), "*.webm");

	writer->begin(Vector2i(12, 6), 50, "clip.webm");
	EXPECT_EQ(dummy()->get_mix_rate(), 32000);
	EXPECT_EQ(dummy()->get_channels(), 8);
	EXPECT_EQ(MovieWriterTestAccess::audio_buffer_size(writer), 640u * 8);
	record_frame(writer);
	record_frame(writer);
	writer->end();
	EXPECT_EQ(ExtensionWriter::calls, (std::vector<std::string>{ "begin 12x6 50 clip.webm", "frame 12 with audio", "frame 12 with audio", "end" }));
	EXPECT_EQ(capture.count_containing("Required virtual method"), 0);
	// Each method is looked up once per object, with the hash of its registered signature.
	EXPECT_EQ(ExtensionWriter::lookups, (std::vector<std::string>{ "_handles_file", "_get_supported_extensions", "_get_audio_mix_rate", "_get_audio_speaker_mode", "_write_begin", "_write_frame", "_write_end" }));
	EXPECT_TRUE(ExtensionWriter::hashes_match);
	writer->_set_extension(nullptr, nullptr);
	memdelete(writer);
}
