// Packs written by the pack writer and read back through FileAccess and DirAccessPack: the
// round trip, the writer's layout and refusals, the registry's rules and directory walking.
#include "core/io/file_access_pack.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"

#include "tests/core/io/pack_fixture.h"

#include <gtest/gtest.h>

namespace {

using quarn_test::PackTest;

// Upper and lower case digits decode alike.
const std::string KEY_HEX = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";

// The bytes KEY_HEX decodes to, as the build's key.
void set_test_key() {
	for (int i = 0; i < 32; i++) {
		script_encryption_key[i] = uint8_t(i % 16 * 0x11);
	}
}

TEST_F(PackTest, RoundTripThroughFileAccess) {
	// An earlier pack provides old.txt and a.txt; the later one removes old.txt.
	write_pack(root + "/base.pck", { { "old.txt", "old" }, { "a.txt", "base a" } });
	const std::string binary("\x00\x01\x02\xff zero inside", 15);
	const std::string pack = write_pack(root + "/data.pck",
			{ { "res://a.txt", "hello" }, { "dir/x.bin", binary }, { "secret.txt", "encrypted payload!", true }, { "old.txt", "", false, true } },
			32, quarn_test::UnixFileSystemTest::s(KEY_HEX));

	// Every entry's data starts aligned to 32 after the 128-byte header.
	EXPECT_EQ(u64_at(pack, 24), 128u);
	EXPECT_EQ(u64_at(pack, 32) % 32, 0u);

	set_test_key();

	ASSERT_EQ(packs->add_pack(s(root + "/base.pck"), false, 0), OK);
	ASSERT_EQ(packs->add_pack(s(root + "/data.pck"), true, 0), OK);
	capture.expect_none();

	struct Case {
		const char *path;
		std::string content;
	};
	for (const Case &c : { Case{ "res://a.txt", "hello" }, Case{ "res://dir/x.bin", binary }, Case{ "res://secret.txt", "encrypted payload!" }, Case{ "res://dir/../a.txt", "hello" } }) {
		SCOPED_TRACE(c.path);
		EXPECT_TRUE(FileAccess::exists(c.path));
		EXPECT_EQ(read_res(c.path), c.content);
	}
	EXPECT_FALSE(FileAccess::exists("res://old.txt"));
	EXPECT_EQ(FileAccess::get_modified_time("res://a.txt"), 0u);

	// Writing goes to the project folder; only a bypassing read sees it.
	{
		Ref<FileAccess> w = FileAccess::open("res://a.txt", FileAccess::WRITE);
		ASSERT_TRUE(w.is_valid());
		w->store_string("on disk");
	}
	EXPECT_EQ(read_file(project + "/a.txt"), "on disk");
	EXPECT_EQ(read_res("res://a.txt"), "hello");
	EXPECT_EQ(read_res("res://a.txt", FileAccess::READ | FileAccess::BYPASS_PACKS), "on disk");

	// A disabled registry is not consulted.
	packs->set_disabled(true);
	EXPECT_EQ(read_res("res://a.txt"), "on disk");
	EXPECT_FALSE(FileAccess::exists("res://secret.txt"));
}

TEST_F(PackTest, EncryptedEntryWithWrongKeyFailsToOpen) {
	write_pack(root + "/data.pck", { { "secret.txt", "encrypted payload!", true } }, 32, quarn_test::UnixFileSystemTest::s(KEY_HEX));
	ASSERT_EQ(packs->add_pack(s(root + "/data.pck"), false, 0), OK);
	Error err = OK;
	EXPECT_TRUE(FileAccess::open("res://secret.txt", FileAccess::READ, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CANT_OPEN);
	EXPECT_TRUE(capture.contains("Can't open encrypted pack-referenced file \"res://secret.txt\""));
}

TEST_F(PackTest, EncryptedDirectoryNeedsTheKey) {
	Ref<PCKPacker> packer;
	packer.instantiate();
	write_file(user + "/f", "content");
	ASSERT_EQ(packer->pck_start(s(root + "/enc.pck"), 16, s(KEY_HEX), true), OK);
	ASSERT_EQ(packer->add_file("f.txt", s(user + "/f")), OK);
	ASSERT_EQ(packer->flush(), OK);

	EXPECT_EQ(packs->add_pack(s(root + "/enc.pck"), false, 0), ERR_FILE_UNRECOGNIZED);
	EXPECT_TRUE(capture.contains("Can't open encrypted pack directory."));
	EXPECT_FALSE(FileAccess::exists("res://f.txt"));

	set_test_key();
	ASSERT_EQ(packs->add_pack(s(root + "/enc.pck"), false, 0), OK);
	EXPECT_EQ(read_res("res://f.txt"), "content");
}

TEST_F(PackTest, PackFileReadsWithinItsEntry) {
	write_pack(root + "/data.pck", { { "ten.bin", "0123456789" }, { "next.bin", "NEXT" } });
	ASSERT_EQ(packs->add_pack(s(root + "/data.pck"), false, 0), OK);
	Ref<FileAccess> f = FileAccess::open("res://ten.bin", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), 10u);

	uint8_t buf[16] = {};
	EXPECT_EQ(f->get_buffer(buf, 16), 10u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
	EXPECT_EQ(f->get_buffer(buf, 16), 0u);

	f->seek(10);
	EXPECT_FALSE(f->eof_reached());
	f->seek(11);
	EXPECT_TRUE(f->eof_reached());
	f->seek_end(-4);
	EXPECT_EQ(f->get_position(), 6u);
	EXPECT_EQ(f->get_buffer(buf, 4), 4u);
	EXPECT_EQ(std::string((const char *)buf, 4), "6789");

	// A huge request cannot wrap past the entry into its neighbour.
	f->seek(2);
	EXPECT_EQ(f->get_buffer(buf, UINT64_MAX - 1), 8u);

	EXPECT_FALSE(f->store_8(1));
	EXPECT_TRUE(capture.contains("Method/function failed."));
}

TEST_F(PackTest, WriterLayoutAndRefusals) {
	// An empty pack: header, zero padding to 128, a directory of count 0 there.
	const std::string empty = write_pack(root + "/empty.pck", {});
	ASSERT_EQ(empty.size(), 132u);
	EXPECT_EQ(empty.substr(0, 4), "QNPC");
	EXPECT_EQ(u32_at(empty, 4), 3u);
	EXPECT_EQ(u32_at(empty, 8), 4u);
	EXPECT_EQ(u32_at(empty, 12), 6u);
	EXPECT_EQ(u32_at(empty, 16), 3u);
	EXPECT_EQ(u32_at(empty, 20), uint32_t(PackedSourcePCK::PACK_RELATIVE_BASE));
	EXPECT_EQ(u64_at(empty, 24), 128u);
	EXPECT_EQ(u64_at(empty, 32), 128u);
	EXPECT_EQ(empty.substr(40, 88), std::string(88, '\0'));
	EXPECT_EQ(u32_at(empty, 128), 0u);

	// a.txt is stored as 8 bytes with 3 NULs; an encrypted 10-byte file takes 56 bytes plus padding.
	const std::string one = write_pack(root + "/one.pck", { { "a.txt", "0123456789", true } }, 32);
	const uint64_t dir = u64_at(one, 32);
	EXPECT_EQ(dir, 128u + 64u);
	EXPECT_EQ(u32_at(one, dir), 1u);
	EXPECT_EQ(u32_at(one, dir + 4), 8u);
	EXPECT_EQ(one.substr(dir + 8, 8), std::string("a.txt\0\0\0", 8));
	EXPECT_EQ(u64_at(one, dir + 16), 0u);
	EXPECT_EQ(u64_at(one, dir + 24), 10u);
	EXPECT_EQ(u32_at(one, dir + 48), uint32_t(PackedSourcePCK::ENTRY_ENCRYPTED));

	// Bad keys and alignments are refused before anything is written.
	struct Refusal {
		std::string key;
		int alignment;
		const char *message;
	};
	const Refusal refusals[] = {
		{ std::string(63, '0'), 32, "Invalid Encryption Key (must be 64 characters long)." },
		{ std::string(65, '0'), 32, "Invalid Encryption Key (must be 64 characters long)." },
		{ std::string(63, '0') + "g", 32, "Invalid Encryption Key (must be 64 characters long)." },
		{ std::string(64, '0'), 0, "Invalid alignment, must be greater then 0." },
	};
	for (const Refusal &r : refusals) {
		SCOPED_TRACE(r.key + " " + std::to_string(r.alignment));
		Ref<PCKPacker> packer;
		packer.instantiate();
		EXPECT_EQ(packer->pck_start(s(root + "/refused.pck"), r.alignment, s(r.key)), ERR_CANT_CREATE);
		EXPECT_TRUE(capture.contains(r.message));
		EXPECT_FALSE(exists(root + "/refused.pck"));
		EXPECT_EQ(packer->add_file("x", s(root + "/one.pck")), ERR_INVALID_PARAMETER);
		EXPECT_EQ(packer->flush(), ERR_INVALID_PARAMETER);
		capture.take();
	}

	// A packer released without flush still leaves a complete pack.
	{
		Ref<PCKPacker> packer;
		packer.instantiate();
		write_file(user + "/f", "data");
		ASSERT_EQ(packer->pck_start(s(root + "/unflushed.pck")), OK);
		ASSERT_EQ(packer->add_file("res://dir/f.txt", s(user + "/f")), OK);
		EXPECT_EQ(packer->add_file("missing", s(user + "/none")), ERR_FILE_CANT_OPEN);
	}
	ASSERT_EQ(packs->add_pack(s(root + "/unflushed.pck"), false, 0), OK);
	EXPECT_EQ(read_res("res://dir/f.txt"), "data");
	EXPECT_FALSE(FileAccess::exists("res://missing"));
}

TEST_F(PackTest, RegistryKeepsFirstEntryUnlessReplacing) {
	const uint8_t md5[16] = { 1 };
	PackSource *src = nullptr;
	packs->add_path("p1", "res://a/b.png", 10, 1, md5, src, false);
	packs->add_path("p2", "a//b.png", 20, 2, md5, src, false);
	EXPECT_EQ(packs->get_file_paths().size(), 1u);
	EXPECT_TRUE(packs->get_file_paths().has("a/b.png"));

	packs->add_path("p3", "res://a/./b.png", 30, 3, md5, src, false, false, false, true);
	EXPECT_TRUE(packs->has_delta_patches("a/c/../b.png"));
	packs->add_path("p4", "a/b.png", 40, 4, md5, src, true);
	EXPECT_FALSE(packs->has_delta_patches("a/b.png"));

	// A delta for a new path puts it in the tree only.
	packs->add_path("p5", "d/e.txt", 0, 0, md5, src, false, false, false, true);
	EXPECT_FALSE(packs->has_packed_file("d/e.txt"));
	EXPECT_TRUE(packs->get_file_paths().has("d/e.txt"));

	packs->remove_path("nothing/here");
	packs->remove_path("res://a/b.png");
	EXPECT_EQ(packs->get_file_hash("a/b.png"), nullptr);
	EXPECT_FALSE(packs->get_file_paths().has("a/b.png"));
	DirAccessPack da;
	EXPECT_TRUE(da.dir_exists("res://a"));

	packs->clear();
	EXPECT_TRUE(packs->get_file_paths().is_empty());
	EXPECT_EQ(packs->add_pack(s(root + "/none.pck"), false, 0), ERR_FILE_UNRECOGNIZED);
}

TEST_F(PackTest, DirAccessPackWalksTheTree) {
	write_pack(root + "/data.pck", { { "y", "1" }, { "x/sub/c.png", "2" }, { "a/b/c.png", "3" } });
	ASSERT_EQ(packs->add_pack(s(root + "/data.pck"), false, 0), OK);

	DirAccessPack da;
	EXPECT_EQ(da.get_filesystem_type(), "PCK");
	ASSERT_EQ(da.list_dir_begin(), OK);
	std::vector<std::pair<std::string, bool>> listed;
	for (String name = da.get_next(); !name.is_empty(); name = da.get_next()) {
		listed.emplace_back(quarn_test::str(name), da.current_is_dir());
	}
	const std::vector<std::pair<std::string, bool>> expected = { { "x", true }, { "a", true }, { "y", false } };
	EXPECT_EQ(listed, expected);
	EXPECT_EQ(da.get_next(), "");

	struct Step {
		const char *to;
		Error result;
		const char *now;
	};
	const Step steps[] = {
		{ "..", ERR_INVALID_PARAMETER, "res://" },
		{ "res://..", OK, "res://" },
		{ "a\\b", OK, "res://a/b" },
		{ "", OK, "res://a/b" },
		{ ".", OK, "res://a/b" },
		{ "..", OK, "res://a" },
		{ "missing", ERR_INVALID_PARAMETER, "res://a" },
		{ "/x/sub", OK, "res://x/sub" },
		{ "res://a/b", OK, "res://a/b" },
	};
	DirAccessPack walker;
	for (const Step &step : steps) {
		SCOPED_TRACE(step.to);
		EXPECT_EQ(walker.change_dir(step.to), step.result);
		EXPECT_EQ(walker.get_current_dir(), step.now);
	}
	EXPECT_TRUE(walker.file_exists("c.png"));
	EXPECT_FALSE(walker.file_exists("y"));
	EXPECT_TRUE(walker.file_exists("res://y"));
	EXPECT_EQ(walker.make_dir("n"), ERR_UNAVAILABLE);
	EXPECT_EQ(walker.remove("c.png"), ERR_UNAVAILABLE);
}

} // namespace

namespace {

TEST_F(PackTest, PackerScriptMethods) {
	Ref<PCKPacker> packer;
	packer.instantiate(); // registers the class on first use
	struct Method {
		const char *name;
		int arguments;
		int defaults;
	};
	for (const Method &m : { Method{ "pck_start", 4, 3 }, Method{ "add_file", 3, 1 }, Method{ "add_file_removal", 1, 0 }, Method{ "flush", 1, 1 } }) {
		SCOPED_TRACE(m.name);
		MethodBind *bind = ClassDB::get_method("PCKPacker", m.name);
		ASSERT_NE(bind, nullptr);
		EXPECT_EQ(bind->get_argument_count(), m.arguments);
		EXPECT_EQ(bind->get_default_argument_count(), m.defaults);
	}

	// The script form starts, fills and flushes a pack like the native one.
	write_file(user + "/f", "via script");
	Callable::CallError ce;
	Variant path = s(root + "/script.pck");
	const Variant *start_args[] = { &path };
	EXPECT_EQ(int(packer->callp("pck_start", start_args, 1, ce)), int(OK));
	Variant target = "res://s.txt";
	Variant source = s(user + "/f");
	const Variant *add_args[] = { &target, &source };
	EXPECT_EQ(int(packer->callp("add_file", add_args, 2, ce)), int(OK));
	EXPECT_EQ(int(packer->callp("flush", nullptr, 0, ce)), int(OK));
	ASSERT_EQ(packs->add_pack(s(root + "/script.pck"), false, 0), OK);
	EXPECT_EQ(read_res("res://s.txt"), "via script");
}

} // namespace

namespace {

TEST_F(PackTest, ProjectFolderAsAPack) {
	write_file(project + "/icon.txt", "icon");
	write_file(project + "/.hidden", "hidden");
	write_file(project + "/sub/deep.txt", "deep");
	packs->add_pack_source(memnew(PackedSourceDirectory));

	EXPECT_EQ(packs->add_pack("res://", false, 4), ERR_FILE_UNRECOGNIZED);
	EXPECT_TRUE(capture.contains("Invalid PCK data. Note that loading files with a non-zero offset isn't supported with directories."));
	EXPECT_EQ(packs->add_pack("res://sub", false, 0), ERR_FILE_UNRECOGNIZED);
	EXPECT_TRUE(packs->get_file_paths().is_empty());

	ASSERT_EQ(packs->add_pack("res://", false, 0), OK);
	const HashSet<String> paths = packs->get_file_paths();
	EXPECT_EQ(paths.size(), 3u);
	for (const char *path : { "icon.txt", ".hidden", "sub/deep.txt" }) {
		SCOPED_TRACE(path);
		EXPECT_TRUE(paths.has(path));
	}
	EXPECT_EQ(read_res("res://sub/deep.txt"), "deep");
	EXPECT_EQ(read_res("res://.hidden"), "hidden");
}

} // namespace
