// The numbers of the binary resource format shared by its reader and writer: value tags, object
// reference kinds, header flags and versions.
#pragma once

#include <cstdint>

namespace binary_resource {

// The tag before every stored value. Numbers missing here are not defined and make a file corrupt.
enum Tag : uint32_t {
	TAG_NIL = 1,
	TAG_BOOL = 2,
	TAG_INT = 3,
	TAG_FLOAT = 4,
	TAG_STRING = 5,
	TAG_VECTOR2 = 10,
	TAG_RECT2 = 11,
	TAG_VECTOR3 = 12,
	TAG_PLANE = 13,
	TAG_QUATERNION = 14,
	TAG_AABB = 15,
	TAG_BASIS = 16,
	TAG_TRANSFORM3D = 17,
	TAG_TRANSFORM2D = 18,
	TAG_COLOR = 20,
	TAG_NODE_PATH = 22,
	TAG_RID = 23,
	TAG_OBJECT = 24,
	TAG_DICTIONARY = 26,
	TAG_ARRAY = 30,
	TAG_PACKED_BYTE_ARRAY = 31,
	TAG_PACKED_INT32_ARRAY = 32,
	TAG_PACKED_FLOAT32_ARRAY = 33,
	TAG_PACKED_STRING_ARRAY = 34,
	TAG_PACKED_VECTOR3_ARRAY = 35,
	TAG_PACKED_COLOR_ARRAY = 36,
	TAG_PACKED_VECTOR2_ARRAY = 37,
	TAG_INT64 = 40,
	TAG_DOUBLE = 41,
	TAG_CALLABLE = 42,
	TAG_SIGNAL = 43,
	TAG_STRING_NAME = 44,
	TAG_VECTOR2I = 45,
	TAG_RECT2I = 46,
	TAG_VECTOR3I = 47,
	TAG_PACKED_INT64_ARRAY = 48,
	TAG_PACKED_FLOAT64_ARRAY = 49,
	TAG_VECTOR4 = 50,
	TAG_VECTOR4I = 51,
	TAG_PROJECTION = 52,
	TAG_PACKED_VECTOR4_ARRAY = 53,
};

// What follows TAG_OBJECT.
enum ObjectRef : uint32_t {
	REF_NONE = 0,
	REF_EXTERNAL_PATH = 1,
	REF_INTERNAL = 2,
	REF_EXTERNAL_INDEX = 3,
};

enum HeaderFlags : uint32_t {
	RES_FLAG_NAMED_SCENE_IDS = 1,
	RES_FLAG_UIDS = 2,
	RES_FLAG_REAL_IS_DOUBLE = 4,
	RES_FLAG_SCRIPT_CLASS = 8,
};

// Bit 31 of a name reference: the name follows inline instead of indexing the string table.
constexpr uint32_t NAME_INLINE_BIT = 0x80000000;
// Bit 15 of a node path's subname count: the path is absolute.
constexpr uint16_t NODE_PATH_ABSOLUTE_BIT = 0x8000;
// Bit 31 of an array or dictionary count, ignored when read.
constexpr uint32_t CONTAINER_COUNT_MASK = 0x7FFFFFFF;

constexpr uint32_t ENGINE_MAJOR = 4;
constexpr uint32_t ENGINE_MINOR = 6;
constexpr uint32_t FORMAT_VERSION = 6;
// Node paths of older files store one subname less than they hold.
constexpr uint32_t FORMAT_VERSION_NODE_PATH_SUBNAMES = 3;
constexpr const char *ENGINE_VERSION_TEXT = "4.6";

// Reserved header words after the script class.
constexpr int RESERVED_FIELDS = 11;

} // namespace binary_resource
