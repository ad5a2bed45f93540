// Variant member access, iteration of iterable values for script loops, and duplication.
#include "core/variant/variant.h"

#include "core/object/object.h"
#include "core/string/vformat.h"
#include "core/variant/variant_internal.h"

void Variant::_register_variant_setters_getters() {
	// The member, indexed and keyed setter and getter tables join the engine with member access.
}

void Variant::_unregister_variant_setters_getters() {
}

// --- Iteration ---

namespace {

// provisional: object iteration calls the object's script methods through Object::callp, which
// joins the engine with the dynamic calls; until then no object answers them.
void object_callp_provisional(Object *, const StringName &, const Variant **, int, Variant &r_ret, Callable::CallError &r_error) {
	r_ret = Variant();
	r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
}

// provisional: the engine debugger joins the engine later; until then it is never active.
bool engine_debugger_is_active_provisional() {
	return false;
}

enum IterMethod {
	ITER_INIT,
	ITER_NEXT,
	ITER_GET,
};

StringName iter_method_name(IterMethod p_which) {
	static const char *const names[3] = { "_iter_init", "_iter_next", "_iter_get" };
	return StringName(names[p_which]);
}

// The object an OBJECT value iterates with, or null. While a debugger watches, a freed
// non-reference-counted object is caught by id instead of being called through a dangling pointer.
Object *iterable_object(const Variant::ObjData &p_data) {
	if (!p_data.obj) {
		return nullptr;
	}
	if (engine_debugger_is_active_provisional() && !p_data.id.is_ref_counted() && !ObjectDB::get_instance(p_data.id)) {
		return nullptr;
	}
	return p_data.obj;
}

// _iter_init and _iter_next take the iterator wrapped in a one-element array, which the script
// updates in place.
bool object_iter_step(const Variant::ObjData &p_data, IterMethod p_method, Variant &r_iter, bool &r_valid) {
	Object *object = iterable_object(p_data);
	if (!object) {
		r_valid = false;
		return false;
	}
	Array ref = { r_iter };
	Variant arg = ref;
	const Variant *args[1] = { &arg };
	Variant ret;
	Callable::CallError error;
	object_callp_provisional(object, iter_method_name(p_method), args, 1, ret, error);
	if (error.error != Callable::CallError::CALL_OK || ref.size() != 1) {
		r_valid = false;
		return false;
	}
	r_iter = ref[0];
	return (bool)ret;
}

// Integer and float ranges: x counts up to y (exclusive) by z, which may be negative.
template <typename T>
bool range_init(T p_from, T p_to, T p_step, Variant &r_iter) {
	r_iter = p_from;
	if (p_from == p_to) {
		return false;
	}
	return p_from < p_to ? p_step > 0 : p_step < 0;
}

template <typename T>
bool range_next(T p_to, T p_step, Variant &r_iter) {
	const T value = (T)r_iter + p_step;
	if ((p_step < 0 && value <= p_to) || (p_step > 0 && value >= p_to)) {
		return false;
	}
	r_iter = value;
	return true;
}

// Sequences indexed from 0 to size - 1 by an int iterator.
bool index_init(int64_t p_size, Variant &r_iter) {
	if (p_size == 0) {
		return false;
	}
	r_iter = 0;
	return true;
}

template <typename I>
bool index_next(int64_t p_size, Variant &r_iter) {
	const int64_t index = (int64_t)(I)r_iter + 1;
	if (index >= p_size) {
		return false;
	}
	r_iter = index;
	return true;
}

template <typename E, typename I = int32_t>
Variant packed_get(const Variant &p_value, const Variant &p_iter, bool &r_valid) {
	const Vector<E> &array = *VariantInternalType<Vector<E>>::get(&p_value);
	const int64_t index = (I)p_iter;
	if (index < 0 || index >= array.size()) {
		ERR_PRINT(vformat("iter_get: Index %d is out of bounds for %s of size %d.", index, Variant::get_type_name(p_value.get_type()), (int64_t)array.size()));
		r_valid = false;
		return Variant();
	}
	return Variant(array[index]);
}

int64_t packed_size(const Variant &p_value) {
	switch (p_value.get_type()) {
		case Variant::PACKED_BYTE_ARRAY:
			return VariantInternalType<Vector<uint8_t>>::get(&p_value)->size();
		case Variant::PACKED_INT32_ARRAY:
			return VariantInternalType<Vector<int32_t>>::get(&p_value)->size();
		case Variant::PACKED_INT64_ARRAY:
			return VariantInternalType<Vector<int64_t>>::get(&p_value)->size();
		case Variant::PACKED_FLOAT32_ARRAY:
			return VariantInternalType<Vector<float>>::get(&p_value)->size();
		case Variant::PACKED_FLOAT64_ARRAY:
			return VariantInternalType<Vector<double>>::get(&p_value)->size();
		case Variant::PACKED_STRING_ARRAY:
			return VariantInternalType<Vector<String>>::get(&p_value)->size();
		case Variant::PACKED_VECTOR2_ARRAY:
			return VariantInternalType<Vector<Vector2>>::get(&p_value)->size();
		case Variant::PACKED_VECTOR3_ARRAY:
			return VariantInternalType<Vector<Vector3>>::get(&p_value)->size();
		case Variant::PACKED_COLOR_ARRAY:
			return VariantInternalType<Vector<Color>>::get(&p_value)->size();
		case Variant::PACKED_VECTOR4_ARRAY:
			return VariantInternalType<Vector<Vector4>>::get(&p_value)->size();
		default:
			return 0;
	}
}

} // namespace

bool Variant::iter_init(Variant &r_iter, bool &r_valid) const {
	r_valid = true;
	switch (type) {
		case INT:
			r_iter = (int64_t)0;
			return _data._int > 0;
		case FLOAT:
			r_iter = 0.0;
			return _data._float > 0.0;
		case VECTOR2: {
			const Vector2 *range = _inline<Vector2>();
			r_iter = (double)range->x;
			return range->x < range->y;
		}
		case VECTOR2I: {
			const Vector2i *range = _inline<Vector2i>();
			r_iter = (int64_t)range->x;
			return range->x < range->y;
		}
		case VECTOR3: {
			const Vector3 *range = _inline<Vector3>();
			return range_init<double>(range->x, range->y, range->z, r_iter);
		}
		case VECTOR3I: {
			const Vector3i *range = _inline<Vector3i>();
			return range_init<int64_t>(range->x, range->y, range->z, r_iter);
		}
		case STRING:
			return index_init(_inline<String>()->length(), r_iter);
		case DICTIONARY: {
			const Variant *first = _inline<Dictionary>()->next(nullptr);
			if (!first) {
				return false;
			}
			r_iter = *first;
			return true;
		}
		case ARRAY:
			return index_init(_inline<Array>()->size(), r_iter);
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY:
			return index_init(packed_size(*this), r_iter);
		case OBJECT:
			return object_iter_step(_get_obj(), ITER_INIT, r_iter, r_valid);
		default:
			r_valid = false;
			return false;
	}
}

bool Variant::iter_next(Variant &r_iter, bool &r_valid) const {
	r_valid = true;
	switch (type) {
		case INT:
			return index_next<int64_t>(_data._int, r_iter);
		case FLOAT: {
			const double value = (double)r_iter + 1.0;
			if (_data._float <= value) {
				return false;
			}
			r_iter = value;
			return true;
		}
		case VECTOR2: {
			const double value = (double)r_iter + 1.0;
			if (_inline<Vector2>()->y <= value) {
				return false;
			}
			r_iter = value;
			return true;
		}
		case VECTOR2I:
			return index_next<int64_t>(_inline<Vector2i>()->y, r_iter);
		case VECTOR3: {
			const Vector3 *range = _inline<Vector3>();
			return range_next<double>(range->y, range->z, r_iter);
		}
		case VECTOR3I: {
			const Vector3i *range = _inline<Vector3i>();
			return range_next<int64_t>(range->y, range->z, r_iter);
		}
		case STRING:
			return index_next<int32_t>(_inline<String>()->length(), r_iter);
		case DICTIONARY: {
			const Variant *next = _inline<Dictionary>()->next(&r_iter);
			if (!next) {
				return false;
			}
			r_iter = *next;
			return true;
		}
		case ARRAY:
			return index_next<int32_t>(_inline<Array>()->size(), r_iter);
		case PACKED_INT64_ARRAY:
			return index_next<int64_t>(packed_size(*this), r_iter);
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY:
			return index_next<int32_t>(packed_size(*this), r_iter);
		case OBJECT:
			return object_iter_step(_get_obj(), ITER_NEXT, r_iter, r_valid);
		default:
			r_valid = false;
			return false;
	}
}

Variant Variant::iter_get(const Variant &r_iter, bool &r_valid) const {
	r_valid = true;
	switch (type) {
		case INT:
		case FLOAT:
		case VECTOR2:
		case VECTOR2I:
		case VECTOR3:
		case VECTOR3I:
		case DICTIONARY:
			return r_iter;
		case STRING:
			return _inline<String>()->substr((int)r_iter, 1);
		case ARRAY: {
			const Array &array = *_inline<Array>();
			const int index = r_iter;
			if (index < 0 || index >= array.size()) {
				ERR_PRINT(vformat("iter_get: Index %d is out of bounds for Array of size %d.", index, array.size()));
				r_valid = false;
				return Variant();
			}
			return array[index];
		}
		case PACKED_BYTE_ARRAY:
			return packed_get<uint8_t>(*this, r_iter, r_valid);
		case PACKED_INT32_ARRAY:
			return packed_get<int32_t>(*this, r_iter, r_valid);
		case PACKED_INT64_ARRAY:
			return packed_get<int64_t, int64_t>(*this, r_iter, r_valid);
		case PACKED_FLOAT32_ARRAY:
			return packed_get<float>(*this, r_iter, r_valid);
		case PACKED_FLOAT64_ARRAY:
			return packed_get<double>(*this, r_iter, r_valid);
		case PACKED_STRING_ARRAY:
			return packed_get<String>(*this, r_iter, r_valid);
		case PACKED_VECTOR2_ARRAY:
			return packed_get<Vector2>(*this, r_iter, r_valid);
		case PACKED_VECTOR3_ARRAY:
			return packed_get<Vector3>(*this, r_iter, r_valid);
		case PACKED_COLOR_ARRAY:
			return packed_get<Color>(*this, r_iter, r_valid);
		case PACKED_VECTOR4_ARRAY:
			return packed_get<Vector4>(*this, r_iter, r_valid);
		case OBJECT: {
			Object *object = iterable_object(_get_obj());
			if (!object) {
				r_valid = false;
				return Variant();
			}
			const Variant *args[1] = { &r_iter };
			Variant ret;
			Callable::CallError error;
			object_callp_provisional(object, iter_method_name(ITER_GET), args, 1, ret, error);
			if (error.error != Callable::CallError::CALL_OK) {
				r_valid = false;
				return Variant();
			}
			return ret;
		}
		default:
			r_valid = false;
			return Variant();
	}
}

// --- Duplication ---

Variant Variant::duplicate(bool p_deep) const {
	return recursive_duplicate(p_deep, DEEP_DUPLICATE_NONE, 0);
}

Variant Variant::duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const {
	ERR_FAIL_INDEX_V(p_deep_subresources_mode, RESOURCE_DEEP_DUPLICATE_MAX, Variant());
	return recursive_duplicate(true, p_deep_subresources_mode, 0);
}

Variant Variant::recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const {
	switch (type) {
		case OBJECT:
			// provisional: a resource is handed to its own duplication (at the top level always,
			// inside containers unless the mode is DEEP_DUPLICATE_NONE) once Resource joins the
			// engine; until then every object is shared.
			return *this;
		case DICTIONARY:
			return _inline<Dictionary>()->recursive_duplicate(p_deep, p_deep_subresources_mode, p_recursion_count);
		case ARRAY:
			return _inline<Array>()->recursive_duplicate(p_deep, p_deep_subresources_mode, p_recursion_count);
		// A packed array gets a holder of its own; the elements stay shared copy-on-write.
		case PACKED_BYTE_ARRAY:
			return Variant(*VariantInternalType<Vector<uint8_t>>::get(this));
		case PACKED_INT32_ARRAY:
			return Variant(*VariantInternalType<Vector<int32_t>>::get(this));
		case PACKED_INT64_ARRAY:
			return Variant(*VariantInternalType<Vector<int64_t>>::get(this));
		case PACKED_FLOAT32_ARRAY:
			return Variant(*VariantInternalType<Vector<float>>::get(this));
		case PACKED_FLOAT64_ARRAY:
			return Variant(*VariantInternalType<Vector<double>>::get(this));
		case PACKED_STRING_ARRAY:
			return Variant(*VariantInternalType<Vector<String>>::get(this));
		case PACKED_VECTOR2_ARRAY:
			return Variant(*VariantInternalType<Vector<Vector2>>::get(this));
		case PACKED_VECTOR3_ARRAY:
			return Variant(*VariantInternalType<Vector<Vector3>>::get(this));
		case PACKED_COLOR_ARRAY:
			return Variant(*VariantInternalType<Vector<Color>>::get(this));
		case PACKED_VECTOR4_ARRAY:
			return Variant(*VariantInternalType<Vector<Vector4>>::get(this));
		default:
			return *this;
	}
}
