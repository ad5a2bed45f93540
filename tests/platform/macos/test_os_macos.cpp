// Tests for the macOS OS object over the stand-ins: identity and feature tags, user folders,
// locale, the polling loop's calls into the start-up code, frame pacing on a run-loop timer,
// the debugger wait, MIDI forwarding and the audio driver it offers.
#include "platform/macos/os_macos.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/os/main_loop.h"
#include "platform/macos/standin/run_loop.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/drivers/unix/os_unix_test_support.h"
#include "tests/platform/macos/main_double.h"

#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>
#include <string>
#include <vector>

struct OSMacOSTestAccess {
	static standin::RunLoopTimer *frame_delay_timer(OS_MacOS *p_os) { return p_os->frame_delay_timer; }
};

namespace {

using quarn_test::ScopedEnv;

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

char exec_path[] = "/bin/quarn";

// A main loop that records its start and end among the start-up code's calls.
class RecordingMainLoop : public MainLoop {
public:
	void initialize() override { main_double::calls.push_back("initialize"); }
	void finalize() override { main_double::calls.push_back("finalize"); }
};

// A headless OS object for one test, with its core started, over a fresh object table.
class OSMacOSTest : public FreshObjectDBTest {
protected:
	OS_MacOS_Headless *os = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		main_double::reset();
		os = memnew(OS_MacOS_Headless(exec_path, 0, nullptr));
		os->initialize_core();
	}
	void TearDown() override {
		os->finalize_core();
		memdelete(os);
		main_double::reset();
		FreshObjectDBTest::TearDown();
	}
};

TEST_F(OSMacOSTest, OffersItsAudioDriverBeforeTheDummy) {
	// The registry is reset around every test; this test's OS object registered once.
	ASSERT_EQ(AudioDriverManager::get_driver_count(), 2);
	EXPECT_STREQ(AudioDriverManager::get_driver(0)->get_name(), "CoreAudio");
	EXPECT_STREQ(AudioDriverManager::get_driver(1)->get_name(), "Dummy");
	// It cannot open a device yet, so start-up falls back to the dummy.
	EXPECT_EQ(AudioDriverManager::get_driver(0)->init(), ERR_CANT_OPEN);
}

TEST_F(OSMacOSTest, IdentityAndFeatureTags) {
	EXPECT_EQ(str(os->get_name()), "macOS");
	EXPECT_EQ(str(os->get_distribution_name()), "macOS");
	EXPECT_EQ(str(os->get_identifier()), "macos");
	EXPECT_TRUE(os->has_feature("macos"));
	EXPECT_TRUE(os->has_feature("pc"));
	EXPECT_TRUE(os->_check_internal_feature_support("system_fonts"));
	EXPECT_FALSE(os->_check_internal_feature_support("PC"));
	EXPECT_FALSE(os->_check_internal_feature_support("mobile"));
	EXPECT_EQ(os->get_preferred_texture_format(), OS::PREFERRED_TEXTURE_FORMAT_S3TC_BPTC);
	// Without a model name from the system, the generic device name answers.
	EXPECT_EQ(str(os->get_model_name()), "GenericDevice");
	// The version reads "major.minor.patch"; the alias puts a release name before it.
	const String version = os->get_version();
	EXPECT_EQ(version.split(".").size(), 3);
	EXPECT_TRUE(os->get_version_alias().ends_with(" (" + version + ")"));
	EXPECT_TRUE(os->get_executable_path().ends_with("quarn_tests_platform"));
}

TEST_F(OSMacOSTest, UserFoldersFollowHome) {
	struct Case {
		const char *home;
		const char *config;
		const char *cache;
	};
	const Case cases[] = {
		{ "/tmp/h", "/tmp/h/Library/Application Support", "/tmp/h/Library/Caches" },
		{ "/tmp/h/", "/tmp/h/Library/Application Support", "/tmp/h/Library/Caches" },
		{ nullptr, ".", "." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.home ? c.home : "(unset)");
		ScopedEnv home("HOME", c.home);
		EXPECT_EQ(str(os->get_config_path()), c.config);
		EXPECT_EQ(str(os->get_data_path()), c.config);
		EXPECT_EQ(str(os->get_cache_path()), c.cache);
	}
	EXPECT_EQ(str(os->get_temp_path()), "/tmp/");
	EXPECT_EQ(str(os->get_quarn_dir_name()), "Quarn");
	EXPECT_EQ(str(os->get_bundle_resource_dir()), "");
	EXPECT_EQ(str(os->get_bundle_icon_path()), "");
}

TEST_F(OSMacOSTest, SystemFoldersUnderHome) {
	ScopedEnv home("HOME", "/tmp/h");
	EXPECT_EQ(str(os->get_system_dir(OS::SYSTEM_DIR_DOCUMENTS)), "/tmp/h/Documents");
	EXPECT_EQ(str(os->get_system_dir(OS::SYSTEM_DIR_PICTURES, false)), "/tmp/h/Pictures");
	EXPECT_EQ(str(os->get_system_dir(OS::SYSTEM_DIR_DCIM)), "");
	EXPECT_EQ(str(os->get_system_dir(OS::SYSTEM_DIR_RINGTONES)), "");
}

class UserDataFolderTest : public FreshObjectDBTest {
protected:
	OS_MacOS_Headless *os = nullptr;
	ProjectSettings *settings = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		os = memnew(OS_MacOS_Headless(exec_path, 0, nullptr));
		settings = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(settings);
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}
};

TEST_F(UserDataFolderTest, ProjectFolderInsideTheDataFolder) {
	settings->set_setting("application/config/name", "My Game");
	settings->set_setting("application/config/use_custom_user_dir", false);
	{
		ScopedEnv home("HOME", "/tmp/h");
		EXPECT_EQ(str(os->get_user_data_dir()), "/tmp/h/Library/Application Support/Quarn/app_userdata/My Game");
	}
	ScopedEnv home("HOME", nullptr);
	EXPECT_EQ(str(os->get_user_data_dir()), "./Quarn/app_userdata/My Game");
}

TEST_F(OSMacOSTest, LocaleFromThePreferredLanguages) {
	struct Case {
		const char *language;
		const char *lang;
		const char *locale;
	};
	const Case cases[] = {
		{ nullptr, "de_DE.UTF-8", "de_DE" },
		{ nullptr, nullptr, "en" },
		{ nullptr, "C", "en" },
		{ "fr_CA:en", "de_DE.UTF-8", "fr_CA" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.lang ? c.lang : "(unset)");
		ScopedEnv language("LANGUAGE", c.language);
		ScopedEnv lang("LANG", c.lang);
		EXPECT_EQ(str(os->get_locale()), c.locale);
	}
}

TEST_F(OSMacOSTest, PermissionsAndSandbox) {
	ScopedEnv sandbox("APP_SANDBOX_CONTAINER_ID", nullptr);
	EXPECT_FALSE(os->is_sandboxed());
	EXPECT_FALSE(os->request_permission("macos.permission.CAMERA"));
	EXPECT_TRUE(os->get_granted_permissions().is_empty());
	ScopedEnv in_sandbox("APP_SANDBOX_CONTAINER_ID", "x");
	EXPECT_TRUE(os->is_sandboxed());
}

TEST_F(OSMacOSTest, DebuggerWaitOfZeroReturnsAtOnce) {
	testing::internal::CaptureStderr();
	const auto start = std::chrono::steady_clock::now();
	os->wait_for_debugger(0);
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_FALSE(os->is_debugger_attached());
}

TEST_F(OSMacOSTest, MidiInputsOfTheOwnDriver) {
	ReportCapture capture;
	EXPECT_TRUE(os->get_connected_midi_inputs().is_empty());
	os->open_midi_inputs();
	os->close_midi_inputs();
	capture.expect_none();
}

// The polling loop's calls into the start-up code and the main loop, for each way a run can go.
TEST_F(OSMacOSTest, HeadlessRunCallsTheStartUpCodeInOrder) {
	struct Case {
		const char *name;
		Error setup;
		int start;
		bool main_loop;
		int frames;
		std::vector<std::string> calls;
		int exit_code;
	};
	const Case cases[] = {
		{ "help", ERR_HELP, 0, false, 0, { "setup" }, 0 },
		{ "setup fails", ERR_UNAVAILABLE, 0, false, 0, { "setup" }, 1 },
		// A failed start is a failed run: the exit code says so before clean-up reads it.
		{ "start fails", OK, 1, true, 0, { "setup", "start", "cleanup" }, 1 },
		{ "no main loop", OK, 0, false, 0, { "setup", "start", "cleanup" }, 0 },
		// The main loop is finalised before the start-up code cleans up.
		{ "three frames", OK, 0, true, 2, { "setup", "start", "initialize", "iteration", "iteration", "iteration", "finalize", "cleanup" }, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		main_double::reset();
		main_double::setup_result = c.setup;
		main_double::start_result = c.start;
		main_double::frames_before_quit = c.frames;
		os->set_exit_code(0);
		os->set_main_loop(c.main_loop ? memnew(RecordingMainLoop) : nullptr);
		os->run();
		EXPECT_EQ(main_double::calls, c.calls);
		EXPECT_EQ(os->get_exit_code(), c.exit_code);
		os->delete_main_loop();
		EXPECT_EQ(os->get_main_loop(), nullptr);
	}
}

TEST_F(OSMacOSTest, EmbeddedRunWithoutItsDisplayServerStops) {
	memdelete(os);
	os = nullptr;
	OS_MacOS_Embedded *embedded = memnew(OS_MacOS_Embedded(exec_path, 0, nullptr));
	ReportCapture capture;
	embedded->run();
	EXPECT_EQ(main_double::calls, std::vector<std::string>({ "setup", "start" }));
	capture.expect_one("run", "platform/macos/os_macos_run.cpp", "Method/function failed.", "DisplayServerEmbedded is not initialized.");
	memdelete(embedded);
	os = memnew(OS_MacOS_Headless(exec_path, 0, nullptr));
	os->initialize_core();
}

// Frame pacing through a run-loop timer while events must be served during the wait.
class FramePacingTimerTest : public OSMacOSTest {
protected:
	Engine *engine = nullptr;

	void SetUp() override {
		OSMacOSTest::SetUp();
		engine = memnew(Engine);
	}
	void TearDown() override {
		// A pending timer is left to fire, so nothing stays scheduled for the next test.
		while (OSMacOSTestAccess::frame_delay_timer(os)) {
			standin::CFRunLoopRunInMode(standin::kCFRunLoopDefaultMode, 1.0, true);
		}
		memdelete(engine);
		OSMacOSTest::TearDown();
	}
};

TEST_F(FramePacingTimerTest, NoDelayMakesNoTimer) {
	os->add_frame_delay(true, true);
	EXPECT_EQ(OSMacOSTestAccess::frame_delay_timer(os), nullptr);
}

TEST_F(FramePacingTimerTest, TimerFiresAfterTheDelayAndIsReplacedBeforeThat) {
	engine->set_frame_delay(5);
	const auto start = std::chrono::steady_clock::now();
	os->add_frame_delay(true, true);
	standin::RunLoopTimer *first = OSMacOSTestAccess::frame_delay_timer(os);
	ASSERT_NE(first, nullptr);
	// The call itself does not sleep: the run loop waits instead.
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));

	os->add_frame_delay(true, true);
	EXPECT_NE(OSMacOSTestAccess::frame_delay_timer(os), nullptr);

	EXPECT_EQ(standin::CFRunLoopRunInMode(standin::kCFRunLoopDefaultMode, 1.0, true), standin::kCFRunLoopRunHandledSource);
	EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
	EXPECT_EQ(OSMacOSTestAccess::frame_delay_timer(os), nullptr);
}

TEST_F(FramePacingTimerTest, WithoutEventsTheThreadSleeps) {
	engine->set_frame_delay(5);
	const auto start = std::chrono::steady_clock::now();
	os->add_frame_delay(true, false);
	EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
	EXPECT_EQ(OSMacOSTestAccess::frame_delay_timer(os), nullptr);
}

} // namespace

// MIDI forwarding needs no driver of its own to report that none exists; a test OS gives the name.
TEST(OSMidiForwarding, WithoutADriverEachCallReports) {
	quarn_test::UnixTestOS *unix_os = memnew(quarn_test::UnixTestOS);
	ASSERT_EQ(MIDIDriver::get_singleton(), nullptr);
	ReportCapture capture;
	EXPECT_TRUE(unix_os->get_connected_midi_inputs().is_empty());
	unix_os->open_midi_inputs();
	unix_os->close_midi_inputs();
	capture.expect({
			{ "get_connected_midi_inputs", "core/os/os.cpp", "Method/function failed. Returning: list", "MIDI input isn't supported on Unix." },
			{ "open_midi_inputs", "core/os/os.cpp", "MIDI input isn't supported on Unix.", "" },
			{ "close_midi_inputs", "core/os/os.cpp", "MIDI input isn't supported on Unix.", "" },
	});
	memdelete(unix_os);
}

namespace {

TEST_F(OSMacOSTest, RootCertificatesAsPemBlocks) {
	const String pem = os->get_system_ca_certificates();
	if (access("/etc/ssl/certs/ca-certificates.crt", R_OK) != 0) {
		GTEST_SKIP() << "no system certificate bundle";
	}
	ASSERT_FALSE(pem.is_empty());
	EXPECT_TRUE(pem.begins_with("-----BEGIN CERTIFICATE-----\n"));
	EXPECT_TRUE(pem.ends_with("\n-----END CERTIFICATE-----\n"));
	// Every block holds exactly one line of base64 between its header and footer.
	const Vector<String> lines = pem.split("\n", false);
	ASSERT_EQ(lines.size() % 3, 0);
	for (int i = 0; i < lines.size(); i += 3) {
		EXPECT_EQ(lines[i], "-----BEGIN CERTIFICATE-----");
		EXPECT_FALSE(lines[i + 1].begins_with("-"));
		EXPECT_EQ(lines[i + 2], "-----END CERTIFICATE-----");
	}
}

} // namespace

namespace {

void install_recording_main_loop() {
	OS::get_singleton()->set_main_loop(memnew(RecordingMainLoop));
}

using OSMacOSNSApp = FreshObjectDBTest;

// The normal application's path over the stand-ins: set-up, start, then one frame per run-loop
// pass until the engine or SIGINT asks to quit; clean-up only after a successful set-up.
TEST_F(OSMacOSNSApp, FramesRunFromTheRunLoopUntilQuit) {
	struct Case {
		const char *name;
		Error setup;
		int frames;
		bool sigint;
		std::vector<std::string> calls;
		int exit_code;
	};
	const Case cases[] = {
		{ "help", ERR_HELP, 0, false, { "setup", "cleanup-skipped" }, 0 },
		{ "setup fails", ERR_UNAVAILABLE, 0, false, { "setup", "cleanup-skipped" }, 1 },
		{ "three frames", OK, 2, false, { "setup", "start", "initialize", "iteration", "iteration", "iteration", "finalize", "cleanup" }, 0 },
		{ "interrupted", OK, 5, true, { "setup", "start", "initialize", "iteration", "finalize", "cleanup" }, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		main_double::reset();
		main_double::setup_result = c.setup;
		main_double::frames_before_quit = c.frames;
		main_double::on_start = install_recording_main_loop;
		sigint_received = c.sigint;

		OS_MacOS_NSApp *app = memnew(OS_MacOS_NSApp(exec_path, 0, nullptr));
		app->start_main();
		// Each pass runs when the loop is about to wait; once the observer is gone nothing is left.
		EXPECT_EQ(standin::CFRunLoopRunInMode(standin::kCFRunLoopDefaultMode, 5.0, false), standin::kCFRunLoopRunFinished);
		const size_t before_cleanup = main_double::calls.size();
		app->cleanup();
		if (main_double::calls.size() == before_cleanup) {
			main_double::calls.push_back("cleanup-skipped");
		}
		EXPECT_EQ(main_double::calls, c.calls);
		EXPECT_EQ(app->get_exit_code(), c.exit_code);
		app->delete_main_loop();
		memdelete(app);
		sigint_received = false;
	}
	main_double::reset();
}

TEST(OSMacOSShellEnvironment, StartedFromATerminalImportsNothing) {
	ScopedEnv term("TERM", "xterm");
	ScopedEnv marker("__QUARN_SHELL_ENV_SET", nullptr);
	OS_MacOS_Headless *os = memnew(OS_MacOS_Headless(exec_path, 0, nullptr));
	os->load_shell_environment();
	EXPECT_EQ(getenv("__QUARN_SHELL_ENV_SET"), nullptr);
	memdelete(os);
}

} // namespace
