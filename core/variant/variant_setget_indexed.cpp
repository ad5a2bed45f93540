// Element access by integer index: strings, vectors, colours, matrix columns, packed arrays, arrays and dictionaries.
#include "core/variant/variant_setget.h"

#include "core/object/property_info.h"
#include "core/variant/variant_internal.h"

#include <type_traits>
#include <utility>

VariantIndexedEntry VariantSetGetTables::indexed[Variant::VARIANT_MAX];

namespace {

// The pointer forms report a bad index under these names, as callers of the native interface see them.
void report_ptr_index(const char *p_function, int64_t p_index, int64_t p_size, const char *p_size_text) {
	_err_print_index_error(p_function, __FILE__, __LINE__, p_index, p_size, "index", p_size_text);
}

// Turns a family description T into the entry functions. T gives:
//   Base, Element        the base type and the element as exchanged (float as double, int as int64_t);
//   WRAP                 whether a negative index counts from the end;
//   NUMERIC              the generic setter takes an int or a float and checks the index first;
//                        otherwise it takes exactly Element and checks the type first;
//   SIZE_TEXT            the bound's text in pointer-form reports;
//   size, get, set       on the native base, with an index already in range.
template <typename T>
struct IndexedFunctions {
	using B = typename T::Base;
	using E = typename T::Element;

	// Wraps a negative index once where the family allows it; false when out of range.
	static bool resolve(const B &p_base, int64_t &r_index) {
		const int64_t size = T::size(p_base);
		if (T::WRAP && r_index < 0) {
			r_index += size;
		}
		return r_index >= 0 && r_index < size;
	}

	// Reads p_value as an element; false for a type the family refuses.
	static bool read_value(const Variant *p_value, E &r_element) {
		if constexpr (T::NUMERIC) {
			switch (p_value->get_type()) {
				case Variant::INT:
					r_element = E(*VariantInternal::int_ptr(p_value));
					return true;
				case Variant::FLOAT:
					if constexpr (std::is_same_v<E, double>) {
						r_element = *VariantInternal::float_ptr(p_value);
					} else {
						// Truncates; the Variant conversion saturates, so no float is out of range.
						r_element = static_cast<int64_t>(*p_value);
					}
					return true;
				default:
					return false;
			}
		} else {
			if (p_value->get_type() != VariantTypeOf<E>) {
				return false;
			}
			r_element = *VariantInternalType<E>::get(p_value);
			return true;
		}
	}

	static void setter(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_valid, bool *r_oob) {
		B &base = *VariantInternalType<B>::get(p_base);
		E element;
		if constexpr (!T::NUMERIC) {
			if (!read_value(p_value, element)) {
				*r_valid = false;
				*r_oob = false;
				return;
			}
		}
		if (!resolve(base, p_index)) {
			*r_valid = false;
			*r_oob = true;
			return;
		}
		if constexpr (T::NUMERIC) {
			if (!read_value(p_value, element)) {
				*r_valid = false;
				*r_oob = false;
				return;
			}
		}
		T::set(base, p_index, element);
		*r_valid = true;
		*r_oob = false;
	}

	static void getter(const Variant *p_base, int64_t p_index, Variant *r_value, bool *r_oob) {
		const B &base = *VariantInternalType<B>::get(p_base);
		if (!resolve(base, p_index)) {
			*r_oob = true;
			return;
		}
		// Read before r_value changes type: it may be the very value read.
		E element = T::get(base, p_index);
		VariantInternalType<E>::change(r_value);
		*VariantInternalType<E>::get(r_value) = std::move(element);
		*r_oob = false;
	}

	static void validated_setter(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_oob) {
		B &base = *VariantInternalType<B>::get(p_base);
		if (!resolve(base, p_index)) {
			*r_oob = true;
			return;
		}
		T::set(base, p_index, *VariantInternalType<E>::get(p_value));
		*r_oob = false;
	}

	static void ptr_setter(void *p_base, int64_t p_index, const void *p_value) {
		B &base = *static_cast<B *>(p_base);
		if (!resolve(base, p_index)) {
			report_ptr_index("ptr_set", p_index, T::size(base), T::SIZE_TEXT);
			return;
		}
		T::set(base, p_index, *static_cast<const E *>(p_value));
	}

	static void ptr_getter(const void *p_base, int64_t p_index, void *r_value) {
		const B &base = *static_cast<const B *>(p_base);
		if (!resolve(base, p_index)) {
			report_ptr_index("ptr_get", p_index, T::size(base), T::SIZE_TEXT);
			return;
		}
		*static_cast<E *>(r_value) = T::get(base, p_index);
	}

	static uint64_t get_size(const Variant *p_base) {
		return uint64_t(T::size(*VariantInternalType<B>::get(p_base)));
	}
};

// Element usage comes from the element type's default property description.
template <typename F>
void add_indexed(Variant::Type p_type, Variant::Type p_element_type, uint32_t p_usage = PropertyInfo().usage) {
	VariantIndexedEntry &entry = VariantSetGetTables::indexed[p_type];
	entry.setter = &F::setter;
	entry.getter = &F::getter;
	entry.validated_setter = &F::validated_setter;
	entry.validated_getter = &F::getter;
	entry.ptr_setter = &F::ptr_setter;
	entry.ptr_getter = &F::ptr_getter;
	entry.get_size = &F::get_size;
	entry.element_type = p_element_type;
	entry.element_usage = p_usage;
	entry.valid = true;
}

template <typename T>
void add_family() {
	add_indexed<IndexedFunctions<T>>(VariantTypeOf<typename T::Base>, VariantTypeOf<typename T::Element>);
}

// --- Families ---

constexpr const char *COUNT_TEXT[] = { "0", "1", "2", "3", "4" };

// Vectors, quaternions and colours: N numeric components, no wrapping.
template <typename B, typename C, int N>
struct Components {
	using Base = B;
	using Element = std::conditional_t<std::is_floating_point_v<C>, double, int64_t>;
	static constexpr bool WRAP = false;
	static constexpr bool NUMERIC = true;
	static constexpr const char *SIZE_TEXT = COUNT_TEXT[N];
	static int64_t size(const B &) { return N; }
	static Element get(const B &p_base, int64_t p_index) { return p_base[int(p_index)]; }
	static void set(B &p_base, int64_t p_index, const Element &p_element) { p_base[int(p_index)] = C(p_element); }
};

// Matrices by column: Transform2D's x, y and origin, Basis' and Projection's axes.
struct Transform2DColumns {
	using Base = Transform2D;
	using Element = Vector2;
	static constexpr bool WRAP = false;
	static constexpr bool NUMERIC = false;
	static constexpr const char *SIZE_TEXT = "3";
	static int64_t size(const Base &) { return 3; }
	static Element get(const Base &p_base, int64_t p_index) { return p_base.columns[p_index]; }
	static void set(Base &p_base, int64_t p_index, const Element &p_element) { p_base.columns[p_index] = p_element; }
};

struct BasisColumns {
	using Base = Basis;
	using Element = Vector3;
	static constexpr bool WRAP = false;
	static constexpr bool NUMERIC = false;
	static constexpr const char *SIZE_TEXT = "3";
	static int64_t size(const Base &) { return 3; }
	static Element get(const Base &p_base, int64_t p_index) { return p_base.get_column(int(p_index)); }
	static void set(Base &p_base, int64_t p_index, const Element &p_element) { p_base.set_column(int(p_index), p_element); }
};

struct ProjectionColumns {
	using Base = Projection;
	using Element = Vector4;
	static constexpr bool WRAP = false;
	static constexpr bool NUMERIC = false;
	static constexpr const char *SIZE_TEXT = "4";
	static int64_t size(const Base &) { return 4; }
	static Element get(const Base &p_base, int64_t p_index) { return p_base.columns[p_index]; }
	static void set(Base &p_base, int64_t p_index, const Element &p_element) { p_base.columns[p_index] = p_element; }
};

// Characters as one-character strings. Writing the empty string removes the character; a longer
// one puts its first character in place.
struct StringCharacters {
	using Base = String;
	using Element = String;
	static constexpr bool WRAP = true;
	static constexpr bool NUMERIC = false;
	static constexpr const char *SIZE_TEXT = "v.size()";
	static int64_t size(const Base &p_base) { return p_base.length(); }
	static Element get(const Base &p_base, int64_t p_index) {
		const char32_t character = p_base[p_index];
		return String(&character, 1);
	}
	static void set(Base &p_base, int64_t p_index, const Element &p_element) {
		if (p_element.is_empty()) {
			p_base = p_base.erase(int(p_index), 1);
		} else {
			p_base.set(p_index, p_element[0]);
		}
	}
};

// Packed arrays. Numbers are exchanged as int64_t or double and narrowed to the stored width (the
// low bits for the integer arrays); a write copies a buffer shared with another array first.
template <typename S>
struct PackedElements {
	using Base = Vector<S>;
	using Element = std::conditional_t<std::is_floating_point_v<S>, double, std::conditional_t<std::is_integral_v<S>, int64_t, S>>;
	static constexpr bool WRAP = true;
	static constexpr bool NUMERIC = std::is_arithmetic_v<S>;
	static constexpr const char *SIZE_TEXT = "v.size()";
	static int64_t size(const Base &p_base) { return p_base.size(); }
	static Element get(const Base &p_base, int64_t p_index) { return Element(p_base[p_index]); }
	static void set(Base &p_base, int64_t p_index, const Element &p_element) { p_base.set(p_index, S(p_element)); }
};

// Arrays: any value, stored through Array::set, which applies the array's element type. A
// read-only array refuses every write as out of bounds.
struct ArrayElements {
	static bool resolve(const Array &p_array, int64_t &r_index) {
		if (r_index < 0) {
			r_index += p_array.size();
		}
		return r_index >= 0 && r_index < p_array.size();
	}

	static void setter(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_valid, bool *r_oob) {
		Array &array = *VariantInternalType<Array>::get(p_base);
		if (array.is_read_only() || !resolve(array, p_index)) {
			*r_valid = false;
			*r_oob = true;
			return;
		}
		// A value the element type refuses is reported by Array::set; the write still counts as made.
		array.set(int(p_index), *p_value);
		*r_valid = true;
		*r_oob = false;
	}

	static void getter(const Variant *p_base, int64_t p_index, Variant *r_value, bool *r_oob) {
		const Array &array = *VariantInternalType<Array>::get(p_base);
		if (!resolve(array, p_index)) {
			*r_oob = true;
			return;
		}
		*r_value = array[int(p_index)];
		*r_oob = false;
	}

	static void validated_setter(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_oob) {
		bool valid;
		setter(p_base, p_index, p_value, &valid, r_oob);
	}

	static void ptr_setter(void *p_base, int64_t p_index, const void *p_value) {
		Array &array = *static_cast<Array *>(p_base);
		if (!resolve(array, p_index)) {
			report_ptr_index("ptr_set", p_index, array.size(), "v.size()");
			return;
		}
		array.set(int(p_index), *static_cast<const Variant *>(p_value));
	}

	static void ptr_getter(const void *p_base, int64_t p_index, void *r_value) {
		const Array &array = *static_cast<const Array *>(p_base);
		if (!resolve(array, p_index)) {
			report_ptr_index("ptr_get", p_index, array.size(), "v.size()");
			return;
		}
		*static_cast<Variant *>(r_value) = array[int(p_index)];
	}

	static uint64_t get_size(const Variant *p_base) {
		return uint64_t(VariantInternalType<Array>::get(p_base)->size());
	}
};

// Dictionaries: the index is an integer key, never a position in the entry order. A read-only
// dictionary refuses writes through Dictionary::set and reports them out of bounds.
struct DictionaryElements {
	static void setter(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_valid, bool *r_oob) {
		Dictionary &dictionary = *VariantInternalType<Dictionary>::get(p_base);
		*r_valid = dictionary.set(Variant(p_index), *p_value);
		*r_oob = dictionary.is_read_only();
	}

	static void getter(const Variant *p_base, int64_t p_index, Variant *r_value, bool *r_oob) {
		const Dictionary &dictionary = *VariantInternalType<Dictionary>::get(p_base);
		const Variant *value = dictionary.getptr(Variant(p_index));
		if (!value) {
			*r_oob = true;
			return;
		}
		*r_value = *value;
		*r_oob = false;
	}

	static void validated_setter(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_oob) {
		bool valid;
		setter(p_base, p_index, p_value, &valid, r_oob);
	}

	static void ptr_setter(void *p_base, int64_t p_index, const void *p_value) {
		static_cast<Dictionary *>(p_base)->set(Variant(p_index), *static_cast<const Variant *>(p_value));
	}

	static void ptr_getter(const void *p_base, int64_t p_index, void *r_value) {
		const Variant *ptr = static_cast<const Dictionary *>(p_base)->getptr(Variant(p_index));
		if (unlikely(!ptr)) {
			_err_print_error("ptr_get", __FILE__, __LINE__, "Parameter \"ptr\" is null.");
			return;
		}
		*static_cast<Variant *>(r_value) = *ptr;
	}

	static uint64_t get_size(const Variant *p_base) {
		return uint64_t(VariantInternalType<Dictionary>::get(p_base)->size());
	}
};

} // namespace

void register_indexed_setters_getters() {
	add_family<StringCharacters>();
	add_family<Components<Vector2, real_t, 2>>();
	add_family<Components<Vector2i, int32_t, 2>>();
	add_family<Components<Vector3, real_t, 3>>();
	add_family<Components<Vector3i, int32_t, 3>>();
	add_family<Components<Vector4, real_t, 4>>();
	add_family<Components<Vector4i, int32_t, 4>>();
	add_family<Components<Quaternion, real_t, 4>>();
	add_family<Components<Color, float, 4>>();
	add_family<Transform2DColumns>();
	add_family<BasisColumns>();
	add_family<ProjectionColumns>();

	add_family<PackedElements<uint8_t>>();
	add_family<PackedElements<int32_t>>();
	add_family<PackedElements<int64_t>>();
	add_family<PackedElements<float>>();
	add_family<PackedElements<double>>();
	add_family<PackedElements<String>>();
	add_family<PackedElements<Vector2>>();
	add_family<PackedElements<Vector3>>();
	add_family<PackedElements<Color>>();
	add_family<PackedElements<Vector4>>();

	// Array elements are "any value", which a nil type alone would read as "nothing".
	add_indexed<ArrayElements>(Variant::ARRAY, Variant::NIL, PROPERTY_USAGE_NIL_IS_VARIANT);
	add_indexed<DictionaryElements>(Variant::DICTIONARY, Variant::NIL, PROPERTY_USAGE_DEFAULT);
}
