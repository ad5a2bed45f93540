// Key values as text: the fixed table of key names, printing and parsing "Ctrl+Shift+A" style
// texts, and the normalisation of characters that the platform delivers with key presses.
//
// A `Key` value packs a code (bits 0 to 22: a code point, or Key::SPECIAL plus a small number for
// keys without a character) and `KeyModifierMask` flags (bits 24 to 30).
//
//     Key k = KeyModifierMask::CTRL | KeyModifierMask::SHIFT | Key::A;
//     String text = keycode_get_string(k);   // "Ctrl+Shift+A"
//     Key back = find_keycode("ctrl+shift+a"); // == k
//
// Everything here reads only the constant table and may run on any thread.
#pragma once

#include "core/core_enums.h"
#include "core/string/ustring.h"

constexpr Key operator|(Key p_a, Key p_b) { return Key(uint32_t(p_a) | uint32_t(p_b)); }
constexpr Key operator&(Key p_a, Key p_b) { return Key(uint32_t(p_a) & uint32_t(p_b)); }
constexpr Key operator|(Key p_key, KeyModifierMask p_mask) { return Key(uint32_t(p_key) | uint32_t(p_mask)); }
constexpr Key operator|(KeyModifierMask p_mask, Key p_key) { return Key(uint32_t(p_mask) | uint32_t(p_key)); }
// Masking a key value keeps only the chosen bits: `k & KeyModifierMask::CODE_MASK` is the bare code.
constexpr Key operator&(Key p_key, KeyModifierMask p_mask) { return Key(uint32_t(p_key) & uint32_t(p_mask)); }
constexpr KeyModifierMask operator|(KeyModifierMask p_a, KeyModifierMask p_b) {
	return KeyModifierMask(uint32_t(p_a) | uint32_t(p_b));
}
constexpr KeyModifierMask operator&(KeyModifierMask p_a, KeyModifierMask p_b) {
	return KeyModifierMask(uint32_t(p_a) & uint32_t(p_b));
}
constexpr Key &operator|=(Key &r_key, KeyModifierMask p_mask) {
	r_key = r_key | p_mask;
	return r_key;
}
constexpr Key &operator|=(Key &r_key, Key p_other) {
	r_key = r_key | p_other;
	return r_key;
}
// True when any of the mask's bits is set in the key value.
constexpr bool key_has(Key p_key, KeyModifierMask p_mask) { return (uint32_t(p_key) & uint32_t(p_mask)) != 0; }

// The display text of a key value with its modifiers, e.g. "Command+S"; empty for no key and no
// printed modifier. A code without a table name prints as its own character.
String keycode_get_string(Key p_code);
// The table name of exactly this value (modifier bits included, so a value with modifiers finds
// nothing), or "" when the table has no such code.
const char *find_keycode_name(Key p_keycode);
// Parses a display text back into a key value. Modifier words are matched ignoring case; unknown
// words are skipped; "Command" parses to KeyModifierMask::META.
Key find_keycode(const String &p_code);
// Whether the key produces a printable character (false only for the named non-character keys
// other than the keypad keys and Key::UNKNOWN).
bool keycode_has_unicode(Key p_keycode);

// The number of named table entries; the table enumerates by index from 0 to this count minus one.
int keycode_get_count();
// The code of the entry at p_index; reports and gives 0 outside 0 … count − 1.
int keycode_get_value_by_index(int p_index);
// The name of the entry at p_index; reports and gives "" outside 0 … count − 1.
const char *keycode_get_name_by_index(int p_index);

// Platform characters: control characters (below 32, and 127) carry no text, so they become 0.
char32_t fix_unicode(char32_t p_char);
// A printable ASCII character names its key in upper case; anything else keeps the platform's key.
Key fix_keycode(char32_t p_char, Key p_key);
// The label of a key: any printable character in upper case; control characters keep the key.
Key fix_key_label(char32_t p_char, Key p_key);
