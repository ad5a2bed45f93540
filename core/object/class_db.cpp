// ClassDB: the registry lock, class records, inheritance queries, instantiation and clean-up.
#include "core/object/class_db.h"

#include "core/config/engine.h"
#include "core/os/os.h"
#include "core/string/vformat.h"
#include "core/templates/sort_array.h"

#include <cstdio>

HashMap<StringName, ClassDB::ClassInfo> ClassDB::classes;
ClassDB::APIType ClassDB::current_api = ClassDB::API_CORE;
HashMap<StringName, StringName> ClassDB::compat_classes;
HashMap<StringName, StringName> ClassDB::resource_base_extensions;
HashMap<StringName, HashMap<StringName, Variant>> ClassDB::default_values;
HashSet<StringName> ClassDB::default_values_cached;
LocalVector<QNType **> ClassDB::qntype_autorelease_pool;
Array ClassDB::default_array_arg = Array::create_read_only();
std::atomic<uint32_t> ClassDB::registration_epoch = 1;

std::shared_timed_mutex ClassDB::Locker::lock;
thread_local ClassDB::Locker::State ClassDB::Locker::thread_state = ClassDB::Locker::UNLOCKED;

namespace {

// Defined after the registry, so destroyed before it: a process that never ran the clean-up still
// frees its binds and descriptors instead of dropping them with the maps.
struct ExitCleanup {
	~ExitCleanup() {
		if (!ClassDB::classes.is_empty() || !ClassDB::qntype_autorelease_pool.is_empty()) {
			ClassDB::cleanup();
		}
	}
} exit_cleanup;

// Before the engine exists nothing runs as the editor.
bool is_editor_hint() {
	return Engine::get_singleton() && Engine::get_singleton()->is_editor_hint();
}

bool is_editor_api(ClassDB::APIType p_api) {
	return p_api == ClassDB::API_EDITOR || p_api == ClassDB::API_EDITOR_EXTENSION;
}

// Exposure is not required of an extension class registered unexposed through an older entry point.
bool exposure_ok(const ClassDB::ClassInfo *p_info, bool p_require_exposed) {
	return !p_require_exposed || p_info->exposed || (p_info->qnextension && p_info->qnextension->old_api_unexposed);
}

} // namespace

// --- The lock ---

ClassDB::Locker::Lock::Lock(State p_state) {
	if (p_state == READ) {
		if (thread_state == UNLOCKED) {
			lock.lock_shared();
			thread_state = READ;
			state = READ;
		}
	} else if (p_state == WRITE) {
		if (thread_state == UNLOCKED) {
			lock.lock();
			thread_state = WRITE;
			state = WRITE;
		} else if (thread_state == READ) {
			// Upgrading would deadlock against any other reader doing the same.
			CRASH_NOW_MSG("Lock can't be upgraded from read to write.");
		}
	}
}

ClassDB::Locker::Lock::~Lock() {
	if (state == WRITE) {
		lock.unlock();
		thread_state = UNLOCKED;
	} else if (state == READ) {
		lock.unlock_shared();
		thread_state = UNLOCKED;
	}
}

// --- Registration and lookup ---

void ClassDB::_add_class(const QNType &p_type, const QNType *p_parent) {
	Locker::Lock lock(Locker::WRITE);

	const StringName &name = p_type.get_name();
	ERR_FAIL_COND_MSG(classes.has(name), vformat("Class '%s' already exists.", String(name)));

	ClassInfo &ti = classes[name];
	ti.name = name;
	ti.qntype = &p_type;
	ti.inherits = p_parent ? p_parent->get_name() : StringName();
	ti.api = current_api;

	if (!ti.inherits.is_empty()) {
		// The record stays, without a parent: the class answers only for itself.
		ERR_FAIL_COND(!classes.has(ti.inherits));
		ti.inherits_ptr = &classes[ti.inherits];
	} else {
		ti.inherits_ptr = nullptr;
	}
}

bool ClassDB::class_exists(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	return classes.has(p_class);
}

const QNType *ClassDB::get_qntype(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *type = classes.getptr(p_class);
	ERR_FAIL_NULL_V(type, nullptr);
	return type->qntype;
}

ClassDB::APIType ClassDB::get_api_type(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	ERR_FAIL_NULL_V_MSG(ti, API_NONE, vformat("Cannot get class '%s'.", String(p_class)));
	return ti->api;
}

bool ClassDB::is_class_exposed(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	ERR_FAIL_NULL_V_MSG(ti, false, vformat("Cannot get class '%s'.", String(p_class)));
	return ti->exposed;
}

bool ClassDB::is_class_reloadable(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	ERR_FAIL_NULL_V_MSG(ti, false, vformat("Cannot get class '%s'.", String(p_class)));
	return ti->reloadable;
}

bool ClassDB::is_class_runtime(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	ERR_FAIL_NULL_V_MSG(ti, false, vformat("Cannot get class '%s'.", String(p_class)));
	return ti->is_runtime;
}

void ClassDB::set_class_enabled(const StringName &p_class, bool p_enable) {
	Locker::Lock lock(Locker::WRITE);
	ERR_FAIL_COND_MSG(!classes.has(p_class), vformat("Request for nonexistent class '%s'.", String(p_class)));
	classes[p_class].disabled = !p_enable;
}

bool ClassDB::is_class_enabled(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	if (!ti || !ti->creation_func) {
		if (const StringName *mapped = compat_classes.getptr(p_class)) {
			ti = classes.getptr(*mapped);
		}
	}
	ERR_FAIL_NULL_V_MSG(ti, false, vformat("Cannot get class '%s'.", String(p_class)));
	return !ti->disabled;
}

// --- Inheritance ---

bool ClassDB::_is_parent_class(const StringName &p_class, const StringName &p_parent) {
	for (ClassInfo *c = classes.getptr(p_class); c; c = c->inherits_ptr) {
		if (c->name == p_parent) {
			return true;
		}
	}
	return false;
}

bool ClassDB::is_parent_class(const StringName &p_class, const StringName &p_parent) {
	Locker::Lock lock(Locker::READ);
	return _is_parent_class(p_class, p_parent);
}

StringName ClassDB::_get_parent_class(const StringName &p_class) {
	ClassInfo *ti = classes.getptr(p_class);
	ERR_FAIL_NULL_V_MSG(ti, StringName(), vformat("Cannot get class '%s'.", String(p_class)));
	return ti->inherits;
}

StringName ClassDB::get_parent_class(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	return _get_parent_class(p_class);
}

StringName ClassDB::get_parent_class_nocheck(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	return ti ? ti->inherits : StringName();
}

void ClassDB::get_inheritance_chain_nocheck(const StringName &p_class, Vector<StringName> &r_result) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *start = classes.getptr(p_class);
	if (!start) {
		return;
	}
	int64_t count = 0;
	for (ClassInfo *c = start; c; c = c->inherits_ptr) {
		count++;
	}
	int64_t index = r_result.size();
	r_result.resize(index + count);
	StringName *out = r_result.ptrw();
	for (ClassInfo *c = start; c; c = c->inherits_ptr) {
		out[index++] = c->name;
	}
}

namespace {

// Sorts the names appended from p_from on, leaving the ones already there in place.
void sort_appended(LocalVector<StringName> &p_list, uint32_t p_from) {
	if (p_list.size() > p_from) {
		SortArray<StringName, StringName::AlphCompare> sorter;
		sorter.sort(p_list.ptr() + p_from, p_list.size() - p_from);
	}
}

} // namespace

void ClassDB::get_class_list(LocalVector<StringName> &p_classes) {
	Locker::Lock lock(Locker::READ);
	const uint32_t from = p_classes.size();
	p_classes.reserve(from + classes.size());
	for (const KeyValue<StringName, ClassInfo> &E : classes) {
		p_classes.push_back(E.key);
	}
	sort_appended(p_classes, from);
}

void ClassDB::get_extensions_class_list(LocalVector<StringName> &p_classes) {
	Locker::Lock lock(Locker::READ);
	const uint32_t from = p_classes.size();
	for (const KeyValue<StringName, ClassInfo> &E : classes) {
		if (E.value.api == API_EXTENSION || E.value.api == API_EDITOR_EXTENSION) {
			p_classes.push_back(E.key);
		}
	}
	sort_appended(p_classes, from);
}

void ClassDB::get_inheriters_from_class(const StringName &p_class, LocalVector<StringName> &p_classes) {
	Locker::Lock lock(Locker::READ);
	for (const KeyValue<StringName, ClassInfo> &E : classes) {
		if (E.key != p_class && _is_parent_class(E.key, p_class)) {
			p_classes.push_back(E.key);
		}
	}
}

void ClassDB::get_direct_inheriters_from_class(const StringName &p_class, List<StringName> *p_classes) {
	Locker::Lock lock(Locker::READ);
	for (const KeyValue<StringName, ClassInfo> &E : classes) {
		if (E.value.inherits == p_class) {
			p_classes->push_back(E.key);
		}
	}
}

// --- Compatibility names ---

void ClassDB::add_compatibility_class(const StringName &p_class, const StringName &p_fallback) {
	Locker::Lock lock(Locker::WRITE);
	compat_classes[p_class] = p_fallback;
}

StringName ClassDB::get_compatibility_class(const StringName &p_class) {
	const StringName *mapped = compat_classes.getptr(p_class);
	return mapped ? *mapped : StringName();
}

StringName ClassDB::get_compatibility_remapped_class(const StringName &p_class) {
	if (classes.has(p_class)) {
		return p_class;
	}
	const StringName *mapped = compat_classes.getptr(p_class);
	return mapped ? *mapped : p_class;
}

// --- Instantiation ---

bool ClassDB::_can_instantiate(ClassInfo *p_class_info, bool p_require_exposed) {
	if (!p_class_info) {
		return false;
	}
	if (!exposure_ok(p_class_info, p_require_exposed)) {
		return false;
	}
	if (p_class_info->disabled) {
		return false;
	}
	if (!p_class_info->qnextension || !p_class_info->creation_func) {
		return p_class_info->creation_func != nullptr;
	}
	return p_class_info->qnextension->create_instance || p_class_info->qnextension->create_instance_v1;
}

Object *ClassDB::_instantiate_internal(const StringName &p_class, bool p_no_placeholder, bool p_notify_postinitialize, bool p_require_exposed) {
	ClassInfo *ti;
	{
		Locker::Lock lock(Locker::READ);
		ti = classes.getptr(p_class);
		if (!_can_instantiate(ti, p_require_exposed)) {
			if (const StringName *mapped = compat_classes.getptr(p_class)) {
				ti = classes.getptr(*mapped);
			}
		}
		ERR_FAIL_NULL_V_MSG(ti, nullptr, vformat("Cannot get class '%s'.", String(p_class)));
		ERR_FAIL_COND_V_MSG(ti->disabled, nullptr, vformat("Class '%s' is disabled.", String(p_class)));
		if (!exposure_ok(ti, p_require_exposed)) {
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"!ti->exposed\" is true. Returning: nullptr", vformat("Class '%s' isn't exposed.", String(p_class)));
			return nullptr;
		}
		ERR_FAIL_NULL_V_MSG(ti->creation_func, nullptr, vformat("Class '%s' or its base class cannot be instantiated.", String(p_class)));
	}
	// Unlocked from here on: creation code may register and query classes freely. Records are
	// never removed while the engine runs, so ti stays valid.

	if (is_editor_api(ti->api) && !is_editor_hint()) {
		ERR_PRINT(vformat("Class '%s' can only be instantiated by editor.", String(p_class)));
		return nullptr;
	}

	if (!p_no_placeholder && ti->is_runtime && is_editor_hint()) {
		// provisional: placeholder records (ClassDB::get_placeholder_extension) are not built yet;
		// a qualifying runtime class is created as itself meanwhile.
		if (!ti->qnextension && !(ti->inherits_ptr && ti->inherits_ptr->creation_func)) {
			ERR_PRINT(vformat("Cannot make a placeholder instance of runtime class %s because its parent cannot be constructed.", String(ti->name)));
		}
	}

	if (ti->qnextension) {
		ObjectQNExtension *ext = ti->qnextension;
		if (ext->create_instance) {
			return (Object *)ext->create_instance(ext->class_userdata, p_notify_postinitialize);
		}
		if (ext->create_instance_v1) {
			return (Object *)ext->create_instance_v1(ext->class_userdata);
		}
	}
	return ti->creation_func(p_notify_postinitialize);
}

Object *ClassDB::instantiate(const StringName &p_class) {
	return _instantiate_internal(p_class);
}

Object *ClassDB::instantiate_no_placeholders(const StringName &p_class) {
	return _instantiate_internal(p_class, true);
}

Object *ClassDB::instantiate_without_postinitialization(const StringName &p_class) {
	return _instantiate_internal(p_class, true, false);
}

Object *ClassDB::_instantiate_allow_unexposed(const StringName &p_class) {
	return _instantiate_internal(p_class, false, true, false);
}

// provisional: global script classes join these three queries once the script server exists;
// until then a name without a record is simply unknown.
bool ClassDB::can_instantiate(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	if (!ti) {
		ERR_FAIL_V_MSG(false, vformat("Cannot get class '%s'.", String(p_class)));
	}
	if (is_editor_api(ti->api) && !is_editor_hint()) {
		return false;
	}
	return _can_instantiate(ti);
}

bool ClassDB::is_abstract(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	if (!ti) {
		ERR_FAIL_V_MSG(false, vformat("Cannot get class '%s'.", String(p_class)));
	}
	if (ti->creation_func) {
		return false;
	}
	return !ti->qnextension || (!ti->qnextension->create_instance && !ti->qnextension->create_instance_v1);
}

bool ClassDB::is_virtual(const StringName &p_class) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	if (!ti) {
		ERR_FAIL_V_MSG(false, vformat("Cannot get class '%s'.", String(p_class)));
	}
	if (is_editor_api(ti->api) && !is_editor_hint()) {
		return false;
	}
	return _can_instantiate(ti) && ti->is_virtual;
}

// --- Dependencies, resource extensions and clean-up ---

void ClassDB::add_class_dependency(const StringName &p_class, const StringName &p_dependency) {
	Locker::Lock lock(Locker::WRITE);
	ERR_FAIL_COND_MSG(!classes.has(p_class), vformat("Request for nonexistent class '%s'.", String(p_class)));
	ClassInfo &ti = classes[p_class];
	if (ti.dependency_list.find(p_dependency)) {
		ERR_FAIL();
	}
	ti.dependency_list.push_back(p_dependency);
}

void ClassDB::get_class_dependencies(const StringName &p_class, List<StringName> *r_rependencies) {
	Locker::Lock lock(Locker::READ);
	ClassInfo *ti = classes.getptr(p_class);
	ERR_FAIL_NULL_MSG(ti, vformat("Cannot get class '%s'.", String(p_class)));
	for (const StringName &dependency : ti->dependency_list) {
		r_rependencies->push_back(dependency);
	}
}

void ClassDB::add_resource_base_extension(const StringName &p_extension, const StringName &p_class) {
	if (resource_base_extensions.has(p_extension)) {
		return;
	}
	resource_base_extensions[p_extension] = p_class;
}

void ClassDB::get_resource_base_extensions(List<String> *p_extensions) {
	for (const KeyValue<StringName, StringName> &E : resource_base_extensions) {
		p_extensions->push_back(E.key);
	}
}

bool ClassDB::is_resource_extension(const StringName &p_extension) {
	return resource_base_extensions.has(p_extension);
}

void ClassDB::get_extensions_for_type(const StringName &p_class, List<String> *p_extensions) {
	for (const KeyValue<StringName, StringName> &E : resource_base_extensions) {
		if (is_parent_class(p_class, E.value) || is_parent_class(E.value, p_class)) {
			p_extensions->push_back(E.key);
		}
	}
}

void ClassDB::cleanup_defaults() {
	default_values.clear();
	default_values_cached.clear();
}

void ClassDB::cleanup() {
	for (KeyValue<StringName, ClassInfo> &E : classes) {
		for (KeyValue<StringName, MethodBind *> &F : E.value.method_map) {
			memdelete(F.value);
		}
		for (KeyValue<StringName, LocalVector<MethodBind *>> &F : E.value.method_map_compatibility) {
			for (MethodBind *bind : F.value) {
				memdelete(bind);
			}
		}
	}
	classes.clear();
	resource_base_extensions.clear();
	compat_classes.clear();

	for (QNType **slot : qntype_autorelease_pool) {
		if (*slot == nullptr) {
			WARN_PRINT("QNType in autorelease pool was cleaned up before being auto-released. Ignoring.");
			continue;
		}
		memdelete(*slot);
		*slot = nullptr;
	}
	qntype_autorelease_pool.clear();

	// Every class registers again on its next use.
	registration_epoch.fetch_add(1, std::memory_order_acq_rel);
}
