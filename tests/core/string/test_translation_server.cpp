// Tests for the translation server: the current locale and its notifications, domains, settings, tool locale, completion and Object::tr.
#include "core/string/translation_server.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/os/main_loop.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/string/translation_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the translation-changed notifications it is sent.
class CountingLoop : public MainLoop {
	QNCLASS(CountingLoop, MainLoop);

public:
	int changes = 0;

protected:
	void _notification(int p_what) {
		if (p_what == NOTIFICATION_TRANSLATION_CHANGED) {
			changes++;
		}
	}
};

class LoopOS : public quarn_test::TestOS {
public:
	MainLoop *loop = nullptr;
	String locale = "pt_BR";
	MainLoop *get_main_loop() const override { return loop; }
	String get_locale() const override { return locale; }
};

class TranslationServerTest : public TranslationTest {
protected:
	LoopOS *os = nullptr;
	CountingLoop *loop = nullptr;

	void SetUp() override {
		TranslationTest::SetUp();
		os = memnew(LoopOS);
		loop = memnew(CountingLoop);
		os->loop = loop;
	}
	void TearDown() override {
		memdelete(loop);
		memdelete(os);
		TranslationTest::TearDown();
	}
};

TEST_F(TranslationServerTest, SetLocaleStandardisesAndNotifiesOnChange) {
	EXPECT_EQ(U8(server->get_locale()), "en");
	server->set_locale("en-US");
	EXPECT_EQ(U8(server->get_locale()), "en_US");
	EXPECT_EQ(loop->changes, 1);
	server->set_locale("en_US");
	EXPECT_EQ(loop->changes, 1) << "the same locale changes nothing";

	server->set_locale("");
	capture->expect_one("set_locale", "core/string/translation_server.cpp", "Condition \"p_locale.is_empty()\" is true.", "Locale cannot be an empty string.");
	EXPECT_EQ(U8(server->get_locale()), "en_US");
	EXPECT_EQ(loop->changes, 1);

	// Switching pseudolocalization notifies even when nothing changed.
	server->set_pseudolocalization_enabled(false);
	EXPECT_EQ(loop->changes, 2);
}

TEST_F(TranslationServerTest, TranslatesThroughTheMainDomain) {
	Ref<Translation> de = catalogue("de", { { "Hello", "Hallo" } });
	de->add_message("Hello", "Hallo!", "greeting");
	server->add_translation(de);
	server->set_locale("de_AT");
	EXPECT_EQ(U8(server->translate("Hello")), "Hallo");
	EXPECT_EQ(U8(server->translate("Hello", "greeting")), "Hallo!");
	EXPECT_TRUE(server->has_translation(de));
	EXPECT_EQ(U8(server->get_loaded_locales()), (std::vector<std::string>{ "de" }));

	server->set_pseudolocalization_enabled(true);
	EXPECT_EQ(U8(server->translate("Bye")), "[\u00DF\u00FD\u00E9]");
	EXPECT_EQ(U8(server->pseudolocalize("a")), "[\u00E1]");
	server->set_pseudolocalization_enabled(false);

	// Objects translate through their own domain, unless translation is switched off for them.
	Object *object = memnew(Object);
	EXPECT_EQ(U8(object->tr("Hello", "greeting")), "Hallo!");
	EXPECT_EQ(U8(object->tr_n("Hello", "Hellos", 3)), "Hellos") << "a plain message has no second form";
	object->set_translation_domain("other");
	EXPECT_EQ(U8(object->tr("Hello")), "Hello");
	EXPECT_TRUE(server->has_domain("other"));
	object->set_translation_domain(StringName());
	object->set_message_translation(false);
	EXPECT_EQ(U8(object->tr("Hello")), "Hello");
	EXPECT_EQ(U8(object->tr_n("Hello", "Hellos", 0)), "Hellos");
	memdelete(object);

	server->clear();
	EXPECT_EQ(U8(server->translate("Hello")), "Hello");
}

TEST_F(TranslationServerTest, Domains) {
	EXPECT_TRUE(server->has_domain(StringName()));
	EXPECT_EQ(server->get_or_add_domain(StringName()), server->get_or_add_domain(StringName()));
	EXPECT_FALSE(server->has_domain("x"));
	const Ref<TranslationDomain> x = server->get_or_add_domain("x");
	EXPECT_EQ(server->get_or_add_domain("x"), x);
	EXPECT_TRUE(server->has_domain("x"));
	EXPECT_NE(x, server->get_or_add_domain(StringName()));
	EXPECT_EQ(server->get_or_add_domain("quarn.editor"), server->get_editor_domain());
	EXPECT_EQ(server->get_or_add_domain("quarn.properties"), server->get_property_domain());
	EXPECT_EQ(server->get_or_add_domain("quarn.documentation"), server->get_doc_domain());

	server->remove_domain(StringName());
	capture->expect_one("remove_domain", "core/string/translation_server.cpp", "Condition \"p_domain == StringName()\" is true.", "Cannot remove main translation domain.");
	server->remove_domain("x");
	server->remove_domain("never made");
	EXPECT_FALSE(server->has_domain("x"));
	// The editor's own domain leaves the map but stays the editor's.
	const Ref<TranslationDomain> editor = server->get_editor_domain();
	server->remove_domain("quarn.editor");
	EXPECT_FALSE(server->has_domain("quarn.editor"));
	EXPECT_EQ(server->get_editor_domain(), editor);
	capture->expect_none();
}

class TranslationServerSettingsTest : public TranslationServerTest {
protected:
	ProjectSettings *settings = nullptr;

	void SetUp() override {
		TranslationServerTest::SetUp();
		settings = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(settings);
		TranslationServerTest::TearDown();
	}
};

TEST_F(TranslationServerSettingsTest, SetupDeclaresDefaultsAndUsesTheSystemLocale) {
	server->setup();
	EXPECT_EQ(U8(server->get_locale()), "pt_BR");
	EXPECT_EQ(U8(server->get_fallback_locale()), "en");
	const Ref<TranslationDomain> main = server->get_or_add_domain(StringName());
	EXPECT_FALSE(main->is_pseudolocalization_enabled());
	EXPECT_TRUE(main->is_pseudolocalization_accents_enabled());
	EXPECT_TRUE(main->is_pseudolocalization_skip_placeholders_enabled());
	EXPECT_EQ(main->get_pseudolocalization_expansion_ratio(), 0.0f);
	EXPECT_EQ(U8(main->get_pseudolocalization_prefix()), "[");
	EXPECT_EQ(U8(main->get_pseudolocalization_suffix()), "]");

	struct Setting {
		const char *name;
		Variant value;
	};
	const Setting declared[] = {
		{ "internationalization/locale/test", String() },
		{ "internationalization/locale/fallback", "en" },
		{ "internationalization/pseudolocalization/use_pseudolocalization", false },
		{ "internationalization/pseudolocalization/replace_with_accents", true },
		{ "internationalization/pseudolocalization/double_vowels", false },
		{ "internationalization/pseudolocalization/fake_bidi", false },
		{ "internationalization/pseudolocalization/override", false },
		{ "internationalization/pseudolocalization/expansion_ratio", 0.0 },
		{ "internationalization/pseudolocalization/prefix", "[" },
		{ "internationalization/pseudolocalization/suffix", "]" },
		{ "internationalization/pseudolocalization/skip_placeholders", true },
	};
	for (const Setting &s : declared) {
		SCOPED_TRACE(s.name);
		ASSERT_TRUE(settings->has_setting(s.name));
		EXPECT_EQ(settings->get_setting(s.name), s.value);
	}
	const PropertyInfo *info = settings->get_custom_property_info().getptr("internationalization/locale/fallback");
	ASSERT_NE(info, nullptr);
	EXPECT_EQ(info->hint, PROPERTY_HINT_LOCALE_ID);
	capture->expect_none();
}

TEST_F(TranslationServerSettingsTest, TestLocaleAndPseudolocalizationReload) {
	settings->set_setting("internationalization/locale/test", "  fr  ");
	settings->set_setting("internationalization/pseudolocalization/use_pseudolocalization", true);
	server->setup();
	EXPECT_EQ(U8(server->get_locale()), "fr");
	EXPECT_TRUE(server->is_pseudolocalization_enabled());

	settings->set_setting("internationalization/pseudolocalization/use_pseudolocalization", false);
	settings->set_setting("internationalization/pseudolocalization/prefix", "<");
	const int before = loop->changes;
	server->reload_pseudolocalization();
	EXPECT_TRUE(server->is_pseudolocalization_enabled()) << "the on switch is not read again";
	EXPECT_EQ(U8(server->pseudolocalize("x")), "<x\u0301]");
	EXPECT_EQ(loop->changes, before + 1);
}

TEST_F(TranslationServerSettingsTest, ProjectTranslationsReplaceTheDomainsCatalogues) {
	const Ref<TranslationDomain> domain = server->get_or_add_domain("preview");
	domain->add_translation(catalogue("de"));
	server->load_project_translations(domain);
	EXPECT_EQ(domain->get_translations().size(), 0u);
}

TEST_F(TranslationServerTest, ToolLocale) {
	server->set_fallback_locale("en");
	server->add_translation(catalogue("en"));
	server->add_translation(catalogue("de"));
	struct Case {
		const char *locale;
		const char *expected;
	};
	const Case running[] = {
		{ "de_AT", "de" },
		{ "de", "de" },
		{ "en_GB", "en" },
		{ "ja", "en" }, // The fallback locale.
	};
	for (const Case &c : running) {
		SCOPED_TRACE(c.locale);
		server->set_locale(c.locale);
		EXPECT_EQ(U8(server->get_tool_locale()), c.expected);
	}

	Engine *engine = memnew(Engine);
	engine->set_editor_hint(true);
	server->get_editor_domain()->add_translation(catalogue("de_DE"));
	server->set_locale("de");
	EXPECT_EQ(U8(server->get_tool_locale()), "en") << "the editor needs its own catalogue of exactly that locale";
	server->get_editor_domain()->add_translation(catalogue("de"));
	EXPECT_EQ(U8(server->get_tool_locale()), "de");
	memdelete(engine);
}

TEST_F(TranslationServerTest, CompletionListsQuotedCodes) {
	List<String> options;
	server->get_argument_options("get_country_name", 0, &options);
	ASSERT_GE(options.size(), 261);
	EXPECT_EQ(U8(options.front()->get()), "\"AC\"");
	List<String> languages;
	server->get_argument_options("get_language_name", 0, &languages);
	EXPECT_EQ(U8(languages.front()->get()), "\"aa\"");
	List<String> none;
	server->get_argument_options("get_country_name", 1, &none);
	EXPECT_EQ(none.size(), 0);
}

TEST_F(TranslationServerTest, ScriptsReachTheServerAndItsDomains) {
	server->add_translation(catalogue("de", { { "Hello", "Hallo" } }));
	server->set_locale("de");
	Variant target = server;
	Callable::CallError error;
	auto call = [&](const char *p_method, std::initializer_list<Variant> p_args) {
		std::vector<const Variant *> args;
		for (const Variant &arg : p_args) {
			args.push_back(&arg);
		}
		Variant ret;
		target.callp(p_method, args.data(), (int)args.size(), ret, error);
		EXPECT_EQ(error.error, Callable::CallError::CALL_OK) << p_method;
		return ret;
	};
	EXPECT_EQ(call("standardize_locale", { "zh_TW" }), Variant("zh_TW"));
	EXPECT_EQ(call("standardize_locale", { "zh_TW", true }), Variant("zh_Hant_TW"));
	EXPECT_EQ(call("translate", { "Hello" }), Variant(StringName("Hallo")));
	const Array translations = call("get_translations", {});
	EXPECT_EQ(translations.size(), 1);
	EXPECT_EQ(translations.get_typed_class_name(), StringName("Translation"));

	target = call("get_or_add_domain", { StringName("quarn.editor") });
	EXPECT_EQ(target.get_validated_object(), server->get_editor_domain().ptr());
	EXPECT_EQ(call("translate", { "Hello" }), Variant(StringName("Hello")));
	call("set_pseudolocalization_enabled", { true });
	EXPECT_TRUE(server->get_editor_domain()->is_pseudolocalization_enabled());
	capture->expect_none();
}

} // namespace
