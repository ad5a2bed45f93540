// Array: search, counting, binary search, minimum and maximum, slicing, sorting, shuffling, reversing and the order between arrays.
#include "core/variant/array.h"

#include "core/math/math_funcs.h"
#include "core/templates/sort_array.h"
#include "core/variant/array_private.h"
#include "core/variant/variant_less.h"

// The value order of sort and bsearch: the script operator "<". A pair it cannot compare (a number
// and a string) counts as equivalent.
struct _ArrayVariantSort {
	_FORCE_INLINE_ bool operator()(const Variant &p_l, const Variant &p_r) const {
		bool valid = false;
		const bool less = variant_less(p_l, p_r, valid);
		return valid && less;
	}
};

int Array::find(const Variant &p_value, int p_from) const {
	if (_p->array.is_empty()) {
		return -1;
	}
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed.validate(value, "find"), -1);
	if (p_from < 0) {
		return -1;
	}
	const int element_count = size();
	for (int i = p_from; i < element_count; i++) {
		if (StringLikeVariantComparator::compare(_p->array[i], value)) {
			return i;
		}
	}
	return -1;
}

int Array::rfind(const Variant &p_value, int p_from) const {
	if (_p->array.is_empty()) {
		return -1;
	}
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed.validate(value, "rfind"), -1);
	const int element_count = size();
	if (p_from < 0) {
		p_from += element_count;
	}
	if (p_from < 0 || p_from >= element_count) {
		p_from = element_count - 1;
	}
	for (int i = p_from; i >= 0; i--) {
		if (StringLikeVariantComparator::compare(_p->array[i], value)) {
			return i;
		}
	}
	return -1;
}

int Array::count(const Variant &p_value) const {
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed.validate(value, "count"), 0);
	int amount = 0;
	for (const Variant &element : _p->array) {
		if (StringLikeVariantComparator::compare(element, value)) {
			amount++;
		}
	}
	return amount;
}

bool Array::has(const Variant &p_value) const {
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed.validate(value, "use 'has'"), false);
	return find(value, 0) != -1;
}

int Array::bsearch(const Variant &p_value, bool p_before) const {
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed.validate(value, "binary search"), -1);
	return (int)_p->array.bsearch<_ArrayVariantSort>(value, p_before);
}

// The best element under p_op ("<" for min, ">" for max); ties keep the earliest. Nil when empty or
// as soon as a pair cannot be compared.
static Variant _array_extreme(const Vector<Variant> &p_array, bool p_max) {
	if (p_array.is_empty()) {
		return Variant();
	}
	int64_t best = 0;
	for (int64_t i = 1; i < p_array.size(); i++) {
		bool valid = false;
		const bool better = p_max ? variant_less(p_array[best], p_array[i], valid) : variant_less(p_array[i], p_array[best], valid);
		if (!valid) {
			return Variant();
		}
		if (better) {
			best = i;
		}
	}
	return p_array[best];
}

Variant Array::min() const {
	return _array_extreme(_p->array, false);
}

Variant Array::max() const {
	return _array_extreme(_p->array, true);
}

Array Array::slice(int p_begin, int p_end, int p_step, bool p_deep) const {
	Array result;
	result._p->typed = _p->typed;

	ERR_FAIL_COND_V_MSG(p_step == 0, result, "Slice step cannot be zero.");

	const int s = size();
	if (s == 0 || (p_step > 0 && p_begin >= s) || (p_step < 0 && p_begin < -s)) {
		return result;
	}

	int begin = CLAMP(p_begin, -s, s - 1);
	if (begin < 0) {
		begin += s;
	}
	// May end at -1, the position before the first element, which only a negative step reaches.
	int end = CLAMP(p_end, -s - 1, s);
	if (end < 0) {
		end += s;
	}

	ERR_FAIL_COND_V_MSG(p_step > 0 && begin > end, result, "Slice step is positive, but bounds are decreasing.");
	ERR_FAIL_COND_V_MSG(p_step < 0 && begin < end, result, "Slice step is negative, but bounds are increasing.");

	const int result_size = (end - begin) / p_step + (((end - begin) % p_step != 0) ? 1 : 0);
	result.resize(result_size);
	Variant *write = result._p->array.ptrw();
	for (int src_idx = begin, dest_idx = 0; dest_idx < result_size; ++dest_idx) {
		const Variant &element = _p->array[src_idx];
		write[dest_idx] = p_deep ? element.recursive_duplicate(true, DEEP_DUPLICATE_NONE, 0) : element;
		src_idx += p_step;
	}
	return result;
}

void Array::sort() {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	_p->array.sort_custom<_ArrayVariantSort>();
}

void Array::shuffle() {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	const int n = size();
	if (n < 2) {
		return;
	}
	Variant *data = _p->array.ptrw();
	for (int i = n - 1; i >= 1; i--) {
		const int j = (int)(Math::rand() % (uint32_t)(i + 1));
		SWAP(data[i], data[j]);
	}
}

void Array::reverse() {
	ERR_FAIL_COND_MSG(_p->read_only, "Array is in read-only state.");
	_p->array.reverse();
}

bool Array::operator<(const Array &p_array) const {
	const int a_len = size();
	const int b_len = p_array.size();
	const int min_cmp = MIN(a_len, b_len);
	for (int i = 0; i < min_cmp; i++) {
		if (_p->array[i] < p_array._p->array[i]) {
			return true;
		} else if (p_array._p->array[i] < _p->array[i]) {
			return false;
		}
	}
	return a_len < b_len;
}
