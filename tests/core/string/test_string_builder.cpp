#include "core/string/string_builder.h"

#include "core/os/memory.h"

#include <gtest/gtest.h>

// Reads the builder's bookkeeping, which has no public accessor.
struct StringBuilderTestAccess {
	static int32_t length(const StringBuilder &p_sb) { return p_sb.string_length; }
	static int64_t pieces(const StringBuilder &p_sb) { return p_sb.appended_strings.size(); }
	static int64_t string_pieces(const StringBuilder &p_sb) { return p_sb.strings.size(); }
	static int64_t c_string_pieces(const StringBuilder &p_sb) { return p_sb.c_strings.size(); }
};

namespace {

TEST(StringBuilder, NothingOrOnlyEmptyPiecesGiveTheEmptyString) {
	StringBuilder sb;
	EXPECT_TRUE(sb.as_string().is_empty());
	sb.append("").append(String()).append((const char *)nullptr);
	EXPECT_TRUE(sb.as_string().is_empty());
	// Empty String pieces are skipped; empty C strings are recorded.
	EXPECT_EQ(StringBuilderTestAccess::string_pieces(sb), 0);
	EXPECT_EQ(StringBuilderTestAccess::c_string_pieces(sb), 2);
}

TEST(StringBuilder, JoinsPiecesInAppendOrder) {
	StringBuilder sb;
	sb.append("ab").append(String("cd")).append("").append("e");
	EXPECT_EQ(sb.as_string(), String("abcde"));
	EXPECT_EQ(StringBuilderTestAccess::length(sb), 5);
	EXPECT_EQ(StringBuilderTestAccess::pieces(sb), 4);
	EXPECT_EQ(StringBuilderTestAccess::c_string_pieces(sb), 3);
	EXPECT_EQ(StringBuilderTestAccess::string_pieces(sb), 1);

	// Joining leaves the builder as it was; later pieces extend the next result.
	EXPECT_EQ(sb.as_string(), sb.as_string());
	sb.append(String(U"\U0001F600"));
	EXPECT_EQ(sb.as_string(), String(U"abcde\U0001F600"));
}

TEST(StringBuilder, StringPieceIsASnapshot) {
	String piece("before");
	StringBuilder sb;
	sb.append(piece);
	piece += "-after";
	piece.set(0, U'B');
	EXPECT_EQ(sb.as_string(), String("before"));
}

TEST(StringBuilder, CStringBytesAreLatin1) {
	char bytes[129];
	for (int i = 0; i < 128; i++) {
		bytes[i] = (char)(0x80 + i);
	}
	bytes[128] = 0;
	StringBuilder sb;
	sb.append(bytes);
	const String text = sb.as_string();
	ASSERT_EQ(text.length(), 128);
	for (int i = 0; i < 128; i++) {
		EXPECT_EQ((uint32_t)text[i], 0x80u + i);
	}
}

TEST(StringBuilder, JoinsWithOneAllocationOfTheFinalSize) {
	StringBuilder sb;
	for (int i = 0; i < 200; i++) {
		sb.append("piece ").append(String("and more "));
	}
	const int length = 200 * (6 + 9);

	// What one buffer of exactly the final size costs.
	uint64_t before = Memory::get_mem_usage();
	String exact;
	exact.resize(length + 1);
	const uint64_t exact_cost = Memory::get_mem_usage() - before;

	before = Memory::get_mem_usage();
	const String joined = sb.as_string();
	EXPECT_EQ(Memory::get_mem_usage() - before, exact_cost);
	EXPECT_EQ(joined.length(), length);
}

} // namespace
