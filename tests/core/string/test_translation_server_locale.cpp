// Tests for the translation server's locale functions: standard forms, scores, names, plural rules, digits.
#include "core/string/translation_server.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class TranslationServerLocaleTest : public FreshObjectDBTest {
protected:
	TranslationServer *server = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		server = memnew(TranslationServer);
	}
	void TearDown() override {
		memdelete(server);
		FreshObjectDBTest::TearDown();
	}
};

struct StandardizeCase {
	const char *locale;
	bool add_defaults;
	const char *expected;
};

TEST_F(TranslationServerLocaleTest, StandardizeLocale) {
	const StandardizeCase cases[] = {
		{ "en-US", false, "en_US" },
		{ "en_us", false, "en" }, // A lower-case country is not recognised.
		{ "EN_us", false, "EN" }, // The language keeps its case.
		{ "ja_JP.UTF-8", false, "ja" },
		{ "en_US_POSIX", false, "en_US" },
		{ "pt_BR.UTF-8@euro", false, "pt" },
		{ "in", false, "id" },
		{ "iw_IL", false, "he_IL" },
		{ "no_NO", false, "nb_NO" },
		{ "C", false, "en" },
		{ "de_UK", false, "de_GB" },
		{ "sr@latin", false, "sr_Latn" },
		{ "sr@Cyrillic", false, "sr_Cyrl" },
		{ "hi@devanagari", false, "hi_Deva" },
		{ "ca_ES@valencia", false, "ca_ES_valencia" },
		{ "ca_ES_valencia", false, "ca_ES_valencia" },
		{ "ca_ES_VALENCIA", false, "ca_ES_valencia" },
		{ "ca@euro;valencia", false, "ca_valencia" }, // Modifiers after an unknown one are still read.
		{ "ca_ES@valencia@latin", false, "ca_ES_valencia" }, // Only the first modifier group counts.
		{ "es_ES_valencia", false, "es_ES" }, // The variant belongs to another language.
		{ "en_Xyzw", false, "en" }, // A script code without a name is dropped.
		{ "en_Latn_US", false, "en_Latn_US" },
		{ "zh_CN_Hans", false, "zh_CN" }, // A script after the country is not recognised.
		{ "ja_Jpan", false, "ja" },
		{ "", false, "" },
		{ "_US", false, "_US" },
		{ "@", false, "" },
		{ "zh", true, "zh_Hans_CN" },
		{ "zh_TW", true, "zh_Hant_TW" },
		{ "zh_SG", true, "zh_Hans_SG" },
		{ "zh_Hant", true, "zh_Hant_TW" },
		{ "sr", true, "sr_Cyrl" }, // Empty default country.
		{ "sr_ME", true, "sr_Latn_ME" },
		{ "uz_AF", true, "uz_Arab_AF" },
		{ "pa", true, "pa_Arab_PK" },
		{ "pa_IN", true, "pa_Guru_IN" },
		{ "zh_US", true, "zh_US" }, // No record supports the country, so no script is implied.
		{ "en", true, "en" },
	};
	for (const StandardizeCase &c : cases) {
		EXPECT_EQ(server->standardize_locale(c.locale, c.add_defaults), String(c.expected)) << c.locale << " defaults=" << c.add_defaults;
	}
}

struct CompareCase {
	const char *a;
	const char *b;
	int score;
};

TEST_F(TranslationServerLocaleTest, CompareLocales) {
	const CompareCase cases[] = {
		{ "fr_FR", "fr_FR", 10 },
		{ "zh", "zh_CN", 10 },
		{ "en", "en_US", 5 },
		{ "en_US", "en_GB", 4 },
		{ "zh_TW", "zh_HK", 5 },
		{ "zh_TW", "zh_CN", 3 },
		{ "sr", "sr_RS", 6 },
		{ "ca_ES@valencia", "ca_ES", 6 },
		{ "pt", "fr", 0 },
		{ "in", "id_ID", 5 }, // Renames apply before comparing.
		{ "sr_Latn_ME", "sr_Cyrl_RS", 3 },
	};
	for (const CompareCase &c : cases) {
		EXPECT_EQ(server->compare_locales(c.a, c.b), c.score) << c.a << " / " << c.b;
		// A second call comes from the cache and must agree; the reversed pair is scored alike.
		EXPECT_EQ(server->compare_locales(c.a, c.b), c.score) << c.a << " / " << c.b;
		EXPECT_EQ(server->compare_locales(c.b, c.a), c.score) << c.b << " / " << c.a;
	}
}

TEST_F(TranslationServerLocaleTest, CompareLocalesFromSeveralThreads) {
	// Translation lookups may score catalogues on several threads at once; the shared cache must survive it.
	const char *others[] = { "en_US", "en_GB", "en_AU", "en_CA", "fr", "de_DE", "zh_TW", "sr_RS" };
	std::thread threads[4];
	for (std::thread &t : threads) {
		t = std::thread([&]() {
			for (int round = 0; round < 200; round++) {
				for (const char *other : others) {
					String key = String(other) + "_" + itos(round); // Unknown last parts keep scores stable.
					server->compare_locales("en", key);
				}
			}
		});
	}
	for (std::thread &t : threads) {
		t.join();
	}
	EXPECT_EQ(server->compare_locales("en", "en_US"), 5);
	EXPECT_EQ(server->compare_locales("en", "fr"), 0);
}

TEST_F(TranslationServerLocaleTest, LocaleNames) {
	const struct {
		const char *locale;
		const char *name;
	} cases[] = {
		{ "zh_TW", "Chinese, Taiwan" },
		{ "sr@latin", "Serbian (Latin)" },
		{ "en_Latn_US", "English (Latin), United States of America" },
		{ "xx_YY", "xx, YY" },
		{ "de_EU", "German, European Union" },
		{ "ca_ES@valencia", "Catalan, Spain" }, // The variant is never named.
		{ "nb", "Norwegian Bokm\u00e5l" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(server->get_locale_name(c.locale), String::utf8(c.name)) << c.locale;
	}
	EXPECT_EQ(server->get_language_name("EN"), String("EN"));
	EXPECT_EQ(server->get_language_name("ase"), String("American Sign Language"));
	EXPECT_EQ(server->get_language_name("gwi"), String::utf8("Gwich\u02bcin"));
	EXPECT_EQ(server->get_country_name("ZZ"), String("ZZ"));
	EXPECT_EQ(server->get_country_name("EZ"), String("Eurozone"));
	EXPECT_EQ(server->get_country_name("CI"), String::utf8("C\u00f4te d'Ivoire"));
	EXPECT_EQ(server->get_script_name("Jpan"), String("Jpan"));
	EXPECT_EQ(server->get_script_name("Nshu"), String::utf8("N\u00fcshu"));
	EXPECT_EQ(server->get_script_name("Hant"), String("Traditional Han"));
}

TEST_F(TranslationServerLocaleTest, CodeListsKeepTheirOrder) {
	const Vector<String> languages = server->get_all_languages();
	ASSERT_EQ(languages.size(), 615);
	EXPECT_EQ(languages[0], String("aa"));
	EXPECT_EQ(languages[1], String("ab"));
	EXPECT_EQ(languages[2], String("ace"));
	EXPECT_EQ(languages[614], String("zza"));
	const int nan_at = languages.find("nan");
	ASSERT_GT(nan_at, 0);
	EXPECT_EQ(languages[nan_at - 1], String("nah"));
	EXPECT_EQ(languages[nan_at + 1], String("nap"));
	EXPECT_EQ(languages.find("nan", nan_at + 1), -1);
	for (const char *old_code : { "in", "iw", "no", "mo" }) {
		EXPECT_EQ(languages.find(old_code), -1) << old_code;
	}

	const Vector<String> scripts = server->get_all_scripts();
	ASSERT_EQ(scripts.size(), 191);
	EXPECT_EQ(scripts[0], String("Adlm"));
	EXPECT_EQ(scripts[190], String("Zanb"));

	const Vector<String> countries = server->get_all_countries();
	ASSERT_EQ(countries.size(), 261);
	EXPECT_EQ(countries[0], String("AC"));
	EXPECT_EQ(countries[260], String("ZW"));
	EXPECT_EQ(countries.find("CR") + 1, countries.find("CQ"));
}

TEST_F(TranslationServerLocaleTest, PluralRules) {
	const char *not_one = "nplurals=2; plural=(n != 1);";
	const struct {
		const char *locale;
		const char *rule;
	} cases[] = {
		{ "pt_BR", "nplurals=2; plural=(n > 1);" },
		{ "pt-BR", "nplurals=2; plural=(n > 1);" }, // Found through the standard form.
		{ "pt", not_one },
		{ "pt_PT", not_one },
		{ "de_AT", not_one },
		{ "ja_JP.UTF-8", "nplurals=1; plural=0;" },
		{ "cs", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;" },
		{ "cy", "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n==3 ? 3 : n==6 ? 4 : 5);" },
		{ "xx", "" },
		{ "", "" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(server->get_plural_rules(c.locale), String(c.rule)) << c.locale;
	}
}

TEST_F(TranslationServerLocaleTest, ScriptSupport) {
	const struct {
		const char *locale;
		const char *script;
		bool supported;
	} cases[] = {
		{ "zh_TW", "Hant", true }, // Through the default script.
		{ "en", "Dsrt", true },
		{ "en", "Cyrl", false },
		{ "en", "latn", false }, // Codes compare with their case.
		{ "nan", "Latn", true }, // From the second of its two rows.
		{ "nan", "Hant", true },
		{ "ja", "Hira", true },
		{ "ja", "Jpan", true },
		{ "gom", "Deva", true },
		{ "ase", "Latn", false }, // No row.
		{ "ase_Latn", "Latn", true }, // Only the locale's own script.
		{ "xx", "Latn", false },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(server->is_script_suppored_by_locale(c.locale, c.script), c.supported) << c.locale << " " << c.script;
	}
}

TEST_F(TranslationServerLocaleTest, NativeDigits) {
	const String ar_number = String(U"\u0663\u066B\u0661\u0664\u0627\u0633\u0665");
	EXPECT_EQ(server->format_number("3.14e5", "ar"), ar_number);
	EXPECT_EQ(server->parse_number(ar_number, "ar"), String("3.14e5"));

	const String fa_number = server->format_number("1,234.5", "fa");
	EXPECT_EQ(fa_number, String(U"\u06F1\u066B\u06F2\u06F3\u06F4\u066B\u06F5"));
	EXPECT_EQ(server->parse_number(fa_number, "fa"), String("1.234.5"));

	EXPECT_EQ(server->format_number("-1.5E3%", "bn"), String(U"-\u09E7.\u09EBE\u09E9%"));
	EXPECT_EQ(server->parse_number(U"\u09E7.\u09EBE\u09E9", "bn"), String("1.5E3"));
	EXPECT_EQ(server->format_number("90", "ccp"), String(U"\U0001113F\U00011136"));
	EXPECT_EQ(server->parse_number(U"\U0001E959e\U0001E950", "ff"), String("9e0")); // Only the native marks are read.
	EXPECT_EQ(server->parse_number(U"\U0001E959\U0001E909\U0001E950", "ff"), String("9e0"));

	// Unknown locales and keys that are not written exactly are left alone.
	EXPECT_EQ(server->format_number("3.14e5", "en"), String("3.14e5"));
	EXPECT_EQ(server->parse_number("3.14e5", "en"), String("3.14e5"));
	EXPECT_EQ(server->format_number("12", "ar-EG"), String("12"));

	EXPECT_EQ(server->get_percent_sign("ar"), String(U"\u066A"));
	EXPECT_EQ(server->get_percent_sign("ar_XX"), String("%"));
	EXPECT_EQ(server->get_percent_sign("bn"), String("%"));
}

TEST_F(TranslationServerLocaleTest, EmptyLocaleInNumbersIsReported) {
	const char *file = "core/string/translation_server_locale.cpp";
	ReportCapture capture;
	EXPECT_EQ(server->format_number("1.5", ""), String("1.5"));
	capture.expect_one("format_number", file, "Condition \"p_locale.is_empty()\" is true. Returning: p_string", "");
	EXPECT_EQ(server->parse_number("1.5", ""), String("1.5"));
	capture.expect_one("parse_number", file, "Condition \"p_locale.is_empty()\" is true. Returning: p_string", "");
	EXPECT_EQ(server->get_percent_sign(""), String("%"));
	capture.expect_one("get_percent_sign", file, "Condition \"p_locale.is_empty()\" is true. Returning: \"%\"", "");
	capture.expect_none();
}

TEST_F(TranslationServerLocaleTest, TablesRebuildCleanly) {
	// A second server refills the class-wide tables without doubling them.
	TranslationServer *second = memnew(TranslationServer);
	EXPECT_EQ(second->get_all_languages().size(), 615);
	EXPECT_EQ(TranslationServer::get_singleton(), server) << "the first server stays the engine's";
	memdelete(second);
	EXPECT_EQ(TranslationServer::get_singleton(), server);
	EXPECT_EQ(server->standardize_locale("zh_TW", true), String("zh_Hant_TW"));
	EXPECT_TRUE(server->is_script_suppored_by_locale("nan", "Latn"));
}

} // namespace
