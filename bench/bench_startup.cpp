// The start-up baseline: a whole headless run of the boot fixture that quits after its first frame,
// against the version query (which stops before any server starts) and against spawning /bin/true.
#include "bench/bench_ratio.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

std::string folder() {
	static const std::string path = "/tmp/quarn_bench_startup_" + std::to_string(getpid());
	return path;
}

// A copy of the boot fixture in a fresh folder that is also HOME, so runs leave nothing elsewhere.
void prepare() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	mkdir(folder().c_str(), 0700);
	mkdir((folder() + "/F").c_str(), 0700);
	std::ifstream in(std::string(QUARN_FIXTURES_DIR) + "/boot/project.quarn");
	std::stringstream text;
	text << in.rdbuf();
	std::ofstream(folder() + "/F/project.quarn") << text.str();
	setenv("HOME", folder().c_str(), 1);
	setenv("QUARN_SILENCE_ROOT_WARNING", "1", 1);
}

// Runs the program with its output thrown away; false when it did not exit with 0.
bool spawn_and_wait(const std::vector<std::string> &p_args) {
	std::vector<char *> argv;
	std::vector<std::string> args = p_args;
	for (std::string &a : args) {
		argv.push_back(a.data());
	}
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	pid_t pid = 0;
	const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (spawned != 0) {
		return false;
	}
	int status = 0;
	waitpid(pid, &status, 0);
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void run_each(benchmark::State &p_state, const std::vector<std::string> &p_args) {
	prepare();
	for (auto _ : p_state) {
		if (!spawn_and_wait(p_args)) {
			p_state.SkipWithError("the program did not exit with 0");
			return;
		}
	}
}

void BM_startup_quarn(benchmark::State &p_state) {
	run_each(p_state, { QUARN_BINARY_PATH, "--headless", "--path", folder() + "/F", "--quit" });
}

void BM_startup_version(benchmark::State &p_state) {
	run_each(p_state, { QUARN_BINARY_PATH, "--version" });
}

void BM_startup_true(benchmark::State &p_state) {
	run_each(p_state, { "/bin/true" });
}

} // namespace

BENCHMARK(BM_startup_quarn)->Name("startup/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_startup_version)->Name("startup/version")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_startup_true)->Name("startup/true")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
	const int result = quarn_bench::run(argc, argv);
	std::system(("rm -rf " + folder()).c_str());
	return result;
}
