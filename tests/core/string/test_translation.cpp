// Tests for Translation: contexts, plural look-ups with locale and override rules, listings, and the stored form in both formats.
#include "core/string/translation.h"

#include "tests/core/object/object_layers_test_support.h"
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

using TranslationCatalogueTest = TranslationTest;

std::vector<std::string> names(const List<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &name : p_list) {
		out.push_back(U8(name));
	}
	return out;
}

Vector<String> forms(std::initializer_list<const char *> p_forms) {
	Vector<String> out;
	for (const char *f : p_forms) {
		out.push_back(S(f));
	}
	return out;
}

TEST_F(TranslationCatalogueTest, ContextsKeepMessagesApart) {
	Ref<Translation> t = catalogue("de");
	t->add_message("Hello", "Hallo");
	t->add_message("Hello", "Hallo!", "greeting");
	EXPECT_EQ(t->get_message_count(), 2);
	EXPECT_EQ(U8(t->get_message("Hello")), "Hallo");
	EXPECT_EQ(U8(t->get_message("Hello", "greeting")), "Hallo!");
	EXPECT_EQ(t->get_message("Hello", "other"), StringName()) << "no fallback to the empty context";
	EXPECT_EQ(t->get_message("Bye"), StringName());

	List<StringName> list;
	t->get_message_list(&list);
	EXPECT_EQ(names(list), (std::vector<std::string>{ "Hello", std::string("greeting") + '\x04' + "Hello" }));
	EXPECT_EQ(U8(t->get_translated_message_list()), (std::vector<std::string>{ "Hallo", "Hallo!" }));

	t->erase_message("Hello", "greeting");
	t->erase_message("Missing");
	EXPECT_EQ(t->get_message_count(), 1);
	capture->expect_none();
}

TEST_F(TranslationCatalogueTest, PluralFormsFollowTheLocaleRules) {
	struct Case {
		const char *locale;
		std::vector<const char *> forms;
		const char *expected[5]; // For n = 0, 1, 2, 5, 21.
	};
	const Case cases[] = {
		{ "en", { "file", "files" }, { "files", "file", "files", "files", "files" } },
		{ "pt_BR", { "arquivo", "arquivos" }, { "arquivo", "arquivo", "arquivos", "arquivos", "arquivos" } },
		{ "pt", { "ficheiro", "ficheiros" }, { "ficheiros", "ficheiro", "ficheiros", "ficheiros", "ficheiros" } },
		{ "ru", { "файл", "файла", "файлов" }, { "файлов", "файл", "файла", "файлов", "файл" } },
		{ "ja", { "ファイル" }, { "ファイル", "ファイル", "ファイル", "ファイル", "ファイル" } },
	};
	const int counts[5] = { 0, 1, 2, 5, 21 };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.locale);
		Ref<Translation> t = catalogue(c.locale);
		Vector<String> texts;
		for (const char *f : c.forms) {
			texts.push_back(S(f));
		}
		t->add_plural_message("file", texts);
		EXPECT_EQ(t->get_nplurals(), (int)c.forms.size());
		for (int i = 0; i < 5; i++) {
			EXPECT_EQ(U8(t->get_plural_message("file", "files", counts[i])), c.expected[i]) << "n = " << counts[i];
		}
	}
	capture->expect_none();
}

TEST_F(TranslationCatalogueTest, PluralLookUpFailures) {
	Ref<Translation> t = catalogue("en");
	t->add_plural_message("dog", forms({}));
	capture->expect_one("add_plural_message", "core/string/translation.cpp", "Condition \"p_plural_xlated_texts.is_empty()\" is true.", "Parameter vector p_plural_xlated_texts passed in is empty.");
	EXPECT_EQ(t->get_message_count(), 0);

	t->add_plural_message("dog", forms({ "Hund", "Hunde" }));
	EXPECT_EQ(t->get_plural_message("dog", "dogs", -1), StringName());
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].error, "Condition \"p_n < 0\" is true. Returning: StringName()");
	capture->reports.clear();

	// Rules that pick a third form for an entry of two report the index and give nothing.
	t->set_plural_rules_override("nplurals=3; plural=(n==0 ? 2 : n==1 ? 0 : 1);");
	EXPECT_EQ(t->get_plural_message("dog", "dogs", 0), StringName());
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].message, "Plural index returned or number of plural translations is not valid.");
	EXPECT_NE(capture->reports[0].error.find("index"), std::string::npos);
	EXPECT_NE(capture->reports[0].error.find("msgstrs->size()"), std::string::npos);
	capture->reports.clear();

	// A simple message serves the counts whose form is 0.
	t->set_plural_rules_override("");
	t->add_message("cat", "Katze");
	EXPECT_EQ(U8(t->get_plural_message("cat", "cats", 1)), "Katze");
	EXPECT_EQ(t->get_plural_message("cat", "cats", 2), StringName());
	EXPECT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(t->get_plural_message("bird", "birds", 2), StringName()) << "an unknown message is no error";
	EXPECT_EQ(capture->reports.size(), 1u);
}

TEST_F(TranslationCatalogueTest, OverrideAndLocaleChooseTheRules) {
	Ref<Translation> t = catalogue("en-US");
	EXPECT_EQ(U8(t->get_locale()), "en_US");
	t->add_plural_message("x", forms({ "a", "b", "c" }));

	t->set_plural_rules_override("nplurals=3; plural=(n==0 ? 0 : n==1 ? 1 : 2);");
	EXPECT_EQ(t->get_nplurals(), 3);
	EXPECT_EQ(U8(t->get_plural_message("x", "xs", 0)), "a");
	EXPECT_EQ(U8(t->get_plural_message("x", "xs", 7)), "c");
	// The override survives a locale change.
	t->set_locale("ja");
	EXPECT_EQ(t->get_nplurals(), 3);

	// Without an override the locale's rules are used, rebuilt for the new locale.
	t->set_plural_rules_override("");
	EXPECT_EQ(t->get_nplurals(), 1);
	EXPECT_EQ(U8(t->get_plural_message("x", "xs", 7)), "a");
	t->set_locale("ru");
	EXPECT_EQ(t->get_nplurals(), 3);
	capture->expect_none();

	// An override that does not parse leads to the locale's rules; no rules to the two-form fallback.
	t->set_plural_rules_override("nplurals=0; plural=0;");
	EXPECT_EQ(t->get_nplurals(), 3);
	EXPECT_TRUE(capture->contains("`nplurals` should be at least 1."));
	t->set_locale("xx");
	t->set_plural_rules_override("");
	EXPECT_EQ(t->get_nplurals(), 2);
}

TEST_F(TranslationCatalogueTest, StoredFormRoundTripsInOrder) {
	Ref<Translation> t = catalogue("de");
	t->add_plural_message("apple", forms({ "Apfel", "Äpfel" })); // forms() reads UTF-8.
	t->add_message("Open", S("Öffnen"), "menu");
	const Dictionary stored = t->_get_messages();
	ASSERT_EQ(stored.size(), 2);
	const Array first_key = stored.keys()[0];
	EXPECT_EQ(first_key.size(), 2);
	EXPECT_EQ(first_key[0].get_type(), Variant::STRING_NAME);
	EXPECT_EQ(first_key[0], Variant(StringName()));
	EXPECT_EQ(first_key[1], Variant(StringName("apple")));
	const Array first_value = stored.values()[0];
	ASSERT_EQ(first_value.size(), 2);
	EXPECT_EQ(U8(String(first_value[1])), "Äpfel");

	Ref<Translation> copy = catalogue("de");
	copy->_set_messages(stored);
	EXPECT_EQ(copy->_get_messages(), stored);
	EXPECT_EQ(U8(copy->get_message("Open", "menu")), "Öffnen");
	capture->expect_none();
}

TEST_F(TranslationCatalogueTest, StoredFormAcceptsTheEarlierFormatAndSkipsBadElements) {
	Dictionary stored;
	stored["Yes"] = "Ja";
	stored[StringName("No")] = "Nein";
	stored[7] = "seven";
	Array empty_key;
	empty_key.push_back(StringName("ctx"));
	empty_key.push_back(StringName("Empty"));
	stored[empty_key] = Array();
	Array short_key;
	short_key.push_back(StringName("only"));
	stored[short_key] = "x";

	Ref<Translation> t = catalogue("de");
	t->add_message("Old", "Alt");
	t->_set_messages(stored);
	EXPECT_EQ(t->get_message_count(), 2) << "the earlier entries are gone; the bad elements are skipped";
	EXPECT_EQ(U8(t->get_message("Yes")), "Ja");
	EXPECT_EQ(U8(t->get_message("No")), "Nein");
	EXPECT_EQ(t->get_message("Old"), StringName());
	EXPECT_TRUE(capture->contains("Invalid key type in messages dictionary: int."));
	EXPECT_TRUE(capture->has_error("Condition \"storage_value.is_empty()\" is true. Continuing."));
	EXPECT_TRUE(capture->contains("No translated strings for untranslated string 'Empty' with context 'ctx'."));
	EXPECT_EQ(capture->reports.size(), 3u);
}

TEST_F(TranslationCatalogueTest, SuspiciousTextsWarnButAreStored) {
	Ref<Translation> t = catalogue("de");
	t->add_message(String("a") + code_point(4) + "b", "x");
	t->add_message("", "y");
	EXPECT_EQ(t->get_message_count(), 2);
	ASSERT_EQ(capture->reports.size(), 2u);
	EXPECT_EQ(capture->reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_NE(capture->reports[0].error.find("Found EOT character (0x04) within untranslated string"), std::string::npos);
	EXPECT_EQ(capture->reports[1].error, "Both context and the untranslated string are empty. This may cause issues with the translation system and external tools.");
}

TEST_F(TranslationCatalogueTest, ScriptOverridesReplaceTheLookUps) {
	Ref<Translation> t = catalogue("de", { { "Hello", "Hallo" } });
	TableScriptInstance *script = memnew(TableScriptInstance);
	script->methods.insert("_get_message", [](const Variant **p_args, int p_argcount, Callable::CallError &) -> Variant {
		return p_argcount == 2 ? Variant(StringName("script: " + String(*p_args[0]) + "/" + String(*p_args[1]))) : Variant();
	});
	t->set_script_instance(script);
	EXPECT_EQ(U8(t->get_message("Hello", "ctx")), "script: Hello/ctx");
	// Without a plural override the catalogue answers for itself, negative counts included.
	EXPECT_EQ(t->get_plural_message("Hello", "Hellos", -1), StringName());
	EXPECT_TRUE(capture->contains("should not be negative"));

	script->methods.insert("_get_plural_message", [](const Variant **p_args, int p_argcount, Callable::CallError &) -> Variant {
		return p_argcount == 4 ? Variant(StringName("n=" + String(*p_args[2]))) : Variant();
	});
	EXPECT_EQ(U8(t->get_plural_message("Hello", "Hellos", -1)), "n=-1");
	t->set_script_instance(nullptr);
	EXPECT_EQ(U8(t->get_message("Hello")), "Hallo");
}

} // namespace
