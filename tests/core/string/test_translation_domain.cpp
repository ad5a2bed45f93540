// Tests for TranslationDomain: choosing catalogues by score, fallbacks, the enabled switch, catalogue sets and pseudolocalization.
#include "core/string/translation_domain.h"

#include "tests/core/string/translation_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

String code_point(char32_t p_char) {
	String s;
	s += p_char;
	return s;
}

class TranslationDomainTest : public TranslationTest {
protected:
	Ref<TranslationDomain> domain;

	void SetUp() override {
		TranslationTest::SetUp();
		domain.instantiate();
	}
	void TearDown() override {
		domain = Ref<TranslationDomain>();
		TranslationTest::TearDown();
	}

	std::string translate(const char *p_message, const char *p_context = "") { return U8(domain->translate(S(p_message), S(p_context))); }
	std::string pseudo(const String &p_message) { return U8(domain->pseudolocalize(p_message)); }
};

TEST_F(TranslationDomainTest, BestScoringCatalogueAnswers) {
	server->set_locale("de_AT");
	// Scores for de_AT: "de" 5, "de_AT" 10, "de_DE" 4.
	domain->add_translation(catalogue("de", { { "Hello", "Hallo (de)" }, { "Only5", "Nur de" }, { "Same", "de" } }));
	domain->add_translation(catalogue("de_AT", { { "Hello", "Servus" } }));
	domain->add_translation(catalogue("de_DE", { { "Low", "Nur DE" } }));
	domain->add_translation(catalogue("de", { { "Same", "zweites de" } }));
	domain->add_translation(catalogue("fr", { { "Hello", "Bonjour" }, { "French", "Français" } }));

	struct Case {
		const char *message;
		const char *expected;
	};
	const Case cases[] = {
		{ "Hello", "Servus" }, // The exact match wins whatever its position.
		{ "Only5", "Nur de" },
		{ "Low", "Nur DE" }, // A lower score answers when nobody better knows the message.
		{ "Same", "zweites de" }, // Equal scores below 10: the later catalogue wins.
		{ "French", "French" }, // Another language is never asked.
		{ "Unknown", "Unknown" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		EXPECT_EQ(translate(c.message), c.expected);
	}
	capture->expect_none();
}

TEST_F(TranslationDomainTest, FallbackLocaleAndOverride) {
	server->set_locale("ja");
	domain->add_translation(catalogue("en", { { "Hello", "Hello (en)" } }));
	domain->add_translation(catalogue("ja", { { "Bye", "さようなら" } }));
	EXPECT_EQ(translate("Hello"), "Hello") << "no fallback locale is set";
	server->set_fallback_locale("e");
	EXPECT_EQ(translate("Hello"), "Hello") << "a one-character fallback is never consulted";
	server->set_fallback_locale("en");
	EXPECT_EQ(translate("Hello"), "Hello (en)");
	EXPECT_EQ(translate("Bye"), "さようなら");

	domain->set_locale_override("en-US");
	EXPECT_EQ(U8(domain->get_locale_override()), "en_US");
	EXPECT_EQ(translate("Bye"), "Bye");
	domain->set_locale_override("");
	EXPECT_EQ(U8(domain->get_locale_override()), "");
	EXPECT_EQ(translate("Bye"), "さようなら");
}

TEST_F(TranslationDomainTest, PluralTranslationsNeverPseudolocalize) {
	server->set_locale("en");
	Ref<Translation> en = catalogue("en");
	Vector<String> forms;
	forms.push_back("one apple");
	forms.push_back("many apples");
	en->add_plural_message("apple", forms);
	domain->add_translation(en);
	domain->set_pseudolocalization_enabled(true);

	EXPECT_EQ(U8(domain->translate_plural("apple", "apples", 1, StringName())), "one apple");
	EXPECT_EQ(U8(domain->translate_plural("apple", "apples", 3, StringName())), "many apples");
	EXPECT_EQ(U8(domain->translate_plural("pear", "pears", 1, StringName())), "pear");
	EXPECT_EQ(U8(domain->translate_plural("pear", "pears", 0, StringName())), "pears");

	domain->set_enabled(false);
	const int counts[3] = { 0, 1, 2 };
	const char *expected[3] = { "apples", "apple", "apples" };
	for (int i = 0; i < 3; i++) {
		EXPECT_EQ(U8(domain->translate_plural("apple", "apples", counts[i], StringName())), expected[i]);
	}
	EXPECT_EQ(translate("Hello"), "Hello") << "a disabled domain does not pseudolocalize";
}

TEST_F(TranslationDomainTest, CatalogueSet) {
	server->set_locale("de");
	Ref<Translation> a = catalogue("de");
	Ref<Translation> b = catalogue("en");
	Ref<Translation> c = catalogue("de_CH");
	domain->add_translation(a);
	domain->add_translation(b);
	domain->add_translation(c);
	domain->add_translation(a);
	domain->add_translation(Ref<Translation>());
	capture->expect_one("add_translation", "core/string/translation_domain.cpp", "Condition \"p_translation.is_null()\" is true.", "Invalid translation provided.");
	EXPECT_EQ(domain->get_translations().size(), 3u);
	EXPECT_EQ(U8(domain->get_loaded_locales()), (std::vector<std::string>{ "de", "en", "de_CH" }));

	EXPECT_EQ(domain->get_translation_object("de_CH"), c);
	EXPECT_EQ(domain->get_translation_object("de_AT"), a);
	EXPECT_TRUE(domain->get_translation_object("ja").is_null());
	EXPECT_TRUE(domain->has_translation_for_locale("de_AT", false));
	EXPECT_FALSE(domain->has_translation_for_locale("de_AT", true));
	EXPECT_EQ(domain->find_translations("de", false).size(), 2u);
	EXPECT_EQ(domain->find_translations("de", true).size(), 1u);

	// Removing the first moves the last into its place.
	domain->remove_translation(a);
	domain->remove_translation(a);
	std::vector<Translation *> order;
	for (const Ref<Translation> &t : domain->get_translations()) {
		order.push_back(t.ptr());
	}
	EXPECT_EQ(order, (std::vector<Translation *>{ c.ptr(), b.ptr() }));
	domain->clear();
	EXPECT_EQ(domain->get_translations().size(), 0u);
}

TEST_F(TranslationDomainTest, UntranslatedMessagesArePseudolocalizedToo) {
	domain->set_pseudolocalization_enabled(true);
	domain->set_pseudolocalization_accents_enabled(false);
	EXPECT_EQ(translate("Hello"), "[Hello]");
	EXPECT_EQ(U8(domain->pseudolocalize(StringName())), "") << "an empty message gets no brackets";
}

TEST_F(TranslationDomainTest, PseudolocalizationSteps) {
	struct Case {
		const char *name;
		bool accents;
		bool double_vowels;
		bool override_text;
		bool fake_bidi;
		bool skip_placeholders;
		float ratio;
		String message;
		String expected;
	};
	const String rlo = code_point(0x202E);
	const String pdf = code_point(0x202C);
	const Case cases[] = {
		{ "defaults", true, false, false, false, true, 0.0f, "Hello %s", S("[\u0124\u00E9\u0142\u0142\u00F4 %s]") },
		{ "everything off", false, false, false, false, true, 0.0f, "a", "[a]" },
		{ "double vowels", false, true, false, false, true, 0.0f, "Hello %o you", "[Heelloo %o yoouu]" },
		{ "override keeps placeholders", false, false, true, false, true, 0.0f, "Hi %d!", "[***%d*]" },
		{ "override without skipping", false, false, true, false, false, 0.0f, "Hi %d!", "[******]" },
		{ "not placeholders", true, false, false, false, true, 0.0f, "%% %i %", S("[%% %\u00ED %]") },
		{ "fake bidi", false, false, false, true, true, 0.0f, "ab\ncd", "[" + rlo + "ab" + pdf + "\n" + rlo + "cd" + pdf + "]" },
		{ "bidi placeholder", false, false, false, true, true, 0.0f, "a%sb", "[" + rlo + "a" + pdf + "%s" + rlo + "b" + pdf + "]" },
		{ "padding", false, false, false, false, true, 0.5f, "Hello", "[_Hello_]" },
		{ "absurd ratio", false, false, false, false, true, 1e20f, "Hello", "[Hello]" },
		{ "negative ratio", false, false, false, false, true, -3.0f, "Hello", "[Hello]" },
		{ "padding from the first length", false, true, false, true, true, 0.8f, "Hello", "[__" + rlo + "Heelloo" + pdf + "__]" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		domain->set_pseudolocalization_accents_enabled(c.accents);
		domain->set_pseudolocalization_double_vowels_enabled(c.double_vowels);
		domain->set_pseudolocalization_override_enabled(c.override_text);
		domain->set_pseudolocalization_fake_bidi_enabled(c.fake_bidi);
		domain->set_pseudolocalization_skip_placeholders_enabled(c.skip_placeholders);
		domain->set_pseudolocalization_expansion_ratio(c.ratio);
		EXPECT_EQ(pseudo(c.message), U8(c.expected));
	}
}

TEST_F(TranslationDomainTest, AccentTableCoversEveryAsciiLetter) {
	domain->set_pseudolocalization_prefix("");
	domain->set_pseudolocalization_suffix("");
	EXPECT_EQ(pseudo("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "\u00C5\u00DF\u00C7\u00D0\u00C9F\u0301\u011C\u0124\u0128\u0134\u0138\u0141\u1E3E\u0439\u00D6\u1E54Q\u0301\u0158\u015C\u0166\u0168\u1E7C\u0174X\u0301\u0178\u017D");
	EXPECT_EQ(pseudo("abcdefghijklmnopqrstuvwxyz"), "áḅćd\u0301éf\u0301ǵh\u0300íǰḱłm\u0300ήôṕq\u0301ŕšŧüṽŵx\u0301ýź");
	domain->set_pseudolocalization_prefix("<<");
	domain->set_pseudolocalization_suffix(">>");
	EXPECT_EQ(pseudo("1 + 1"), "<<1 + 1>>");
}

} // namespace
