// RemoteDebuggerPeer: the shared part of every debugger transport.
#include "core/debugger/remote_debugger_peer.h"

#include "core/config/project_settings.h"

RemoteDebuggerPeer::RemoteDebuggerPeer() {
	// The project's limit replaces the built-in one. A setting that was never declared (a process
	// that skipped start-up) keeps the built-in limit rather than a nil read as zero, which would
	// refuse every message.
	ProjectSettings *settings = ProjectSettings::get_singleton();
	const String name = "network/limits/debugger/max_queued_messages";
	if (settings && settings->has_setting(name)) {
		max_queued_messages = (int32_t)settings->get_setting_with_override(name);
	}
}
