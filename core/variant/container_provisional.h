// provisional: what the containers need of the Variant registries (construction, duplication, ordering) until those exist.
#pragma once

#include "core/variant/resource_deep_duplicate_mode.h"
#include "core/variant/variant.h"

// provisional: stands in for Variant::construct with no argument (the type's default value) or one
// argument (the conversion constructor of a strictly convertible source). Any other call sets
// CALL_ERROR_INVALID_METHOD and leaves r_result unchanged.
void variant_construct_provisional(Variant::Type p_type, Variant &r_result, const Variant **p_args, int p_argcount, Callable::CallError &r_error);

// provisional: stands in for Variant::recursive_duplicate: containers are duplicated through their
// own recursive_duplicate, every other value is copied.
Variant variant_recursive_duplicate_provisional(const Variant &p_variant, bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count);

// provisional: stands in for Variant::evaluate with OP_LESS: numbers compare across int and float,
// other values only with a value of their own type that has an order. r_valid is false for a pair
// the operator table has no "<" for.
bool variant_less_provisional(const Variant &p_a, const Variant &p_b, bool &r_valid);
