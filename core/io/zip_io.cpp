// zlib allocation callbacks over the engine's allocator, so compression memory is accounted.
#include "core/io/zip_io.h"

#include "core/os/memory.h"

#include <cstring>

void *zipio_alloc(void *, unsigned int p_items, unsigned int p_size) {
	const size_t bytes = size_t(p_items) * size_t(p_size);
	void *block = memalloc(bytes);
	if (block) {
		memset(block, 0, bytes);
	}
	return block;
}

void zipio_free(void *, void *p_address) {
	memfree(p_address);
}
