// Tests for PluralRules: header parsing and its failures, the conditional tree, evaluation and the result cache.
#include "core/string/plural_rules.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RulesDeleter {
	void operator()(PluralRules *p_rules) const { memdelete(p_rules); }
};
using RulesPtr = std::unique_ptr<PluralRules, RulesDeleter>;

class PluralRulesTest : public VariantRegistryTest {
protected:
	ReportCapture capture;

	RulesPtr parse(const char *p_header) { return RulesPtr(PluralRules::parse(S(p_header))); }
};

TEST_F(PluralRulesTest, MalformedHeadersFailWithTheirMessage) {
	struct Case {
		const char *header;
		const char *message;
	};
	const Case cases[] = {
		{ "plural forms", "Invalid plural rules format. Missing equal sign for `nplurals`." },
		{ "nplurals=2 plural=n", "Invalid plural rules format. Missing semicolon for `nplurals`." },
		{ "nplurals=x; plural=0;", "Invalid plural rules format. `nplurals` should be an integer." },
		{ "nplurals=0; plural=0;", "Invalid plural rules format. `nplurals` should be at least 1." },
		{ "nplurals=-3; plural=0;", "Invalid plural rules format. `nplurals` should be at least 1." },
		{ "nplurals=2; plural", "Invalid plural rules format. Missing equal sign for `plural`." },
		{ "nplurals=2; plural=;", "Invalid plural rules format. `plural` expression is empty." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.header);
		EXPECT_EQ(parse(c.header), nullptr);
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].message, c.message);
		EXPECT_EQ(capture.reports[0].error.rfind("Condition \"", 0), 0u);
		capture.reports.clear();
	}
}

TEST_F(PluralRulesTest, MissingFinalSemicolonWarnsAndRunsToTheEnd) {
	RulesPtr rules = parse("nplurals=2; plural=n != 1");
	ASSERT_NE(rules, nullptr);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.reports[0].error, "Invalid plural rules format. Missing semicolon at the end of `plural` expression. Assuming ends at the end of the string.");
	EXPECT_EQ(U8(rules->get_plural_rule()), "n != 1");
	EXPECT_EQ(rules->get_nplurals(), 2);
	EXPECT_EQ(rules->evaluate(1), 0);
	EXPECT_EQ(rules->evaluate(4), 1);
}

TEST_F(PluralRulesTest, FormsOfLocaleRules) {
	const char *const russian = "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
	struct Case {
		const char *header;
		int forms[7]; // For n = 0, 1, 2, 5, 11, 21, 104.
	};
	const Case cases[] = {
		{ "nplurals=2; plural=(n != 1);", { 1, 0, 1, 1, 1, 1, 1 } },
		{ "nplurals=2; plural=(n > 1);", { 0, 0, 1, 1, 1, 1, 1 } },
		{ "nplurals=1; plural=0;", { 0, 0, 0, 0, 0, 0, 0 } },
		{ russian, { 2, 0, 1, 2, 2, 0, 1 } },
		{ "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", { 2, 0, 1, 2, 2, 2, 2 } },
		{ "nplurals=3; plural=n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2;", { 1, 0, 1, 1, 1, 2, 1 } },
		{ "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 && n%100<=99 ? 4 : 5);", { 0, 1, 2, 3, 4, 4, 3 } },
	};
	const int counts[7] = { 0, 1, 2, 5, 11, 21, 104 };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.header);
		RulesPtr rules = parse(c.header);
		ASSERT_NE(rules, nullptr);
		for (int i = 0; i < 7; i++) {
			EXPECT_EQ(rules->evaluate(counts[i]), c.forms[i]) << "n = " << counts[i];
		}
	}
	capture.expect_none();
}

TEST_F(PluralRulesTest, TreeSplitsAtTheFirstUnparenthesisedQuestionMark) {
	RulesPtr rules = parse("nplurals=3; plural=n==0 ? 0 : n==1 ? 1 : 2;");
	ASSERT_NE(rules, nullptr);
	// Reached through the tree, not the evaluator: the class has no read access to its nodes.
	EXPECT_EQ(rules->evaluate(0), 0);
	EXPECT_EQ(rules->evaluate(1), 1);
	EXPECT_EQ(rules->evaluate(7), 2);

	// Outer parentheses that do not enclose the whole text stay.
	RulesPtr kept = parse("nplurals=3; plural=(n==1) ? 0 : (n==2);");
	ASSERT_NE(kept, nullptr);
	EXPECT_EQ(kept->evaluate(1), 0);
	EXPECT_EQ(kept->evaluate(2), 1); // The false branch's value, true, is form 1.
	EXPECT_EQ(kept->evaluate(3), 0);
	capture.expect_none();
}

TEST_F(PluralRulesTest, BrokenTestsGiveFormZeroAndReportOncePerCount) {
	RulesPtr rules = parse("nplurals=2; plural=n +;");
	ASSERT_NE(rules, nullptr);
	EXPECT_EQ(rules->evaluate(3), 0);
	EXPECT_EQ(capture.count_containing("Cannot parse expression \"n +\". Error: "), 1);
	EXPECT_EQ(rules->evaluate(3), 0);
	EXPECT_EQ(capture.count_containing("Cannot parse expression"), 1) << "the failed count is cached";
	EXPECT_EQ(rules->evaluate(4), 0);
	EXPECT_EQ(capture.count_containing("Cannot parse expression"), 2);
}

TEST_F(PluralRulesTest, QuestionMarkWithoutColonStaysOneTest) {
	RulesPtr rules = parse("nplurals=2; plural=n ? 1;");
	ASSERT_NE(rules, nullptr);
	EXPECT_EQ(rules->evaluate(5), 0) << "the evaluator refuses the conditional operator";
	EXPECT_TRUE(capture.contains("Cannot parse expression \"n ? 1\""));
}

TEST_F(PluralRulesTest, LeastRecentlyUsedCountIsEvicted) {
	// A rule that fails to parse reports each time a count is computed, which shows cache misses.
	RulesPtr rules = parse("nplurals=2; plural=n +;");
	ASSERT_NE(rules, nullptr);
	for (int n = 0; n <= PluralRules::CACHE_CAPACITY; n++) {
		rules->evaluate(n);
	}
	EXPECT_EQ(capture.count_containing("Cannot parse"), PluralRules::CACHE_CAPACITY + 1);
	rules->evaluate(PluralRules::CACHE_CAPACITY); // Still cached.
	EXPECT_EQ(capture.count_containing("Cannot parse"), PluralRules::CACHE_CAPACITY + 1);
	rules->evaluate(0); // Evicted by the 65th count.
	EXPECT_EQ(capture.count_containing("Cannot parse"), PluralRules::CACHE_CAPACITY + 2);
}

TEST_F(PluralRulesTest, DeepChainsOfConditionsBuildWithoutExhaustingTheStack) {
	String header = "nplurals=2; plural=";
	for (int i = 0; i < 20000; i++) {
		header += "n==1 ? 0 : ";
	}
	header += "1;";
	PluralRules *rules = PluralRules::parse(header);
	ASSERT_NE(rules, nullptr);
	EXPECT_EQ(rules->evaluate(1), 0);
	memdelete(rules);
}

} // namespace
