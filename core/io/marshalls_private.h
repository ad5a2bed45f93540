// The header word layout of the binary Variant encoding, shared by its writer and reader only.
#pragma once

#include <cstdint>

namespace marshalls_private {

// Low byte: the Variant type code. Bit 16 doubles as the wide flag (int, float and the real-valued
// math types) and the object-by-ID flag; containers use bits 16-19 for their typed-container kinds.
enum : uint32_t {
	HEADER_TYPE_MASK = 0xFF,
	HEADER_DATA_FLAG_64 = 1 << 16,
	HEADER_DATA_FLAG_OBJECT_AS_ID = 1 << 16,

	HEADER_DATA_FIELD_TYPED_ARRAY_SHIFT = 16,
	HEADER_DATA_FIELD_TYPED_ARRAY_MASK = 0b11 << 16,
	HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_SHIFT = 16,
	HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_MASK = 0b11 << 16,
	HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_SHIFT = 18,
	HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_MASK = 0b11 << 18,
};

// What a container-type block holds.
enum ContainerTypeKind : uint32_t {
	CONTAINER_TYPE_KIND_NONE = 0,
	CONTAINER_TYPE_KIND_BUILTIN = 1,
	CONTAINER_TYPE_KIND_CLASS_NAME = 2,
	CONTAINER_TYPE_KIND_SCRIPT = 3,
};

} // namespace marshalls_private

// Refuses a + b beyond the signed 32-bit range (either operand negative included).
#define MARSHALLS_FAIL_ADD_OF(m_a, m_b, m_err) \
	ERR_FAIL_COND_V(((int32_t)(m_b)) < 0 || ((int32_t)(m_a)) < 0 || ((int32_t)(m_a)) > 2147483647 - ((int32_t)(m_b)), m_err)

// Refuses a * b beyond the signed 32-bit range (a negative a, or a non-positive b, included).
#define MARSHALLS_FAIL_MUL_OF(m_a, m_b, m_err) \
	ERR_FAIL_COND_V(((int32_t)(m_a)) < 0 || ((int32_t)(m_b)) <= 0 || ((int32_t)(m_a)) > 2147483647 / ((int32_t)(m_b)), m_err)
