// The interface functions for the engine's version, memory, error printing and variants, and the
// registration of every engine-service function into the interface table.
#include "core/extension/qnextension_interface_functions.h"

#include "core/extension/qnextension.h"
#include "core/object/class_db.h"
#include "core/os/memory.h"
#include "core/string/vformat.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"
#include "core/version.h"

#include <new>

namespace {

// --- Version ---

void qnextension_get_quarn_version(QNExtensionQuarnVersion *r_quarn_version) {
	r_quarn_version->major = QUARN_VERSION_MAJOR;
	r_quarn_version->minor = QUARN_VERSION_MINOR;
	r_quarn_version->patch = QUARN_VERSION_PATCH;
	r_quarn_version->string = QUARN_VERSION_FULL_NAME;
}

void qnextension_get_quarn_version2(QNExtensionQuarnVersion2 *r_quarn_version) {
	r_quarn_version->major = QUARN_VERSION_MAJOR;
	r_quarn_version->minor = QUARN_VERSION_MINOR;
	r_quarn_version->patch = QUARN_VERSION_PATCH;
	r_quarn_version->hex = (QUARN_VERSION_MAJOR << 16) | (QUARN_VERSION_MINOR << 8) | QUARN_VERSION_PATCH;
	r_quarn_version->status = QUARN_VERSION_STATUS;
	r_quarn_version->build = QUARN_VERSION_BUILD;
	r_quarn_version->hash = QUARN_VERSION_HASH;
	r_quarn_version->timestamp = QUARN_VERSION_TIMESTAMP;
	r_quarn_version->string = QUARN_VERSION_FULL_NAME;
}

// --- Memory: the engine's allocator, so the engine can grow and free what a library made ---

void *qnextension_mem_alloc(size_t p_bytes) {
	return Memory::alloc_static(p_bytes, false);
}

void *qnextension_mem_realloc(void *p_ptr, size_t p_bytes) {
	return Memory::realloc_static(p_ptr, p_bytes, false);
}

void qnextension_mem_free(void *p_ptr) {
	Memory::free_static(p_ptr, false);
}

void *qnextension_mem_alloc2(size_t p_bytes, QNExtensionBool p_pad_align) {
	return Memory::alloc_static(p_bytes, p_pad_align != 0);
}

void *qnextension_mem_realloc2(void *p_ptr, size_t p_bytes, QNExtensionBool p_pad_align) {
	return Memory::realloc_static(p_ptr, p_bytes, p_pad_align != 0);
}

void qnextension_mem_free2(void *p_ptr, QNExtensionBool p_pad_align) {
	Memory::free_static(p_ptr, p_pad_align != 0);
}

// --- Printing ---

void print_as(ErrorHandlerType p_type, const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_message, p_editor_notify != 0, p_type);
}

void qnextension_print_error(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	print_as(ERR_HANDLER_ERROR, p_description, "", p_function, p_file, p_line, p_editor_notify);
}

void qnextension_print_error_with_message(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	print_as(ERR_HANDLER_ERROR, p_description, p_message, p_function, p_file, p_line, p_editor_notify);
}

void qnextension_print_warning(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	print_as(ERR_HANDLER_WARNING, p_description, "", p_function, p_file, p_line, p_editor_notify);
}

void qnextension_print_warning_with_message(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	print_as(ERR_HANDLER_WARNING, p_description, p_message, p_function, p_file, p_line, p_editor_notify);
}

void qnextension_print_script_error(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	print_as(ERR_HANDLER_SCRIPT, p_description, "", p_function, p_file, p_line, p_editor_notify);
}

void qnextension_print_script_error_with_message(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, QNExtensionBool p_editor_notify) {
	print_as(ERR_HANDLER_SCRIPT, p_description, p_message, p_function, p_file, p_line, p_editor_notify);
}

uint64_t qnextension_get_native_struct_size(QNExtensionConstStringNamePtr p_name) {
	return ClassDB::get_native_struct_size(*reinterpret_cast<const StringName *>(p_name));
}

// --- Variants ---

Variant &as_variant(QNExtensionVariantPtr p_ptr) {
	return *reinterpret_cast<Variant *>(p_ptr);
}

const Variant &as_variant(QNExtensionConstVariantPtr p_ptr) {
	return *reinterpret_cast<const Variant *>(p_ptr);
}

const StringName &as_string_name(QNExtensionConstStringNamePtr p_ptr) {
	return *reinterpret_cast<const StringName *>(p_ptr);
}

void qnextension_variant_new_copy(QNExtensionUninitializedVariantPtr r_dest, QNExtensionConstVariantPtr p_src) {
	new (r_dest) Variant(as_variant(p_src));
}

void qnextension_variant_new_nil(QNExtensionUninitializedVariantPtr r_dest) {
	new (r_dest) Variant();
}

void qnextension_variant_destroy(QNExtensionVariantPtr p_self) {
	as_variant(p_self).~Variant();
}

void qnextension_variant_call(QNExtensionVariantPtr p_self, QNExtensionConstStringNamePtr p_method, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionUninitializedVariantPtr r_return, QNExtensionCallError *r_error) {
	Variant *ret = new (r_return) Variant();
	Callable::CallError error;
	as_variant(p_self).callp(as_string_name(p_method), reinterpret_cast<const Variant **>(const_cast<QNExtensionConstVariantPtr *>(p_args)), int32_t(p_argument_count), *ret, error);
	copy_call_error(error, r_error);
}

void qnextension_variant_call_static(QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_method, const QNExtensionConstVariantPtr *p_args, QNExtensionInt p_argument_count, QNExtensionUninitializedVariantPtr r_return, QNExtensionCallError *r_error) {
	Variant *ret = new (r_return) Variant();
	Callable::CallError error;
	Variant::call_static(Variant::Type(p_type), as_string_name(p_method), reinterpret_cast<const Variant **>(const_cast<QNExtensionConstVariantPtr *>(p_args)), int32_t(p_argument_count), *ret, error);
	copy_call_error(error, r_error);
}

void qnextension_variant_evaluate(QNExtensionVariantOperator p_op, QNExtensionConstVariantPtr p_a, QNExtensionConstVariantPtr p_b, QNExtensionUninitializedVariantPtr r_return, QNExtensionBool *r_valid) {
	Variant *ret = new (r_return) Variant();
	bool valid = false;
	Variant::evaluate(Variant::Operator(p_op), as_variant(p_a), as_variant(p_b), *ret, valid);
	*r_valid = valid;
}

void qnextension_variant_construct(QNExtensionVariantType p_type, QNExtensionUninitializedVariantPtr r_base, const QNExtensionConstVariantPtr *p_args, int32_t p_argument_count, QNExtensionCallError *r_error) {
	Variant *base = new (r_base) Variant();
	Callable::CallError error;
	Variant::construct(Variant::Type(p_type), *base, reinterpret_cast<const Variant **>(const_cast<QNExtensionConstVariantPtr *>(p_args)), p_argument_count, error);
	copy_call_error(error, r_error);
}

void qnextension_variant_set(QNExtensionVariantPtr p_self, QNExtensionConstVariantPtr p_key, QNExtensionConstVariantPtr p_value, QNExtensionBool *r_valid) {
	bool valid = false;
	as_variant(p_self).set(as_variant(p_key), as_variant(p_value), &valid);
	*r_valid = valid;
}

void qnextension_variant_set_named(QNExtensionVariantPtr p_self, QNExtensionConstStringNamePtr p_key, QNExtensionConstVariantPtr p_value, QNExtensionBool *r_valid) {
	bool valid = false;
	as_variant(p_self).set_named(as_string_name(p_key), as_variant(p_value), valid);
	*r_valid = valid;
}

void qnextension_variant_set_keyed(QNExtensionVariantPtr p_self, QNExtensionConstVariantPtr p_key, QNExtensionConstVariantPtr p_value, QNExtensionBool *r_valid) {
	bool valid = false;
	as_variant(p_self).set_keyed(as_variant(p_key), as_variant(p_value), valid);
	*r_valid = valid;
}

void qnextension_variant_set_indexed(QNExtensionVariantPtr p_self, QNExtensionInt p_index, QNExtensionConstVariantPtr p_value, QNExtensionBool *r_valid, QNExtensionBool *r_oob) {
	bool valid = false;
	bool oob = false;
	as_variant(p_self).set_indexed(p_index, as_variant(p_value), valid, oob);
	*r_valid = valid;
	*r_oob = oob;
}

void qnextension_variant_get(QNExtensionConstVariantPtr p_self, QNExtensionConstVariantPtr p_key, QNExtensionUninitializedVariantPtr r_ret, QNExtensionBool *r_valid) {
	bool valid = false;
	new (r_ret) Variant(as_variant(p_self).get(as_variant(p_key), &valid));
	*r_valid = valid;
}

void qnextension_variant_get_named(QNExtensionConstVariantPtr p_self, QNExtensionConstStringNamePtr p_key, QNExtensionUninitializedVariantPtr r_ret, QNExtensionBool *r_valid) {
	bool valid = false;
	new (r_ret) Variant(as_variant(p_self).get_named(as_string_name(p_key), valid));
	*r_valid = valid;
}

void qnextension_variant_get_keyed(QNExtensionConstVariantPtr p_self, QNExtensionConstVariantPtr p_key, QNExtensionUninitializedVariantPtr r_ret, QNExtensionBool *r_valid) {
	bool valid = false;
	new (r_ret) Variant(as_variant(p_self).get_keyed(as_variant(p_key), valid));
	*r_valid = valid;
}

void qnextension_variant_get_indexed(QNExtensionConstVariantPtr p_self, QNExtensionInt p_index, QNExtensionUninitializedVariantPtr r_ret, QNExtensionBool *r_valid, QNExtensionBool *r_oob) {
	bool valid = false;
	bool oob = false;
	new (r_ret) Variant(as_variant(p_self).get_indexed(p_index, valid, oob));
	*r_valid = valid;
	*r_oob = oob;
}

QNExtensionBool qnextension_variant_iter_init(QNExtensionConstVariantPtr p_self, QNExtensionUninitializedVariantPtr r_iter, QNExtensionBool *r_valid) {
	Variant *iter = new (r_iter) Variant();
	bool valid = false;
	const bool more = as_variant(p_self).iter_init(*iter, valid);
	*r_valid = valid;
	return more;
}

QNExtensionBool qnextension_variant_iter_next(QNExtensionConstVariantPtr p_self, QNExtensionVariantPtr r_iter, QNExtensionBool *r_valid) {
	bool valid = false;
	const bool more = as_variant(p_self).iter_next(as_variant(r_iter), valid);
	*r_valid = valid;
	return more;
}

void qnextension_variant_iter_get(QNExtensionConstVariantPtr p_self, QNExtensionVariantPtr r_iter, QNExtensionUninitializedVariantPtr r_ret, QNExtensionBool *r_valid) {
	bool valid = false;
	new (r_ret) Variant(as_variant(p_self).iter_get(as_variant(r_iter), valid));
	*r_valid = valid;
}

QNExtensionInt qnextension_variant_hash(QNExtensionConstVariantPtr p_self) {
	return QNExtensionInt(as_variant(p_self).hash());
}

QNExtensionInt qnextension_variant_recursive_hash(QNExtensionConstVariantPtr p_self, QNExtensionInt p_recursion_count) {
	return QNExtensionInt(as_variant(p_self).recursive_hash(int(p_recursion_count)));
}

QNExtensionBool qnextension_variant_hash_compare(QNExtensionConstVariantPtr p_self, QNExtensionConstVariantPtr p_other) {
	return as_variant(p_self).hash_compare(as_variant(p_other), 0, true);
}

QNExtensionBool qnextension_variant_booleanize(QNExtensionConstVariantPtr p_self) {
	return as_variant(p_self).booleanize();
}

void qnextension_variant_duplicate(QNExtensionConstVariantPtr p_self, QNExtensionVariantPtr r_ret, QNExtensionBool p_deep) {
	// The result is raw storage, whatever its pointer type says.
	new (r_ret) Variant(as_variant(p_self).duplicate(p_deep != 0));
}

void qnextension_variant_stringify(QNExtensionConstVariantPtr p_self, QNExtensionUninitializedStringPtr r_ret) {
	new (r_ret) String(as_variant(p_self).stringify());
}

QNExtensionVariantType qnextension_variant_get_type(QNExtensionConstVariantPtr p_self) {
	return QNExtensionVariantType(as_variant(p_self).get_type());
}

QNExtensionBool qnextension_variant_has_method(QNExtensionConstVariantPtr p_self, QNExtensionConstStringNamePtr p_method) {
	return as_variant(p_self).has_method(as_string_name(p_method));
}

QNExtensionBool qnextension_variant_has_member(QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_member) {
	return Variant::has_member(Variant::Type(p_type), as_string_name(p_member));
}

QNExtensionBool qnextension_variant_has_key(QNExtensionConstVariantPtr p_self, QNExtensionConstVariantPtr p_key, QNExtensionBool *r_valid) {
	bool valid = false;
	const bool has = as_variant(p_self).has_key(as_variant(p_key), valid);
	*r_valid = valid;
	return has;
}

QNObjectInstanceID qnextension_variant_get_object_instance_id(QNExtensionConstVariantPtr p_self) {
	const Variant &self = as_variant(p_self);
	if (self.get_type() != Variant::OBJECT) {
		return 0;
	}
	return uint64_t(self.operator ObjectID());
}

void qnextension_variant_get_type_name(QNExtensionVariantType p_type, QNExtensionUninitializedStringPtr r_name) {
	new (r_name) String(Variant::get_type_name(Variant::Type(p_type)));
}

QNExtensionBool qnextension_variant_can_convert(QNExtensionVariantType p_from, QNExtensionVariantType p_to) {
	return Variant::can_convert(Variant::Type(p_from), Variant::Type(p_to));
}

QNExtensionBool qnextension_variant_can_convert_strict(QNExtensionVariantType p_from, QNExtensionVariantType p_to) {
	return Variant::can_convert_strict(Variant::Type(p_from), Variant::Type(p_to));
}

void qnextension_variant_get_constant_value(QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_constant, QNExtensionUninitializedVariantPtr r_ret) {
	bool valid = false;
	const Variant value = Variant::get_constant_value(Variant::Type(p_type), as_string_name(p_constant), &valid);
	new (r_ret) Variant(valid ? value : Variant(-1));
}

// Converters between variants and values in their native layout, one per type from BOOL on.
template <typename T>
void variant_from_type(QNExtensionUninitializedVariantPtr r_variant, QNExtensionTypePtr p_value) {
	new (r_variant) Variant(*reinterpret_cast<T *>(p_value));
}

template <typename T>
void type_from_variant(QNExtensionUninitializedTypePtr r_value, QNExtensionVariantPtr p_variant) {
	if constexpr (std::is_same_v<T, Object *>) {
		*reinterpret_cast<Object **>(r_value) = as_variant(p_variant).get_validated_object();
	} else {
		new (r_value) T(as_variant(p_variant).operator T());
	}
}

template <typename T>
void *internal_ptr(QNExtensionVariantPtr p_variant) {
	return (void *)VariantInternalType<T>::get(reinterpret_cast<Variant *>(p_variant));
}

// The value types in variant type order, BOOL (1) to PACKED_VECTOR4_ARRAY (38).
#define QN_VARIANT_VALUE_TYPES(X) \
	X(bool)                       \
	X(int64_t)                    \
	X(double)                     \
	X(String)                     \
	X(Vector2)                    \
	X(Vector2i)                   \
	X(Rect2)                      \
	X(Rect2i)                     \
	X(Vector3)                    \
	X(Vector3i)                   \
	X(Transform2D)                \
	X(Vector4)                    \
	X(Vector4i)                   \
	X(Plane)                      \
	X(Quaternion)                 \
	X(::AABB)                     \
	X(Basis)                      \
	X(Transform3D)                \
	X(Projection)                 \
	X(Color)                      \
	X(StringName)                 \
	X(NodePath)                   \
	X(::RID)                      \
	X(Object *)                   \
	X(Callable)                   \
	X(Signal)                     \
	X(Dictionary)                 \
	X(Array)                      \
	X(Vector<uint8_t>)            \
	X(Vector<int32_t>)            \
	X(Vector<int64_t>)            \
	X(Vector<float>)              \
	X(Vector<double>)             \
	X(Vector<String>)             \
	X(Vector<Vector2>)            \
	X(Vector<Vector3>)            \
	X(Vector<Color>)              \
	X(Vector<Vector4>)

#define QN_FROM_TYPE_ENTRY(m_type) &variant_from_type<m_type>,
#define QN_TO_TYPE_ENTRY(m_type) &type_from_variant<m_type>,
#define QN_INTERNAL_ENTRY(m_type) &internal_ptr<m_type>,

constexpr QNExtensionVariantFromTypeConstructorFunc from_type_constructors[] = { QN_VARIANT_VALUE_TYPES(QN_FROM_TYPE_ENTRY) };
constexpr QNExtensionTypeFromVariantConstructorFunc to_type_constructors[] = { QN_VARIANT_VALUE_TYPES(QN_TO_TYPE_ENTRY) };
constexpr QNExtensionVariantGetInternalPtrFunc internal_getters[] = { QN_VARIANT_VALUE_TYPES(QN_INTERNAL_ENTRY) };

#undef QN_FROM_TYPE_ENTRY
#undef QN_TO_TYPE_ENTRY
#undef QN_INTERNAL_ENTRY
#undef QN_VARIANT_VALUE_TYPES

static_assert(sizeof(from_type_constructors) / sizeof(from_type_constructors[0]) == Variant::VARIANT_MAX - 1);

bool has_value_type(QNExtensionVariantType p_type) {
	return int(p_type) >= 1 && int(p_type) < Variant::VARIANT_MAX;
}

QNExtensionVariantFromTypeConstructorFunc qnextension_get_variant_from_type_constructor(QNExtensionVariantType p_type) {
	if (!has_value_type(p_type)) {
		ERR_FAIL_V_MSG(nullptr, "Getting Variant conversion function with invalid type");
	}
	return from_type_constructors[p_type - 1];
}

QNExtensionTypeFromVariantConstructorFunc qnextension_get_variant_to_type_constructor(QNExtensionVariantType p_type) {
	if (!has_value_type(p_type)) {
		ERR_FAIL_V_MSG(nullptr, "Getting Variant conversion function with invalid type");
	}
	return to_type_constructors[p_type - 1];
}

QNExtensionVariantGetInternalPtrFunc qnextension_variant_get_ptr_internal_getter(QNExtensionVariantType p_type) {
	if (!has_value_type(p_type)) {
		ERR_FAIL_V_MSG(nullptr, "Getting Variant get internal pointer function with invalid type.");
	}
	return internal_getters[p_type - 1];
}

QNExtensionPtrOperatorEvaluator qnextension_variant_get_ptr_operator_evaluator(QNExtensionVariantOperator p_operator, QNExtensionVariantType p_type_a, QNExtensionVariantType p_type_b) {
	return (QNExtensionPtrOperatorEvaluator)Variant::get_ptr_operator_evaluator(Variant::Operator(p_operator), Variant::Type(p_type_a), Variant::Type(p_type_b));
}

QNExtensionPtrBuiltInMethod qnextension_variant_get_ptr_builtin_method(QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_method, QNExtensionInt p_hash) {
	const StringName &method = as_string_name(p_method);
	const Variant::PTRBuiltInMethod function = Variant::get_ptr_builtin_method_with_compatibility(Variant::Type(p_type), method, uint32_t(p_hash));
	if (!function) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "", vformat("Error getting method %s, missing or hash mismatch.", String(method)));
	}
	return (QNExtensionPtrBuiltInMethod)function;
}

QNExtensionPtrConstructor qnextension_variant_get_ptr_constructor(QNExtensionVariantType p_type, int32_t p_constructor) {
	return (QNExtensionPtrConstructor)Variant::get_ptr_constructor(Variant::Type(p_type), p_constructor);
}

QNExtensionPtrDestructor qnextension_variant_get_ptr_destructor(QNExtensionVariantType p_type) {
	return (QNExtensionPtrDestructor)Variant::get_ptr_destructor(Variant::Type(p_type));
}

QNExtensionPtrSetter qnextension_variant_get_ptr_setter(QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_member) {
	return (QNExtensionPtrSetter)Variant::get_member_ptr_setter(Variant::Type(p_type), as_string_name(p_member));
}

QNExtensionPtrGetter qnextension_variant_get_ptr_getter(QNExtensionVariantType p_type, QNExtensionConstStringNamePtr p_member) {
	return (QNExtensionPtrGetter)Variant::get_member_ptr_getter(Variant::Type(p_type), as_string_name(p_member));
}

QNExtensionPtrIndexedSetter qnextension_variant_get_ptr_indexed_setter(QNExtensionVariantType p_type) {
	return (QNExtensionPtrIndexedSetter)Variant::get_member_ptr_indexed_setter(Variant::Type(p_type));
}

QNExtensionPtrIndexedGetter qnextension_variant_get_ptr_indexed_getter(QNExtensionVariantType p_type) {
	return (QNExtensionPtrIndexedGetter)Variant::get_member_ptr_indexed_getter(Variant::Type(p_type));
}

QNExtensionPtrKeyedSetter qnextension_variant_get_ptr_keyed_setter(QNExtensionVariantType p_type) {
	return (QNExtensionPtrKeyedSetter)Variant::get_member_ptr_keyed_setter(Variant::Type(p_type));
}

QNExtensionPtrKeyedGetter qnextension_variant_get_ptr_keyed_getter(QNExtensionVariantType p_type) {
	return (QNExtensionPtrKeyedGetter)Variant::get_member_ptr_keyed_getter(Variant::Type(p_type));
}

QNExtensionPtrKeyedChecker qnextension_variant_get_ptr_keyed_checker(QNExtensionVariantType p_type) {
	return (QNExtensionPtrKeyedChecker)Variant::get_member_ptr_keyed_checker(Variant::Type(p_type));
}

// Set after the first mismatch is reported: an old library would otherwise flood the log.
bool utility_hash_mismatch_reported = false;

QNExtensionPtrUtilityFunction qnextension_variant_get_ptr_utility_function(QNExtensionConstStringNamePtr p_function, QNExtensionInt p_hash) {
	const StringName &function = as_string_name(p_function);
	const uint32_t hash = Variant::get_utility_function_hash(function);
	if (uint64_t(hash) != uint64_t(p_hash)) {
		if (!utility_hash_mismatch_reported) {
			utility_hash_mismatch_reported = true;
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "", vformat("Error getting utility function %s, hash mismatch.", String(function)));
		}
		return nullptr;
	}
	return (QNExtensionPtrUtilityFunction)Variant::get_ptr_utility_function(function);
}

} // namespace

void qnextension_setup_core_interface() {
	REGISTER_INTERFACE_FUNC(get_quarn_version);
	REGISTER_INTERFACE_FUNC(get_quarn_version2);
	REGISTER_INTERFACE_FUNC(mem_alloc);
	REGISTER_INTERFACE_FUNC(mem_realloc);
	REGISTER_INTERFACE_FUNC(mem_free);
	REGISTER_INTERFACE_FUNC(mem_alloc2);
	REGISTER_INTERFACE_FUNC(mem_realloc2);
	REGISTER_INTERFACE_FUNC(mem_free2);
	REGISTER_INTERFACE_FUNC(print_error);
	REGISTER_INTERFACE_FUNC(print_error_with_message);
	REGISTER_INTERFACE_FUNC(print_warning);
	REGISTER_INTERFACE_FUNC(print_warning_with_message);
	REGISTER_INTERFACE_FUNC(print_script_error);
	REGISTER_INTERFACE_FUNC(print_script_error_with_message);
	REGISTER_INTERFACE_FUNC(get_native_struct_size);
	REGISTER_INTERFACE_FUNC(variant_new_copy);
	REGISTER_INTERFACE_FUNC(variant_new_nil);
	REGISTER_INTERFACE_FUNC(variant_destroy);
	REGISTER_INTERFACE_FUNC(variant_call);
	REGISTER_INTERFACE_FUNC(variant_call_static);
	REGISTER_INTERFACE_FUNC(variant_evaluate);
	REGISTER_INTERFACE_FUNC(variant_set);
	REGISTER_INTERFACE_FUNC(variant_set_named);
	REGISTER_INTERFACE_FUNC(variant_set_keyed);
	REGISTER_INTERFACE_FUNC(variant_set_indexed);
	REGISTER_INTERFACE_FUNC(variant_get);
	REGISTER_INTERFACE_FUNC(variant_get_named);
	REGISTER_INTERFACE_FUNC(variant_get_keyed);
	REGISTER_INTERFACE_FUNC(variant_get_indexed);
	REGISTER_INTERFACE_FUNC(variant_iter_init);
	REGISTER_INTERFACE_FUNC(variant_iter_next);
	REGISTER_INTERFACE_FUNC(variant_iter_get);
	REGISTER_INTERFACE_FUNC(variant_hash);
	REGISTER_INTERFACE_FUNC(variant_recursive_hash);
	REGISTER_INTERFACE_FUNC(variant_hash_compare);
	REGISTER_INTERFACE_FUNC(variant_booleanize);
	REGISTER_INTERFACE_FUNC(variant_duplicate);
	REGISTER_INTERFACE_FUNC(variant_stringify);
	REGISTER_INTERFACE_FUNC(variant_get_type);
	REGISTER_INTERFACE_FUNC(variant_has_method);
	REGISTER_INTERFACE_FUNC(variant_has_member);
	REGISTER_INTERFACE_FUNC(variant_has_key);
	REGISTER_INTERFACE_FUNC(variant_get_object_instance_id);
	REGISTER_INTERFACE_FUNC(variant_get_type_name);
	REGISTER_INTERFACE_FUNC(variant_can_convert);
	REGISTER_INTERFACE_FUNC(variant_can_convert_strict);
	REGISTER_INTERFACE_FUNC(get_variant_from_type_constructor);
	REGISTER_INTERFACE_FUNC(get_variant_to_type_constructor);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_internal_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_operator_evaluator);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_builtin_method);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_constructor);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_destructor);
	REGISTER_INTERFACE_FUNC(variant_construct);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_setter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_indexed_setter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_indexed_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_keyed_setter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_keyed_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_keyed_checker);
	REGISTER_INTERFACE_FUNC(variant_get_constant_value);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_utility_function);
}

void qnextension_setup_interface() {
	qnextension_setup_core_interface();
	qnextension_setup_string_interface();
	qnextension_setup_file_and_pool_interface();
	qnextension_setup_container_interface();
	qnextension_setup_object_interface();
	qnextension_setup_script_interface();
	qnextension_setup_classdb_interface();
	qnextension_setup_editor_interface();
	qnextension_setup_image_interface();
}
