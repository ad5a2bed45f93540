// StreamPeerBuffer: a stream peer over a byte array in memory, with one position shared by reads
// and writes, like a file opened for update.
#pragma once

#include "core/io/stream_peer.h"

//     Ref<StreamPeerBuffer> buf;
//     buf.instantiate();
//     buf->put_u32(7);          // size 4, position 4
//     buf->seek(0);
//     uint32_t v = buf->get_u32();  // 7
//
// The position never goes negative; only a shrinking resize can leave it past the end, and the
// next write then fills the gap with zeros.
class StreamPeerBuffer : public StreamPeer {
	QNCLASS(StreamPeerBuffer, StreamPeer);

	Vector<uint8_t> data;
	int pointer = 0;

protected:
	static void _bind_methods();

public:
	Error put_data(const uint8_t *p_data, int p_bytes) override;
	// Takes everything, always.
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	// ERR_INVALID_PARAMETER when fewer bytes were there; those that were are consumed anyway.
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	// Reading at the end is not an error: it receives 0 bytes.
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	// Negative when a shrinking resize left the position past the end.
	int get_available_bytes() const override;

	// Seeking to the end is allowed; outside 0..size is reported and ignored.
	void seek(int p_pos);
	int get_size() const { return data.size(); }
	int get_position() const { return pointer; }
	// New bytes are zero; the position stays where it is.
	void resize(int p_size);

	// Shares the array's storage and rewinds.
	void set_data_array(const Vector<uint8_t> &p_data);
	Vector<uint8_t> get_data_array() const { return data; }

	void clear();

	// Shares the contents; the copy starts at position 0, little-endian.
	Ref<StreamPeerBuffer> duplicate() const;

	StreamPeerBuffer() {}
};
