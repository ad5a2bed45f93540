// Mutual exclusion: the engine's recursive Mutex, the plain BinaryMutex and the MutexLock scope.
//
// Usage:
//     Mutex mutex;
//     {
//         MutexLock lock(mutex); // Held until the end of the scope.
//         ...
//     }
//
// Mutex is recursive because engine code often calls back into an object that already holds its
// own lock (a registry notifying listeners that query the registry). BinaryMutex is the cheaper
// plain form, and the only one a ConditionVariable can wait on: waiting must release the mutex
// completely, which a recursively held mutex cannot promise.
#pragma once

#include "core/typedefs.h"

#include <mutex>

template <typename MutexT>
class MutexLock;

template <typename StdMutexT>
class MutexImpl {
	friend class MutexLock<MutexImpl<StdMutexT>>;

	// Mutable so that const methods of an owner can lock it.
	mutable StdMutexT mutex;

public:
	using StdMutexType = StdMutexT;

	// Blocks until the calling thread owns the mutex.
	_ALWAYS_INLINE_ void lock() const { mutex.lock(); }
	// Releases one ownership taken by lock() or a successful try_lock().
	_ALWAYS_INLINE_ void unlock() const { mutex.unlock(); }
	// Takes the mutex if that is possible without blocking; true when taken.
	_ALWAYS_INLINE_ bool try_lock() const { return mutex.try_lock(); }

	MutexImpl() = default;
	QN_NON_COPYABLE(MutexImpl)
};

// The engine mutex: the owning thread may lock it again, and must unlock it as often.
using Mutex = MutexImpl<std::recursive_mutex>;
// A plain mutex: locking it twice from one thread deadlocks.
using BinaryMutex = MutexImpl<std::mutex>;

// Holds any lockable (lock()/unlock()) for its own lifetime, e.g. a SpinLock.
template <typename MutexT>
class MutexLock {
	const MutexT &mutex;
	bool held = true;

public:
	_ALWAYS_INLINE_ explicit MutexLock(const MutexT &p_mutex) :
			mutex(p_mutex) { mutex.lock(); }
	_ALWAYS_INLINE_ ~MutexLock() {
		if (held) {
			mutex.unlock();
		}
	}

	// Lets the lock go for a stretch of work that must run unlocked; temp_relock takes it back.
	_ALWAYS_INLINE_ void temp_unlock() {
		mutex.unlock();
		held = false;
	}
	_ALWAYS_INLINE_ void temp_relock() {
		mutex.lock();
		held = true;
	}

	QN_NON_COPYABLE(MutexLock)
};

// The form for engine mutexes wraps the standard lock object, which a ConditionVariable waits on.
template <typename StdMutexT>
class MutexLock<MutexImpl<StdMutexT>> {
	friend class ConditionVariable;

	std::unique_lock<StdMutexT> lock;

public:
	_ALWAYS_INLINE_ explicit MutexLock(const MutexImpl<StdMutexT> &p_mutex) :
			lock(p_mutex.mutex) {}

	// Lets the lock go for a stretch of work that must run unlocked; temp_relock takes it back.
	_ALWAYS_INLINE_ void temp_unlock() { lock.unlock(); }
	_ALWAYS_INLINE_ void temp_relock() { lock.lock(); }

	QN_NON_COPYABLE(MutexLock)
};
