// The interface functions for strings and string names: building them from text in each encoding,
// reading them back, indexing and appending.
#include "core/extension/qnextension_interface_functions.h"

#include "core/extension/qnextension.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"

#include <cstring>
#include <cwchar>
#include <new>

namespace {

String &as_string(QNExtensionStringPtr p_ptr) {
	return *reinterpret_cast<String *>(p_ptr);
}

const String &as_string(QNExtensionConstStringPtr p_ptr) {
	return *reinterpret_cast<const String *>(p_ptr);
}

// The number of units before the first zero unit.
template <typename T>
int64_t zero_terminated_length(const T *p_text) {
	int64_t len = 0;
	while (p_text[len] != 0) {
		len++;
	}
	return len;
}

// At most p_size units, stopping early at a zero unit; a negative size reads to the first zero.
template <typename T>
int64_t bounded_length(const T *p_text, QNExtensionInt p_size) {
	if (p_size < 0) {
		return zero_terminated_length(p_text);
	}
	int64_t len = 0;
	while (len < p_size && p_text[len] != 0) {
		len++;
	}
	return len;
}

String *new_empty(QNExtensionUninitializedStringPtr r_dest) {
	return new (r_dest) String();
}

void qnextension_string_new_with_latin1_chars(QNExtensionUninitializedStringPtr r_dest, const char *p_contents) {
	String *dest = new_empty(r_dest);
	if (p_contents) {
		dest->append_latin1(p_contents);
	}
}

void qnextension_string_new_with_utf8_chars(QNExtensionUninitializedStringPtr r_dest, const char *p_contents) {
	String *dest = new_empty(r_dest);
	if (p_contents) {
		dest->append_utf8(p_contents);
	}
}

void qnextension_string_new_with_utf16_chars(QNExtensionUninitializedStringPtr r_dest, const char16_t *p_contents) {
	String *dest = new_empty(r_dest);
	if (p_contents) {
		dest->append_utf16(p_contents);
	}
}

void qnextension_string_new_with_utf32_chars(QNExtensionUninitializedStringPtr r_dest, const char32_t *p_contents) {
	String *dest = new_empty(r_dest);
	if (p_contents) {
		dest->append_utf32(Span<char32_t>(p_contents, zero_terminated_length(p_contents)));
	}
}

void qnextension_string_new_with_wide_chars(QNExtensionUninitializedStringPtr r_dest, const wchar_t *p_contents) {
	static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide characters are 32-bit on this platform");
	qnextension_string_new_with_utf32_chars(r_dest, reinterpret_cast<const char32_t *>(p_contents));
}

void qnextension_string_new_with_latin1_chars_and_len(QNExtensionUninitializedStringPtr r_dest, const char *p_contents, QNExtensionInt p_size) {
	String *dest = new_empty(r_dest);
	if (p_contents) {
		dest->append_latin1(Span<char>(p_contents, bounded_length(p_contents, p_size)));
	}
}

QNExtensionInt qnextension_string_new_with_utf8_chars_and_len2(QNExtensionUninitializedStringPtr r_dest, const char *p_contents, QNExtensionInt p_size) {
	String *dest = new_empty(r_dest);
	if (!p_contents) {
		return OK;
	}
	return dest->append_utf8(p_contents, int32_t(p_size));
}

void qnextension_string_new_with_utf8_chars_and_len(QNExtensionUninitializedStringPtr r_dest, const char *p_contents, QNExtensionInt p_size) {
	qnextension_string_new_with_utf8_chars_and_len2(r_dest, p_contents, p_size);
}

QNExtensionInt qnextension_string_new_with_utf16_chars_and_len2(QNExtensionUninitializedStringPtr r_dest, const char16_t *p_contents, QNExtensionInt p_char_count, QNExtensionBool p_default_little_endian) {
	String *dest = new_empty(r_dest);
	if (!p_contents) {
		return OK;
	}
	return dest->append_utf16(p_contents, int32_t(p_char_count), p_default_little_endian != 0);
}

void qnextension_string_new_with_utf16_chars_and_len(QNExtensionUninitializedStringPtr r_dest, const char16_t *p_contents, QNExtensionInt p_char_count) {
	qnextension_string_new_with_utf16_chars_and_len2(r_dest, p_contents, p_char_count, true);
}

void qnextension_string_new_with_utf32_chars_and_len(QNExtensionUninitializedStringPtr r_dest, const char32_t *p_contents, QNExtensionInt p_char_count) {
	String *dest = new_empty(r_dest);
	if (p_contents) {
		dest->append_utf32(Span<char32_t>(p_contents, bounded_length(p_contents, p_char_count)));
	}
}

void qnextension_string_new_with_wide_chars_and_len(QNExtensionUninitializedStringPtr r_dest, const wchar_t *p_contents, QNExtensionInt p_char_count) {
	qnextension_string_new_with_utf32_chars_and_len(r_dest, reinterpret_cast<const char32_t *>(p_contents), p_char_count);
}

// Copies up to p_max_write_length units and answers the whole encoded length; no terminator.
template <typename T>
QNExtensionInt write_units(const T *p_units, int64_t p_length, T *r_text, QNExtensionInt p_max_write_length) {
	const int64_t count = MIN(p_length, int64_t(p_max_write_length));
	if (r_text && count > 0) {
		memcpy(r_text, p_units, count * sizeof(T));
	}
	return p_length;
}

QNExtensionInt qnextension_string_to_latin1_chars(QNExtensionConstStringPtr p_self, char *r_text, QNExtensionInt p_max_write_length) {
	const CharString encoded = as_string(p_self).ascii(true);
	return write_units(encoded.get_data(), encoded.length(), r_text, p_max_write_length);
}

QNExtensionInt qnextension_string_to_utf8_chars(QNExtensionConstStringPtr p_self, char *r_text, QNExtensionInt p_max_write_length) {
	const CharString encoded = as_string(p_self).utf8();
	return write_units(encoded.get_data(), encoded.length(), r_text, p_max_write_length);
}

QNExtensionInt qnextension_string_to_utf16_chars(QNExtensionConstStringPtr p_self, char16_t *r_text, QNExtensionInt p_max_write_length) {
	const Char16String encoded = as_string(p_self).utf16();
	return write_units(encoded.get_data(), encoded.length(), r_text, p_max_write_length);
}

QNExtensionInt qnextension_string_to_utf32_chars(QNExtensionConstStringPtr p_self, char32_t *r_text, QNExtensionInt p_max_write_length) {
	const String &self = as_string(p_self);
	return write_units(self.ptr(), self.length(), r_text, p_max_write_length);
}

QNExtensionInt qnextension_string_to_wide_chars(QNExtensionConstStringPtr p_self, wchar_t *r_text, QNExtensionInt p_max_write_length) {
	return qnextension_string_to_utf32_chars(p_self, reinterpret_cast<char32_t *>(r_text), p_max_write_length);
}

char32_t *qnextension_string_operator_index(QNExtensionStringPtr p_self, QNExtensionInt p_index) {
	String &self = as_string(p_self);
	// The terminator's position is reachable; an empty string has no storage at all.
	if (p_index < 0 || p_index > self.length() || self.is_empty()) {
		return nullptr;
	}
	return &self.ptrw()[p_index];
}

const char32_t *qnextension_string_operator_index_const(QNExtensionConstStringPtr p_self, QNExtensionInt p_index) {
	const String &self = as_string(p_self);
	if (p_index < 0 || p_index > self.length() || self.is_empty()) {
		return nullptr;
	}
	return &self.ptr()[p_index];
}

void qnextension_string_operator_plus_eq_string(QNExtensionStringPtr p_self, QNExtensionConstStringPtr p_b) {
	as_string(p_self) += as_string(p_b);
}

void qnextension_string_operator_plus_eq_char(QNExtensionStringPtr p_self, char32_t p_b) {
	as_string(p_self) += p_b;
}

void qnextension_string_operator_plus_eq_cstr(QNExtensionStringPtr p_self, const char *p_b) {
	as_string(p_self) += String(p_b);
}

void qnextension_string_operator_plus_eq_wcstr(QNExtensionStringPtr p_self, const wchar_t *p_b) {
	const char32_t *text = reinterpret_cast<const char32_t *>(p_b);
	as_string(p_self) += String(Span<char32_t>(text, zero_terminated_length(text)));
}

void qnextension_string_operator_plus_eq_c32str(QNExtensionStringPtr p_self, const char32_t *p_b) {
	as_string(p_self) += String(Span<char32_t>(p_b, zero_terminated_length(p_b)));
}

QNExtensionInt qnextension_string_resize(QNExtensionStringPtr p_self, QNExtensionInt p_resize) {
	return as_string(p_self).resize_uninitialized(p_resize);
}

void qnextension_string_name_new_with_latin1_chars(QNExtensionUninitializedStringNamePtr r_dest, const char *p_contents, QNExtensionBool p_is_static) {
	new (r_dest) StringName(p_contents, p_is_static != 0);
}

void qnextension_string_name_new_with_utf8_chars(QNExtensionUninitializedStringNamePtr r_dest, const char *p_contents) {
	String text;
	if (p_contents) {
		text.append_utf8(p_contents);
	}
	new (r_dest) StringName(text);
}

void qnextension_string_name_new_with_utf8_chars_and_len(QNExtensionUninitializedStringNamePtr r_dest, const char *p_contents, QNExtensionInt p_size) {
	String text;
	if (p_contents) {
		text.append_utf8(p_contents, int32_t(p_size));
	}
	new (r_dest) StringName(text);
}

} // namespace

void qnextension_setup_string_interface() {
	REGISTER_INTERFACE_FUNC(string_new_with_latin1_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_utf8_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_utf16_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_utf32_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_wide_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_latin1_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_utf8_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_utf8_chars_and_len2);
	REGISTER_INTERFACE_FUNC(string_new_with_utf16_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_utf16_chars_and_len2);
	REGISTER_INTERFACE_FUNC(string_new_with_utf32_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_wide_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_to_latin1_chars);
	REGISTER_INTERFACE_FUNC(string_to_utf8_chars);
	REGISTER_INTERFACE_FUNC(string_to_utf16_chars);
	REGISTER_INTERFACE_FUNC(string_to_utf32_chars);
	REGISTER_INTERFACE_FUNC(string_to_wide_chars);
	REGISTER_INTERFACE_FUNC(string_operator_index);
	REGISTER_INTERFACE_FUNC(string_operator_index_const);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_string);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_char);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_cstr);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_wcstr);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_c32str);
	REGISTER_INTERFACE_FUNC(string_resize);
	REGISTER_INTERFACE_FUNC(string_name_new_with_latin1_chars);
	REGISTER_INTERFACE_FUNC(string_name_new_with_utf8_chars);
	REGISTER_INTERFACE_FUNC(string_name_new_with_utf8_chars_and_len);
}
