// MovieWriterPNGWAV: numbered PNG frames and the WAV sound track.
#include "servers/movie_writer/movie_writer_pngwav.h"

#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/temp_file_save.h"
#include "core/io/image.h"

namespace {

// The RIFF size field counts the header after itself (36 bytes) plus the samples.
constexpr uint32_t RIFF_SIZE_BASE = 36;

} // namespace

MovieWriterPNGWAV::MovieWriterPNGWAV() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps) {
		configured_mix_rate = uint32_t(int64_t(ps->get_setting("editor/movie_writer/mix_rate", 48000)));
		configured_speaker_mode = AudioDriver::SpeakerMode(int64_t(ps->get_setting("editor/movie_writer/speaker_mode", 0)));
	}
}

uint32_t MovieWriterPNGWAV::_channel_count() const {
	switch (configured_speaker_mode) {
		case AudioDriver::SPEAKER_SURROUND_31:
			return 4;
		case AudioDriver::SPEAKER_SURROUND_51:
			return 6;
		case AudioDriver::SPEAKER_SURROUND_71:
			return 8;
		default:
			return 2;
	}
}

String MovieWriterPNGWAV::zeros_str(uint32_t p_index) {
	char digits[9] = {};
	uint32_t rest = p_index;
	for (int k = 7; k >= 0; k--) {
		digits[k] = char('0' + rest % 10);
		rest /= 10;
	}
	return String(digits);
}

bool MovieWriterPNGWAV::handles_file(const String &p_path) const {
	return p_path.get_extension().to_lower() == "png";
}

void MovieWriterPNGWAV::get_supported_extensions(List<String> *r_extensions) const {
	r_extensions->push_back("png");
}

Error MovieWriterPNGWAV::write_begin(const Vector2i &, uint32_t p_fps, const String &p_base_path) {
	// The previous recording's file is closed (its header reaches the disk) and must not take
	// this recording's frames if anything below fails.
	f_wav.unref();

	output_base = p_base_path.get_basename();
	if (output_base.is_relative_path()) {
		output_base = "res://" + output_base;
	}

	Ref<DirAccess> d = DirAccess::open(output_base.get_base_dir());
	ERR_FAIL_COND_V(d.is_null(), FAILED);

	// Images of an earlier recording under the same name would be taken for frames of this one.
	const String file_base = output_base.get_file();
	for (uint32_t i = 0;; i++) {
		if (d->remove(file_base + zeros_str(i) + ".png") != OK) {
			break;
		}
	}

	f_wav = FileAccess::open(output_base + ".wav", FileAccess::WRITE_READ);
	ERR_FAIL_COND_V(f_wav.is_null(), ERR_CANT_OPEN);

	frame_rate = p_fps;
	const uint32_t channels = _channel_count();
	f_wav->store_buffer((const uint8_t *)"RIFF", 4);
	f_wav->store_32(RIFF_SIZE_BASE);
	f_wav->store_buffer((const uint8_t *)"WAVE", 4);
	f_wav->store_buffer((const uint8_t *)"fmt ", 4);
	f_wav->store_32(16);
	f_wav->store_16(1);
	f_wav->store_16(uint16_t(channels));
	f_wav->store_32(configured_mix_rate);
	f_wav->store_32(configured_mix_rate * channels * 4);
	f_wav->store_16(uint16_t(channels * 4));
	f_wav->store_16(32);
	f_wav->store_buffer((const uint8_t *)"data", 4);
	f_wav->store_32(0);

	audio_block_bytes = frame_rate ? (configured_mix_rate / frame_rate) * channels * 4 : 0;
	data_start = uint32_t(f_wav->get_position());
	return OK;
}

Error MovieWriterPNGWAV::_store_whole_file(const String &p_path, const Vector<uint8_t> &p_bytes) {
	const String temp_path = p_path + ".tmp";
	Ref<FileAccess> file = FileAccess::open(temp_path, FileAccess::WRITE);
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_FILE_CANT_WRITE, "Cannot create the movie frame \"" + p_path + "\".");
	const bool stored = file->store_buffer(p_bytes.ptr(), p_bytes.size());
	const Error err = finish_temp_file_save(file, temp_path, p_path, stored ? OK : ERR_FILE_CANT_WRITE);
	ERR_FAIL_COND_V_MSG(err != OK, ERR_FILE_CANT_WRITE, "Cannot write the movie frame \"" + p_path + "\".");
	return OK;
}

Error MovieWriterPNGWAV::write_frame(const Ref<Image> &p_frame_image, const int32_t *p_audio_frame_block) {
	ERR_FAIL_COND_V(f_wav.is_null(), ERR_UNCONFIGURED);

	Error err = ERR_INVALID_DATA;
	const Vector<uint8_t> png = p_frame_image.is_valid() ? p_frame_image->save_png_to_buffer() : Vector<uint8_t>();
	if (png.is_empty()) {
		ERR_PRINT("Cannot encode the movie frame " + itos(frame_index) + " as PNG.");
	} else {
		err = _store_whole_file(output_base + zeros_str(frame_index) + ".png", png);
	}

	// The sound track keeps the frame's audio even when its image is lost, so the frames that
	// follow stay in step with it.
	if (!p_audio_frame_block || !f_wav->store_buffer((const uint8_t *)p_audio_frame_block, audio_block_bytes)) {
		ERR_PRINT("Cannot append the audio of movie frame " + itos(frame_index) + " to \"" + output_base + ".wav\".");
		err = err == OK ? ERR_FILE_CANT_WRITE : err;
	}

	frame_index++;
	return err;
}

void MovieWriterPNGWAV::write_end() {
	if (f_wav.is_null()) {
		return;
	}
	// The size fields hold 32 bits: a longer sound track is described as the longest they can.
	const uint64_t data_bytes = MIN(f_wav->get_position() - data_start, uint64_t(UINT32_MAX - RIFF_SIZE_BASE));
	f_wav->seek(4);
	f_wav->store_32(uint32_t(RIFF_SIZE_BASE + data_bytes));
	f_wav->seek(40);
	f_wav->store_32(uint32_t(data_bytes));
}
