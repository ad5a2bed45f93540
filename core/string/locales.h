// Constant locale tables the translation server copies into its maps: names, scripts, renames, plural rules, digits.
#pragma once

namespace locales {

// A pair of texts; the lists end with a pair of empty texts. Names are UTF-8, codes ASCII.
struct LocaleCodePair {
	const char *first;
	const char *second;
};

// A language's script, the country it implies when none is given (may be empty) and the countries using it.
struct LocaleScriptRow {
	const char *language;
	const char *script;
	const char *default_country;
	const char *supported_countries; // Comma-separated.
};

// One row of plural rules: space-separated locales sharing one plural-forms rule text.
struct PluralRuleRow {
	const char *locales;
	const char *rule;
};

// A locale's native number writing: digits 0 to 9 then the decimal separator, the percent sign and exponent marks.
struct NumSystemRow {
	const char *locales; // Space-separated, matched exactly.
	char32_t digits[12]; // 11 code points and a terminator.
	const char32_t *percent_sign;
	const char32_t *exp_lower;
	const char32_t *exp_upper;
};

// Language code -> English name (616 rows).
extern const LocaleCodePair language_list[];
// English name -> script code (191 rows, stored name first).
extern const LocaleCodePair script_list[];
// Country code -> English name (261 rows).
extern const LocaleCodePair country_list[];
// Language code -> space-separated scripts it is written in (615 rows).
extern const LocaleCodePair language_script_list[];

// Ends with a row whose language is empty.
extern const LocaleScriptRow locale_script_list[];
// Variant -> the language it belongs to.
extern const LocaleCodePair variant_list[];
// Old or non-standard language code -> current code.
extern const LocaleCodePair locale_rename_list[];
// Old country code -> current code.
extern const LocaleCodePair country_rename_list[];
// Ends with a row whose locales are empty.
extern const PluralRuleRow plural_rules_list[];

constexpr int NUM_SYSTEM_COUNT = 9;
extern const NumSystemRow num_system_list[NUM_SYSTEM_COUNT];

} // namespace locales
