// Tests for the builtin method tables of RID, NodePath, Callable and Signal.
#include "core/object/object.h"

#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A custom callable that records the arguments of its calls and remote calls.
class Recorder : public CallableCustom {
	static bool _equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }

public:
	std::vector<std::vector<Variant>> *calls;

	uint32_t hash() const override { return 7; }
	String get_as_text() const override { return "Recorder"; }
	CompareEqualFunc get_compare_equal_func() const override { return &_equal; }
	CompareLessFunc get_compare_less_func() const override { return &_less; }
	ObjectID get_object() const override { return ObjectID(); }
	bool is_valid() const override { return true; }
	void call(const Variant **p_args, int p_argcount, Variant &r_ret, CE &r_error) const override {
		calls->emplace_back();
		for (int i = 0; i < p_argcount; i++) {
			calls->back().push_back(*p_args[i]);
		}
		r_error.error = CE::CALL_OK;
		r_ret = p_argcount;
	}
	Error rpc(int p_peer_id, const Variant **p_args, int p_argcount, CE &r_error) const override {
		calls->emplace_back(std::vector<Variant>{ Variant("rpc"), Variant(p_peer_id) });
		for (int i = 0; i < p_argcount; i++) {
			calls->back().push_back(*p_args[i]);
		}
		r_error.error = CE::CALL_OK;
		return OK;
	}

	explicit Recorder(std::vector<std::vector<Variant>> *p_calls) :
			calls(p_calls) {}
};

class MiscCallTest : public VariantCallTest {
protected:
	std::vector<std::vector<Variant>> calls;
	Variant recorder() { return Callable(memnew(Recorder(&calls))); }
};

TEST_F(MiscCallTest, RidReadsItsId) {
	struct Case {
		uint64_t id;
		bool valid;
		int64_t read;
	};
	const Case cases[] = {
		{ 0, false, 0 },
		{ 9, true, 9 },
		{ uint64_t(1) << 63, true, INT64_MIN }, // Bit for bit: the top bit reads as a sign.
	};
	for (const Case &c : cases) {
		Variant rid = RID::from_uint64(c.id);
		EXPECT_EQ(call_ok(rid, "is_valid"), Variant(c.valid));
		EXPECT_EQ(call_ok(rid, "get_id"), Variant(c.read));
		EXPECT_EQ(call_validated(rid, "get_id"), Variant(c.read));
	}
	EXPECT_EQ(method_names(Variant::RID), std::vector<std::string>({ "is_valid", "get_id" }));
}

TEST_F(MiscCallTest, NodePathMethods) {
	EXPECT_EQ(method_names(Variant::NODE_PATH), std::vector<std::string>({ "is_absolute", "get_name_count", "get_name",
			"get_subname_count", "hash", "get_subname", "get_concatenated_names", "get_concatenated_subnames", "slice",
			"get_as_property_path", "is_empty" }));

	const NodePath absolute_empty(Vector<StringName>(), Vector<StringName>(), true);
	const NodePath property_path(Vector<StringName>(), Vector<StringName>({ StringName("a/b"), StringName("c") }), false);
	struct Case {
		const char *path;
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	};
	const Case cases[] = {
		{ "a/b:c", "slice", { 1 }, NodePath("b:c") },
		{ "a/b:c", "slice", { -1 }, NodePath(":c") },
		{ "/a", "slice", { 0, 0 }, absolute_empty },
		{ "a", "slice", { 0, 0 }, NodePath() },
		{ "a/b:c", "get_as_property_path", {}, property_path },
		{ ":c", "get_as_property_path", {}, NodePath(":c") },
		{ "", "get_as_property_path", {}, NodePath() },
		{ "", "hash", {}, 0 },
		{ "/root/x", "get_concatenated_names", {}, StringName("root/x") },
		{ "a/b:c:d", "get_concatenated_subnames", {}, StringName("c:d") },
		{ "/root/x", "is_absolute", {}, true },
		{ "a/b:c", "get_subname", { 0 }, StringName("c") },
		{ "a/b:c", "get_name_count", {}, 2 },
		{ "", "is_empty", {}, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.path) + " " + c.method);
		Variant path = NodePath(c.path);
		EXPECT_EQ(call_ok(path, c.method, c.args), c.expected);
	}
	EXPECT_FALSE(absolute_empty.is_empty());
	EXPECT_TRUE(capture.reports.empty());

	Variant a = NodePath("a/b:c"), b = NodePath("a/b:c");
	EXPECT_EQ(call_ok(a, "hash"), call_ok(b, "hash"));
	EXPECT_GE(int64_t(call_ok(a, "hash")), 0);

	for (int index : { 2, -1 }) {
		EXPECT_EQ(call_ok(a, "get_name", { index }), Variant(StringName()));
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, "Index p_idx = " + std::to_string(index) + " is out of bounds (data->path.size() = 2).");
		capture.reports.clear();
	}
}

TEST_F(MiscCallTest, CallableAndSignalRecords) {
	EXPECT_EQ(method_names(Variant::CALLABLE), std::vector<std::string>({ "create", "callv", "is_null", "is_custom",
			"is_standard", "is_valid", "get_object", "get_object_id", "get_method", "get_argument_count",
			"get_bound_arguments_count", "get_bound_arguments", "get_unbound_arguments_count", "hash", "bindv", "unbind",
			"call", "call_deferred", "rpc", "rpc_id", "bind" }));
	EXPECT_EQ(method_names(Variant::SIGNAL), std::vector<std::string>({ "is_null", "get_object", "get_object_id",
			"get_name", "connect", "disconnect", "is_connected", "get_connections", "has_connections", "emit" }));

	const Variant::Type C = Variant::CALLABLE;
	EXPECT_TRUE(Variant::is_builtin_method_static(C, "create"));
	EXPECT_FALSE(Variant::is_builtin_method_const(C, "create"));
	EXPECT_FALSE(Variant::is_builtin_method_const(C, "bindv"));
	EXPECT_TRUE(Variant::is_builtin_method_const(C, "unbind"));
	EXPECT_EQ(Variant::get_builtin_method_return_type(C, "get_object"), Variant::OBJECT);
	EXPECT_EQ(Variant::get_builtin_method_return_type(C, "bind"), Variant::CALLABLE);
	EXPECT_TRUE(Variant::has_builtin_method_return_value(C, "call"));
	EXPECT_FALSE(Variant::has_builtin_method_return_value(C, "rpc"));
	for (const char *vararg : { "call", "call_deferred", "rpc", "rpc_id", "bind" }) {
		EXPECT_TRUE(Variant::is_builtin_method_vararg(C, vararg)) << vararg;
		EXPECT_TRUE(Variant::is_builtin_method_const(C, vararg)) << vararg;
	}
	EXPECT_EQ(Variant::get_builtin_method_argument_count(C, "rpc_id"), 1);
	EXPECT_EQ(Variant::get_builtin_method_argument_name(C, "rpc_id", 0), String("peer_id"));
	EXPECT_EQ(Variant::get_builtin_method_argument_count(C, "call"), 0);
	MethodInfo rpc_id = Variant::get_builtin_method_info(C, "rpc_id");
	ASSERT_EQ(rpc_id.arguments.size(), 1);
	EXPECT_EQ(rpc_id.arguments[0].type, Variant::INT);

	const Variant::Type S = Variant::SIGNAL;
	EXPECT_TRUE(Variant::is_builtin_method_vararg(S, "emit"));
	EXPECT_FALSE(Variant::is_builtin_method_const(S, "connect"));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(S, "connect"), Vector<Variant>({ 0 }));
	EXPECT_EQ(Variant::get_builtin_method_return_type(S, "connect"), Variant::INT);
}

TEST_F(MiscCallTest, CallableKinds) {
	struct Case {
		const char *what;
		Variant callable;
		bool null, custom, standard;
	};
	const Case cases[] = {
		{ "null", Callable(), true, false, false },
		{ "named without object", Callable(ObjectID(), StringName("foo")), false, false, true },
		{ "custom", recorder(), false, true, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Variant callable = c.callable;
		EXPECT_EQ(call_ok(callable, "is_null"), Variant(c.null));
		EXPECT_EQ(call_ok(callable, "is_custom"), Variant(c.custom));
		EXPECT_EQ(call_ok(callable, "is_standard"), Variant(c.standard));
		const int64_t hash = call_ok(callable, "hash");
		EXPECT_GE(hash, 0);
		EXPECT_LE(hash, int64_t(UINT32_MAX));
	}
}

TEST_F(MiscCallTest, CreateGivesStandardOrBuiltinCallables) {
	Object *keeps_table = memnew(Object); // An empty object table would report the lookups.
	Variant from_nil = static_result(Variant::CALLABLE, "create", { Variant(), StringName("foo") });
	EXPECT_EQ(call_ok(from_nil, "is_standard"), Variant(true));
	EXPECT_EQ(call_ok(from_nil, "is_valid"), Variant(false));
	EXPECT_EQ(call_ok(from_nil, "get_object_id"), Variant(0));

	Variant length = static_result(Variant::CALLABLE, "create", { Vector2(1, 2), "length" });
	EXPECT_EQ(call_ok(length, "is_custom"), Variant(true));
	EXPECT_EQ(call_ok(length, "get_object").get_validated_object(), nullptr);
	EXPECT_EQ(call_ok(length, "get_argument_count"), Variant(0));
	EXPECT_DOUBLE_EQ(double(call_ok(length, "call")), std::sqrt(5.0f));
	Variant missing = static_result(Variant::CALLABLE, "create", { Vector2(1, 2), "no_such_method" });
	EXPECT_EQ(call_ok(missing, "is_valid"), Variant(false));
	EXPECT_TRUE(capture.reports.empty());

	Variant unnamed = static_result(Variant::CALLABLE, "create", { Variant(keeps_table), StringName() });
	EXPECT_EQ(call_ok(unnamed, "is_null"), Variant(true));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "Method argument to Callable::create method must be a non-empty string.");
	memdelete(keeps_table);
}

TEST_F(MiscCallTest, BindAddsArgumentsAfterTheCallsOwn) {
	Variant target = recorder();
	Variant bound = call_ok(target, "bind", { 1, 2 });
	EXPECT_EQ(call_ok(bound, "get_bound_arguments_count"), Variant(2));
	EXPECT_EQ(call_ok(bound, "get_bound_arguments"), Variant(Array({ 1, 2 })));
	EXPECT_EQ(call_ok(bound, "call", { 0 }), Variant(3));
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0], std::vector<Variant>({ 0, 1, 2 }));

	// bind always makes a new callable; bindv of nothing gives the callable back.
	Variant bound_nothing = call_ok(target, "bind");
	EXPECT_EQ(call_ok(bound_nothing, "is_custom"), Variant(true));
	EXPECT_EQ(call_ok(bound_nothing, "get_bound_arguments_count"), Variant(0));
	EXPECT_NE(bound_nothing, target);
	EXPECT_EQ(call_ok(target, "bindv", { Array() }), target);
	Variant bindv = call_ok(target, "bindv", { Array({ 5 }) });
	call_ok(bindv, "callv", { Array({ 4 }) });
	EXPECT_EQ(calls.back(), std::vector<Variant>({ 4, 5 }));

	// The three forms of call reach the same target.
	calls.clear();
	EXPECT_EQ(call_validated(bound, "call", { 7 }), Variant(3));
	Callable bound_value = bound;
	const Variant seven = 7;
	const void *args[] = { &seven };
	Variant ret;
	Variant::get_ptr_builtin_method(Variant::CALLABLE, "call")(&bound_value, args, &ret, 1);
	EXPECT_EQ(ret, Variant(3));
	EXPECT_EQ(calls, std::vector<std::vector<Variant>>({ { 7, 1, 2 }, { 7, 1, 2 } }));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(MiscCallTest, UnbindDropsTrailingArguments) {
	Variant target = recorder();
	Variant unbound = call_ok(target, "unbind", { 2 });
	EXPECT_EQ(call_ok(unbound, "get_unbound_arguments_count"), Variant(2));
	MethodCall short_call = call_method(unbound, "call", { 1 });
	EXPECT_EQ(short_call.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(short_call.error.expected, 2);
	EXPECT_TRUE(calls.empty());
	call_ok(unbound, "call", { 1, 2, 3 });
	EXPECT_EQ(calls, std::vector<std::vector<Variant>>({ { 1 } }));

	EXPECT_EQ(call_ok(target, "unbind", { 0 }), target);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "Amount of unbind() arguments must be 1 or greater.");
}

TEST_F(MiscCallTest, RpcIdTestsItsPeerArgument) {
	Variant target = recorder();
	MethodCall none = call_method(target, "rpc_id");
	EXPECT_EQ(none.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(none.error.expected, 1);
	MethodCall real = call_method(target, "rpc_id", { 1.0 }); // Convertible, yet refused.
	EXPECT_EQ(real.error.error, CE::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(real.error.argument, 0);
	EXPECT_EQ(real.error.expected, Variant::INT);
	EXPECT_TRUE(calls.empty());
	call_validated(target, "rpc_id", { 1.0 }); // Refused silently.
	EXPECT_TRUE(calls.empty());

	call_ok(target, "rpc_id", { 3, "x" });
	call_ok(target, "rpc", { "y" });
	EXPECT_EQ(calls, std::vector<std::vector<Variant>>({ { "rpc", 3, "x" }, { "rpc", 0, "y" } }));

	// Without a node to take it the call fails as on a missing instance.
	Variant null_callable = Callable();
	EXPECT_EQ(call_method(null_callable, "rpc").error.error, CE::CALL_ERROR_INSTANCE_IS_NULL);
}

TEST_F(MiscCallTest, SignalsOfFreedObjects) {
	Object *keeps_table = memnew(Object); // An empty object table would report the lookups.
	Object *object = memnew(Object);
	Variant signal = Signal(object, StringName("pressed"));
	const int64_t id = int64_t(uint64_t(object->get_instance_id()));
	memdelete(object);

	EXPECT_EQ(call_ok(signal, "is_null"), Variant(false));
	EXPECT_EQ(call_ok(signal, "get_object").get_validated_object(), nullptr);
	EXPECT_EQ(call_ok(signal, "get_object_id"), Variant(id));
	EXPECT_EQ(call_ok(signal, "get_name"), Variant(StringName("pressed")));
	call_ok(signal, "emit", { 1 });
	EXPECT_EQ(call_ok(signal, "get_connections"), Variant(Array()));
	EXPECT_TRUE(capture.reports.empty());

	const Variant target = recorder();
	EXPECT_EQ(call_ok(signal, "connect", { target }), Variant(int(ERR_UNCONFIGURED)));
	EXPECT_EQ(call_ok(signal, "is_connected", { target }), Variant(false));
	EXPECT_EQ(call_ok(signal, "has_connections"), Variant(false));
	ASSERT_EQ(capture.reports.size(), 3u);
	for (const ReportCapture::Report &report : capture.reports) {
		EXPECT_EQ(report.error, "Parameter \"obj\" is null.");
	}
	capture.reports.clear();
	EXPECT_TRUE(calls.empty());

	Variant none = Signal();
	EXPECT_EQ(call_ok(none, "is_null"), Variant(true));
	memdelete(keeps_table);
}

} // namespace
