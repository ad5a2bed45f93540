// Key names: the constant name table and the printing, parsing and character normalisation
// built on it.
#include "core/os/keyboard.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"

namespace {

struct KeyCodeText {
	Key code;
	const char *text;
};

// Lookups take the first match, so order matters: META is listed twice under "Command" (the
// second entry only keeps the enumeration by index stable), and the names of the special keys
// come before the character keys. The terminator has no name.
constexpr KeyCodeText KEYCODE_TABLE[] = {
	{ Key::ESCAPE, "Escape" },
	{ Key::TAB, "Tab" },
	{ Key::BACKTAB, "Backtab" },
	{ Key::BACKSPACE, "Backspace" },
	{ Key::ENTER, "Enter" },
	{ Key::KP_ENTER, "Kp Enter" },
	{ Key::INSERT, "Insert" },
	{ Key::DELETE, "Delete" },
	{ Key::PAUSE, "Pause" },
	{ Key::PRINT, "Print" },
	{ Key::SYSREQ, "SysReq" },
	{ Key::CLEAR, "Clear" },
	{ Key::HOME, "Home" },
	{ Key::END, "End" },
	{ Key::LEFT, "Left" },
	{ Key::UP, "Up" },
	{ Key::RIGHT, "Right" },
	{ Key::DOWN, "Down" },
	{ Key::PAGEUP, "PageUp" },
	{ Key::PAGEDOWN, "PageDown" },
	{ Key::SHIFT, "Shift" },
	{ Key::CTRL, "Ctrl" },
	{ Key::META, "Command" },
	{ Key::META, "Command" },
	{ Key::ALT, "Option" },
	{ Key::CAPSLOCK, "CapsLock" },
	{ Key::NUMLOCK, "NumLock" },
	{ Key::SCROLLLOCK, "ScrollLock" },
	{ Key::F1, "F1" },
	{ Key::F2, "F2" },
	{ Key::F3, "F3" },
	{ Key::F4, "F4" },
	{ Key::F5, "F5" },
	{ Key::F6, "F6" },
	{ Key::F7, "F7" },
	{ Key::F8, "F8" },
	{ Key::F9, "F9" },
	{ Key::F10, "F10" },
	{ Key::F11, "F11" },
	{ Key::F12, "F12" },
	{ Key::F13, "F13" },
	{ Key::F14, "F14" },
	{ Key::F15, "F15" },
	{ Key::F16, "F16" },
	{ Key::F17, "F17" },
	{ Key::F18, "F18" },
	{ Key::F19, "F19" },
	{ Key::F20, "F20" },
	{ Key::F21, "F21" },
	{ Key::F22, "F22" },
	{ Key::F23, "F23" },
	{ Key::F24, "F24" },
	{ Key::F25, "F25" },
	{ Key::F26, "F26" },
	{ Key::F27, "F27" },
	{ Key::F28, "F28" },
	{ Key::F29, "F29" },
	{ Key::F30, "F30" },
	{ Key::F31, "F31" },
	{ Key::F32, "F32" },
	{ Key::F33, "F33" },
	{ Key::F34, "F34" },
	{ Key::F35, "F35" },
	{ Key::KP_MULTIPLY, "Kp Multiply" },
	{ Key::KP_DIVIDE, "Kp Divide" },
	{ Key::KP_SUBTRACT, "Kp Subtract" },
	{ Key::KP_PERIOD, "Kp Period" },
	{ Key::KP_ADD, "Kp Add" },
	{ Key::KP_0, "Kp 0" },
	{ Key::KP_1, "Kp 1" },
	{ Key::KP_2, "Kp 2" },
	{ Key::KP_3, "Kp 3" },
	{ Key::KP_4, "Kp 4" },
	{ Key::KP_5, "Kp 5" },
	{ Key::KP_6, "Kp 6" },
	{ Key::KP_7, "Kp 7" },
	{ Key::KP_8, "Kp 8" },
	{ Key::KP_9, "Kp 9" },
	{ Key::MENU, "Menu" },
	{ Key::HYPER, "Hyper" },
	{ Key::HELP, "Help" },
	{ Key::BACK, "Back" },
	{ Key::FORWARD, "Forward" },
	{ Key::STOP, "Stop" },
	{ Key::REFRESH, "Refresh" },
	{ Key::VOLUMEDOWN, "VolumeDown" },
	{ Key::VOLUMEMUTE, "VolumeMute" },
	{ Key::VOLUMEUP, "VolumeUp" },
	{ Key::MEDIAPLAY, "MediaPlay" },
	{ Key::MEDIASTOP, "MediaStop" },
	{ Key::MEDIAPREVIOUS, "MediaPrevious" },
	{ Key::MEDIANEXT, "MediaNext" },
	{ Key::MEDIARECORD, "MediaRecord" },
	{ Key::HOMEPAGE, "HomePage" },
	{ Key::FAVORITES, "Favorites" },
	{ Key::SEARCH, "Search" },
	{ Key::STANDBY, "StandBy" },
	{ Key::OPENURL, "OpenURL" },
	{ Key::LAUNCHMAIL, "LaunchMail" },
	{ Key::LAUNCHMEDIA, "LaunchMedia" },
	{ Key::LAUNCH0, "Launch0" },
	{ Key::LAUNCH1, "Launch1" },
	{ Key::LAUNCH2, "Launch2" },
	{ Key::LAUNCH3, "Launch3" },
	{ Key::LAUNCH4, "Launch4" },
	{ Key::LAUNCH5, "Launch5" },
	{ Key::LAUNCH6, "Launch6" },
	{ Key::LAUNCH7, "Launch7" },
	{ Key::LAUNCH8, "Launch8" },
	{ Key::LAUNCH9, "Launch9" },
	{ Key::LAUNCHA, "LaunchA" },
	{ Key::LAUNCHB, "LaunchB" },
	{ Key::LAUNCHC, "LaunchC" },
	{ Key::LAUNCHD, "LaunchD" },
	{ Key::LAUNCHE, "LaunchE" },
	{ Key::LAUNCHF, "LaunchF" },
	{ Key::GLOBE, "Globe" },
	{ Key::KEYBOARD, "On-screen keyboard" },
	{ Key::JIS_EISU, "JIS Eisu" },
	{ Key::JIS_KANA, "JIS Kana" },
	{ Key::UNKNOWN, "Unknown" },
	{ Key::SPACE, "Space" },
	{ Key::EXCLAM, "Exclam" },
	{ Key::QUOTEDBL, "QuoteDbl" },
	{ Key::NUMBERSIGN, "NumberSign" },
	{ Key::DOLLAR, "Dollar" },
	{ Key::PERCENT, "Percent" },
	{ Key::AMPERSAND, "Ampersand" },
	{ Key::APOSTROPHE, "Apostrophe" },
	{ Key::PARENLEFT, "ParenLeft" },
	{ Key::PARENRIGHT, "ParenRight" },
	{ Key::ASTERISK, "Asterisk" },
	{ Key::PLUS, "Plus" },
	{ Key::COMMA, "Comma" },
	{ Key::MINUS, "Minus" },
	{ Key::PERIOD, "Period" },
	{ Key::SLASH, "Slash" },
	{ Key::KEY_0, "0" },
	{ Key::KEY_1, "1" },
	{ Key::KEY_2, "2" },
	{ Key::KEY_3, "3" },
	{ Key::KEY_4, "4" },
	{ Key::KEY_5, "5" },
	{ Key::KEY_6, "6" },
	{ Key::KEY_7, "7" },
	{ Key::KEY_8, "8" },
	{ Key::KEY_9, "9" },
	{ Key::COLON, "Colon" },
	{ Key::SEMICOLON, "Semicolon" },
	{ Key::LESS, "Less" },
	{ Key::EQUAL, "Equal" },
	{ Key::GREATER, "Greater" },
	{ Key::QUESTION, "Question" },
	{ Key::AT, "At" },
	{ Key::A, "A" },
	{ Key::B, "B" },
	{ Key::C, "C" },
	{ Key::D, "D" },
	{ Key::E, "E" },
	{ Key::F, "F" },
	{ Key::G, "G" },
	{ Key::H, "H" },
	{ Key::I, "I" },
	{ Key::J, "J" },
	{ Key::K, "K" },
	{ Key::L, "L" },
	{ Key::M, "M" },
	{ Key::N, "N" },
	{ Key::O, "O" },
	{ Key::P, "P" },
	{ Key::Q, "Q" },
	{ Key::R, "R" },
	{ Key::S, "S" },
	{ Key::T, "T" },
	{ Key::U, "U" },
	{ Key::V, "V" },
	{ Key::W, "W" },
	{ Key::X, "X" },
	{ Key::Y, "Y" },
	{ Key::Z, "Z" },
	{ Key::BRACKETLEFT, "BracketLeft" },
	{ Key::BACKSLASH, "BackSlash" },
	{ Key::BRACKETRIGHT, "BracketRight" },
	{ Key::ASCIICIRCUM, "AsciiCircum" },
	{ Key::UNDERSCORE, "UnderScore" },
	{ Key::QUOTELEFT, "QuoteLeft" },
	{ Key::BRACELEFT, "BraceLeft" },
	{ Key::BAR, "Bar" },
	{ Key::BRACERIGHT, "BraceRight" },
	{ Key::ASCIITILDE, "AsciiTilde" },
	{ Key::YEN, "Yen" },
	{ Key::SECTION, "Section" },
	{ Key::NONE, nullptr },
};

constexpr int count_entries() {
	int count = 0;
	while (KEYCODE_TABLE[count].text != nullptr) {
		count++;
	}
	return count;
}

constexpr int KEYCODE_COUNT = count_entries();
// The enumeration by index is part of the script-facing contract: a lost or added row shows here.
static_assert(KEYCODE_COUNT == 192);

} // namespace

String keycode_get_string(Key p_code) {
	Vector<String> words;
	// The primary shortcut modifier is Command where the platform prefers it, Ctrl elsewhere; the
	// printed order stays Ctrl, Option, Shift, Command either way.
	const bool cmd_or_ctrl = key_has(p_code, KeyModifierMask::CMD_OR_CTRL);
	const bool prefer_meta = OS::prefer_meta_over_ctrl();
	if (cmd_or_ctrl && !prefer_meta) {
		words.push_back("Ctrl");
	}
	if (key_has(p_code, KeyModifierMask::CTRL)) {
		words.push_back("Ctrl");
	}
	if (key_has(p_code, KeyModifierMask::ALT)) {
		words.push_back("Option");
	}
	if (key_has(p_code, KeyModifierMask::SHIFT)) {
		words.push_back("Shift");
	}
	if (cmd_or_ctrl && prefer_meta) {
		words.push_back("Command");
	}
	if (key_has(p_code, KeyModifierMask::META)) {
		words.push_back("Command");
	}

	const Key code = p_code & KeyModifierMask::CODE_MASK;
	if (code != Key::NONE) {
		const char *name = find_keycode_name(code);
		if (name[0] != '\0') {
			words.push_back(name);
		} else {
			// Keys without a name (lower-case letters, accented characters) print as themselves.
			words.push_back(String() + char32_t(code));
		}
	}
	return String("+").join(words);
}

const char *find_keycode_name(Key p_keycode) {
	for (int i = 0; i < KEYCODE_COUNT; i++) {
		if (KEYCODE_TABLE[i].code == p_keycode) {
			return KEYCODE_TABLE[i].text;
		}
	}
	return "";
}

Key find_keycode(const String &p_code) {
	// Empty pieces are kept so that "Shift+" still reads Shift as a modifier before an empty key.
	const Vector<String> pieces = p_code.split("+");
	if (pieces.is_empty()) {
		return Key::NONE;
	}

	Key keycode = Key::NONE;
	const String &last = pieces[pieces.size() - 1];
	for (int i = 0; i < KEYCODE_COUNT; i++) {
		if (last.nocasecmp_to(KEYCODE_TABLE[i].text) == 0) {
			keycode = KEYCODE_TABLE[i].code;
			break;
		}
	}

	for (int i = 0; i < pieces.size() - 1; i++) {
		const String &piece = pieces[i];
		if (piece.nocasecmp_to("Shift") == 0) {
			keycode |= KeyModifierMask::SHIFT;
		} else if (piece.nocasecmp_to("Ctrl") == 0) {
			keycode |= KeyModifierMask::CTRL;
		} else if (piece.nocasecmp_to("Command") == 0) {
			keycode |= KeyModifierMask::META;
		} else if (piece.nocasecmp_to("Option") == 0) {
			keycode |= KeyModifierMask::ALT;
		}
	}
	return keycode;
}

bool keycode_has_unicode(Key p_keycode) {
	const uint32_t code = uint32_t(p_keycode);
	// The named non-character keys come in runs; the keypad keys sit outside them because they
	// type their character.
	const bool special = (code >= uint32_t(Key::ESCAPE) && code <= uint32_t(Key::F35)) ||
			code == uint32_t(Key::MENU) || code == uint32_t(Key::HYPER) || code == uint32_t(Key::HELP) ||
			(code >= uint32_t(Key::BACK) && code <= uint32_t(Key::VOLUMEUP)) ||
			(code >= uint32_t(Key::MEDIAPLAY) && code <= uint32_t(Key::JIS_KANA));
	return !special;
}

int keycode_get_count() {
	return KEYCODE_COUNT;
}

int keycode_get_value_by_index(int p_index) {
	// Callers enumerate from 0 to the count; a stray index must not read past the table.
	ERR_FAIL_INDEX_V(p_index, KEYCODE_COUNT, 0);
	return int(KEYCODE_TABLE[p_index].code);
}

const char *keycode_get_name_by_index(int p_index) {
	ERR_FAIL_INDEX_V(p_index, KEYCODE_COUNT, "");
	return KEYCODE_TABLE[p_index].text;
}

char32_t fix_unicode(char32_t p_char) {
	if (p_char < 32 || p_char == 127) {
		return 0;
	}
	return p_char;
}

Key fix_keycode(char32_t p_char, Key p_key) {
	if (p_char >= 32 && p_char <= 126) {
		return Key(String::char_uppercase(p_char));
	}
	return p_key;
}

Key fix_key_label(char32_t p_char, Key p_key) {
	if (p_char < 32 || p_char == 127) {
		return p_key;
	}
	return Key(String::char_uppercase(p_char));
}
