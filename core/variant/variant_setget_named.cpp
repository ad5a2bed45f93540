// The named members of the math and colour types (Vector2.x, Rect2.end, Color.h ...): accessors and registration.
#include "core/variant/variant_setget.h"

#include "core/variant/color_okhsl_provisional.h"
#include "core/variant/variant_internal.h"

#include <type_traits>
#include <utility>

LocalVector<VariantMemberEntry> VariantSetGetTables::members[Variant::VARIANT_MAX];
LocalVector<StringName> VariantSetGetTables::member_names[Variant::VARIANT_MAX];

namespace {

// Turns an accessor A of base type B into the six entry functions. A exchanges float members as
// double and int members as int64_t, narrowing to the stored 32-bit component itself:
//
//     struct Access {
//         static double get(const Vector2 &p_base);
//         static void set(Vector2 &p_base, const double &p_value);
//     };
template <typename B, typename A>
struct MemberFunctions {
	using M = std::remove_cvref_t<decltype(A::get(std::declval<const B &>()))>;

	static void setter(Variant *p_base, const Variant *p_value, bool &r_valid) {
		B &base = *VariantInternalType<B>::get(p_base);
		if constexpr (std::is_same_v<M, double> || std::is_same_v<M, int64_t>) {
			// Numbers cross over: an int into a float member, a float (truncated) into an int one.
			switch (p_value->get_type()) {
				case Variant::INT:
					A::set(base, M(*VariantInternal::int_ptr(p_value)));
					r_valid = true;
					return;
				case Variant::FLOAT:
					if constexpr (std::is_same_v<M, double>) {
						A::set(base, *VariantInternal::float_ptr(p_value));
					} else {
						// The Variant conversion truncates and saturates, so no float is out of range.
						A::set(base, static_cast<int64_t>(*p_value));
					}
					r_valid = true;
					return;
				default:
					r_valid = false;
					return;
			}
		} else {
			if (p_value->get_type() != VariantTypeOf<M>) {
				r_valid = false;
				return;
			}
			A::set(base, *VariantInternalType<M>::get(p_value));
			r_valid = true;
		}
	}

	static void getter(const Variant *p_base, Variant *r_value) {
		// Read before r_value changes type: it may be the very value read.
		M member = A::get(*VariantInternalType<B>::get(p_base));
		VariantInternalType<M>::change(r_value);
		*VariantInternalType<M>::get(r_value) = std::move(member);
	}

	static void validated_setter(Variant *p_base, const Variant *p_value) {
		A::set(*VariantInternalType<B>::get(p_base), *VariantInternalType<M>::get(p_value));
	}

	static void validated_getter(const Variant *p_base, Variant *r_value) {
		*VariantInternalType<M>::get(r_value) = A::get(*VariantInternalType<B>::get(p_base));
	}

	static void ptr_setter(void *p_base, const void *p_value) {
		A::set(*static_cast<B *>(p_base), *static_cast<const M *>(p_value));
	}

	static void ptr_getter(const void *p_base, void *r_value) {
		*static_cast<M *>(r_value) = A::get(*static_cast<const B *>(p_base));
	}
};

template <typename B, typename A>
void add_member(const char *p_name) {
	using F = MemberFunctions<B, A>;
	VariantMemberEntry entry;
	entry.setter = &F::setter;
	entry.getter = &F::getter;
	entry.validated_setter = &F::validated_setter;
	entry.validated_getter = &F::validated_getter;
	entry.ptr_setter = &F::ptr_setter;
	entry.ptr_getter = &F::ptr_getter;
	entry.member_type = VariantTypeOf<typename F::M>;
	VariantSetGetTables::members[VariantTypeOf<B>].push_back(entry);
	VariantSetGetTables::member_names[VariantTypeOf<B>].push_back(StringName(p_name));
}

// --- Accessors ---

#define FLOAT_FIELD(m_access, m_base, m_field)                                                \
	struct m_access {                                                                         \
		static double get(const m_base &p_base) { return p_base.m_field; }                    \
		static void set(m_base &p_base, const double &p_value) { p_base.m_field = p_value; } \
	};

#define INT_FIELD(m_access, m_base, m_field)                                                             \
	struct m_access {                                                                                    \
		static int64_t get(const m_base &p_base) { return p_base.m_field; }                              \
		static void set(m_base &p_base, const int64_t &p_value) { p_base.m_field = int32_t(p_value); } \
	};

#define VALUE_FIELD(m_access, m_base, m_type, m_field)                                       \
	struct m_access {                                                                        \
		static m_type get(const m_base &p_base) { return p_base.m_field; }                   \
		static void set(m_base &p_base, const m_type &p_value) { p_base.m_field = p_value; } \
	};

// end is derived: position + size; writing it moves the far corner, never the position.
#define END_FIELD(m_access, m_base, m_type)                                                   \
	struct m_access {                                                                         \
		static m_type get(const m_base &p_base) { return p_base.get_end(); }                  \
		static void set(m_base &p_base, const m_type &p_value) { p_base.set_end(p_value); } \
	};

#define BASIS_COLUMN(m_access, m_index)                                                              \
	struct m_access {                                                                                \
		static Vector3 get(const Basis &p_base) { return p_base.get_column(m_index); }               \
		static void set(Basis &p_base, const Vector3 &p_value) { p_base.set_column(m_index, p_value); } \
	};

FLOAT_FIELD(Vector2X, Vector2, x)
FLOAT_FIELD(Vector2Y, Vector2, y)
INT_FIELD(Vector2iX, Vector2i, x)
INT_FIELD(Vector2iY, Vector2i, y)
FLOAT_FIELD(Vector3X, Vector3, x)
FLOAT_FIELD(Vector3Y, Vector3, y)
FLOAT_FIELD(Vector3Z, Vector3, z)
INT_FIELD(Vector3iX, Vector3i, x)
INT_FIELD(Vector3iY, Vector3i, y)
INT_FIELD(Vector3iZ, Vector3i, z)
FLOAT_FIELD(Vector4X, Vector4, x)
FLOAT_FIELD(Vector4Y, Vector4, y)
FLOAT_FIELD(Vector4Z, Vector4, z)
FLOAT_FIELD(Vector4W, Vector4, w)
INT_FIELD(Vector4iX, Vector4i, x)
INT_FIELD(Vector4iY, Vector4i, y)
INT_FIELD(Vector4iZ, Vector4i, z)
INT_FIELD(Vector4iW, Vector4i, w)

VALUE_FIELD(Rect2Position, Rect2, Vector2, position)
VALUE_FIELD(Rect2Size, Rect2, Vector2, size)
END_FIELD(Rect2End, Rect2, Vector2)
VALUE_FIELD(Rect2iPosition, Rect2i, Vector2i, position)
VALUE_FIELD(Rect2iSize, Rect2i, Vector2i, size)
END_FIELD(Rect2iEnd, Rect2i, Vector2i)
VALUE_FIELD(AABBPosition, AABB, Vector3, position)
VALUE_FIELD(AABBSize, AABB, Vector3, size)
END_FIELD(AABBEnd, AABB, Vector3)

VALUE_FIELD(Transform2DX, Transform2D, Vector2, columns[0])
VALUE_FIELD(Transform2DY, Transform2D, Vector2, columns[1])
VALUE_FIELD(Transform2DOrigin, Transform2D, Vector2, columns[2])

FLOAT_FIELD(PlaneX, Plane, normal.x)
FLOAT_FIELD(PlaneY, Plane, normal.y)
FLOAT_FIELD(PlaneZ, Plane, normal.z)
FLOAT_FIELD(PlaneD, Plane, d)
VALUE_FIELD(PlaneNormal, Plane, Vector3, normal)

FLOAT_FIELD(QuaternionX, Quaternion, x)
FLOAT_FIELD(QuaternionY, Quaternion, y)
FLOAT_FIELD(QuaternionZ, Quaternion, z)
FLOAT_FIELD(QuaternionW, Quaternion, w)

BASIS_COLUMN(BasisX, 0)
BASIS_COLUMN(BasisY, 1)
BASIS_COLUMN(BasisZ, 2)

VALUE_FIELD(Transform3DBasis, Transform3D, Basis, basis)
VALUE_FIELD(Transform3DOrigin, Transform3D, Vector3, origin)

VALUE_FIELD(ProjectionX, Projection, Vector4, columns[0])
VALUE_FIELD(ProjectionY, Projection, Vector4, columns[1])
VALUE_FIELD(ProjectionZ, Projection, Vector4, columns[2])
VALUE_FIELD(ProjectionW, Projection, Vector4, columns[3])

FLOAT_FIELD(ColorR, Color, r)
FLOAT_FIELD(ColorG, Color, g)
FLOAT_FIELD(ColorB, Color, b)
FLOAT_FIELD(ColorA, Color, a)

// The 0 to 255 view of a channel: reads round half away from zero and saturate, writes clamp.
#define COLOR_BYTE(m_access, m_channel)                                                     \
	struct m_access {                                                                       \
		static int64_t get(const Color &p_base) {                                           \
			const float scaled = Math::round(p_base.m_channel * 255.0f);                    \
			/* NaN fails both tests and reads as 0. */                                      \
			if (!(scaled >= 0.0f)) {                                                        \
				return 0;                                                                   \
			}                                                                               \
			return scaled > 255.0f ? 255 : int64_t(scaled);                                 \
		}                                                                                   \
		static void set(Color &p_base, const int64_t &p_value) {                            \
			p_base.m_channel = float(CLAMP(int32_t(p_value), 0, 255)) / 255.0f;             \
		}                                                                                   \
	};

COLOR_BYTE(ColorR8, r)
COLOR_BYTE(ColorG8, g)
COLOR_BYTE(ColorB8, b)
COLOR_BYTE(ColorA8, a)

// Writing one HSV (or Okhsl) coordinate keeps the colour's other two and its alpha.
struct ColorH {
	static double get(const Color &p_base) { return p_base.get_h(); }
	static void set(Color &p_base, const double &p_value) { p_base.set_hsv(float(p_value), p_base.get_s(), p_base.get_v(), p_base.a); }
};
struct ColorS {
	static double get(const Color &p_base) { return p_base.get_s(); }
	static void set(Color &p_base, const double &p_value) { p_base.set_hsv(p_base.get_h(), float(p_value), p_base.get_v(), p_base.a); }
};
struct ColorV {
	static double get(const Color &p_base) { return p_base.get_v(); }
	static void set(Color &p_base, const double &p_value) { p_base.set_hsv(p_base.get_h(), p_base.get_s(), float(p_value), p_base.a); }
};
struct ColorOkHslH {
	static double get(const Color &p_base) { return color_get_ok_hsl_h_provisional(p_base); }
	static void set(Color &p_base, const double &p_value) {
		color_set_ok_hsl_provisional(p_base, float(p_value), color_get_ok_hsl_s_provisional(p_base), color_get_ok_hsl_l_provisional(p_base), p_base.a);
	}
};
struct ColorOkHslS {
	static double get(const Color &p_base) { return color_get_ok_hsl_s_provisional(p_base); }
	static void set(Color &p_base, const double &p_value) {
		color_set_ok_hsl_provisional(p_base, color_get_ok_hsl_h_provisional(p_base), float(p_value), color_get_ok_hsl_l_provisional(p_base), p_base.a);
	}
};
struct ColorOkHslL {
	static double get(const Color &p_base) { return color_get_ok_hsl_l_provisional(p_base); }
	static void set(Color &p_base, const double &p_value) {
		color_set_ok_hsl_provisional(p_base, color_get_ok_hsl_h_provisional(p_base), color_get_ok_hsl_s_provisional(p_base), float(p_value), p_base.a);
	}
};

#undef FLOAT_FIELD
#undef INT_FIELD
#undef VALUE_FIELD
#undef END_FIELD
#undef BASIS_COLUMN
#undef COLOR_BYTE

} // namespace

void register_named_setters_getters() {
	// The order is visible to scripts and the editor (member and property lists): never reorder.
	add_member<Vector2, Vector2X>("x");
	add_member<Vector2, Vector2Y>("y");

	add_member<Vector2i, Vector2iX>("x");
	add_member<Vector2i, Vector2iY>("y");

	add_member<Vector3, Vector3X>("x");
	add_member<Vector3, Vector3Y>("y");
	add_member<Vector3, Vector3Z>("z");

	add_member<Vector3i, Vector3iX>("x");
	add_member<Vector3i, Vector3iY>("y");
	add_member<Vector3i, Vector3iZ>("z");

	add_member<Vector4, Vector4X>("x");
	add_member<Vector4, Vector4Y>("y");
	add_member<Vector4, Vector4Z>("z");
	add_member<Vector4, Vector4W>("w");

	add_member<Vector4i, Vector4iX>("x");
	add_member<Vector4i, Vector4iY>("y");
	add_member<Vector4i, Vector4iZ>("z");
	add_member<Vector4i, Vector4iW>("w");

	add_member<Rect2, Rect2Position>("position");
	add_member<Rect2, Rect2Size>("size");
	add_member<Rect2, Rect2End>("end");

	add_member<Rect2i, Rect2iPosition>("position");
	add_member<Rect2i, Rect2iSize>("size");
	add_member<Rect2i, Rect2iEnd>("end");

	add_member<AABB, AABBPosition>("position");
	add_member<AABB, AABBSize>("size");
	add_member<AABB, AABBEnd>("end");

	add_member<Transform2D, Transform2DX>("x");
	add_member<Transform2D, Transform2DY>("y");
	add_member<Transform2D, Transform2DOrigin>("origin");

	add_member<Plane, PlaneX>("x");
	add_member<Plane, PlaneY>("y");
	add_member<Plane, PlaneZ>("z");
	add_member<Plane, PlaneD>("d");
	add_member<Plane, PlaneNormal>("normal");

	add_member<Quaternion, QuaternionX>("x");
	add_member<Quaternion, QuaternionY>("y");
	add_member<Quaternion, QuaternionZ>("z");
	add_member<Quaternion, QuaternionW>("w");

	add_member<Basis, BasisX>("x");
	add_member<Basis, BasisY>("y");
	add_member<Basis, BasisZ>("z");

	add_member<Transform3D, Transform3DBasis>("basis");
	add_member<Transform3D, Transform3DOrigin>("origin");

	add_member<Projection, ProjectionX>("x");
	add_member<Projection, ProjectionY>("y");
	add_member<Projection, ProjectionZ>("z");
	add_member<Projection, ProjectionW>("w");

	add_member<Color, ColorR>("r");
	add_member<Color, ColorG>("g");
	add_member<Color, ColorB>("b");
	add_member<Color, ColorA>("a");
	add_member<Color, ColorR8>("r8");
	add_member<Color, ColorG8>("g8");
	add_member<Color, ColorB8>("b8");
	add_member<Color, ColorA8>("a8");
	add_member<Color, ColorH>("h");
	add_member<Color, ColorS>("s");
	add_member<Color, ColorV>("v");
	add_member<Color, ColorOkHslH>("ok_hsl_h");
	add_member<Color, ColorOkHslS>("ok_hsl_s");
	add_member<Color, ColorOkHslL>("ok_hsl_l");
}

void unregister_named_setters_getters() {
	// The lists keep their storage until exit; only the entries and the names go.
	for (int i = 0; i < Variant::VARIANT_MAX; i++) {
		VariantSetGetTables::members[i].clear();
		VariantSetGetTables::member_names[i].clear();
	}
}
