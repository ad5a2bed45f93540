// Stand-in for the system symboliser that turns return addresses into function names.
#pragma once

#include "core/error/error_list.h"

#include <string>
#include <vector>

namespace standin {

// Callers expect the symboliser run with its arguments ("-o", executable, "-arch", ...,
// "-l", load address, addresses) and its standard output, one line per address. There is no
// symboliser here: always ERR_UNAVAILABLE, so callers print the raw backtrace lines instead.
inline Error run_atos(const std::vector<std::string> &p_args, std::string &r_output) {
	(void)p_args;
	r_output.clear();
	return ERR_UNAVAILABLE;
}

} // namespace standin
