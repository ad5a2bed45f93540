#include "core/crypto/crypto_core.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string to_hex(const uint8_t *p_bytes, size_t p_len) {
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for (size_t i = 0; i < p_len; i++) {
		out += digits[p_bytes[i] >> 4];
		out += digits[p_bytes[i] & 0xF];
	}
	return out;
}

std::vector<uint8_t> from_hex(const std::string &p_hex) {
	std::vector<uint8_t> out;
	for (size_t i = 0; i + 1 < p_hex.size(); i += 2) {
		out.push_back((uint8_t)std::stoi(p_hex.substr(i, 2), nullptr, 16));
	}
	return out;
}

const uint8_t *bytes(const char *p_text) {
	return reinterpret_cast<const uint8_t *>(p_text);
}

struct DigestCase {
	const char *input;
	const char *md5;
	const char *sha1;
	const char *sha256;
};

// Published vectors (RFC 1321, FIPS 180-4).
const DigestCase digest_cases[] = {
	{ "", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
			"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
	{ "abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
			"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
	{ "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
			"84983e441c3bd26ebaae4aa1f95129e5e54670f1", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
};

TEST(CryptoCoreDigest, OneShotMatchesPublishedVectors) {
	for (const DigestCase &c : digest_cases) {
		SCOPED_TRACE(c.input);
		const size_t len = strlen(c.input);
		uint8_t md5[16], sha1[20], sha256[32];
		ASSERT_EQ(CryptoCore::md5(bytes(c.input), len, md5), OK);
		ASSERT_EQ(CryptoCore::sha1(bytes(c.input), len, sha1), OK);
		ASSERT_EQ(CryptoCore::sha256(bytes(c.input), len, sha256), OK);
		EXPECT_EQ(to_hex(md5, 16), c.md5);
		EXPECT_EQ(to_hex(sha1, 20), c.sha1);
		EXPECT_EQ(to_hex(sha256, 32), c.sha256);
	}
}

// Feeding the input in uneven pieces, and restarting a finished context, gives the one-shot digest.
TEST(CryptoCoreDigest, IncrementalContextsAgreeAndRestart) {
	CryptoCore::MD5Context md5;
	CryptoCore::SHA1Context sha1;
	CryptoCore::SHA256Context sha256;
	for (int round = 0; round < 2; round++) {
		for (const DigestCase &c : digest_cases) {
			SCOPED_TRACE(c.input);
			const size_t len = strlen(c.input);
			ASSERT_EQ(md5.start(), OK);
			ASSERT_EQ(sha1.start(), OK);
			ASSERT_EQ(sha256.start(), OK);
			for (size_t at = 0, piece = 1; at < len; at += piece, piece += 2) {
				const size_t n = std::min(piece, len - at);
				ASSERT_EQ(md5.update(bytes(c.input) + at, n), OK);
				ASSERT_EQ(sha1.update(bytes(c.input) + at, n), OK);
				ASSERT_EQ(sha256.update(bytes(c.input) + at, n), OK);
			}
			uint8_t d5[16], d1[20], d256[32];
			ASSERT_EQ(md5.finish(d5), OK);
			ASSERT_EQ(sha1.finish(d1), OK);
			ASSERT_EQ(sha256.finish(d256), OK);
			EXPECT_EQ(to_hex(d5, 16), c.md5);
			EXPECT_EQ(to_hex(d1, 20), c.sha1);
			EXPECT_EQ(to_hex(d256, 32), c.sha256);
		}
	}
}

TEST(CryptoCoreBase64, EncodesZeroToThreeBytes) {
	const uint8_t data[] = { 'a', 'b', 'c' };
	const char *expected[] = { "", "YQ==", "YWI=", "YWJj" };
	for (size_t len = 0; len <= 3; len++) {
		EXPECT_EQ(CryptoCore::b64_encode_str(data, len), String(expected[len])) << len;
	}
}

TEST(CryptoCoreBase64, BufferFormsRoundTripAndRefuse) {
	uint8_t data[256];
	for (int i = 0; i < 256; i++) {
		data[i] = (uint8_t)i;
	}
	uint8_t text[400];
	size_t text_len = 0;
	ASSERT_EQ(CryptoCore::b64_encode(text, sizeof(text), &text_len, data, sizeof(data)), OK);
	EXPECT_EQ(text_len, 344u);
	uint8_t back[256];
	size_t back_len = 0;
	ASSERT_EQ(CryptoCore::b64_decode(back, sizeof(back), &back_len, text, text_len), OK);
	ASSERT_EQ(back_len, 256u);
	EXPECT_EQ(memcmp(back, data, 256), 0);

	// Too small a destination, and text outside the alphabet, fail without a report.
	ReportCapture capture;
	EXPECT_EQ(CryptoCore::b64_encode(text, 10, &text_len, data, sizeof(data)), FAILED);
	EXPECT_EQ(CryptoCore::b64_decode(back, 2, &back_len, text, text_len), FAILED);
	EXPECT_EQ(CryptoCore::b64_decode(back, sizeof(back), &back_len, bytes("YW*j"), 4), FAILED);
	capture.expect_none();
}

class CryptoCoreAES : public testing::Test {
protected:
	const std::vector<uint8_t> key = from_hex("000102030405060708090a0b0c0d0e0f");
};

// FIPS-197 appendix C.1.
TEST_F(CryptoCoreAES, EcbMatchesPublishedVector) {
	const std::vector<uint8_t> plain = from_hex("00112233445566778899aabbccddeeff");
	CryptoCore::AESContext enc;
	ASSERT_EQ(enc.set_encode_key(key.data(), 128), OK);
	uint8_t cipher[16];
	ASSERT_EQ(enc.encrypt_ecb(plain.data(), cipher), OK);
	EXPECT_EQ(to_hex(cipher, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");

	CryptoCore::AESContext dec;
	ASSERT_EQ(dec.set_decode_key(key.data(), 128), OK);
	uint8_t back[16];
	ASSERT_EQ(dec.decrypt_ecb(cipher, back), OK);
	EXPECT_EQ(to_hex(back, 16), "00112233445566778899aabbccddeeff");
}

TEST_F(CryptoCoreAES, KeySizesOtherThan128_192_256Fail) {
	const uint8_t long_key[32] = {};
	const size_t cases[] = { 0, 64, 127, 129, 512 };
	CryptoCore::AESContext ctx;
	for (size_t bits : cases) {
		EXPECT_EQ(ctx.set_encode_key(long_key, bits), FAILED) << bits;
		EXPECT_EQ(ctx.set_decode_key(long_key, bits), FAILED) << bits;
	}
	for (size_t bits : { 128, 192, 256 }) {
		EXPECT_EQ(ctx.set_encode_key(long_key, bits), OK) << bits;
	}
}

// Two chained 16-byte calls give the same ciphertext as one 32-byte call, the IV afterwards holds
// the last ciphertext block on both sides, and decryption restores the data.
TEST_F(CryptoCoreAES, CbcRoundTripChainsThroughTheIV) {
	uint8_t plain[32];
	for (int i = 0; i < 32; i++) {
		plain[i] = (uint8_t)(i * 7 + 1);
	}
	const std::vector<uint8_t> start_iv = from_hex("f0e0d0c0b0a090807060504030201000");

	CryptoCore::AESContext enc;
	ASSERT_EQ(enc.set_encode_key(key.data(), 128), OK);
	uint8_t whole[32];
	uint8_t iv_whole[16];
	memcpy(iv_whole, start_iv.data(), 16);
	ASSERT_EQ(enc.encrypt_cbc(32, iv_whole, plain, whole), OK);

	uint8_t pieces[32];
	uint8_t iv_pieces[16];
	memcpy(iv_pieces, start_iv.data(), 16);
	ASSERT_EQ(enc.encrypt_cbc(16, iv_pieces, plain, pieces), OK);
	EXPECT_EQ(memcmp(iv_pieces, pieces, 16), 0);
	ASSERT_EQ(enc.encrypt_cbc(16, iv_pieces, plain + 16, pieces + 16), OK);
	EXPECT_EQ(memcmp(whole, pieces, 32), 0);
	EXPECT_EQ(memcmp(iv_whole, whole + 16, 16), 0);

	CryptoCore::AESContext dec;
	ASSERT_EQ(dec.set_decode_key(key.data(), 128), OK);
	uint8_t back[32];
	uint8_t iv_dec[16];
	memcpy(iv_dec, start_iv.data(), 16);
	ASSERT_EQ(dec.decrypt_cbc(32, iv_dec, whole, back), OK);
	EXPECT_EQ(memcmp(back, plain, 32), 0);
	EXPECT_EQ(memcmp(iv_dec, whole + 16, 16), 0);
}

TEST_F(CryptoCoreAES, CbcLengthNotAMultipleOf16Fails) {
	CryptoCore::AESContext enc;
	ASSERT_EQ(enc.set_encode_key(key.data(), 128), OK);
	uint8_t iv[16] = {};
	uint8_t in[33] = {}, out[33] = {};
	ReportCapture capture;
	for (size_t len : { 1, 15, 17, 33 }) {
		EXPECT_EQ(enc.encrypt_cbc(len, iv, in, out), FAILED) << len;
		EXPECT_EQ(enc.decrypt_cbc(len, iv, in, out), FAILED) << len;
	}
	capture.expect_none();
}

TEST_F(CryptoCoreAES, CfbRoundTripsAnyLength) {
	uint8_t plain[21];
	for (int i = 0; i < 21; i++) {
		plain[i] = (uint8_t)(200 - i);
	}
	CryptoCore::AESContext ctx;
	// CFB decrypts with the encryption key schedule.
	ASSERT_EQ(ctx.set_encode_key(key.data(), 128), OK);
	uint8_t iv[16] = { 9 };
	uint8_t cipher[21], back[21];
	ASSERT_EQ(ctx.encrypt_cfb(21, iv, plain, cipher), OK);
	uint8_t iv2[16] = { 9 };
	ASSERT_EQ(ctx.decrypt_cfb(21, iv2, cipher, back), OK);
	EXPECT_EQ(memcmp(back, plain, 21), 0);
	EXPECT_NE(memcmp(cipher, plain, 21), 0);
}

// An OS whose entropy source can be switched off.
class EntropyOS : public quarn_test::TestOS {
public:
	bool entropy_works = true;
	uint8_t next = 1;

	Error get_entropy(uint8_t *r_buffer, int p_bytes) override {
		if (!entropy_works) {
			return FAILED;
		}
		for (int i = 0; i < p_bytes; i++) {
			r_buffer[i] = next++;
		}
		return OK;
	}
};

class CryptoCoreRandom : public quarn_test::PrintGlobalsTest {
protected:
	EntropyOS *os = nullptr;

	void SetUp() override {
		PrintGlobalsTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		os = memnew(EntropyOS);
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		CoreGlobals::print_ready = false;
		memdelete(os);
		PrintGlobalsTest::TearDown();
	}
};

TEST_F(CryptoCoreRandom, RequestsUpTo1024BytesSucceedAndLargerOnesFail) {
	CryptoCore::RandomGenerator rng;
	ASSERT_EQ(rng.init(), OK);
	std::vector<uint8_t> buffer(1025, 0);
	EXPECT_EQ(rng.get_random_bytes(buffer.data(), 1024), OK);
	// 1024 zero bytes from a working generator is not a plausible outcome.
	EXPECT_NE(std::count(buffer.begin(), buffer.begin() + 1024, 0), 1024);

	ReportCapture capture;
	EXPECT_EQ(rng.get_random_bytes(buffer.data(), 1025), FAILED);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"ret\" is true. Returning: FAILED");
	EXPECT_EQ(capture.reports[0].message, "-54");
}

TEST_F(CryptoCoreRandom, FailingEntropySourceFailsSeeding) {
	os->entropy_works = false;
	CryptoCore::RandomGenerator rng;
	ReportCapture capture;
	EXPECT_EQ(rng.init(), FAILED);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_GE(reports.size(), 2u);
	EXPECT_EQ(reports.front().error, "Condition \"err\" is true. Returning: -0x003C");
	EXPECT_EQ(reports.back().error, "Condition \"ret\" is true. Returning: FAILED");
	EXPECT_EQ(reports.back().message.rfind(" failed\n  ! mbedtls_ctr_drbg_seed returned an error -", 0), 0u) << reports.back().message;
}

} // namespace
