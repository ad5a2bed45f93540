// Named pipes and inherited pipe descriptors: non-blocking FIFO access without SIGPIPE.
#include "drivers/unix/file_access_unix_pipe.h"

#include "core/error/error_macros.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

Error FileAccessUnixPipe::open_existing(int p_rfd, int p_wfd, bool p_blocking) {
	_close();
	given_path = String();
	remove_fifo_on_close = false;
	ERR_FAIL_COND_V_MSG(fd[0] >= 0 || fd[1] >= 0, ERR_ALREADY_IN_USE, "Pipe is already in use.");

	fd[0] = p_rfd;
	fd[1] = p_wfd;
	if (!p_blocking) {
		for (int side : fd) {
			if (side >= 0) {
				fcntl(side, F_SETFL, fcntl(side, F_GETFL) | O_NONBLOCK);
			}
		}
	}
	last_error = OK;
	return OK;
}

Error FileAccessUnixPipe::open_internal(const String &p_path, int p_mode_flags) {
	(void)p_mode_flags;
	_close();
	given_path = p_path;
	ERR_FAIL_COND_V_MSG(fd[0] >= 0 || fd[1] >= 0, ERR_ALREADY_IN_USE, "Pipe is already in use.");

	path = String("/tmp/") + p_path.replace("pipe://", "").replace("/", "_");
	const CharString path_utf8 = path.utf8();

	struct stat st = {};
	if (stat(path_utf8.get_data(), &st) != 0) {
		if (mkfifo(path_utf8.get_data(), 0600) != 0) {
			last_error = ERR_FILE_CANT_OPEN;
			return last_error;
		}
		remove_fifo_on_close = true;
	} else {
		// Written out rather than S_ISFIFO: the report names the test itself.
		ERR_FAIL_COND_V_MSG(!(((st.st_mode) & 0170000) == 0010000), ERR_ALREADY_IN_USE, "Pipe name is already used by file.");
	}

	// Read and write on one descriptor: opening never waits for a peer, and reads never see an
	// end of file while this side is open.
	const int f = ::open(path_utf8.get_data(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
	if (f < 0) {
		last_error = errno == ENOENT ? ERR_FILE_NOT_FOUND : ERR_FILE_CANT_OPEN;
		return last_error;
	}
	fd[0] = f;
	fd[1] = f;
	last_error = OK;
	return OK;
}

void FileAccessUnixPipe::_close() {
	// A write-only object (taken over with no read side) still owns its write descriptor.
	if (fd[0] < 0 && fd[1] < 0) {
		return;
	}
	if (fd[1] != fd[0] && fd[1] >= 0) {
		::close(fd[1]);
	}
	if (fd[0] >= 0) {
		::close(fd[0]);
	}
	fd[0] = -1;
	fd[1] = -1;
	if (remove_fifo_on_close) {
		unlink(path.utf8().get_data());
	}
	remove_fifo_on_close = false;
}

bool FileAccessUnixPipe::is_open() const {
	return fd[0] >= 0 && fd[1] >= 0;
}

uint64_t FileAccessUnixPipe::get_length() const {
	ERR_FAIL_COND_V_MSG(fd[0] < 0, 0, "Pipe must be opened before use.");
	int buf_rem = 0;
	ERR_FAIL_COND_V(ioctl(fd[0], FIONREAD, &buf_rem) != 0, 0);
	return (uint64_t)buf_rem;
}

uint64_t FileAccessUnixPipe::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V_MSG(fd[0] < 0, -1, "Pipe must be opened before use.");
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);

	const ssize_t read = ::read(fd[0], p_dst, p_length);
	if (read == -1) {
		last_error = ERR_FILE_CANT_READ;
		return 0;
	}
	last_error = (uint64_t)read == p_length ? OK : ERR_FILE_CANT_READ;
	return (uint64_t)read;
}

bool FileAccessUnixPipe::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V_MSG(fd[1] < 0, false, "Pipe must be opened before use.");
	ERR_FAIL_COND_V(!p_src && p_length > 0, false);

	// A reader that has gone would end the process with SIGPIPE; the write fails instead.
	struct sigaction ignore = {};
	struct sigaction previous = {};
	ignore.sa_handler = SIG_IGN;
	sigemptyset(&ignore.sa_mask);
	sigaction(SIGPIPE, &ignore, &previous);
	const ssize_t written = ::write(fd[1], p_src, p_length);
	sigaction(SIGPIPE, &previous, nullptr);

	if (written < 0 || (uint64_t)written != p_length) {
		last_error = ERR_FILE_CANT_WRITE;
		return false;
	}
	last_error = OK;
	return true;
}
