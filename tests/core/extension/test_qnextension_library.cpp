// Tests for a real native extension library: chosen from its ".qnextension" file for this host,
// opened, handed the interface, raised through the levels and lowered again, and the failures of
// a missing or refusing entry function and a missing library.
#include "tests/core/extension/extension_library_test_support.h"

namespace {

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
		{ "test_extension_entry", missing_library.c_str(), ERR_FILE_NOT_FOUND, "QNExtension dynamic library not found: 'res://test.qnextension'." },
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
}

} // namespace
