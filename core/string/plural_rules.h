// PluralRules: picks the plural form of a translated message for a count, from a plural-forms header.
#pragma once

#include "core/math/expression.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/pair.h"


// Built from a header such as "nplurals=2; plural=(n != 1);". The expression language has no
// conditional operator, so "c ? a : b" is split once into a tree of plain tests over n:
//
//     PluralRules *rules = PluralRules::parse("nplurals=3; plural=(n==0 ? 0 : n==1 ? 1 : 2);");
//     rules->evaluate(5); // 2
//     memdelete(rules);
//
// Not thread-safe: evaluate() fills a cache and reuses one evaluator.
class PluralRules : public Object {
	QNCLASS(PluralRules, Object);

public:
	// One test of the tree; a leaf has no branches and its test's value is the form index.
	class EQNode : public RefCounted {
		QNCLASS(EQNode, RefCounted);

	public:
		String regex;
		Ref<EQNode> left; // Taken when the test is true.
		Ref<EQNode> right; // Taken when the test is false.
	};

	static constexpr int CACHE_CAPACITY = 64;

private:
	// Least recently used cache from n to its form: the list holds (n, form), most recent first.
	List<Pair<int, int>> cache_order;
	HashMap<int, List<Pair<int, int>>::Element *> cache;

	int nplurals = 0;
	String plural_rule;
	Ref<EQNode> equi_tests;
	Ref<Expression> expr;

	void _cache_store(int p_n, int p_form);
	// Walks the tree for n; 0 after a reported parse or execution failure.
	int _eval(int p_n);
	static Ref<EQNode> _build_tree(const String &p_text, int p_depth);

public:
	// A new object owned by the caller, or null after a reported error.
	static PluralRules *parse(const String &p_rules);

	int evaluate(int p_n);

	int get_nplurals() const { return nplurals; }
	String get_plural_rule() const { return plural_rule; }

	PluralRules() {}
	PluralRules(int p_nplurals, const String &p_plural_rule);
	~PluralRules() override;
};
