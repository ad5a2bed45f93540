// The record of one global utility function, and the templates that make its three call forms
// from the C++ function that implements it:
//
//     register_utility_function("sin", { "angle_rad" }, bind_utility<&VariantUtilityFunctions::sin>(Variant::UTILITY_CATEGORY_MATH));
//     register_utility_function("max", {}, bind_utility_vararg<&VariantUtilityFunctions::max>(2, Variant::UTILITY_CATEGORY_MATH));
#pragma once

#include "core/templates/local_vector.h"
#include "core/variant/binder_common.h"
#include "core/variant/method_ptrcall.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

#include <tuple>
#include <type_traits>
#include <utility>

struct UtilityFunctionRecord {
	void (*call)(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) = nullptr;
	Variant::ValidatedUtilityFunction validated_call = nullptr;
	Variant::PTRUtilityFunction ptr_call = nullptr;
	Vector<String> argnames;
	bool is_vararg = false;
	bool has_return_value = false;
	// For a variable-argument function a nominal count that no call check reads.
	int32_t argcount = 0;
	Variant::Type (*argument_type)(int p_arg) = nullptr;
	Variant::Type return_type = Variant::NIL;
	Variant::UtilityCategory category = Variant::UTILITY_CATEGORY_MATH;
};

// Adds one function under p_name (a leading "_" dropped). A name already registered, or argument
// names that do not match the declared count, are reported and leave the function out.
void register_utility_function(const char *p_name, const Vector<String> &p_argnames, const UtilityFunctionRecord &p_binding);

// A function of declared arguments P..., optionally followed by a Callable::CallError & through
// which it reports refused values itself.
template <auto F, typename Signature = decltype(F)>
struct UtilityBinding;

template <auto F, typename R, typename... P>
struct UtilityBinding<F, R (*)(P...)> {
	using Params = std::tuple<P...>;
	static constexpr int PARAM_COUNT = int(sizeof...(P));
	static constexpr bool TAKES_ERROR = [] {
		if constexpr (PARAM_COUNT == 0) {
			return false;
		} else {
			return std::is_same_v<std::tuple_element_t<PARAM_COUNT - 1, Params>, Callable::CallError &>;
		}
	}();
	static constexpr int ARGUMENT_COUNT = PARAM_COUNT - (TAKES_ERROR ? 1 : 0);
	static constexpr bool HAS_RETURN = !std::is_void_v<R>;
	static constexpr Variant::Type RETURN_TYPE = GetTypeInfo<BinderPlain<R>>::VARIANT_TYPE;
	using Indices = std::make_index_sequence<ARGUMENT_COUNT>;

	template <size_t I>
	using Arg = BinderPlain<std::tuple_element_t<I, Params>>;

	template <size_t I>
	static constexpr Variant::Type declared_type() { return GetTypeInfo<Arg<I>>::VARIANT_TYPE; }

	static Variant::Type get_argument_type(int p_arg) {
		return get_argument_type_in(p_arg, Indices{});
	}
	template <size_t... Is>
	static Variant::Type get_argument_type_in(int p_arg, std::index_sequence<Is...>) {
		static constexpr Variant::Type types[] = { declared_type<Is>()..., Variant::NIL };
		return p_arg >= 0 && p_arg < ARGUMENT_COUNT ? types[p_arg] : Variant::NIL;
	}

	template <typename... A>
	static decltype(auto) invoke(Callable::CallError &r_error, A &&...p_args) {
		if constexpr (TAKES_ERROR) {
			return F(std::forward<A>(p_args)..., r_error);
		} else {
			(void)r_error;
			return F(std::forward<A>(p_args)...);
		}
	}

	// Each refused argument overwrites the record, so the last one is named; the function still
	// runs on the converted values and the caller reads r_error.
	template <size_t I>
	static void check(const Variant **p_args, Callable::CallError &r_error) {
		constexpr Variant::Type expected = declared_type<I>();
		if constexpr (expected != Variant::NIL) {
			if (!Variant::can_convert_strict(p_args[I]->get_type(), expected)) {
				r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
				r_error.argument = int(I);
				r_error.expected = expected;
			}
		}
	}

	template <size_t... Is>
	static void call_in(Variant *r_ret, const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
		(check<Is>(p_args, r_error), ...);
		if constexpr (HAS_RETURN) {
			*r_ret = binder_to_variant<BinderPlain<R>>(invoke(r_error, binder_cast<Arg<Is>>(*p_args[Is])...));
		} else {
			(void)r_ret;
			invoke(r_error, binder_cast<Arg<Is>>(*p_args[Is])...);
		}
	}

	static void call(Variant *r_ret, const Variant **p_args, int, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		call_in(r_ret, p_args, r_error, Indices{});
	}

	template <size_t... Is>
	static void validated_call_in(Variant *r_ret, const Variant **p_args, std::index_sequence<Is...>) {
		Callable::CallError scratch;
		if constexpr (HAS_RETURN) {
			binder_validated_set<BinderPlain<R>>(r_ret, invoke(scratch, binder_validated_get<Arg<Is>>(p_args[Is])...));
		} else {
			(void)r_ret;
			invoke(scratch, binder_validated_get<Arg<Is>>(p_args[Is])...);
		}
	}

	static void validated_call(Variant *r_ret, const Variant **p_args, int) {
		validated_call_in(r_ret, p_args, Indices{});
	}

	template <size_t... Is>
	static void ptr_call_in(void *r_ret, const void **p_args, std::index_sequence<Is...>) {
		Callable::CallError scratch;
		if constexpr (HAS_RETURN) {
			PtrToArg<BinderPlain<R>>::encode(invoke(scratch, PtrToArg<Arg<Is>>::convert(p_args[Is])...), r_ret);
		} else {
			(void)r_ret;
			invoke(scratch, PtrToArg<Arg<Is>>::convert(p_args[Is])...);
		}
	}

	static void ptr_call(void *r_ret, const void **p_args, int) {
		ptr_call_in(r_ret, p_args, Indices{});
	}
};

template <auto F>
UtilityFunctionRecord bind_utility(Variant::UtilityCategory p_category) {
	using B = UtilityBinding<F>;
	UtilityFunctionRecord record;
	record.call = &B::call;
	record.validated_call = &B::validated_call;
	record.ptr_call = &B::ptr_call;
	record.is_vararg = false;
	record.has_return_value = B::HAS_RETURN;
	record.argcount = B::ARGUMENT_COUNT;
	record.argument_type = &B::get_argument_type;
	record.return_type = B::RETURN_TYPE;
	record.category = p_category;
	return record;
}

// A function of (arguments, count, call error) that counts and checks its arguments itself.
template <auto F, typename Signature = decltype(F)>
struct UtilityVarargBinding;

template <auto F, typename R>
struct UtilityVarargBinding<F, R (*)(const Variant **, int, Callable::CallError &)> {
	static constexpr bool HAS_RETURN = !std::is_void_v<R>;
	static constexpr Variant::Type RETURN_TYPE = GetTypeInfo<BinderPlain<R>>::VARIANT_TYPE;

	static Variant::Type get_argument_type(int) { return Variant::NIL; }

	static void call(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		if constexpr (HAS_RETURN) {
			*r_ret = Variant(F(p_args, p_argcount, r_error));
		} else {
			(void)r_ret;
			F(p_args, p_argcount, r_error);
		}
	}

	static void validated_call(Variant *r_ret, const Variant **p_args, int p_argcount) {
		Callable::CallError scratch;
		call(r_ret, p_args, p_argcount, scratch);
	}

	// The pointer form hands every argument over as a Variant and takes the result as one: copies
	// keep the caller's values out of reach of the function.
	static void ptr_call(void *r_ret, const void **p_args, int p_argcount) {
		const int count = p_argcount > 0 ? p_argcount : 0;
		LocalVector<Variant> values;
		values.resize(count);
		LocalVector<const Variant *> pointers;
		pointers.resize(count);
		for (int i = 0; i < count; i++) {
			values[i] = *static_cast<const Variant *>(p_args[i]);
			pointers[i] = &values[i];
		}
		Callable::CallError scratch;
		if constexpr (HAS_RETURN) {
			*static_cast<Variant *>(r_ret) = Variant(F(pointers.ptr(), count, scratch));
		} else {
			(void)r_ret;
			F(pointers.ptr(), count, scratch);
		}
	}
};

template <auto F>
UtilityFunctionRecord bind_utility_vararg(int p_nominal_argcount, Variant::UtilityCategory p_category) {
	using B = UtilityVarargBinding<F>;
	UtilityFunctionRecord record;
	record.call = &B::call;
	record.validated_call = &B::validated_call;
	record.ptr_call = &B::ptr_call;
	record.is_vararg = true;
	record.has_return_value = B::HAS_RETURN;
	record.argcount = p_nominal_argcount;
	record.argument_type = &B::get_argument_type;
	record.return_type = B::RETURN_TYPE;
	record.category = p_category;
	return record;
}
