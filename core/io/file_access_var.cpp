// FileAccess: engine values behind a 32-bit length, in the binary value encoding.
#include "core/io/file_access.h"

#include "core/error/error_macros.h"
#include "core/io/marshalls.h"
#include "core/string/vformat.h"

bool FileAccess::store_var(const Variant &p_var, bool p_full_objects) {
	int len;
	Error err = encode_variant(p_var, nullptr, len, p_full_objects);
	ERR_FAIL_COND_V_MSG(err != OK, false, "Error when trying to encode Variant.");

	Vector<uint8_t> buff;
	buff.resize(len);
	err = encode_variant(p_var, buff.ptrw(), len, p_full_objects);
	ERR_FAIL_COND_V_MSG(err != OK, false, "Error when trying to encode Variant.");

	return store_32(len) && store_buffer(buff);
}

Variant FileAccess::get_var(bool p_allow_objects) const {
	const uint32_t len = get_32();
	// The length comes from the file: it may not ask for more than the file still holds, so a
	// corrupt or hostile length cannot make a huge allocation.
	const uint64_t position = get_position();
	const uint64_t length = get_length();
	const uint64_t remaining = length > position ? length - position : 0;
	ERR_FAIL_COND_V_MSG(len > remaining, Variant(), vformat("Stored value length %d is larger than the %d bytes left in the file.", (int64_t)len, (int64_t)remaining));

	const Vector<uint8_t> buff = get_buffer(len);
	ERR_FAIL_COND_V((uint32_t)buff.size() != len, Variant());

	Variant v;
	const Error err = decode_variant(v, buff.ptr(), buff.size(), nullptr, p_allow_objects);
	ERR_FAIL_COND_V_MSG(err != OK, Variant(), "Error when trying to decode Variant.");
	return v;
}
