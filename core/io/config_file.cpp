// ConfigFile: the in-memory sections and their sectioned text form, in both directions.
#include "core/io/config_file.h"

#include "core/error/error_macros.h"
#include "core/io/temp_file_save.h"
#include "core/string/string_builder.h"
#include "core/string/vformat.h"

void ConfigFile::set_value(const String &p_section, const String &p_key, const Variant &p_value) {
	if (p_value.get_type() == Variant::NIL) {
		HashMap<String, Variant> *section = values.getptr(p_section);
		if (!section) {
			return;
		}
		section->erase(p_key);
		if (section->is_empty()) {
			values.erase(p_section);
		}
		return;
	}
	HashMap<String, Variant> *section = values.getptr(p_section);
	if (!section) {
		// The section-less keys are written first, without a header.
		values.insert(p_section, HashMap<String, Variant>(), p_section.is_empty());
		section = values.getptr(p_section);
		ERR_FAIL_NULL(section);
	}
	(*section)[p_key] = p_value;
}

Variant ConfigFile::get_value(const String &p_section, const String &p_key, const Variant &p_default) const {
	const HashMap<String, Variant> *section = values.getptr(p_section);
	if (section) {
		const Variant *value = section->getptr(p_key);
		if (value) {
			return *value;
		}
	}
	ERR_FAIL_COND_V_MSG(p_default.get_type() == Variant::NIL, Variant(), vformat("Couldn't find the given section \"%s\" and key \"%s\", and no default was given.", p_section, p_key));
	return p_default;
}

bool ConfigFile::has_section(const String &p_section) const {
	return values.has(p_section);
}

bool ConfigFile::has_section_key(const String &p_section, const String &p_key) const {
	const HashMap<String, Variant> *section = values.getptr(p_section);
	return section && section->has(p_key);
}

Vector<String> ConfigFile::get_sections() const {
	Vector<String> sections;
	sections.resize(values.size());
	int i = 0;
	for (const KeyValue<String, HashMap<String, Variant>> &E : values) {
		sections.write[i++] = E.key;
	}
	return sections;
}

Vector<String> ConfigFile::get_section_keys(const String &p_section) const {
	Vector<String> keys;
	ERR_FAIL_COND_V_MSG(!values.has(p_section), keys, vformat("Cannot get keys from nonexistent section \"%s\".", p_section));
	const HashMap<String, Variant> &section = values.get(p_section);
	keys.resize(section.size());
	int i = 0;
	for (const KeyValue<String, Variant> &E : section) {
		keys.write[i++] = E.key;
	}
	return keys;
}

void ConfigFile::erase_section(const String &p_section) {
	ERR_FAIL_COND_MSG(!values.has(p_section), vformat("Cannot erase nonexistent section \"%s\".", p_section));
	values.erase(p_section);
}

void ConfigFile::erase_section_key(const String &p_section, const String &p_key) {
	ERR_FAIL_COND_MSG(!values.has(p_section), vformat("Cannot erase key \"%s\" from nonexistent section \"%s\".", p_key, p_section));
	ERR_FAIL_COND_MSG(!values[p_section].has(p_key), vformat("Cannot erase nonexistent key \"%s\" from section \"%s\".", p_key, p_section));
	values[p_section].erase(p_key);
	if (values[p_section].is_empty()) {
		values.erase(p_section);
	}
}

void ConfigFile::clear() {
	values.clear();
}

String ConfigFile::encode_to_text() const {
	StringBuilder sb;
	bool first = true;
	for (const KeyValue<String, HashMap<String, Variant>> &E : values) {
		if (first) {
			first = false;
		} else {
			sb.append("\n");
		}
		if (!E.key.is_empty()) {
			sb.append("[" + E.key + "]\n\n");
		}
		for (const KeyValue<String, Variant> &F : E.value) {
			String vstr;
			VariantWriter::write_to_string(F.value, vstr);
			sb.append(F.key.property_name_encode() + "=" + vstr + "\n");
		}
	}
	return sb.as_string();
}

Error ConfigFile::_internal_save(Ref<FileAccess> p_file) {
	bool written = true;
	bool first = true;
	for (const KeyValue<String, HashMap<String, Variant>> &E : values) {
		if (first) {
			first = false;
		} else {
			written &= p_file->store_string("\n");
		}
		if (!E.key.is_empty()) {
			// An escaped "]" cannot close the header early when the file is read back.
			written &= p_file->store_string("[" + E.key.replace("]", "\\]") + "]\n\n");
		}
		for (const KeyValue<String, Variant> &F : E.value) {
			String vstr;
			VariantWriter::write_to_string(F.value, vstr);
			written &= p_file->store_string(F.key.property_name_encode() + "=" + vstr + "\n");
		}
	}
	return written ? OK : ERR_FILE_CANT_WRITE;
}

Error ConfigFile::save(const String &p_path) {
	const String temp_path = p_path + ".tmp";
	Error err;
	Ref<FileAccess> file = FileAccess::open(temp_path, FileAccess::WRITE, &err);
	if (file.is_null()) {
		return err != OK ? err : ERR_FILE_CANT_OPEN;
	}
	return finish_temp_file_save(file, temp_path, p_path, _internal_save(file));
}

Error ConfigFile::load(const String &p_path) {
	Error err;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::READ, &err);
	if (file.is_null()) {
		return err;
	}
	return _internal_load(p_path, file);
}

Error ConfigFile::_internal_load(const String &p_path, Ref<FileAccess> p_file) {
	VariantParser::StreamFile stream;
	stream.file = p_file;
	return _parse(p_path, &stream);
}

Error ConfigFile::parse(const String &p_data) {
	VariantParser::StreamString stream;
	stream.text = p_data;
	return _parse("<string>", &stream);
}

Error ConfigFile::_parse(const String &p_path, VariantParser::Stream *p_stream) {
	String assign;
	Variant value;
	VariantParser::Tag next_tag;
	int lines = 0;
	String error_text;
	String section;
	while (true) {
		// An emptied tag name tells a header from a key-value line whose key is empty.
		next_tag.name = String();
		next_tag.fields.clear();
		value = Variant();
		const Error err = VariantParser::parse_tag_assign_eof(p_stream, lines, error_text, next_tag, assign, value, nullptr, true);
		if (err == ERR_FILE_EOF) {
			return OK;
		}
		if (err != OK) {
			ERR_PRINT(vformat("ConfigFile parse error at %s:%d: %s.", p_path, lines, error_text));
			return err;
		}
		if (!assign.is_empty()) {
			set_value(section, assign, value);
		} else if (!next_tag.name.is_empty()) {
			// The writer escapes "]" inside a section name so that it cannot close the header early.
			const String name = next_tag.name.replace("\\]", "]");
			if (!name.is_empty()) {
				section = name;
			}
		}
	}
}
