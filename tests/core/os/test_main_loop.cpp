// Tests for MainLoop: the defaults, the dispatch of each step to a script or an extension, and
// its class record.
#include "core/os/main_loop.h"

#include "core/object/class_db.h"
#include "core/object/qntype.h"
#include "core/object/script_instance.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/script_test_support.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script that defines the methods in `results`, answering each with its value, and records
// every call it receives as "name(argument)".
class StepScript : public ScriptInstance {
public:
	std::vector<std::string> *calls;
	std::vector<std::pair<std::string, Variant>> results;

	explicit StepScript(std::vector<std::string> *p_calls) :
			calls(p_calls) {}

	bool set(const StringName &, const Variant &) override { return false; }
	bool get(const StringName &, Variant &) const override { return false; }
	void get_property_list(List<PropertyInfo> *) const override {}
	Variant::Type get_property_type(const StringName &, bool *) const override { return Variant::NIL; }
	void validate_property(PropertyInfo &) const override {}
	bool property_can_revert(const StringName &) const override { return false; }
	bool property_get_revert(const StringName &, Variant &) const override { return false; }
	void get_method_list(List<MethodInfo> *) const override {}
	bool has_method(const StringName &) const override { return false; }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		const std::string name = String(p_method).utf8().get_data();
		calls->push_back(name + "(" + (p_argcount ? String(p_args[0]->stringify()).utf8().get_data() : "") + ")");
		for (const std::pair<std::string, Variant> &result : results) {
			if (result.first == name) {
				r_error.error = Callable::CallError::CALL_OK;
				return result.second;
			}
		}
		r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
		return Variant();
	}
	void notification(int, bool) override {}
	Ref<Script> get_script() const override { return Ref<Script>(); }
	ScriptLanguage *get_language() override { return nullptr; }
};

using MainLoopTest = FreshObjectDBTest;

TEST_F(MainLoopTest, ABareMainLoopNeverAsksToQuit) {
	MainLoop *loop = memnew(MainLoop);
	loop->initialize();
	for (int i = 0; i < 3; i++) {
		loop->iteration_prepare();
		EXPECT_FALSE(loop->physics_process(1.0 / 60.0));
		loop->iteration_end();
		EXPECT_FALSE(loop->process(0.016));
	}
	loop->finalize();
	EXPECT_EQ(loop->get_script_instance(), nullptr);
	memdelete(loop);
}

TEST_F(MainLoopTest, StepsGoToTheScriptOverrides) {
	struct Case {
		const char *defined;
		Variant result;
		bool physics_quits;
		bool process_quits;
	};
	const Case cases[] = {
		{ "_process", true, false, true },
		{ "_process", 0, false, false },
		{ "_physics_process", 1, true, false },
		// A script without the method falls through to the default.
		{ "_other", true, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.defined);
		std::vector<std::string> calls;
		MainLoop *loop = memnew(MainLoop);
		StepScript *script = memnew(StepScript(&calls));
		script->results.push_back({ c.defined, c.result });
		loop->set_script_instance(script);

		loop->initialize();
		EXPECT_EQ(loop->physics_process(0.5), c.physics_quits);
		EXPECT_EQ(loop->process(0.25), c.process_quits);
		loop->finalize();
		EXPECT_EQ(calls, (std::vector<std::string>{ "_initialize()", "_physics_process(0.5)", "_process(0.25)", "_finalize()" }));
		memdelete(loop);
	}
}

TEST_F(MainLoopTest, FinalizeDetachesTheScript) {
	std::vector<std::string> log;
	Ref<FakeScript> script;
	script.instantiate();
	script->log = &log;
	script->add_method("_process", 1);
	script->add_method("_finalize", 0);

	MainLoop *loop = memnew(MainLoop);
	loop->set_script(script);
	FakeScriptInstance *instance = static_cast<FakeScriptInstance *>(loop->get_script_instance());
	ASSERT_NE(instance, nullptr);
	instance->values["_process"] = true;
	EXPECT_TRUE(loop->process(0.1));
	EXPECT_FALSE(loop->physics_process(0.1)) << "not defined by the script";

	loop->finalize();
	EXPECT_EQ(loop->get_script_instance(), nullptr);
	EXPECT_EQ(log, (std::vector<std::string>{ "instance", "call:_process", "call:_finalize", "instance gone" }));
	memdelete(loop);
}

// An extension whose instance is this record: it implements "_process" only and counts lookups.
struct ProcessOnlyExtension {
	ObjectQNExtension record;
	int lookups = 0;
	double last_delta = -1.0;

	static ProcessOnlyExtension *self(void *p_userdata) { return (ProcessOnlyExtension *)p_userdata; }

	static void call_process(QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
		self(p_instance)->last_delta = *(const double *)p_args[0];
		*(QNExtensionBool *)r_ret = 1;
	}

	ProcessOnlyExtension() {
		record.class_name = StringName("ExtLoop");
		record.qntype = memnew(QNType(&MainLoop::get_qntype_static(), StringName("ExtLoop")));
		record.class_userdata = this;
		record.get_virtual = [](void *p_userdata, QNExtensionConstStringNamePtr p_name, uint32_t) -> void * {
			self(p_userdata)->lookups++;
			return *(const StringName *)p_name == StringName("_process") ? (void *)&call_process : nullptr;
		};
	}
};

TEST_F(MainLoopTest, ExtensionOverridesAreLookedUpOnce) {
	ProcessOnlyExtension ext;
	MainLoop *loop = memnew(MainLoop);
	loop->_set_extension(&ext.record, &ext);

	EXPECT_TRUE(loop->process(0.125));
	EXPECT_EQ(ext.last_delta, 0.125);
	EXPECT_TRUE(loop->process(0.5));
	EXPECT_EQ(ext.last_delta, 0.5);
	EXPECT_FALSE(loop->physics_process(0.5)) << "an extension without the method gives the default";
	EXPECT_FALSE(loop->physics_process(0.5));
	EXPECT_EQ(ext.lookups, 2) << "one lookup per method, found or not";
	memdelete(loop);
}

TEST_F(MainLoopTest, ClassRecord) {
	ReportCapture capture;
	MainLoop *loop = memnew(MainLoop);
	capture.expect_none();
	List<MethodInfo> virtuals;
	ClassDB::get_virtual_methods("MainLoop", &virtuals, true);
	std::vector<std::string> names;
	for (const MethodInfo &method : virtuals) {
		names.push_back(method.name.utf8().get_data());
		EXPECT_TRUE(method.flags & METHOD_FLAG_VIRTUAL);
		if (method.name == "_process") {
			ASSERT_EQ(method.arguments.size(), 1);
			EXPECT_EQ(method.arguments[0].name, "delta");
			EXPECT_EQ(method.arguments[0].type, Variant::FLOAT);
			EXPECT_EQ(method.return_val.type, Variant::BOOL);
		}
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "_initialize", "_physics_process", "_process", "_finalize" }));
	EXPECT_EQ(ClassDB::get_integer_constant("MainLoop", "NOTIFICATION_OS_MEMORY_WARNING"), 2009);
	EXPECT_EQ(ClassDB::get_integer_constant("MainLoop", "NOTIFICATION_TEXT_SERVER_CHANGED"), 2018);
	MethodInfo signal;
	ASSERT_TRUE(ClassDB::get_signal("MainLoop", "on_request_permissions_result", &signal));
	ASSERT_EQ(signal.arguments.size(), 2);
	EXPECT_EQ(signal.arguments[0].type, Variant::STRING);
	EXPECT_EQ(signal.arguments[1].type, Variant::BOOL);
	memdelete(loop);
}

} // namespace
