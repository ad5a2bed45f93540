// Tests for Unix process execution: output capture, literal arguments, exit codes, started
// children and kill.
#include "drivers/unix/os_unix.h"

#include "core/io/file_access.h"
#include "core/templates/list.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "tests/core/error/report_capture.h"
#include "tests/drivers/unix/os_unix_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

using quarn_test::OSUnixTest;
using quarn_test::TempFolder;

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

// A shell script in the test's folder, made executable; its path.
String script(const TempFolder &p_folder, const std::string &p_name, const std::string &p_body) {
	const std::string path = p_folder.file(p_name);
	std::ofstream out(path);
	out << "#!/bin/sh\n"
		<< p_body;
	out.close();
	chmod(path.c_str(), 0755);
	return String::utf8(path.c_str());
}

std::string read_file(const std::string &p_path) {
	std::ifstream in(p_path);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

class ProcessTest : public OSUnixTest {
protected:
	TempFolder folder;
};

TEST_F(ProcessTest, ExecuteCollectsOutputAndExitStatus) {
	const String prog = script(folder, "two_lines.sh", "echo one\necho two\necho hidden >&2\nexit 3\n");
	String out;
	int code = -1;
	ASSERT_EQ(os->execute(prog, List<String>(), &out, &code), OK);
	EXPECT_EQ(str(out), "one\ntwo\n");
	EXPECT_EQ(code, 3);

	// With standard error joined, its text arrives too.
	out = String();
	ASSERT_EQ(os->execute(prog, List<String>(), &out, &code, true), OK);
	EXPECT_EQ(str(out), "one\ntwo\nhidden\n");
}

TEST_F(ProcessTest, ArgumentsArriveUnchangedOnBothPaths) {
	const char *const words[] = { "two words", "it's \"quoted\"", "$HOME", "a;b", "`x`", "" };
	List<String> args;
	std::string expected;
	for (const char *w : words) {
		args.push_back(String::utf8(w));
		expected += std::string(w) + "\n";
	}
	const String piped = script(folder, "print_args.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
	String out;
	ASSERT_EQ(os->execute(piped, args, &out), OK);
	EXPECT_EQ(str(out), expected);

	const std::string target = folder.file("args.txt");
	const String direct = script(folder, "write_args.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + target + "'\nexit 5\n");
	int code = -1;
	ASSERT_EQ(os->execute(direct, args, nullptr, &code), OK);
	EXPECT_EQ(code, 5);
	EXPECT_EQ(read_file(target), expected);
}

TEST_F(ProcessTest, LongLinesArriveWhole) {
	const String prog = script(folder, "long.sh", "head -c 70000 /dev/zero | tr '\\0' 'x'\necho\n");
	String out;
	ASSERT_EQ(os->execute(prog, List<String>(), &out), OK);
	EXPECT_EQ(out.length(), 70001);
}

TEST_F(ProcessTest, MissingProgramWithoutPipeIsAChildKilledBySignal) {
	testing::internal::CaptureStderr();
	int code = -1;
	const String missing = String::utf8(folder.file("no_such_program").c_str());
	EXPECT_EQ(os->execute(missing, List<String>(), nullptr, &code), OK);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(code, 9);
	EXPECT_NE(err.find("Could not create child process: " + folder.file("no_such_program")), std::string::npos);
}

TEST_F(ProcessTest, StartedChildIsWatchedUntilItEnds) {
	const std::string gate = folder.file("gate");
	const String prog = script(folder, "wait_gate.sh", "while [ ! -e '" + gate + "' ]; do sleep 0.01; done\nexit 4\n");
	OS::ProcessID pid = 0;
	ASSERT_EQ(os->create_process(prog, List<String>(), &pid), OK);
	ASSERT_GT(pid, 0);
	EXPECT_TRUE(os->is_process_running(pid));
	EXPECT_EQ(os->get_process_exit_code(pid), -1);

	std::ofstream(gate).close();
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (os->is_process_running(pid) && std::chrono::steady_clock::now() < deadline) {
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_FALSE(os->is_process_running(pid));
	EXPECT_EQ(os->get_process_exit_code(pid), 4);
	// The stored answer stands without asking the host again.
	EXPECT_EQ(os->get_process_exit_code(pid), 4);
}

TEST_F(ProcessTest, KillEndsAChildAndRefusesAnUnknownPid) {
	const String prog = script(folder, "forever.sh", "while true; do sleep 0.05; done\n");
	OS::ProcessID pid = 0;
	ASSERT_EQ(os->create_process(prog, List<String>(), &pid), OK);
	EXPECT_EQ(os->kill(pid), OK);
	// No process can have an id beyond the kernel's largest.
	EXPECT_EQ(os->kill(999999999), ERR_INVALID_PARAMETER);
}

TEST_F(ProcessTest, PipeReaderSeesOutputUnderTheMutex) {
	const String prog = script(folder, "lines.sh", "echo a\necho b\n");
	Mutex mutex;
	String out;
	ASSERT_EQ(os->execute(prog, List<String>(), &out, nullptr, false, &mutex), OK);
	EXPECT_EQ(str(out), "a\nb\n");
}

} // namespace

namespace {

TEST_F(ProcessTest, ExecuteWithPipeConnectsTheThreeStreams) {
	const String prog = script(folder, "echo_back.sh", "read line\necho \"got $line\"\necho oops >&2\nexit 6\n");
	Dictionary pipes = os->execute_with_pipe(prog, List<String>());
	const Array keys = pipes.keys();
	ASSERT_EQ(keys.size(), 3);
	EXPECT_EQ(String(keys[0]), "stdio");
	EXPECT_EQ(String(keys[1]), "stderr");
	EXPECT_EQ(String(keys[2]), "pid");

	Ref<FileAccess> stdio = pipes["stdio"];
	Ref<FileAccess> err = pipes["stderr"];
	const OS::ProcessID pid = (int64_t)pipes["pid"];
	ASSERT_TRUE(stdio.is_valid());
	ASSERT_TRUE(err.is_valid());
	ASSERT_TRUE(stdio->store_string("hello\n"));
	EXPECT_EQ(str(stdio->get_line()), "got hello");
	EXPECT_EQ(str(err->get_line()), "oops");

	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (os->is_process_running(pid) && std::chrono::steady_clock::now() < deadline) {
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_EQ(os->get_process_exit_code(pid), 6);
}

} // namespace
