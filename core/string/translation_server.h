// TranslationServer: the engine-wide translator: current and fallback locales, translation domains and locale knowledge.
#pragma once

#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/string/translation_domain.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"

// One instance, made by start-up; translation requests without a domain go to the main domain:
//
//     TranslationServer *ts = TranslationServer::get_singleton();
//     ts->set_locale("de_AT");
//     ts->translate("Hello");                    // from the best German catalogue of the main domain
//     ts->standardize_locale("sr@latin");        // "sr_Latn"
//     ts->compare_locales("en_US", "en_GB");     // 4
//
// No lock guards the locales and domains: they are changed by start-up and the editor. The score
// cache is written during look-ups from any thread, so it has its own mutex.
class TranslationServer : public Object {
	QNCLASS(TranslationServer, Object);

public:
	// A locale split into its four parts; an empty part is absent.
	struct Locale {
		String language;
		String script;
		String country;
		String variant;

		bool operator==(const Locale &p_other) const;
		// Joins the non-empty parts with "_" in the order language, script, country, variant.
		operator String() const;

		// Parses any of the accepted spellings ('pt-BR', 'sr@latin', 'ca_ES@valencia', "C"); p_add_defaults
		// fills in the script a language implies and then the country that script implies.
		Locale(const TranslationServer &p_server, const String &p_locale, bool p_add_defaults);
	};

	// A language's script, the country it implies (may be empty) and the countries that use that script.
	struct LocaleScriptInfo {
		String language;
		String script;
		String default_country;
		HashSet<String> supported_countries;
	};

private:
	static HashMap<String, String> language_map;
	static HashMap<String, String> script_map;
	static HashMap<String, String> locale_rename_map;
	static HashMap<String, String> country_name_map;
	static HashMap<String, String> country_rename_map;
	static HashMap<String, String> variant_map;
	static HashMap<String, String> plural_rules_map;
	static HashMap<String, int> num_system_map;
	static HashMap<String, HashSet<String>> language_script_map;
	static Vector<LocaleScriptInfo> locale_script_info;

	static inline TranslationServer *singleton = nullptr;

	String locale = "en";
	String fallback;

	Ref<TranslationDomain> main_domain;
	Ref<TranslationDomain> editor_domain;
	Ref<TranslationDomain> property_domain;
	Ref<TranslationDomain> doc_domain;
	HashMap<StringName, Ref<TranslationDomain>> custom_domains;

	// Scores keyed "a|b". Translation lookups may run on several threads, so the cache is guarded.
	mutable HashMap<String, int> locale_compare_cache;
	mutable BinaryMutex locale_compare_mutex;

	// Reloads translation-remapped resources and tells the main loop the translation changed.
	void _translation_changed();

	String _standardize_locale_bind_compat_98972(const String &p_locale) const { return standardize_locale(p_locale, false); }
	Array _get_translations_bind() const;
	Array _find_translations_bind(const String &p_locale, bool p_exact) const;

protected:
	static void _bind_methods();

public:
	static TranslationServer *get_singleton() { return singleton; }

	// --- Locales in use ---

	// Stores the standard form; an empty text is refused. A change reloads remaps and notifies.
	void set_locale(const String &p_locale);
	String get_locale() const { return locale; }
	// Stored as given.
	void set_fallback_locale(const String &p_locale) { fallback = p_locale; }
	String get_fallback_locale() const { return fallback; }
	// The locale the editor and text servers use for their own texts.
	String get_tool_locale();

	// Declares the internationalization settings and applies them.
	void setup();
	// Replaces a domain's catalogues with those the project lists.
	void load_project_translations(Ref<TranslationDomain> p_domain);

	// --- Translation through the main domain ---

	StringName translate(const StringName &p_message, const StringName &p_context = StringName()) const;
	StringName translate_plural(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context = StringName()) const;
	void add_translation(const Ref<Translation> &p_translation);
	void remove_translation(const Ref<Translation> &p_translation);
	Ref<Translation> get_translation_object(const String &p_locale);
	TranslationSet get_translations() const;
	TranslationSet find_translations(const String &p_locale, bool p_exact) const;
	bool has_translation_for_locale(const String &p_locale, bool p_exact) const;
	bool has_translation(const Ref<Translation> &p_translation) const;
	// Removes every catalogue of the main domain.
	void clear();
	Vector<String> get_loaded_locales() const;

	// --- Domains ---

	// The empty name is the main domain.
	bool has_domain(const StringName &p_domain) const;
	Ref<TranslationDomain> get_or_add_domain(const StringName &p_domain);
	// The main domain cannot be removed.
	void remove_domain(const StringName &p_domain);
	Ref<TranslationDomain> get_editor_domain() const { return editor_domain; }
	Ref<TranslationDomain> get_property_domain() const { return property_domain; }
	Ref<TranslationDomain> get_doc_domain() const { return doc_domain; }

	// --- Pseudolocalization of the main domain ---

	bool is_pseudolocalization_enabled() const;
	void set_pseudolocalization_enabled(bool p_enabled);
	// Reads the pseudolocalization settings again, all but the on switch.
	void reload_pseudolocalization();
	StringName pseudolocalize(const StringName &p_message) const;

	void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;

	// --- Locale knowledge ---

	// Fills the class-wide tables from the constant lists; called by the constructor.
	static void init_locale_info();

	String standardize_locale(const String &p_locale, bool p_add_defaults = false) const;
	// How well two locales match: 10 for the same locale, 0 for different languages, 2 to 7 in between.
	int compare_locales(const String &p_locale_a, const String &p_locale_b) const;

	String get_locale_name(const String &p_locale) const;
	// Each returns the code itself when it has no name (codes match exactly, case included).
	String get_language_name(const String &p_language) const;
	String get_script_name(const String &p_script) const;
	String get_country_name(const String &p_country) const;
	Vector<String> get_all_languages() const;
	Vector<String> get_all_scripts() const;
	Vector<String> get_all_countries() const;

	// The plural-forms rule text for a locale, or the empty text when none is known.
	String get_plural_rules(const String &p_locale) const;
	bool is_script_suppored_by_locale(const String &p_locale, const String &p_script) const;

	// Writes a number's ASCII digits, "." and "," in the locale's native digits; unknown locales are a no-op.
	String format_number(const String &p_string, const String &p_locale) const;
	// Reads native digits back to ASCII ("," is never produced).
	String parse_number(const String &p_string, const String &p_locale) const;
	String get_percent_sign(const String &p_locale) const;

	TranslationServer();
	~TranslationServer() override;
};
