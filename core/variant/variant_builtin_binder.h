// Generates the call, validated-call, pointer-call and argument-type functions of a builtin method
// from the one engine function it is bound to, and registers them in one line per method:
//
//     bind_method<String, &String::substr>("substr", { "from", "len" }, { -1 });
//     bind_function<Array, &_VariantCall::func_Array_get, true>("get", { "index" });
//     bind_static<String, &String::num>("num", { "number", "decimals" }, { -1 });
#pragma once

#include "core/variant/binder_common.h"
#include "core/variant/method_ptrcall.h"
#include "core/variant/type_info.h"
#include "core/variant/variant_builtin_method.h"
#include "core/variant/variant_internal.h"

#include <type_traits>
#include <utility>

// How the engine function receives the value the method is called on.
enum class BuiltinBindingKind {
	MEMBER, // A member function of the type.
	WITH_INSTANCE, // A static function whose first parameter points to the value.
	STATIC, // No value at all.
};

// The generated functions of one method. For WITH_INSTANCE, P... are the parameters after T *.
template <typename T, auto F, BuiltinBindingKind K, bool CONST, typename R, typename... P>
struct BuiltinMethodBinding {
	static constexpr int ARGUMENT_COUNT = int(sizeof...(P));
	static constexpr bool HAS_RETURN = !std::is_void_v<R>;

	template <typename... A>
	static decltype(auto) invoke([[maybe_unused]] T *p_instance, A &&...p_args) {
		if constexpr (K == BuiltinBindingKind::MEMBER) {
			return (p_instance->*F)(std::forward<A>(p_args)...);
		} else if constexpr (K == BuiltinBindingKind::WITH_INSTANCE) {
			return F(p_instance, std::forward<A>(p_args)...);
		} else {
			return F(std::forward<A>(p_args)...);
		}
	}

	static T *instance_of(Variant *p_base) {
		if constexpr (K == BuiltinBindingKind::STATIC) {
			return nullptr;
		} else {
			return VariantInternalType<T>::get(p_base);
		}
	}

	static Variant::Type get_argument_type(int p_arg) {
		static constexpr Variant::Type types[] = { GetTypeInfo<BinderPlain<P>>::VARIANT_TYPE..., Variant::NIL };
		return p_arg >= 0 && p_arg < ARGUMENT_COUNT ? types[p_arg] : Variant::NIL;
	}

	template <size_t... Is>
	static void call_with(T *p_instance, const Variant **p_args, Variant &r_ret, std::index_sequence<Is...>) {
		if constexpr (HAS_RETURN) {
			r_ret = binder_to_variant<BinderPlain<R>>(invoke(p_instance, binder_cast<BinderPlain<P>>(*p_args[Is])...));
		} else {
			invoke(p_instance, binder_cast<BinderPlain<P>>(*p_args[Is])...);
		}
	}

	// Counts and checks every argument before anything runs: a refused argument stops the call like
	// a wrong count, so the engine function never sees a value it did not ask for.
	static void call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defaultargs, Callable::CallError &r_error) {
		if constexpr (K == BuiltinBindingKind::MEMBER && !HAS_RETURN) {
			r_ret = Variant();
		}
		if (uint32_t(p_argcount) > uint32_t(ARGUMENT_COUNT)) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
			r_error.expected = ARGUMENT_COUNT;
			return;
		}
		const int default_count = p_defaultargs.size();
		if (ARGUMENT_COUNT - p_argcount > default_count) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = ARGUMENT_COUNT;
			return;
		}
		r_error.error = Callable::CallError::CALL_OK;
		if constexpr (ARGUMENT_COUNT == 0) {
			call_with(instance_of(p_base), p_args, r_ret, std::index_sequence<>{});
		} else {
			const Variant *args[ARGUMENT_COUNT];
			const int first_default = ARGUMENT_COUNT - default_count;
			for (int i = 0; i < ARGUMENT_COUNT; i++) {
				args[i] = i < p_argcount ? p_args[i] : &p_defaultargs[i - first_default];
			}
			// Every argument is checked, so the record names the last refused one.
			bool accepted = true;
			int index = 0;
			((accepted = binder_check_argument<P>(*args[index], index, r_error) && accepted, index++), ...);
			if (!accepted) {
				return;
			}
			call_with(instance_of(p_base), args, r_ret, std::index_sequence_for<P...>{});
		}
	}

	template <size_t... Is>
	static void validated_call_with(Variant *p_base, const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) {
		if constexpr (HAS_RETURN) {
			binder_validated_set<BinderPlain<R>>(r_ret, invoke(instance_of(p_base), binder_validated_get<BinderPlain<P>>(p_args[Is])...));
		} else {
			invoke(instance_of(p_base), binder_validated_get<BinderPlain<P>>(p_args[Is])...);
		}
	}

	static void validated_call(Variant *p_base, const Variant **p_args, int, Variant *r_ret) {
		validated_call_with(p_base, p_args, r_ret, std::index_sequence_for<P...>{});
	}

	template <size_t... Is>
	static void ptrcall_with(void *p_base, const void **p_args, void *r_ret, std::index_sequence<Is...>) {
		T *instance = K == BuiltinBindingKind::STATIC ? nullptr : static_cast<T *>(p_base);
		if constexpr (HAS_RETURN) {
			PtrToArg<BinderPlain<R>>::encode(invoke(instance, PtrToArg<BinderPlain<P>>::convert(p_args[Is])...), r_ret);
		} else {
			invoke(instance, PtrToArg<BinderPlain<P>>::convert(p_args[Is])...);
		}
	}

	static void ptrcall(void *p_base, const void **p_args, void *r_ret, int) {
		ptrcall_with(p_base, p_args, r_ret, std::index_sequence_for<P...>{});
	}

	static BuiltinMethodEntry make_entry(const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments) {
		BuiltinMethodEntry entry;
		entry.call = &call;
		entry.validated_call = &validated_call;
		entry.ptrcall = &ptrcall;
		entry.default_arguments = p_default_arguments;
		entry.argument_names = p_argument_names;
		entry.is_const = CONST;
		entry.is_static = K == BuiltinBindingKind::STATIC;
		entry.has_return_value = HAS_RETURN;
		entry.is_vararg = false;
		if constexpr (HAS_RETURN) {
			entry.return_type = GetTypeInfo<BinderPlain<R>>::VARIANT_TYPE;
		}
		entry.argument_count = ARGUMENT_COUNT;
		entry.get_argument_type = &get_argument_type;
		return entry;
	}
};

// Picks the binding of a function with instance: drops the leading T * from the parameters.
template <typename T, auto F, bool CONST, typename Fn = decltype(F)>
struct BuiltinWithInstance;

template <typename T, auto F, bool CONST, typename R, typename... P>
struct BuiltinWithInstance<T, F, CONST, R (*)(T *, P...)> {
	using Binding = BuiltinMethodBinding<T, F, BuiltinBindingKind::WITH_INSTANCE, CONST, R, P...>;
};

template <typename T, auto F, BuiltinBindingKind K, bool CONST, typename Fn = decltype(F)>
struct BuiltinPlainBinding;

template <typename T, auto F, BuiltinBindingKind K, bool CONST, typename C, typename R, typename... P>
struct BuiltinPlainBinding<T, F, K, CONST, R (C::*)(P...)> {
	using Binding = BuiltinMethodBinding<T, F, K, false, R, P...>;
};

template <typename T, auto F, BuiltinBindingKind K, bool CONST, typename C, typename R, typename... P>
struct BuiltinPlainBinding<T, F, K, CONST, R (C::*)(P...) const> {
	using Binding = BuiltinMethodBinding<T, F, K, true, R, P...>;
};

template <typename T, auto F, BuiltinBindingKind K, bool CONST, typename R, typename... P>
struct BuiltinPlainBinding<T, F, K, CONST, R (*)(P...)> {
	using Binding = BuiltinMethodBinding<T, F, K, false, R, P...>;
};

// A member function of T; const when the member is.
template <typename T, auto F>
void bind_method(const char *p_name, const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments = Vector<Variant>()) {
	using Binding = typename BuiltinPlainBinding<T, F, BuiltinBindingKind::MEMBER, false>::Binding;
	register_builtin_method(GetTypeInfo<T>::VARIANT_TYPE, StringName(p_name), Binding::make_entry(p_argument_names, p_default_arguments));
}

// A static function taking T * first; the registration says whether the method is const.
template <typename T, auto F, bool CONST>
void bind_function(const char *p_name, const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments = Vector<Variant>()) {
	using Binding = typename BuiltinWithInstance<T, F, CONST>::Binding;
	register_builtin_method(GetTypeInfo<T>::VARIANT_TYPE, StringName(p_name), Binding::make_entry(p_argument_names, p_default_arguments));
}

// A function called on the type itself, without a value.
template <typename T, auto F>
void bind_static(const char *p_name, const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments = Vector<Variant>()) {
	using Binding = typename BuiltinPlainBinding<T, F, BuiltinBindingKind::STATIC, false>::Binding;
	register_builtin_method(GetTypeInfo<T>::VARIANT_TYPE, StringName(p_name), Binding::make_entry(p_argument_names, p_default_arguments));
}

// The older signature of a member function, kept for extensions built against it.
template <typename T, auto F>
void bind_compat_method(const char *p_name, const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments = Vector<Variant>()) {
	using Binding = typename BuiltinPlainBinding<T, F, BuiltinBindingKind::MEMBER, false>::Binding;
	register_builtin_compat_method(GetTypeInfo<T>::VARIANT_TYPE, StringName(p_name), Binding::make_entry(p_argument_names, p_default_arguments));
}

// The older signature of a function with instance, kept for extensions built against it.
template <typename T, auto F, bool CONST>
void bind_compat_function(const char *p_name, const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments = Vector<Variant>()) {
	using Binding = typename BuiltinWithInstance<T, F, CONST>::Binding;
	register_builtin_compat_method(GetTypeInfo<T>::VARIANT_TYPE, StringName(p_name), Binding::make_entry(p_argument_names, p_default_arguments));
}

// --- Methods taking any number of arguments ---

// The function behind a vararg method: it receives the base Variant, the arguments as given and
// their count, and tests them itself; nothing is counted, defaulted or converted for it.
typedef void (*BuiltinVarargFunction)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);

// R is the return type (void for none, Variant for any value). ARGUMENT_TYPE is what the
// argument-type getter answers for every index, named or not.
template <typename T, BuiltinVarargFunction F, bool CONST, typename R, Variant::Type ARGUMENT_TYPE>
struct BuiltinVarargBinding {
	static constexpr bool HAS_RETURN = !std::is_void_v<R>;

	static void call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &, Callable::CallError &r_error) {
		F(p_base, p_args, p_argcount, r_ret, r_error);
	}

	// The call's own errors have no way back from this form: they are dropped.
	static void validated_call(Variant *p_base, const Variant **p_args, int p_argcount, Variant *r_ret) {
		Callable::CallError error;
		if constexpr (HAS_RETURN) {
			F(p_base, p_args, p_argcount, *r_ret, error);
		} else {
			Variant unused;
			F(p_base, p_args, p_argcount, unused, error);
		}
	}

	// Here every argument pointer and the return pointer designate Variants; the function runs on
	// copies so it sees the same shapes as in the other forms.
	static void ptrcall(void *p_base, const void **p_args, void *r_ret, int p_argcount) {
		const int count = MAX(p_argcount, 0);
		LocalVector<Variant> args;
		LocalVector<const Variant *> pointers;
		args.resize(count);
		pointers.resize(count);
		for (int i = 0; i < count; i++) {
			args[i] = *static_cast<const Variant *>(p_args[i]);
			pointers[i] = &args[i];
		}
		Variant base = *static_cast<T *>(p_base);
		Variant ret;
		Callable::CallError error;
		F(&base, pointers.ptr(), count, ret, error);
		if constexpr (HAS_RETURN) {
			*static_cast<Variant *>(r_ret) = ret;
		}
	}

	static Variant::Type get_argument_type(int) { return ARGUMENT_TYPE; }

	static BuiltinMethodEntry make_entry(const Vector<String> &p_argument_names) {
		BuiltinMethodEntry entry;
		entry.call = &call;
		entry.validated_call = &validated_call;
		entry.ptrcall = &ptrcall;
		entry.argument_names = p_argument_names;
		entry.is_const = CONST;
		entry.is_static = false;
		entry.has_return_value = HAS_RETURN;
		entry.is_vararg = true;
		if constexpr (HAS_RETURN) {
			entry.return_type = GetTypeInfo<R>::VARIANT_TYPE;
		}
		// Only the fixed leading arguments are named and counted.
		entry.argument_count = p_argument_names.size();
		entry.get_argument_type = &get_argument_type;
		return entry;
	}
};

//     bind_vararg<Callable, &func_Callable_call, true, Variant>("call", {});
template <typename T, BuiltinVarargFunction F, bool CONST, typename R, Variant::Type ARGUMENT_TYPE = Variant::NIL>
void bind_vararg(const char *p_name, const Vector<String> &p_argument_names) {
	using Binding = BuiltinVarargBinding<T, F, CONST, R, ARGUMENT_TYPE>;
	register_builtin_method(GetTypeInfo<T>::VARIANT_TYPE, StringName(p_name), Binding::make_entry(p_argument_names));
}
