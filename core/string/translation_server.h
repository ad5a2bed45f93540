// The translation server's locale knowledge: standard forms, match scores, display names, plural rules and digits.
#pragma once

#include "core/os/mutex.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"

// provisional: only the locale half of the server lives here so far; the catalogues, domains, the current
// locale and the singleton join this class (and its Object base) with the translation server proper.
//
//     TranslationServer ts;
//     ts.standardize_locale("sr@latin");        // "sr_Latn"
//     ts.compare_locales("en_US", "en_GB");     // 4
class TranslationServer {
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

	// Scores keyed "a|b". Translation lookups may run on several threads, so the cache is guarded.
	mutable HashMap<String, int> locale_compare_cache;
	mutable BinaryMutex locale_compare_mutex;

public:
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
};
