// Test support for the layers of Object's generic operations: a script instance whose answers a
// test sets, a class with bound properties and class-chain handlers, and a fixture.
#pragma once

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/string_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <functional>
#include <string>
#include <vector>

// A script instance that takes the properties in its table, answers the methods in its table and
// logs every question it is asked as "<operation>:<name>".
class TableScriptInstance : public ScriptInstance {
public:
	typedef std::function<Variant(const Variant **, int, Callable::CallError &)> Method;

	std::vector<std::string> *log = nullptr;
	HashMap<StringName, Variant> properties;
	HashMap<StringName, Method> methods;
	// Names the fallbacks take when nothing else did.
	HashMap<StringName, Variant> fallback;
	List<PropertyInfo> property_list;

	explicit TableScriptInstance(std::vector<std::string> *p_log = nullptr) :
			log(p_log) {}

	void note(const char *p_operation, const StringName &p_name) const {
		if (log) {
			log->push_back(std::string(p_operation) + ":" + U8(p_name));
		}
	}

	bool set(const StringName &p_name, const Variant &p_value) override {
		note("set", p_name);
		Variant *value = properties.getptr(p_name);
		if (!value) {
			return false;
		}
		*value = p_value;
		return true;
	}
	bool get(const StringName &p_name, Variant &r_ret) const override {
		note("get", p_name);
		const Variant *value = properties.getptr(p_name);
		if (!value) {
			return false;
		}
		r_ret = *value;
		return true;
	}
	void get_property_list(List<PropertyInfo> *p_list) const override {
		for (const PropertyInfo &info : property_list) {
			p_list->push_back(info);
		}
	}
	Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid) const override {
		const Variant *value = properties.getptr(p_name);
		if (r_is_valid) {
			*r_is_valid = value != nullptr;
		}
		return value ? value->get_type() : Variant::NIL;
	}
	void validate_property(PropertyInfo &p_property) const override {
		if (p_property.name == "hidden_by_script") {
			p_property.usage = PROPERTY_USAGE_NONE;
		}
	}
	bool property_can_revert(const StringName &p_name) const override { return p_name == StringName("script_revert"); }
	bool property_get_revert(const StringName &p_name, Variant &r_ret) const override {
		if (p_name == StringName("script_revert")) {
			r_ret = "from script";
			return true;
		}
		return false;
	}
	void get_method_list(List<MethodInfo> *p_list) const override {
		for (const KeyValue<StringName, Method> &entry : methods) {
			p_list->push_back(MethodInfo(String(entry.key)));
		}
	}
	bool has_method(const StringName &p_method) const override { return methods.has(p_method); }
	int get_method_argument_count(const StringName &p_method, bool *r_is_valid) const override {
		if (r_is_valid) {
			*r_is_valid = methods.has(p_method);
		}
		return methods.has(p_method) ? 7 : 0;
	}
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		note("call", p_method);
		const Method *method = methods.getptr(p_method);
		if (!method) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		return (*method)(p_args, p_argcount, r_error);
	}
	void notification(int, bool) override {}
	void property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid) override {
		Variant *value = fallback.getptr(p_name);
		if (value) {
			*value = p_value;
		}
		if (r_valid) {
			*r_valid = value != nullptr;
		}
	}
	Variant property_get_fallback(const StringName &p_name, bool *r_valid) override {
		const Variant *value = fallback.getptr(p_name);
		if (r_valid) {
			*r_valid = value != nullptr;
		}
		return value ? *value : Variant();
	}
	Ref<Script> get_script() const override { return Ref<Script>(); }
	ScriptLanguage *get_language() override { return nullptr; }
};

// A class with a bound Vector2 property "position", a bound int property "speed", methods that act
// on the object itself, and class-chain handlers for the name "chain_value".
class Mover : public Object {
	QNCLASS(Mover, Object);

	Vector2 position;
	int speed = 0;
	Variant chain_value;

public:
	// What the class announced through emit_signalp, in order.
	std::vector<std::string> emitted;
	// The outcome of the last self_free call.
	Callable::CallError self_free_error;

	void set_position(const Vector2 &p_position) { position = p_position; }
	Vector2 get_position() const { return position; }
	void set_speed(int p_speed) { speed = p_speed; }
	int get_speed() const { return speed; }
	int add(int p_a, int p_b) const { return p_a + p_b; }
	// Frees its own object through a call by name, as a script method may.
	void self_free() { callp("free", nullptr, 0, self_free_error); }

	Error emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) override {
		emitted.push_back(U8(p_name));
		return Object::emit_signalp(p_name, p_args, p_argcount);
	}

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_position", "position"), &Mover::set_position);
		ClassDB::bind_method(D_METHOD("get_position"), &Mover::get_position);
		ClassDB::bind_method(D_METHOD("set_speed", "speed"), &Mover::set_speed);
		ClassDB::bind_method(D_METHOD("get_speed"), &Mover::get_speed);
		ClassDB::bind_method(D_METHOD("add", "a", "b"), &Mover::add);
		ClassDB::bind_method(D_METHOD("self_free"), &Mover::self_free);
		ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "position"), "set_position", "get_position");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "speed"), "set_speed", "get_speed");
	}

	bool _set(const StringName &p_name, const Variant &p_value) {
		if (p_name == StringName("chain_value")) {
			chain_value = p_value;
			return true;
		}
		return false;
	}
	bool _get(const StringName &p_name, Variant &r_ret) const {
		if (p_name == StringName("chain_value")) {
			r_ret = chain_value;
			return true;
		}
		return false;
	}
	void _get_property_list(List<PropertyInfo> *p_list) const {
		p_list->push_back(PropertyInfo(Variant::NIL, "chain_value", PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT));
	}
	void _validate_property(PropertyInfo &p_property) const {
		if (p_property.name == "speed") {
			p_property.hint_string = "validated by Mover";
		}
	}
	bool _property_can_revert(const StringName &p_name) const { return p_name == StringName("speed"); }
	bool _property_get_revert(const StringName &p_name, Variant &r_ret) const {
		if (p_name == StringName("speed")) {
			r_ret = 10;
			return true;
		}
		return false;
	}
};

// A subclass with no handlers of its own: Mover's must still run exactly once.
class FastMover : public Mover {
	QNCLASS(FastMover, Mover);
};

// A reference-counted class, for the refusal to free by name.
class CountedThing : public RefCounted {
	QNCLASS(CountedThing, RefCounted);
};

// Each test gets its own object table, name table, class records and member tables, and collects
// reports.
class ObjectLayersTest : public FreshObjectDBTest {
	NamedMembersForTest named_members;

protected:
	ReportCapture capture;

	// Static types construct default values through the constructor registry, filled once.
	static void SetUpTestSuite() { ensure_variant_registries(); }
	// Indexed paths read and write members by name: the member tables are filled for each test,
	// over its own name table, and emptied after it.
	void SetUp() override {
		FreshObjectDBTest::SetUp();
		named_members.acquire();
	}
	void TearDown() override {
		named_members.release();
		FreshObjectDBTest::TearDown();
	}

	static uint32_t lock_count(Object *p_object) { return ObjectDBTestAccess::call_lock_count(p_object); }

	static std::vector<std::string> names(const List<PropertyInfo> &p_list) {
		std::vector<std::string> out;
		for (const PropertyInfo &info : p_list) {
			out.push_back(U8(info.name));
		}
		return out;
	}
};
