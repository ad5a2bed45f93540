// GetTypeInfo: the Variant type, number metadata and description of each C++ type that a bound method takes or returns.
#pragma once

#include "core/object/property_info.h"
#include "core/variant/variant.h"

#include <type_traits>

class Object;
template <typename T>
class Ref;

namespace QNTypeInfo {
// How a number is stored natively, so that extensions and scripts can pick the right width.
enum Metadata {
	METADATA_NONE,
	METADATA_INT_IS_INT8,
	METADATA_INT_IS_INT16,
	METADATA_INT_IS_INT32,
	METADATA_INT_IS_INT64,
	METADATA_INT_IS_UINT8,
	METADATA_INT_IS_UINT16,
	METADATA_INT_IS_UINT32,
	METADATA_INT_IS_UINT64,
	METADATA_REAL_IS_FLOAT,
	METADATA_REAL_IS_DOUBLE,
	METADATA_INT_IS_CHAR16,
	METADATA_INT_IS_CHAR32,
	METADATA_OBJECT_IS_REQUIRED,
};
} // namespace QNTypeInfo

// Per C++ type: VARIANT_TYPE, METADATA and get_class_info(), the description of an unnamed value of
// that type. Arguments arrive with qualifiers; GetTypeInfo strips them first.
template <typename T, typename = void>
struct GetTypeInfo;

#define MAKE_TYPE_INFO(m_type, m_var_type, m_metadata)                                \
	template <>                                                                       \
	struct GetTypeInfo<m_type> {                                                      \
		static constexpr Variant::Type VARIANT_TYPE = m_var_type;                     \
		static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::m_metadata;      \
		static inline PropertyInfo get_class_info() { return PropertyInfo(VARIANT_TYPE, String()); } \
	};

MAKE_TYPE_INFO(bool, Variant::BOOL, METADATA_NONE)
MAKE_TYPE_INFO(uint8_t, Variant::INT, METADATA_INT_IS_UINT8)
MAKE_TYPE_INFO(int8_t, Variant::INT, METADATA_INT_IS_INT8)
MAKE_TYPE_INFO(uint16_t, Variant::INT, METADATA_INT_IS_UINT16)
MAKE_TYPE_INFO(int16_t, Variant::INT, METADATA_INT_IS_INT16)
MAKE_TYPE_INFO(uint32_t, Variant::INT, METADATA_INT_IS_UINT32)
MAKE_TYPE_INFO(int32_t, Variant::INT, METADATA_INT_IS_INT32)
MAKE_TYPE_INFO(uint64_t, Variant::INT, METADATA_INT_IS_UINT64)
MAKE_TYPE_INFO(int64_t, Variant::INT, METADATA_INT_IS_INT64)
MAKE_TYPE_INFO(char16_t, Variant::INT, METADATA_INT_IS_CHAR16)
MAKE_TYPE_INFO(char32_t, Variant::INT, METADATA_INT_IS_CHAR32)
MAKE_TYPE_INFO(float, Variant::FLOAT, METADATA_REAL_IS_FLOAT)
MAKE_TYPE_INFO(double, Variant::FLOAT, METADATA_REAL_IS_DOUBLE)

MAKE_TYPE_INFO(String, Variant::STRING, METADATA_NONE)
MAKE_TYPE_INFO(Vector2, Variant::VECTOR2, METADATA_NONE)
MAKE_TYPE_INFO(Vector2i, Variant::VECTOR2I, METADATA_NONE)
MAKE_TYPE_INFO(Rect2, Variant::RECT2, METADATA_NONE)
MAKE_TYPE_INFO(Rect2i, Variant::RECT2I, METADATA_NONE)
MAKE_TYPE_INFO(Vector3, Variant::VECTOR3, METADATA_NONE)
MAKE_TYPE_INFO(Vector3i, Variant::VECTOR3I, METADATA_NONE)
MAKE_TYPE_INFO(Transform2D, Variant::TRANSFORM2D, METADATA_NONE)
MAKE_TYPE_INFO(Vector4, Variant::VECTOR4, METADATA_NONE)
MAKE_TYPE_INFO(Vector4i, Variant::VECTOR4I, METADATA_NONE)
MAKE_TYPE_INFO(Plane, Variant::PLANE, METADATA_NONE)
MAKE_TYPE_INFO(Quaternion, Variant::QUATERNION, METADATA_NONE)
MAKE_TYPE_INFO(::AABB, Variant::AABB, METADATA_NONE)
MAKE_TYPE_INFO(Basis, Variant::BASIS, METADATA_NONE)
MAKE_TYPE_INFO(Transform3D, Variant::TRANSFORM3D, METADATA_NONE)
MAKE_TYPE_INFO(Projection, Variant::PROJECTION, METADATA_NONE)
MAKE_TYPE_INFO(Color, Variant::COLOR, METADATA_NONE)
MAKE_TYPE_INFO(StringName, Variant::STRING_NAME, METADATA_NONE)
MAKE_TYPE_INFO(NodePath, Variant::NODE_PATH, METADATA_NONE)
MAKE_TYPE_INFO(::RID, Variant::RID, METADATA_NONE)
MAKE_TYPE_INFO(Callable, Variant::CALLABLE, METADATA_NONE)
MAKE_TYPE_INFO(Signal, Variant::SIGNAL, METADATA_NONE)
MAKE_TYPE_INFO(Dictionary, Variant::DICTIONARY, METADATA_NONE)
MAKE_TYPE_INFO(Array, Variant::ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedByteArray, Variant::PACKED_BYTE_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedInt32Array, Variant::PACKED_INT32_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedInt64Array, Variant::PACKED_INT64_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedFloat32Array, Variant::PACKED_FLOAT32_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedFloat64Array, Variant::PACKED_FLOAT64_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedStringArray, Variant::PACKED_STRING_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedVector2Array, Variant::PACKED_VECTOR2_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedVector3Array, Variant::PACKED_VECTOR3_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedColorArray, Variant::PACKED_COLOR_ARRAY, METADATA_NONE)
MAKE_TYPE_INFO(PackedVector4Array, Variant::PACKED_VECTOR4_ARRAY, METADATA_NONE)

#undef MAKE_TYPE_INFO

// A Variant argument takes any value: NIL with the "nil is any value" usage.
template <>
struct GetTypeInfo<Variant> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::NIL;
	static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::METADATA_NONE;
	static inline PropertyInfo get_class_info() { return PropertyInfo(Variant::NIL, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT); }
};

// No value: NIL without that usage.
template <>
struct GetTypeInfo<void> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::NIL;
	static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::METADATA_NONE;
	static inline PropertyInfo get_class_info() { return PropertyInfo(); }
};

// Qualified forms describe as their plain type.
template <typename T>
struct GetTypeInfo<const T> : GetTypeInfo<T> {};
template <typename T>
struct GetTypeInfo<T &> : GetTypeInfo<T> {};
template <typename T>
struct GetTypeInfo<const T &> : GetTypeInfo<T> {};

// An object of a class declared with QNCLASS, by pointer: OBJECT with the class name.
template <typename T>
struct GetTypeInfo<T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
	static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::METADATA_NONE;
	static inline PropertyInfo get_class_info() { return PropertyInfo(Variant::OBJECT, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT, T::get_class_static()); }
};

// A reference-counted object by Ref: OBJECT with the class name; a resource class is hinted so
// that editors offer resources of that type.
template <typename T>
struct GetTypeInfo<Ref<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
	static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::METADATA_NONE;
	static inline PropertyInfo get_class_info() { return PropertyInfo(Variant::OBJECT, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT, T::get_class_static()); }
};

// The script-visible name of a C++ enum: "A::B::C" is "B.C", "Side" stays "Side".
String _type_info_enum_class_name(const char *p_qualified_name);

// Enum arguments and results travel as 64-bit integers; their description names the enum.
//
//     VARIANT_ENUM_CAST(Side);   // at namespace scope, after the enum
#define VARIANT_ENUM_CAST(m_enum)                                                                    \
	template <>                                                                                      \
	struct GetTypeInfo<m_enum> {                                                                     \
		static constexpr Variant::Type VARIANT_TYPE = Variant::INT;                                  \
		static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::METADATA_NONE;                  \
		static inline PropertyInfo get_class_info() {                                                \
			return PropertyInfo(Variant::INT, String(), PROPERTY_HINT_NONE, String(),                \
					PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM, _type_info_enum_class_name(#m_enum)); \
		}                                                                                            \
	};

// An object id travels as its 64-bit unsigned value.
template <>
struct GetTypeInfo<ObjectID> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
	static constexpr QNTypeInfo::Metadata METADATA = QNTypeInfo::METADATA_INT_IS_UINT64;
	static inline PropertyInfo get_class_info() { return PropertyInfo(Variant::INT, String()); }
};

// Error results reach scripts as integers of the global Error enum.
VARIANT_ENUM_CAST(Error);
