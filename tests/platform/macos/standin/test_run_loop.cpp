// Tests for the run-loop stand-in: timers by mode, one-shot and repeating timers, observers.
#include "platform/macos/standin/run_loop.h"

#include "platform/macos/standin/mach_time.h"

#include <gtest/gtest.h>

namespace {

using namespace standin;

TEST(RunLoopStandIn, ZeroTimeOutFiresOnlyDueTimersOfTheMode) {
	int common = 0;
	int modal = 0;
	int later = 0;
	const double now = CFAbsoluteTimeGetCurrent();
	RunLoopTimer *t1 = CFRunLoopTimerCreateWithHandler(now - 1, 0, [&](RunLoopTimer *) { common++; });
	RunLoopTimer *t2 = CFRunLoopTimerCreateWithHandler(now - 1, 0, [&](RunLoopTimer *) { modal++; });
	RunLoopTimer *t3 = CFRunLoopTimerCreateWithHandler(now + 100, 0, [&](RunLoopTimer *) { later++; });
	CFRunLoopAddTimer(CFRunLoopGetCurrent(), t1, kCFRunLoopCommonModes);
	CFRunLoopAddTimer(CFRunLoopGetCurrent(), t2, NSModalPanelRunLoopMode);
	CFRunLoopAddTimer(CFRunLoopGetCurrent(), t3, kCFRunLoopDefaultMode);

	EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
	EXPECT_EQ(common, 1);
	EXPECT_EQ(modal, 0);
	EXPECT_EQ(later, 0);
	// A one-shot timer is invalid once fired.
	EXPECT_FALSE(CFRunLoopTimerIsValid(t1));

	CFRunLoopRunInMode(NSModalPanelRunLoopMode, 0, false);
	EXPECT_EQ(modal, 1);

	CFRunLoopTimerInvalidate(t3);
	CFRelease(t1);
	CFRelease(t2);
	CFRelease(t3);
	EXPECT_FALSE(CFRunLoopGetCurrent()->has_timers(kCFRunLoopDefaultMode));
}

TEST(RunLoopStandIn, RepeatingTimerRunsUntilItInvalidatesItself) {
	int fired = 0;
	RunLoopTimer *timer = CFRunLoopTimerCreateWithHandler(CFAbsoluteTimeGetCurrent() + 0.001, 0.001, [&](RunLoopTimer *p_timer) {
		if (++fired == 3) {
			CFRunLoopTimerInvalidate(p_timer);
		}
	});
	CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
	// Without anything left to wait for, the run ends on its own.
	EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10.0, false), kCFRunLoopRunFinished);
	EXPECT_EQ(fired, 3);
	CFRelease(timer);
}

TEST(RunLoopStandIn, ObserverRunsBeforeEachWaitUntilRemoved) {
	int passes = 0;
	RunLoopObserver *observer = CFRunLoopObserverCreateWithHandler(kCFRunLoopBeforeWaiting, true, [&](RunLoopObserver *p_observer, unsigned) {
		if (++passes == 5) {
			CFRunLoopRemoveObserver(CFRunLoopGetCurrent(), p_observer, kCFRunLoopCommonModes);
		} else {
			CFRunLoopWakeUp(CFRunLoopGetCurrent());
		}
	});
	CFRunLoopAddObserver(CFRunLoopGetCurrent(), observer, kCFRunLoopCommonModes);
	EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10.0, false), kCFRunLoopRunFinished);
	EXPECT_EQ(passes, 5);
	CFRelease(observer);
}

TEST(RunLoopStandIn, StopEndsTheRun) {
	RunLoopTimer *timer = CFRunLoopTimerCreateWithHandler(CFAbsoluteTimeGetCurrent(), 0, [](RunLoopTimer *) { CFRunLoopStop(CFRunLoopGetCurrent()); });
	CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
	EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10.0, false), kCFRunLoopRunStopped);
	CFRelease(timer);
}

} // namespace
