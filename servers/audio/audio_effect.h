// AudioEffect and AudioEffectInstance: an effect's settings as a resource, and the processing
// state of one channel of one bus that turns a block of frames into another.
//
// The server asks each effect of a bus for one instance per channel and calls them per block:
//
//     Ref<AudioEffectInstance> instance = effect->instantiate();   // may be empty
//     instance->process(source, destination, 512);                  // writes all 512 frames
#pragma once

#include "core/io/resource.h"
#include "core/math/audio_frame.h"

class AudioEffectInstance : public RefCounted {
	QNCLASS(AudioEffectInstance, RefCounted);

protected:
	static void _bind_methods();

public:
	// Must write all p_frame_count destination frames: the server swaps the two buffers after.
	virtual void process(const AudioFrame *p_src_frames, AudioFrame *p_dst_frames, int p_frame_count);
	// Whether the instance wants blocks while its channel carries no sound.
	virtual bool process_silence() const;
};

class AudioEffect : public Resource {
	QNCLASS(AudioEffect, Resource);

protected:
	static void _bind_methods();

public:
	// A new processing state; empty when the effect gives none, which callers must accept.
	virtual Ref<AudioEffectInstance> instantiate();
};
