// Stand-in for the per-user folder lookups and the temporary folder.
#pragma once

#include <cstdlib>
#include <string>

namespace standin {

// The search-path directories callers ask for, with the host's values.
enum NSSearchPathDirectory {
	NSApplicationSupportDirectory = 14,
	NSCachesDirectory = 13,
	NSDesktopDirectory = 12,
	NSDocumentDirectory = 9,
	NSDownloadsDirectory = 15,
	NSMoviesDirectory = 17,
	NSMusicDirectory = 18,
	NSPicturesDirectory = 19,
};

// Callers expect the first user-domain folder for p_dir with "~" expanded, or "" when the user
// has none. The folders sit under $HOME the way the host lays them out.
inline std::string search_path_for_directory(NSSearchPathDirectory p_dir) {
	const char *home = getenv("HOME");
	if (!home) {
		return std::string();
	}
	const char *sub = nullptr;
	switch (p_dir) {
		case NSApplicationSupportDirectory:
			sub = "Library/Application Support";
			break;
		case NSCachesDirectory:
			sub = "Library/Caches";
			break;
		case NSDesktopDirectory:
			sub = "Desktop";
			break;
		case NSDocumentDirectory:
			sub = "Documents";
			break;
		case NSDownloadsDirectory:
			sub = "Downloads";
			break;
		case NSMoviesDirectory:
			sub = "Movies";
			break;
		case NSMusicDirectory:
			sub = "Music";
			break;
		case NSPicturesDirectory:
			sub = "Pictures";
			break;
	}
	if (!sub) {
		return std::string();
	}
	std::string path = home;
	if (path.empty() || path.back() != '/') {
		path += '/';
	}
	return path + sub;
}

// Callers expect the user's temporary folder with a trailing "/".
inline std::string temporary_directory() {
	return "/tmp/";
}

} // namespace standin
