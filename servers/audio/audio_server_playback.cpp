// AudioServer's playback control: starting, routing, pausing and stopping stream playbacks by
// publishing list nodes, swapping routing records and flipping atomic states, and the sample
// path handed to the driver.
#include "servers/audio_server.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/string/vformat.h"
#include "servers/audio/audio_stream.h"

AudioServer::AudioStreamPlaybackBusDetails *AudioServer::_routing_from_map(const HashMap<StringName, Vector<AudioFrame>> &p_bus_volumes) const {
	AudioStreamPlaybackBusDetails *details = memnew(AudioStreamPlaybackBusDetails);
	int slot = 0;
	for (const KeyValue<StringName, Vector<AudioFrame>> &entry : p_bus_volumes) {
		if (entry.value.size() != MAX_CHANNELS_PER_BUS || channel_count > MAX_CHANNELS_PER_BUS) {
			memdelete(details);
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed.");
			return nullptr;
		}
		if (slot >= MAX_BUSES_PER_PLAYBACK) {
			// A routing holds six buses; callers never pass more, further entries are dropped.
			break;
		}
		details->bus_active[slot] = true;
		details->bus[slot] = entry.key;
		for (int c = 0; c < MAX_CHANNELS_PER_BUS; c++) {
			details->volume[slot][c] = entry.value[c];
		}
		slot++;
	}
	return details;
}

void AudioServer::start_playback_stream(const Ref<AudioStreamPlayback> &p_playback, const StringName &p_bus, Vector<AudioFrame> p_volume_db_vector, float p_start_time, float p_pitch_scale) {
	ERR_FAIL_COND(p_playback.is_null());
	HashMap<StringName, Vector<AudioFrame>> map;
	map[p_bus] = p_volume_db_vector;
	start_playback_stream(p_playback, map, p_start_time, p_pitch_scale);
}

void AudioServer::start_playback_stream(const Ref<AudioStreamPlayback> &p_playback, const HashMap<StringName, Vector<AudioFrame>> &p_bus_volumes, float p_start_time, float p_pitch_scale, float p_highshelf_gain, float p_attenuation_cutoff_hz) {
	ERR_FAIL_COND(p_playback.is_null());

	AudioStreamPlaybackListNode *node = memnew(AudioStreamPlaybackListNode);
	node->stream_playback = p_playback;
	node->stream_playback->start(p_start_time);

	AudioStreamPlaybackBusDetails *details = _routing_from_map(p_bus_volumes);
	if (!details) {
		node->stream_playback.unref();
		memdelete(node);
		return;
	}
	node->bus_details.store(details);
	node->prev_bus_details = memnew(AudioStreamPlaybackBusDetails);
	node->pitch_scale.store(p_pitch_scale);
	node->highshelf_gain.store(p_highshelf_gain);
	node->attenuation_cutoff_hz.store(p_attenuation_cutoff_hz);
	node->state.store(PLAYING);
	playback_list.insert(node);
}

void AudioServer::stop_playback_stream(const Ref<AudioStreamPlayback> &p_playback) {
	ERR_FAIL_COND(p_playback.is_null());

	if (p_playback->get_is_sample()) {
		const Ref<AudioSamplePlayback> sample_playback = p_playback->get_sample_playback();
		if (sample_playback.is_valid()) {
			stop_sample_playback(sample_playback);
		} else {
			_delete_stream_playback(p_playback);
		}
		return;
	}

	if (!p_playback->is_playing()) {
		p_playback->stop();
	}
	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (!node) {
		return;
	}
	PlaybackState state = node->state.load();
	do {
		if (state == AWAITING_DELETION) {
			return;
		}
	} while (!node->state.compare_exchange_weak(state, FADING_TO_STOP));
}

void AudioServer::set_playback_bus_exclusive(const Ref<AudioStreamPlayback> &p_playback, const StringName &p_bus, Vector<AudioFrame> p_volumes) {
	ERR_FAIL_COND(p_volumes.size() != MAX_CHANNELS_PER_BUS);
	HashMap<StringName, Vector<AudioFrame>> map;
	map[p_bus] = p_volumes;
	set_playback_bus_volumes_linear(p_playback, map);
}

void AudioServer::set_playback_bus_volumes_linear(const Ref<AudioStreamPlayback> &p_playback, const HashMap<StringName, Vector<AudioFrame>> &p_bus_volumes) {
	ERR_FAIL_COND(p_playback.is_null());
	ERR_FAIL_COND(p_bus_volumes.size() > MAX_BUSES_PER_PLAYBACK);

	if (p_playback->get_is_sample() && p_playback->get_sample_playback().is_valid()) {
		if (AudioDriver::get_singleton()) {
			AudioDriver::get_singleton()->sync_sample_playback_bus_volumes(p_playback->get_sample_playback(), p_bus_volumes);
		}
		return;
	}

	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (!node) {
		return;
	}
	AudioStreamPlaybackBusDetails *details = _routing_from_map(p_bus_volumes);
	if (!details) {
		return;
	}
	// The mixer may be reading the old record during its current step; it is released two
	// updates from now and never edited.
	AudioStreamPlaybackBusDetails *old = node->bus_details.exchange(details);
	retired_bus_details.insert(old);
}

void AudioServer::set_playback_all_bus_volumes_linear(const Ref<AudioStreamPlayback> &p_playback, Vector<AudioFrame> p_volumes) {
	ERR_FAIL_COND(p_playback.is_null());
	ERR_FAIL_COND(p_volumes.size() != MAX_CHANNELS_PER_BUS);

	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (!node) {
		return;
	}
	const AudioStreamPlaybackBusDetails *current = node->bus_details.load();
	HashMap<StringName, Vector<AudioFrame>> map;
	for (int slot = 0; slot < MAX_BUSES_PER_PLAYBACK; slot++) {
		if (current->bus_active[slot]) {
			map[current->bus[slot]] = p_volumes;
		}
	}
	set_playback_bus_volumes_linear(p_playback, map);
}

void AudioServer::set_playback_pitch_scale(const Ref<AudioStreamPlayback> &p_playback, float p_pitch_scale) {
	ERR_FAIL_COND(p_playback.is_null());

	if (p_playback->get_is_sample() && p_playback->get_sample_playback().is_valid()) {
		if (AudioDriver::get_singleton()) {
			AudioDriver::get_singleton()->update_sample_playback_pitch_scale(p_playback->get_sample_playback(), p_pitch_scale);
		}
		return;
	}

	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (node) {
		node->pitch_scale.store(p_pitch_scale);
	}
}

void AudioServer::set_playback_paused(const Ref<AudioStreamPlayback> &p_playback, bool p_paused) {
	ERR_FAIL_COND(p_playback.is_null());

	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (!node) {
		return;
	}
	PlaybackState state = node->state.load();
	while (true) {
		if (!p_paused && state == PLAYING) {
			return;
		}
		if (p_paused && (state == PAUSED || state == FADING_TO_PAUSE)) {
			return;
		}
		// Unpausing also revives a node that was fading to a stop.
		if (node->state.compare_exchange_weak(state, p_paused ? FADING_TO_PAUSE : PLAYING)) {
			return;
		}
	}
}

void AudioServer::set_playback_highshelf_params(const Ref<AudioStreamPlayback> &p_playback, float p_gain, float p_attenuation_cutoff_hz) {
	ERR_FAIL_COND(p_playback.is_null());

	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (node) {
		node->highshelf_gain.store(p_gain);
		node->attenuation_cutoff_hz.store(p_attenuation_cutoff_hz);
	}
}

bool AudioServer::is_playback_active(const Ref<AudioStreamPlayback> &p_playback) {
	ERR_FAIL_COND_V(p_playback.is_null(), false);

	if (p_playback->get_is_sample()) {
		const Ref<AudioSamplePlayback> sample_playback = p_playback->get_sample_playback();
		return sample_playback.is_valid() && _find_active_sample_playback(sample_playback) >= 0;
	}
	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	return node && node->state.load() == PLAYING;
}

float AudioServer::get_playback_position(const Ref<AudioStreamPlayback> &p_playback) {
	ERR_FAIL_COND_V(p_playback.is_null(), 0);

	if (p_playback->get_is_sample() && p_playback->get_sample_playback().is_valid()) {
		return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_sample_playback_position(p_playback->get_sample_playback()) : 0;
	}
	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	return node ? node->stream_playback->get_playback_position() : 0;
}

bool AudioServer::is_playback_paused(const Ref<AudioStreamPlayback> &p_playback) {
	ERR_FAIL_COND_V(p_playback.is_null(), false);

	AudioStreamPlaybackListNode *node = _find_playback_list_node(p_playback);
	if (!node) {
		return false;
	}
	const PlaybackState state = node->state.load();
	return state == PAUSED || state == FADING_TO_PAUSE;
}

AudioServer::PlaybackType AudioServer::get_default_playback_type() const {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL_V(ps, PLAYBACK_TYPE_STREAM);
	const int playback_type = playback_type_setting.get("audio/general/default_playback_type");
	ERR_FAIL_COND_V_MSG(playback_type < 0 || playback_type >= PlaybackType::PLAYBACK_TYPE_MAX, PlaybackType::PLAYBACK_TYPE_STREAM, vformat("Project settings value (%s) for \"audio/general/default_playback_type\" is not supported", playback_type));
	// The setting's enumeration counts from "Stream": 0 and the explicit stream value both stream.
	return playback_type == 1 ? PLAYBACK_TYPE_SAMPLE : PLAYBACK_TYPE_STREAM;
}

bool AudioServer::is_stream_registered_as_sample(const Ref<AudioStream> &p_stream) {
	ERR_FAIL_COND_V_MSG(p_stream.is_null(), false, "Parameter p_stream is null.");
	return AudioDriver::get_singleton() && AudioDriver::get_singleton()->is_stream_registered_as_sample(p_stream);
}

void AudioServer::register_stream_as_sample(const Ref<AudioStream> &p_stream) {
	ERR_FAIL_COND_MSG(p_stream.is_null(), "Parameter p_stream is null.");
	ERR_FAIL_COND_MSG(!p_stream->can_be_sampled(), "Parameter p_stream cannot be sampled.");
	register_sample(p_stream->generate_sample());
}

void AudioServer::unregister_stream_as_sample(const Ref<AudioStream> &p_stream) {
	ERR_FAIL_COND_MSG(p_stream.is_null(), "Parameter p_stream is null.");
	ERR_FAIL_COND_MSG(!p_stream->can_be_sampled(), "Parameter p_stream cannot be sampled.");
	unregister_sample(p_stream->generate_sample());
}

void AudioServer::register_sample(const Ref<AudioSample> &p_sample) {
	ERR_FAIL_COND_MSG(p_sample.is_null(), "Parameter p_sample is null.");
	ERR_FAIL_COND_MSG(p_sample->stream.is_null(), "Parameter p_sample->stream is null.");
	ERR_FAIL_COND_MSG(!p_sample->stream->can_be_sampled(), "Parameter p_stream cannot be sampled.");
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->register_sample(p_sample);
	}
}

void AudioServer::unregister_sample(const Ref<AudioSample> &p_sample) {
	ERR_FAIL_COND_MSG(p_sample.is_null(), "Parameter p_sample is null.");
	ERR_FAIL_COND_MSG(p_sample->stream.is_null(), "Parameter p_sample->stream is null.");
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->unregister_sample(p_sample);
	}
}

int64_t AudioServer::_find_active_sample_playback(const Ref<AudioSamplePlayback> &p_playback) const {
	for (uint32_t i = 0; i < active_sample_playbacks.size(); i++) {
		if (active_sample_playbacks[i] == p_playback) {
			return i;
		}
	}
	return -1;
}

void AudioServer::start_sample_playback(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->start_sample_playback(p_playback);
	}
	// Kept ordered by address.
	uint32_t position = 0;
	while (position < active_sample_playbacks.size() && active_sample_playbacks[position].ptr() <= p_playback.ptr()) {
		position++;
	}
	active_sample_playbacks.insert(position, p_playback);
}

void AudioServer::stop_sample_playback(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	const int64_t index = _find_active_sample_playback(p_playback);
	if (index < 0) {
		return;
	}
	active_sample_playbacks.remove_at((uint32_t)index);
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->stop_sample_playback(p_playback);
	}
	const Ref<AudioStreamPlayback> stream_playback = p_playback->stream_playback;
	if (stream_playback.is_valid()) {
		stream_playback->set_sample_playback(Ref<AudioSamplePlayback>());
		stop_playback_stream(stream_playback);
	}
}

void AudioServer::set_sample_playback_pause(const Ref<AudioSamplePlayback> &p_playback, bool p_paused) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->set_sample_playback_pause(p_playback, p_paused);
	}
}

bool AudioServer::is_sample_playback_active(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_V_MSG(p_playback.is_null(), false, "Parameter p_playback is null.");
	return _find_active_sample_playback(p_playback) >= 0;
}

double AudioServer::get_sample_playback_position(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_V_MSG(p_playback.is_null(), false, "Parameter p_playback is null.");
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_sample_playback_position(p_playback) : 0;
}

void AudioServer::update_sample_playback_pitch_scale(const Ref<AudioSamplePlayback> &p_playback, float p_pitch_scale) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->update_sample_playback_pitch_scale(p_playback, p_pitch_scale);
	}
}
