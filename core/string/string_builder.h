// StringBuilder: collects the pieces of a long text and joins them with one allocation.
//
//     StringBuilder sb;
//     sb.append("uniform ").append(type_name).append(" ").append(name);
//     String code = sb.as_string();
//
// C-string pieces are kept by pointer: their text must stay alive and unchanged while the
// builder is used.
#pragma once

#include "core/string/ustring.h"
#include "core/templates/local_vector.h"

class StringBuilder {
	friend struct StringBuilderTestAccess;

	int32_t string_length = 0;
	LocalVector<String> strings;
	LocalVector<const char *> c_strings;
	// One entry per piece, in append order: -1 for a String piece, else the C-string piece's length.
	LocalVector<int32_t> appended_strings;

public:
	StringBuilder &append(const String &p_string);
	StringBuilder &append(const char *p_cstring);

	// The joined text; the builder is left as it is and can go on collecting.
	String as_string() const;
};
