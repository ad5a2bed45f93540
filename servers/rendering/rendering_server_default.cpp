// RenderingServerDefault: construction, start and end of rendering, the render thread and the frame.
#include "servers/rendering/rendering_server_default.h"

#include "core/config/engine.h"
#include "core/object/callable_method_pointer.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "servers/rendering/renderer_camera_attributes.h"
#include "servers/rendering/renderer_canvas_cull.h"
#include "servers/rendering/renderer_canvas_render.h"
#include "servers/rendering/renderer_compositor.h"
#include "servers/rendering/renderer_scene_cull.h"
#include "servers/rendering/renderer_viewport.h"
#include "servers/rendering/storage/environment_storage.h"
#include "servers/rendering/storage/light_storage.h"
#include "servers/rendering/storage/material_storage.h"
#include "servers/rendering/storage/mesh_storage.h"
#include "servers/rendering/storage/particles_storage.h"
#include "servers/rendering/storage/texture_storage.h"
#include "servers/rendering/storage/utilities.h"
#include "servers/xr/xr_server.h"

namespace RSG = RenderingServerGlobals;

RenderingServerDefault::RenderingServerDefault(bool p_create_thread) {
	RenderingServer::init();
	runs_render_thread = p_create_thread;
}

RenderingServerDefault::~RenderingServerDefault() {
	if (frame_drawn_requests) {
		memdelete(frame_drawn_requests);
	}
}

void RenderingServerDefault::init() {
	if (!runs_render_thread) {
		render_thread_id = Thread::MAIN_ID;
		_init();
		return;
	}
	print_verbose("RenderingServerWrapMT: Starting render thread");
	// provisional: DisplayServer::release_rendering_thread() here once the display server has it.
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	ERR_FAIL_NULL(pool);
	const WorkerThreadPool::TaskID task = pool->add_task(callable_mp(this, &RenderingServerDefault::_thread_loop), true, "Rendering Server pump task", true);
	call_queue.set_pump_task(task);
	call_queue.enqueue(this, &RenderingServerDefault::_assign_mt_ids, task);
	call_queue.enqueue_and_wait(this, &RenderingServerDefault::_init);
}

void RenderingServerDefault::_thread_loop() {
	// provisional: DisplayServer::gl_window_make_current(MAIN_WINDOW_ID) here once the display
	// server has it.
	while (!stop_requested) {
		WorkerThreadPool::get_singleton()->yield();
		call_queue._flush();
	}
	// provisional: DisplayServer::release_rendering_thread() here once the display server has it.
}

void RenderingServerDefault::_assign_mt_ids(WorkerThreadPool::TaskID p_pump_task_id) {
	render_thread_id = Thread::get_caller_id();
	render_task_id = p_pump_task_id;
}

void RenderingServerDefault::_init() {
	RSG::threaded = runs_render_thread;
	RendererCanvasCull *canvas = memnew(RendererCanvasCull);
	RSG::canvas = canvas;
	RSG::viewport = memnew(RendererViewport);
	RendererSceneCull *scene = memnew(RendererSceneCull);
	RSG::camera_attributes = memnew(RendererCameraAttributes);
	RSG::scene = scene;
	RSG::rasterizer = RendererCompositor::create();
	ERR_FAIL_NULL(RSG::rasterizer);
	RSG::utilities = RSG::rasterizer->get_utilities();
	RSG::rasterizer->initialize();
	RSG::light_storage = RSG::rasterizer->get_light_storage();
	RSG::material_storage = RSG::rasterizer->get_material_storage();
	RSG::mesh_storage = RSG::rasterizer->get_mesh_storage();
	RSG::particles_storage = RSG::rasterizer->get_particles_storage();
	RSG::texture_storage = RSG::rasterizer->get_texture_storage();
	RSG::gi = RSG::rasterizer->get_gi();
	RSG::fog = RSG::rasterizer->get_fog();
	RSG::canvas_render = RSG::rasterizer->get_canvas();
	scene->set_scene_render(RSG::rasterizer->get_scene());
}

void RenderingServerDefault::finish() {
	if (!runs_render_thread) {
		_finish();
		return;
	}
	call_queue.enqueue(this, &RenderingServerDefault::_finish);
	call_queue.enqueue(this, &RenderingServerDefault::_thread_exit);
	if (render_task_id != WorkerThreadPool::INVALID_TASK_ID) {
		WorkerThreadPool::get_singleton()->wait_for_task_completion(render_task_id);
		render_task_id = WorkerThreadPool::INVALID_TASK_ID;
	}
	render_thread_id = Thread::MAIN_ID;
}

void RenderingServerDefault::_finish() {
	if (cached_test_cube.is_valid()) {
		free_rid(cached_test_cube);
		cached_test_cube = RID();
	}
	if (RSG::canvas) {
		RSG::canvas->finalize();
		memdelete(RSG::canvas);
	}
	if (RSG::rasterizer) {
		RSG::rasterizer->finalize();
	}
	if (RSG::viewport) {
		memdelete(RSG::viewport);
	}
	if (RSG::rasterizer) {
		memdelete(RSG::rasterizer);
	}
	if (RSG::scene) {
		memdelete(RSG::scene);
	}
	if (RSG::camera_attributes) {
		memdelete(RSG::camera_attributes);
	}
	// Cleared so that a later server, or a late call, never reaches freed objects.
	RSG::canvas = nullptr;
	RSG::viewport = nullptr;
	RSG::scene = nullptr;
	RSG::camera_attributes = nullptr;
	RSG::rasterizer = nullptr;
	RSG::utilities = nullptr;
	RSG::light_storage = nullptr;
	RSG::material_storage = nullptr;
	RSG::mesh_storage = nullptr;
	RSG::particles_storage = nullptr;
	RSG::texture_storage = nullptr;
	RSG::gi = nullptr;
	RSG::fog = nullptr;
	RSG::canvas_render = nullptr;
}

void RenderingServerDefault::sync() {
	if (runs_render_thread) {
		call_queue.enqueue_and_wait(&call_queue, &CommandQueueMT::_no_op);
	} else {
		call_queue._flush();
	}
}

void RenderingServerDefault::draw(bool p_swap_buffers, double p_frame_step) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Manually triggering the draw function from the RenderingServer can only be done on the main thread. Call this function from the main thread or use call_deferred().");
	// Emitted before the counter is cleared: setters made by its handlers belong to this frame.
	RenderingServer::get_singleton()->emit_signalp("frame_pre_draw", nullptr, 0);
	changes = 0;
	if (runs_render_thread) {
		call_queue.enqueue(this, &RenderingServerDefault::_draw, p_swap_buffers, p_frame_step);
	} else {
		_draw(p_swap_buffers, p_frame_step);
	}
}

void RenderingServerDefault::_draw(bool p_swap_buffers, double p_frame_step) {
	ERR_FAIL_NULL(RSG::rasterizer);
	RSG::rasterizer->begin_frame(p_frame_step);
	const bool capturing = RSG::utilities->capturing_timestamps;
	if (capturing) {
		RSG::utilities->capture_timestamps_begin();
	}
	const uint64_t setup_start = OS::get_singleton()->get_ticks_usec();
	if (capturing) {
		RSG::utilities->capture_timestamp("Prepare Render Frame");
	}
	// The interfaces set up their views once the frame has begun and before anything is drawn.
	if (XRServer *xr_server = XRServer::get_singleton()) {
		xr_server->pre_render();
	}
	RSG::scene->update();
	RSG::canvas->update();
	frame_setup_time_ms = double(OS::get_singleton()->get_ticks_usec() - setup_start) / 1000.0;
	RSG::particles_storage->update_particles();
	RSG::scene->render_probes();
	RSG::viewport->draw_viewports(p_swap_buffers);
	RSG::canvas_render->update();
	RSG::rasterizer->end_frame(p_swap_buffers);
	if (XRServer *xr_server = XRServer::get_singleton()) {
		xr_server->end_frame();
	}
	RSG::canvas->update_visibility_notifiers();
	RSG::scene->update_visibility_notifiers();

	if (runs_render_thread) {
		callable_mp(this, &RenderingServerDefault::_run_post_draw_steps).call_deferredp(nullptr, 0);
	} else {
		_run_post_draw_steps();
	}

	if (RSG::utilities->get_captured_timestamps_count()) {
		Vector<FrameProfileArea> new_profile;
		if (RSG::utilities->capturing_timestamps) {
			new_profile.resize(RSG::utilities->get_captured_timestamps_count());
		}
		const uint64_t base_cpu = RSG::utilities->get_captured_timestamp_cpu_time(0);
		const uint64_t base_gpu = RSG::utilities->get_captured_timestamp_gpu_time(0);
		for (uint32_t i = 0; i < RSG::utilities->get_captured_timestamps_count(); i++) {
			const uint64_t time_cpu = RSG::utilities->get_captured_timestamp_cpu_time(i);
			const uint64_t time_gpu = RSG::utilities->get_captured_timestamp_gpu_time(i);
			const String name = RSG::utilities->get_captured_timestamp_name(i);
			if (name.begins_with("vp_")) {
				RSG::viewport->handle_timestamp(name, time_cpu, time_gpu);
			}
			if (RSG::utilities->capturing_timestamps && int(i) < new_profile.size()) {
				new_profile.write[i].gpu_msec = double((time_gpu - base_gpu) / 1000) / 1000.0;
				new_profile.write[i].cpu_msec = double(time_cpu - base_cpu) / 1000.0;
				new_profile.write[i].name = RSG::utilities->get_captured_timestamp_name(i);
			}
		}
		last_frame_profile = new_profile;
	}
	last_frame_profile_frame = RSG::utilities->get_captured_timestamps_frame();
	if (gpu_profile_printing) {
		_print_gpu_profile();
	}
	RSG::utilities->update_memory_info();
}

void RenderingServerDefault::_print_gpu_profile() {
	if (gpu_profile_window_start == 0) {
		gpu_profile_window_start = OS::get_singleton()->get_ticks_usec();
	}
	for (int i = 0; i < last_frame_profile.size() - 1; i++) {
		const String &name = last_frame_profile[i].name;
		if (!name.is_empty() && (name[0] == '<' || name[0] == '>')) {
			continue;
		}
		const float time = float(last_frame_profile[i + 1].gpu_msec - last_frame_profile[i].gpu_msec);
		if (float *total = gpu_profile_totals.getptr(name)) {
			*total += time;
		} else {
			gpu_profile_totals.insert(name, time);
		}
	}
	const double total = last_frame_profile.is_empty() ? 0.0 : last_frame_profile[last_frame_profile.size() - 1].gpu_msec;
	gpu_profile_frame_count++;
	const uint64_t now = OS::get_singleton()->get_ticks_usec();
	if (now - gpu_profile_window_start > 1000000) {
		__print_line("GPU PROFILE (total " + rtos(total) + "ms): ");
		for (const KeyValue<String, float> &E : gpu_profile_totals) {
			const double average = double(E.value) / double(gpu_profile_frame_count);
			if (average > double(0.01f)) {
				__print_line("\t-" + E.key + ": " + rtos(average) + "ms");
			}
		}
		gpu_profile_totals.clear();
		gpu_profile_window_start = now;
		gpu_profile_frame_count = 0;
	}
}

void RenderingServerDefault::_run_post_draw_steps() {
	// A callable may request another one while it runs; it joins this same pass.
	while (frame_drawn_requests && !frame_drawn_requests->is_empty()) {
		const Callable c = frame_drawn_requests->front()->get();
		Variant result;
		Callable::CallError ce;
		c.callp(nullptr, 0, result, ce);
		if (ce.error != Callable::CallError::CALL_OK) {
			ERR_PRINT("Error calling frame drawn function: " + Variant::get_callable_error_text(c, nullptr, 0, ce));
		}
		frame_drawn_requests->pop_front();
	}
	emit_signalp("frame_post_draw", nullptr, 0);
}

void RenderingServerDefault::request_frame_drawn_callback(const Callable &p_callable) {
	if (!frame_drawn_requests) {
		frame_drawn_requests = memnew(List<Callable>);
	}
	frame_drawn_requests->push_back(p_callable);
}

void RenderingServerDefault::call_on_render_thread(const Callable &p_callable) {
	if (_on_render_thread()) {
		call_queue.flush_pending();
		_call_on_render_thread(p_callable);
	} else {
		call_queue.enqueue(this, &RenderingServerDefault::_call_on_render_thread, p_callable);
	}
}

void RenderingServerDefault::_call_on_render_thread(const Callable &p_callable) {
	Variant result;
	Callable::CallError ce;
	p_callable.callp(nullptr, 0, result, ce);
}

void RenderingServerDefault::tick() {
	RSG::canvas->tick();
	RSG::scene->tick();
}

void RenderingServerDefault::pre_draw(bool p_will_draw) {
	RSG::scene->pre_draw(p_will_draw);
}

uint64_t RenderingServerDefault::get_rendering_info(RenderingInfo p_info) {
	switch (p_info) {
		case RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME:
			return uint64_t(int64_t(RSG::viewport->get_total_objects_drawn()));
		case RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME:
			return uint64_t(int64_t(RSG::viewport->get_total_primitives_drawn()));
		case RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME:
			return uint64_t(int64_t(RSG::viewport->get_total_draw_calls_used()));
		case RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS:
			return RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_CANVAS);
		case RENDERING_INFO_PIPELINE_COMPILATIONS_MESH:
			return uint32_t(RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_MESH) + RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_MESH));
		case RENDERING_INFO_PIPELINE_COMPILATIONS_SURFACE:
			return RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_SURFACE);
		case RENDERING_INFO_PIPELINE_COMPILATIONS_DRAW:
			return uint32_t(RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_DRAW) + RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_DRAW));
		case RENDERING_INFO_PIPELINE_COMPILATIONS_SPECIALIZATION:
			return uint32_t(RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_SPECIALIZATION) + RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_SPECIALIZATION));
		default:
			return RSG::utilities->get_rendering_info(p_info);
	}
}

void RenderingServerDefault::set_frame_profiling_enabled(bool p_enable) {
	RSG::utilities->capturing_timestamps = p_enable;
}

void RenderingServerDefault::set_print_gpu_profile(bool p_enable) {
	RSG::utilities->capturing_timestamps = p_enable;
	gpu_profile_printing = p_enable;
}

RID RenderingServerDefault::get_test_cube() {
	if (!cached_test_cube.is_valid()) {
		// provisional: the textured cube's surfaces come with the mesh building helpers; the mesh
		// itself already stands for it.
		cached_test_cube = mesh_create();
	}
	return cached_test_cube;
}

Color RenderingServerDefault::get_default_clear_color() {
	return RSG::texture_storage->get_default_clear_color();
}

void RenderingServerDefault::set_default_clear_color(const Color &p_color) {
	RSG::texture_storage->set_default_clear_color(p_color);
}

bool RenderingServerDefault::has_os_feature(const String &p_feature) const {
	return RSG::utilities ? RSG::utilities->has_os_feature(p_feature) : false;
}

void RenderingServerDefault::set_debug_generate_wireframes(bool p_generate) {
	RSG::utilities->set_debug_generate_wireframes(p_generate);
}

bool RenderingServerDefault::is_low_end() const {
	return RendererCompositor::low_end;
}

Size2i RenderingServerDefault::get_maximum_viewport_size() const {
	return RSG::utilities ? RSG::utilities->get_maximum_viewport_size() : Size2i();
}

void RenderingServerDefault::_sync_watch(const char *p_operation) const {
	if (Thread::is_main_thread() && Engine::get_singleton() && Engine::get_singleton()->notify_frame_server_synced()) {
		_err_print_error(p_operation, "servers/rendering/rendering_server_default", __LINE__, String("Call to ") + p_operation + " causing RenderingServer synchronizations on every frame. This significantly affects performance.", false, ERR_HANDLER_WARNING);
	}
}
