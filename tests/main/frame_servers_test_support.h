// Test support for the servers a frame reaches: dummies that record their per-frame calls into one
// shared log and answer their process info with recognisable numbers.
#pragma once

#include "core/config/project_settings.h"
#include "core/os/thread.h"
#include "servers/audio_server.h"
#include "servers/display/display_server_headless.h"
#include "servers/navigation_2d/navigation_server_2d_dummy.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"

#include <string>
#include <vector>

// The log entry is "<tag> <call>", e.g. "3d sync"; process info p_info answers base + p_info.
template <typename Dummy>
class RecordingPhysicsServer : public Dummy {
public:
	std::vector<std::string> *calls;
	std::string tag;
	int info_base;

	void record(const char *p_what) { calls->push_back(tag + " " + p_what); }
	void sync() override { record("sync"); }
	void flush_queries() override { record("flush_queries"); }
	void end_sync() override { record("end_sync"); }
	void step(real_t) override { record("step"); }
	int get_process_info(typename Dummy::ProcessInfo p_info) override { return info_base + int(p_info); }

	RecordingPhysicsServer(std::vector<std::string> *p_calls, const char *p_tag, int p_info_base)
	    : calls(p_calls), tag(p_tag), info_base(p_info_base) {}
};

template <typename Dummy>
class RecordingNavigationServer : public Dummy {
public:
	std::vector<std::string> *calls;
	std::string tag;
	int info_base;

	void physics_process(double) override { calls->push_back(tag + " physics_process"); }
	void process(double) override { calls->push_back(tag + " process"); }
	int get_process_info(typename Dummy::ProcessInfo p_info) const override { return info_base + int(p_info); }

	RecordingNavigationServer(std::vector<std::string> *p_calls, const char *p_tag, int p_info_base)
	    : calls(p_calls), tag(p_tag), info_base(p_info_base) {}
};

// The four servers, made current by their constructors and released in reverse order.
struct FrameServersFixture {
	RecordingPhysicsServer<PhysicsServer3DDummy> *physics_3d = nullptr;
	RecordingPhysicsServer<PhysicsServer2DDummy> *physics_2d = nullptr;
	RecordingNavigationServer<NavigationServer2DDummy> *navigation_2d = nullptr;
	RecordingNavigationServer<NavigationServer3DDummy> *navigation_3d = nullptr;

	void create(std::vector<std::string> *p_calls) {
		physics_3d = memnew(RecordingPhysicsServer<PhysicsServer3DDummy>(p_calls, "3d", 300));
		physics_2d = memnew(RecordingPhysicsServer<PhysicsServer2DDummy>(p_calls, "2d", 200));
		navigation_2d = memnew(RecordingNavigationServer<NavigationServer2DDummy>(p_calls, "nav2d", 2000));
		navigation_3d = memnew(RecordingNavigationServer<NavigationServer3DDummy>(p_calls, "nav3d", 3000));
	}
	void destroy() {
		memdelete(navigation_3d);
		memdelete(navigation_2d);
		memdelete(physics_2d);
		memdelete(physics_3d);
		navigation_3d = nullptr;
		navigation_2d = nullptr;
		physics_2d = nullptr;
		physics_3d = nullptr;
	}
};

// The real single-threaded rendering server on the dummy compositor. Logs "rs sync" and "rs draw"
// (each draw's present flag and step kept aside) and answers rendering info 2^33 + p_info, a value
// that does not fit 32 bits.
class RecordingRenderingServer : public RenderingServerDefault {
public:
	static constexpr uint64_t INFO_BASE = uint64_t(1) << 33;

	std::vector<std::string> *calls;
	std::vector<bool> presents;
	std::vector<double> draw_steps;

	void sync() override {
		calls->push_back("rs sync");
		RenderingServerDefault::sync();
	}
	void draw(bool p_swap_buffers = true, double p_frame_step = 0.0) override {
		calls->push_back("rs draw");
		presents.push_back(p_swap_buffers);
		draw_steps.push_back(p_frame_step);
		RenderingServerDefault::draw(p_swap_buffers, p_frame_step);
	}
	uint64_t get_rendering_info(RenderingInfo p_info) override { return INFO_BASE + uint64_t(p_info); }

	explicit RecordingRenderingServer(std::vector<std::string> *p_calls)
	    : RenderingServerDefault(false), calls(p_calls) {}
};

// A headless display whose windows can draw when the test says so.
class DrawingHeadless : public DisplayServerHeadless {
public:
	bool windows_can_draw = false;

	bool window_can_draw(WindowID) const override { return windows_can_draw; }
	bool can_any_window_draw() const override { return windows_can_draw; }
};

// The rendering, display and audio servers a frame draws and sounds through, as start-up makes
// them (with project settings when none exist yet); the audio server (a plain one unless the
// test hands one over) logs "audio update" from its update callback.
struct FrameRenderingFixture {
	ProjectSettings *settings = nullptr;
	DrawingHeadless *display = nullptr;
	RecordingRenderingServer *rendering = nullptr;
	AudioServer *audio = nullptr;

	static void log_update(void *p_calls) { static_cast<std::vector<std::string> *>(p_calls)->push_back("audio update"); }

	void create(std::vector<std::string> *p_calls, AudioServer *p_audio = nullptr) {
		Thread::make_main_thread();
		if (!ProjectSettings::get_singleton()) {
			settings = memnew(ProjectSettings);
		}
		display = memnew(DrawingHeadless);
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		rendering = memnew(RecordingRenderingServer(p_calls));
		rendering->init();
		RenderingServerDefault::changes = 0;
		audio = p_audio ? p_audio : memnew(AudioServer);
		audio->add_update_callback(&log_update, p_calls);
	}
	void destroy() {
		memdelete(audio);
		rendering->finish();
		memdelete(rendering);
		RenderingServerDefault::changes = 0;
		memdelete(display);
		if (settings) {
			memdelete(settings);
		}
		audio = nullptr;
		rendering = nullptr;
		display = nullptr;
		settings = nullptr;
	}
};
