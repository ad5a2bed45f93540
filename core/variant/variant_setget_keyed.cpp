// Access by key of any type: dictionary entries and object properties.
#include "core/variant/variant_setget.h"

#include "core/variant/variant_internal.h"

VariantKeyedEntry VariantSetGetTables::keyed[Variant::VARIANT_MAX];

// --- provisional: Object's property interface ---

Variant object_get_provisional(const Object *, const StringName &, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	return Variant();
}

void object_set_provisional(Object *, const StringName &, const Variant &, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
}

// Only names are property keys; other keys are not valid without asking the object.
Variant object_getvar_provisional(const Object *p_object, const Variant &p_key, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	if (p_key.get_type() == Variant::STRING || p_key.get_type() == Variant::STRING_NAME) {
		return object_get_provisional(p_object, p_key, r_valid);
	}
	return Variant();
}

void object_setvar_provisional(Object *p_object, const Variant &p_key, const Variant &p_value, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	if (p_key.get_type() == Variant::STRING || p_key.get_type() == Variant::STRING_NAME) {
		object_set_provisional(p_object, p_key, p_value, r_valid);
	}
}

void object_get_property_list_provisional(const Object *, List<PropertyInfo> *) {
}

namespace {

// A missing key leaves the result untouched and reads as not valid.
struct DictionaryKeyed {
	static void set(Variant *p_base, const Variant *p_key, const Variant *p_value, bool *r_valid) {
		*r_valid = VariantInternalType<Dictionary>::get(p_base)->set(*p_key, *p_value);
	}

	static void get(const Variant *p_base, const Variant *p_key, Variant *r_value, bool *r_valid) {
		const Variant *value = VariantInternalType<Dictionary>::get(p_base)->getptr(*p_key);
		if (!value) {
			*r_valid = false;
			return;
		}
		*r_value = *value;
		*r_valid = true;
	}

	static bool has(const Variant *p_base, const Variant *p_key, bool *r_valid) {
		*r_valid = true;
		return VariantInternalType<Dictionary>::get(p_base)->has(*p_key);
	}

	static void ptr_set(void *p_base, const void *p_key, const void *p_value) {
		static_cast<Dictionary *>(p_base)->set(*static_cast<const Variant *>(p_key), *static_cast<const Variant *>(p_value));
	}

	static void ptr_get(const void *p_base, const void *p_key, void *r_value) {
		const Variant *ptr = static_cast<const Dictionary *>(p_base)->getptr(*static_cast<const Variant *>(p_key));
		ERR_FAIL_NULL(ptr);
		*static_cast<Variant *>(r_value) = *ptr;
	}

	static uint32_t ptr_has(const void *p_base, const void *p_key) {
		return static_cast<const Dictionary *>(p_base)->has(*static_cast<const Variant *>(p_key));
	}
};

// Object properties by key. The generic forms ask the object database whether the object still
// lives; the pointer forms take the caller's object pointer as it is.
struct ObjectKeyed {
	static void set(Variant *p_base, const Variant *p_key, const Variant *p_value, bool *r_valid) {
		Object *object = p_base->get_validated_object();
		if (!object) {
			*r_valid = false;
			return;
		}
		object_setvar_provisional(object, *p_key, *p_value, r_valid);
	}

	static void get(const Variant *p_base, const Variant *p_key, Variant *r_value, bool *r_valid) {
		const Object *object = p_base->get_validated_object();
		if (!object) {
			*r_valid = false;
			*r_value = Variant();
			return;
		}
		*r_value = object_getvar_provisional(object, *p_key, r_valid);
	}

	// A property exists when reading it succeeds.
	static bool has(const Variant *p_base, const Variant *p_key, bool *r_valid) {
		const Object *object = p_base->get_validated_object();
		if (!object) {
			*r_valid = false;
			return false;
		}
		*r_valid = true;
		bool exists = false;
		object_getvar_provisional(object, *p_key, &exists);
		return exists;
	}

	static void ptr_set(void *p_base, const void *p_key, const void *p_value) {
		Object *obj = *static_cast<Object **>(p_base);
		ERR_FAIL_NULL(obj);
		object_setvar_provisional(obj, *static_cast<const Variant *>(p_key), *static_cast<const Variant *>(p_value), nullptr);
	}

	static void ptr_get(const void *p_base, const void *p_key, void *r_value) {
		const Object *obj = *static_cast<Object *const *>(p_base);
		ERR_FAIL_NULL(obj);
		*static_cast<Variant *>(r_value) = object_getvar_provisional(obj, *static_cast<const Variant *>(p_key), nullptr);
	}

	static uint32_t ptr_has(const void *p_base, const void *p_key) {
		const Object *obj = *static_cast<Object *const *>(p_base);
		ERR_FAIL_NULL_V(obj, false);
		bool exists = false;
		object_getvar_provisional(obj, *static_cast<const Variant *>(p_key), &exists);
		return exists;
	}
};

template <typename K>
void add_keyed(Variant::Type p_type) {
	VariantKeyedEntry &entry = VariantSetGetTables::keyed[p_type];
	entry.setter = &K::set;
	entry.getter = &K::get;
	entry.checker = &K::has;
	entry.ptr_setter = &K::ptr_set;
	entry.ptr_getter = &K::ptr_get;
	entry.ptr_checker = &K::ptr_has;
	entry.valid = true;
}

} // namespace

void register_keyed_setters_getters() {
	add_keyed<DictionaryKeyed>(Variant::DICTIONARY);
	add_keyed<ObjectKeyed>(Variant::OBJECT);
}
