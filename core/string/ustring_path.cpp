// Paths and URLs: classifying, taking apart, joining, normalising and relating paths; URL parts and percent-encoding.
#include "core/string/ustring.h"

#include "core/string/char_utils.h"

// Position of the last "/" or backslash, whichever comes later.
static int _last_separator(const String &p_str) {
	return MAX(p_str.rfind_char('/'), p_str.rfind_char('\\'));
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
	return find(":/") != -1 || find(":\\") != -1;
}

bool String::is_network_share_path() const {
	return begins_with("//") || begins_with("\\\\");
}

bool String::is_resource_file() const {
	// "::" names a sub-resource inside a file, which is not a file of its own.
	return begins_with("res://") && find("::") == -1;
}

// Taking apart.

String String::simplify_path() const {
	// The drive (a scheme, a share's "//", the root "/" or a "C:/") is kept exactly as given.
	String drive;
	const char32_t *src = get_data();

	const int scheme_end = find("://");
	bool scheme_ok = scheme_end > 0;
	for (int i = 0; scheme_ok && i < scheme_end; i++) {
		scheme_ok = is_ascii_alphanumeric_char(src[i]);
	}
	if (scheme_ok) {
		drive = substr(0, scheme_end + 3);
	} else if (is_network_share_path()) {
		drive = substr(0, 2);
	} else if (!is_empty() && (src[0] == '/' || src[0] == '\\')) {
		drive = substr(0, 1);
	} else {
		int p = find(":/");
		if (p == -1) {
			p = find(":\\");
		}
		const int first_slash = find_char('/');
		if (p != -1 && first_slash != -1 && p < first_slash) {
			drive = substr(0, p + 2);
		}
	}
	const String rest = substr(drive.length()).replace_char('\\', '/');
	const Vector<String> pieces = rest.split("/", false); // Dropping empty pieces also folds "//" runs.

	// A leading ".." cannot climb above an absolute root, but a resource path keeps it so the
	// error stays visible to whoever resolves it.
	const bool drop_leading_parent = is_absolute_path() && !begins_with("res://");
	// The pieces kept so far form a stack: a ".." cancels the piece on top unless that is a ".."
	// too. Removing from the top only keeps long paths linear.
	Vector<String> dirs;
	for (int i = 0; i < pieces.size(); i++) {
		const String &d = pieces[i];
		if (d == ".") {
			continue;
		}
		if (d == "..") {
			if (dirs.is_empty()) {
				if (!drop_leading_parent) {
					dirs.push_back(d);
				}
				continue;
			}
			if (dirs[dirs.size() - 1] != "..") {
				dirs.remove_at(dirs.size() - 1);
				continue;
			}
		}
		dirs.push_back(d);
	}
	return drive + String("/").join(dirs);
}

String String::get_base_dir() const {
	int end = 0;
	const int scheme = find("://");
	if (scheme != -1) {
		end = scheme + 3;
	} else {
		int drive = find(":/");
		if (drive == -1) {
			drive = find(":\\");
		}
		if (drive != -1) {
			end = drive + 2;
		} else {
			int share_end = -1;
			if (is_network_share_path()) {
				// The root of "//server/share/x" is "//server/share/".
				int server = find_char('/', 2);
				if (server == -1) {
					server = find_char('\\', 2);
				}
				share_end = find_char('/', server + 1);
				if (share_end == -1) {
					share_end = find_char('\\', server + 1);
				}
			}
			if (share_end != -1) {
				end = share_end + 1;
			} else if (begins_with("/")) {
				end = 1;
			}
		}
	}

	const String root = substr(0, end);
	const String rest = substr(end);
	const int sep = _last_separator(rest);
	if (sep == -1) {
		return root;
	}
	return root + rest.substr(0, sep);
}

String String::get_file() const {
	const int sep = _last_separator(*this);
	if (sep == -1) {
		return *this;
	}
	return substr(sep + 1);
}

String String::get_basename() const {
	const int dot = rfind_char('.');
	if (dot == -1 || dot < _last_separator(*this)) {
		return *this;
	}
	return substr(0, dot);
}

String String::get_extension() const {
	const int dot = rfind_char('.');
	if (dot == -1 || dot < _last_separator(*this)) {
		return String();
	}
	return substr(dot + 1);
}

// Putting together.

String String::path_join(const String &p_file) const {
	if (is_empty()) {
		return p_file;
	}
	if (ends_with("/") || p_file.begins_with("/")) {
		return *this + p_file;
	}
	return *this + "/" + p_file;
}

String String::path_to(const String &p_path) const {
	String src = replace_char('\\', '/');
	String dst = p_path.replace_char('\\', '/');
	if (!src.ends_with("/")) {
		src += "/";
	}
	if (!dst.ends_with("/")) {
		dst += "/";
	}

	if (src.begins_with("res://") && dst.begins_with("res://")) {
		src = src.replace_first("res://", "/");
		dst = dst.replace_first("res://", "/");
	} else if (src.begins_with("user://") && dst.begins_with("user://")) {
		src = src.replace_first("user://", "/");
		dst = dst.replace_first("user://", "/");
	} else if (!(src.begins_with("/") && dst.begins_with("/"))) {
		// Different first components (two drives, two schemes) have no relative path between them.
		// Both end in "/", so each has a first one.
		const String src_first = src.substr(0, src.find_char('/'));
		const String dst_first = dst.substr(0, dst.find_char('/'));
		if (src_first != dst_first) {
			return p_path;
		}
		src = src.substr(src_first.length());
		dst = dst.substr(dst_first.length());
	}

	// Both now run from a leading "/" to a trailing "/". A bare root has no pieces at all: counting
	// it as one empty piece would add a spurious "../" (or "/") when one side is the root.
	const Vector<String> src_dirs = src.length() > 1 ? src.substr(1, src.length() - 2).split("/") : Vector<String>();
	const Vector<String> dst_dirs = dst.length() > 1 ? dst.substr(1, dst.length() - 2).split("/") : Vector<String>();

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
	const String src = replace_char('\\', '/');
	const String dst = p_path.replace_char('\\', '/');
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

	const int scheme_end = base.find("://");
	if (scheme_end != -1) {
		bool is_scheme = true;
		const char32_t *src = base.get_data();
		for (int i = 0; i < scheme_end && is_scheme; i++) {
			is_scheme = is_ascii_alphanumeric_char(src[i]) || src[i] == '+' || src[i] == '-' || src[i] == '.';
		}
		if (is_scheme) {
			r_scheme = base.substr(0, scheme_end + 3).to_lower();
			base = base.substr(scheme_end + 3);
		}
	}

	const int hash = base.find_char('#');
	if (hash != -1) {
		r_fragment = base.substr(hash + 1);
		base = base.substr(0, hash);
	}

	const int slash = base.find_char('/');
	if (slash != -1) {
		r_path = base.substr(slash);
		base = base.substr(0, slash);
	}

	// Credentials ("user:password@") are not part of the address.
	const int at = base.find_char('@');
	if (at != -1) {
		base = base.substr(at + 1);
	}

	String port_part;
	if (base.begins_with("[")) {
		// A bracketed IPv6 literal holds colons of its own.
		const int close = base.rfind_char(']');
		if (close == -1) {
			return ERR_INVALID_PARAMETER;
		}
		r_host = base.substr(1, close - 1);
		port_part = base.substr(close + 1);
	} else {
		const int colon = base.rfind_char(':');
		if (colon != base.find_char(':')) {
			return ERR_INVALID_PARAMETER; // More than one ":" outside brackets.
		}
		if (colon == -1) {
			r_host = base;
		} else {
			r_host = base.substr(0, colon);
			port_part = base.substr(colon);
		}
	}

	if (r_host.is_empty()) {
		return ERR_INVALID_PARAMETER;
	}
	r_host = r_host.to_lower();

	if (port_part.begins_with(":")) {
		const String port_text = port_part.substr(1);
		if (!port_text.is_valid_int()) {
			return ERR_INVALID_PARAMETER;
		}
		// Clamped without a report: a value that large is out of range and refused just below.
		const int64_t value = String::to_int(port_text.get_data(), port_text.length(), true);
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
		if (is_ascii_alphanumeric_char(c) || c == '-' || c == '.' || c == '_' || c == '~') {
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
			const int hi = hex_digit_value((uint8_t)src[i + 1]);
			const int lo = hex_digit_value((uint8_t)src[i + 2]);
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
