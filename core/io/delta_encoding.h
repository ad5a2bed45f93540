// Deltas between two byte buffers: the new data as one Zstandard frame that may refer into the old.
#pragma once

#include "core/error/error_list.h"
#include "core/templates/span.h"
#include "core/templates/vector.h"

#include <cstdint>

class DeltaEncoding {
public:
	static constexpr char DELTA_MAGIC[] = "QNDL";
	static constexpr int DELTA_VERSION_NUMBER = 1;
	static constexpr int DELTA_HEADER_SIZE = 5;

	static Error encode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_new_data, Vector<uint8_t> &r_delta, int p_compression_level);
	// A frame declaring more than `p_max_new_size` bytes is refused before anything is allocated;
	// callers that know the size to expect (a pack entry's recorded size) pass it.
	static Error decode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_delta, Vector<uint8_t> &r_new_data, int64_t p_max_new_size = INT64_MAX);
};
