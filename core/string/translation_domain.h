// TranslationDomain: a named group of catalogues that translates for the current locale, with pseudolocalization.
#pragma once

#include "core/object/ref_counted.h"
#include "core/string/translation.h"
#include "core/templates/hash_set.h"

typedef HashSet<Ref<Translation>, Translation::RefHasher> TranslationSet;

// The catalogues as scripts see them: an array typed to objects of class "Translation".
Array translation_set_to_array(const TranslationSet &p_translations);

// Picks, per message, the catalogue whose locale best matches the wanted one, falls back to the
// server's fallback locale and then to the message itself:
//
//     Ref<TranslationDomain> domain;
//     domain.instantiate();
//     domain->add_translation(german);
//     domain->translate("Hello"); // "Hallo" while the server's locale is a German one
//
// No lock of its own: catalogues and settings are changed by start-up and the editor, not while
// other threads translate.
class TranslationDomain : public RefCounted {
	QNCLASS(TranslationDomain, RefCounted);

	struct PseudolocalizationConfig {
		bool enabled = false;
		bool accents_enabled = true;
		bool double_vowels_enabled = false;
		bool fake_bidi_enabled = false;
		bool override_enabled = false;
		bool skip_placeholders_enabled = true;
		float expansion_ratio = 0.0;
		String prefix = "[";
		String suffix = "]";
	};

	bool enabled = true;
	String locale_override;
	TranslationSet translations;
	PseudolocalizationConfig pseudolocalization;

	String _get_override_string(const String &p_message) const;
	String _double_vowels(const String &p_message) const;
	String _replace_with_accented_string(const String &p_message) const;
	String _wrap_with_fakebidi_characters(const String &p_message) const;
	String _add_padding(const String &p_message, int p_length) const;
	// The accent table's text for an ASCII letter; null for any other character.
	const char32_t *_get_accented_version(char32_t p_character) const;
	// "%s", "%c", "%d", "%o", "%x", "%X" or "%f" starting at p_index.
	bool _is_placeholder(const String &p_message, int p_index) const;
	// When placeholders are kept and one starts at r_index: copies it to r_out, moves r_index to
	// its last character and returns true.
	bool _copy_placeholder(const String &p_message, int &r_index, String &r_out) const;

	// The effective locale: the override, or the server's locale.
	String _get_locale() const;

	Array _get_translations_bind() const;
	Array _find_translations_bind(const String &p_locale, bool p_exact) const;

protected:
	static void _bind_methods();

public:
	// The best translation among the catalogues for one locale; empty when none knows the message.
	StringName get_message_from_translations(const String &p_locale, const StringName &p_message, const StringName &p_context) const;
	StringName get_message_from_translations(const String &p_locale, const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const;
	Ref<Translation> get_translation_object(const String &p_locale) const;
	TranslationSet find_translations(const String &p_locale, bool p_exact) const;
	bool has_translation_for_locale(const String &p_locale, bool p_exact) const;

	void add_translation(const Ref<Translation> &p_translation);
	void remove_translation(const Ref<Translation> &p_translation);
	bool has_translation(const Ref<Translation> &p_translation) const { return translations.has(p_translation); }
	void clear();
	TranslationSet get_translations() const { return translations; }
	// The distinct locales of the catalogues, in the order they first occur.
	Vector<String> get_loaded_locales() const;

	StringName translate(const StringName &p_message, const StringName &p_context) const;
	StringName translate_plural(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const;

	String get_locale_override() const { return locale_override; }
	// Empty clears the override; anything else is stored in standard form without defaults.
	void set_locale_override(const String &p_locale);

	bool is_enabled() const { return enabled; }
	void set_enabled(bool p_enabled) { enabled = p_enabled; }

	bool is_pseudolocalization_enabled() const { return pseudolocalization.enabled; }
	void set_pseudolocalization_enabled(bool p_enabled) { pseudolocalization.enabled = p_enabled; }
	bool is_pseudolocalization_accents_enabled() const { return pseudolocalization.accents_enabled; }
	void set_pseudolocalization_accents_enabled(bool p_enabled) { pseudolocalization.accents_enabled = p_enabled; }
	bool is_pseudolocalization_double_vowels_enabled() const { return pseudolocalization.double_vowels_enabled; }
	void set_pseudolocalization_double_vowels_enabled(bool p_enabled) { pseudolocalization.double_vowels_enabled = p_enabled; }
	bool is_pseudolocalization_fake_bidi_enabled() const { return pseudolocalization.fake_bidi_enabled; }
	void set_pseudolocalization_fake_bidi_enabled(bool p_enabled) { pseudolocalization.fake_bidi_enabled = p_enabled; }
	bool is_pseudolocalization_override_enabled() const { return pseudolocalization.override_enabled; }
	void set_pseudolocalization_override_enabled(bool p_enabled) { pseudolocalization.override_enabled = p_enabled; }
	bool is_pseudolocalization_skip_placeholders_enabled() const { return pseudolocalization.skip_placeholders_enabled; }
	void set_pseudolocalization_skip_placeholders_enabled(bool p_enabled) { pseudolocalization.skip_placeholders_enabled = p_enabled; }
	float get_pseudolocalization_expansion_ratio() const { return pseudolocalization.expansion_ratio; }
	void set_pseudolocalization_expansion_ratio(float p_ratio) { pseudolocalization.expansion_ratio = p_ratio; }
	String get_pseudolocalization_prefix() const { return pseudolocalization.prefix; }
	void set_pseudolocalization_prefix(const String &p_prefix) { pseudolocalization.prefix = p_prefix; }
	String get_pseudolocalization_suffix() const { return pseudolocalization.suffix; }
	void set_pseudolocalization_suffix(const String &p_suffix) { pseudolocalization.suffix = p_suffix; }

	// Distorts a message as configured; does not look at the enabled switches.
	StringName pseudolocalize(const StringName &p_message) const;

	TranslationDomain() {}
};
