// Test support: a temporary res:// and user:// with a fresh pack registry, packs written by the
// pack writer, and byte surgery on written packs for damaged and hostile cases.
#pragma once

#include "core/io/file_access_pack.h"
#include "core/io/pck_packer.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace quarn_test {

class PackTest : public UnixFileSystemTest {
protected:
	PackedData *packs = nullptr;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		packs = memnew(PackedData);
	}
	void TearDown() override {
		memdelete(packs);
		memset(script_encryption_key, 0, sizeof(script_encryption_key));
		UnixFileSystemTest::TearDown();
	}

	struct PackFile {
		std::string target;
		std::string content;
		bool encrypt = false;
		bool removal = false;
	};

	// Writes the files to user:// and packs them into p_pack (a host path); returns the bytes.
	std::string write_pack(const std::string &p_pack, const std::vector<PackFile> &p_files, int p_alignment = 32, const String &p_key = s(std::string(64, '0'))) {
		Ref<PCKPacker> packer;
		packer.instantiate();
		EXPECT_EQ(packer->pck_start(s(p_pack), p_alignment, p_key), OK);
		int n = 0;
		for (const PackFile &pf : p_files) {
			if (pf.removal) {
				EXPECT_EQ(packer->add_file_removal(s(pf.target)), OK);
				continue;
			}
			const std::string source = user + "/src" + std::to_string(n++);
			write_file(source, pf.content);
			EXPECT_EQ(packer->add_file(s(pf.target), s(source), pf.encrypt), OK);
		}
		EXPECT_EQ(packer->flush(), OK);
		return read_file(p_pack);
	}

	// Reads a whole file through FileAccess (packs first), or "<null>".
	static std::string read_res(const String &p_path, int p_flags = FileAccess::READ) {
		Ref<FileAccess> f = FileAccess::open(p_path, p_flags);
		if (f.is_null()) {
			return "<null>";
		}
		std::string out(f->get_length(), '\0');
		const uint64_t got = f->get_buffer(reinterpret_cast<uint8_t *>(out.data()), out.size());
		out.resize(got);
		return out;
	}

	static uint32_t u32_at(const std::string &p_bytes, size_t p_at) {
		uint32_t v = 0;
		memcpy(&v, p_bytes.data() + p_at, 4);
		return v;
	}
	static uint64_t u64_at(const std::string &p_bytes, size_t p_at) {
		uint64_t v = 0;
		memcpy(&v, p_bytes.data() + p_at, 8);
		return v;
	}
	static void put_u32(std::string &r_bytes, size_t p_at, uint32_t p_value) {
		memcpy(r_bytes.data() + p_at, &p_value, 4);
	}
	static void put_u64(std::string &r_bytes, size_t p_at, uint64_t p_value) {
		memcpy(r_bytes.data() + p_at, &p_value, 8);
	}
	static std::string le64(uint64_t p_value) {
		std::string out(8, '\0');
		memcpy(out.data(), &p_value, 8);
		return out;
	}
};

} // namespace quarn_test
