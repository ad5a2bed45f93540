// Resource: identity by path, display name, scene-unique IDs, the "changed" signal and state copying.
#include "core/io/resource.h"

#include "core/io/resource_loader.h"

#include "core/math/math_funcs.h"
#include "core/math/random_pcg.h"
#include "core/object/script_instance.h"
#include "core/os/os.h"
#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"

Node *(*Resource::_get_local_scene_func)() = nullptr;
void (*Resource::_update_configuration_warning)() = nullptr;

namespace {

// Created on first use on each thread; a seed of 0 means "not seeded yet".
RandomPCG &scene_unique_id_generator() {
	thread_local RandomPCG generator(0, RandomPCG::DEFAULT_INC);
	return generator;
}

} // namespace

Resource::Resource() :
		remapped_list(this) {
	_add_ancestry(RESOURCE);
}

Resource::~Resource() {
	MutexLock lock(ResourceCache::lock);
	if (!path_cache.is_empty()) {
		// Another resource may carry the same path after a load that bypassed the cache: only an
		// entry naming this resource is ours to remove.
		Resource **entry = ResourceCache::resources.getptr(path_cache);
		if (entry && *entry == this) {
			ResourceCache::resources.erase(path_cache);
		}
	}
	if (remapped_list.in_list()) {
		ResourceLoader::remapped_list.remove(&remapped_list);
	}
}

// --- Path and name ---

void Resource::register_custom_data_to_classdb() {
	ClassDB::add_resource_base_extension("res", "Resource");
}

void Resource::set_path(const String &p_path, bool p_take_over) {
	if (path_cache == p_path) {
		return;
	}
	if (p_path.is_empty()) {
		p_take_over = false;
	}

	{
		MutexLock lock(ResourceCache::lock);

		if (!path_cache.is_empty()) {
			// Whichever resource the entry names: this resource is leaving the path.
			ResourceCache::resources.erase(path_cache);
		}
		path_cache = String();

		Ref<Resource> existing = ResourceCache::get_ref(p_path);
		if (existing.is_valid()) {
			if (p_take_over) {
				existing->path_cache = String();
				ResourceCache::resources.erase(p_path);
			} else {
				ERR_FAIL_MSG(vformat("Another resource is loaded from path '%s' (possible cyclic resource inclusion).", p_path));
			}
		}

		path_cache = p_path;
		if (!path_cache.is_empty()) {
			ResourceCache::resources[path_cache] = this;
		}
	}

	_resource_path_changed();
}

void Resource::set_path_cache(const String &p_path) {
	path_cache = p_path;
	const Variant path = p_path;
	const Variant *args[] = { &path };
	Variant ret;
	_call_script_override("_set_path_cache", args, 1, ret);
}

bool Resource::is_built_in() const {
	return path_cache.is_empty() || path_cache.find("::") != -1 || path_cache.begins_with("local://");
}

void Resource::set_name(const String &p_name) {
	name = p_name;
	emit_changed();
}

String Resource::_to_string() {
	return (name.is_empty() ? String() : name + " ") + "(" + path_cache + "):" + RefCounted::_to_string();
}

// --- Scene-unique IDs ---

String Resource::generate_scene_unique_id() {
	RandomPCG &generator = scene_unique_id_generator();
	if (generator.get_seed() == 0) {
		uint32_t hash = HASH_MURMUR3_SEED;
		const OS *os = OS::get_singleton();
		if (os) {
			hash = hash_murmur3_one_32((uint32_t)os->get_ticks_usec(), hash);
			const OS::DateTime date = os->get_datetime(false);
			hash = hash_murmur3_one_32((uint32_t)date.year, hash);
			hash = hash_murmur3_one_32(date.month, hash);
			hash = hash_murmur3_one_32(date.day, hash);
			hash = hash_murmur3_one_32(date.hour, hash);
			hash = hash_murmur3_one_32(date.minute, hash);
			hash = hash_murmur3_one_32(date.second, hash);
		}
		hash = hash_murmur3_one_32(Math::rand(), hash);
		generator.seed(hash);
	}

	uint32_t random_num = generator.rand();
	// 34 symbols: 'z' and '9' never occur.
	static constexpr uint32_t base = 25 + 9;
	char32_t id[6] = {};
	for (int i = 0; i < 5; i++) {
		const uint32_t c = random_num % base;
		id[i] = c < 25 ? char32_t('a' + c) : char32_t('0' + (c - 25));
		random_num /= base;
	}
	return String(id);
}

void Resource::seed_scene_unique_id(uint32_t p_seed) {
	scene_unique_id_generator().seed(p_seed);
}

void Resource::set_scene_unique_id(const String &p_id) {
	bool is_valid = true;
	for (int i = 0; i < p_id.length(); i++) {
		const char32_t c = p_id[i];
		if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
			is_valid = false;
			scene_unique_id = generate_scene_unique_id();
			break;
		}
	}
	ERR_FAIL_COND_MSG(!is_valid, "The scene unique ID must contain only letters, numbers, and underscores.");
	scene_unique_id = p_id;
}

// --- Changed signal ---

void Resource::_emit_changed_now() {
	// Inside a load on a worker thread, the load holds the connections until it completes.
	if (ResourceLoader::is_relaying_changes()) {
		ResourceLoader::resource_changed_emit(this);
		return;
	}
	emit_signalp("changed", nullptr, 0);
}

void Resource::emit_changed() {
	if (emit_changed_state != EMIT_CHANGED_UNBLOCKED) {
		emit_changed_state = EMIT_CHANGED_BLOCKED_PENDING_EMIT;
		return;
	}
	_emit_changed_now();
}

void Resource::_block_emit_changed() {
	if (emit_changed_state == EMIT_CHANGED_UNBLOCKED) {
		emit_changed_state = EMIT_CHANGED_BLOCKED;
	}
}

void Resource::_unblock_emit_changed() {
	const bool pending = emit_changed_state == EMIT_CHANGED_BLOCKED_PENDING_EMIT;
	emit_changed_state = EMIT_CHANGED_UNBLOCKED;
	if (pending) {
		_emit_changed_now();
	}
}

void Resource::connect_changed(const Callable &p_callable, uint32_t p_flags) {
	if (ResourceLoader::is_relaying_changes()) {
		ResourceLoader::resource_changed_connect(this, p_callable, p_flags);
		return;
	}
	// A reference-counted connection is made again so that the object model counts it.
	if (!is_connected("changed", p_callable) || (p_flags & CONNECT_REFERENCE_COUNTED)) {
		connect("changed", p_callable, p_flags);
	}
}

void Resource::disconnect_changed(const Callable &p_callable) {
	if (ResourceLoader::is_relaying_changes()) {
		ResourceLoader::resource_changed_disconnect(this, p_callable);
		return;
	}
	if (is_connected("changed", p_callable)) {
		disconnect("changed", p_callable);
	}
}

// --- Local to scene ---

Node *Resource::get_local_scene() const {
	if (local_scene) {
		return local_scene;
	}
	if (_get_local_scene_func) {
		return _get_local_scene_func();
	}
	return nullptr;
}

void Resource::setup_local_to_scene() {
	emit_signalp("setup_local_to_scene_requested", nullptr, 0);
	Variant ret;
	_call_script_override("_setup_local_to_scene", nullptr, 0, ret);
}

// --- State and file ---

void Resource::reset_state() {
	Variant ret;
	_call_script_override("_reset_state", nullptr, 0, ret);
}

Error Resource::copy_from(const Ref<Resource> &p_resource) {
	ERR_FAIL_COND_V(p_resource.is_null(), ERR_INVALID_PARAMETER);
	if (get_class() != p_resource->get_class()) {
		return ERR_INVALID_PARAMETER;
	}

	_block_emit_changed();
	reset_state();

	List<PropertyInfo> properties;
	p_resource->get_property_list(&properties);
	for (const PropertyInfo &property : properties) {
		if (!(property.usage & PROPERTY_USAGE_STORAGE) || property.name == "resource_path") {
			continue;
		}
		set(property.name, p_resource->get(property.name));
	}

	_unblock_emit_changed();
	return OK;
}

void Resource::reload_from_file() {
	const String path = get_path();
	if (!path.is_resource_file()) {
		return;
	}
	// The loader reports its own failures.
	const Ref<Resource> loaded = ResourceLoader::load(ResourceLoader::path_remap(path), get_class(), ResourceFormatLoader::CACHE_MODE_IGNORE);
	if (loaded.is_valid()) {
		copy_from(loaded);
	}
}

uint32_t Resource::hash_edited_version_for_preview() const {
	uint32_t hash = hash_murmur3_one_32(get_edited_version());

	List<PropertyInfo> properties;
	get_property_list(&properties);
	for (const PropertyInfo &property : properties) {
		if ((property.usage & PROPERTY_USAGE_STORAGE) && property.type == Variant::OBJECT && property.hint == PROPERTY_HINT_RESOURCE_TYPE) {
			const Ref<Resource> resource = get(property.name);
			if (resource.is_valid()) {
				hash = hash_murmur3_one_32(resource->hash_edited_version_for_preview(), hash);
			}
		}
	}
	return hash;
}

RID Resource::get_rid() const {
	Variant ret;
	if (_call_script_override("_get_rid", nullptr, 0, ret)) {
		return ret;
	}
	const ObjectQNExtension *extension = get_extension();
	if (extension && extension->get_rid) {
		return RID::from_uint64(extension->get_rid(get_extension_instance()));
	}
	return RID();
}

void Resource::update_configuration_warning() {
	if (_update_configuration_warning) {
		_update_configuration_warning();
	}
}

void Resource::set_as_translation_remapped(bool p_remapped) {
	if (remapped_list.in_list() == p_remapped) {
		return;
	}
	MutexLock lock(ResourceCache::lock);
	if (p_remapped) {
		ResourceLoader::remapped_list.add(&remapped_list);
	} else {
		ResourceLoader::remapped_list.remove(&remapped_list);
	}
}

// --- Resource ID table ---

void Resource::set_resource_id_for_path(const String &p_referrer_path, const String &p_resource_path, const String &p_id) {
	RWLockWrite write(ResourceCache::path_cache_lock);
	HashMap<String, String> &ids = ResourceCache::resource_path_cache[p_referrer_path];
	if (p_id.is_empty()) {
		ids.erase(p_resource_path);
	} else {
		ids[p_resource_path] = p_id;
	}
}

String Resource::get_id_for_path(const String &p_referrer_path) const {
	RWLockRead read(ResourceCache::path_cache_lock);
	const HashMap<String, String> *ids = ResourceCache::resource_path_cache.getptr(p_referrer_path);
	if (!ids) {
		return String();
	}
	const String *id = ids->getptr(get_path());
	return id ? *id : String();
}

void Resource::set_id_for_path(const String &p_referrer_path, const String &p_id) {
	set_resource_id_for_path(p_referrer_path, get_path(), p_id);
}
