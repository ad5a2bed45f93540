// String::FormatArg: the readings of a formatter argument.
#include "core/string/format_arg.h"

#include <cmath>

int64_t String::FormatArg::as_int() const {
	switch (_type) {
		case BOOL:
			return _bool ? 1 : 0;
		case INT:
			return _int;
		case FLOAT:
			// A cast of a value outside the 64-bit range is undefined; saturate instead.
			if (std::isnan(_float)) {
				return 0;
			}
			if (_float >= 9223372036854775808.0) {
				return INT64_MAX;
			}
			if (_float < -9223372036854775808.0) {
				return INT64_MIN;
			}
			return (int64_t)_float;
		default:
			return 0;
	}
}

double String::FormatArg::as_float() const {
	switch (_type) {
		case BOOL:
			return _bool ? 1.0 : 0.0;
		case INT:
			return (double)_int;
		case FLOAT:
			return _float;
		default:
			return 0.0;
	}
}

String String::FormatArg::as_string() const {
	switch (_type) {
		case NIL:
			return "<null>";
		case BOOL:
			return _bool ? "true" : "false";
		case INT:
			return itos(_int);
		case FLOAT:
			return String::num_real(_float, true);
		default:
			return _text;
	}
}

int String::FormatArg::get_vector(float r_components[4]) const {
	if (_type != VECTOR) {
		return 0;
	}
	for (int i = 0; i < _vector_size; i++) {
		r_components[i] = _vector[i];
	}
	return _vector_size;
}

Span<String::FormatArg> String::FormatArg::get_items() const {
	if (_type != LIST && _type != MAP) {
		return Span<FormatArg>();
	}
	return Span<FormatArg>(_items.ptr, _items.count);
}

String::FormatArg String::FormatArg::vector(const Span<float> &p_components, const String &p_text) {
	FormatArg a;
	a._type = VECTOR;
	a._vector_size = (uint8_t)CLAMP(p_components.size(), 2u, 4u);
	for (int i = 0; i < 4; i++) {
		a._vector[i] = (uint64_t)i < p_components.size() ? p_components[i] : 0.0f;
	}
	a._text = p_text;
	return a;
}

String::FormatArg String::FormatArg::list(const Span<FormatArg> &p_items, const String &p_text) {
	FormatArg a;
	a._type = LIST;
	a._items.ptr = p_items.ptr();
	a._items.count = (uint32_t)MIN(p_items.size(), (uint64_t)INT32_MAX);
	a._text = p_text;
	return a;
}

String::FormatArg String::FormatArg::map(const Span<FormatArg> &p_pairs, const String &p_text) {
	FormatArg a = list(p_pairs, p_text);
	a._type = MAP;
	return a;
}

String::FormatArg String::FormatArg::other(const String &p_text) {
	FormatArg a;
	a._type = OTHER;
	a._text = p_text;
	return a;
}
