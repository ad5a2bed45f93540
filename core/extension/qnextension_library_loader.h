// QNExtensionLibraryLoader: reads a ".qnextension" configuration file, chooses the library that
// fits this host by feature tags and opens it through the OS layer.
//
// The configuration names the entry function, the supported engine versions and one library per
// combination of feature tags:
//
//     [configuration]
//     entry_symbol="demo_init"
//     compatibility_minimum="4.1"
//
//     [libraries]
//     macos.x86_64="bin/libdemo.so"
//
// Native code is trusted by design: the paths a configuration names are taken as given.
#pragma once

#include "core/extension/qnextension.h"
#include "core/io/config_file.h"
#include "core/variant/callable.h"

class QNExtensionLibraryLoader : public QNExtensionLoader {
	QNCLASS(QNExtensionLibraryLoader, QNExtensionLoader);

public:
	// One native library that goes with an extension.
	struct SharedObject {
		String path;
		Vector<String> tags;
		String target;
	};

	// Answers whether the host (or an export target) has a feature tag.
	typedef bool (*FeatureTest)(const String &p_tag, void *p_userdata);

private:
	String resource_path;
	void *library_handle = nullptr;
	String library_path;
	String entry_symbol;
	bool reloadable = false;
	Vector<SharedObject> dependencies;
	HashMap<String, String> icon_paths;
	uint64_t resource_modified_time = 0;
	uint64_t library_modified_time = 0;

public:
	Error open_library(const String &p_path) override;
	Error initialize(QNExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<QNExtension> &p_extension, QNExtensionInitialization *r_initialization) override;
	void close_library() override;
	bool is_library_open() const override { return library_handle != nullptr; }
	bool has_library_changed() const override;
	bool library_exists() const override;

	Error parse_qnextension_file(const String &p_path);
	// The required keys and the engine version bounds of a loaded configuration.
	static Error check_configuration(const String &p_path, const Ref<ConfigFile> &p_config);

	String get_library_path() const { return library_path; }
	String get_entry_symbol() const { return entry_symbol; }
	bool is_reloadable() const { return reloadable; }
	const Vector<SharedObject> &get_dependencies() const { return dependencies; }
	const HashMap<String, String> &get_icon_paths() const { return icon_paths; }

	// The host's own test: OS::has_feature.
	static bool host_has_feature(const String &p_tag, void *p_userdata);
	static String find_extension_library(const String &p_path, const Ref<ConfigFile> &p_config, FeatureTest p_has_feature, void *p_userdata = nullptr, Vector<String> *r_tags = nullptr);
	static Vector<SharedObject> find_extension_dependencies(const String &p_path, const Ref<ConfigFile> &p_config, FeatureTest p_has_feature, void *p_userdata = nullptr);
};
