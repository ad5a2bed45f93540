// AudioServer outside the mix: construction, init, the per-frame update that releases what the
// mixer let go, finish, callback registries, driver forwarding and capture reads.
#include "servers/audio_server.h"

#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "servers/audio/audio_effect.h"
#include "servers/audio/audio_stream.h"

AudioServer *AudioServer::singleton = nullptr;

AudioServer::AudioServer() {
	singleton = this;
}

AudioServer::~AudioServer() {
	// Whatever is still listed is released with the lists; nothing mixes any more.
	for (AudioStreamPlaybackListNode *node : playback_list) {
		playback_list.erase(playback_list.find(node), _delete_playback_node);
	}
	for (SafeList<CallbackItem *> *list : { &update_callbacks, &mix_callbacks, &listener_changed_callbacks }) {
		for (CallbackItem *item : *list) {
			list->erase(list->find(item), [](CallbackItem *p_item) { memdelete(p_item); });
		}
	}
	for (AudioStreamPlaybackBusDetails *details : retired_bus_details) {
		retired_bus_details.erase(retired_bus_details.find(details), [](AudioStreamPlaybackBusDetails *p) { memdelete(p); });
	}
	_cleanup_lists();
	for (Bus *bus : buses) {
		_free_bus(bus);
	}
	if (singleton == this) {
		singleton = nullptr;
	}
}

void AudioServer::_bind_methods() {
	// The rest of the script interface is registered with the server's other bindings.
	ADD_SIGNAL(MethodInfo("bus_layout_changed"));
	ADD_SIGNAL(MethodInfo("bus_renamed", PropertyInfo(Variant::INT, "bus_index"), PropertyInfo(Variant::STRING_NAME, "old_name"), PropertyInfo(Variant::STRING_NAME, "new_name")));
}

void AudioServer::_emit(const StringName &p_signal, const Variant **p_args, int p_argcount) {
	emit_signalp(p_signal, p_args, p_argcount);
}

void AudioServer::init() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	channel_disable_threshold_db = ps->_GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "audio/buses/channel_disable_threshold_db", PROPERTY_HINT_RANGE, "-80,0,0.1,suffix:dB"), -60.0, true);
	const float disable_time = ps->_GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "audio/buses/channel_disable_time", PROPERTY_HINT_RANGE, "0,5,0.01,or_greater"), 2.0, true);
	channel_disable_frames = (uint32_t)(disable_time * get_mix_rate());
	mix_buffer_size = 512;
	init_channels_and_buffers();
	mix_count = 0;
	set_bus_count(1);
	set_bus_name(0, "Master");
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->start();
		AudioDriver::get_singleton()->sync_bus_count(1);
	}
	set_edited(false);
	ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, "audio/video/video_delay_compensation_ms", PROPERTY_HINT_RANGE, "-1000,1000,1,suffix:ms"), 0, true);
}

void AudioServer::_add_profiler_frame() {
	AudioDriver *driver = AudioDriver::get_singleton();
	uint64_t server_time = driver_time_usec.load();
	// The driver's own share: its callback time without the part spent in the mixer.
	uint64_t driver_time = driver ? driver->callback_time_usec.load() : 0;
	if (server_time < driver_time) {
		driver_time -= server_time;
	}

	Array values;
	for (int i = buses.size() - 1; i >= 0; i--) {
		const Bus *bus = buses[i];
		if (bus->bypass.load()) {
			continue;
		}
		for (const Bus::Effect &effect : bus->effects) {
			if (!effect.enabled) {
				continue;
			}
			values.push_back(String(bus->name) + effect.effect->get_name());
			values.push_back(effect.process_time_usec / 1000000.0);
			// Effect time is part of both totals; each shrinks only while it can.
			if (effect.process_time_usec < server_time) {
				server_time -= effect.process_time_usec;
			}
			if (effect.process_time_usec < driver_time) {
				driver_time -= effect.process_time_usec;
			}
		}
	}
	values.push_back("audio_server");
	values.push_back(server_time / 1000000.0);
	values.push_back("audio_driver");
	values.push_back(driver_time / 1000000.0);
	values.push_front("audio_thread");
	EngineDebugger::profiler_add_frame_data("servers", values);
}

void AudioServer::update() {
	if (EngineDebugger::is_profiling("servers")) {
		_add_profiler_frame();
	}
	for (Bus *bus : buses) {
		if (bus->bypass.load()) {
			continue;
		}
		for (Bus::Effect &effect : bus->effects) {
			if (effect.enabled) {
				effect.process_time_usec = 0;
			}
		}
	}
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->callback_time_usec.store(0);
	}
	driver_time_usec.store(0);

	for (CallbackItem *item : update_callbacks) {
		item->callback(item->userdata);
	}
	_cleanup_lists();
}

void AudioServer::_cleanup_lists() {
	mix_callbacks.maybe_cleanup();
	update_callbacks.maybe_cleanup();
	listener_changed_callbacks.maybe_cleanup();
	playback_list.maybe_cleanup();

	// Routing records live two updates after being replaced: the mixer may have loaded one
	// during the step that was running when it was retired.
	for (AudioStreamPlaybackBusDetails *details : retired_bus_details_previous) {
		retired_bus_details_previous.erase(retired_bus_details_previous.find(details), [](AudioStreamPlaybackBusDetails *p) { memdelete(p); });
	}
	for (AudioStreamPlaybackBusDetails *details : retired_bus_details) {
		retired_bus_details_previous.insert(details);
		retired_bus_details.erase(retired_bus_details.find(details));
	}
	retired_bus_details.maybe_cleanup();
	retired_bus_details_previous.maybe_cleanup();
}

void AudioServer::finish() {
	for (int i = 0; i < AudioDriverManager::get_driver_count(); i++) {
		AudioDriverManager::get_driver(i)->finish();
	}
	for (Bus *bus : buses) {
		_free_bus(bus);
	}
	buses.clear();
	bus_by_name.clear();
}

void AudioServer::lock() {
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->lock();
	}
}

void AudioServer::unlock() {
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->unlock();
	}
}

AudioDriver::SpeakerMode AudioServer::get_speaker_mode() const {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_speaker_mode() : AudioDriver::SPEAKER_MODE_STEREO;
}

float AudioServer::get_mix_rate() const {
	return AudioDriver::get_singleton() ? (float)AudioDriver::get_singleton()->get_mix_rate() : 0.0f;
}

float AudioServer::get_input_mix_rate() const {
	return AudioDriver::get_singleton() ? (float)AudioDriver::get_singleton()->get_input_mix_rate() : 0.0f;
}

double AudioServer::get_output_latency() const {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_output_latency() : 0.0;
}

double AudioServer::get_time_to_next_mix() const {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_time_to_next_mix() : 0.0;
}

double AudioServer::get_time_since_last_mix() const {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_time_since_last_mix() : 0.0;
}

String AudioServer::get_driver_name() const {
	return AudioDriver::get_singleton() ? String(AudioDriver::get_singleton()->get_name()) : String();
}

PackedStringArray AudioServer::get_output_device_list() {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_output_device_list() : PackedStringArray();
}

String AudioServer::get_output_device() {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_output_device() : String();
}

void AudioServer::set_output_device(const String &p_name) {
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->set_output_device(p_name);
	}
}

PackedStringArray AudioServer::get_input_device_list() {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_input_device_list() : PackedStringArray();
}

String AudioServer::get_input_device() {
	return AudioDriver::get_singleton() ? AudioDriver::get_singleton()->get_input_device() : String();
}

void AudioServer::set_input_device(const String &p_name) {
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->set_input_device(p_name);
	}
}

void AudioServer::set_playback_speed_scale(float p_scale) {
	ERR_FAIL_COND(p_scale <= 0);
	playback_speed_scale = p_scale;
}

namespace {

void remove_callbacks(SafeList<AudioServer::CallbackItem *> &r_list, AudioServer::AudioCallback p_callback, void *p_userdata) {
	for (AudioServer::CallbackItem *item : r_list) {
		if (item->callback == p_callback && item->userdata == p_userdata) {
			r_list.erase(r_list.find(item), [](AudioServer::CallbackItem *p_item) { memdelete(p_item); });
		}
	}
}

void add_callback(SafeList<AudioServer::CallbackItem *> &r_list, AudioServer::AudioCallback p_callback, void *p_userdata) {
	AudioServer::CallbackItem *item = memnew(AudioServer::CallbackItem);
	item->callback = p_callback;
	item->userdata = p_userdata;
	r_list.insert(item);
}

} // namespace

void AudioServer::add_update_callback(AudioCallback p_callback, void *p_userdata) {
	add_callback(update_callbacks, p_callback, p_userdata);
}

void AudioServer::remove_update_callback(AudioCallback p_callback, void *p_userdata) {
	remove_callbacks(update_callbacks, p_callback, p_userdata);
}

void AudioServer::add_mix_callback(AudioCallback p_callback, void *p_userdata) {
	add_callback(mix_callbacks, p_callback, p_userdata);
}

void AudioServer::remove_mix_callback(AudioCallback p_callback, void *p_userdata) {
	remove_callbacks(mix_callbacks, p_callback, p_userdata);
}

void AudioServer::add_listener_changed_callback(AudioCallback p_callback, void *p_userdata) {
	add_callback(listener_changed_callbacks, p_callback, p_userdata);
}

void AudioServer::remove_listener_changed_callback(AudioCallback p_callback, void *p_userdata) {
	remove_callbacks(listener_changed_callbacks, p_callback, p_userdata);
}

void AudioServer::notify_listener_changed() {
	for (CallbackItem *item : listener_changed_callbacks) {
		item->callback(item->userdata);
	}
}

Error AudioServer::set_input_device_active(bool p_is_active) {
	if (input_device_active == p_is_active) {
		return OK;
	}
	AudioDriver *driver = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(driver, FAILED);
	if (!p_is_active) {
		input_device_active = false;
		return driver->input_stop();
	}
	if (!(bool)ProjectSettings::get_singleton()->get_setting_with_override("audio/driver/enable_input")) {
		WARN_PRINT("You must enable the project setting \"audio/driver/enable_input\" to use audio capture.");
		return FAILED;
	}
	input_read_position = 0;
	input_device_active = true;
	return driver->input_start();
}

int AudioServer::get_input_buffer_length_frames() {
	AudioDriver *driver = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(driver, 0);
	driver->lock();
	const int frames = driver->input_buffer.size() / 2;
	driver->unlock();
	return frames;
}

void AudioServer::_restart_input_read_position(int p_ring_size) {
	// A driver that restarts its input may make a smaller ring; reading on from a position past
	// its end would leave the ring.
	if (input_read_position >= p_ring_size) {
		input_read_position = 0;
	}
}

int AudioServer::get_input_frames_available() {
	AudioDriver *driver = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(driver, 0);
	driver->lock();
	_restart_input_read_position(driver->input_buffer.size());
	int write_pos = (int)driver->input_position;
	if (write_pos < input_read_position) {
		write_pos += driver->input_buffer.size();
	}
	driver->unlock();
	return (write_pos - input_read_position) / 2;
}

PackedVector2Array AudioServer::get_input_frames(int p_frames) {
	PackedVector2Array out;
	AudioDriver *driver = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(driver, out);
	driver->lock();
	const int ring = driver->input_buffer.size();
	_restart_input_read_position(ring);
	int write_pos = (int)driver->input_position;
	if (write_pos < input_read_position) {
		write_pos += ring;
	}
	if (p_frames < 0 || p_frames == 0 || ring == 0 || write_pos - input_read_position < p_frames * 2) {
		driver->unlock();
		return out;
	}
	out.resize(p_frames);
	Vector2 *w = out.ptrw();
	const int32_t *r = driver->input_buffer.ptr();
	for (int i = 0; i < p_frames; i++) {
		float sides[2];
		for (int side = 0; side < 2; side++) {
			// The upper 16 bits of each 32-bit sample carry it as a signed 16-bit value.
			sides[side] = float(int16_t(uint32_t(r[input_read_position]) >> 16)) / 32768.0f;
			input_read_position++;
			if (input_read_position >= ring) {
				input_read_position = 0;
			}
		}
		w[i] = Vector2(sides[0], sides[1]);
	}
	driver->unlock();
	return out;
}
