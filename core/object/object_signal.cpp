// Object's signals: user signals, connecting and disconnecting, emission, listings and the destructor's clean-up of connections.
#include "core/object/object.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/ref_counted.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"
#include "core/string/vformat.h"
#include "core/variant/dictionary.h"

namespace {

// An instance without a script declares no signals.
bool script_has_signal(const ScriptInstance *p_instance, const StringName &p_signal) {
	const Ref<Script> script = p_instance->get_script();
	return script.is_valid() && script->has_script_signal(p_signal);
}

// A script that failed to compile may declare signals it cannot list yet. An instance without a
// script has nothing that could have failed.
bool script_is_valid(const ScriptInstance *p_instance) {
	const Ref<Script> script = p_instance->get_script();
	return script.is_null() || script->is_valid();
}

void script_get_signal_list(const ScriptInstance *p_instance, List<MethodInfo> *r_signals) {
	const Ref<Script> script = p_instance->get_script();
	if (script.is_valid()) {
		script->get_script_signal_list(r_signals);
	}
}

bool has_non_tool_script(const Object *p_object) {
	const ScriptInstance *instance = p_object->get_script_instance();
	if (!instance) {
		return false;
	}
	const Ref<Script> script = instance->get_script();
	return script.is_valid() && !script->is_tool();
}

bool is_editor_hint() {
	const Engine *engine = Engine::get_singleton();
	return engine != nullptr && engine->is_editor_hint();
}

// Emission copies at most this many slots onto the stack; more go to the heap.
constexpr uint32_t MAX_STACK_SLOTS = 5;

} // namespace

// --- Locks ---

// Holds one object's signal lock, when it has one (nodes do not).
class Object::SignalLock {
	const Mutex *mutex;

public:
	explicit SignalLock(const Object *p_object) :
			mutex(p_object->signal_lock) {
		if (mutex) {
			mutex->lock();
		}
	}
	~SignalLock() {
		if (mutex) {
			mutex->unlock();
		}
	}

	QN_NON_COPYABLE(SignalLock)
};

// Holds the signal locks of an emitter and a target, lower address first so that two threads
// locking the same pair never wait on each other; a missing object or lock contributes nothing.
class Object::SignalLockPair {
	const Mutex *first = nullptr;
	const Mutex *second = nullptr;

public:
	SignalLockPair(const Object *p_emitter, const Object *p_target) {
		const Mutex *a = p_emitter ? p_emitter->signal_lock : nullptr;
		const Mutex *b = p_target ? p_target->signal_lock : nullptr;
		if (a == b) {
			b = nullptr;
		}
		if (a == nullptr) {
			a = b;
			b = nullptr;
		}
		if (a && b && b < a) {
			first = b;
			second = a;
		} else {
			first = a;
			second = b;
		}
		if (first) {
			first->lock();
		}
		if (second) {
			second->lock();
		}
	}
	~SignalLockPair() {
		if (second) {
			second->unlock();
		}
		if (first) {
			first->unlock();
		}
	}

	QN_NON_COPYABLE(SignalLockPair)
};

// --- Connection ---

bool Object::Connection::operator<(const Connection &p_connection) const {
	if (signal == p_connection.signal) {
		return callable < p_connection.callable;
	}
	return signal < p_connection.signal;
}

Object::Connection::operator Variant() const {
	Dictionary ret;
	ret["signal"] = signal;
	ret["callable"] = callable;
	ret["flags"] = flags;
	return ret;
}

Object::Connection::Connection(const Variant &p_variant) {
	const Dictionary d = p_variant;
	if (d.has("signal")) {
		signal = d["signal"];
	}
	if (d.has("callable")) {
		callable = d["callable"];
	}
	if (d.has("flags")) {
		flags = d["flags"];
	}
}

// --- Declaring signals ---

bool Object::_is_signal_declared(const StringName &p_signal) const {
	if (ClassDB::has_signal(get_class_name(), p_signal)) {
		return true;
	}
	return script_instance && script_has_signal(script_instance, p_signal);
}

void Object::add_user_signal(const MethodInfo &p_signal) {
	ERR_FAIL_COND_MSG(p_signal.name.is_empty(), "Signal name cannot be empty.");
	ERR_FAIL_COND_MSG(ClassDB::has_signal(get_class_name(), p_signal.name), vformat("User signal's name conflicts with a built-in signal of '%s'.", get_class()));

	SignalLock lock(this);
	ERR_FAIL_COND_MSG(signal_map.has(p_signal.name), vformat("Trying to add already existing signal '%s'.", p_signal.name));
	SignalRecord record;
	record.user_signal = p_signal;
	signal_map[p_signal.name] = record;
}

void Object::_add_user_signal(const String &p_name, const Array &p_args) {
	SignalLock lock(this);
	MethodInfo mi;
	mi.name = p_name;
	for (int i = 0; i < p_args.size(); i++) {
		const Dictionary d = p_args[i];
		PropertyInfo param;
		if (d.has("name")) {
			param.name = d["name"];
		}
		if (d.has("type")) {
			param.type = (Variant::Type)(int)d["type"];
		}
		mi.arguments.push_back(param);
	}
	add_user_signal(mi);

	// Also when the signal existed already and was refused: a script that declares it again
	// means to own it.
	if (SignalRecord *s = signal_map.getptr(p_name)) {
		s->removable = true;
	}
}

bool Object::_has_user_signal(const StringName &p_name) const {
	SignalLock lock(this);
	const SignalRecord *s = signal_map.getptr(p_name);
	return s && !s->user_signal.name.is_empty();
}

void Object::_remove_user_signal(const StringName &p_name) {
	HashMap<Callable, SlotRecord> slots;
	{
		SignalLock lock(this);
		SignalRecord *s = signal_map.getptr(p_name);
		ERR_FAIL_NULL_MSG(s, "Provided signal does not exist.");
		ERR_FAIL_COND_MSG(!s->removable, "Signal is not removable (not added with add_user_signal).");
		slots = std::move(s->slot_map);
		signal_map.erase(p_name);
	}
	// One lock at a time: the targets are unlinked after this object's lock is released.
	for (const KeyValue<Callable, SlotRecord> &E : slots) {
		Object *target = E.key.get_object();
		if (target && E.value.incoming_entry) {
			SignalLock lock(target);
			target->incoming_connections.erase(E.value.incoming_entry);
		}
	}
}

bool Object::has_signal(const StringName &p_name) const {
	if (script_instance && script_has_signal(script_instance, p_name)) {
		return true;
	}
	if (ClassDB::has_signal(get_class_name(), p_name)) {
		return true;
	}
	return _has_user_signal(p_name);
}

void Object::get_signal_list(List<MethodInfo> *p_signals) const {
	SignalLock lock(this);
	if (script_instance) {
		script_get_signal_list(script_instance, p_signals);
	}
	ClassDB::get_signal_list(get_class_name(), p_signals);
	for (const KeyValue<StringName, SignalRecord> &E : signal_map) {
		if (!E.value.user_signal.name.is_empty()) {
			p_signals->push_back(E.value.user_signal);
		}
	}
}

Array Object::_get_signal_list() const {
	List<MethodInfo> signals;
	get_signal_list(&signals);
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (const MethodInfo &signal : signals) {
		ret.push_back(Dictionary(signal));
	}
	return ret;
}

// --- Connecting ---

Error Object::connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags) {
	ERR_FAIL_COND_V_MSG(p_callable.is_null(), ERR_INVALID_PARAMETER, vformat("Cannot connect to '%s': the provided callable is null.", String(p_signal)));

	Object *target_object = p_callable.get_object();
	SignalLockPair lock(this, target_object);

	if (p_callable.is_standard()) {
		// The method itself is not checked: a missing one is skipped at each emission.
		ERR_FAIL_NULL_V_MSG(target_object, ERR_INVALID_PARAMETER, vformat("Cannot connect to '%s' to callable '%s': the callable object is null.", String(p_signal), String(p_callable)));
	} else {
		ERR_FAIL_COND_V_MSG(!p_callable.is_valid(), ERR_INVALID_PARAMETER, vformat("Cannot connect to '%s': the provided callable is not valid: '%s'.", String(p_signal), String(p_callable)));
	}

	SignalRecord *s = signal_map.getptr(p_signal);
	if (!s) {
		bool signal_is_valid = ClassDB::has_signal(get_class_name(), p_signal);
		if (!signal_is_valid && script_instance) {
			// A script that failed to compile cannot tell its signals: accept the name.
			signal_is_valid = script_has_signal(script_instance, p_signal) || !script_is_valid(script_instance);
		}
		ERR_FAIL_COND_V_MSG(!signal_is_valid, ERR_INVALID_PARAMETER, vformat("In Object of type '%s': Attempt to connect nonexistent signal '%s' to callable '%s'.", get_class(), String(p_signal), String(p_callable)));
		s = &signal_map[p_signal];
	}

	const Callable &base = *p_callable.get_base_comparator();
	if (SlotRecord *existing = s->slot_map.getptr(base)) {
		if (p_flags & CONNECT_REFERENCE_COUNTED) {
			existing->ref_count++;
			return OK;
		}
		ERR_FAIL_V_MSG(ERR_INVALID_PARAMETER, vformat("Signal '%s' is already connected to given callable '%s' in that object.", String(p_signal), String(p_callable)));
	}

	SlotRecord slot;
	slot.connection.signal = ::Signal(this, p_signal);
	slot.connection.callable = p_callable;
	slot.connection.flags = p_flags;
	if (target_object) {
		slot.incoming_entry = target_object->incoming_connections.push_back(slot.connection);
	}
	slot.ref_count = (p_flags & CONNECT_REFERENCE_COUNTED) ? 1 : 0;
	s->slot_map[base] = slot;
	return OK;
}

void Object::disconnect(const StringName &p_signal, const Callable &p_callable) {
	_disconnect(p_signal, p_callable, false);
}

bool Object::_disconnect(const StringName &p_signal, const Callable &p_callable, bool p_force) {
	ERR_FAIL_COND_V_MSG(p_callable.is_null(), false, vformat("Cannot disconnect from '%s': the provided callable is null.", String(p_signal)));

	Object *target_object = p_callable.get_object();
	SignalLockPair lock(this, target_object);

	SignalRecord *s = signal_map.getptr(p_signal);
	if (!s) {
		const bool signal_is_valid = _is_signal_declared(p_signal);
		ERR_FAIL_COND_V_MSG(signal_is_valid, false, vformat("Attempt to disconnect a nonexistent connection from '%s'. Signal: '%s', callable: '%s'.", to_string(), String(p_signal), String(p_callable)));
	}
	ERR_FAIL_NULL_V_MSG(s, false, vformat("Disconnecting nonexistent signal '%s' in '%s'.", String(p_signal), to_string()));
	ERR_FAIL_COND_V_MSG(!s->slot_map.has(*p_callable.get_base_comparator()), false, vformat("Attempt to disconnect a nonexistent connection from '%s'. Signal: '%s', callable: '%s'.", to_string(), String(p_signal), String(p_callable)));

	const Callable &base = *p_callable.get_base_comparator();
	SlotRecord *slot = s->slot_map.getptr(base);
	if (!p_force) {
		// An ordinary connection counts 0 and so goes at once.
		slot->ref_count--;
		if (slot->ref_count > 0) {
			return false;
		}
	}

	if (target_object && slot->incoming_entry) {
		target_object->incoming_connections.erase(slot->incoming_entry);
	}
	s->slot_map.erase(base);

	// Class signals need no record without connections; user and script signals keep theirs.
	if (s->slot_map.is_empty() && ClassDB::has_signal(get_class_name(), p_signal)) {
		signal_map.erase(p_signal);
	}
	return true;
}

bool Object::is_connected(const StringName &p_signal, const Callable &p_callable) const {
	ERR_FAIL_COND_V_MSG(p_callable.is_null(), false, vformat("Cannot determine if connected to '%s': the provided callable is null.", String(p_signal)));
	SignalLock lock(this);
	const SignalRecord *s = signal_map.getptr(p_signal);
	if (!s) {
		if (_is_signal_declared(p_signal)) {
			return false;
		}
		ERR_FAIL_V_MSG(false, vformat("Nonexistent signal: '%s'.", String(p_signal)));
	}
	return s->slot_map.has(*p_callable.get_base_comparator());
}

bool Object::has_connections(const StringName &p_signal) const {
	SignalLock lock(this);
	const SignalRecord *s = signal_map.getptr(p_signal);
	if (!s) {
		if (_is_signal_declared(p_signal)) {
			return false;
		}
		ERR_FAIL_V_MSG(false, vformat("Nonexistent signal: '%s'.", String(p_signal)));
	}
	return !s->slot_map.is_empty();
}

// --- Emitting ---

Error Object::emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) {
	if (_block_signals) {
		return ERR_CANT_ACQUIRE_RESOURCE;
	}

	// The slots are copied so that calls may connect, disconnect, emit or free objects freely.
	Callable stack_callables[MAX_STACK_SLOTS];
	uint32_t stack_flags[MAX_STACK_SLOTS];
	Callable *slot_callables = stack_callables;
	uint32_t *slot_flags = stack_flags;
	uint32_t slot_count = 0;
	uint32_t any_flags = 0;
	{
		SignalLock lock(this);
		const SignalRecord *s = signal_map.getptr(p_name);
		if (!s) {
			const bool signal_is_valid = ClassDB::has_signal(get_class_name(), p_name);
			if (!signal_is_valid && script_instance && !script_has_signal(script_instance, p_name)) {
				// Reported with the condition the script's own check reads as.
				_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"!signal_is_valid && script_instance && !script_instance->get_script()->has_script_signal(p_name)\" is true. Returning: ERR_UNAVAILABLE", vformat("Can't emit non-existing signal \"%s\".", String(p_name)));
			}
			// A declared signal without connections is just as unavailable.
			return ERR_UNAVAILABLE;
		}

		slot_count = s->slot_map.size();
		if (slot_count > MAX_STACK_SLOTS) {
			slot_callables = memnew_arr(Callable, slot_count);
			slot_flags = memnew_arr(uint32_t, slot_count);
		}
		uint32_t i = 0;
		for (const KeyValue<Callable, SlotRecord> &E : s->slot_map) {
			slot_callables[i] = E.value.connection.callable;
			slot_flags[i] = E.value.connection.flags;
			any_flags |= slot_flags[i];
			i++;
		}
	}

	// One-shot connections go before any call, so a slot that emits again does not see them.
	const bool editor_hint = is_editor_hint();
	for (uint32_t i = 0; i < slot_count; i++) {
		if ((slot_flags[i] & CONNECT_ONE_SHOT) && !((slot_flags[i] & CONNECT_PERSIST) && editor_hint)) {
			_disconnect(p_name, slot_callables[i], false);
		}
	}

	// A call may free this object. Everything after a call finds it again by its id, and once it
	// is gone touches nothing of it: the remaining copied slots still run.
	const ObjectID id = get_instance_id();
	const bool call_locked = call_lock_count.conditional_increment() != 0;
	RefCounted *self_ref = nullptr;
	if (is_ref_counted()) {
		RefCounted *rc = static_cast<RefCounted *>(this);
		if (rc->reference()) {
			self_ref = rc;
		}
	}
	// Made once, and only when a connection wants it, before any call could free the object.
	const Variant source = (any_flags & CONNECT_APPEND_SOURCE_OBJECT) ? Variant(this) : Variant();
	const Variant **source_args = nullptr;
	bool alive = true;
	Error err = OK;

	for (uint32_t i = 0; i < slot_count; i++) {
		const Callable &callable = slot_callables[i];
		const uint32_t flags = slot_flags[i];
		if (!callable.is_valid()) {
			// Its object is gone, or it names a method the object does not have.
			continue;
		}

		const Variant **args = p_args;
		int argcount = p_argcount;
		if (flags & CONNECT_APPEND_SOURCE_OBJECT) {
			// The source goes before the arguments the callable drops, so that it reaches the target.
			const int unbound = callable.get_unbound_arguments_count();
			if (p_argcount - unbound >= 0) {
				if (!source_args) {
					source_args = (const Variant **)memalloc(sizeof(Variant *) * (p_argcount + 1));
				}
				const int kept = p_argcount - unbound;
				for (int j = 0; j < kept; j++) {
					source_args[j] = p_args[j];
				}
				source_args[kept] = &source;
				for (int j = kept; j < p_argcount; j++) {
					source_args[j + 1] = p_args[j];
				}
				args = source_args;
				argcount = p_argcount + 1;
			}
		}

		if (flags & CONNECT_DEFERRED) {
			CallQueue *queue = MessageQueue::get_singleton();
			ERR_CONTINUE_MSG(queue == nullptr, vformat("No message queue to take the deferred call from signal '%s'.", String(p_name)));
			queue->push_callablep(callable, args, argcount, true);
			continue;
		}

		Callable::CallError ce;
		Variant ret;
		if (alive) {
			_emitting = true;
		}
		callable.callp(args, argcount, ret, ce);
		if (alive) {
			alive = ObjectDB::get_instance(id) != nullptr;
			if (alive) {
				_emitting = false;
			}
		}

		if (ce.error != Callable::CallError::CALL_OK) {
			const Object *target = callable.get_object();
			if (target && (flags & CONNECT_PERSIST) && editor_hint && has_non_tool_script(target)) {
				// Scripts that do not run in the editor cannot take calls there.
				continue;
			}
			if (target && ce.error == Callable::CallError::CALL_ERROR_INVALID_METHOD && !ClassDB::class_exists(target->get_class_name())) {
				// An object of a class that is gone (an unloaded extension) cannot take calls.
				continue;
			}
			ERR_PRINT(vformat("Error calling from signal '%s' to callable: %s.", String(p_name), Variant::get_callable_error_text(callable, args, argcount, ce)));
			err = ERR_METHOD_NOT_FOUND;
		}
	}

	if (source_args) {
		memfree(source_args);
	}
	if (slot_callables != stack_callables) {
		memdelete_arr(slot_callables);
		memdelete_arr(slot_flags);
	}
	if (self_ref && self_ref->unreference()) {
		// The emission held the last reference.
		memdelete(self_ref);
	}
	if (call_locked) {
		if (Object *obj = ObjectDB::get_instance(id)) {
			obj->call_lock_count.decrement();
		}
	}
	return err;
}

Error Object::_emit_signal(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (unlikely(p_argcount < 1)) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 1;
		ERR_FAIL_V(Error::ERR_INVALID_PARAMETER);
	}
	if (unlikely(p_args[0]->get_type() != Variant::STRING_NAME && p_args[0]->get_type() != Variant::STRING)) {
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_ARGUMENT;
		r_error.argument = 0;
		r_error.expected = Variant::STRING_NAME;
		ERR_FAIL_V(Error::ERR_INVALID_PARAMETER);
	}
	r_error.error = Callable::CallError::CALL_OK;
	const StringName signal = *p_args[0];
	return emit_signalp(signal, p_argcount > 1 ? p_args + 1 : nullptr, p_argcount - 1);
}

// --- Listings ---

void Object::get_signal_connection_list(const StringName &p_signal, List<Connection> *p_connections) const {
	SignalLock lock(this);
	const SignalRecord *s = signal_map.getptr(p_signal);
	if (!s) {
		return;
	}
	for (const KeyValue<Callable, SlotRecord> &E : s->slot_map) {
		p_connections->push_back(E.value.connection);
	}
}

void Object::get_all_signal_connections(List<Connection> *p_connections) const {
	SignalLock lock(this);
	for (const KeyValue<StringName, SignalRecord> &E : signal_map) {
		for (const KeyValue<Callable, SlotRecord> &slot : E.value.slot_map) {
			p_connections->push_back(slot.value.connection);
		}
	}
}

void Object::get_signals_connected_to_this(List<Connection> *p_connections) const {
	SignalLock lock(this);
	for (const Connection &c : incoming_connections) {
		p_connections->push_back(c);
	}
}

int Object::get_persistent_signal_connection_count() const {
	SignalLock lock(this);
	int count = 0;
	for (const KeyValue<StringName, SignalRecord> &E : signal_map) {
		for (const KeyValue<Callable, SlotRecord> &slot : E.value.slot_map) {
			if (slot.value.connection.flags & CONNECT_PERSIST) {
				count++;
			}
		}
	}
	return count;
}

uint32_t Object::get_signal_connection_flags(const StringName &p_signal, const Callable &p_callable) const {
	SignalLock lock(this);
	const SignalRecord *s = signal_map.getptr(p_signal);
	if (!s) {
		return 0;
	}
	// Slots are keyed by the base comparator: a bound callable finds the slot of its target.
	const SlotRecord *slot = s->slot_map.getptr(*p_callable.get_base_comparator());
	return slot ? slot->connection.flags : 0;
}

Array Object::_get_signal_connection_list(const StringName &p_signal) const {
	List<Connection> connections;
	get_all_signal_connections(&connections);
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (const Connection &c : connections) {
		if (c.signal.get_name() == p_signal) {
			ret.push_back(c);
		}
	}
	return ret;
}

Array Object::_get_incoming_connections() const {
	Array ret;
	ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
	SignalLock lock(this);
	for (const Connection &c : incoming_connections) {
		ret.push_back(c);
	}
	return ret;
}

// --- Destruction ---

void Object::_clear_connections() {
	// Outgoing: the records are taken out under this object's lock alone, then each target is
	// unlinked under its own lock, so no two locks are ever held here.
	HashMap<StringName, SignalRecord> outgoing;
	{
		SignalLock lock(this);
		outgoing = std::move(signal_map);
	}
	for (const KeyValue<StringName, SignalRecord> &E : outgoing) {
		for (const KeyValue<Callable, SlotRecord> &slot : E.value.slot_map) {
			Object *target = slot.key.get_object();
			if (target && slot.value.incoming_entry) {
				SignalLock lock(target);
				target->incoming_connections.erase(slot.value.incoming_entry);
			}
		}
	}
	outgoing.clear();

	// Incoming: each source disconnects, which also drops the entry here. Should a source fail to
	// (a record out of step), the entry is dropped anyway so the loop always ends.
	while (true) {
		Connection c;
		const List<Connection>::Element *front;
		{
			SignalLock lock(this);
			front = incoming_connections.front();
			if (!front) {
				break;
			}
			c = front->get();
		}
		Object *source = c.signal.get_object();
		const bool removed = source && source->_disconnect(c.signal.get_name(), c.callable, true);
		if (!removed) {
			SignalLock lock(this);
			if (incoming_connections.front() == front) {
				incoming_connections.erase(front);
			}
		}
	}
}
