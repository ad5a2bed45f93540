// Binary Variant encoding: encode_variant/decode_variant, little-endian byte helpers and EncodedObjectAsID.
//
// Every encoded value is a 32-bit header word (type code in the low byte, flags above) followed by
// its payload, padded to a multiple of 4 bytes. A caller measures first, then writes:
//
//     int len = 0;
//     encode_variant(value, nullptr, len);     // measuring pass: writes nothing
//     Vector<uint8_t> buf;
//     buf.resize(len);
//     encode_variant(value, buf.ptrw(), len);
//
//     Variant back;
//     int used = 0;
//     if (decode_variant(back, buf.ptr(), buf.size(), &used) == OK) { ... }
#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/variant.h"

#include <cstring>

// Little-endian stores and loads, whatever the host's byte order; each returns the byte count.

static inline unsigned int encode_uint16(uint16_t p_uint, uint8_t *p_arr) {
	p_arr[0] = uint8_t(p_uint);
	p_arr[1] = uint8_t(p_uint >> 8);
	return sizeof(uint16_t);
}

static inline unsigned int encode_uint32(uint32_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 4; i++) {
		p_arr[i] = uint8_t(p_uint >> (i * 8));
	}
	return sizeof(uint32_t);
}

static inline unsigned int encode_uint64(uint64_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 8; i++) {
		p_arr[i] = uint8_t(p_uint >> (i * 8));
	}
	return sizeof(uint64_t);
}

static inline unsigned int encode_float(float p_float, uint8_t *p_arr) {
	uint32_t bits;
	memcpy(&bits, &p_float, sizeof(bits));
	return encode_uint32(bits, p_arr);
}

static inline unsigned int encode_double(double p_double, uint8_t *p_arr) {
	uint64_t bits;
	memcpy(&bits, &p_double, sizeof(bits));
	return encode_uint64(bits, p_arr);
}

static inline uint16_t decode_uint16(const uint8_t *p_arr) {
	return uint16_t(p_arr[0] | (p_arr[1] << 8));
}

static inline uint32_t decode_uint32(const uint8_t *p_arr) {
	return uint32_t(p_arr[0]) | (uint32_t(p_arr[1]) << 8) | (uint32_t(p_arr[2]) << 16) | (uint32_t(p_arr[3]) << 24);
}

static inline uint64_t decode_uint64(const uint8_t *p_arr) {
	return uint64_t(decode_uint32(p_arr)) | (uint64_t(decode_uint32(p_arr + 4)) << 32);
}

static inline float decode_float(const uint8_t *p_arr) {
	const uint32_t bits = decode_uint32(p_arr);
	float f;
	memcpy(&f, &bits, sizeof(f));
	return f;
}

static inline double decode_double(const uint8_t *p_arr) {
	const uint64_t bits = decode_uint64(p_arr);
	double d;
	memcpy(&d, &bits, sizeof(d));
	return d;
}

// Stands for an object that was sent by ID only: the receiver learns which object the sender meant.
class EncodedObjectAsID : public RefCounted {
	QNCLASS(EncodedObjectAsID, RefCounted);

	ObjectID id;

protected:
	static void _bind_methods();

public:
	void set_object_id(ObjectID p_id) { id = p_id; }
	ObjectID get_object_id() const { return id; }

	EncodedObjectAsID() {}
};

// Writes p_variant into r_buffer, or only measures it when r_buffer is null; r_len receives the
// byte count (a multiple of 4). Objects travel by ID unless p_full_objects is set. Values nested
// deeper than Variant::MAX_RECURSION_DEPTH fail with ERR_OUT_OF_MEMORY.
Error encode_variant(const Variant &p_variant, uint8_t *r_buffer, int &r_len, bool p_full_objects = false, int p_depth = 0);

// Reads one value from the p_len bytes at p_buffer. r_variant is assigned only on success; r_len,
// when given, receives the bytes consumed. Full objects are refused (ERR_UNAUTHORIZED) unless
// p_allow_objects is set; objects sent by ID become EncodedObjectAsID. Every length in the input is
// checked against the bytes that remain before anything is allocated for it.
Error decode_variant(Variant &r_variant, const uint8_t *p_buffer, int p_len, int *r_len = nullptr, bool p_allow_objects = false, int p_depth = 0);

// x, y and z of each vector in order: three floats per vector.
Vector<float> vector3_to_float32_array(const Vector3 *p_array, size_t p_size);
