// The leak report of PagedAllocator, kept here so the pool's header needs no String.
#include "core/templates/paged_allocator.h"

#include "core/string/ustring.h"

void _paged_allocator_report_leak(const char *p_function, const char *p_file, int p_line, const char *p_type_name) {
	_err_print_error(p_function, p_file, p_line, "Condition \"allocs_available < pages_allocated * page_size\" is true.", String("Pages in use exist at exit in PagedAllocator: ") + p_type_name);
}
