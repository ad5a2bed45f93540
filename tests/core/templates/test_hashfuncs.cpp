#include "core/templates/hashfuncs.h"

#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

namespace {

struct BufferCase {
	std::string bytes;
	uint32_t seed;
	uint32_t expected;
};

// Published MurmurHash3_x86_32 results, covering whole blocks and tails of 1, 2 and 3 bytes.
TEST(HashFuncs, MurmurBufferMatchesReferenceResults) {
	const BufferCase cases[] = {
		{ std::string(""), 0, 0 },
		{ std::string(""), 1, 0x514E28B7 },
		{ std::string(""), 0xFFFFFFFF, 0x81F16F39 },
		{ std::string("\0\0\0\0", 4), 0, 0x2362F9DE },
		{ std::string("\0\0\0", 3), 0, 0x85F0B427 },
		{ std::string("\0\0", 2), 0, 0x30F4C306 },
		{ std::string("\0", 1), 0, 0x514E28B7 },
		{ std::string("\xff\xff\xff\xff"), 0, 0x76293B50 },
		{ std::string("\x21\x43\x65\x87"), 0, 0xF55B516B },
		{ std::string("\x21\x43\x65\x87"), 0x5082EDEE, 0x2362F9DE },
		{ std::string("\x21\x43\x65"), 0, 0x7E4A8634 },
		{ std::string("\x21\x43"), 0, 0xA0F7B07A },
		{ std::string("\x21"), 0, 0x72661CF4 },
		{ std::string("aaaa"), 0x9747B28C, 0x5A97808A },
		{ std::string("aaa"), 0x9747B28C, 0x283E0130 },
		{ std::string("aa"), 0x9747B28C, 0x5D211726 },
		{ std::string("a"), 0x9747B28C, 0x7FA09EA6 },
		{ std::string("abcd"), 0x9747B28C, 0xF0478627 },
		{ std::string("abc"), 0x9747B28C, 0xC84A62DD },
		{ std::string("ab"), 0x9747B28C, 0x74875592 },
		{ std::string("Hello, world!"), 0x9747B28C, 0x24884CBA },
		{ std::string("The quick brown fox jumps over the lazy dog"), 0x9747B28C, 0x2FA826CD },
	};
	for (const BufferCase &c : cases) {
		EXPECT_EQ(hash_murmur3_buffer(c.bytes.data(), (int)c.bytes.size(), c.seed), c.expected) << "length " << c.bytes.size() << " seed " << c.seed;
	}
}

TEST(HashFuncs, MurmurBufferOfNothingIsTheFinalisedSeed) {
	for (uint32_t seed : { 0u, 1u, HASH_MURMUR3_SEED, 0xFFFFFFFFu }) {
		EXPECT_EQ(hash_murmur3_buffer(nullptr, 0, seed), hash_fmix32(seed));
	}
	EXPECT_EQ(hash_murmur3_buffer("", 0, 0), 0u);
}

TEST(HashFuncs, MurmurBufferRefusesNegativeLength) {
	ReportCapture capture;
	EXPECT_EQ(hash_murmur3_buffer("abc", -1, 7), hash_fmix32(7));
	ASSERT_EQ(capture.reports.size(), 1u);
}

TEST(HashFuncs, MurmurStepsAndMixes) {
	// Values of the step, the finaliser and the 64-to-32-bit mix, worked out by hand from their definitions.
	EXPECT_EQ(hash_murmur3_one_32(0), 0x3413905Au); // Default seed.
	EXPECT_EQ(hash_murmur3_one_32(1), 0x5637E648u);
	EXPECT_EQ(hash_murmur3_one_32(0xDEADBEEF, 0), 0x23101998u);
	EXPECT_EQ(hash_murmur3_one_64(0x123456789ABCDEF0ULL), 0xF7BA2158u);
	EXPECT_EQ(hash_fmix32(0), 0u);
	EXPECT_EQ(hash_fmix32(1), 0x514E28B7u);
	EXPECT_EQ(hash_fmix32(0xDEADBEEF), 0x0DE5C6A9u);

	const struct {
		uint64_t in;
		uint32_t out;
	} mixes[] = {
		{ 0, 0x2AEAA2AB },
		{ 1, 0x15515FBC },
		{ 42, 0x7F576BFB },
		{ 0xFFFFFFFFFFFFFFFFULL, 0x1FBBF8EA },
		{ 0x123456789ABCDEF0ULL, 0x025E6125 },
	};
	for (const auto &m : mixes) {
		EXPECT_EQ(hash_one_uint64(m.in), m.out) << m.in;
	}
}

TEST(HashFuncs, Murmur64ChainsTheTwoHalves) {
	for (uint64_t v : { 0ULL, 1ULL, 0xFFFFFFFF00000000ULL, 0x0123456789ABCDEFULL }) {
		for (uint32_t seed : { 0u, HASH_MURMUR3_SEED, 0xCAFEBABEu }) {
			EXPECT_EQ(hash_murmur3_one_64(v, seed), hash_murmur3_one_32((uint32_t)(v >> 32), hash_murmur3_one_32((uint32_t)v, seed)));
		}
	}
}

TEST(HashFuncs, FloatsHashByCanonicalBits) {
	const float fnan = std::numeric_limits<float>::quiet_NaN();
	const float fnan_other = std::bit_cast<float>(0xFFC01234u); // Negative, with a payload.
	const uint32_t seed = 0x1234;

	EXPECT_EQ(hash_murmur3_one_float(0.0f, seed), hash_murmur3_one_float(-0.0f, seed));
	EXPECT_EQ(hash_murmur3_one_float(-0.0f), hash_murmur3_one_32(0));
	EXPECT_EQ(hash_murmur3_one_float(fnan), 0x22AFA5CCu);
	EXPECT_EQ(hash_murmur3_one_float(fnan_other), 0x22AFA5CCu);
	EXPECT_EQ(hash_murmur3_one_float(1.5f), 0x0EB01B47u);
	EXPECT_NE(hash_murmur3_one_float(1.5f), hash_murmur3_one_float(-1.5f));

	const double dnan = std::numeric_limits<double>::quiet_NaN();
	const double dnan_other = std::bit_cast<double>(0xFFF0000000000001ULL); // Signalling, negative.
	EXPECT_EQ(hash_murmur3_one_double(0.0, seed), hash_murmur3_one_double(-0.0, seed));
	EXPECT_EQ(hash_murmur3_one_double(dnan), 0x39E15A8Au);
	EXPECT_EQ(hash_murmur3_one_double(dnan_other), 0x39E15A8Au);
	EXPECT_EQ(hash_murmur3_one_double(1.5), 0xEDE13005u);
}

TEST(HashFuncs, Djb2FloatSteps) {
	EXPECT_EQ(hash_djb2_one_float(1.5), 0xD87C0C6Fu); // Previous hash 5381.
	EXPECT_EQ(hash_djb2_one_float(1.5, 77), 77u * 33u + hash_one_uint64(0x3FF8000000000000ULL));
	// The 32-bit form wraps.
	EXPECT_EQ(hash_djb2_one_float(2.0, 0xFFFFFFFFu), 0xFFFFFFFFu * 33u + hash_one_uint64(0x4000000000000000ULL));
	EXPECT_EQ(hash_djb2_one_float(-0.0, 9), hash_djb2_one_float(0.0, 9));
	EXPECT_EQ(hash_djb2_one_float(std::bit_cast<double>(0x7FF0000000000123ULL), 9), 9u * 33u + hash_one_uint64(0x7FF8000000000000ULL));

	EXPECT_EQ(hash_djb2_one_float_64(1.5), 0x3FF800000002B5A5ULL);
	EXPECT_EQ(hash_djb2_one_float_64(0.0, 1000), 33000u);
	EXPECT_EQ(hash_djb2_one_float_64(-0.0, 1000), 33000u);
	EXPECT_EQ(hash_djb2_one_float_64(std::numeric_limits<double>::quiet_NaN(), 0), 0x7FF8000000000000ULL);
}

// A key type of another module: hashed through its own hash() member, compared with its ==.
struct NamedKey {
	int id = 0;
	uint32_t hash() const { return 1000u + (uint32_t)id; }
	bool operator==(const NamedKey &p_other) const { return id == p_other.id; }
};

enum class Colour : uint8_t {
	RED = 3,
};

TEST(HashFuncs, DefaultHasherByKeyType) {
	EXPECT_EQ(HashMapHasherDefault::hash((int32_t)12345), hash_fmix32(12345));
	EXPECT_EQ(HashMapHasherDefault::hash((uint32_t)0), 0u);
	EXPECT_EQ(HashMapHasherDefault::hash((int8_t)-1), hash_fmix32(0xFFFFFFFFu));
	EXPECT_EQ(HashMapHasherDefault::hash((char32_t)U'x'), hash_fmix32(U'x'));
	EXPECT_EQ(HashMapHasherDefault::hash((int64_t)-2), hash_one_uint64(0xFFFFFFFFFFFFFFFEULL));
	EXPECT_EQ(HashMapHasherDefault::hash((uint64_t)1 << 40), hash_one_uint64((uint64_t)1 << 40));
	EXPECT_EQ(HashMapHasherDefault::hash(Colour::RED), hash_fmix32(3));

	int object = 0;
	int *pointer = &object;
	EXPECT_EQ(HashMapHasherDefault::hash(pointer), hash_one_uint64((uint64_t)(uintptr_t)pointer));

	EXPECT_EQ(HashMapHasherDefault::hash(1.5f), hash_murmur3_one_float(1.5f));
	EXPECT_EQ(HashMapHasherDefault::hash(-0.0), HashMapHasherDefault::hash(0.0));

	EXPECT_EQ(HashMapHasherDefault::hash(String()), 5381u);
	EXPECT_EQ(HashMapHasherDefault::hash(String("hello")), 0x0F923099u); // djb2 over the code points.
	EXPECT_EQ(HashMapHasherDefault::hash(String::utf32(Span<char32_t>(U"\u00e9\u20ac\U0001F600", 3))), 0x0B90BE3Au);

	EXPECT_EQ(HashMapHasherDefault::hash(NamedKey{ 5 }), 1005u);
}

TEST(HashFuncs, DefaultComparator) {
	EXPECT_TRUE(HashMapComparatorDefault<String>::compare(String("abc"), String("abc")));
	EXPECT_FALSE(HashMapComparatorDefault<String>::compare(String("abc"), String("abd")));
	EXPECT_TRUE(HashMapComparatorDefault<NamedKey>::compare(NamedKey{ 1 }, NamedKey{ 1 }));
	EXPECT_TRUE(HashMapComparatorDefault<int>::compare(7, 7));

	// NaN keys hash alike, so they must also be one key.
	const double nan = std::numeric_limits<double>::quiet_NaN();
	EXPECT_TRUE(HashMapComparatorDefault<double>::compare(nan, -nan));
	EXPECT_TRUE(HashMapComparatorDefault<float>::compare(0.0f, -0.0f));
	EXPECT_FALSE(HashMapComparatorDefault<double>::compare(nan, 1.0));
}

TEST(HashFuncs, FastModuloMatchesDivisionForEveryPrime) {
	const uint32_t samples[] = { 0, 1, 2, 22, 23, 24, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 1610612740, 1610612741, 3221225482u };
	for (uint32_t i = 0; i < HASH_TABLE_SIZE_MAX; i++) {
		const uint32_t p = hash_table_size_primes[i];
		for (uint32_t h : samples) {
			ASSERT_EQ(fastmod(h, hash_table_size_primes_inv[i], p), h % p) << "prime " << p << " hash " << h;
		}
		// A spread of values, including around multiples of the prime.
		uint32_t h = 0x9E3779B9u * (i + 1);
		for (int k = 0; k < 2000; k++) {
			h = h * 1664525u + 1013904223u;
			ASSERT_EQ(fastmod(h, hash_table_size_primes_inv[i], p), h % p) << "prime " << p << " hash " << h;
			const uint32_t near = h - h % p;
			ASSERT_EQ(fastmod(near, hash_table_size_primes_inv[i], p), 0u);
			ASSERT_EQ(fastmod(near - 1, hash_table_size_primes_inv[i], p), (near - 1) % p);
		}
	}
}

} // namespace
