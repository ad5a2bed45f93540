// Fuzz target: values decoded from the binary encoding, with and without full objects.
//
// The first byte chooses whether full objects are allowed (bit 0); the rest is the encoded value.
// A value that decodes must encode again, and that encoding must read back to the same bytes.
#include "fuzz/fuzz_support.h"

#include "core/io/marshalls.h"
#include "core/object/class_db.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	// Only counted classes can be created, so every object a decode makes is released with the
	// value that holds it.
	ClassDB::register_class<RefCounted>();
	ClassDB::register_class<EncodedObjectAsID>();
	return 0;
}

namespace {

// Objects are re-encoded under their own new IDs, so values holding one are not compared.
bool holds_object(const Variant &p_value) {
	switch (p_value.get_type()) {
		case Variant::OBJECT:
			return true;
		case Variant::ARRAY: {
			const Array array = p_value;
			for (int i = 0; i < array.size(); i++) {
				if (holds_object(array[i])) {
					return true;
				}
			}
			return false;
		}
		case Variant::DICTIONARY: {
			const Dictionary dict = p_value;
			for (const KeyValue<Variant, Variant> &kv : dict) {
				if (holds_object(kv.key) || holds_object(kv.value)) {
					return true;
				}
			}
			return false;
		}
		default:
			return false;
	}
}

Vector<uint8_t> encode(const Variant &p_value, bool p_full_objects) {
	int len = 0;
	FUZZ_CHECK(encode_variant(p_value, nullptr, len, p_full_objects) == OK);
	FUZZ_CHECK(len % 4 == 0);
	Vector<uint8_t> out;
	out.resize(len);
	int written = 0;
	FUZZ_CHECK(encode_variant(p_value, out.ptrw(), written, p_full_objects) == OK);
	FUZZ_CHECK(written == len);
	return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1 || p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const bool allow_objects = (p_data[0] & 1) != 0;
	const uint8_t *buf = p_data + 1;
	const int len = int(p_size - 1);

	Variant value = "sentinel";
	int used = -1;
	const Error err = decode_variant(value, buf, len, &used, allow_objects);
	if (err != OK) {
		// A failed read leaves the value as it was.
		FUZZ_CHECK(value.get_type() == Variant::STRING && String(value) == "sentinel");
		return 0;
	}
	// Only a byte array's padding may lie past the end.
	FUZZ_CHECK(used >= 4 && used <= len + 3);

	const Vector<uint8_t> first = encode(value, allow_objects);
	Variant again;
	int again_used = -1;
	FUZZ_CHECK(decode_variant(again, first.ptr(), first.size(), &again_used, allow_objects) == OK);
	FUZZ_CHECK(again_used == first.size());
	if (!holds_object(value)) {
		const Vector<uint8_t> second = encode(again, allow_objects);
		FUZZ_CHECK(second.size() == first.size() && memcmp(second.ptr(), first.ptr(), first.size()) == 0);
	}
	return 0;
}
