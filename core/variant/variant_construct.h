// The constructor classes of the builtin types: each builds one type from one argument list, in
// a checked, a validated and a raw-pointer form.
#pragma once

#include "core/object/object.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

#include <utility>

// One registered constructor. Its position in its type's list is its index, which compiled
// scripts and native extensions keep: the lists never change after start-up.
struct VariantConstructorEntry {
	void (*construct)(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) = nullptr;
	Variant::ValidatedConstructor validated_construct = nullptr;
	Variant::PTRConstructor ptr_construct = nullptr;
	Variant::Type (*get_argument_type)(int p_arg) = nullptr;
	int argument_count = 0;
	Vector<String> arg_names;
};

// How a declared argument is read in each call form: converted from any Variant, read from the
// payload of a Variant already of its type, or read from raw native storage.
template <typename T>
struct VariantConstructArg {
	static T convert(const Variant &p_value) {
		T value = p_value;
		return value;
	}
	static const T &validated(const Variant *p_value) { return *VariantInternalType<T>::get(p_value); }
	static const T &ptr(const void *p_value) { return *static_cast<const T *>(p_value); }
};

// Stores a built value as the result, releasing what the result held. A packed array always gets
// a holder of its own: other values may share the holder the result had.
template <typename T>
_FORCE_INLINE_ void variant_construct_store(Variant *r_base, const T &p_value) {
	using Internal = VariantInternalType<T>;
	if constexpr (Internal::TYPE >= Variant::PACKED_BYTE_ARRAY) {
		r_base->clear();
		Internal::init(r_base);
	} else {
		Internal::change(r_base);
	}
	*Internal::get(r_base) = p_value;
}

// Builds T from converted arguments. Plain member-wise construction unless specialised below.
template <typename T, typename... P>
struct VariantConstructBuild {
	static T build(const P &...p_args) { return T(p_args...); }
};

// A float outside the int range saturates (NaN gives 0) as every float-to-int reading does.
template <>
struct VariantConstructBuild<int64_t, double> {
	static int64_t build(const double &p_value) { return (int64_t)Variant(p_value); }
};

template <>
struct VariantConstructBuild<Quaternion, Basis> {
	static Quaternion build(const Basis &p_basis) { return p_basis.get_quaternion(); }
};

template <>
struct VariantConstructBuild<Color, String> {
	static Color build(const String &p_code) {
		return Color::html_is_valid(p_code) ? Color::html(p_code) : Color::named(p_code);
	}
};

template <>
struct VariantConstructBuild<Color, String, double> {
	static Color build(const String &p_code, const double &p_alpha) {
		Color color = VariantConstructBuild<Color, String>::build(p_code);
		color.a = (float)p_alpha;
		return color;
	}
};

// T from arguments of the types P...: each argument is checked against the strict conversion
// matrix, converted (conversion never fails) and passed on; a refused argument is reported but
// the value is still built from the converted arguments.
template <typename T, typename... P>
class VariantConstructor {
	static constexpr Variant::Type arg_types[sizeof...(P) + 1] = { VariantTypeOf<P>..., Variant::NIL };

	template <size_t I>
	static void check_arg(const Variant **p_args, Callable::CallError &r_error) {
		if (!Variant::can_convert_strict(p_args[I]->get_type(), arg_types[I])) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = (int)I;
			r_error.expected = arg_types[I];
		}
	}

	template <size_t... Is>
	static void construct_helper(Variant &r_base, const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
		r_error.error = Callable::CallError::CALL_OK;
		(check_arg<Is>(p_args, r_error), ...);
		// Everything is read before the result changes: an argument may be the result itself.
		const T value = VariantConstructBuild<T, P...>::build(VariantConstructArg<P>::convert(*p_args[Is])...);
		variant_construct_store<T>(&r_base, value);
	}

	template <size_t... Is>
	static void validated_construct_helper(Variant *r_base, const Variant **p_args, std::index_sequence<Is...>) {
		const T value = VariantConstructBuild<T, P...>::build(VariantConstructArg<P>::validated(p_args[Is])...);
		variant_construct_store<T>(r_base, value);
	}

	template <size_t... Is>
	static void ptr_construct_helper(void *r_base, const void **p_args, std::index_sequence<Is...>) {
		memnew_placement(r_base, T(VariantConstructBuild<T, P...>::build(VariantConstructArg<P>::ptr(p_args[Is])...)));
	}

public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		construct_helper(r_base, p_args, r_error, std::index_sequence_for<P...>{});
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		validated_construct_helper(r_base, p_args, std::index_sequence_for<P...>{});
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		ptr_construct_helper(r_base, p_args, std::index_sequence_for<P...>{});
	}
	static int get_argument_count() { return sizeof...(P); }
	static Variant::Type get_argument_type(int p_arg) {
		return (p_arg >= 0 && p_arg < (int)sizeof...(P)) ? arg_types[p_arg] : Variant::NIL;
	}
	static Variant::Type get_base_type() { return VariantTypeOf<T>; }
};

// The default value of T: zero, empty, identity, opaque black, or a new empty container.
template <typename T>
class VariantConstructNoArgs {
public:
	static void construct(Variant &r_base, const Variant **, Callable::CallError &r_error) {
		variant_construct_store<T>(&r_base, T());
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void validated_construct(Variant *r_base, const Variant **) { variant_construct_store<T>(r_base, T()); }
	static void ptr_construct(void *r_base, const void **) { memnew_placement(r_base, T()); }
	static int get_argument_count() { return 0; }
	static Variant::Type get_argument_type(int) { return Variant::NIL; }
	static Variant::Type get_base_type() { return VariantTypeOf<T>; }
};

class VariantConstructNoArgsNil {
public:
	static void construct(Variant &r_base, const Variant **, Callable::CallError &r_error) {
		r_base.clear();
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void validated_construct(Variant *r_base, const Variant **) { r_base->clear(); }
	// Nil has no native storage to build into.
	static void ptr_construct(void *, const void **) {
		ERR_FAIL_MSG("Cannot ptrcall nil constructor");
	}
	static int get_argument_count() { return 0; }
	static Variant::Type get_argument_type(int) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::NIL; }
};

// Shared by the Object constructors: an OBJECT value that holds no object.
_FORCE_INLINE_ void variant_construct_null_object(Variant *r_base) {
	*r_base = Variant(static_cast<const Object *>(nullptr));
}

class VariantConstructNoArgsObject {
public:
	static void construct(Variant &r_base, const Variant **, Callable::CallError &r_error) {
		variant_construct_null_object(&r_base);
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void validated_construct(Variant *r_base, const Variant **) { variant_construct_null_object(r_base); }
	static void ptr_construct(void *r_base, const void **) { *static_cast<Object **>(r_base) = nullptr; }
	static int get_argument_count() { return 0; }
	static Variant::Type get_argument_type(int) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::OBJECT; }
};

// Nil from nil: any other argument is refused and the result left alone.
class VariantConstructorNil {
public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::NIL) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::NIL;
			return;
		}
		r_error.error = Callable::CallError::CALL_OK;
		r_base.clear();
	}
	static void validated_construct(Variant *r_base, const Variant **) { r_base->clear(); }
	static void ptr_construct(void *r_base, const void **) { memnew_placement(r_base, Variant()); }
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::NIL; }
};

// An object reference from an object (sharing its reference) or from nil (no object).
class VariantConstructorObject {
public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		switch (p_args[0]->get_type()) {
			case Variant::OBJECT:
				r_base = *p_args[0];
				r_error.error = Callable::CallError::CALL_OK;
				break;
			case Variant::NIL:
				variant_construct_null_object(&r_base);
				r_error.error = Callable::CallError::CALL_OK;
				break;
			default:
				r_base.clear();
				r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
				r_error.argument = 0;
				r_error.expected = Variant::OBJECT;
				break;
		}
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) { *r_base = *p_args[0]; }
	static void ptr_construct(void *r_base, const void **p_args) {
		*static_cast<Object **>(r_base) = p_args[0] ? *static_cast<Object *const *>(p_args[0]) : nullptr;
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int) { return Variant::OBJECT; }
	static Variant::Type get_base_type() { return Variant::OBJECT; }
};

// An empty object value from nil; anything else is reported but still gives the empty object.
class VariantConstructorNilObject {
public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::NIL) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::NIL;
		}
		variant_construct_null_object(&r_base);
	}
	static void validated_construct(Variant *r_base, const Variant **) { variant_construct_null_object(r_base); }
	static void ptr_construct(void *r_base, const void **) { *static_cast<Object **>(r_base) = nullptr; }
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::OBJECT; }
};

// int or float parsed from a String or a StringName.
template <typename T>
class VariantConstructorFromString {
	static T parse(const String &p_text) {
		if constexpr (std::is_same_v<T, int64_t>) {
			return p_text.to_int();
		} else {
			return p_text.to_float();
		}
	}

public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		const Variant::Type type = p_args[0]->get_type();
		if (type != Variant::STRING && type != Variant::STRING_NAME) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::STRING;
			return;
		}
		variant_construct_store<T>(&r_base, parse(VariantConstructArg<String>::convert(*p_args[0])));
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		variant_construct_store<T>(r_base, parse(VariantConstructArg<String>::validated(p_args[0])));
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		*static_cast<T *>(r_base) = parse(VariantConstructArg<String>::ptr(p_args[0]));
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int) { return Variant::STRING; }
	static Variant::Type get_base_type() { return VariantTypeOf<T>; }
};

// An untyped Array holding the elements of one packed array type as Variants.
template <typename E>
class VariantConstructorToArray {
	static constexpr Variant::Type PACKED_TYPE = VariantTypeOf<Vector<E>>;

	static Array build(const Vector<E> &p_packed) {
		Array array;
		array.resize((int)p_packed.size());
		for (int i = 0; i < (int)p_packed.size(); i++) {
			array[i] = Variant(p_packed[i]);
		}
		return array;
	}

public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != PACKED_TYPE) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = PACKED_TYPE;
			return;
		}
		variant_construct_store<Array>(&r_base, build(VariantConstructArg<Vector<E>>::validated(p_args[0])));
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		variant_construct_store<Array>(r_base, build(VariantConstructArg<Vector<E>>::validated(p_args[0])));
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		memnew_placement(r_base, Array(build(VariantConstructArg<Vector<E>>::ptr(p_args[0]))));
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int) { return PACKED_TYPE; }
	static Variant::Type get_base_type() { return Variant::ARRAY; }
};

// A packed array from an Array: every element converted to the element type, never rejected (a
// value that does not convert gives the element type's default).
template <typename E>
class VariantConstructorFromArray {
	static Vector<E> build(const Array &p_array) {
		Vector<E> packed;
		packed.resize(p_array.size());
		E *write = packed.ptrw();
		for (int i = 0; i < p_array.size(); i++) {
			write[i] = VariantConstructArg<E>::convert(p_array[i]);
		}
		return packed;
	}

public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::ARRAY) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::ARRAY;
			return;
		}
		variant_construct_store<Vector<E>>(&r_base, build(VariantConstructArg<Array>::validated(p_args[0])));
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		variant_construct_store<Vector<E>>(r_base, build(VariantConstructArg<Array>::validated(p_args[0])));
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		memnew_placement(r_base, Vector<E>(build(VariantConstructArg<Array>::ptr(p_args[0]))));
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int) { return Variant::ARRAY; }
	static Variant::Type get_base_type() { return VariantTypeOf<Vector<E>>; }
};

// Records an argument refusal of the families that check their own arguments.
_FORCE_INLINE_ void variant_construct_refuse(Callable::CallError &r_error, int p_argument, Variant::Type p_expected) {
	r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
	r_error.argument = p_argument;
	r_error.expected = p_expected;
}

// A typed copy of an Array: base, element type, class name (String or StringName) and script.
class VariantConstructorTypedArray {
public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::ARRAY) {
			variant_construct_refuse(r_error, 0, Variant::ARRAY);
			return;
		}
		if (p_args[1]->get_type() != Variant::INT) {
			variant_construct_refuse(r_error, 1, Variant::INT);
			return;
		}
		if (p_args[2]->get_type() != Variant::STRING && p_args[2]->get_type() != Variant::STRING_NAME) {
			variant_construct_refuse(r_error, 2, Variant::STRING_NAME);
			return;
		}
		const Array typed(VariantConstructArg<Array>::validated(p_args[0]), (uint32_t)*VariantInternalType<int64_t>::get(p_args[1]), VariantConstructArg<StringName>::convert(*p_args[2]), *p_args[3]);
		variant_construct_store<Array>(&r_base, typed);
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		const Array typed(VariantConstructArg<Array>::validated(p_args[0]), (uint32_t)*VariantInternalType<int64_t>::get(p_args[1]), VariantConstructArg<StringName>::validated(p_args[2]), *p_args[3]);
		variant_construct_store<Array>(r_base, typed);
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		memnew_placement(r_base, Array(VariantConstructArg<Array>::ptr(p_args[0]), (uint32_t)VariantConstructArg<int64_t>::ptr(p_args[1]), VariantConstructArg<StringName>::ptr(p_args[2]), VariantConstructArg<Variant>::ptr(p_args[3])));
	}
	static int get_argument_count() { return 4; }
	static Variant::Type get_argument_type(int p_arg) {
		switch (p_arg) {
			case 0:
				return Variant::ARRAY;
			case 1:
				return Variant::INT;
			case 2:
				return Variant::STRING_NAME;
			default:
				return Variant::NIL;
		}
	}
	static Variant::Type get_base_type() { return Variant::ARRAY; }
};

// A typed copy of a Dictionary. Unlike the typed Array, class names must be StringNames.
class VariantConstructorTypedDictionary {
	static Dictionary build(const Dictionary &p_base, int64_t p_key_type, const StringName &p_key_class, const Variant &p_key_script, int64_t p_value_type, const StringName &p_value_class, const Variant &p_value_script) {
		return Dictionary(p_base, (uint32_t)p_key_type, p_key_class, p_key_script, (uint32_t)p_value_type, p_value_class, p_value_script);
	}

public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		static constexpr struct {
			int argument;
			Variant::Type type;
		} checks[] = { { 0, Variant::DICTIONARY }, { 1, Variant::INT }, { 2, Variant::STRING_NAME }, { 4, Variant::INT }, { 5, Variant::STRING_NAME } };
		for (const auto &check : checks) {
			if (p_args[check.argument]->get_type() != check.type) {
				variant_construct_refuse(r_error, check.argument, check.type);
				return;
			}
		}
		validated_construct(&r_base, p_args);
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		const Dictionary typed = build(VariantConstructArg<Dictionary>::validated(p_args[0]),
				*VariantInternalType<int64_t>::get(p_args[1]), VariantConstructArg<StringName>::validated(p_args[2]), *p_args[3],
				*VariantInternalType<int64_t>::get(p_args[4]), VariantConstructArg<StringName>::validated(p_args[5]), *p_args[6]);
		variant_construct_store<Dictionary>(r_base, typed);
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		memnew_placement(r_base, Dictionary(build(VariantConstructArg<Dictionary>::ptr(p_args[0]),
										 VariantConstructArg<int64_t>::ptr(p_args[1]), VariantConstructArg<StringName>::ptr(p_args[2]), VariantConstructArg<Variant>::ptr(p_args[3]),
										 VariantConstructArg<int64_t>::ptr(p_args[4]), VariantConstructArg<StringName>::ptr(p_args[5]), VariantConstructArg<Variant>::ptr(p_args[6]))));
	}
	static int get_argument_count() { return 7; }
	static Variant::Type get_argument_type(int p_arg) {
		switch (p_arg) {
			case 0:
				return Variant::DICTIONARY;
			case 1:
			case 4:
				return Variant::INT;
			case 2:
			case 5:
				return Variant::STRING_NAME;
			default:
				return Variant::NIL;
		}
	}
	static Variant::Type get_base_type() { return Variant::DICTIONARY; }
};

// A Callable or Signal (T) from an object and a name. The object is taken by id and need not be
// alive; both arguments are checked before the result changes.
template <typename T>
class VariantConstructorObjectAndName {
public:
	static void construct(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) {
		ObjectID object;
		switch (p_args[0]->get_type()) {
			case Variant::NIL:
				break;
			case Variant::OBJECT:
				object = VariantInternal::object_data(p_args[0])->id;
				break;
			default:
				variant_construct_refuse(r_error, 0, Variant::OBJECT);
				return;
		}
		StringName name;
		switch (p_args[1]->get_type()) {
			case Variant::STRING_NAME:
				name = VariantConstructArg<StringName>::validated(p_args[1]);
				break;
			case Variant::STRING:
				name = StringName(VariantConstructArg<String>::validated(p_args[1]));
				break;
			default:
				variant_construct_refuse(r_error, 1, Variant::STRING_NAME);
				return;
		}
		variant_construct_store<T>(&r_base, T(object, name));
	}
	static void validated_construct(Variant *r_base, const Variant **p_args) {
		variant_construct_store<T>(r_base, T(VariantInternal::object_data(p_args[0])->id, VariantConstructArg<StringName>::validated(p_args[1])));
	}
	static void ptr_construct(void *r_base, const void **p_args) {
		const Object *object = p_args[0] ? *static_cast<Object *const *>(p_args[0]) : nullptr;
		memnew_placement(r_base, T(object ? object->get_instance_id() : ObjectID(), VariantConstructArg<StringName>::ptr(p_args[1])));
	}
	static int get_argument_count() { return 2; }
	static Variant::Type get_argument_type(int p_arg) { return p_arg == 0 ? Variant::OBJECT : Variant::STRING_NAME; }
	static Variant::Type get_base_type() { return VariantTypeOf<T>; }
};

using VariantConstructorCallableArgs = VariantConstructorObjectAndName<Callable>;
using VariantConstructorSignalArgs = VariantConstructorObjectAndName<Signal>;
