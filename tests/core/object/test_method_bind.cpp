// Tests for method binds: ids, argument descriptions, defaults, the signature hash and the three call forms.
#include "core/object/method_bind.h"

#include "core/object/class_db.h"
#include "core/object/ref_counted.h"

#include "tests/core/object/class_db_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

enum BindSide {
	BIND_SIDE_LEFT,
	BIND_SIDE_RIGHT,
};

} // namespace

VARIANT_ENUM_CAST(BindSide);

namespace {

// Methods of several signatures, bound by the tests themselves.
class BindSample : public Object {
	QNCLASS(BindSample, Object);

public:
	int64_t stored = 0;

	int64_t add(int64_t p_a, int64_t p_b) { return p_a + p_b; }
	String join(const String &p_a, const String &p_b) const { return p_a + p_b; }
	Vector2 scale(const Vector2 &p_v, double p_f) const { return p_v * p_f; }
	bool is_positive(int32_t p_v) const { return p_v > 0; }
	float half(float p_v) const { return p_v / 2; }
	void store(int64_t p_v) { stored = p_v; }
	void three(int p_a, int p_b, int p_c) { stored = p_a * 100 + p_b * 10 + p_c; }
	BindSide flip(BindSide p_side) const { return p_side == BIND_SIDE_LEFT ? BIND_SIDE_RIGHT : BIND_SIDE_LEFT; }
	Object *self_or(Object *p_other) { return p_other ? p_other : this; }
	StringName name_of(const StringName &p_name) const { return p_name; }
	Variant echo(const Variant &p_v) const { return p_v; }
	static int64_t twice(int64_t p_v) { return p_v * 2; }
	Variant count_args(const Variant **, int p_count, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		return p_count;
	}
};

// A member with the shape of BindSample::twice.
class Shape : public Object {
	QNCLASS(Shape, Object);

public:
	int64_t once(int64_t p_v) { return p_v; }
};

// Takes a BindSample and nothing else.
class Needs : public Object {
	QNCLASS(Needs, Object);

public:
	bool got = false;
	void take_sample(BindSample *p_sample) { got = p_sample != nullptr; }
};

class MethodBindTest : public ClassDBTest {
public:
	BindSample *sample = nullptr;
	std::vector<MethodBind *> binds;

	void SetUp() override {
		ClassDBTest::SetUp();
		sample = memnew(BindSample);
	}
	void TearDown() override {
		for (MethodBind *bind : binds) {
			memdelete(bind);
		}
		memdelete(sample);
		ClassDBTest::TearDown();
	}

	template <typename M>
	MethodBind *make(M p_method) {
		MethodBind *bind = create_method_bind(p_method);
		binds.push_back(bind);
		return bind;
	}
};

TEST_F(MethodBindTest, IdsFollowCreationOrderAndDefaultsAreCounted) {
	MethodBind *a = make(&BindSample::add);
	MethodBind *b = make(&BindSample::store);
	EXPECT_EQ(b->get_method_id(), a->get_method_id() + 1);
	EXPECT_EQ(a->get_hint_flags(), uint32_t(METHOD_FLAG_NORMAL));
	EXPECT_EQ(a->get_instance_class(), StringName("BindSample"));

	a->set_default_arguments(Vector<Variant>({ 1, 2 }));
	EXPECT_EQ(a->get_default_argument_count(), 2);
	EXPECT_EQ(a->get_default_argument(0), Variant(1));
	EXPECT_EQ(a->get_default_argument(1), Variant(2));
	a->set_default_arguments(Vector<Variant>());
	EXPECT_EQ(a->get_default_argument_count(), 0);
	EXPECT_EQ(a->get_default_argument(1), Variant());
}

TEST_F(MethodBindTest, SignatureDescription) {
	MethodBind *add = make(&BindSample::add);
	EXPECT_EQ(add->get_argument_count(), 2);
	EXPECT_TRUE(add->has_return());
	EXPECT_FALSE(add->is_const());
	EXPECT_EQ(add->get_argument_type(-1), Variant::INT);
	EXPECT_EQ(add->get_argument_type(0), Variant::INT);
	EXPECT_EQ(add->get_argument_meta(0), QNTypeInfo::METADATA_INT_IS_INT64);

	MethodBind *positive = make(&BindSample::is_positive);
	EXPECT_TRUE(positive->is_const());
	EXPECT_EQ(positive->get_argument_type(-1), Variant::BOOL);
	EXPECT_EQ(positive->get_argument_meta(0), QNTypeInfo::METADATA_INT_IS_INT32);

	MethodBind *self_or = make(&BindSample::self_or);
	EXPECT_EQ(self_or->get_argument_info(0).type, Variant::OBJECT);
	EXPECT_EQ(self_or->get_argument_info(0).class_name, StringName("Object"));

	MethodBind *flip = make(&BindSample::flip);
	EXPECT_EQ(flip->get_return_info().type, Variant::INT);
	EXPECT_EQ(flip->get_return_info().class_name, StringName("BindSide"));
	EXPECT_EQ(flip->get_return_info().usage, uint32_t(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM));

	MethodBind *echo = make(&BindSample::echo);
	EXPECT_EQ(echo->get_return_info().usage & PROPERTY_USAGE_NIL_IS_VARIANT, uint32_t(PROPERTY_USAGE_NIL_IS_VARIANT));
	MethodBind *store = make(&BindSample::store);
	EXPECT_FALSE(store->has_return());
	EXPECT_EQ(store->get_return_info().usage & PROPERTY_USAGE_NIL_IS_VARIANT, 0u);
}

TEST_F(MethodBindTest, ArgumentNamesAndTheirGeneratedFallback) {
	MethodBind *three = make(&BindSample::three);
	Vector<StringName> names;
	names.push_back("a");
	names.push_back("b");
	three->set_argument_names(names);
	EXPECT_EQ(U8(three->get_argument_info(0).name), "a");
	EXPECT_EQ(U8(three->get_argument_info(1).name), "b");
	EXPECT_EQ(U8(three->get_argument_info(2).name), "_unnamed_arg2");
	EXPECT_EQ(three->get_argument_names().size(), 2);
	EXPECT_EQ(take(), std::vector<std::string>{});

	for (int index : { -1, 3 }) {
		SCOPED_TRACE(index);
		const PropertyInfo info = three->get_argument_info(index);
		EXPECT_EQ(info.type, Variant::NIL);
		EXPECT_TRUE(info.name.is_empty());
		EXPECT_EQ(info.usage, uint32_t(PROPERTY_USAGE_DEFAULT));
		EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Index p_argument = " + std::to_string(index) + " is out of bounds (get_argument_count() = 3)." });
	}
}

TEST_F(MethodBindTest, HashFollowsTheSignatureOnly) {
	MethodBind *base = make(&BindSample::add);
	const uint32_t h = base->get_hash();

	// Same shape, other names: the same hash.
	MethodBind *renamed = make(&BindSample::add);
	renamed->set_name("sum");
	renamed->set_instance_class("Elsewhere");
	Vector<StringName> names;
	names.push_back("x");
	renamed->set_argument_names(names);
	EXPECT_EQ(renamed->get_hash(), h);

	struct Case {
		const char *what;
		std::function<uint32_t()> hash;
	};
	const Case changed[] = {
		{ "a default value", [&] { MethodBind *b = make(&BindSample::add); b->set_default_arguments(Vector<Variant>({ 1 })); return b->get_hash(); } },
		{ "another default value", [&] { MethodBind *b = make(&BindSample::add); b->set_default_arguments(Vector<Variant>({ 2 })); return b->get_hash(); } },
		{ "an argument type", [&] { return make(&BindSample::scale)->get_hash(); } },
		{ "the const flag", [&] { return make(&BindSample::join)->get_hash(); } },
		{ "the return type", [&] { return make(&BindSample::three)->get_hash(); } },
	};
	std::vector<uint32_t> seen = { h };
	for (const Case &c : changed) {
		SCOPED_TRACE(c.what);
		const uint32_t other = c.hash();
		for (uint32_t s : seen) {
			EXPECT_NE(other, s);
		}
		seen.push_back(other);
	}

	// The static flag does not enter the hash: a static bind hashes like a member of the same shape.
	MethodBind *twice = create_static_method_bind(&BindSample::twice);
	binds.push_back(twice);
	EXPECT_TRUE(twice->is_static());
	EXPECT_EQ(twice->get_hash(), make(&Shape::once)->get_hash());
}

// One case of the call-form comparison: a bind, its Variant arguments and the expected result.
struct CallCase {
	const char *what;
	std::function<MethodBind *(MethodBindTest *)> make;
	std::vector<Variant> args;
	Variant expected;
};

// Raw storage of one argument or result in the pointer-call layout.
struct PtrSlot {
	alignas(16) unsigned char bytes[64] = {};
	void *ptr() { return bytes; }
};

// Encodes a Variant of the bind's declared type into a raw slot.
void encode_arg(Variant::Type p_type, const Variant &p_value, PtrSlot &r_slot) {
	switch (p_type) {
		case Variant::BOOL:
			PtrToArg<bool>::encode(p_value, r_slot.ptr());
			break;
		case Variant::INT:
			PtrToArg<int64_t>::encode(p_value, r_slot.ptr());
			break;
		case Variant::FLOAT:
			PtrToArg<double>::encode(p_value, r_slot.ptr());
			break;
		case Variant::STRING:
			new (r_slot.ptr()) String(p_value);
			break;
		case Variant::VECTOR2:
			PtrToArg<Vector2>::encode(p_value, r_slot.ptr());
			break;
		case Variant::STRING_NAME:
			new (r_slot.ptr()) StringName(p_value);
			break;
		case Variant::OBJECT:
			PtrToArg<Object *>::encode(p_value.get_validated_object(), r_slot.ptr());
			break;
		default:
			new (r_slot.ptr()) Variant(p_value);
			break;
	}
}

Variant decode_result(Variant::Type p_type, PtrSlot &p_slot, bool p_is_variant) {
	if (p_is_variant) {
		Variant *v = reinterpret_cast<Variant *>(p_slot.ptr());
		Variant out = *v;
		v->~Variant();
		return out;
	}
	switch (p_type) {
		case Variant::BOOL:
			return PtrToArg<bool>::convert(p_slot.ptr());
		case Variant::INT:
			return PtrToArg<int64_t>::convert(p_slot.ptr());
		case Variant::FLOAT:
			return PtrToArg<double>::convert(p_slot.ptr());
		case Variant::STRING: {
			String *s = reinterpret_cast<String *>(p_slot.ptr());
			Variant out = *s;
			s->~String();
			return out;
		}
		case Variant::STRING_NAME: {
			StringName *s = reinterpret_cast<StringName *>(p_slot.ptr());
			Variant out = *s;
			s->~StringName();
			return out;
		}
		case Variant::VECTOR2:
			return PtrToArg<Vector2>::convert(p_slot.ptr());
		case Variant::OBJECT:
			return Variant(PtrToArg<Object *>::convert(p_slot.ptr()));
		default:
			return Variant();
	}
}

void destroy_arg(Variant::Type p_type, PtrSlot &r_slot) {
	switch (p_type) {
		case Variant::STRING:
			reinterpret_cast<String *>(r_slot.ptr())->~String();
			break;
		case Variant::STRING_NAME:
			reinterpret_cast<StringName *>(r_slot.ptr())->~StringName();
			break;
		case Variant::BOOL:
		case Variant::INT:
		case Variant::FLOAT:
		case Variant::VECTOR2:
		case Variant::OBJECT:
			break;
		default:
			reinterpret_cast<Variant *>(r_slot.ptr())->~Variant();
			break;
	}
}

TEST_F(MethodBindTest, TheThreeCallFormsAgree) {
	Object *other = memnew(Object);
	const CallCase cases[] = {
		{ "add", [](MethodBindTest *t) { return t->make(&BindSample::add); }, { 40, 2 }, 42 },
		{ "join", [](MethodBindTest *t) { return t->make(&BindSample::join); }, { "ab", "cd" }, "abcd" },
		{ "scale", [](MethodBindTest *t) { return t->make(&BindSample::scale); }, { Vector2(1, -2), 1.5 }, Vector2(1.5, -3) },
		{ "is_positive", [](MethodBindTest *t) { return t->make(&BindSample::is_positive); }, { -3 }, false },
		{ "half", [](MethodBindTest *t) { return t->make(&BindSample::half); }, { 3.0 }, 1.5 },
		{ "flip", [](MethodBindTest *t) { return t->make(&BindSample::flip); }, { int64_t(BIND_SIDE_LEFT) }, int64_t(BIND_SIDE_RIGHT) },
		{ "self_or", [](MethodBindTest *t) { return t->make(&BindSample::self_or); }, { Variant(other) }, Variant(other) },
		{ "name_of", [](MethodBindTest *t) { return t->make(&BindSample::name_of); }, { StringName("n") }, StringName("n") },
		{ "echo", [](MethodBindTest *t) { return t->make(&BindSample::echo); }, { Vector2i(3, 4) }, Vector2i(3, 4) },
		{ "twice", [](MethodBindTest *t) { MethodBind *b = create_static_method_bind(&BindSample::twice); t->binds.push_back(b); return b; }, { 21 }, 42 },
	};
	for (const CallCase &c : cases) {
		SCOPED_TRACE(c.what);
		MethodBind *bind = c.make(this);
		const int argc = int(c.args.size());
		ASSERT_EQ(bind->get_argument_count(), argc);
		std::vector<const Variant *> argptrs;
		for (const Variant &a : c.args) {
			argptrs.push_back(&a);
		}

		Callable::CallError ce;
		const Variant generic = bind->call(sample, argptrs.data(), argc, ce);
		EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
		EXPECT_EQ(generic, c.expected);

		Variant validated;
		bind->validated_call(sample, argptrs.data(), &validated);
		EXPECT_EQ(validated, c.expected);

		const bool variant_return = bind->get_return_info().usage & PROPERTY_USAGE_NIL_IS_VARIANT;
		PtrSlot slots[4];
		const void *raw[4];
		for (int i = 0; i < argc; i++) {
			encode_arg(bind->get_argument_type(i), c.args[i], slots[i]);
			raw[i] = slots[i].ptr();
		}
		PtrSlot result;
		const Variant::Type ret_type = bind->get_argument_type(-1);
		if (variant_return) {
			new (result.ptr()) Variant();
		} else if (ret_type == Variant::STRING) {
			new (result.ptr()) String();
		} else if (ret_type == Variant::STRING_NAME) {
			new (result.ptr()) StringName();
		}
		bind->ptrcall(sample, raw, result.ptr());
		EXPECT_EQ(decode_result(ret_type, result, variant_return), c.expected);
		for (int i = 0; i < argc; i++) {
			destroy_arg(bind->get_argument_type(i), slots[i]);
		}
	}
	EXPECT_EQ(take(), std::vector<std::string>{});
	memdelete(other);
}

TEST_F(MethodBindTest, VoidMethodsRunInEveryForm) {
	MethodBind *store = make(&BindSample::store);
	const Variant value = 7;
	const Variant *args[1] = { &value };
	Callable::CallError ce;
	EXPECT_EQ(store->call(sample, args, 1, ce), Variant());
	EXPECT_EQ(sample->stored, 7);

	const Variant eight = 8;
	args[0] = &eight;
	Variant ret;
	store->validated_call(sample, args, &ret);
	EXPECT_EQ(sample->stored, 8);

	const int64_t nine = 9;
	const void *raw[1] = { &nine };
	store->ptrcall(sample, raw, nullptr);
	EXPECT_EQ(sample->stored, 9);
}

TEST_F(MethodBindTest, GenericCallChecksCountTypesAndInstance) {
	MethodBind *three = make(&BindSample::three);
	three->set_default_arguments(Vector<Variant>({ 5, 6 }));
	MethodBind *self_or = make(&BindSample::self_or);
	Shape *wrong_class = memnew(Shape);
	Object *freed = memnew(Object);
	const Variant freed_value = freed;
	memdelete(freed);

	struct Case {
		const char *what;
		MethodBind *bind;
		Object *instance;
		std::vector<Variant> args;
		Callable::CallError::Error error;
		int argument;
		int expected;
		int64_t stored;
	};
	const Case cases[] = {
		{ "all given", three, sample, { 1, 2, 3 }, Callable::CallError::CALL_OK, 0, 0, 123 },
		{ "last from the defaults", three, sample, { 1, 2 }, Callable::CallError::CALL_OK, 0, 0, 126 },
		{ "two from the defaults", three, sample, { 1 }, Callable::CallError::CALL_OK, 0, 0, 156 },
		{ "one too few", three, sample, {}, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 3, -1 },
		{ "too many", three, sample, { 1, 2, 3, 4 }, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS, 0, 3, -1 },
		{ "float for int converts", three, sample, { 1.9, 2, 3 }, Callable::CallError::CALL_OK, 0, 0, 123 },
		{ "text for int", three, sample, { 1, "2", 3 }, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 1, Variant::INT, -1 },
		{ "object of a subclass", self_or, sample, { Variant(wrong_class) }, Callable::CallError::CALL_OK, 0, 0, -1 },
		{ "freed object", self_or, sample, { freed_value }, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT, 0, Variant::OBJECT, -1 },
		{ "no instance", three, nullptr, { 1, 2, 3 }, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL, 0, 0, -1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		sample->stored = -1;
		std::vector<const Variant *> argptrs;
		for (const Variant &a : c.args) {
			argptrs.push_back(&a);
		}
		Callable::CallError ce;
		c.bind->call(c.instance, argptrs.data(), int(argptrs.size()), ce);
		EXPECT_EQ(ce.error, c.error);
		if (c.error != Callable::CallError::CALL_OK) {
			EXPECT_EQ(ce.argument, c.argument);
			EXPECT_EQ(ce.expected, c.expected);
		}
		EXPECT_EQ(sample->stored, c.stored);
	}
	memdelete(wrong_class);
}

TEST_F(MethodBindTest, ObjectArgumentsMustBeOfTheDeclaredClass) {
	Needs *needs = memnew(Needs);
	MethodBind *bind = make(&Needs::take_sample);
	Object *plain = memnew(Object);
	const Variant plain_value = plain;
	const Variant sample_value = sample;

	Callable::CallError ce;
	const Variant *args[1] = { &plain_value };
	bind->call(needs, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_FALSE(needs->got);

	args[0] = &sample_value;
	bind->call(needs, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_TRUE(needs->got);
	memdelete(plain);
	memdelete(needs);
}

TEST_F(MethodBindTest, VariableArgumentBindsTakeAnyCount) {
	MethodInfo info("count_args", PropertyInfo(Variant::INT, "first"));
	MethodBind *bind = create_vararg_method_bind(&BindSample::count_args, info, true);
	binds.push_back(bind);
	EXPECT_TRUE(bind->is_vararg());
	EXPECT_EQ(bind->get_argument_count(), 1);
	EXPECT_EQ(U8(bind->get_argument_info(0).name), "first");
	EXPECT_TRUE(bind->get_return_info().usage & PROPERTY_USAGE_NIL_IS_VARIANT);

	const Variant a = 1, b = 2, c = 3;
	const Variant *args[3] = { &a, &b, &c };
	Callable::CallError ce;
	EXPECT_EQ(bind->call(sample, args, 3, ce), Variant(3));
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);

	// No validated or pointer form: reported, nothing happens.
	Variant ret;
	bind->validated_call(sample, args, &ret);
	bind->ptrcall(sample, nullptr, nullptr);
	EXPECT_EQ(take(), (std::vector<std::string>{ "A variable-argument method has no validated call form.", "A variable-argument method has no pointer call form." }));
}

} // namespace
