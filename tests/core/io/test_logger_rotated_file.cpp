// Tests for RotatedFileLogger: escape stripping, whole long pieces, rotation into stamped backups and clearing old ones.
#include "core/io/logger.h"

#include "core/core_globals.h"
#include "core/object/object.h"

#include "tests/core/string/string_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

String code_point(char32_t p_char) {
	String s;
	s += p_char;
	return s;
}

// An OS whose local time the test sets, so backup names are known in advance.
class ClockOS : public quarn_test::FolderOS {
public:
	DateTime now;
	DateTime get_datetime(bool) const override { return now; }
};

class RotatedFileLoggerTest : public quarn_test::UnixFileSystemTest {
protected:
	ClockOS *clock = nullptr;
	std::string logs;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		// The fixture's OS is replaced by one with a clock: only one OS may exist at a time.
		const String user_dir = os->user_data_dir;
		const String temp_dir = os->temp_path;
		memdelete(os);
		clock = memnew(ClockOS);
		clock->user_data_dir = user_dir;
		clock->temp_path = temp_dir;
		clock->now.year = 2025;
		clock->now.month = 2;
		clock->now.day = 3;
		clock->now.hour = 4;
		clock->now.minute = 5;
		clock->now.second = 6;
		os = clock;
		logs = user + "/logs";
	}

	// The names in the log folder, sorted.
	std::vector<std::string> log_files() const {
		std::vector<std::string> names;
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(logs)) {
			names.push_back(entry.path().filename().string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}
};

TEST(RotatedFileLoggerEscapes, OnlyCompleteSequencesAreRemoved) {
	const String esc = code_point(0x1B);
	struct Case {
		String text;
		String expected;
	};
	const Case cases[] = {
		{ esc + "[1mBold" + esc + "[0m", "Bold" },
		{ esc + "[38;5;208mOrange" + esc + "[0m done", "Orange done" },
		{ "[1m a lone bracket [stays]", "[1m a lone bracket [stays]" },
		{ esc + "[12", esc + "[12" }, // Cut off before its letter.
		{ esc + "[1;2;+m", esc + "[1;2;+m" }, // Not digits and semicolons only.
		{ esc + "]0;title", esc + "]0;title" },
		{ esc + esc + "[Kx", esc + "x" },
		{ "plain", "plain" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(U8(c.text));
		EXPECT_EQ(RotatedFileLogger::strip_escapes(c.text), c.expected);
	}
}

TEST_F(RotatedFileLoggerTest, PiecesReachTheFileWithoutEscapes) {
	const uint32_t objects_before = ObjectDB::get_object_count();
	RotatedFileLogger *logger = memnew(RotatedFileLogger("user://logs/./game.log", 1));
	EXPECT_EQ(ObjectDB::get_object_count(), objects_before) << "the log file lives outside the object database";
	logger->logf("\x1b[1mStarting\x1b[0m [%s]\n", "level 1");
	logger->logf_error("ERROR: \x1b[38;5;208m%d\x1b[0m\n", 42);
	const std::string long_piece(600, 'x');
	logger->logf("%s\n", long_piece.c_str());
	EXPECT_EQ(read_file(logs + "/game.log"), "Starting [level 1]\nERROR: 42\n" + long_piece + "\n");

	const bool saved = CoreGlobals::print_line_enabled;
	CoreGlobals::print_line_enabled = false;
	logger->logf("hidden\n");
	logger->logf_error("shown\n");
	CoreGlobals::print_line_enabled = saved;
	memdelete(logger);
	EXPECT_EQ(read_file(logs + "/game.log"), "Starting [level 1]\nERROR: 42\n" + long_piece + "\nshown\n");
}

TEST_F(RotatedFileLoggerTest, StartingKeepsTheNewestBackups) {
	write_file(logs + "/quarn.log", "previous run");
	for (int day = 1; day <= 7; day++) {
		write_file(logs + "/quarn2024-01-0" + std::to_string(day) + "T10.00.00.log", "old");
	}
	write_file(logs + "/notes.txt", "kept");
	write_file(logs + "/quarn.txt", "other extension");

	RotatedFileLogger *logger = memnew(RotatedFileLogger("user://logs/quarn.log", 5));
	memdelete(logger);

	EXPECT_EQ(log_files(), (std::vector<std::string>{
								   "notes.txt",
								   "quarn.log",
								   "quarn.txt",
								   "quarn2024-01-05T10.00.00.log",
								   "quarn2024-01-06T10.00.00.log",
								   "quarn2024-01-07T10.00.00.log",
								   "quarn2025-02-03T04.05.06.log",
						   }));
	EXPECT_EQ(read_file(logs + "/quarn2025-02-03T04.05.06.log"), "previous run");
	EXPECT_EQ(read_file(logs + "/quarn.log"), "");
}

TEST_F(RotatedFileLoggerTest, BackupsOfALogWithoutExtensionAreClearedToo) {
	write_file(logs + "/run", "previous run");
	write_file(logs + "/run2024-01-01T10.00.00", "old");
	write_file(logs + "/run2024-01-02T10.00.00", "old");
	write_file(logs + "/run.cfg", "not a backup");

	RotatedFileLogger *logger = memnew(RotatedFileLogger("user://logs/run", 2));
	memdelete(logger);

	EXPECT_EQ(log_files(), (std::vector<std::string>{ "run", "run.cfg", "run2025-02-03T04.05.06" }));
	EXPECT_EQ(read_file(logs + "/run2025-02-03T04.05.06"), "previous run");
}

TEST_F(RotatedFileLoggerTest, AtMostOneFileMakesNoBackups) {
	for (int max_files : { 1, 0, -4 }) {
		SCOPED_TRACE(max_files);
		std::filesystem::remove_all(logs);
		write_file(logs + "/quarn.log", "previous run");
		write_file(logs + "/quarn2024-01-01T10.00.00.log", "old");
		write_file(logs + "/quarn2024-01-02T10.00.00.log", "old");

		RotatedFileLogger *logger = memnew(RotatedFileLogger("user://logs/quarn.log", max_files));
		logger->logf("new\n");
		memdelete(logger);

		EXPECT_EQ(log_files(), (std::vector<std::string>{ "quarn.log", "quarn2024-01-01T10.00.00.log", "quarn2024-01-02T10.00.00.log" }));
		EXPECT_EQ(read_file(logs + "/quarn.log"), "new\n");
	}
}

TEST_F(RotatedFileLoggerTest, MissingFoldersAreMadeAndAnUnopenableFileStaysSilent) {
	RotatedFileLogger *logger = memnew(RotatedFileLogger("user://logs/deep/er/run.log", 3));
	logger->logf("hello\n");
	memdelete(logger);
	EXPECT_EQ(read_file(logs + "/deep/er/run.log"), "hello\n");

	// A folder where the file should be: nothing can be opened, and logging does nothing.
	std::filesystem::create_directories(logs + "/blocked.log");
	capture.reports.clear();
	logger = memnew(RotatedFileLogger("user://logs/blocked.log", 1));
	logger->logf("lost\n");
	logger->logf_error("lost too\n");
	memdelete(logger);
	EXPECT_TRUE(std::filesystem::is_directory(logs + "/blocked.log"));
}

} // namespace
