// ContainerTypeValidate: the element constraint of typed arrays and dictionaries, and the test every stored value passes.
#include "core/variant/container_type_validate.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/script.h"
#include "core/string/vformat.h"
#include "core/variant/variant_less.h"

// The script attached to the object, or null.
static ContainerScriptRef _get_object_script(const Object *p_object) {
	return ContainerScriptRef(Ref<Script>(p_object->get_script()));
}

// A script satisfies the constraint when it is the constraint's script or inherits from it.
static bool _script_inherits(const ContainerScriptRef &p_script, const ContainerScriptRef &p_base) {
	if (p_script == p_base) {
		return true;
	}
	const Ref<Script> script = p_script;
	const Ref<Script> base = p_base;
	return script.is_valid() && base.is_valid() && script->inherits_script(base);
}

ContainerScriptRef container_script_from_variant(const Variant &p_script) {
	// Anything that is not a script gives no script constraint.
	return ContainerScriptRef(Ref<Script>(p_script));
}

bool ContainerTypeValidate::_internal_validate(Variant &r_variant, const char *p_operation) const {
	if (type == Variant::NIL) {
		return true;
	}
	const Variant::Type value_type = r_variant.get_type();
	if (value_type == type) {
		if (type != Variant::OBJECT) {
			return true;
		}
		return _internal_validate_object(r_variant, p_operation);
	}
	if (value_type == Variant::NIL && type == Variant::OBJECT) {
		// A null entry in an object container.
		return true;
	}
	if (Variant::can_convert_strict(value_type, type)) {
		Variant converted;
		const Variant *args[1] = { &r_variant };
		Callable::CallError ce;
		Variant::construct(type, converted, args, 1, ce);
		if (ce.error == Callable::CallError::CALL_OK) {
			r_variant = converted;
			return true;
		}
	}
	ERR_FAIL_V_MSG(false, vformat("Attempted to %s a variable of type '%s' into a %s of type '%s'.", p_operation, Variant::get_type_name(value_type), where, Variant::get_type_name(type)));
}

bool ContainerTypeValidate::_internal_validate_object(const Variant &p_variant, const char *p_operation) const {
	const ObjectID id = p_variant;
	if (id.is_null()) {
		return true;
	}
	const Object *object = ObjectDB::get_instance(id);
	if (object == nullptr) {
		ERR_FAIL_V_MSG(false, vformat("Attempted to %s an invalid (previously freed?) object instance into a '%s'.", p_operation, where));
	}
	if (class_name == StringName()) {
		return true;
	}
	const StringName &object_class = object->get_class_name();
	if (object_class != class_name && !ClassDB::is_parent_class(object_class, class_name)) {
		ERR_FAIL_V_MSG(false, vformat("Attempted to %s an object of type '%s' into a %s, which does not inherit from '%s'.", p_operation, String(object_class), where, String(class_name)));
	}
	if (script.is_null()) {
		return true;
	}
	const ContainerScriptRef object_script = _get_object_script(object);
	if (object_script.is_null() || !_script_inherits(object_script, script)) {
		ERR_FAIL_V_MSG(false, vformat("Attempted to %s an object into a %s, that does not inherit from '%s'.", p_operation, where, String(script->get_class_name())));
	}
	return true;
}

bool ContainerTypeValidate::can_reference(const ContainerTypeValidate &p_other) const {
	if (type != p_other.type) {
		return false;
	}
	if (type != Variant::OBJECT) {
		return true;
	}
	if (class_name == StringName()) {
		return true;
	}
	if (p_other.class_name == StringName()) {
		return false;
	}
	if (class_name != p_other.class_name && !ClassDB::is_parent_class(p_other.class_name, class_name)) {
		return false;
	}
	if (script.is_null()) {
		return true;
	}
	if (p_other.script.is_null()) {
		return false;
	}
	if (script != p_other.script && !_script_inherits(p_other.script, script)) {
		return false;
	}
	return true;
}
