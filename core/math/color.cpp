// Color: packed integer forms, HTML codes, HSV, clamping, comparison and the rich-print colour parser.
#include "core/math/color.h"

#include "core/string/print_string.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"

// Rounds half away from zero and saturates to 0…p_max. A NaN channel packs as 0 so that the
// conversion to an integer is always defined.
static _FORCE_INLINE_ uint32_t _channel_to_int(float p_value, float p_scale, uint32_t p_max) {
	const float v = Math::round(p_value * p_scale);
	if (!(v > 0.0f)) {
		return 0;
	}
	if (v >= (float)p_max) {
		return p_max;
	}
	return (uint32_t)v;
}

static _FORCE_INLINE_ uint32_t _to_8(float p_value) {
	return _channel_to_int(p_value, 255.0f, 255);
}

static _FORCE_INLINE_ uint64_t _to_16(float p_value) {
	return _channel_to_int(p_value, 65535.0f, 65535);
}

uint32_t Color::to_argb32() const {
	return (_to_8(a) << 24) | (_to_8(r) << 16) | (_to_8(g) << 8) | _to_8(b);
}

uint32_t Color::to_abgr32() const {
	return (_to_8(a) << 24) | (_to_8(b) << 16) | (_to_8(g) << 8) | _to_8(r);
}

uint32_t Color::to_rgba32() const {
	return (_to_8(r) << 24) | (_to_8(g) << 16) | (_to_8(b) << 8) | _to_8(a);
}

uint64_t Color::to_argb64() const {
	return (_to_16(a) << 48) | (_to_16(r) << 32) | (_to_16(g) << 16) | _to_16(b);
}

uint64_t Color::to_abgr64() const {
	return (_to_16(a) << 48) | (_to_16(b) << 32) | (_to_16(g) << 16) | _to_16(r);
}

uint64_t Color::to_rgba64() const {
	return (_to_16(r) << 48) | (_to_16(g) << 32) | (_to_16(b) << 16) | _to_16(a);
}

Color Color::hex64(uint64_t p_hex) {
	return Color(float((p_hex >> 48) & 0xFFFF) / 65535.0f, float((p_hex >> 32) & 0xFFFF) / 65535.0f,
			float((p_hex >> 16) & 0xFFFF) / 65535.0f, float(p_hex & 0xFFFF) / 65535.0f);
}

Color Color::from_rgba8(int64_t p_r8, int64_t p_g8, int64_t p_b8, int64_t p_a8) {
	return Color(float(p_r8) / 255.0f, float(p_g8) / 255.0f, float(p_b8) / 255.0f, float(p_a8) / 255.0f);
}

Color Color::from_rgbe9995(uint32_t p_rgbe) {
	const float r = float(p_rgbe & 0x1FF);
	const float g = float((p_rgbe >> 9) & 0x1FF);
	const float b = float((p_rgbe >> 18) & 0x1FF);
	const int e = int(p_rgbe >> 27);
	// mantissa / 512 × 2^(e − 15): the exponent carries the bias and the mantissa's 9 bits.
	const float m = std::ldexp(1.0f, e - 24);
	return Color(r * m, g * m, b * m, 1.0f);
}

// --- HTML codes ---

static const char HEX_DIGITS[] = "0123456789abcdef";

// Writes the two digits of one channel, clamped to 0…255, as to_html does.
static void _append_hex(float p_val, char32_t *r_out) {
	const uint32_t v = _to_8(p_val);
	r_out[0] = (char32_t)HEX_DIGITS[v >> 4];
	r_out[1] = (char32_t)HEX_DIGITS[v & 0xF];
}

String Color::to_html(bool p_alpha) const {
	char32_t digits[9] = {};
	_append_hex(r, digits);
	_append_hex(g, digits + 2);
	_append_hex(b, digits + 4);
	if (p_alpha) {
		_append_hex(a, digits + 6);
	}
	return String::utf32(Span<char32_t>(digits, p_alpha ? 8 : 6));
}

// The value of one hexadecimal digit, or −1. The whole character is compared, so a character
// outside ASCII never aliases a digit.
static int _hex_digit(char32_t p_c) {
	if (p_c >= '0' && p_c <= '9') {
		return int(p_c - '0');
	}
	if (p_c >= 'a' && p_c <= 'f') {
		return int(p_c - 'a') + 10;
	}
	if (p_c >= 'A' && p_c <= 'F') {
		return int(p_c - 'A') + 10;
	}
	return -1;
}

// One channel of a code: a single digit over 15, or two digits over 255; negative when invalid.
static float _parse_channel(const char32_t *p_digits, bool p_one_digit) {
	if (p_one_digit) {
		const int d = _hex_digit(p_digits[0]);
		return d < 0 ? -1.0f : float(d) / 15.0f;
	}
	const int hi = _hex_digit(p_digits[0]);
	const int lo = _hex_digit(p_digits[1]);
	if (hi < 0 || lo < 0) {
		return -1.0f;
	}
	return float(hi * 16 + lo) / 255.0f;
}

static bool _is_html_length(int p_len) {
	return p_len == 3 || p_len == 4 || p_len == 6 || p_len == 8;
}

Color Color::html(const String &p_rgba) {
	if (p_rgba.is_empty()) {
		return Color();
	}
	const char32_t *digits = p_rgba.get_data();
	int len = p_rgba.length();
	if (digits[0] == '#') {
		digits++;
		len--;
	}
	if (!_is_html_length(len)) {
		ERR_FAIL_V_MSG(Color(), "Invalid color code: " + p_rgba + ".");
	}

	const bool one_digit = len < 6;
	const int step = one_digit ? 1 : 2;
	const float r = _parse_channel(digits, one_digit);
	const float g = _parse_channel(digits + step, one_digit);
	const float b = _parse_channel(digits + 2 * step, one_digit);
	const bool has_alpha = len == 4 || len == 8;
	const float a = has_alpha ? _parse_channel(digits + 3 * step, one_digit) : 1.0f;

	// The conditions name the channel, so each gets its own check, first invalid one reported.
	ERR_FAIL_COND_V_MSG(r < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	ERR_FAIL_COND_V_MSG(g < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	ERR_FAIL_COND_V_MSG(b < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	ERR_FAIL_COND_V_MSG(a < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	return Color(r, g, b, a);
}

bool Color::html_is_valid(const String &p_color) {
	if (p_color.is_empty()) {
		return false;
	}
	const char32_t *digits = p_color.get_data();
	int len = p_color.length();
	if (digits[0] == '#') {
		digits++;
		len--;
	}
	if (!_is_html_length(len)) {
		return false;
	}
	for (int i = 0; i < len; i++) {
		if (_hex_digit(digits[i]) < 0) {
			return false;
		}
	}
	return true;
}

// --- HSV ---

float Color::get_h() const {
	const float min = MIN(r, MIN(g, b));
	const float max = MAX(r, MAX(g, b));
	const float delta = max - min;
	if (delta == 0.0f) {
		return 0.0f;
	}
	float h;
	if (r == max) {
		h = (g - b) / delta;
	} else if (g == max) {
		h = 2.0f + (b - r) / delta;
	} else {
		h = 4.0f + (r - g) / delta;
	}
	h /= 6.0f;
	if (h < 0.0f) {
		h += 1.0f;
	}
	return h;
}

float Color::get_s() const {
	const float min = MIN(r, MIN(g, b));
	const float max = MAX(r, MAX(g, b));
	const float delta = max - min;
	return (max != 0.0f) ? (delta / max) : 0.0f;
}

float Color::get_v() const {
	return MAX(r, MAX(g, b));
}

void Color::set_hsv(float p_h, float p_s, float p_v, float p_alpha) {
	a = p_alpha;
	if (p_s == 0.0f) {
		r = g = b = p_v;
		return;
	}
	const float h = Math::fmod(p_h * 6.0f, 6.0f);
	// The sector stays a float: a NaN or infinite hue must not reach an integer conversion.
	const float i = Math::floor(h);
	const float f = h - i;
	const float p = p_v * (1.0f - p_s);
	const float q = p_v * (1.0f - p_s * f);
	const float t = p_v * (1.0f - p_s * (1.0f - f));

	if (i == 0.0f) {
		r = p_v;
		g = t;
		b = p;
	} else if (i == 1.0f) {
		r = q;
		g = p_v;
		b = p;
	} else if (i == 2.0f) {
		r = p;
		g = p_v;
		b = t;
	} else if (i == 3.0f) {
		r = p;
		g = q;
		b = p_v;
	} else if (i == 4.0f) {
		r = t;
		g = p;
		b = p_v;
	} else {
		// Sector 5, and the negative sectors of a negative hue, which is not wrapped.
		r = p_v;
		g = p;
		b = q;
	}
}

Color Color::from_hsv(float p_h, float p_s, float p_v, float p_alpha) {
	Color c;
	c.set_hsv(p_h, p_s, p_v, p_alpha);
	return c;
}

// --- Clamping, inversion and comparison ---

Color Color::clamp(const Color &p_min, const Color &p_max) const {
	Color out;
	for (int i = 0; i < 4; i++) {
		const float c = components[i];
		out.components[i] = c < p_min.components[i] ? p_min.components[i] : (c > p_max.components[i] ? p_max.components[i] : c);
	}
	return out;
}

void Color::invert() {
	r = 1.0f - r;
	g = 1.0f - g;
	b = 1.0f - b;
}

Color Color::inverted() const {
	Color c = *this;
	c.invert();
	return c;
}

bool Color::is_equal_approx(const Color &p_color) const {
	return Math::is_equal_approx(r, p_color.r) && Math::is_equal_approx(g, p_color.g) && Math::is_equal_approx(b, p_color.b) && Math::is_equal_approx(a, p_color.a);
}

bool Color::is_same(const Color &p_color) const {
	return Math::is_same(r, p_color.r) && Math::is_same(g, p_color.g) && Math::is_same(b, p_color.b) && Math::is_same(a, p_color.a);
}

// --- Named colours ---

namespace {

struct NamedColor {
	const char *name;
	Color color;
};

// Fixed at compile time, so the table is ready before any static constructor can look it up.
constexpr NamedColor named_colors[] = {
#include "core/math/color_names.inc"
};
constexpr int NAMED_COLOR_COUNT = sizeof(named_colors) / sizeof(named_colors[0]);

// The lookup key of every entry (its name without "_") to its table index. Built by the first
// lookup by name; the function-local static makes that happen exactly once even when several
// threads look up their first name at the same time, and lookups only read it afterwards.
const HashMap<String, int> &_named_color_index() {
	static const HashMap<String, int> index = []() {
		HashMap<String, int> map;
		map.reserve(NAMED_COLOR_COUNT);
		for (int i = 0; i < NAMED_COLOR_COUNT; i++) {
			map.insert(String(named_colors[i].name).remove_chars("_"), i);
		}
		return map;
	}();
	return index;
}

} // namespace

int Color::find_named_color(const String &p_name) {
	const String key = p_name.remove_chars(" -_'.").to_upper();
	const int *idx = _named_color_index().getptr(key);
	return idx ? *idx : -1;
}

Color Color::named(const String &p_name) {
	const int idx = find_named_color(p_name);
	if (idx == -1) {
		ERR_FAIL_V_MSG(Color(), "Invalid color name: " + p_name + ".");
	}
	return named_colors[idx].color;
}

Color Color::named(const String &p_name, const Color &p_default) {
	const int idx = find_named_color(p_name);
	if (idx == -1) {
		return p_default;
	}
	return named_colors[idx].color;
}

int Color::get_named_color_count() {
	return NAMED_COLOR_COUNT;
}

String Color::get_named_color_name(int p_idx) {
	ERR_FAIL_INDEX_V(p_idx, get_named_color_count(), String());
	return named_colors[p_idx].name;
}

Color Color::get_named_color(int p_idx) {
	ERR_FAIL_INDEX_V(p_idx, get_named_color_count(), Color());
	return named_colors[p_idx].color;
}

Color Color::from_string(const String &p_string, const Color &p_default) {
	if (html_is_valid(p_string)) {
		return html(p_string);
	}
	return named(p_string, p_default);
}

Color::operator String() const {
	return "(" + String::num(r, 4) + ", " + String::num(g, 4) + ", " + String::num(b, 4) + ", " + String::num(a, 4) + ")";
}

// --- Rich printing ---

static bool _parse_print_rich_color(const String &p_value, float r_rgb[3]) {
	const Color c = Color::from_string(p_value, Color());
	r_rgb[0] = c.r;
	r_rgb[1] = c.g;
	r_rgb[2] = c.b;
	return true;
}

void Color::install_print_rich_color_parser() {
	set_print_rich_color_parser(&_parse_print_rich_color);
}

// The parser pointer in print_string.cpp is constant-initialised, so it is already null here.
[[maybe_unused]] static const bool print_rich_color_parser_installed = (Color::install_print_rich_color_parser(), true);
