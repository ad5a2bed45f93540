// Tests for whole runs of the program on the boot fixture: the header, quitting after N frames,
// the FPS print, the superuser warning, the log file and a clean shut-down.
#include "tests/main/quarn_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string &p_text) {
	std::vector<std::string> lines;
	std::stringstream ss(p_text);
	for (std::string line; std::getline(ss, line);) {
		lines.push_back(line);
	}
	return lines;
}

TEST(MainSetup, HeadlessRunsOfTheFixture) {
	struct Case {
		std::vector<std::string> args;
		std::string out;
	};
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const Case cases[] = {
		{ { "--headless", "--path", f, "--quit" }, expected_header_line() + "\n" },
		{ { "--headless", "--path", f, "--quit", "--no-header" }, "" },
		{ { "--headless", "--no-header", "--path", f, "--quit-after", "120" }, "" },
		{ { "--headless", "--path", f, "--quit-after", "120" }, expected_header_line() + "\n" },
		{ { "--headless", "--path", f, "--fixed-fps", "60", "--quit-after", "30" }, expected_header_line() + "\n" },
		// A relative --path is taken from the working folder.
		{ { "--headless", "--path", "F", "--quit" }, expected_header_line() + "\n" },
		// A project file named on the command line opens the editor on it, which this build lacks.
		{ { "--headless", "F/project.quarn", "--quit" }, expected_header_line() + "\nThe editor is not built yet.\n" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.args.back());
		const QuarnRun r = run_quarn(home, c.args);
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(r.exit_code, c.out.find("not built") == std::string::npos ? 0 : 1);
		expect_clean_shutdown(r);
	}
}

TEST(MainSetup, CleanRunLeavesALogWithoutEscapesAndNoLock) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--quit" });
	ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
	const std::string user_dir = home.fixture_user_dir();
	const std::string log_path = user_dir + "/logs/quarn.log";
	ASSERT_TRUE(std::filesystem::exists(log_path));
	const std::string log = read_text_file(log_path);
	EXPECT_NE(log.find("Quarn Engine v"), std::string::npos);
	EXPECT_EQ(log.find('\x1b'), std::string::npos);
	EXPECT_FALSE(std::filesystem::exists(user_dir + "/.recovery_mode_lock"));
}

TEST(MainSetup, PrintFpsReportsFromTheFourthSecond) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--quit-after", "700", "--print-fps" });
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(r.err, "");
	const std::vector<std::string> lines = lines_of(r.out);
	ASSERT_GE(lines.size(), 4u) << r.out;
	EXPECT_EQ(lines[0] + "\n", expected_header_line());
	EXPECT_EQ(lines[1], "Requested V-Sync mode: Enabled - FPS will likely be capped to the monitor refresh rate.");
	EXPECT_EQ(lines[2], "");
	// Seven hundred frames at the headless pace take more than three statistics seconds.
	const std::regex fps_line("Project FPS: [0-9]+ \\([0-9]+\\.[0-9]{2} mspf\\)");
	for (size_t i = 3; i < lines.size(); i++) {
		EXPECT_TRUE(std::regex_match(lines[i], fps_line)) << lines[i];
	}
	const size_t fps_lines = lines.size() - 3;
	EXPECT_GE(fps_lines, 1u);
	// The first three statistics points print nothing.
	EXPECT_LE(fps_lines, (size_t)(r.seconds) - 2);
}

TEST(MainSetup, SuperuserWarningUnlessSilenced) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	QuarnRunOptions as_root;
	as_root.silence_root_warning = false;
	as_root.user = "root";
	const QuarnRun warned = run_quarn(home, { "--headless", "--path", f, "--quit" }, as_root);
	EXPECT_EQ(warned.out, expected_header_line() + "\n");
	EXPECT_EQ(warned.exit_code, 0);
	EXPECT_EQ(warned.err.rfind("WARNING: Started the engine as `root`/superuser. This is a security risk, and subsystems like audio may not work correctly.\nSet the environment variable `QUARN_SILENCE_ROOT_WARNING` to 1 to silence this warning.\n", 0), 0u) << warned.err;

	as_root.silence_root_warning = true;
	const QuarnRun silenced = run_quarn(home, { "--headless", "--path", f, "--quit" }, as_root);
	EXPECT_EQ(silenced.err, "");
}

TEST(MainSetup, WithoutAProjectTheMissingProjectManagerIsNamed) {
	TempFolder home;
	const QuarnRun r = run_quarn(home, { "--headless", "--quit" });
	EXPECT_EQ(r.out, "The project manager is not built yet.\n");
	EXPECT_EQ(r.err, "");
	EXPECT_EQ(r.exit_code, 1);
}

TEST(MainSetup, ANewerProjectIsRefusedBeforeTheProjectManagerIsNamed) {
	TempFolder home;
	const std::string f = home.get() + "/N";
	std::filesystem::create_directory(f);
	std::ofstream(f + "/project.quarn") << "config_version=6\n\n[application]\n\nconfig/name=\"Newer\"\nrun/main_scene=\"res://main.tscn\"\n";
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--quit" });
	EXPECT_NE(r.err.find("its `config_version` (6) is from a more recent and incompatible version of the engine."), std::string::npos) << r.err;
	EXPECT_EQ(r.out, "The project manager is not built yet.\n");
	EXPECT_EQ(r.exit_code, 1);
}

TEST(MainSetup, AnUnreachableRemoteFileSystemIsReportedOnStandardError) {
	TempFolder home;
	// Only the first two fields of the address count.
	for (const char *address : { "127.0.0.1:1", "127.0.0.1:1:x" }) {
		SCOPED_TRACE(address);
		const QuarnRun r = run_quarn(home, { "--headless", "--remote-fs", address, "--quit" });
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, "Could not connect to remotefs: 127.0.0.1:1.\n");
		EXPECT_EQ(r.exit_code, 1);
	}
}

TEST(MainSetup, AProjectWithoutMainSceneIsRefused) {
	TempFolder home;
	const std::string f = home.get() + "/G";
	std::filesystem::create_directory(f);
	std::ofstream(f + "/project.quarn") << "config_version=5\n\n[application]\n\nconfig/name=\"No Scene\"\n";
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--quit" });
	EXPECT_EQ(r.out, "Error: Can't run project: no main scene defined in the project.\n");
	EXPECT_EQ(r.exit_code, 1);
}

TEST(MainSetup, ToolsThatAreNotBuiltFailWithOneLine) {
	struct Case {
		std::vector<std::string> extra;
		std::string line;
	};
	const Case cases[] = {
		{ { "--doctool" }, "Class reference generation (--doctool) is not built yet.\n" },
		{ { "--dump-extension-api" }, "The extension interface and API dump is not built yet.\n" },
		{ { "--validate-extension-api", "api.json" }, "Extension API validation (--validate-extension-api) is not built yet.\n" },
		{ { "--convert-3to4" }, "Project conversion (--convert-3to4) is not built yet.\n" },
		{ { "--validate-conversion-3to4" }, "Project conversion check (--validate-conversion-3to4) is not built yet.\n" },
	};
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	for (const Case &c : cases) {
		SCOPED_TRACE(c.extra[0]);
		std::vector<std::string> args = { "--headless", "--path", f };
		args.insert(args.end(), c.extra.begin(), c.extra.end());
		const QuarnRun r = run_quarn(home, args);
		// The dumps announce themselves while the command line is read.
		const std::string announced = c.extra[0] == "--dump-extension-api" ? "Dumping Extension API\n" : "";
		EXPECT_EQ(r.out, announced + expected_header_line() + "\n" + c.line);
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(r.exit_code, 1);
	}
}

} // namespace
