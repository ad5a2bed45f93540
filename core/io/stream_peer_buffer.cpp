// StreamPeerBuffer: reads and writes at one position of an in-memory byte array.
#include "core/io/stream_peer_buffer.h"

#include "core/object/class_db.h"

#include <cstring>

Error StreamPeerBuffer::put_data(const uint8_t *p_data, int p_bytes) {
	if (p_bytes <= 0 || !p_data) {
		return OK;
	}
	// Counted in 64 bits: a position near the top of the range must not wrap into a small size.
	const int64_t end = (int64_t)pointer + p_bytes;
	if (end > data.size()) {
		const int old_size = data.size();
		ERR_FAIL_COND_V(end > INT32_MAX, ERR_OUT_OF_MEMORY);
		ERR_FAIL_COND_V(data.resize(end) != OK, ERR_OUT_OF_MEMORY);
		// A position left past the end by a shrinking resize: the gap reads as zeros.
		if (pointer > old_size) {
			memset(data.ptrw() + old_size, 0, pointer - old_size);
		}
	}
	memcpy(data.ptrw() + pointer, p_data, p_bytes);
	pointer += p_bytes;
	return OK;
}

Error StreamPeerBuffer::put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) {
	r_sent = p_bytes;
	return put_data(p_data, p_bytes);
}

Error StreamPeerBuffer::get_data(uint8_t *p_buffer, int p_bytes) {
	int received = 0;
	get_partial_data(p_buffer, p_bytes, received);
	if (received != p_bytes) {
		return ERR_INVALID_PARAMETER;
	}
	return OK;
}

Error StreamPeerBuffer::get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) {
	if (p_bytes <= 0) {
		r_received = 0;
		return OK;
	}
	if ((int64_t)pointer + p_bytes > data.size()) {
		r_received = data.size() - pointer;
		if (r_received <= 0) {
			r_received = 0;
			return OK;
		}
	} else {
		r_received = p_bytes;
	}
	memcpy(p_buffer, data.ptr() + pointer, r_received);
	pointer += r_received;
	return OK;
}

int StreamPeerBuffer::get_available_bytes() const {
	return data.size() - pointer;
}

void StreamPeerBuffer::seek(int p_pos) {
	ERR_FAIL_COND(p_pos < 0);
	ERR_FAIL_COND(p_pos > data.size());
	pointer = p_pos;
}

void StreamPeerBuffer::resize(int p_size) {
	const int old_size = data.size();
	if (data.resize(p_size) != OK) {
		return;
	}
	if (p_size > old_size) {
		memset(data.ptrw() + old_size, 0, p_size - old_size);
	}
}

void StreamPeerBuffer::set_data_array(const Vector<uint8_t> &p_data) {
	data = p_data;
	pointer = 0;
}

void StreamPeerBuffer::clear() {
	data.clear();
	pointer = 0;
}

Ref<StreamPeerBuffer> StreamPeerBuffer::duplicate() const {
	Ref<StreamPeerBuffer> spb;
	spb.instantiate();
	spb->data = data;
	return spb;
}

void StreamPeerBuffer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("seek", "position"), &StreamPeerBuffer::seek);
	ClassDB::bind_method(D_METHOD("get_size"), &StreamPeerBuffer::get_size);
	ClassDB::bind_method(D_METHOD("get_position"), &StreamPeerBuffer::get_position);
	ClassDB::bind_method(D_METHOD("resize", "size"), &StreamPeerBuffer::resize);
	ClassDB::bind_method(D_METHOD("set_data_array", "data"), &StreamPeerBuffer::set_data_array);
	ClassDB::bind_method(D_METHOD("get_data_array"), &StreamPeerBuffer::get_data_array);
	ClassDB::bind_method(D_METHOD("clear"), &StreamPeerBuffer::clear);
	ClassDB::bind_method(D_METHOD("duplicate"), &StreamPeerBuffer::duplicate);

	ADD_PROPERTY(PropertyInfo(Variant::PACKED_BYTE_ARRAY, "data_array"), "set_data_array", "get_data_array");
}
