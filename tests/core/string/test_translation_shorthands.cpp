// Tests for the translation shorthands: without a server, the domain each one asks, the editor-then-project order, documentation texts, and sizes.
#include "core/string/translation_shorthands.h"

#include "tests/core/string/translation_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslationShorthandsWithoutServer, ReturnSourceTexts) {
	ASSERT_EQ(TranslationServer::get_singleton(), nullptr);
	EXPECT_EQ(U8(TTR("Save")), "Save");
	EXPECT_EQ(U8(RTR("Save")), "Save");
	EXPECT_EQ(U8(TTRN("%d file", "%d files", 1)), "%d file");
	EXPECT_EQ(U8(TTRN("%d file", "%d files", 0)), "%d files");
	EXPECT_EQ(U8(RTRN("%d file", "%d files", 2)), "%d files");
	EXPECT_EQ(U8(DTR("    See $DOCS_URL/a.\n    Done.\n")), "See " QUARN_DOCS_URL "/a.\nDone.");
	EXPECT_EQ(U8(DTRN("  One $DOCS_URL\n", "  Many\n", 1)), "One " QUARN_DOCS_URL);
	EXPECT_EQ(U8(DTRN("  One\n", "  Many\n", 3)), "Many");
}

class TranslationShorthandsTest : public TranslationTest {
protected:
	void SetUp() override {
		TranslationTest::SetUp();
		server->set_locale("de");
		server->get_editor_domain()->add_translation(catalogue("de", { { "Open", "Öffnen" }, { "OK", "OK" }, { "KiB", "KiB (de)" } }));
		server->add_translation(catalogue("de", { { "Close", "Schließen" }, { "OK", "In Ordnung" }, { "Open", "Aufmachen" } }));
		server->get_doc_domain()->add_translation(catalogue("de", { { "See $DOCS_URL.", "Siehe $DOCS_URL." } }));
	}
};

TEST_F(TranslationShorthandsTest, EachAsksItsDomain) {
	struct Case {
		const char *text;
		String (*shorthand)(const String &, const String &);
		const char *expected;
	};
	const Case cases[] = {
		{ "Open", &RTR, "Öffnen" }, // The editor's translation comes first.
		{ "Close", &RTR, "Schließen" }, // Then the project's.
		{ "OK", &RTR, "In Ordnung" }, // An editor text equal to its source counts as missing.
		{ "Close", &TTR, "Close" }, // The editor domain alone.
		{ "Open", &TTR, "Öffnen" },
		{ "Gone", &RTR, "Gone" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(U8(c.shorthand(S(c.text), String())), c.expected);
	}
	EXPECT_EQ(U8(DTR("\n\t\tSee $DOCS_URL.\n")), "Siehe " QUARN_DOCS_URL ".") << "looked up in its cleaned form";
	EXPECT_EQ(U8(DTR("Unknown $DOCS_URL")), "Unknown " QUARN_DOCS_URL);
}

TEST_F(TranslationShorthandsTest, PseudolocalizedEditorTextIsNotMissing) {
	server->get_editor_domain()->set_pseudolocalization_enabled(true);
	server->get_editor_domain()->set_pseudolocalization_accents_enabled(false);
	EXPECT_EQ(U8(RTR("Close")), "[Close]") << "the project's catalogue is not asked";
}

TEST_F(TranslationShorthandsTest, SizeUnitsGoThroughTheTranslationHook) {
	EXPECT_EQ(U8(String::humanize_size(1536)), "1.50 KiB (de)");
	EXPECT_EQ(U8(String::humanize_size(1024)), "1024 B");
	server->set_locale("fr");
	EXPECT_EQ(U8(String::humanize_size(1536)), "1.50 KiB");
}

} // namespace
