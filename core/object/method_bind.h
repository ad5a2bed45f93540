// MethodBind: one native method exposed by name, with its description and its three call forms.
//
// A class binds its methods in _bind_methods; the class database owns every bind from then on:
//
//     void Player::_bind_methods() {
//         ClassDB::bind_method(D_METHOD("set_speed", "speed"), &Player::set_speed);
//         ClassDB::bind_method(D_METHOD("jump", "height"), &Player::jump, DEFVAL(2.0));
//     }
//
// Each bind offers a generic call on Variants that checks the count and the types itself, a
// validated call on Variants whose types the caller guarantees, and a pointer call on raw values.
#pragma once

#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/variant/binder_common.h"

#include <type_traits>
#include <utility>

class MethodBind {
	// Not synchronized: binds are made by the thread that registers classes.
	static int next_method_id;

	int method_id;
	uint32_t bind_flags = METHOD_FLAGS_DEFAULT;
	StringName name;
	StringName instance_class;
	Vector<Variant> default_arguments;
	int default_count = 0;
	int argument_count = 0;

	bool is_static_bind = false;
	bool is_const_bind = false;
	bool returns_value = false;

protected:
	// Entry 0 the return type, entry i + 1 the type of argument i; made by _generate_argument_types.
	Variant::Type *argument_types = nullptr;
	Vector<StringName> argument_names;

	// The description of argument p_arg (-1: the return value), as the signature gives it.
	virtual Variant::Type _gen_argument_type(int p_arg) const = 0;
	virtual PropertyInfo _gen_argument_type_info(int p_arg) const = 0;

	void _set_const(bool p_const) { is_const_bind = p_const; }
	void _set_static(bool p_static) { is_static_bind = p_static; }
	void _set_returns(bool p_returns) { returns_value = p_returns; }
	// Caches the return and argument types for p_count arguments.
	void _generate_argument_types(int p_count);
	void set_argument_count(int p_count) { argument_count = p_count; }

public:
	_FORCE_INLINE_ int get_method_id() const { return method_id; }
	_FORCE_INLINE_ uint32_t get_hint_flags() const { return bind_flags; }
	void set_hint_flags(uint32_t p_hint) { bind_flags = p_hint; }

	_FORCE_INLINE_ const StringName &get_name() const { return name; }
	void set_name(const StringName &p_name) { name = p_name; }
	_FORCE_INLINE_ const StringName &get_instance_class() const { return instance_class; }
	void set_instance_class(const StringName &p_class) { instance_class = p_class; }

	_FORCE_INLINE_ int get_argument_count() const { return argument_count; }
	_FORCE_INLINE_ bool is_const() const { return is_const_bind; }
	_FORCE_INLINE_ bool is_static() const { return is_static_bind; }
	_FORCE_INLINE_ bool has_return() const { return returns_value; }

	// The cached type of argument p_argument (-1: the return value); NIL outside the range.
	_FORCE_INLINE_ Variant::Type get_argument_type(int p_argument) const {
		ERR_FAIL_COND_V(p_argument < -1 || p_argument >= argument_count || argument_types == nullptr, Variant::NIL);
		return argument_types[p_argument + 1];
	}

	void set_argument_names(const Vector<StringName> &p_names) { argument_names = p_names; }
	Vector<StringName> get_argument_names() const { return argument_names; }

	// The defaults of the last arguments, in argument order.
	void set_default_arguments(const Vector<Variant> &p_defargs);
	_FORCE_INLINE_ const Vector<Variant> &get_default_arguments() const { return default_arguments; }
	_FORCE_INLINE_ int get_default_argument_count() const { return default_count; }
	// The default of argument p_arg, or nil when it has none.
	Variant get_default_argument(int p_arg) const;

	PropertyInfo get_return_info() const { return _gen_argument_type_info(-1); }
	// The description of argument p_argument, named after the bound argument names when the
	// signature gives no name ("_unnamed_arg" and the index when there are too few names).
	PropertyInfo get_argument_info(int p_argument) const;
	virtual QNTypeInfo::Metadata get_argument_meta(int p_arg) const = 0;

	// Generic form: checks the count and the types, fills missing arguments from the defaults.
	virtual Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const = 0;
	// All arguments present and of the bound types; r_ret receives the result.
	virtual void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const = 0;
	// All arguments present as raw values (see PtrToArg); r_ret receives the raw result.
	virtual void ptrcall(Object *p_object, const void **p_args, void *r_ret) const = 0;
	// False once the bind's provider has withdrawn it; calling it then only reports.
	virtual bool is_valid() const { return true; }
	virtual bool is_vararg() const { return false; }

	// The signature hash: return and argument types, defaults, const and vararg; never the names.
	uint32_t get_hash() const;

	MethodBind();
	virtual ~MethodBind();

	QN_NON_COPYABLE(MethodBind)
};

// The description tables of a signature R(P...): types, metadata and descriptions by index.
template <typename R, typename... P>
struct MethodBindSignature {
	static constexpr int ARGC = int(sizeof...(P));

	static Variant::Type type(int p_arg) {
		static constexpr Variant::Type types[] = { GetTypeInfo<BinderPlain<P>>::VARIANT_TYPE..., Variant::NIL };
		if (p_arg == -1) {
			return GetTypeInfo<BinderPlain<R>>::VARIANT_TYPE;
		}
		return p_arg >= 0 && p_arg < ARGC ? types[p_arg] : Variant::NIL;
	}
	static PropertyInfo info(int p_arg) {
		static PropertyInfo (*const infos[])() = { &GetTypeInfo<BinderPlain<P>>::get_class_info..., nullptr };
		if (p_arg == -1) {
			return GetTypeInfo<BinderPlain<R>>::get_class_info();
		}
		return p_arg >= 0 && p_arg < ARGC ? infos[p_arg]() : PropertyInfo();
	}
	static QNTypeInfo::Metadata meta(int p_arg) {
		static constexpr QNTypeInfo::Metadata metas[] = { GetTypeInfo<BinderPlain<P>>::METADATA..., QNTypeInfo::METADATA_NONE };
		if (p_arg == -1) {
			return GetTypeInfo<BinderPlain<R>>::METADATA;
		}
		return p_arg >= 0 && p_arg < ARGC ? metas[p_arg] : QNTypeInfo::METADATA_NONE;
	}
};

// A bound member function of T, const or not, with or without a result.
template <typename T, typename R, bool C, typename... P>
class MethodBindMember : public MethodBind {
public:
	using Method = std::conditional_t<C, R (T::*)(P...) const, R (T::*)(P...)>;

private:
	using Signature = MethodBindSignature<R, P...>;
	static constexpr int ARGC = Signature::ARGC;
	Method method;

	template <size_t... Is>
	Variant _call_checked(T *p_instance, const Variant **p_args, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			(p_instance->*method)(binder_cast<BinderPlain<P>>(*p_args[Is])...);
			return Variant();
		} else {
			return binder_to_variant((p_instance->*method)(binder_cast<BinderPlain<P>>(*p_args[Is])...));
		}
	}

	template <size_t... Is>
	void _validated(T *p_instance, const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			(p_instance->*method)(binder_validated_get<BinderPlain<P>>(p_args[Is])...);
		} else {
			binder_validated_set(r_ret, (p_instance->*method)(binder_validated_get<BinderPlain<P>>(p_args[Is])...));
		}
	}

	template <size_t... Is>
	void _ptr(T *p_instance, const void **p_args, void *r_ret, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			(p_instance->*method)(PtrToArg<BinderPlain<P>>::convert(p_args[Is])...);
		} else {
			PtrToArg<BinderPlain<R>>::encode((p_instance->*method)(PtrToArg<BinderPlain<P>>::convert(p_args[Is])...), r_ret);
		}
	}

protected:
	Variant::Type _gen_argument_type(int p_arg) const override { return Signature::type(p_arg); }
	PropertyInfo _gen_argument_type_info(int p_arg) const override { return Signature::info(p_arg); }

public:
	QNTypeInfo::Metadata get_argument_meta(int p_arg) const override { return Signature::meta(p_arg); }

	Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override {
		if (unlikely(p_object == nullptr)) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return Variant();
		}
		const Variant *args[ARGC + 1];
		if (!binder_prepare_arguments<P...>(p_args, p_arg_count, get_default_arguments(), args, r_error)) {
			return Variant();
		}
		return _call_checked(static_cast<T *>(p_object), args, std::index_sequence_for<P...>{});
	}

	void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const override {
		ERR_FAIL_NULL(p_object);
		_validated(static_cast<T *>(p_object), p_args, r_ret, std::index_sequence_for<P...>{});
	}

	void ptrcall(Object *p_object, const void **p_args, void *r_ret) const override {
		ERR_FAIL_NULL(p_object);
		_ptr(static_cast<T *>(p_object), p_args, r_ret, std::index_sequence_for<P...>{});
	}

	explicit MethodBindMember(Method p_method) :
			method(p_method) {
		_set_const(C);
		_set_returns(!std::is_void_v<R>);
		_generate_argument_types(ARGC);
		set_instance_class(T::get_class_static());
	}
};

// The four member kinds: without result, without result and const, with result, with result and const.
template <typename T, typename... P>
using MethodBindT = MethodBindMember<T, void, false, P...>;
template <typename T, typename... P>
using MethodBindTC = MethodBindMember<T, void, true, P...>;
template <typename T, typename R, typename... P>
using MethodBindTR = MethodBindMember<T, R, false, P...>;
template <typename T, typename R, typename... P>
using MethodBindTRC = MethodBindMember<T, R, true, P...>;

// A bound static function of a class; the object argument of the calls is ignored.
template <typename R, typename... P>
class MethodBindStatic : public MethodBind {
	using Signature = MethodBindSignature<R, P...>;
	static constexpr int ARGC = Signature::ARGC;
	R (*function)(P...);

	template <size_t... Is>
	Variant _call_checked(const Variant **p_args, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			function(binder_cast<BinderPlain<P>>(*p_args[Is])...);
			return Variant();
		} else {
			return binder_to_variant(function(binder_cast<BinderPlain<P>>(*p_args[Is])...));
		}
	}

	template <size_t... Is>
	void _validated(const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			function(binder_validated_get<BinderPlain<P>>(p_args[Is])...);
		} else {
			binder_validated_set(r_ret, function(binder_validated_get<BinderPlain<P>>(p_args[Is])...));
		}
	}

	template <size_t... Is>
	void _ptr(const void **p_args, void *r_ret, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			function(PtrToArg<BinderPlain<P>>::convert(p_args[Is])...);
		} else {
			PtrToArg<BinderPlain<R>>::encode(function(PtrToArg<BinderPlain<P>>::convert(p_args[Is])...), r_ret);
		}
	}

protected:
	Variant::Type _gen_argument_type(int p_arg) const override { return Signature::type(p_arg); }
	PropertyInfo _gen_argument_type_info(int p_arg) const override { return Signature::info(p_arg); }

public:
	QNTypeInfo::Metadata get_argument_meta(int p_arg) const override { return Signature::meta(p_arg); }

	Variant call(Object *, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override {
		const Variant *args[ARGC + 1];
		if (!binder_prepare_arguments<P...>(p_args, p_arg_count, get_default_arguments(), args, r_error)) {
			return Variant();
		}
		return _call_checked(args, std::index_sequence_for<P...>{});
	}
	void validated_call(Object *, const Variant **p_args, Variant *r_ret) const override {
		_validated(p_args, r_ret, std::index_sequence_for<P...>{});
	}
	void ptrcall(Object *, const void **p_args, void *r_ret) const override {
		_ptr(p_args, r_ret, std::index_sequence_for<P...>{});
	}

	explicit MethodBindStatic(R (*p_function)(P...)) :
			function(p_function) {
		_set_static(true);
		_set_returns(!std::is_void_v<R>);
		_generate_argument_types(ARGC);
	}
};

template <typename... P>
using MethodBindTS = MethodBindStatic<void, P...>;
template <typename R, typename... P>
using MethodBindTRS = MethodBindStatic<R, P...>;

// A member function taking any number of Variant arguments; its description comes from a
// MethodInfo. It has no validated or pointer form: those report and do nothing.
template <typename T, typename R>
class MethodBindVarArgBase : public MethodBind {
public:
	using Method = R (T::*)(const Variant **, int, Callable::CallError &);

protected:
	Method method;
	MethodInfo method_info;

	Variant::Type _gen_argument_type(int p_arg) const override {
		if (p_arg < 0) {
			return method_info.return_val.type;
		}
		return p_arg < method_info.arguments.size() ? method_info.arguments[p_arg].type : Variant::NIL;
	}
	PropertyInfo _gen_argument_type_info(int p_arg) const override {
		if (p_arg < 0) {
			return method_info.return_val;
		}
		return p_arg < method_info.arguments.size() ? method_info.arguments[p_arg] : PropertyInfo();
	}

public:
	QNTypeInfo::Metadata get_argument_meta(int) const override { return QNTypeInfo::METADATA_NONE; }

	Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override {
		if (unlikely(p_object == nullptr)) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		if constexpr (std::is_void_v<R>) {
			(static_cast<T *>(p_object)->*method)(p_args, p_arg_count, r_error);
			return Variant();
		} else {
			return (static_cast<T *>(p_object)->*method)(p_args, p_arg_count, r_error);
		}
	}
	void validated_call(Object *, const Variant **, Variant *) const override {
		ERR_FAIL_MSG("A variable-argument method has no validated call form.");
	}
	void ptrcall(Object *, const void **, void *) const override {
		ERR_FAIL_MSG("A variable-argument method has no pointer call form.");
	}
	bool is_vararg() const override { return true; }

	// p_return_nil_is_variant: a NIL return type in p_info means "any value".
	MethodBindVarArgBase(Method p_method, const MethodInfo &p_info, bool p_return_nil_is_variant) :
			method(p_method), method_info(p_info) {
		set_argument_count(p_info.arguments.size());
		Vector<StringName> names;
		for (const PropertyInfo &argument : p_info.arguments) {
			names.push_back(argument.name);
		}
		set_argument_names(names);
		if (p_return_nil_is_variant) {
			method_info.return_val.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		}
		_set_returns(!std::is_void_v<R>);
		_generate_argument_types(p_info.arguments.size());
		set_instance_class(T::get_class_static());
	}
};

template <typename T>
using MethodBindVarArgT = MethodBindVarArgBase<T, void>;
template <typename T>
using MethodBindVarArgTR = MethodBindVarArgBase<T, Variant>;

// Makes the bind of a member function; the class that declares it is the bind's instance class.
template <typename T, typename... P>
MethodBind *create_method_bind(void (T::*p_method)(P...)) {
	return memnew((MethodBindT<T, P...>)(p_method));
}
template <typename T, typename... P>
MethodBind *create_method_bind(void (T::*p_method)(P...) const) {
	return memnew((MethodBindTC<T, P...>)(p_method));
}
template <typename T, typename R, typename... P>
MethodBind *create_method_bind(R (T::*p_method)(P...)) {
	return memnew((MethodBindTR<T, R, P...>)(p_method));
}
template <typename T, typename R, typename... P>
MethodBind *create_method_bind(R (T::*p_method)(P...) const) {
	return memnew((MethodBindTRC<T, R, P...>)(p_method));
}
template <typename R, typename... P>
MethodBind *create_static_method_bind(R (*p_function)(P...)) {
	return memnew((MethodBindStatic<R, P...>)(p_function));
}
template <typename T, typename R>
MethodBind *create_vararg_method_bind(R (T::*p_method)(const Variant **, int, Callable::CallError &), const MethodInfo &p_info, bool p_return_nil_is_variant) {
	return memnew((MethodBindVarArgBase<T, R>)(p_method, p_info, p_return_nil_is_variant));
}
