// AudioBusLayout's stored form, and the server operations that copy buses into a layout, apply
// a layout and load the project's default one.
#include "servers/audio_server.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "servers/audio/audio_effect.h"

namespace {

// The parts of "bus/<bus>/<field>[/<effect>/<effect field>]"; indices that do not fit an int
// read as -1 so that they never index a list.
struct LayoutKey {
	int bus = -1;
	String field;
	int effect = -1;
	String effect_field;
};

int parse_index(const String &p_text) {
	const int64_t value = p_text.to_int();
	return (value < 0 || value > INT32_MAX - 1) ? -1 : (int)value;
}

bool parse_key(const String &p_name, LayoutKey &r_key) {
	if (!p_name.begins_with("bus/")) {
		return false;
	}
	r_key.bus = parse_index(p_name.get_slicec('/', 1));
	r_key.field = p_name.get_slicec('/', 2);
	if (r_key.field == "effect") {
		r_key.effect = parse_index(p_name.get_slicec('/', 3));
		r_key.effect_field = p_name.get_slicec('/', 4);
	}
	return true;
}

// Growth beyond this is refused rather than attempted: no layout holds that many buses or effects.
constexpr int MAX_LAYOUT_ENTRIES = 1 << 16;

} // namespace

AudioBusLayout::AudioBusLayout() {
	buses.resize(1);
	buses.write[0].name = "Master";
}

bool AudioBusLayout::_set(const StringName &p_name, const Variant &p_value) {
	LayoutKey key;
	if (!parse_key(p_name, key)) {
		return false;
	}
	ERR_FAIL_COND_V(key.bus < 0 || key.bus >= MAX_LAYOUT_ENTRIES, false);
	// The list grows before the field is looked at, whatever the field turns out to be.
	if (key.bus >= buses.size()) {
		buses.resize(key.bus + 1);
	}
	LayoutBus &bus = buses.write[key.bus];
	if (key.field == "name") {
		bus.name = p_value;
	} else if (key.field == "solo") {
		bus.solo = p_value;
	} else if (key.field == "mute") {
		bus.mute = p_value;
	} else if (key.field == "bypass_fx") {
		bus.bypass = p_value;
	} else if (key.field == "volume_db") {
		bus.volume_db = p_value;
	} else if (key.field == "send") {
		bus.send = p_value;
	} else if (key.field == "effect") {
		ERR_FAIL_COND_V(key.effect < 0 || key.effect >= MAX_LAYOUT_ENTRIES, false);
		if (key.effect >= bus.effects.size()) {
			bus.effects.resize(key.effect + 1);
		}
		LayoutBus::LayoutEffect &effect = bus.effects.write[key.effect];
		if (key.effect_field == "effect") {
			effect.effect = Ref<AudioEffect>(Object::cast_to<AudioEffect>(p_value.get_validated_object()));
		} else if (key.effect_field == "enabled") {
			effect.enabled = p_value;
		} else {
			return false;
		}
	} else {
		return false;
	}
	return true;
}

bool AudioBusLayout::_get(const StringName &p_name, Variant &r_ret) const {
	LayoutKey key;
	if (!parse_key(p_name, key)) {
		return false;
	}
	if (key.bus < 0 || key.bus >= buses.size()) {
		return false;
	}
	const LayoutBus &bus = buses[key.bus];
	if (key.field == "name") {
		r_ret = bus.name;
	} else if (key.field == "solo") {
		r_ret = bus.solo;
	} else if (key.field == "mute") {
		r_ret = bus.mute;
	} else if (key.field == "bypass_fx") {
		r_ret = bus.bypass;
	} else if (key.field == "volume_db") {
		r_ret = bus.volume_db;
	} else if (key.field == "send") {
		r_ret = bus.send;
	} else if (key.field == "effect") {
		if (key.effect < 0 || key.effect >= bus.effects.size()) {
			return false;
		}
		const LayoutBus::LayoutEffect &effect = bus.effects[key.effect];
		if (key.effect_field == "effect") {
			r_ret = effect.effect;
		} else if (key.effect_field == "enabled") {
			r_ret = effect.enabled;
		} else {
			return false;
		}
	} else {
		return false;
	}
	return true;
}

void AudioBusLayout::_get_property_list(List<PropertyInfo> *p_list) const {
	const uint32_t usage = PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL;
	for (int i = 0; i < buses.size(); i++) {
		const String prefix = "bus/" + itos(i);
		p_list->push_back(PropertyInfo(Variant::STRING, prefix + "/name", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::BOOL, prefix + "/solo", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::BOOL, prefix + "/mute", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::BOOL, prefix + "/bypass_fx", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::FLOAT, prefix + "/volume_db", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::STRING, prefix + "/send", PROPERTY_HINT_NONE, "", usage));
		for (int j = 0; j < buses[i].effects.size(); j++) {
			const String effect_prefix = prefix + "/effect/" + itos(j);
			p_list->push_back(PropertyInfo(Variant::OBJECT, effect_prefix + "/effect", PROPERTY_HINT_NONE, "", usage));
			p_list->push_back(PropertyInfo(Variant::BOOL, effect_prefix + "/enabled", PROPERTY_HINT_NONE, "", usage));
		}
	}
}

Ref<AudioBusLayout> AudioServer::generate_bus_layout() const {
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	layout->buses.resize(buses.size());
	for (int i = 0; i < buses.size(); i++) {
		AudioBusLayout::LayoutBus &target = layout->buses.write[i];
		const Bus *bus = buses[i];
		target.name = bus->name;
		target.send = bus->send;
		target.mute = bus->mute.load();
		target.solo = bus->solo.load();
		target.bypass = bus->bypass.load();
		target.volume_db = bus->volume_db.load();
		// The effect resources are shared, not copied.
		for (const Bus::Effect &effect : bus->effects) {
			AudioBusLayout::LayoutBus::LayoutEffect entry;
			entry.effect = effect.effect;
			entry.enabled = effect.enabled;
			target.effects.push_back(entry);
		}
	}
	return layout;
}

void AudioServer::set_bus_layout(const Ref<AudioBusLayout> &p_bus_layout) {
	ERR_FAIL_COND(p_bus_layout.is_null() || p_bus_layout->buses.is_empty());

	// Held to the end, hooks included: a mix step sees the old buses or the new, never a mixture.
	lock();
	for (Bus *bus : buses) {
		_free_bus(bus);
	}
	const int count = p_bus_layout->buses.size();
	buses.resize(count);
	bus_by_name.clear();
	AudioDriver *driver = AudioDriver::get_singleton();
	if (driver) {
		driver->sync_bus_count(count);
	}
	for (int i = 0; i < count; i++) {
		const AudioBusLayout::LayoutBus &source = p_bus_layout->buses[i];
		Bus *bus = _create_bus(i == 0 ? StringName("Master") : source.name);
		if (i > 0) {
			bus->send = source.send;
			if (driver) {
				driver->sync_bus_send(i, bus->send);
			}
		}
		bus->solo.store(source.solo);
		bus->mute.store(source.mute);
		bus->bypass.store(source.bypass);
		bus->volume_db.store(source.volume_db);
		if (driver) {
			driver->sync_bus_solo(i, source.solo);
			driver->sync_bus_mute(i, source.mute);
			driver->sync_bus_volume_db(i, source.volume_db);
		}
		for (const AudioBusLayout::LayoutBus::LayoutEffect &entry : source.effects) {
			if (entry.effect.is_null()) {
				continue;
			}
			Bus::Effect slot;
			slot.effect = entry.effect;
			slot.enabled = entry.enabled;
			bus->effects.push_back(slot);
		}
		bus_by_name[bus->name] = bus;
		buses.write[i] = bus;
		_update_bus_effects(i);
	}
	set_edited(false);
	unlock();
}

void AudioServer::load_default_bus_layout() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	const String path = ps->get_setting_with_override("audio/buses/default_bus_layout");
	if (!ResourceLoader::exists(path)) {
		return;
	}
	// Another resource type at the path is skipped without a message.
	const Ref<AudioBusLayout> layout = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
	if (layout.is_valid()) {
		set_bus_layout(layout);
	}
}
