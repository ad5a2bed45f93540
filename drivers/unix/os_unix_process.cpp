// Unix process execution: running programs to completion, starting detached children, and
// watching and killing the children started.
#include "drivers/unix/os_unix.h"

#include "core/error/error_macros.h"
#include "core/string/vformat.h"
#include "core/variant/dictionary.h"
#include "drivers/unix/file_access_unix_pipe.h"
#include "core/variant/variant.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

// The exit status of a child that exited normally, else the raw wait status.
static int _exit_code_from_status(int p_status) {
	if (WIFEXITED(p_status)) {
		return WEXITSTATUS(p_status);
	}
	return p_status;
}

// One word quoted for the POSIX shell so that it reaches the program literally: inside single
// quotes nothing is special, and an embedded quote is closed, escaped and reopened.
static String _quote_for_shell(const String &p_word) {
	return "'" + p_word.replace("'", "'\\''") + "'";
}

// The program path and every argument in UTF-8; the pointer array ends with a null entry.
// The storage lives as long as the vector of texts.
static void _build_argv(const String &p_path, const List<String> &p_arguments, Vector<CharString> &r_texts, Vector<char *> &r_argv) {
	r_texts.push_back(p_path.utf8());
	for (const String &arg : p_arguments) {
		r_texts.push_back(arg.utf8());
	}
	for (int i = 0; i < r_texts.size(); i++) {
		r_argv.push_back((char *)r_texts[i].get_data());
	}
	r_argv.push_back(nullptr);
}

// In a child after fork: runs the program or, when that fails, says so and dies by SIGKILL.
[[noreturn]] static void _exec_or_die(const String &p_path, char *const *p_argv, const CharString &p_path_utf8) {
	(void)p_path;
	execvp(p_path_utf8.get_data(), p_argv);
	// The parent sees a child killed by a signal; nothing of the engine may run here.
	fprintf(stderr, "Could not create child process: %s\n", p_path_utf8.get_data());
	fflush(stderr);
	raise(SIGKILL);
	_exit(127);
}

int OS_Unix::_wait_for_pid_completion(int p_pid, int *r_status, int p_options, int *r_pid) {
	while (true) {
		const int pid = waitpid(p_pid, r_status, p_options);
		if (pid != -1) {
			if (r_pid) {
				*r_pid = pid;
			}
			return 0;
		}
		const int error = errno;
		if (error != EINTR) {
			return error;
		}
	}
}

Error OS_Unix::execute(const String &p_path, const List<String> &p_arguments, String *r_pipe, int *r_exitcode, bool p_read_stderr, Mutex *p_pipe_mutex, bool p_open_console) {
	(void)p_open_console;
	if (r_pipe) {
		String command = _quote_for_shell(p_path);
		for (const String &arg : p_arguments) {
			command += " " + _quote_for_shell(arg);
		}
		command += p_read_stderr ? " 2>&1" : " 2>/dev/null";

		FILE *f = popen(command.utf8().get_data(), "r");
		ERR_FAIL_NULL_V_MSG(f, ERR_CANT_OPEN, "Cannot create pipe from command: " + command + ".");

		// Pieces are appended as they come, so a reader holding the same mutex sees the output grow.
		char *buf = (char *)memalloc(65535);
		while (fgets(buf, 65535, f)) {
			if (p_pipe_mutex) {
				p_pipe_mutex->lock();
			}
			String piece;
			if (piece.append_utf8(buf) != OK) {
				piece = String::latin1(Span<char>(buf, strlen(buf)));
			}
			(*r_pipe) += piece;
			if (p_pipe_mutex) {
				p_pipe_mutex->unlock();
			}
		}
		memfree(buf);
		const int rv = pclose(f);
		if (r_exitcode) {
			*r_exitcode = WEXITSTATUS(rv);
		}
		return OK;
	}

	Vector<CharString> texts;
	Vector<char *> argv;
	_build_argv(p_path, p_arguments, texts, argv);

	const pid_t pid = fork();
	ERR_FAIL_COND_V(pid < 0, ERR_CANT_FORK);
	if (pid == 0) {
		// The child stays in the engine's process group and keeps the terminal.
		_exec_or_die(p_path, argv.ptrw(), texts[0]);
	}

	int status = 0;
	const int wait_error = _wait_for_pid_completion(pid, &status, 0);
	if (r_exitcode) {
		*r_exitcode = wait_error == 0 ? _exit_code_from_status(status) : 0;
	}
	return wait_error == 0 ? OK : FAILED;
}

Error OS_Unix::create_process(const String &p_path, const List<String> &p_arguments, ProcessID *r_child_id, bool p_open_console) {
	(void)p_open_console;
	Vector<CharString> texts;
	Vector<char *> argv;
	_build_argv(p_path, p_arguments, texts, argv);

	const pid_t pid = fork();
	ERR_FAIL_COND_V(pid < 0, ERR_CANT_FORK);
	if (pid == 0) {
		// A new session: the child outlives the engine's terminal and process group.
		setsid();
		_exec_or_die(p_path, argv.ptrw(), texts[0]);
	}

	{
		MutexLock lock(process_map_mutex);
		if (process_map) {
			(*process_map)[pid] = ProcessInfo();
		}
	}
	if (r_child_id) {
		*r_child_id = pid;
	}
	return OK;
}

Error OS_Unix::kill(const ProcessID &p_pid) {
	const int ret = ::kill((pid_t)p_pid, SIGKILL);
	if (ret != 0) {
		return ERR_INVALID_PARAMETER;
	}
	int status = 0;
	_wait_for_pid_completion((int)p_pid, &status, 0);
	return OK;
}

bool OS_Unix::_check_pid_is_running(int p_pid, int *r_status) const {
	const ProcessInfo *pi = process_map ? process_map->getptr(p_pid) : nullptr;
	if (pi && !pi->is_running) {
		if (r_status) {
			*r_status = pi->exit_code;
		}
		return false;
	}

	int status = 0;
	int pid = -1;
	const int result = _wait_for_pid_completion(p_pid, &status, WNOHANG, &pid);
	ERR_FAIL_COND_V_MSG(result != 0, false, vformat("Thread %d exited with errno: %d", p_pid, result));
	if (pid == 0) {
		return true; // Not changed state yet.
	}
	const int exit_code = _exit_code_from_status(status);
	if (pi) {
		pi->is_running = false;
		pi->exit_code = exit_code;
	}
	if (r_status) {
		*r_status = exit_code;
	}
	return false;
}

bool OS_Unix::is_process_running(const ProcessID &p_pid) const {
	MutexLock lock(process_map_mutex);
	return _check_pid_is_running((int)p_pid, nullptr);
}

int OS_Unix::get_process_exit_code(const ProcessID &p_pid) const {
	MutexLock lock(process_map_mutex);
	int status = 0;
	if (_check_pid_is_running((int)p_pid, &status)) {
		return -1;
	}
	return status;
}

Dictionary OS_Unix::execute_with_pipe(const String &p_path, const List<String> &p_arguments, bool p_blocking) {
	Dictionary ret;
	// Each pipe as {read end, write end}; the child reads pipe_in and writes the other two.
	int pipe_in[2] = { -1, -1 };
	int pipe_out[2] = { -1, -1 };
	int pipe_err[2] = { -1, -1 };

	ERR_FAIL_COND_V(pipe(pipe_in) != 0, ret);
	if (pipe(pipe_out) != 0) {
		close(pipe_in[0]);
		close(pipe_in[1]);
		ERR_FAIL_V(ret);
	}
	if (pipe(pipe_err) != 0) {
		close(pipe_in[0]);
		close(pipe_in[1]);
		close(pipe_out[0]);
		close(pipe_out[1]);
		ERR_FAIL_V(ret);
	}

	Vector<CharString> texts;
	Vector<char *> argv;
	_build_argv(p_path, p_arguments, texts, argv);

	const pid_t pid = fork();
	if (pid < 0) {
		for (int fd : { pipe_in[0], pipe_in[1], pipe_out[0], pipe_out[1], pipe_err[0], pipe_err[1] }) {
			close(fd);
		}
		ERR_FAIL_V(ret);
	}
	if (pid == 0) {
		setsid();
		dup2(pipe_in[0], STDIN_FILENO);
		dup2(pipe_out[1], STDOUT_FILENO);
		dup2(pipe_err[1], STDERR_FILENO);
		for (int fd : { pipe_in[0], pipe_in[1], pipe_out[0], pipe_out[1], pipe_err[0], pipe_err[1] }) {
			close(fd);
		}
		_exec_or_die(p_path, argv.ptrw(), texts[0]);
	}

	close(pipe_in[0]);
	close(pipe_out[1]);
	close(pipe_err[1]);

	Ref<FileAccessUnixPipe> main_pipe;
	main_pipe.instantiate();
	main_pipe->open_existing(pipe_out[0], pipe_in[1], p_blocking);
	Ref<FileAccessUnixPipe> err_pipe;
	err_pipe.instantiate();
	err_pipe->open_existing(pipe_err[0], -1, p_blocking);

	{
		MutexLock lock(process_map_mutex);
		if (process_map) {
			(*process_map)[pid] = ProcessInfo();
		}
	}

	ret["stdio"] = main_pipe;
	ret["stderr"] = err_pipe;
	ret["pid"] = pid;
	return ret;
}
