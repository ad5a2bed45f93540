// Section headers and key-value lines of sectioned text files, read over the value grammar.
#include "core/variant/variant_parser.h"

#include "core/string/vformat.h"

namespace {

Error failure(String &r_err_str, const String &p_message, Error p_code = ERR_PARSE_ERROR) {
	r_err_str = p_message;
	return p_code;
}

} // namespace

Error VariantParser::_parse_tag(Token &token, Stream *p_stream, int &line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser, bool p_simple_tag) {
	r_tag.fields.clear();
	if (token.kind != TOKEN_BRACKET_OPEN) {
		return failure(r_err_str, "Expected '['");
	}

	if (p_simple_tag) {
		r_tag.name = "";
		// A byte stream delivers UTF-8 bytes: collect them and decode once the header is complete.
		const bool bytes = p_stream->is_utf8();
		CharString name_bytes;
		String name;
		bool escaping = false;
		while (true) {
			const char32_t c = p_stream->get_char();
			if (p_stream->is_eof()) {
				return failure(r_err_str, "Unexpected EOF while parsing simple tag");
			}
			if (c == 0) {
				// A NUL byte cannot be held in a name.
				continue;
			}
			if (!escaping && c == ']') {
				break;
			}
			escaping = !escaping && c == '\\';
			if (bytes) {
				name_bytes += (char)(uint8_t)c;
			} else {
				name += c;
			}
		}
		if (bytes) {
			name = String::utf8(name_bytes.get_data(), name_bytes.length());
		}
		r_tag.name = name.strip_edges();
		return OK;
	}

	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_IDENTIFIER) {
		return failure(r_err_str, "Expected identifier (tag name)");
	}
	r_tag.name = token.value;
	bool parsing_tag = true;
	while (true) {
		if (p_stream->is_eof()) {
			return failure(r_err_str, vformat("Unexpected EOF while parsing tag '%s'", r_tag.name), ERR_FILE_CORRUPT);
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind == TOKEN_BRACKET_CLOSE) {
			return OK;
		}
		if (parsing_tag && token.kind == TOKEN_PERIOD) {
			r_tag.name += ".";
			get_token(p_stream, token, line, r_err_str);
		} else if (parsing_tag && token.kind == TOKEN_COLON) {
			r_tag.name += ":";
			get_token(p_stream, token, line, r_err_str);
		} else {
			parsing_tag = false;
		}
		if (token.kind != TOKEN_IDENTIFIER) {
			return failure(r_err_str, "Expected identifier");
		}
		const String id = token.value;
		if (parsing_tag) {
			r_tag.name += id;
			continue;
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_EQUAL) {
			return failure(r_err_str, "Expected '=' after identifier");
		}
		get_token(p_stream, token, line, r_err_str);
		Variant value;
		const Error err = parse_value(token, value, p_stream, line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		r_tag.fields[id] = value;
	}
}

Error VariantParser::parse_tag(Stream *p_stream, int &line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser, bool p_simple_tag) {
	Token token;
	get_token(p_stream, token, line, r_err_str);
	if (token.kind == TOKEN_EOF) {
		return ERR_FILE_EOF;
	}
	if (token.kind != TOKEN_BRACKET_OPEN) {
		return failure(r_err_str, "Expected '['");
	}
	return _parse_tag(token, p_stream, line, r_err_str, r_tag, p_res_parser, p_simple_tag);
}

Error VariantParser::parse_tag_assign_eof(Stream *p_stream, int &line, String &r_err_str, Tag &r_tag, String &r_assign, Variant &r_value, ResourceParser *p_res_parser, bool p_simple_tag) {
	r_assign = "";
	String what;
	while (true) {
		char32_t c;
		if (p_stream->pushed_back) {
			c = p_stream->pushed_back;
			p_stream->pushed_back = 0;
		} else {
			c = p_stream->get_char();
		}
		if (p_stream->is_eof()) {
			return ERR_FILE_EOF;
		}

		if (c == ';') {
			while (true) {
				const char32_t ch = p_stream->get_char();
				if (p_stream->is_eof()) {
					return ERR_FILE_EOF;
				}
				if (ch == '\n') {
					line++;
					break;
				}
			}
			continue;
		}
		if (c == '[' && what.is_empty()) {
			p_stream->pushed_back = '[';
			return parse_tag(p_stream, line, r_err_str, r_tag, p_res_parser, p_simple_tag);
		}
		if (c <= 32) {
			// Blanks and control codes are dropped, inside an unquoted key too.
			if (c == '\n') {
				line++;
			}
			continue;
		}
		if (c == '"') {
			p_stream->pushed_back = '"';
			Token tk;
			const Error err = get_token(p_stream, tk, line, r_err_str);
			if (err) {
				return err;
			}
			if (tk.kind != TOKEN_STRING) {
				return failure(r_err_str, "Error reading quoted string", ERR_INVALID_DATA);
			}
			what = tk.value;
			continue;
		}
		if (c == '=') {
			r_assign = what;
			Token token;
			get_token(p_stream, token, line, r_err_str);
			return parse_value(token, r_value, p_stream, line, r_err_str, p_res_parser);
		}
		what += c;
	}
}

Error VariantParser::_parse_enginecfg(Stream *p_stream, Vector<String> &strings, int &line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '(' in old-style project.quarn construct");
	}
	String accum;
	while (true) {
		const char32_t c = p_stream->get_char();
		if (p_stream->is_eof()) {
			return failure(r_err_str, "Unexpected EOF while parsing old-style project.quarn construct");
		}
		if (c == ',') {
			strings.push_back(accum.strip_edges());
			accum = String();
		} else if (c == ')') {
			strings.push_back(accum.strip_edges());
			return OK;
		} else if (c == '\n') {
			line++;
		} else if (c != 0) {
			accum += c;
		}
	}
}
