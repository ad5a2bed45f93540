// Tests for resource duplication: shared sub-resources copied once, cycles, containers, usage flags and scene copies.
#include "core/io/resource.h"

#include "core/variant/array.h"
#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

namespace {

// A resource with two plain sub-resource slots, a container of each kind, a packed array and two
// slots whose usage forces or forbids copying.
class Crate : public Resource {
	QNCLASS(Crate, Resource);

public:
	Ref<Resource> first;
	Ref<Resource> second;
	Array items;
	PackedByteArray bytes;
	Ref<Resource> always;
	Ref<Resource> never;

	void set_first(const Ref<Resource> &p_value) { first = p_value; }
	Ref<Resource> get_first() const { return first; }
	void set_second(const Ref<Resource> &p_value) { second = p_value; }
	Ref<Resource> get_second() const { return second; }
	void set_items(const Array &p_value) { items = p_value; }
	Array get_items() const { return items; }
	void set_bytes(const PackedByteArray &p_value) { bytes = p_value; }
	PackedByteArray get_bytes() const { return bytes; }
	void set_always(const Ref<Resource> &p_value) { always = p_value; }
	Ref<Resource> get_always() const { return always; }
	void set_never(const Ref<Resource> &p_value) { never = p_value; }
	Ref<Resource> get_never() const { return never; }

	// Both halves of a cycle must be cut by hand, or the two keep each other alive.
	void clear() {
		first.unref();
		second.unref();
		items = Array();
		always.unref();
		never.unref();
	}

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_first", "value"), &Crate::set_first);
		ClassDB::bind_method(D_METHOD("get_first"), &Crate::get_first);
		ClassDB::bind_method(D_METHOD("set_second", "value"), &Crate::set_second);
		ClassDB::bind_method(D_METHOD("get_second"), &Crate::get_second);
		ClassDB::bind_method(D_METHOD("set_items", "value"), &Crate::set_items);
		ClassDB::bind_method(D_METHOD("get_items"), &Crate::get_items);
		ClassDB::bind_method(D_METHOD("set_bytes", "value"), &Crate::set_bytes);
		ClassDB::bind_method(D_METHOD("get_bytes"), &Crate::get_bytes);
		ClassDB::bind_method(D_METHOD("set_always", "value"), &Crate::set_always);
		ClassDB::bind_method(D_METHOD("get_always"), &Crate::get_always);
		ClassDB::bind_method(D_METHOD("set_never", "value"), &Crate::set_never);
		ClassDB::bind_method(D_METHOD("get_never"), &Crate::get_never);
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "first", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_first", "get_first");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "second", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_second", "get_second");
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "items"), "set_items", "get_items");
		ADD_PROPERTY(PropertyInfo(Variant::PACKED_BYTE_ARRAY, "bytes"), "set_bytes", "get_bytes");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "always", PROPERTY_HINT_RESOURCE_TYPE, "Resource", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_ALWAYS_DUPLICATE), "set_always", "get_always");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "never", PROPERTY_HINT_RESOURCE_TYPE, "Resource", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NEVER_DUPLICATE), "set_never", "get_never");
	}
};

// Its getter deep-copies an array of its own while an outer duplication is running, as a getter
// or constructor may, and its copying step deep-copies a plain array inside the session.
class Echo : public Resource {
	QNCLASS(Echo, Resource);

protected:
	Ref<Resource> _duplicate(const DuplicateParams &p_params) const override {
		const Ref<Resource> copy = Resource::_duplicate(p_params);
		Array plain;
		plain.push_back(1);
		plain.duplicate(true);
		return copy;
	}

public:
	Ref<Resource> inner;

	void set_echo(const Array &) {}
	Array get_echo() const {
		Array held;
		held.push_back(inner);
		return held.duplicate_deep(::DEEP_DUPLICATE_ALL);
	}

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_echo", "value"), &Echo::set_echo);
		ClassDB::bind_method(D_METHOD("get_echo"), &Echo::get_echo);
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "echo"), "set_echo", "get_echo");
	}
};

// Its copying step misuses the duplication entry points as an engine bug would: a copy for a scene
// with another table while a session runs, or a scene copy that names a mode.
class Probe : public Resource {
	QNCLASS(Probe, Resource);

public:
	enum Misuse {
		FOREIGN_SCENE_COPY,
		SCENE_COPY_WITH_MODE,
	};
	static inline Misuse misuse = FOREIGN_SCENE_COPY;
	static inline Ref<Resource> made;
	Ref<Resource> target;

protected:
	Ref<Resource> _duplicate(const DuplicateParams &p_params) const override {
		int scene_marker = 0;
		Node *scene = reinterpret_cast<Node *>(&scene_marker);
		if (misuse == FOREIGN_SCENE_COPY) {
			RemapTable other;
			made = target->duplicate_for_local_scene(scene, other);
		} else {
			DuplicateParams wrong = p_params;
			wrong.local_scene = scene;
			wrong.subres_mode = ::DEEP_DUPLICATE_ALL;
			made = Resource::_duplicate(wrong);
		}
		return Resource::_duplicate(p_params);
	}
};

// Copies are made through the class database, so every class copied is registered.
class ResourceDuplicateTest : public ResourceTest {
protected:
	void SetUp() override {
		ResourceTest::SetUp();
		ClassDB::register_class<Gem>();
		ClassDB::register_class<Crate>();
		ClassDB::register_class<Echo>();
		ClassDB::register_class<Probe>();
	}
};

Ref<Crate> crate_copy(const Ref<Resource> &p_copy) {
	Ref<Crate> crate = p_copy;
	EXPECT_TRUE(crate.is_valid());
	return crate;
}

TEST_F(ResourceDuplicateTest, TwiceReferencedSubResourceIsCopiedOnceOrShared) {
	struct Case {
		const char *name;
		Ref<Resource> (*copy)(const Crate &);
		bool copies_sub;
	};
	const Case cases[] = {
		{ "duplicate(false)", [](const Crate &c) { return c.duplicate(false); }, false },
		{ "duplicate(true)", [](const Crate &c) { return c.duplicate(true); }, true },
		{ "duplicate_deep(none)", [](const Crate &c) { return c.duplicate_deep(::DEEP_DUPLICATE_NONE); }, false },
		{ "duplicate_deep(internal)", [](const Crate &c) { return c.duplicate_deep(::DEEP_DUPLICATE_INTERNAL); }, true },
		{ "duplicate_deep(all)", [](const Crate &c) { return c.duplicate_deep(::DEEP_DUPLICATE_ALL); }, true },
	};
	Ref<Crate> source;
	source.instantiate();
	Ref<Gem> sub;
	sub.instantiate();
	sub->set_power(7);
	source->first = sub;
	source->second = sub;

	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Ref<Crate> copy = crate_copy(c.copy(**source));
		ASSERT_TRUE(copy.is_valid());
		EXPECT_NE(copy.ptr(), source.ptr());
		EXPECT_EQ(copy->first.ptr(), copy->second.ptr()) << "both slots must refer to one object";
		EXPECT_EQ(copy->first.ptr() == sub.ptr(), !c.copies_sub);
		const Ref<Gem> copied_sub = copy->first;
		ASSERT_TRUE(copied_sub.is_valid());
		EXPECT_EQ(copied_sub->get_power(), 7);
	}
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, ModesDecideWhichSubResourcesAreCopied) {
	struct Case {
		const char *name;
		const char *sub_path;
		ResourceDeepDuplicateMode mode;
		bool copied;
	};
	const Case cases[] = {
		{ "own file, internal", "res://own.tres", ::DEEP_DUPLICATE_INTERNAL, false },
		{ "own file, all", "res://own.tres", ::DEEP_DUPLICATE_ALL, true },
		{ "no path, internal", "", ::DEEP_DUPLICATE_INTERNAL, true },
		{ "no path, all", "", ::DEEP_DUPLICATE_ALL, true },
		{ "inside a file, internal", "res://scene.tscn::Gem_1", ::DEEP_DUPLICATE_INTERNAL, true },
		{ "local path, internal", "local://Gem_1", ::DEEP_DUPLICATE_INTERNAL, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<Crate> source;
		source.instantiate();
		Ref<Gem> sub;
		sub.instantiate();
		sub->set_path(c.sub_path);
		source->first = sub;
		const Ref<Crate> copy = crate_copy(source->duplicate_deep(c.mode));
		ASSERT_TRUE(copy.is_valid());
		EXPECT_EQ(copy->first.ptr() != sub.ptr(), c.copied);
		// A copy never takes the path of its source, so the cache keeps the source.
		EXPECT_TRUE(copy->first->get_path().is_empty() || !c.copied);
	}
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, CycleOfBuiltInResourcesTerminates) {
	Ref<Crate> a;
	a.instantiate();
	Ref<Crate> b;
	b.instantiate();
	a->first = b;
	b->first = a;

	const Ref<Crate> a_copy = crate_copy(a->duplicate_deep());
	ASSERT_TRUE(a_copy.is_valid());
	const Ref<Crate> b_copy = a_copy->first;
	ASSERT_TRUE(b_copy.is_valid());
	EXPECT_NE(b_copy.ptr(), b.ptr());
	EXPECT_EQ(b_copy->first.ptr(), a_copy.ptr()) << "the copies must refer to each other";
	capture.expect_none();

	a->clear();
	b->clear();
	a_copy->clear();
	b_copy->clear();
}

TEST_F(ResourceDuplicateTest, ContainersAreSharedShallowAndCopiedDeep) {
	Ref<Crate> source;
	source.instantiate();
	Ref<Gem> element;
	element.instantiate();
	Array typed;
	typed.set_typed(Variant::OBJECT, "Resource", Variant());
	typed.push_back(element);
	source->items = typed;
	source->bytes = PackedByteArray({ 1, 2, 3 });

	const Ref<Crate> shallow = crate_copy(source->duplicate(false));
	ASSERT_TRUE(shallow.is_valid());
	EXPECT_TRUE(shallow->items.is_same_instance(source->items));
	EXPECT_EQ(Ref<Resource>(shallow->items[0]).ptr(), element.ptr());

	const Ref<Crate> deep = crate_copy(source->duplicate(true));
	ASSERT_TRUE(deep.is_valid());
	EXPECT_FALSE(deep->items.is_same_instance(source->items));
	EXPECT_TRUE(deep->items.is_same_typed(typed));
	ASSERT_EQ(deep->items.size(), 1);
	const Ref<Gem> element_copy = deep->items[0];
	ASSERT_TRUE(element_copy.is_valid());
	EXPECT_NE(element_copy.ptr(), element.ptr());
	EXPECT_EQ(deep->bytes, source->bytes);
	EXPECT_FALSE(Variant(deep->bytes).identity_compare(Variant(source->bytes)));
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, UsageFlagsOverrideTheMode) {
	Ref<Crate> source;
	source.instantiate();
	Ref<Gem> always;
	always.instantiate();
	Ref<Gem> never;
	never.instantiate();
	source->always = always;
	source->never = never;

	const Ref<Crate> shallow = crate_copy(source->duplicate(false));
	ASSERT_TRUE(shallow.is_valid());
	EXPECT_NE(shallow->always.ptr(), always.ptr());
	EXPECT_EQ(shallow->never.ptr(), never.ptr());

	const Ref<Crate> deep = crate_copy(source->duplicate_deep(::DEEP_DUPLICATE_ALL));
	ASSERT_TRUE(deep.is_valid());
	EXPECT_EQ(deep->never.ptr(), never.ptr());
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, ScriptInAPropertyIsNeverCopied) {
	Ref<Crate> source;
	source.instantiate();
	Ref<FakeScript> script;
	script.instantiate();
	source->first = script;

	const Ref<Crate> copy = crate_copy(source->duplicate_deep(::DEEP_DUPLICATE_ALL));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_EQ(copy->first.ptr(), script.ptr());
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, UnknownModeIsRefused) {
	Ref<Crate> source;
	source.instantiate();
	EXPECT_TRUE(source->duplicate_deep(RESOURCE_DEEP_DUPLICATE_MAX).is_null());
	capture.expect_one("duplicate_deep", "core/io/resource_duplicate.cpp", "Index p_deep_subresources_mode = 3 is out of bounds (RESOURCE_DEEP_DUPLICATE_MAX = 3).", "");
}

TEST_F(ResourceDuplicateTest, ScriptBindingsForwardTheMode) {
	Ref<Crate> source;
	source.instantiate();
	Ref<Gem> sub;
	sub.instantiate();
	sub->set_path("res://own.tres");
	source->first = sub;

	Callable::CallError error;
	const Variant all = Resource::DEEP_DUPLICATE_ALL;
	const Variant *args[] = { &all };
	const Ref<Crate> copy = source->callp("duplicate_deep", args, 1, error);
	ASSERT_EQ(error.error, Callable::CallError::CALL_OK);
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy->first.ptr(), sub.ptr());

	const Ref<Crate> plain = source->callp("duplicate", nullptr, 0, error);
	ASSERT_EQ(error.error, Callable::CallError::CALL_OK);
	ASSERT_TRUE(plain.is_valid());
	EXPECT_EQ(plain->first.ptr(), sub.ptr());
	capture.expect_none();
}

// --- Copies of arrays and dictionaries ---

TEST_F(ResourceDuplicateTest, ContainerCopySharesOneCopyOfARepeatedResource) {
	Ref<Gem> gem;
	gem.instantiate();
	Array held;
	held.push_back(gem);
	held.push_back(gem);
	Dictionary keyed;
	keyed[1] = gem;
	keyed[2] = gem;

	struct Case {
		const char *name;
		Variant source;
		Variant first_slot;
		Variant second_slot;
	};
	const Case cases[] = {
		{ "array", held, 0, 1 },
		{ "dictionary", keyed, 1, 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		bool valid = false;
		const Variant copy = c.source.duplicate_deep(::DEEP_DUPLICATE_ALL);
		const Ref<Gem> one = copy.get(c.first_slot, &valid);
		const Ref<Gem> two = copy.get(c.second_slot, &valid);
		ASSERT_TRUE(one.is_valid());
		EXPECT_NE(one.ptr(), gem.ptr());
		EXPECT_EQ(one.ptr(), two.ptr());

		// The table of that copy is gone: the next copy makes a copy of its own.
		const Variant again = c.source.duplicate_deep(::DEEP_DUPLICATE_ALL);
		const Ref<Gem> three = again.get(c.first_slot, &valid);
		EXPECT_NE(three.ptr(), one.ptr());
	}

	// Without a sub-resource mode the elements are shared; a resource copied directly is not.
	const Array shared = Variant(held).duplicate(true);
	EXPECT_EQ(Ref<Gem>(shared[0]).ptr(), gem.ptr());
	const Ref<Gem> direct = Variant(gem).duplicate(false);
	ASSERT_TRUE(direct.is_valid());
	EXPECT_NE(direct.ptr(), gem.ptr());
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, ContainerCopyInsideAGetterLeavesTheOuterCopyIntact) {
	Ref<Gem> gem;
	gem.instantiate();
	Ref<Echo> echo;
	echo.instantiate();
	echo->inner = gem;
	Array held;
	held.push_back(echo);

	// The getter's own container copy must neither close nor keep the outer one's table: each
	// outer copy must stand alone.
	const Array first = held.duplicate_deep(::DEEP_DUPLICATE_ALL);
	const Array second = held.duplicate_deep(::DEEP_DUPLICATE_ALL);
	ASSERT_EQ(first.size(), 1);
	ASSERT_EQ(second.size(), 1);
	EXPECT_NE(Ref<Echo>(first[0]).ptr(), echo.ptr());
	EXPECT_NE(Ref<Echo>(first[0]).ptr(), Ref<Echo>(second[0]).ptr());
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, ContainerCopyInsideACopyLeavesTheSessionTableAlone) {
	Ref<Gem> gem;
	gem.instantiate();
	Ref<Echo> echo;
	echo.instantiate();
	echo->inner = gem;

	// The getter's container copy ends a session of its own; the plain array copy that follows in
	// the copying step must not take the session table of this duplication for one to free.
	const Ref<Echo> copy = echo->duplicate_deep();
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy.ptr(), echo.ptr());
	const Ref<Echo> again = echo->duplicate();
	EXPECT_TRUE(again.is_valid());
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, MisusedEntryPointsAreReported) {
	Ref<Gem> target;
	target.instantiate();
	target->set_power(5);
	Ref<Probe> probe;
	probe.instantiate();
	probe->target = target;

	// A scene copy during another session is reported, made anyway, and the session survives.
	Probe::misuse = Probe::FOREIGN_SCENE_COPY;
	const Ref<Probe> copy = probe->duplicate();
	capture.expect_one("duplicate_for_local_scene", "core/io/resource_duplicate.cpp", "Resource::duplicate_for_local_scene() called during an ongoing duplication session. This is an engine bug.", "");
	EXPECT_TRUE(copy.is_valid());
	const Ref<Gem> made = Probe::made;
	ASSERT_TRUE(made.is_valid());
	EXPECT_NE(made.ptr(), target.ptr());
	EXPECT_EQ(made->get_power(), 5);

	// A copy for a scene may not name a mode.
	Probe::misuse = Probe::SCENE_COPY_WITH_MODE;
	EXPECT_TRUE(probe->duplicate().is_valid());
	EXPECT_TRUE(Probe::made.is_null());
	capture.expect_one("_duplicate", "core/io/resource_duplicate.cpp", "Condition \"p_params.local_scene && p_params.subres_mode != RESOURCE_DEEP_DUPLICATE_MAX\" is true. Returning: Ref<Resource>()", "Duplication for local-to-scene can't specify a deep duplicate mode.");
	Probe::made.unref();
}

// --- Copies for a scene instance ---

TEST_F(ResourceDuplicateTest, LocalSceneCopyTakesOnlyLocalSubResources) {
	int scene_marker = 0;
	Node *scene = reinterpret_cast<Node *>(&scene_marker); // Only compared, never used.
	Ref<Crate> source;
	source.instantiate();
	Ref<Gem> local;
	local.instantiate();
	local->set_local_to_scene(true);
	Ref<Gem> shared;
	shared.instantiate();
	source->first = local;
	source->second = shared;

	Resource::RemapTable table;
	const Ref<Crate> one = crate_copy(source->duplicate_for_local_scene(scene, table));
	const Ref<Crate> two = crate_copy(source->duplicate_for_local_scene(scene, table));
	ASSERT_TRUE(one.is_valid() && two.is_valid());
	EXPECT_NE(one->first.ptr(), local.ptr());
	EXPECT_EQ(one->first->get_local_scene(), scene);
	EXPECT_EQ(one->second.ptr(), shared.ptr());
	EXPECT_EQ(one->get_local_scene(), scene);
	EXPECT_EQ(two->first.ptr(), one->first.ptr()) << "copies for one table share their local sub-resources";
	capture.expect_none();
}

TEST_F(ResourceDuplicateTest, ConfigureForLocalSceneVisitsEachLocalResourceOnce) {
	int scene_marker = 0;
	Node *scene = reinterpret_cast<Node *>(&scene_marker);
	Ref<Crate> source;
	source.instantiate();
	Ref<Gem> local;
	local.instantiate();
	local->set_local_to_scene(true);
	Ref<Gem> shared;
	shared.instantiate();
	source->first = local;
	Array held;
	held.push_back(local);
	held.push_back(shared);
	source->items = held;

	Resource::RemapTable table;
	source->configure_for_local_scene(scene, table);
	EXPECT_EQ(source->get_local_scene(), scene);
	EXPECT_EQ(local->get_local_scene(), scene);
	EXPECT_EQ(shared->get_local_scene(), nullptr);
	ASSERT_EQ(table.size(), 1u);
	EXPECT_EQ(table[local].ptr(), local.ptr());
	capture.expect_none();
}

} // namespace
