// String::FormatArg: one value handed to sprintf and format, read through its kind and accessors.
#pragma once

#include "core/string/ustring.h"

#include <type_traits>

// Integers (code points and enums included), floats, booleans and text convert implicitly;
// vectors, lists, maps and other printable values are made with the named makers.
//
// A FormatArg is a view for one formatting call: lists and maps borrow their elements.
//
//     String::FormatArg items[] = { "Ada", 36 };
//     String("{0} is {1}").format(String::FormatArg::list(items)); // "Ada is 36"
class String::FormatArg {
public:
	enum Type : uint8_t {
		NIL,
		BOOL,
		INT,
		FLOAT,
		STRING,
		VECTOR, // 2 to 4 single-precision components.
		LIST, // Elements in order; a two-element list inside a list is a key-value pair.
		MAP, // Keys and values alternating: key, value, key, value...
		OTHER, // Any other value, known only by its text.
	};

private:
	Type _type = NIL;
	uint8_t _vector_size = 0;
	union {
		bool _bool;
		int64_t _int = 0;
		double _float;
		float _vector[4];
		struct {
			const FormatArg *ptr;
			uint32_t count;
		} _items;
	};
	// The value of a STRING, and the text form of the kinds the formatters cannot write themselves.
	String _text;

public:
	_FORCE_INLINE_ Type get_type() const { return _type; }

	// Integer reading: floats truncate toward zero and saturate, NaN reads 0; non-numbers read 0.
	int64_t as_int() const;
	double as_float() const;
	// Text form of the value: "<null>", "true"/"false", decimal integers, num_real of floats.
	String as_string() const;
	// Components of a VECTOR into r_components; returns their count, 0 for other kinds.
	int get_vector(float r_components[4]) const;
	// Elements of a LIST, or keys and values alternating for a MAP.
	Span<FormatArg> get_items() const;

	FormatArg() {}
	FormatArg(bool p_value) :
			_type(BOOL), _bool(p_value) {}
	template <typename T>
		requires((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>)
	FormatArg(T p_value) :
			_type(INT), _int((int64_t)p_value) {}
	FormatArg(float p_value) :
			_type(FLOAT), _float(p_value) {}
	FormatArg(double p_value) :
			_type(FLOAT), _float(p_value) {}
	FormatArg(const String &p_value) :
			_type(STRING), _text(p_value) {}
	FormatArg(const char *p_value) :
			_type(STRING), _text(p_value) {}
	FormatArg(const char32_t *p_value) :
			_type(STRING), _text(p_value) {}
	FormatArg(const wchar_t *p_value) :
			_type(STRING), _text(p_value) {}

	// A vector of 2 to 4 components (others are clamped to that range); p_text is its text form.
	static FormatArg vector(const Span<float> &p_components, const String &p_text = String());
	static FormatArg list(const Span<FormatArg> &p_items, const String &p_text = String());
	// p_pairs holds keys and values alternating; an unpaired last key is ignored.
	static FormatArg map(const Span<FormatArg> &p_pairs, const String &p_text = String());
	static FormatArg other(const String &p_text);
};
