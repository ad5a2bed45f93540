// Expression's tokenizer: one token at a time from the text's code points, in place.
#include "core/math/expression.h"

#include "core/math/math_defs.h"
#include "core/string/char_utils.h"
#include "core/string/identifier_chars.h"

#include <limits>

const char *Expression::token_name[TK_MAX] = {
	"CURLY BRACKET OPEN",
	"CURLY BRACKET CLOSE",
	"BRACKET OPEN",
	"BRACKET CLOSE",
	"PARENTHESIS OPEN",
	"PARENTHESIS CLOSE",
	"IDENTIFIER",
	"BUILTIN FUNC",
	"SELF",
	"CONSTANT",
	"BASIC TYPE",
	"COLON",
	"COMMA",
	"PERIOD",
	"OP IN",
	"OP EQUAL",
	"OP NOT EQUAL",
	"OP LESS",
	"OP LESS EQUAL",
	"OP GREATER",
	"OP GREATER EQUAL",
	"OP AND",
	"OP OR",
	"OP NOT",
	"OP ADD",
	"OP SUB",
	"OP MUL",
	"OP DIV",
	"OP MOD",
	"OP POW",
	"OP SHIFT LEFT",
	"OP SHIFT RIGHT",
	"OP BIT AND",
	"OP BIT OR",
	"OP BIT XOR",
	"OP BIT INVERT",
	"OP INPUT",
	"EOF",
	"ERROR",
};

// --- Tokenizer ---

char32_t Expression::_read_char() {
	if (cursor >= expression.length()) {
		return 0;
	}
	return expression[cursor++];
}

Error Expression::_read_string(char32_t p_quote, Token &r_token) {
	String str;
	char32_t prev = 0; // A lead surrogate waiting for its trail.
	while (true) {
		char32_t ch = _read_char();
		if (ch == 0) {
			_set_error("Unterminated String");
			r_token.type = TK_ERROR;
			return ERR_PARSE_ERROR;
		}
		if (ch == p_quote) {
			break;
		}
		if (ch == '\\') {
			char32_t next = _read_char();
			if (next == 0) {
				_set_error("Unterminated String");
				r_token.type = TK_ERROR;
				return ERR_PARSE_ERROR;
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
					const int digits = next == 'U' ? 6 : 4;
					for (int j = 0; j < digits; j++) {
						const char32_t c = _read_char();
						if (c == 0) {
							_set_error("Unterminated String");
							r_token.type = TK_ERROR;
							return ERR_PARSE_ERROR;
						}
						const int v = hex_digit_value(c);
						if (v < 0) {
							_set_error("Malformed hex constant in string");
							r_token.type = TK_ERROR;
							return ERR_PARSE_ERROR;
						}
						res = (res << 4) | (char32_t)v;
					}
				} break;
				default:
					res = next;
					break;
			}

			if ((res & 0xfffffc00) == 0xd800) {
				if (prev == 0) {
					prev = res;
					continue;
				}
				_set_error("Invalid UTF-16 sequence in string, unpaired lead surrogate");
				r_token.type = TK_ERROR;
				return ERR_PARSE_ERROR;
			} else if ((res & 0xfffffc00) == 0xdc00) {
				if (prev == 0) {
					_set_error("Invalid UTF-16 sequence in string, unpaired trail surrogate");
					r_token.type = TK_ERROR;
					return ERR_PARSE_ERROR;
				}
				res = (prev << 10UL) + res - ((0xd800 << 10UL) + 0xdc00 - 0x10000);
				prev = 0;
			}
			if (prev != 0) {
				_set_error("Invalid UTF-16 sequence in string, unpaired lead surrogate");
				r_token.type = TK_ERROR;
				return ERR_PARSE_ERROR;
			}
			str += res;
		} else {
			if (prev != 0) {
				_set_error("Invalid UTF-16 sequence in string, unpaired lead surrogate");
				r_token.type = TK_ERROR;
				return ERR_PARSE_ERROR;
			}
			str += ch;
		}
	}
	if (prev != 0) {
		_set_error("Invalid UTF-16 sequence in string, unpaired lead surrogate");
		r_token.type = TK_ERROR;
		return ERR_PARSE_ERROR;
	}
	r_token.type = TK_CONSTANT;
	r_token.value = str;
	return OK;
}

void Expression::_read_number(char32_t p_first, Token &r_token) {
	enum ReadState {
		READING_BIN,
		READING_HEX,
		READING_INT,
		READING_DEC,
		READING_EXP,
		READING_DONE,
	};

	String num;
	ReadState reading = READING_INT;
	char32_t c = p_first;
	bool exp_sign = false;
	bool exp_beg = false;
	bool bin_beg = false;
	bool hex_beg = false;
	bool is_float = false;
	bool is_first_char = true;

	while (true) {
		switch (reading) {
			case READING_INT:
				if (is_digit(c)) {
					if (is_first_char && c == '0') {
						const char32_t next = cursor < expression.length() ? expression[cursor] : 0;
						if (next == 'b' || next == 'B') {
							reading = READING_BIN;
						} else if (next == 'x' || next == 'X') {
							reading = READING_HEX;
						}
					}
				} else if (c == '.') {
					reading = READING_DEC;
					is_float = true;
				} else if (c == 'e' || c == 'E') {
					reading = READING_EXP;
					is_float = true;
				} else {
					reading = READING_DONE;
				}
				break;
			case READING_BIN:
				if (bin_beg && c != '0' && c != '1') {
					reading = READING_DONE;
				} else if (c == 'b' || c == 'B') {
					bin_beg = true;
				}
				break;
			case READING_HEX:
				if (hex_beg && hex_digit_value(c) < 0) {
					reading = READING_DONE;
				} else if (c == 'x' || c == 'X') {
					hex_beg = true;
				}
				break;
			case READING_DEC:
				if (is_digit(c)) {
				} else if (c == 'e' || c == 'E') {
					reading = READING_EXP;
				} else {
					reading = READING_DONE;
				}
				break;
			case READING_EXP:
				if (is_digit(c)) {
					exp_beg = true;
				} else if ((c == '-' || c == '+') && !exp_sign && !exp_beg) {
					exp_sign = true;
				} else {
					reading = READING_DONE;
				}
				break;
			case READING_DONE:
				break;
		}

		if (reading == READING_DONE) {
			break;
		}
		num += c;
		c = _read_char();
		is_first_char = false;
	}

	// Give back the character that ended the number; the end itself was never consumed.
	if (c != 0) {
		cursor--;
	}

	r_token.type = TK_CONSTANT;
	if (is_float) {
		r_token.value = num.to_float();
	} else if (bin_beg) {
		r_token.value = num.bin_to_int();
	} else if (hex_beg) {
		r_token.value = num.hex_to_int();
	} else {
		r_token.value = num.to_int();
	}
}

Error Expression::_get_token(Token &r_token) {
	while (true) {
		const char32_t cchar = _read_char();

		switch (cchar) {
			case 0: {
				r_token.type = TK_EOF;
				return OK;
			}
			case '{': {
				r_token.type = TK_CURLY_BRACKET_OPEN;
				return OK;
			}
			case '}': {
				r_token.type = TK_CURLY_BRACKET_CLOSE;
				return OK;
			}
			case '[': {
				r_token.type = TK_BRACKET_OPEN;
				return OK;
			}
			case ']': {
				r_token.type = TK_BRACKET_CLOSE;
				return OK;
			}
			case '(': {
				r_token.type = TK_PARENTHESIS_OPEN;
				return OK;
			}
			case ')': {
				r_token.type = TK_PARENTHESIS_CLOSE;
				return OK;
			}
			case ',': {
				r_token.type = TK_COMMA;
				return OK;
			}
			case ':': {
				r_token.type = TK_COLON;
				return OK;
			}
			case '$': {
				r_token.type = TK_INPUT;
				int index = 0;
				bool any = false;
				while (is_digit(cursor < expression.length() ? expression[cursor] : 0)) {
					// Saturate instead of overflowing; such an index never names a passed input.
					const int digit = (int)(expression[cursor] - '0');
					index = index > (INT32_MAX - digit) / 10 ? INT32_MAX : index * 10 + digit;
					cursor++;
					any = true;
				}
				if (!any) {
					_set_error("Expected number after '$'");
					r_token.type = TK_ERROR;
					return ERR_PARSE_ERROR;
				}
				r_token.value = index;
				return OK;
			}
			case '=': {
				if (_read_char() == '=') {
					r_token.type = TK_OP_EQUAL;
					return OK;
				}
				_set_error("Expected '='");
				r_token.type = TK_ERROR;
				return ERR_PARSE_ERROR;
			}
			case '!': {
				if (cursor < expression.length() && expression[cursor] == '=') {
					cursor++;
					r_token.type = TK_OP_NOT_EQUAL;
				} else {
					r_token.type = TK_OP_NOT;
				}
				return OK;
			}
			case '>': {
				const char32_t next = cursor < expression.length() ? expression[cursor] : 0;
				if (next == '=') {
					cursor++;
					r_token.type = TK_OP_GREATER_EQUAL;
				} else if (next == '>') {
					cursor++;
					r_token.type = TK_OP_SHIFT_RIGHT;
				} else {
					r_token.type = TK_OP_GREATER;
				}
				return OK;
			}
			case '<': {
				const char32_t next = cursor < expression.length() ? expression[cursor] : 0;
				if (next == '=') {
					cursor++;
					r_token.type = TK_OP_LESS_EQUAL;
				} else if (next == '<') {
					cursor++;
					r_token.type = TK_OP_SHIFT_LEFT;
				} else {
					r_token.type = TK_OP_LESS;
				}
				return OK;
			}
			case '+': {
				r_token.type = TK_OP_ADD;
				return OK;
			}
			case '-': {
				r_token.type = TK_OP_SUB;
				return OK;
			}
			case '/': {
				r_token.type = TK_OP_DIV;
				return OK;
			}
			case '*': {
				if (cursor < expression.length() && expression[cursor] == '*') {
					cursor++;
					r_token.type = TK_OP_POW;
				} else {
					r_token.type = TK_OP_MUL;
				}
				return OK;
			}
			case '%': {
				r_token.type = TK_OP_MOD;
				return OK;
			}
			case '&': {
				if (cursor < expression.length() && expression[cursor] == '&') {
					cursor++;
					r_token.type = TK_OP_AND;
				} else {
					r_token.type = TK_OP_BIT_AND;
				}
				return OK;
			}
			case '|': {
				if (cursor < expression.length() && expression[cursor] == '|') {
					cursor++;
					r_token.type = TK_OP_OR;
				} else {
					r_token.type = TK_OP_BIT_OR;
				}
				return OK;
			}
			case '^': {
				r_token.type = TK_OP_BIT_XOR;
				return OK;
			}
			case '~': {
				r_token.type = TK_OP_BIT_INVERT;
				return OK;
			}
			case '\'':
			case '"': {
				return _read_string(cchar, r_token);
			}
			default: {
				if (cchar <= 32) {
					break; // Whitespace and every other control character.
				}

				const char32_t next = cursor < expression.length() ? expression[cursor] : 0;
				if (is_digit(cchar) || (cchar == '.' && is_digit(next))) {
					_read_number(cchar, r_token);
					return OK;
				}

				if (is_unicode_identifier_start(cchar)) {
					String id;
					id += cchar;
					while (cursor < expression.length() && is_unicode_identifier_continue(expression[cursor])) {
						id += expression[cursor];
						cursor++;
					}

					r_token.type = TK_CONSTANT;
					if (id == "in") {
						r_token.type = TK_OP_IN;
					} else if (id == "null") {
						r_token.value = Variant();
					} else if (id == "true") {
						r_token.value = true;
					} else if (id == "false") {
						r_token.value = false;
					} else if (id == "PI") {
						r_token.value = (double)Math_PI;
					} else if (id == "TAU") {
						r_token.value = (double)Math_TAU;
					} else if (id == "INF") {
						r_token.value = std::numeric_limits<double>::infinity();
					} else if (id == "NAN") {
						r_token.value = std::numeric_limits<double>::quiet_NaN();
					} else if (id == "not") {
						r_token.type = TK_OP_NOT;
					} else if (id == "or") {
						r_token.type = TK_OP_OR;
					} else if (id == "and") {
						r_token.type = TK_OP_AND;
					} else if (id == "self") {
						r_token.type = TK_SELF;
					} else {
						const Variant::Type type = Variant::get_type_by_name(id);
						if (type < Variant::VARIANT_MAX) {
							r_token.type = TK_BASIC_TYPE;
							r_token.value = type;
						} else if (Variant::has_utility_function(StringName(id))) {
							r_token.type = TK_BUILTIN_FUNC;
							r_token.value = id;
						} else {
							r_token.type = TK_IDENTIFIER;
							r_token.value = id;
						}
					}
					return OK;
				}

				if (cchar == '.') {
					r_token.type = TK_PERIOD;
					return OK;
				}

				_set_error("Unexpected character.");
				r_token.type = TK_ERROR;
				return ERR_PARSE_ERROR;
			}
		}
	}
}
