// AudioStream and AudioStreamPlayback: the sound resource and the cursor the mixer renders,
// with the records of the sample path (AudioSample, AudioSamplePlayback).
//
// A stream never renders; it makes playbacks, and the audio server mixes the active ones:
//
//     Ref<AudioStreamPlayback> playback = stream->instantiate_playback();
//     AudioServer::get_singleton()->start_playback_stream(playback, "Master", volumes);
#pragma once

#include "core/io/resource.h"
#include "core/math/audio_frame.h"
#include "core/object/property_info.h"
#include "core/templates/list.h"
#include "core/variant/dictionary.h"

class AudioStream;
class AudioStreamPlayback;

// A sound prepared for a driver that plays whole sounds itself.
class AudioSample : public RefCounted {
	QNCLASS(AudioSample, RefCounted);

public:
	enum LoopMode {
		LOOP_DISABLED,
		LOOP_FORWARD,
		LOOP_PINGPONG,
		LOOP_BACKWARD,
	};

	Ref<AudioStream> stream;
	Vector<AudioFrame> data;
	int num_channels = 1;
	int sample_rate = 44100;
	LoopMode loop_mode = LOOP_DISABLED;
	int loop_begin = 0;
	int loop_end = 0;
};

// One sound played by a driver's sample path.
class AudioSamplePlayback : public RefCounted {
	QNCLASS(AudioSamplePlayback, RefCounted);

public:
	Ref<AudioStream> stream;
	Ref<AudioStreamPlayback> stream_playback;
	float offset = 0.0f;
	float pitch_scale = 1.0f;
	Vector<AudioFrame> volume_vector;
	StringName bus;
};

class AudioStreamPlayback : public RefCounted {
	QNCLASS(AudioStreamPlayback, RefCounted);

protected:
	static void _bind_methods();

public:
	// Begins rendering at p_from_pos seconds.
	virtual void start(double p_from_pos = 0.0);
	virtual void stop();
	virtual bool is_playing() const;
	// How many times the playback wrapped around a loop.
	virtual int get_loop_count() const;
	// The cursor, in seconds.
	virtual double get_playback_position() const;
	virtual void seek(double p_time);
	// Calls AudioStream::tag_used on every stream this playback renders.
	virtual void tag_used_streams();
	virtual void set_parameter(const StringName &p_name, const Variant &p_value);
	virtual Variant get_parameter(const StringName &p_name) const;
	// Writes p_frames frames into p_buffer; a result below p_frames means the playback ended.
	virtual int mix(AudioFrame *p_buffer, float p_rate_scale, int p_frames);
	virtual void set_is_sample(bool /*p_is_sample*/) {}
	virtual bool get_is_sample() const { return false; }
	virtual Ref<AudioSamplePlayback> get_sample_playback() const { return Ref<AudioSamplePlayback>(); }
	virtual void set_sample_playback(const Ref<AudioSamplePlayback> &/*p_playback*/) {}

	// Pulls frames outside the server's mix; one Vector2 (left, right) per frame produced.
	PackedVector2Array mix_audio(float p_rate_scale, int p_frames);
};

class AudioStream : public Resource {
	QNCLASS(AudioStream, Resource);

public:
	static constexpr int MAX_TAGGED_OFFSETS = 8;

	struct Parameter {
		PropertyInfo property;
		Variant default_value;
	};

private:
	uint64_t tag_mix_frame = 0;
	uint64_t tag_count = 0;
	float tag_offsets[MAX_TAGGED_OFFSETS] = {};

protected:
	static void _bind_methods();

public:
	virtual Ref<AudioStreamPlayback> instantiate_playback();
	virtual String get_stream_name() const;
	virtual double get_bpm() const;
	virtual bool has_loop() const;
	virtual int get_bar_beats() const;
	virtual int get_beat_count() const;
	virtual Dictionary get_tags() const;
	virtual double get_length() const;
	virtual bool is_monophonic() const;
	// Appends the stream's parameters; the list is never cleared.
	virtual void get_parameter_list(List<Parameter> *r_parameters);
	virtual bool can_be_sampled() const { return false; }
	virtual Ref<AudioSample> generate_sample() const;
	virtual bool is_meta_stream() const { return false; }

	String get_save_class() const override { return "AudioStream"; }

	// Records that the stream plays at p_offset seconds in the current mix step.
	void tag_used(float p_offset);
	uint64_t get_tagged_frame() const { return tag_mix_frame; }
	int get_tagged_frame_count() const { return (int)tag_count; }
	float get_tagged_frame_offset(int p_index) const;
};
