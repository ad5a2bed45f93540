// Calling C++ functions with Variant arguments: argument checks, conversions and the three call forms.
#pragma once

#include "core/object/object.h"
#include "core/variant/method_ptrcall.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

#include <type_traits>
#include <utility>

template <typename T>
class Ref;

template <typename T>
using BinderPlain = std::remove_cvref_t<T>;

template <typename T>
inline constexpr bool binder_is_object_pointer = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <typename T>
struct BinderIsRef : std::false_type {};
template <typename T>
struct BinderIsRef<Ref<T>> : std::true_type {};

// A type whose payload a Variant stores as itself, so it can be read and written in place.
template <typename T>
concept BinderInlineVariantType = requires { VariantInternalType<T>::TYPE; };

// Reads an argument of any Variant type as T (generic calls, after check_argument accepted it).
template <typename T>
T binder_cast(const Variant &p_variant) {
	if constexpr (std::is_same_v<T, Variant>) {
		return p_variant;
	} else if constexpr (std::is_enum_v<T>) {
		return T(int64_t(p_variant));
	} else if constexpr (binder_is_object_pointer<T>) {
		return static_cast<T>(p_variant.get_validated_object());
	} else if constexpr (BinderIsRef<T>::value) {
		return T(p_variant);
	} else {
		return p_variant.operator T();
	}
}

// Reads an argument whose Variant type the caller guarantees to be GetTypeInfo<T>::VARIANT_TYPE.
template <typename T>
T binder_validated_get(const Variant *p_variant) {
	if constexpr (std::is_same_v<T, Variant>) {
		return *p_variant;
	} else if constexpr (std::is_same_v<T, bool>) {
		return *VariantInternal::bool_ptr(p_variant);
	} else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
		return T(*VariantInternal::int_ptr(p_variant));
	} else if constexpr (std::is_floating_point_v<T>) {
		return T(*VariantInternal::float_ptr(p_variant));
	} else if constexpr (binder_is_object_pointer<T> || BinderIsRef<T>::value) {
		// The object is proved alive by its id, never trusted by its pointer alone.
		return binder_cast<T>(*p_variant);
	} else if constexpr (BinderInlineVariantType<T>) {
		return *VariantInternalType<T>::get(p_variant);
	} else {
		return p_variant->operator T();
	}
}

// Makes the Variant form of a result.
template <typename R>
Variant binder_to_variant(const R &p_value) {
	if constexpr (std::is_enum_v<R>) {
		return Variant(int64_t(p_value));
	} else {
		return Variant(p_value);
	}
}

// Writes a result into r_ret, reusing its payload when it already holds the result's type.
template <typename R>
void binder_validated_set(Variant *r_ret, const R &p_value) {
	if constexpr (std::is_same_v<R, bool>) {
		VariantInternalType<bool>::change(r_ret);
		*VariantInternal::bool_ptr(r_ret) = p_value;
	} else if constexpr (std::is_integral_v<R> || std::is_enum_v<R>) {
		VariantInternalType<int64_t>::change(r_ret);
		*VariantInternal::int_ptr(r_ret) = int64_t(p_value);
	} else if constexpr (std::is_floating_point_v<R>) {
		VariantInternalType<double>::change(r_ret);
		*VariantInternal::float_ptr(r_ret) = double(p_value);
	} else if constexpr (BinderInlineVariantType<R> && !binder_is_object_pointer<R>) {
		VariantInternalType<R>::change(r_ret);
		*VariantInternalType<R>::get(r_ret) = p_value;
	} else {
		*r_ret = binder_to_variant(p_value);
	}
}

// Whether p_value may be passed as argument p_index of type P; on refusal fills r_error with
// CALL_ERROR_INVALID_ARGUMENT, the index and the expected type. An object argument must be alive
// and of P's class (or null).
template <typename P>
bool binder_check_argument(const Variant &p_value, int p_index, Callable::CallError &r_error) {
	using T = BinderPlain<P>;
	constexpr Variant::Type expected = GetTypeInfo<T>::VARIANT_TYPE;
	if constexpr (expected != Variant::NIL) {
		bool ok = Variant::can_convert_strict(p_value.get_type(), expected);
		if constexpr (binder_is_object_pointer<T>) {
			if (ok && p_value.get_type() == Variant::OBJECT) {
				Object *object = p_value.get_validated_object();
				using C = std::remove_cv_t<std::remove_pointer_t<T>>;
				ok = object ? object->is_class_ptr(C::get_class_ptr_static()) : p_value.is_null();
			}
		}
		if (!ok) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = p_index;
			r_error.expected = expected;
			return false;
		}
	}
	return true;
}

template <typename... P, size_t... Is>
bool binder_check_arguments(const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
	return (binder_check_argument<P>(*p_args[Is], int(Is), r_error) && ...);
}

// The arguments of a generic call with the missing trailing ones taken from p_defaults (the
// defaults of the last arguments). False, with r_error filled, for a wrong count or a wrong type.
template <typename... P>
bool binder_prepare_arguments(const Variant **p_args, int p_argcount, const Vector<Variant> &p_defaults, const Variant **r_args, Callable::CallError &r_error) {
	constexpr int argc = int(sizeof...(P));
	if (p_argcount > argc) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.argument = 0;
		r_error.expected = argc;
		return false;
	}
	const int default_count = p_defaults.size();
	if (argc - p_argcount > default_count) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.argument = 0;
		r_error.expected = argc;
		return false;
	}
	const int first_default = argc - default_count;
	for (int i = 0; i < argc; i++) {
		r_args[i] = i < p_argcount ? p_args[i] : &p_defaults[i - first_default];
	}
	if (!binder_check_arguments<P...>(r_args, r_error, std::index_sequence_for<P...>{})) {
		return false;
	}
	r_error.error = Callable::CallError::CALL_OK;
	return true;
}
