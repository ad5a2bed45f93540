// Tests for the defaults that every script instance inherits.
#include "core/object/script.h"
#include "core/object/script_instance.h"

#include "tests/core/object/object_db_test_access.h"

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

} // namespace
