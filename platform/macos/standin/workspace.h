// Stand-in for the workspace: launching applications, opening URLs, packages, running applications.
#pragma once

#include "core/error/error_list.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace standin {

// Callers expect the URL opened in its default application; there is no desktop to hand it to.
inline Error workspace_open_url(const char *p_url) {
	(void)p_url;
	return ERR_UNAVAILABLE;
}

// Callers expect a Finder window with the item selected; there is none here.
inline Error workspace_select_file(const char *p_path) {
	(void)p_path;
	return ERR_UNAVAILABLE;
}

// Callers expect a new instance of the application bundle at p_path started with the arguments,
// its process id in r_pid. No bundle can be launched here.
inline Error workspace_launch_application(const char *p_path, const char *const *p_args, int p_arg_count, long long *r_pid) {
	(void)p_path;
	(void)p_args;
	(void)p_arg_count;
	(void)r_pid;
	return ERR_UNAVAILABLE;
}

// Callers expect whether p_path is a folder the user sees as one document (an application, a
// bundle, a framework): folders with those extensions count as packages here.
inline bool workspace_is_file_package(const char *p_path) {
	struct stat st;
	if (stat(p_path, &st) != 0 || !S_ISDIR(st.st_mode)) {
		return false;
	}
	std::string path = p_path;
	while (path.size() > 1 && path.back() == '/') {
		path.pop_back();
	}
	const size_t dot = path.rfind('.');
	const size_t slash = path.rfind('/');
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
		return false;
	}
	const std::string ext = path.substr(dot + 1);
	return ext == "app" || ext == "bundle" || ext == "framework" || ext == "plugin";
}

// Callers expect how many running applications carry the bundle identifier; none do here.
inline int running_applications_with_bundle_identifier(const char *p_identifier) {
	(void)p_identifier;
	return 0;
}

// Callers expect whether an application (as the workspace knows them) runs with that pid: set
// r_terminated and answer true when one is known. Plain processes are not applications here.
inline bool running_application_with_pid(long long p_pid, bool &r_terminated) {
	(void)p_pid;
	r_terminated = false;
	return false;
}

} // namespace standin
