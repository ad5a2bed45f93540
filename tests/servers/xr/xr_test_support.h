// Test support for the XR server: an interface that records what the server asks of it, a
// stand-in for the render thread, and a fixture with a server, recorded signals and reports.
#pragma once

#include "servers/xr/xr_interface.h"
#include "servers/xr/xr_server.h"
#include "servers/xr/xr_tracker.h"

#include "tests/core/object/signal_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <optional>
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
	void pre_render() override { record("pre_render"); }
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

// The thread that runs rendering commands, played by the test: unthreaded, every call runs at
// once; threaded, calls from the main thread wait until flush, and `on_render_thread` says which
// thread the caller pretends to be.
class FakeRenderThread : public XRServer::RenderThread {
public:
	bool threaded = false;
	bool on_render_thread = false;
	// Runs every call at once on whatever thread asked, as a broken forwarder would.
	bool misroutes = false;
	std::vector<Callable> queue;

	bool is_on_render_thread() const override { return !threaded || on_render_thread; }
	void call_on_render_thread(const Callable &p_callable) override {
		if (is_on_render_thread() || misroutes) {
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

class XRServerTest : public VariantRegistryTest {
protected:
	XRServer *server = nullptr;
	FakeRenderThread render_thread;
	std::optional<ReportCapture> capture;
	// Every signal of the server, as "name arg arg".
	std::vector<std::string> signals;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		server = memnew(XRServer);
		XRServer::set_render_thread(&render_thread);
		for (const char *signal : { "reference_frame_changed", "interface_added", "interface_removed", "tracker_added", "tracker_updated", "tracker_removed" }) {
			server->connect(signal, lambda_callable([this, signal](const Variant **p_args, int p_count) {
				                std::string line = signal;
				                for (int i = 0; i < p_count; i++) {
					                line += " " + std::string(U8(p_args[i]->stringify()));
				                }
				                signals.push_back(line);
			                }));
		}
		capture.emplace();
	}
	void TearDown() override {
		capture.reset();
		XRServer::set_render_thread(nullptr);
		memdelete(server);
		VariantRegistryTest::TearDown();
	}

	std::vector<std::string> take_signals() {
		std::vector<std::string> out;
		out.swap(signals);
		return out;
	}
};
