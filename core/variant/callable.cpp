// Callable and Signal: sharing of custom callables, identity, ordering, hashing and text forms.
#include "core/variant/callable.h"

#include "core/object/object.h"
#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/variant.h"

// --- Callable ---

Callable::Callable(ObjectID p_object, const StringName &p_method) {
	if (p_method == StringName()) {
		object = 0;
		ERR_FAIL_MSG("Method argument to Callable constructor must be a non-empty string.");
	}
	object = (uint64_t)p_object;
	method = p_method;
}

Callable::Callable(CallableCustom *p_custom) {
	if (p_custom->referenced) {
		object = 0;
		ERR_FAIL_MSG("Callable custom is already referenced.");
	}
	// Takes over the reference the custom object was created with.
	p_custom->referenced = true;
	object = 0;
	custom = p_custom;
}

Callable::Callable(const Callable &p_callable) {
	if (p_callable.is_custom()) {
		// A custom object dying on another thread is never revived: the copy stays null.
		if (!p_callable.custom->ref_count.ref()) {
			object = 0;
		} else {
			object = 0;
			custom = p_callable.custom;
		}
	} else {
		method = p_callable.method;
		object = p_callable.object;
	}
}

Callable::~Callable() {
	if (is_custom() && custom->ref_count.unref()) {
		memdelete(custom);
	}
}

void Callable::operator=(const Callable &p_callable) {
	CallableCustom *cleanup_ref = nullptr;
	if (is_custom()) {
		if (p_callable.is_custom() && custom == p_callable.custom) {
			return;
		}
		cleanup_ref = custom;
		custom = nullptr;
	}

	if (p_callable.is_custom()) {
		method = StringName();
		object = 0;
		if (p_callable.custom->ref_count.ref()) {
			custom = p_callable.custom;
		}
	} else {
		method = p_callable.method;
		object = p_callable.object;
	}

	// The new reference is taken before the old one is dropped.
	if (cleanup_ref && cleanup_ref->ref_count.unref()) {
		memdelete(cleanup_ref);
	}
}

Object *Callable::get_object() const {
	if (is_null()) {
		return nullptr;
	}
	if (is_custom()) {
		return ObjectDB::get_instance(custom->get_object());
	}
	return ObjectDB::get_instance(ObjectID(object));
}

ObjectID Callable::get_object_id() const {
	if (is_null()) {
		return ObjectID();
	}
	if (is_custom()) {
		return custom->get_object();
	}
	return ObjectID(object);
}

StringName Callable::get_method() const {
	if (is_custom()) {
		return custom->get_method();
	}
	return method;
}

CallableCustom *Callable::get_custom() const {
	return is_custom() ? custom : nullptr;
}

int Callable::get_bound_arguments_count() const {
	return is_custom() ? custom->get_bound_arguments_count() : 0;
}

int Callable::get_unbound_arguments_count() const {
	return is_custom() ? custom->get_unbound_arguments_count() : 0;
}

void Callable::get_bound_arguments_ref(Vector<Variant> &r_arguments) const {
	if (is_custom()) {
		custom->get_bound_arguments(r_arguments);
	} else {
		r_arguments.clear();
	}
}

uint32_t Callable::hash() const {
	if (is_custom()) {
		return custom->hash();
	}
	const uint32_t h = hash_murmur3_one_64(object, method.hash());
	return hash_fmix32(h);
}

bool Callable::operator==(const Callable &p_callable) const {
	const bool custom_a = is_custom();
	const bool custom_b = p_callable.is_custom();
	if (custom_a != custom_b) {
		return false;
	}
	if (!custom_a) {
		return object == p_callable.object && method == p_callable.method;
	}
	if (custom == p_callable.custom) {
		return true;
	}
	const CallableCustom::CompareEqualFunc equal = custom->get_compare_equal_func();
	if (equal != p_callable.custom->get_compare_equal_func()) {
		return false;
	}
	return equal(custom, p_callable.custom);
}

bool Callable::operator<(const Callable &p_callable) const {
	const bool custom_a = is_custom();
	const bool custom_b = p_callable.is_custom();
	if (custom_a != custom_b) {
		return !custom_a; // Standard callables order before custom ones.
	}
	if (!custom_a) {
		if (object == p_callable.object) {
			return method < p_callable.method;
		}
		return object < p_callable.object;
	}
	if (custom == p_callable.custom) {
		return false;
	}
	const CallableCustom::CompareLessFunc less_a = custom->get_compare_less_func();
	const CallableCustom::CompareLessFunc less_b = p_callable.custom->get_compare_less_func();
	if (less_a == less_b) {
		return less_a(custom, p_callable.custom);
	}
	return (uintptr_t)less_a < (uintptr_t)less_b;
}

Callable::operator String() const {
	if (is_custom()) {
		return custom->get_as_text();
	}
	if (is_null()) {
		return "null::null";
	}
	Object *base = get_object();
	if (!base) {
		return "null::" + String(method);
	}
	// Scripts join the engine later; their global or file name will sit in parentheses here.
	return String(base->get_class_name()) + "::" + String(method);
}

// --- CallableCustom ---

CallableCustom::CallableCustom() {
	ref_count.init();
}

StringName CallableCustom::get_method() const {
	ERR_FAIL_V_MSG(StringName(), vformat("Can't get method on CallableCustom \"%s\".", get_as_text()));
}

int CallableCustom::get_bound_arguments_count() const {
	return 0;
}

void CallableCustom::get_bound_arguments(Vector<Variant> &r_arguments) const {
	r_arguments.clear();
}

int CallableCustom::get_unbound_arguments_count() const {
	return 0;
}

// --- Signal ---

Object *Signal::get_object() const {
	return ObjectDB::get_instance(object);
}

Signal::operator String() const {
	Object *base = get_object();
	if (!base) {
		return "null::[signal]" + String(name);
	}
	// Scripts join the engine later; their file name will sit in parentheses here.
	return String(base->get_class_name()) + "::[signal]" + String(name);
}
