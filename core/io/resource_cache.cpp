// ResourceCache: the process-wide registry of live resources by path, and its shutdown report.
#include "core/io/resource.h"

#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"
#include "core/templates/local_vector.h"

HashMap<String, Resource *> ResourceCache::resources;
HashMap<String, HashMap<String, String>> ResourceCache::resource_path_cache;
Mutex ResourceCache::lock;
RWLock ResourceCache::path_cache_lock;

Ref<Resource> ResourceCache::get_ref(const String &p_path) {
	MutexLock mutex_lock(lock);
	Resource **entry = resources.getptr(p_path);
	if (!entry) {
		return Ref<Resource>();
	}
	// init_ref fails only once the count reached zero: the resource is being destroyed on some
	// thread and must not be handed out. Its destructor will then find nothing left to remove.
	Ref<Resource> ref(*entry);
	if (ref.is_null()) {
		(*entry)->path_cache = String();
		resources.erase(p_path);
	}
	return ref;
}

bool ResourceCache::has(const String &p_path) {
	MutexLock mutex_lock(lock);
	Resource **entry = resources.getptr(p_path);
	if (!entry) {
		return false;
	}
	if ((*entry)->get_reference_count() == 0) {
		(*entry)->path_cache = String();
		resources.erase(p_path);
		return false;
	}
	return true;
}

void ResourceCache::get_cached_resources(List<Ref<Resource>> *p_resources) {
	MutexLock mutex_lock(lock);
	LocalVector<String> dying;
	for (KeyValue<String, Resource *> &entry : resources) {
		Ref<Resource> ref(entry.value);
		if (ref.is_valid()) {
			p_resources->push_back(ref);
		} else {
			entry.value->path_cache = String();
			dying.push_back(entry.key);
		}
	}
	// Erasing while walking would break the walk.
	for (const String &path : dying) {
		resources.erase(path);
	}
}

int ResourceCache::get_cached_resource_count() {
	MutexLock mutex_lock(lock);
	return resources.size();
}

void ResourceCache::clear() {
	// Every other thread has stopped by now, so no lock is taken.
	if (!resources.is_empty()) {
		const OS *os = OS::get_singleton();
		if (os && os->is_stdout_verbose()) {
			ERR_PRINT(vformat("%d resources still in use at exit.", resources.size()));
			for (const KeyValue<String, Resource *> &entry : resources) {
				print_line(vformat("Resource still in use: %s (%s)", entry.key, entry.value->get_class()));
			}
		} else {
			ERR_PRINT(vformat("%d resources still in use at exit (run with --verbose for details).", resources.size()));
		}
	}
	// The resources themselves stay as they are, paths included.
	resources.clear();
}
