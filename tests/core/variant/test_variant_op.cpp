// Tests for the operator registry: the table of cells, generic, validated and pointer evaluation.
#include "core/variant/variant_op.h"

#include "core/object/object.h"
#include "core/variant/variant_op_table.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

std::string text_of(const Variant &p_value) {
	return Variant::get_type_name(p_value.get_type()).utf8().get_data() + std::string(" ") + U8(p_value.stringify());
}

struct Evaluation {
	Variant result;
	bool valid = false;
};

Evaluation evaluate(Variant::Operator p_op, const Variant &p_a, const Variant &p_b = Variant()) {
	Evaluation e;
	e.result = "untouched";
	Variant::evaluate(p_op, p_a, p_b, e.result, e.valid);
	return e;
}

// The validated form, into a result prepared by the reported return type.
Variant evaluate_validated(Variant::Operator p_op, const Variant &p_a, const Variant &p_b = Variant()) {
	Variant::ValidatedOperatorEvaluator evaluator = Variant::get_validated_operator_evaluator(p_op, p_a.get_type(), p_b.get_type());
	EXPECT_NE(evaluator, nullptr);
	Variant result;
	VariantInternal::initialize(&result, Variant::get_operator_return_type(p_op, p_a.get_type(), p_b.get_type()));
	if (evaluator) {
		evaluator(&p_a, &p_b, &result);
	}
	return result;
}

// The pointer form, on the operands' raw values.
Variant evaluate_ptr(Variant::Operator p_op, const Variant &p_a, const Variant &p_b = Variant()) {
	Variant::PTROperatorEvaluator evaluator = Variant::get_ptr_operator_evaluator(p_op, p_a.get_type(), p_b.get_type());
	EXPECT_NE(evaluator, nullptr);
	Variant result;
	VariantInternal::initialize(&result, Variant::get_operator_return_type(p_op, p_a.get_type(), p_b.get_type()));
	if (evaluator) {
		evaluator(VariantInternal::get_opaque_pointer(&p_a), VariantInternal::get_opaque_pointer(&p_b), VariantInternal::get_opaque_pointer(&result));
	}
	return result;
}

// Every test starts from freshly registered tables, an empty object table and a name table.
class VariantOpTest : public FreshObjectDBTest {
protected:
	void SetUp() override {
		FreshObjectDBTest::SetUp();
		Variant::_register_variant_operators();
	}
};

class OpPlain : public Object {
	QNCLASS(OpPlain, Object);
};

struct Case {
	const char *name;
	Variant::Operator op;
	Variant a;
	Variant b;
	Variant expected; // Compared type-strictly; NaN matches NaN.
	bool valid;
};

void check_generic(const std::vector<Case> &p_cases) {
	for (const Case &c : p_cases) {
		SCOPED_TRACE(c.name);
		const Evaluation e = evaluate(c.op, c.a, c.b);
		EXPECT_EQ(e.valid, c.valid);
		EXPECT_TRUE(e.result == c.expected) << text_of(e.result) << " instead of " << text_of(c.expected);
	}
}

// Valid, non-failing cases give the same result in all three forms.
void check_all_forms(const std::vector<Case> &p_cases) {
	check_generic(p_cases);
	for (const Case &c : p_cases) {
		SCOPED_TRACE(c.name);
		ASSERT_TRUE(c.valid);
		const Variant validated = evaluate_validated(c.op, c.a, c.b);
		EXPECT_TRUE(validated == c.expected) << "validated: " << text_of(validated);
		const Variant ptr = evaluate_ptr(c.op, c.a, c.b);
		EXPECT_TRUE(ptr == c.expected) << "pointer: " << text_of(ptr);
	}
}

// --- The registry ---

TEST_F(VariantOpTest, TheTableHoldsExactlyTheListedCells) {
	const int expected[Variant::OP_MAX] = { 119, 119, 15, 14, 15, 14, 27, 12, 74, 33, 11, 11, 85, 4, 1, 1, 1, 1, 1, 1, 24, 25, 24, 39, 100 };
	int total = 0;
	for (int op = 0; op < Variant::OP_MAX; op++) {
		int cells = 0;
		for (int a = 0; a < Variant::VARIANT_MAX; a++) {
			for (int b = 0; b < Variant::VARIANT_MAX; b++) {
				const Variant::Operator o = (Variant::Operator)op;
				const Variant::Type ta = (Variant::Type)a;
				const Variant::Type tb = (Variant::Type)b;
				const bool registered = Variant::get_validated_operator_evaluator(o, ta, tb) != nullptr;
				EXPECT_EQ(Variant::get_ptr_operator_evaluator(o, ta, tb) != nullptr, registered);
				EXPECT_EQ(VariantOperatorTable::evaluators[op][a][b] != nullptr, registered);
				EXPECT_EQ(Variant::get_operator_return_type(o, ta, tb) != Variant::NIL, registered)
						<< Variant::get_operator_name(o).utf8().get_data() << " " << a << " " << b;
				cells += registered;
			}
		}
		EXPECT_EQ(cells, expected[op]) << U8(Variant::get_operator_name((Variant::Operator)op));
		total += cells;
	}
	EXPECT_EQ(total, 771);
}

TEST_F(VariantOpTest, RegisteringAgainGivesTheSameTables) {
	const Variant::Type mul = Variant::get_operator_return_type(Variant::OP_MULTIPLY, Variant::FLOAT, Variant::VECTOR2I);
	Variant::_register_variant_operators();
	Variant::_unregister_variant_operators(); // Leaves the tables as they are.
	EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_MULTIPLY, Variant::FLOAT, Variant::VECTOR2I), mul);
	EXPECT_EQ(evaluate(Variant::OP_ADD, 1, 2).result, Variant(3));
}

TEST_F(VariantOpTest, ResultTypesAndPresenceOfCells) {
	struct Cell {
		Variant::Operator op;
		Variant::Type a;
		Variant::Type b;
		Variant::Type result; // NIL: not registered.
	};
	const Cell cells[] = {
		{ Variant::OP_MULTIPLY, Variant::FLOAT, Variant::VECTOR2I, Variant::VECTOR2 },
		{ Variant::OP_MULTIPLY, Variant::VECTOR2I, Variant::INT, Variant::VECTOR2I },
		{ Variant::OP_DIVIDE, Variant::VECTOR2I, Variant::FLOAT, Variant::VECTOR2 },
		{ Variant::OP_MULTIPLY, Variant::TRANSFORM2D, Variant::PACKED_VECTOR2_ARRAY, Variant::PACKED_VECTOR2_ARRAY },
		{ Variant::OP_MULTIPLY, Variant::VECTOR3, Variant::QUATERNION, Variant::VECTOR3 },
		{ Variant::OP_LESS, Variant::BOOL, Variant::BOOL, Variant::BOOL },
		{ Variant::OP_GREATER, Variant::BOOL, Variant::BOOL, Variant::BOOL },
		{ Variant::OP_LESS_EQUAL, Variant::BOOL, Variant::BOOL, Variant::NIL },
		{ Variant::OP_GREATER_EQUAL, Variant::BOOL, Variant::BOOL, Variant::NIL },
		{ Variant::OP_MODULE, Variant::FLOAT, Variant::FLOAT, Variant::NIL },
		{ Variant::OP_MODULE, Variant::STRING, Variant::NIL, Variant::STRING },
		{ Variant::OP_MODULE, Variant::STRING_NAME, Variant::PACKED_VECTOR4_ARRAY, Variant::STRING },
		{ Variant::OP_EQUAL, Variant::VECTOR2, Variant::VECTOR2I, Variant::NIL },
		{ Variant::OP_EQUAL, Variant::INT, Variant::BOOL, Variant::NIL },
		{ Variant::OP_EQUAL, Variant::STRING, Variant::NODE_PATH, Variant::NIL },
		{ Variant::OP_EQUAL, Variant::NIL, Variant::PROJECTION, Variant::BOOL },
		{ Variant::OP_NOT_EQUAL, Variant::CALLABLE, Variant::NIL, Variant::BOOL },
		{ Variant::OP_IN, Variant::STRING, Variant::PACKED_STRING_ARRAY, Variant::BOOL },
		{ Variant::OP_IN, Variant::INT, Variant::PACKED_FLOAT32_ARRAY, Variant::BOOL },
		{ Variant::OP_IN, Variant::STRING, Variant::PACKED_BYTE_ARRAY, Variant::NIL },
		{ Variant::OP_IN, Variant::VECTOR2I, Variant::PACKED_VECTOR2_ARRAY, Variant::NIL },
		{ Variant::OP_IN, Variant::STRING, Variant::NODE_PATH, Variant::NIL },
		{ Variant::OP_ADD, Variant::STRING, Variant::INT, Variant::NIL },
		{ Variant::OP_MULTIPLY, Variant::STRING, Variant::INT, Variant::NIL },
		{ Variant::OP_AND, Variant::STRING, Variant::BOOL, Variant::NIL },
		{ Variant::OP_OR, Variant::ARRAY, Variant::ARRAY, Variant::NIL },
		{ Variant::OP_OR, Variant::NIL, Variant::NIL, Variant::BOOL },
		{ Variant::OP_AND, Variant::NIL, Variant::NIL, Variant::NIL },
		{ Variant::OP_XOR, Variant::NIL, Variant::NIL, Variant::NIL },
		{ Variant::OP_AND, Variant::OBJECT, Variant::FLOAT, Variant::BOOL },
		{ Variant::OP_NOT, Variant::SIGNAL, Variant::NIL, Variant::BOOL },
		{ Variant::OP_POWER, Variant::INT, Variant::INT, Variant::INT },
		{ Variant::OP_POWER, Variant::INT, Variant::FLOAT, Variant::FLOAT },
	};
	for (const Cell &c : cells) {
		SCOPED_TRACE(U8(Variant::get_operator_name(c.op)) + " " + U8(Variant::get_type_name(c.a)) + " " + U8(Variant::get_type_name(c.b)));
		EXPECT_EQ(Variant::get_operator_return_type(c.op, c.a, c.b), c.result);
		EXPECT_EQ(Variant::get_validated_operator_evaluator(c.op, c.a, c.b) != nullptr, c.result != Variant::NIL);
	}
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_NOT, (Variant::Type)t, Variant::NIL), Variant::BOOL);
		EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_EQUAL, Variant::NIL, (Variant::Type)t), Variant::BOOL);
		EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_MODULE, Variant::STRING, (Variant::Type)t), Variant::STRING);
	}
}

TEST_F(VariantOpTest, BeforeRegistrationNothingIsDefined) {
	VariantOperatorTable::clear();
	for (int op = 0; op < Variant::OP_MAX; op++) {
		EXPECT_EQ(Variant::get_operator_return_type((Variant::Operator)op, Variant::INT, Variant::INT), Variant::NIL);
	}
	const Evaluation sum = evaluate(Variant::OP_ADD, 1, 2);
	EXPECT_FALSE(sum.valid);
	EXPECT_EQ(sum.result.get_type(), Variant::NIL);
	const Evaluation equal = evaluate(Variant::OP_EQUAL, Variant(), Variant());
	EXPECT_FALSE(equal.valid);
	EXPECT_EQ(Variant::get_validated_operator_evaluator(Variant::OP_EQUAL, Variant::NIL, Variant::NIL), nullptr);
	bool valid = true;
	EXPECT_FALSE(Variant("abc").in("b", &valid));
	EXPECT_FALSE(valid);
}

TEST_F(VariantOpTest, AnUndefinedCellIsInvalidAndReleasesTheResult) {
	Variant result = Array{ 1, 2 };
	bool valid = true;
	Variant::evaluate(Variant::OP_ADD, 1, "one", result, valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(result.get_type(), Variant::NIL);
	EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_ADD, Variant::INT, Variant::STRING), Variant::NIL);
	EXPECT_EQ(Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::INT, Variant::STRING), nullptr);
	EXPECT_EQ(Variant::get_ptr_operator_evaluator(Variant::OP_ADD, Variant::INT, Variant::STRING), nullptr);
}

TEST_F(VariantOpTest, OutOfRangeCodesAreReportedAndChangeNothing) {
	// A value whose type code is corrupt; it must never be copied or destroyed as such.
	Variant broken;
	VariantInternal::set_type(&broken, (Variant::Type)39);
	const Variant one = 1;
	for (int side = 0; side < 2; side++) {
		ReportCapture catcher;
		Variant result = 7;
		bool valid = true;
		Variant::evaluate(Variant::OP_ADD, side ? one : broken, side ? broken : one, result, valid);
		EXPECT_TRUE(valid);
		EXPECT_EQ(result, Variant(7));
		ASSERT_EQ(catcher.reports.size(), 1u);
		EXPECT_EQ(catcher.reports[0].function, "evaluate");
		EXPECT_EQ(catcher.reports[0].file, "core/variant/variant_op.cpp");
		EXPECT_EQ(catcher.reports[0].error, side ? "Index type_b = 39 is out of bounds (Variant::VARIANT_MAX = 39)." : "Index type_a = 39 is out of bounds (Variant::VARIANT_MAX = 39).");
	}
	VariantInternal::set_type(&broken, Variant::NIL);

	ReportCapture catcher;
	Variant result = 7;
	bool valid = false;
	Variant::evaluate((Variant::Operator)25, 1, 1, result, valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(result, Variant(7));
	EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_ADD, Variant::INT, (Variant::Type)39), Variant::NIL);
	EXPECT_EQ(Variant::get_validated_operator_evaluator((Variant::Operator)26, Variant::INT, Variant::INT), nullptr);
	EXPECT_EQ(Variant::get_ptr_operator_evaluator(Variant::OP_ADD, (Variant::Type)40, Variant::INT), nullptr);
	ASSERT_EQ(catcher.reports.size(), 4u);
	EXPECT_EQ(catcher.reports[0].error, "Index p_op = 25 is out of bounds (Variant::OP_MAX = 25).");
	EXPECT_EQ(catcher.reports[1].error, "Index p_type_b = 39 is out of bounds (Variant::VARIANT_MAX = 39).");
	EXPECT_EQ(catcher.reports[2].error, "Index p_operator = 26 is out of bounds (Variant::OP_MAX = 25).");
	EXPECT_EQ(catcher.reports[3].error, "Index p_type_a = 40 is out of bounds (Variant::VARIANT_MAX = 39).");
}

TEST_F(VariantOpTest, OperatorNames) {
	const char *const names[] = { "==", "!=", "<", "<=", ">", ">=", "+", "-", "*", "/", "unary-", "unary+", "%", "**",
		"<<", ">>", "&", "|", "^", "~", "and", "or", "xor", "not", "in" };
	static_assert(std::size(names) == Variant::OP_MAX);
	for (int op = 0; op < Variant::OP_MAX; op++) {
		EXPECT_EQ(Variant::get_operator_name((Variant::Operator)op), names[op]);
	}
	ReportCapture catcher;
	EXPECT_EQ(Variant::get_operator_name(Variant::OP_MAX), "");
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Index p_op = 25 is out of bounds (OP_MAX = 25).");
}

// --- Integer arithmetic never traps ---

TEST_F(VariantOpTest, IntegerDivisionAndModulo) {
	check_generic({
			{ "7 / 0", Variant::OP_DIVIDE, 7, 0, "Division by zero error", false },
			{ "7 % 0", Variant::OP_MODULE, 7, 0, "Modulo by zero error", false },
			{ "7.0 / 0", Variant::OP_DIVIDE, 7.0, 0, INF, true },
			{ "-7.0 / 0.0", Variant::OP_DIVIDE, -7.0, 0.0, -INF, true },
			{ "0 / 0.0", Variant::OP_DIVIDE, 0, 0.0, NaN, true },
			{ "-7 / 2", Variant::OP_DIVIDE, -7, 2, -3, true },
			{ "-7 % 2", Variant::OP_MODULE, -7, 2, -1, true },
			{ "7 % -2", Variant::OP_MODULE, 7, -2, 1, true },
			{ "MIN / -1", Variant::OP_DIVIDE, INT64_MIN, -1, INT64_MIN, true },
			{ "MIN % -1", Variant::OP_MODULE, INT64_MIN, -1, 0, true },
			{ "7 / 2.0", Variant::OP_DIVIDE, 7, 2.0, 3.5, true },
			{ "Vector2i / Vector2i with a zero", Variant::OP_DIVIDE, Vector2i(4, 6), Vector2i(2, 0), "Division by zero error", false },
			{ "Vector2i / 0.0", Variant::OP_DIVIDE, Vector2i(4, 6), 0.0, "Division by zero error", false },
			{ "Vector2i / NaN is not a zero divisor", Variant::OP_DIVIDE, Vector2i(4, 6), NaN, Vector2(NaN, NaN), true },
			{ "Vector2i / 2.0", Variant::OP_DIVIDE, Vector2i(5, 5), 2.0, Vector2(2.5, 2.5), true },
			{ "Vector2i / 2", Variant::OP_DIVIDE, Vector2i(5, -5), 2, Vector2i(2, -2), true },
			{ "Vector3i % 0", Variant::OP_MODULE, Vector3i(1, 2, 3), 0, "Modulo by zero error", false },
			{ "Vector4i % Vector4i with a zero", Variant::OP_MODULE, Vector4i(1, 2, 3, 4), Vector4i(1, 1, 0, 1), "Modulo by zero error", false },
			{ "Vector4i % Vector4i", Variant::OP_MODULE, Vector4i(7, -7, 7, -7), Vector4i(2, 2, -2, -2), Vector4i(1, -1, 1, -1), true },
			// An int divisor divides as its low 32 bits, so those are what is tested for zero.
			{ "Vector2i / 2^32", Variant::OP_DIVIDE, Vector2i(4, 6), (int64_t)4294967296LL, "Division by zero error", false },
			{ "Vector3i % 2^32", Variant::OP_MODULE, Vector3i(4, 6, 8), (int64_t)4294967296LL, "Modulo by zero error", false },
			{ "Vector2i / (2^32 + 2)", Variant::OP_DIVIDE, Vector2i(4, 6), (int64_t)4294967298LL, Vector2i(2, 3), true },
			{ "Vector2i MIN / -1", Variant::OP_DIVIDE, Vector2i(INT32_MIN, 4), -1, Vector2i(INT32_MIN, -4), true },
			{ "Vector2i MIN % -1", Variant::OP_MODULE, Vector2i(INT32_MIN, 4), Vector2i(-1, 3), Vector2i(0, 1), true },
	});
}

TEST_F(VariantOpTest, ZeroDivisorsInTheValidatedAndPointerFormsGiveZero) {
	struct Divisor {
		Variant::Operator op;
		Variant a;
		Variant b;
		Variant expected;
	};
	const Divisor cases[] = {
		{ Variant::OP_DIVIDE, 7, 0, 0 },
		{ Variant::OP_MODULE, 7, 0, 0 },
		{ Variant::OP_DIVIDE, INT64_MIN, -1, INT64_MIN },
		{ Variant::OP_MODULE, INT64_MIN, -1, 0 },
		{ Variant::OP_DIVIDE, Vector2i(4, 6), Vector2i(2, 0), Vector2i(2, 0) },
		{ Variant::OP_MODULE, Vector3i(4, 6, 8), 0, Vector3i() },
		{ Variant::OP_DIVIDE, Vector4i(4, 6, 8, 9), (int64_t)4294967296LL, Vector4i() },
		{ Variant::OP_DIVIDE, Vector2i(4, -6), 0.0, Vector2(INF, -INF) },
	};
	for (const Divisor &c : cases) {
		SCOPED_TRACE(text_of(c.a) + " " + U8(Variant::get_operator_name(c.op)) + " " + text_of(c.b));
		EXPECT_EQ(evaluate_validated(c.op, c.a, c.b), c.expected);
		EXPECT_EQ(evaluate_ptr(c.op, c.a, c.b), c.expected);
	}
}

TEST_F(VariantOpTest, IntegersWrapAndShiftsAndPowersStayInRange) {
	check_all_forms({
			{ "MAX + 1", Variant::OP_ADD, INT64_MAX, 1, INT64_MIN, true },
			{ "MIN - 1", Variant::OP_SUBTRACT, INT64_MIN, 1, INT64_MAX, true },
			{ "MAX * 2", Variant::OP_MULTIPLY, INT64_MAX, 2, -2, true },
			{ "-MIN", Variant::OP_NEGATE, INT64_MIN, Variant(), INT64_MIN, true },
			{ "+5", Variant::OP_POSITIVE, 5, Variant(), 5, true },
			{ "~5", Variant::OP_BIT_NEGATE, 5, Variant(), -6, true },
			{ "Vector2i wraps", Variant::OP_ADD, Vector2i(INT32_MAX, 1), Vector2i(1, 1), Vector2i(INT32_MIN, 2), true },
			{ "-Vector3i(MIN)", Variant::OP_NEGATE, Vector3i(INT32_MIN, 1, 0), Variant(), Vector3i(INT32_MIN, -1, 0), true },
			{ "Vector2i * 2^32 + 2 narrows", Variant::OP_MULTIPLY, Vector2i(3, 4), (int64_t)4294967298LL, Vector2i(6, 8), true },
			{ "int * Vector2i", Variant::OP_MULTIPLY, 3, Vector2i(1, -2), Vector2i(3, -6), true },
			{ "Vector2i * 0.5", Variant::OP_MULTIPLY, Vector2i(5, 5), 0.5, Vector2(2.5, 2.5), true },
			{ "0.5 * Vector3i", Variant::OP_MULTIPLY, 0.5, Vector3i(5, 5, 1), Vector3(2.5, 2.5, 0.5), true },
			{ "1 << 64", Variant::OP_SHIFT_LEFT, 1, 64, 1, true },
			{ "1 << 63", Variant::OP_SHIFT_LEFT, 1, 63, INT64_MIN, true },
			{ "8 >> 67 shifts by 3", Variant::OP_SHIFT_RIGHT, 8, 67, 1, true },
			{ "6 & 3", Variant::OP_BIT_AND, 6, 3, 2, true },
			{ "6 | 3", Variant::OP_BIT_OR, 6, 3, 7, true },
			{ "6 ^ 3", Variant::OP_BIT_XOR, 6, 3, 5, true },
			{ "2 ** 10", Variant::OP_POWER, 2, 10, 1024, true },
			{ "2 ** -1", Variant::OP_POWER, 2, -1, 0, true },
			{ "-2 ** 3", Variant::OP_POWER, -2, 3, -8, true },
			{ "2 ** 64 saturates", Variant::OP_POWER, 2, 64, INT64_MAX, true },
			{ "-2 ** 65 saturates", Variant::OP_POWER, -2, 65, INT64_MIN, true },
			{ "0 ** -1 saturates", Variant::OP_POWER, 0, -1, INT64_MAX, true },
			{ "2 ** 0.5", Variant::OP_POWER, 2, 0.5, std::sqrt(2.0), true },
			{ "4.0 ** 2", Variant::OP_POWER, 4.0, 2, 16.0, true },
			{ "1 + 0.5", Variant::OP_ADD, 1, 0.5, 1.5, true },
			{ "0.5 - 1", Variant::OP_SUBTRACT, 0.5, 1, -0.5, true },
	});
	check_generic({
			{ "1 << -1", Variant::OP_SHIFT_LEFT, 1, -1, "Invalid operands for bit shifting. Only positive operands are supported.", false },
			{ "-1 >> 1", Variant::OP_SHIFT_RIGHT, -1, 1, "Invalid operands for bit shifting. Only positive operands are supported.", false },
			{ "-1 << 0", Variant::OP_SHIFT_LEFT, -1, 0, "Invalid operands for bit shifting. Only positive operands are supported.", false },
	});
	// The other forms do not test: the count is taken modulo 64 and the sign propagates.
	EXPECT_EQ(evaluate_validated(Variant::OP_SHIFT_RIGHT, -8, 1), Variant(-4));
	EXPECT_EQ(evaluate_ptr(Variant::OP_SHIFT_LEFT, 1, -1), Variant(INT64_MIN));
}

// --- Math types ---

TEST_F(VariantOpTest, MathTypes) {
	const Transform2D moved(1, 0, 0, 1, 10, 20);
	const Transform3D moved3(Basis(), Vector3(1, 2, 3));
	const Quaternion quarter(Vector3(0, 0, 1), (real_t)(Math_PI / 2));
	check_all_forms({
			{ "-Color", Variant::OP_NEGATE, Color(0.25, 0.5, 1, 1), Variant(), Color(0.75, 0.5, 0, 0), true },
			{ "-Plane", Variant::OP_NEGATE, Plane(Vector3(0, 1, 0), 2), Variant(), Plane(Vector3(0, -1, 0), -2), true },
			{ "Color * Color", Variant::OP_MULTIPLY, Color(0.5, 1, 1, 1), Color(0.5, 0.5, 0, 1), Color(0.25, 0.5, 0, 1), true },
			{ "Color / 2", Variant::OP_DIVIDE, Color(0.5, 1, 1, 1), 2, Color(0.25, 0.5, 0.5, 0.5), true },
			{ "Vector3 / 0.0", Variant::OP_DIVIDE, Vector3(1, -1, 0), 0.0, Vector3(INF, -INF, NaN), true },
			{ "2 * Quaternion", Variant::OP_MULTIPLY, 2, Quaternion(1, 2, 3, 4), Quaternion(2, 4, 6, 8), true },
			{ "Quaternion / 2", Variant::OP_DIVIDE, Quaternion(2, 4, 6, 8), 2, Quaternion(1, 2, 3, 4), true },
			{ "Transform2D * 2 scales the origin", Variant::OP_MULTIPLY, moved, 2, Transform2D(Vector2(2, 0), Vector2(0, 2), Vector2(20, 40)), true },
			{ "Transform2D * Vector2", Variant::OP_MULTIPLY, moved, Vector2(1, 1), Vector2(11, 21), true },
			{ "Vector2 * Transform2D", Variant::OP_MULTIPLY, Vector2(11, 21), moved, Vector2(1, 1), true },
			{ "Transform2D * Transform2D", Variant::OP_MULTIPLY, moved, moved, Transform2D(1, 0, 0, 1, 20, 40), true },
			{ "Transform2D * PackedVector2Array", Variant::OP_MULTIPLY, moved, PackedVector2Array{ Vector2(0, 0), Vector2(1, 2) }, PackedVector2Array{ Vector2(10, 20), Vector2(11, 22) }, true },
			{ "Transform3D * Vector3", Variant::OP_MULTIPLY, moved3, Vector3(1, 1, 1), Vector3(2, 3, 4), true },
			{ "Vector3 * Transform3D", Variant::OP_MULTIPLY, Vector3(2, 3, 4), moved3, Vector3(1, 1, 1), true },
			{ "Transform3D * AABB", Variant::OP_MULTIPLY, moved3, ::AABB(Vector3(0, 0, 0), Vector3(1, 1, 1)), ::AABB(Vector3(1, 2, 3), Vector3(1, 1, 1)), true },
			{ "AABB * Transform3D", Variant::OP_MULTIPLY, ::AABB(Vector3(1, 2, 3), Vector3(1, 1, 1)), moved3, ::AABB(Vector3(0, 0, 0), Vector3(1, 1, 1)), true },
			{ "Basis * Vector3", Variant::OP_MULTIPLY, Basis::from_scale(Vector3(2, 3, 4)), Vector3(1, 1, 1), Vector3(2, 3, 4), true },
			{ "Projection * Vector4", Variant::OP_MULTIPLY, Projection(), Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4), true },
			{ "Vector2 < Vector2", Variant::OP_LESS, Vector2(1, 2), Vector2(1, 3), true, true },
			{ "Vector2 <= equal", Variant::OP_LESS_EQUAL, Vector2(1, 2), Vector2(1, 2), true, true },
			{ "Vector2 < equal", Variant::OP_LESS, Vector2(1, 2), Vector2(1, 2), false, true },
			{ "Vector3i > Vector3i", Variant::OP_GREATER, Vector3i(2, 0, 0), Vector3i(1, 9, 9), true, true },
			{ "Vector4 >= Vector4", Variant::OP_GREATER_EQUAL, Vector4(1, 2, 3, 3), Vector4(1, 2, 3, 4), false, true },
			{ "Vector2 == Vector2", Variant::OP_EQUAL, Vector2(1, 2), Vector2(1, 2), true, true },
			{ "Vector2 NaN != itself", Variant::OP_NOT_EQUAL, Vector2(NaN, 0), Vector2(NaN, 0), true, true },
	});
	const Vector3 turned = Vector3(1, 0, 0);
	const Evaluation rotated = evaluate(Variant::OP_MULTIPLY, quarter, turned);
	EXPECT_TRUE(((Vector3)rotated.result).is_equal_approx(Vector3(0, 1, 0)));
	const Evaluation back = evaluate(Variant::OP_MULTIPLY, Vector3(0, 1, 0), quarter);
	EXPECT_TRUE(((Vector3)back.result).is_equal_approx(Vector3(1, 0, 0)));
}

TEST_F(VariantOpTest, AQuaternionThatIsNotNormalizedLeavesTheVector) {
	ReportCapture catcher;
	const Evaluation e = evaluate(Variant::OP_MULTIPLY, Quaternion(1, 1, 1, 1), Vector3(1, 2, 3));
	EXPECT_TRUE(e.valid);
	EXPECT_EQ(e.result, Variant(Vector3(1, 2, 3)));
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_NE(catcher.reports[0].message.find("must be normalized."), std::string::npos);
}

// --- Comparisons ---

TEST_F(VariantOpTest, Equality) {
	Variant nan_floats = PackedFloat32Array{ (float)NaN };
	Variant same_nan_floats = PackedFloat32Array{ (float)NaN };
	check_all_forms({
			{ "1 == 1.0", Variant::OP_EQUAL, 1, 1.0, true, true },
			{ "1.0 != 1", Variant::OP_NOT_EQUAL, 1.0, 1, false, true },
			{ "2^53 + 1 == 2^53 as a double", Variant::OP_EQUAL, (int64_t)9007199254740993LL, 9007199254740992.0, true, true },
			{ "NaN == NaN", Variant::OP_EQUAL, NaN, NaN, false, true },
			{ "NaN != NaN", Variant::OP_NOT_EQUAL, NaN, NaN, true, true },
			{ "packed floats compare bytes", Variant::OP_EQUAL, nan_floats, same_nan_floats, true, true },
			{ "packed 0.0 and -0.0 differ", Variant::OP_EQUAL, PackedFloat64Array{ 0.0 }, PackedFloat64Array{ -0.0 }, false, true },
			{ "packed vectors compare floats", Variant::OP_EQUAL, PackedVector2Array{ Vector2(NaN, 0) }, PackedVector2Array{ Vector2(NaN, 0) }, false, true },
			{ "packed sizes", Variant::OP_EQUAL, PackedInt32Array{ 1 }, PackedInt32Array{ 1, 2 }, false, true },
			{ "String == StringName", Variant::OP_EQUAL, "abc", StringName("abc"), true, true },
			{ "StringName != String", Variant::OP_NOT_EQUAL, StringName("abc"), "abd", true, true },
			{ "nil == nil", Variant::OP_EQUAL, Variant(), Variant(), true, true },
			{ "nil == 0", Variant::OP_EQUAL, Variant(), 0, false, true },
			{ "[] != nil", Variant::OP_NOT_EQUAL, Array(), Variant(), true, true },
			{ "RID == RID", Variant::OP_EQUAL, ::RID(), ::RID(), true, true },
			{ "Array == Array", Variant::OP_EQUAL, Array{ 1, "a" }, Array{ 1, "a" }, true, true },
			{ "false < true", Variant::OP_LESS, false, true, true, true },
			{ "1 < NaN", Variant::OP_LESS, 1, NaN, false, true },
			{ "1 >= NaN", Variant::OP_GREATER_EQUAL, 1, NaN, false, true },
			{ "\"a\" < \"b\"", Variant::OP_LESS, "a", "b", true, true },
			{ "[1] < [2]", Variant::OP_LESS, Array{ 1 }, Array{ 2 }, true, true },
	});
	check_generic({
			{ "1 == true is undefined", Variant::OP_EQUAL, 1, true, Variant(), false },
			{ "Vector2 == Vector2i is undefined", Variant::OP_EQUAL, Vector2(), Vector2i(), Variant(), false },
	});
}

TEST_F(VariantOpTest, ScriptNotEqualKeepsIEEEWhileTheCppOperatorNegatesEquality) {
	const Variant nan = NaN;
	EXPECT_TRUE(evaluate(Variant::OP_NOT_EQUAL, nan, nan).result.booleanize());
	EXPECT_FALSE(evaluate(Variant::OP_EQUAL, nan, nan).result.booleanize());
	EXPECT_TRUE(nan == nan);
	EXPECT_FALSE(nan != nan);
}

TEST_F(VariantOpTest, NamesOrderByEntryAddress) {
	const StringName a("alpha");
	const StringName b("beta");
	const bool a_first = StringNameTestAccess::entry(a) < StringNameTestAccess::entry(b);
	EXPECT_EQ(evaluate(Variant::OP_LESS, a, b).result, Variant(a_first));
	EXPECT_EQ(evaluate(Variant::OP_GREATER, a, b).result, Variant(!a_first));
	EXPECT_EQ(evaluate(Variant::OP_LESS_EQUAL, a, a).result, Variant(true));
	EXPECT_EQ(evaluate(Variant::OP_GREATER_EQUAL, b, a).result, Variant(a_first));
}

// --- Truth, logic and not ---

TEST_F(VariantOpTest, TruthValues) {
	struct Truth {
		const char *name;
		Variant value;
		bool truth;
	};
	const Truth cases[] = {
		{ "nil", Variant(), false },
		{ "opaque black", Color(0, 0, 0, 1), false },
		{ "transparent black", Color(0, 0, 0, 0), true },
		{ "identity Transform2D", Transform2D(), false },
		{ "moved Transform2D", Transform2D(1, 0, 0, 1, 1, 0), true },
		{ "identity Quaternion", Quaternion(), false },
		{ "NaN", NaN, true },
		{ "-0.0", -0.0, false },
		{ "empty Array", Array(), false },
		{ "Array", Array{ Variant() }, true },
		{ "empty String", "", false },
		{ "Vector2i(0, 1)", Vector2i(0, 1), true },
		{ "RID 0", ::RID(), false },
		{ "empty packed", PackedByteArray(), false },
	};
	for (const Truth &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.value.booleanize(), c.truth);
		EXPECT_EQ((bool)c.value, c.truth);
		// `not` agrees with the truth of every type it is defined for.
		EXPECT_EQ(evaluate(Variant::OP_NOT, c.value).result, Variant(!c.truth));
		EXPECT_EQ(evaluate_validated(Variant::OP_NOT, c.value), Variant(!c.truth));
		EXPECT_EQ(evaluate_ptr(Variant::OP_NOT, c.value), Variant(!c.truth));
	}
	OpPlain *object = memnew(OpPlain);
	Variant held(object);
	EXPECT_TRUE(held.booleanize());
	EXPECT_EQ(evaluate(Variant::OP_NOT, held).result, Variant(false));
	memdelete(object);
	EXPECT_FALSE(held.booleanize());
	EXPECT_EQ(evaluate(Variant::OP_NOT, held).result, Variant(true));
}

TEST_F(VariantOpTest, LogicalOperatorsReduceBothOperands) {
	check_all_forms({
			{ "nil or nil", Variant::OP_OR, Variant(), Variant(), false, true },
			{ "nil or 1", Variant::OP_OR, Variant(), 1, true, true },
			{ "true and 0.0", Variant::OP_AND, true, 0.0, false, true },
			{ "NaN and 2", Variant::OP_AND, NaN, 2, true, true },
			{ "1 xor true", Variant::OP_XOR, 1, true, false, true },
			{ "0 xor nil", Variant::OP_XOR, 0, Variant(), false, true },
			{ "not NaN", Variant::OP_NOT, NaN, Variant(), false, true },
			{ "not nil", Variant::OP_NOT, Variant(), Variant(), true, true },
			{ "not 0", Variant::OP_NOT, 0, Variant(), true, true },
	});
	check_generic({
			{ "nil and nil", Variant::OP_AND, Variant(), Variant(), Variant(), false },
			{ "nil xor nil", Variant::OP_XOR, Variant(), Variant(), Variant(), false },
			{ "\"a\" and true", Variant::OP_AND, "a", true, Variant(), false },
	});

	OpPlain *object = memnew(OpPlain);
	const Variant held(object);
	EXPECT_EQ(evaluate(Variant::OP_AND, held, true).result, Variant(true));
	EXPECT_EQ(evaluate(Variant::OP_XOR, held, held).result, Variant(false));
	memdelete(object);
	EXPECT_EQ(evaluate(Variant::OP_OR, held, 0.0).result, Variant(false));
}

// --- Objects ---

TEST_F(VariantOpTest, FreedObjectsEqualEachOtherAndNil) {
	OpPlain *first = memnew(OpPlain);
	OpPlain *second = memnew(OpPlain);
	const Variant a(first);
	const Variant b(second);
	EXPECT_EQ(evaluate(Variant::OP_EQUAL, a, b).result, Variant(false));
	EXPECT_EQ(evaluate(Variant::OP_EQUAL, a, a).result, Variant(true));
	EXPECT_EQ(evaluate(Variant::OP_EQUAL, a, Variant()).result, Variant(false));
	memdelete(first);
	memdelete(second);
	EXPECT_EQ(evaluate(Variant::OP_EQUAL, a, b).result, Variant(true));
	EXPECT_EQ(evaluate(Variant::OP_NOT_EQUAL, a, b).result, Variant(false));
	EXPECT_EQ(evaluate(Variant::OP_EQUAL, a, Variant()).result, Variant(true));
	EXPECT_EQ(evaluate(Variant::OP_EQUAL, Variant(), b).result, Variant(true));
	EXPECT_EQ(evaluate(Variant::OP_NOT_EQUAL, Variant(), b).result, Variant(false));
}

TEST_F(VariantOpTest, InOnAFreedObjectFails) {
	OpPlain *object = memnew(OpPlain);
	const Variant held(object);
	EXPECT_EQ(evaluate(Variant::OP_IN, "missing", held).result, Variant(false));
	memdelete(object);

	const Evaluation e = evaluate(Variant::OP_IN, StringName("name"), held);
	EXPECT_FALSE(e.valid);
	EXPECT_EQ(e.result, Variant("Invalid base object for 'in'"));

	ReportCapture catcher;
	EXPECT_EQ(evaluate_validated(Variant::OP_IN, "name", held), Variant(false));
	Object *null_object = nullptr;
	bool answer = true;
	const String name = "name";
	Variant::get_ptr_operator_evaluator(Variant::OP_IN, Variant::STRING, Variant::OBJECT)(&name, &null_object, &answer);
	EXPECT_FALSE(answer);
	answer = true;
	Variant::get_ptr_operator_evaluator(Variant::OP_IN, Variant::STRING, Variant::OBJECT)(&name, nullptr, &answer);
	EXPECT_FALSE(answer);
	ASSERT_EQ(catcher.reports.size(), 3u);
	const char *const functions[] = { "validated_evaluate", "ptr_evaluate", "ptr_evaluate" };
	for (int i = 0; i < 3; i++) {
		EXPECT_EQ(catcher.reports[i].function, functions[i]);
		EXPECT_EQ(catcher.reports[i].file, "core/variant/variant_op.h");
		EXPECT_EQ(catcher.reports[i].error, "Method/function failed.");
		EXPECT_EQ(catcher.reports[i].message, "Invalid base object for 'in'.");
	}
}

// --- Text and containers ---

TEST_F(VariantOpTest, StringFormatting) {
	check_generic({
			{ "%d with 5", Variant::OP_MODULE, "%d", 5, "5", true },
			{ "name %s with nil", Variant::OP_MODULE, StringName("<%s>"), Variant(), "<<null>>", true },
			{ "%d %d with an array", Variant::OP_MODULE, "%d %d", Array{ 1, 2 }, "1 2", true },
			{ "a packed array is one argument", Variant::OP_MODULE, "%s %s", PackedInt32Array{ 1, 2 }, "not enough arguments for format string", false },
			{ "unused argument", Variant::OP_MODULE, "abc", 1, "not all arguments converted during string formatting", false },
	});
	EXPECT_EQ(evaluate_validated(Variant::OP_MODULE, "%d", 5), Variant("5"));
	EXPECT_EQ(evaluate_ptr(Variant::OP_MODULE, "%d %d", Array{ 1, 2 }), Variant("1 2"));

	ReportCapture catcher;
	EXPECT_EQ(evaluate_validated(Variant::OP_MODULE, "abc", 1), Variant("abc"));
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].function, "validated_evaluate");
	EXPECT_EQ(catcher.reports[0].file, "core/variant/variant_op.h");
	EXPECT_EQ(catcher.reports[0].error, "Method/function failed.");
	EXPECT_EQ(catcher.reports[0].message, "String formatting error: not all arguments converted during string formatting.");
	// The pointer form neither flags nor reports: it answers the failure text.
	EXPECT_EQ(evaluate_ptr(Variant::OP_MODULE, "abc", 1), Variant("not all arguments converted during string formatting"));
	EXPECT_EQ(catcher.reports.size(), 1u);
}

TEST_F(VariantOpTest, FormattingAFreedObjectFormatsNull) {
	OpPlain *object = memnew(OpPlain);
	const Variant held(object);
	memdelete(object);
	EXPECT_EQ(evaluate(Variant::OP_MODULE, "%s", held).result, evaluate(Variant::OP_MODULE, "%s", Variant((Object *)nullptr)).result);
}

TEST_F(VariantOpTest, ConcatenationAndAppending) {
	check_all_forms({
			{ "String + StringName", Variant::OP_ADD, "ab", StringName("cd"), "abcd", true },
			{ "StringName + StringName", Variant::OP_ADD, StringName("ab"), StringName("ab"), "abab", true },
			{ "[1] + [2]", Variant::OP_ADD, Array{ 1 }, Array{ 2 }, Array{ 1, 2 }, true },
			{ "packed + packed", Variant::OP_ADD, PackedStringArray{ "a" }, PackedStringArray{ "b", "c" }, PackedStringArray{ "a", "b", "c" }, true },
	});

	Array typed;
	typed.set_typed(Variant::INT, StringName(), Variant());
	typed.push_back(1);
	Array other_typed;
	other_typed.set_typed(Variant::INT, StringName(), Variant());
	other_typed.push_back(2);
	const Array untyped = { 3 };

	const Array both = evaluate(Variant::OP_ADD, typed, other_typed).result;
	EXPECT_TRUE(both.is_typed());
	EXPECT_EQ(both.get_typed_builtin(), (uint32_t)Variant::INT);
	EXPECT_EQ(both.size(), 2);
	const Array mixed = evaluate(Variant::OP_ADD, typed, untyped).result;
	EXPECT_FALSE(mixed.is_typed());
	EXPECT_EQ(mixed, (Array{ 1, 3 }));
	EXPECT_EQ(typed.size(), 1) << "the operands are not changed";
}

TEST_F(VariantOpTest, Containment) {
	Dictionary dictionary;
	dictionary["key"] = 1;
	dictionary[Variant()] = 2;
	check_all_forms({
			{ "\"b\" in \"abc\"", Variant::OP_IN, "b", "abc", true, true },
			{ "\"\" in \"abc\"", Variant::OP_IN, "", "abc", false, true },
			{ "name in name", Variant::OP_IN, StringName("bc"), StringName("abc"), true, true },
			{ "key in dictionary", Variant::OP_IN, "key", dictionary, true, true },
			{ "nil in dictionary", Variant::OP_IN, Variant(), dictionary, true, true },
			{ "1 in dictionary", Variant::OP_IN, 1, dictionary, false, true },
			{ "nil in [nil]", Variant::OP_IN, Variant(), Array{ Variant() }, true, true },
			{ "0 in bytes", Variant::OP_IN, 0, PackedByteArray{ 0 }, true, true },
			{ "255 in bytes", Variant::OP_IN, 255, PackedByteArray{ 255 }, true, true },
			// Values outside the element range are in no array, whatever their low bits.
			{ "256 in bytes", Variant::OP_IN, 256, PackedByteArray{ 0 }, false, true },
			{ "-256 in bytes", Variant::OP_IN, -256, PackedByteArray{ 0 }, false, true },
			{ "2^32 + 1 in int32", Variant::OP_IN, (int64_t)4294967297LL, PackedInt32Array{ 1 }, false, true },
			{ "1.9 in int32", Variant::OP_IN, 1.9, PackedInt32Array{ 1 }, true, true },
			{ "-1.9 in int64", Variant::OP_IN, -1.9, PackedInt64Array{ -1 }, true, true },
			{ "NaN in bytes", Variant::OP_IN, NaN, PackedByteArray{ 0 }, false, true },
			{ "1e300 in int64", Variant::OP_IN, 1e300, PackedInt64Array{ INT64_MAX }, false, true },
			{ "0.1 in float32", Variant::OP_IN, 0.1, PackedFloat32Array{ 0.1f }, true, true },
			{ "NaN in float64", Variant::OP_IN, NaN, PackedFloat64Array{ NaN }, false, true },
			{ "3 in float64", Variant::OP_IN, 3, PackedFloat64Array{ 3.0 }, true, true },
			{ "name in strings", Variant::OP_IN, StringName("b"), PackedStringArray{ "a", "b" }, true, true },
			{ "Color in colors", Variant::OP_IN, Color(1, 0, 0), PackedColorArray{ Color(1, 0, 0) }, true, true },
			{ "Vector4 in vectors", Variant::OP_IN, Vector4(1, 2, 3, 4), PackedVector4Array{ Vector4() }, false, true },
	});

	bool valid = false;
	EXPECT_TRUE(Variant("abc").in("b", &valid));
	EXPECT_TRUE(valid);
	EXPECT_FALSE(Variant("abc").in(1, &valid));
	EXPECT_FALSE(valid);
	EXPECT_TRUE(Variant(dictionary).in("key"));
	const Evaluation e = evaluate(Variant::OP_IN, 1, "abc");
	EXPECT_FALSE(e.valid);
	EXPECT_EQ(e.result.get_type(), Variant::NIL);
}

// --- Results that share storage with the operands or with other values ---

TEST_F(VariantOpTest, AResultMayBeAnOperand) {
	Variant v = Vector2i(5, 5);
	bool valid = false;
	Variant::evaluate(Variant::OP_MULTIPLY, v, 0.5, v, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(v, Variant(Vector2(2.5, 2.5)));

	Variant n = 7;
	Variant::evaluate(Variant::OP_DIVIDE, 2.0, n, n, valid);
	EXPECT_EQ(n, Variant(2.0 / 7));
}

TEST_F(VariantOpTest, APackedResultNeverWritesIntoAnotherValuesArray) {
	const Variant left = PackedInt32Array{ 1 };
	Variant result = left; // Shares the left's holder.
	bool valid = false;
	Variant::evaluate(Variant::OP_ADD, left, PackedInt32Array{ 2 }, result, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(result, Variant(PackedInt32Array{ 1, 2 }));
	EXPECT_EQ(left, Variant(PackedInt32Array{ 1 }));
}

} // namespace
