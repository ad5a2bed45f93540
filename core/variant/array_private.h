// ArrayPrivate: the shared body behind every copy of one Array; known only to the Array sources.
#pragma once

#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"

struct ArrayPrivate {
	// Holders of this body. Never raised from zero, so a body being freed is never revived.
	SafeRefCount refcount;
	// Copy-on-write: may be shared with other bodies (shallow duplicates, assign) until written.
	Vector<Variant> array;
	// Null while writable. Otherwise the scratch value that mutable accessors hand out.
	Variant *read_only = nullptr;
	ContainerTypeValidate typed;

	ArrayPrivate() { refcount.init(); }
	~ArrayPrivate() {
		if (read_only) {
			memdelete(read_only);
		}
	}
};
