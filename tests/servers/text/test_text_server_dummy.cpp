// Tests for TextServerDummy: its identity, and the empty answers it gives for fonts and shaped text
// without any report.
#include "servers/text/text_server_dummy.h"

#include "tests/core/string/string_test_support.h"
#include "tests/servers/text/text_server_test_support.h"

#include <gtest/gtest.h>

namespace {

class TextServerDummyTest : public TextServerTest {
protected:
	Ref<TextServer> dummy;

	void SetUp() override {
		TextServerTest::SetUp();
		dummy = Ref<TextServer>(memnew(TextServerDummy));
	}
	void TearDown() override {
		dummy.unref();
		TextServerTest::TearDown();
	}
};

TEST_F(TextServerDummyTest, IsNamedDummyAndHasNoFeatures) {
	EXPECT_EQ(U8(dummy->get_name()), "Dummy");
	EXPECT_EQ(dummy->get_features(), 0);
	for (int bit = 0; bit <= 14; bit++) {
		SCOPED_TRACE(bit);
		EXPECT_FALSE(dummy->has_feature(TextServer::Feature(1 << bit)));
	}
	capture->expect_none();
}

TEST_F(TextServerDummyTest, CreatesNothingAndShapesToWidthZero) {
	const RID font = dummy->create_font();
	EXPECT_FALSE(font.is_valid());
	const RID shaped = dummy->create_shaped_text();
	EXPECT_FALSE(shaped.is_valid());

	Array fonts;
	fonts.push_back(font);
	EXPECT_FALSE(dummy->shaped_text_add_string(shaped, "Hello", fonts, 16));
	EXPECT_FALSE(dummy->shaped_text_shape(shaped));
	EXPECT_EQ(dummy->shaped_text_get_glyph_count(shaped), 0);
	EXPECT_EQ(dummy->shaped_text_get_glyphs(shaped), nullptr);
	EXPECT_EQ(dummy->shaped_text_get_width(shaped), 0.0);
	EXPECT_EQ(dummy->shaped_text_get_size(shaped), Size2());
	EXPECT_FALSE(dummy->has(shaped));
	dummy->free_rid(shaped);
	capture->expect_none();
}

TEST_F(TextServerDummyTest, PositionsThatMeanNoneAreMinusOne) {
	const RID shaped;
	const int64_t answers[] = {
		dummy->shaped_text_get_trim_pos(shaped),
		dummy->shaped_text_get_ellipsis_pos(shaped),
		dummy->shaped_text_get_ellipsis_glyph_count(shaped),
		dummy->shaped_text_get_object_glyph(shaped, "key"),
	};
	for (int64_t answer : answers) {
		EXPECT_EQ(answer, -1);
	}
	EXPECT_EQ(dummy->shaped_get_span_meta(shaped, 0).get_type(), Variant::NIL);
	EXPECT_EQ(dummy->shaped_get_span_embedded_object(shaped, 0).get_type(), Variant::NIL);
	EXPECT_TRUE(dummy->shaped_text_get_objects(shaped).is_empty());
	capture->expect_none();
}

TEST_F(TextServerDummyTest, SizeCacheListsAreEmptyAndTyped) {
	const struct {
		Array list;
		Variant::Type element;
	} cases[] = {
		{ dummy->font_get_size_cache_list(RID()), Variant::VECTOR2I },
		{ dummy->font_get_size_cache_info(RID()), Variant::DICTIONARY },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.element);
		EXPECT_TRUE(c.list.is_empty());
		EXPECT_EQ(c.list.get_typed_builtin(), uint32_t(c.element));
	}
	capture->expect_none();
}

} // namespace
