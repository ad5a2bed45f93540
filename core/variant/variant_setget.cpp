// Variant member access (lookups over the member, indexed and keyed tables, and the generic entry
// points), iteration of iterable values for script loops, and duplication.
#include "core/variant/variant.h"

#include "core/debugger/engine_debugger.h"
#include "core/io/resource.h"
#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/string/vformat.h"
#include "core/variant/variant_builtin_method.h"
#include "core/variant/variant_internal.h"
#include "core/variant/variant_setget.h"

void Variant::_register_variant_setters_getters() {
	register_named_setters_getters();
	register_indexed_setters_getters();
	register_keyed_setters_getters();
}

// The indexed and keyed tables hold no names or values: they stay filled for calls made during shutdown.
void Variant::_unregister_variant_setters_getters() {
	unregister_named_setters_getters();
}

// --- Named members ---

namespace {

// The entry of a member, or null. Names are interned: a scan of at most 14 pointer comparisons.
const VariantMemberEntry *find_member(Variant::Type p_type, const StringName &p_member) {
	const LocalVector<StringName> &names = VariantSetGetTables::member_names[p_type];
	for (uint32_t i = 0; i < names.size(); i++) {
		if (names[i] == p_member) {
			return &VariantSetGetTables::members[p_type][i];
		}
	}
	return nullptr;
}

} // namespace

bool Variant::has_member(Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return find_member(p_type, p_member) != nullptr;
}

Variant::Type Variant::get_member_type(Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Variant::VARIANT_MAX);
	const VariantMemberEntry *entry = find_member(p_type, p_member);
	return entry ? entry->member_type : NIL;
}

void Variant::get_member_list(Type p_type, List<StringName> *r_members) {
	// A bad type adds nothing rather than reading outside the table.
	if (unlikely(p_type < 0 || p_type >= VARIANT_MAX)) {
		return;
	}
	for (const StringName &name : VariantSetGetTables::member_names[p_type]) {
		r_members->push_back(name);
	}
}

int Variant::get_member_count(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	return int(VariantSetGetTables::members[p_type].size());
}

Variant::ValidatedSetter Variant::get_member_validated_setter(Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantMemberEntry *entry = find_member(p_type, p_member);
	return entry ? entry->validated_setter : nullptr;
}

Variant::ValidatedGetter Variant::get_member_validated_getter(Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantMemberEntry *entry = find_member(p_type, p_member);
	return entry ? entry->validated_getter : nullptr;
}

Variant::PTRSetter Variant::get_member_ptr_setter(Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantMemberEntry *entry = find_member(p_type, p_member);
	return entry ? entry->ptr_setter : nullptr;
}

Variant::PTRGetter Variant::get_member_ptr_getter(Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantMemberEntry *entry = find_member(p_type, p_member);
	return entry ? entry->ptr_getter : nullptr;
}

void Variant::set_named(const StringName &p_member, const Variant &p_value, bool &r_valid) {
	if (!VariantSetGetTables::members[type].is_empty()) {
		const VariantMemberEntry *entry = find_member(type, p_member);
		if (entry) {
			entry->setter(this, &p_value, r_valid);
		} else {
			r_valid = false;
		}
		return;
	}
	switch (type) {
		case OBJECT: {
			Object *object = get_validated_object();
			if (!object) {
				r_valid = false;
				return;
			}
			object->set(p_member, p_value, &r_valid);
		} break;
		case DICTIONARY:
			r_valid = VariantInternalType<Dictionary>::get(this)->set(p_member, p_value);
			break;
		default:
			r_valid = false;
	}
}

Variant Variant::get_named(const StringName &p_member, bool &r_valid) const {
	const VariantMemberEntry *entry = find_member(type, p_member);
	if (entry) {
		Variant ret;
		entry->getter(this, &ret);
		r_valid = true;
		return ret;
	}

	switch (type) {
		case OBJECT: {
			const Object *object = get_validated_object();
			if (!object) {
				r_valid = false;
				return "Instance base is null.";
			}
			return object->get(p_member, &r_valid);
		}
		case DICTIONARY: {
			// A dictionary's names are its string keys only, never its methods.
			const Variant *value = VariantInternalType<Dictionary>::get(this)->getptr(p_member);
			if (value) {
				r_valid = true;
				return *value;
			}
		} break;
		default:
			// A method read as a property: a callable bound to a copy of this value.
			if (Variant::has_builtin_method(type, p_member)) {
				r_valid = true;
				return Callable::create(*this, p_member);
			}
	}

	r_valid = false;
	return Variant();
}

// --- Indexed access ---

bool Variant::has_indexing(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return VariantSetGetTables::indexed[p_type].valid;
}

Variant::Type Variant::get_indexed_element_type(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Variant::VARIANT_MAX);
	return VariantSetGetTables::indexed[p_type].element_type;
}

uint32_t Variant::get_indexed_element_usage(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, PROPERTY_USAGE_DEFAULT);
	return VariantSetGetTables::indexed[p_type].element_usage;
}

Variant::ValidatedIndexedSetter Variant::get_member_validated_indexed_setter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return VariantSetGetTables::indexed[p_type].validated_setter;
}

Variant::ValidatedIndexedGetter Variant::get_member_validated_indexed_getter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return VariantSetGetTables::indexed[p_type].validated_getter;
}

Variant::PTRIndexedSetter Variant::get_member_ptr_indexed_setter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return VariantSetGetTables::indexed[p_type].ptr_setter;
}

Variant::PTRIndexedGetter Variant::get_member_ptr_indexed_getter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return VariantSetGetTables::indexed[p_type].ptr_getter;
}

void Variant::set_indexed(int64_t p_index, const Variant &p_value, bool &r_valid, bool &r_oob) {
	const VariantIndexedEntry &entry = VariantSetGetTables::indexed[type];
	if (!entry.valid) {
		r_valid = false;
		r_oob = false;
		return;
	}
	entry.setter(this, p_index, &p_value, &r_valid, &r_oob);
}

Variant Variant::get_indexed(int64_t p_index, bool &r_valid, bool &r_oob) const {
	const VariantIndexedEntry &entry = VariantSetGetTables::indexed[type];
	if (!entry.valid) {
		r_valid = false;
		r_oob = false;
		return Variant();
	}
	Variant ret;
	entry.getter(this, p_index, &ret, &r_oob);
	r_valid = !r_oob;
	return ret;
}

uint64_t Variant::get_indexed_size() const {
	const VariantIndexedEntry &entry = VariantSetGetTables::indexed[type];
	return entry.valid ? entry.get_size(this) : 0;
}

// --- Keyed access ---

bool Variant::is_keyed(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, false);
	return VariantSetGetTables::keyed[p_type].valid;
}

Variant::ValidatedKeyedSetter Variant::get_member_validated_keyed_setter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return VariantSetGetTables::keyed[p_type].setter;
}

Variant::ValidatedKeyedGetter Variant::get_member_validated_keyed_getter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return VariantSetGetTables::keyed[p_type].getter;
}

Variant::ValidatedKeyedChecker Variant::get_member_validated_keyed_checker(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return VariantSetGetTables::keyed[p_type].checker;
}

Variant::PTRKeyedSetter Variant::get_member_ptr_keyed_setter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return VariantSetGetTables::keyed[p_type].ptr_setter;
}

Variant::PTRKeyedGetter Variant::get_member_ptr_keyed_getter(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return VariantSetGetTables::keyed[p_type].ptr_getter;
}

Variant::PTRKeyedChecker Variant::get_member_ptr_keyed_checker(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return VariantSetGetTables::keyed[p_type].ptr_checker;
}

void Variant::set_keyed(const Variant &p_key, const Variant &p_value, bool &r_valid) {
	const VariantKeyedEntry &entry = VariantSetGetTables::keyed[type];
	if (!entry.valid) {
		r_valid = false;
		return;
	}
	entry.setter(this, &p_key, &p_value, &r_valid);
}

Variant Variant::get_keyed(const Variant &p_key, bool &r_valid) const {
	const VariantKeyedEntry &entry = VariantSetGetTables::keyed[type];
	if (!entry.valid) {
		r_valid = false;
		return Variant();
	}
	Variant ret;
	entry.getter(this, &p_key, &ret, &r_valid);
	return ret;
}

bool Variant::has_key(const Variant &p_key, bool &r_valid) const {
	const VariantKeyedEntry &entry = VariantSetGetTables::keyed[type];
	if (!entry.valid) {
		r_valid = false;
		return false;
	}
	return entry.checker(this, &p_key, &r_valid);
}

// --- Generic access ---

void Variant::set(const Variant &p_key, const Variant &p_value, bool *r_valid, VariantSetError *r_error) {
	if (r_error) {
		*r_error = SET_OK;
	}
	// Dictionaries and objects take every key as a key, integers and names included.
	if (type == DICTIONARY || type == OBJECT) {
		bool valid;
		set_keyed(p_key, p_value, valid);
		if (r_valid) {
			*r_valid = valid;
			if (!valid && r_error) {
				*r_error = SET_KEYED_ERR;
			}
		}
		return;
	}

	bool valid = false;
	switch (p_key.get_type()) {
		case STRING:
		case STRING_NAME: {
			set_named(p_key, p_value, valid);
			if (!valid && r_error) {
				*r_error = SET_NAMED_ERR;
			}
		} break;
		case INT:
		case FLOAT: {
			if (!VariantSetGetTables::indexed[type].valid) {
				break;
			}
			// A float index truncates (saturating) like any float read as an integer.
			const int64_t index = p_key.get_type() == INT ? *VariantInternal::int_ptr(&p_key) : static_cast<int64_t>(p_key);
			bool oob;
			VariantSetGetTables::indexed[type].setter(this, index, &p_value, &valid, &oob);
			if (oob) {
				valid = false;
				if (r_error) {
					*r_error = SET_INDEXED_ERR;
				}
			}
		} break;
		default:
			break;
	}
	if (r_valid) {
		*r_valid = valid;
	}
}

Variant Variant::get(const Variant &p_key, bool *r_valid, VariantGetError *r_error) const {
	if (r_error) {
		*r_error = GET_OK;
	}
	if (type == DICTIONARY || type == OBJECT) {
		bool valid;
		Variant ret = get_keyed(p_key, valid);
		if (r_valid) {
			*r_valid = valid;
			if (!valid && r_error) {
				*r_error = GET_KEYED_ERR;
			}
		}
		return ret;
	}

	bool valid = false;
	Variant ret;
	switch (p_key.get_type()) {
		case STRING:
		case STRING_NAME: {
			ret = get_named(p_key, valid);
			if (!valid && r_error) {
				*r_error = GET_NAMED_ERR;
			}
		} break;
		case INT:
		case FLOAT: {
			const int64_t index = p_key.get_type() == INT ? *VariantInternal::int_ptr(&p_key) : static_cast<int64_t>(p_key);
			bool oob;
			ret = get_indexed(index, valid, oob);
			if (oob && r_error) {
				*r_error = GET_INDEXED_ERR;
			}
		} break;
		default:
			break;
	}
	if (r_valid) {
		*r_valid = valid;
	}
	return ret;
}

void Variant::get_property_list(List<PropertyInfo> *r_list) const {
	switch (type) {
		case DICTIONARY: {
			const Dictionary &dictionary = *VariantInternalType<Dictionary>::get(this);
			for (const KeyValue<Variant, Variant> &kv : dictionary) {
				if (kv.key.get_type() == STRING || kv.key.get_type() == STRING_NAME) {
					r_list->push_back(PropertyInfo(kv.value.get_type(), kv.key));
				}
			}
		} break;
		case OBJECT: {
			const Object *obj = get_validated_object();
			ERR_FAIL_NULL(obj);
			obj->get_property_list(r_list);
		} break;
		default: {
			const LocalVector<StringName> &names = VariantSetGetTables::member_names[type];
			const LocalVector<VariantMemberEntry> &members = VariantSetGetTables::members[type];
			for (uint32_t i = 0; i < names.size(); i++) {
				r_list->push_back(PropertyInfo(members[i].member_type, names[i]));
			}
		}
	}
}

// --- Iteration ---

namespace {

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
	if (EngineDebugger::is_active() && !p_data.id.is_ref_counted() && !ObjectDB::get_instance(p_data.id)) {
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
	ret = object->callp(iter_method_name(p_method), args, 1, error);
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
			ret = object->callp(iter_method_name(ITER_GET), args, 1, error);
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
		case OBJECT: {
			// A resource is handed to its own duplication: at the top level always, inside
			// containers unless the mode shares every resource. Other objects are shared.
			if (p_deep_subresources_mode == DEEP_DUPLICATE_NONE && p_recursion_count > 0) {
				return *this;
			}
			const Resource *resource = dynamic_cast<Resource *>(get_validated_object());
			if (!resource) {
				return *this;
			}
			return resource->_duplicate_from_variant(p_deep, p_deep_subresources_mode, p_recursion_count);
		}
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
