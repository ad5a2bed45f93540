// Tests for the interface functions that drive engine services: XML read from a library's memory.
#include "core/extension/qnextension.h"
#include "core/io/xml_parser.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class InterfaceServicesTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		QNExtension::initialize_qnextensions();
	}
	void TearDown() override {
		QNExtension::finalize_qnextensions();
		VariantRegistryTest::TearDown();
	}
};

TEST_F(InterfaceServicesTest, XMLParserOpensTheLibrarysBuffer) {
	using OpenBuffer = QNExtensionInt (*)(QNExtensionObjectPtr, const uint8_t *, size_t);
	const OpenBuffer open_buffer = reinterpret_cast<OpenBuffer>(qnextension_get_proc_address("xml_parser_open_buffer"));
	ASSERT_NE(open_buffer, nullptr);

	Ref<XMLParser> parser;
	parser.instantiate();
	const char *text = "<a k='v'/>";
	ASSERT_EQ(open_buffer(parser.ptr(), (const uint8_t *)text, strlen(text)), (QNExtensionInt)OK);
	ASSERT_EQ(parser->read(), OK);
	EXPECT_EQ(parser->get_node_name(), String("a"));
	EXPECT_EQ(parser->get_named_attribute_value("k"), String("v"));

	// The parser's own error comes back as the result, and the document stays attached.
	ReportCapture capture;
	EXPECT_EQ(open_buffer(parser.ptr(), (const uint8_t *)text, 0), (QNExtensionInt)ERR_INVALID_DATA);
	capture.expect_one("_open_buffer", "core/io/xml_parser.cpp", "Condition \"p_size == 0\" is true. Returning: ERR_INVALID_DATA", "");
	EXPECT_EQ(parser->seek(0), OK);
	EXPECT_EQ(parser->get_node_name(), String("a"));
}

} // namespace
