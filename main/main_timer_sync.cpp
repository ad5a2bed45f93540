// Frame timing: physics step distribution, step-count hysteresis and refresh-rate delta smoothing.
#include "main/main_timer_sync.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "servers/display/display_server.h"

#include <algorithm>
#include <cmath>

void MainFrameTime::clamp_process_step(double p_min, double p_max) {
	if (process_step < p_min) {
		process_step = p_min;
	} else if (process_step > p_max) {
		process_step = p_max;
	}
}

// ---- Delta smoother ----

void MainTimerSync::DeltaSmoother::_change_estimate(int32_t p_fps) {
	estimated_fps = p_fps;
	hits_at_estimate = 0;
	hits_above_estimate = 0;
	hits_below_estimate = 0;
	hits_one_above_estimate = 0;
	hits_one_below_estimate = 0;
	estimate_complete = false;
}

void MainTimerSync::DeltaSmoother::update_refresh_rate_estimator(int64_t p_delta_usec) {
	if (estimate_locked) {
		return;
	}
	estimator_delta_sum_usec += p_delta_usec;
	estimator_readings++;
	const int readings_per_estimate = 60;
	if (estimator_readings < readings_per_estimate) {
		return;
	}
	const int64_t average = estimator_delta_sum_usec / readings_per_estimate;
	estimator_delta_sum_usec = 0;
	estimator_readings = 0;
	if (average <= 0) {
		return; // Only deltas of 1 ms or more reach here; kept safe against a zero division.
	}
	const int32_t fps = (int32_t)std::lround(1000000.0 / (double)average);

	if (estimated_fps == 0) {
		// Readings below 50 fps are too slow to be a refresh rate.
		if (fps < 50) {
			return;
		}
		estimated_fps = fps;
	}

	if (fps == estimated_fps) {
		hits_at_estimate++;
		if (estimate_complete && hits_at_estimate == 20) {
			estimate_locked = true;
		} else if (!estimate_complete && hits_at_estimate >= 3) {
			estimate_complete = true;
			vsync_delta_usec = 1000000 / fps;
		}
		return;
	}

	if (fps == estimated_fps + 1) {
		const int32_t previous = hits_one_above_estimate++;
		if (previous >= 1 && previous >= hits_at_estimate) {
			_change_estimate(fps);
		}
	} else if (fps > estimated_fps + 1) {
		const int32_t previous = hits_above_estimate++;
		if (previous >= 1 && previous >= hits_at_estimate) {
			_change_estimate(estimated_fps + std::max((fps - estimated_fps) / 2, 1));
		}
	} else if (fps == estimated_fps - 1) {
		const int32_t previous = hits_one_below_estimate++;
		if (previous >= 2 && previous >= hits_at_estimate) {
			_change_estimate(fps);
		}
	} else {
		const int32_t previous = hits_below_estimate++;
		// A trusted estimate is not given up for a few slow readings (dropped frames).
		if (estimate_complete && hits_at_estimate >= 11) {
			return;
		}
		if (previous < 2 || hits_below_estimate / 8 <= hits_at_estimate) {
			return;
		}
		_change_estimate(estimated_fps - 1);
	}
}

bool MainTimerSync::DeltaSmoother::fps_allows_smoothing(int64_t p_delta_usec) {
	window_time_usec += p_delta_usec;
	window_frame_count++;
	if (window_frame_count == window_end_frame) {
		if (estimate_complete) {
			const int64_t average = (window_time_usec - window_start_time_usec) / 64;
			if (average != 0) {
				const double ratio = (1000000.0 / (double)average) / (double)estimated_fps;
				smoothing_allowed = ratio > 0.95 && ratio < 1.05;
			}
		}
		window_start_time_usec = window_time_usec;
		window_end_frame += 64;
	}
	return smoothing_allowed;
}

int64_t MainTimerSync::DeltaSmoother::smooth_delta(int64_t p_delta_usec) {
	const OS *os = OS::get_singleton();
	const Engine *engine = Engine::get_singleton();
	if (!os || !os->is_delta_smoothing_enabled() || (engine && engine->is_editor_hint())) {
		return p_delta_usec;
	}
	// Without a display there is no refresh rate to snap to.
	const DisplayServer *display = DisplayServer::get_singleton();
	if (!display || p_delta_usec > 1000000 || display->window_get_vsync_mode(DisplayServer::MAIN_WINDOW_ID) != DisplayServer::VSYNC_ENABLED) {
		return p_delta_usec;
	}
	const bool allowed = fps_allows_smoothing(p_delta_usec);
	if (p_delta_usec < 1000 || !allowed) {
		return p_delta_usec;
	}
	update_refresh_rate_estimator(p_delta_usec);
	if (!estimate_complete) {
		return p_delta_usec;
	}
	leftover_usec += p_delta_usec;
	const int64_t units = std::max<int64_t>(leftover_usec / vsync_delta_usec, 1);
	const int64_t smoothed = units * vsync_delta_usec;
	leftover_usec -= smoothed;
	return smoothed;
}

// ---- Timer ----

MainTimerSync::MainTimerSync() {
	for (int i = 0; i < CONTROL_STEPS; i++) {
		accumulated_physics_steps[i] = i;
		typical_physics_steps[i] = i;
	}
}

void MainTimerSync::init(uint64_t p_cpu_ticks_usec) {
	last_cpu_ticks_usec = p_cpu_ticks_usec;
	cpu_ticks_usec = p_cpu_ticks_usec;
}

double MainTimerSync::get_physics_jitter_fix() {
	const Engine *engine = Engine::get_singleton();
	return engine ? engine->get_physics_jitter_fix() : 0.0;
}

int MainTimerSync::get_average_physics_steps(double &p_min, double &p_max) {
	p_min = typical_physics_steps[0];
	p_max = p_min + 1;
	for (int i = 1; i < CONTROL_STEPS; i++) {
		const double current_min = typical_physics_steps[i] / (double)(i + 1);
		if (current_min > p_max) {
			return i;
		}
		if (current_min > p_min) {
			p_min = current_min;
		}
		const double current_max = (typical_physics_steps[i] + 1) / (double)(i + 1);
		if (current_max < p_min) {
			return i;
		}
		if (current_max < p_max) {
			p_max = current_max;
		}
	}
	return CONTROL_STEPS;
}

MainFrameTime MainTimerSync::advance_core(double p_physics_step, int p_physics_ticks_per_second, double p_process_step) {
	MainFrameTime ret;
	ret.process_step = p_process_step;
	time_accum += ret.process_step;
	ret.physics_steps = (int)std::floor(time_accum * p_physics_ticks_per_second);

	int min_typical = typical_physics_steps[0];
	int max_typical = min_typical + 1;
	bool update_typical = false;
	for (int i = 0; i < CONTROL_STEPS - 1; i++) {
		// Steps this frame would need so the last i + 2 frames match their typical total.
		const int left = typical_physics_steps[i + 1] - accumulated_physics_steps[i];
		if (left > max_typical || left + 1 < min_typical) {
			update_typical = true;
			break;
		}
		min_typical = std::max(min_typical, left);
		max_typical = std::min(max_typical, left + 1);
	}
	if (max_typical < 0) {
		WARN_PRINT_ONCE("`max_typical_steps` is negative. This could hint at an engine bug or system timer misconfiguration.");
	}

	// Stay with the typical count while the jitter allowance permits it.
	const double jitter_fix = get_physics_jitter_fix();
	if (ret.physics_steps < min_typical) {
		const int max_possible = (int)std::floor(time_accum * p_physics_ticks_per_second + jitter_fix);
		if (max_possible < min_typical) {
			ret.physics_steps = max_possible;
			update_typical = true;
		} else {
			ret.physics_steps = min_typical;
		}
	} else if (ret.physics_steps > max_typical) {
		const int min_possible = (int)std::floor(time_accum * p_physics_ticks_per_second - jitter_fix);
		if (min_possible > max_typical) {
			ret.physics_steps = min_possible;
			update_typical = true;
		} else {
			ret.physics_steps = max_typical;
		}
	}
	if (ret.physics_steps < 0) {
		ret.physics_steps = 0;
	}
	time_accum -= ret.physics_steps * p_physics_step;

	for (int i = CONTROL_STEPS - 2; i >= 0; i--) {
		accumulated_physics_steps[i + 1] = accumulated_physics_steps[i] + ret.physics_steps;
	}
	accumulated_physics_steps[0] = ret.physics_steps;

	if (update_typical) {
		for (int i = 0; i < CONTROL_STEPS; i++) {
			if (typical_physics_steps[i] > accumulated_physics_steps[i]) {
				typical_physics_steps[i] = accumulated_physics_steps[i];
			} else if (typical_physics_steps[i] < accumulated_physics_steps[i] - 1) {
				typical_physics_steps[i] = accumulated_physics_steps[i] - 1;
			}
		}
	}
	return ret;
}

MainFrameTime MainTimerSync::advance_checked(double p_physics_step, int p_physics_ticks_per_second, double p_process_step) {
	// A rate of 0 or below would give an infinite or negative step: only positive rates fix it.
	if (fixed_fps > 0) {
		p_process_step = 1.0 / fixed_fps;
	}
	const float min_output_step = (float)(p_process_step / 8);
	p_process_step += step_deficit;

	MainFrameTime ret = advance_core(p_physics_step, p_physics_ticks_per_second, p_process_step);

	// The clamps below move process_step and time_accum together; this difference stays fixed.
	const double process_minus_accum = ret.process_step - time_accum;

	double min_average = 0.0;
	double max_average = 0.0;
	if (get_average_physics_steps(min_average, max_average) > 3) {
		ret.clamp_process_step(min_average * p_physics_step, max_average * p_physics_step);
	}

	const double max_deviation = get_physics_jitter_fix() * p_physics_step;
	ret.clamp_process_step(p_process_step - max_deviation, p_process_step + max_deviation);

	// Keeps the restored time_accum within [0, physics step].
	ret.clamp_process_step(process_minus_accum, process_minus_accum + p_physics_step);

	const float min_step = min_output_step > 1e-6 ? min_output_step : 1e-6f;
	if (ret.process_step < min_step) {
		ret.process_step = min_step;
	}

	time_accum = ret.process_step - process_minus_accum;
	if (time_accum < -1e-7) {
		WARN_PRINT_ONCE("Intermediate value of `time_accum` is negative. This could hint at an engine bug or system timer misconfiguration.");
	}
	if (time_accum > p_physics_step) {
		const int extra = (int)std::floor(time_accum * p_physics_ticks_per_second);
		time_accum -= extra * p_physics_step;
		ret.physics_steps += extra;
	}
	if (time_accum < -1e-7) {
		WARN_PRINT_ONCE("Final value of `time_accum` is negative. It should always be between 0 and `p_physics_step`. This hints at an engine bug.");
	}
	if (time_accum > p_physics_step + 1e-7) {
		WARN_PRINT_ONCE("Final value of `time_accum` is larger than `p_physics_step`. It should always be between 0 and `p_physics_step`. This hints at an engine bug.");
	}

	step_deficit = p_process_step - ret.process_step;
	ret.interpolation_fraction = time_accum / p_physics_step;
	return ret;
}

int64_t MainTimerSync::_take_smoothed_delta_usec() {
	const uint64_t delta = cpu_ticks_usec - last_cpu_ticks_usec;
	last_cpu_ticks_usec = cpu_ticks_usec;
	return smoother.smooth_delta((int64_t)delta);
}

double MainTimerSync::get_cpu_process_step() {
	return (uint64_t)_take_smoothed_delta_usec() / 1000000.0;
}

MainFrameTime MainTimerSync::advance(double p_physics_step, int p_physics_ticks_per_second) {
	return advance_checked(p_physics_step, p_physics_ticks_per_second, (uint64_t)_take_smoothed_delta_usec() / 1000000.0);
}
