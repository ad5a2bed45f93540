// MovieWriter: records every rendered frame of the main window with the audio mixed for it, and
// keeps the registry of writers that encode what it hands them.
#pragma once

#include "core/math/vector2i.h"
#include "core/object/object.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "servers/audio_server.h"

class Image;

// Start-up picks a writer by the output path and drives the recording loop:
//
//     MovieWriter *writer = MovieWriter::find_writer_for_file(path);   // null: no recording
//     writer->begin(size, fps, path);                                   // once, after start-up
//     writer->add_frame();                                              // after every drawn frame
//     writer->end();                                                    // at clean-up
//
// A writer implements only the seven virtual operations; a script or extension writer overrides
// their "_" counterparts instead.
class MovieWriter : public Object {
	QNCLASS(MovieWriter, Object);
	friend struct MovieWriterTestAccess;

	static constexpr int MAX_WRITERS = 8;
	static inline MovieWriter *writers[MAX_WRITERS] = {};
	static inline uint32_t writer_count = 0;

	uint64_t fps = 0;
	uint64_t mix_rate = 0;
	uint32_t audio_channels = 0;
	Vector2i movie_size;
	float cpu_time = 0.0f;
	float gpu_time = 0.0f;
	uint64_t encoding_time = 0;
	String project_name;
	LocalVector<int32_t> audio_buffer;
	// A frame without a capture is said once per recording, not once per frame.
	bool capture_missing_reported = false;

public:
	// The seven overridable operations, in declaration order.
	enum Overridable {
		GET_AUDIO_MIX_RATE,
		GET_AUDIO_SPEAKER_MODE,
		WRITE_BEGIN,
		WRITE_FRAME,
		WRITE_END,
		HANDLES_FILE,
		GET_SUPPORTED_EXTENSIONS,
		OVERRIDABLE_COUNT,
	};

private:
	// An extension class's implementation of each operation: null until looked up.
	mutable void *extension_slots[OVERRIDABLE_COUNT] = {};

	enum Answer {
		ANSWER_NONE,
		ANSWER_SCRIPT, // in r_ret
		ANSWER_EXTENSION, // in r_native
	};

	// Asks the script, then the extension class, for p_which. p_natives are the arguments as an
	// extension reads them.
	Answer _call_override(Overridable p_which, const Variant **p_args, int p_argcount, Variant *r_ret, const void **p_natives, void *r_native) const;

protected:
	static void _bind_methods();

public:
	// A writer that goes leaves the registry with it, so no lookup reaches a freed writer.
	~MovieWriter() override;

	virtual uint32_t get_audio_mix_rate() const;
	virtual AudioDriver::SpeakerMode get_audio_speaker_mode() const;
	virtual Error write_begin(const Vector2i &p_movie_size, uint32_t p_fps, const String &p_base_path);
	virtual Error write_frame(const Ref<Image> &p_frame_image, const int32_t *p_audio_frame_block);
	virtual void write_end();
	virtual bool handles_file(const String &p_path) const;
	virtual void get_supported_extensions(List<String> *r_extensions) const;

	// Registration step of the class: declares the "editor/movie_writer/" settings.
	static void register_custom_data_to_classdb();

	// The registry does not own its writers; a full registry refuses with a report.
	static void add_writer(MovieWriter *p_writer);
	// The last registered writer that handles p_path, or null.
	static MovieWriter *find_writer_for_file(const String &p_path);
	// Gives "editor/movie_writer/movie_file" a save-file hint listing every writer's extensions.
	static void set_extensions_hint();

	void begin(const Vector2i &p_movie_size, uint32_t p_fps, const String &p_base_path);
	void add_frame();
	void end();

	// Shrinks p_image to the aspect ratio of p_movie_size around its centre, then scales it to
	// that size; the crop comes first so nothing is stretched.
	static void fit_to_movie_size(const Ref<Image> &p_image, const Vector2i &p_movie_size);
	// "hh:mm:ss:ff" of frame p_frame at p_fps frames per second.
	static String movie_time_text(uint64_t p_frame, uint64_t p_fps);
};
