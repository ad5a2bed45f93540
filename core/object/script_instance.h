// ScriptInstance: the per-object side of an attached script, implemented by each script language.
#pragma once

#include "core/string/string_name.h"
#include "core/string/ustring.h"

class Object;
class ScriptLanguage;

// The owning object asks its instance before its own class for properties, calls and
// notifications, tells it about reference-count changes, and destroys it through the virtual
// destructor when the script is replaced or the object is deleted.
class ScriptInstance {
public:
	virtual Object *get_owner() { return nullptr; }

	virtual void notification(int p_notification, bool p_reversed = false) = 0;
	// r_valid false (when given) means the object's own text form applies.
	virtual String to_string(bool *r_valid) {
		if (r_valid) {
			*r_valid = false;
		}
		return String();
	}

	// The owner's reference count went up.
	virtual void refcount_incremented() {}
	// The owner's reference count went down; false keeps the owner alive.
	virtual bool refcount_decremented() { return true; }

	virtual bool is_placeholder() const { return false; }

	virtual ScriptLanguage *get_language() = 0;
	virtual ~ScriptInstance() {}
};
