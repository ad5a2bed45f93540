// Tests for the command line as the program answers it: every missing value, the refused values,
// the driver lists, the user-argument separators and the help screen.
#include "tests/main/quarn_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
	std::vector<std::string> args;
	std::string out;
	int exit_code;
};

void expect_runs(const TempFolder &p_home, const std::vector<LineCase> &p_cases) {
	for (const LineCase &c : p_cases) {
		std::string joined;
		for (const std::string &a : c.args) {
			joined += a + " ";
		}
		SCOPED_TRACE(joined);
		const QuarnRun r = run_quarn(p_home, c.args);
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(r.exit_code, c.exit_code);
	}
}

TEST(MainCommandLine, AnOptionWithoutItsValueIsRefused) {
	struct Case {
		const char *option;
		const char *message;
	};
	const Case cases[] = {
		{ "--audio-driver", "Missing audio driver argument, aborting.\n" },
		{ "--audio-output-latency", "Missing audio output latency argument, aborting.\n" },
		{ "--text-driver", "Missing text driver argument, aborting.\n" },
		{ "--display-driver", "Missing display driver argument, aborting.\n" },
		{ "--rendering-method", "Missing renderer name argument, aborting.\n" },
		{ "--rendering-driver", "Missing rendering driver argument, aborting.\n" },
		{ "--gpu-index", "Missing GPU index argument, aborting.\n" },
		{ "--tablet-driver", "Missing tablet driver argument, aborting.\n" },
		{ "--delta-smoothing", "Missing delta-smoothing argument, aborting.\n" },
		{ "--accessibility", "Missing accessibility mode argument, aborting.\n" },
		{ "--resolution", "Missing resolution argument, aborting.\n" },
		{ "--screen", "Missing screen argument, aborting.\n" },
		{ "--position", "Missing position argument, aborting.\n" },
		{ "--log-file", "Missing log file path argument, aborting.\n" },
		{ "-l", "Missing language argument, aborting.\n" },
		{ "--language", "Missing language argument, aborting.\n" },
		{ "--remote-fs", "Missing remote filesystem address, aborting.\n" },
		{ "--remote-fs-password", "Missing remote filesystem password, aborting.\n" },
		{ "--render-thread", "Missing render thread mode argument, aborting.\n" },
		{ "--debug-server", "Missing remote debug server uri, aborting.\n" },
		{ "--validate-extension-api", "Missing file to load argument after --validate-extension-api, aborting." },
		{ "--patches", "Missing comma-separated list of patches after --patches, aborting.\n" },
		{ "--qnscript-docs", "Missing relative or absolute path to project for --qnscript-docs, aborting.\n" },
		{ "--path", "Missing relative or absolute path, aborting.\n" },
		{ "--quit-after", "Missing number of iterations, aborting.\n" },
		{ "-b", "Missing list of breakpoints, aborting.\n" },
		{ "--breakpoints", "Missing list of breakpoints, aborting.\n" },
		{ "--max-fps", "Missing maximum FPS argument, aborting.\n" },
		{ "--frame-delay", "Missing frame delay argument, aborting.\n" },
		{ "--time-scale", "Missing time scale argument, aborting.\n" },
		{ "--main-pack", "Missing path to main pack file, aborting.\n" },
		{ "--remote-debug", "Missing remote debug host address, aborting.\n" },
		{ "--editor-pid", "Missing editor PID argument, aborting.\n" },
		{ "--fixed-fps", "Missing fixed-fps argument, aborting.\n" },
		{ "--write-movie", "Missing write-movie argument, aborting.\n" },
		{ "--xr-mode", "Missing --xr-mode argument, aborting.\n" },
		{ "--benchmark-file", "Missing <path> argument for --benchmark-file <path>.\n" },
		{ "--lsp-port", "Missing <port> argument for --lsp-port <port>.\n" },
		{ "--dap-port", "Missing <port> argument for --dap-port <port>.\n" },
		{ "--wid", "Missing <window_id> argument for --wid <window_id>.\n" },
	};
	TempFolder home;
	std::vector<LineCase> runs;
	for (const Case &c : cases) {
		runs.push_back({ { "--headless", c.option }, c.message, 1 });
	}
	expect_runs(home, runs);
}

TEST(MainCommandLine, RefusedValuesStopTheStart) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	expect_runs(home, {
		{ { "--headless", "--resolution", "1280X720" }, "Invalid resolution '1280X720', it should be e.g. '1280x720'.\n", 1 },
		{ { "--headless", "--resolution", "0x5" }, "Invalid resolution '0x5', width and height must be above 0.\n", 1 },
		{ { "--headless", "--position", "80" }, "Invalid position '80', it should be e.g. '80,128'.\n", 1 },
		{ { "--headless", "--lsp-port", "-1" }, "<port> argument for --lsp-port <port> must be between 0 and 65535.\n", 1 },
		{ { "--headless", "--lsp-port", "65536" }, "<port> argument for --lsp-port <port> must be between 0 and 65535.\n", 1 },
		{ { "--headless", "--dap-port", "65536" }, "<port> argument for --dap-port <port> must be between 0 and 65535.\n", 1 },
		{ { "--headless", "--wid", "0" }, "<window_id> argument for --wid <window_id> must be different then 0.\n", 1 },
		{ { "--headless", "--render-thread", "Safe" }, "Unknown render thread mode, aborting.\nValid options are 'unsafe', 'safe' and 'separate'.\n", 1 },
		// Compared exactly, so a capital first letter is refused.
		{ { "--headless", "--delta-smoothing", "Enable" }, "Delta-smoothing argument not recognized, aborting.\n", 1 },
		{ { "--headless", "--accessibility", "Auto" }, "Accessibility mode argument not recognized, aborting.\n", 1 },
		{ { "--headless", "--xr-mode", "Sideways" }, "Unknown --xr-mode argument \"sideways\", aborting.\n", 1 },
		{ { "--headless", "--debug-server", "localhost" }, "Invalid debug server uri. It should be of the form <protocol>://<bind_address>:<port>.\n", 1 },
		{ { "--headless", "--remote-debug", "localhost" }, "Invalid debug host address, it should be of the form <protocol>://<host/IP>:<port>.\n", 1 },
		{ { "--headless", "--export" }, "The Quarn 3 --export option was changed to more explicit --export-release / --export-debug / --export-pack options.\nSee the --help output for details.\n", 1 },
		{ { "--headless", "--path", "/nonexistent" }, "Invalid project path specified: \"/nonexistent\", aborting.\n", 1 },
		// A value is taken whatever it looks like.
		{ { "--headless", "--path", "--editor" }, "Invalid project path specified: \"--editor\", aborting.\n", 1 },
		{ { "--headless", "-e", "-p" }, "Error: Command line arguments implied opening both editor and project manager, which is not possible. Aborting.\n", 1 },
		{ { "--headless", "-p", "-e" }, "Error: Command line arguments implied opening both editor and project manager, which is not possible. Aborting.\n", 1 },
		// Parsing stops at the first refusal: the later fault is never seen.
		{ { "--headless", "--resolution", "0x5", "--path", "/nonexistent" }, "Invalid resolution '0x5', width and height must be above 0.\n", 1 },
		{ { "--headless", "--path", f, "--recovery-mode", "--quit" }, "Error: Recovery mode can only be used in the editor. Aborting.\n", 1 },
	});
}

TEST(MainCommandLine, UnknownDriversListTheRegisteredOnes) {
	TempFolder home;
	expect_runs(home, {
		{ { "--headless", "--audio-driver", "Pulse" }, "Unknown audio driver 'Pulse', aborting.\nValid options are 'CoreAudio' and 'Dummy'.\n", 1 },
		// Exact comparison: the dummy driver's name in lower case is unknown.
		{ { "--headless", "--audio-driver", "dummy" }, "Unknown audio driver 'dummy', aborting.\nValid options are 'CoreAudio' and 'Dummy'.\n", 1 },
		{ { "--headless", "--display-driver", "x11" }, "Unknown display driver 'x11', aborting.\nValid options are 'headless'.\n", 1 },
	});
}

TEST(MainCommandLine, RendererChoicesAreChecked) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	expect_runs(home, {
		{ { "--headless", "--path", f, "--rendering-method", "foo" }, "Unknown rendering method 'foo', aborting.\nValid options are 'forward_plus', 'mobile', 'gl_compatibility' and 'dummy'.\n", 1 },
		{ { "--headless", "--path", f, "--rendering-driver", "opengl3" }, "Unknown rendering driver 'opengl3', aborting.\nValid options are 'dummy'.\n", 1 },
		// The check runs before the name is lowered.
		{ { "--headless", "--path", f, "--rendering-driver", "DUMMY" }, "Unknown rendering driver 'DUMMY', aborting.\nValid options are 'dummy'.\n", 1 },
		{ { "--headless", "--path", f, "--rendering-method", "mobile", "--rendering-driver", "dummy" }, "Invalid renderer/driver combination 'mobile' and 'dummy', aborting. mobile only supports the following drivers 'vulkan', .\n", 1 },
		{ { "--headless", "--path", f, "--rendering-method", "gl_compatibility", "--rendering-driver", "dummy" }, "Invalid renderer/driver combination 'gl_compatibility' and 'dummy', aborting. gl_compatibility only supports the following drivers 'opengl3', 'opengl3_angle', 'opengl3_es', .\n", 1 },
	});
}

TEST(MainCommandLine, AcceptedValuesLetTheRunGoOn) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const std::string header = expected_header_line() + "\n";
	expect_runs(home, {
		{ { "--headless", "--path", f, "--quit", "--lsp-port", "0" }, header, 0 },
		{ { "--headless", "--path", f, "--quit", "--lsp-port", "65535", "--dap-port", "65535" }, header, 0 },
		{ { "--headless", "--path", f, "--quit", "--xr-mode", "ON", "--accessibility", "always", "--delta-smoothing", "disable" }, header, 0 },
		{ { "--headless", "--path", f, "--quit", "--rendering-driver", "dummy" }, header, 0 },
		// The last of two sizes counts; the faulty first one is replaced before anything reads it.
		{ { "--headless", "--path", f, "--quit", "--resolution", "640x480", "--resolution", "800x600" }, header, 0 },
		{ { "--headless", "--path", f, "--quit", "--render-thread", "unsafe" }, "The --render-thread unsafe option is unsupported in Quarn 4 and will be removed.\n" + header, 0 },
		// After "--" or "++" nothing is an option any more, not even a second separator.
		{ { "--headless", "--path", f, "--quit", "--", "--resolution", "0x5", "--", "--version" }, header, 0 },
		{ { "--headless", "--path", f, "--quit", "++", "--path", "/nonexistent" }, header, 0 },
		// Blanks around an argument are stripped before matching.
		{ { "--headless", " --path ", f, " --quit " }, header, 0 },
	});
}

TEST(MainCommandLine, VersionAndHelpEndTheStart) {
	TempFolder home;
	const QuarnRun version = run_quarn(home, { "--verbose", "--version", "--resolution", "0x5" });
	EXPECT_EQ(version.out, expected_version_text() + "\n");
	EXPECT_EQ(version.err, "");
	EXPECT_EQ(version.exit_code, 0);

	// Parsing stops at "--help": the faulty option after it is never read.
	const QuarnRun help = run_quarn(home, { "--help", "--resolution", "0x5" });
	EXPECT_EQ(help.err, "");
	EXPECT_EQ(help.exit_code, 0);
	const std::string rich_header = "\x1b[38;5;39mQuarn Engine\x1b[0m v" + expected_version_text();
	EXPECT_EQ(help.out.rfind(rich_header, 0), 0u) << help.out.substr(0, 200);
	for (const char *part : {
				 "\n\x1b[1;93mUsage:\x1b[0m\n",
				 "\n\x1b[1;93mOption legend (this build = editor):\x1b[0m\n",
				 "  \x1b[1;92mR\x1b[0m  Available in editor builds, debug export templates and release export templates.\n",
				 "\n\x1b[1;93mGeneral options:\x1b[0m\n",
				 "\n\x1b[1;93mRun options:\x1b[0m\n",
				 "\n\x1b[1;93mDisplay options:\x1b[0m\n",
				 "\n\x1b[1;93mDebug options:\x1b[0m\n",
				 "\n\x1b[1;93mStandalone tools:\x1b[0m\n",
				 "Audio driver [\"CoreAudio\", \"Dummy\"].\n",
				 "Display driver (and rendering driver) [\"headless\" (\"dummy\")].\n",
				 // An option column padded to 32 characters, its required value coloured after padding.
				 "  \x1b[92m--path \x1b[95m<directory>\x1b[0m                \x1b[1;93mX\x1b[0m  Path to a project",
				 // A continuation row: blank column, grey text, no reset.
				 "  \x1b[92m                                   \x1b[0m  \x1b[90m<file> path should be absolute or relative to the project directory.\n",
			 }) {
		EXPECT_NE(help.out.find(part), std::string::npos) << part;
	}
	// The sections come in order and the screen ends with an empty line.
	EXPECT_LT(help.out.find("General options:"), help.out.find("Run options:"));
	EXPECT_LT(help.out.find("Debug options:"), help.out.find("Standalone tools:"));
	EXPECT_EQ(help.out.substr(help.out.size() - 2), "\n\n");

	const QuarnRun quiet_help = run_quarn(home, { "--no-header", "--help" });
	EXPECT_EQ(quiet_help.out.find("Quarn Engine\x1b[0m v"), std::string::npos);
	EXPECT_NE(quiet_help.out.find("Usage:"), std::string::npos);
}

} // namespace
