// Access by key of any type: dictionary entries and object properties.
#include "core/variant/variant_setget.h"

#include "core/object/object.h"
#include "core/variant/variant_internal.h"

VariantKeyedEntry VariantSetGetTables::keyed[Variant::VARIANT_MAX];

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
		object->setvar(*p_key, *p_value, r_valid);
	}

	static void get(const Variant *p_base, const Variant *p_key, Variant *r_value, bool *r_valid) {
		const Object *object = p_base->get_validated_object();
		if (!object) {
			*r_valid = false;
			*r_value = Variant();
			return;
		}
		*r_value = object->getvar(*p_key, r_valid);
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
		object->getvar(*p_key, &exists);
		return exists;
	}

	static void ptr_set(void *p_base, const void *p_key, const void *p_value) {
		Object *obj = *static_cast<Object **>(p_base);
		ERR_FAIL_NULL(obj);
		obj->setvar(*static_cast<const Variant *>(p_key), *static_cast<const Variant *>(p_value), nullptr);
	}

	static void ptr_get(const void *p_base, const void *p_key, void *r_value) {
		const Object *obj = *static_cast<Object *const *>(p_base);
		ERR_FAIL_NULL(obj);
		*static_cast<Variant *>(r_value) = obj->getvar(*static_cast<const Variant *>(p_key), nullptr);
	}

	static uint32_t ptr_has(const void *p_base, const void *p_key) {
		const Object *obj = *static_cast<Object *const *>(p_base);
		ERR_FAIL_NULL_V(obj, false);
		bool exists = false;
		obj->getvar(*static_cast<const Variant *>(p_key), &exists);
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
