// TranslationDomain: pseudolocalization, the distortions that show how an interface copes with translated text.
#include "core/string/translation_domain.h"

namespace {

// Look-alike replacements of A to Z, then a to z; some are another letter that resembles the
// original, some a letter followed by a combining accent.
const char32_t *const accented_letters[52] = {
	U"\u00C5", U"\u00DF", U"\u00C7", U"\u00D0", U"\u00C9", U"F\u0301", U"\u011C", U"\u0124", U"\u0128",
	U"\u0134", U"\u0138", U"\u0141", U"\u1E3E", U"\u0439", U"\u00D6", U"\u1E54", U"Q\u0301", U"\u0158",
	U"\u015C", U"\u0166", U"\u0168", U"\u1E7C", U"\u0174", U"X\u0301", U"\u0178", U"\u017D",
	U"\u00E1", U"\u1E05", U"\u0107", U"d\u0301", U"\u00E9", U"f\u0301", U"\u01F5", U"h\u0300", U"\u00ED",
	U"\u01F0", U"\u1E31", U"\u0142", U"m\u0300", U"\u1F75", U"\u00F4", U"\u1E55", U"q\u0301", U"\u0155",
	U"\u0161", U"\u0167", U"\u00FC", U"\u1E7D", U"\u0175", U"x\u0301", U"\u00FD", U"\u017A",
};

constexpr char32_t RIGHT_TO_LEFT_OVERRIDE = 0x202E;
constexpr char32_t POP_DIRECTIONAL_FORMATTING = 0x202C;

bool is_vowel(char32_t p_c) {
	switch (p_c) {
		case 'a':
		case 'e':
		case 'i':
		case 'o':
		case 'u':
		case 'A':
		case 'E':
		case 'I':
		case 'O':
		case 'U':
			return true;
		default:
			return false;
	}
}

} // namespace

const char32_t *TranslationDomain::_get_accented_version(char32_t p_character) const {
	if (p_character >= 'A' && p_character <= 'Z') {
		return accented_letters[p_character - 'A'];
	}
	if (p_character >= 'a' && p_character <= 'z') {
		return accented_letters[26 + p_character - 'a'];
	}
	return nullptr;
}

bool TranslationDomain::_is_placeholder(const String &p_message, int p_index) const {
	if (p_index > p_message.length() - 2 || p_message[p_index] != '%') {
		return false;
	}
	switch (p_message[p_index + 1]) {
		case 's':
		case 'c':
		case 'd':
		case 'o':
		case 'x':
		case 'X':
		case 'f':
			return true;
		default:
			return false;
	}
}

bool TranslationDomain::_copy_placeholder(const String &p_message, int &r_index, String &r_out) const {
	if (!pseudolocalization.skip_placeholders_enabled || !_is_placeholder(p_message, r_index)) {
		return false;
	}
	r_out += p_message[r_index];
	r_out += p_message[r_index + 1];
	r_index++;
	return true;
}

String TranslationDomain::_get_override_string(const String &p_message) const {
	String res;
	for (int i = 0; i < p_message.length(); i++) {
		if (_copy_placeholder(p_message, i, res)) {
			continue;
		}
		res += '*';
	}
	return res;
}

String TranslationDomain::_double_vowels(const String &p_message) const {
	String res;
	for (int i = 0; i < p_message.length(); i++) {
		if (_copy_placeholder(p_message, i, res)) {
			continue;
		}
		res += p_message[i];
		if (is_vowel(p_message[i])) {
			res += p_message[i];
		}
	}
	return res;
}

String TranslationDomain::_replace_with_accented_string(const String &p_message) const {
	String res;
	for (int i = 0; i < p_message.length(); i++) {
		if (_copy_placeholder(p_message, i, res)) {
			continue;
		}
		const char32_t *accented = _get_accented_version(p_message[i]);
		if (accented) {
			res += accented;
		} else {
			res += p_message[i];
		}
	}
	return res;
}

String TranslationDomain::_wrap_with_fakebidi_characters(const String &p_message) const {
	String res;
	res += RIGHT_TO_LEFT_OVERRIDE;
	for (int i = 0; i < p_message.length(); i++) {
		if (p_message[i] == '\n') {
			res += POP_DIRECTIONAL_FORMATTING;
			res += '\n';
			res += RIGHT_TO_LEFT_OVERRIDE;
		} else if (pseudolocalization.skip_placeholders_enabled && _is_placeholder(p_message, i)) {
			res += POP_DIRECTIONAL_FORMATTING;
			res += p_message[i];
			res += p_message[i + 1];
			res += RIGHT_TO_LEFT_OVERRIDE;
			i++;
		} else {
			res += p_message[i];
		}
	}
	res += POP_DIRECTIONAL_FORMATTING;
	return res;
}

String TranslationDomain::_add_padding(const String &p_message, int p_length) const {
	// Single precision throughout, so the count matches what the settings describe.
	const float padding_count = float(p_length) * pseudolocalization.expansion_ratio * 0.5f;
	// A ratio beyond any possible text (or not a number) pads nothing rather than overflowing.
	const int n = (padding_count > 0.0f && padding_count < float(INT32_MAX / 2)) ? int(padding_count) : 0;
	const String padding = String("_").repeat(n);
	return pseudolocalization.prefix + padding + p_message + padding + pseudolocalization.suffix;
}

StringName TranslationDomain::pseudolocalize(const StringName &p_message) const {
	if (p_message == StringName()) {
		return p_message;
	}
	String message = p_message;
	// Padding follows the length before any distortion.
	const int length = message.length();
	if (pseudolocalization.override_enabled) {
		message = _get_override_string(message);
	}
	if (pseudolocalization.double_vowels_enabled) {
		message = _double_vowels(message);
	}
	if (pseudolocalization.accents_enabled) {
		message = _replace_with_accented_string(message);
	}
	if (pseudolocalization.fake_bidi_enabled) {
		message = _wrap_with_fakebidi_characters(message);
	}
	return _add_padding(message, length);
}
