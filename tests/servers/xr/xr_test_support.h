// Test support for the XR server: an interface that records what the server asks of it, a
// rendering server whose render thread the test can play, and a fixture with both servers,
// recorded signals and reports.
#pragma once

#include "servers/xr/xr_interface.h"
#include "servers/xr/xr_server.h"
#include "servers/xr/xr_tracker.h"

#include "tests/core/object/signal_test_support.h"
#include "tests/servers/rendering/rendering_test_support.h"

#include <functional>
#include <string>
#include <vector>

class TestInterface : public XRInterface {
public:
	StringName name;
	bool initialized = false;
	Transform3D camera;
	Vector<String> tracker_names;
	Vector<String> pose_names;
	std::vector<std::string> *calls = nullptr;

	void record(const char *p_what) {
		if (calls) {
			calls->push_back(std::string(U8(String(name))) + " " + p_what);
		}
	}

	StringName get_name() const override { return name; }
	uint32_t get_capabilities() const override { return XR_MONO; }
	bool is_initialized() const override { return initialized; }
	bool initialize() override { return initialized = true; }
	void uninitialize() override { initialized = false; }
	Dictionary get_system_info() override { return Dictionary(); }
	Vector<String> get_suggested_tracker_names() const override { return tracker_names; }
	Vector<String> get_suggested_pose_names(const StringName &) const override { return pose_names; }
	Transform3D get_camera_transform() override { return camera; }
	void process() override { record("process"); }
	Size2 get_render_target_size() override { return Size2(); }
	uint32_t get_view_count() override { return 1; }
	Transform3D get_transform_for_view(uint32_t, const Transform3D &) override { return Transform3D(); }
	Projection get_projection_for_view(uint32_t, double, double, double) override { return Projection(); }
	// Runs inside pre_render, to look at the renderer's state at that moment.
	std::function<void()> on_pre_render;
	void pre_render() override {
		record("pre_render");
		if (on_pre_render) {
			on_pre_render();
		}
	}
	Vector<BlitToScreen> post_draw_viewport(const RID &, const Rect2 &) override { return Vector<BlitToScreen>(); }
	void end_frame() override { record("end_frame"); }

	TestInterface(const char *p_name, bool p_initialized)
	    : name(p_name), initialized(p_initialized) {}
};

class TestTracker : public XRTracker {
public:
	TestTracker(const char *p_name, XRServer::TrackerType p_type) {
		name = p_name;
		type = p_type;
	}
};

// A single-threaded rendering server whose render thread a test can play: once `played`, calls
// from the main thread wait in `queue` until flush, and `on_render_thread` says which thread the
// caller pretends to be. `misroutes` runs every call at once on whatever thread asked, as a
// broken forwarder would.
class PlayedRenderingServer : public RenderingServerDefault {
public:
	bool played = false;
	bool on_render_thread = false;
	bool misroutes = false;
	std::vector<Callable> queue;

	bool is_on_render_thread() override { return played ? on_render_thread : RenderingServerDefault::is_on_render_thread(); }
	void call_on_render_thread(const Callable &p_callable) override {
		if (!played) {
			RenderingServerDefault::call_on_render_thread(p_callable);
		} else if (on_render_thread || misroutes) {
			run(p_callable);
		} else {
			queue.push_back(p_callable);
		}
	}
	static void run(const Callable &p_callable) {
		Variant ret;
		Callable::CallError error;
		p_callable.callp(nullptr, 0, ret, error);
	}
	void flush() {
		on_render_thread = true;
		for (const Callable &callable : queue) {
			run(callable);
		}
		queue.clear();
		on_render_thread = false;
	}
};

// An XR server beside a running rendering server on the dummy renderer, with its signals recorded.
class XRServerTest : public RenderingTest {
protected:
	XRServer *server = nullptr;
	PlayedRenderingServer *rendering = nullptr;
	// Every signal of the server, as "name arg arg".
	std::vector<std::string> signals;

	void SetUp() override {
		RenderingTest::SetUp();
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		rendering = memnew(PlayedRenderingServer);
		rs = rendering;
		rs->init();
		server = memnew(XRServer);
		for (const char *signal : { "reference_frame_changed", "interface_added", "interface_removed", "tracker_added", "tracker_updated", "tracker_removed" }) {
			server->connect(signal, lambda_callable([this, signal](const Variant **p_args, int p_count) {
				                std::string line = signal;
				                for (int i = 0; i < p_count; i++) {
					                line += " " + std::string(U8(p_args[i]->stringify()));
				                }
				                signals.push_back(line);
			                }));
		}
		capture.take();
	}
	void TearDown() override {
		if (server) {
			memdelete(server);
		}
		RenderingTest::TearDown();
	}

	// Takes the rendering server away, as at the end of a run.
	void drop_rendering_server() {
		stop_server();
		rendering = nullptr;
	}

	std::vector<std::string> take_signals() {
		std::vector<std::string> out;
		out.swap(signals);
		return out;
	}
};
