// Tests for the Unix OS layer core: clock, time zone, locale, environment, entropy, standard
// streams and memory figures.
#include "drivers/unix/os_unix.h"

#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "tests/core/error/report_capture.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using quarn_test::OSUnixTest;
using quarn_test::ScopedEnv;
using quarn_test::TempFolder;

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST_F(OSUnixTest, TicksStartNearZeroAndNeverDecrease) {
	uint64_t last = os->get_ticks_usec();
	EXPECT_LT(last, 1000000u);
	for (int i = 0; i < 1000; i++) {
		const uint64_t now = os->get_ticks_usec();
		ASSERT_GE(now, last);
		last = now;
	}
}

TEST_F(OSUnixTest, DelaySleepsAtLeastTheAskedTime) {
	const auto start = std::chrono::steady_clock::now();
	const uint64_t ticks = os->get_ticks_usec();
	os->delay_usec(2000);
	EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(2000));
	EXPECT_GE(os->get_ticks_usec() - ticks, 2000u);
}

TEST_F(OSUnixTest, TimeZoneBiasInMinutes) {
	struct Case {
		const char *tz;
		int bias;
		const char *name;
	};
	// POSIX zone strings give the offset west of UTC; the bias is east of UTC.
	const Case cases[] = {
		{ "IST-5:30", 330, "IST" },
		{ "NST+3:30", -210, "NST" },
		{ "UTC0", 0, "UTC" },
		{ "ABC+10", -600, "ABC" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.tz);
		ScopedEnv tz("TZ", c.tz);
		const OS::TimeZoneInfo info = os->get_time_zone_info();
		EXPECT_EQ(info.bias, c.bias);
		EXPECT_EQ(str(info.name), c.name);
	}
}

TEST_F(OSUnixTest, DateTimeInUtcAndLocalTime) {
	ScopedEnv tz("TZ", "ABC-2");
	const OS::DateTime utc = os->get_datetime(true);
	const OS::DateTime local = os->get_datetime(false);
	EXPECT_GE(utc.year, 2024);
	EXPECT_EQ((utc.hour + 2) % 24, local.hour);
	EXPECT_FALSE(utc.dst);
	const double unix_time = os->get_unix_time();
	EXPECT_NEAR(unix_time, (double)time(nullptr), 2.0);
}

TEST_F(OSUnixTest, LocaleFromLang) {
	struct Case {
		const char *lang;
		const char *locale;
	};
	const Case cases[] = {
		{ nullptr, "en" },
		{ "C", "C" },
		{ "de_DE.UTF-8", "de_DE" },
		{ "pt_BR", "pt_BR" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.lang ? c.lang : "(unset)");
		ScopedEnv lang("LANG", c.lang);
		EXPECT_EQ(str(os->get_locale()), c.locale);
	}
}

TEST_F(OSUnixTest, EnvironmentRoundTrip) {
	ScopedEnv clean("QUARN_TEST_VAR", nullptr);
	EXPECT_FALSE(os->has_environment("QUARN_TEST_VAR"));
	EXPECT_EQ(str(os->get_environment("QUARN_TEST_VAR")), "");
	os->set_environment("QUARN_TEST_VAR", String::utf8("välue=1"));
	EXPECT_TRUE(os->has_environment("QUARN_TEST_VAR"));
	EXPECT_EQ(str(os->get_environment("QUARN_TEST_VAR")), "välue=1");
	os->unset_environment("QUARN_TEST_VAR");
	EXPECT_FALSE(os->has_environment("QUARN_TEST_VAR"));

	// Bytes that are not UTF-8 are read as Latin-1.
	setenv("QUARN_TEST_VAR", "caf\xe9", 1);
	EXPECT_EQ(str(os->get_environment("QUARN_TEST_VAR")), "café");
}

TEST_F(OSUnixTest, InvalidEnvironmentNamesAreRefused) {
	ScopedEnv a("A", "kept");
	const char *names[] = { "", "A=B" };
	for (const char *name : names) {
		SCOPED_TRACE(name);
		ReportCapture capture;
		os->set_environment(name, "x");
		capture.expect_one("set_environment", "drivers/unix/os_unix.cpp", "Condition \"p_var.is_empty() || p_var.contains_char('=')\" is true.", std::string("Invalid environment variable name '") + name + "', cannot be empty or include '='.");
		os->unset_environment(name);
		capture.expect_one("unset_environment", "drivers/unix/os_unix.cpp", "Condition \"p_var.is_empty() || p_var.contains_char('=')\" is true.", std::string("Invalid environment variable name '") + name + "', cannot be empty or include '='.");
	}
	EXPECT_STREQ(getenv("A"), "kept");
}

TEST_F(OSUnixTest, EntropyFillsEveryByteAcrossChunks) {
	EXPECT_EQ(os->get_entropy(nullptr, 0), OK);
	// 300 bytes take a chunk of 256 and one of 44: both parts must be written.
	uint8_t buffer[300];
	int changed_head = 0;
	int changed_tail = 0;
	for (int round = 0; round < 4; round++) {
		memset(buffer, 0xA5, sizeof(buffer));
		ASSERT_EQ(os->get_entropy(buffer, 300), OK);
		for (int i = 0; i < 256; i++) {
			changed_head += buffer[i] != 0xA5;
		}
		for (int i = 256; i < 300; i++) {
			changed_tail += buffer[i] != 0xA5;
		}
	}
	EXPECT_GT(changed_head, 900);
	EXPECT_GT(changed_tail, 150);
}

// Runs p_check in a child whose standard input is p_fd; the child's exit status is the result.
int in_child_with_stdin(int p_fd, int (*p_check)()) {
	const pid_t pid = fork();
	if (pid == 0) {
		dup2(p_fd, 0);
		_exit(p_check());
	}
	int status = 0;
	waitpid(pid, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int stdin_type_in_child() {
	quarn_test::UnixTestOS *child_os = memnew(quarn_test::UnixTestOS);
	const int type = child_os->get_stdin_type();
	memdelete(child_os);
	return type;
}

// Which stdin kinds to check, each opening its own descriptor.
TEST(OSUnixStreams, StdinTypeFollowsWhatIsConnected) {
	TempFolder folder;
	const std::string file = folder.file("input.txt");
	FILE *f = fopen(file.c_str(), "w");
	fputs("x\n", f);
	fclose(f);

	const int file_fd = open(file.c_str(), O_RDONLY);
	EXPECT_EQ(in_child_with_stdin(file_fd, stdin_type_in_child), OS::STD_HANDLE_FILE);
	close(file_fd);

	int pipe_fds[2];
	ASSERT_EQ(pipe(pipe_fds), 0);
	EXPECT_EQ(in_child_with_stdin(pipe_fds[0], stdin_type_in_child), OS::STD_HANDLE_PIPE);
	close(pipe_fds[0]);
	close(pipe_fds[1]);

	const int master = posix_openpt(O_RDWR | O_NOCTTY);
	ASSERT_GE(master, 0);
	ASSERT_EQ(grantpt(master), 0);
	ASSERT_EQ(unlockpt(master), 0);
	const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
	ASSERT_GE(terminal, 0);
	EXPECT_EQ(in_child_with_stdin(terminal, stdin_type_in_child), OS::STD_HANDLE_CONSOLE);
	close(terminal);
	close(master);

	int sockets[2];
	ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
	EXPECT_EQ(in_child_with_stdin(sockets[0], stdin_type_in_child), OS::STD_HANDLE_UNKNOWN);
	close(sockets[0]);
	close(sockets[1]);
}

int stdin_lines_in_child() {
	quarn_test::UnixTestOS *child_os = memnew(quarn_test::UnixTestOS);
	const bool first = child_os->get_stdin_string() == "abc";
	const bool at_end = child_os->get_stdin_string().is_empty();
	memdelete(child_os);
	return first && at_end ? 0 : 1;
}

TEST(OSUnixStreams, StdinLineLosesItsLineBreak) {
	int pipe_fds[2];
	ASSERT_EQ(pipe(pipe_fds), 0);
	ASSERT_EQ(write(pipe_fds[1], "abc\r\n", 5), 5);
	close(pipe_fds[1]);
	EXPECT_EQ(in_child_with_stdin(pipe_fds[0], stdin_lines_in_child), 0);
	close(pipe_fds[0]);
}

TEST_F(OSUnixTest, MemoryInfoHasTheFourKeysInOrder) {
	const Dictionary info = os->get_memory_info();
	const Array keys = info.keys();
	ASSERT_EQ(keys.size(), 4);
	EXPECT_EQ(str(String(keys[0])), "physical");
	EXPECT_EQ(str(String(keys[1])), "free");
	EXPECT_EQ(str(String(keys[2])), "available");
	EXPECT_EQ(str(String(keys[3])), "stack");
	const int64_t physical = info["physical"];
	const int64_t free_bytes = info["free"];
	EXPECT_GT(physical, 0);
	EXPECT_GT(free_bytes, 0);
	EXPECT_LT(free_bytes, physical);
}

TEST_F(OSUnixTest, WorkingDirectoryAndFixedAnswers) {
	TempFolder folder;
	const String before = os->get_cwd();
	ASSERT_EQ(os->set_cwd(String::utf8(folder.get().c_str())), OK);
	EXPECT_EQ(str(os->get_cwd()), folder.get());
	EXPECT_EQ(os->set_cwd(String::utf8(folder.file("missing").c_str())), ERR_CANT_OPEN);
	ASSERT_EQ(os->set_cwd(before), OK);

	EXPECT_EQ(str(os->get_name()), "Unix");
	EXPECT_EQ(str(os->get_temp_path()), "/tmp");
	EXPECT_EQ(os->get_process_id(), getpid());
	EXPECT_TRUE(os->get_executable_path().ends_with("quarn_tests_drivers"));
}

} // namespace
