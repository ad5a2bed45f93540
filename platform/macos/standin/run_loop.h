// Stand-in for the per-thread run loop with its timers and observers.
//
// Each thread has one run loop. Running it in a mode fires the timers due in that mode; with a
// time-out above 0 it calls the before-waiting observers and then sleeps until the next timer,
// the time-out or a wake-up. A one-shot timer that keeps the frame pacing waiting:
//
//     RunLoopTimer *t = CFRunLoopTimerCreateWithHandler(CFAbsoluteTimeGetCurrent() + 0.01, 0, [](RunLoopTimer *) {});
//     CFRunLoopAddTimer(CFRunLoopGetCurrent(), t, kCFRunLoopCommonModes);
//     CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0, true); // Returns once t fired.
//     CFRelease(t);
#pragma once

#include <functional>
#include <vector>

namespace standin {

// The modes callers run and schedule in; common modes cover both others.
enum RunLoopMode {
	kCFRunLoopDefaultMode,
	NSModalPanelRunLoopMode,
	kCFRunLoopCommonModes,
};

// Results of CFRunLoopRunInMode, with the host's values.
enum RunLoopResult {
	kCFRunLoopRunFinished = 1,
	kCFRunLoopRunStopped = 2,
	kCFRunLoopRunTimedOut = 3,
	kCFRunLoopRunHandledSource = 4,
};

constexpr unsigned kCFRunLoopBeforeWaiting = 0x20;

class RunLoop;

// A reference-counted run-loop object: its creator holds one reference, a run loop one more
// while it is scheduled there.
struct RunLoopObject {
	int refs = 1;
	virtual ~RunLoopObject() {}
};

struct RunLoopTimer : RunLoopObject {
	double fire_date = 0;
	double interval = 0;
	bool valid = true;
	RunLoopMode mode = kCFRunLoopDefaultMode;
	RunLoop *loop = nullptr;
	std::function<void(RunLoopTimer *)> handler;
};

struct RunLoopObserver : RunLoopObject {
	unsigned activities = 0;
	bool repeats = true;
	RunLoopMode mode = kCFRunLoopDefaultMode;
	RunLoop *loop = nullptr;
	std::function<void(RunLoopObserver *, unsigned)> handler;
};

class RunLoop {
	friend void CFRunLoopAddTimer(RunLoop *, RunLoopTimer *, RunLoopMode);
	friend void CFRunLoopTimerInvalidate(RunLoopTimer *);
	friend void CFRunLoopAddObserver(RunLoop *, RunLoopObserver *, RunLoopMode);
	friend void CFRunLoopRemoveObserver(RunLoop *, RunLoopObserver *, RunLoopMode);

	std::vector<RunLoopTimer *> timers;
	std::vector<RunLoopObserver *> observers;
	bool woken = false;
	bool stopped = false;

	static bool _in_mode(RunLoopMode p_scheduled, RunLoopMode p_running) {
		return p_scheduled == kCFRunLoopCommonModes || p_scheduled == p_running;
	}
	// Fires every due timer of the mode once; returns how many fired.
	int _fire_due_timers(RunLoopMode p_mode);
	// The earliest fire date in the mode; false when no timer is scheduled there.
	bool _next_fire_date(RunLoopMode p_mode, double &r_date) const;

public:
	// Callers expect the timers and observers to stay scheduled until invalidated or removed.
	int run_in_mode(RunLoopMode p_mode, double p_seconds, bool p_return_after_source_handled);
	// Makes the next wait return at once.
	void wake_up() { woken = true; }
	// Makes the current (or next) run return kCFRunLoopRunStopped.
	void stop() { stopped = true; }
	// Whether a valid timer is scheduled in a mode the given mode runs.
	bool has_timers(RunLoopMode p_mode) const;

	~RunLoop();
};

// Callers expect the calling thread's run loop, made on first use and kept for the thread's life.
RunLoop *CFRunLoopGetCurrent();
// The main thread's run loop: the loop of the thread that first asked for it through this call.
RunLoop *CFRunLoopGetMain();

// Callers expect a timer that fires at p_fire_date (absolute time) and then every p_interval
// seconds, or once when p_interval is 0; it is not scheduled until added.
RunLoopTimer *CFRunLoopTimerCreateWithHandler(double p_fire_date, double p_interval, std::function<void(RunLoopTimer *)> p_handler);
void CFRunLoopAddTimer(RunLoop *p_loop, RunLoopTimer *p_timer, RunLoopMode p_mode);
// Unschedules the timer for good; it never fires again.
void CFRunLoopTimerInvalidate(RunLoopTimer *p_timer);
bool CFRunLoopTimerIsValid(const RunLoopTimer *p_timer);

// Callers expect the handler to run each time the loop is about to wait (kCFRunLoopBeforeWaiting).
RunLoopObserver *CFRunLoopObserverCreateWithHandler(unsigned p_activities, bool p_repeats, std::function<void(RunLoopObserver *, unsigned)> p_handler);
void CFRunLoopAddObserver(RunLoop *p_loop, RunLoopObserver *p_observer, RunLoopMode p_mode);
void CFRunLoopRemoveObserver(RunLoop *p_loop, RunLoopObserver *p_observer, RunLoopMode p_mode);

// Drops the caller's reference; the object is freed when no run loop holds it either.
void CFRelease(RunLoopObject *p_object);

// Runs the calling thread's loop; see RunLoop::run_in_mode.
int CFRunLoopRunInMode(RunLoopMode p_mode, double p_seconds, bool p_return_after_source_handled);
void CFRunLoopWakeUp(RunLoop *p_loop);
void CFRunLoopStop(RunLoop *p_loop);

} // namespace standin
