// The pack reader against headers of other versions, packs appended to other files, and damaged or
// hostile directories: each refused with its report and nothing of it registered.
#include "core/io/file_access_pack.h"

#include "tests/core/io/pack_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PackReaderTest : public quarn_test::PackTest {
protected:
	std::string pack;
	uint64_t dir = 0;

	void SetUp() override {
		PackTest::SetUp();
		pack = write_pack(root + "/good.pck", { { "aaaa", "first" }, { "b.txt", "second" } });
		dir = u64_at(pack, 32);
	}

	// Registers the bytes as a pack file; the add_pack result.
	Error mount(const std::string &p_bytes, uint64_t p_offset = 0) {
		write_file(root + "/test.pck", p_bytes);
		return packs->add_pack(s(root + "/test.pck"), false, p_offset);
	}
};

TEST_F(PackReaderTest, HeaderVersions) {
	struct Case {
		uint32_t format, major, minor;
		bool accepted;
		const char *message;
	};
	const Case cases[] = {
		{ 3, 4, 6, true, nullptr },
		{ 3, 4, 0, true, nullptr },
		{ 3, 3, 9, true, nullptr },
		{ 4, 4, 6, false, "Pack version unsupported: 4." },
		{ 1, 4, 6, false, "Pack version unsupported: 1." },
		{ 3, 4, 7, false, "Pack created with a newer version of the engine: 4.7.3." },
		{ 3, 5, 0, false, "Pack created with a newer version of the engine: 5.0.3." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.major) + "." + std::to_string(c.minor));
		packs->clear();
		std::string bytes = pack;
		put_u32(bytes, 4, c.format);
		put_u32(bytes, 8, c.major);
		put_u32(bytes, 12, c.minor);
		EXPECT_EQ(mount(bytes), c.accepted ? OK : ERR_FILE_UNRECOGNIZED);
		EXPECT_EQ(FileAccess::exists("res://b.txt"), c.accepted);
		if (c.message) {
			EXPECT_EQ(capture.texts().back(), c.message);
		}
		capture.take();
	}
}

TEST_F(PackReaderTest, PackAppendedToAnotherFile) {
	const std::string executable = "#!not really an executable\n" + std::string(37, 'x');
	EXPECT_EQ(mount(executable + pack + le64(pack.size()) + "QNPC"), OK);
	EXPECT_EQ(read_res("res://b.txt"), "second");
	EXPECT_EQ(read_res("res://aaaa"), "first");

	// Without the magic at a given offset there is no trailer search.
	EXPECT_EQ(mount(executable + pack + le64(pack.size()) + "QNPC", 5), ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(capture.texts().back(), "Loading self-contained executable with offset not supported.");
	// The pack found at its offset.
	packs->clear();
	EXPECT_EQ(mount(executable + pack, executable.size()), OK);
	EXPECT_EQ(read_res("res://b.txt"), "second");

	// Trailers that do not lead to a header are not packs.
	for (const std::string &bytes : { executable + pack + le64(pack.size() + 1000) + "QNPC", executable + pack + le64(UINT64_MAX) + "QNPC", executable + "QNPC", std::string("QNP") }) {
		packs->clear();
		EXPECT_EQ(mount(bytes), ERR_FILE_UNRECOGNIZED);
		EXPECT_TRUE(packs->get_file_paths().is_empty());
	}
}

TEST_F(PackReaderTest, HostileDirectoriesAreRefusedWhole) {
	struct Case {
		const char *name;
		std::function<void(std::string &)> damage;
	};
	const uint64_t first_entry = dir + 4;
	const uint64_t second_entry = first_entry + 4 + 4 + 8 + 8 + 16 + 4;
	const Case cases[] = {
		{ "huge count", [&](std::string &b) { put_u32(b, dir, 0x7fffffff); } },
		{ "negative count", [&](std::string &b) { put_u32(b, dir, 0xffffffff); } },
		{ "count past the entries", [&](std::string &b) { put_u32(b, dir, 3); } },
		{ "path length 0xFFFFFFFF", [&](std::string &b) { put_u32(b, first_entry, 0xffffffff); } },
		{ "path length past the end", [&](std::string &b) { put_u32(b, second_entry, 1000); } },
		{ "directory past the end", [&](std::string &b) { put_u64(b, 32, b.size() + 1); } },
		{ "directory offset wraps", [&](std::string &b) { put_u64(b, 32, UINT64_MAX - 2); } },
		{ "data offset past the end", [&](std::string &b) { put_u64(b, second_entry + 12, b.size()); } },
		{ "data size past the end", [&](std::string &b) { put_u64(b, second_entry + 20, UINT64_MAX); } },
		{ "file base past the end", [&](std::string &b) { put_u64(b, 24, UINT64_MAX - 64); } },
		{ "truncated", [&](std::string &b) { b.resize(b.size() - 10); } },
		{ "header only", [&](std::string &b) { b.resize(40); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		packs->clear();
		std::string bytes = pack;
		c.damage(bytes);
		EXPECT_EQ(mount(bytes), ERR_FILE_UNRECOGNIZED);
		EXPECT_TRUE(capture.contains("Pack '" + root + "/test.pck' has a corrupt directory"));
		EXPECT_TRUE(packs->get_file_paths().is_empty());
		capture.take();
	}
}

TEST_F(PackReaderTest, UnsafeEntryPathsAreSkipped) {
	struct Case {
		const char *path;
		bool skipped;
	};
	for (const Case &c : { Case{ "../x", true }, Case{ "/abs", true }, Case{ "a/..", true }, Case{ "./.a", false }, Case{ "..a.", false } }) {
		SCOPED_TRACE(c.path);
		packs->clear();
		std::string bytes = pack;
		memcpy(bytes.data() + dir + 8, c.path, 4);
		EXPECT_EQ(mount(bytes), OK);
		EXPECT_EQ(capture.contains("which is skipped"), c.skipped);
		EXPECT_EQ(packs->get_file_paths().size(), c.skipped ? 1u : 2u);
		EXPECT_EQ(read_res("res://b.txt"), "second");
		capture.take();
	}
	// A path field padded with NULs decodes up to the first NUL; a stored "res://" is accepted.
	packs->clear();
	std::string bytes = pack;
	memcpy(bytes.data() + dir + 8, "q\0zz", 4);
	EXPECT_EQ(mount(bytes), OK);
	EXPECT_EQ(read_res("res://q"), "first");
}

} // namespace
