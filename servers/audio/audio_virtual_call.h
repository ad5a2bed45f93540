// The shared path of the audio base classes' script-overridable methods: the attached script
// answers first; a required method that nobody provides is reported once per run.
#pragma once

#include "core/object/object.h"

#include <atomic>

// Calls p_method on p_object's script instance. False when there is no script or the script
// lacks the method; r_ret then holds nothing.
bool audio_call_override(const Object *p_object, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret);

// "Required virtual method <class>::<method> must be overridden before calling.", once per flag
// for the life of the program, whatever the number of objects and calls.
void audio_report_required_once(std::atomic<bool> &r_reported, const Object *p_object, const char *p_method, const char *p_function, const char *p_file, int p_line);
