// The per-thread run loop stand-in: timers fired by mode, before-waiting observers, sleeping waits.
#include "platform/macos/standin/run_loop.h"

#include "platform/macos/standin/mach_time.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace standin {

static void _retain(RunLoopObject *p_object) {
	p_object->refs++;
}

void CFRelease(RunLoopObject *p_object) {
	if (p_object && --p_object->refs == 0) {
		delete p_object;
	}
}

RunLoop *CFRunLoopGetCurrent() {
	thread_local RunLoop loop;
	return &loop;
}

RunLoop *CFRunLoopGetMain() {
	static RunLoop *main_loop = CFRunLoopGetCurrent();
	return main_loop;
}

RunLoopTimer *CFRunLoopTimerCreateWithHandler(double p_fire_date, double p_interval, std::function<void(RunLoopTimer *)> p_handler) {
	RunLoopTimer *timer = new RunLoopTimer;
	timer->fire_date = p_fire_date;
	timer->interval = p_interval;
	timer->handler = std::move(p_handler);
	return timer;
}

void CFRunLoopAddTimer(RunLoop *p_loop, RunLoopTimer *p_timer, RunLoopMode p_mode) {
	if (!p_timer->valid || p_timer->loop) {
		return; // An invalidated timer cannot come back; a timer belongs to one loop.
	}
	p_timer->loop = p_loop;
	p_timer->mode = p_mode;
	_retain(p_timer);
	p_loop->timers.push_back(p_timer);
}

void CFRunLoopTimerInvalidate(RunLoopTimer *p_timer) {
	if (!p_timer->valid) {
		return;
	}
	p_timer->valid = false;
	RunLoop *loop = p_timer->loop;
	if (loop) {
		p_timer->loop = nullptr;
		loop->timers.erase(std::remove(loop->timers.begin(), loop->timers.end(), p_timer), loop->timers.end());
		CFRelease(p_timer);
	}
}

bool CFRunLoopTimerIsValid(const RunLoopTimer *p_timer) {
	return p_timer->valid;
}

RunLoopObserver *CFRunLoopObserverCreateWithHandler(unsigned p_activities, bool p_repeats, std::function<void(RunLoopObserver *, unsigned)> p_handler) {
	RunLoopObserver *observer = new RunLoopObserver;
	observer->activities = p_activities;
	observer->repeats = p_repeats;
	observer->handler = std::move(p_handler);
	return observer;
}

void CFRunLoopAddObserver(RunLoop *p_loop, RunLoopObserver *p_observer, RunLoopMode p_mode) {
	if (p_observer->loop) {
		return;
	}
	p_observer->loop = p_loop;
	p_observer->mode = p_mode;
	_retain(p_observer);
	p_loop->observers.push_back(p_observer);
}

void CFRunLoopRemoveObserver(RunLoop *p_loop, RunLoopObserver *p_observer, RunLoopMode p_mode) {
	(void)p_mode;
	if (p_observer->loop != p_loop) {
		return;
	}
	p_observer->loop = nullptr;
	p_loop->observers.erase(std::remove(p_loop->observers.begin(), p_loop->observers.end(), p_observer), p_loop->observers.end());
	CFRelease(p_observer);
}

int CFRunLoopRunInMode(RunLoopMode p_mode, double p_seconds, bool p_return_after_source_handled) {
	return CFRunLoopGetCurrent()->run_in_mode(p_mode, p_seconds, p_return_after_source_handled);
}

void CFRunLoopWakeUp(RunLoop *p_loop) {
	p_loop->wake_up();
}

void CFRunLoopStop(RunLoop *p_loop) {
	p_loop->stop();
}

int RunLoop::_fire_due_timers(RunLoopMode p_mode) {
	const double now = CFAbsoluteTimeGetCurrent();
	// Handlers may add, invalidate and release timers: fire from a retained snapshot.
	std::vector<RunLoopTimer *> due;
	for (RunLoopTimer *timer : timers) {
		if (_in_mode(timer->mode, p_mode) && timer->fire_date <= now) {
			_retain(timer);
			due.push_back(timer);
		}
	}
	int fired = 0;
	for (RunLoopTimer *timer : due) {
		if (timer->valid) {
			if (timer->interval > 0) {
				// A repeating timer skips the firings it missed instead of firing in a burst.
				const double missed = std::floor((now - timer->fire_date) / timer->interval) + 1;
				timer->fire_date += missed * timer->interval;
			}
			if (timer->handler) {
				timer->handler(timer);
			}
			if (timer->interval <= 0) {
				CFRunLoopTimerInvalidate(timer);
			}
			fired++;
		}
		CFRelease(timer);
	}
	return fired;
}

bool RunLoop::_next_fire_date(RunLoopMode p_mode, double &r_date) const {
	bool found = false;
	for (const RunLoopTimer *timer : timers) {
		if (_in_mode(timer->mode, p_mode) && (!found || timer->fire_date < r_date)) {
			r_date = timer->fire_date;
			found = true;
		}
	}
	return found;
}

bool RunLoop::has_timers(RunLoopMode p_mode) const {
	double unused = 0;
	return _next_fire_date(p_mode, unused);
}

int RunLoop::run_in_mode(RunLoopMode p_mode, double p_seconds, bool p_return_after_source_handled) {
	const double deadline = CFAbsoluteTimeGetCurrent() + std::max(p_seconds, 0.0);
	for (;;) {
		if (stopped) {
			stopped = false;
			return kCFRunLoopRunStopped;
		}
		const int fired = _fire_due_timers(p_mode);
		if (fired > 0 && p_return_after_source_handled) {
			return kCFRunLoopRunHandledSource;
		}
		if (stopped) {
			stopped = false;
			return kCFRunLoopRunStopped;
		}
		if (p_seconds <= 0) {
			return kCFRunLoopRunTimedOut;
		}

		// About to wait: observers may run a frame and wake the loop or add timers.
		std::vector<RunLoopObserver *> waiting;
		for (RunLoopObserver *observer : observers) {
			if (_in_mode(observer->mode, p_mode) && (observer->activities & kCFRunLoopBeforeWaiting)) {
				_retain(observer);
				waiting.push_back(observer);
			}
		}
		for (RunLoopObserver *observer : waiting) {
			if (observer->loop == this && observer->handler) {
				observer->handler(observer, kCFRunLoopBeforeWaiting);
			}
			CFRelease(observer);
		}
		if (stopped) {
			continue;
		}

		double wake_at = deadline;
		const bool has_timer = _next_fire_date(p_mode, wake_at) && wake_at < deadline;
		if (!has_timer) {
			wake_at = deadline;
		}
		bool has_observer = false;
		for (const RunLoopObserver *observer : observers) {
			has_observer = has_observer || (_in_mode(observer->mode, p_mode) && (observer->activities & kCFRunLoopBeforeWaiting));
		}
		if (!has_timer && !has_observer && !woken) {
			// Nothing in this mode could ever end the wait.
			return kCFRunLoopRunFinished;
		}
		if (woken) {
			woken = false;
			if (CFAbsoluteTimeGetCurrent() >= deadline) {
				return kCFRunLoopRunTimedOut;
			}
			continue;
		}
		const double wait = wake_at - CFAbsoluteTimeGetCurrent();
		if (wait > 0) {
			timespec ts;
			ts.tv_sec = (time_t)wait;
			ts.tv_nsec = (long)((wait - (double)ts.tv_sec) * 1e9);
			nanosleep(&ts, nullptr);
		}
		if (CFAbsoluteTimeGetCurrent() >= deadline && !has_timer) {
			return kCFRunLoopRunTimedOut;
		}
	}
}

RunLoop::~RunLoop() {
	for (RunLoopTimer *timer : timers) {
		timer->valid = false;
		timer->loop = nullptr;
		CFRelease(timer);
	}
	for (RunLoopObserver *observer : observers) {
		observer->loop = nullptr;
		CFRelease(observer);
	}
}

} // namespace standin
