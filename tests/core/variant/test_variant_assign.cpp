// Tests for assignment between Variants: payload reuse and object reference counts.
#include "core/variant/variant.h"

#include "core/math/transform_3d.h"
#include "core/object/ref_counted.h"

#include "tests/core/variant/variant_registry_test_support.h"
#include "tests/core/variant/variant_test_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VariantAssignTest : public VariantRegistryTest {};

// Logs its destruction together with the reference count of a watched object at that moment.
class Watcher : public RefCounted {
public:
	std::vector<std::string> *log;
	std::string name;
	RefCounted *watched = nullptr;

	Watcher(std::vector<std::string> *p_log, const char *p_name) :
			log(p_log), name(p_name) {}
	~Watcher() override {
		log->push_back(name + " freed" + (watched ? " while the other had " + std::to_string(watched->get_reference_count()) : std::string()));
	}
};

TEST_F(VariantAssignTest, ReplacingTheLastReferenceTakesTheNewOneFirstAndFreesTheOldOnce) {
	std::vector<std::string> log;
	Watcher *a = memnew(Watcher(&log, "A"));
	Watcher *b = memnew(Watcher(&log, "B"));
	a->watched = b;
	{
		Variant target = a;
		const Variant source = b;
		ASSERT_EQ(a->get_reference_count(), 1);
		target = source;
		EXPECT_EQ((Object *)target, b);
		EXPECT_EQ(b->get_reference_count(), 2);
		ASSERT_EQ(log, (std::vector<std::string>{ "A freed while the other had 2" }));
	}
	EXPECT_EQ(log, (std::vector<std::string>{ "A freed while the other had 2", "B freed" }));
}

TEST_F(VariantAssignTest, AssigningTheSameObjectChangesNoCount) {
	std::vector<std::string> log;
	Watcher *a = memnew(Watcher(&log, "A"));
	{
		Variant target = a;
		const Variant source = a;
		ASSERT_EQ(a->get_reference_count(), 2);
		target = source;
		EXPECT_EQ(a->get_reference_count(), 2);
		target = target;
		EXPECT_EQ(a->get_reference_count(), 2);
	}
	EXPECT_EQ(log, (std::vector<std::string>{ "A freed" }));
}

TEST_F(VariantAssignTest, PooledValuesOverwriteTheirOwnBlock) {
	Variant target = Transform3D();
	const uint64_t block = VariantTestAccess::word(target, 0);
	const Transform3D value(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12));
	const Variant source = value;
	target = source;
	EXPECT_EQ(VariantTestAccess::word(target, 0), block);
	EXPECT_NE(VariantTestAccess::word(source, 0), block);
	EXPECT_EQ(Transform3D(target), value);
}

TEST_F(VariantAssignTest, SameTypeAssignmentKeepsSharingRules) {
	struct Case {
		Variant target;
		Variant source;
	};
	Array array = { 1 };
	Dictionary dictionary;
	dictionary[1] = 2;
	const Case cases[] = {
		{ 1, 2 }, { Vector2(1, 2), Vector2(3, 4) }, { "a", "b" }, { StringName("a"), StringName("b") },
		{ NodePath("a"), NodePath("b") }, { Signal(ObjectID(), "a"), Signal(ObjectID(uint64_t(5)), "b") },
		{ Callable(ObjectID(), "a"), Callable(ObjectID(), "b") }, { Array(), array }, { Dictionary(), dictionary },
		{ PackedByteArray{ 1 }, PackedByteArray{ 2, 3 } }, { Color(), Color(1, 0, 0) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(Variant::get_type_name(c.source.get_type()).utf8().get_data());
		Variant target = c.target;
		target = c.source;
		EXPECT_EQ(target, c.source);
		// Containers and packed arrays share the source's body or holder.
		const Variant::Type type = c.source.get_type();
		if (type == Variant::ARRAY || type == Variant::DICTIONARY || type == Variant::PACKED_BYTE_ARRAY) {
			EXPECT_TRUE(target.identity_compare(c.source));
		}
	}
}

} // namespace
