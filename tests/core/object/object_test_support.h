// Test support for objects: an event log, a script instance and extension record that write to it,
// and small classes whose notification handlers log.
#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"

#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

// A script instance that logs what its owner tells it; refcount_decremented answers allow_death.
class LoggingScriptInstance : public ScriptInstance {
public:
	EventLog *log;
	bool allow_death = true;
	bool text_valid = false;

	explicit LoggingScriptInstance(EventLog *p_log) :
			log(p_log) {}

	// Calls, when made, are logged by name and answered with their argument count.
	Variant callp(const StringName &p_method, const Variant **, int p_argcount, Callable::CallError &r_error) override {
		log->push_back("call:" + std::string(String(p_method).utf8().get_data()) + ":" + std::to_string(p_argcount));
		r_error.error = Callable::CallError::CALL_OK;
		return Variant();
	}

	bool set(const StringName &, const Variant &) override { return false; }
	bool get(const StringName &, Variant &) const override { return false; }
	void get_property_list(List<PropertyInfo> *) const override {}
	Variant::Type get_property_type(const StringName &, bool *r_is_valid) const override {
		if (r_is_valid) {
			*r_is_valid = false;
		}
		return Variant::NIL;
	}
	void validate_property(PropertyInfo &) const override {}
	bool property_can_revert(const StringName &) const override { return false; }
	bool property_get_revert(const StringName &, Variant &) const override { return false; }
	void get_method_list(List<MethodInfo> *) const override {}
	bool has_method(const StringName &) const override { return false; }

	void notification(int p_what, bool p_reversed) override { log->push_back("script:" + std::to_string(p_what) + (p_reversed ? "r" : "")); }
	String to_string(bool *r_valid) override {
		if (r_valid) {
			*r_valid = text_valid;
		}
		return text_valid ? String("script text") : String();
	}
	void refcount_incremented() override { log->push_back("script:inc"); }
	bool refcount_decremented() override {
		log->push_back("script:dec");
		return allow_death;
	}
	Ref<Script> get_script() const override { return Ref<Script>(); }
	ScriptLanguage *get_language() override { return nullptr; }
	~LoggingScriptInstance() override { log->push_back("script:destroyed"); }
};

// An extension class record whose callbacks log through the instance pointer, which is the log.
struct LoggingExtension {
	ObjectQNExtension record;

	static EventLog *as_log(void *p_instance) { return (EventLog *)p_instance; }

	LoggingExtension() {
		record.class_name = StringName("ExtClass");
		record.notification = [](void *p_instance, int32_t p_what, bool p_reversed) {
			as_log(p_instance)->push_back("ext:" + std::to_string(p_what) + (p_reversed ? "r" : ""));
		};
		record.reference = [](void *p_instance) { as_log(p_instance)->push_back("ext:ref"); };
		record.unreference = [](void *p_instance) { as_log(p_instance)->push_back("ext:unref"); };
		record.free_instance = [](void *p_userdata, void *p_instance) {
			as_log(p_instance)->push_back(std::string("ext:free:") + (const char *)p_userdata);
		};
		record.class_userdata = (void *)"class-data";
		record.untrack_instance = [](void *p_userdata, Object *p_object) {
			as_log(p_object->get_extension_instance())->push_back(std::string("ext:untrack:") + (const char *)p_userdata);
		};
		record.tracking_userdata = (void *)"tracking-data";
	}
};

// Logs "<name>:<what>" for every notification that reaches its own handler.
class LoggedBase : public Object {
	QNCLASS(LoggedBase, Object);

public:
	EventLog *log;
	bool cancel_free_on_predelete = false;

	explicit LoggedBase(EventLog *p_log) :
			log(p_log) {}

protected:
	void _notification(int p_what) {
		log->push_back("base:" + std::to_string(p_what));
		if (p_what == NOTIFICATION_PREDELETE && cancel_free_on_predelete) {
			cancel_free();
		}
	}
};

class LoggedDerived : public LoggedBase {
	QNCLASS(LoggedDerived, LoggedBase);

public:
	explicit LoggedDerived(EventLog *p_log) :
			LoggedBase(p_log) {}

protected:
	void _notification(int p_what) {
		// The class name as the object answers it at this point of its life.
		log->push_back("derived:" + std::to_string(p_what) + ":" + std::string(String(get_class_name()).utf8().get_data()));
	}
};

// Declares no handler of its own: only the base's runs, once.
class LoggedSilent : public LoggedBase {
	QNCLASS(LoggedSilent, LoggedBase);

public:
	explicit LoggedSilent(EventLog *p_log) :
			LoggedBase(p_log) {}
};

// A RefCounted that counts its destructions.
class Counted : public RefCounted {
	QNCLASS(Counted, RefCounted);

public:
	int *destroyed;

	explicit Counted(int *p_destroyed) :
			destroyed(p_destroyed) {}
	~Counted() override { (*destroyed)++; }
};
