// Tests for dynamic libraries and text conversion through the host's conversion functions.
#include "drivers/unix/os_unix.h"

#include "tests/core/error/report_capture.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quarn_test::OSUnixTest;

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST_F(OSUnixTest, LibraryFoundBesideTheExecutableAndInLib) {
	struct Case {
		const char *name;
		const char *folder;
	};
	const Case cases[] = {
		{ "libquarn_test_dylib.so", "" },
		{ "libquarn_test_dylib_lib.so", "../lib" },
	};
	const String exe_dir = os->get_executable_path().get_base_dir();
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		void *handle = nullptr;
		String resolved;
		OS::QNExtensionData data;
		data.resolved_path_out = &resolved;
		ASSERT_EQ(os->open_dynamic_library(c.name, handle, &data), OK);
		ASSERT_NE(handle, nullptr);
		const String expected = String(c.folder).is_empty() ? exe_dir.path_join(c.name) : exe_dir.path_join(c.folder).path_join(c.name);
		EXPECT_EQ(str(resolved), str(expected));

		void *symbol = nullptr;
		ASSERT_EQ(os->get_dynamic_library_symbol_handle(handle, "quarn_test_answer", symbol), OK);
		EXPECT_EQ(((int (*)())symbol)(), 42);

		ReportCapture capture;
		EXPECT_EQ(os->get_dynamic_library_symbol_handle(handle, "no_such_symbol", symbol, true), ERR_CANT_RESOLVE);
		capture.expect_none();
		EXPECT_EQ(os->get_dynamic_library_symbol_handle(handle, "no_such_symbol", symbol), ERR_CANT_RESOLVE);
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, "Condition \"!p_optional\" is true. Returning: ERR_CANT_RESOLVE");
		EXPECT_EQ(capture.reports[0].message.rfind("Can't resolve symbol no_such_symbol. Error: ", 0), 0u);
		capture.take();
		EXPECT_EQ(os->close_dynamic_library(handle), OK);
	}
}

TEST_F(OSUnixTest, MissingLibraryIsNotFound) {
	ReportCapture capture;
	void *handle = nullptr;
	EXPECT_EQ(os->open_dynamic_library("libquarn_nowhere.so", handle), ERR_FILE_NOT_FOUND);
	capture.expect_one("open_dynamic_library", "drivers/unix/os_unix_library.cpp", "Condition \"!FileAccess::exists(path)\" is true. Returning: ERR_FILE_NOT_FOUND", "");
}

TEST_F(OSUnixTest, Latin1ConversionsBothWays) {
	const Vector<uint8_t> abc = os->string_to_multibyte("ISO-8859-1", "abc");
	ASSERT_EQ(abc.size(), 4);
	EXPECT_EQ(abc[0], 'a');
	EXPECT_EQ(abc[2], 'c');
	EXPECT_EQ(abc[3], 0);

	// Every accented letter needs two bytes of UTF-8 for its one byte of Latin-1: the buffer grows.
	Vector<uint8_t> accented;
	for (uint8_t b : { 0xE9, 0xE8, 0xEA, 0xEB }) {
		accented.push_back(b);
	}
	EXPECT_EQ(str(os->multibyte_to_string("ISO-8859-1", accented)), "éèêë");

	const Vector<uint8_t> back = os->string_to_multibyte("ISO-8859-1", String::utf8("façade"));
	ASSERT_EQ(back.size(), 7);
	EXPECT_EQ(back[2], 0xE7);
}

TEST_F(OSUnixTest, ConversionErrorsAreReported) {
	ReportCapture capture;
	EXPECT_TRUE(os->multibyte_to_string("NO-SUCH-ENCODING", Vector<uint8_t>()).is_empty());
	capture.expect_one("multibyte_to_string", "drivers/unix/os_unix_library.cpp", "Condition \"ctx == (qn_iconv_t)(-1)\" is true. Returning: String()", "Conversion failed: Unknown encoding");
	EXPECT_TRUE(os->string_to_multibyte("NO-SUCH-ENCODING", "abc").is_empty());
	capture.expect_one("string_to_multibyte", "drivers/unix/os_unix_library.cpp", "Condition \"ctx == (qn_iconv_t)(-1)\" is true. Returning: PackedByteArray()", "Conversion failed: Unknown encoding");

	// A character Latin-1 cannot hold is a conversion error.
	EXPECT_TRUE(os->string_to_multibyte("ISO-8859-1", String::utf8("日本")).is_empty());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Method/function failed. Returning: PackedByteArray()");
	EXPECT_EQ(capture.reports[0].message.rfind("Conversion failed: ", 0), 0u);
}

} // namespace
