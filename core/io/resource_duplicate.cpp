// Resource duplication: shallow, deep and per-scene copies that keep the sharing structure of the source.
#include "core/io/resource.h"

#include "core/object/class_db.h"
#include "core/object/script.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

thread_local Resource::RemapTable *Resource::thread_duplicate_remap_cache = nullptr;
thread_local bool Resource::thread_duplicate_remap_cache_needs_deallocation = false;

namespace {

} // namespace

// Clears the thread's session for the span of a constructor, getter or setter, so that a
// duplication they start records into a session of its own, never into the outer table. The
// deallocation flag is put aside too: a container copy inside them that opens and ends its own
// session must not clear the flag of an outer container copy, whose table would then never be freed.
class Resource::SessionSuspend {
	RemapTable *saved_cache;
	bool saved_needs_deallocation;

public:
	SessionSuspend()
	    : saved_cache(thread_duplicate_remap_cache), saved_needs_deallocation(thread_duplicate_remap_cache_needs_deallocation) {
		thread_duplicate_remap_cache = nullptr;
		thread_duplicate_remap_cache_needs_deallocation = false;
	}
	~SessionSuspend() {
		thread_duplicate_remap_cache = saved_cache;
		thread_duplicate_remap_cache_needs_deallocation = saved_needs_deallocation;
	}
	SessionSuspend(const SessionSuspend &) = delete;
	SessionSuspend &operator=(const SessionSuspend &) = delete;
};

Ref<Resource> Resource::duplicate(bool p_deep) const {
	DuplicateParams params;
	params.deep = p_deep;
	params.subres_mode = ::DEEP_DUPLICATE_INTERNAL;
	if (thread_duplicate_remap_cache) {
		// Called from inside another duplication: the copy joins that session's table.
		return _duplicate(params);
	}
	RemapTable remap_cache;
	thread_duplicate_remap_cache = &remap_cache;
	Ref<Resource> copy = _duplicate(params);
	thread_duplicate_remap_cache = nullptr;
	return copy;
}

Ref<Resource> Resource::duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const {
	ERR_FAIL_INDEX_V(p_deep_subresources_mode, RESOURCE_DEEP_DUPLICATE_MAX, Ref<Resource>());
	DuplicateParams params;
	params.deep = true;
	params.subres_mode = p_deep_subresources_mode;
	if (thread_duplicate_remap_cache) {
		return _duplicate(params);
	}
	RemapTable remap_cache;
	thread_duplicate_remap_cache = &remap_cache;
	Ref<Resource> copy = _duplicate(params);
	thread_duplicate_remap_cache = nullptr;
	return copy;
}

Ref<Resource> Resource::_duplicate_deep_bind(DeepDuplicateMode p_mode) const {
	return duplicate_deep(ResourceDeepDuplicateMode(p_mode));
}

Ref<Resource> Resource::duplicate_for_local_scene(Node *p_for_scene, RemapTable &p_remap_cache) {
	if (thread_duplicate_remap_cache && thread_duplicate_remap_cache != &p_remap_cache) {
		ERR_PRINT("Resource::duplicate_for_local_scene() called during an ongoing duplication session. This is an engine bug.");
	}
	RemapTable *saved_cache = thread_duplicate_remap_cache;
	const bool saved_needs_deallocation = thread_duplicate_remap_cache_needs_deallocation;
	thread_duplicate_remap_cache = &p_remap_cache;
	thread_duplicate_remap_cache_needs_deallocation = false;

	DuplicateParams params;
	params.deep = true;
	params.subres_mode = RESOURCE_DEEP_DUPLICATE_MAX;
	params.local_scene = p_for_scene;
	Ref<Resource> copy = _duplicate(params);

	thread_duplicate_remap_cache = saved_cache;
	thread_duplicate_remap_cache_needs_deallocation = saved_needs_deallocation;
	return copy;
}

Ref<Resource> Resource::_duplicate(const DuplicateParams &p_params) const {
	ERR_FAIL_COND_V_MSG(p_params.local_scene && p_params.subres_mode != RESOURCE_DEEP_DUPLICATE_MAX, Ref<Resource>(), "Duplication for local-to-scene can't specify a deep duplicate mode.");

	List<PropertyInfo> properties;
	get_property_list(&properties);
	RemapTable *remap_cache = thread_duplicate_remap_cache;

	Ref<Resource> r;
	{
		SessionSuspend suspend;
		r = dynamic_cast<Resource *>(ClassDB::instantiate(get_class()));
	}
	ERR_FAIL_COND_V(r.is_null(), Ref<Resource>());

	// A copy run outside any session (a subclass calling the base directly) still needs a table
	// for the sharing of its own sub-resources; it lives for this call only.
	RemapTable local_cache;
	if (!remap_cache) {
		remap_cache = &local_cache;
	}
	remap_cache->insert(Ref<Resource>(const_cast<Resource *>(this)), r);

	if (p_params.local_scene) {
		r->local_scene = p_params.local_scene;
	}

	{
		SessionSuspend suspend;
		r->set_script(get_script());
	}

	for (const PropertyInfo &property : properties) {
		if (!(property.usage & PROPERTY_USAGE_STORAGE) || property.name == "script") {
			continue;
		}
		Variant value;
		{
			SessionSuspend suspend;
			value = get(property.name);
		}
		// The copying of the value itself runs in the session, so sub-resources join its table.
		RemapTable *outer = thread_duplicate_remap_cache;
		thread_duplicate_remap_cache = remap_cache;
		const Variant copy = _duplicate_recursive(value, p_params, property.usage);
		thread_duplicate_remap_cache = outer;
		{
			SessionSuspend suspend;
			r->set(property.name, copy);
		}
	}
	return r;
}

Variant Resource::_duplicate_recursive(const Variant &p_value, const DuplicateParams &p_params, uint32_t p_usage) const {
	switch (p_value.get_type()) {
		case Variant::OBJECT: {
			const Ref<Resource> sub = p_value;
			if (sub.is_null()) {
				return p_value;
			}
			bool copy_it;
			if (p_usage & PROPERTY_USAGE_ALWAYS_DUPLICATE) {
				copy_it = true;
			} else if (p_usage & PROPERTY_USAGE_NEVER_DUPLICATE) {
				copy_it = false;
			} else if (p_params.local_scene) {
				copy_it = sub->is_local_to_scene();
			} else {
				switch (p_params.subres_mode) {
					case ::DEEP_DUPLICATE_INTERNAL:
						copy_it = p_params.deep && sub->is_built_in();
						break;
					case ::DEEP_DUPLICATE_ALL:
						copy_it = p_params.deep;
						break;
					default:
						copy_it = false;
						break;
				}
				// A script is code, not data: the mode rules never copy one.
				if (copy_it && dynamic_cast<Script *>(sub.ptr())) {
					copy_it = false;
				}
			}
			if (!copy_it) {
				return p_value;
			}

			RemapTable *remap_cache = thread_duplicate_remap_cache;
			ERR_FAIL_NULL_V(remap_cache, p_value);
			if (const Ref<Resource> *mapped = remap_cache->getptr(sub)) {
				return *mapped;
			}
			const Ref<Resource> copy = p_params.local_scene ? sub->duplicate_for_local_scene(p_params.local_scene, *remap_cache) : sub->_duplicate(p_params);
			remap_cache->insert(sub, copy);
			return copy;
		}
		case Variant::ARRAY: {
			if (!p_params.deep) {
				return p_value;
			}
			const Array source = p_value;
			Array copy;
			if (source.is_typed()) {
				copy.set_typed(source.get_typed_builtin(), source.get_typed_class_name(), source.get_typed_script());
			}
			const int size = source.size();
			copy.resize(size);
			for (int i = 0; i < size; i++) {
				copy[i] = _duplicate_recursive(source[i], p_params, 0);
			}
			return copy;
		}
		case Variant::DICTIONARY: {
			if (!p_params.deep) {
				return p_value;
			}
			const Dictionary source = p_value;
			Dictionary copy;
			if (source.is_typed()) {
				copy.set_typed(source.get_typed_key_builtin(), source.get_typed_key_class_name(), source.get_typed_key_script(),
				               source.get_typed_value_builtin(), source.get_typed_value_class_name(), source.get_typed_value_script());
			}
			const Array keys = source.keys();
			for (int i = 0; i < keys.size(); i++) {
				const Variant &key = keys[i];
				const Variant value = _duplicate_recursive(source[key], p_params, 0);
				copy.set(_duplicate_recursive(key, p_params, 0), value);
			}
			return copy;
		}
		case Variant::PACKED_BYTE_ARRAY:
		case Variant::PACKED_INT32_ARRAY:
		case Variant::PACKED_INT64_ARRAY:
		case Variant::PACKED_FLOAT32_ARRAY:
		case Variant::PACKED_FLOAT64_ARRAY:
		case Variant::PACKED_STRING_ARRAY:
		case Variant::PACKED_VECTOR2_ARRAY:
		case Variant::PACKED_VECTOR3_ARRAY:
		case Variant::PACKED_COLOR_ARRAY:
		case Variant::PACKED_VECTOR4_ARRAY:
			return p_params.deep ? p_value.duplicate() : p_value;
		default:
			return p_value;
	}
}

void Resource::_find_sub_resources(const Variant &p_value, HashSet<Ref<Resource>, RemapHasher> &r_found) {
	switch (p_value.get_type()) {
		case Variant::OBJECT: {
			const Ref<Resource> resource = p_value;
			if (resource.is_valid()) {
				r_found.insert(resource);
			}
		} break;
		case Variant::ARRAY: {
			const Array array = p_value;
			for (int i = 0; i < array.size(); i++) {
				_find_sub_resources(array[i], r_found);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary dictionary = p_value;
			const Array keys = dictionary.keys();
			for (int i = 0; i < keys.size(); i++) {
				_find_sub_resources(keys[i], r_found);
				_find_sub_resources(dictionary[keys[i]], r_found);
			}
		} break;
		default:
			break;
	}
}

void Resource::configure_for_local_scene(Node *p_for_scene, RemapTable &p_remap_cache) {
	List<PropertyInfo> properties;
	get_property_list(&properties);
	reset_local_to_scene();
	local_scene = p_for_scene;

	for (const PropertyInfo &property : properties) {
		if (!(property.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		HashSet<Ref<Resource>, RemapHasher> found;
		_find_sub_resources(get(property.name), found);
		for (const Ref<Resource> &sub : found) {
			if (sub->is_local_to_scene() && !p_remap_cache.has(sub)) {
				sub->configure_for_local_scene(p_for_scene, p_remap_cache);
				p_remap_cache[sub] = sub;
			}
		}
	}
}

Ref<Resource> Resource::_duplicate_from_variant(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_depth) const {
	if (p_recursion_depth == 0) {
		return p_deep ? duplicate_deep(p_deep_subresources_mode) : duplicate(false);
	}
	if (thread_duplicate_remap_cache) {
		const Ref<Resource> *mapped = thread_duplicate_remap_cache->getptr(Ref<Resource>(const_cast<Resource *>(this)));
		if (mapped) {
			return *mapped;
		}
	} else {
		// Stays open after this call, so that later resources of the same container copy share
		// their copies; the outermost container copy ends it.
		thread_duplicate_remap_cache = memnew(RemapTable);
		thread_duplicate_remap_cache_needs_deallocation = true;
	}
	DuplicateParams params;
	params.deep = p_deep;
	params.subres_mode = p_deep_subresources_mode;
	return _duplicate(params);
}

void Resource::_teardown_duplicate_from_variant() {
	if (thread_duplicate_remap_cache && thread_duplicate_remap_cache_needs_deallocation) {
		memdelete(thread_duplicate_remap_cache);
		thread_duplicate_remap_cache = nullptr;
		thread_duplicate_remap_cache_needs_deallocation = false;
	}
}
