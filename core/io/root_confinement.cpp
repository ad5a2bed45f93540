// Whether a path resolved below a root folder climbs above it through ".." parts.
#include "core/io/root_confinement.h"

#include "core/string/ustring.h"

bool path_climbs_above_root(const String &p_below) {
	int depth = 0;
	int start = 0;
	const int len = p_below.length();
	for (int i = 0; i <= len; i++) {
		if (i < len && p_below[i] != '/' && p_below[i] != '\\') {
			continue;
		}
		const int part_len = i - start;
		if (part_len == 2 && p_below[start] == '.' && p_below[start + 1] == '.') {
			if (--depth < 0) {
				return true;
			}
		} else if (part_len > 0 && !(part_len == 1 && p_below[start] == '.')) {
			depth++;
		}
		start = i + 1;
	}
	return false;
}
