// Allocation callbacks that route the zlib streams' memory through the engine's allocator.
#pragma once

#include <cstdint>

void *zipio_alloc(void *p_opaque, unsigned int p_items, unsigned int p_size);
void zipio_free(void *p_opaque, void *p_address);
