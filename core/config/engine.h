// The process-wide run-time parameters: physics rate and step limit, time scales, frame counters,
// GPU debugging switches, editor hints and the registry of named singletons.
//
// Start-up creates one Engine and fills it; the main loop writes its per-frame fields; every
// subsystem reads it through Engine::get_singleton(). Other threads read the time scales, the tick
// rates, the step limits and the frame counters while the main thread writes them, so those fields
// are atomic (relaxed: each value stands alone, nothing is published through them).
#pragma once

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"

#include <atomic>

class Object;

class Engine {
	// Start-up code and the main loop write the per-frame fields directly.
	friend class Main;
	// Tests step the frame counters.
	friend class EngineTestAccess;

public:
	// One named singleton. The registry does not own the object.
	struct Singleton {
		StringName name;
		Object *ptr = nullptr;
		StringName class_name;
		// Registered by a script rather than by the engine.
		bool user_created = false;
		// Only reachable while the editor runs.
		bool editor_only = false;

		Singleton(const StringName &p_name, Object *p_ptr, const StringName &p_class_name = StringName());
	};

private:
	static inline Engine *singleton = nullptr;

	std::atomic<uint64_t> frames_drawn = 0;
	uint32_t frame_delay = 0;
	uint64_t frame_ticks = 0;
	double process_step = 0;

	std::atomic<int> physics_ticks_per_second = 60;
	std::atomic<int> user_physics_ticks_per_second = 60;
	double physics_jitter_fix = 0.5;
	double fps = 1.0;
	int max_fps = 0;
	int audio_output_latency = 0;
	std::atomic<double> effective_time_scale = 1.0;
	std::atomic<double> time_scale = 1.0;
	std::atomic<double> user_time_scale = 1.0;
	std::atomic<uint64_t> physics_frames = 0;
	std::atomic<int> max_physics_steps_per_frame = 8;
	std::atomic<int> user_max_physics_steps_per_frame = 8;
	double physics_interpolation_fraction = 0.0;

	bool abort_on_gpu_errors = false;
	bool use_validation_layers = false;
	bool generate_spirv_debug_info = false;
	bool extra_gpu_memory_tracking = false;
	bool accurate_breadcrumbs = false;
	int gpu_idx = -1;

	std::atomic<uint64_t> process_frames = 0;
	bool in_physics_frame = false;

	List<Singleton> singletons;
	HashMap<StringName, Object *> singleton_ptrs;

	bool editor_hint = false;
	bool embedded_in_editor = false;
	bool recovery_mode_hint = false;

	bool print_header_enabled = true;

	String write_movie_path;
	String shader_cache_path;

	int server_syncs = 0;
	bool frame_server_synced = false;

	std::atomic<bool> freeze_time_scale = false;

	// Recomputes the scaled values from the project values and the user time scale.
	void _update_time_scale();

public:
	static Engine *get_singleton() { return singleton; }

	// Project physics rate; values below 1 are refused.
	virtual void set_physics_ticks_per_second(int p_ips);
	virtual int get_physics_ticks_per_second() const { return physics_ticks_per_second.load(std::memory_order_relaxed); }
	// The physics rate after the user time scale, never below 1.
	virtual int get_user_physics_ticks_per_second() const { return user_physics_ticks_per_second.load(std::memory_order_relaxed); }
	// Physics steps allowed in one frame; values below 1 are refused.
	virtual void set_max_physics_steps_per_frame(int p_max_physics_steps);
	virtual int get_max_physics_steps_per_frame() const { return max_physics_steps_per_frame.load(std::memory_order_relaxed); }
	// The step limit after the user time scale; a scale below 1 never lowers it.
	virtual int get_user_max_physics_steps_per_frame() const { return user_max_physics_steps_per_frame.load(std::memory_order_relaxed); }
	// Frame-rate cap, 0 for none; negative values are stored as 0.
	virtual void set_max_fps(int p_fps);
	virtual int get_max_fps() const { return max_fps; }
	// Audio output latency in milliseconds, at least 1.
	virtual void set_audio_output_latency(int p_msec);
	virtual int get_audio_output_latency() const { return audio_output_latency; }
	// Frames counted in the last whole second.
	virtual double get_frames_per_second() const { return fps; }

	// Negative values are stored as 0.
	void set_physics_jitter_fix(double p_threshold);
	double get_physics_jitter_fix() const { return physics_jitter_fix; }

	// Fixed delay after every frame, in milliseconds.
	void set_frame_delay(uint32_t p_msec) { frame_delay = p_msec; }
	uint32_t get_frame_delay() const { return frame_delay; }

	uint64_t get_frames_drawn() const { return frames_drawn.load(std::memory_order_relaxed); }
	// Called by the main loop after each drawn frame.
	void increment_frames_drawn();
	// Called by every rendering-server call that forces a synchronisation; true once that has
	// happened on more than five consecutive drawn frames, so the caller should warn.
	bool notify_frame_server_synced();

	// Neither scale is validated.
	void set_time_scale(double p_scale);
	void set_user_time_scale(double p_scale);
	// 0 while frozen, else the project time scale.
	double get_time_scale() const;
	// 0 while frozen, else the project scale times the user scale.
	double get_effective_time_scale() const;
	// The product of both scales, frozen or not.
	double get_unfrozen_time_scale() const { return effective_time_scale.load(std::memory_order_relaxed); }
	// While frozen (the application is suspended) the time scale reads as 0.
	void set_freeze_time_scale(bool p_frozen) { freeze_time_scale.store(p_frozen, std::memory_order_relaxed); }

	void set_editor_hint(bool p_enabled) { editor_hint = p_enabled; }
	bool is_editor_hint() const { return editor_hint; }
	bool is_recovery_mode_hint() const { return recovery_mode_hint; }
	void set_embedded_in_editor(bool p_enabled) { embedded_in_editor = p_enabled; }
	bool is_embedded_in_editor() const { return embedded_in_editor; }

	uint64_t get_physics_frames() const { return physics_frames.load(std::memory_order_relaxed); }
	uint64_t get_process_frames() const { return process_frames.load(std::memory_order_relaxed); }
	bool is_in_physics_frame() const { return in_physics_frame; }
	double get_physics_interpolation_fraction() const { return physics_interpolation_fraction; }
	// OS::get_ticks_usec() at the start of the current main-loop iteration.
	uint64_t get_frame_ticks() const { return frame_ticks; }
	// The current frame's process step in seconds.
	double get_process_step() const { return process_step; }

	// GPU debugging switches chosen on the command line.
	bool is_abort_on_gpu_errors_enabled() const { return abort_on_gpu_errors; }
	int get_gpu_index() const { return gpu_idx; }
	bool is_validation_layers_enabled() const { return use_validation_layers; }
	bool is_generate_spirv_debug_info_enabled() const { return generate_spirv_debug_info; }
	bool is_extra_gpu_memory_tracking_enabled() const { return extra_gpu_memory_tracking; }
	bool is_accurate_breadcrumbs_enabled() const { return accurate_breadcrumbs; }

	// The process-wide print switches; nothing is stored here.
	void set_print_to_stdout(bool p_enabled);
	bool is_printing_to_stdout() const;
	void set_print_error_messages(bool p_enabled);
	bool is_printing_error_messages() const;

	// Prints one line (the start-up banner, the renderer's device line) unless headers are off.
	void print_header(const String &p_string) const;
	void print_header_rich(const String &p_string) const;

	// Refuses a name that is already registered.
	void add_singleton(const Singleton &p_singleton);
	// True for every registered name, editor-only or not.
	bool has_singleton(const StringName &p_name) const;
	// Null for an unknown name, and for an editor-only singleton outside the editor.
	Object *get_singleton_object(const StringName &p_name) const;
	bool is_singleton_editor_only(const StringName &p_name) const;
	bool is_singleton_user_created(const StringName &p_name) const;
	void remove_singleton(const StringName &p_name);
	// Appends the records in registration order, leaving out editor-only ones outside the editor.
	void get_singletons(List<Singleton> *p_singletons) const;

	// Output path of the movie writer; empty when no movie is recorded.
	void set_write_movie_path(const String &p_path) { write_movie_path = p_path; }
	String get_write_movie_path() const { return write_movie_path; }
	void set_shader_cache_path(const String &p_path) { shader_cache_path = p_path; }
	String get_shader_cache_path() const { return shader_cache_path; }

	String get_architecture_name() const;

	Engine();
	virtual ~Engine();
};
