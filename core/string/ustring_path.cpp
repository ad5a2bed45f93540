// Paths and URLs: classifying, taking apart, joining, normalising and relating paths; URL parts and percent-encoding.
#include "core/string/ustring.h"

// provisional: small scanners over the raw code points. They stand in for the public search and
// editing methods (find, rfind, substr, split, replace, to_lower...) until those are available here.

// First position at or after p_from where the ASCII key starts, or -1.
static int _find(const String &p_str, const char *p_key, int p_from = 0) {
	const int len = p_str.length();
	const int key_len = (int)strlen(p_key);
	const char32_t *src = p_str.get_data();
	for (int i = MAX(p_from, 0); i + key_len <= len; i++) {
		int k = 0;
		while (k < key_len && src[i + k] == (char32_t)(uint8_t)p_key[k]) {
			k++;
		}
		if (k == key_len) {
			return i;
		}
	}
	return -1;
}

static int _find_char(const String &p_str, char32_t p_char, int p_from = 0) {
	const int len = p_str.length();
	const char32_t *src = p_str.get_data();
	for (int i = MAX(p_from, 0); i < len; i++) {
		if (src[i] == p_char) {
			return i;
		}
	}
	return -1;
}

static int _rfind_char(const String &p_str, char32_t p_char) {
	const char32_t *src = p_str.get_data();
	for (int i = p_str.length() - 1; i >= 0; i--) {
		if (src[i] == p_char) {
			return i;
		}
	}
	return -1;
}

// Position of the last "/" or backslash, whichever comes later.
static int _last_separator(const String &p_str) {
	return MAX(_rfind_char(p_str, '/'), _rfind_char(p_str, '\\'));
}

// The p_count code points from p_from (to the end when p_count is negative), clamped to the text.
static String _substr(const String &p_str, int p_from, int p_count = -1) {
	const int len = p_str.length();
	p_from = CLAMP(p_from, 0, len);
	if (p_count < 0 || p_count > len - p_from) {
		p_count = len - p_from;
	}
	if (p_from == 0 && p_count == len) {
		return p_str;
	}
	String res;
	res.append_utf32_unchecked(Span(p_str.get_data() + p_from, (uint64_t)p_count));
	return res;
}

static bool _begins_with(const String &p_str, const char *p_prefix) {
	const int key_len = (int)strlen(p_prefix);
	if (key_len > p_str.length()) {
		return false;
	}
	const char32_t *src = p_str.get_data();
	for (int i = 0; i < key_len; i++) {
		if (src[i] != (char32_t)(uint8_t)p_prefix[i]) {
			return false;
		}
	}
	return true;
}

static bool _ends_with_char(const String &p_str, char32_t p_char) {
	return !p_str.is_empty() && p_str[p_str.length() - 1] == p_char;
}

static String _backslashes_to_slashes(const String &p_str) {
	if (_find_char(p_str, '\\') == -1) {
		return p_str;
	}
	String res = p_str;
	char32_t *dst = res.ptrw();
	for (int i = 0; i < res.length(); i++) {
		if (dst[i] == '\\') {
			dst[i] = '/';
		}
	}
	return res;
}

// Pieces between "/" separators; empty pieces are kept only when p_allow_empty is set.
static Vector<String> _split_slashes(const String &p_str, bool p_allow_empty) {
	Vector<String> pieces;
	const int len = p_str.length();
	int from = 0;
	while (true) {
		int end = _find_char(p_str, '/', from);
		if (end == -1) {
			end = len;
		}
		if (p_allow_empty || end > from) {
			pieces.push_back(_substr(p_str, from, end - from));
		}
		if (end == len) {
			break;
		}
		from = end + 1;
	}
	return pieces;
}

static String _join_slashes(const Vector<String> &p_pieces) {
	String res;
	for (int i = 0; i < p_pieces.size(); i++) {
		if (i > 0) {
			res += "/";
		}
		res += p_pieces[i];
	}
	return res;
}

// provisional: ASCII-only lowering; host names and schemes are compared case-insensitively.
static String _to_lower_ascii(const String &p_str) {
	String res = p_str;
	for (int i = 0; i < res.length(); i++) {
		const char32_t c = res[i];
		if (c >= 'A' && c <= 'Z') {
			res.ptrw()[i] = c + ('a' - 'A');
		}
	}
	return res;
}

static bool _is_ascii_alnum(char32_t p_char) {
	return (p_char >= 'a' && p_char <= 'z') || (p_char >= 'A' && p_char <= 'Z') || (p_char >= '0' && p_char <= '9');
}

static int _hex_value(uint8_t p_char) {
	if (p_char >= '0' && p_char <= '9') {
		return p_char - '0';
	}
	if (p_char >= 'a' && p_char <= 'f') {
		return p_char - 'a' + 10;
	}
	if (p_char >= 'A' && p_char <= 'F') {
		return p_char - 'A' + 10;
	}
	return -1;
}

// Classification.

bool String::is_absolute_path() const {
	if (is_empty()) {
		return false;
	}
	const char32_t first = get_data()[0];
	if (first == '/' || first == '\\') {
		return true;
	}
	return _find(*this, ":/") != -1 || _find(*this, ":\\") != -1;
}

bool String::is_network_share_path() const {
	return _begins_with(*this, "//") || _begins_with(*this, "\\\\");
}

bool String::is_resource_file() const {
	// "::" names a sub-resource inside a file, which is not a file of its own.
	return _begins_with(*this, "res://") && _find(*this, "::") == -1;
}

// Taking apart.

String String::simplify_path() const {
	// The drive (a scheme, a share's "//", the root "/" or a "C:/") is kept exactly as given.
	String drive;
	const char32_t *src = get_data();

	const int scheme_end = _find(*this, "://");
	bool scheme_ok = scheme_end > 0;
	for (int i = 0; scheme_ok && i < scheme_end; i++) {
		scheme_ok = _is_ascii_alnum(src[i]);
	}
	if (scheme_ok) {
		drive = _substr(*this, 0, scheme_end + 3);
	} else if (is_network_share_path()) {
		drive = _substr(*this, 0, 2);
	} else if (!is_empty() && (src[0] == '/' || src[0] == '\\')) {
		drive = _substr(*this, 0, 1);
	} else {
		int p = _find(*this, ":/");
		if (p == -1) {
			p = _find(*this, ":\\");
		}
		const int first_slash = _find_char(*this, '/');
		if (p != -1 && first_slash != -1 && p < first_slash) {
			drive = _substr(*this, 0, p + 2);
		}
	}
	const String rest = _backslashes_to_slashes(_substr(*this, drive.length()));
	Vector<String> dirs = _split_slashes(rest, false); // Dropping empty pieces also folds "//" runs.

	// A leading ".." cannot climb above an absolute root, but a resource path keeps it so the
	// error stays visible to whoever resolves it.
	const bool drop_leading_parent = is_absolute_path() && !_begins_with(*this, "res://");
	for (int i = 0; i < dirs.size();) {
		const String &d = dirs[i];
		if (d == ".") {
			dirs.remove_at(i);
		} else if (d == "..") {
			if (i == 0) {
				if (drop_leading_parent) {
					dirs.remove_at(i);
				} else {
					i++;
				}
			} else if (dirs[i - 1] != "..") {
				dirs.remove_at(i);
				dirs.remove_at(i - 1);
				i--;
			} else {
				i++;
			}
		} else {
			i++;
		}
	}
	return drive + _join_slashes(dirs);
}

String String::get_base_dir() const {
	int end = 0;
	const int scheme = _find(*this, "://");
	if (scheme != -1) {
		end = scheme + 3;
	} else {
		int drive = _find(*this, ":/");
		if (drive == -1) {
			drive = _find(*this, ":\\");
		}
		if (drive != -1) {
			end = drive + 2;
		} else {
			int share_end = -1;
			if (is_network_share_path()) {
				// The root of "//server/share/x" is "//server/share/".
				int server = _find_char(*this, '/', 2);
				if (server == -1) {
					server = _find_char(*this, '\\', 2);
				}
				share_end = _find_char(*this, '/', server + 1);
				if (share_end == -1) {
					share_end = _find_char(*this, '\\', server + 1);
				}
			}
			if (share_end != -1) {
				end = share_end + 1;
			} else if (_begins_with(*this, "/")) {
				end = 1;
			}
		}
	}

	const String root = _substr(*this, 0, end);
	const String rest = _substr(*this, end);
	const int sep = _last_separator(rest);
	if (sep == -1) {
		return root;
	}
	return root + _substr(rest, 0, sep);
}

String String::get_file() const {
	const int sep = _last_separator(*this);
	if (sep == -1) {
		return *this;
	}
	return _substr(*this, sep + 1);
}

String String::get_basename() const {
	const int dot = _rfind_char(*this, '.');
	if (dot == -1 || dot < _last_separator(*this)) {
		return *this;
	}
	return _substr(*this, 0, dot);
}

String String::get_extension() const {
	const int dot = _rfind_char(*this, '.');
	if (dot == -1 || dot < _last_separator(*this)) {
		return String();
	}
	return _substr(*this, dot + 1);
}

// Putting together.

String String::path_join(const String &p_file) const {
	if (is_empty()) {
		return p_file;
	}
	if (_ends_with_char(*this, '/') || _begins_with(p_file, "/")) {
		return *this + p_file;
	}
	return *this + "/" + p_file;
}

String String::path_to(const String &p_path) const {
	String src = _backslashes_to_slashes(*this);
	String dst = _backslashes_to_slashes(p_path);
	if (!_ends_with_char(src, '/')) {
		src += "/";
	}
	if (!_ends_with_char(dst, '/')) {
		dst += "/";
	}

	if (_begins_with(src, "res://") && _begins_with(dst, "res://")) {
		src = "/" + _substr(src, 6);
		dst = "/" + _substr(dst, 6);
	} else if (_begins_with(src, "user://") && _begins_with(dst, "user://")) {
		src = "/" + _substr(src, 7);
		dst = "/" + _substr(dst, 7);
	} else if (!(_begins_with(src, "/") && _begins_with(dst, "/"))) {
		// Different first components (two drives, two schemes) have no relative path between them.
		const String src_first = _substr(src, 0, _find_char(src, '/'));
		const String dst_first = _substr(dst, 0, _find_char(dst, '/'));
		if (src_first != dst_first) {
			return p_path;
		}
		src = _substr(src, src_first.length());
		dst = _substr(dst, dst_first.length());
	}

	// Both now run from a leading "/" to a trailing "/". A bare root has no pieces at all: counting
	// it as one empty piece would add a spurious "../" (or "/") when one side is the root.
	const String src_middle = _substr(src, 1, src.length() - 2);
	const String dst_middle = _substr(dst, 1, dst.length() - 2);
	const Vector<String> src_dirs = src.length() > 1 ? _split_slashes(src_middle, true) : Vector<String>();
	const Vector<String> dst_dirs = dst.length() > 1 ? _split_slashes(dst_middle, true) : Vector<String>();

	int common = 0;
	while (common < src_dirs.size() && common < dst_dirs.size() && src_dirs[common] == dst_dirs[common]) {
		common++;
	}

	String res;
	for (int i = common; i < src_dirs.size(); i++) {
		res += "../";
	}
	for (int i = common; i < dst_dirs.size(); i++) {
		res += dst_dirs[i] + "/";
	}
	if (res.is_empty()) {
		res = "./";
	}
	return res;
}

String String::path_to_file(const String &p_path) const {
	const String src = _backslashes_to_slashes(*this);
	const String dst = _backslashes_to_slashes(p_path);
	const String base_dir = dst.get_base_dir();
	const String rel = src.path_to(base_dir);
	if (rel == base_dir) {
		// path_to handed the directory back: there is no relative path.
		return p_path;
	}
	return rel + dst.get_file();
}

// URLs.

Error String::parse_url(String &r_scheme, String &r_host, int &r_port, String &r_path, String &r_fragment) const {
	r_scheme = "";
	r_host = "";
	r_port = 0;
	r_path = "";
	r_fragment = "";

	String base = *this;

	const int scheme_end = _find(base, "://");
	if (scheme_end != -1) {
		bool is_scheme = true;
		const char32_t *src = base.get_data();
		for (int i = 0; i < scheme_end && is_scheme; i++) {
			is_scheme = _is_ascii_alnum(src[i]) || src[i] == '+' || src[i] == '-' || src[i] == '.';
		}
		if (is_scheme) {
			r_scheme = _to_lower_ascii(_substr(base, 0, scheme_end + 3));
			base = _substr(base, scheme_end + 3);
		}
	}

	const int hash = _find_char(base, '#');
	if (hash != -1) {
		r_fragment = _substr(base, hash + 1);
		base = _substr(base, 0, hash);
	}

	const int slash = _find_char(base, '/');
	if (slash != -1) {
		r_path = _substr(base, slash);
		base = _substr(base, 0, slash);
	}

	// Credentials ("user:password@") are not part of the address.
	const int at = _find_char(base, '@');
	if (at != -1) {
		base = _substr(base, at + 1);
	}

	String port_part;
	if (_begins_with(base, "[")) {
		// A bracketed IPv6 literal holds colons of its own.
		const int close = _rfind_char(base, ']');
		if (close == -1) {
			return ERR_INVALID_PARAMETER;
		}
		r_host = _substr(base, 1, close - 1);
		port_part = _substr(base, close + 1);
	} else {
		const int colon = _rfind_char(base, ':');
		if (colon != _find_char(base, ':')) {
			return ERR_INVALID_PARAMETER; // More than one ":" outside brackets.
		}
		if (colon == -1) {
			r_host = base;
		} else {
			r_host = _substr(base, 0, colon);
			port_part = _substr(base, colon);
		}
	}

	if (r_host.is_empty()) {
		return ERR_INVALID_PARAMETER;
	}
	r_host = _to_lower_ascii(r_host);

	if (_begins_with(port_part, ":")) {
		// A valid integer: an optional sign (when a digit follows), then at least one digit.
		const char32_t *digits = port_part.get_data() + 1;
		int len = port_part.length() - 1;
		bool negative = false;
		if (len >= 2 && (digits[0] == '+' || digits[0] == '-')) {
			negative = digits[0] == '-';
			digits++;
			len--;
		}
		if (len == 0) {
			return ERR_INVALID_PARAMETER;
		}
		int64_t value = 0;
		for (int i = 0; i < len; i++) {
			if (digits[i] < '0' || digits[i] > '9') {
				return ERR_INVALID_PARAMETER;
			}
			// Saturate: any value this large is out of range anyway.
			value = MIN(value * 10 + (digits[i] - '0'), (int64_t)INT32_MAX + 1);
		}
		if (negative) {
			value = -value;
		}
		r_port = (int)CLAMP(value, (int64_t)INT32_MIN, (int64_t)INT32_MAX);
		if (value < 1 || value > 65535) {
			return ERR_INVALID_PARAMETER;
		}
	}
	return OK;
}

String String::uri_encode() const {
	static const char hex[] = "0123456789ABCDEF";
	const CharString bytes = utf8();
	String res;
	res.reserve(bytes.length() * 3 + 1);
	for (int64_t i = 0; i < bytes.length(); i++) {
		const uint8_t c = (uint8_t)bytes[i];
		if (_is_ascii_alnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
			res += (char32_t)c;
		} else {
			const char32_t escape[3] = { '%', (char32_t)hex[c >> 4], (char32_t)hex[c & 0xf] };
			res.append_utf32_unchecked(Span(escape, 3));
		}
	}
	return res;
}

// Percent-decodes the UTF-8 form of p_str; "%" without two hex digits after it stays literal.
static String _uri_decode(const String &p_str, bool p_plus_is_space) {
	const CharString src = p_str.utf8();
	const int64_t len = src.length();
	CharString bytes;
	bytes.resize(len + 1);
	char *dst = bytes.ptrw();
	int64_t n = 0;
	for (int64_t i = 0; i < len; i++) {
		const uint8_t c = (uint8_t)src[i];
		if (c == '%' && i + 2 < len) {
			const int hi = _hex_value((uint8_t)src[i + 1]);
			const int lo = _hex_value((uint8_t)src[i + 2]);
			if (hi >= 0 && lo >= 0) {
				dst[n++] = (char)(hi * 16 + lo);
				i += 2;
				continue;
			}
		}
		dst[n++] = (p_plus_is_space && c == '+') ? ' ' : (char)c;
	}
	return String::utf8(bytes.get_data(), (int)n);
}

String String::uri_decode() const {
	return _uri_decode(*this, true);
}

String String::uri_file_decode() const {
	return _uri_decode(*this, false);
}
