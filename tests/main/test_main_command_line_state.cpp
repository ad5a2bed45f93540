// Tests for what the command line leaves in the start-up state: repeated options, the lists
// handed on to child processes, user and kept arguments, and the converter limits.
#include "main/main.h"

#include "core/config/engine.h"
#include "main/main_internal.h"

#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reaches the start-up state the parser writes.
struct MainTestAccess {
	static void reset() {
		Main::editor = false;
		Main::project_manager = false;
		Main::cmdline_tool = false;
		Main::window_mode = 0;
		Main::fullscreen_requested = false;
		Main::maximized_requested = false;
		Main::window_size = Vector2i(1152, 648);
		Main::window_size_given = false;
		Main::fixed_fps = -1;
		Main::quit_after = 0;
		Main::convert_max_file_kb = 4096;
		Main::convert_max_line_size = 100000;
		Main::forwardable_cli_arguments.clear();
	}
	static Error parse(const std::vector<std::string> &p_args, List<String> &r_main, List<String> &r_user, SetupLocals &r_locals) {
		List<String> args;
		for (const std::string &a : p_args) {
			args.push_back(String::utf8(a.c_str()));
		}
		return Main::_parse_command_line(args, r_main, r_user, r_locals);
	}
	static void set_engine(Engine *p_engine) { Main::engine = p_engine; }
	static Vector2i window_size() { return Main::window_size; }
	static int window_mode() { return Main::window_mode; }
	static bool fullscreen_requested() { return Main::fullscreen_requested; }
	static bool maximized_requested() { return Main::maximized_requested; }
	static int fixed_fps() { return Main::fixed_fps; }
	static int convert_max_file_kb() { return Main::convert_max_file_kb; }
	static int convert_max_line_size() { return Main::convert_max_line_size; }
	static bool cmdline_tool() { return Main::cmdline_tool; }
};

namespace {

std::vector<std::string> texts(const List<String> &p_list) {
	std::vector<std::string> out;
	for (const String &s : p_list) {
		out.push_back(s.utf8().get_data());
	}
	return out;
}

std::vector<std::string> texts(const Vector<String> &p_list) {
	std::vector<std::string> out;
	for (const String &s : p_list) {
		out.push_back(s.utf8().get_data());
	}
	return out;
}

class MainCommandLineState : public quarn_test::OSUnixTest {
protected:
	Engine *engine = nullptr;
	List<String> main_args;
	List<String> user_args;
	SetupLocals locals;

	void SetUp() override {
		OSUnixTest::SetUp();
		engine = memnew(Engine);
		MainTestAccess::set_engine(engine);
		MainTestAccess::reset();
	}
	void TearDown() override {
		MainTestAccess::reset();
		MainTestAccess::set_engine(nullptr);
		memdelete(engine);
		OSUnixTest::TearDown();
	}
	Error parse(const std::vector<std::string> &p_args) {
		return MainTestAccess::parse(p_args, main_args, user_args, locals);
	}
};

TEST_F(MainCommandLineState, TheLaterOfTwoOptionsWins) {
	ASSERT_EQ(parse({ "--resolution", "640x480", "--resolution", "800x600x32", "-f", "-m" }), OK);
	EXPECT_EQ(MainTestAccess::window_size(), Vector2i(800, 600));
	// Both requests stay recorded; the mode is the later one's.
	EXPECT_EQ(MainTestAccess::window_mode(), 2);
	EXPECT_TRUE(MainTestAccess::fullscreen_requested());
	EXPECT_TRUE(MainTestAccess::maximized_requested());
}

TEST_F(MainCommandLineState, MovieWritingForcesSixtyFramesUnlessFixed) {
	struct Case {
		std::vector<std::string> args;
		int fixed_fps;
	};
	const Case cases[] = {
		{ { "--write-movie", "out.avi" }, 60 },
		{ { "--fixed-fps", "30", "--write-movie", "out.avi" }, 30 },
		{ { "--write-movie", "out.avi", "--fixed-fps", "30" }, 30 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.args[0]);
		MainTestAccess::reset();
		ASSERT_EQ(parse(c.args), OK);
		EXPECT_EQ(MainTestAccess::fixed_fps(), c.fixed_fps);
	}
	engine->set_write_movie_path("");
	os->set_writing_movie(false);
}

TEST_F(MainCommandLineState, ForwardedArgumentsFollowTheCommandLine) {
	ASSERT_EQ(parse({ "-v", "--verbose", "-d", "--audio-driver", "Dummy", "--gpu-index", "1", "--single-window", "--", "--debug", "--xr-mode" }), OK);
	// The short forms are not forwarded; a user argument is; an option without its value is not.
	EXPECT_EQ(texts(Main::get_forwardable_cli_arguments(Main::CLI_SCOPE_EDITOR)),
			std::vector<std::string>({ "--verbose", "--audio-driver", "Dummy", "--gpu-index", "1", "--single-window", "--debug" }));
	EXPECT_EQ(texts(Main::get_forwardable_cli_arguments(Main::CLI_SCOPE_RUN)),
			std::vector<std::string>({ "--verbose", "--gpu-index", "1", "--debug" }));
	EXPECT_EQ(texts(user_args), std::vector<std::string>({ "--debug", "--xr-mode" }));
	// The user's "--verbose" changes nothing of the engine's own.
	os->set_stdout_verbose(false);
	os->set_stdout_debug_enabled(false);
}

TEST_F(MainCommandLineState, KeptAndUserArgumentsStayInOrder) {
	ASSERT_EQ(parse({ "--scene", "res://a.tscn", "-psn_0_1234", "unknown", "--", "x", "-psn_9", "--", "y" }), OK);
	EXPECT_EQ(texts(main_args), std::vector<std::string>({ "--scene", "res://a.tscn", "unknown" }));
	// The process-serial argument is dropped wherever it stands; a second separator is a user argument.
	EXPECT_EQ(texts(user_args), std::vector<std::string>({ "x", "--", "y" }));
}

TEST_F(MainCommandLineState, ConverterLimitsComeFromWholeNumbersOnly) {
	struct Case {
		std::vector<std::string> args;
		int file_kb;
		int line_size;
	};
	const Case cases[] = {
		{ { "--convert-3to4", "12", "34" }, 12, 34 },
		{ { "--convert-3to4", "12a" }, 4096, 100000 },
		{ { "--convert-3to4", "12a", "34" }, 4096, 34 },
		{ { "--validate-conversion-3to4", "-5" }, 4096, 100000 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
		MainTestAccess::reset();
		main_args.clear();
		ASSERT_EQ(parse(c.args), OK);
		EXPECT_EQ(MainTestAccess::convert_max_file_kb(), c.file_kb);
		EXPECT_EQ(MainTestAccess::convert_max_line_size(), c.line_size);
		EXPECT_TRUE(MainTestAccess::cmdline_tool());
		// The numbers are not consumed: they stay as ordinary arguments after the option.
		EXPECT_EQ(texts(main_args), c.args);
	}
}

TEST_F(MainCommandLineState, PortsInRangeBecomeTheOverrides) {
	ASSERT_EQ(parse({ "--lsp-port", "0", "--dap-port", "65535" }), OK);
	EXPECT_EQ(QNScriptLanguageServer::port_override, 0);
	EXPECT_EQ(DebugAdapterServer::port_override, 65535);
	QNScriptLanguageServer::port_override = -1;
	DebugAdapterServer::port_override = -1;
}

} // namespace
