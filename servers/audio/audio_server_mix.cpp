// AudioServer's real-time part: the driver callback, the fixed-size mix step through the bus
// graph, and the channel accessors code inside a step uses.
#include "servers/audio_server.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "servers/audio/audio_effect.h"
#include "servers/audio/audio_stream.h"

#include <cmath>
#include <utility>

namespace {

uint64_t ticks_usec() {
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
}

// Full scale is ±2147481600: 20 significant bits shifted left by 11, sign kept.
int32_t sample_to_int(float p_sample) {
	const float clamped = CLAMP(p_sample, -1.0f, 1.0f);
	return int32_t(clamped * 1048575.0f) * 2048;
}

} // namespace

int AudioServer::_get_channel_count() const {
	switch (get_speaker_mode()) {
		case AudioDriver::SPEAKER_MODE_STEREO:
			return 1;
		case AudioDriver::SPEAKER_SURROUND_31:
			return 2;
		case AudioDriver::SPEAKER_SURROUND_51:
			return 3;
		case AudioDriver::SPEAKER_SURROUND_71:
			return 4;
	}
	ERR_FAIL_V(1);
}

void AudioServer::init_channels_and_buffers() {
	channel_count = _get_channel_count();
	effect_buffers.resize(channel_count);
	for (Vector<AudioFrame> &buffer : effect_buffers) {
		buffer.resize(mix_buffer_size);
	}
	playback_mix_buffer.resize(mix_buffer_size + LOOKAHEAD_FRAMES);
	for (int i = 0; i < buses.size(); i++) {
		buses[i]->channels.resize(channel_count);
		for (Bus::Channel &channel : buses[i]->channels) {
			channel.buffer.resize(mix_buffer_size);
		}
		_update_bus_effects(i);
	}
}

void AudioServer::_driver_process(int p_frames, int32_t *p_buffer) {
	mix_count++;
	const uint64_t start = ticks_usec();

	if (channel_count != _get_channel_count()) {
		init_channels_and_buffers();
	}

	int todo = p_frames;
	ERR_FAIL_COND_MSG(buses.is_empty() && todo, "AudioServer bus count is less than 1.");

	const int stride = channel_count * 2;
	while (todo) {
		if (pending_frames == 0) {
			_mix_step();
		}
		const int to_copy = MIN(pending_frames, todo);
		const int from = mix_buffer_size - pending_frames;
		const int to = p_frames - todo;
		Bus *master = buses[0];
		for (int k = 0; k < channel_count; k++) {
			const Bus::Channel &channel = master->channels[k];
			const AudioFrame *buf = channel.buffer.ptr();
			const bool silent = debug_mute.load() || !channel.active;
			for (int j = 0; j < to_copy; j++) {
				int32_t *out = p_buffer + (to + j) * stride + k * 2;
				if (silent) {
					out[0] = 0;
					out[1] = 0;
				} else {
					out[0] = sample_to_int(buf[from + j].left);
					out[1] = sample_to_int(buf[from + j].right);
				}
			}
		}
		todo -= to_copy;
		pending_frames -= to_copy;
	}

	driver_time_usec.fetch_add(ticks_usec() - start);
}

void AudioServer::_mix_step() {
	bool solo_mode = false;
	for (int i = 0; i < buses.size(); i++) {
		Bus *bus = buses[i];
		bus->cached_index = i;
		for (Bus::Channel &channel : bus->channels) {
			channel.touched = false;
		}
		if (!bus->solo.load(std::memory_order_relaxed)) {
			bus->in_solo_chain = false;
			continue;
		}
		// A soloed bus keeps its whole way to the master audible.
		bus->in_solo_chain = true;
		Bus *walk = bus;
		while (walk != buses[0]) {
			Bus **target = bus_by_name.getptr(walk->send);
			if (target && (*target)->cached_index < walk->cached_index) {
				walk = *target;
			} else {
				walk = buses[0];
			}
			walk->in_solo_chain = true;
		}
		solo_mode = true;
	}

	for (CallbackItem *item : mix_callbacks) {
		item->callback(item->userdata);
	}

	AudioFrame *mix_buf = playback_mix_buffer.ptrw();
	for (AudioStreamPlaybackListNode *node : playback_list) {
		const PlaybackState state = node->state.load();
		if (state == PAUSED || node->stream_playback->get_is_sample()) {
			continue;
		}
		const bool fading_out = state == FADING_TO_STOP || state == FADING_TO_PAUSE;

		for (int i = 0; i < LOOKAHEAD_FRAMES; i++) {
			mix_buf[i] = node->lookahead[i];
		}
		const int mixed = node->stream_playback->mix(mix_buf + LOOKAHEAD_FRAMES, node->pitch_scale.load(std::memory_order_relaxed), mix_buffer_size);
		if (tag_used_audio_streams && node->stream_playback->is_playing()) {
			node->stream_playback->tag_used_streams();
		}
		if (mixed == (int)mix_buffer_size) {
			for (int i = 0; i < LOOKAHEAD_FRAMES; i++) {
				node->lookahead[i] = mix_buf[mix_buffer_size + i];
			}
		} else {
			// The stream ended: fade the unfilled tail geometrically instead of cutting it.
			float coefficient = 1.0f;
			for (int i = MAX(mixed, 0); i < (int)mix_buffer_size; i++) {
				coefficient *= 0.94f;
				mix_buf[i] *= coefficient;
			}
			node->state.store(AWAITING_DELETION);
		}

		const AudioStreamPlaybackBusDetails *bus_details_ptr = node->bus_details.load();
		ERR_FAIL_NULL(bus_details_ptr);
		AudioStreamPlaybackBusDetails details = *bus_details_ptr;
		AudioStreamPlaybackBusDetails *prev = node->prev_bus_details;
		const float cutoff = node->attenuation_cutoff_hz.load(std::memory_order_relaxed);
		const float highshelf = node->highshelf_gain.load(std::memory_order_relaxed);

		for (int slot = 0; slot < MAX_BUSES_PER_PLAYBACK; slot++) {
			if (!details.bus_active[slot]) {
				continue;
			}
			const int bus_index = thread_find_bus_index(details.bus[slot]);
			int prev_slot = -1;
			const uint32_t hash = details.bus[slot].hash();
			for (int j = 0; j < MAX_BUSES_PER_PLAYBACK; j++) {
				if (prev->bus_active[j] && prev->bus[j].hash() == hash) {
					prev_slot = j;
					break;
				}
			}
			for (int c = 0; c < channel_count; c++) {
				if (fading_out) {
					details.volume[slot][c] = AudioFrame(0, 0);
				}
				const AudioFrame final_volume = details.volume[slot][c];
				// A newly added bus starts at its target level.
				const AudioFrame start_volume = prev_slot >= 0 ? prev->volume[prev_slot][c] : final_volume;
				_mix_step_for_channel(thread_get_channel_mix_buffer(bus_index, c), mix_buf, start_volume, final_volume, cutoff, highshelf);
			}
		}

		// Buses dropped from the routing fade out over this step.
		for (int j = 0; j < MAX_BUSES_PER_PLAYBACK; j++) {
			if (!prev->bus_active[j]) {
				continue;
			}
			bool kept = false;
			for (int slot = 0; slot < MAX_BUSES_PER_PLAYBACK; slot++) {
				if (details.bus[slot] == prev->bus[j]) {
					kept = true;
					break;
				}
			}
			if (kept) {
				continue;
			}
			const int bus_index = thread_find_bus_index(prev->bus[j]);
			for (int c = 0; c < channel_count; c++) {
				_mix_step_for_channel(thread_get_channel_mix_buffer(bus_index, c), mix_buf, prev->volume[j][c], AudioFrame(0, 0), cutoff, highshelf);
			}
		}

		*prev = details;

		switch (node->state.load()) {
			case FADING_TO_STOP:
			case AWAITING_DELETION:
				_delete_stream_playback_list_node(node);
				break;
			case FADING_TO_PAUSE: {
				// Only a fade still in progress becomes a pause; an unpause in between wins.
				PlaybackState expected = FADING_TO_PAUSE;
				node->state.compare_exchange_strong(expected, PAUSED);
			} break;
			default:
				break;
		}
	}

	for (int i = buses.size() - 1; i >= 0; i--) {
		Bus *bus = buses[i];
		for (Bus::Channel &channel : bus->channels) {
			if (channel.active && !channel.touched) {
				AudioFrame *buf = channel.buffer.ptrw();
				for (uint32_t j = 0; j < mix_buffer_size; j++) {
					buf[j] = AudioFrame(0, 0);
				}
			}
		}

		if (!bus->bypass.load(std::memory_order_relaxed)) {
			for (int e = 0; e < bus->effects.size(); e++) {
				if (!bus->effects[e].enabled) {
					continue;
				}
				const uint64_t effect_start = ticks_usec();
				for (int c = 0; c < bus->channels.size(); c++) {
					Bus::Channel &channel = bus->channels.write[c];
					const Ref<AudioEffectInstance> &instance = channel.effect_instances[e];
					if (instance.is_null() || (!channel.active && !instance->process_silence())) {
						continue;
					}
					instance->process(channel.buffer.ptr(), effect_buffers.write[c].ptrw(), mix_buffer_size);
				}
				for (int c = 0; c < bus->channels.size(); c++) {
					Bus::Channel &channel = bus->channels.write[c];
					const Ref<AudioEffectInstance> &instance = channel.effect_instances[e];
					if (instance.is_null() || (!channel.active && !instance->process_silence())) {
						continue;
					}
					// The effect's output becomes the channel's signal without a copy.
					SWAP(channel.buffer, effect_buffers.write[c]);
				}
				bus->effects.write[e].process_time_usec += ticks_usec() - effect_start;
			}
		}

		Bus *send = nullptr;
		if (i > 0) {
			Bus **target = bus_by_name.getptr(bus->send);
			send = (target && (*target)->cached_index < bus->cached_index) ? *target : buses[0];
		}

		for (int c = 0; c < bus->channels.size(); c++) {
			Bus::Channel &channel = bus->channels.write[c];
			if (!channel.active) {
				channel.peak_volume = AudioFrame(-200, -200);
				continue;
			}
			float volume = audio_db_to_linear(bus->volume_db.load(std::memory_order_relaxed));
			if (solo_mode) {
				if (!bus->in_solo_chain) {
					volume = 0.0f;
				}
			} else if (bus->mute.load(std::memory_order_relaxed)) {
				volume = 0.0f;
			}

			AudioFrame peak(0, 0);
			AudioFrame *buf = channel.buffer.ptrw();
			for (uint32_t j = 0; j < mix_buffer_size; j++) {
				buf[j] *= volume;
				peak.left = MAX(peak.left, std::fabs(buf[j].left));
				peak.right = MAX(peak.right, std::fabs(buf[j].right));
			}
			channel.peak_volume = AudioFrame(audio_linear_to_db(peak.left + 1e-10f), audio_linear_to_db(peak.right + 1e-10f));

			if (!channel.touched) {
				// An untouched channel carries only an effect tail; it goes quiet once the tail
				// has stayed under the threshold long enough.
				if (MAX(peak.left, peak.right) > audio_db_to_linear(channel_disable_threshold_db)) {
					channel.last_audible_frame = mixed_frames;
				} else if (mixed_frames - channel.last_audible_frame > channel_disable_frames) {
					channel.active = false;
					continue;
				}
			}

			if (send) {
				AudioFrame *target_buf = thread_get_channel_mix_buffer(send->cached_index, c);
				const AudioFrame *source = channel.buffer.ptr();
				for (uint32_t j = 0; j < mix_buffer_size; j++) {
					target_buf[j] += source[j];
				}
			}
		}
	}

	mixed_frames += mix_buffer_size;
	pending_frames = mix_buffer_size;
}

void AudioServer::_mix_step_for_channel(AudioFrame *p_out_buf, AudioFrame *p_source_buf, AudioFrame p_vol_start, AudioFrame p_vol_final, float p_attenuation_filter_cutoff_hz, float p_highshelf_gain) {
	if (!p_out_buf) {
		return;
	}
	// provisional: a non-zero high-shelf gain runs each side through the playback's filter
	// processors once the software filter exists; until then the sound passes unfiltered.
	(void)p_attenuation_filter_cutoff_hz;
	(void)p_highshelf_gain;
	const float n = (float)mix_buffer_size;
	for (uint32_t i = 0; i < mix_buffer_size; i++) {
		// The ramp never quite reaches the final value within the step.
		const float t = (float)i / n;
		const AudioFrame gain = p_vol_start * (1.0f - t) + p_vol_final * t;
		p_out_buf[i] += p_source_buf[i] * gain;
	}
}

AudioFrame *AudioServer::thread_get_channel_mix_buffer(int p_bus, int p_buffer) {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), nullptr);
	ERR_FAIL_INDEX_V(p_buffer, buses[p_bus]->channels.size(), nullptr);
	Bus::Channel &channel = buses[p_bus]->channels.write[p_buffer];
	AudioFrame *data = channel.buffer.ptrw();
	if (!channel.touched) {
		// The first write of a step wakes the channel and starts from silence.
		channel.touched = true;
		channel.active = true;
		channel.last_audible_frame = mixed_frames;
		for (uint32_t i = 0; i < mix_buffer_size; i++) {
			data[i] = AudioFrame(0, 0);
		}
	}
	return data;
}

bool AudioServer::thread_has_channel_mix_buffer(int p_bus, int p_buffer) const {
	return p_bus >= 0 && p_bus < buses.size() && p_buffer >= 0 && p_buffer < buses[p_bus]->channels.size();
}

int AudioServer::thread_find_bus_index(const StringName &p_name) {
	Bus **bus = bus_by_name.getptr(p_name);
	return bus ? (*bus)->cached_index : 0;
}

AudioServer::AudioStreamPlaybackListNode *AudioServer::_find_playback_list_node(const Ref<AudioStreamPlayback> &p_playback) {
	for (AudioStreamPlaybackListNode *node : playback_list) {
		if (node->stream_playback == p_playback) {
			return node;
		}
	}
	return nullptr;
}

void AudioServer::_delete_playback_node(AudioStreamPlaybackListNode *p_node) {
	memdelete(p_node->prev_bus_details);
	memdelete(p_node->bus_details.load());
	p_node->stream_playback.unref();
	memdelete(p_node);
}

void AudioServer::_delete_stream_playback(const Ref<AudioStreamPlayback> &p_playback) {
	ERR_FAIL_COND(p_playback.is_null());
	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (node) {
		_delete_stream_playback_list_node(node);
	}
}

void AudioServer::_delete_stream_playback_list_node(AudioStreamPlaybackListNode *p_node) {
	playback_list.erase(playback_list.find(p_node), _delete_playback_node);
}
