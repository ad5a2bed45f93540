// Frame timing: turns the wall-clock time between frames into a count of fixed physics steps and
// a variable process step, keeping both clocks in lock-step and smoothing small jitter.
//
// Per frame, in this order:
//
//     frame_timer.set_cpu_ticks_usec(OS::get_singleton()->get_ticks_usec());
//     frame_timer.set_fixed_fps(fixed_fps);
//     MainFrameTime t = frame_timer.advance(physics_step, physics_ticks_per_second);
#pragma once

#include <cstdint>

// What one frame is given to run.
struct MainFrameTime {
	// Seconds of variable time for this frame.
	double process_step = 0.0;
	// Fixed physics steps to run in this frame.
	int physics_steps = 0;
	// The part of a physics step not yet simulated, as a fraction of the step.
	double interpolation_fraction = 0.0;

	// Below p_min becomes p_min; otherwise above p_max becomes p_max.
	void clamp_process_step(double p_min, double p_max);
};

class MainTimerSync {
	friend struct MainTimerSyncTestAccess;

public:
	// Estimates the display's refresh interval and snaps frame deltas to whole intervals, so
	// that a steady v-synced game sees steady deltas.
	class DeltaSmoother {
		friend struct MainTimerSyncTestAccess;

		int64_t vsync_delta_usec = 16666;
		int64_t leftover_usec = 0;
		int64_t window_time_usec = 0;
		int64_t window_frame_count = 0;
		int64_t window_end_frame = 64;
		int64_t window_start_time_usec = 0;
		bool smoothing_allowed = true;
		int32_t estimated_fps = 0;
		int32_t hits_at_estimate = 0;
		int32_t hits_above_estimate = 0;
		int32_t hits_below_estimate = 0;
		int32_t hits_one_above_estimate = 0;
		int32_t hits_one_below_estimate = 0;
		bool estimate_complete = false;
		bool estimate_locked = false;
		int64_t estimator_delta_sum_usec = 0;
		int32_t estimator_readings = 0;

		// Sets a new estimate and restarts the hit counts; the estimate must prove itself again.
		void _change_estimate(int32_t p_fps);

	public:
		// The smoothed delta in microseconds; unchanged whenever smoothing does not apply.
		int64_t smooth_delta(int64_t p_delta_usec);
		// Updates the 64-frame measurement window and answers whether it confirms the estimate.
		bool fps_allows_smoothing(int64_t p_delta_usec);
		void update_refresh_rate_estimator(int64_t p_delta_usec);
	};

	// Frames of step history kept.
	static constexpr int CONTROL_STEPS = 12;

private:
	DeltaSmoother smoother;
	uint64_t last_cpu_ticks_usec = 0;
	uint64_t cpu_ticks_usec = 0;
	// Seconds handed out as process time but not yet simulated; in [0, physics step] after
	// every advance.
	double time_accum = 0.0;
	// How far the last process step fell short of the measured one; added to the next frame.
	double step_deficit = 0.0;
	// Entry i: total physics steps of the last i + 1 frames.
	int accumulated_physics_steps[CONTROL_STEPS];
	// Entry i: typical number of physics steps over i + 1 frames.
	int typical_physics_steps[CONTROL_STEPS];
	// -1 when the frame rate is not fixed.
	int fixed_fps = 0;

	// Measures and smooths the time since the previous call, consuming the tick pair.
	int64_t _take_smoothed_delta_usec();

protected:
	double get_physics_jitter_fix();
	// The number of past frames over which the step history is consistent, with the range of
	// steps per frame it allows.
	int get_average_physics_steps(double &p_min, double &p_max);
	MainFrameTime advance_core(double p_physics_step, int p_physics_ticks_per_second, double p_process_step);
	MainFrameTime advance_checked(double p_physics_step, int p_physics_ticks_per_second, double p_process_step);

public:
	void init(uint64_t p_cpu_ticks_usec);
	void set_cpu_ticks_usec(uint64_t p_cpu_ticks_usec) { cpu_ticks_usec = p_cpu_ticks_usec; }
	void set_fixed_fps(int p_fixed_fps) { fixed_fps = p_fixed_fps; }
	// Measured, smoothed time since the previous call in seconds, without distribution.
	double get_cpu_process_step();
	MainFrameTime advance(double p_physics_step, int p_physics_ticks_per_second);

	MainTimerSync();
};
