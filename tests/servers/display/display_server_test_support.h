// Test support: a fixture with fresh name and object tables and report capture, a saved and
// restored display-server registry, and a headless server that records what reaches it.
#pragma once

#include "servers/display/display_server_headless.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <cstring>
#include <string>
#include <vector>

// Declared a friend by DisplayServer.
struct DisplayServerTestAccess {
	struct Registry {
		DisplayServer::DisplayServerCreate entries[DisplayServer::MAX_SERVERS];
		int count = 0;
	};

	static Registry save() {
		Registry saved;
		std::memcpy(saved.entries, DisplayServer::server_create_functions, sizeof(saved.entries));
		saved.count = DisplayServer::server_create_count;
		return saved;
	}

	static void restore(const Registry &p_saved) {
		std::memcpy(DisplayServer::server_create_functions, p_saved.entries, sizeof(p_saved.entries));
		DisplayServer::server_create_count = p_saved.count;
	}

	static std::vector<ObjectID> additional_outputs(const DisplayServer *p_server) {
		std::vector<ObjectID> ids;
		for (uint32_t i = 0; i < p_server->additional_outputs.size(); i++) {
			ids.push_back(p_server->additional_outputs[i]);
		}
		return ids;
	}
};

// Every test starts from the registry as the program has it and leaves it so.
class DisplayServerTest : public VariantRegistryTest {
protected:
	DisplayServerTestAccess::Registry saved_registry;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		saved_registry = DisplayServerTestAccess::save();
	}
	void TearDown() override {
		DisplayServerTestAccess::restore(saved_registry);
		VariantRegistryTest::TearDown();
	}

	// The server the registry's headless entry makes, with its error out-parameter.
	static DisplayServer *create_headless(Error &r_error) {
		return DisplayServer::create(DisplayServer::get_create_function_count() - 1, "vulkan", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, nullptr, Vector2i(1152, 648), 0, DisplayServer::CONTEXT_ENGINE, 0, r_error);
	}
};

// A headless server that records the calls the input layer's hooks make, and opens the cursor
// conversion to tests.
class RecordingHeadless : public DisplayServerHeadless {
public:
	std::vector<std::string> calls;
	CursorShape shape = CURSOR_HELP;
	MouseMode mode = MOUSE_MODE_CONFINED;

	using DisplayServer::_get_cursor_image_from_resource;
	using DisplayServer::_get_window_early_clear_override;

	void mouse_set_mode(MouseMode p_mode) override { calls.push_back("mouse_set_mode " + std::to_string(p_mode)); }
	MouseMode mouse_get_mode() const override { return mode; }
	void mouse_set_mode_override(MouseMode p_mode) override { calls.push_back("mouse_set_mode_override " + std::to_string(p_mode)); }
	MouseMode mouse_get_mode_override() const override { return MOUSE_MODE_HIDDEN; }
	void mouse_set_mode_override_enabled(bool p_enabled) override { calls.push_back(std::string("mouse_set_mode_override_enabled ") + (p_enabled ? "true" : "false")); }
	bool mouse_is_mode_override_enabled() const override { return true; }
	void warp_mouse(const Point2i &p_position) override { calls.push_back("warp_mouse " + std::to_string(p_position.x) + "," + std::to_string(p_position.y)); }
	CursorShape cursor_get_shape() const override { return shape; }
	void cursor_set_custom_image(const Ref<Resource> &p_cursor, CursorShape p_shape, const Vector2 &p_hotspot) override {
		calls.push_back("cursor_set_custom_image " + std::string(p_cursor.is_valid() ? "resource" : "null") + " " + std::to_string(p_shape) + " " + std::to_string(int(p_hotspot.x)) + "," + std::to_string(int(p_hotspot.y)));
	}
};
