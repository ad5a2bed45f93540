// The FastLZ block codec: a greedy LZ77 matcher over a hash of 3-byte sequences, and a decoder that
// checks every length and distance against its buffers.
#include "core/io/fastlz.h"

#include <cstring>

namespace {

constexpr int MAX_COPY = 32; // literals per run
constexpr int MAX_LEN = 264; // level-1 match length (3 + 6 + 255)
constexpr int MAX_L1_DISTANCE = 8192;
constexpr int MAX_L2_DISTANCE = 8191; // distances beyond this use the 16-bit far form
constexpr int MAX_FAR_DISTANCE = 65535 + MAX_L2_DISTANCE - 1;
constexpr int HASH_LOG = 14;
constexpr int HASH_SIZE = 1 << HASH_LOG;

inline uint32_t read_u24(const uint8_t *p) {
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

inline uint32_t hash_of(uint32_t p_v) {
	return ((p_v * 2654435769u) >> (32 - HASH_LOG)) & (HASH_SIZE - 1);
}

// Writes a pending literal run; runs longer than MAX_COPY are split.
uint8_t *flush_literals(const uint8_t *p_from, int p_count, uint8_t *op) {
	while (p_count > 0) {
		const int run = p_count > MAX_COPY ? MAX_COPY : p_count;
		*op++ = uint8_t(run - 1);
		memcpy(op, p_from, run);
		op += run;
		p_from += run;
		p_count -= run;
	}
	return op;
}

// A match at distance `p_distance` (1-based) of `p_len` bytes (at least 3).
uint8_t *emit_match_l1(int p_len, int p_distance, uint8_t *op) {
	const int ofs = p_distance - 1;
	while (p_len > MAX_LEN - 2) {
		// Long matches go out in pieces; each leaves at least 3 bytes for the next one.
		const int piece = p_len - (MAX_LEN - 2) >= 3 ? MAX_LEN - 2 : p_len - 3;
		*op++ = uint8_t((7 << 5) + (ofs >> 8));
		*op++ = uint8_t(piece - 9);
		*op++ = uint8_t(ofs & 255);
		p_len -= piece;
	}
	const int len = p_len - 2; // 1 .. 262
	if (len < 7) {
		*op++ = uint8_t((len << 5) + (ofs >> 8));
		*op++ = uint8_t(ofs & 255);
	} else {
		*op++ = uint8_t((7 << 5) + (ofs >> 8));
		*op++ = uint8_t(len - 7);
		*op++ = uint8_t(ofs & 255);
	}
	return op;
}

uint8_t *emit_match_l2(int p_len, int p_distance, uint8_t *op) {
	const int len = p_len - 2;
	int ofs = p_distance - 1;
	const bool far = ofs >= MAX_L2_DISTANCE;
	if (far) {
		ofs -= MAX_L2_DISTANCE;
	}
	const int high = far ? 31 : (ofs >> 8);
	if (len < 7) {
		*op++ = uint8_t((len << 5) + high);
	} else {
		*op++ = uint8_t((7 << 5) + high);
		int rest = len - 7;
		while (rest >= 255) {
			*op++ = 255;
			rest -= 255;
		}
		*op++ = uint8_t(rest);
	}
	if (far) {
		*op++ = 255;
		*op++ = uint8_t(ofs >> 8);
		*op++ = uint8_t(ofs & 255);
	} else {
		*op++ = uint8_t(ofs & 255);
	}
	return op;
}

} // namespace

int fastlz_compress(const void *p_input, int p_length, void *r_output) {
	const uint8_t *in = static_cast<const uint8_t *>(p_input);
	uint8_t *out = static_cast<uint8_t *>(r_output);
	const bool level2 = p_length >= 65536;
	if (p_length < 4) {
		uint8_t *op = p_length > 0 ? flush_literals(in, p_length, out) : out;
		return int(op - out);
	}

	static thread_local uint32_t table[HASH_SIZE];
	for (uint32_t &slot : table) {
		slot = 0; // positions are stored plus one: 0 means empty
	}

	// The last bytes are always literals, so matching never reads past the input.
	const int match_end = p_length - 2;
	int anchor = 0;
	int pos = 0;
	uint8_t *op = out;
	const int max_distance = level2 ? MAX_FAR_DISTANCE : MAX_L1_DISTANCE;
	while (pos < match_end - 1) {
		const uint32_t seq = read_u24(in + pos);
		const uint32_t h = hash_of(seq);
		const int candidate = int(table[h]) - 1;
		table[h] = uint32_t(pos + 1);
		const int distance = pos - candidate;
		if (candidate < 0 || distance > max_distance || read_u24(in + candidate) != seq) {
			pos++;
			continue;
		}
		int len = 3;
		while (pos + len < match_end && in[candidate + len] == in[pos + len]) {
			len++;
		}
		// Far matches cost two more bytes; short ones do not pay for themselves.
		if (level2 && distance > MAX_L2_DISTANCE && len < 5) {
			pos++;
			continue;
		}
		op = flush_literals(in + anchor, pos - anchor, op);
		op = level2 ? emit_match_l2(len, distance, op) : emit_match_l1(len, distance, op);
		pos += len;
		anchor = pos;
		if (pos < match_end - 1) {
			table[hash_of(read_u24(in + pos - 1))] = uint32_t(pos); // position pos - 1, plus one
		}
	}
	op = flush_literals(in + anchor, p_length - anchor, op);
	if (level2) {
		out[0] |= uint8_t(1 << 5);
	}
	return int(op - out);
}

int fastlz_decompress(const void *p_input, int p_length, void *r_output, int p_max_out) {
	if (p_length <= 0 || p_max_out < 0) {
		return 0;
	}
	const uint8_t *ip = static_cast<const uint8_t *>(p_input);
	const uint8_t *const ip_end = ip + p_length;
	uint8_t *const op_start = static_cast<uint8_t *>(r_output);
	uint8_t *op = op_start;
	uint8_t *const op_end = op_start + p_max_out;

	const int level = (*ip >> 5) + 1;
	if (level != 1 && level != 2) {
		return 0;
	}
	uint32_t ctrl = *ip++ & 31;
	while (true) {
		if (ctrl >= 32) {
			uint32_t len = (ctrl >> 5) - 1;
			uint32_t ofs = (ctrl & 31) << 8;
			if (len == 6) {
				if (level == 1) {
					if (ip >= ip_end) {
						return 0;
					}
					len += *ip++;
				} else {
					uint32_t code;
					do {
						if (ip >= ip_end) {
							return 0;
						}
						code = *ip++;
						len += code;
					} while (code == 255);
				}
			}
			if (ip >= ip_end) {
				return 0;
			}
			const uint32_t code = *ip++;
			uint64_t back = uint64_t(ofs) + code + 1;
			if (level == 2 && code == 255 && ofs == (31u << 8)) {
				if (ip_end - ip < 2) {
					return 0;
				}
				const uint32_t far = (uint32_t(ip[0]) << 8) | ip[1];
				ip += 2;
				back = uint64_t(far) + MAX_L2_DISTANCE + 1;
			}
			len += 3;
			if (back > uint64_t(op - op_start) || len > uint64_t(op_end - op)) {
				return 0;
			}
			const uint8_t *ref = op - back;
			// Byte by byte: a match may overlap the bytes it produces.
			for (uint32_t i = 0; i < len; i++) {
				op[i] = ref[i];
			}
			op += len;
		} else {
			const uint32_t run = ctrl + 1;
			if (run > uint64_t(ip_end - ip) || run > uint64_t(op_end - op)) {
				return 0;
			}
			memcpy(op, ip, run);
			ip += run;
			op += run;
		}
		if (ip >= ip_end) {
			break;
		}
		ctrl = *ip++;
	}
	return int(op - op_start);
}
