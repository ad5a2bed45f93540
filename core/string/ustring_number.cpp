// Numbers in text: integers and reals written and parsed, and checks of numeric text.
#include "core/string/ustring.h"

#include "core/string/char_utils.h"
#include "core/string/float_digits.h"
#include "core/string/vformat.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

std::atomic<String::SizeUnitTranslator> size_unit_translator = nullptr;

// The input of a parser as text for its reports: p_len units, or up to the terminator when negative.
String report_text(const char *p_str, int p_len) {
	return String(p_str, p_len);
}

String report_text(const wchar_t *p_str, int p_len) {
	return String((const char32_t *)p_str, p_len);
}

String report_text(const char32_t *p_str, int p_len) {
	return String(p_str, p_len);
}

String overflow_message(const String &p_text, bool p_positive) {
	return "Cannot represent " + p_text + " as a 64-bit signed integer, since the value is " + (p_positive ? "too large." : "too small.");
}

// Where the digits of a hexadecimal or binary text start: after an optional "-", which sets r_sign
// to -1, and then, in a text of at least three characters, after "0" and p_prefix (a lower-case letter) in either case.
const char32_t *radix_digits(const String &p_str, char32_t p_prefix, int &r_sign) {
	const char32_t *s = p_str.get_data();
	r_sign = 1;
	if (*s == '-') {
		r_sign = -1;
		s++;
	}
	if (p_str.length() > 2 && s[0] == '0' && (s[1] == p_prefix || s[1] == p_prefix - ('a' - 'A'))) {
		s += 2;
	}
	return s;
}

// Largest magnitude that can take one more decimal digit: INT64_MAX / 10.
constexpr uint64_t DECIMAL_LIMIT = 922337203685477580ULL;

// Lenient decimal integer: digits accumulate, a "-" before any non-zero digit flips the sign and
// everything else is skipped. A negative length reads up to the terminator. Reports name
// p_report_text when given, else the input.
template <typename C>
int64_t to_int_lenient(const C *p_str, int p_len, bool p_stop_at_dot, const String *p_report_text) {
	if (!p_str) {
		return 0;
	}
	bool positive = true;
	uint64_t value = 0;
	for (int i = 0; p_len < 0 || i < p_len; i++) {
		const C c = p_str[i];
		if ((p_len < 0 && c == 0) || (p_stop_at_dot && c == '.')) {
			break;
		}
		if (is_digit(c)) {
			const uint32_t digit = (uint32_t)(c - '0');
			const bool overflow = value > DECIMAL_LIMIT || (value == DECIMAL_LIMIT && digit > (positive ? 7u : 8u));
			ERR_FAIL_COND_V_MSG(overflow, positive ? 9223372036854775807LL : (-9223372036854775807LL-1), overflow_message(p_report_text ? *p_report_text : report_text(p_str, p_len), positive));
			value = value * 10 + digit;
		} else if (c == '-' && value == 0) {
			positive = !positive;
		}
	}
	// The magnitude of the most negative value only exists in unsigned arithmetic.
	return positive ? (int64_t)value : (int64_t)(0 - value);
}

// Decimal floating point: mantissa of up to 18 significant digits, optional exponent, scaled by
// a product of the binary powers of ten selected by the exponent's bits.
template <typename C>
double to_float_scan(const C *p_str, const C **r_end) {
	static constexpr int MAX_EXPONENT = 511;
	static constexpr double POWERS_OF_10[] = { 10., 100., 1.0e4, 1.0e8, 1.0e16, 1.0e32, 1.0e64, 1.0e128, 1.0e256 };

	if (!p_str) {
		if (r_end) {
			*r_end = p_str;
		}
		return 0.0;
	}

	const C *p = p_str;
	while (*p == ' ' || *p == '\t' || *p == '\n') {
		p++;
	}
	bool negative = false;
	if (*p == '-') {
		negative = true;
		p++;
	} else if (*p == '+') {
		p++;
	}

	// Count the mantissa's characters and find the point.
	int mant_size = 0;
	int dec_pt = -1;
	for (;; mant_size++) {
		const C c = p[mant_size];
		if (!is_digit(c)) {
			if (c != '.' || dec_pt >= 0) {
				break;
			}
			dec_pt = mant_size;
		}
	}
	const C *exp_start = p + mant_size;
	if (dec_pt < 0) {
		dec_pt = mant_size;
	} else {
		mant_size--; // The point is not a digit.
	}

	if (mant_size == 0) {
		if (r_end) {
			*r_end = p_str;
		}
		return 0.0;
	}

	// Digits beyond the 18th cannot change a double; they only move the exponent.
	int frac_exp;
	if (mant_size > 18) {
		frac_exp = dec_pt - 18;
		mant_size = 18;
	} else {
		frac_exp = dec_pt - mant_size;
	}

	int frac1 = 0;
	for (; mant_size > 9; mant_size--) {
		C c = *p++;
		if (c == '.') {
			c = *p++;
		}
		frac1 = 10 * frac1 + (int)(c - '0');
	}
	int frac2 = 0;
	for (; mant_size > 0; mant_size--) {
		C c = *p++;
		if (c == '.') {
			c = *p++;
		}
		frac2 = 10 * frac2 + (int)(c - '0');
	}
	double fraction = (1.0e9 * frac1) + frac2;

	p = exp_start;
	int exp = 0;
	bool exp_negative = false;
	if (*p == 'e' || *p == 'E') {
		const C *q = p + 1;
		if (*q == '-') {
			exp_negative = true;
			q++;
		} else if (*q == '+') {
			q++;
		}
		if (is_digit(*q)) {
			while (is_digit(*q)) {
				// Saturate: anything this large is clamped below anyway.
				if (exp < 100000) {
					exp = exp * 10 + (int)(*q - '0');
				}
				q++;
			}
			p = q;
		} else {
			exp_negative = false;
		}
	}
	exp = exp_negative ? frac_exp - exp : frac_exp + exp;

	bool scale_down = false;
	if (exp < 0) {
		scale_down = true;
		exp = -exp;
	}
	if (exp > MAX_EXPONENT) {
		exp = MAX_EXPONENT;
		WARN_PRINT("Exponent too high");
	}
	double scale = 1.0;
	for (const double *d = POWERS_OF_10; exp != 0; exp >>= 1, d++) {
		if (exp & 1) {
			scale *= *d;
		}
	}
	// Zero stays zero at any exponent: multiplied by a scale that overflowed to infinity it would
	// make "0e999" read as NaN.
	if (fraction != 0.0) {
		if (scale_down) {
			fraction /= scale;
		} else {
			fraction *= scale;
		}
	}

	if (r_end) {
		*r_end = p;
	}
	return negative ? -fraction : fraction;
}

// Decimal precision of num_real for a non-whole value: p_digits significant figures around the point.
template <typename F>
int real_decimals(F p_abs, int p_digits) {
	if (p_abs > 10) {
		return p_digits - (int)std::floor(std::log10(p_abs));
	}
	return p_digits;
}

template <typename F>
String num_real_impl(F p_num, bool p_trailing_zero, int p_digits) {
	if (!std::isfinite(p_num)) {
		return String::num((double)p_num, 0);
	}
	// Only values inside the signed 64-bit range can be written as integers.
	constexpr F two_63 = (F)9223372036854775808.0;
	if (p_num >= -two_63 && p_num < two_63) {
		const int64_t whole = (int64_t)p_num;
		if ((F)whole == p_num) {
			String s = String::num_int64(whole);
			if (p_trailing_zero) {
				s += ".0";
			}
			return s;
		}
	}
	return String::num((double)p_num, real_decimals(std::abs(p_num), p_digits));
}

template <typename F>
String num_scientific_impl(F p_num) {
	if (!std::isfinite(p_num)) {
		return String::num((double)p_num, 0);
	}
	char buf[32];
	int pos = 0;
	if (std::signbit(p_num)) {
		buf[pos++] = '-';
		p_num = -p_num;
	}
	if (p_num == 0) {
		buf[pos++] = '0';
		return String::latin1(Span<char>(buf, pos));
	}

	char digits[18];
	int e = 0;
	const int k = float_shortest_digits(p_num, digits, e);
	const int n = k + e;

	if (e >= 0 && n <= 15) {
		memcpy(buf + pos, digits, k);
		pos += k;
		memset(buf + pos, '0', e);
		pos += e;
	} else if (n >= 1 && n <= 15) {
		memcpy(buf + pos, digits, n);
		pos += n;
		buf[pos++] = '.';
		memcpy(buf + pos, digits + n, k - n);
		pos += k - n;
	} else if (n >= -3 && n <= 0) {
		buf[pos++] = '0';
		buf[pos++] = '.';
		memset(buf + pos, '0', -n);
		pos += -n;
		memcpy(buf + pos, digits, k);
		pos += k;
	} else {
		buf[pos++] = digits[0];
		if (k > 1) {
			buf[pos++] = '.';
			memcpy(buf + pos, digits + 1, k - 1);
			pos += k - 1;
		}
		buf[pos++] = 'e';
		int x = n - 1;
		buf[pos++] = x >= 0 ? '+' : '-';
		x = std::abs(x);
		if (x > 99) {
			buf[pos++] = (char)('0' + x / 100);
		}
		buf[pos++] = (char)('0' + x / 10 % 10);
		buf[pos++] = (char)('0' + x % 10);
	}
	return String::latin1(Span<char>(buf, pos));
}

} // namespace

// Writing.

String String::num(double p_num, int p_decimals) {
	if (std::isnan(p_num)) {
		return "nan";
	}
	if (std::isinf(p_num)) {
		return p_num < 0 ? "-inf" : "inf";
	}

	if (p_decimals < 0) {
		// About 15 significant digits: fewer decimals as the integer part grows.
		p_decimals = 14;
		const double abs_num = std::abs(p_num);
		if (abs_num > 10) {
			const double digits = std::floor(std::log10(abs_num));
			p_decimals = digits > 14 ? 0 : 14 - (int)digits;
		}
	}
	if (p_decimals > 32) {
		p_decimals = 32;
	}

	// Long enough for any double at up to 32 decimals but the very largest; those are cut.
	char buf[325];
	snprintf(buf, sizeof(buf), "%.*f", p_decimals, p_num);
	int len = (int)strlen(buf);

	if (memchr(buf, '.', len)) {
		while (len > 0 && buf[len - 1] == '0') {
			len--;
		}
		if (len > 0 && buf[len - 1] == '.') {
			buf[len++] = '0';
		}
	}
	return String::latin1(Span<char>(buf, len));
}

String String::num_real(double p_num, bool p_trailing_zero) {
	return num_real_impl(p_num, p_trailing_zero, 14);
}

String String::num_real(float p_num, bool p_trailing_zero) {
	return num_real_impl(p_num, p_trailing_zero, 6);
}

String String::num_scientific(double p_num) {
	return num_scientific_impl(p_num);
}

String String::num_scientific(float p_num) {
	return num_scientific_impl(p_num);
}

String String::num_int64(int64_t p_num, int p_base, bool p_capitalize_hex) {
	const int base = p_base;
	ERR_FAIL_COND_V_MSG(base < 2 || base > 36, "", "Cannot convert to base " + itos(base) + ", since the value is " + (base < 2 ? "less than 2." : "greater than 36."));

	int chars = 0;
	int64_t n = p_num;
	do {
		n /= base;
		chars++;
	} while (n);
	if (p_num < 0) {
		chars++;
	}

	String s;
	s.resize_uninitialized(chars + 1);
	char32_t *c = s.ptrw();
	c[chars] = 0;
	n = p_num;
	// Digits from the magnitude of each remainder, so the most negative value needs no negation.
	do {
		const int mod = (int)std::abs(n % base);
		c[--chars] = mod < 10 ? U'0' + mod : (p_capitalize_hex ? U'A' : U'a') + mod - 10;
		n /= base;
	} while (n);
	if (p_num < 0) {
		c[0] = '-';
	}
	return s;
}

String String::num_uint64(uint64_t p_num, int p_base, bool p_capitalize_hex) {
	const int base = p_base;
	ERR_FAIL_COND_V_MSG(base < 2 || base > 36, "", "Cannot convert to base " + itos(base) + ", since the value is " + (base < 2 ? "less than 2." : "greater than 36."));

	int chars = 0;
	uint64_t n = p_num;
	do {
		n /= (uint64_t)base;
		chars++;
	} while (n);

	String s;
	s.resize_uninitialized(chars + 1);
	char32_t *c = s.ptrw();
	c[chars] = 0;
	n = p_num;
	do {
		const uint32_t mod = (uint32_t)(n % (uint64_t)base);
		c[--chars] = mod < 10 ? U'0' + mod : (p_capitalize_hex ? U'A' : U'a') + mod - 10;
		n /= (uint64_t)base;
	} while (n);
	return s;
}

int String::num_characters(int64_t p_num) {
	int r = 1;
	uint64_t magnitude = (uint64_t)p_num;
	if (p_num < 0) {
		r++;
		magnitude = 0 - magnitude;
	}
	while (magnitude >= 10) {
		magnitude /= 10;
		r++;
	}
	return r;
}

void String::set_size_unit_translator(SizeUnitTranslator p_func) {
	size_unit_translator.store(p_func);
}

String String::humanize_size(uint64_t p_size) {
	const SizeUnitTranslator translate = size_unit_translator.load();
	if (p_size <= 1024) {
		const String unit = "B";
		return uitos(p_size) + " " + (translate ? translate(unit) : unit);
	}

	static const char *const units[] = { "KiB", "MiB", "GiB", "TiB", "PiB", "EiB" };
	int unit_index = 0;
	uint64_t divisor = uint64_t(1) << 10;
	// Each unit holds sizes up to 1024 of itself, inclusive.
	while (unit_index < 5 && p_size > (divisor << 10)) {
		divisor <<= 10;
		unit_index++;
	}
	const uint64_t whole = p_size / divisor;
	const int decimals = whole < 100 ? 2 : (whole < 1024 ? 1 : 0);
	const String unit = units[unit_index];
	return num((double)p_size / (double)divisor).pad_decimals(decimals) + " " + (translate ? translate(unit) : unit);
}

String String::pad_decimals(int p_digits) const {
	const int point = find_char('.');
	if (point < 0) {
		return p_digits <= 0 ? *this : (*this + ".").rpad(length() + 1 + p_digits, "0");
	}
	if (p_digits <= 0) {
		return left(point);
	}
	// Cut without rounding, or extended with zeros.
	const int wanted = point + 1 + p_digits;
	return wanted < length() ? left(wanted) : rpad(wanted, "0");
}

String String::pad_zeros(int p_digits) const {
	const char32_t *src = get_data();
	int end = find_char('.');
	if (end < 0) {
		end = length();
	}
	if (end == 0) {
		return *this;
	}
	int begin = 0;
	while (begin < end && !is_digit(src[begin])) {
		begin++;
	}
	const int missing = p_digits - (end - begin);
	if (missing <= 0) {
		return *this;
	}
	// A sign or other leading text stays in front of the zeros.
	return insert(begin, String("0").repeat(missing));
}

// Parsing.

int64_t String::to_int() const {
	// The scan ends at the first ".", but reports show the whole string.
	return to_int_lenient(get_data(), length(), true, this);
}

int64_t String::to_int(const char *p_str, int p_len) {
	return to_int_lenient(p_str, p_len, p_len < 0, nullptr);
}

int64_t String::to_int(const wchar_t *p_str, int p_len) {
	return to_int_lenient(p_str, p_len, p_len < 0, nullptr);
}

int64_t String::to_int(const char32_t *p_str, int p_len, bool p_clamp) {
	if (p_len == 0 || !p_str || !p_str[0]) {
		return 0;
	}
	int sign = 1;
	uint64_t value = 0;
	bool reading = false;
	for (int i = 0; p_len < 0 ? p_str[i] != 0 : i < p_len; i++) {
		const char32_t c = p_str[i];
		if (is_digit(c)) {
			reading = true;
			const uint32_t digit = (uint32_t)(c - '0');
			if (value > DECIMAL_LIMIT || (value == DECIMAL_LIMIT && digit > (sign == 1 ? 7u : 8u))) {
				if (p_clamp) {
					return sign == 1 ? INT64_MAX : INT64_MIN;
				}
				ERR_FAIL_V_MSG(sign == 1 ? 9223372036854775807LL : (-9223372036854775807LL-1), overflow_message(String(p_str, p_len), sign == 1));
			}
			value = value * 10 + digit;
		} else if (reading) {
			break;
		} else if (c == '-' || c == '+') {
			reading = true;
			if (c == '-') {
				sign = -1;
			}
		}
	}
	return sign == 1 ? (int64_t)value : (int64_t)(0 - value);
}

int64_t String::hex_to_int() const {
	if (is_empty()) {
		return 0;
	}
	int sign = 1;
	const char32_t *s = radix_digits(*this, 'x', sign);

	// 2^59: one more hexadecimal digit reaches 2^63.
	constexpr uint64_t limit = uint64_t(1) << 59;
	uint64_t value = 0;
	for (; *s; s++) {
		const char32_t c = *s;
		const int digit = hex_digit_value(c);
		if (digit < 0) {
			ERR_FAIL_V_MSG(0, vformat("Invalid hexadecimal notation character \"%c\" (U+%04X) in string \"%s\".", c, (uint32_t)c, *this));
		}
		const bool overflow = value > limit || (value == limit && !(sign == -1 && digit == 0));
		ERR_FAIL_COND_V_MSG(overflow, sign == 1 ? 9223372036854775807LL : (-9223372036854775807LL-1), overflow_message(*this, sign == 1));
		value = value * 16 + (uint64_t)digit;
	}
	return sign == 1 ? (int64_t)value : (int64_t)(0 - value);
}

int64_t String::bin_to_int() const {
	if (is_empty()) {
		return 0;
	}
	int sign = 1;
	const char32_t *s = radix_digits(*this, 'b', sign);

	// 2^62: one more binary digit reaches 2^63.
	constexpr uint64_t limit = uint64_t(1) << 62;
	uint64_t value = 0;
	for (; *s; s++) {
		const char32_t c = *s;
		if (c != '0' && c != '1') {
			return 0;
		}
		const int digit = (int)(c - '0');
		const bool overflow = value > limit || (value == limit && !(sign == -1 && digit == 0));
		ERR_FAIL_COND_V_MSG(overflow, sign == 1 ? 9223372036854775807LL : (-9223372036854775807LL-1), overflow_message(*this, sign == 1));
		value = value * 2 + (uint64_t)digit;
	}
	return sign == 1 ? (int64_t)value : (int64_t)(0 - value);
}

double String::to_float() const {
	if (is_empty()) {
		return 0;
	}
	return to_float_scan<char32_t>(get_data(), nullptr);
}

double String::to_float(const char *p_str) {
	return to_float_scan<char>(p_str, nullptr);
}

double String::to_float(const char32_t *p_str, const char32_t **r_end) {
	return to_float_scan<char32_t>(p_str, r_end);
}

double String::to_float(const wchar_t *p_str, const wchar_t **r_end) {
	return to_float_scan<wchar_t>(p_str, r_end);
}

// Checks.

bool String::is_valid_int() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *s = ptr();
	int from = 0;
	if (len != 1 && (s[0] == '+' || s[0] == '-')) {
		from++;
	}
	for (int i = from; i < len; i++) {
		if (!is_digit(s[i])) {
			return false;
		}
	}
	return true;
}

bool String::is_valid_float() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *s = ptr();
	int from = 0;
	if (s[0] == '+' || s[0] == '-') {
		from++;
	}

	bool exponent_found = false;
	bool period_found = false;
	bool sign_found = false;
	bool exponent_digits_found = false;
	bool mantissa_digits_found = false;
	for (int i = from; i < len; i++) {
		const char32_t c = s[i];
		if (is_digit(c)) {
			if (exponent_found) {
				exponent_digits_found = true;
			} else {
				mantissa_digits_found = true;
			}
		} else if (mantissa_digits_found && !exponent_found && (c == 'e' || c == 'E')) {
			exponent_found = true;
		} else if (!period_found && !exponent_found && c == '.') {
			period_found = true;
		} else if ((c == '-' || c == '+') && exponent_found && !exponent_digits_found && !sign_found) {
			sign_found = true;
		} else {
			return false;
		}
	}
	return mantissa_digits_found;
}

bool String::is_valid_hex_number(bool p_with_prefix) const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *s = ptr();
	int from = 0;
	if (s[0] == '+' || s[0] == '-') {
		from++;
	}
	if (p_with_prefix) {
		if (len < 3 || s[from] != '0' || s[from + 1] != 'x') {
			return false;
		}
		from += 2;
	}
	if (from >= len) {
		return false;
	}
	for (int i = from; i < len; i++) {
		if (hex_digit_value(s[i]) < 0) {
			return false;
		}
	}
	return true;
}

bool String::is_numeric() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *s = ptr();
	int from = s[0] == '-' ? 1 : 0;
	bool point = false;
	for (int i = from; i < len; i++) {
		if (s[i] == '.') {
			if (point) {
				return false;
			}
			point = true;
		} else if (!is_digit(s[i])) {
			return false;
		}
	}
	return true;
}

String itos(int64_t p_val) {
	return String::num_int64(p_val);
}

String uitos(uint64_t p_val) {
	return String::num_uint64(p_val);
}

String rtos(double p_val) {
	return String::num(p_val);
}

String rtoss(double p_val) {
	return String::num_scientific(p_val);
}
