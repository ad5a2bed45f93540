// Stand-in for the process information and main-bundle queries, and the process type switch.
#pragma once

#include <cstdio>
#include <cstring>
#include <sys/utsname.h>

namespace standin {

struct NSOperatingSystemVersion {
	long majorVersion = 0;
	long minorVersion = 0;
	long patchVersion = 0;
};

// Callers expect the running system's version numbers; here the kernel release ("6.1.0-18-amd64"
// gives 6.1.0), all zero when it cannot be read.
inline NSOperatingSystemVersion processinfo_operating_system_version() {
	NSOperatingSystemVersion version;
	struct utsname info;
	if (uname(&info) == 0) {
		sscanf(info.release, "%ld.%ld.%ld", &version.majorVersion, &version.minorVersion, &version.patchVersion);
	}
	return version;
}

// Callers expect the main bundle's identifier, or null when the program runs outside a bundle.
// Programs here never run from a bundle.
inline const char *main_bundle_identifier() {
	return nullptr;
}

// Callers expect the main bundle's resource folder, or null without a main bundle.
inline const char *main_bundle_resource_path() {
	return nullptr;
}

// Callers expect the main bundle's folder and its information dictionary entries ("CFBundleName",
// "CFBundleIconFile", "CFBundleIconName"), or null when absent: there is no bundle.
inline const char *main_bundle_path() {
	return nullptr;
}
inline const char *main_bundle_info(const char *p_key) {
	(void)p_key;
	return nullptr;
}

// Callers expect the executable inside the bundle at p_path, or null when p_path is no bundle.
// No folder is a loadable bundle here.
inline const char *bundle_executable_path(const char *p_path) {
	(void)p_path;
	return nullptr;
}

// Callers expect the current process to lose its Dock icon and menu bar; there are none here.
inline void transform_to_background_application() {}

} // namespace standin
