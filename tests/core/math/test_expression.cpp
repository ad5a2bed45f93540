// Tests for Expression: parsing and evaluation tables, parse and execution error texts, the reports
// of execute, nesting bounds, and the plural-rule formulas that translation headers carry.
#include "core/math/expression.h"

#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/class_db_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

Vector<String> names(std::initializer_list<const char *> p_names) {
	Vector<String> out;
	for (const char *n : p_names) {
		out.push_back(String(n));
	}
	return out;
}

Array values(std::initializer_list<Variant> p_values) {
	Array out;
	for (const Variant &v : p_values) {
		out.push_back(v);
	}
	return out;
}

class ExpressionTest : public VariantRegistryTest {
protected:
	ReportCapture capture;

	// Parses and runs p_text; a parse failure fails the test and gives nil.
	Variant run(const char *p_text, const Vector<String> &p_names = Vector<String>(), const Array &p_inputs = Array(), Object *p_base = nullptr) {
		Ref<Expression> expr;
		expr.instantiate();
		const Error err = expr->parse(S(p_text), p_names);
		EXPECT_EQ(err, OK) << p_text << ": " << U8(expr->get_error_text());
		if (err != OK) {
			return Variant();
		}
		const Variant result = expr->execute(p_inputs, p_base, false);
		EXPECT_FALSE(expr->has_execute_failed()) << p_text << ": " << U8(expr->get_error_text());
		return result;
	}

	// The parse error text of p_text, or "" when it parsed.
	std::string parse_error(const char *p_text, const Vector<String> &p_names = Vector<String>()) {
		Ref<Expression> expr;
		expr.instantiate();
		const Error err = expr->parse(S(p_text), p_names);
		if (err == OK) {
			return "";
		}
		EXPECT_EQ(err, ERR_INVALID_PARAMETER);
		return U8(expr->get_error_text());
	}

	// The execution error text of p_text run quietly, or "" when it succeeded.
	std::string execute_error(const char *p_text, const Array &p_inputs = Array(), bool p_const_calls_only = false) {
		Ref<Expression> expr;
		expr.instantiate();
		EXPECT_EQ(expr->parse(S(p_text)), OK) << p_text;
		const Variant result = expr->execute(p_inputs, nullptr, false, p_const_calls_only);
		if (!expr->has_execute_failed()) {
			return "";
		}
		return U8(expr->get_error_text());
	}
};

TEST_F(ExpressionTest, EvaluatesTableOfExpressions) {
	struct Case {
		const char *text;
		Variant expected;
	};
	const Case cases[] = {
		// Precedence and grouping.
		{ "1 + 2 * 3", 7 },
		{ "(1 + 2) * 3", 9 },
		{ "-2 ** 2", -4 },
		{ "2 ** 3 ** 2", 64 },
		{ "10 - 4 - 3", 3 },
		{ "7 % 4 * 2", 6 },
		{ "1 << 4 >> 2", 4 },
		{ "6 & 3 | 8 ^ 1", 11 },
		{ "~5", -6 },
		{ "- -3", 3 },
		{ "not 1 == 2", true },
		{ "true and not false", true },
		{ "false or 1 > 0", true },
		{ "1 < 2 == true", true },
		{ "2 in [1, 2, 3]", true },
		{ "'b' in 'abc'", true },
		// Literals.
		{ "0x1F", 31 },
		{ "0b101", 5 },
		{ ".5", 0.5 },
		{ "1e3", 1000.0 },
		{ "1e-3", 0.001 },
		{ "1e+-3", 1.0 - 3 },
		{ "1.5e2", 150.0 },
		{ "PI", Math_PI },
		{ "TAU", Math_TAU },
		{ "null", Variant() },
		{ "'it\\'s'", "it's" },
		{ "\"a'b\"", "a'b" },
		{ "'\\t\\n\\\\'", "\t\n\\" },
		{ "'a\\u00e9'", S("a\u00e9") },
		{ "'\\U01F600'", S("\U0001F600") },
		{ "'\\ud83d\\ude00'", S("\U0001F600") },
		// Containers, construction and member access.
		{ "[1, 2,]", values({ 1, 2 }) },
		{ "[]", Array() },
		{ "[1, [2, 3]][1][0]", 2 },
		{ "{'a': 1,}['a']", 1 },
		{ "{}.size()", 0 },
		{ "Vector2(1, 2).x", 1.0 },
		{ "Vector2(1, 2).x * 3", 3.0 },
		{ "Vector2(3, 4).length()", 5.0 },
		{ "'abc'.to_upper()", "ABC" },
		{ "[3, 1].max()", 3 },
		// Only the first complete expression is read.
		{ "1 2", 1 },
		{ "(1))", 1 },
		// Whitespace and control characters separate tokens.
		{ "\t1\n+\r2", 3 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(run(c.text), c.expected);
	}
	EXPECT_TRUE(std::isinf(double(run("INF"))));
	EXPECT_TRUE(std::isnan(double(run("NAN"))));
	EXPECT_EQ(run("'a\\u00e9'").operator String().length(), 2);
	capture.expect_none();
}

TEST_F(ExpressionTest, DictionaryKeepsFirstPositionAndLastValue) {
	const Dictionary d = run("{1: 'a', 2: 'x', 1: 'b'}");
	ASSERT_EQ(d.size(), 2);
	EXPECT_EQ(d.keys()[0], Variant(1));
	EXPECT_EQ(d[1], Variant("b"));
}

TEST_F(ExpressionTest, InputsByNameAndByPosition) {
	EXPECT_EQ(run("x * 2", names({ "x" }), values({ 21 })), Variant(42));
	EXPECT_EQ(run("x * y", names({ "x", "y" }), values({ 6, 7 })), Variant(42));
	// "$n" ignores the names; a repeated name means its first position.
	EXPECT_EQ(run("$0 + $1", names({ "a" }), values({ 1, 2 })), Variant(3));
	EXPECT_EQ(run("x", names({ "x", "x" }), values({ 1, 2 })), Variant(1));
	// Keywords and type names are not inputs, whatever the names say.
	EXPECT_EQ(run("true", names({ "true" }), values({ 5 })), Variant(true));

	// One tree runs many times with different inputs.
	Ref<Expression> expr;
	expr.instantiate();
	ASSERT_EQ(expr->parse("n * n", names({ "n" })), OK);
	for (int n = 0; n < 4; n++) {
		EXPECT_EQ(expr->execute(values({ n })), Variant(n * n));
	}
}

TEST_F(ExpressionTest, ParseErrorTexts) {
	struct Case {
		const char *text;
		const char *error;
	};
	const Case cases[] = {
		{ "", "Expected expression." },
		{ "+1", "Expected expression." },
		{ ")", "Expected expression." },
		{ "1 +", "Expected expression." },
		{ "1 = 2", "Expected '='" },
		{ "$", "Expected number after '$'" },
		{ "$x", "Expected number after '$'" },
		{ "'abc", "Unterminated String" },
		{ "'abc\\", "Unterminated String" },
		{ "'\\u12", "Unterminated String" },
		{ "'\\u12g4'", "Malformed hex constant in string" },
		{ "'\\ude00'", "Invalid UTF-16 sequence in string, unpaired trail surrogate" },
		{ "'\\ud83d'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ud83dx'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ud83d\\ud83d'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ud83d\\n'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "1 #", "Unexpected character." },
		{ "@", "Unexpected character." },
		{ "(1", "Expected ')'" },
		{ "Vector2.x", "Expected '('" },
		{ "Vector2(1 2)", "Expected ',' or ')'" },
		{ "f(1 2)", "Expected ',' or ')'" },
		{ "[1 2]", "Expected ',' or ']'" },
		{ "{'a': 1 'b'}", "Expected ',' or '}'" },
		{ "{'a' 1}", "Expected ':'" },
		{ "[1].+", "Expected identifier after '.'" },
		{ "[1].(", "Expected identifier after '.'" },
		{ "[1][0", "Expected ']' at end of index." },
		{ "1 + not 2", "Unexpected two consecutive operators." },
		{ "2 ** -1", "Unexpected two consecutive operators." },
		// The first error wins over the later ones of the same parse.
		{ "(1 = 2", "Expected '='" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(parse_error(c.text), c.error);
	}
	capture.expect_none();
}

TEST_F(ExpressionTest, PrefixOperatorBetweenOperandsIsReported) {
	EXPECT_EQ(parse_error("1 not 2"), "Yet another parser bug....");
	capture.expect_one("_parse_expression", "core/math/expression_parser.cpp", "Method/function failed. Returning: nullptr", "");
}

TEST_F(ExpressionTest, FailedParseLeavesNoTreeAndSuccessClearsTheError) {
	Ref<Expression> expr;
	expr.instantiate();
	ASSERT_EQ(expr->parse("[1, 2, (3"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(U8(expr->get_error_text()), "Expected ')'");
	EXPECT_EQ(expr->execute(), Variant());
	capture.expect_one("execute", "core/math/expression.cpp", "Condition \"error_set\" is true. Returning: Variant()", "There was previously a parse error: Expected ')'.");
	EXPECT_FALSE(expr->has_execute_failed());

	ASSERT_EQ(expr->parse("3"), OK);
	EXPECT_EQ(U8(expr->get_error_text()), "");
	EXPECT_EQ(expr->execute(), Variant(3));
	capture.expect_none();
}

TEST_F(ExpressionTest, FreshObjectRefusesToExecute) {
	Ref<Expression> expr;
	expr.instantiate();
	EXPECT_EQ(expr->execute(), Variant());
	capture.expect_one("execute", "core/math/expression.cpp", "Condition \"error_set\" is true. Returning: Variant()", "There was previously a parse error: .");
	EXPECT_FALSE(expr->has_execute_failed());
}

TEST_F(ExpressionTest, ExecutionErrorTexts) {
	struct Case {
		const char *text;
		const char *error;
	};
	const Case cases[] = {
		{ "$1", "Invalid input 1 (not passed) in expression" },
		{ "self", "self can't be used because instance is null (not passed)" },
		{ "position", "self can't be used because instance is null (not passed)" },
		{ "f(1)", "self can't be used because instance is null (not passed)" },
		{ "'a' + 1", "Invalid operands to operator +, String and int." },
		{ "-'a'", "Invalid operands to operator unary-, String and Nil." },
		{ "[1, 2]['a']", "Invalid index of type String for base type Array" },
		{ "Vector2(1, 2).z", "Invalid named index 'z' for base type Vector2" },
		{ "Vector2('a')", "Invalid arguments to construct 'Vector2'" },
		{ "[1].no_such_method()", "On call to 'no_such_method':" },
		// The first failing node stops everything; an element failure fails its container.
		{ "[1, $3, 'a' + 1]", "Invalid input 3 (not passed) in expression" },
		{ "{'k': 1 / [] }", "Invalid operands to operator /, int and Array." },
		// No short-circuit: the right side of "and" and "or" always runs.
		{ "false and $2", "Invalid input 2 (not passed) in expression" },
		{ "true or $2", "Invalid input 2 (not passed) in expression" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(execute_error(c.text, values({ 0 })), c.error);
	}
	capture.expect_none();
}

TEST_F(ExpressionTest, ConstCallsOnlyRefusesMutatingMethods) {
	EXPECT_EQ(execute_error("[1].push_back(2)", Array(), true), "On call to 'push_back':");
	EXPECT_EQ(execute_error("[1].size()", Array(), true), "");
	EXPECT_EQ(execute_error("[1].push_back(2)", Array(), false), "");
}

TEST_F(ExpressionTest, ShowErrorReportsAndReturnsNil) {
	Ref<Expression> expr;
	expr.instantiate();
	ASSERT_EQ(expr->parse("x * 2", names({ "x" })), OK);

	EXPECT_EQ(expr->execute(), Variant());
	EXPECT_TRUE(expr->has_execute_failed());
	EXPECT_EQ(U8(expr->get_error_text()), "Invalid input 0 (not passed) in expression");
	capture.expect_one("execute", "core/math/expression.cpp", "Condition \"p_show_error\" is true. Returning: Variant()", "Invalid input 0 (not passed) in expression");

	// A later run clears the flag.
	EXPECT_EQ(expr->execute(values({ 4 })), Variant(8));
	EXPECT_FALSE(expr->has_execute_failed());
	capture.expect_none();
}

TEST_F(ExpressionTest, UtilityFunctionCalls) {
	if (Variant::get_utility_function_argument_count("absi") != 1 || !Variant::is_utility_function_vararg("max")) {
		GTEST_SKIP() << "the global utility functions are not registered in this build";
	}
	EXPECT_EQ(run("absi(-3)"), Variant(3));
	EXPECT_EQ(run("max(1, 5, 3)"), Variant(5));
	EXPECT_EQ(run("absi(-2) * 2 + 1"), Variant(5));
	// A utility name after "." is a method name of the value.
	EXPECT_EQ(run("Vector2(-1, 2).abs()"), Variant(Vector2(1, 2)));

	EXPECT_EQ(parse_error("absi(1, 2)"), "Builtin func 'absi' expects 1 argument(s).");
	EXPECT_EQ(parse_error("absi()"), "Builtin func 'absi' expects 1 argument(s).");
	EXPECT_EQ(parse_error("absi"), "Expected '('");
	// The argument count of a vararg function is checked only by the call.
	EXPECT_EQ(parse_error("max()"), "");
	EXPECT_EQ(execute_error("max()").rfind("Builtin call failed: ", 0), 0u);
	capture.expect_none();
}

TEST_F(ExpressionTest, SelfIsTheBaseObject) {
	Ref<RefCounted> base;
	base.instantiate();
	Ref<Expression> expr;
	expr.instantiate();
	ASSERT_EQ(expr->parse("self"), OK);
	const Variant result = expr->execute(Array(), base.ptr());
	EXPECT_FALSE(expr->has_execute_failed());
	EXPECT_EQ(result.get_validated_object(), base.ptr());
}

TEST_F(ExpressionTest, ReachesMethodsAndPropertiesOfTheBaseObject) {
	CdbBase *base = memnew(CdbBase);
	base->set_speed(7);
	base->set_slot(2, 5);
	struct Case {
		const char *text;
		Variant expected;
	};
	const Case cases[] = {
		{ "self.get_speed()", 7 },
		{ "self.speed", 7 },
		{ "self.get_slot(2) * self.speed", 35 },
		{ "self.ping() + 1", 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(run(c.text, Vector<String>(), Array(), base), c.expected);
	}

	// A write through a method call is seen by a later property read.
	EXPECT_EQ(run("self.set_speed(11)", Vector<String>(), Array(), base), Variant());
	EXPECT_EQ(base->get_speed(), 11);

	// A constant-only run may read but not call a method that changes the object.
	Ref<Expression> expr;
	expr.instantiate();
	ASSERT_EQ(expr->parse("self.set_speed(1)"), OK);
	expr->execute(Array(), base, false, true);
	EXPECT_TRUE(expr->has_execute_failed());
	EXPECT_EQ(base->get_speed(), 11);
	ASSERT_EQ(expr->parse("self.get_speed()"), OK);
	EXPECT_EQ(expr->execute(Array(), base, false, true), Variant(11));

	// Names the object does not have fail the run instead of reading as nil.
	const char *missing[] = { "self.no_such_method()", "self.no_such_property" };
	for (const char *text : missing) {
		SCOPED_TRACE(text);
		ASSERT_EQ(expr->parse(text), OK);
		expr->execute(Array(), base, false);
		EXPECT_TRUE(expr->has_execute_failed());
	}
	capture.expect_none();
	memdelete(base);
}

TEST_F(ExpressionTest, HostileNestingFailsCleanly) {
	struct Case {
		const char *open;
		const char *close;
	};
	// Brackets recurse in the parser; prefix operators, indexing and member access deepen the
	// tree that the evaluator walks recursively.
	const Case cases[] = {
		{ "(", ")" },
		{ "[", "]" },
		{ "-", "" },
		{ "~", "" },
		{ "", "[0]" },
		{ "", " .x" },
	};
	const int depth = 1000; // Past the bound, yet few enough entries for one level.
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.open) + "1" + c.close);
		std::string text;
		for (int i = 0; i < depth; i++) {
			text += c.open;
		}
		text += "1";
		for (int i = 0; i < depth; i++) {
			text += c.close;
		}
		Ref<Expression> expr;
		expr.instantiate();
		EXPECT_EQ(expr->parse(String(text.c_str())), ERR_INVALID_PARAMETER);
		EXPECT_EQ(U8(expr->get_error_text()), "Expression is nested too deeply.");
	}

	// A long line of operators on one level would make the reduction crawl.
	std::string line = "1";
	for (int i = 0; i < 100000; i++) {
		line += "*1+1";
	}
	Ref<Expression> expr;
	expr.instantiate();
	EXPECT_EQ(expr->parse(String(line.c_str())), ERR_INVALID_PARAMETER);
	EXPECT_EQ(U8(expr->get_error_text()), "Expression has too many operators.");

	// Depths and lengths well inside the bounds still work.
	line = "0";
	for (int i = 0; i < 500; i++) {
		line += "+1";
	}
	EXPECT_EQ(run(line.c_str()), Variant(500));
	std::string text;
	for (int i = 0; i < 100; i++) {
		text += "(";
	}
	text += "1";
	for (int i = 0; i < 100; i++) {
		text += ")+1";
	}
	EXPECT_EQ(run(text.c_str()), Variant(101));
	capture.expect_none();
}

// The conditions and leaves of translation plural rules: the rule's "?:" is split off before these
// pieces reach the evaluator, each evaluated with the count as input "n".
TEST_F(ExpressionTest, PluralRulePieces) {
	struct Case {
		const char *formula;
		int n;
		Variant expected;
	};
	const char *one_not_eleven = "n%10==1 && n%100!=11";
	const char *few = "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20)";
	const Case cases[] = {
		{ "(n > 1)", 0, false },
		{ "(n > 1)", 1, false },
		{ "(n > 1)", 2, true },
		{ "n != 1", 1, false },
		{ "n != 1", 21, true },
		{ "n==1", 1, true },
		{ "0", 5, 0 },
		{ "2", 5, 2 },
		{ one_not_eleven, 1, true },
		{ one_not_eleven, 11, false },
		{ one_not_eleven, 21, true },
		{ one_not_eleven, 111, false },
		{ few, 2, true },
		{ few, 5, false },
		{ few, 12, false },
		{ few, 24, true },
		{ few, 112, false },
		{ "n%100==3 || n%100>=3 && n%100<=10", 103, true },
		{ "not (n == 0)", 0, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.formula) + " with n = " + std::to_string(c.n));
		EXPECT_EQ(run(c.formula, names({ "n" }), values({ c.n })), c.expected);
	}

	// The conditional operator is not part of the language: a whole rule is refused.
	EXPECT_EQ(parse_error("n==1 ? 0 : 1", names({ "n" })), "Unexpected character.");
	capture.expect_none();
}

} // namespace
