// MovieWriter: the writer registry, the script-overridable operations and the recording loop.
#include "servers/movie_writer/movie_writer.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"

#include <cmath>
#include "core/templates/rb_set.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/display/display_server.h"
#include "servers/rendering/rendering_server.h"

#include <atomic>

namespace {

const char *const DECLARATION_FILE = "servers/movie_writer/movie_writer";

// Below this much free space a long recording is likely to fill the disk.
constexpr uint64_t LOW_DISK_SPACE = 10ull * 1024 * 1024 * 1024;

const char *const OVERRIDABLE_NAMES[MovieWriter::OVERRIDABLE_COUNT] = {
	"_get_audio_mix_rate",
	"_get_audio_speaker_mode",
	"_write_begin",
	"_write_frame",
	"_write_end",
	"_handles_file",
	"_get_supported_extensions",
};

PropertyInfo enum_result(const char *p_enum) {
	PropertyInfo info(Variant::INT, String());
	info.usage |= PROPERTY_USAGE_CLASS_IS_ENUM;
	info.class_name = p_enum;
	return info;
}

// The registered description of each overridable method; the extension lookup hashes the same one.
MethodInfo describe(MovieWriter::Overridable p_which) {
	MethodInfo method;
	method.name = OVERRIDABLE_NAMES[p_which];
	method.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED;
	switch (p_which) {
		case MovieWriter::GET_AUDIO_MIX_RATE:
			method.return_val = PropertyInfo(Variant::INT, String());
			method.return_val_metadata = QNTypeInfo::METADATA_INT_IS_UINT32;
			method.flags |= METHOD_FLAG_CONST;
			break;
		case MovieWriter::GET_AUDIO_SPEAKER_MODE:
			method.return_val = enum_result("AudioServer.SpeakerMode");
			method.flags |= METHOD_FLAG_CONST;
			break;
		case MovieWriter::WRITE_BEGIN:
			method.return_val = enum_result("Error");
			method.arguments.push_back(PropertyInfo(Variant::VECTOR2I, "movie_size"));
			method.arguments.push_back(PropertyInfo(Variant::INT, "fps"));
			method.arguments.push_back(PropertyInfo(Variant::STRING, "base_path"));
			method.arguments_metadata.push_back(QNTypeInfo::METADATA_NONE);
			method.arguments_metadata.push_back(QNTypeInfo::METADATA_INT_IS_UINT32);
			method.arguments_metadata.push_back(QNTypeInfo::METADATA_NONE);
			break;
		case MovieWriter::WRITE_FRAME:
			method.return_val = enum_result("Error");
			method.arguments.push_back(PropertyInfo(Variant::OBJECT, "frame_image", PROPERTY_HINT_RESOURCE_TYPE, "Image"));
			method.arguments.push_back(PropertyInfo(Variant::INT, "audio_frame_block", PROPERTY_HINT_INT_IS_POINTER, "const void"));
			method.arguments_metadata.push_back(QNTypeInfo::METADATA_NONE);
			method.arguments_metadata.push_back(QNTypeInfo::METADATA_NONE);
			break;
		case MovieWriter::WRITE_END:
			break;
		case MovieWriter::HANDLES_FILE:
			method.return_val = PropertyInfo(Variant::BOOL, String());
			method.arguments.push_back(PropertyInfo(Variant::STRING, "path"));
			method.arguments_metadata.push_back(QNTypeInfo::METADATA_NONE);
			method.flags |= METHOD_FLAG_CONST;
			break;
		case MovieWriter::GET_SUPPORTED_EXTENSIONS:
			method.return_val = PropertyInfo(Variant::PACKED_STRING_ARRAY, String());
			method.flags |= METHOD_FLAG_CONST;
			break;
		case MovieWriter::OVERRIDABLE_COUNT:
			break;
	}
	return method;
}

String two_digits(int64_t p_value) {
	return itos(p_value).pad_zeros(2);
}

} // namespace

MovieWriter::Answer MovieWriter::_call_override(Overridable p_which, const Variant **p_args, int p_argcount, Variant *r_ret, const void **p_natives, void *r_native) const {
	Variant ret;
	if (_call_script_override(OVERRIDABLE_NAMES[p_which], p_args, p_argcount, ret)) {
		if (r_ret) {
			*r_ret = ret;
		}
		return ANSWER_SCRIPT;
	}

	if (get_extension()) {
		const StringName name(OVERRIDABLE_NAMES[p_which]);
		void *&implementation = extension_slots[p_which];
		if (implementation == nullptr) {
			_qnvirtual_init_method_ptr(describe(p_which).get_compatibility_hash(), implementation, name, false);
		}
		if (_qnvirtual_call_method_ptr(implementation, name, p_natives, r_native)) {
			return ANSWER_EXTENSION;
		}
	}

	// Once per method for the whole process, whichever writer asks first.
	static std::atomic<bool> reported[OVERRIDABLE_COUNT] = {};
	const String function = String("_qnvirtual_") + OVERRIDABLE_NAMES[p_which] + "_call";
	_report_required_virtual_once(reported[p_which], OVERRIDABLE_NAMES[p_which], function.utf8().get_data(), DECLARATION_FILE, __LINE__);
	return ANSWER_NONE;
}

// Extensions read and write integers and enums as 64-bit values.
uint32_t MovieWriter::get_audio_mix_rate() const {
	Variant ret;
	int64_t native = 0;
	const Answer answer = _call_override(GET_AUDIO_MIX_RATE, nullptr, 0, &ret, nullptr, &native);
	if (answer == ANSWER_NONE) {
		return 48000;
	}
	return answer == ANSWER_SCRIPT ? uint32_t(int64_t(ret)) : uint32_t(native);
}

AudioDriver::SpeakerMode MovieWriter::get_audio_speaker_mode() const {
	Variant ret;
	int64_t native = 0;
	const Answer answer = _call_override(GET_AUDIO_SPEAKER_MODE, nullptr, 0, &ret, nullptr, &native);
	if (answer == ANSWER_NONE) {
		return AudioDriver::SPEAKER_MODE_STEREO;
	}
	return AudioDriver::SpeakerMode(answer == ANSWER_SCRIPT ? int64_t(ret) : native);
}

Error MovieWriter::write_begin(const Vector2i &p_movie_size, uint32_t p_fps, const String &p_base_path) {
	const Variant size = p_movie_size;
	const Variant fps = int64_t(p_fps);
	const Variant path = p_base_path;
	const Variant *args[3] = { &size, &fps, &path };
	const int64_t native_fps = p_fps;
	const void *natives[3] = { &p_movie_size, &native_fps, &p_base_path };
	Variant ret;
	int64_t native = ERR_UNCONFIGURED;
	const Answer answer = _call_override(WRITE_BEGIN, args, 3, &ret, natives, &native);
	if (answer == ANSWER_NONE) {
		return ERR_UNCONFIGURED;
	}
	return Error(answer == ANSWER_SCRIPT ? int64_t(ret) : native);
}

Error MovieWriter::write_frame(const Ref<Image> &p_frame_image, const int32_t *p_audio_frame_block) {
	const Variant image = p_frame_image;
	// Scripts get the block's address; an extension reads the samples through it.
	const Variant block = int64_t(uintptr_t(p_audio_frame_block));
	const Variant *args[2] = { &image, &block };
	// An object argument reaches an extension as the object pointer the reference holds.
	const Image *native_image = p_frame_image.ptr();
	const void *natives[2] = { &native_image, &p_audio_frame_block };
	Variant ret;
	int64_t native = ERR_UNCONFIGURED;
	const Answer answer = _call_override(WRITE_FRAME, args, 2, &ret, natives, &native);
	if (answer == ANSWER_NONE) {
		return ERR_UNCONFIGURED;
	}
	return Error(answer == ANSWER_SCRIPT ? int64_t(ret) : native);
}

void MovieWriter::write_end() {
	_call_override(WRITE_END, nullptr, 0, nullptr, nullptr, nullptr);
}

bool MovieWriter::handles_file(const String &p_path) const {
	const Variant path = p_path;
	const Variant *args[1] = { &path };
	const void *natives[1] = { &p_path };
	Variant ret;
	bool native = false;
	const Answer answer = _call_override(HANDLES_FILE, args, 1, &ret, natives, &native);
	if (answer == ANSWER_NONE) {
		return false;
	}
	return answer == ANSWER_SCRIPT ? bool(ret) : native;
}

void MovieWriter::get_supported_extensions(List<String> *r_extensions) const {
	Variant ret;
	PackedStringArray native;
	const Answer answer = _call_override(GET_SUPPORTED_EXTENSIONS, nullptr, 0, &ret, nullptr, &native);
	if (answer == ANSWER_NONE) {
		return;
	}
	const PackedStringArray extensions = answer == ANSWER_SCRIPT ? PackedStringArray(ret) : native;
	for (const String &extension : extensions) {
		r_extensions->push_back(extension);
	}
}

void MovieWriter::_bind_methods() {
	ClassDB::bind_static_method("MovieWriter", D_METHOD("add_writer", "writer"), &MovieWriter::add_writer);

	for (int i = 0; i < OVERRIDABLE_COUNT; i++) {
		const MethodInfo method = describe(Overridable(i));
		Vector<String> names;
		for (const PropertyInfo &argument : method.arguments) {
			names.push_back(argument.name);
		}
		ClassDB::add_virtual_method(get_class_static(), method, true, names);
	}
}

void MovieWriter::register_custom_data_to_classdb() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/mix_rate", PROPERTY_HINT_RANGE, "8000,192000,1,suffix:Hz"), 48000);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/speaker_mode", PROPERTY_HINT_ENUM, "Stereo,3.1,5.1,7.1"), 0);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "editor/movie_writer/video_quality", PROPERTY_HINT_RANGE, "0.0,1.0,0.01"), 0.75);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/audio_bit_depth", PROPERTY_HINT_ENUM, "16:16,32:32"), 16);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "editor/movie_writer/ogv/audio_quality", PROPERTY_HINT_RANGE, "-0.1,1.0,0.01"), 0.5);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ogv/encoding_speed", PROPERTY_HINT_ENUM, "Fastest (Lowest Efficiency):4,Fast (Low Efficiency):3,Slow (High Efficiency):2,Slowest (Highest Efficiency):1"), 4);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ogv/keyframe_interval", PROPERTY_HINT_RANGE, "1,1024,1"), 64);
	ps->_GLOBAL_DEF("editor/movie_writer/movie_file", "", false, false, true);
	ps->_GLOBAL_DEF("editor/movie_writer/disable_vsync", false, false, false, true);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/fps", PROPERTY_HINT_RANGE, "1,300,1,suffix:FPS"), 60, false, false, true);
}

void MovieWriter::add_writer(MovieWriter *p_writer) {
	// A null entry would be called by every lookup.
	ERR_FAIL_NULL(p_writer);
	ERR_FAIL_COND(writer_count == MAX_WRITERS);
	writers[writer_count++] = p_writer;
}

MovieWriter::~MovieWriter() {
	uint32_t kept = 0;
	for (uint32_t i = 0; i < writer_count; i++) {
		if (writers[i] != this) {
			writers[kept++] = writers[i];
		}
	}
	for (uint32_t i = kept; i < writer_count; i++) {
		writers[i] = nullptr;
	}
	writer_count = kept;
}

MovieWriter *MovieWriter::find_writer_for_file(const String &p_path) {
	// Later registrations (modules, scripts) take precedence over the built-in writers.
	for (int i = int(writer_count) - 1; i >= 0; i--) {
		if (writers[i]->handles_file(p_path)) {
			return writers[i];
		}
	}
	return nullptr;
}

void MovieWriter::set_extensions_hint() {
	RBSet<String> extensions;
	for (uint32_t i = 0; i < writer_count; i++) {
		List<String> supported;
		writers[i]->get_supported_extensions(&supported);
		for (const String &extension : supported) {
			extensions.insert(extension);
		}
	}
	String hint;
	for (const String &extension : extensions) {
		if (!hint.is_empty()) {
			hint += ",";
		}
		hint += "*." + extension;
	}
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	ps->set_custom_property_info(PropertyInfo(Variant::STRING, "editor/movie_writer/movie_file", PROPERTY_HINT_GLOBAL_SAVE_FILE, hint));
}

String MovieWriter::movie_time_text(uint64_t p_frame, uint64_t p_fps) {
	const int32_t seconds = int32_t(p_frame / p_fps);
	const int64_t frame = int64_t(p_frame % p_fps);
	return vformat("%s:%s:%s:%s", two_digits(seconds / 3600), two_digits((seconds % 3600) / 60), two_digits(seconds % 60), two_digits(frame));
}

void MovieWriter::fit_to_movie_size(const Ref<Image> &p_image, const Vector2i &p_movie_size) {
	const Vector2i image_size = p_image->get_size();
	if (image_size == p_movie_size || image_size.x <= 0 || image_size.y <= 0 || p_movie_size.x <= 0 || p_movie_size.y <= 0) {
		return;
	}
	const float image_aspect = float(image_size.x) / float(image_size.y);
	const float movie_aspect = float(p_movie_size.x) / float(p_movie_size.y);
	if (image_aspect > movie_aspect) {
		const int width = int(float(image_size.y) * movie_aspect);
		p_image->crop_from_point((image_size.x - width) / 2, 0, width, image_size.y);
	} else if (image_aspect < movie_aspect) {
		const int height = int(float(image_size.x) / movie_aspect);
		p_image->crop_from_point(0, (image_size.y - height) / 2, image_size.x, height);
	}
	// provisional: scaled to p_movie_size with INTERPOLATE_BILINEAR once Image::resize exists;
	// until then the writer gets the centred crop at the capture's own scale.
}

void MovieWriter::begin(const Vector2i &p_movie_size, uint32_t p_fps, const String &p_base_path) {
	// Every later step divides by the frame rate; the command line does not check it.
	ERR_FAIL_COND_MSG(p_fps == 0, "Movie recording needs a frame rate of at least 1 FPS.");

	ProjectSettings *ps = ProjectSettings::get_singleton();
	project_name = ps ? String(ps->get_setting("application/config/name")) : String();
	movie_size = p_movie_size;
	print_line(vformat(String::utf8("Movie Maker mode enabled, recording movie in %s\u00d7%s @ %d FPS..."), movie_size.x, movie_size.y, p_fps));

	String directory = p_base_path.get_base_dir();
	if (directory.is_relative_path()) {
		directory = String("res://").path_join(directory);
	}
	if (ps) {
		directory = ps->globalize_path(directory);
	}
	Ref<DirAccess> dir = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	// A folder that does not exist yet has no file system to ask; the writer reports its own
	// failure to create files there.
	if (dir.is_valid() && dir->change_dir(directory) == OK) {
		const uint64_t space = dir->get_space_left();
		if (space < LOW_DISK_SPACE) {
			WARN_PRINT(vformat("Current available space on disk is low (%s). MovieWriter will fail during movie recording if the disk runs out of available space.", String::humanize_size(space)));
		}
	}

	cpu_time = 0.0f;
	gpu_time = 0.0f;
	capture_missing_reported = false;

	mix_rate = get_audio_mix_rate();
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	const AudioDriver::SpeakerMode speaker_mode = get_audio_speaker_mode();
	if (dummy) {
		dummy->set_mix_rate(int(mix_rate));
		dummy->set_speaker_mode(speaker_mode);
	}
	fps = p_fps;
	if (mix_rate % fps != 0) {
		WARN_PRINT("MovieWriter's audio mix rate (" + itos(mix_rate) + ") can not be divided by the recording FPS (" + itos(fps) + "). Audio may go out of sync over time.");
	}

	audio_channels = dummy ? uint32_t(dummy->get_channels()) : 0;
	// The writer reads a whole block for its own channel layout; a driver that is not mixing yet
	// has no channels, and the block must still be there (silent) for the writer to read.
	uint32_t buffer_channels = audio_channels;
	buffer_channels = MAX(buffer_channels, uint32_t(AudioDriver::get_total_channels_by_speaker_mode(speaker_mode)));
	audio_buffer.resize(uint32_t(mix_rate * buffer_channels / fps));
	for (int32_t &sample : audio_buffer) {
		sample = 0;
	}

	write_begin(movie_size, p_fps, p_base_path);
}

void MovieWriter::add_frame() {
	ERR_FAIL_COND_MSG(fps == 0, "Movie recording has not begun.");
	// provisional: the main window's title becomes vformat("MovieWriter: Frame %d (time: %s) - %s",
	// frames drawn, movie_time_text(frames drawn, fps), project_name) once scene windows exist.

	Ref<Image> image;
	RenderingServer *rs = RenderingServer::get_singleton();
	RID viewport;
	if (rs) {
		viewport = rs->viewport_find_from_screen_attachment(DisplayServer::MAIN_WINDOW_ID);
		const RID texture = rs->viewport_get_texture(viewport);
		if (texture.is_valid()) {
			image = rs->texture_2d_get(texture);
		}
	}
	if (image.is_null() || image->is_empty()) {
		// Without a drawn frame (a renderer that draws nothing) the movie still gets one image per
		// frame, black, so the video keeps pace with the audio.
		if (!capture_missing_reported) {
			capture_missing_reported = true;
			ERR_PRINT("The main window's frame could not be captured; recording black frames instead.");
		}
		image = Image::create_empty(MAX(movie_size.x, 1), MAX(movie_size.y, 1), false, Image::FORMAT_RGBA8);
	} else {
		fit_to_movie_size(image, movie_size);
	}

	if (rs && rs->viewport_is_using_hdr_2d(viewport)) {
		image->convert(Image::FORMAT_RGBA8);
		// provisional: converted from linear to sRGB once Image::linear_to_srgb exists.
	}

	if (rs) {
		rs->viewport_set_measure_render_time(viewport, true);
		cpu_time = float(double(cpu_time) + rs->viewport_get_measured_render_time_cpu(viewport));
		cpu_time = float(double(cpu_time) + rs->get_frame_setup_time_cpu());
		gpu_time = float(double(gpu_time) + rs->viewport_get_measured_render_time_gpu(viewport));
	}

	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	const uint64_t audio_frames = mix_rate / fps;
	// The buffer was sized for the driver's channel count in begin; a driver switched to more
	// channels since would write past it.
	if (dummy && uint64_t(dummy->get_channels()) * audio_frames <= audio_buffer.size()) {
		dummy->mix_audio(int(audio_frames), audio_buffer.ptr());
	}

	const uint64_t started = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
	write_frame(image, audio_buffer.ptr());
	if (OS::get_singleton()) {
		encoding_time += OS::get_singleton()->get_ticks_usec() - started;
	}
}

void MovieWriter::end() {
	const uint64_t started = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
	write_end();
	if (OS::get_singleton()) {
		encoding_time += OS::get_singleton()->get_ticks_usec() - started;
	}

	const String rule = String("-").repeat(80);
	print_line(rule);

	String movie_path = Engine::get_singleton() ? Engine::get_singleton()->get_write_movie_path() : String();
	if (movie_path.is_relative_path() && ProjectSettings::get_singleton()) {
		movie_path = ProjectSettings::get_singleton()->globalize_path("res://").path_join(movie_path);
	}
	print_line(vformat("Done recording movie at path: %s", movie_path));

	const uint64_t frames = Engine::get_singleton() ? Engine::get_singleton()->get_frames_drawn() : 0;
	// A recording that never began has no frame rate; its numbers read as one frame per second.
	const uint64_t rate = MAX(fps, uint64_t(1));
	const int32_t movie_seconds = int32_t(frames / rate);
	const String movie_time = movie_time_text(frames, rate);
	const int64_t real_seconds = OS::get_singleton() ? int64_t(OS::get_singleton()->get_ticks_msec() / 1000) : 0;
	const String real_time = vformat("%s:%s:%s", two_digits(real_seconds / 3600), two_digits((real_seconds % 3600) / 60), two_digits(real_seconds % 60));
	const float speed = float(MAX(int64_t(1), int64_t(movie_seconds))) / float(MAX(int64_t(1), real_seconds)) * 100.0f;
	print_line(vformat("%d frames at %d FPS (movie length: %s), recorded in %s (%d%% of real-time speed).", frames, fps, movie_time, real_time, int64_t(speed)));

	// A run that drew no frame (a headless one) has no average: 0 rather than a division by zero.
	const float frame_count = frames > 0 ? float(frames) : INFINITY;
	print_line(vformat("CPU render time: %.2f seconds (average: %.2f ms/frame)", cpu_time / 1000.0f, cpu_time / frame_count));
	print_line(vformat("GPU render time: %.2f seconds (average: %.2f ms/frame)", gpu_time / 1000.0f, gpu_time / frame_count));
	print_line(vformat("Encoding time: %.2f seconds (average: %.2f ms/frame)", float(encoding_time) / 1000000.0f, (float(encoding_time) / 1000.0f) / frame_count));
	print_line(rule);
}
