// Tests for shut-down: the guard against a start that never finished, the recovery lock that only
// a clean exit removes, and a run from a main pack that shuts down cleanly.
#include "main/main.h"

#include "core/io/pck_packer.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/io/pack_fixture.h"
#include "tests/main/quarn_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MainCleanup, WithoutAFinishedStartNothingIsTornDown) {
	ReportCapture capture;
	// No set-up ran in this process: tearing down would touch objects that were never made.
	Main::cleanup(false);
	capture.expect_one("cleanup", "main/main.cpp", "Condition \"!_start_success\" is true.", "");
	capture.expect_none();
}

TEST(MainCleanup, OnlyACleanExitRemovesTheRecoveryLock) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const std::string lock = home.fixture_user_dir() + "/.recovery_mode_lock";

	// The editor takes the lock at start, also on the project's first run, before its user data
	// folder exists; the editor's start fails in this build, so the run exits with 1.
	const QuarnRun failed = run_quarn(home, { "--headless", "--path", f, "--editor", "--quit" });
	EXPECT_EQ(failed.exit_code, 1);
	EXPECT_TRUE(std::filesystem::exists(lock));

	const QuarnRun clean = run_quarn(home, { "--headless", "--path", f, "--quit" });
	EXPECT_EQ(clean.exit_code, 0);
	EXPECT_FALSE(std::filesystem::exists(lock));
}

class MainPackRun : public quarn_test::PackTest {};

TEST_F(MainPackRun, AFixturePackedAsMainPackBootsAndQuits) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const std::string pack = home.get() + "/boot.pck";
	write_pack(pack, { { "res://project.quarn", read_text_file(f + "/project.quarn") } });
	// The working folder holds no project: everything comes from the pack.
	std::filesystem::remove_all(f);
	const QuarnRun r = run_quarn(home, { "--headless", "--main-pack", pack, "--quit" });
	EXPECT_EQ(r.out, expected_header_line() + "\n");
	EXPECT_EQ(r.err, "");
	EXPECT_EQ(r.exit_code, 0);
}

} // namespace
