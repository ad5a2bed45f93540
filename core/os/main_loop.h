// MainLoop: the object that start-up drives once per frame, overridable by a script or extension
// class through "_initialize", "_physics_process", "_process" and "_finalize".
//
// Start-up calls, in this order:
//
//     main_loop->initialize();
//     while (running) {
//         for (each physics step) {
//             main_loop->iteration_prepare();
//             quit |= main_loop->physics_process(physics_delta);
//             main_loop->iteration_end();
//         }
//         quit |= main_loop->process(frame_delta);
//     }
//     main_loop->finalize();
#pragma once

#include "core/object/object.h"

class MainLoop : public Object {
	QNCLASS(MainLoop, Object);

	// An extension's implementation of each override, looked up on first use: null until then,
	// the absent marker when the extension has none. Unloading a reloadable extension resets them.
	void *_extension_initialize = nullptr;
	void *_extension_physics_process = nullptr;
	void *_extension_process = nullptr;
	void *_extension_finalize = nullptr;

	// Calls the override p_name: the script first, then the extension. True when one of them ran;
	// r_ret then holds its result (nil for the two without one).
	bool _call_override(const StringName &p_name, const MethodInfo &p_signature, void *&r_extension_cache, const Variant *p_delta, Variant &r_ret);

protected:
	static void _bind_methods();

public:
	// Delivered to the main loop by the platform layer, the translation server and the text server.
	enum {
		NOTIFICATION_OS_MEMORY_WARNING = 2009,
		NOTIFICATION_TRANSLATION_CHANGED = 2010,
		NOTIFICATION_WM_ABOUT = 2011,
		NOTIFICATION_CRASH = 2012,
		NOTIFICATION_OS_IME_UPDATE = 2013,
		NOTIFICATION_APPLICATION_RESUMED = 2014,
		NOTIFICATION_APPLICATION_PAUSED = 2015,
		NOTIFICATION_APPLICATION_FOCUS_IN = 2016,
		NOTIFICATION_APPLICATION_FOCUS_OUT = 2017,
		NOTIFICATION_TEXT_SERVER_CHANGED = 2018,
	};

	virtual void initialize();
	virtual void iteration_prepare();
	// True asks the program to quit.
	virtual bool physics_process(double p_time);
	virtual void iteration_end();
	// True asks the program to quit.
	virtual bool process(double p_time);
	// Runs the override, then detaches the script so its instance goes before the object.
	virtual void finalize();

	MainLoop() {}
	~MainLoop() override {}
};
