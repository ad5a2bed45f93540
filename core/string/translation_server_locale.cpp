// Locale parsing, standard forms, match scores, names, plural rules and native digits of the translation server.
#include "core/string/translation_server.h"

#include "core/error/error_macros.h"
#include "core/string/locales.h"

HashMap<String, String> TranslationServer::language_map;
HashMap<String, String> TranslationServer::script_map;
HashMap<String, String> TranslationServer::locale_rename_map;
HashMap<String, String> TranslationServer::country_name_map;
HashMap<String, String> TranslationServer::country_rename_map;
HashMap<String, String> TranslationServer::variant_map;
HashMap<String, String> TranslationServer::plural_rules_map;
HashMap<String, int> TranslationServer::num_system_map;
HashMap<String, HashSet<String>> TranslationServer::language_script_map;
Vector<TranslationServer::LocaleScriptInfo> TranslationServer::locale_script_info;

namespace {

bool is_ascii_upper_letter(char32_t p_c) {
	return p_c >= 'A' && p_c <= 'Z';
}

bool is_ascii_lower_letter(char32_t p_c) {
	return p_c >= 'a' && p_c <= 'z';
}

// "Latn": one upper-case then three lower-case ASCII letters.
bool has_script_form(const String &p_part) {
	return p_part.length() == 4 && is_ascii_upper_letter(p_part[0]) && is_ascii_lower_letter(p_part[1]) &&
			is_ascii_lower_letter(p_part[2]) && is_ascii_lower_letter(p_part[3]);
}

// "BR": two upper-case ASCII letters.
bool has_country_form(const String &p_part) {
	return p_part.length() == 2 && is_ascii_upper_letter(p_part[0]) && is_ascii_upper_letter(p_part[1]);
}

void fill_pairs(HashMap<String, String> &r_map, const locales::LocaleCodePair *p_list) {
	r_map.clear();
	for (int i = 0; p_list[i].first[0] != '\0'; i++) {
		r_map[String::utf8(p_list[i].first)] = String::utf8(p_list[i].second);
	}
}

} // namespace

// --- Locale ---

TranslationServer::Locale::Locale(const TranslationServer &p_server, const String &p_locale, bool p_add_defaults) {
	(void)p_server; // The tables are class-wide; the server is named so a locale is always read against one.
	const String univ_locale = p_locale.replace("-", "_");

	// Variants must belong to the language as written, before any rename.
	auto variant_of_language = [&](const String &p_part, String &r_variant) {
		const String lower = p_part.to_lower();
		const String *owner = variant_map.getptr(lower);
		if (owner && *owner == language) {
			r_variant = lower;
			return true;
		}
		return false;
	};

	const int at_pos = univ_locale.find_char('@');
	const String main_part = at_pos == -1 ? univ_locale : univ_locale.substr(0, at_pos);
	const Vector<String> parts = main_part.split("_", true);
	language = parts.is_empty() ? String() : parts[0];
	if (parts.size() >= 2) {
		if (has_script_form(parts[1])) {
			script = parts[1];
		} else if (has_country_form(parts[1])) {
			country = parts[1];
		}
	}
	if (parts.size() >= 3) {
		if (has_country_form(parts[2])) {
			country = parts[2];
		} else {
			variant_of_language(parts[2], variant);
		}
	}
	if (parts.size() >= 4) {
		variant_of_language(parts[3], variant);
	}

	// POSIX modifiers: "@latin", "@valencia", several joined with ";".
	if (at_pos != -1) {
		const int next_at = univ_locale.find_char('@', at_pos + 1);
		const String modifiers = univ_locale.substr(at_pos + 1, next_at == -1 ? -1 : next_at - at_pos - 1);
		const Vector<String> mods = modifiers.split(";", true);
		for (int i = 0; i < mods.size(); i++) {
			const String mod = mods[i].to_lower();
			if (mod == "cyrillic") {
				script = "Cyrl";
				break;
			} else if (mod == "latin") {
				script = "Latn";
				break;
			} else if (mod == "devanagari") {
				script = "Deva";
				break;
			}
			variant_of_language(mod, variant);
		}
	}

	if (const String *renamed = locale_rename_map.getptr(language)) {
		language = *renamed;
	}
	if (const String *renamed = country_rename_map.getptr(country)) {
		country = *renamed;
	}
	if (!script_map.has(script)) {
		script = String();
	}

	if (p_add_defaults) {
		if (script.is_empty()) {
			for (const LocaleScriptInfo &info : locale_script_info) {
				if (info.language == language && (country.is_empty() || info.supported_countries.has(country))) {
					script = info.script;
					break;
				}
			}
		}
		if (!script.is_empty() && country.is_empty()) {
			for (const LocaleScriptInfo &info : locale_script_info) {
				if (info.language == language && info.script == script) {
					country = info.default_country;
					break;
				}
			}
		}
	}
}

bool TranslationServer::Locale::operator==(const Locale &p_other) const {
	return language == p_other.language && script == p_other.script && country == p_other.country && variant == p_other.variant;
}

TranslationServer::Locale::operator String() const {
	String out = language;
	if (!script.is_empty()) {
		out = out + "_" + script;
	}
	if (!country.is_empty()) {
		out = out + "_" + country;
	}
	if (!variant.is_empty()) {
		out = out + "_" + variant;
	}
	return out;
}

// --- Tables ---

void TranslationServer::init_locale_info() {
	fill_pairs(language_map, locales::language_list);

	locale_script_info.clear();
	for (int i = 0; locales::locale_script_list[i].language[0] != '\0'; i++) {
		const locales::LocaleScriptRow &row = locales::locale_script_list[i];
		LocaleScriptInfo info;
		info.language = row.language;
		info.script = row.script;
		info.default_country = row.default_country;
		const Vector<String> countries = String(row.supported_countries).split(",", false);
		for (int j = 0; j < countries.size(); j++) {
			info.supported_countries.insert(countries[j]);
		}
		locale_script_info.push_back(info);
	}

	// The script list is stored name first; the map is keyed by the code.
	script_map.clear();
	for (int i = 0; locales::script_list[i].first[0] != '\0'; i++) {
		script_map[String(locales::script_list[i].second)] = String::utf8(locales::script_list[i].first);
	}

	fill_pairs(variant_map, locales::variant_list);
	fill_pairs(locale_rename_map, locales::locale_rename_list);

	// A language listed twice gets the union of its rows' scripts.
	language_script_map.clear();
	for (int i = 0; locales::language_script_list[i].first[0] != '\0'; i++) {
		const String language = locales::language_script_list[i].first;
		if (!language_script_map.has(language)) {
			language_script_map.insert(language, HashSet<String>());
		}
		HashSet<String> &scripts = language_script_map[language];
		const Vector<String> codes = String(locales::language_script_list[i].second).split(" ", false);
		for (int j = 0; j < codes.size(); j++) {
			scripts.insert(codes[j]);
		}
	}

	fill_pairs(country_name_map, locales::country_list);
	fill_pairs(country_rename_map, locales::country_rename_list);

	plural_rules_map.clear();
	for (int i = 0; locales::plural_rules_list[i].locales[0] != '\0'; i++) {
		const String rule = locales::plural_rules_list[i].rule;
		const Vector<String> keys = String(locales::plural_rules_list[i].locales).split(" ", false);
		for (int j = 0; j < keys.size(); j++) {
			plural_rules_map[keys[j]] = rule;
		}
	}

	num_system_map.clear();
	for (int i = 0; i < locales::NUM_SYSTEM_COUNT; i++) {
		const Vector<String> keys = String(locales::num_system_list[i].locales).split(" ", false);
		for (int j = 0; j < keys.size(); j++) {
			num_system_map[keys[j]] = i;
		}
	}
}

// --- Standard forms and scores ---

String TranslationServer::standardize_locale(const String &p_locale, bool p_add_defaults) const {
	return Locale(*this, p_locale, p_add_defaults);
}

int TranslationServer::compare_locales(const String &p_locale_a, const String &p_locale_b) const {
	if (p_locale_a == p_locale_b) {
		return 10;
	}
	const String key = p_locale_a + "|" + p_locale_b;
	{
		MutexLock lock(locale_compare_mutex);
		if (const int *cached = locale_compare_cache.getptr(key)) {
			return *cached;
		}
	}

	const Locale locale_a(*this, p_locale_a, true);
	const Locale locale_b(*this, p_locale_b, true);
	int score = 0;
	if (locale_a == locale_b) {
		score = 10;
	} else if (locale_a.language == locale_b.language) {
		score = 5;
		// Each part known on both sides moves the score by one; a part missing on either side says nothing.
		auto weigh = [&score](const String &p_a, const String &p_b) {
			if (!p_a.is_empty() && !p_b.is_empty()) {
				score += p_a == p_b ? 1 : -1;
			}
		};
		weigh(locale_a.script, locale_b.script);
		weigh(locale_a.country, locale_b.country);
		weigh(locale_a.variant, locale_b.variant);
	}

	MutexLock lock(locale_compare_mutex);
	locale_compare_cache[key] = score;
	return score;
}

// --- Names ---

String TranslationServer::get_locale_name(const String &p_locale) const {
	const Vector<String> parts = standardize_locale(p_locale).split("_", true);
	const String language = parts.is_empty() ? String() : parts[0];
	String script;
	String country;
	if (parts.size() >= 2) {
		if (has_script_form(parts[1])) {
			script = parts[1];
		} else if (has_country_form(parts[1])) {
			country = parts[1];
		}
	}
	if (parts.size() >= 3 && has_country_form(parts[2])) {
		country = parts[2];
	}

	String name = get_language_name(language);
	if (!script.is_empty()) {
		name = name + " (" + get_script_name(script) + ")";
	}
	if (!country.is_empty()) {
		name = name + ", " + get_country_name(country);
	}
	return name;
}

String TranslationServer::get_language_name(const String &p_language) const {
	const String *name = language_map.getptr(p_language);
	return name ? *name : p_language;
}

String TranslationServer::get_script_name(const String &p_script) const {
	const String *name = script_map.getptr(p_script);
	return name ? *name : p_script;
}

String TranslationServer::get_country_name(const String &p_country) const {
	const String *name = country_name_map.getptr(p_country);
	return name ? *name : p_country;
}

Vector<String> TranslationServer::get_all_languages() const {
	Vector<String> codes;
	for (const KeyValue<String, String> &E : language_map) {
		codes.push_back(E.key);
	}
	return codes;
}

Vector<String> TranslationServer::get_all_scripts() const {
	Vector<String> codes;
	for (const KeyValue<String, String> &E : script_map) {
		codes.push_back(E.key);
	}
	return codes;
}

Vector<String> TranslationServer::get_all_countries() const {
	Vector<String> codes;
	for (const KeyValue<String, String> &E : country_name_map) {
		codes.push_back(E.key);
	}
	return codes;
}

// --- Plural rules and scripts ---

String TranslationServer::get_plural_rules(const String &p_locale) const {
	if (const String *rule = plural_rules_map.getptr(p_locale)) {
		return *rule;
	}
	const Locale locale(*this, p_locale, false);
	if (!locale.country.is_empty()) {
		if (const String *rule = plural_rules_map.getptr(locale.language + "_" + locale.country)) {
			return *rule;
		}
	}
	if (const String *rule = plural_rules_map.getptr(locale.language)) {
		return *rule;
	}
	return String();
}

bool TranslationServer::is_script_suppored_by_locale(const String &p_locale, const String &p_script) const {
	const Locale locale(*this, p_locale, true);
	if (locale.script == p_script) {
		return true;
	}
	const HashSet<String> *scripts = language_script_map.getptr(locale.language);
	return scripts && scripts->has(p_script);
}

// --- Native digits ---

String TranslationServer::format_number(const String &p_string, const String &p_locale) const {
	ERR_FAIL_COND_V(p_locale.is_empty(), p_string);
	const int *index = num_system_map.getptr(p_locale);
	if (!index) {
		return p_string;
	}
	const locales::NumSystemRow &row = locales::num_system_list[*index];
	const String marked = p_string.replace("e", String(row.exp_lower)).replace("E", String(row.exp_upper));
	String out;
	for (int i = 0; i < marked.length(); i++) {
		const char32_t c = marked[i];
		if (c >= '0' && c <= '9') {
			out += row.digits[c - '0'];
		} else if (c == '.' || c == ',') {
			out += row.digits[10];
		} else {
			out += c;
		}
	}
	return out;
}

String TranslationServer::parse_number(const String &p_string, const String &p_locale) const {
	ERR_FAIL_COND_V(p_locale.is_empty(), p_string);
	const int *index = num_system_map.getptr(p_locale);
	if (!index) {
		return p_string;
	}
	const locales::NumSystemRow &row = locales::num_system_list[*index];
	const String unmarked = p_string.replace(String(row.exp_lower), "e").replace(String(row.exp_upper), "E");
	String out;
	for (int i = 0; i < unmarked.length(); i++) {
		const char32_t c = unmarked[i];
		if (c == row.digits[10]) {
			out += '.';
			continue;
		}
		// Native digits are consecutive code points.
		if (c >= row.digits[0] && c <= row.digits[9]) {
			out += char32_t('0' + (c - row.digits[0]));
		} else {
			out += c;
		}
	}
	return out;
}

String TranslationServer::get_percent_sign(const String &p_locale) const {
	ERR_FAIL_COND_V(p_locale.is_empty(), "%");
	const int *index = num_system_map.getptr(p_locale);
	if (!index) {
		return "%";
	}
	return String(locales::num_system_list[*index].percent_sign);
}
