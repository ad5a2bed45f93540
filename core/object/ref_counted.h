// RefCounted objects, the Ref smart pointer that holds them, and WeakRef, which names one without holding it.
//
//     Ref<MyResource> res;
//     res.instantiate();            // adopts the count the new object was born with: count 1
//     Ref<MyResource> other = res;  // count 2
//     res.unref();                  // count 1
//     // `other` going out of scope deletes the object.
#pragma once

#include "core/object/object.h"
#include "core/templates/safe_refcount.h"

#include <atomic>

// An object whose lifetime is shared: freed when the release of its last reference is not vetoed
// by its script instance or an instance binding.
class RefCounted : public Object {
	QNCLASS(RefCounted, Object);

	// Born at 1, a count nobody owns until the first holder adopts it with init_ref.
	SafeRefCount refcount;
	// 1 until the first init_ref has absorbed the birth count; 0 afterwards.
	std::atomic<uint32_t> refcount_init = 1;
	// unreference calls currently running on this object.
	SafeNumeric<uint32_t> unref_in_progress;

	void _notify_reference_increment();
	bool _notify_reference_decrement(bool p_may_die);

public:
	// Takes an adopting reference; false when the object is already being released.
	bool init_ref();
	// Takes a reference; false when the count was already 0.
	bool reference();
	// Releases a reference; true when the caller must now delete the object.
	bool unreference();
	// The current count, read without synchronisation: diagnostics only.
	int get_reference_count() const { return (int)refcount.get(); }

	RefCounted();
	~RefCounted() override {}
};

// Holds one reference on a T derived from RefCounted; a null Ref holds none.
template <typename T>
class Ref {
	T *reference = nullptr;

	// Takes p_ptr (adopting it when p_init) and then releases whatever was held before, so that
	// assigning an object that the old one owns cannot free it on the way.
	template <bool p_init>
	void _set(T *p_ptr) {
		if (p_ptr == reference) {
			return;
		}
		T *old = reference;
		reference = nullptr;
		if (p_ptr) {
			const bool taken = p_init ? p_ptr->init_ref() : p_ptr->reference();
			if (taken) {
				reference = p_ptr;
			}
		}
		_release(old);
	}

	static void _release(T *p_ptr) {
		if (p_ptr && p_ptr->unreference()) {
			memdelete(p_ptr);
		}
	}

public:
	_FORCE_INLINE_ bool operator==(const T *p_ptr) const { return reference == p_ptr; }
	_FORCE_INLINE_ bool operator!=(const T *p_ptr) const { return reference != p_ptr; }
	_FORCE_INLINE_ bool operator==(const Ref<T> &p_r) const { return reference == p_r.reference; }
	_FORCE_INLINE_ bool operator!=(const Ref<T> &p_r) const { return reference != p_r.reference; }
	// Address order, for sorted containers.
	_FORCE_INLINE_ bool operator<(const Ref<T> &p_r) const { return reference < p_r.reference; }

	_FORCE_INLINE_ T *operator*() const { return reference; }
	_FORCE_INLINE_ T *operator->() const { return reference; }
	_FORCE_INLINE_ T *ptr() const { return reference; }

	_FORCE_INLINE_ bool is_valid() const { return reference != nullptr; }
	_FORCE_INLINE_ bool is_null() const { return reference == nullptr; }

	void operator=(const Ref &p_from) { _set<false>(p_from.reference); }
	void operator=(Ref &&p_from) {
		if (this == &p_from) {
			return;
		}
		T *old = reference;
		reference = p_from.reference;
		p_from.reference = nullptr;
		_release(old);
	}
	template <typename T_Other>
	void operator=(const Ref<T_Other> &p_from) {
		_set<false>(dynamic_cast<T *>(p_from.ptr()));
	}
	void operator=(T *p_ptr) { _set<true>(p_ptr); }
	// A value holding an object of another class gives null.
	void operator=(const Variant &p_variant) { _set<false>(dynamic_cast<T *>(p_variant.get_validated_object())); }

	// The value takes a reference of its own.
	operator Variant() const { return Variant(reference); }

	// Releases the held reference, deleting the object if it was the last.
	void unref() {
		T *old = reference;
		reference = nullptr;
		_release(old);
	}

	// Creates a new T and holds it.
	template <typename... VarArgs>
	void instantiate(VarArgs... p_params) {
		_set<true>(memnew(T(p_params...)));
	}

	Ref(const Ref &p_from) { _set<false>(p_from.reference); }
	Ref(Ref &&p_from) {
		reference = p_from.reference;
		p_from.reference = nullptr;
	}
	template <typename T_Other>
	Ref(const Ref<T_Other> &p_from) {
		_set<false>(dynamic_cast<T *>(p_from.ptr()));
	}
	Ref(T *p_ptr) { _set<true>(p_ptr); }
	Ref(const Variant &p_variant) { _set<false>(dynamic_cast<T *>(p_variant.get_validated_object())); }

	Ref() {}
	~Ref() { unref(); }
};

// Names an object by its ID without keeping it alive.
class WeakRef : public RefCounted {
	QNCLASS(WeakRef, RefCounted);

	ObjectID ref;

public:
	// Stores the object's ID, or the null ID for null.
	void set_obj(Object *p_object);
	void set_ref(const Ref<RefCounted> &p_ref);
	// The object if it still exists: nil once it is gone, even if its slot now holds another
	// object; for a reference-counted object, a value that holds a reference of its own.
	Variant get_ref() const;

	WeakRef() {}
};
