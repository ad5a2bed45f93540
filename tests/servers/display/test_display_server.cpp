// Tests of the display server base: the create-function registry, the input hooks, the cursor
// image conversion, the early clear colour and the rendering-device probes.
#include "servers/display/display_server.h"

#include "core/input/input.h"

#include "tests/servers/display/display_server_test_support.h"
#include "tests/servers/rendering/rendering_test_support.h"

namespace {

DisplayServer *fake_create(const String &, DisplayServer::WindowMode, DisplayServer::VSyncMode, uint32_t, const Vector2i *, const Vector2i &, int, DisplayServer::Context, int64_t, Error &r_error) {
	r_error = ERR_CANT_CREATE;
	return nullptr;
}

Vector<String> fake_drivers() {
	Vector<String> drivers;
	drivers.push_back("vulkan");
	drivers.push_back("opengl3");
	return drivers;
}

std::vector<std::string> registry_names() {
	std::vector<std::string> names;
	for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
		names.push_back(DisplayServer::get_create_function_name(i));
	}
	return names;
}

std::vector<std::string> strings_of(const Vector<String> &p_values) {
	std::vector<std::string> out;
	for (const String &value : p_values) {
		out.push_back(value.utf8().get_data());
	}
	return out;
}

} // namespace

// --- Registry ---

TEST_F(DisplayServerTest, RegistryStartsWithHeadlessAloneRenderingDummy) {
	EXPECT_EQ(DisplayServer::get_create_function_count(), 1);
	EXPECT_EQ(registry_names(), std::vector<std::string>{ "headless" });
	EXPECT_EQ(strings_of(DisplayServer::get_create_function_rendering_drivers(0)), std::vector<std::string>{ "dummy" });
}

TEST_F(DisplayServerTest, RegistrationsKeepTheirOrderAndHeadlessStaysLast) {
	DisplayServer::register_create_function("macos", &fake_create, &fake_drivers);
	DisplayServer::register_create_function("embedded", &fake_create, &fake_drivers);
	EXPECT_EQ(registry_names(), (std::vector<std::string>{ "macos", "embedded", "headless" }));
	EXPECT_EQ(strings_of(DisplayServer::get_create_function_rendering_drivers(0)), (std::vector<std::string>{ "vulkan", "opengl3" }));
	EXPECT_EQ(strings_of(DisplayServer::get_create_function_rendering_drivers(2)), std::vector<std::string>{ "dummy" });

	// create hands the arguments to the entry's function and passes its result and error back.
	Error err = OK;
	EXPECT_EQ(DisplayServer::create(0, "vulkan", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, nullptr, Vector2i(640, 480), 0, DisplayServer::CONTEXT_ENGINE, 0, err), nullptr);
	EXPECT_EQ(err, ERR_CANT_CREATE);
}

TEST_F(DisplayServerTest, FullRegistryRefusesTheSixtyFifthEntry) {
	ReportCapture capture;
	for (int i = 0; i < DisplayServer::MAX_SERVERS - 1; i++) {
		DisplayServer::register_create_function("platform", &fake_create, &fake_drivers);
	}
	capture.expect_none();
	ASSERT_EQ(DisplayServer::get_create_function_count(), 64);

	DisplayServer::register_create_function("one too many", &fake_create, &fake_drivers);
	capture.expect_one("register_create_function", "servers/display/display_server.cpp", "Condition \"server_create_count == MAX_SERVERS\" is true.", "");
	EXPECT_EQ(DisplayServer::get_create_function_count(), 64);
	EXPECT_STREQ(DisplayServer::get_create_function_name(63), "headless");
	EXPECT_STREQ(DisplayServer::get_create_function_name(62), "platform");
}

TEST_F(DisplayServerTest, BadRegistryIndexReportsAndAnswersEmpty) {
	ReportCapture capture;
	for (int index : { -1, 1 }) {
		SCOPED_TRACE(index);
		const std::string error = "Index p_index = " + std::to_string(index) + " is out of bounds (server_create_count = 1).";

		EXPECT_EQ(DisplayServer::get_create_function_name(index), nullptr);
		capture.expect_one("get_create_function_name", "servers/display/display_server.cpp", error, "");

		EXPECT_TRUE(DisplayServer::get_create_function_rendering_drivers(index).is_empty());
		capture.expect_one("get_create_function_rendering_drivers", "servers/display/display_server.cpp", error, "");

		// A bad index leaves the error out-parameter as it was.
		Error err = ERR_BUG;
		EXPECT_EQ(DisplayServer::create(index, "", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, nullptr, Vector2i(), 0, DisplayServer::CONTEXT_ENGINE, 0, err), nullptr);
		EXPECT_EQ(err, ERR_BUG);
		capture.expect_one("create", "servers/display/display_server.cpp", error, "");
	}
}

// --- Input hooks ---

class DisplayServerInputHookTest : public DisplayServerTest {
protected:
	Input *input = nullptr;
	RecordingHeadless *server = nullptr;

	void SetUp() override {
		DisplayServerTest::SetUp();
		input = memnew(Input);
		server = memnew(RecordingHeadless);
	}
	void TearDown() override {
		if (server) {
			memdelete(server);
		}
		memdelete(input);
		DisplayServerTest::TearDown();
	}
};

TEST_F(DisplayServerInputHookTest, InputReachesTheLiveServerThroughItsHooks) {
	input->set_mouse_mode(Input::MOUSE_MODE_CAPTURED);
	input->set_mouse_mode_override(Input::MOUSE_MODE_CONFINED_HIDDEN);
	input->set_mouse_mode_override_enabled(true);
	// Truncated toward zero, not rounded nor floored.
	input->warp_mouse(Vector2(10.9f, -3.7f));
	Ref<Image> cursor = Image::create_empty(8, 8, false, Image::FORMAT_RGBA8);
	input->set_custom_mouse_cursor(cursor, Input::CURSOR_IBEAM, Vector2(3, 4));

	EXPECT_EQ(server->calls, (std::vector<std::string>{
									 "mouse_set_mode 2",
									 "mouse_set_mode_override 4",
									 "mouse_set_mode_override_enabled true",
									 "warp_mouse 10,-3",
									 "cursor_set_custom_image resource 1 3,4",
							 }));
	EXPECT_EQ(input->get_mouse_mode(), Input::MOUSE_MODE_CONFINED);
	EXPECT_EQ(input->get_mouse_mode_override(), Input::MOUSE_MODE_HIDDEN);
	EXPECT_TRUE(input->is_mouse_mode_override_enabled());
	EXPECT_EQ(input->get_current_cursor_shape(), Input::CURSOR_HELP);
}

TEST_F(DisplayServerInputHookTest, HooksAnswerNeutrallyOnceTheServerIsGone) {
	memdelete(server);
	server = nullptr;
	ReportCapture capture;
	input->set_mouse_mode(Input::MOUSE_MODE_CAPTURED);
	input->warp_mouse(Vector2(1, 1));
	EXPECT_EQ(input->get_mouse_mode(), Input::MOUSE_MODE_VISIBLE);
	EXPECT_EQ(input->get_current_cursor_shape(), Input::CURSOR_ARROW);
	EXPECT_FALSE(input->is_mouse_mode_override_enabled());
	capture.expect_none();
}

// --- Cursor images ---

class CursorImageTest : public DisplayServerTest {
protected:
	RecordingHeadless *server = nullptr;

	void SetUp() override {
		DisplayServerTest::SetUp();
		server = memnew(RecordingHeadless);
	}
	void TearDown() override {
		memdelete(server);
		DisplayServerTest::TearDown();
	}
};

TEST_F(CursorImageTest, SizeAndHotspotChecks) {
	const std::string file = "servers/display/display_server.cpp";
	const std::string hotspot_error = "Condition \"p_hotspot.x > image_size.width || p_hotspot.y > image_size.height\" is true. Returning: image";
	const std::string size_error = "Condition \"image_size.width > 256 || image_size.height > 256\" is true. Returning: image";
	struct Case {
		int width, height;
		Vector2 hotspot;
		std::string error, message; // empty: silent
	} cases[] = {
		{ 256, 256, Vector2(256, 256), "", "" }, // the largest size, hotspot on the far corner
		{ 16, 16, Vector2(0, 0), "", "" },
		{ 300, 20, Vector2(0, 0), size_error, "Cursor image too big. Max supported size is 256x256." },
		{ 20, 300, Vector2(0, 0), size_error, "Cursor image too big. Max supported size is 256x256." },
		{ 16, 16, Vector2(16.5f, 0), hotspot_error, "Hotspot outside cursor image." },
		{ 16, 16, Vector2(0, 17), hotspot_error, "Hotspot outside cursor image." },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
		Ref<Image> image = Image::create_empty(c.width, c.height, false, Image::FORMAT_RGBA8);
		// Reported or not, the caller gets its own image back.
		EXPECT_EQ(server->_get_cursor_image_from_resource(image, c.hotspot), image);
		if (c.error.empty()) {
			capture.expect_none();
		} else {
			capture.expect_one("_get_cursor_image_from_resource", file, c.error, c.message);
		}
	}
}

TEST_F(CursorImageTest, RefusedInputGivesNoImage) {
	ReportCapture capture;
	Ref<Image> image = Image::create_empty(16, 16, false, Image::FORMAT_RGBA8);
	EXPECT_TRUE(server->_get_cursor_image_from_resource(image, Vector2(-1, 0)).is_null());
	capture.expect_one("_get_cursor_image_from_resource", "servers/display/display_server.cpp", "Condition \"p_hotspot.x < 0 || p_hotspot.y < 0\" is true. Returning: image", "Hotspot outside cursor image.");

	// A resource that is no image.
	Ref<Resource> other;
	other.instantiate();
	EXPECT_TRUE(server->_get_cursor_image_from_resource(other, Vector2()).is_null());
	capture.expect_one("_get_cursor_image_from_resource", "servers/display/display_server.cpp", "Condition \"image.is_null()\" is true. Returning: image", "");
}

// Stands in for a block decompressor: turns the image into zeroed RGBA8 pixels.
static void fake_decompress(Image *p_image) {
	Vector<uint8_t> pixels;
	pixels.resize(p_image->get_width() * p_image->get_height() * 4);
	pixels.fill(0);
	p_image->set_data(p_image->get_width(), p_image->get_height(), false, Image::FORMAT_RGBA8, pixels);
}

TEST_F(CursorImageTest, CompressedImageIsDecompressedOnACopy) {
	void (*saved)(Image *) = Image::_image_decompress_bc;
	Image::_image_decompress_bc = &fake_decompress;
	ReportCapture capture;

	Ref<Image> compressed = Image::create_empty(8, 8, false, Image::FORMAT_DXT1);
	ASSERT_TRUE(compressed->is_compressed());
	Ref<Image> cursor = server->_get_cursor_image_from_resource(compressed, Vector2(1, 1));
	capture.expect_none();
	ASSERT_TRUE(cursor.is_valid());
	EXPECT_NE(cursor, compressed);
	EXPECT_EQ(cursor->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(cursor->get_size(), Vector2i(8, 8));
	// The caller's image keeps its compressed pixels.
	EXPECT_EQ(compressed->get_format(), Image::FORMAT_DXT1);

	// Without a decompressor for the format the cursor is refused.
	Image::_image_decompress_bc = nullptr;
	EXPECT_TRUE(server->_get_cursor_image_from_resource(compressed, Vector2()).is_null());
	capture.expect_one("_get_cursor_image_from_resource", "servers/display/display_server.cpp", "Condition \"err != OK\" is true. Returning: Ref<Image>()", "Couldn't decompress VRAM-compressed custom mouse cursor image. Switch to a lossless compression mode in the Import dock.");
	EXPECT_EQ(compressed->get_format(), Image::FORMAT_DXT1);

	Image::_image_decompress_bc = saved;
}

// --- Early clear colour and probes ---

TEST_F(DisplayServerTest, EarlyClearOverrideIsUsedOnlyWhileEnabled) {
	Color color(0.5f, 0.25f, 0.125f, 1.0f);
	DisplayServer::set_early_window_clear_color_override(false);
	EXPECT_FALSE(RecordingHeadless::_get_window_early_clear_override(color));
	EXPECT_EQ(color, Color(0.5f, 0.25f, 0.125f, 1.0f));

	DisplayServer::set_early_window_clear_color_override(true, Color(0.1f, 0.2f, 0.3f, 1.0f));
	EXPECT_TRUE(RecordingHeadless::_get_window_early_clear_override(color));
	EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 1.0f));
	DisplayServer::set_early_window_clear_color_override(false);
}

TEST_F(RenderingTest, EarlyClearFallsBackToTheRenderingServersClearColour) {
	DisplayServer::set_early_window_clear_color_override(false);
	start_server();
	rs->set_default_clear_color(Color(0.3f, 0.6f, 0.9f, 1.0f));
	Color color;
	EXPECT_TRUE(RecordingHeadless::_get_window_early_clear_override(color));
	EXPECT_EQ(color, Color(0.3f, 0.6f, 0.9f, 1.0f));

	// The override, while enabled, wins over the server's colour.
	DisplayServer::set_early_window_clear_color_override(true, Color(0.1f, 0.2f, 0.3f, 1.0f));
	EXPECT_TRUE(RecordingHeadless::_get_window_early_clear_override(color));
	EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 1.0f));
	DisplayServer::set_early_window_clear_color_override(false);
	capture.expect_none();
}

TEST_F(DisplayServerTest, NoRenderingDeviceUnderHeadless) {
	Error err = ERR_BUG;
	DisplayServer *server = create_headless(err);
	ASSERT_NE(server, nullptr);
	ReportCapture capture;
	EXPECT_FALSE(DisplayServer::can_create_rendering_device());
	capture.expect_none();
	memdelete(server);
}

// --- Additional outputs ---

TEST_F(DisplayServerTest, AdditionalOutputsAreKeptOnceAndInOrder) {
	RecordingHeadless &server = *memnew(RecordingHeadless);
	Object *a = memnew(Object);
	Object *b = memnew(Object);
	Object *c = memnew(Object);
	ReportCapture capture;
	EXPECT_FALSE(server.has_additional_outputs());

	server.register_additional_output(a);
	server.register_additional_output(b);
	server.register_additional_output(a);
	server.register_additional_output(c);
	EXPECT_EQ(DisplayServerTestAccess::additional_outputs(&server), (std::vector<ObjectID>{ a->get_instance_id(), b->get_instance_id(), c->get_instance_id() }));

	server.unregister_additional_output(a);
	EXPECT_EQ(DisplayServerTestAccess::additional_outputs(&server), (std::vector<ObjectID>{ b->get_instance_id(), c->get_instance_id() }));
	// Removing what is not there is no error.
	server.unregister_additional_output(a);
	EXPECT_TRUE(server.has_additional_outputs());
	server.unregister_additional_output(c);
	server.unregister_additional_output(b);
	EXPECT_FALSE(server.has_additional_outputs());
	capture.expect_none();

	// A missing object is refused, not dereferenced.
	server.register_additional_output(nullptr);
	server.unregister_additional_output(nullptr);
	EXPECT_EQ(capture.reports.size(), 2u);
	EXPECT_FALSE(server.has_additional_outputs());

	memdelete(c);
	memdelete(b);
	memdelete(a);
	memdelete(&server);
}
