// DisplayServer: the bodies a display server gets for the operations it does not override.
// Unsupported operations report on every call and change nothing.
#include "servers/display/display_server.h"

#include <cmath>

void DisplayServer::help_set_search_callbacks(const Callable &, const Callable &) {
	WARN_PRINT("Native help is not supported by this display server.");
}

bool DisplayServer::tts_is_speaking() const {
	WARN_PRINT("TTS is not supported by this display server.");
	return false;
}

bool DisplayServer::tts_is_paused() const {
	WARN_PRINT("TTS is not supported by this display server.");
	return false;
}

Array DisplayServer::tts_get_voices() const {
	WARN_PRINT("TTS is not supported by this display server.");
	Array voices;
	voices.set_typed(Variant::DICTIONARY, StringName(), Variant());
	return voices;
}

void DisplayServer::tts_speak(const String &, const String &, int, float, float, int64_t, bool) {
	WARN_PRINT("TTS is not supported by this display server.");
}

void DisplayServer::tts_pause() {
	WARN_PRINT("TTS is not supported by this display server.");
}

void DisplayServer::tts_resume() {
	WARN_PRINT("TTS is not supported by this display server.");
}

void DisplayServer::tts_stop() {
	WARN_PRINT("TTS is not supported by this display server.");
}

void DisplayServer::mouse_set_mode(MouseMode) {
	WARN_PRINT("Mouse is not supported by this display server.");
}

DisplayServer::MouseMode DisplayServer::mouse_get_mode() const {
	return MOUSE_MODE_VISIBLE;
}

void DisplayServer::mouse_set_mode_override(MouseMode) {
	WARN_PRINT("Mouse is not supported by this display server.");
}

DisplayServer::MouseMode DisplayServer::mouse_get_mode_override() const {
	return MOUSE_MODE_VISIBLE;
}

void DisplayServer::mouse_set_mode_override_enabled(bool) {
	WARN_PRINT("Mouse is not supported by this display server.");
}

bool DisplayServer::mouse_is_mode_override_enabled() const {
	return false;
}

void DisplayServer::warp_mouse(const Point2i &) {
}

Point2i DisplayServer::mouse_get_position() const {
	ERR_FAIL_V_MSG(Point2i(), "Mouse is not supported by this display server.");
}

BitField<MouseButtonMask> DisplayServer::mouse_get_button_state() const {
	ERR_FAIL_V_MSG(MouseButtonMask::NONE, "Mouse is not supported by this display server.");
}

void DisplayServer::clipboard_set(const String &) {
	WARN_PRINT("Clipboard is not supported by this display server.");
}

String DisplayServer::clipboard_get() const {
	ERR_FAIL_V_MSG(String(), "Clipboard is not supported by this display server.");
}

Ref<Image> DisplayServer::clipboard_get_image() const {
	ERR_FAIL_V_MSG(Ref<Image>(), "Clipboard is not supported by this display server.");
}

bool DisplayServer::clipboard_has() const {
	return !clipboard_get().is_empty();
}

bool DisplayServer::clipboard_has_image() const {
	return clipboard_get_image().is_valid();
}

void DisplayServer::clipboard_set_primary(const String &) {
	WARN_PRINT("Primary clipboard is not supported by this display server.");
}

String DisplayServer::clipboard_get_primary() const {
	ERR_FAIL_V_MSG(String(), "Primary clipboard is not supported by this display server.");
}

float DisplayServer::screen_get_scale(int) const {
	return 1.0f;
}

float DisplayServer::screen_get_max_scale() const {
	float scale = 1.0f;
	// The count is asked again each round: a screen may go away while the scales are read.
	for (int i = 0; i < get_screen_count(); i++) {
		const float screen_scale = screen_get_scale(i);
		if (!std::isnan(screen_scale) && screen_scale > scale) {
			scale = screen_scale;
		}
	}
	return scale;
}

void DisplayServer::screen_set_orientation(ScreenOrientation, int) {
	WARN_PRINT("Orientation not supported by this display server.");
}

DisplayServer::ScreenOrientation DisplayServer::screen_get_orientation(int) const {
	return SCREEN_LANDSCAPE;
}

void DisplayServer::screen_set_keep_on(bool) {
	WARN_PRINT("Keeping screen on not supported by this display server.");
}

bool DisplayServer::screen_is_kept_on() const {
	return false;
}

DisplayServer::WindowID DisplayServer::create_sub_window(WindowMode, VSyncMode, uint32_t, const Rect2i &, bool, WindowID) {
	ERR_FAIL_V_MSG(INVALID_WINDOW_ID, "Sub-windows not supported by this display server.");
}

void DisplayServer::show_window(WindowID) {
	ERR_FAIL_MSG("Sub-windows not supported by this display server.");
}

void DisplayServer::delete_sub_window(WindowID) {
	ERR_FAIL_MSG("Sub-windows not supported by this display server.");
}

int64_t DisplayServer::window_get_native_handle(HandleType, WindowID) const {
	WARN_PRINT("Native handle not supported by this display server.");
	return 0;
}

void DisplayServer::window_set_mouse_passthrough(const Vector<Vector2> &, WindowID) {
	ERR_FAIL_MSG("Mouse passthrough not supported by this display server.");
}

void DisplayServer::window_set_vsync_mode(VSyncMode, WindowID) {
	WARN_PRINT("Changing the V-Sync mode is not supported by this display server.");
}

DisplayServer::VSyncMode DisplayServer::window_get_vsync_mode(WindowID) const {
	WARN_PRINT("Changing the V-Sync mode is not supported by this display server.");
	return VSYNC_ENABLED;
}

void DisplayServer::window_set_ime_active(const bool, WindowID) {
	WARN_PRINT("IME not supported by this display server.");
}

void DisplayServer::window_set_ime_position(const Point2i &, WindowID) {
	WARN_PRINT("IME not supported by this display server.");
}

void DisplayServer::virtual_keyboard_show(const String &, const Rect2 &, VirtualKeyboardType, int, int, int) {
	WARN_PRINT("Virtual keyboard not supported by this display server.");
}

void DisplayServer::virtual_keyboard_hide() {
	WARN_PRINT("Virtual keyboard not supported by this display server.");
}

void DisplayServer::cursor_set_shape(CursorShape) {
	WARN_PRINT("Cursor shape not supported by this display server.");
}

DisplayServer::CursorShape DisplayServer::cursor_get_shape() const {
	return CURSOR_ARROW;
}

void DisplayServer::cursor_set_custom_image(const Ref<Resource> &, CursorShape, const Vector2 &) {
	WARN_PRINT("Custom cursor shape not supported by this display server.");
}

Error DisplayServer::dialog_show(String, String, Vector<String>, const Callable &) {
	WARN_PRINT("Native dialogs not supported by this display server.");
	return ERR_UNAVAILABLE;
}

Error DisplayServer::dialog_input_text(String, String, String, const Callable &) {
	WARN_PRINT("Native dialogs not supported by this display server.");
	return ERR_UNAVAILABLE;
}

Error DisplayServer::file_dialog_show(const String &, const String &, const String &, bool, FileDialogMode, const Vector<String> &, const Callable &, WindowID) {
	WARN_PRINT("Native dialogs not supported by this display server.");
	return ERR_UNAVAILABLE;
}

Error DisplayServer::file_dialog_with_options_show(const String &, const String &, const String &, const String &, bool, FileDialogMode, const Vector<String> &, const Array &, const Callable &, WindowID) {
	WARN_PRINT("Native dialogs not supported by this display server.");
	return ERR_UNAVAILABLE;
}

void DisplayServer::force_process_and_drop_events() {
}

void DisplayServer::release_rendering_thread() {
	WARN_PRINT("Rendering thread not supported by this display server.");
}

void DisplayServer::swap_buffers() {
	WARN_PRINT("Swap buffers not supported by this display server.");
}

void DisplayServer::set_native_icon(const String &) {
	WARN_PRINT("Native icon not supported by this display server.");
}

void DisplayServer::set_icon(const Ref<Image> &) {
	WARN_PRINT("Icon not supported by this display server.");
}

void DisplayServer::status_indicator_set_tooltip(IndicatorID, const String &) {
	WARN_PRINT("Status indicator not supported by this display server.");
}

void DisplayServer::status_indicator_set_menu(IndicatorID, const RID &) {
	WARN_PRINT("Status indicator not supported by this display server.");
}

void DisplayServer::status_indicator_set_callback(IndicatorID, const Callable &) {
	WARN_PRINT("Status indicator not supported by this display server.");
}

Rect2 DisplayServer::status_indicator_get_rect(IndicatorID) const {
	WARN_PRINT("Status indicator not supported by this display server.");
	return Rect2();
}

void DisplayServer::delete_status_indicator(IndicatorID) {
	WARN_PRINT("Status indicator not supported by this display server.");
}

void DisplayServer::set_context(Context) {
}
