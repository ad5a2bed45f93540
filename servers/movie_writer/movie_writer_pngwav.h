// MovieWriterPNGWAV: writes each frame as its own numbered PNG image and the sound track as one
// uncompressed WAV file of 32-bit samples beside them.
#pragma once

#include "core/io/file_access.h"
#include "servers/movie_writer/movie_writer.h"

// For a movie path dir/name.png the files are dir/name00000000.png, dir/name00000001.png, ...
// and dir/name.wav; the WAV header's sizes are completed by write_end.
class MovieWriterPNGWAV : public MovieWriter {
	QNCLASS(MovieWriterPNGWAV, MovieWriter);

	uint32_t configured_mix_rate = 48000;
	AudioDriver::SpeakerMode configured_speaker_mode = AudioDriver::SPEAKER_MODE_STEREO;
	String output_base;
	uint32_t frame_index = 0;
	uint32_t frame_rate = 0;
	uint32_t audio_block_bytes = 0;
	Ref<FileAccess> f_wav;
	uint32_t data_start = 0;

	uint32_t _channel_count() const;
	// Stores p_bytes as p_path through a neighbour file renamed over it once whole, so a failed
	// write never leaves a truncated image where a complete one was.
	static Error _store_whole_file(const String &p_path, const Vector<uint8_t> &p_bytes);

public:
	uint32_t get_audio_mix_rate() const override { return configured_mix_rate; }
	AudioDriver::SpeakerMode get_audio_speaker_mode() const override { return configured_speaker_mode; }
	bool handles_file(const String &p_path) const override;
	void get_supported_extensions(List<String> *r_extensions) const override;

	Error write_begin(const Vector2i &p_movie_size, uint32_t p_fps, const String &p_base_path) override;
	Error write_frame(const Ref<Image> &p_frame_image, const int32_t *p_audio_frame_block) override;
	void write_end() override;

	// The last eight decimal digits of p_index, zero-padded.
	static String zeros_str(uint32_t p_index);

	MovieWriterPNGWAV();
};
