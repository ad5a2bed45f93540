// Tests for the text value streams and tokenizer: token kinds and values, string escapes, numbers,
// colours, comments, line counting and the tokenizer's failures.
#include "core/variant/variant_parser.h"

#include "tests/core/variant/variant_parser_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TokenizerTest = VariantRegistryTest;
using VP = VariantParser;

struct Tokens {
	std::vector<VP::Token> tokens;
	Error error = OK;
	std::string message;
	int line = 0;
};

// Every token up to and including EOF, or up to the first failure.
Tokens tokenize(VP::Stream &p_stream) {
	Tokens out;
	String message;
	for (int guard = 0; guard < 100; guard++) {
		VP::Token token;
		out.error = VP::get_token(&p_stream, token, out.line, message);
		out.tokens.push_back(token);
		if (out.error != OK || token.kind == VP::TOKEN_EOF) {
			break;
		}
	}
	out.message = U8(message);
	return out;
}

Tokens tokenize(const String &p_text) {
	VP::StreamString stream;
	stream.text = p_text;
	return tokenize(stream);
}

std::vector<VP::TokenKind> kinds(const Tokens &p_tokens) {
	std::vector<VP::TokenKind> out;
	for (const VP::Token &t : p_tokens.tokens) {
		out.push_back(t.kind);
	}
	return out;
}

TEST_F(TokenizerTest, PunctuationBlanksAndComments) {
	const Tokens t = tokenize("{ } [ ] ( ) : , . =\t\r\n; a comment\n");
	using enum VP::TokenKind;
	EXPECT_EQ(kinds(t), (std::vector<VP::TokenKind>{ TOKEN_BRACE_OPEN, TOKEN_BRACE_CLOSE, TOKEN_BRACKET_OPEN, TOKEN_BRACKET_CLOSE, TOKEN_PAREN_OPEN, TOKEN_PAREN_CLOSE, TOKEN_COLON, TOKEN_COMMA, TOKEN_PERIOD, TOKEN_EQUAL, TOKEN_EOF }));
	EXPECT_EQ(t.line, 2);

	struct Case {
		const char *text;
		int lines;
	};
	// Only blanks and comments: EOF, one line per line feed, a comment may end the stream.
	const Case blanks[] = { { "", 0 }, { " \t\r\n\n", 2 }, { "; only a comment", 0 }, { "; c\n;d\n", 2 } };
	for (const Case &c : blanks) {
		const Tokens b = tokenize(c.text);
		EXPECT_EQ(kinds(b), std::vector<VP::TokenKind>{ TOKEN_EOF }) << c.text;
		EXPECT_EQ(b.line, c.lines) << c.text;
	}
}

TEST_F(TokenizerTest, NumbersAndIdentifiers) {
	struct Case {
		const char *text;
		std::vector<Variant> values; // The value of each token before EOF.
	};
	const Case cases[] = {
		{ "-12", { Variant(-12) } },
		{ "-1.5e-3", { Variant(-0.0015) } },
		{ "1.2.3", { Variant(1.2), Variant(), Variant(3) } }, // The middle token is the period.
		{ "0x1F", { Variant(0), Variant("x1F") } },
		{ "-inf", { Variant("-inf") } },
		{ "a_1 _b", { Variant("a_1"), Variant("_b") } },
		{ "9223372036854775807", { Variant(INT64_MAX) } },
	};
	for (const Case &c : cases) {
		const Tokens t = tokenize(c.text);
		ASSERT_EQ(t.error, OK) << c.text;
		ASSERT_EQ(t.tokens.size(), c.values.size() + 1) << c.text;
		for (size_t i = 0; i < c.values.size(); i++) {
			if (c.values[i].get_type() == Variant::NIL) {
				EXPECT_EQ(t.tokens[i].kind, VP::TOKEN_PERIOD) << c.text;
				continue;
			}
			EXPECT_EQ(t.tokens[i].value.get_type(), c.values[i].get_type()) << c.text << " token " << i;
			EXPECT_EQ(t.tokens[i].value, c.values[i]) << c.text << " token " << i;
		}
	}
}

TEST_F(TokenizerTest, TheCharacterThatEndsATokenComesNext) {
	VP::StreamString stream;
	stream.text = "Vector2(";
	const Tokens t = tokenize(stream);
	using enum VP::TokenKind;
	EXPECT_EQ(kinds(t), (std::vector<VP::TokenKind>{ TOKEN_IDENTIFIER, TOKEN_PAREN_OPEN, TOKEN_EOF }));
}

TEST_F(TokenizerTest, Colors) {
	struct Case {
		const char *text;
		Color color;
	};
	const Case cases[] = {
		{ "#ff000080", Color(1, 0, 0, 128.0f / 255.0f) },
		{ "#f00", Color(1, 0, 0, 1) },
		{ "#00ff00 ", Color(0, 1, 0, 1) },
	};
	for (const Case &c : cases) {
		const Tokens t = tokenize(c.text);
		ASSERT_EQ(t.tokens[0].kind, VP::TOKEN_COLOR) << c.text;
		EXPECT_TRUE(Color(t.tokens[0].value).is_equal_approx(c.color)) << c.text;
	}
}

TEST_F(TokenizerTest, StringsAndNames) {
	struct Case {
		const char *text;
		String value;
		VP::TokenKind kind;
	};
	const Case cases[] = {
		{ "\"plain\"", "plain", VP::TOKEN_STRING },
		{ "\"a\\tb\\n\\\"q\\\\\\'\\a\"", String("a\tb\n\"q\\'a"), VP::TOKEN_STRING },
		{ "\"\\uD83D\\uDE00\"", String(U"\U0001F600"), VP::TOKEN_STRING },
		{ "\"\\U01F600\"", String(U"\U0001F600"), VP::TOKEN_STRING },
		{ "&\"name\"", "name", VP::TOKEN_STRING_NAME },
		{ "@\"name\"", "name", VP::TOKEN_STRING_NAME },
	};
	for (const Case &c : cases) {
		const Tokens t = tokenize(c.text);
		ASSERT_EQ(t.error, OK) << c.text << ": " << t.message;
		EXPECT_EQ(t.tokens[0].kind, c.kind) << c.text;
		EXPECT_EQ(String(t.tokens[0].value), c.value) << c.text;
	}
	// A raw line feed inside a string is a line; the escape is not.
	EXPECT_EQ(tokenize("\"a\nb\"").line, 1);
	EXPECT_EQ(tokenize("\"a\\nb\"").line, 0);
}

TEST_F(TokenizerTest, AByteStreamDecodesStringsAsUtf8) {
	const char *texts[] = { "\"\xc3\xa9\"", "\"\\u00C3\\u00A9\"" };
	for (const char *text : texts) {
		ByteStream stream(text);
		const Tokens t = tokenize(stream);
		ASSERT_EQ(t.tokens[0].kind, VP::TOKEN_STRING) << text;
		EXPECT_EQ(String(t.tokens[0].value), String(U"\u00e9")) << text;
	}
}

TEST_F(TokenizerTest, Failures) {
	struct Case {
		const char *text;
		const char *message;
	};
	const Case cases[] = {
		{ "\"open", "Unterminated string" },
		{ "\"\\", "Unterminated string" },
		{ "\"\\u12", "Unterminated string" },
		{ "\"\\u12Z4\"", "Malformed hex constant in string" },
		{ "\"\\uD83D\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "\"\\uD83Dx\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "\"\\uD83D\\uD83D\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "\"\\uDE00\"", "Invalid UTF-16 sequence in string, unpaired trail surrogate" },
		{ "&x", "Expected '\"' after '&'" },
		{ "+1", "Unexpected character" },
		{ "- 5", "Unexpected character" },
		{ "\xc3\xa9", "Unexpected character" },
	};
	for (const Case &c : cases) {
		const Tokens t = tokenize(S(c.text));
		EXPECT_EQ(t.error, ERR_PARSE_ERROR) << c.text;
		EXPECT_EQ(t.tokens.back().kind, VP::TOKEN_ERROR) << c.text;
		EXPECT_EQ(t.message, c.message) << c.text;
	}
}

TEST_F(TokenizerTest, StringStreamEndIsKnownOnlyAfterAReadPastIt) {
	VP::StreamString stream;
	stream.text = "ab";
	EXPECT_EQ(stream.get_char(), U'a');
	EXPECT_EQ(stream.get_char(), U'b');
	EXPECT_FALSE(stream.is_eof());
	EXPECT_EQ(stream.get_char(), 0u);
	EXPECT_TRUE(stream.is_eof());
	// Reads past the end keep answering 0.
	EXPECT_EQ(stream.get_char(), 0u);
}

TEST_F(TokenizerTest, TextLongerThanTheInlineTokenBuffer) {
	const String name = String("x").repeat(300);
	const Tokens t = tokenize(name + " 1");
	ASSERT_EQ(t.tokens.size(), 3u);
	EXPECT_EQ(String(t.tokens[0].value), name);
}

} // namespace
