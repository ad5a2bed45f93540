// String formatting: printf-style sprintf and placeholder replacement with format.
#include "core/string/ustring.h"

#include "core/string/format_arg.h"
#include "core/string/vformat.h"

#include <cmath>

namespace {

using FormatArg = String::FormatArg;

// Settings of one "%" directive; each directive starts from these defaults.
struct Directive {
	int width = 0;
	int precision = 6;
	bool pad_with_zeros = false;
	bool left_justified = false;
	bool show_sign = false;
	bool in_decimals = false;
	bool as_unsigned = false;
};

// Widths and precisions above this fail the format: each field is allocated whole and formats may
// come from scripts, so "%2147483647d" alone would ask for 8 GiB. Every negative setting acts
// alike (no padding, automatic decimals), so those are only held at the opposite bound, which
// keeps the width and padding arithmetic far from overflow.
constexpr int MAX_FIELD_SIZE = 1 << 16;
const char *const FIELD_TOO_LARGE = "field width or precision too large in format";

// Stores a width or precision; false when it is too large.
bool set_field(int &r_field, int64_t p_value) {
	if (p_value > MAX_FIELD_SIZE) {
		return false;
	}
	r_field = (int)MAX(p_value, (int64_t)-MAX_FIELD_SIZE);
	return true;
}

// A number's text (p_digits, without sign) with its sign and padding to the width.
String number_field(const String &p_digits, bool p_negative, bool p_show_sign, const Directive &p_dir, bool p_allow_zeros) {
	const String sign = p_negative ? "-" : (p_show_sign ? "+" : "");
	const int field_width = p_dir.width - sign.length();
	// A left-justified field is never padded with zeros, whichever flag came first.
	if (p_dir.left_justified) {
		return sign + p_digits.rpad(field_width);
	}
	if (p_dir.pad_with_zeros && p_allow_zeros) {
		return sign + p_digits.lpad(field_width, "0");
	}
	// Padded with spaces, the sign stands right before the digits.
	const String padded = p_digits.lpad(field_width);
	return padded.insert(padded.length() - p_digits.length(), sign);
}

String float_field(double p_value, bool p_show_sign, const Directive &p_dir) {
	const bool finite = std::isfinite(p_value);
	String text = String::num(std::abs(p_value), p_dir.precision);
	if (finite) {
		text = text.pad_decimals(p_dir.precision);
	}
	return number_field(text, std::signbit(p_value), p_show_sign, p_dir, finite);
}

// Formats p_format into r_out; returns the reason of a failure, or nullptr.
const char *format_values(const String &p_format, const Span<FormatArg> &p_values, String &r_out) {
	const char32_t *src = p_format.get_data();
	const int len = p_format.length();
	uint64_t value_index = 0;
	bool in_format = false;
	Directive dir;
	int run_start = 0; // Start of the plain text not yet copied.

	for (int i = 0; i < len; i++) {
		const char32_t c = src[i];
		if (!in_format) {
			if (c == '%') {
				r_out.append_utf32_unchecked(Span(src + run_start, (uint64_t)(i - run_start)));
				in_format = true;
				dir = Directive();
			}
			continue;
		}

		if (c >= '0' && c <= '9') {
			const int digit = (int)(c - '0');
			// The setting may be negative: a "*" can set it from a negative value before digits follow.
			if (dir.in_decimals) {
				if (!set_field(dir.precision, (int64_t)dir.precision * 10 + digit)) {
					return FIELD_TOO_LARGE;
				}
			} else if (c == '0' && dir.width == 0) {
				if (dir.left_justified) {
					WARN_PRINT("'0' flag ignored with '-' flag in string format");
				} else {
					dir.pad_with_zeros = true;
				}
			} else if (!set_field(dir.width, (int64_t)dir.width * 10 + digit)) {
				return FIELD_TOO_LARGE;
			}
			continue;
		}

		switch (c) {
			case '%':
				r_out += U'%';
				break;
			case '-':
				dir.left_justified = true;
				continue;
			case '+':
				dir.show_sign = true;
				continue;
			case '.':
				if (dir.in_decimals) {
					return "too many decimal points in format";
				}
				dir.precision = 0;
				dir.in_decimals = true;
				continue;
			case 'u':
				dir.as_unsigned = true;
				continue;
			case '*': {
				if (value_index >= p_values.size()) {
					return "not enough arguments for format string";
				}
				const FormatArg &arg = p_values[value_index];
				const FormatArg::Type type = arg.get_type();
				if (type != FormatArg::INT && type != FormatArg::FLOAT && type != FormatArg::VECTOR) {
					return "* wants number or vector";
				}
				// Narrowed to int like any integer setting.
				if (!set_field(dir.in_decimals ? dir.precision : dir.width, (int)arg.as_int())) {
					return FIELD_TOO_LARGE;
				}
				value_index++;
				continue;
			}
			case 'd':
			case 'o':
			case 'x':
			case 'X':
			case 'f':
			case 'v':
			case 's':
			case 'c':
				break;
			default:
				return "unsupported format character";
		}

		if (c != '%') {
			// A conversion: it consumes one value.
			if (value_index >= p_values.size()) {
				return "not enough arguments for format string";
			}
			const FormatArg &arg = p_values[value_index];
			const FormatArg::Type type = arg.get_type();
			const bool is_number = type == FormatArg::INT || type == FormatArg::FLOAT;

			switch (c) {
				case 'd':
				case 'o':
				case 'x':
				case 'X': {
					if (!is_number) {
						return "a number is required";
					}
					const int64_t value = arg.as_int();
					const int base = c == 'd' ? 10 : (c == 'o' ? 8 : 16);
					String digits;
					if (dir.as_unsigned) {
						uint64_t u = (uint64_t)value;
						// A small negative number in hexadecimal reads as its 32-bit pattern.
						if (base == 16 && value < 0 && value >= -2147483648LL) {
							u = (uint32_t)value;
						}
						digits = String::num_uint64(u, base, c == 'X');
					} else {
						const uint64_t magnitude = value < 0 ? 0 - (uint64_t)value : (uint64_t)value;
						digits = String::num_uint64(magnitude, base, c == 'X');
					}
					r_out += number_field(digits, !dir.as_unsigned && value < 0, dir.show_sign, dir, true);
				} break;
				case 'f': {
					if (!is_number) {
						return "a number is required";
					}
					r_out += float_field(arg.as_float(), dir.show_sign, dir);
				} break;
				case 'v': {
					float components[4];
					const int count = arg.get_vector(components);
					if (count == 0) {
						return "%v requires a vector type (Vector2/3/4/2i/3i/4i)";
					}
					r_out += U'(';
					for (int j = 0; j < count; j++) {
						if (j > 0) {
							r_out += ", ";
						}
						r_out += float_field(components[j], false, dir);
					}
					r_out += U')';
				} break;
				case 's': {
					const String text = arg.as_string();
					r_out += dir.left_justified ? text.rpad(dir.width) : text.lpad(dir.width);
				} break;
				case 'c': {
					String text;
					if (is_number) {
						const int32_t code = (int32_t)arg.as_int();
						if (code < 0) {
							return "unsigned integer is lower than minimum";
						}
						if (code >= 0xd800 && code <= 0xdfff) {
							return "unsigned integer is invalid Unicode character";
						}
						if (code > 0x10ffff) {
							return "unsigned integer is greater than maximum";
						}
						text += (char32_t)code;
					} else if (type == FormatArg::STRING && arg.as_string().length() == 1) {
						text = arg.as_string();
					} else {
						return "%c requires number or single-character string";
					}
					r_out += dir.left_justified ? text.rpad(dir.width) : text.lpad(dir.width);
				} break;
			}
			value_index++;
		}
		in_format = false;
		run_start = i + 1;
	}

	if (in_format) {
		return "incomplete format";
	}
	r_out.append_utf32_unchecked(Span(src + run_start, (uint64_t)(len - run_start)));
	if (value_index != p_values.size()) {
		return "not all arguments converted during string formatting";
	}
	return nullptr;
}

} // namespace

String String::sprintf(const Span<FormatArg> &p_values, bool *r_error) const {
	if (r_error) {
		*r_error = true;
	}
	String out;
	const char *error = format_values(*this, p_values, out);
	if (error) {
		return error;
	}
	if (r_error) {
		*r_error = false;
	}
	return out;
}

String String::format(const FormatArg &p_values, const String &p_placeholder) const {
	String result = *this;
	const Span<FormatArg> items = p_values.get_items();

	switch (p_values.get_type()) {
		case FormatArg::MAP: {
			for (uint64_t i = 0; i + 1 < items.size(); i += 2) {
				const String key = p_placeholder.replace("_", items[i].as_string());
				result = result.replace(key, items[i + 1].as_string());
			}
		} break;
		case FormatArg::LIST: {
			const bool keyed = p_placeholder.find_char('_') >= 0;
			for (uint64_t i = 0; i < items.size(); i++) {
				const FormatArg &item = items[i];
				if (item.get_type() == FormatArg::LIST) {
					const Span<FormatArg> pair = item.get_items();
					if (pair.size() != 2) {
						ERR_PRINT(vformat("Invalid format: the inner Array at index %d needs to contain only 2 elements, as a key-value pair.", i));
						continue;
					}
					const String key = p_placeholder.replace("_", pair[0].as_string());
					result = result.replace(key, pair[1].as_string());
				} else if (keyed) {
					const String key = p_placeholder.replace("_", itos((int64_t)i));
					result = result.replace(key, item.as_string());
				} else {
					// Successive elements fill successive placeholders.
					result = result.replace_first(p_placeholder, item.as_string());
				}
			}
		} break;
		default:
			ERR_PRINT("Invalid type: use Array, Dictionary or Object.");
			break;
	}
	return result;
}
