// Global functions that turn values into text or bytes and back.
#include "core/variant/variant_utility.h"

#include "core/io/marshalls.h"
#include "core/variant/variant_parser.h"

namespace {

// Measures first, then writes into a buffer of exactly that size; either pass failing gives an
// empty array (the encoder has reported why).
PackedByteArray encode_to_bytes(const Variant &p_var, bool p_full_objects) {
	int len = 0;
	if (encode_variant(p_var, nullptr, len, p_full_objects) != OK) {
		return PackedByteArray();
	}
	PackedByteArray bytes;
	if (bytes.resize(len) != OK) {
		return PackedByteArray();
	}
	if (encode_variant(p_var, bytes.ptrw(), len, p_full_objects) != OK) {
		return PackedByteArray();
	}
	return bytes;
}

// Any decoding failure gives nil; the decoder has reported why.
Variant decode_from_bytes(const PackedByteArray &p_arr, bool p_allow_objects) {
	Variant value;
	if (decode_variant(value, p_arr.ptr(), p_arr.size(), nullptr, p_allow_objects) != OK) {
		return Variant();
	}
	return value;
}

} // namespace

String VariantUtilityFunctions::var_to_str(const Variant &p_var) {
	String text;
	VariantWriter::write_to_string(p_var, text, nullptr, nullptr, true);
	return text;
}

Variant VariantUtilityFunctions::str_to_var(const String &p_var) {
	VariantParser::StreamString stream;
	stream.text = p_var;
	String error_text;
	int line = 0;
	// A text that does not parse gives whatever the parser stored (nil when nothing); the error
	// text and line are not wanted here.
	Variant value;
	VariantParser::parse(&stream, value, error_text, line);
	return value;
}

PackedByteArray VariantUtilityFunctions::var_to_bytes(const Variant &p_var) {
	return encode_to_bytes(p_var, false);
}

PackedByteArray VariantUtilityFunctions::var_to_bytes_with_objects(const Variant &p_var) {
	return encode_to_bytes(p_var, true);
}

Variant VariantUtilityFunctions::bytes_to_var(const PackedByteArray &p_arr) {
	return decode_from_bytes(p_arr, false);
}

Variant VariantUtilityFunctions::bytes_to_var_with_objects(const PackedByteArray &p_arr) {
	return decode_from_bytes(p_arr, true);
}
