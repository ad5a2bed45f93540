// The text project file: writing sections of key-value lines, reading them back into the
// registry, the format version check and the upgrades of older files.
#include "core/config/project_settings.h"

#include "core/io/file_access.h"
#include "core/io/temp_file_save.h"
#include "core/string/string_builder.h"
#include "core/string/vformat.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"

Error ProjectSettings::_save_settings_text(const String &p_file, const RBMap<String, List<String>> &p_props, const HashMap<String, Variant> &p_custom, const String &p_custom_features) {
	// Written beside the target and renamed over it when whole, so a failed save keeps the old file.
	const String temp_path = p_file + ".tmp";
	Error err;
	Ref<FileAccess> file = FileAccess::open(temp_path, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(file.is_null(), err, vformat("Couldn't save project.quarn - %s.", p_file));

	StringBuilder text;
	text.append("; Engine configuration file.\n");
	text.append("; It's best edited using the editor UI and not directly,\n");
	text.append("; since the parameters that go here are not all obvious.\n");
	text.append(";\n");
	text.append("; Format:\n");
	text.append(";   [section] ; section goes between []\n");
	text.append(";   param=value ; assign values to parameters\n");
	text.append("\n");
	text.append("config_version=" + itos(CONFIG_VERSION) + "\n");
	if (!p_custom_features.is_empty()) {
		text.append("custom_features=\"" + p_custom_features + "\"\n");
	}
	text.append("\n");

	bool first = true;
	for (const KeyValue<String, List<String>> &section : p_props) {
		if (first) {
			first = false;
		} else {
			text.append("\n");
		}
		if (!section.key.is_empty()) {
			text.append("[" + section.key + "]\n\n");
		}
		for (const String &key : section.value) {
			const String name = section.key.is_empty() ? key : section.key + "/" + key;
			const Variant *custom = p_custom.getptr(name);
			const Variant value = custom ? *custom : get(name);
			String value_text;
			VariantWriter::write_to_string(value, value_text);
			text.append(key.property_name_encode() + "=" + value_text + "\n");
		}
	}

	file->store_string(text.as_string());
	return finish_temp_file_save(file, temp_path, p_file, OK);
}

Error ProjectSettings::_load_settings_text(const String &p_path) {
	Error err;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::READ, &err);
	if (file.is_null()) {
		// Silent: callers take a missing file as an absent one.
		return ERR_FILE_NOT_FOUND;
	}

	VariantParser::StreamFile stream;
	stream.file = file;

	String assign;
	Variant value;
	VariantParser::Tag next_tag;
	int lines = 0;
	String error_text;
	String section;
	// 64 bits: a huge version must not wrap around into an accepted one.
	int64_t config_version = 0;

	while (true) {
		// Emptied each round: an empty tag name tells a header from a key-value line.
		assign = String();
		value = Variant();
		next_tag.name = String();
		next_tag.fields.clear();

		err = VariantParser::parse_tag_assign_eof(&stream, lines, error_text, next_tag, assign, value, nullptr, true);
		if (err == ERR_FILE_EOF) {
			break;
		}
		if (err != OK) {
			ERR_PRINT(vformat("Error parsing '%s' at line %d: %s File might be corrupted.", p_path, lines, error_text));
			return err;
		}

		if (!assign.is_empty()) {
			if (section.is_empty() && assign == "config_version") {
				config_version = value;
				ERR_FAIL_COND_V_MSG(config_version > CONFIG_VERSION, ERR_FILE_CANT_OPEN, vformat("Can't open project at '%s', its `config_version` (%d) is from a more recent and incompatible version of the engine. Expected config version: %d.", p_path, config_version, CONFIG_VERSION));
			} else if (section.is_empty()) {
				set(assign, value);
			} else {
				set(section + "/" + assign, value);
			}
		} else if (!next_tag.name.is_empty()) {
			section = next_tag.name;
		}
	}

	// Below 0 means as old as a file without a version.
	_convert_to_last_version(int(MAX(config_version, int64_t(0))));
	// The project's own file, even when an override file was read: saving compares against it.
	last_save_time = FileAccess::get_modified_time(get_resource_path().path_join("project.quarn"));
	return OK;
}

void ProjectSettings::_convert_to_last_version(int p_from_version) {
	MutexLock lock(mutex);
	if (p_from_version <= 3) {
		// Input actions were plain event arrays; they became a dictionary with a dead zone.
		for (KeyValue<StringName, SettingRecord> &E : props) {
			if (!String(E.key).begins_with("input/") || E.value.value.get_type() != Variant::ARRAY) {
				continue;
			}
			Dictionary action;
			action["deadzone"] = Variant(0.5);
			action["events"] = E.value.value;
			E.value.value = action;
		}
	} else if (p_from_version <= 6) {
		const StringName fullsize = "application/boot_splash/fullsize";
		if (props.has(fullsize)) {
			const bool was_fullsize = props[fullsize].value;
			set("application/boot_splash/stretch_mode", was_fullsize ? 1 : 0);
			set(fullsize, Variant());
		}
	}
}
