// Global functions that turn values into text or bytes and back.
#include "core/variant/variant_utility.h"

String VariantUtilityFunctions::var_to_str(const Variant &p_var) {
	// provisional: VariantWriter::write_to_string(p_var, text, nullptr, nullptr, true) replaces this.
	(void)p_var;
	return String();
}

Variant VariantUtilityFunctions::str_to_var(const String &p_var) {
	// provisional: VariantParser::parse over a string stream, without a resource parser, replaces this.
	(void)p_var;
	return Variant();
}

PackedByteArray VariantUtilityFunctions::var_to_bytes(const Variant &p_var) {
	// provisional: encode_variant (length pass, then the write pass) replaces this.
	(void)p_var;
	return PackedByteArray();
}

PackedByteArray VariantUtilityFunctions::var_to_bytes_with_objects(const Variant &p_var) {
	// provisional: encode_variant with objects in full replaces this.
	(void)p_var;
	return PackedByteArray();
}

Variant VariantUtilityFunctions::bytes_to_var(const PackedByteArray &p_arr) {
	// provisional: decode_variant without objects replaces this.
	(void)p_arr;
	return Variant();
}

Variant VariantUtilityFunctions::bytes_to_var_with_objects(const PackedByteArray &p_arr) {
	// provisional: decode_variant with objects allowed replaces this.
	(void)p_arr;
	return Variant();
}
