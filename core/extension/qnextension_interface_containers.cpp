// Interface functions that reach the elements of packed arrays, arrays and dictionaries in place,
// and that type arrays and dictionaries. An index out of range answers null without a report.
#include "core/extension/qnextension_interface_functions.h"

#include "core/extension/qnextension.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

namespace {

// The writable form makes the storage unique first, so a write never reaches a shared copy.
template <typename T>
QNExtensionTypePtr packed_index(QNExtensionTypePtr p_self, QNExtensionInt p_index) {
	Vector<T> *self = reinterpret_cast<Vector<T> *>(p_self);
	if (p_index < 0 || p_index >= self->size()) {
		return nullptr;
	}
	return &self->ptrw()[p_index];
}

template <typename T>
QNExtensionTypePtr packed_index_const(QNExtensionConstTypePtr p_self, QNExtensionInt p_index) {
	const Vector<T> *self = reinterpret_cast<const Vector<T> *>(p_self);
	if (p_index < 0 || p_index >= self->size()) {
		return nullptr;
	}
	return const_cast<T *>(&self->ptr()[p_index]);
}

QNExtensionVariantPtr qnextension_array_operator_index(QNExtensionTypePtr p_self, QNExtensionInt p_index) {
	Array *self = reinterpret_cast<Array *>(p_self);
	if (p_index < 0 || p_index >= int32_t(self->size())) {
		return nullptr;
	}
	return &self->operator[](int32_t(p_index));
}

QNExtensionVariantPtr qnextension_array_operator_index_const(QNExtensionConstTypePtr p_self, QNExtensionInt p_index) {
	const Array *self = reinterpret_cast<const Array *>(p_self);
	if (p_index < 0 || p_index >= int32_t(self->size())) {
		return nullptr;
	}
	return const_cast<Variant *>(&self->operator[](int32_t(p_index)));
}

void qnextension_array_ref(QNExtensionTypePtr p_self, QNExtensionConstTypePtr p_from) {
	*reinterpret_cast<Array *>(p_self) = *reinterpret_cast<const Array *>(p_from);
}

void qnextension_array_set_typed(QNExtensionTypePtr p_self, QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_class_name, QNExtensionConstVariantPtr p_script) {
	reinterpret_cast<Array *>(p_self)->set_typed(p_type, *reinterpret_cast<const StringName *>(p_class_name), *reinterpret_cast<const Variant *>(p_script));
}

QNExtensionVariantPtr qnextension_dictionary_operator_index(QNExtensionTypePtr p_self, QNExtensionConstVariantPtr p_key) {
	return &reinterpret_cast<Dictionary *>(p_self)->operator[](*reinterpret_cast<const Variant *>(p_key));
}

QNExtensionVariantPtr qnextension_dictionary_operator_index_const(QNExtensionConstTypePtr p_self, QNExtensionConstVariantPtr p_key) {
	const Dictionary *self = reinterpret_cast<const Dictionary *>(p_self);
	return const_cast<Variant *>(&self->operator[](*reinterpret_cast<const Variant *>(p_key)));
}

void qnextension_dictionary_set_typed(QNExtensionTypePtr p_self, QNExtensionVariantType p_key_type, QNExtensionConstStringNamePtr p_key_class_name, QNExtensionConstVariantPtr p_key_script, QNExtensionVariantType p_value_type, QNExtensionConstStringNamePtr p_value_class_name, QNExtensionConstVariantPtr p_value_script) {
	reinterpret_cast<Dictionary *>(p_self)->set_typed(p_key_type, *reinterpret_cast<const StringName *>(p_key_class_name), *reinterpret_cast<const Variant *>(p_key_script), p_value_type, *reinterpret_cast<const StringName *>(p_value_class_name), *reinterpret_cast<const Variant *>(p_value_script));
}

} // namespace

#define REGISTER_PACKED_ARRAY(m_name, m_type)                                                                                                    \
	QNExtension::register_interface_function("packed_" #m_name "_array_operator_index", (QNExtensionInterfaceFunctionPtr)&packed_index<m_type>); \
	QNExtension::register_interface_function("packed_" #m_name "_array_operator_index_const", (QNExtensionInterfaceFunctionPtr)&packed_index_const<m_type>)

void qnextension_setup_container_interface() {
	REGISTER_PACKED_ARRAY(byte, uint8_t);
	REGISTER_PACKED_ARRAY(color, Color);
	REGISTER_PACKED_ARRAY(float32, float);
	REGISTER_PACKED_ARRAY(float64, double);
	REGISTER_PACKED_ARRAY(int32, int32_t);
	REGISTER_PACKED_ARRAY(int64, int64_t);
	REGISTER_PACKED_ARRAY(string, String);
	REGISTER_PACKED_ARRAY(vector2, Vector2);
	REGISTER_PACKED_ARRAY(vector3, Vector3);
	REGISTER_PACKED_ARRAY(vector4, Vector4);
	REGISTER_INTERFACE_FUNC(array_operator_index);
	REGISTER_INTERFACE_FUNC(array_operator_index_const);
	REGISTER_INTERFACE_FUNC(array_ref);
	REGISTER_INTERFACE_FUNC(array_set_typed);
	REGISTER_INTERFACE_FUNC(dictionary_operator_index);
	REGISTER_INTERFACE_FUNC(dictionary_operator_index_const);
	REGISTER_INTERFACE_FUNC(dictionary_set_typed);
}
