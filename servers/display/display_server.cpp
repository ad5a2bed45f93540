// DisplayServer: the create-function registry, the singleton and input hooks, the cursor image
// conversion, the rendering-device probes and the base bodies of the virtual operations.
#include "servers/display/display_server.h"

#include "servers/display/display_server_headless.h"
#include "servers/rendering/rendering_device.h"
#include "servers/rendering/rendering_server.h"

#include <cmath>

// The headless entry is present from the start and every registration keeps it last.
DisplayServer::DisplayServerCreate DisplayServer::server_create_functions[DisplayServer::MAX_SERVERS] = {
	{ "headless", &DisplayServerHeadless::create_func, &DisplayServerHeadless::get_rendering_drivers_func },
};
int DisplayServer::server_create_count = 1;

void DisplayServer::register_create_function(const char *p_name, CreateFunction p_function, GetRenderingDriversFunction p_get_drivers) {
	ERR_FAIL_COND(server_create_count == MAX_SERVERS);
	// Move the headless entry up one and put the new entry in its old place.
	server_create_functions[server_create_count] = server_create_functions[server_create_count - 1];
	server_create_functions[server_create_count - 1] = { p_name, p_function, p_get_drivers };
	server_create_count++;
}

int DisplayServer::get_create_function_count() {
	return server_create_count;
}

const char *DisplayServer::get_create_function_name(int p_index) {
	ERR_FAIL_INDEX_V(p_index, server_create_count, nullptr);
	return server_create_functions[p_index].name;
}

Vector<String> DisplayServer::get_create_function_rendering_drivers(int p_index) {
	ERR_FAIL_INDEX_V(p_index, server_create_count, Vector<String>());
	return server_create_functions[p_index].get_rendering_drivers_function();
}

DisplayServer *DisplayServer::create(int p_index, const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error) {
	ERR_FAIL_INDEX_V(p_index, server_create_count, nullptr);
	return server_create_functions[p_index].create_function(p_rendering_driver, p_mode, p_vsync_mode, p_flags, p_position, p_resolution, p_screen, p_context, p_parent_window, r_error);
}

// provisional: the Vulkan rendering context and the rendering device probe the machine here once
// they exist. Until then the context cannot be made, which answers false without caching, so the
// probe runs again once a device can be made.
static int probe_rendering_device() {
	return 0;
}

// Both probes share these steps, each with its own cache: a live device answers at once, a settled
// cache is final, and only an answer the probe could give is cached.
static bool probe_rendering_device_cached(int &r_cache) {
	if (RenderingDevice::get_singleton()) {
		return true;
	}
	if (r_cache != 0) {
		return r_cache == 1;
	}
	const int result = probe_rendering_device();
	if (result != 0) {
		r_cache = result;
	}
	return result == 1;
}

bool DisplayServer::is_rendering_device_supported() {
	return probe_rendering_device_cached(supported_rendering_device);
}

bool DisplayServer::can_create_rendering_device() {
	if (singleton && singleton->get_name() == "headless") {
		return false;
	}
	return probe_rendering_device_cached(created_rendering_device);
}

void DisplayServer::set_early_window_clear_color_override(bool p_enabled, Color p_color) {
	window_early_clear_override_enabled = p_enabled;
	window_early_clear_override_color = p_color;
}

bool DisplayServer::_get_window_early_clear_override(Color &r_color) {
	if (window_early_clear_override_enabled) {
		r_color = window_early_clear_override_color;
		return true;
	}
	if (RenderingServer *rendering = RenderingServer::get_singleton()) {
		r_color = rendering->get_default_clear_color();
		return true;
	}
	return false;
}

Ref<Image> DisplayServer::_get_cursor_image_from_resource(const Ref<Resource> &p_cursor, const Vector2 &p_hotspot) {
	Ref<Image> image;
	ERR_FAIL_COND_V_MSG(p_hotspot.x < 0 || p_hotspot.y < 0, image, "Hotspot outside cursor image.");

	// provisional: a Texture2D cursor gives its get_image() here once textures exist; every other
	// resource is taken as an image, which leaves the reference empty for non-images.
	image = p_cursor;
	ERR_FAIL_COND_V(image.is_null(), image);

	const Size2 image_size = Size2(image->get_size());
	// An edge hotspot is allowed; size and hotspot problems still hand the image back.
	ERR_FAIL_COND_V_MSG(p_hotspot.x > image_size.width || p_hotspot.y > image_size.height, image, "Hotspot outside cursor image.");
	ERR_FAIL_COND_V_MSG(image_size.width > 256 || image_size.height > 256, image, "Cursor image too big. Max supported size is 256x256.");

	if (image->is_compressed()) {
		// The caller's resource must stay as it is: decompress a deep copy.
		image = image->duplicate(true);
		const Error err = image->decompress();
		ERR_FAIL_COND_V_MSG(err != OK, Ref<Image>(), "Couldn't decompress VRAM-compressed custom mouse cursor image. Switch to a lossless compression mode in the Import dock.");
	}
	return image;
}

// Input hooks: each forwards to the live display server. They stay installed after the server
// goes, so each checks the singleton and answers the neutral value without one.

void DisplayServer::_input_set_mouse_mode(Input::MouseMode p_mode) {
	if (singleton) {
		singleton->mouse_set_mode(MouseMode(p_mode));
	}
}

Input::MouseMode DisplayServer::_input_get_mouse_mode() {
	return singleton ? Input::MouseMode(singleton->mouse_get_mode()) : Input::MOUSE_MODE_VISIBLE;
}

void DisplayServer::_input_set_mouse_mode_override(Input::MouseMode p_mode) {
	if (singleton) {
		singleton->mouse_set_mode_override(MouseMode(p_mode));
	}
}

Input::MouseMode DisplayServer::_input_get_mouse_mode_override() {
	return singleton ? Input::MouseMode(singleton->mouse_get_mode_override()) : Input::MOUSE_MODE_VISIBLE;
}

void DisplayServer::_input_set_mouse_mode_override_enabled(bool p_enabled) {
	if (singleton) {
		singleton->mouse_set_mode_override_enabled(p_enabled);
	}
}

bool DisplayServer::_input_is_mouse_mode_override_enabled() {
	return singleton && singleton->mouse_is_mode_override_enabled();
}

void DisplayServer::_input_warp(const Vector2 &p_position) {
	if (singleton) {
		// Each coordinate is truncated toward zero.
		singleton->warp_mouse(Point2i(int(p_position.x), int(p_position.y)));
	}
}

Input::CursorShape DisplayServer::_input_get_current_cursor_shape() {
	return singleton ? Input::CursorShape(singleton->cursor_get_shape()) : Input::CURSOR_ARROW;
}

void DisplayServer::_input_set_custom_mouse_cursor_func(const Ref<Resource> &p_cursor, Input::CursorShape p_shape, const Vector2 &p_hotspot) {
	if (singleton) {
		singleton->cursor_set_custom_image(p_cursor, CursorShape(p_shape), p_hotspot);
	}
}

void DisplayServer::register_additional_output(Object *p_output) {
	ERR_FAIL_NULL(p_output);
	const ObjectID id = p_output->get_instance_id();
	for (uint32_t i = 0; i < additional_outputs.size(); i++) {
		if (additional_outputs[i] == id) {
			return;
		}
	}
	additional_outputs.push_back(id);
}

void DisplayServer::unregister_additional_output(Object *p_output) {
	ERR_FAIL_NULL(p_output);
	const ObjectID id = p_output->get_instance_id();
	for (uint32_t i = 0; i < additional_outputs.size(); i++) {
		if (additional_outputs[i] == id) {
			additional_outputs.remove_at(i);
			return;
		}
	}
}

DisplayServer::DisplayServer() {
	singleton = this;
	Input::set_mouse_mode_func = &DisplayServer::_input_set_mouse_mode;
	Input::get_mouse_mode_func = &DisplayServer::_input_get_mouse_mode;
	Input::set_mouse_mode_override_func = &DisplayServer::_input_set_mouse_mode_override;
	Input::get_mouse_mode_override_func = &DisplayServer::_input_get_mouse_mode_override;
	Input::set_mouse_mode_override_enabled_func = &DisplayServer::_input_set_mouse_mode_override_enabled;
	Input::is_mouse_mode_override_enabled_func = &DisplayServer::_input_is_mouse_mode_override_enabled;
	Input::warp_mouse_func = &DisplayServer::_input_warp;
	Input::get_current_cursor_shape_func = &DisplayServer::_input_get_current_cursor_shape;
	Input::set_custom_mouse_cursor_func = &DisplayServer::_input_set_custom_mouse_cursor_func;
}

DisplayServer::~DisplayServer() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
