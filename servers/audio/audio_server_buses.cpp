// AudioServer's buses: creating, removing, moving, renaming and configuring them and their
// effect chains, and the per-channel effect instances.
#include "servers/audio_server.h"

#include "core/error/error_macros.h"
#include "servers/audio/audio_effect.h"

AudioServer::Bus *AudioServer::_create_bus(const StringName &p_name) const {
	Bus *bus = memnew(Bus);
	bus->name = p_name;
	bus->channels.resize(channel_count);
	for (Bus::Channel &channel : bus->channels) {
		channel.buffer.resize(mix_buffer_size);
	}
	return bus;
}

void AudioServer::_free_bus(Bus *p_bus) {
	memdelete(p_bus);
}

String AudioServer::_unique_bus_name(const String &p_base, int p_limit) const {
	const int limit = p_limit < 0 ? buses.size() : p_limit;
	String candidate = p_base;
	int attempt = 1;
	while (true) {
		bool taken = false;
		for (int i = 0; i < limit; i++) {
			if (buses[i]->name == StringName(candidate)) {
				taken = true;
				break;
			}
		}
		if (!taken) {
			return candidate;
		}
		attempt++;
		candidate = p_base + " " + itos(attempt);
	}
}

void AudioServer::_update_bus_effects(int p_bus) {
	Bus *bus = buses[p_bus];
	for (int c = 0; c < bus->channels.size(); c++) {
		Bus::Channel &channel = bus->channels.write[c];
		channel.effect_instances.resize(bus->effects.size());
		for (int e = 0; e < bus->effects.size(); e++) {
			// provisional: a compressor instance learns its channel number here once the
			// compressor effect exists.
			channel.effect_instances.write[e] = bus->effects[e].effect->instantiate();
		}
	}
}

void AudioServer::set_bus_count(int p_count) {
	ERR_FAIL_COND(p_count < 1);
	ERR_FAIL_INDEX(p_count, 256);

	set_edited(true);
	lock();
	const int old_count = buses.size();
	for (int i = p_count; i < old_count; i++) {
		bus_by_name.erase(buses[i]->name);
		_free_bus(buses[i]);
	}
	buses.resize(p_count);
	for (int i = old_count; i < p_count; i++) {
		// Named against the buses before it, including those created in this call.
		Bus *bus = _create_bus(_unique_bus_name("New Bus", i));
		if (i > 0) {
			bus->send = "Master";
		}
		buses.write[i] = bus;
		bus_by_name[bus->name] = bus;
	}
	unlock();

	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_count(p_count);
	}
	_emit("bus_layout_changed", nullptr, 0);
}

void AudioServer::remove_bus(int p_index) {
	ERR_FAIL_INDEX(p_index, buses.size());
	ERR_FAIL_COND(p_index == 0);

	set_edited(true);
	lock();
	bus_by_name.erase(buses[p_index]->name);
	_free_bus(buses[p_index]);
	buses.remove_at(p_index);
	unlock();

	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_removed(p_index);
	}
	_emit("bus_layout_changed", nullptr, 0);
}

void AudioServer::add_bus(int p_at_pos) {
	set_edited(true);

	if (p_at_pos >= buses.size()) {
		p_at_pos = -1;
	} else if (p_at_pos == 0) {
		// Nothing is ever inserted before the master.
		p_at_pos = buses.size() > 1 ? 1 : -1;
	}
	Bus *bus = _create_bus(_unique_bus_name("New Bus", -1));
	lock();
	// A position below -1 is refused by the insertion itself; the bus is then dropped whole.
	const Error err = p_at_pos == -1 ? (buses.push_back(bus) ? ERR_OUT_OF_MEMORY : OK) : buses.insert(p_at_pos, bus);
	if (err == OK) {
		bus_by_name[bus->name] = bus;
	}
	unlock();
	if (err != OK) {
		_free_bus(bus);
		return;
	}

	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_added(p_at_pos);
	}
	_emit("bus_layout_changed", nullptr, 0);
}

void AudioServer::move_bus(int p_bus, int p_to_pos) {
	ERR_FAIL_COND(p_bus < 1 || p_bus >= buses.size());
	ERR_FAIL_COND(p_to_pos != -1 && (p_to_pos < 1 || p_to_pos > buses.size()));

	set_edited(true);
	if (p_bus == p_to_pos) {
		return;
	}

	lock();
	Bus *bus = buses[p_bus];
	buses.remove_at(p_bus);
	if (p_to_pos == -1) {
		buses.push_back(bus);
	} else if (p_to_pos < p_bus) {
		buses.insert(p_to_pos, bus);
	} else {
		// The target counted positions before the removal.
		buses.insert(p_to_pos - 1, bus);
	}
	unlock();

	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_moved(p_bus, p_to_pos);
	}
	_emit("bus_layout_changed", nullptr, 0);
}

void AudioServer::set_bus_name(int p_bus, const String &p_name) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	if (p_bus == 0 && p_name != "Master") {
		return;
	}

	set_edited(true);
	lock();
	if (buses[p_bus]->name == StringName(p_name)) {
		unlock();
		return;
	}

	// The bus's own current name counts as taken.
	const String attempt = _unique_bus_name(p_name, -1);

	const StringName old_name = buses[p_bus]->name;
	bus_by_name.erase(old_name);
	buses[p_bus]->name = attempt;
	bus_by_name[attempt] = buses[p_bus];
	unlock();

	const Variant index = p_bus;
	const Variant old_value = old_name;
	const Variant new_value = attempt;
	const Variant *args[3] = { &index, &old_value, &new_value };
	_emit("bus_renamed", args, 3);
}

String AudioServer::get_bus_name(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), String());
	return buses[p_bus]->name;
}

int AudioServer::get_bus_index(const StringName &p_bus_name) const {
	for (int i = 0; i < buses.size(); i++) {
		if (buses[i]->name == p_bus_name) {
			return i;
		}
	}
	return -1;
}

int AudioServer::get_bus_channels(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), 0);
	return buses[p_bus]->channels.size();
}

void AudioServer::set_bus_volume_db(int p_bus, float p_volume_db) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	set_edited(true);
	buses[p_bus]->volume_db.store(p_volume_db);
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_volume_db(p_bus, p_volume_db);
	}
}

float AudioServer::get_bus_volume_db(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), 0);
	return buses[p_bus]->volume_db.load();
}

void AudioServer::set_bus_volume_linear(int p_bus, float p_volume_linear) {
	// Reported under the decibel call's name, which does the work.
	set_bus_volume_db(p_bus, audio_linear_to_db(p_volume_linear));
}

float AudioServer::get_bus_volume_linear(int p_bus) const {
	if (p_bus < 0 || p_bus >= buses.size()) {
		get_bus_volume_db(p_bus);
		return 1.0f;
	}
	return audio_db_to_linear(get_bus_volume_db(p_bus));
}

void AudioServer::set_bus_send(int p_bus, const StringName &p_send) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	set_edited(true);
	lock();
	buses[p_bus]->send = p_send;
	unlock();
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_send(p_bus, p_send);
	}
}

StringName AudioServer::get_bus_send(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), StringName());
	return buses[p_bus]->send;
}

void AudioServer::set_bus_solo(int p_bus, bool p_enable) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	set_edited(true);
	buses[p_bus]->solo.store(p_enable);
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_solo(p_bus, p_enable);
	}
}

bool AudioServer::is_bus_solo(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), false);
	return buses[p_bus]->solo.load();
}

void AudioServer::set_bus_mute(int p_bus, bool p_enable) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	set_edited(true);
	buses[p_bus]->mute.store(p_enable);
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->sync_bus_mute(p_bus, p_enable);
	}
}

bool AudioServer::is_bus_mute(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), false);
	return buses[p_bus]->mute.load();
}

void AudioServer::set_bus_bypass_effects(int p_bus, bool p_enable) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	set_edited(true);
	buses[p_bus]->bypass.store(p_enable);
}

bool AudioServer::is_bus_bypassing_effects(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), false);
	return buses[p_bus]->bypass.load();
}

void AudioServer::add_bus_effect(int p_bus, const Ref<AudioEffect> &p_effect, int p_at_pos) {
	ERR_FAIL_COND(p_effect.is_null());
	ERR_FAIL_INDEX(p_bus, buses.size());

	set_edited(true);
	lock();
	Bus::Effect slot;
	slot.effect = p_effect;
	slot.enabled = true;
	Vector<Bus::Effect> &effects = buses[p_bus]->effects;
	if (p_at_pos < 0 || p_at_pos >= effects.size()) {
		effects.push_back(slot);
	} else {
		effects.insert(p_at_pos, slot);
	}
	_update_bus_effects(p_bus);
	unlock();
}

void AudioServer::remove_bus_effect(int p_bus, int p_effect) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	set_edited(true);
	lock();
	buses[p_bus]->effects.remove_at(p_effect);
	_update_bus_effects(p_bus);
	unlock();
}

int AudioServer::get_bus_effect_count(int p_bus) {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), 0);
	return buses[p_bus]->effects.size();
}

Ref<AudioEffect> AudioServer::get_bus_effect(int p_bus, int p_effect) {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), Ref<AudioEffect>());
	ERR_FAIL_INDEX_V(p_effect, buses[p_bus]->effects.size(), Ref<AudioEffect>());
	return buses[p_bus]->effects[p_effect].effect;
}

Ref<AudioEffectInstance> AudioServer::get_bus_effect_instance(int p_bus, int p_effect, int p_channel) {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), Ref<AudioEffectInstance>());
	ERR_FAIL_INDEX_V(p_effect, buses[p_bus]->effects.size(), Ref<AudioEffectInstance>());
	ERR_FAIL_INDEX_V(p_channel, buses[p_bus]->channels.size(), Ref<AudioEffectInstance>());
	return buses[p_bus]->channels[p_channel].effect_instances[p_effect];
}

void AudioServer::swap_bus_effects(int p_bus, int p_effect, int p_by_effect) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	ERR_FAIL_INDEX(p_effect, buses[p_bus]->effects.size());
	ERR_FAIL_INDEX(p_by_effect, buses[p_bus]->effects.size());

	set_edited(true);
	lock();
	Vector<Bus::Effect> &effects = buses[p_bus]->effects;
	SWAP(effects.write[p_effect], effects.write[p_by_effect]);
	_update_bus_effects(p_bus);
	unlock();
}

void AudioServer::set_bus_effect_enabled(int p_bus, int p_effect, bool p_enabled) {
	ERR_FAIL_INDEX(p_bus, buses.size());
	ERR_FAIL_INDEX(p_effect, buses[p_bus]->effects.size());
	set_edited(true);
	buses[p_bus]->effects.write[p_effect].enabled = p_enabled;
}

bool AudioServer::is_bus_effect_enabled(int p_bus, int p_effect) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), false);
	ERR_FAIL_INDEX_V(p_effect, buses[p_bus]->effects.size(), false);
	return buses[p_bus]->effects[p_effect].enabled;
}

float AudioServer::get_bus_peak_volume_left_db(int p_bus, int p_channel) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), 0);
	ERR_FAIL_INDEX_V(p_channel, buses[p_bus]->channels.size(), 0);
	return buses[p_bus]->channels[p_channel].peak_volume.left;
}

float AudioServer::get_bus_peak_volume_right_db(int p_bus, int p_channel) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), 0);
	ERR_FAIL_INDEX_V(p_channel, buses[p_bus]->channels.size(), 0);
	return buses[p_bus]->channels[p_channel].peak_volume.right;
}

bool AudioServer::is_bus_channel_active(int p_bus, int p_channel) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), false);
	ERR_FAIL_INDEX_V(p_channel, buses[p_bus]->channels.size(), false);
	return buses[p_bus]->channels[p_channel].active;
}

void AudioServer::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String function = p_function;
	if ((p_idx == 0 && function == "get_bus_index") || (p_idx == 1 && function == "set_bus_send")) {
		for (const Bus *bus : buses) {
			r_options->push_back(String(bus->name).quote());
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}
