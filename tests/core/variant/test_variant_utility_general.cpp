// Tests for the global random and general functions, called by name as scripts call them.
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/variant/variant_utility.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_utility_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CE = Callable::CallError;

// --- Random ---

std::vector<Variant> draw_sequence() {
	return {
		utility("randi"),
		utility("randf"),
		utility("randi_range", { 1, 100 }),
		utility("randf_range", { -1.0, 1.0 }),
		utility("randfn", { 0.0, 1.0 }),
	};
}

TEST_F(VariantUtilityTest, SeedingRepeatsTheSequence) {
	utility("seed", { 42 });
	const std::vector<Variant> first = draw_sequence();
	utility("seed", { 42 });
	const std::vector<Variant> again = draw_sequence();
	ASSERT_EQ(first.size(), again.size());
	for (size_t i = 0; i < first.size(); i++) {
		EXPECT_TRUE(same_value(again[i], first[i])) << i;
	}
	utility("seed", { 43 });
	EXPECT_FALSE(same_value(utility("randi"), first[0]));

	EXPECT_EQ(call_utility("randomize").error.error, CE::CALL_OK);
}

TEST_F(VariantUtilityTest, RandomRanges) {
	utility("seed", { 1 });
	for (int i = 0; i < 200; i++) {
		EXPECT_GE(int64_t(utility("randi")), 0);
		const double f = utility("randf");
		EXPECT_GE(f, 0.0);
		EXPECT_LE(f, 1.0);
		const int64_t reversed = utility("randi_range", { 10, 1 });
		EXPECT_GE(reversed, 1);
		EXPECT_LE(reversed, 10);
		// Bounds keep only their low 32 bits.
		const int64_t narrowed = utility("randi_range", { 0, (1LL << 32) + 5 });
		EXPECT_GE(narrowed, 0);
		EXPECT_LE(narrowed, 5);
		const double ranged = utility("randf_range", { 2.0, 3.0 });
		EXPECT_GE(ranged, 2.0);
		EXPECT_LE(ranged, 3.0);
	}

	// Equal bounds give the bound without drawing: the stream goes on as if nothing happened.
	utility("seed", { 7 });
	EXPECT_TRUE(same_value(utility("randi_range", { 5, 5 }), 5));
	const Variant next = utility("randi");
	utility("seed", { 7 });
	EXPECT_TRUE(same_value(utility("randi"), next));
}

TEST_F(VariantUtilityTest, RandFromSeedLeavesTheGlobalGeneratorAlone) {
	utility("seed", { 9 });
	const PackedInt64Array first = utility("rand_from_seed", { 123 });
	const Variant next = utility("randi");
	utility("seed", { 9 });
	const PackedInt64Array second = utility("rand_from_seed", { 123 });
	EXPECT_TRUE(same_value(utility("randi"), next));

	ASSERT_EQ(first.size(), 2);
	EXPECT_EQ(first, second);
	EXPECT_GE(first[0], 0);
	EXPECT_EQ(first[1], 123);
	EXPECT_NE(PackedInt64Array(utility("rand_from_seed", { 124 }))[0], first[0]);
}

// --- Objects and identity ---

TEST_F(VariantUtilityTest, WeakReferences) {
	auto referent = [](const Variant &p_weak) {
		WeakRef *weak = dynamic_cast<WeakRef *>(p_weak.get_validated_object());
		EXPECT_NE(weak, nullptr);
		return weak ? weak->get_ref() : Variant("no WeakRef");
	};

	EXPECT_TRUE(same_value(referent(utility("weakref", { Variant() })), Variant()));

	const UtilityCall refused = call_utility("weakref", { 5 });
	EXPECT_EQ(refused.error.error, CE::CALL_ERROR_INVALID_ARGUMENT);
	EXPECT_EQ(refused.error.argument, 0);
	EXPECT_EQ(refused.error.expected, Variant::OBJECT);
	EXPECT_TRUE(same_value(refused.ret, Variant()));

	Object *plain = memnew(Object);
	const Variant plain_value = plain;
	const Variant weak_plain = utility("weakref", { plain_value });
	EXPECT_EQ(referent(weak_plain).get_validated_object(), plain);
	memdelete(plain);
	EXPECT_TRUE(same_value(referent(weak_plain), Variant()));
	// A freed object gives an empty reference.
	EXPECT_TRUE(same_value(referent(utility("weakref", { plain_value })), Variant()));

	Variant counted = Variant(memnew(RefCounted));
	const Variant weak_counted = utility("weakref", { counted });
	EXPECT_EQ(referent(weak_counted).get_validated_object(), counted.get_validated_object());
	counted = Variant();
	EXPECT_TRUE(same_value(referent(weak_counted), Variant()));
}

TEST_F(VariantUtilityTest, InstanceLookups) {
	Object *object = memnew(Object);
	const int64_t id = int64_t(uint64_t(object->get_instance_id()));
	const Variant value = object;
	EXPECT_EQ(utility("instance_from_id", { id }).get_validated_object(), object);
	EXPECT_TRUE(same_value(utility("is_instance_id_valid", { id }), true));
	EXPECT_TRUE(same_value(utility("is_instance_valid", { value }), true));
	memdelete(object);

	ReportCapture capture;
	const Variant gone = utility("instance_from_id", { id });
	EXPECT_EQ(gone.get_type(), Variant::OBJECT);
	EXPECT_EQ(gone.get_validated_object(), nullptr);
	EXPECT_TRUE(same_value(utility("is_instance_id_valid", { id }), false));
	EXPECT_TRUE(same_value(utility("is_instance_valid", { value }), false));
	capture.expect_none();

	// A slot index past the slots in use is reported by the object table.
	const int64_t far_slot = 0xFFFFFF;
	EXPECT_EQ(utility("instance_from_id", { far_slot }).get_validated_object(), nullptr);
	EXPECT_TRUE(same_value(utility("is_instance_id_valid", { far_slot }), false));
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"slot >= slot_max\" is true. Returning: nullptr");

	for (const Variant &other : { Variant(5), Variant((Object *)nullptr), Variant() }) {
		EXPECT_TRUE(same_value(utility("is_instance_valid", { other }), false));
	}
}

TEST_F(VariantUtilityTest, IdentityHashesAndIdentifiers) {
	Array a;
	a.push_back(1);
	Array b;
	b.push_back(1);
	const Array copy = a;
	struct Case {
		Variant left, right;
		bool same;
	};
	const Case cases[] = {
		{ a, b, false },
		{ a, copy, true },
		{ 1, 1.0, false },
		{ 2, 2, true },
		{ "x", "x", true },
	};
	for (const Case &c : cases) {
		EXPECT_TRUE(same_value(utility("is_same", { c.left, c.right }), c.same)) << ::testing::PrintToString(c.left) << " " << ::testing::PrintToString(c.right);
	}

	const Variant text = "hash me";
	EXPECT_TRUE(same_value(utility("hash", { text }), int64_t(text.hash())));
	EXPECT_GE(int64_t(utility("hash", { 0.5 })), 0);

	const int64_t first = utility("rid_allocate_id");
	EXPECT_TRUE(same_value(utility("rid_allocate_id"), first + 1));
	EXPECT_TRUE(same_value(utility("rid_from_int64", { 77 }), ::RID::from_uint64(77)));
}

// --- Types and text ---

TEST_F(VariantUtilityTest, TypesAndConversion) {
	{
		struct Case {
			const char *name;
			std::vector<Variant> args;
			Variant expected;
		};
		Array numbers;
		numbers.push_back(1);
		numbers.push_back(2);
		PackedInt32Array packed;
		packed.push_back(1);
		packed.push_back(2);
		const Case cases[] = {
			{ "typeof", { Vector2() }, 5 },
			{ "typeof", { Variant() }, 0 },
			{ "type_convert", { "12", 2 }, 12 },
			{ "type_convert", { 12, 0 }, Variant() },
			{ "type_convert", { 1.5, 4 }, "1.5" },
			{ "type_convert", { "abc", 21 }, StringName("abc") },
			{ "type_convert", { numbers, 30 }, packed },
			{ "type_convert", { 3, 1 }, true },
			{ "str", { 1, 2.5 }, "12.5" },
			{ "str", { "a", Vector2(1, 2) }, "a(1.0, 2.0)" },
			{ "error_string", { 0 }, "OK" },
			{ "error_string", { 1 }, "Failed" },
			{ "error_string", { 49 }, "(invalid error code)" },
			{ "error_string", { -1 }, "(invalid error code)" },
			{ "type_string", { 2 }, "int" },
			{ "type_string", { 38 }, "PackedVector4Array" },
		};
		for (const Case &c : cases) {
			EXPECT_TRUE(same_value(utility(c.name, c.args), c.expected)) << c.name << " " << ::testing::PrintToString(c.args[0]);
		}
	}

	ReportCapture capture;
	for (int64_t bad : { int64_t(39), int64_t(-1) }) {
		EXPECT_TRUE(same_value(utility("type_convert", { "kept", bad }), "kept"));
		capture.expect_one("type_convert", "core/variant/variant_utility", "Invalid type argument to type_convert(), use the TYPE_* constants. Returning the unconverted Variant.", "");
	}
	EXPECT_TRUE(same_value(utility("type_string", { 39 }), "<invalid type>"));
	capture.expect_one("type_string", "core/variant/variant_utility", "Index (int)p_type = 39 is out of bounds ((int)Variant::VARIANT_MAX = 39).", "Invalid type argument to type_string(), use the TYPE_* constants.");

	const UtilityCall empty = call_utility("str");
	EXPECT_EQ(empty.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(empty.error.expected, 1);
	EXPECT_TRUE(same_value(empty.ret, ""));
}

// --- Printing and reports ---

class VariantUtilityPrintTest : public VariantUtilityTest {
protected:
	quarn_test::TestOS *os = nullptr;
	bool saved_ready = false;

	void SetUp() override {
		VariantUtilityTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		saved_ready = CoreGlobals::print_ready;
		os = memnew(quarn_test::TestOS);
		CoreGlobals::print_ready = true;
	}
	void TearDown() override {
		CoreGlobals::print_ready = saved_ready;
		memdelete(os);
		VariantUtilityTest::TearDown();
	}

	// What the call printed, as (text, to the error stream) pieces; the record is then cleared.
	std::vector<quarn_test::LoggedPiece> printed(const char *p_name, const std::vector<Variant> &p_args) {
		os->pieces.clear();
		const UtilityCall call = call_utility(p_name, p_args);
		EXPECT_EQ(call.error.error, CE::CALL_OK) << p_name;
		std::vector<quarn_test::LoggedPiece> out;
		out.swap(os->pieces);
		return out;
	}
};

TEST_F(VariantUtilityPrintTest, PrintingFunctions) {
	using Pieces = std::vector<quarn_test::LoggedPiece>;
	EXPECT_EQ(printed("print", { "a", 1 }), (Pieces{ { "a1\n", false } }));
	EXPECT_EQ(printed("print", {}), (Pieces{ { "\n", false } }));
	EXPECT_EQ(printed("prints", { "a", 1 }), (Pieces{ { "a 1\n", false } }));
	EXPECT_EQ(printed("printt", { "a", 1 }), (Pieces{ { "a\t1\n", false } }));
	EXPECT_EQ(printed("printerr", { "bad", 2 }), (Pieces{ { "bad2\n", true } }));
	EXPECT_EQ(printed("printraw", { "no", "break" }), (Pieces{ { "nobreak", false } }));
	for (const quarn_test::LoggedPiece &piece : printed("printraw", {})) {
		EXPECT_EQ(piece.text, "");
	}

	const Pieces rich = printed("print_rich", { "[b]x[/b]" });
	ASSERT_EQ(rich.size(), 1u);
	EXPECT_NE(rich[0].text.find('x'), std::string::npos);
	EXPECT_EQ(rich[0].text.find("[b]"), std::string::npos);

	os->set_stdout_verbose(false);
	EXPECT_EQ(printed("print_verbose", { "v" }), Pieces{});
	os->set_stdout_verbose(true);
	EXPECT_EQ(printed("print_verbose", { "v" }), (Pieces{ { "v\n", false } }));
}

TEST_F(VariantUtilityPrintTest, PushedReports) {
	ReportCapture capture;
	EXPECT_EQ(call_utility("push_warning", { "x", 1 }).error.error, CE::CALL_OK);
	capture.expect_one("push_warning", "core/variant/variant_utility", "x1", "", ERR_HANDLER_WARNING);
	EXPECT_EQ(call_utility("push_error", { "broken ", 3 }).error.error, CE::CALL_OK);
	capture.expect_one("push_error", "core/variant/variant_utility", "broken 3", "", ERR_HANDLER_ERROR);

	for (const char *name : { "push_error", "push_warning" }) {
		const UtilityCall none = call_utility(name);
		EXPECT_EQ(none.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS) << name;
		EXPECT_EQ(none.error.expected, 1) << name;
	}
	capture.expect_none();
}

} // namespace
