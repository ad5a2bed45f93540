// Callable and Signal: sharing of custom callables, calls, derived callables, identity, ordering, hashing, text forms and signal forwarding.
#include "core/variant/callable.h"

#include "core/object/message_queue.h"
#include "core/object/object.h"
#include "core/object/script.h"
#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/callable_bind.h"
#include "core/variant/variant.h"
#include "core/variant/variant_callable.h"

#include <alloca.h>

namespace {

// Fills the call error of a call that found nothing to call.
void set_instance_is_null(Callable::CallError &r_call_error) {
	r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
	r_call_error.argument = 0;
	r_call_error.expected = 0;
}

} // namespace

// --- Callable ---

Callable Callable::create(const Variant &p_variant, const StringName &p_method) {
	ERR_FAIL_COND_V_MSG(p_method == StringName(), Callable(), "Method argument to Callable::create method must be a non-empty string.");

	switch (p_variant.get_type()) {
		case Variant::NIL:
			// Names no object: neither null nor valid, and calling it finds no instance.
			return Callable(ObjectID(), p_method);
		case Variant::OBJECT:
			return Callable(p_variant.operator ObjectID(), p_method);
		default:
			return Callable(memnew(VariantCallable(p_variant, p_method)));
	}
}

Callable::Callable(const Object *p_object, const StringName &p_method) {
	if (unlikely(p_method == StringName())) {
		object = 0;
		ERR_FAIL_MSG("Method argument to Callable constructor must be a non-empty string.");
	}
	if (unlikely(p_object == nullptr)) {
		object = 0;
		ERR_FAIL_MSG("Object argument to Callable constructor must be non-null.");
	}
	object = (uint64_t)p_object->get_instance_id();
	method = p_method;
}

Callable::Callable(ObjectID p_object, const StringName &p_method) {
	if (p_method == StringName()) {
		object = 0;
		ERR_FAIL_MSG("Method argument to Callable constructor must be a non-empty string.");
	}
	object = (uint64_t)p_object;
	method = p_method;
}

Callable::Callable(CallableCustom *p_custom) {
	if (p_custom->referenced) {
		object = 0;
		ERR_FAIL_MSG("Callable custom is already referenced.");
	}
	// Takes over the reference the custom object was created with.
	p_custom->referenced = true;
	object = 0;
	custom = p_custom;
}

Callable::Callable(const Callable &p_callable) {
	if (p_callable.is_custom()) {
		// A custom object dying on another thread is never revived: the copy stays null.
		if (!p_callable.custom->ref_count.ref()) {
			object = 0;
		} else {
			object = 0;
			custom = p_callable.custom;
		}
	} else {
		method = p_callable.method;
		object = p_callable.object;
	}
}

Callable::~Callable() {
	if (is_custom() && custom->ref_count.unref()) {
		memdelete(custom);
	}
}

void Callable::operator=(const Callable &p_callable) {
	CallableCustom *cleanup_ref = nullptr;
	if (is_custom()) {
		if (p_callable.is_custom() && custom == p_callable.custom) {
			return;
		}
		cleanup_ref = custom;
		custom = nullptr;
	}

	if (p_callable.is_custom()) {
		method = StringName();
		object = 0;
		if (p_callable.custom->ref_count.ref()) {
			custom = p_callable.custom;
		}
	} else {
		method = p_callable.method;
		object = p_callable.object;
	}

	// The new reference is taken before the old one is dropped.
	if (cleanup_ref && cleanup_ref->ref_count.unref()) {
		memdelete(cleanup_ref);
	}
}

Object *Callable::get_object() const {
	if (is_null()) {
		return nullptr;
	}
	if (is_custom()) {
		return ObjectDB::get_instance(custom->get_object());
	}
	return ObjectDB::get_instance(ObjectID(object));
}

ObjectID Callable::get_object_id() const {
	if (is_null()) {
		return ObjectID();
	}
	if (is_custom()) {
		return custom->get_object();
	}
	return ObjectID(object);
}

StringName Callable::get_method() const {
	if (is_custom()) {
		return custom->get_method();
	}
	return method;
}

CallableCustom *Callable::get_custom() const {
	ERR_FAIL_COND_V_MSG(!is_custom(), nullptr, vformat("Can't get custom on non-CallableCustom \"%s\".", operator String()));
	return custom;
}

bool Callable::is_valid() const {
	if (is_custom()) {
		return custom->is_valid();
	}
	const Object *base = get_object();
	return base != nullptr && base->has_method(method);
}

int Callable::get_argument_count(bool *r_is_valid) const {
	if (is_custom()) {
		bool valid = false;
		return custom->get_argument_count(r_is_valid ? *r_is_valid : valid);
	}
	if (is_valid()) {
		return get_object()->get_method_argument_count(method, r_is_valid);
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

int Callable::get_bound_arguments_count() const {
	return is_custom() ? custom->get_bound_arguments_count() : 0;
}

int Callable::get_unbound_arguments_count() const {
	return is_custom() ? custom->get_unbound_arguments_count() : 0;
}

void Callable::get_bound_arguments_ref(Vector<Variant> &r_arguments) const {
	if (is_custom()) {
		custom->get_bound_arguments(r_arguments);
	} else {
		r_arguments.clear();
	}
}

Array Callable::get_bound_arguments() const {
	Vector<Variant> arguments;
	get_bound_arguments_ref(arguments);
	Array result;
	result.resize((int)arguments.size());
	for (int i = 0; i < (int)arguments.size(); i++) {
		result[i] = arguments[i];
	}
	return result;
}

const Callable *Callable::get_base_comparator() const {
	const Callable *base = is_custom() ? custom->get_base_comparator() : nullptr;
	return base ? base : this;
}

void Callable::callp(const Variant **p_arguments, int p_argcount, Variant &r_return_value, CallError &r_call_error) const {
	if (is_null()) {
		set_instance_is_null(r_call_error);
		r_return_value = Variant();
		return;
	}
	if (is_custom()) {
		if (!custom->is_valid()) {
			set_instance_is_null(r_call_error);
			r_return_value = Variant();
			return;
		}
		custom->call(p_arguments, p_argcount, r_return_value, r_call_error);
		return;
	}
	// No has_method check first: the object's own call reports a missing method.
	Object *base = ObjectDB::get_instance(ObjectID(object));
	if (base == nullptr) {
		set_instance_is_null(r_call_error);
		r_return_value = Variant();
		return;
	}
	r_return_value = base->callp(method, p_arguments, p_argcount, r_call_error);
}

Variant Callable::callv(const Array &p_arguments) const {
	const int argcount = p_arguments.size();
	const Variant **argptrs = nullptr;
	if (argcount > 0) {
		argptrs = (const Variant **)alloca(sizeof(Variant *) * argcount);
		for (int i = 0; i < argcount; i++) {
			argptrs[i] = &p_arguments[i];
		}
	}
	CallError call_error;
	Variant result;
	callp(argptrs, argcount, result, call_error);
	return result;
}

void Callable::call_deferredp(const Variant **p_arguments, int p_argcount) const {
	CallQueue *queue = MessageQueue::get_singleton();
	ERR_FAIL_NULL_MSG(queue, vformat("No message queue to take the deferred call to '%s'.", operator String()));
	queue->push_callablep(*this, p_arguments, p_argcount, true);
}

Error Callable::rpcp(int p_peer_id, const Variant **p_arguments, int p_argcount, CallError &r_call_error) const {
	if (is_null()) {
		set_instance_is_null(r_call_error);
		return ERR_UNCONFIGURED;
	}
	if (is_custom()) {
		return custom->rpc(p_peer_id, p_arguments, p_argcount, r_call_error);
	}

	Object *base = ObjectDB::get_instance(ObjectID(object));
	if (base == nullptr || !base->is_class("Node")) {
		set_instance_is_null(r_call_error);
		return ERR_UNCONFIGURED;
	}

	// Nodes do their remote calls themselves: rpc_id(peer, method, arguments...).
	static const StringName rpc_id_name("rpc_id", true);
	const Variant peer = p_peer_id;
	const Variant method_name = method;
	const Variant **argptrs = (const Variant **)alloca(sizeof(Variant *) * (p_argcount + 2));
	argptrs[0] = &peer;
	argptrs[1] = &method_name;
	for (int i = 0; i < p_argcount; i++) {
		argptrs[i + 2] = p_arguments[i];
	}
	const Variant result = base->callp(rpc_id_name, argptrs, p_argcount + 2, r_call_error);
	// What went wrong remotely is in the returned Error; the call itself counts as made.
	r_call_error.error = CallError::CALL_OK;
	return (Error)result.operator int();
}

Callable Callable::bindp(const Variant **p_arguments, int p_argcount) const {
	Vector<Variant> values;
	values.resize(p_argcount);
	Variant *write = values.ptrw();
	for (int i = 0; i < p_argcount; i++) {
		write[i] = *p_arguments[i];
	}
	return Callable(memnew(CallableCustomBind(*this, values)));
}

Callable Callable::bindv(const Array &p_arguments) const {
	if (p_arguments.is_empty()) {
		return *this;
	}
	const int argcount = p_arguments.size();
	const Variant **argptrs = (const Variant **)alloca(sizeof(Variant *) * argcount);
	for (int i = 0; i < argcount; i++) {
		argptrs[i] = &p_arguments[i];
	}
	return bindp(argptrs, argcount);
}

Callable Callable::unbind(int p_argcount) const {
	ERR_FAIL_COND_V_MSG(p_argcount <= 0, Callable(*this), "Amount of unbind() arguments must be 1 or greater.");
	return Callable(memnew(CallableCustomUnbind(*this, p_argcount)));
}

uint32_t Callable::hash() const {
	if (is_custom()) {
		return custom->hash();
	}
	const uint32_t h = hash_murmur3_one_64(object, method.hash());
	return hash_fmix32(h);
}

bool Callable::operator==(const Callable &p_callable) const {
	const bool custom_a = is_custom();
	const bool custom_b = p_callable.is_custom();
	if (custom_a != custom_b) {
		return false;
	}
	if (!custom_a) {
		return object == p_callable.object && method == p_callable.method;
	}
	if (custom == p_callable.custom) {
		return true;
	}
	const CallableCustom::CompareEqualFunc equal = custom->get_compare_equal_func();
	if (equal != p_callable.custom->get_compare_equal_func()) {
		return false;
	}
	return equal(custom, p_callable.custom);
}

bool Callable::operator<(const Callable &p_callable) const {
	const bool custom_a = is_custom();
	const bool custom_b = p_callable.is_custom();
	if (custom_a != custom_b) {
		return !custom_a; // Standard callables order before custom ones.
	}
	if (!custom_a) {
		if (object == p_callable.object) {
			return method < p_callable.method;
		}
		return object < p_callable.object;
	}
	if (custom == p_callable.custom) {
		return false;
	}
	const CallableCustom::CompareLessFunc less_a = custom->get_compare_less_func();
	const CallableCustom::CompareLessFunc less_b = p_callable.custom->get_compare_less_func();
	if (less_a == less_b) {
		return less_a(custom, p_callable.custom);
	}
	return (uintptr_t)less_a < (uintptr_t)less_b;
}

Callable::operator String() const {
	if (is_custom()) {
		return custom->get_as_text();
	}
	if (is_null()) {
		return "null::null";
	}
	Object *base = get_object();
	if (!base) {
		return "null::" + String(method);
	}
	String text = base->get_class_name();
	const Ref<Script> script = base->get_script();
	if (script.is_valid()) {
		if (!String(script->get_global_name()).is_empty()) {
			text += "(" + String(script->get_global_name()) + ")";
		} else if (script->get_path().is_resource_file()) {
			text += "(" + script->get_path().get_file() + ")";
		}
	}
	return text + "::" + String(method);
}

// --- CallableCustom ---

CallableCustom::CallableCustom() {
	ref_count.init();
}

bool CallableCustom::is_valid() const {
	return ObjectDB::get_instance(get_object()) != nullptr;
}

StringName CallableCustom::get_method() const {
	ERR_FAIL_V_MSG(StringName(), vformat("Can't get method on CallableCustom \"%s\".", get_as_text()));
}

Error CallableCustom::rpc(int p_peer_id, const Variant **p_arguments, int p_argcount, Callable::CallError &r_call_error) const {
	(void)p_peer_id;
	(void)p_arguments;
	(void)p_argcount;
	r_call_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
	r_call_error.argument = 0;
	r_call_error.expected = 0;
	return ERR_UNCONFIGURED;
}

const Callable *CallableCustom::get_base_comparator() const {
	return nullptr;
}

int CallableCustom::get_argument_count(bool &r_is_valid) const {
	r_is_valid = false;
	return 0;
}

int CallableCustom::get_bound_arguments_count() const {
	return 0;
}

void CallableCustom::get_bound_arguments(Vector<Variant> &r_arguments) const {
	r_arguments.clear();
}

int CallableCustom::get_unbound_arguments_count() const {
	return 0;
}

// --- CallableComparator ---

bool CallableComparator::operator()(const Variant &p_l, const Variant &p_r) const {
	const Variant *args[2] = { &p_l, &p_r };
	Callable::CallError err;
	Variant result;
	func.callp(args, 2, result, err);
	ERR_FAIL_COND_V_MSG(err.error != Callable::CallError::CALL_OK, false, "Error calling compare method: " + Variant::get_callable_error_text(func, args, 2, err));
	return result.operator bool();
}

// --- Signal ---

Signal::Signal(const Object *p_object, const StringName &p_name) {
	ERR_FAIL_NULL_MSG(p_object, "Object argument to Signal constructor must be non-null.");
	object = p_object->get_instance_id();
	name = p_name;
}

Object *Signal::get_object() const {
	return ObjectDB::get_instance(object);
}

Signal::operator String() const {
	Object *base = get_object();
	if (!base) {
		return "null::[signal]" + String(name);
	}
	// Only the script's file name, never its global name.
	String text = base->get_class_name();
	const Ref<Script> script = base->get_script();
	if (script.is_valid() && script->get_path().is_resource_file()) {
		text += "(" + script->get_path().get_file() + ")";
	}
	return text + "::[signal]" + String(name);
}

Error Signal::emit(const Variant **p_arguments, int p_argcount) const {
	Object *obj = ObjectDB::get_instance(object);
	if (!obj) {
		return ERR_INVALID_DATA;
	}
	return obj->emit_signalp(name, p_arguments, p_argcount);
}

Error Signal::connect(const Callable &p_callable, uint32_t p_flags) {
	Object *obj = get_object();
	ERR_FAIL_NULL_V(obj, ERR_UNCONFIGURED);
	return obj->connect(name, p_callable, p_flags);
}

void Signal::disconnect(const Callable &p_callable) {
	Object *obj = get_object();
	ERR_FAIL_NULL(obj);
	obj->disconnect(name, p_callable);
}

bool Signal::is_connected(const Callable &p_callable) const {
	Object *obj = get_object();
	ERR_FAIL_NULL_V(obj, false);
	return obj->is_connected(name, p_callable);
}

bool Signal::has_connections() const {
	Object *obj = get_object();
	ERR_FAIL_NULL_V(obj, false);
	return obj->has_connections(name);
}

Array Signal::get_connections() const {
	Object *obj = get_object();
	if (!obj) {
		return Array();
	}
	List<Object::Connection> connections;
	obj->get_signal_connection_list(name, &connections);
	Array result;
	for (const Object::Connection &connection : connections) {
		result.push_back(connection);
	}
	return result;
}
