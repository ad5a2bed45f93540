// Test support for the movie writers: the writer registry put back after each test, writers that
// record what the recording loop hands them, and a fixture with a project folder on disk, a
// running audio server over the dummy driver (mixed on demand) and the dummy renderer.
#pragma once

#include "core/config/engine.h"
#include "core/io/image.h"
#include "drivers/png/resource_saver_png.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/audio_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"
#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/servers/audio/audio_driver_registry_test_support.h"

#include <cstring>
#include <string>
#include <vector>

// Declared a friend by MovieWriter.
struct MovieWriterTestAccess {
	struct Registry {
		MovieWriter *writers[MovieWriter::MAX_WRITERS] = {};
		uint32_t count = 0;
	};

	static Registry save() {
		Registry saved;
		std::memcpy(saved.writers, MovieWriter::writers, sizeof(saved.writers));
		saved.count = MovieWriter::writer_count;
		return saved;
	}
	static void restore(const Registry &p_saved) {
		std::memcpy(MovieWriter::writers, p_saved.writers, sizeof(p_saved.writers));
		MovieWriter::writer_count = p_saved.count;
	}
	static void clear() { MovieWriter::writer_count = 0; }
	static uint32_t count() { return MovieWriter::writer_count; }
	static constexpr int max_writers() { return MovieWriter::MAX_WRITERS; }
	static uint32_t audio_buffer_size(const MovieWriter *p_writer) { return p_writer->audio_buffer.size(); }
};

// A writer for one extension that records the calls it gets.
class RecordingWriter : public MovieWriter {
	QNCLASS(RecordingWriter, MovieWriter);

public:
	String extension;
	uint32_t mix_rate = 48000;
	AudioDriver::SpeakerMode speaker_mode = AudioDriver::SPEAKER_MODE_STEREO;
	std::vector<Vector2i> frame_sizes;
	int begins = 0;
	int ends = 0;

	explicit RecordingWriter(const String &p_extension = "rec") :
			extension(p_extension) {}

	uint32_t get_audio_mix_rate() const override { return mix_rate; }
	AudioDriver::SpeakerMode get_audio_speaker_mode() const override { return speaker_mode; }
	Error write_begin(const Vector2i &, uint32_t, const String &) override {
		begins++;
		return OK;
	}
	Error write_frame(const Ref<Image> &p_image, const int32_t *) override {
		frame_sizes.push_back(p_image.is_valid() ? p_image->get_size() : Vector2i(-1, -1));
		return OK;
	}
	void write_end() override { ends++; }
	bool handles_file(const String &p_path) const override { return p_path.get_extension() == extension; }
	void get_supported_extensions(List<String> *r_extensions) const override { r_extensions->push_back(extension); }
};

// An empty registry for the test; the program's writers come back afterwards.
class MovieWriterRegistryScope {
	MovieWriterTestAccess::Registry saved = MovieWriterTestAccess::save();

public:
	MovieWriterRegistryScope() { MovieWriterTestAccess::clear(); }
	~MovieWriterRegistryScope() { MovieWriterTestAccess::restore(saved); }
};

// The real directory access with the free space a test chooses, so what recording reports does
// not depend on how full this machine's disk is. Plenty by default.
class SpaceDirAccess : public DirAccessUnix {
public:
	static inline uint64_t space_left = uint64_t(1) << 50;
	uint64_t get_space_left() override { return space_left; }
};

// A project folder on disk as "res://", the PNG encoder, an Engine, the audio server started over
// the dummy driver with its thread off, and the rendering server on the dummy compositor.
class MovieRecordingTest : public quarn_test::UnixFileSystemTest {
	AudioDriverManagerTestAccess::Registry saved_drivers;
	SavePNGBufferFunc saved_png_encoder = nullptr;
	bool saved_print_ready = false;

protected:
	MovieWriterRegistryScope registry;
	Engine *engine = nullptr;
	AudioServer *audio = nullptr;
	RenderingServerDefault *rs = nullptr;

	static AudioDriverDummy *dummy() { return AudioDriverDummy::get_dummy_singleton(); }

	void SetUp() override {
		quarn_test::UnixFileSystemTest::SetUp();
		Thread::make_main_thread();
		saved_print_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		saved_png_encoder = Image::save_png_buffer_func;
		Image::save_png_buffer_func = &ResourceSaverPNG::save_image_to_buffer;
		engine = memnew(Engine);

		saved_drivers = AudioDriverManagerTestAccess::save();
		AudioDriverManagerTestAccess::set_active(nullptr);
		dummy()->set_use_threads(false);
		dummy()->set_mix_rate(-1);
		dummy()->set_speaker_mode(AudioDriver::SPEAKER_MODE_STEREO);
		AudioDriverManager::initialize(AudioDriverManager::get_driver_count() - 1);
		audio = memnew(AudioServer);
		audio->init();

		SpaceDirAccess::space_left = uint64_t(1) << 50;
		DirAccess::make_default<SpaceDirAccess>(DirAccess::ACCESS_FILESYSTEM);
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		rs = memnew(RenderingServerDefault(false));
		rs->init();
		capture.take();
	}

	void TearDown() override {
		rs->finish();
		memdelete(rs);
		RenderingServerDefault::changes = 0;
		audio->finish();
		memdelete(audio);
		dummy()->finish();
		AudioDriverManagerTestAccess::restore(saved_drivers);
		memdelete(engine);
		Image::save_png_buffer_func = saved_png_encoder;
		CoreGlobals::print_ready = saved_print_ready;
		quarn_test::UnixFileSystemTest::TearDown();
	}

	// The plain lines printed so far, without their line ends.
	std::vector<std::string> printed_lines() const {
		std::vector<std::string> lines;
		for (const quarn_test::LoggedPiece &piece : os->pieces) {
			if (!piece.error) {
				std::string text = piece.text;
				if (!text.empty() && text.back() == '\n') {
					text.pop_back();
				}
				lines.push_back(text);
			}
		}
		return lines;
	}

	// One frame of the main loop as far as recording is concerned: drawn, then recorded.
	void record_frame(MovieWriter *p_writer) {
		engine->increment_frames_drawn();
		p_writer->add_frame();
	}
};
