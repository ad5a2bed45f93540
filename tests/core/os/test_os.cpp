#include "core/os/os.h"

#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn_test::CaptureLogger;
using quarn_test::LoggedPiece;
using quarn_test::PrintGlobalsTest;
using quarn_test::TestOS;

// A platform that keeps the base's default logger.
class PlainOS : public quarn_test::NeutralOS {
public:
	using OS::_set_logger;
};

class DestroyedLogger : public CaptureLogger {
public:
	bool *destroyed;
	DestroyedLogger(std::vector<LoggedPiece> *p_pieces, bool *p_destroyed) :
			CaptureLogger(p_pieces), destroyed(p_destroyed) {}
	~DestroyedLogger() override { *destroyed = true; }
};

using OSTest = PrintGlobalsTest;

TEST_F(OSTest, SingletonLivesWithTheInstance) {
	ASSERT_EQ(OS::get_singleton(), nullptr);
	{
		PlainOS os;
		EXPECT_EQ(OS::get_singleton(), &os);
	}
	EXPECT_EQ(OS::get_singleton(), nullptr);
}

TEST_F(OSTest, DefaultLoggerWritesToTheStandardStreams) {
	PlainOS os;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	os.print("%s %d\n", "out", 1);
	os.print_rich("%s\n", "rich");
	os.printerr("%s %d\n", "err", 2);
	os.print_error("f", "a.cpp", 3, "code", "", false, Logger::ERR_WARNING);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "out 1\nrich\n");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "err 2\nWARNING: code\n   at: f (a.cpp:3)\n");
}

TEST_F(OSTest, OutputSwitches) {
	TestOS os;
	os.set_stdout_enabled(false);
	os.print("a");
	os.print_rich("b");
	os.printerr("c");
	os.set_stdout_enabled(true);
	os.set_stderr_enabled(false);
	os.printerr("d");
	os.print_error("f", "a.cpp", 1, "code", "", false, Logger::ERR_ERROR);
	os.print("e");
	const std::vector<LoggedPiece> expected = { { "c", true }, { "e", false } };
	EXPECT_EQ(os.pieces, expected);

	// The fallback alert ignores the switches and the loggers.
	testing::internal::CaptureStderr();
	os.alert(String(U"caf\u00e9 closed"), "Title");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Title: caf\xc3\xa9 closed\n");
	EXPECT_EQ(os.pieces, expected);
}

TEST_F(OSTest, LoggerOwnership) {
	std::vector<LoggedPiece> pieces;
	bool replaced_destroyed = false;
	bool added_destroyed = false;
	{
		PlainOS os;
		Vector<Logger *> loggers;
		loggers.push_back(memnew(DestroyedLogger(&pieces, &replaced_destroyed)));
		os._set_logger(memnew(CompositeLogger(loggers)));

		// Replacing the composite deletes it with its loggers; without one, output is dropped.
		os._set_logger(nullptr);
		EXPECT_TRUE(replaced_destroyed);
		os.print("dropped");
		os.print_error("f", "a.cpp", 1, "dropped", "", false, Logger::ERR_ERROR);

		// add_logger makes a new composite when there is none.
		os.add_logger(memnew(DestroyedLogger(&pieces, &added_destroyed)));
		os.print("kept");
		EXPECT_FALSE(added_destroyed);
	}
	EXPECT_TRUE(added_destroyed);
	const std::vector<LoggedPiece> expected = { { "kept", false } };
	EXPECT_EQ(pieces, expected);
}

} // namespace
