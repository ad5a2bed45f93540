// Callable and Signal: values that name a method or a signal, by object id or through a custom callable.
#pragma once

#include "core/object/object_id.h"
#include "core/string/string_name.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"

class Object;
class Variant;
class CallableCustom;

// A standard callable is a method name and the id of the object that owns it; it holds no pointer,
// so a callable that outlives its object is harmless. A custom callable points to a reference-counted
// CallableCustom that performs the call itself. Two words either way:
//
//     Callable c(node->get_instance_id(), "queue_free");
//     c.is_standard();                    // true
//     Callable b(memnew(MyCustom));       // adopts the new custom object (count 1)
//     Callable b2 = b;                    // shares it (count 2)
class Callable {
	alignas(8) StringName method;
	union {
		uint64_t object = 0;
		CallableCustom *custom;
	};

public:
	// Outcome of a dynamic call; the kinds are stable numbers that reach scripts and extensions.
	struct CallError {
		// Fixed 32-bit: the kind crosses the extension interface as a plain integer.
		enum Error : int32_t {
			CALL_OK,
			CALL_ERROR_INVALID_METHOD,
			CALL_ERROR_INVALID_ARGUMENT, // expected holds the expected Variant::Type.
			CALL_ERROR_TOO_MANY_ARGUMENTS, // expected holds the expected argument count.
			CALL_ERROR_TOO_FEW_ARGUMENTS, // expected holds the expected argument count.
			CALL_ERROR_INSTANCE_IS_NULL,
			CALL_ERROR_METHOD_NOT_CONST,
		};
		Error error = Error::CALL_OK;
		int argument = 0;
		int expected = 0;
	};

	_FORCE_INLINE_ bool is_null() const { return method == StringName() && object == 0; }
	_FORCE_INLINE_ bool is_custom() const { return method == StringName() && custom != nullptr; }
	_FORCE_INLINE_ bool is_standard() const { return !is_custom(); }

	// The live object the callable targets, or null (none, or freed).
	Object *get_object() const;
	ObjectID get_object_id() const;
	StringName get_method() const;
	// The custom object, or null (with no report yet) for a standard callable.
	CallableCustom *get_custom() const;

	int get_bound_arguments_count() const;
	int get_unbound_arguments_count() const;
	// Fills r_arguments with the values bound by wrappers; a standard callable binds none.
	void get_bound_arguments_ref(Vector<Variant> &r_arguments) const;

	// Calls the target with the argument pointers. Never prints: a failure only fills r_call_error
	// (CALL_ERROR_INSTANCE_IS_NULL for a null callable or a dead object) and leaves r_return_value nil.
	void callp(const Variant **p_arguments, int p_argcount, Variant &r_return_value, CallError &r_call_error) const;

	uint32_t hash() const;
	// "Class::method", "null::method" once the object is gone, "null::null" for a null callable.
	operator String() const;

	bool operator==(const Callable &p_callable) const;
	bool operator!=(const Callable &p_callable) const { return !(*this == p_callable); }
	bool operator<(const Callable &p_callable) const;

	void operator=(const Callable &p_callable);

	Callable() {}
	Callable(ObjectID p_object, const StringName &p_method);
	// Adopts a custom object fresh from memnew; adopting one twice leaves this callable null.
	Callable(CallableCustom *p_custom);
	Callable(const Callable &p_callable);
	~Callable();
};

// A callable as the "less than" of sorting and binary search: func(a, b), its result taken as bool.
// A failing call is reported and counts as false.
struct CallableComparator {
	const Callable &func;

	bool operator()(const Variant &p_l, const Variant &p_r) const;
};

// Base of callables that carry their own call logic (bound arguments, script functions, ...).
// Created with memnew (count 1) and adopted by exactly one Callable; shared by copying that Callable.
class CallableCustom {
	friend class Callable;
	SafeRefCount ref_count;
	bool referenced = false;

public:
	typedef bool (*CompareEqualFunc)(const CallableCustom *p_a, const CallableCustom *p_b);
	typedef bool (*CompareLessFunc)(const CallableCustom *p_a, const CallableCustom *p_b);

	virtual uint32_t hash() const = 0;
	virtual String get_as_text() const = 0;
	virtual CompareEqualFunc get_compare_equal_func() const = 0;
	virtual CompareLessFunc get_compare_less_func() const = 0;
	virtual StringName get_method() const;
	virtual ObjectID get_object() const = 0;
	virtual void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const = 0;
	virtual int get_bound_arguments_count() const;
	virtual void get_bound_arguments(Vector<Variant> &r_arguments) const;
	virtual int get_unbound_arguments_count() const;

	CallableCustom();
	virtual ~CallableCustom() {}

	QN_NON_COPYABLE(CallableCustom)
};

// Names one signal of one object by id; the object's own signal machinery does all the work.
class Signal {
	alignas(8) StringName name;
	ObjectID object;

public:
	_FORCE_INLINE_ bool is_null() const { return object.is_null() && name == StringName(); }
	_FORCE_INLINE_ ObjectID get_object_id() const { return object; }
	_FORCE_INLINE_ const StringName &get_name() const { return name; }
	// The live object that owns the signal, or null.
	Object *get_object() const;
	// "Class::[signal]name", or "null::[signal]name" once the object is gone.
	operator String() const;

	bool operator==(const Signal &p_signal) const { return object == p_signal.object && name == p_signal.name; }
	bool operator!=(const Signal &p_signal) const { return !(*this == p_signal); }
	// By object id, then by the identity of the interned name (stable within a run, not alphabetical).
	bool operator<(const Signal &p_signal) const {
		if (object == p_signal.object) {
			return name < p_signal.name;
		}
		return (uint64_t)object < (uint64_t)p_signal.object;
	}

	Signal() {}
	Signal(ObjectID p_object, const StringName &p_name) :
			name(p_name), object(p_object) {}
};
