// Test support for extension tests that load the real test library: a host that answers as macOS,
// file access on a temporary project folder, the interface table and the library itself held open
// so its exported counters can be read.
#pragma once

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/extension/qnextension_library_loader.h"
#include "core/object/class_db.h"
#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/io/file_access_test_access.h"
#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

// The engine's own platform: named macOS, with its feature tag.
class MacUnixOS : public quarn_test::UnixTestOS {
public:
	String get_name() const override { return "macOS"; }
	bool _check_internal_feature_support(const String &p_feature) override { return p_feature == "macos"; }
};

class ExtensionLibraryTest : public VariantRegistryTest {
protected:
	FileAccessTestAccess::Saved saved_files;
	DirAccessTestAccess::Saved saved_dirs;
	MacUnixOS *os = nullptr;
	Engine *engine = nullptr;
	ProjectSettings *settings = nullptr;
	quarn_test::TempFolder folder;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		// Extension classes derive from Object, which must be creatable by name. The class table
		// starts afresh before any object of this test exists.
		ClassDB::cleanup();
		ClassDB::register_class<Object>();
		saved_files = FileAccessTestAccess::save();
		saved_dirs = DirAccessTestAccess::save();
		os = memnew(MacUnixOS);
		engine = memnew(Engine);
		for (int i = 0; i < FileAccess::ACCESS_PIPE; i++) {
			FileAccess::make_default<FileAccessUnix>(FileAccess::AccessType(i));
		}
		for (int i = 0; i < DirAccess::ACCESS_MAX; i++) {
			DirAccess::make_default<DirAccessUnix>(DirAccess::AccessType(i));
		}
		settings = memnew(ProjectSettings);
		ProjectSettingsTestAccess::set_resource_path(settings, String::utf8(folder.get().c_str()));
		QNExtension::initialize_qnextensions();
		ASSERT_EQ(os->open_dynamic_library(QUARN_TEST_EXTENSION_PATH, handle), OK);
		call_library<void (*)()>("test_extension_clear_log")();
	}
	void TearDown() override {
		if (handle) {
			os->close_dynamic_library(handle);
		}
		QNExtension::finalize_qnextensions();
		memdelete(settings);
		memdelete(engine);
		memdelete(os);
		FileAccessTestAccess::restore(saved_files);
		DirAccessTestAccess::restore(saved_dirs);
		VariantRegistryTest::TearDown();
	}

	// The test's own hold on the library: the same loaded copy the engine opens, kept loaded
	// while the test reads it.
	void *handle = nullptr;

	template <typename F>
	F call_library(const char *p_symbol) {
		void *symbol = nullptr;
		EXPECT_EQ(os->get_dynamic_library_symbol_handle(handle, p_symbol, symbol), OK);
		return reinterpret_cast<F>(symbol);
	}

	std::string log() { return call_library<const char *(*)()>("test_extension_log")(); }

	// Writes a configuration naming the test library (or p_library) for this host; the answer is
	// its resource path.
	String write_config(const std::string &p_entry, const std::string &p_library = QUARN_TEST_EXTENSION_PATH, const std::string &p_name = "test.qnextension") {
		std::ofstream out(folder.file(p_name));
		out << "[configuration]\nentry_symbol=\"" << p_entry << "\"\ncompatibility_minimum=\"4.1\"\n"
		    << "[libraries]\nmacos=\"/nowhere/generic.so\"\nmacos.x86_64=\"" << p_library << "\"\n";
		return String::utf8(("res://" + p_name).c_str());
	}

	Ref<QNExtensionLibraryLoader> loader() {
		Ref<QNExtensionLibraryLoader> l;
		l.instantiate();
		return l;
	}
};
