// VariantCallable: hashing, text form, validity and calls of a callable over a builtin method.
#include "core/variant/variant_callable.h"

#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"

namespace {

// One 32-bit MurmurHash3 block step, without the finaliser.
uint32_t murmur3_block(uint32_t p_hash, uint32_t p_block) {
	uint32_t k = p_block * 0xcc9e2d51;
	k = (k << 15) | (k >> 17);
	k *= 0x1b873593;
	p_hash ^= k;
	p_hash = (p_hash << 13) | (p_hash >> 19);
	return p_hash * 5 + 0xe6546b64;
}

} // namespace

VariantCallable::VariantCallable(const Variant &p_variant, const StringName &p_method) {
	variant = p_variant;
	method = p_method;
	uint32_t hash = variant.hash();
	hash = murmur3_block(hash, Variant::has_builtin_method(variant.get_type(), method) ? Variant::get_builtin_method_hash(variant.get_type(), method) : 0);
	h = murmur3_block(hash, 0);
}

bool VariantCallable::compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	return p_a->hash() == p_b->hash();
}

bool VariantCallable::compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	return p_a->hash() < p_b->hash();
}

uint32_t VariantCallable::hash() const {
	return h;
}

String VariantCallable::get_as_text() const {
	return vformat("%s::%s", Variant::get_type_name(variant.get_type()), String(method));
}

CallableCustom::CompareEqualFunc VariantCallable::get_compare_equal_func() const {
	return compare_equal;
}

CallableCustom::CompareLessFunc VariantCallable::get_compare_less_func() const {
	return compare_less;
}

bool VariantCallable::is_valid() const {
	return Variant::has_builtin_method(variant.get_type(), method);
}

StringName VariantCallable::get_method() const {
	return method;
}

ObjectID VariantCallable::get_object() const {
	return ObjectID();
}

void VariantCallable::call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const {
	Variant v = variant;
	v.callp(method, p_arguments, p_argcount, r_return_value, r_call_error);
}

int VariantCallable::get_argument_count(bool &r_is_valid) const {
	if (!Variant::has_builtin_method(variant.get_type(), method)) {
		r_is_valid = false;
		return 0;
	}
	r_is_valid = true;
	return Variant::get_builtin_method_argument_count(variant.get_type(), method);
}
