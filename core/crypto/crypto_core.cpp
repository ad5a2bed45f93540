// CryptoCore: Mbed TLS contexts behind engine-owned objects, library results mapped to Error.
#include "core/crypto/crypto_core.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/md5.h>
#include <mbedtls/sha1.h>
#include <mbedtls/sha256.h>

namespace {

// The library's code for a failed entropy source (MBEDTLS_ERR_ENTROPY_SOURCE_FAILED), kept as a
// literal so the report names the value itself.
static_assert(MBEDTLS_ERR_ENTROPY_SOURCE_FAILED == -0x003C);

inline Error to_error(int p_ret) {
	return p_ret == 0 ? OK : FAILED;
}

// Library contexts live in engine memory so they show in the engine's accounting.
template <typename T>
T *alloc_context() {
	return static_cast<T *>(memalloc(sizeof(T)));
}

} // namespace

// Generator.

CryptoCore::RandomGenerator::RandomGenerator() {
	mbedtls_entropy_context *e = alloc_context<mbedtls_entropy_context>();
	mbedtls_entropy_init(e);
	// One strong source with a 256-byte threshold: seeding fails whenever the OS cannot deliver.
	mbedtls_entropy_add_source(e, &_entropy_poll, nullptr, 256, MBEDTLS_ENTROPY_SOURCE_STRONG);
	entropy = e;

	mbedtls_ctr_drbg_context *c = alloc_context<mbedtls_ctr_drbg_context>();
	mbedtls_ctr_drbg_init(c);
	ctx = c;
}

CryptoCore::RandomGenerator::~RandomGenerator() {
	// The generator refers to the accumulator, so it goes first.
	if (ctx) {
		mbedtls_ctr_drbg_free(static_cast<mbedtls_ctr_drbg_context *>(ctx));
		memfree(ctx);
		ctx = nullptr;
	}
	if (entropy) {
		mbedtls_entropy_free(static_cast<mbedtls_entropy_context *>(entropy));
		memfree(entropy);
		entropy = nullptr;
	}
}

int CryptoCore::RandomGenerator::_entropy_poll(void *p_data, unsigned char *r_buffer, size_t p_len, size_t *r_len) {
	(void)p_data;
	*r_len = 0;
	OS *os = OS::get_singleton();
	const Error err = os ? os->get_entropy(r_buffer, (int)p_len) : ERR_UNCONFIGURED;
	ERR_FAIL_COND_V(err, -0x003C);
	*r_len = p_len;
	return 0;
}

Error CryptoCore::RandomGenerator::init() {
	const int ret = mbedtls_ctr_drbg_seed(static_cast<mbedtls_ctr_drbg_context *>(ctx), mbedtls_entropy_func, entropy, nullptr, 0);
	ERR_FAIL_COND_V_MSG(ret, FAILED, vformat(" failed\n  ! mbedtls_ctr_drbg_seed returned an error %d.", ret));
	return OK;
}

Error CryptoCore::RandomGenerator::get_random_bytes(uint8_t *r_buffer, size_t p_bytes) {
	ERR_FAIL_NULL_V(ctx, ERR_UNCONFIGURED);
	const int ret = mbedtls_ctr_drbg_random(ctx, r_buffer, p_bytes);
	ERR_FAIL_COND_V_MSG(ret, FAILED, itos(ret));
	return OK;
}

// Digests.

CryptoCore::MD5Context::MD5Context() {
	mbedtls_md5_context *c = alloc_context<mbedtls_md5_context>();
	mbedtls_md5_init(c);
	ctx = c;
}

CryptoCore::MD5Context::~MD5Context() {
	mbedtls_md5_free(static_cast<mbedtls_md5_context *>(ctx));
	memfree(ctx);
}

Error CryptoCore::MD5Context::start() {
	return to_error(mbedtls_md5_starts_ret(static_cast<mbedtls_md5_context *>(ctx)));
}

Error CryptoCore::MD5Context::update(const uint8_t *p_src, size_t p_len) {
	return to_error(mbedtls_md5_update_ret(static_cast<mbedtls_md5_context *>(ctx), p_src, p_len));
}

Error CryptoCore::MD5Context::finish(unsigned char r_hash[16]) {
	return to_error(mbedtls_md5_finish_ret(static_cast<mbedtls_md5_context *>(ctx), r_hash));
}

CryptoCore::SHA1Context::SHA1Context() {
	mbedtls_sha1_context *c = alloc_context<mbedtls_sha1_context>();
	mbedtls_sha1_init(c);
	ctx = c;
}

CryptoCore::SHA1Context::~SHA1Context() {
	mbedtls_sha1_free(static_cast<mbedtls_sha1_context *>(ctx));
	memfree(ctx);
}

Error CryptoCore::SHA1Context::start() {
	return to_error(mbedtls_sha1_starts_ret(static_cast<mbedtls_sha1_context *>(ctx)));
}

Error CryptoCore::SHA1Context::update(const uint8_t *p_src, size_t p_len) {
	return to_error(mbedtls_sha1_update_ret(static_cast<mbedtls_sha1_context *>(ctx), p_src, p_len));
}

Error CryptoCore::SHA1Context::finish(unsigned char r_hash[20]) {
	return to_error(mbedtls_sha1_finish_ret(static_cast<mbedtls_sha1_context *>(ctx), r_hash));
}

CryptoCore::SHA256Context::SHA256Context() {
	mbedtls_sha256_context *c = alloc_context<mbedtls_sha256_context>();
	mbedtls_sha256_init(c);
	ctx = c;
}

CryptoCore::SHA256Context::~SHA256Context() {
	mbedtls_sha256_free(static_cast<mbedtls_sha256_context *>(ctx));
	memfree(ctx);
}

Error CryptoCore::SHA256Context::start() {
	// 0 selects SHA-256 rather than SHA-224.
	return to_error(mbedtls_sha256_starts_ret(static_cast<mbedtls_sha256_context *>(ctx), 0));
}

Error CryptoCore::SHA256Context::update(const uint8_t *p_src, size_t p_len) {
	return to_error(mbedtls_sha256_update_ret(static_cast<mbedtls_sha256_context *>(ctx), p_src, p_len));
}

Error CryptoCore::SHA256Context::finish(unsigned char r_hash[32]) {
	return to_error(mbedtls_sha256_finish_ret(static_cast<mbedtls_sha256_context *>(ctx), r_hash));
}

// Block cipher.

CryptoCore::AESContext::AESContext() {
	mbedtls_aes_context *c = alloc_context<mbedtls_aes_context>();
	mbedtls_aes_init(c);
	ctx = c;
}

CryptoCore::AESContext::~AESContext() {
	mbedtls_aes_free(static_cast<mbedtls_aes_context *>(ctx));
	memfree(ctx);
}

Error CryptoCore::AESContext::set_encode_key(const uint8_t *p_key, size_t p_bits) {
	return to_error(mbedtls_aes_setkey_enc(static_cast<mbedtls_aes_context *>(ctx), p_key, p_bits));
}

Error CryptoCore::AESContext::set_decode_key(const uint8_t *p_key, size_t p_bits) {
	return to_error(mbedtls_aes_setkey_dec(static_cast<mbedtls_aes_context *>(ctx), p_key, p_bits));
}

Error CryptoCore::AESContext::encrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]) {
	return to_error(mbedtls_aes_crypt_ecb(static_cast<mbedtls_aes_context *>(ctx), MBEDTLS_AES_ENCRYPT, p_src, r_dst));
}

Error CryptoCore::AESContext::decrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]) {
	return to_error(mbedtls_aes_crypt_ecb(static_cast<mbedtls_aes_context *>(ctx), MBEDTLS_AES_DECRYPT, p_src, r_dst));
}

Error CryptoCore::AESContext::encrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	return to_error(mbedtls_aes_crypt_cbc(static_cast<mbedtls_aes_context *>(ctx), MBEDTLS_AES_ENCRYPT, p_length, r_iv, p_src, r_dst));
}

Error CryptoCore::AESContext::decrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	return to_error(mbedtls_aes_crypt_cbc(static_cast<mbedtls_aes_context *>(ctx), MBEDTLS_AES_DECRYPT, p_length, r_iv, p_src, r_dst));
}

Error CryptoCore::AESContext::encrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	size_t iv_off = 0;
	return to_error(mbedtls_aes_crypt_cfb128(static_cast<mbedtls_aes_context *>(ctx), MBEDTLS_AES_ENCRYPT, p_length, &iv_off, p_iv, p_src, r_dst));
}

Error CryptoCore::AESContext::decrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	size_t iv_off = 0;
	return to_error(mbedtls_aes_crypt_cfb128(static_cast<mbedtls_aes_context *>(ctx), MBEDTLS_AES_DECRYPT, p_length, &iv_off, p_iv, p_src, r_dst));
}

// Static helpers.

String CryptoCore::b64_encode_str(const uint8_t *p_src, size_t p_src_len) {
	// Room for the text and the library's terminating zero.
	const size_t capacity = (p_src_len / 3) * 4 + 4 + 1;
	uint8_t *buffer = static_cast<uint8_t *>(memalloc(capacity));
	size_t written = 0;
	const Error err = b64_encode(buffer, capacity, &written, p_src, p_src_len);
	String ret;
	if (err == OK) {
		buffer[written] = 0;
		ret = String::latin1(Span<char>(reinterpret_cast<const char *>(buffer), written));
	}
	memfree(buffer);
	return ret;
}

Error CryptoCore::b64_encode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len) {
	return to_error(mbedtls_base64_encode(r_dst, p_dst_len, r_len, p_src, p_src_len));
}

Error CryptoCore::b64_decode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len) {
	return to_error(mbedtls_base64_decode(r_dst, p_dst_len, r_len, p_src, p_src_len));
}

Error CryptoCore::md5(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[16]) {
	return to_error(mbedtls_md5_ret(p_src, p_src_len, r_hash));
}

Error CryptoCore::sha1(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[20]) {
	return to_error(mbedtls_sha1_ret(p_src, p_src_len, r_hash));
}

Error CryptoCore::sha256(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[32]) {
	return to_error(mbedtls_sha256_ret(p_src, p_src_len, r_hash, 0));
}
