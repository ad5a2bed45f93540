// VariantInternal: typed access to a Variant's payload for registries that already know its type.
#pragma once

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/variant/variant.h"

#include <new>

// Nothing here checks the type: reading a value through the wrong type reads garbage. Callers are
// the operator, constructor and member tables, which index their functions by the operand types.
class VariantInternal {
public:
	_FORCE_INLINE_ static void set_type(Variant *p_v, Variant::Type p_type) { p_v->type = p_type; }

	template <typename T>
	_FORCE_INLINE_ static T *inline_ptr(Variant *p_v) { return p_v->_inline<T>(); }
	template <typename T>
	_FORCE_INLINE_ static const T *inline_ptr(const Variant *p_v) { return p_v->_inline<T>(); }

	_FORCE_INLINE_ static bool *bool_ptr(Variant *p_v) { return &p_v->_data._bool; }
	_FORCE_INLINE_ static const bool *bool_ptr(const Variant *p_v) { return &p_v->_data._bool; }
	_FORCE_INLINE_ static int64_t *int_ptr(Variant *p_v) { return &p_v->_data._int; }
	_FORCE_INLINE_ static const int64_t *int_ptr(const Variant *p_v) { return &p_v->_data._int; }
	_FORCE_INLINE_ static double *float_ptr(Variant *p_v) { return &p_v->_data._float; }
	_FORCE_INLINE_ static const double *float_ptr(const Variant *p_v) { return &p_v->_data._float; }

	_FORCE_INLINE_ static Transform2D *&transform2d_slot(Variant *p_v) { return p_v->_data._transform2d; }
	_FORCE_INLINE_ static Transform2D *transform2d_slot(const Variant *p_v) { return p_v->_data._transform2d; }
	_FORCE_INLINE_ static ::AABB *&aabb_slot(Variant *p_v) { return p_v->_data._aabb; }
	_FORCE_INLINE_ static ::AABB *aabb_slot(const Variant *p_v) { return p_v->_data._aabb; }
	_FORCE_INLINE_ static Basis *&basis_slot(Variant *p_v) { return p_v->_data._basis; }
	_FORCE_INLINE_ static Basis *basis_slot(const Variant *p_v) { return p_v->_data._basis; }
	_FORCE_INLINE_ static Transform3D *&transform3d_slot(Variant *p_v) { return p_v->_data._transform3d; }
	_FORCE_INLINE_ static Transform3D *transform3d_slot(const Variant *p_v) { return p_v->_data._transform3d; }
	_FORCE_INLINE_ static Projection *&projection_slot(Variant *p_v) { return p_v->_data._projection; }
	_FORCE_INLINE_ static Projection *projection_slot(const Variant *p_v) { return p_v->_data._projection; }

	_FORCE_INLINE_ static Variant::ObjData *object_data(Variant *p_v) { return &p_v->_get_obj(); }
	_FORCE_INLINE_ static const Variant::ObjData *object_data(const Variant *p_v) { return &p_v->_get_obj(); }

	_FORCE_INLINE_ static Variant::PackedArrayRefBase *&packed_holder(Variant *p_v) { return p_v->_data.packed_array; }
	_FORCE_INLINE_ static Variant::PackedArrayRefBase *packed_holder(const Variant *p_v) { return p_v->_data.packed_array; }

	// Empties the payload words so inline values start from zeroed padding.
	_FORCE_INLINE_ static void zero_payload(Variant *p_v) {
		p_v->_data._words[0] = 0;
		p_v->_data._words[1] = 0;
	}

	// Releases what p_v held and makes it hold the default value of p_type.
	static void initialize(Variant *p_v, Variant::Type p_type);
	// The address of the raw value in the layout the pointer forms take (an object as the address
	// of its pointer); null for NIL.
	static void *get_opaque_pointer(Variant *p_v);
	static const void *get_opaque_pointer(const Variant *p_v) { return get_opaque_pointer(const_cast<Variant *>(p_v)); }
};

// Per C++ value type: its type code, where a Variant keeps it, and how to make a default one.
//
//     VariantInternalType<Vector2>::change(&v);      // v now holds Vector2(), whatever it held
//     *VariantInternalType<Vector2>::get(&v) = Vector2(1, 2);
template <typename T>
struct VariantInternalType;

template <typename T, Variant::Type V>
struct VariantInternalInline {
	using ValueType = T;
	static constexpr Variant::Type TYPE = V;
	_FORCE_INLINE_ static T *get(Variant *p_v) { return VariantInternal::inline_ptr<T>(p_v); }
	_FORCE_INLINE_ static const T *get(const Variant *p_v) { return VariantInternal::inline_ptr<T>(p_v); }
	_FORCE_INLINE_ static void init(Variant *p_v) {
		VariantInternal::zero_payload(p_v);
		new (VariantInternal::inline_ptr<T>(p_v)) T();
		VariantInternal::set_type(p_v, V);
	}
	_FORCE_INLINE_ static void change(Variant *p_v) {
		if (p_v->get_type() != V) {
			p_v->clear();
			init(p_v);
		}
	}
};

#define VARIANT_INTERNAL_INLINE(m_type, m_code) \
	template <>                                 \
	struct VariantInternalType<m_type> : VariantInternalInline<m_type, Variant::m_code> {};

VARIANT_INTERNAL_INLINE(String, STRING)
VARIANT_INTERNAL_INLINE(Vector2, VECTOR2)
VARIANT_INTERNAL_INLINE(Vector2i, VECTOR2I)
VARIANT_INTERNAL_INLINE(Rect2, RECT2)
VARIANT_INTERNAL_INLINE(Rect2i, RECT2I)
VARIANT_INTERNAL_INLINE(Vector3, VECTOR3)
VARIANT_INTERNAL_INLINE(Vector3i, VECTOR3I)
VARIANT_INTERNAL_INLINE(Vector4, VECTOR4)
VARIANT_INTERNAL_INLINE(Vector4i, VECTOR4I)
VARIANT_INTERNAL_INLINE(Plane, PLANE)
VARIANT_INTERNAL_INLINE(Quaternion, QUATERNION)
VARIANT_INTERNAL_INLINE(Color, COLOR)
VARIANT_INTERNAL_INLINE(StringName, STRING_NAME)
VARIANT_INTERNAL_INLINE(NodePath, NODE_PATH)
VARIANT_INTERNAL_INLINE(::RID, RID)
VARIANT_INTERNAL_INLINE(Callable, CALLABLE)
VARIANT_INTERNAL_INLINE(Signal, SIGNAL)
VARIANT_INTERNAL_INLINE(Dictionary, DICTIONARY)
VARIANT_INTERNAL_INLINE(Array, ARRAY)

#undef VARIANT_INTERNAL_INLINE

// bool, int and float sit in the first payload word as themselves.
#define VARIANT_INTERNAL_SCALAR(m_type, m_code, m_accessor)                                          \
	template <>                                                                                      \
	struct VariantInternalType<m_type> {                                                             \
		using ValueType = m_type;                                                                    \
		static constexpr Variant::Type TYPE = Variant::m_code;                                       \
		_FORCE_INLINE_ static m_type *get(Variant *p_v) { return VariantInternal::m_accessor(p_v); } \
		_FORCE_INLINE_ static const m_type *get(const Variant *p_v) {                                \
			return VariantInternal::m_accessor(p_v);                                                 \
		}                                                                                            \
		_FORCE_INLINE_ static void init(Variant *p_v) {                                              \
			VariantInternal::zero_payload(p_v);                                                      \
			VariantInternal::set_type(p_v, Variant::m_code);                                         \
		}                                                                                            \
		_FORCE_INLINE_ static void change(Variant *p_v) {                                            \
			if (p_v->get_type() != Variant::m_code) {                                                \
				p_v->clear();                                                                        \
				init(p_v);                                                                           \
			}                                                                                        \
		}                                                                                            \
	};

VARIANT_INTERNAL_SCALAR(bool, BOOL, bool_ptr)
VARIANT_INTERNAL_SCALAR(int64_t, INT, int_ptr)
VARIANT_INTERNAL_SCALAR(double, FLOAT, float_ptr)

#undef VARIANT_INTERNAL_SCALAR

// The five large math types live in a pool block the payload points to.
#define VARIANT_INTERNAL_POOLED(m_type, m_code, m_slot, m_alloc)                                 \
	template <>                                                                                  \
	struct VariantInternalType<m_type> {                                                         \
		using ValueType = m_type;                                                                \
		static constexpr Variant::Type TYPE = Variant::m_code;                                   \
		_FORCE_INLINE_ static m_type *get(Variant *p_v) { return VariantInternal::m_slot(p_v); } \
		_FORCE_INLINE_ static const m_type *get(const Variant *p_v) {                            \
			return VariantInternal::m_slot(p_v);                                                 \
		}                                                                                        \
		_FORCE_INLINE_ static void init(Variant *p_v) {                                          \
			VariantInternal::zero_payload(p_v);                                                  \
			VariantInternal::m_slot(p_v) = new (Variant::Pools::m_alloc()) m_type();             \
			VariantInternal::set_type(p_v, Variant::m_code);                                     \
		}                                                                                        \
		_FORCE_INLINE_ static void change(Variant *p_v) {                                        \
			if (p_v->get_type() != Variant::m_code) {                                            \
				p_v->clear();                                                                    \
				init(p_v);                                                                       \
			}                                                                                    \
		}                                                                                        \
	};

VARIANT_INTERNAL_POOLED(Transform2D, TRANSFORM2D, transform2d_slot, alloc_small)
VARIANT_INTERNAL_POOLED(::AABB, AABB, aabb_slot, alloc_small)
VARIANT_INTERNAL_POOLED(Basis, BASIS, basis_slot, alloc_medium)
VARIANT_INTERNAL_POOLED(Transform3D, TRANSFORM3D, transform3d_slot, alloc_medium)
VARIANT_INTERNAL_POOLED(Projection, PROJECTION, projection_slot, alloc_large)

#undef VARIANT_INTERNAL_POOLED

// Packed arrays live in a shared holder the payload points to.
template <typename E, Variant::Type V>
struct VariantInternalPacked {
	using ValueType = Vector<E>;
	static constexpr Variant::Type TYPE = V;
	// Copies of a packed-array value share the holder: writing into it writes into every copy.
	static constexpr bool SHARED_HOLDER = true;
	_FORCE_INLINE_ static Vector<E> *get(Variant *p_v) { return &Variant::PackedArrayRef<E>::get_array(VariantInternal::packed_holder(p_v)); }
	_FORCE_INLINE_ static const Vector<E> *get(const Variant *p_v) { return &Variant::PackedArrayRef<E>::get_array(VariantInternal::packed_holder(p_v)); }
	_FORCE_INLINE_ static void init(Variant *p_v) {
		VariantInternal::zero_payload(p_v);
		VariantInternal::packed_holder(p_v) = Variant::PackedArrayRef<E>::create();
		VariantInternal::set_type(p_v, V);
	}
	_FORCE_INLINE_ static void change(Variant *p_v) {
		if (p_v->get_type() != V) {
			p_v->clear();
			init(p_v);
		}
	}
};

template <>
struct VariantInternalType<Vector<uint8_t>> : VariantInternalPacked<uint8_t, Variant::PACKED_BYTE_ARRAY> {};
template <>
struct VariantInternalType<Vector<int32_t>> : VariantInternalPacked<int32_t, Variant::PACKED_INT32_ARRAY> {};
template <>
struct VariantInternalType<Vector<int64_t>> : VariantInternalPacked<int64_t, Variant::PACKED_INT64_ARRAY> {};
template <>
struct VariantInternalType<Vector<float>> : VariantInternalPacked<float, Variant::PACKED_FLOAT32_ARRAY> {};
template <>
struct VariantInternalType<Vector<double>> : VariantInternalPacked<double, Variant::PACKED_FLOAT64_ARRAY> {};
template <>
struct VariantInternalType<Vector<String>> : VariantInternalPacked<String, Variant::PACKED_STRING_ARRAY> {};
template <>
struct VariantInternalType<Vector<Vector2>> : VariantInternalPacked<Vector2, Variant::PACKED_VECTOR2_ARRAY> {};
template <>
struct VariantInternalType<Vector<Vector3>> : VariantInternalPacked<Vector3, Variant::PACKED_VECTOR3_ARRAY> {};
template <>
struct VariantInternalType<Vector<Color>> : VariantInternalPacked<Color, Variant::PACKED_COLOR_ARRAY> {};
template <>
struct VariantInternalType<Vector<Vector4>> : VariantInternalPacked<Vector4, Variant::PACKED_VECTOR4_ARRAY> {};

// An OBJECT value's pointer. It may dangle: only Variant::get_validated_object proves it alive.
template <>
struct VariantInternalType<Object *> {
	using ValueType = Object *;
	static constexpr Variant::Type TYPE = Variant::OBJECT;
	_FORCE_INLINE_ static Object **get(Variant *p_v) { return &VariantInternal::object_data(p_v)->obj; }
	_FORCE_INLINE_ static Object *const *get(const Variant *p_v) { return &VariantInternal::object_data(p_v)->obj; }
	_FORCE_INLINE_ static void init(Variant *p_v) {
		VariantInternal::zero_payload(p_v);
		new (VariantInternal::object_data(p_v)) Variant::ObjData();
		VariantInternal::set_type(p_v, Variant::OBJECT);
	}
	_FORCE_INLINE_ static void change(Variant *p_v) {
		if (p_v->get_type() != Variant::OBJECT) {
			p_v->clear();
			init(p_v);
		}
	}
};

// The type code of a C++ value type: VariantTypeOf<Vector2> is Variant::VECTOR2.
template <typename T>
inline constexpr Variant::Type VariantTypeOf = VariantInternalType<T>::TYPE;
