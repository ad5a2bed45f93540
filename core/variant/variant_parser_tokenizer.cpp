// The text value grammar's character streams and its tokenizer.
#include "core/variant/variant_parser.h"

#include "core/io/file_access.h"
#include "core/math/color.h"
#include "core/string/char_utils.h"

#include <cstring>

const char *VariantParser::token_names[TOKEN_MAX] = {
	"'{'",
	"'}'",
	"'['",
	"']'",
	"'('",
	"')'",
	"identifier",
	"string",
	"string_name",
	"number",
	"color",
	"':'",
	"','",
	"'.'",
	"'='",
	"EOF",
	"ERROR",
};

char32_t VariantParser::Stream::get_char() {
	if (buffer_pos < buffer_fill) {
		return buffer[buffer_pos++];
	}
	buffer_fill = _read_buffer(buffer, buffered ? BUFFER_SIZE : 1);
	// A position past an empty fill makes the next call try the source again.
	buffer_pos = 1;
	if (buffer_fill == 0) {
		hit_end = true;
		return 0;
	}
	return buffer[0];
}

bool VariantParser::Stream::is_eof() const {
	return buffered ? hit_end : _is_eof();
}

uint32_t VariantParser::StreamString::_read_buffer(char32_t *p_buffer, uint32_t p_num_chars) {
	ERR_FAIL_COND_V(!p_num_chars, 0);
	ERR_FAIL_NULL_V(p_buffer, 0);
	const int64_t available = MAX((int64_t)text.length() - position, (int64_t)0);
	if (available >= (int64_t)p_num_chars) {
		memcpy(p_buffer, text.ptr() + position, sizeof(char32_t) * p_num_chars);
		position += p_num_chars;
		return p_num_chars;
	}
	if (available > 0) {
		memcpy(p_buffer, text.ptr() + position, sizeof(char32_t) * available);
		position += (int32_t)available;
	}
	p_buffer[available] = 0;
	return (uint32_t)available;
}

bool VariantParser::StreamString::_is_eof() const {
	return position > text.length();
}

VariantParser::StreamFile::StreamFile() {}

VariantParser::StreamFile::~StreamFile() {}

uint32_t VariantParser::StreamFile::_read_buffer(char32_t *p_buffer, uint32_t p_num_chars) {
	ERR_FAIL_COND_V(!p_num_chars, 0);
	ERR_FAIL_COND_V(file.is_null(), 0);
	// Refills never ask for more than the read-ahead buffer holds.
	uint8_t bytes[BUFFER_SIZE];
	const uint32_t wanted = MIN(p_num_chars, (uint32_t)BUFFER_SIZE);
	const uint64_t num_read = file->get_buffer(bytes, wanted);
	ERR_FAIL_COND_V(num_read == UINT64_MAX, 0);
	for (uint64_t i = 0; i < num_read; i++) {
		p_buffer[i] = bytes[i];
	}
	return (uint32_t)num_read;
}

bool VariantParser::StreamFile::_is_eof() const {
	return file.is_null() || file->eof_reached();
}

namespace {

// Collects the text of a number, identifier or colour: short texts stay in the inline buffer, longer
// ones move to a String whose capacity doubles.
class TokenText {
	static constexpr int INLINE_SIZE = 64;
	char32_t inline_buffer[INLINE_SIZE];
	String heap;
	int length = 0;

public:
	void append(char32_t p_char) {
		if (length < INLINE_SIZE) {
			inline_buffer[length++] = p_char;
			return;
		}
		if (length == INLINE_SIZE) {
			heap.resize(INLINE_SIZE * 2 + 1);
			memcpy(heap.ptrw(), inline_buffer, sizeof(inline_buffer));
		} else if (length + 1 >= heap.size()) {
			heap.resize(next_power_of_2((uint32_t)length + 2) + 1);
		}
		heap.ptrw()[length++] = p_char;
	}
	String as_string() const {
		return String(length <= INLINE_SIZE ? inline_buffer : heap.ptr(), length);
	}
};

Error token_failure(VariantParser::Token &r_token, String &r_err_str, const char *p_message) {
	r_err_str = p_message;
	r_token.kind = VariantParser::TOKEN_ERROR;
	return ERR_PARSE_ERROR;
}

// Reads a double-quoted string after its opening quote. The escapes \u and \U may pair UTF-16
// surrogates; in a byte stream the collected code points are then decoded as UTF-8.
Error read_string(VariantParser::Stream *p_stream, VariantParser::Token &r_token, int &line, String &r_err_str, String &r_text) {
	static const char *UNPAIRED_LEAD = "Invalid UTF-16 sequence in string, unpaired lead surrogate";
	String str;
	char32_t prev = 0;
	while (true) {
		char32_t ch = p_stream->get_char();
		if (ch == 0) {
			return token_failure(r_token, r_err_str, "Unterminated string");
		}
		if (ch == '"') {
			if (prev != 0) {
				return token_failure(r_token, r_err_str, UNPAIRED_LEAD);
			}
			break;
		}
		if (ch == '\\') {
			const char32_t next = p_stream->get_char();
			if (next == 0) {
				return token_failure(r_token, r_err_str, "Unterminated string");
			}
			char32_t res = 0;
			switch (next) {
				case 'b':
					res = 8;
					break;
				case 't':
					res = 9;
					break;
				case 'n':
					res = 10;
					break;
				case 'f':
					res = 12;
					break;
				case 'r':
					res = 13;
					break;
				case 'U':
				case 'u': {
					const int digits = next == 'u' ? 4 : 6;
					for (int j = 0; j < digits; j++) {
						const char32_t c = p_stream->get_char();
						if (c == 0) {
							return token_failure(r_token, r_err_str, "Unterminated string");
						}
						const int v = hex_digit_value(c);
						if (v < 0) {
							return token_failure(r_token, r_err_str, "Malformed hex constant in string");
						}
						res = (res << 4) | (char32_t)v;
					}
				} break;
				default:
					res = next;
			}
			if ((res & 0xfffffc00) == 0xd800) {
				if (prev != 0) {
					return token_failure(r_token, r_err_str, UNPAIRED_LEAD);
				}
				prev = res;
				continue;
			} else if ((res & 0xfffffc00) == 0xdc00) {
				if (prev == 0) {
					return token_failure(r_token, r_err_str, "Invalid UTF-16 sequence in string, unpaired trail surrogate");
				}
				res = (prev << 10UL) + res - ((0xd800 << 10UL) + 0xdc00 - 0x10000);
				prev = 0;
			}
			if (prev != 0) {
				return token_failure(r_token, r_err_str, UNPAIRED_LEAD);
			}
			str += res;
		} else {
			if (prev != 0) {
				return token_failure(r_token, r_err_str, UNPAIRED_LEAD);
			}
			if (ch == '\n') {
				line++;
			}
			str += ch;
		}
	}
	if (p_stream->is_utf8()) {
		const CharString bytes = str.ascii(true);
		r_text = String::utf8(bytes.get_data(), bytes.length());
	} else {
		r_text = str;
	}
	return OK;
}

} // namespace

Error VariantParser::get_token(Stream *p_stream, Token &r_token, int &line, String &r_err_str) {
	while (true) {
		char32_t cchar;
		if (p_stream->pushed_back) {
			cchar = p_stream->pushed_back;
			p_stream->pushed_back = 0;
		} else {
			cchar = p_stream->get_char();
			if (p_stream->is_eof()) {
				r_token.kind = TOKEN_EOF;
				return OK;
			}
		}

		switch (cchar) {
			case '\n':
				line++;
				break;
			case 0:
				r_token.kind = TOKEN_EOF;
				return OK;
			case '{':
				r_token.kind = TOKEN_BRACE_OPEN;
				return OK;
			case '}':
				r_token.kind = TOKEN_BRACE_CLOSE;
				return OK;
			case '[':
				r_token.kind = TOKEN_BRACKET_OPEN;
				return OK;
			case ']':
				r_token.kind = TOKEN_BRACKET_CLOSE;
				return OK;
			case '(':
				r_token.kind = TOKEN_PAREN_OPEN;
				return OK;
			case ')':
				r_token.kind = TOKEN_PAREN_CLOSE;
				return OK;
			case ':':
				r_token.kind = TOKEN_COLON;
				return OK;
			case ',':
				r_token.kind = TOKEN_COMMA;
				return OK;
			case '.':
				r_token.kind = TOKEN_PERIOD;
				return OK;
			case '=':
				r_token.kind = TOKEN_EQUAL;
				return OK;
			case ';': {
				while (true) {
					const char32_t ch = p_stream->get_char();
					if (p_stream->is_eof()) {
						r_token.kind = TOKEN_EOF;
						return OK;
					}
					if (ch == '\n') {
						line++;
						break;
					}
				}
			} break;
			case '#': {
				TokenText color_str;
				color_str.append('#');
				while (true) {
					const char32_t ch = p_stream->get_char();
					if (p_stream->is_eof()) {
						break;
					}
					if (hex_digit_value(ch) >= 0) {
						color_str.append(ch);
					} else {
						p_stream->pushed_back = ch;
						break;
					}
				}
				r_token.value = Color::html(color_str.as_string());
				r_token.kind = TOKEN_COLOR;
				return OK;
			}
			case '&':
			case '@': {
				if (p_stream->get_char() != '"') {
					return token_failure(r_token, r_err_str, "Expected '\"' after '&'");
				}
				String text;
				const Error err = read_string(p_stream, r_token, line, r_err_str, text);
				if (err != OK) {
					return err;
				}
				r_token.kind = TOKEN_STRING_NAME;
				r_token.value = StringName(text);
				return OK;
			}
			case '"': {
				String text;
				const Error err = read_string(p_stream, r_token, line, r_err_str, text);
				if (err != OK) {
					return err;
				}
				r_token.kind = TOKEN_STRING;
				r_token.value = text;
				return OK;
			}
			default: {
				if (cchar <= 32) {
					break;
				}
				TokenText token_text;
				if (cchar == '-') {
					token_text.append('-');
					cchar = p_stream->get_char();
				}
				if (is_digit(cchar)) {
					enum ReadState {
						READING_INT,
						READING_DEC,
						READING_EXP,
					};
					ReadState reading = READING_INT;
					bool is_float = false;
					bool exp_sign = false;
					bool exp_beg = false;
					char32_t c = cchar;
					while (true) {
						bool accepted = true;
						switch (reading) {
							case READING_INT:
								if (is_digit(c)) {
									// Stays.
								} else if (c == '.') {
									reading = READING_DEC;
									is_float = true;
								} else if (c == 'e' || c == 'E') {
									reading = READING_EXP;
									is_float = true;
								} else {
									accepted = false;
								}
								break;
							case READING_DEC:
								if (is_digit(c)) {
									// Stays.
								} else if (c == 'e' || c == 'E') {
									reading = READING_EXP;
								} else {
									accepted = false;
								}
								break;
							case READING_EXP:
								if (is_digit(c)) {
									exp_beg = true;
								} else if ((c == '-' || c == '+') && !exp_sign && !exp_beg) {
									exp_sign = true;
								} else {
									accepted = false;
								}
								break;
						}
						if (!accepted) {
							break;
						}
						token_text.append(c);
						c = p_stream->get_char();
					}
					p_stream->pushed_back = c;
					const String num = token_text.as_string();
					r_token.kind = TOKEN_NUMBER;
					if (is_float) {
						r_token.value = String::to_float(num.ptr());
					} else {
						r_token.value = String::to_int(num.ptr(), num.length());
					}
					return OK;
				}
				if (is_ascii_alphabet_char(cchar) || cchar == '_') {
					bool first = true;
					while (is_ascii_alphabet_char(cchar) || cchar == '_' || (!first && is_digit(cchar))) {
						token_text.append(cchar);
						cchar = p_stream->get_char();
						first = false;
					}
					p_stream->pushed_back = cchar;
					r_token.kind = TOKEN_IDENTIFIER;
					r_token.value = token_text.as_string();
					return OK;
				}
				return token_failure(r_token, r_err_str, "Unexpected character");
			}
		}
	}
}
