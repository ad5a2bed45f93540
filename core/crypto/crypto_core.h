// CryptoCore: the engine's thin layer of digests, AES, Base64 and secure random bytes over Mbed TLS.
//
// Every object owns its library context (allocated with the engine's memory functions) and turns
// the library's integer results into Error: OK for zero, FAILED for anything else.
//
//     CryptoCore::SHA256Context ctx;
//     ctx.start();
//     ctx.update(data, size);
//     uint8_t digest[32];
//     ctx.finish(digest);
//
// A random generator is made once, seeded with init(), and then drawn from while it is held:
//
//     CryptoCore::RandomGenerator rng;
//     if (rng.init() == OK) {
//         rng.get_random_bytes(key, 16);
//     }
#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"

class CryptoCore {
public:
	// A counter-mode deterministic generator seeded from the operating system's entropy source.
	// The library serialises requests on one generator; the other classes are single-threaded.
	class RandomGenerator {
		void *entropy = nullptr;
		void *ctx = nullptr;

		static int _entropy_poll(void *p_data, unsigned char *r_buffer, size_t p_len, size_t *r_len);

	public:
		RandomGenerator();
		~RandomGenerator();
		RandomGenerator(const RandomGenerator &) = delete;
		RandomGenerator &operator=(const RandomGenerator &) = delete;

		// Seeds the generator from the accumulator, with no personalisation data.
		Error init();
		// Fills p_bytes bytes in one request; the library serves at most 1024 bytes a request.
		Error get_random_bytes(uint8_t *r_buffer, size_t p_bytes);
	};

	// Incremental MD5 (16-byte digest); may be started again after finish.
	class MD5Context {
		void *ctx = nullptr;

	public:
		MD5Context();
		~MD5Context();
		MD5Context(const MD5Context &) = delete;
		MD5Context &operator=(const MD5Context &) = delete;

		Error start();
		Error update(const uint8_t *p_src, size_t p_len);
		Error finish(unsigned char r_hash[16]);
	};

	// Incremental SHA-1 (20-byte digest).
	class SHA1Context {
		void *ctx = nullptr;

	public:
		SHA1Context();
		~SHA1Context();
		SHA1Context(const SHA1Context &) = delete;
		SHA1Context &operator=(const SHA1Context &) = delete;

		Error start();
		Error update(const uint8_t *p_src, size_t p_len);
		Error finish(unsigned char r_hash[20]);
	};

	// Incremental SHA-256 (32-byte digest); always SHA-256, never SHA-224.
	class SHA256Context {
		void *ctx = nullptr;

	public:
		SHA256Context();
		~SHA256Context();
		SHA256Context(const SHA256Context &) = delete;
		SHA256Context &operator=(const SHA256Context &) = delete;

		Error start();
		Error update(const uint8_t *p_src, size_t p_len);
		Error finish(unsigned char r_hash[32]);
	};

	// One AES key schedule. It keeps no IV: CBC and CFB calls update the caller's 16-byte IV in
	// place, so consecutive calls continue one stream. CFB always starts at the beginning of the IV
	// block, so only whole multiples of 16 bytes continue a CFB stream correctly.
	class AESContext {
		void *ctx = nullptr;

	public:
		AESContext();
		~AESContext();
		AESContext(const AESContext &) = delete;
		AESContext &operator=(const AESContext &) = delete;

		// Key size in bits: 128, 192 or 256.
		Error set_encode_key(const uint8_t *p_key, size_t p_bits);
		Error set_decode_key(const uint8_t *p_key, size_t p_bits);
		// One 16-byte block.
		Error encrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]);
		Error decrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]);
		// p_length must be a multiple of 16.
		Error encrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst);
		Error decrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst);
		// Any length; see the class comment for continuing a stream.
		Error encrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst);
		Error decrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst);
	};

	// Standard Base64 ("=" padding, no line breaks); an empty String when the library fails.
	static String b64_encode_str(const uint8_t *p_src, size_t p_src_len);
	// Into a caller's buffer; r_len receives the produced length. Too small a buffer or text that is
	// not Base64 gives FAILED.
	static Error b64_encode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len);
	static Error b64_decode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len);

	// One-shot digests.
	static Error md5(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[16]);
	static Error sha1(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[20]);
	static Error sha256(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[32]);
};
