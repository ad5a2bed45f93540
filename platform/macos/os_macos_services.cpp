// The OS services the system answers: identity, user folders, sandbox permissions, opening
// documents, the Trash, the login shell's environment, alerts and root certificates.
#include "platform/macos/os_macos.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/string/vformat.h"
#include "core/version.h"
#include "platform/macos/standin/alert.h"
#include "platform/macos/standin/file_manager.h"
#include "platform/macos/standin/preferred_languages.h"
#include "platform/macos/standin/process_info.h"
#include "platform/macos/standin/search_paths.h"
#include "platform/macos/standin/security.h"
#include "platform/macos/standin/serial_number.h"
#include "platform/macos/standin/sysctl.h"
#include "platform/macos/standin/workspace.h"

#include <cstring>

String OS_MacOS::get_model_name() const {
	char buffer[256];
	size_t buffer_len = 256;
	if (standin::sysctlbyname("hw.model", &buffer, &buffer_len, nullptr, 0) == 0 && buffer_len != 0) {
		return String::utf8(buffer, (int)buffer_len);
	}
	return OS_Unix::get_model_name();
}

String OS_MacOS::get_processor_name() const {
	char buffer[256];
	size_t buffer_len = 256;
	if (standin::sysctlbyname("machdep.cpu.brand_string", &buffer, &buffer_len, nullptr, 0) == 0) {
		// The reported length counts the terminator.
		return String::utf8(buffer, (int)strnlen(buffer, buffer_len));
	}
	ERR_FAIL_V_MSG("", "Couldn't get the CPU model name. Returning an empty string.");
}

String OS_MacOS::get_version() const {
	const standin::NSOperatingSystemVersion ver = standin::processinfo_operating_system_version();
	return vformat("%d.%d.%d", (int64_t)ver.majorVersion, (int64_t)ver.minorVersion, (int64_t)ver.patchVersion);
}

String OS_MacOS::get_version_alias() const {
	const standin::NSOperatingSystemVersion ver = standin::processinfo_operating_system_version();
	String name;
	if (ver.majorVersion == 26) {
		name = "Tahoe";
	} else if (ver.majorVersion == 15) {
		name = "Sequoia";
	} else if (ver.majorVersion == 14) {
		name = "Sonoma";
	} else if (ver.majorVersion == 13) {
		name = "Ventura";
	} else if (ver.majorVersion == 12) {
		name = "Monterey";
	} else if (ver.majorVersion == 11 || (ver.majorVersion == 10 && ver.minorVersion == 16)) {
		name = "Big Sur";
	} else if (ver.majorVersion == 10 && ver.minorVersion == 15) {
		name = "Catalina";
	} else if (ver.majorVersion == 10 && ver.minorVersion == 14) {
		name = "Mojave";
	} else if (ver.majorVersion == 10 && ver.minorVersion == 13) {
		name = "High Sierra";
	} else {
		name = "Unknown";
	}
	return vformat("%s (%s)", name, get_version());
}

String OS_MacOS::get_locale() const {
	const std::vector<std::string> languages = standin::preferred_languages();
	return String::utf8(languages[0].c_str()).replace("-", "_");
}

String OS_MacOS::get_unique_id() const {
	static String serial_number;
	if (serial_number.is_empty()) {
		serial_number = String::utf8(standin::platform_serial_number().c_str());
	}
	return serial_number;
}

String OS_MacOS::get_config_path() const {
	if (has_environment("HOME")) {
		return get_environment("HOME").path_join("Library/Application Support");
	}
	return ".";
}

String OS_MacOS::get_data_path() const {
	return get_config_path();
}

String OS_MacOS::get_cache_path() const {
	if (has_environment("HOME")) {
		return get_environment("HOME").path_join("Library/Caches");
	}
	return get_config_path();
}

String OS_MacOS::get_temp_path() const {
	static String ret;
	if (ret.is_empty()) {
		String path = String::utf8(standin::temporary_directory().c_str());
		if (path.begins_with("file://")) {
			path = path.substr(7);
		}
		ret = path;
	}
	return ret;
}

String OS_MacOS::get_bundle_resource_dir() const {
	const char *path = standin::main_bundle_resource_path();
	return path ? String::utf8(path) : String();
}

String OS_MacOS::get_bundle_icon_path() const {
	const char *icon = standin::main_bundle_info("CFBundleIconFile");
	return icon ? String::utf8(icon) : String();
}

String OS_MacOS::get_bundle_icon_name() const {
	const char *icon = standin::main_bundle_info("CFBundleIconName");
	return icon ? String::utf8(icon) : String();
}

String OS_MacOS::get_quarn_dir_name() const {
	// The product word with a capital: the folder name the system's own applications would use.
	const String word = QUARN_VERSION_SHORT_NAME;
	return word.left(1).to_upper() + word.substr(1);
}

String OS_MacOS::get_system_dir(SystemDir p_dir, bool p_shared_storage) const {
	(void)p_shared_storage;
	standin::NSSearchPathDirectory id;
	switch (p_dir) {
		case SYSTEM_DIR_DESKTOP:
			id = standin::NSDesktopDirectory;
			break;
		case SYSTEM_DIR_DOCUMENTS:
			id = standin::NSDocumentDirectory;
			break;
		case SYSTEM_DIR_DOWNLOADS:
			id = standin::NSDownloadsDirectory;
			break;
		case SYSTEM_DIR_MOVIES:
			id = standin::NSMoviesDirectory;
			break;
		case SYSTEM_DIR_MUSIC:
			id = standin::NSMusicDirectory;
			break;
		case SYSTEM_DIR_PICTURES:
			id = standin::NSPicturesDirectory;
			break;
		default:
			return String();
	}
	return String::utf8(standin::search_path_for_directory(id).c_str());
}

bool OS_MacOS::is_sandboxed() const {
	return has_environment("APP_SANDBOX_CONTAINER_ID");
}

bool OS_MacOS::request_permission(const String &p_name) {
	if (p_name != "macos.permission.RECORD_SCREEN") {
		return false;
	}
	// provisional: screen capture access is asked of the system once the display server exists;
	// a system without a window server has nothing to record.
	return false;
}

Vector<String> OS_MacOS::get_granted_permissions() const {
	// provisional: screen capture and, when sandboxed, the resolved bookmarks are listed here once
	// the display server and the user-defaults store exist.
	return Vector<String>();
}

void OS_MacOS::revoke_granted_permissions() {
	// provisional: a sandboxed process forgets its bookmarks here once the user-defaults store
	// exists; no process is sandboxed here.
}

// A path made into a file URL: "file://" in front when missing, percent-encoded as a URL fragment.
static String _file_url(const String &p_path) {
	String url = p_path.begins_with("file://") ? p_path : "file://" + p_path;
	// Characters a URL fragment may hold unescaped.
	static const char *const allowed = "!$&'()*+,-./:;=?@_~";
	const CharString utf8 = url.utf8();
	String out;
	for (int i = 0; i < utf8.length(); i++) {
		const unsigned char c = (unsigned char)utf8[i];
		if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || strchr(allowed, c)) {
			out += (char32_t)c;
		} else {
			out += vformat("%%%02X", (int64_t)c);
		}
	}
	return out;
}

Error OS_MacOS::shell_open(const String &p_uri) {
	// A text with a scheme other than "file" opens as given; anything else is a file reference.
	const int colon = p_uri.find("://");
	const String scheme = colon > 0 ? p_uri.substr(0, colon) : String();
	const String url = (scheme.is_empty() || scheme == "file") ? _file_url(p_uri) : p_uri;
	standin::workspace_open_url(url.utf8().get_data());
	return OK;
}

Error OS_MacOS::shell_show_in_file_manager(String p_path, bool p_open_folder) {
	const bool open_folder = p_open_folder && DirAccess::dir_exists_absolute(p_path);
	const String url = _file_url(p_path);
	if (open_folder) {
		standin::workspace_open_url(url.utf8().get_data());
	} else {
		standin::workspace_select_file(url.utf8().get_data());
	}
	return OK;
}

Error OS_MacOS::move_to_trash(const String &p_path) {
	std::string error;
	if (standin::trash_item(p_path.utf8().get_data(), error) != OK) {
		ERR_PRINT("trashItemAtURL error: " + String::utf8(error.c_str()));
		return FAILED;
	}
	return OK;
}

void OS_MacOS::load_shell_environment() const {
	static bool shell_env_loaded = false;
	if (shell_env_loaded) {
		return;
	}
	shell_env_loaded = true;

	if (has_environment("TERM") || has_environment("__QUARN_SHELL_ENV_SET")) {
		return; // Started from a terminal, or a parent already imported it.
	}

	String pipe;
	List<String> args;
	args.push_back("-c");
	args.push_back(". /etc/zshrc;. /etc/zprofile;. ~/.zshenv;. ~/.zshrc;. ~/.zprofile;env");
	const Error err = const_cast<OS_MacOS *>(this)->execute("zsh", args, &pipe, nullptr, false, nullptr, false);
	if (err == OK) {
		static const char *const skipped[] = { "SHELL", "USER", "COMMAND_MODE", "TMPDIR", "TERM_SESSION_ID", "PWD", "OLDPWD", "SHLVL", "HOME", "DISPLAY", "LOGNAME", "TERM", "COLORTERM", "_" };
		const Vector<String> env_vars = pipe.split("\n");
		for (const String &line : env_vars) {
			const Vector<String> kv = line.split("=");
			if (kv.size() != 2) {
				continue; // Values holding "=" are not imported.
			}
			const String &name = kv[0];
			bool skip = name.begins_with("__CF") || name.begins_with("XPC_") || name.begins_with("__QUARN");
			for (const char *s : skipped) {
				skip = skip || name == s;
			}
			if (!skip) {
				set_environment(name, kv[1]);
			}
		}
	}
	set_environment("__QUARN_SHELL_ENV_SET", "1");
}

void OS_MacOS::alert(const String &p_alert, const String &p_title) {
	standin::alert_run_modal(p_title.utf8().get_data(), p_alert.utf8().get_data());
}

String OS_MacOS::get_system_ca_certificates() {
	std::vector<std::vector<uint8_t>> certificates;
	const int ret = standin::copy_anchor_certificates(certificates);
	ERR_FAIL_COND_V(ret != 0, "");

	String certs;
	// The work buffer only grows: base64 needs four bytes for every three, so three times the
	// DER length always fits.
	Vector<uint8_t> pba;
	for (const std::vector<uint8_t> &der : certificates) {
		const int64_t needed = (int64_t)der.size() * 3;
		if (pba.size() < needed) {
			pba.resize(needed);
		}
		size_t b64len = 0;
		const Error err = CryptoCore::b64_encode(pba.ptrw(), (size_t)pba.size(), &b64len, der.data(), der.size());
		ERR_CONTINUE(err != OK);
		// One PEM block, the base64 text on a single line.
		certs += "-----BEGIN CERTIFICATE-----\n";
		certs += String::latin1(Span<char>((const char *)pba.ptr(), b64len));
		certs += "\n-----END CERTIFICATE-----\n";
	}
	return certs;
}
