// StreamPeer: the typed helpers over the five raw stream operations, and its script interface.
#include "core/io/stream_peer.h"

#include "core/io/marshalls.h"
#include "core/math/math_funcs.h"
#include "core/object/class_db.h"

#include <cstring>

namespace {

// The host is little-endian; big-endian values are the same bytes reversed.
void reverse_bytes(uint8_t *p_bytes, int p_count) {
	for (int i = 0; i < p_count / 2; i++) {
		const uint8_t tmp = p_bytes[i];
		p_bytes[i] = p_bytes[p_count - 1 - i];
		p_bytes[p_count - 1 - i] = tmp;
	}
}

} // namespace

void StreamPeer::_put_ordered(const void *p_value, int p_bytes) {
	uint8_t buf[8];
	memcpy(buf, p_value, p_bytes);
	if (big_endian) {
		reverse_bytes(buf, p_bytes);
	}
	put_data(buf, p_bytes);
}

void StreamPeer::_get_ordered(void *r_value, int p_bytes) {
	uint8_t buf[8] = {};
	get_data(buf, p_bytes);
	if (big_endian) {
		reverse_bytes(buf, p_bytes);
	}
	memcpy(r_value, buf, p_bytes);
}

Error StreamPeer::_put_data(const Vector<uint8_t> &p_data) {
	if (p_data.is_empty()) {
		return OK;
	}
	return put_data(p_data.ptr(), p_data.size());
}

Array StreamPeer::_put_partial_data(const Vector<uint8_t> &p_data) {
	Array ret;
	if (p_data.is_empty()) {
		ret.push_back(OK);
		ret.push_back(0);
		return ret;
	}
	int sent = 0;
	const Error err = put_partial_data(p_data.ptr(), p_data.size(), sent);
	ret.push_back(err);
	ret.push_back(err == OK ? sent : 0);
	return ret;
}

Array StreamPeer::_get_data(int p_bytes) {
	Array ret;
	Vector<uint8_t> data;
	// A negative count is answered like a failed allocation, without asking the array.
	if (p_bytes < 0 || data.resize(p_bytes) != OK || data.size() != p_bytes) {
		ret.push_back(ERR_OUT_OF_MEMORY);
		ret.push_back(Vector<uint8_t>());
		return ret;
	}
	const Error err = p_bytes > 0 ? get_data(data.ptrw(), p_bytes) : get_data(nullptr, 0);
	ret.push_back(err);
	ret.push_back(data);
	return ret;
}

Array StreamPeer::_get_partial_data(int p_bytes) {
	Array ret;
	Vector<uint8_t> data;
	if (p_bytes < 0 || data.resize(p_bytes) != OK || data.size() != p_bytes) {
		ret.push_back(ERR_OUT_OF_MEMORY);
		ret.push_back(Vector<uint8_t>());
		return ret;
	}
	int received = 0;
	const Error err = get_partial_data(p_bytes > 0 ? data.ptrw() : nullptr, p_bytes, received);
	if (err != OK) {
		data.clear();
	} else if (received != data.size()) {
		data.resize(received);
	}
	ret.push_back(err);
	ret.push_back(data);
	return ret;
}

void StreamPeer::put_8(int8_t p_val) {
	put_data((const uint8_t *)&p_val, 1);
}

void StreamPeer::put_u8(uint8_t p_val) {
	put_data(&p_val, 1);
}

void StreamPeer::put_16(int16_t p_val) {
	_put_value(p_val);
}

void StreamPeer::put_u16(uint16_t p_val) {
	_put_value(p_val);
}

void StreamPeer::put_32(int32_t p_val) {
	_put_value(p_val);
}

void StreamPeer::put_u32(uint32_t p_val) {
	_put_value(p_val);
}

void StreamPeer::put_64(int64_t p_val) {
	_put_value(p_val);
}

void StreamPeer::put_u64(uint64_t p_val) {
	_put_value(p_val);
}

void StreamPeer::put_half(float p_val) {
	_put_value(Math::make_half_float(p_val));
}

void StreamPeer::put_float(float p_val) {
	_put_value(p_val);
}

void StreamPeer::put_double(double p_val) {
	_put_value(p_val);
}

void StreamPeer::put_string(const String &p_string) {
	const CharString cs = p_string.ascii();
	put_u32((uint32_t)cs.length());
	put_data((const uint8_t *)cs.get_data(), cs.length());
}

void StreamPeer::put_utf8_string(const String &p_string) {
	const CharString cs = p_string.utf8();
	put_u32((uint32_t)cs.length());
	put_data((const uint8_t *)cs.get_data(), cs.length());
}

void StreamPeer::put_var(const Variant &p_variant, bool p_full_objects) {
	int len = 0;
	Vector<uint8_t> buf;
	encode_variant(p_variant, nullptr, len, p_full_objects);
	buf.resize(len);
	put_32(len);
	// A buffer that could not be had is never written past: nothing is encoded then.
	if (len > 0 && buf.size() == len) {
		encode_variant(p_variant, buf.ptrw(), len, p_full_objects);
		put_data(buf.ptr(), buf.size());
	}
}

int8_t StreamPeer::get_8() {
	uint8_t buf = 0;
	get_data(&buf, 1);
	return (int8_t)buf;
}

uint8_t StreamPeer::get_u8() {
	uint8_t buf = 0;
	get_data(&buf, 1);
	return buf;
}

int16_t StreamPeer::get_16() {
	return _get_value<int16_t>();
}

uint16_t StreamPeer::get_u16() {
	return _get_value<uint16_t>();
}

int32_t StreamPeer::get_32() {
	return _get_value<int32_t>();
}

uint32_t StreamPeer::get_u32() {
	return _get_value<uint32_t>();
}

int64_t StreamPeer::get_64() {
	return _get_value<int64_t>();
}

uint64_t StreamPeer::get_u64() {
	return _get_value<uint64_t>();
}

float StreamPeer::get_half() {
	return Math::half_to_float(_get_value<uint16_t>());
}

float StreamPeer::get_float() {
	return _get_value<float>();
}

double StreamPeer::get_double() {
	return _get_value<double>();
}

String StreamPeer::get_string(int p_bytes) {
	if (p_bytes < 0) {
		p_bytes = get_32();
	}
	ERR_FAIL_COND_V(p_bytes < 0, String());

	Vector<char> buf;
	// The extra byte terminates the text; counted in 64 bits so that the largest length cannot wrap.
	Error err = buf.resize((int64_t)p_bytes + 1);
	ERR_FAIL_COND_V(err != OK, String());
	err = get_data((uint8_t *)buf.ptrw(), p_bytes);
	ERR_FAIL_COND_V(err != OK, String());
	buf.ptrw()[p_bytes] = 0;
	return String(buf.ptr());
}

String StreamPeer::get_utf8_string(int p_bytes) {
	if (p_bytes < 0) {
		p_bytes = get_32();
	}
	ERR_FAIL_COND_V(p_bytes < 0, String());

	Vector<uint8_t> buf;
	Error err = buf.resize(p_bytes);
	ERR_FAIL_COND_V(err != OK, String());
	err = get_data(buf.ptrw(), p_bytes);
	ERR_FAIL_COND_V(err != OK, String());
	// Decoding stops at the first zero byte, as it does for the one-byte form.
	int len = 0;
	while (len < p_bytes && buf[len] != 0) {
		len++;
	}
	return String::utf8((const char *)buf.ptr(), len);
}

Variant StreamPeer::get_var(bool p_allow_objects) {
	const int len = get_32();
	Vector<uint8_t> var;
	// A negative length fails here, before the array could report it a second time.
	Error err = len < 0 ? ERR_INVALID_PARAMETER : var.resize(len);
	ERR_FAIL_COND_V(err != OK, Variant());
	err = get_data(var.ptrw(), len);
	ERR_FAIL_COND_V(err != OK, Variant());

	Variant ret;
	err = decode_variant(ret, var.ptr(), len, nullptr, p_allow_objects);
	ERR_FAIL_COND_V_MSG(err != OK, Variant(), "Error when trying to decode Variant.");
	return ret;
}

void StreamPeer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("put_data", "data"), &StreamPeer::_put_data);
	ClassDB::bind_method(D_METHOD("put_partial_data", "data"), &StreamPeer::_put_partial_data);
	ClassDB::bind_method(D_METHOD("get_data", "bytes"), &StreamPeer::_get_data);
	ClassDB::bind_method(D_METHOD("get_partial_data", "bytes"), &StreamPeer::_get_partial_data);
	ClassDB::bind_method(D_METHOD("get_available_bytes"), &StreamPeer::get_available_bytes);

	ClassDB::bind_method(D_METHOD("set_big_endian", "enable"), &StreamPeer::set_big_endian);
	ClassDB::bind_method(D_METHOD("is_big_endian_enabled"), &StreamPeer::is_big_endian_enabled);

	ClassDB::bind_method(D_METHOD("put_8", "value"), &StreamPeer::put_8);
	ClassDB::bind_method(D_METHOD("put_u8", "value"), &StreamPeer::put_u8);
	ClassDB::bind_method(D_METHOD("put_16", "value"), &StreamPeer::put_16);
	ClassDB::bind_method(D_METHOD("put_u16", "value"), &StreamPeer::put_u16);
	ClassDB::bind_method(D_METHOD("put_32", "value"), &StreamPeer::put_32);
	ClassDB::bind_method(D_METHOD("put_u32", "value"), &StreamPeer::put_u32);
	ClassDB::bind_method(D_METHOD("put_64", "value"), &StreamPeer::put_64);
	ClassDB::bind_method(D_METHOD("put_u64", "value"), &StreamPeer::put_u64);
	ClassDB::bind_method(D_METHOD("put_half", "value"), &StreamPeer::put_half);
	ClassDB::bind_method(D_METHOD("put_float", "value"), &StreamPeer::put_float);
	ClassDB::bind_method(D_METHOD("put_double", "value"), &StreamPeer::put_double);
	ClassDB::bind_method(D_METHOD("put_string", "value"), &StreamPeer::put_string);
	ClassDB::bind_method(D_METHOD("put_utf8_string", "value"), &StreamPeer::put_utf8_string);
	ClassDB::bind_method(D_METHOD("put_var", "value", "full_objects"), &StreamPeer::put_var, DEFVAL(false));

	ClassDB::bind_method(D_METHOD("get_8"), &StreamPeer::get_8);
	ClassDB::bind_method(D_METHOD("get_u8"), &StreamPeer::get_u8);
	ClassDB::bind_method(D_METHOD("get_16"), &StreamPeer::get_16);
	ClassDB::bind_method(D_METHOD("get_u16"), &StreamPeer::get_u16);
	ClassDB::bind_method(D_METHOD("get_32"), &StreamPeer::get_32);
	ClassDB::bind_method(D_METHOD("get_u32"), &StreamPeer::get_u32);
	ClassDB::bind_method(D_METHOD("get_64"), &StreamPeer::get_64);
	ClassDB::bind_method(D_METHOD("get_u64"), &StreamPeer::get_u64);
	ClassDB::bind_method(D_METHOD("get_half"), &StreamPeer::get_half);
	ClassDB::bind_method(D_METHOD("get_float"), &StreamPeer::get_float);
	ClassDB::bind_method(D_METHOD("get_double"), &StreamPeer::get_double);
	ClassDB::bind_method(D_METHOD("get_string", "bytes"), &StreamPeer::get_string, DEFVAL(-1));
	ClassDB::bind_method(D_METHOD("get_utf8_string", "bytes"), &StreamPeer::get_utf8_string, DEFVAL(-1));
	ClassDB::bind_method(D_METHOD("get_var", "allow_objects"), &StreamPeer::get_var, DEFVAL(false));

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "big_endian"), "set_big_endian", "is_big_endian_enabled");
}
