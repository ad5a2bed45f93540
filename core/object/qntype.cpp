// The pool that releases every lazily created class descriptor at shutdown.
#include "core/object/qntype.h"

#include "core/os/mutex.h"
#include "core/templates/local_vector.h"

namespace {

BinaryMutex pool_mutex;
// Holders, not descriptors: clean-up must also reset the class's static slot.
LocalVector<QNType **> pool;

} // namespace

void QNType::autorelease_pool_add(QNType **p_holder) {
	MutexLock lock(pool_mutex);
	pool.push_back(p_holder);
}

void QNType::autorelease_pool_cleanup() {
	MutexLock lock(pool_mutex);
	for (QNType **holder : pool) {
		if (*holder == nullptr) {
			WARN_PRINT("QNType in autorelease pool was cleaned up before being auto-released. Ignoring.");
			continue;
		}
		memdelete(*holder);
		*holder = nullptr;
	}
	pool.clear();
}
