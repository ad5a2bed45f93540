// Tests for a real native extension library: chosen from its ".qnextension" file for this host,
// opened, handed the interface, raised through the levels and lowered again, and the failures of
// a missing or refusing entry function and a missing library.
#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/extension/qnextension_library_loader.h"
#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/io/file_access_test_access.h"
#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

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

	String write_config(const std::string &p_entry, const std::string &p_library = QUARN_TEST_EXTENSION_PATH) {
		std::ofstream out(folder.file("test.qnextension"));
		out << "[configuration]\nentry_symbol=\"" << p_entry << "\"\ncompatibility_minimum=\"4.1\"\n"
			<< "[libraries]\nmacos=\"/nowhere/generic.so\"\nmacos.x86_64=\"" << p_library << "\"\n";
		return "res://test.qnextension";
	}

	Ref<QNExtensionLibraryLoader> loader() {
		Ref<QNExtensionLibraryLoader> l;
		l.instantiate();
		return l;
	}
};

TEST_F(ExtensionLibraryTest, OpensAndWalksTheLevels) {
	Ref<QNExtension> extension;
	extension.instantiate();
	ASSERT_EQ(extension->open_library(write_config("test_extension_entry"), loader()), OK);
	EXPECT_TRUE(extension->is_library_open());
	for (int level = 0; level < 4; level++) {
		extension->initialize_library(QNExtension::InitializationLevel(level));
	}
	for (int level = 3; level >= 0; level--) {
		extension->deinitialize_library(QNExtension::InitializationLevel(level));
	}
	EXPECT_EQ(log(), "entry040603 init0 init1 init2 init3 deinit3 deinit2 deinit1 deinit0 ");
	extension->close_library();
	EXPECT_FALSE(extension->is_library_open());
}

TEST_F(ExtensionLibraryTest, EntryFailures) {
	struct Case {
		const char *entry;
		const char *library;
		Error expected;
		const char *message;
	};
	const std::string missing_library = folder.file("missing.so");
	const Case cases[] = {
		{ "no_such_entry", QUARN_TEST_EXTENSION_PATH, ERR_CANT_RESOLVE, "QNExtension entry point 'no_such_entry' not found in library " QUARN_TEST_EXTENSION_PATH "." },
		{ "test_extension_refusing_entry", QUARN_TEST_EXTENSION_PATH, FAILED, "QNExtension initialization function 'test_extension_refusing_entry' returned an error." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.entry);
		Ref<QNExtension> extension;
		extension.instantiate();
		ReportCapture capture;
		EXPECT_EQ(extension->open_library(write_config(c.entry, c.library), loader()), c.expected);
		EXPECT_FALSE(extension->is_library_open());
		bool found = false;
		for (const std::string &text : capture.texts()) {
			found = found || text == c.message;
		}
		EXPECT_TRUE(found) << c.message;
	}

	Ref<QNExtension> extension;
	extension.instantiate();
	ReportCapture capture;
	EXPECT_EQ(extension->open_library(write_config("test_extension_entry", missing_library), loader()), ERR_FILE_NOT_FOUND);
	bool found = false;
	for (const std::string &text : capture.texts()) {
		found = found || text == "QNExtension dynamic library not found: 'res://test.qnextension'.";
	}
	EXPECT_TRUE(found);
}

} // namespace
