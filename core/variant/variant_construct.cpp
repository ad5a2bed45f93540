// The constructor registry: every builtin type's constructors in a fixed order, and the lookups
// through which scripts, the expression evaluator and native extensions build values.
#include "core/variant/variant_construct.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/object/property_info.h"
#include "core/string/vformat.h"
#include "core/templates/local_vector.h"

namespace {

// Written once during start-up and read without locks afterwards: indices handed out to compiled
// scripts and extensions must stay valid, so entries are never reordered or removed mid-run.
LocalVector<VariantConstructorEntry> constructor_registry[Variant::VARIANT_MAX];

template <typename T>
void add_constructor(const Vector<String> &arg_names) {
	ERR_FAIL_COND_MSG(arg_names.size() != T::get_argument_count(), vformat("Argument names size mismatch for '%s'.", Variant::get_type_name(T::get_base_type())));

	VariantConstructorEntry entry;
	entry.construct = T::construct;
	entry.validated_construct = T::validated_construct;
	entry.ptr_construct = T::ptr_construct;
	entry.get_argument_type = T::get_argument_type;
	entry.argument_count = T::get_argument_count();
	entry.arg_names = arg_names;
	constructor_registry[T::get_base_type()].push_back(entry);
}

// Entries 0 and 1 of every ordinary type: its default value and a copy of one of its own.
template <typename T>
void add_default_and_copy() {
	add_constructor<VariantConstructNoArgs<T>>({});
	add_constructor<VariantConstructor<T, T>>({ "from" });
}

template <typename E>
void add_packed_array() {
	add_default_and_copy<Vector<E>>();
	add_constructor<VariantConstructorFromArray<E>>({ "from" });
}

// Entries of the lists whose order and argument texts are stable: compiled scripts and native
// extensions refer to constructors by index. Several later entries are shadowed for
// Variant::construct by earlier ones that accept the same arguments, but stay reachable by index.
void register_atomic_constructors() {
	add_constructor<VariantConstructNoArgsNil>({});
	add_constructor<VariantConstructorNil>({ "from" });

	add_default_and_copy<bool>();
	add_constructor<VariantConstructor<bool, int64_t>>({ "from" });
	add_constructor<VariantConstructor<bool, double>>({ "from" });

	add_default_and_copy<int64_t>();
	add_constructor<VariantConstructor<int64_t, double>>({ "from" });
	add_constructor<VariantConstructor<int64_t, bool>>({ "from" });
	add_constructor<VariantConstructorFromString<int64_t>>({ "from" });

	add_default_and_copy<double>();
	add_constructor<VariantConstructor<double, int64_t>>({ "from" });
	add_constructor<VariantConstructor<double, bool>>({ "from" });
	add_constructor<VariantConstructorFromString<double>>({ "from" });

	add_default_and_copy<String>();
	add_constructor<VariantConstructor<String, StringName>>({ "from" });
	add_constructor<VariantConstructor<String, NodePath>>({ "from" });
}

void register_vector_constructors() {
	add_default_and_copy<Vector2>();
	add_constructor<VariantConstructor<Vector2, Vector2i>>({ "from" });
	add_constructor<VariantConstructor<Vector2, double, double>>({ "x", "y" });

	add_default_and_copy<Vector2i>();
	add_constructor<VariantConstructor<Vector2i, Vector2>>({ "from" });
	add_constructor<VariantConstructor<Vector2i, int64_t, int64_t>>({ "x", "y" });

	add_default_and_copy<Rect2>();
	add_constructor<VariantConstructor<Rect2, Rect2i>>({ "from" });
	add_constructor<VariantConstructor<Rect2, Vector2, Vector2>>({ "position", "size" });
	add_constructor<VariantConstructor<Rect2, double, double, double, double>>({ "x", "y", "width", "height" });

	add_default_and_copy<Rect2i>();
	add_constructor<VariantConstructor<Rect2i, Rect2>>({ "from" });
	add_constructor<VariantConstructor<Rect2i, Vector2i, Vector2i>>({ "position", "size" });
	add_constructor<VariantConstructor<Rect2i, int64_t, int64_t, int64_t, int64_t>>({ "x", "y", "width", "height" });

	add_default_and_copy<Vector3>();
	add_constructor<VariantConstructor<Vector3, Vector3i>>({ "from" });
	add_constructor<VariantConstructor<Vector3, double, double, double>>({ "x", "y", "z" });

	add_default_and_copy<Vector3i>();
	add_constructor<VariantConstructor<Vector3i, Vector3>>({ "from" });
	add_constructor<VariantConstructor<Vector3i, int64_t, int64_t, int64_t>>({ "x", "y", "z" });

	add_default_and_copy<Transform2D>();
	add_constructor<VariantConstructor<Transform2D, double, Vector2>>({ "rotation", "position" });
	add_constructor<VariantConstructor<Transform2D, double, Vector2, double, Vector2>>({ "rotation", "scale", "skew", "position" });
	add_constructor<VariantConstructor<Transform2D, Vector2, Vector2, Vector2>>({ "x_axis", "y_axis", "origin" });

	add_default_and_copy<Vector4>();
	add_constructor<VariantConstructor<Vector4, Vector4i>>({ "from" });
	add_constructor<VariantConstructor<Vector4, double, double, double, double>>({ "x", "y", "z", "w" });

	add_default_and_copy<Vector4i>();
	add_constructor<VariantConstructor<Vector4i, Vector4>>({ "from" });
	add_constructor<VariantConstructor<Vector4i, int64_t, int64_t, int64_t, int64_t>>({ "x", "y", "z", "w" });
}

void register_spatial_constructors() {
	add_default_and_copy<Plane>();
	add_constructor<VariantConstructor<Plane, Vector3>>({ "normal" });
	add_constructor<VariantConstructor<Plane, Vector3, double>>({ "normal", "d" });
	add_constructor<VariantConstructor<Plane, Vector3, Vector3>>({ "normal", "point" });
	add_constructor<VariantConstructor<Plane, Vector3, Vector3, Vector3>>({ "point1", "point2", "point3" });
	add_constructor<VariantConstructor<Plane, double, double, double, double>>({ "a", "b", "c", "d" });

	add_default_and_copy<Quaternion>();
	add_constructor<VariantConstructor<Quaternion, Basis>>({ "from" });
	add_constructor<VariantConstructor<Quaternion, Vector3, double>>({ "axis", "angle" });
	add_constructor<VariantConstructor<Quaternion, Vector3, Vector3>>({ "arc_from", "arc_to" });
	add_constructor<VariantConstructor<Quaternion, double, double, double, double>>({ "x", "y", "z", "w" });

	add_default_and_copy<::AABB>();
	add_constructor<VariantConstructor<::AABB, Vector3, Vector3>>({ "position", "size" });

	add_default_and_copy<Basis>();
	add_constructor<VariantConstructor<Basis, Quaternion>>({ "from" });
	add_constructor<VariantConstructor<Basis, Vector3, double>>({ "axis", "angle" });
	add_constructor<VariantConstructor<Basis, Vector3, Vector3, Vector3>>({ "x_axis", "y_axis", "z_axis" });

	add_default_and_copy<Transform3D>();
	add_constructor<VariantConstructor<Transform3D, Basis, Vector3>>({ "basis", "origin" });
	add_constructor<VariantConstructor<Transform3D, Vector3, Vector3, Vector3, Vector3>>({ "x_axis", "y_axis", "z_axis", "origin" });
	add_constructor<VariantConstructor<Transform3D, Projection>>({ "from" });

	add_default_and_copy<Projection>();
	add_constructor<VariantConstructor<Projection, Transform3D>>({ "from" });
	add_constructor<VariantConstructor<Projection, Vector4, Vector4, Vector4, Vector4>>({ "x_axis", "y_axis", "z_axis", "w_axis" });
}

void register_misc_constructors() {
	add_default_and_copy<Color>();
	add_constructor<VariantConstructor<Color, Color, double>>({ "from", "alpha" });
	add_constructor<VariantConstructor<Color, double, double, double>>({ "r", "g", "b" });
	add_constructor<VariantConstructor<Color, double, double, double, double>>({ "r", "g", "b", "a" });
	add_constructor<VariantConstructor<Color, String>>({ "code" });
	add_constructor<VariantConstructor<Color, String, double>>({ "code", "alpha" });

	add_default_and_copy<StringName>();
	add_constructor<VariantConstructor<StringName, String>>({ "from" });

	add_default_and_copy<NodePath>();
	add_constructor<VariantConstructor<NodePath, String>>({ "from" });

	add_default_and_copy<::RID>();

	add_constructor<VariantConstructNoArgsObject>({});
	add_constructor<VariantConstructorObject>({ "from" });
	add_constructor<VariantConstructorNilObject>({ "from" });

	add_default_and_copy<Callable>();
	add_constructor<VariantConstructorCallableArgs>({ "object", "method" });

	add_default_and_copy<Signal>();
	add_constructor<VariantConstructorSignalArgs>({ "object", "signal" });

	add_default_and_copy<Dictionary>();
	add_constructor<VariantConstructorTypedDictionary>({ "base", "key_type", "key_class_name", "key_script", "value_type", "value_class_name", "value_script" });

	add_default_and_copy<Array>();
	add_constructor<VariantConstructorTypedArray>({ "base", "type", "class_name", "script" });
	add_constructor<VariantConstructorToArray<uint8_t>>({ "from" });
	add_constructor<VariantConstructorToArray<int32_t>>({ "from" });
	add_constructor<VariantConstructorToArray<int64_t>>({ "from" });
	add_constructor<VariantConstructorToArray<float>>({ "from" });
	add_constructor<VariantConstructorToArray<double>>({ "from" });
	add_constructor<VariantConstructorToArray<String>>({ "from" });
	add_constructor<VariantConstructorToArray<Vector2>>({ "from" });
	add_constructor<VariantConstructorToArray<Vector3>>({ "from" });
	add_constructor<VariantConstructorToArray<Color>>({ "from" });
	add_constructor<VariantConstructorToArray<Vector4>>({ "from" });

	add_packed_array<uint8_t>();
	add_packed_array<int32_t>();
	add_packed_array<int64_t>();
	add_packed_array<float>();
	add_packed_array<double>();
	add_packed_array<String>();
	add_packed_array<Vector2>();
	add_packed_array<Vector3>();
	add_packed_array<Color>();
	add_packed_array<Vector4>();
}

} // namespace

void Variant::_register_variant_constructors() {
	register_atomic_constructors();
	register_vector_constructors();
	register_spatial_constructors();
	register_misc_constructors();
}

void Variant::_unregister_variant_constructors() {
	for (LocalVector<VariantConstructorEntry> &list : constructor_registry) {
		// clear() releases the entries (and their name lists) but keeps the storage.
		list.clear();
	}
}

// The index reports name the registry "construct_data": tools match on these texts.
#define CONSTRUCTOR_LOOKUP_CHECKS(m_retval)                                         \
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, m_retval);                       \
	const LocalVector<VariantConstructorEntry> *construct_data = constructor_registry; \
	ERR_FAIL_INDEX_V(p_constructor, (int)construct_data[p_type].size(), m_retval)

void Variant::construct(Type p_type, Variant &r_base, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);

	for (const VariantConstructorEntry &entry : constructor_registry[p_type]) {
		if (entry.argument_count != p_argcount) {
			continue;
		}
		bool matches = true;
		for (int i = 0; i < p_argcount; i++) {
			if (!can_convert_strict(p_args[i]->get_type(), entry.get_argument_type(i))) {
				matches = false;
				break;
			}
		}
		if (matches) {
			entry.construct(r_base, p_args, r_error);
			return;
		}
	}
	r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
}

int Variant::get_constructor_count(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	return (int)constructor_registry[p_type].size();
}

Variant::ValidatedConstructor Variant::get_validated_constructor(Type p_type, int p_constructor) {
	CONSTRUCTOR_LOOKUP_CHECKS(nullptr);
	return construct_data[p_type][p_constructor].validated_construct;
}

Variant::PTRConstructor Variant::get_ptr_constructor(Type p_type, int p_constructor) {
	CONSTRUCTOR_LOOKUP_CHECKS(nullptr);
	return construct_data[p_type][p_constructor].ptr_construct;
}

int Variant::get_constructor_argument_count(Type p_type, int p_constructor) {
	CONSTRUCTOR_LOOKUP_CHECKS(-1);
	return construct_data[p_type][p_constructor].argument_count;
}

Variant::Type Variant::get_constructor_argument_type(Type p_type, int p_constructor, int p_argument) {
	CONSTRUCTOR_LOOKUP_CHECKS(Variant::VARIANT_MAX);
	// The argument index goes to the entry unchecked: its query answers NIL (or its shared type)
	// outside the argument range.
	return construct_data[p_type][p_constructor].get_argument_type(p_argument);
}

String Variant::get_constructor_argument_name(Type p_type, int p_constructor, int p_argument) {
	CONSTRUCTOR_LOOKUP_CHECKS(String());
	const Vector<String> &names = construct_data[p_type][p_constructor].arg_names;
	// Callers must stay inside the argument count; answering empty keeps a wrong index harmless.
	if (p_argument < 0 || p_argument >= names.size()) {
		return String();
	}
	return names[p_argument];
}

void Variant::get_constructor_list(Type p_type, List<MethodInfo> *r_list) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);

	MethodInfo info(get_type_name(p_type));
	info.return_val = PropertyInfo(p_type, String());
	for (const VariantConstructorEntry &entry : constructor_registry[p_type]) {
		info.arguments.clear();
		for (int i = 0; i < entry.argument_count; i++) {
			info.arguments.push_back(PropertyInfo(entry.get_argument_type(i), entry.arg_names[i]));
		}
		r_list->push_back(info);
	}
}
