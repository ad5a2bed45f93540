// Callable and Signal: values that name a method or a signal, by object id or through a custom callable.
#pragma once

#include "core/error/error_list.h"
#include "core/object/object_id.h"
#include "core/string/string_name.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"

class Array;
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
//
// Calls pass their arguments as an array of pointers with a count and never print: a failure is
// only recorded in the CallError, and the caller decides whether to report it.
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
	// Custom: the custom object's answer. Standard: the object is alive and has the method.
	bool is_valid() const;

	// Calls the target; a null callable, an invalid custom one or a dead object give
	// CALL_ERROR_INSTANCE_IS_NULL and a nil return value.
	void callp(const Variant **p_arguments, int p_argcount, Variant &r_return_value, CallError &r_call_error) const;
	// Calls with the array's elements; the result, or nil when the call failed.
	Variant callv(const Array &p_arguments) const;
	// Queues the call, with copies of the arguments, on the calling thread's message queue.
	void call_deferredp(const Variant **p_arguments, int p_argcount) const;
	// A remote call to p_peer_id through the target node's "rpc_id".
	Error rpcp(int p_peer_id, const Variant **p_arguments, int p_argcount, CallError &r_call_error) const;

	// A callable that appends these values after the arguments of each call.
	Callable bindp(const Variant **p_arguments, int p_argcount) const;
	// As bindp with the array's elements; an empty array gives a copy of this callable.
	Callable bindv(const Array &p_arguments) const;
	// A callable that drops the last p_argcount arguments of each call; p_argcount must be 1 or more.
	Callable unbind(int p_argcount) const;

	// The live object the callable targets, or null (none, or freed).
	Object *get_object() const;
	ObjectID get_object_id() const;
	StringName get_method() const;
	// The custom object; reported and null on a callable that is not custom.
	CallableCustom *get_custom() const;
	// The number of arguments the target takes; *r_is_valid (when given) tells whether it is known.
	int get_argument_count(bool *r_is_valid = nullptr) const;

	int get_bound_arguments_count() const;
	int get_unbound_arguments_count() const;
	// Fills r_arguments with the values bound by wrappers; a standard callable binds none.
	void get_bound_arguments_ref(Vector<Variant> &r_arguments) const;
	Array get_bound_arguments() const;
	// The callable that stands for this one in signal connections: the innermost target of bound
	// and unbound wrappers, otherwise this callable itself.
	const Callable *get_base_comparator() const;

	uint32_t hash() const;
	// "Class::method", "null::method" once the object is gone, "null::null" for a null callable.
	operator String() const;

	bool operator==(const Callable &p_callable) const;
	bool operator!=(const Callable &p_callable) const { return !(*this == p_callable); }
	bool operator<(const Callable &p_callable) const;

	void operator=(const Callable &p_callable);

	// A standard callable for an object, a custom one calling a builtin method of any other value.
	static Callable create(const Variant &p_variant, const StringName &p_method);

	Callable() {}
	// Checks the method, then the object; either missing leaves the callable null.
	Callable(const Object *p_object, const StringName &p_method);
	// The ID is stored unchecked: it need not name a live object.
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
	// Whether ObjectDB holds a live object under get_object().
	virtual bool is_valid() const;
	// Reports and returns the empty name: only subclasses that call a named method answer.
	virtual StringName get_method() const;
	virtual ObjectID get_object() const = 0;
	virtual void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const = 0;
	// Remote calls are unsupported unless a subclass says otherwise: CALL_ERROR_INVALID_METHOD.
	virtual Error rpc(int p_peer_id, const Variant **p_arguments, int p_argcount, Callable::CallError &r_call_error) const;
	// The callable that compares for this one in signal connections, or null for itself.
	virtual const Callable *get_base_comparator() const;
	// Unknown by default: r_is_valid false.
	virtual int get_argument_count(bool &r_is_valid) const;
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

	// The operations below forward to the object's own signal machinery. Once the object is gone,
	// emit gives ERR_INVALID_DATA and get_connections an empty array, silently; the others report.
	Error emit(const Variant **p_arguments, int p_argcount) const;
	Error connect(const Callable &p_callable, uint32_t p_flags = 0);
	void disconnect(const Callable &p_callable);
	bool is_connected(const Callable &p_callable) const;
	bool has_connections() const;
	// One Dictionary per connection, with the keys "signal", "callable" and "flags".
	Array get_connections() const;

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
	// A null object is reported and leaves the signal default; the name is not checked.
	Signal(const Object *p_object, const StringName &p_name);
	Signal(ObjectID p_object, const StringName &p_name) :
			name(p_name), object(p_object) {}
};
