// PluralRules: header parsing, the conditional tree and the cached evaluation of plural forms.
#include "core/string/plural_rules.h"

#include "core/error/error_macros.h"
#include "core/math/expression.h"
#include "core/string/vformat.h"

namespace {

// Deeper chains of "?" are left as one test, which the evaluator then refuses: hostile override
// texts must not exhaust the stack while the tree is built.
constexpr int MAX_TREE_DEPTH = 256;

// Whether the first "(" and the last ")" of p_text enclose all of it.
bool is_enclosed(const String &p_text) {
	const int len = p_text.length();
	if (len < 2 || p_text[0] != '(' || p_text[len - 1] != ')') {
		return false;
	}
	int depth = 0;
	for (int i = 1; i < len - 1 && depth >= 0; i++) {
		if (p_text[i] == '(') {
			depth++;
		} else if (p_text[i] == ')') {
			depth--;
		}
	}
	return depth == 0;
}

} // namespace

PluralRules::PluralRules(int p_nplurals, const String &p_plural_rule) :
		nplurals(p_nplurals),
		plural_rule(p_plural_rule) {
	equi_tests = _build_tree(p_plural_rule, 0);
	expr.instantiate();
}

PluralRules::~PluralRules() {
	// The evaluator and the tree are released with their references; the cache owns plain values.
}

Ref<PluralRules::EQNode> PluralRules::_build_tree(const String &p_text, int p_depth) {
	String text = p_text;
	if (is_enclosed(text)) {
		text = text.substr(1, text.length() - 2);
	}

	// One flag, not a depth count: nested parentheses reopen the scan at the first ")".
	int first_question = -1;
	int first_colon = -1;
	bool inside = false;
	for (int i = 0; i < text.length(); i++) {
		const char32_t c = text[i];
		if (inside) {
			if (c == ')') {
				inside = false;
			}
			continue;
		}
		if (c == '(') {
			inside = true;
		} else if (c == '?' && first_question < 0) {
			first_question = i;
		} else if (c == ':' && first_colon < 0) {
			first_colon = i;
		}
	}

	Ref<EQNode> node;
	node.instantiate();
	// A "?" without a ":" after it has no branches to build: the whole text stays one test.
	if (first_question < 0 || first_colon < first_question || p_depth >= MAX_TREE_DEPTH) {
		node->regex = text.strip_edges();
		return node;
	}
	node->regex = text.substr(0, first_question).strip_edges();
	node->left = _build_tree(text.substr(first_question + 1, first_colon - first_question - 1).strip_edges(), p_depth + 1);
	node->right = _build_tree(text.substr(first_colon + 1).strip_edges(), p_depth + 1);
	return node;
}

PluralRules *PluralRules::parse(const String &p_rules) {
	const int nplurals_eq = p_rules.find_char('=');
	ERR_FAIL_COND_V_MSG(nplurals_eq == -1, nullptr, "Invalid plural rules format. Missing equal sign for `nplurals`.");

	const int nplurals_semi_col = p_rules.find_char(';', nplurals_eq);
	ERR_FAIL_COND_V_MSG(nplurals_semi_col == -1, nullptr, "Invalid plural rules format. Missing semicolon for `nplurals`.");

	const String nplurals_str = p_rules.substr(nplurals_eq + 1, nplurals_semi_col - (nplurals_eq + 1)).strip_edges();
	ERR_FAIL_COND_V_MSG(!nplurals_str.is_valid_int(), nullptr, "Invalid plural rules format. `nplurals` should be an integer.");

	const int64_t nplurals = nplurals_str.to_int();
	ERR_FAIL_COND_V_MSG(nplurals < 1, nullptr, "Invalid plural rules format. `nplurals` should be at least 1.");

	const int expression_eq = p_rules.find_char('=', nplurals_semi_col + 1);
	ERR_FAIL_COND_V_MSG(expression_eq == -1, nullptr, "Invalid plural rules format. Missing equal sign for `plural`.");

	int expression_end = p_rules.rfind_char(';');
	if (expression_end <= expression_eq) {
		WARN_PRINT("Invalid plural rules format. Missing semicolon at the end of `plural` expression. Assuming ends at the end of the string.");
		expression_end = p_rules.length();
	}

	const int expression_start = expression_eq + 1;
	ERR_FAIL_COND_V_MSG(expression_end <= expression_start, nullptr, "Invalid plural rules format. `plural` expression is empty.");

	// A count beyond 32 bits is as unusable as a negative one; it is clamped, never wrapped.
	const int count = nplurals > INT32_MAX ? INT32_MAX : (int)nplurals;
	const String plural_expression = p_rules.substr(expression_start, expression_end - expression_start).strip_edges();
	return memnew(PluralRules(count, plural_expression));
}

void PluralRules::_cache_store(int p_n, int p_form) {
	List<Pair<int, int>>::Element **existing = cache.getptr(p_n);
	if (existing) {
		cache_order.erase(*existing);
	}
	cache[p_n] = cache_order.push_front(Pair<int, int>(p_n, p_form));
	while (cache_order.size() > CACHE_CAPACITY) {
		cache.erase(cache_order.back()->get().first);
		cache_order.pop_back();
	}
}

int PluralRules::_eval(int p_n) {
	Vector<String> input_name;
	input_name.push_back("n");
	Array input;
	input.push_back(p_n);

	Variant result;
	for (const EQNode *node = equi_tests.ptr(); node;) {
		const Error err = expr->parse(node->regex, input_name);
		ERR_FAIL_COND_V_MSG(err != OK, 0, vformat("Cannot parse expression \"%s\". Error: %s", node->regex, expr->get_error_text()));

		result = expr->execute(input, nullptr, true, false);
		ERR_FAIL_COND_V_MSG(expr->has_execute_failed(), 0, vformat("Cannot evaluate expression \"%s\".", node->regex));

		node = bool(result) ? node->left.ptr() : node->right.ptr();
	}
	return int(result);
}

int PluralRules::evaluate(int p_n) {
	List<Pair<int, int>>::Element **cached = cache.getptr(p_n);
	if (cached) {
		const int form = (*cached)->get().second;
		cache_order.move_to_front(*cached);
		return form;
	}
	// A failed test also caches its 0, so a broken rule reports once per count.
	const int form = _eval(p_n);
	_cache_store(p_n, form);
	return form;
}
