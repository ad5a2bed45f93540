// StreamPeerExtension: a stream whose five raw operations a script or a native extension supplies
// by overriding "_put_data", "_put_partial_data", "_get_data", "_get_partial_data" and
// "_get_available_bytes".
#pragma once

#include "core/io/stream_peer.h"

// The overrides receive buffer and counter addresses as unsigned 64-bit integers and return an
// Error as an integer (a byte count for "_get_available_bytes"). Without an override the four data
// operations answer FAILED and the count 0, each saying so once per run.
class StreamPeerExtension : public StreamPeer {
	QNCLASS(StreamPeerExtension, StreamPeer);

	// An extension's implementation of each override, looked up on first use: null until then,
	// a marker when the extension has none.
	void *_extension_put_data = nullptr;
	void *_extension_put_partial_data = nullptr;
	void *_extension_get_data = nullptr;
	void *_extension_get_partial_data = nullptr;
	void *_extension_get_available_bytes = nullptr;

	// Calls the override p_index (in the order of the five names): the script first, then the
	// extension. False when neither implements it; r_result then holds nothing.
	bool _call_override(int p_index, void *&r_extension_cache, uint64_t p_buffer, int p_bytes, int *r_count, int64_t &r_result) const;
	// The common path of the four data operations; p_index names the override.
	Error _call_data(int p_index, void *&r_extension_cache, uint64_t p_buffer, int p_bytes, int &r_count);

protected:
	static void _bind_methods();

public:
	Error put_data(const uint8_t *p_data, int p_bytes) override;
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	int get_available_bytes() const override;

	StreamPeerExtension() {}
};
