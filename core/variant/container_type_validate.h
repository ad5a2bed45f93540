// ContainerTypeValidate: the element constraint of typed arrays and dictionaries, and the test every stored value passes.
#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/variant.h"

// The script constraint holds the Script as a counted reference of its base class, so that the
// container headers need not see the scripting classes; only Script objects are ever stored.
typedef Ref<RefCounted> ContainerScriptRef;

// The public description of an element type: what get_element_type returns and set_typed takes.
struct ContainerType {
	Variant::Type builtin_type = Variant::NIL;
	StringName class_name;
	ContainerScriptRef script;
};

// A builtin type and, for objects, a class and script that every stored value must match.
// Untyped (NIL) accepts anything. Held by value inside a container's shared body and set once,
// while that container is empty and unshared:
//
//     ContainerTypeValidate v;
//     v.type = Variant::FLOAT;
//     Variant x = 1;
//     v.validate(x, "push_back");   // true; x is now the float 1.0
struct ContainerTypeValidate {
	Variant::Type type = Variant::NIL;
	StringName class_name;
	ContainerScriptRef script;
	// The container kind named in refusal messages; static text, not owned.
	const char *where = "container";

	// Whether p_variant may be stored; converts it in place where the strict conversion allows.
	// A refusal has already printed its message naming p_operation.
	bool validate(Variant &r_variant, const char *p_operation = "use") const {
		// An untyped container admits everything: skip the call on the common path.
		return type == Variant::NIL || _internal_validate(r_variant, p_operation);
	}
	// The object half of validate, for an OBJECT value; never converts.
	bool validate_object(const Variant &p_variant, const char *p_operation = "use") const { return _internal_validate_object(p_variant, p_operation); }
	// Whether every value p_other admits is admitted here, so its contents can be shared unchecked.
	bool can_reference(const ContainerTypeValidate &p_other) const;

	// Type, class name and script identity; `where` takes no part.
	bool operator==(const ContainerTypeValidate &p_other) const {
		return type == p_other.type && class_name == p_other.class_name && script == p_other.script;
	}
	bool operator!=(const ContainerTypeValidate &p_other) const { return !(*this == p_other); }

private:
	// Named apart from the public entry points so that refusals report under these names.
	bool _internal_validate(Variant &r_variant, const char *p_operation) const;
	bool _internal_validate_object(const Variant &p_variant, const char *p_operation) const;
};

// The Script a value holds, or null for any other value.
ContainerScriptRef container_script_from_variant(const Variant &p_script);
