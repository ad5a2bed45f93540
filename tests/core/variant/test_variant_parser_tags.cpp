// Tests for section headers and key-value lines: both header forms, keys, comments and the end of
// the stream.
#include "core/variant/variant_parser.h"

#include "tests/core/variant/variant_parser_test_support.h"

#include <gtest/gtest.h>

namespace {

using TagsTest = VariantRegistryTest;
using VP = VariantParser;

// One item read by parse_tag_assign_eof: a header (key empty) or a key-value line.
struct Item {
	Error error = OK;
	std::string tag;
	std::string key;
	Variant value;
	std::string message;
};

struct Reader {
	VP::StreamString stream;
	int line = 0;
	VP::Tag tag;

	explicit Reader(const char *p_text) { stream.text = S(p_text); }

	Item next(bool p_simple = true) {
		Item item;
		String key;
		String message;
		item.error = VP::parse_tag_assign_eof(&stream, line, message, tag, key, item.value, nullptr, p_simple);
		item.tag = U8(tag.name);
		item.key = U8(key);
		item.message = U8(message);
		return item;
	}
};

TEST_F(TagsTest, SimpleHeadersAndKeyLines) {
	Reader r("[remap]\npath=\"res://a.tres\"\n");
	Item header = r.next();
	EXPECT_EQ(header.error, OK);
	EXPECT_EQ(header.tag, "remap");
	EXPECT_EQ(header.key, "");
	Item entry = r.next();
	EXPECT_EQ(entry.error, OK);
	EXPECT_EQ(entry.key, "path");
	EXPECT_EQ(entry.value, Variant("res://a.tres"));
	EXPECT_EQ(r.next().error, ERR_FILE_EOF);
	EXPECT_EQ(r.line, 2);
}

TEST_F(TagsTest, Keys) {
	struct Case {
		const char *text;
		const char *key;
		Variant value;
	};
	const Case cases[] = {
		{ "a b = 1", "ab", 1 },
		{ "\"x=y\" = 2", "x=y", 2 },
		{ "items[0]=1", "items[0]", 1 },
		{ "a/b/c=true", "a/b/c", true },
		{ "par;tial\nkey=3", "parkey", 3 }, // The comment ends the line; the key goes on.
		{ "k\n[x]=4", "k[x]", 4 }, // "[" starts a header only before any key text.
	};
	for (const Case &c : cases) {
		Reader r(c.text);
		const Item item = r.next();
		ASSERT_EQ(item.error, OK) << c.text << ": " << item.message;
		EXPECT_EQ(item.key, c.key) << c.text;
		EXPECT_EQ(item.value, c.value) << c.text;
	}
}

TEST_F(TagsTest, SimpleHeaderNames) {
	struct Case {
		const char *text;
		const char *name;
	};
	const Case cases[] = {
		{ "[ my section ]", "my section" },
		{ "[a\\]b]", "a\\]b" },
		{ "[a\\\\]", "a\\\\" },
		{ "[caf\xc3\xa9]", "caf\xc3\xa9" },
	};
	for (const Case &c : cases) {
		Reader r(c.text);
		const Item item = r.next();
		ASSERT_EQ(item.error, OK) << c.text;
		EXPECT_EQ(item.tag, c.name) << c.text;
	}
	// A byte stream decodes the name from UTF-8.
	ByteStream bytes("[caf\xc3\xa9]");
	VP::Tag tag;
	String message;
	int line = 0;
	ASSERT_EQ(VP::parse_tag(&bytes, line, message, tag, nullptr, true), OK);
	EXPECT_EQ(tag.name, String(U"caf\u00e9"));
}

TEST_F(TagsTest, FullHeaders) {
	Reader r("[node name=\"Player\" parent=\".\"]");
	const Item item = r.next(false);
	ASSERT_EQ(item.error, OK) << item.message;
	EXPECT_EQ(item.tag, "node");
	ASSERT_EQ(r.tag.fields.size(), 2u);
	auto it = r.tag.fields.begin();
	EXPECT_EQ(it->key, "name");
	EXPECT_EQ(it->value, Variant("Player"));
	++it;
	EXPECT_EQ(it->key, "parent");

	Reader dotted("[editor.macos][a:b]");
	EXPECT_EQ(dotted.next(false).tag, "editor.macos");
	EXPECT_EQ(dotted.next(false).tag, "a:b");
}

TEST_F(TagsTest, Failures) {
	struct Case {
		const char *text;
		bool simple;
		Error error;
		const char *message;
	};
	const Case cases[] = {
		{ "[open", true, ERR_PARSE_ERROR, "Unexpected EOF while parsing simple tag" },
		{ "[a", false, ERR_FILE_CORRUPT, "Unexpected EOF while parsing tag 'a'" },
		{ "[ext_resource type=", false, ERR_PARSE_ERROR, "Expected value, got 'EOF'" },
		{ "[1]", false, ERR_PARSE_ERROR, "Expected identifier (tag name)" },
		{ "[a b]", false, ERR_PARSE_ERROR, "Expected '=' after identifier" },
		{ "[a b=1 2]", false, ERR_PARSE_ERROR, "Expected identifier" },
		{ "k=", true, ERR_PARSE_ERROR, "Expected value, got 'EOF'" },
		{ "\"open = 1", true, ERR_PARSE_ERROR, "Unterminated string" },
	};
	for (const Case &c : cases) {
		Reader r(c.text);
		const Item item = r.next(c.simple);
		EXPECT_EQ(item.error, c.error) << c.text;
		EXPECT_EQ(item.message, c.message) << c.text;
	}
	// parse_tag itself wants "[".
	VP::StreamString stream;
	stream.text = "x";
	VP::Tag tag;
	String message;
	int line = 0;
	EXPECT_EQ(VP::parse_tag(&stream, line, message, tag), ERR_PARSE_ERROR);
	EXPECT_EQ(U8(message), "Expected '['");
}

TEST_F(TagsTest, TheEndOfTheStreamEndsReading) {
	const char *texts[] = { "", "; only a comment", "\n\n", "key_without_equals" };
	for (const char *text : texts) {
		Reader r(text);
		EXPECT_EQ(r.next().error, ERR_FILE_EOF) << text;
	}
}

TEST_F(TagsTest, OldStyleConstruct) {
	struct Case {
		const char *text;
		std::vector<std::string> items;
	};
	const Case cases[] = { { "(a, b ,c)", { "a", "b", "c" } }, { "()", { "" } } };
	for (const Case &c : cases) {
		VP::StreamString stream;
		stream.text = c.text;
		Vector<String> items;
		String message;
		int line = 0;
		ASSERT_EQ(VP::_parse_enginecfg(&stream, items, line, message), OK) << c.text;
		EXPECT_EQ(U8(items), c.items) << c.text;
	}
	VP::StreamString open;
	open.text = "(a";
	Vector<String> items;
	String message;
	int line = 0;
	EXPECT_EQ(VP::_parse_enginecfg(&open, items, line, message), ERR_PARSE_ERROR);
	EXPECT_EQ(U8(message), "Unexpected EOF while parsing old-style project.quarn construct");
}

} // namespace
