// ConfigFile: named sections of keys with Variant values, read and written in the sectioned text form.
#pragma once

#include "core/io/file_access.h"
#include "core/object/ref_counted.h"
#include "core/templates/hash_map.h"
#include "core/variant/variant_parser.h"

// Sections and keys keep their insertion order, which is also the order of the text. Every section
// holds at least one key and no stored value is nil: storing nil erases.
//
//     Ref<ConfigFile> cfg;
//     cfg.instantiate();
//     cfg->set_value("display", "width", 1280);
//     String text = cfg->encode_to_text(); // "[display]\n\nwidth=1280\n"
//
// Callers that share one object between threads serialise their access to it.
class ConfigFile : public RefCounted {
	QNCLASS(ConfigFile, RefCounted);

	HashMap<String, HashMap<String, Variant>> values;

	// The reading loop: merges every key-value line of the stream; p_path only labels messages.
	Error _parse(const String &p_path, VariantParser::Stream *p_stream);

public:
	// Stores a value; a nil value erases the key, and the section with its last key.
	void set_value(const String &p_section, const String &p_key, const Variant &p_value);
	// The stored value, else p_default; nil with a report when there is neither.
	Variant get_value(const String &p_section, const String &p_key, const Variant &p_default = Variant()) const;

	bool has_section(const String &p_section) const;
	bool has_section_key(const String &p_section, const String &p_key) const;

	Vector<String> get_sections() const;
	Vector<String> get_section_keys(const String &p_section) const;

	void erase_section(const String &p_section);
	void erase_section_key(const String &p_section, const String &p_key);
	void clear();

	// The whole configuration in the sectioned text form.
	String encode_to_text() const;
	// Reads text and merges its entries; parse messages name the path "<string>".
	Error parse(const String &p_data);

	// Writes the text form to a file. The text goes to a temporary file beside the target that
	// replaces it only once every piece was written, so a failed save leaves the old file whole.
	Error save(const String &p_path);
	// Reads a file and merges its entries; the configuration is unchanged when it cannot be opened.
	Error load(const String &p_path);

	// Writes the text form to an open file, "]" in section names escaped; a failed write is
	// ERR_FILE_CANT_WRITE.
	Error _internal_save(Ref<FileAccess> p_file);
	// Reads an open file; p_path only labels messages.
	Error _internal_load(const String &p_path, Ref<FileAccess> p_file);
};
