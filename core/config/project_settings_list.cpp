// ProjectSettings as an object: the property list the inspector, the settings dialog and scripts
// see, and reverting a setting to its default.
#include "core/config/project_settings.h"

#include "core/templates/rb_set.h"

namespace {

struct PropertySortEntry {
	String name;
	Variant::Type type = Variant::NIL;
	int32_t order = 0;
	uint32_t flags = 0;

	bool operator<(const PropertySortEntry &p_other) const {
		if (order != p_other.order) {
			return order < p_other.order;
		}
		return name < p_other.name;
	}
};

PropertyInfo plain_info(const PropertySortEntry &p_entry) {
	return PropertyInfo(p_entry.type, p_entry.name, PROPERTY_HINT_NONE, "", p_entry.flags);
}

} // namespace

void ProjectSettings::_get_property_list(List<PropertyInfo> *p_list) const {
	MutexLock lock(mutex);
	const String override_prefix = EDITOR_SETTING_OVERRIDE_PREFIX;

	RBSet<PropertySortEntry> sorted;
	HashMap<String, List<PropertySortEntry>> overrides;
	for (const KeyValue<StringName, SettingRecord> &E : props) {
		PropertySortEntry entry;
		entry.name = E.key;
		entry.order = E.value.order;
		entry.type = E.value.value.get_type();
		if (E.value.internal) {
			entry.flags = PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL;
		} else {
			entry.flags = PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR;
			for (const String &prefix : hidden_prefixes) {
				if (entry.name.begins_with(prefix)) {
					entry.flags = PROPERTY_USAGE_STORAGE;
					break;
				}
			}
		}
		if (E.value.basic) {
			entry.flags |= PROPERTY_USAGE_EDITOR_BASIC_SETTING;
		}
		if (E.value.restart_if_changed) {
			entry.flags |= PROPERTY_USAGE_RESTART_IF_CHANGED;
		}

		// "base.tag" overrides "base" when "base" is a setting: listed right after it.
		const int dot = entry.name.rfind_char('.');
		if (dot != -1 && props.has(StringName(entry.name.substr(0, dot)))) {
			overrides[entry.name.substr(0, dot)].push_back(entry);
		} else {
			sorted.insert(entry);
		}
	}

	for (const PropertySortEntry &entry : sorted) {
		const PropertyInfo *custom = custom_prop_info.getptr(StringName(entry.name));
		if (custom) {
			PropertyInfo info = *custom;
			info.name = entry.name;
			info.usage = entry.flags;
			p_list->push_back(info);
		} else if (!entry.name.begins_with(override_prefix)) {
			p_list->push_back(plain_info(entry));
		} else {
			PropertyInfo info = plain_info(entry);
			const PropertyInfo *editor_info = editor_setting_infos.getptr(entry.name.substr(override_prefix.length()));
			if (editor_info) {
				info.hint = editor_info->hint;
				info.hint_string = editor_info->hint_string;
				info.usage = editor_info->usage;
			}
			p_list->push_back(info);
		}

		const List<PropertySortEntry> *tagged = overrides.getptr(entry.name);
		if (!tagged) {
			continue;
		}
		for (const PropertySortEntry &override_entry : *tagged) {
			const PropertyInfo *own = custom_prop_info.getptr(StringName(override_entry.name));
			PropertyInfo info;
			if (own) {
				info = *own;
			} else if (custom) {
				// An override shows with its base's hint.
				info = *custom;
			} else {
				info = plain_info(override_entry);
			}
			info.name = override_entry.name;
			info.usage = override_entry.flags;
			p_list->push_back(info);
		}
	}
}

bool ProjectSettings::_property_can_revert(const StringName &p_name) const {
	return props.has(p_name) && !String(p_name).begins_with(EDITOR_SETTING_OVERRIDE_PREFIX);
}

bool ProjectSettings::_property_get_revert(const StringName &p_name, Variant &r_property) const {
	const SettingRecord *record = props.getptr(p_name);
	if (!record) {
		return false;
	}
	r_property = record->initial_value.duplicate(false);
	return true;
}
