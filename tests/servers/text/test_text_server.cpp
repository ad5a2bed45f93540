// Tests for the shared text server records and helpers: Glyph defaults, equality and ordering, the
// overrun flags of each behaviour, and the answers of the interface's own bodies.
#include "servers/text/text_server.h"

#include "core/config/project_settings.h"

#include "tests/servers/text/text_server_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(TextServerOverrunFlags, EachBehaviourMapsToItsFlags) {
	const struct {
		int behavior;
		int64_t flags;
	} cases[] = {
		{ TextServer::OVERRUN_NO_TRIMMING, 0 },
		{ TextServer::OVERRUN_TRIM_CHAR, 1 },
		{ TextServer::OVERRUN_TRIM_WORD, 3 },
		{ TextServer::OVERRUN_TRIM_ELLIPSIS, 5 },
		{ TextServer::OVERRUN_TRIM_WORD_ELLIPSIS, 7 },
		{ TextServer::OVERRUN_TRIM_ELLIPSIS_FORCE, 37 },
		{ TextServer::OVERRUN_TRIM_WORD_ELLIPSIS_FORCE, 39 },
		{ -1, 0 },
		{ 7, 0 },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.behavior);
		EXPECT_EQ(int64_t(TextServer::get_overrun_flags_from_behavior(TextServer::OverrunBehavior(c.behavior))), c.flags);
	}
}

TEST(TextServerGlyph, ANewGlyphHasTheDocumentedDefaults) {
	const Glyph glyph;
	EXPECT_EQ(glyph.start, -1);
	EXPECT_EQ(glyph.end, -1);
	EXPECT_EQ(glyph.count, 0);
	EXPECT_EQ(glyph.repeat, 1);
	EXPECT_EQ(glyph.flags, 0);
	EXPECT_EQ(glyph.x_off, 0.f);
	EXPECT_EQ(glyph.y_off, 0.f);
	EXPECT_EQ(glyph.advance, 0.f);
	EXPECT_FALSE(glyph.font_rid.is_valid());
	EXPECT_EQ(glyph.font_size, 0);
	EXPECT_EQ(glyph.index, 0);
	EXPECT_EQ(glyph.source_span, -1);
}

TEST(TextServerGlyph, EqualityIgnoresLayoutFields) {
	const std::function<void(Glyph &)> ignored[] = {
		[](Glyph &g) { g.end = 9; },
		[](Glyph &g) { g.count = 2; },
		[](Glyph &g) { g.repeat = 0; },
		[](Glyph &g) { g.flags = TextServer::GRAPHEME_IS_RTL; },
		[](Glyph &g) { g.x_off = 1.5f; },
		[](Glyph &g) { g.y_off = -2.f; },
		[](Glyph &g) { g.advance = 10.f; },
		[](Glyph &g) { g.source_span = 3; },
	};
	for (size_t i = 0; i < std::size(ignored); i++) {
		SCOPED_TRACE(i);
		Glyph a, b;
		ignored[i](b);
		EXPECT_TRUE(a == b);
		EXPECT_FALSE(a != b);
	}
	const std::function<void(Glyph &)> compared[] = {
		[](Glyph &g) { g.start = 4; },
		[](Glyph &g) { g.font_rid = RID::from_uint64(5); },
		[](Glyph &g) { g.font_size = 16; },
		[](Glyph &g) { g.index = 42; },
	};
	for (size_t i = 0; i < std::size(compared); i++) {
		SCOPED_TRACE(i);
		Glyph a, b;
		compared[i](b);
		EXPECT_FALSE(a == b);
		EXPECT_TRUE(a != b);
	}
}

TEST(TextServerGlyph, OrderingRanksLaterStartsFirstAndIsNotStrictForTies) {
	Glyph five, three;
	five.start = 5;
	three.start = 3;
	EXPECT_TRUE(five < three);
	EXPECT_FALSE(five > three);

	Glyph a, b;
	a.start = b.start = 2;
	a.count = b.count = 1;
	a.flags = b.flags = TextServer::GRAPHEME_IS_VIRTUAL;
	// Only the right-hand operand's virtual flag decides a tie.
	EXPECT_TRUE(a < b);
	EXPECT_TRUE(b < a);
	a.flags = b.flags = 0;
	EXPECT_FALSE(a < b);
	EXPECT_FALSE(b < a);
	EXPECT_TRUE(a > b);
	EXPECT_TRUE(b > a);

	Glyph fewer = a, more = a;
	more.count = 3;
	EXPECT_TRUE(fewer < more);
	EXPECT_TRUE(more > fewer);
}

using TextServerBaseTest = TextServerTest;

TEST_F(TextServerBaseTest, AServerWithOnlyTheRequiredOperationsGetsTheInterfaceAnswers) {
	const Ref<TextServer> server = memnew(TextServerDummy);
	EXPECT_EQ(server->font_get_global_oversampling(), 1.0);
	EXPECT_EQ(server->is_confusable("paypal", PackedStringArray()), -1);
	EXPECT_FALSE(server->spoof_check("paypal"));
	EXPECT_FALSE(server->is_locale_using_support_data("th"));
	EXPECT_TRUE(server->font_get_ot_name_strings(RID()).is_empty());
	capture->expect_none();
}

class TextServerSettingsTest : public TextServerTest {
protected:
	ProjectSettings *settings = nullptr;

	void SetUp() override {
		TextServerTest::SetUp();
		settings = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(settings);
		TextServerTest::TearDown();
	}
};

TEST_F(TextServerSettingsTest, BuildingAServerDeclaresTheSettingsWithoutChangingHeldValues) {
	const struct {
		const char *name;
		Variant declared;
		Variant held;
	} cases[] = {
		{ "gui/theme/default_font_antialiasing", 1, 2 },
		{ "gui/theme/default_font_hinting", 1, 0 },
		{ "gui/theme/default_font_subpixel_positioning", 1, 3 },
		{ "gui/theme/default_font_multichannel_signed_distance_field", false, true },
		{ "gui/theme/default_font_generate_mipmaps", false, true },
		{ "gui/theme/lcd_subpixel_layout", 1, 4 },
		{ "internationalization/locale/include_text_server_data", false, true },
		{ "internationalization/locale/line_breaking_strictness", 0, 3 },
	};
	{
		const Ref<TextServer> first = memnew(TextServerDummy);
	}
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(settings->get_setting(c.name), c.declared);
		settings->set_setting(c.name, c.held);
	}
	const Ref<TextServer> second = memnew(TextServerDummy);
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(settings->get_setting(c.name), c.held);
	}
	capture->expect_none();
}

} // namespace
