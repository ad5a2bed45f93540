// Tests for the defaults that every script instance inherits.
#include "core/object/script.h"
#include "core/object/script_instance.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

namespace {

// Implements only what the interface requires; calls are recorded.
class BareScriptInstance : public ScriptInstance {
public:
	StringName last_method;
	const Variant **last_args = nullptr;
	int last_argcount = -1;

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
		last_method = p_method;
		last_args = p_args;
		last_argcount = p_argcount;
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 3;
		return Variant(int64_t(p_argcount) * 10);
	}
	void notification(int, bool) override {}
	Ref<Script> get_script() const override { return Ref<Script>(); }
	ScriptLanguage *get_language() override { return nullptr; }
};

// Names need a table.
using ScriptInstanceTest = FreshObjectDBTest;

TEST_F(ScriptInstanceTest, DefaultsAnswerNotHandled) {
	BareScriptInstance instance;
	EXPECT_EQ(instance.get_owner(), nullptr);
	EXPECT_FALSE(instance.is_placeholder());
	EXPECT_TRUE(instance.refcount_decremented());
	instance.refcount_incremented();

	bool valid = true;
	EXPECT_TRUE(instance.to_string(&valid).is_empty());
	EXPECT_FALSE(valid);

	valid = true;
	instance.property_set_fallback(StringName("speed"), Variant(1), &valid);
	EXPECT_FALSE(valid);

	valid = true;
	EXPECT_EQ(instance.property_get_fallback(StringName("speed"), &valid).get_type(), Variant::NIL);
	EXPECT_FALSE(valid);

	// Absent out-arguments are simply not written.
	EXPECT_TRUE(instance.to_string(nullptr).is_empty());
	instance.property_set_fallback(StringName("speed"), Variant(1), nullptr);
	EXPECT_EQ(instance.property_get_fallback(StringName("speed"), nullptr).get_type(), Variant::NIL);
}

TEST_F(ScriptInstanceTest, CallConstIsCallp) {
	BareScriptInstance instance;
	const Variant a = 1;
	const Variant b = 2;
	const Variant *args[] = { &a, &b };
	Callable::CallError error;
	const Variant result = instance.call_const(StringName("move"), args, 2, error);
	EXPECT_EQ(instance.last_method, StringName("move"));
	EXPECT_EQ(instance.last_args, args);
	EXPECT_EQ(instance.last_argcount, 2);
	EXPECT_EQ(error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(error.expected, 3);
	EXPECT_EQ((int64_t)result, 20);
}

TEST_F(ScriptInstanceTest, PropertyStateListsStoredPropertiesThatAnswer) {
	Ref<FakeScript> script;
	script.instantiate();
	FakeScriptInstance instance(nullptr, script);
	instance.values["hp"] = 10;
	instance.values["shown_only"] = 2;
	instance.values["label"] = "hero";
	instance.property_list.push_back(PropertyInfo(Variant::INT, "hp"));
	instance.property_list.push_back(PropertyInfo(Variant::INT, "shown_only", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
	instance.property_list.push_back(PropertyInfo(Variant::INT, "unanswered"));
	instance.property_list.push_back(PropertyInfo(Variant::STRING, "label", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE));

	List<Pair<StringName, Variant>> state;
	instance.get_property_state(state);
	std::vector<std::string> seen;
	for (const Pair<StringName, Variant> &entry : state) {
		seen.push_back(std::string(String(entry.first).utf8().get_data()) + "=" + entry.second.stringify().utf8().get_data());
	}
	EXPECT_EQ(seen, (std::vector<std::string>{ "hp=10", "label=hero" }));
}

TEST_F(ScriptInstanceTest, MethodArgumentCountWalksTheScriptChain) {
	Ref<FakeScript> root;
	root.instantiate();
	root->add_method("jump", 3);
	Ref<FakeScript> middle;
	middle.instantiate();
	middle->base = root;
	middle->add_method("jump", 1);
	Ref<FakeScript> leaf;
	leaf.instantiate();
	leaf->base = middle;
	leaf->add_method("run", 2);
	root->add_method("fall", 0);
	FakeScriptInstance instance(nullptr, leaf);

	struct Case {
		const char *method;
		bool valid;
		int count;
	};
	const Case cases[] = {
		{ "run", true, 2 },
		// The nearest script that declares it answers.
		{ "jump", true, 1 },
		{ "fall", true, 0 },
		{ "fly", false, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		bool valid = !c.valid;
		EXPECT_EQ(instance.get_method_argument_count(c.method, &valid), c.count);
		EXPECT_EQ(valid, c.valid);
	}

	// An instance without a script knows no method.
	BareScriptInstance bare;
	bool valid = true;
	EXPECT_EQ(bare.get_method_argument_count("run", &valid), 0);
	EXPECT_FALSE(valid);

	leaf->base.unref();
	middle->base.unref();
}

TEST_F(ScriptInstanceTest, RpcConfigComesFromTheScript) {
	Ref<FakeScript> script;
	script.instantiate();
	Dictionary config;
	config["jump"] = 1;
	script->rpc_config = config;
	FakeScriptInstance instance(nullptr, script);
	EXPECT_EQ(instance.get_rpc_config(), Variant(config));
	EXPECT_EQ(BareScriptInstance().get_rpc_config().get_type(), Variant::NIL);
}

} // namespace
