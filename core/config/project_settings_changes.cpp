// ProjectSettings change tracking: the set of changed names and the deferred "settings_changed".
#include "core/config/project_settings.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"

void ProjectSettings::_queue_changed(const StringName &p_name) {
	MutexLock lock(mutex);
	changed_settings.insert(p_name);
	// Early in start-up there is no queue, or one that nothing has used yet and that nobody may be
	// flushing: the names wait, and a later change schedules the emission that reports them.
	const CallQueue *queue = MessageQueue::get_singleton();
	if (!queue || queue->get_max_buffer_usage() == 0 || change_pending) {
		return;
	}
	change_pending = true;
	callable_mp(this, &ProjectSettings::_emit_changed).call_deferredp(nullptr, 0);
}

void ProjectSettings::_emit_changed() {
	// The batch leaves the shared set before the signal runs: a handler that changes a setting
	// starts the next batch, which the emission it schedules reports, instead of having its name
	// cleared together with this one.
	HashSet<StringName> batch;
	const HashSet<StringName> *outer_batch = nullptr;
	{
		MutexLock lock(mutex);
		if (!change_pending) {
			return;
		}
		change_pending = false;
		batch = std::move(changed_settings);
		changed_settings.clear();
		outer_batch = emitting_settings;
		emitting_settings = &batch;
	}

	// Without the lock: handlers run here and may read or change settings from other threads.
	emit_signalp(settings_changed_name, nullptr, 0);

	MutexLock lock(mutex);
	emitting_settings = outer_batch;
}

PackedStringArray ProjectSettings::get_changed_settings() const {
	MutexLock lock(mutex);
	PackedStringArray names;
	if (emitting_settings) {
		for (const StringName &name : *emitting_settings) {
			names.push_back(name);
		}
	}
	for (const StringName &name : changed_settings) {
		if (!emitting_settings || !emitting_settings->has(name)) {
			names.push_back(name);
		}
	}
	return names;
}

bool ProjectSettings::check_changed_settings_in_group(const String &p_prefix) const {
	MutexLock lock(mutex);
	if (emitting_settings) {
		for (const StringName &name : *emitting_settings) {
			if (String(name).begins_with(p_prefix)) {
				return true;
			}
		}
	}
	for (const StringName &name : changed_settings) {
		if (String(name).begins_with(p_prefix)) {
			return true;
		}
	}
	return false;
}
