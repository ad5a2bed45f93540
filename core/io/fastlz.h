// The FastLZ block codec (levels 1 and 2 of its published format), used by buffer compression.
#pragma once

#include <cstdint>

// Compresses `p_length` bytes into `r_output`, which holds at least
// max(66, p_length + p_length * 6 / 100) bytes; returns the compressed size. Blocks below 64 KiB
// are written at level 1, larger ones at level 2 (longer matches and distances).
int fastlz_compress(const void *p_input, int p_length, void *r_output);

// Decompresses one block of either level into at most `p_max_out` bytes; returns the size
// produced, or 0 when the block is malformed or does not fit (never reads or writes out of bounds).
int fastlz_decompress(const void *p_input, int p_length, void *r_output, int p_max_out);
