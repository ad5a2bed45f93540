// Callables that call a member function of an object directly, without looking the method up by name.
//
//     Callable c = callable_mp(player, &Player::jump);
//     c.call(2.0);    // player->jump(2.0), while player is alive; a freed player gives "instance is null"
//
//     Callable f = callable_mp_static(&make_server);
//     f.call();       // make_server(): a static function has no object and never goes stale
//
// Two such callables are equal exactly when they were made for the same object and the same member
// function: they compare and hash the words of a record holding both.
#pragma once

#include "core/object/object.h"
#include "core/variant/binder_common.h"
#include "core/variant/callable.h"

#include <cstring>
#include <type_traits>
#include <utility>

class CallableCustomMethodPointerBase : public CallableCustom {
	// The words inside the derived object that identify the target.
	uint32_t *compare_words = nullptr;
	uint32_t compare_word_count = 0;
	uint32_t word_hash = 0;
	const char *method_text = "";

	static bool compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool compare_less(const CallableCustom *p_a, const CallableCustom *p_b);

protected:
	// Records the identifying words (p_size bytes; a remainder of less than a word is ignored)
	// and hashes them.
	void _setup(uint32_t *p_base_ptr, uint32_t p_size);

public:
	// The display name of the method; p_text must outlive the callable (a literal).
	void set_text(const char *p_text) { method_text = p_text; }

	uint32_t hash() const override { return word_hash; }
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override { return &compare_equal; }
	CompareLessFunc get_compare_less_func() const override { return &compare_less; }
	StringName get_method() const override;
};

template <typename T, typename R, bool C, typename... P>
class CallableCustomMethodPointer : public CallableCustomMethodPointerBase {
public:
	using Method = std::conditional_t<C, R (T::*)(P...) const, R (T::*)(P...)>;

private:
	// Zeroed before it is filled, so that padding never differs between equal targets.
	struct Data {
		T *instance;
		uint64_t object_id;
		Method method;
	} data;

	template <size_t... Is>
	Variant _call(T *p_instance, const Variant **p_args, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			(p_instance->*data.method)(binder_cast<BinderPlain<P>>(*p_args[Is])...);
			return Variant();
		} else {
			return binder_to_variant((p_instance->*data.method)(binder_cast<BinderPlain<P>>(*p_args[Is])...));
		}
	}

public:
	ObjectID get_object() const override { return ObjectID(data.object_id); }

	int get_argument_count(bool &r_is_valid) const override {
		r_is_valid = true;
		return int(sizeof...(P));
	}

	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		// The object is found again by id: the pointer alone may outlive it.
		if (ObjectDB::get_instance(ObjectID(data.object_id)) == nullptr) {
			r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			r_call_error.argument = 0;
			r_call_error.expected = 0;
			return;
		}
		const Variant *args[sizeof...(P) + 1];
		if (!binder_prepare_arguments<P...>(p_arguments, p_argcount, Vector<Variant>(), args, r_call_error)) {
			return;
		}
		r_return_value = _call(data.instance, args, std::index_sequence_for<P...>{});
	}

	CallableCustomMethodPointer(T *p_instance, Method p_method) {
		memset(&data, 0, sizeof(Data));
		data.instance = p_instance;
		data.object_id = uint64_t(p_instance->get_instance_id());
		data.method = p_method;
		_setup(reinterpret_cast<uint32_t *>(&data), sizeof(Data));
	}
};

// Skips the "&" of "&Class::method".
inline const char *_callable_mp_text(const char *p_text) {
	return p_text[0] == '&' ? p_text + 1 : p_text;
}

template <typename T, typename R, typename... P>
Callable create_custom_callable_function_pointer(T *p_instance, const char *p_func_text, R (T::*p_method)(P...)) {
	auto *ccmp = memnew((CallableCustomMethodPointer<T, R, false, P...>)(p_instance, p_method));
	ccmp->set_text(_callable_mp_text(p_func_text));
	return Callable(ccmp);
}

template <typename T, typename R, typename... P>
Callable create_custom_callable_function_pointer(T *p_instance, const char *p_func_text, R (T::*p_method)(P...) const) {
	auto *ccmp = memnew((CallableCustomMethodPointer<T, R, true, P...>)(p_instance, p_method));
	ccmp->set_text(_callable_mp_text(p_func_text));
	return Callable(ccmp);
}

#define callable_mp(I, M) create_custom_callable_function_pointer(I, #M, M)

template <typename R, typename... P>
class CallableCustomStaticMethodPointer : public CallableCustomMethodPointerBase {
public:
	using Method = R (*)(P...);

private:
	// Zeroed before it is filled, as for the member form.
	struct Data {
		Method method;
	} data;

	template <size_t... Is>
	Variant _call(const Variant **p_args, std::index_sequence<Is...>) const {
		if constexpr (std::is_void_v<R>) {
			data.method(binder_cast<BinderPlain<P>>(*p_args[Is])...);
			return Variant();
		} else {
			return binder_to_variant(data.method(binder_cast<BinderPlain<P>>(*p_args[Is])...));
		}
	}

public:
	// No object to outlive: the function exists for the whole run.
	bool is_valid() const override { return true; }
	ObjectID get_object() const override { return ObjectID(); }

	int get_argument_count(bool &r_is_valid) const override {
		r_is_valid = true;
		return int(sizeof...(P));
	}

	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		const Variant *args[sizeof...(P) + 1];
		if (!binder_prepare_arguments<P...>(p_arguments, p_argcount, Vector<Variant>(), args, r_call_error)) {
			return;
		}
		r_return_value = _call(args, std::index_sequence_for<P...>{});
	}

	explicit CallableCustomStaticMethodPointer(Method p_method) {
		memset(&data, 0, sizeof(Data));
		data.method = p_method;
		_setup(reinterpret_cast<uint32_t *>(&data), sizeof(Data));
	}
};

template <typename R, typename... P>
Callable create_custom_callable_static_function_pointer(const char *p_func_text, R (*p_method)(P...)) {
	auto *ccmp = memnew((CallableCustomStaticMethodPointer<R, P...>)(p_method));
	ccmp->set_text(_callable_mp_text(p_func_text));
	return Callable(ccmp);
}

#define callable_mp_static(M) create_custom_callable_static_function_pointer(#M, M)
