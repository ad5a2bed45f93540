// Variant conversions: the convertibility matrices and the reading of a value as a native type.
#include "core/variant/variant.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/face3.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"

#include <cmath>

// --- Convertibility ---

namespace {

// Accepted sources per target, each list ending in NIL. A null list accepts nothing more.
struct ConversionLists {
	const Variant::Type *lenient[Variant::VARIANT_MAX] = {};
	const Variant::Type *strict[Variant::VARIANT_MAX] = {};
};

constexpr Variant::Type to_bool[] = { Variant::INT, Variant::FLOAT, Variant::STRING, Variant::NIL };
constexpr Variant::Type to_bool_strict[] = { Variant::INT, Variant::FLOAT, Variant::NIL };
constexpr Variant::Type to_int[] = { Variant::BOOL, Variant::FLOAT, Variant::STRING, Variant::NIL };
constexpr Variant::Type to_int_strict[] = { Variant::BOOL, Variant::FLOAT, Variant::NIL };
constexpr Variant::Type to_float[] = { Variant::BOOL, Variant::INT, Variant::STRING, Variant::NIL };
constexpr Variant::Type to_float_strict[] = { Variant::BOOL, Variant::INT, Variant::NIL };
constexpr Variant::Type to_string_strict[] = { Variant::NODE_PATH, Variant::STRING_NAME, Variant::NIL };
constexpr Variant::Type to_vector2[] = { Variant::VECTOR2I, Variant::NIL };
constexpr Variant::Type to_vector2i[] = { Variant::VECTOR2, Variant::NIL };
constexpr Variant::Type to_rect2[] = { Variant::RECT2I, Variant::NIL };
constexpr Variant::Type to_rect2i[] = { Variant::RECT2, Variant::NIL };
constexpr Variant::Type to_vector3[] = { Variant::VECTOR3I, Variant::NIL };
constexpr Variant::Type to_vector3i[] = { Variant::VECTOR3, Variant::NIL };
constexpr Variant::Type to_transform2d[] = { Variant::TRANSFORM3D, Variant::NIL };
constexpr Variant::Type to_vector4[] = { Variant::VECTOR4I, Variant::NIL };
constexpr Variant::Type to_vector4i[] = { Variant::VECTOR4, Variant::NIL };
constexpr Variant::Type to_quaternion[] = { Variant::BASIS, Variant::NIL };
constexpr Variant::Type to_basis[] = { Variant::QUATERNION, Variant::NIL };
constexpr Variant::Type to_transform3d[] = { Variant::TRANSFORM2D, Variant::QUATERNION, Variant::BASIS, Variant::PROJECTION, Variant::NIL };
constexpr Variant::Type to_projection[] = { Variant::TRANSFORM3D, Variant::NIL };
constexpr Variant::Type to_color[] = { Variant::STRING, Variant::INT, Variant::NIL };
constexpr Variant::Type to_name_or_path[] = { Variant::STRING, Variant::NIL };
constexpr Variant::Type to_rid[] = { Variant::OBJECT, Variant::NIL };
constexpr Variant::Type to_array[] = {
	Variant::PACKED_BYTE_ARRAY,
	Variant::PACKED_INT32_ARRAY,
	Variant::PACKED_INT64_ARRAY,
	Variant::PACKED_FLOAT32_ARRAY,
	Variant::PACKED_FLOAT64_ARRAY,
	Variant::PACKED_STRING_ARRAY,
	Variant::PACKED_VECTOR2_ARRAY,
	Variant::PACKED_VECTOR3_ARRAY,
	Variant::PACKED_COLOR_ARRAY,
	Variant::PACKED_VECTOR4_ARRAY,
	Variant::NIL,
};
constexpr Variant::Type to_packed[] = { Variant::ARRAY, Variant::NIL };

constexpr ConversionLists make_lists() {
	ConversionLists l;
	const auto both = [&l](Variant::Type p_to, const Variant::Type *p_list) {
		l.lenient[p_to] = p_list;
		l.strict[p_to] = p_list;
	};
	l.lenient[Variant::BOOL] = to_bool;
	l.strict[Variant::BOOL] = to_bool_strict;
	l.lenient[Variant::INT] = to_int;
	l.strict[Variant::INT] = to_int_strict;
	l.lenient[Variant::FLOAT] = to_float;
	l.strict[Variant::FLOAT] = to_float_strict;
	l.strict[Variant::STRING] = to_string_strict; // The lenient STRING target is a rule of its own.
	both(Variant::VECTOR2, to_vector2);
	both(Variant::VECTOR2I, to_vector2i);
	both(Variant::RECT2, to_rect2);
	both(Variant::RECT2I, to_rect2i);
	both(Variant::VECTOR3, to_vector3);
	both(Variant::VECTOR3I, to_vector3i);
	both(Variant::TRANSFORM2D, to_transform2d);
	both(Variant::VECTOR4, to_vector4);
	both(Variant::VECTOR4I, to_vector4i);
	both(Variant::QUATERNION, to_quaternion);
	both(Variant::BASIS, to_basis);
	both(Variant::TRANSFORM3D, to_transform3d);
	both(Variant::PROJECTION, to_projection);
	both(Variant::COLOR, to_color);
	both(Variant::STRING_NAME, to_name_or_path);
	both(Variant::NODE_PATH, to_name_or_path);
	both(Variant::RID, to_rid);
	both(Variant::ARRAY, to_array);
	for (int t = Variant::PACKED_BYTE_ARRAY; t < Variant::VARIANT_MAX; t++) {
		both(Variant::Type(t), to_packed);
	}
	return l;
}

constexpr ConversionLists conversion_lists = make_lists();

bool in_list(const Variant::Type *p_list, Variant::Type p_type) {
	if (!p_list) {
		return false;
	}
	for (; *p_list != Variant::NIL; p_list++) {
		if (*p_list == p_type) {
			return true;
		}
	}
	return false;
}

bool is_type_code(Variant::Type p_type) {
	return p_type >= 0 && p_type < Variant::VARIANT_MAX;
}

} // namespace

bool Variant::can_convert(Type p_from, Type p_to) {
	if (p_from == p_to) {
		return true;
	}
	if (p_to == NIL) {
		return true; // Anything can be dropped to nil.
	}
	if (p_from == NIL) {
		return p_to == OBJECT; // Nil reads as a null object, and as nothing else.
	}
	if (!is_type_code(p_from) || !is_type_code(p_to)) {
		return false;
	}
	if (p_to == STRING) {
		return p_from != OBJECT; // Every other value has a text form.
	}
	return in_list(conversion_lists.lenient[p_to], p_from);
}

bool Variant::can_convert_strict(Type p_from, Type p_to) {
	if (p_from == p_to) {
		return true;
	}
	if (p_to == NIL) {
		return true;
	}
	if (p_from == NIL) {
		return p_to == OBJECT;
	}
	if (!is_type_code(p_from) || !is_type_code(p_to)) {
		return false;
	}
	return in_list(conversion_lists.strict[p_to], p_from);
}

// --- Numbers ---

namespace {

// Out-of-range and NaN doubles have no defined integer value; saturate (NaN reads 0) instead of
// leaving it to the hardware.
int64_t double_to_int64(double p_value) {
	if (std::isnan(p_value)) {
		return 0;
	}
	if (p_value >= 9223372036854775808.0) {
		return INT64_MAX;
	}
	if (p_value < -9223372036854775808.0) {
		return INT64_MIN;
	}
	return (int64_t)p_value;
}

int32_t double_to_int32(double p_value) {
	if (std::isnan(p_value)) {
		return 0;
	}
	if (p_value >= 2147483648.0) {
		return INT32_MAX;
	}
	if (p_value <= -2147483649.0) {
		return INT32_MIN;
	}
	return (int32_t)p_value;
}

// Negative values wrap as their 64-bit signed truncation would.
uint64_t double_to_uint64(double p_value) {
	if (p_value >= 18446744073709551616.0) {
		return UINT64_MAX;
	}
	if (p_value >= 9223372036854775808.0) {
		return (uint64_t)p_value;
	}
	return (uint64_t)double_to_int64(p_value);
}

} // namespace

Variant::operator long long() const {
	switch (type) {
		case BOOL:
			return _data._bool ? 1 : 0;
		case INT:
			return _data._int;
		case FLOAT:
			return double_to_int64(_data._float);
		case STRING:
			return _inline<String>()->to_int();
		default:
			return 0;
	}
}

Variant::operator long() const {
	return (long)operator long long();
}

Variant::operator int() const {
	if (type == FLOAT) {
		return double_to_int32(_data._float);
	}
	return (int)operator long long();
}

Variant::operator short() const {
	if (type == FLOAT) {
		return (short)double_to_int32(_data._float);
	}
	return (short)operator long long();
}

Variant::operator signed char() const {
	if (type == FLOAT) {
		return (signed char)double_to_int32(_data._float);
	}
	return (signed char)operator long long();
}

Variant::operator unsigned short() const {
	if (type == FLOAT) {
		return (unsigned short)double_to_int32(_data._float);
	}
	return (unsigned short)operator long long();
}

Variant::operator unsigned char() const {
	if (type == FLOAT) {
		return (unsigned char)double_to_int32(_data._float);
	}
	return (unsigned char)operator long long();
}

Variant::operator unsigned int() const {
	return (unsigned int)operator long long();
}

Variant::operator char32_t() const {
	return (char32_t)(uint32_t)operator long long();
}

Variant::operator unsigned long long() const {
	if (type == FLOAT) {
		return double_to_uint64(_data._float);
	}
	return (unsigned long long)operator long long();
}

Variant::operator unsigned long() const {
	return (unsigned long)operator unsigned long long();
}

Variant::operator ObjectID() const {
	switch (type) {
		case OBJECT:
			return _get_obj().id;
		case INT:
			return ObjectID((uint64_t)_data._int);
		default:
			return ObjectID();
	}
}

Variant::operator double() const {
	switch (type) {
		case BOOL:
			return _data._bool ? 1.0 : 0.0;
		case INT:
			return (double)_data._int;
		case FLOAT:
			return _data._float;
		case STRING:
			return _inline<String>()->to_float();
		default:
			return 0.0;
	}
}

Variant::operator float() const {
	return (float)operator double();
}

// --- Text, names and paths ---

Variant::operator String() const {
	return stringify(0);
}

Variant::operator StringName() const {
	switch (type) {
		case STRING_NAME:
			return *_inline<StringName>();
		case STRING:
			return StringName(*_inline<String>());
		default:
			return StringName();
	}
}

Variant::operator NodePath() const {
	switch (type) {
		case NODE_PATH:
			return *_inline<NodePath>();
		case STRING:
			return NodePath(*_inline<String>());
		default:
			return NodePath();
	}
}

// --- Vectors ---

Variant::operator Vector2() const {
	switch (type) {
		case VECTOR2:
			return *_inline<Vector2>();
		case VECTOR2I:
			return Vector2(*_inline<Vector2i>());
		case VECTOR3: {
			const Vector3 &v = *_inline<Vector3>();
			return Vector2(v.x, v.y);
		}
		case VECTOR3I: {
			const Vector3i &v = *_inline<Vector3i>();
			return Vector2(v.x, v.y);
		}
		case VECTOR4: {
			const Vector4 &v = *_inline<Vector4>();
			return Vector2(v.x, v.y);
		}
		case VECTOR4I: {
			const Vector4i &v = *_inline<Vector4i>();
			return Vector2(v.x, v.y);
		}
		default:
			return Vector2();
	}
}

Variant::operator Vector2i() const {
	switch (type) {
		case VECTOR2I:
			return *_inline<Vector2i>();
		case VECTOR2:
		case VECTOR3:
		case VECTOR4:
		// The integer vectors go through floats too, so magnitudes beyond 2^24 come back rounded.
		case VECTOR3I:
		case VECTOR4I:
			return Vector2i(operator Vector2());
		default:
			return Vector2i();
	}
}

Variant::operator Vector3() const {
	switch (type) {
		case VECTOR3:
			return *_inline<Vector3>();
		case VECTOR3I:
			return Vector3(*_inline<Vector3i>());
		case VECTOR2: {
			const Vector2 &v = *_inline<Vector2>();
			return Vector3(v.x, v.y, 0);
		}
		case VECTOR2I: {
			const Vector2i &v = *_inline<Vector2i>();
			return Vector3(v.x, v.y, 0);
		}
		case VECTOR4: {
			const Vector4 &v = *_inline<Vector4>();
			return Vector3(v.x, v.y, v.z);
		}
		case VECTOR4I: {
			const Vector4i &v = *_inline<Vector4i>();
			return Vector3(v.x, v.y, v.z);
		}
		default:
			return Vector3();
	}
}

Variant::operator Vector3i() const {
	switch (type) {
		case VECTOR3I:
			return *_inline<Vector3i>();
		case VECTOR3:
			return Vector3i(*_inline<Vector3>());
		case VECTOR2:
			return Vector3i(Vector3(_inline<Vector2>()->x, _inline<Vector2>()->y, 0));
		case VECTOR2I: {
			const Vector2i &v = *_inline<Vector2i>();
			return Vector3i(v.x, v.y, 0);
		}
		case VECTOR4: {
			const Vector4 &v = *_inline<Vector4>();
			return Vector3i(Vector3(v.x, v.y, v.z));
		}
		case VECTOR4I: {
			const Vector4i &v = *_inline<Vector4i>();
			return Vector3i(v.x, v.y, v.z);
		}
		default:
			return Vector3i();
	}
}

Variant::operator Vector4() const {
	switch (type) {
		case VECTOR4:
			return *_inline<Vector4>();
		case VECTOR4I:
			return Vector4(*_inline<Vector4i>());
		case VECTOR2: {
			const Vector2 &v = *_inline<Vector2>();
			return Vector4(v.x, v.y, 0, 0);
		}
		case VECTOR2I: {
			const Vector2i &v = *_inline<Vector2i>();
			return Vector4(v.x, v.y, 0, 0);
		}
		case VECTOR3: {
			const Vector3 &v = *_inline<Vector3>();
			return Vector4(v.x, v.y, v.z, 0);
		}
		case VECTOR3I: {
			const Vector3i &v = *_inline<Vector3i>();
			return Vector4(v.x, v.y, v.z, 0);
		}
		default:
			return Vector4();
	}
}

Variant::operator Vector4i() const {
	switch (type) {
		case VECTOR4I:
			return *_inline<Vector4i>();
		case VECTOR4:
			return Vector4i(*_inline<Vector4>());
		case VECTOR2: {
			const Vector2 &v = *_inline<Vector2>();
			return Vector4i(Vector4(v.x, v.y, 0, 0));
		}
		case VECTOR2I: {
			const Vector2i &v = *_inline<Vector2i>();
			return Vector4i(v.x, v.y, 0, 0);
		}
		case VECTOR3: {
			const Vector3 &v = *_inline<Vector3>();
			return Vector4i(Vector4(v.x, v.y, v.z, 0));
		}
		case VECTOR3I: {
			const Vector3i &v = *_inline<Vector3i>();
			return Vector4i(v.x, v.y, v.z, 0);
		}
		default:
			return Vector4i();
	}
}

// --- Rectangles, planes, boxes ---

Variant::operator Rect2() const {
	switch (type) {
		case RECT2:
			return *_inline<Rect2>();
		case RECT2I:
			return Rect2(*_inline<Rect2i>());
		default:
			return Rect2();
	}
}

Variant::operator Rect2i() const {
	switch (type) {
		case RECT2I:
			return *_inline<Rect2i>();
		case RECT2:
			return Rect2i(*_inline<Rect2>());
		default:
			return Rect2i();
	}
}

Variant::operator Plane() const {
	return type == PLANE ? *_inline<Plane>() : Plane();
}

Variant::operator ::AABB() const {
	return type == AABB ? *_data._aabb : ::AABB();
}

// --- Rotations and transforms ---

Variant::operator Quaternion() const {
	switch (type) {
		case QUATERNION:
			return *_inline<Quaternion>();
		case BASIS:
			return _data._basis->get_quaternion();
		case TRANSFORM3D:
			return _data._transform3d->basis.get_quaternion();
		default:
			return Quaternion();
	}
}

Variant::operator Basis() const {
	switch (type) {
		case BASIS:
			return *_data._basis;
		case QUATERNION:
			return Basis(*_inline<Quaternion>());
		case TRANSFORM3D:
			return _data._transform3d->basis;
		default:
			return Basis();
	}
}

Variant::operator Transform2D() const {
	switch (type) {
		case TRANSFORM2D:
			return *_data._transform2d;
		case TRANSFORM3D: {
			// The basis stores rows; the 2D transform stores columns. Everything in z is dropped.
			const Transform3D &t = *_data._transform3d;
			Transform2D m;
			m.columns[0] = Vector2(t.basis.rows[0].x, t.basis.rows[1].x);
			m.columns[1] = Vector2(t.basis.rows[0].y, t.basis.rows[1].y);
			m.columns[2] = Vector2(t.origin.x, t.origin.y);
			return m;
		}
		default:
			return Transform2D();
	}
}

namespace {

Transform3D transform3d_from_2d(const Transform2D &p_t) {
	Transform3D m;
	m.basis.rows[0] = Vector3(p_t.columns[0].x, p_t.columns[1].x, 0);
	m.basis.rows[1] = Vector3(p_t.columns[0].y, p_t.columns[1].y, 0);
	m.basis.rows[2] = Vector3(0, 0, 1);
	m.origin = Vector3(p_t.columns[2].x, p_t.columns[2].y, 0);
	return m;
}

} // namespace

Variant::operator Transform3D() const {
	switch (type) {
		case TRANSFORM3D:
			return *_data._transform3d;
		case TRANSFORM2D:
			return transform3d_from_2d(*_data._transform2d);
		case QUATERNION:
			return Transform3D(Basis(*_inline<Quaternion>()), Vector3());
		case BASIS:
			return Transform3D(*_data._basis, Vector3());
		case PROJECTION:
			return Transform3D(*_data._projection);
		default:
			return Transform3D();
	}
}

Variant::operator Projection() const {
	switch (type) {
		case PROJECTION:
			return *_data._projection;
		case TRANSFORM2D:
		case QUATERNION:
		case BASIS:
		case TRANSFORM3D:
			return Projection(operator Transform3D());
		default:
			return Projection();
	}
}

// --- Color ---

Variant::operator Color() const {
	switch (type) {
		case COLOR:
			return *_inline<Color>();
		case INT:
			return Color::hex((uint32_t)_data._int);
		case STRING: {
			const String &text = *_inline<String>();
			if (Color::html_is_valid(text)) {
				return Color::html(text);
			}
			return Color::named(text); // Reports an unknown name and gives opaque black.
		}
		default:
			return Color(0, 0, 0, 1);
	}
}

// --- Handles ---

Variant::operator Object *() const {
	return type == OBJECT ? _get_obj().obj : nullptr;
}

Variant::operator Callable() const {
	return type == CALLABLE ? *_inline<Callable>() : Callable();
}

Variant::operator Signal() const {
	return type == SIGNAL ? *_inline<Signal>() : Signal();
}

Variant::operator Dictionary() const {
	return type == DICTIONARY ? *_inline<Dictionary>() : Dictionary();
}

namespace {

template <typename T>
Array array_from_vector(const Vector<T> &p_from) {
	Array array;
	const int size = (int)p_from.size();
	array.resize(size);
	for (int i = 0; i < size; i++) {
		array[i] = Variant(p_from[i]);
	}
	return array;
}

} // namespace

Array Variant::_packed_to_array() const {
	switch (type) {
		case PACKED_BYTE_ARRAY:
			return array_from_vector(_packed<uint8_t>());
		case PACKED_INT32_ARRAY:
			return array_from_vector(_packed<int32_t>());
		case PACKED_INT64_ARRAY:
			return array_from_vector(_packed<int64_t>());
		case PACKED_FLOAT32_ARRAY:
			return array_from_vector(_packed<float>());
		case PACKED_FLOAT64_ARRAY:
			return array_from_vector(_packed<double>());
		case PACKED_STRING_ARRAY:
			return array_from_vector(_packed<String>());
		case PACKED_VECTOR2_ARRAY:
			return array_from_vector(_packed<Vector2>());
		case PACKED_VECTOR3_ARRAY:
			return array_from_vector(_packed<Vector3>());
		case PACKED_COLOR_ARRAY:
			return array_from_vector(_packed<Color>());
		case PACKED_VECTOR4_ARRAY:
			return array_from_vector(_packed<Vector4>());
		default:
			return Array();
	}
}

Variant::operator Array() const {
	if (type == ARRAY) {
		return *_inline<Array>();
	}
	return _packed_to_array();
}

// --- Packed arrays ---

namespace {

template <typename T>
struct PackedTypeOf;
template <>
struct PackedTypeOf<uint8_t> {
	static constexpr Variant::Type type = Variant::PACKED_BYTE_ARRAY;
};
template <>
struct PackedTypeOf<int32_t> {
	static constexpr Variant::Type type = Variant::PACKED_INT32_ARRAY;
};
template <>
struct PackedTypeOf<int64_t> {
	static constexpr Variant::Type type = Variant::PACKED_INT64_ARRAY;
};
template <>
struct PackedTypeOf<float> {
	static constexpr Variant::Type type = Variant::PACKED_FLOAT32_ARRAY;
};
template <>
struct PackedTypeOf<double> {
	static constexpr Variant::Type type = Variant::PACKED_FLOAT64_ARRAY;
};
template <>
struct PackedTypeOf<String> {
	static constexpr Variant::Type type = Variant::PACKED_STRING_ARRAY;
};
template <>
struct PackedTypeOf<Vector2> {
	static constexpr Variant::Type type = Variant::PACKED_VECTOR2_ARRAY;
};
template <>
struct PackedTypeOf<Vector3> {
	static constexpr Variant::Type type = Variant::PACKED_VECTOR3_ARRAY;
};
template <>
struct PackedTypeOf<Color> {
	static constexpr Variant::Type type = Variant::PACKED_COLOR_ARRAY;
};
template <>
struct PackedTypeOf<Vector4> {
	static constexpr Variant::Type type = Variant::PACKED_VECTOR4_ARRAY;
};

} // namespace

template <typename T>
Vector<T> Variant::_convert_elements() const {
	if (type == PackedTypeOf<T>::type) {
		return _packed<T>(); // Shares the buffer; either side copies before its first write.
	}
	if (type != ARRAY && type < PACKED_BYTE_ARRAY) {
		return Vector<T>();
	}
	// Element by element through a temporary value, with this file's rules for T.
	const Array source = type == ARRAY ? *_inline<Array>() : _packed_to_array();
	Vector<T> result;
	const int size = source.size();
	result.resize(size);
	T *w = result.ptrw();
	for (int i = 0; i < size; i++) {
		w[i] = source[i].operator T();
	}
	return result;
}

Variant::operator Vector<uint8_t>() const {
	return _convert_elements<uint8_t>();
}

Variant::operator Vector<int32_t>() const {
	return _convert_elements<int32_t>();
}

Variant::operator Vector<int64_t>() const {
	return _convert_elements<int64_t>();
}

Variant::operator Vector<float>() const {
	return _convert_elements<float>();
}

Variant::operator Vector<double>() const {
	return _convert_elements<double>();
}

Variant::operator Vector<String>() const {
	return _convert_elements<String>();
}

Variant::operator Vector<Vector2>() const {
	return _convert_elements<Vector2>();
}

Variant::operator Vector<Vector3>() const {
	return _convert_elements<Vector3>();
}

Variant::operator Vector<Color>() const {
	return _convert_elements<Color>();
}

Variant::operator Vector<Vector4>() const {
	return _convert_elements<Vector4>();
}

Variant::operator Vector<::RID>() const {
	const Array source = operator Array();
	Vector<::RID> result;
	result.resize(source.size());
	for (int i = 0; i < source.size(); i++) {
		result.write[i] = source[i].operator ::RID();
	}
	return result;
}

Variant::operator Vector<Plane>() const {
	const Array source = operator Array();
	Vector<Plane> result;
	result.resize(source.size());
	for (int i = 0; i < source.size(); i++) {
		result.write[i] = source[i].operator Plane();
	}
	return result;
}

Variant::operator Vector<Variant>() const {
	const Array source = operator Array();
	Vector<Variant> result;
	result.resize(source.size());
	for (int i = 0; i < source.size(); i++) {
		result.write[i] = source[i];
	}
	return result;
}

Variant::operator Vector<StringName>() const {
	const Vector<String> texts = operator Vector<String>();
	Vector<StringName> result;
	result.resize(texts.size());
	for (int64_t i = 0; i < texts.size(); i++) {
		result.write[i] = StringName(texts[i]);
	}
	return result;
}

Variant::operator Vector<Face3>() const {
	// One face per three vertices; one or two left over are ignored.
	const Vector<Vector3> vertices = operator Vector<Vector3>();
	Vector<Face3> faces;
	const int64_t count = vertices.size() / 3;
	faces.resize(count);
	for (int64_t i = 0; i < count; i++) {
		faces.write[i] = Face3(vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]);
	}
	return faces;
}
