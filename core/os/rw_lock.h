// RWLock: a reader-writer lock, many readers or one writer, with scoped read and write holders.
//
//     RWLock lock;
//     {
//         RWLockRead read(lock);   // shared until the end of the scope
//     }
//     {
//         RWLockWrite write(lock); // exclusive until the end of the scope
//     }
//
// Not recursive: a thread that holds it in either mode must not take it again.
#pragma once

#include "core/typedefs.h"

#include <shared_mutex>

class RWLock {
	// Mutable so that const methods of an owner can read under it.
	mutable std::shared_timed_mutex mutex;

public:
	void read_lock() const { mutex.lock_shared(); }
	void read_unlock() const { mutex.unlock_shared(); }
	// True when taken without blocking.
	bool read_try_lock() const { return mutex.try_lock_shared(); }

	void write_lock() { mutex.lock(); }
	void write_unlock() { mutex.unlock(); }
	bool write_try_lock() { return mutex.try_lock(); }

	RWLock() = default;
	QN_NON_COPYABLE(RWLock)
};

// Holds a read lock for its own lifetime.
class RWLockRead {
	const RWLock &lock;

public:
	explicit RWLockRead(const RWLock &p_lock) :
			lock(p_lock) { lock.read_lock(); }
	~RWLockRead() { lock.read_unlock(); }

	QN_NON_COPYABLE(RWLockRead)
};

// Holds the write lock for its own lifetime.
class RWLockWrite {
	RWLock &lock;

public:
	explicit RWLockWrite(RWLock &p_lock) :
			lock(p_lock) { lock.write_lock(); }
	~RWLockWrite() { lock.write_unlock(); }

	QN_NON_COPYABLE(RWLockWrite)
};
