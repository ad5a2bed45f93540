// Tests of the headless display server: its fixed answers, the silence of what it accepts, the
// input hand-over and the native menu it owns.
#include "servers/display/display_server_headless.h"

#include "core/config/engine.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/object/callable_method_pointer.h"
#include "servers/display/native_menu.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"

#include "tests/servers/display/display_server_test_support.h"

class HeadlessTest : public DisplayServerTest {
protected:
	DisplayServer *server = nullptr;

	void SetUp() override {
		DisplayServerTest::SetUp();
		Error err = ERR_BUG;
		server = create_headless(err);
		ASSERT_NE(server, nullptr);
		ASSERT_EQ(err, OK);
	}
	void TearDown() override {
		if (server) {
			memdelete(server);
		}
		DisplayServerTest::TearDown();
	}
};

TEST_F(HeadlessTest, CreatedThroughTheRegistryAsTheSingleton) {
	EXPECT_EQ(DisplayServer::get_singleton(), server);
	EXPECT_EQ(server->get_name(), "headless");
	memdelete(server);
	server = nullptr;
	EXPECT_EQ(DisplayServer::get_singleton(), nullptr);
}

TEST_F(DisplayServerTest, HeadlessPicksTheDummyRendererWhateverDriverWasAsked) {
	RendererCompositor::_create_func = nullptr;
	RendererCompositor::low_end = true;
	Error err = ERR_BUG;
	DisplayServer *server = create_headless(err);
	ASSERT_NE(server, nullptr);
	EXPECT_EQ(RendererCompositor::_create_func, &RasterizerDummy::_create_current);
	EXPECT_FALSE(RendererCompositor::low_end);
	memdelete(server);
}

TEST_F(HeadlessTest, NoFeatureAtAll) {
	for (int feature = DisplayServer::FEATURE_GLOBAL_MENU; feature <= DisplayServer::FEATURE_ACCESSIBILITY_SCREEN_READER; feature++) {
		EXPECT_FALSE(server->has_feature(DisplayServer::Feature(feature))) << feature;
	}
}

TEST_F(HeadlessTest, FixedAnswersWithoutReports) {
	ReportCapture capture;
	EXPECT_EQ(server->get_screen_count(), 0);
	EXPECT_EQ(server->get_primary_screen(), 0);
	// Any screen, real or special, gets the same answers.
	for (int screen : { DisplayServer::SCREEN_WITH_MOUSE_FOCUS, DisplayServer::SCREEN_PRIMARY, DisplayServer::SCREEN_OF_MAIN_WINDOW, 0, 7 }) {
		SCOPED_TRACE(screen);
		EXPECT_EQ(server->screen_get_dpi(screen), 96);
		EXPECT_EQ(server->screen_get_refresh_rate(screen), -1.0f);
		EXPECT_EQ(server->screen_get_scale(screen), 1.0f);
		EXPECT_EQ(server->screen_get_position(screen), Point2i());
		EXPECT_EQ(server->screen_get_size(screen), Size2i());
		EXPECT_EQ(server->screen_get_usable_rect(screen), Rect2i());
	}
	EXPECT_EQ(server->screen_get_max_scale(), 1.0f);

	EXPECT_EQ(server->window_get_mode(), DisplayServer::WINDOW_MODE_MINIMIZED);
	EXPECT_TRUE(server->window_is_focused());
	EXPECT_FALSE(server->window_can_draw());
	EXPECT_FALSE(server->can_any_window_draw());
	EXPECT_EQ(server->window_get_vsync_mode(), DisplayServer::VSYNC_ENABLED);
	EXPECT_EQ(server->window_get_current_screen(), -1);
	EXPECT_TRUE(server->get_window_list().is_empty());
	EXPECT_EQ(server->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0), 0);
	EXPECT_EQ(server->get_window_at_screen_position(Point2i(5, 5)), 0);
	EXPECT_EQ(server->window_get_native_handle(DisplayServer::WINDOW_HANDLE), 0);
	EXPECT_EQ(server->window_get_attached_instance_id(), ObjectID());
	EXPECT_EQ(server->window_get_size(), Size2i());
	EXPECT_FALSE(server->window_get_flag(DisplayServer::WINDOW_FLAG_BORDERLESS));
	EXPECT_FALSE(server->window_is_maximize_allowed());
	EXPECT_EQ(server->mouse_get_position(), Point2i());
	EXPECT_FALSE(server->tts_is_speaking());
	const Array voices = server->tts_get_voices();
	EXPECT_TRUE(voices.is_empty());
	EXPECT_EQ(voices.get_typed_builtin(), uint32_t(Variant::DICTIONARY));

	// Settings are accepted silently, and the dialogs are unavailable without a word.
	server->window_set_title("Game");
	server->window_set_size(Size2i(100, 100));
	server->window_set_mode(DisplayServer::WINDOW_MODE_FULLSCREEN);
	server->mouse_set_mode(DisplayServer::MOUSE_MODE_CAPTURED);
	server->clipboard_set("text");
	server->cursor_set_shape(DisplayServer::CURSOR_IBEAM);
	server->tts_speak("hello", "voice");
	server->window_set_vsync_mode(DisplayServer::VSYNC_DISABLED);
	server->screen_set_keep_on(true);
	server->swap_buffers();
	server->virtual_keyboard_show("text");
	EXPECT_EQ(server->window_get_mode(), DisplayServer::WINDOW_MODE_MINIMIZED);
	EXPECT_EQ(server->dialog_show("Title", "Text", Vector<String>(), Callable()), ERR_UNAVAILABLE);
	EXPECT_EQ(server->dialog_input_text("Title", "Text", "", Callable()), ERR_UNAVAILABLE);
	EXPECT_EQ(server->file_dialog_show("Open", "/", "", false, DisplayServer::FILE_DIALOG_MODE_OPEN_FILE, Vector<String>(), Callable()), ERR_UNAVAILABLE);
	EXPECT_EQ(server->file_dialog_with_options_show("Open", "/", "", "", false, DisplayServer::FILE_DIALOG_MODE_OPEN_FILE, Vector<String>(), Array(), Callable()), ERR_UNAVAILABLE);
	capture.expect_none();
}

TEST_F(HeadlessTest, BaseReportsStayForWhatHeadlessDoesNotOverride) {
	ReportCapture capture;
	const std::string file = "servers/display/display_server_defaults.cpp";
	EXPECT_EQ(server->clipboard_get(), String());
	capture.expect_one("clipboard_get", file, "Method/function failed. Returning: String()", "Clipboard is not supported by this display server.");
	EXPECT_FALSE(server->clipboard_has());
	capture.expect_one("clipboard_get", file, "Method/function failed. Returning: String()", "Clipboard is not supported by this display server.");
	EXPECT_EQ(server->mouse_get_button_state(), BitField<MouseButtonMask>(MouseButtonMask::NONE));
	capture.expect_one("mouse_get_button_state", file, "Method/function failed. Returning: MouseButtonMask::NONE", "Mouse is not supported by this display server.");
	EXPECT_EQ(server->status_indicator_get_rect(0), Rect2());
	capture.expect_one("status_indicator_get_rect", file, "Status indicator not supported by this display server.", "", ERR_HANDLER_WARNING);
}

// --- Input hand-over ---

class EventSink : public Object {
	QNCLASS(EventSink, Object);

public:
	std::vector<std::string> received;
	std::string name;

	void take(const Ref<InputEvent> &p_event) { received.push_back(name + ":" + std::string(p_event->as_text().utf8().get_data())); }
};

class HeadlessInputTest : public HeadlessTest {
protected:
	Engine *engine = nullptr;
	InputMap *map = nullptr;
	Input *input = nullptr;

	void SetUp() override {
		DisplayServerTest::SetUp();
		engine = memnew(Engine);
		map = memnew(InputMap);
		// The server takes over the input singleton's dispatch when it is made.
		input = memnew(Input);
		Error err = ERR_BUG;
		server = create_headless(err);
		ASSERT_NE(server, nullptr);
	}
	void TearDown() override {
		memdelete(server);
		server = nullptr;
		memdelete(input);
		memdelete(map);
		memdelete(engine);
		DisplayServerTest::TearDown();
	}

	static Ref<InputEventKey> key(Key p_key) {
		Ref<InputEventKey> event = InputEventKey::create_reference(p_key);
		event->set_pressed(true);
		return event;
	}
};

TEST_F(HeadlessInputTest, BufferedEventsReachTheLastInputCallback) {
	EventSink first, second;
	first.name = "first";
	second.name = "second";
	server->window_set_input_event_callback(callable_mp(&first, &EventSink::take));
	// Set for another window, it still replaces the first callable.
	server->window_set_input_event_callback(callable_mp(&second, &EventSink::take), 3);

	input->parse_input_event(key(Key::A));
	input->parse_input_event(key(Key::B));
	// Nothing flows until the server processes its events.
	EXPECT_TRUE(second.received.empty());
	server->process_events();

	EXPECT_TRUE(first.received.empty());
	EXPECT_EQ(second.received, (std::vector<std::string>{ "second:A", "second:B" }));
}

TEST_F(HeadlessInputTest, WithoutCallbackEventsAreDroppedSilently) {
	ReportCapture capture;
	input->parse_input_event(key(Key::A));
	server->process_events();
	capture.expect_none();

	// The buffer was emptied: a callback set afterwards sees only later events.
	EventSink sink;
	sink.name = "sink";
	server->window_set_input_event_callback(callable_mp(&sink, &EventSink::take));
	input->parse_input_event(key(Key::C));
	server->process_events();
	EXPECT_EQ(sink.received, std::vector<std::string>{ "sink:C" });
}

// --- Native menu ---

TEST_F(HeadlessTest, OwnsTheNativeMenuForItsLifetime) {
	NativeMenu *menu = NativeMenu::get_singleton();
	ASSERT_NE(menu, nullptr);
	ReportCapture capture;
	EXPECT_FALSE(menu->has_feature(NativeMenu::FEATURE_GLOBAL_MENU));
	capture.expect_none();
	EXPECT_EQ(menu->create_menu(), RID());
	capture.expect_one("create_menu", "servers/display/native_menu.cpp", "Global menus are not supported on this platform.", "", ERR_HANDLER_WARNING);

	memdelete(server);
	server = nullptr;
	EXPECT_EQ(NativeMenu::get_singleton(), nullptr);

	// The next display server brings its own.
	Error err = ERR_BUG;
	server = create_headless(err);
	EXPECT_NE(NativeMenu::get_singleton(), nullptr);
	EXPECT_NE(NativeMenu::get_singleton(), menu);
}
