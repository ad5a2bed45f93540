// Test support: a file accessor over bytes in memory that behaves as a host stream does (a short
// read sets end of file; a seek clears it) and records the count of every primitive read.
#pragma once

#include "core/io/file_access.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

class MemoryFileAccess : public FileAccess {
	QNCLASS(MemoryFileAccess, FileAccess);

	bool open = true;
	mutable uint64_t pos = 0;
	mutable bool eof = false;
	mutable Error error = OK;

protected:
	// Opening by path reads from `disk` (missing paths are not found) and logs reads to `disk_reads`.
	Error open_internal(const String &p_path, int p_mode_flags) override {
		(void)p_mode_flags;
		path = p_path;
		const auto found = disk.find(p_path.utf8().get_data());
		if (found == disk.end()) {
			return ERR_FILE_NOT_FOUND;
		}
		set_bytes(found->second);
		log = &disk_reads;
		open = true;
		return OK;
	}
	uint64_t _get_modified_time(const String &) override { return 0; }
	uint64_t _get_access_time(const String &) override { return 0; }
	int64_t _get_size(const String &) override { return (int64_t)bytes.size(); }
	BitField<UnixPermissionFlags> _get_unix_permissions(const String &) override { return 0; }
	Error _set_unix_permissions(const String &, BitField<UnixPermissionFlags>) override { return ERR_UNAVAILABLE; }
	bool _get_hidden_attribute(const String &) override { return false; }
	Error _set_hidden_attribute(const String &, bool) override { return ERR_UNAVAILABLE; }
	bool _get_read_only_attribute(const String &) override { return false; }
	Error _set_read_only_attribute(const String &, bool) override { return ERR_UNAVAILABLE; }

public:
	// The files that opening by path finds, and the counts of the reads made on them.
	static inline std::map<std::string, std::vector<uint8_t>> disk;
	static inline std::vector<uint64_t> disk_reads;

	std::vector<uint8_t> bytes;
	String path;
	// The count each primitive read returned, in order.
	mutable std::vector<uint64_t> reads;
	std::vector<uint64_t> *log = &reads;

	using FileAccess::get_buffer;
	using FileAccess::store_buffer;

	void set_bytes(const std::vector<uint8_t> &p_bytes) {
		bytes = p_bytes;
		pos = 0;
		eof = false;
	}

	bool is_open() const override { return open; }
	String get_path() const override { return path; }
	void seek(uint64_t p_position) override {
		pos = p_position;
		eof = false;
	}
	void seek_end(int64_t p_position) override { seek(bytes.size() + p_position); }
	uint64_t get_position() const override { return pos; }
	uint64_t get_length() const override { return bytes.size(); }
	bool eof_reached() const override { return eof; }
	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override {
		const uint64_t left = pos < bytes.size() ? bytes.size() - pos : 0;
		const uint64_t n = p_length < left ? p_length : left;
		if (n) {
			memcpy(p_dst, bytes.data() + pos, n);
		}
		pos += n;
		eof = n < p_length;
		error = eof ? ERR_FILE_EOF : OK;
		log->push_back(n);
		return n;
	}
	Error get_error() const override { return error; }
	Error resize(int64_t p_length) override {
		bytes.resize(p_length);
		return OK;
	}
	void flush() override {}
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override {
		if (pos + p_length > bytes.size()) {
			bytes.resize(pos + p_length);
		}
		if (p_length) {
			memcpy(bytes.data() + pos, p_src, p_length);
		}
		pos += p_length;
		return true;
	}
	void close() override { open = false; }
	bool file_exists(const String &p_path) override { return disk.count(p_path.utf8().get_data()); }
};
