// RenderingServerDefault: the engine's rendering server. Runs every call on its server thread (the
// main thread, or a render thread of the worker pool), queues calls from other threads, and drives
// the frame.
//
//     RenderingServer *rs = memnew(RenderingServerDefault(false));   // main thread renders
//     rs->init();
//     while (running) {
//         rs->sync();    // runs the calls other threads queued
//         rs->draw();    // one frame
//     }
//     rs->finish();
//     memdelete(rs);
#pragma once

#include "core/object/worker_thread_pool.h"
#include "core/os/thread.h"
#include "core/templates/command_queue_mt.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "servers/rendering/rendering_server.h"
#include "servers/rendering/rendering_server_globals.h"

class RenderingServerDefault : public RenderingServer {
	QNCLASS(RenderingServerDefault, RenderingServer);

	RID cached_test_cube;
	List<Callable> *frame_drawn_requests = nullptr;
	uint64_t last_frame_profile_frame = 0;
	Vector<FrameProfileArea> last_frame_profile;
	double frame_setup_time_ms = 0.0;
	bool gpu_profile_printing = false;
	HashMap<String, float> gpu_profile_totals;
	uint64_t gpu_profile_window_start = 0;
	uint32_t gpu_profile_frame_count = 0;

	mutable CommandQueueMT call_queue;
	Thread::ID render_thread_id = Thread::MAIN_ID;
	WorkerThreadPool::TaskID render_task_id = WorkerThreadPool::INVALID_TASK_ID;
	bool stop_requested = false;
	bool runs_render_thread = false;

	bool _on_render_thread() const { return Thread::get_caller_id() == render_thread_id; }

	void _thread_loop();
	void _thread_exit() { stop_requested = true; }
	void _assign_mt_ids(WorkerThreadPool::TaskID p_pump_task_id);
	void _init();
	void _finish();
	void _draw(bool p_swap_buffers, double p_frame_step);
	void _run_post_draw_steps();
	void _print_gpu_profile();
	void _call_on_render_thread(const Callable &p_callable);
	void _free(RID p_rid);
	// Warns when a main-thread wait for the server thread happens frame after frame.
	void _sync_watch(const char *p_operation) const;

	// The shapes of a forwarded call; see the .cpp for each one's thread rule.
	template <typename T, typename M, typename... Args>
	void _setter(T *p_target, M p_method, Args &&...p_args) {
		changes++;
		if (_on_render_thread()) {
			call_queue.flush_pending();
			(p_target->*p_method)(p_args...);
		} else {
			call_queue.enqueue(p_target, p_method, std::forward<Args>(p_args)...);
		}
	}

	template <typename R, typename T, typename M, typename... Args>
	R _query(const char *p_operation, T *p_target, M p_method, Args &&...p_args) const {
		if (_on_render_thread()) {
			call_queue.flush_pending();
			return (p_target->*p_method)(p_args...);
		}
		R ret{};
		call_queue.enqueue_and_return(p_target, p_method, &ret, std::forward<Args>(p_args)...);
		_sync_watch(p_operation);
		return ret;
	}

	template <typename R, typename T, typename M, typename... Args>
	R _counting_query(const char *p_operation, T *p_target, M p_method, Args &&...p_args) const {
		changes++;
		return _query<R>(p_operation, p_target, p_method, std::forward<Args>(p_args)...);
	}

	template <typename T, typename M, typename... Args>
	void _list_query(const char *p_operation, T *p_target, M p_method, Args &&...p_args) const {
		if (_on_render_thread()) {
			call_queue.flush_pending();
			(p_target->*p_method)(p_args...);
			return;
		}
		call_queue.enqueue_and_wait(p_target, p_method, std::forward<Args>(p_args)...);
		_sync_watch(p_operation);
	}

	// Reserves the RID on the calling thread; the record is built on the server thread.
	template <typename T, typename A, typename I, typename... Args>
	RID _creator(T *p_target, A p_allocate, I p_initialize, Args &&...p_args) {
		RID rid = (p_target->*p_allocate)();
		if (_on_render_thread()) {
			(p_target->*p_initialize)(rid, p_args...);
		} else {
			call_queue.enqueue(p_target, p_initialize, rid, std::forward<Args>(p_args)...);
		}
		return rid;
	}

	// Whether a texture record may be built on the calling thread: on the server thread, or
	// anywhere when the compositor allows threaded resource creation (sparing the queue a copy).
	bool _creates_textures_here() const;

	template <typename T, typename I, typename... Args>
	RID _texture_creator(T *p_target, I p_initialize, Args &&...p_args) {
		RID rid = p_target->texture_allocate();
		if (_creates_textures_here()) {
			(p_target->*p_initialize)(rid, p_args...);
		} else {
			call_queue.enqueue(p_target, p_initialize, rid, std::forward<Args>(p_args)...);
		}
		return rid;
	}

public:
	// Every setter and counting query adds one; draw clears it. Plain on purpose: a lost increment
	// from a racing thread only delays a redraw.
	static inline int changes = 0;

	RID texture_2d_create(const Ref<Image> &p_image) override;
	RID texture_external_create(int p_width, int p_height, uint64_t p_external_buffer = 0) override;
	void texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer = 0) override;
	RID texture_2d_placeholder_create() override;
	Ref<Image> texture_2d_get(RID p_texture) const override;
	void texture_replace(RID p_texture, RID p_by_texture) override;
	uint64_t texture_get_native_handle(RID p_texture, bool p_srgb = false) const override;

	RID shader_create() override;
	void shader_set_code(RID p_shader, const String &p_code) override;
	String shader_get_code(RID p_shader) const override;
	void get_shader_parameter_list(RID p_shader, List<PropertyInfo> *p_param_list) const override;

	RID material_create() override;
	void material_set_shader(RID p_material, RID p_shader) override;
	void material_set_next_pass(RID p_material, RID p_next_material) override;

	RID mesh_create() override;
	void mesh_add_surface(RID p_mesh, const SurfaceData &p_surface) override;
	SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const override;
	int mesh_get_surface_count(RID p_mesh) const override;

	RID viewport_get_texture(RID p_viewport) const override;
	bool viewport_is_using_hdr_2d(RID p_viewport) const override;
	void viewport_set_measure_render_time(RID p_viewport, bool p_enable) override;
	double viewport_get_measured_render_time_cpu(RID p_viewport) const override;
	double viewport_get_measured_render_time_gpu(RID p_viewport) const override;
	RID viewport_find_from_screen_attachment(int p_screen) const override;

	void canvas_item_set_debug_redraw(bool p_enabled) override;
	bool canvas_item_get_debug_redraw() const override;

	void global_shader_parameter_add(const StringName &p_name, GlobalShaderParameterType p_type, const Variant &p_value) override;
	void global_shader_parameter_remove(const StringName &p_name) override;
	Vector<StringName> global_shader_parameter_get_list() const override;
	GlobalShaderParameterType global_shader_parameter_get_type(const StringName &p_name) const override;
	void global_shader_parameters_load_settings(bool p_load_textures) override;
	void global_shader_parameters_clear() override;

	void free_rid(RID p_rid) override;
	void request_frame_drawn_callback(const Callable &p_callable) override;
	void draw(bool p_swap_buffers = true, double p_frame_step = 0.0) override;
	void sync() override;
	bool has_changed() const override { return changes > 0; }
	void init() override;
	void finish() override;
	void tick() override;
	void pre_draw(bool p_will_draw) override;
	uint64_t get_rendering_info(RenderingInfo p_info) override;
	String get_video_adapter_name() const override;
	String get_video_adapter_vendor() const override;
	String get_video_adapter_api_version() const override;
	void set_frame_profiling_enabled(bool p_enable) override;
	Vector<FrameProfileArea> get_frame_profile() override { return last_frame_profile; }
	uint64_t get_frame_profile_frame() override { return last_frame_profile_frame; }
	double get_frame_setup_time_cpu() const override { return frame_setup_time_ms; }
	RID get_test_cube() override;
	void set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, SplashStretchMode p_stretch_mode, bool p_use_filter = true) override;
	Color get_default_clear_color() override;
	void set_default_clear_color(const Color &p_color) override;
	bool has_feature(Features) const override { return false; }
	bool has_os_feature(const String &p_feature) const override;
	void set_debug_generate_wireframes(bool p_generate) override;
	bool is_low_end() const override;
	void set_print_gpu_profile(bool p_enable) override;
	Size2i get_maximum_viewport_size() const override;
	bool is_on_render_thread() override { return _on_render_thread(); }
	void call_on_render_thread(const Callable &p_callable) override;

	explicit RenderingServerDefault(bool p_create_thread = false);
	~RenderingServerDefault() override;
};
