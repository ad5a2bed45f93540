// ProjectSettings: the settings table, reading and writing values, feature-tag overrides,
// definitions with defaults, order numbers and flags.
#include "core/config/project_settings.h"

#include "core/os/os.h"
#include "core/string/vformat.h"

Variant ProjectSettings::CachedSetting::get(const StringName &p_name) {
	MutexLock lock(mutex);
	ProjectSettings *settings = ProjectSettings::get_singleton();
	ERR_FAIL_NULL_V(settings, Variant());
	const uint32_t current = settings->get_settings_version();
	if (current != version) {
		version = current;
		value = settings->get_setting_with_override(p_name);
	}
	return value;
}

void ProjectSettings::_raise_version() {
	// Writers hold the registry lock, so the two steps cannot interleave with another writer.
	if (settings_version.fetch_add(1, std::memory_order_acq_rel) + 1 == 0) {
		settings_version.fetch_add(1, std::memory_order_acq_rel);
	}
}

bool ProjectSettings::_set(const StringName &p_name, const Variant &p_value) {
	MutexLock lock(mutex);

	if (p_value.get_type() == Variant::NIL) {
		props.erase(p_name);
		_route_erased_setting(p_name);
		_raise_version();
		_queue_changed(p_name);
		return true;
	}

	if (const SettingRecord *existing = props.getptr(p_name)) {
		if (existing->value == p_value) {
			return true;
		}
	}

	if (p_name == custom_features_name) {
		const Vector<String> features = String(p_value).split(",", true);
		for (const String &feature : features) {
			custom_features.insert(feature);
		}
		_raise_version();
		_queue_changed(p_name);
		return true;
	}

	const String name = p_name;
	if (name.find_char('.') != -1) {
		const Vector<String> parts = name.split(".", true);
		LocalVector<FeatureOverride> &overrides = feature_overrides[StringName(parts[0])];
		for (int i = 1; i < parts.size(); i++) {
			overrides.push_back({ StringName(parts[i].strip_edges()), p_name });
		}
	}

	if (SettingRecord *record = props.getptr(p_name)) {
		record->value = p_value;
	} else {
		SettingRecord new_record;
		new_record.order = next_order++;
		new_record.value = p_value;
		props.insert(p_name, new_record);
	}

	_route_setting(name, p_value);
	_raise_version();
	_queue_changed(p_name);
	return true;
}

bool ProjectSettings::_get(const StringName &p_name, Variant &r_ret) const {
	MutexLock lock(mutex);
	const SettingRecord *record = props.getptr(p_name);
	if (!record) {
		return false;
	}
	r_ret = record->value;
	return true;
}

void ProjectSettings::set_setting(const String &p_name, const Variant &p_value) {
	// Through the generic setter, so scripts and extensions see the same path as the editor.
	set(p_name, p_value);
}

Variant ProjectSettings::get_setting(const String &p_name, const Variant &p_default) const {
	MutexLock lock(mutex);
	if (!has_setting(p_name)) {
		return p_default;
	}
	return get(p_name);
}

bool ProjectSettings::has_setting(const String &p_name) const {
	MutexLock lock(mutex);
	return props.has(p_name);
}

void ProjectSettings::clear(const String &p_name) {
	MutexLock lock(mutex);
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props.erase(p_name);
	// A cached read must not keep serving a value that is gone.
	_raise_version();
}

template <typename Matcher>
const ProjectSettings::SettingRecord *ProjectSettings::_find_override(const StringName &p_name, Matcher p_matches) const {
	const LocalVector<FeatureOverride> *overrides = feature_overrides.getptr(p_name);
	if (!overrides) {
		return nullptr;
	}
	// Insertion order decides: the override stored first wins, whatever the tags.
	for (const FeatureOverride &override : *overrides) {
		if (!p_matches(override.feature)) {
			continue;
		}
		// Pairs are never removed; one whose setting was erased is skipped.
		if (const SettingRecord *record = props.getptr(override.setting)) {
			return record;
		}
	}
	return nullptr;
}

Variant ProjectSettings::get_setting_with_override(const StringName &p_name) const {
	MutexLock lock(mutex);
	const SettingRecord *record = _find_override(p_name, [this](const StringName &p_feature) {
		OS *os = OS::get_singleton();
		// Without an OS only the custom features of this run can be answered.
		return os ? os->has_feature(p_feature) : has_custom_feature(p_feature);
	});
	if (!record) {
		record = props.getptr(p_name);
	}
	if (!record) {
		WARN_PRINT(vformat("Property not found: '%s'.", String(p_name)));
		return Variant();
	}
	return record->value;
}

Variant ProjectSettings::get_setting_with_override_and_custom_features(const StringName &p_name, const Vector<String> &p_features) const {
	MutexLock lock(mutex);
	const SettingRecord *record = _find_override(p_name, [&p_features](const StringName &p_feature) {
		return p_features.has(String(p_feature).to_lower());
	});
	if (!record) {
		record = props.getptr(p_name);
	}
	if (!record) {
		WARN_PRINT(String("Property not found: ") + String(p_name));
		return Variant();
	}
	return record->value;
}

Variant ProjectSettings::_GLOBAL_DEF(const String &p_name, const Variant &p_default, bool p_restart_if_changed, bool p_ignore_value_in_docs, bool p_basic, bool p_internal) {
	if (!has_setting(p_name)) {
		set_setting(p_name, p_default);
	}
	const Variant value = get_setting_with_override(p_name);
	set_initial_value(p_name, p_default);
	set_builtin_order(p_name);
	set_as_basic(p_name, p_basic);
	set_restart_if_changed(p_name, p_restart_if_changed);
	set_ignore_value_in_docs(p_name, p_ignore_value_in_docs);
	set_as_internal(p_name, p_internal);
	return value;
}

Variant ProjectSettings::_GLOBAL_DEF(const PropertyInfo &p_info, const Variant &p_default, bool p_restart_if_changed, bool p_ignore_value_in_docs, bool p_basic, bool p_internal) {
	const Variant value = _GLOBAL_DEF(p_info.name, p_default, p_restart_if_changed, p_ignore_value_in_docs, p_basic, p_internal);
	set_custom_property_info(p_info);
	return value;
}

void ProjectSettings::set_custom_property_info(const PropertyInfo &p_info) {
	MutexLock lock(mutex);
	const StringName prop_name = p_info.name;
	ERR_FAIL_COND(!props.has(prop_name));
	custom_prop_info[prop_name] = p_info;
}

#define ERR_FAIL_NO_SETTING() ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name))
#define ERR_FAIL_NO_SETTING_V(m_retval) ERR_FAIL_COND_V_MSG(!props.has(p_name), m_retval, vformat("Request for nonexistent project setting: '%s'.", p_name))

void ProjectSettings::set_initial_value(const String &p_name, const Variant &p_value) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	props[p_name].initial_value = p_value.duplicate(false);
}

void ProjectSettings::set_builtin_order(const String &p_name) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	SettingRecord &record = props[p_name];
	if (record.order >= CUSTOM_ORDER_BASE) {
		record.order = next_builtin_order++;
	}
}

int ProjectSettings::get_order(const String &p_name) const {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING_V(-1);
	return props.getptr(p_name)->order;
}

void ProjectSettings::set_order(const String &p_name, int p_order) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	props[p_name].order = p_order;
}

bool ProjectSettings::is_builtin_setting(const String &p_name) const {
	MutexLock lock(mutex);
	// A missing setting answers true, so that callers leave it alone.
	ERR_FAIL_NO_SETTING_V(true);
	return props.getptr(p_name)->order < CUSTOM_ORDER_BASE;
}

void ProjectSettings::set_as_basic(const String &p_name, bool p_basic) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	props[p_name].basic = p_basic;
}

void ProjectSettings::set_as_internal(const String &p_name, bool p_internal) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	props[p_name].internal = p_internal;
}

void ProjectSettings::set_restart_if_changed(const String &p_name, bool p_restart_if_changed) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	props[p_name].restart_if_changed = p_restart_if_changed;
}

void ProjectSettings::set_ignore_value_in_docs(const String &p_name, bool p_ignore_value_in_docs) {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING();
	props[p_name].ignore_value_in_docs = p_ignore_value_in_docs;
}

bool ProjectSettings::get_ignore_value_in_docs(const String &p_name) const {
	MutexLock lock(mutex);
	ERR_FAIL_NO_SETTING_V(false);
	return props.getptr(p_name)->ignore_value_in_docs;
}

#undef ERR_FAIL_NO_SETTING
#undef ERR_FAIL_NO_SETTING_V

bool ProjectSettings::has_custom_feature(const String &p_feature) const {
	MutexLock lock(mutex);
	return custom_features.has(p_feature);
}
