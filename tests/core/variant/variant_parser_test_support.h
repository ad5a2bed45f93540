// Test support for the text value reader and writer: one-call parse and write, and a byte stream
// that behaves like a file (it hands out UTF-8 bytes).
#pragma once

#include "core/variant/variant_parser.h"

#include "tests/core/variant/variant_registry_test_support.h"

#include <cstring>
#include <string>

// Hands out the bytes of a std::string one code point per byte, as a file stream does.
struct ByteStream : public VariantParser::Stream {
	std::string bytes;
	size_t offset = 0;

	explicit ByteStream(std::string p_bytes) :
			bytes(std::move(p_bytes)) {}

	uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override {
		uint32_t n = 0;
		while (n < p_num_chars && offset < bytes.size()) {
			p_buffer[n++] = (uint8_t)bytes[offset++];
		}
		return n;
	}
	bool _is_eof() const override { return offset >= bytes.size(); }
	bool is_utf8() const override { return true; }
};

struct ParseOutcome {
	Error error = OK;
	Variant value;
	std::string message;
	int line = 0;
};

// VariantParser::parse over p_stream.
inline ParseOutcome parse_stream(VariantParser::Stream &p_stream) {
	ParseOutcome out;
	String message;
	out.error = VariantParser::parse(&p_stream, out.value, message, out.line);
	out.message = message.utf8().get_data();
	return out;
}

// VariantParser::parse over a string stream holding p_text.
inline ParseOutcome parse_text(const String &p_text) {
	VariantParser::StreamString stream;
	stream.text = p_text;
	return parse_stream(stream);
}

inline std::string write_text(const Variant &p_value, bool p_compat = true) {
	String text;
	VariantWriter::write_to_string(p_value, text, nullptr, nullptr, p_compat);
	return text.utf8().get_data();
}
