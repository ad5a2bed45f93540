// Buffer compression: round trips in every mode, the FastLZ small-block rule, size bounds, the
// dynamic decoder's statuses and limits, and hostile input to every decoder.
#include "core/io/compression.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using Mode = Compression::Mode;

std::vector<uint8_t> sample_bytes(size_t p_size, uint32_t p_seed = 7) {
	// Text-like data: repeats enough to compress, varied enough to exercise literals and matches.
	static const char *words[] = { "quarn ", "pack ", "node ", "scene ", "resource ", "x", "\n" };
	std::mt19937 rng(p_seed);
	std::vector<uint8_t> out;
	while (out.size() < p_size) {
		const char *w = words[rng() % 7];
		out.insert(out.end(), w, w + strlen(w));
		if (rng() % 5 == 0) {
			out.push_back(uint8_t(rng()));
		}
	}
	out.resize(p_size);
	return out;
}

std::vector<uint8_t> compressed(const std::vector<uint8_t> &p_src, Mode p_mode) {
	std::vector<uint8_t> out(Compression::get_max_compressed_buffer_size(int64_t(p_src.size()), p_mode));
	const int64_t size = Compression::compress(out.data(), p_src.data(), int64_t(p_src.size()), p_mode);
	EXPECT_GT(size, 0);
	out.resize(size_t(size > 0 ? size : 0));
	return out;
}

const uint8_t BROTLI_TEXT[] = {
	0x1b, 0x58, 0x00, 0x00, 0x04, 0x64, 0x73, 0xa9, 0x8e, 0x2e, 0xd2, 0x2d, 0xcd, 0x10, 0x45, 0x8c,
	0xfe, 0x70, 0x7f, 0x38, 0x6c, 0xc0, 0x01, 0xd0, 0x2c, 0xc9, 0x36, 0xd0, 0xb6, 0x0d, 0x1b, 0x70,
	0x20, 0x81, 0xd4, 0x20, 0x9f, 0xbf, 0x38, 0x8b, 0xa1, 0x1b, 0x72, 0xb7, 0x04, 0x6c, 0xe6, 0x4e,
	0xbc, 0xf5, 0x2f, 0x55, 0x19, 0x43, 0x15, 0x14
};
const char BROTLI_PLAIN[] = "Quarn packs compress well when text repeats: repeats, repeats, repeats, repeats, repeats.";

} // namespace

TEST(CompressionTest, EveryCompressingModeRoundTrips) {
	const Mode modes[] = { Compression::MODE_FASTLZ, Compression::MODE_DEFLATE, Compression::MODE_ZSTD, Compression::MODE_GZIP };
	// Sizes around the FastLZ block rules (16 bytes, level-1/level-2 switch at 64 KiB) and a
	// level-1 match longer than one instruction holds.
	const size_t sizes[] = { 16, 17, 100, 300, 65535, 65536, 200000 };
	for (Mode mode : modes) {
		for (size_t size : sizes) {
			SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " size " << size);
			const std::vector<uint8_t> src = sample_bytes(size, uint32_t(size));
			const std::vector<uint8_t> packed = compressed(src, mode);
			EXPECT_LT(packed.size(), src.size() + 66);
			std::vector<uint8_t> back(size);
			EXPECT_EQ(Compression::decompress(back.data(), int64_t(size), packed.data(), int64_t(packed.size()), mode), int64_t(size));
			EXPECT_EQ(back, src);
		}
	}
}

TEST(CompressionTest, FastLZHandlesLongRunsAndFarMatches) {
	// One byte repeated (matches overlapping their own output) and a block repeated beyond the
	// level-2 short distance, so the far form is needed.
	std::vector<uint8_t> runs(100000, 'a');
	std::vector<uint8_t> far = sample_bytes(9000, 3);
	const std::vector<uint8_t> tail = far;
	far.resize(70000, 0);
	far.insert(far.end(), tail.begin(), tail.end());
	for (const std::vector<uint8_t> *src : { &runs, &far }) {
		const std::vector<uint8_t> packed = compressed(*src, Compression::MODE_FASTLZ);
		EXPECT_LT(packed.size(), src->size() / 2);
		std::vector<uint8_t> back(src->size());
		EXPECT_EQ(Compression::decompress(back.data(), int64_t(back.size()), packed.data(), int64_t(packed.size()), Compression::MODE_FASTLZ), int64_t(back.size()));
		EXPECT_EQ(back, *src);
	}
}

TEST(CompressionTest, FastLZSmallSourcesGoThroughASixteenByteBlock) {
	const std::vector<uint8_t> sixteen_zeros(16, 0);
	const std::vector<uint8_t> of_zeros = compressed(sixteen_zeros, Compression::MODE_FASTLZ);
	for (size_t size = 0; size <= 15; size++) {
		SCOPED_TRACE(size);
		std::vector<uint8_t> src = sample_bytes(size, 11);
		std::vector<uint8_t> padded = src;
		padded.resize(16, 0);
		EXPECT_EQ(compressed(src, Compression::MODE_FASTLZ), compressed(padded, Compression::MODE_FASTLZ));
		if (size == 0) {
			EXPECT_EQ(compressed(src, Compression::MODE_FASTLZ), of_zeros);
		}
		const std::vector<uint8_t> packed = compressed(src, Compression::MODE_FASTLZ);
		std::vector<uint8_t> back(size + 1, 0xEE);
		EXPECT_EQ(Compression::decompress(back.data(), int64_t(size), packed.data(), int64_t(packed.size()), Compression::MODE_FASTLZ), int64_t(size));
		EXPECT_TRUE(std::equal(src.begin(), src.end(), back.begin()));
		EXPECT_EQ(back[size], 0xEE) << "nothing is written past the capacity";
	}
}

TEST(CompressionTest, MaxCompressedSizes) {
	struct Case {
		int64_t size;
		int64_t fastlz;
	};
	const Case cases[] = { { 0, 66 }, { 63, 66 }, { 64, 67 }, { 100, 106 }, { 1000, 1060 }, { 2147483647, 2147483647 + 2147483647LL * 6 / 100 } };
	for (const Case &c : cases) {
		EXPECT_EQ(Compression::get_max_compressed_buffer_size(c.size, Compression::MODE_FASTLZ), c.fastlz) << c.size;
	}
	EXPECT_GE(Compression::get_max_compressed_buffer_size(1000, Compression::MODE_DEFLATE), 1000);
	EXPECT_GE(Compression::get_max_compressed_buffer_size(1000, Compression::MODE_GZIP), 1000);
	EXPECT_GE(Compression::get_max_compressed_buffer_size(1000, Compression::MODE_ZSTD), 1000);
}

TEST(CompressionTest, SizeLimitsAndBrotliEncodingAreRefused) {
	ReportCapture capture;
	uint8_t byte = 0;
	EXPECT_EQ(Compression::compress(&byte, &byte, 2147483648LL, Compression::MODE_FASTLZ), -1);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"p_src_size > 2147483647\" is true. Returning: -1");
	EXPECT_EQ(capture.reports[0].message.rfind("Cannot compress a FastLZ/LZ77 file 2 GiB or larger. LZ77 supports larger files, but FastLZ's implementation uses", 0), 0u);
	EXPECT_TRUE(capture.reports[0].message.ends_with("Consider using Zstd instead."));
	capture.take();

	EXPECT_EQ(Compression::get_max_compressed_buffer_size(2147483648LL, Compression::MODE_GZIP), -1);
	EXPECT_TRUE(capture.contains("Cannot compress a Deflate or GZip file 2 GiB or larger."));
	capture.take();
	EXPECT_EQ(Compression::decompress(&byte, 2147483648LL, &byte, 1, Compression::MODE_DEFLATE), -1);
	EXPECT_EQ(capture.reports.at(0).error, "Condition \"p_dst_max_size > 2147483647\" is true. Returning: -1");
	EXPECT_TRUE(capture.contains("Cannot decompress a Deflate or GZip file 2 GiB or larger."));
	capture.take();
	EXPECT_EQ(Compression::decompress(&byte, 2147483648LL, &byte, 1, Compression::MODE_FASTLZ), -1);
	EXPECT_TRUE(capture.contains("Cannot decompress a FastLZ/LZ77 file 2 GiB or larger."));
	capture.take();

	EXPECT_EQ(Compression::compress(&byte, &byte, 1, Compression::MODE_BROTLI), -1);
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(1, Compression::MODE_BROTLI), -1);
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Only brotli decompression is supported.", "Only brotli decompression is supported." }));
	capture.take();
	EXPECT_EQ(Compression::compress(&byte, &byte, 1, Mode(5)), -1);
	capture.expect_one("compress", "core/io/compression.cpp", "Method/function failed. Returning: -1", "");
}

TEST(CompressionTest, BrotliDecodes) {
	const size_t plain = strlen(BROTLI_PLAIN);
	std::vector<uint8_t> out(plain);
	EXPECT_EQ(Compression::decompress(out.data(), int64_t(plain), BROTLI_TEXT, sizeof(BROTLI_TEXT), Compression::MODE_BROTLI), int64_t(plain));
	EXPECT_EQ(std::string(out.begin(), out.end()), BROTLI_PLAIN);

	Vector<uint8_t> dynamic;
	EXPECT_EQ(Compression::decompress_dynamic(&dynamic, -1, BROTLI_TEXT, sizeof(BROTLI_TEXT), Compression::MODE_BROTLI), 0);
	EXPECT_EQ(std::string((const char *)dynamic.ptr(), dynamic.size()), BROTLI_PLAIN);

	ReportCapture capture;
	// Cut short: the decoder wants more input than there is.
	EXPECT_EQ(Compression::decompress_dynamic(&dynamic, -1, BROTLI_TEXT, 20, Compression::MODE_BROTLI), -3);
	EXPECT_TRUE(dynamic.is_empty());
	EXPECT_EQ(Compression::decompress(out.data(), int64_t(plain), BROTLI_TEXT, 20, Compression::MODE_BROTLI), -1);
	EXPECT_TRUE(capture.has_error("Condition \"res != BROTLI_DECODER_RESULT_SUCCESS\" is true. Returning: -1"));
}

TEST(CompressionTest, DynamicDecompressionStatuses) {
	const std::vector<uint8_t> src = sample_bytes(50000);
	const std::vector<uint8_t> deflated = compressed(src, Compression::MODE_DEFLATE);
	const std::vector<uint8_t> gzipped = compressed(src, Compression::MODE_GZIP);
	Vector<uint8_t> out;

	// Grows in chunks smaller than the data, so several passes run.
	const int chunk = Compression::gzip_chunk;
	Compression::gzip_chunk = 4096;
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, deflated.data(), int64_t(deflated.size()), Compression::MODE_DEFLATE), 0);
	EXPECT_EQ(std::vector<uint8_t>(out.ptr(), out.ptr() + out.size()), src);
	EXPECT_EQ(Compression::decompress_dynamic(&out, int64_t(src.size()), gzipped.data(), int64_t(gzipped.size()), Compression::MODE_GZIP), 0);
	EXPECT_EQ(out.size(), int64_t(src.size()));
	Compression::gzip_chunk = chunk;

	ReportCapture capture;
	struct Case {
		const char *name;
		const std::vector<uint8_t> *data;
		size_t size;
		int64_t limit;
		Mode mode;
		int status;
		bool warned;
	};
	const Case cases[] = {
		{ "over the limit of 0", &deflated, deflated.size(), 0, Compression::MODE_DEFLATE, -5, false },
		{ "gzip read as deflate", &gzipped, gzipped.size(), -1, Compression::MODE_DEFLATE, -3, true },
		{ "deflate read as gzip", &deflated, deflated.size(), -1, Compression::MODE_GZIP, -3, true },
		{ "cut short", &deflated, deflated.size() / 2, -1, Compression::MODE_DEFLATE, -5, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		out.push_back(1);
		EXPECT_EQ(Compression::decompress_dynamic(&out, c.limit, c.data->data(), int64_t(c.size), c.mode), c.status);
		EXPECT_TRUE(out.is_empty());
		const std::vector<ReportCapture::Report> reports = capture.take();
		EXPECT_EQ(!reports.empty(), c.warned);
		for (const ReportCapture::Report &r : reports) {
			EXPECT_EQ(r.type, ERR_HANDLER_WARNING);
		}
	}

	// A complete stream followed by more bytes ends at the end of the stream (this once hung).
	std::vector<uint8_t> trailing = deflated;
	trailing.insert(trailing.end(), deflated.begin(), deflated.end());
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, trailing.data(), int64_t(trailing.size()), Compression::MODE_DEFLATE), 0);
	EXPECT_EQ(out.size(), int64_t(src.size()));

	// Refused before decoding begins: the vector stays as it was.
	Vector<uint8_t> kept;
	kept.push_back(9);
	EXPECT_EQ(Compression::decompress_dynamic(&kept, -1, deflated.data(), 0, Compression::MODE_DEFLATE), -3);
	EXPECT_EQ(capture.take().at(0).error, "Condition \"p_src_size <= 0\" is true. Returning: (-3)");
	for (Mode mode : { Compression::MODE_FASTLZ, Compression::MODE_ZSTD }) {
		EXPECT_EQ(Compression::decompress_dynamic(&kept, -1, deflated.data(), int64_t(deflated.size()), mode), -1);
		EXPECT_EQ(capture.take().at(0).error, "Condition \"p_mode != MODE_DEFLATE && p_mode != MODE_GZIP\" is true. Returning: (-1)");
	}
	EXPECT_EQ(kept.size(), 1);
}

TEST(CompressionTest, FixedDecompressionFailures) {
	const std::vector<uint8_t> src = sample_bytes(5000);
	const std::vector<uint8_t> deflated = compressed(src, Compression::MODE_DEFLATE);
	std::vector<uint8_t> out(src.size());
	ReportCapture capture;
	EXPECT_EQ(Compression::decompress(out.data(), 100, deflated.data(), int64_t(deflated.size()), Compression::MODE_DEFLATE), -1);
	capture.expect_one("decompress", "core/io/compression.cpp", "Condition \"err != 1\" is true. Returning: -1", "");
	const std::vector<uint8_t> gzipped = compressed(src, Compression::MODE_GZIP);
	EXPECT_EQ(Compression::decompress(out.data(), int64_t(out.size()), gzipped.data(), int64_t(gzipped.size()), Compression::MODE_DEFLATE), -1);
	capture.take();

	// Zstandard failures surface only through the result.
	const std::vector<uint8_t> zstd = compressed(src, Compression::MODE_ZSTD);
	EXPECT_LT(Compression::decompress(out.data(), 10, zstd.data(), int64_t(zstd.size()), Compression::MODE_ZSTD), 0);
	capture.expect_none();
}

TEST(CompressionTest, ZstdSettingsChangesRebuildTheSharedDecoder) {
	const std::vector<uint8_t> src = sample_bytes(20000);
	const bool ldm = Compression::zstd_long_distance_matching;
	for (bool long_distance : { false, true, false }) {
		Compression::zstd_long_distance_matching = long_distance;
		const std::vector<uint8_t> packed = compressed(src, Compression::MODE_ZSTD);
		std::vector<uint8_t> back(src.size());
		EXPECT_EQ(Compression::decompress(back.data(), int64_t(back.size()), packed.data(), int64_t(packed.size()), Compression::MODE_ZSTD), int64_t(src.size()));
		EXPECT_EQ(back, src);
	}
	Compression::zstd_long_distance_matching = ldm;
}

TEST(CompressionTest, HostileInputNeverReadsOrWritesOutOfBounds) {
	// Random and mutated blocks into every decoder: results are checked only for range; the
	// sanitizers catch any access outside the buffers.
	std::mt19937 rng(1234);
	const std::vector<uint8_t> src = sample_bytes(3000);
	const Mode modes[] = { Compression::MODE_FASTLZ, Compression::MODE_DEFLATE, Compression::MODE_ZSTD, Compression::MODE_GZIP, Compression::MODE_BROTLI };
	CoreGlobals::print_error_enabled = false;
	for (Mode mode : modes) {
		std::vector<uint8_t> seed = mode == Compression::MODE_BROTLI ? std::vector<uint8_t>(BROTLI_TEXT, BROTLI_TEXT + sizeof(BROTLI_TEXT)) : compressed(src, mode);
		for (int round = 0; round < 300; round++) {
			std::vector<uint8_t> data = seed;
			for (int flips = 1 + rng() % 4; flips > 0; flips--) {
				data[rng() % data.size()] = uint8_t(rng());
			}
			if (round % 3 == 0) {
				data.resize(rng() % data.size() + 1);
			}
			const size_t capacity = rng() % 4000;
			std::vector<uint8_t> out(capacity);
			const int64_t got = Compression::decompress(out.data(), int64_t(capacity), data.data(), int64_t(data.size()), mode);
			EXPECT_LE(got, int64_t(capacity));
			Vector<uint8_t> dynamic;
			Compression::decompress_dynamic(&dynamic, 10000, data.data(), int64_t(data.size()), mode);
			EXPECT_LE(dynamic.size(), 10000);
		}
	}
	CoreGlobals::print_error_enabled = true;
}
