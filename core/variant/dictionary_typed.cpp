// Dictionary: key and value types, the typed constructor, merging and whole-content assignment with conversion.
#include "core/variant/dictionary.h"

#include "core/string/vformat.h"
#include "core/variant/array.h"
#include "core/variant/variant_less.h"
#include "core/variant/dictionary_private.h"

Dictionary::Dictionary(const Dictionary &p_base, uint32_t p_key_type, const StringName &p_key_class_name, const Variant &p_key_script, uint32_t p_value_type, const StringName &p_value_class_name, const Variant &p_value_script) {
	_p = memnew(DictionaryPrivate);
	set_typed(p_key_type, p_key_class_name, p_key_script, p_value_type, p_value_class_name, p_value_script);
	assign(p_base);
}

// --- Types ---

void Dictionary::set_typed(const ContainerType &p_key_type, const ContainerType &p_value_type) {
	set_typed(p_key_type.builtin_type, p_key_type.class_name, Variant((const Object *)p_key_type.script.ptr()), p_value_type.builtin_type, p_value_type.class_name, Variant((const Object *)p_value_type.script.ptr()));
}

void Dictionary::set_typed(uint32_t p_key_type, const StringName &p_key_class_name, const Variant &p_key_script, uint32_t p_value_type, const StringName &p_value_class_name, const Variant &p_value_script) {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	ERR_FAIL_COND_MSG(_p->variant_map.size() > 0, "Type can only be set when dictionary is empty.");
	ERR_FAIL_COND_MSG(_p->refcount.get() > 1, "Type can only be set when dictionary has no more than one user.");
	ERR_FAIL_COND_MSG(_p->typed_key.type != Variant::NIL || _p->typed_value.type != Variant::NIL, "Type can only be set once.");
	ERR_FAIL_COND_MSG((p_key_class_name != StringName() && p_key_type != Variant::OBJECT) || (p_value_class_name != StringName() && p_value_type != Variant::OBJECT), "Class names can only be set for type OBJECT.");
	const ContainerScriptRef key_script = container_script_from_variant(p_key_script);
	ERR_FAIL_COND_MSG(key_script.is_valid() && p_key_class_name == StringName(), "Script class can only be set together with base class name.");
	const ContainerScriptRef value_script = container_script_from_variant(p_value_script);
	ERR_FAIL_COND_MSG(value_script.is_valid() && p_value_class_name == StringName(), "Script class can only be set together with base class name.");

	_p->typed_key.type = Variant::Type(p_key_type);
	_p->typed_key.class_name = p_key_class_name;
	_p->typed_key.script = key_script;
	_p->typed_key.where = "TypedDictionary.Key";

	_p->typed_value.type = Variant::Type(p_value_type);
	_p->typed_value.class_name = p_value_class_name;
	_p->typed_value.script = value_script;
	_p->typed_value.where = "TypedDictionary.Value";
}

bool Dictionary::is_typed() const {
	return is_typed_key() || is_typed_value();
}

bool Dictionary::is_typed_key() const {
	return _p->typed_key.type != Variant::NIL;
}

bool Dictionary::is_typed_value() const {
	return _p->typed_value.type != Variant::NIL;
}

bool Dictionary::is_same_typed(const Dictionary &p_other) const {
	return is_same_typed_key(p_other) && is_same_typed_value(p_other);
}

bool Dictionary::is_same_typed_key(const Dictionary &p_other) const {
	return _p->typed_key == p_other._p->typed_key;
}

bool Dictionary::is_same_typed_value(const Dictionary &p_other) const {
	return _p->typed_value == p_other._p->typed_value;
}

static ContainerType _container_type_of(const ContainerTypeValidate &p_typed) {
	ContainerType type;
	type.builtin_type = p_typed.type;
	type.class_name = p_typed.class_name;
	type.script = p_typed.script;
	return type;
}

ContainerType Dictionary::get_key_type() const {
	return _container_type_of(_p->typed_key);
}

ContainerType Dictionary::get_value_type() const {
	return _container_type_of(_p->typed_value);
}

uint32_t Dictionary::get_typed_key_builtin() const {
	return _p->typed_key.type;
}

uint32_t Dictionary::get_typed_value_builtin() const {
	return _p->typed_value.type;
}

StringName Dictionary::get_typed_key_class_name() const {
	return _p->typed_key.class_name;
}

StringName Dictionary::get_typed_value_class_name() const {
	return _p->typed_value.class_name;
}

Variant Dictionary::get_typed_key_script() const {
	return Variant((const Object *)_p->typed_key.script.ptr());
}

Variant Dictionary::get_typed_value_script() const {
	return Variant((const Object *)_p->typed_value.script.ptr());
}

const ContainerTypeValidate *Dictionary::get_key_validator() const {
	return &_p->typed_key;
}

const ContainerTypeValidate *Dictionary::get_value_validator() const {
	return &_p->typed_value;
}

// --- Merging ---

void Dictionary::merge(const Dictionary &p_dictionary, bool p_overwrite) {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
		Variant key = E.key;
		Variant value = E.value;
		ERR_FAIL_COND(!_p->typed_key.validate(key, "merge"));
		ERR_FAIL_COND(!_p->typed_value.validate(value, "merge"));
		if (p_overwrite || !has(key)) {
			operator[](key) = value;
		}
	}
}

Dictionary Dictionary::merged(const Dictionary &p_dictionary, bool p_overwrite) const {
	Dictionary ret = duplicate(false);
	ret.merge(p_dictionary, p_overwrite);
	return ret;
}

// --- Assignment ---

namespace {

// How one side (keys or values) of an assignment went; assign turns a failure into its report.
struct AssignSideOutcome {
	enum Result {
		OK,
		CANNOT_ASSIGN, // The source's type can never fit this side's.
		CANNOT_ASSIGN_STRICT, // Two builtin types without a strict conversion.
		UNABLE_TO_CONVERT, // One element is of a type this side refuses.
		CONSTRUCT_FAILED, // The conversion constructor failed on one element.
	};
	Result result = OK;
	int index = -1;
	Callable::CallError ce;
};

// A side can take the source's elements unchanged when it admits every value the source admits.
bool _side_compatible(const ContainerTypeValidate &p_this, const ContainerTypeValidate &p_source) {
	return p_this == p_source || p_this.type == Variant::NIL || (p_this.type == Variant::OBJECT && p_source.type == Variant::OBJECT && p_this.can_reference(p_source));
}

// Objects are taken as they are: nil passes, other builtin types fail, objects pass the class test.
AssignSideOutcome _check_objects(const ContainerTypeValidate &p_this, const LocalVector<const Variant *> &p_elements) {
	AssignSideOutcome outcome;
	for (uint32_t i = 0; i < p_elements.size(); i++) {
		const Variant &element = *p_elements[i];
		if (element.get_type() == Variant::NIL) {
			continue;
		}
		if (element.get_type() != Variant::OBJECT || !p_this.validate_object(element, "assign")) {
			outcome.result = AssignSideOutcome::UNABLE_TO_CONVERT;
			outcome.index = (int)i;
			return outcome;
		}
	}
	return outcome;
}

// Fills r_out with the side's elements, converted to this side's type where needed.
AssignSideOutcome _convert_side(const ContainerTypeValidate &p_this, const ContainerTypeValidate &p_source, const LocalVector<const Variant *> &p_elements, Variant *r_out) {
	AssignSideOutcome outcome;
	const uint32_t n = p_elements.size();
	bool convert_all = false;

	if (_side_compatible(p_this, p_source)) {
		// Taken as they are.
	} else if (p_source.type == Variant::OBJECT) {
		if (p_this.type != Variant::OBJECT || !p_source.can_reference(p_this)) {
			outcome.result = AssignSideOutcome::CANNOT_ASSIGN;
			return outcome;
		}
		outcome = _check_objects(p_this, p_elements);
		if (outcome.result != AssignSideOutcome::OK) {
			return outcome;
		}
	} else if (p_source.type == Variant::NIL) {
		if (p_this.type == Variant::OBJECT) {
			outcome = _check_objects(p_this, p_elements);
			if (outcome.result != AssignSideOutcome::OK) {
				return outcome;
			}
		} else {
			for (uint32_t i = 0; i < n; i++) {
				const Variant &element = *p_elements[i];
				if (element.get_type() == p_this.type) {
					r_out[i] = element;
					continue;
				}
				if (!Variant::can_convert_strict(element.get_type(), p_this.type)) {
					outcome.result = AssignSideOutcome::UNABLE_TO_CONVERT;
					outcome.index = (int)i;
					return outcome;
				}
				const Variant *args[1] = { &element };
				Variant::construct(p_this.type, r_out[i], args, 1, outcome.ce);
				if (outcome.ce.error != Callable::CallError::CALL_OK) {
					outcome.result = AssignSideOutcome::CONSTRUCT_FAILED;
					outcome.index = (int)i;
					return outcome;
				}
			}
			return outcome;
		}
	} else {
		if (p_this.type == Variant::OBJECT) {
			outcome.result = AssignSideOutcome::CANNOT_ASSIGN;
			return outcome;
		}
		if (!Variant::can_convert_strict(p_source.type, p_this.type)) {
			outcome.result = AssignSideOutcome::CANNOT_ASSIGN_STRICT;
			return outcome;
		}
		convert_all = true;
	}

	for (uint32_t i = 0; i < n; i++) {
		const Variant &element = *p_elements[i];
		if (!convert_all) {
			r_out[i] = element;
			continue;
		}
		const Variant *args[1] = { &element };
		Variant::construct(p_this.type, r_out[i], args, 1, outcome.ce);
		if (outcome.ce.error != Callable::CallError::CALL_OK) {
			outcome.result = AssignSideOutcome::CONSTRUCT_FAILED;
			outcome.index = (int)i;
			return outcome;
		}
	}
	return outcome;
}

} // namespace

void Dictionary::assign(const Dictionary &p_dictionary) {
	// The shared read-only dictionaries must never change contents.
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");

	const ContainerTypeValidate &typed_key = _p->typed_key;
	const ContainerTypeValidate &typed_value = _p->typed_value;
	const ContainerTypeValidate &typed_key_source = p_dictionary._p->typed_key;
	const ContainerTypeValidate &typed_value_source = p_dictionary._p->typed_value;

	if (_side_compatible(typed_key, typed_key_source) && _side_compatible(typed_value, typed_value_source)) {
		// Rebuilt in the source's order; nothing at all when both handles share one body.
		_p->variant_map = p_dictionary._p->variant_map;
		return;
	}

	const uint32_t size = p_dictionary._p->variant_map.size();
	LocalVector<const Variant *> source_keys;
	LocalVector<const Variant *> source_values;
	source_keys.reserve(size);
	source_values.reserve(size);
	for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
		source_keys.push_back(&E.key);
		source_values.push_back(&E.value);
	}

	// Everything is converted aside first, so that a refusal halfway leaves the contents intact.
	LocalVector<Variant> keys;
	LocalVector<Variant> values;
	keys.resize(size);
	values.resize(size);

	const AssignSideOutcome key_outcome = _convert_side(typed_key, typed_key_source, source_keys, keys.ptr());
	switch (key_outcome.result) {
		case AssignSideOutcome::OK:
			break;
		case AssignSideOutcome::CANNOT_ASSIGN:
			ERR_FAIL_MSG(vformat("Cannot assign contents of \"Dictionary[%s, %s]\" to \"Dictionary[%s, %s]\".", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type), Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
		case AssignSideOutcome::CANNOT_ASSIGN_STRICT:
			ERR_FAIL_MSG(vformat("Cannot assign contents of \"Dictionary[%s, %s]\" to \"Dictionary[%s, %s].", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type), Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
		case AssignSideOutcome::UNABLE_TO_CONVERT:
			ERR_FAIL_MSG(vformat("Unable to convert key from \"%s\" to \"%s\".", Variant::get_type_name(source_keys[key_outcome.index]->get_type()), Variant::get_type_name(typed_key.type)));
		case AssignSideOutcome::CONSTRUCT_FAILED: {
			const Callable::CallError &ce = key_outcome.ce;
			ERR_FAIL_COND_MSG(ce.error, vformat("Unable to convert key from \"%s\" to \"%s\".", Variant::get_type_name(source_keys[key_outcome.index]->get_type()), Variant::get_type_name(typed_key.type)));
		} break;
	}

	const AssignSideOutcome value_outcome = _convert_side(typed_value, typed_value_source, source_values, values.ptr());
	switch (value_outcome.result) {
		case AssignSideOutcome::OK:
			break;
		case AssignSideOutcome::CANNOT_ASSIGN:
			ERR_FAIL_MSG(vformat("Cannot assign contents of \"Dictionary[%s, %s]\" to \"Dictionary[%s, %s]\".", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type), Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
		case AssignSideOutcome::CANNOT_ASSIGN_STRICT:
			ERR_FAIL_MSG(vformat("Cannot assign contents of \"Dictionary[%s, %s]\" to \"Dictionary[%s, %s].", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type), Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
		case AssignSideOutcome::UNABLE_TO_CONVERT:
			ERR_FAIL_MSG(vformat("Unable to convert value at key \"%s\" from \"%s\" to \"%s\".", keys[value_outcome.index], Variant::get_type_name(source_values[value_outcome.index]->get_type()), Variant::get_type_name(typed_value.type)));
		case AssignSideOutcome::CONSTRUCT_FAILED: {
			const Callable::CallError &ce = value_outcome.ce;
			ERR_FAIL_COND_MSG(ce.error, vformat("Unable to convert value at key \"%s\" from \"%s\" to \"%s\".", keys[value_outcome.index], Variant::get_type_name(source_values[value_outcome.index]->get_type()), Variant::get_type_name(typed_value.type)));
		} break;
	}

	DictionaryVariantMap variant_map;
	variant_map.reserve(size);
	for (uint32_t i = 0; i < size; i++) {
		// Two source keys that became one key: the later value wins, the earlier position stays.
		variant_map.insert(keys[i], values[i]);
	}
	_p->variant_map = variant_map;
}
