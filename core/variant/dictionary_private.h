// DictionaryPrivate: the shared body behind every copy of one Dictionary; known only to the Dictionary sources.
#pragma once

#include "core/templates/hash_map.h"
#include "core/templates/safe_refcount.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"

typedef HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator> DictionaryVariantMap;

struct DictionaryPrivate {
	// Holders of this body. Never raised from zero, so a body being freed is never revived.
	SafeRefCount refcount;
	// Null while writable. Otherwise the scratch value that the writable accessors hand out.
	Variant *read_only = nullptr;
	DictionaryVariantMap variant_map;
	ContainerTypeValidate typed_key;
	ContainerTypeValidate typed_value;
	// Made on the first key the key type refuses: what the subscripts hand out for such a key.
	Variant *fallback_value = nullptr;

	DictionaryPrivate() { refcount.init(); }
	~DictionaryPrivate() {
		if (read_only) {
			memdelete(read_only);
		}
		if (fallback_value) {
			memdelete(fallback_value);
		}
	}
};
