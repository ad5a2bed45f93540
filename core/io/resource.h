// Resource, the base of every serialisable data object, and ResourceCache, the registry of live resources by path.
//
// A resource with a path is listed in the cache under it, so that a second load of the path can
// hand out the same object:
//
//     Ref<Resource> res;
//     res.instantiate();
//     res->set_path("res://hero.tres");              // registered
//     ResourceCache::get_ref("res://hero.tres");     // the same object
//     other->set_path("res://hero.tres");            // refused: reported, `other` left without a path
//     other->set_path("res://hero.tres", true);      // takes the path over; `res` loses it
//
// Several changes can be folded into one "changed" emission:
//
//     res->_block_emit_changed();
//     ... any number of emit_changed() ...
//     res->_unblock_emit_changed();                  // "changed" once, if anything changed
#pragma once

#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/os/rw_lock.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "core/templates/self_list.h"
#include "core/variant/resource_deep_duplicate_mode.h"
#include "core/variant/type_info.h"

class Node;

class Resource : public RefCounted {
	QNCLASS(Resource, RefCounted);

public:
	// Registering any resource class offers the "res" file extension, always under the base
	// class's name; the class database keeps the first mapping.
	static void register_custom_data_to_classdb();

	// The numbers reach scripts and equal those of ResourceDeepDuplicateMode.
	enum DeepDuplicateMode {
		DEEP_DUPLICATE_NONE = 0,
		DEEP_DUPLICATE_INTERNAL = 1,
		DEEP_DUPLICATE_ALL = 2,
	};

	// The state of the "changed" signal: blocks fold any number of changes into one emission.
	enum EmitChangedState : int32_t {
		EMIT_CHANGED_UNBLOCKED = 0,
		EMIT_CHANGED_BLOCKED = 1,
		EMIT_CHANGED_BLOCKED_PENDING_EMIT = 2,
	};

	// How one duplication copies: `deep` copies containers and applies `subres_mode` to
	// sub-resources; a non-null `local_scene` makes a copy for that scene instance, whose mode is
	// then RESOURCE_DEEP_DUPLICATE_MAX.
	struct DuplicateParams {
		bool deep = false;
		ResourceDeepDuplicateMode subres_mode = RESOURCE_DEEP_DUPLICATE_MAX;
		Node *local_scene = nullptr;
	};

	// Resources are mapped by identity.
	struct RemapHasher {
		static uint32_t hash(const Ref<Resource> &p_resource) { return HashMapHasherDefault::hash((const void *)p_resource.ptr()); }
	};
	// Source resource to its copy; holds both alive for as long as it lives.
	using RemapTable = HashMap<Ref<Resource>, Ref<Resource>, RemapHasher>;

	// Set by the editor; null otherwise.
	static Node *(*_get_local_scene_func)();
	static void (*_update_configuration_warning)();

private:
	friend class ResourceCache;

	String name;
	String path_cache;
	String scene_unique_id;
	uint64_t file_modified_time = 0;
	uint64_t import_modified_time = 0;
	String import_path;
	EmitChangedState emit_changed_state = EMIT_CHANGED_UNBLOCKED;
	bool local_to_scene = false;
	Node *local_scene = nullptr;
	SelfList<Resource> remapped_list;

	// The duplication session of the thread: the table of copies made so far, or null when no
	// duplication runs; the flag tells that _duplicate_from_variant allocated the table.
	static thread_local RemapTable *thread_duplicate_remap_cache;
	static thread_local bool thread_duplicate_remap_cache_needs_deallocation;
	class SessionSuspend;

	// Collects the resources p_value holds directly or inside containers at any depth.
	static void _find_sub_resources(const Variant &p_value, HashSet<Ref<Resource>, RemapHasher> &r_found);
	Ref<Resource> _duplicate_deep_bind(DeepDuplicateMode p_mode) const;

	// Emits "changed" now, or through the load running on this thread.
	void _emit_changed_now();

protected:
	static void _bind_methods();

	// Called after a successful set_path; empty here.
	virtual void _resource_path_changed() {}
	// Called when the resource is configured for a scene instance; empty here.
	virtual void reset_local_to_scene() {}
	// The copying step of every duplication; runs inside a session and records its copy there.
	// Subclasses with internal state override it and call the base.
	virtual Ref<Resource> _duplicate(const DuplicateParams &p_params) const;
	// The copy of one property value under p_params, in the running session; p_usage applies to
	// the value itself only.
	Variant _duplicate_recursive(const Variant &p_value, const DuplicateParams &p_params, uint32_t p_usage) const;

	void _take_over_path(const String &p_path) { set_path(p_path, true); }
	void _set_path(const String &p_path) { set_path(p_path, false); }

	String _to_string() override;

public:
	// The file extension, without dot, proposed for the class.
	virtual String get_default_extension() const { return "res"; }
	virtual bool editor_can_reload_from_file() { return true; }
	// Calls the script-overridable _reset_state and nothing else.
	virtual void reset_state();
	// Copies the stored properties of a resource of the same class, "resource_path" excepted.
	virtual Error copy_from(const Ref<Resource> &p_resource);
	// Loads the resource's file again and copies its properties; silent when that is impossible.
	virtual void reload_from_file();

	// Registers the resource under p_path in the cache; another live resource there refuses the
	// path unless p_take_over, which takes it away from that resource.
	virtual void set_path(const String &p_path, bool p_take_over = false);
	// Sets the path without registering it (loads that bypass the cache).
	virtual void set_path_cache(const String &p_path);
	String get_path() const { return path_cache; }
	// True for no path, a path holding "::" and one beginning with "local://".
	bool is_built_in() const;

	// Always emits "changed", even when the name is the same.
	void set_name(const String &p_name);
	String get_name() const { return name; }

	// Five characters from 'a'..'y' and '0'..'8', from the calling thread's generator.
	static String generate_scene_unique_id();
	// Makes the calling thread's IDs reproducible; 0 seeds again from the clock on the next call.
	static void seed_scene_unique_id(uint32_t p_seed);
	// Letters, digits and '_' only; anything else is reported and replaced by a generated ID.
	void set_scene_unique_id(const String &p_id);
	String get_scene_unique_id() const { return scene_unique_id; }

	void emit_changed();
	// Blocks do not nest: the first unblock ends the batch.
	void _block_emit_changed();
	void _unblock_emit_changed();
	// Connects "changed" once per callable; reference-counted connections are counted each time.
	void connect_changed(const Callable &p_callable, uint32_t p_flags = 0);
	// Nothing happens when the callable is not connected.
	void disconnect_changed(const Callable &p_callable);

	void set_local_to_scene(bool p_enable) { local_to_scene = p_enable; }
	bool is_local_to_scene() const { return local_to_scene; }
	// The scene a local copy belongs to, else the editor's answer, else null.
	Node *get_local_scene() const;
	virtual void setup_local_to_scene();

	// Copies keep the sharing of the source: a sub-resource reached twice is copied once.
	Ref<Resource> duplicate(bool p_deep = false) const;
	Ref<Resource> duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode = ::DEEP_DUPLICATE_INTERNAL) const;
	// The copy for one scene instance: only sub-resources local to scene are copied, through and
	// into the caller's table.
	Ref<Resource> duplicate_for_local_scene(Node *p_for_scene, RemapTable &p_remap_cache);
	// Prepares this resource and its local-to-scene sub-resources for a scene instance in place.
	void configure_for_local_scene(Node *p_for_scene, RemapTable &p_remap_cache);
	// The entry points of deep copies of arrays and dictionaries: the first for each resource met
	// (depth 0 for a resource copied directly), the second when the outermost copy ends.
	Ref<Resource> _duplicate_from_variant(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_depth) const;
	static void _teardown_duplicate_from_variant();

	virtual uint32_t hash_edited_version_for_preview() const;
	virtual void set_file_modified_time(uint64_t p_time) { file_modified_time = p_time; }
	uint64_t get_file_modified_time() const { return file_modified_time; }
	virtual void set_import_modified_time(uint64_t p_time) { import_modified_time = p_time; }
	uint64_t get_import_modified_time() const { return import_modified_time; }
	// Set by the import loader; empty until imports exist.
	void set_import_path(const String &p_path) { import_path = p_path; }
	String get_import_path() const { return import_path; }

	virtual RID get_rid() const;
	void update_configuration_warning();

	// Joins or leaves the loader's list of resources redirected by a translation remap.
	void set_as_translation_remapped(bool p_remapped);
	bool is_translation_remapped() const { return remapped_list.in_list(); }

	// The per-referrer table of scene-unique IDs used by the text scene format. An empty ID erases
	// the entry of p_resource_path under p_referrer_path.
	static void set_resource_id_for_path(const String &p_referrer_path, const String &p_resource_path, const String &p_id);
	// The ID stored for this resource's path under p_referrer_path, or empty; creates nothing.
	String get_id_for_path(const String &p_referrer_path) const;
	void set_id_for_path(const String &p_referrer_path, const String &p_id);

	EmitChangedState get_emit_changed_state() const { return emit_changed_state; }

	Resource();
	~Resource() override;
};

// The process-wide registry of live resources by path. It holds plain pointers, never references:
// an entry goes when its resource dies or loses its path, and a lookup that meets a resource whose
// count already reached zero removes the entry instead of handing the dying resource out.
class ResourceCache {
	friend class Resource;

	// Path to resource, in registration order.
	static HashMap<String, Resource *> resources;
	// Referrer path to (resource path to scene-unique ID).
	static HashMap<String, HashMap<String, String>> resource_path_cache;

public:
	// Recursive: Resource::set_path holds it while calling get_ref.
	static Mutex lock;
	// Guards resource_path_cache only; never held together with `lock`.
	static RWLock path_cache_lock;

	// The live resource registered under p_path, or null.
	static Ref<Resource> get_ref(const String &p_path);
	// Whether a live resource is registered under p_path.
	static bool has(const String &p_path);
	// Appends every live registered resource, in registration order.
	static void get_cached_resources(List<Ref<Resource>> *p_resources);
	// Entries, dying ones included.
	static int get_cached_resource_count();
	// Shutdown: reports what is still registered and forgets it, without locking or freeing.
	static void clear();
};

VARIANT_ENUM_CAST(Resource::DeepDuplicateMode);
