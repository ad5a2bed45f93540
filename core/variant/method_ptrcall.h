// PtrToArg: reading and writing C++ values in the raw argument layout of pointer calls.
#pragma once

#include "core/variant/variant.h"

#include <type_traits>

class Object;
template <typename T>
class Ref;

// A pointer call passes each argument as the address of its raw value: integers (and enums) as
// 64-bit integers, floats as doubles, bool as one byte, an object as the address of an object
// pointer, and every other type as the value itself. Results are written the same way.
template <typename T, typename = void>
struct PtrToArg {
	// Values stored as themselves (String, vectors, containers, Variant ...).
	_FORCE_INLINE_ static const T &convert(const void *p_ptr) { return *reinterpret_cast<const T *>(p_ptr); }
	_FORCE_INLINE_ static void encode(const T &p_value, void *p_ptr) { *reinterpret_cast<T *>(p_ptr) = p_value; }
};

template <>
struct PtrToArg<bool> {
	_FORCE_INLINE_ static bool convert(const void *p_ptr) { return *reinterpret_cast<const uint8_t *>(p_ptr) != 0; }
	_FORCE_INLINE_ static void encode(bool p_value, void *p_ptr) { *reinterpret_cast<uint8_t *>(p_ptr) = p_value ? 1 : 0; }
};

// Every integer width and every enum travels as int64.
template <typename T>
struct PtrToArg<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
	_FORCE_INLINE_ static T convert(const void *p_ptr) { return T(*reinterpret_cast<const int64_t *>(p_ptr)); }
	_FORCE_INLINE_ static void encode(T p_value, void *p_ptr) { *reinterpret_cast<int64_t *>(p_ptr) = int64_t(p_value); }
};

template <typename T>
struct PtrToArg<T, std::enable_if_t<std::is_floating_point_v<T>>> {
	_FORCE_INLINE_ static T convert(const void *p_ptr) { return T(*reinterpret_cast<const double *>(p_ptr)); }
	_FORCE_INLINE_ static void encode(T p_value, void *p_ptr) { *reinterpret_cast<double *>(p_ptr) = double(p_value); }
};

// T may be const-qualified: the object pointer in the slot is the same either way.
template <typename T>
struct PtrToArg<T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	_FORCE_INLINE_ static T *convert(const void *p_ptr) { return p_ptr ? static_cast<T *>(*reinterpret_cast<Object *const *>(p_ptr)) : nullptr; }
	_FORCE_INLINE_ static void encode(T *p_value, void *p_ptr) { *reinterpret_cast<Object **>(p_ptr) = const_cast<std::remove_const_t<T> *>(p_value); }
};

// Reference-counted objects also travel as the address of an object pointer; a Ref made from one
// takes its own reference.
template <typename T>
struct PtrToArg<Ref<T>> {
	_FORCE_INLINE_ static Ref<T> convert(const void *p_ptr) {
		return p_ptr ? Ref<T>(static_cast<T *>(*reinterpret_cast<Object *const *>(p_ptr))) : Ref<T>();
	}
	// The receiver owns the reference it is handed.
	_FORCE_INLINE_ static void encode(const Ref<T> &p_value, void *p_ptr) {
		T *object = p_value.ptr();
		if (object) {
			object->reference();
		}
		*reinterpret_cast<Object **>(p_ptr) = object;
	}
};

// Qualified forms read and write as their plain type.
template <typename T>
struct PtrToArg<const T &> : PtrToArg<T> {};
template <typename T>
struct PtrToArg<T &> : PtrToArg<T> {};
template <typename T>
struct PtrToArg<const T> : PtrToArg<T> {};
