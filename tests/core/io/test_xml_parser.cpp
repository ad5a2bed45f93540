// Tests for XMLParser: the node sequences documents read as, attributes and entities, skipping,
// seeking, line counting, malformed markup and the calls that report errors.
#include "core/io/xml_parser.h"

#include "tests/core/io/file_access_fixture.h"
#include "tests/core/io/memory_file_access.h"

#include <string>
#include <vector>

namespace {

using quarn_test::str;

class XMLParserTest : public quarn_test::FileAccessFixture {
protected:
	Ref<XMLParser> parser;

	void SetUp() override {
		FileAccessFixture::SetUp();
		for (int i = 0; i < FileAccess::ACCESS_MAX; i++) {
			FileAccess::make_default<MemoryFileAccess>(FileAccess::AccessType(i));
		}
		MemoryFileAccess::disk.clear();
		parser.instantiate();
	}
	void TearDown() override {
		parser.unref();
		MemoryFileAccess::disk.clear();
		FileAccessFixture::TearDown();
	}

	static Vector<uint8_t> bytes(const std::string &p_text) {
		Vector<uint8_t> out;
		for (char c : p_text) {
			out.push_back((uint8_t)c);
		}
		return out;
	}

	// The current node as "kind:text", with "/" after an empty element and its attributes in braces.
	std::string node() const {
		static const char *const kinds[] = { "none", "el", "end", "text", "comment", "cdata", "pi" };
		std::string out = kinds[parser->get_node_type()];
		out += ":";
		if (parser->get_node_type() == XMLParser::NODE_TEXT) {
			out += str(parser->get_node_data());
		} else {
			out += str(parser->get_node_name());
		}
		if (parser->get_node_type() == XMLParser::NODE_ELEMENT) {
			if (parser->is_empty()) {
				out += "/";
			}
			for (int i = 0; i < parser->get_attribute_count(); i++) {
				out += "{" + str(parser->get_attribute_name(i)) + "=" + str(parser->get_attribute_value(i)) + "}";
			}
		}
		return out;
	}

	// Every node read until the end.
	std::vector<std::string> nodes() {
		std::vector<std::string> out;
		for (int guard = 0; guard < 1000 && parser->read() == OK; guard++) {
			out.push_back(node());
		}
		return out;
	}

	std::vector<std::string> read_all(const std::string &p_text) {
		EXPECT_EQ(parser->open_buffer(bytes(p_text)), OK);
		return nodes();
	}
};

using Nodes = std::vector<std::string>;

TEST_F(XMLParserTest, DocumentsReadAsNodeSequences) {
	struct Case {
		const char *text;
		Nodes nodes;
	};
	const Case cases[] = {
		{ "<a x=\"1\" y='2'>t</a>", { "el:a{x=1}{y=2}", "text:t", "end:a" } },
		{ "<r><e/></r>", { "el:r", "el:e/", "end:r" } },
		{ "<r><e /></r>", { "el:r", "el:e/", "end:r" } },
		{ "<r><e a='1'/></r>", { "el:r", "el:e/{a=1}", "end:r" } },
		// One line feed between elements is layout; a line feed with indentation is text.
		{ "<a>\n<b/>\n</a>", { "el:a", "el:b/", "end:a" } },
		{ "<a>\n  <b/></a>", { "el:a", "text:\n  ", "el:b/", "end:a" } },
		{ "<a>\r\n<b/></a>", { "el:a", "el:b/", "end:a" } },
		{ "<?xml version=\"1.0\"?><a/>", { "pi:?xml version=\"1.0\"?", "el:a/" } },
		{ "<a><![CDATA[x<y&amp;]]></a>", { "el:a", "cdata:x<y&amp;", "end:a" } },
		{ "<a><!-- c --></a>", { "el:a", "comment: c ", "end:a" } },
		{ "<a><!----></a>", { "el:a", "comment:", "end:a" } },
		// A comment holding "--" ends at the first "-->" only.
		{ "<!-- a -- b --><x/>", { "comment: a -- b ", "el:x/" } },
		{ "<!DOCTYPE d [<!ENTITY e \"v\"><!ELEMENT x ANY>]><x/>", { "comment:DOCTYPE d [<!ENTITY e \"v\"><!ELEMENT x ANY>]", "el:x/" } },
		// A space before ">" of an end stays part of its name.
		{ "<a></a >", { "el:a", "end:a " } },
		// A repeated attribute name gives two entries; the other quote may sit inside a value.
		{ "<a k='1' k=\"it's\"/>", { "el:a/{k=1}{k=it's}" } },
		{ "<a   b = 'v'  >", { "el:a{b=v}" } },
		{ "héllo<é/>", { "text:héllo", "el:é/" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(read_all(c.text), c.nodes);
		EXPECT_EQ(parser->read(), ERR_FILE_EOF);
	}
	capture.expect_none();
}

TEST_F(XMLParserTest, EntitiesResolveOnlyInTextsAndAttributeValues) {
	const Nodes expected = {
		"el:e{a&amp;=<&A!&nbsp;}",
		"text:<&A!&nbsp;",
		"cdata:&lt;&amp;&#65;",
		"comment:&lt;&amp;",
		"end:e",
	};
	EXPECT_EQ(read_all("<e a&amp;=\"&lt;&amp;&#65;&#x21;&nbsp;\">&lt;&amp;&#65;&#x21;&nbsp;<![CDATA[&lt;&amp;&#65;]]><!--&lt;&amp;--></e>"), expected);
}

// Unterminated names, values and sections end at the end of the data; stray bytes become content.
TEST_F(XMLParserTest, MalformedMarkupIsReadNotRejected) {
	struct Case {
		const char *text;
		Nodes nodes;
	};
	const Case cases[] = {
		{ "<a", { "el:a" } },
		{ "<a b='x", { "el:a{b=x}" } },
		{ "<a b", { "el:a" } },
		{ "<a b=x>", { "el:a" } },
		{ "</a", { "end:a" } },
		{ "<?pi", { "pi:?pi" } },
		{ "<![CDATA[abc", { "cdata:abc" } },
		{ "<![CD", { "cdata:" } },
		{ "<!-- open", { "comment: open" } },
		{ "<!-->", { "comment:>" } },
		{ "<!DOCTYPE <x", { "comment:DOCTYPE <x" } },
		{ "<!>x!", { "comment:", "text:x!" } },
		{ "<>", { "el:" } },
		{ "a > b", { "text:a > b" } },
		{ "<<", { "el:<" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(read_all(c.text), c.nodes);
	}
	capture.expect_none();
}

TEST_F(XMLParserTest, TextKeepsTheAttributesOfTheElementBeforeIt) {
	ASSERT_EQ(parser->open_buffer(bytes("<a k='v'/>text<b>")), OK);
	ASSERT_EQ(parser->read(), OK);
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(parser->get_node_type(), XMLParser::NODE_TEXT);
	EXPECT_TRUE(parser->is_empty());
	EXPECT_TRUE(parser->has_attribute("k"));
	EXPECT_EQ(str(parser->get_named_attribute_value("k")), "v");
	ASSERT_EQ(parser->read(), OK);
	EXPECT_FALSE(parser->is_empty());
	EXPECT_EQ(parser->get_attribute_count(), 0);
}

TEST_F(XMLParserTest, AccessorsOnTheWrongNodeReport) {
	ASSERT_EQ(parser->open_buffer(bytes("<a k='v'>tt")), OK);
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(str(parser->get_node_data()), "");
	capture.expect_one("get_node_data", "core/io/xml_parser.cpp", "Condition \"node_type != NODE_TEXT\" is true. Returning: \"\"", "");
	EXPECT_EQ(str(parser->get_attribute_name(1)), "");
	EXPECT_EQ(str(parser->get_attribute_value(-1)), "");
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_NE(capture.reports[0].error.find("p_idx"), std::string::npos) << capture.reports[0].error;
	EXPECT_NE(capture.reports[0].error.find("attributes.size()"), std::string::npos) << capture.reports[0].error;
	capture.take();

	EXPECT_EQ(str(parser->get_named_attribute_value("missing")), "");
	capture.expect_one("get_named_attribute_value", "core/io/xml_parser.cpp", "Condition \"idx < 0\" is true. Returning: \"\"", "Attribute not found: 'missing'.");
	EXPECT_EQ(str(parser->get_named_attribute_value_safe("missing")), "");
	EXPECT_EQ(str(parser->get_named_attribute_value_safe("k")), "v");
	EXPECT_FALSE(parser->has_attribute("K"));
	capture.expect_none();

	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(str(parser->get_node_name()), "");
	capture.expect_one("get_node_name", "core/io/xml_parser.cpp", "Condition \"node_type == NODE_TEXT\" is true. Returning: \"\"", "");
}

TEST_F(XMLParserTest, SkipSectionStopsOnTheMatchingEnd) {
	ASSERT_EQ(parser->open_buffer(bytes("<r><s><c><d/></c><e/></s><after/></r>")), OK);
	ASSERT_EQ(parser->read(), OK);
	ASSERT_EQ(parser->read(), OK);
	ASSERT_EQ(node(), "el:s");
	parser->skip_section();
	EXPECT_EQ(node(), "end:s");
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(node(), "el:after/");

	// On an empty element nothing is skipped.
	parser->skip_section();
	EXPECT_EQ(node(), "el:after/");
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(node(), "end:r");

	// An unclosed section ends with the data.
	ASSERT_EQ(parser->open_buffer(bytes("<r><s>")), OK);
	ASSERT_EQ(parser->read(), OK);
	parser->skip_section();
	EXPECT_EQ(parser->read(), ERR_FILE_EOF);
}

TEST_F(XMLParserTest, SeekToARecordedOffsetReadsTheSameNode) {
	ASSERT_EQ(parser->open_buffer(bytes("<r>\n  <g id='7'>x</g><h/></r>")), OK);
	uint64_t text_offset = 0;
	uint64_t g_offset = 0;
	while (parser->read() == OK) {
		if (parser->get_node_type() == XMLParser::NODE_TEXT && text_offset == 0) {
			text_offset = parser->get_node_offset();
		}
		if (parser->get_node_type() == XMLParser::NODE_ELEMENT && str(parser->get_node_name()) == "g") {
			g_offset = parser->get_node_offset();
		}
	}
	EXPECT_EQ(text_offset, 3u);
	EXPECT_EQ(g_offset, 6u);
	ASSERT_EQ(parser->seek(g_offset), OK);
	EXPECT_EQ(node(), "el:g{id=7}");
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(node(), "text:x");
	ASSERT_EQ(parser->seek(0), OK);
	EXPECT_EQ(node(), "el:r");
	capture.expect_none();

	EXPECT_EQ(parser->seek(29), ERR_FILE_EOF);
	capture.expect_one("seek", "core/io/xml_parser.cpp", "Condition \"p_pos >= length\" is true. Returning: ERR_FILE_EOF", "");
	EXPECT_EQ(node(), "el:r") << "a refused seek changes nothing";

	parser->close();
	EXPECT_EQ(parser->get_node_type(), XMLParser::NODE_NONE);
	EXPECT_EQ(parser->seek(0), ERR_FILE_EOF);
	capture.expect_one("seek", "core/io/xml_parser.cpp", "Parameter \"data\" is null.", "");
	EXPECT_EQ(parser->read(), ERR_FILE_EOF);
}

TEST_F(XMLParserTest, LinesCountEveryLineFeedPassed) {
	ASSERT_EQ(parser->open_buffer(bytes("<a>\n<b/><!-- one\ntwo\nthree -->\n<c/>\r\n")), OK);
	const int lines[] = { 0, 1, 3, 4 };
	for (int expected : lines) {
		ASSERT_EQ(parser->read(), OK);
		EXPECT_EQ(parser->get_current_line(), expected) << node();
	}
	// The final carriage return and line feed hold no node.
	EXPECT_EQ(parser->read(), ERR_FILE_EOF);
	EXPECT_EQ(node(), "el:c/");
}

TEST_F(XMLParserTest, TinyDocumentsHoldNoNode) {
	for (const char *text : { "<", "x", " " }) {
		ASSERT_EQ(parser->open_buffer(bytes(text)), OK);
		EXPECT_EQ(parser->read(), ERR_FILE_EOF) << text;
	}
	// A zero byte ends the document wherever it stands.
	EXPECT_EQ(read_all(std::string("<a/>\0<b/>", 9)), (Nodes{ "el:a/" }));
	capture.expect_none();
}

TEST_F(XMLParserTest, OpeningKeepsTheNodeUntilTheNextRead) {
	ASSERT_EQ(parser->open_buffer(bytes("<first a='1'/>")), OK);
	ASSERT_EQ(parser->read(), OK);
	ASSERT_EQ(parser->open_buffer(bytes("<second/>")), OK);
	EXPECT_EQ(node(), "el:first/{a=1}");
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(node(), "el:second/");
}

TEST_F(XMLParserTest, OpeningErrorsLeaveTheDocument) {
	ASSERT_EQ(parser->open_buffer(bytes("<a/><b/>")), OK);
	ASSERT_EQ(parser->read(), OK);

	EXPECT_EQ(parser->open_buffer(Vector<uint8_t>()), ERR_INVALID_DATA);
	capture.expect_one("open_buffer", "core/io/xml_parser.cpp", "Condition \"p_buffer.is_empty()\" is true. Returning: ERR_INVALID_DATA", "");
	const uint8_t byte = '<';
	EXPECT_EQ(parser->_open_buffer(&byte, 0), ERR_INVALID_DATA);
	capture.expect_one("_open_buffer", "core/io/xml_parser.cpp", "Condition \"p_size == 0\" is true. Returning: ERR_INVALID_DATA", "");
	EXPECT_EQ(parser->_open_buffer(nullptr, 4), ERR_INVALID_DATA);
	capture.expect_one("_open_buffer", "core/io/xml_parser.cpp", "Parameter \"p_buffer\" is null.", "");

	EXPECT_EQ(parser->open("/missing.xml"), ERR_FILE_NOT_FOUND);
	capture.expect_one("open", "core/io/xml_parser.cpp", "Condition \"err != OK\" is true. Returning: err", "Cannot open file '/missing.xml'.");
	MemoryFileAccess::disk["/empty.xml"] = {};
	EXPECT_EQ(parser->open("/empty.xml"), ERR_FILE_CORRUPT);
	capture.expect_one("open", "core/io/xml_parser.cpp", "Condition \"length < 1\" is true. Returning: ERR_FILE_CORRUPT", "");

	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(node(), "el:b/") << "the document read before stays attached";
}

TEST_F(XMLParserTest, OpenReadsTheWholeFile) {
	const std::string text = "<doc>\n  <p>a</p>\n</doc>";
	MemoryFileAccess::disk["/doc.xml"] = std::vector<uint8_t>(text.begin(), text.end());
	ASSERT_EQ(parser->open("/doc.xml"), OK);
	EXPECT_EQ(nodes(), (Nodes{ "el:doc", "text:\n  ", "el:p", "text:a", "end:p", "end:doc" }));
	capture.expect_none();
}

// A caller's buffer is read in place and never past its size, terminator or not.
TEST_F(XMLParserTest, CallerBufferIsReadInPlaceWithinItsSize) {
	std::vector<uint8_t> buffer = { '<', 'a', '>', 'x', 'y', '<', '/', 'a', '>', '<', 'z' };
	ASSERT_EQ(parser->_open_buffer(buffer.data(), 9), OK);
	buffer[3] = 'X'; // Not copied: the change is seen.
	EXPECT_EQ(nodes(), (Nodes{ "el:a", "text:Xy", "end:a" }));

	const std::vector<uint8_t> open_ends = { '<', '!', '-', '-', 'a', '-', '-' };
	ASSERT_EQ(parser->_open_buffer(open_ends.data(), open_ends.size()), OK);
	EXPECT_EQ(nodes(), (Nodes{ "comment:a--" }));
	capture.expect_none();
}

} // namespace
