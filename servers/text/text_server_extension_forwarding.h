// Internal to the text server extension: the table of overridable methods and the templates that
// forward one operation to a script or a native extension. Included only by its .cpp files.
#pragma once

#include "servers/text/text_server_extension.h"

#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"
#include "core/object/script_instance.h"

#include <tuple>
#include <type_traits>

namespace text_server_forwarding {

struct SlotInfo {
	const char *name;
	// Argument names as registered, comma-separated.
	const char *arguments;
	uint32_t flags;
};

// One entry per slot of TextServerExtension::Slot.
extern const SlotInfo SLOT_INFO[TextServerExtension::SLOT_COUNT];

template <typename T>
struct IsBitField : std::false_type {};
template <typename T>
struct IsBitField<BitField<T>> : std::true_type {};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

// Plain pointers (not objects) cross as integers that name their pointee.
template <typename T>
struct Pointee;
template <>
struct Pointee<const uint8_t *> {
	static constexpr const char *name = "const uint8_t";
};
template <>
struct Pointee<const Glyph *> {
	static constexpr const char *name = "const Glyph";
};
template <>
struct Pointee<CaretInfo *> {
	static constexpr const char *name = "CaretInfo";
};

template <typename T>
PropertyInfo describe(const String &p_name, int &r_metadata) {
	if constexpr (std::is_pointer_v<T>) {
		r_metadata = QNTypeInfo::METADATA_NONE;
		return PropertyInfo(Variant::INT, p_name, PROPERTY_HINT_INT_IS_POINTER, Pointee<T>::name);
	} else {
		PropertyInfo info = GetTypeInfo<T>::get_class_info();
		info.name = p_name;
		r_metadata = GetTypeInfo<T>::METADATA;
		return info;
	}
}

// The same description serves registration and the extension lookup, whose hash depends on it.
template <typename R, typename... P>
MethodInfo describe_method(int p_slot) {
	MethodInfo method;
	method.name = SLOT_INFO[p_slot].name;
	method.flags = SLOT_INFO[p_slot].flags;
	const Vector<String> names = String(SLOT_INFO[p_slot].arguments).split(",", false);
	int metadata = 0;
	if constexpr (!std::is_void_v<R>) {
		method.return_val = describe<R>(String(), metadata);
		method.return_val_metadata = metadata;
	}
	int index = 0;
	((method.arguments.push_back(describe<P>(index < names.size() ? names[index] : String(), metadata)),
			 method.arguments_metadata.push_back(metadata), index++),
			...);
	return method;
}

template <typename T>
Variant to_variant(const T &p_value) {
	if constexpr (std::is_pointer_v<T>) {
		return (uint64_t)(uintptr_t)p_value;
	} else if constexpr (std::is_enum_v<T> || IsBitField<T>::value) {
		return (int64_t)p_value;
	} else if constexpr (IsRef<T>::value) {
		return Variant(p_value.ptr());
	} else {
		return Variant(p_value);
	}
}

template <typename R>
R from_variant(const Variant &p_value) {
	if constexpr (std::is_pointer_v<R>) {
		return reinterpret_cast<R>((uintptr_t)(uint64_t)p_value);
	} else if constexpr (std::is_enum_v<R>) {
		return R((int64_t)p_value);
	} else if constexpr (IsBitField<R>::value) {
		return R((int64_t)p_value);
	} else if constexpr (IsRef<R>::value || std::is_same_v<R, Variant>) {
		return R(p_value);
	} else {
		return p_value.operator R();
	}
}

// How a value is laid out for a native call: integers and enums as int64, reals as double,
// everything else as itself.
template <typename T, typename = void>
struct Native {
	using Type = T;
};
template <typename T>
struct Native<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T> || IsBitField<T>::value>> {
	using Type = int64_t;
};
template <typename T>
struct Native<T, std::enable_if_t<std::is_floating_point_v<T>>> {
	using Type = double;
};

template <typename T>
typename Native<T>::Type to_native(const T &p_value) {
	return typename Native<T>::Type(p_value);
}

template <typename T>
T from_native(const typename Native<T>::Type &p_value) {
	return T(p_value);
}

static_assert(sizeof(Ref<Image>) == sizeof(Object *), "a Ref argument is read as the object pointer it holds");

} // namespace text_server_forwarding

using namespace text_server_forwarding;

template <typename R, typename... P>
bool TextServerExtension::_forward_script(Slot p_slot, R *r_ret, const P &...p_args) const {
	ScriptInstance *instance = get_script_instance();
	if (!instance) {
		return false;
	}
	const Variant args[sizeof...(P) + 1] = { to_variant(p_args)..., Variant() };
	const Variant *pointers[sizeof...(P) + 1];
	for (size_t i = 0; i < sizeof...(P); i++) {
		pointers[i] = &args[i];
	}
	Callable::CallError error;
	const Variant ret = instance->callp(StringName(SLOT_INFO[p_slot].name), pointers, sizeof...(P), error);
	// A script whose method is missing or fails is treated as if it had none.
	if (error.error != Callable::CallError::CALL_OK) {
		return false;
	}
	if constexpr (!std::is_void_v<R>) {
		*r_ret = from_variant<R>(ret);
	}
	return true;
}

template <typename R, typename... P>
bool TextServerExtension::_forward_extension(Slot p_slot, bool p_compat, R *r_ret, const P &...p_args) const {
	if (!get_extension()) {
		return false;
	}
	const StringName name(SLOT_INFO[p_slot].name);
	void *&implementation = extension_slots[p_slot];
	if (implementation == nullptr) {
		const uint32_t hash = describe_method<R, P...>(p_slot).get_compatibility_hash();
		_qnvirtual_init_method_ptr(hash, implementation, name, p_compat);
	}
	// Known absent: the arguments are not converted at all.
	if (implementation == _qnvirtual_absent()) {
		return false;
	}

	std::tuple<typename Native<P>::Type...> natives(to_native(p_args)...);
	QNExtensionConstTypePtr args[sizeof...(P) + 1] = {};
	std::apply([&args](const auto &...p_native) {
		size_t index = 0;
		((args[index++] = &p_native), ...);
	},
			natives);

	if constexpr (std::is_void_v<R>) {
		_qnvirtual_call_method_ptr(implementation, name, args, nullptr);
	} else {
		typename Native<R>::Type ret = typename Native<R>::Type();
		_qnvirtual_call_method_ptr(implementation, name, args, &ret);
		*r_ret = from_native<R>(ret);
	}
	return true;
}

template <typename R, typename... P>
bool TextServerExtension::_forward(Slot p_slot, R *r_ret, const P &...p_args) const {
	return _forward_script(p_slot, r_ret, p_args...) || _forward_extension(p_slot, false, r_ret, p_args...);
}
