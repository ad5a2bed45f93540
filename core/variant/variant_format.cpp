// String::sprintf over an Array: each element is one formatting value.
#include "core/string/ustring.h"

#include "core/string/format_arg.h"
#include "core/templates/local_vector.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

String String::sprintf(const Array &p_values, bool *r_error) const {
	const int size = p_values.size();
	LocalVector<FormatArg> values;
	values.reserve(size);
	for (int i = 0; i < size; i++) {
		values.push_back(p_values[i]);
	}
	return sprintf(Span<FormatArg>(values.ptr(), values.size()), r_error);
}
