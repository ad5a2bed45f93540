// Tests for the dummy compositor and its texture storage: frame bookkeeping and textures that keep
// their own images.
#include "servers/rendering/dummy/rasterizer_dummy.h"

#include "servers/display/display_server_headless.h"

#include "tests/servers/rendering/rendering_test_support.h"

namespace {

class SwapCountingHeadless : public DisplayServerHeadless {
public:
	int swaps = 0;
	void swap_buffers() override { swaps++; }
};

} // namespace

TEST_F(RenderingTest, DummyCompositorCountsFramesAndTime) {
	ps->set_setting("xr/shaders/enabled", false);
	RasterizerDummy *dummy = memnew(RasterizerDummy);
	EXPECT_EQ(dummy->get_frame_number(), 1u);
	for (int i = 0; i < 3; i++) {
		dummy->begin_frame(0.5);
	}
	EXPECT_EQ(dummy->get_frame_number(), 4u);
	EXPECT_DOUBLE_EQ(dummy->get_frame_delta_time(), 0.5);
	EXPECT_DOUBLE_EQ(dummy->get_total_time(), 1.5);
	// No display server: presenting has nothing to swap and must not fail.
	dummy->end_frame(true);

	SwapCountingHeadless *display = memnew(SwapCountingHeadless);
	dummy->end_frame(false);
	EXPECT_EQ(display->swaps, 0);
	dummy->end_frame(true);
	EXPECT_EQ(display->swaps, 1);
	memdelete(display);
	memdelete(dummy);
	capture.expect_none();
}

TEST_F(RenderingTest, DummyTextureKeepsASeparateCopyOfItsImage) {
	start_server();
	Ref<Image> image = Image::create_empty(16, 16, false, Image::FORMAT_RGBA8);
	image->set_pixel(3, 4, Color(1, 0, 0, 1));
	const RID texture = rs->texture_2d_create(image);
	image->set_pixel(3, 4, Color(0, 0, 1, 1));

	const Ref<Image> stored = rs->texture_2d_get(texture);
	ASSERT_TRUE(stored.is_valid());
	EXPECT_NE(stored.ptr(), image.ptr());
	EXPECT_EQ(stored->get_width(), 16);
	EXPECT_EQ(stored->get_pixel(3, 4), Color(1, 0, 0, 1));
	rs->free_rid(texture);
	capture.expect_none();
}

TEST_F(RenderingTest, TextureReplaceFreesTheReplacementOnly) {
	start_server();
	const RID a = rs->texture_2d_create(Image::create_empty(2, 2, false, Image::FORMAT_L8));
	const RID b = rs->texture_2d_create(Image::create_empty(4, 4, false, Image::FORMAT_L8));
	rs->texture_replace(a, b);

	RendererDummy::TextureStorage *storage = RendererDummy::TextureStorage::get_singleton();
	EXPECT_FALSE(storage->owns_texture(b));
	ASSERT_TRUE(storage->owns_texture(a));
	EXPECT_EQ(rs->texture_2d_get(a)->get_width(), 2);
	capture.expect_none();

	EXPECT_TRUE(rs->texture_2d_get(b).is_null());
	capture.expect_one("texture_2d_get", "servers/rendering/dummy/storage/texture_storage.cpp", "Parameter \"t\" is null.", "");
	rs->free_rid(a);
}

TEST_F(RenderingTest, DummyTextureStorageAnswersNeutralValues) {
	start_server();
	RendererDummy::TextureStorage *storage = RendererDummy::TextureStorage::get_singleton();
	const RID t = rs->texture_2d_create(Image::create_empty(1, 1, false, Image::FORMAT_L8));
	EXPECT_EQ(storage->texture_get_format(t), Image::FORMAT_MAX);
	EXPECT_TRUE(storage->texture_3d_get(t).is_empty());
	EXPECT_EQ(storage->texture_size_with_proxy(t), Size2i());
	EXPECT_EQ(storage->render_target_get_clear_request_color(t), Color(0, 0, 0, 1));
	EXPECT_EQ(storage->get_default_clear_color(), Color(0, 0, 0, 1));
	rs->free_rid(t);
}

// Placeholder and external textures are live records the dummy can free, but nothing draws, so
// they hold no image and updates are counted as changes yet keep nothing.
TEST_F(RenderingTest, PlaceholderAndExternalTexturesAreLiveButHoldNothing) {
	start_server();
	RendererDummy::TextureStorage *storage = RendererDummy::TextureStorage::get_singleton();
	const RID textures[] = { rs->texture_2d_placeholder_create(), rs->texture_external_create(640, 480) };
	EXPECT_FALSE(rs->has_changed());
	for (const RID &texture : textures) {
		EXPECT_TRUE(storage->owns_texture(texture));
		EXPECT_TRUE(rs->texture_2d_get(texture).is_null());
		EXPECT_EQ(rs->texture_get_native_handle(texture), 0u);
	}

	Ref<Image> image = Image::create_empty(1, 1, false, Image::FORMAT_L8);
	const RID t = rs->texture_2d_create(image);
	image->set_pixel(0, 0, Color(1, 1, 1));
	rs->texture_2d_update(t, image, 0);
	EXPECT_TRUE(rs->has_changed());
	EXPECT_EQ(rs->texture_2d_get(t)->get_pixel(0, 0), Color(0, 0, 0));

	for (const RID &texture : { textures[0], textures[1], t }) {
		rs->free_rid(texture);
		EXPECT_FALSE(storage->owns_texture(texture));
	}
	capture.expect_none();
}
