// Delta encoding: round trips, header checks with their reports, and deltas applied to the wrong base.
#include "core/io/delta_encoding.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Bytes that do not compress on their own, so a delta can only be small by referring to its base.
std::vector<uint8_t> pattern(size_t p_size, uint32_t p_seed) {
	std::mt19937 rng(p_seed);
	std::vector<uint8_t> out(p_size);
	for (uint8_t &b : out) {
		b = uint8_t(rng());
	}
	return out;
}

Span<uint8_t> span_of(const std::vector<uint8_t> &p_bytes) {
	return Span<uint8_t>(p_bytes.data(), p_bytes.size());
}
Span<uint8_t> span_of(const Vector<uint8_t> &p_bytes) {
	return Span<uint8_t>(p_bytes.ptr(), uint64_t(p_bytes.size()));
}

} // namespace

TEST(DeltaEncodingTest, RoundTrips) {
	const std::vector<uint8_t> old_data = pattern(8192, 0);
	std::vector<uint8_t> changed = old_data;
	changed[100] ^= 0xFF;
	changed.insert(changed.begin() + 4000, { 1, 2, 3 });
	struct Case {
		const char *name;
		std::vector<uint8_t> new_data;
		size_t max_delta;
	};
	const Case cases[] = {
		{ "identical", old_data, 200 },
		{ "small edits", changed, 300 },
		{ "empty new data", {}, 64 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Vector<uint8_t> delta;
		ASSERT_EQ(DeltaEncoding::encode_delta(span_of(old_data), span_of(c.new_data), delta, 19), OK);
		EXPECT_LE(size_t(delta.size()), c.max_delta);
		EXPECT_EQ(std::string((const char *)delta.ptr(), 4), "QNDL");
		EXPECT_EQ(delta[4], 1);
		Vector<uint8_t> rebuilt;
		ASSERT_EQ(DeltaEncoding::decode_delta(span_of(old_data), span_of(delta), rebuilt), OK);
		EXPECT_EQ(std::vector<uint8_t>(rebuilt.ptr(), rebuilt.ptr() + rebuilt.size()), c.new_data);
	}
}

TEST(DeltaEncodingTest, BadDeltasAreRefusedWithTheirReports) {
	const std::vector<uint8_t> old_data = pattern(4096, 0);
	std::vector<uint8_t> new_data = old_data;
	new_data[2000] ^= 1;
	Vector<uint8_t> delta;
	ASSERT_EQ(DeltaEncoding::encode_delta(span_of(old_data), span_of(new_data), delta, 3), OK);
	Vector<uint8_t> out;
	ReportCapture capture;

	const uint8_t four[] = { 'Q', 'N', 'D', 'L' };
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(old_data), Span<uint8_t>(four, 4), out), ERR_INVALID_DATA);
	capture.expect_one("decode_delta", "core/io/delta_encoding.cpp", "Condition \"p_delta.size() < DELTA_HEADER_SIZE\" is true. Returning: ERR_INVALID_DATA", "Failed to decode delta. File size (4) is too small.");

	const uint8_t header_only[] = { 'Q', 'N', 'D', 'L', 1 };
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(old_data), Span<uint8_t>(header_only, 5), out), FAILED);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"ZSTD_isError(zstd_result)\" is true. Returning: FAILED");
	EXPECT_EQ(capture.reports[0].message.rfind("Failed to decode delta. Unable to find decompressed size. Zstandard reported error code ", 0), 0u);
	capture.take();

	Vector<uint8_t> bad_magic = delta;
	bad_magic.write[0] = 'X';
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(old_data), span_of(bad_magic), out), ERR_FILE_CORRUPT);
	capture.expect_one("decode_delta", "core/io/delta_encoding.cpp", "Condition \"memcmp(magic, DELTA_MAGIC, 4) != 0\" is true. Returning: ERR_FILE_CORRUPT", "Failed to decode delta. Header is invalid.");

	Vector<uint8_t> bad_version = delta;
	bad_version.write[4] = 2;
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(old_data), span_of(bad_version), out), ERR_FILE_UNRECOGNIZED);
	capture.expect_one("decode_delta", "core/io/delta_encoding.cpp", "Condition \"version != DELTA_VERSION_NUMBER\" is true. Returning: ERR_FILE_UNRECOGNIZED", "Failed to decode delta. Expected version 1 but found 2.");

	// The frame refers into its base: another base fails the frame's checks.
	const std::vector<uint8_t> other_base = pattern(4096, 99);
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(other_base), span_of(delta), out), FAILED);
	EXPECT_TRUE(capture.contains("Failed to decode delta. Decompression failed."));
}

TEST(DeltaEncodingTest, AClaimedSizeBeyondTheFrameIsNotAllocated) {
	// A frame header claiming 2^40 bytes of content over a few bytes of data.
	const std::vector<uint8_t> empty;
	const uint8_t hostile[] = { 'Q', 'N', 'D', 'L', 1, 0x28, 0xB5, 0x2F, 0xFD, 0xC0, 0x58, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0 };
	Vector<uint8_t> out;
	ReportCapture capture;
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(empty), Span<uint8_t>(hostile, sizeof(hostile)), out), ERR_FILE_CORRUPT);
	EXPECT_TRUE(capture.contains("Failed to decode delta. The recorded size does not match the data."));
	EXPECT_LT(out.size(), 1 << 20);
}

TEST(DeltaEncodingTest, ADeclaredSizeAboveTheCallersLimitFails) {
	const std::vector<uint8_t> base = pattern(1000, 5);
	Vector<uint8_t> delta;
	ASSERT_EQ(DeltaEncoding::encode_delta(span_of(base), span_of(base), delta, 3), OK);
	Vector<uint8_t> out;
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(base), span_of(delta), out, 1000), OK);
	ReportCapture capture;
	EXPECT_EQ(DeltaEncoding::decode_delta(span_of(base), span_of(delta), out, 999), ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Failed to decode delta. Its size (1000) is larger than expected (999)." });
}
