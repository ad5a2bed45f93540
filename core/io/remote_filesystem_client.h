// Mirrors a project's files from the editor's file server before the runtime starts from them.
#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"

// provisional: the client has no transport yet, so every synchronisation is unavailable and the
// project path is left as given.
class RemoteFilesystemClient {
public:
	// Brings the mirror under r_project_path up to date; on success r_project_path becomes the
	// mirror's project root.
	Error synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_project_path) {
		(void)p_host;
		(void)p_port;
		(void)p_password;
		(void)r_project_path;
		return ERR_UNAVAILABLE;
	}

	virtual ~RemoteFilesystemClient() {}
};
