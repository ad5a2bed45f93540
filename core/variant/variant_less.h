// The script "<" between two values, as the containers sort and search with it.
#pragma once

#include "core/variant/variant.h"

// The operator table's "<" of two values. r_valid is false for a pair the table has no "<" for
// (the result is then false).
inline bool variant_less(const Variant &p_a, const Variant &p_b, bool &r_valid) {
	Variant result;
	Variant::evaluate(Variant::OP_LESS, p_a, p_b, result, r_valid);
	return r_valid && result.get_type() == Variant::BOOL && (bool)result;
}
