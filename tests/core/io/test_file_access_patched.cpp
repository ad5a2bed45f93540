// Pack entries with delta patches: applied in load order on first use, and every failure of a
// patch (bad delta, oversized declared result, sparse pack) turning into an empty file at its end.
#include "core/io/file_access_patched.h"

#include "core/io/delta_encoding.h"

#include "tests/core/io/pack_fixture.h"

#include <gtest/gtest.h>

namespace {

class PatchedFileTest : public quarn_test::PackTest {
protected:
	static std::string delta(const std::string &p_old, const std::string &p_new) {
		Vector<uint8_t> out;
		EXPECT_EQ(DeltaEncoding::encode_delta(Span<uint8_t>((const uint8_t *)p_old.data(), p_old.size()), Span<uint8_t>((const uint8_t *)p_new.data(), p_new.size()), out, 19), OK);
		return std::string((const char *)out.ptr(), out.size());
	}

	// A pack holding the bytes as a delta patch for p_target: written as a plain entry, then its
	// entry flags (the last word of a one-entry pack) set to the delta flag.
	void mount_delta(const std::string &p_name, const std::string &p_target, const std::string &p_delta, bool p_sparse = false) {
		std::string bytes = write_pack(root + "/" + p_name, { { p_target, p_delta } });
		put_u32(bytes, bytes.size() - 4, PackedSourcePCK::ENTRY_DELTA);
		if (p_sparse) {
			put_u32(bytes, 20, u32_at(bytes, 20) | PackedSourcePCK::PACK_SPARSE);
		}
		write_file(root + "/" + p_name, bytes);
		ASSERT_EQ(packs->add_pack(s(root + "/" + p_name), false, 0), OK);
	}
};

TEST_F(PatchedFileTest, TwoDeltasApplyInLoadOrder) {
	const std::string v1 = "version one of the file, with some shared text";
	const std::string v2 = "version two of the file, with some shared text and more";
	const std::string v3 = "three: " + v2;
	write_pack(root + "/base.pck", { { "a.txt", v1 } });
	ASSERT_EQ(packs->add_pack(s(root + "/base.pck"), false, 0), OK);
	mount_delta("p1.pck", "a.txt", delta(v1, v2));
	mount_delta("p2.pck", "res://a.txt", delta(v2, v3));

	Ref<FileAccess> f = FileAccess::open("res://a.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	ASSERT_NE(dynamic_cast<FileAccessPatched *>(f.ptr()), nullptr);
	EXPECT_EQ(f->get_error(), OK);
	EXPECT_EQ(f->get_length(), v3.size());
	EXPECT_EQ(read_res("res://a.txt"), v3);
	capture.expect_none();
}

TEST_F(PatchedFileTest, FailedPatchesLeaveAnEmptyFileAtItsEnd) {
	const std::string v1 = "the base file";
	// A frame declaring 2^40 bytes of content, far beyond what a delta this small can rebuild.
	const std::string oversized = std::string("QNDL\x01", 5) + std::string("\x28\xb5\x2f\xfd\xe0", 5) + le64(uint64_t(1) << 40) + std::string("\x01\x00\x00", 3);
	// A 21-byte delta rebuilds at most 21 x 32768 = 688128 bytes (one 128 KiB block per 4 bytes);
	// this one declares 700000, which its frame alone would allow.
	const std::string above_limit = std::string("QNDL\x01", 5) + std::string("\x28\xb5\x2f\xfd\xe0", 5) + le64(700000) + std::string("\x01\x00\x00", 3);
	struct Case {
		const char *name;
		std::string delta;
		bool sparse;
		Error error;
		const char *report;
	};
	const Case cases[] = {
		{ "wrong magic", "QNDX\x01" + delta(v1, "x").substr(5), false, ERR_FILE_CORRUPT, "Failed to apply delta patch (1 of 1) to \"res://a.txt\"." },
		{ "version 2", "QNDL\x02" + delta(v1, "x").substr(5), false, ERR_FILE_UNRECOGNIZED, "Failed to apply delta patch (1 of 1) to \"res://a.txt\"." },
		{ "too short", "QNDL", false, ERR_INVALID_DATA, "Failed to apply delta patch (1 of 1) to \"res://a.txt\"." },
		{ "declared size beyond the frame", oversized, false, ERR_FILE_CORRUPT, "Failed to apply delta patch (1 of 1) to \"res://a.txt\"." },
		{ "declared size above the entry's limit", above_limit, false, ERR_FILE_CORRUPT, "Failed to decode delta. Its size (700000) is larger than expected (688128)." },
		{ "sparse pack", delta(v1, "x"), true, FAILED, "Condition \"delta_patch.bundle\" is true. Returning: FAILED" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		packs->clear();
		write_pack(root + "/base.pck", { { "a.txt", v1 } });
		ASSERT_EQ(packs->add_pack(s(root + "/base.pck"), false, 0), OK);
		mount_delta("p.pck", "a.txt", c.delta, c.sparse);

		Ref<FileAccess> f = FileAccess::open("res://a.txt", FileAccess::READ);
		ASSERT_TRUE(f.is_valid());
		EXPECT_EQ(f->get_error(), OK); // nothing is built yet
		EXPECT_EQ(f->get_length(), 0u);
		EXPECT_TRUE(f->eof_reached());
		EXPECT_EQ(f->get_error(), c.error);
		uint8_t byte = 0;
		EXPECT_EQ(f->get_buffer(&byte, 1), 0u);
		EXPECT_TRUE(capture.contains(c.report));
		f->close();
		EXPECT_EQ(f->get_error(), OK);
		capture.take();
	}
}

} // namespace
