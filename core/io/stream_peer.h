// StreamPeer: the engine's abstract two-way byte stream, with typed helpers that write and read
// integers, floats, strings and whole Variants in one fixed binary layout.
#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/array.h"

// Sockets, buffers and compressors share the five raw operations; the typed helpers are built on
// them. A record written by one helper is read back only by its twin, in the same order and with
// the same byte order:
//
//     peer->set_big_endian(true);
//     peer->put_u16(0x1234);        // writes 12 34
//     peer->put_utf8_string("hi");  // writes 00 00 00 02 68 69
//     ...
//     uint16_t v = other->get_u16();
//     String s = other->get_utf8_string();
//
// The typed writers drop the stream's error and the typed readers turn missing bytes into zeros:
// callers that must know use put_data/get_data directly.
class StreamPeer : public RefCounted {
	QNCLASS(StreamPeer, RefCounted);

	// Byte order of every multi-byte value the typed helpers move, length prefixes included.
	bool big_endian = false;

	// Writes p_bytes bytes of a value in the selected byte order.
	void _put_ordered(const void *p_value, int p_bytes);
	// Reads p_bytes bytes of a value in the selected byte order; missing bytes read as zero.
	void _get_ordered(void *r_value, int p_bytes);

	template <typename T>
	void _put_value(T p_value) { _put_ordered(&p_value, sizeof(T)); }
	template <typename T>
	T _get_value() {
		T value;
		_get_ordered(&value, sizeof(T));
		return value;
	}

protected:
	static void _bind_methods();

	// Script forms of the raw operations.
	Error _put_data(const Vector<uint8_t> &p_data);
	Array _put_partial_data(const Vector<uint8_t> &p_data);
	Array _get_data(int p_bytes);
	Array _get_partial_data(int p_bytes);

public:
	// Sends all the bytes; how long it may wait is the stream's business.
	virtual Error put_data(const uint8_t *p_data, int p_bytes) = 0;
	// Sends what can be sent now; r_sent receives the count.
	virtual Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) = 0;
	// Receives exactly p_bytes bytes.
	virtual Error get_data(uint8_t *p_buffer, int p_bytes) = 0;
	// Receives what is available now, at most p_bytes; r_received receives the count.
	virtual Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) = 0;
	// The number of bytes that can be received now.
	virtual int get_available_bytes() const = 0;

	void set_big_endian(bool p_big_endian) { big_endian = p_big_endian; }
	bool is_big_endian_enabled() const { return big_endian; }

	void put_8(int8_t p_val);
	void put_u8(uint8_t p_val);
	void put_16(int16_t p_val);
	void put_u16(uint16_t p_val);
	void put_32(int32_t p_val);
	void put_u32(uint32_t p_val);
	void put_64(int64_t p_val);
	void put_u64(uint64_t p_val);
	// binary16, truncated: values too small for a normal half become +0, too large become infinity.
	void put_half(float p_val);
	void put_float(float p_val);
	void put_double(double p_val);
	// One byte per character; characters above 127 become spaces, each reported.
	void put_string(const String &p_string);
	void put_utf8_string(const String &p_string);
	// A length, then the binary Variant encoding.
	void put_var(const Variant &p_variant, bool p_full_objects = false);

	int8_t get_8();
	uint8_t get_u8();
	int16_t get_16();
	uint16_t get_u16();
	int32_t get_32();
	uint32_t get_u32();
	int64_t get_64();
	uint64_t get_u64();
	float get_half();
	float get_float();
	double get_double();
	// A negative count reads the 32-bit length first.
	String get_string(int p_bytes = -1);
	String get_utf8_string(int p_bytes = -1);
	Variant get_var(bool p_allow_objects = false);

	StreamPeer() {}
};
