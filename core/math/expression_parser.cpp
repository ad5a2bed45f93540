// Expression's parser: operands, postfix access and the reduction of a level by operator priority.
#include "core/math/expression.h"

#include "core/error/error_macros.h"

namespace {

const char *too_deep_text = "Expression is nested too deeply.";
const char *too_long_text = "Expression has too many operators.";

} // namespace

// --- Node bookkeeping ---

void Expression::_free_nodes() {
	while (nodes) {
		ENode *next = nodes->next;
		memdelete(nodes);
		nodes = next;
	}
}

void Expression::_set_error(const String &p_err) {
	if (error_set) {
		return;
	}
	error_text = p_err;
	error_set = true;
}

bool Expression::_check_depth(ENode *p_node, ENode *p_a, ENode *p_b) {
	int child = p_a ? p_a->depth : 0;
	if (p_b && p_b->depth > child) {
		child = p_b->depth;
	}
	p_node->depth = child + 1;
	if (p_node->depth > MAX_DEPTH) {
		_set_error(too_deep_text);
		return false;
	}
	return true;
}

bool Expression::_check_depth_list(ENode *p_node, const Vector<ENode *> &p_children, ENode *p_base) {
	int child = p_base ? p_base->depth : 0;
	for (const ENode *c : p_children) {
		if (c->depth > child) {
			child = c->depth;
		}
	}
	p_node->depth = child + 1;
	if (p_node->depth > MAX_DEPTH) {
		_set_error(too_deep_text);
		return false;
	}
	return true;
}

namespace {

// One entry of a level's flat list: an operand node or a pending operator.
struct Entry {
	bool is_op = false;
	Variant::Operator op = Variant::OP_ADD;
	Expression::ENode *node = nullptr;
};

// Lower binds tighter; equal numbers group left to right.
int operator_priority(Variant::Operator p_op, bool &r_unary) {
	r_unary = false;
	switch (p_op) {
		case Variant::OP_POWER:
			return 0;
		case Variant::OP_BIT_NEGATE:
			r_unary = true;
			return 1;
		case Variant::OP_NEGATE:
			r_unary = true;
			return 2;
		case Variant::OP_MULTIPLY:
		case Variant::OP_DIVIDE:
		case Variant::OP_MODULE:
			return 3;
		case Variant::OP_ADD:
		case Variant::OP_SUBTRACT:
			return 4;
		case Variant::OP_SHIFT_LEFT:
		case Variant::OP_SHIFT_RIGHT:
			return 5;
		case Variant::OP_BIT_AND:
			return 6;
		case Variant::OP_BIT_XOR:
			return 7;
		case Variant::OP_BIT_OR:
			return 8;
		case Variant::OP_LESS:
		case Variant::OP_LESS_EQUAL:
		case Variant::OP_GREATER:
		case Variant::OP_GREATER_EQUAL:
		case Variant::OP_EQUAL:
		case Variant::OP_NOT_EQUAL:
			return 9;
		case Variant::OP_IN:
			return 11;
		case Variant::OP_NOT:
			r_unary = true;
			return 12;
		case Variant::OP_AND:
			return 13;
		case Variant::OP_OR:
			return 14;
		default:
			return 15;
	}
}

} // namespace

bool Expression::_parse_arguments(Vector<ENode *> &r_arguments) {
	Token tk;
	while (true) {
		int cofs = cursor;
		_get_token(tk);
		if (error_set) {
			return false;
		}
		if (tk.type == TK_PARENTHESIS_CLOSE) {
			return true;
		}
		cursor = cofs; // Not the end: the token starts an argument.

		ENode *arg = _parse_expression();
		if (!arg) {
			return false;
		}
		r_arguments.push_back(arg);

		cofs = cursor;
		_get_token(tk);
		if (error_set) {
			return false;
		}
		if (tk.type == TK_COMMA) {
			continue; // A "," right before ")" is allowed: the loop start takes the ")".
		}
		if (tk.type == TK_PARENTHESIS_CLOSE) {
			return true;
		}
		_set_error("Expected ',' or ')'");
		return false;
	}
}

Expression::ENode *Expression::_parse_expression() {
	// Every bracket, call and argument list recurses; a bound keeps hostile nesting off the stack.
	struct DepthGuard {
		int &depth;
		explicit DepthGuard(int &p_depth) :
				depth(p_depth) { depth++; }
		~DepthGuard() { depth--; }
	} guard(parse_depth);
	if (parse_depth > MAX_DEPTH) {
		_set_error(too_deep_text);
		return nullptr;
	}

	Vector<Entry> expr;

	while (true) {
		// Reducing a level rescans its whole list once per operator, so an unbounded list would
		// let one long line of operators stall the parse.
		if (expr.size() > MAX_LEVEL_ENTRIES) {
			_set_error(too_long_text);
			return nullptr;
		}

		// Step 1: one operand, after any prefix operators.
		Token tk;
		_get_token(tk);
		if (error_set) {
			return nullptr;
		}

		ENode *operand = nullptr;
		switch (tk.type) {
			case TK_CURLY_BRACKET_OPEN: {
				DictionaryNode *dn = alloc_node<DictionaryNode>();
				while (true) {
					int cofs = cursor;
					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type == TK_CURLY_BRACKET_CLOSE) {
						break;
					}
					cursor = cofs;

					ENode *key = _parse_expression();
					if (!key) {
						return nullptr;
					}
					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type != TK_COLON) {
						_set_error("Expected ':'");
						return nullptr;
					}
					ENode *value = _parse_expression();
					if (!value) {
						return nullptr;
					}
					dn->dict.push_back(key);
					dn->dict.push_back(value);

					cofs = cursor;
					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type == TK_COMMA) {
						continue;
					}
					if (tk.type == TK_CURLY_BRACKET_CLOSE) {
						break;
					}
					_set_error("Expected ',' or '}'");
					return nullptr;
				}
				if (!_check_depth_list(dn, dn->dict)) {
					return nullptr;
				}
				operand = dn;
			} break;
			case TK_BRACKET_OPEN: {
				ArrayNode *an = alloc_node<ArrayNode>();
				while (true) {
					int cofs = cursor;
					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type == TK_BRACKET_CLOSE) {
						break;
					}
					cursor = cofs;

					ENode *element = _parse_expression();
					if (!element) {
						return nullptr;
					}
					an->array.push_back(element);

					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type == TK_COMMA) {
						continue;
					}
					if (tk.type == TK_BRACKET_CLOSE) {
						break;
					}
					_set_error("Expected ',' or ']'");
					return nullptr;
				}
				if (!_check_depth_list(an, an->array)) {
					return nullptr;
				}
				operand = an;
			} break;
			case TK_PARENTHESIS_OPEN: {
				ENode *inner = _parse_expression();
				if (!inner) {
					return nullptr;
				}
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type != TK_PARENTHESIS_CLOSE) {
					_set_error("Expected ')'");
					return nullptr;
				}
				operand = inner;
			} break;
			case TK_IDENTIFIER: {
				const String identifier = tk.value;
				const int cofs = cursor;
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type == TK_PARENTHESIS_OPEN) {
					// A bare call: a method of the base object.
					CallNode *func_call = alloc_node<CallNode>();
					func_call->method = StringName(identifier);
					func_call->base = alloc_node<SelfNode>();
					if (!_parse_arguments(func_call->arguments) || !_check_depth_list(func_call, func_call->arguments, func_call->base)) {
						return nullptr;
					}
					operand = func_call;
					break;
				}
				cursor = cofs;

				int input_index = -1;
				for (int i = 0; i < input_names.size(); i++) {
					if (input_names[i] == identifier) {
						input_index = i;
						break;
					}
				}
				if (input_index != -1) {
					InputNode *input = alloc_node<InputNode>();
					input->index = input_index;
					operand = input;
				} else {
					// Not an input: a property of the base object.
					NamedIndexNode *index = alloc_node<NamedIndexNode>();
					index->base = alloc_node<SelfNode>();
					index->name = StringName(identifier);
					_check_depth(index, index->base);
					operand = index;
				}
			} break;
			case TK_INPUT: {
				InputNode *input = alloc_node<InputNode>();
				input->index = tk.value;
				operand = input;
			} break;
			case TK_SELF: {
				operand = alloc_node<SelfNode>();
			} break;
			case TK_CONSTANT: {
				ConstantNode *constant = alloc_node<ConstantNode>();
				constant->value = tk.value;
				operand = constant;
			} break;
			case TK_BASIC_TYPE: {
				const Variant::Type bt = Variant::Type(int(tk.value));
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type != TK_PARENTHESIS_OPEN) {
					_set_error("Expected '('");
					return nullptr;
				}
				ConstructorNode *constructor = alloc_node<ConstructorNode>();
				constructor->data_type = bt;
				if (!_parse_arguments(constructor->arguments) || !_check_depth_list(constructor, constructor->arguments)) {
					return nullptr;
				}
				operand = constructor;
			} break;
			case TK_BUILTIN_FUNC: {
				const StringName func = StringName(String(tk.value));
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type != TK_PARENTHESIS_OPEN) {
					_set_error("Expected '('");
					return nullptr;
				}
				BuiltinFuncNode *bifunc = alloc_node<BuiltinFuncNode>();
				bifunc->func = func;
				if (!_parse_arguments(bifunc->arguments)) {
					return nullptr;
				}
				if (!Variant::is_utility_function_vararg(func)) {
					const int expected = Variant::get_utility_function_argument_count(func);
					if (expected != bifunc->arguments.size()) {
						_set_error("Builtin func '" + String(func) + "' expects " + itos(expected) + " argument(s).");
						return nullptr;
					}
				}
				if (!_check_depth_list(bifunc, bifunc->arguments)) {
					return nullptr;
				}
				operand = bifunc;
			} break;
			case TK_OP_SUB: {
				Entry e;
				e.is_op = true;
				e.op = Variant::OP_NEGATE;
				expr.push_back(e);
				continue;
			}
			case TK_OP_NOT: {
				Entry e;
				e.is_op = true;
				e.op = Variant::OP_NOT;
				expr.push_back(e);
				continue;
			}
			case TK_OP_BIT_INVERT: {
				Entry e;
				e.is_op = true;
				e.op = Variant::OP_BIT_NEGATE;
				expr.push_back(e);
				continue;
			}
			default: {
				_set_error("Expected expression.");
				return nullptr;
			}
		}
		if (error_set) {
			return nullptr;
		}

		// Step 2: member access, calls and indexing on the operand.
		while (true) {
			const int cofs = cursor;
			_get_token(tk);
			if (error_set) {
				return nullptr;
			}
			if (tk.type == TK_PERIOD) {
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type != TK_IDENTIFIER && tk.type != TK_BUILTIN_FUNC) {
					_set_error("Expected identifier after '.'");
					return nullptr;
				}
				const StringName identifier = StringName(String(tk.value));

				const int cofs2 = cursor;
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type == TK_PARENTHESIS_OPEN) {
					CallNode *func_call = alloc_node<CallNode>();
					func_call->method = identifier;
					func_call->base = operand;
					if (!_parse_arguments(func_call->arguments) || !_check_depth_list(func_call, func_call->arguments, operand)) {
						return nullptr;
					}
					operand = func_call;
				} else {
					cursor = cofs2;
					NamedIndexNode *index = alloc_node<NamedIndexNode>();
					index->base = operand;
					index->name = identifier;
					if (!_check_depth(index, operand)) {
						return nullptr;
					}
					operand = index;
				}
			} else if (tk.type == TK_BRACKET_OPEN) {
				ENode *what = _parse_expression();
				if (!what) {
					return nullptr;
				}
				IndexNode *index = alloc_node<IndexNode>();
				index->base = operand;
				index->index = what;
				_get_token(tk);
				if (error_set) {
					return nullptr;
				}
				if (tk.type != TK_BRACKET_CLOSE) {
					_set_error("Expected ']' at end of index.");
					return nullptr;
				}
				if (!_check_depth(index, operand, what)) {
					return nullptr;
				}
				operand = index;
			} else {
				cursor = cofs;
				break;
			}
		}

		// Step 3: the operand joins the list; an operator token continues the level.
		Entry e;
		e.node = operand;
		expr.push_back(e);

		const int cofs = cursor;
		_get_token(tk);
		if (error_set) {
			return nullptr;
		}
		static const struct {
			TokenType token;
			Variant::Operator op;
		} binary_ops[] = {
			{ TK_OP_IN, Variant::OP_IN },
			{ TK_OP_EQUAL, Variant::OP_EQUAL },
			{ TK_OP_NOT_EQUAL, Variant::OP_NOT_EQUAL },
			{ TK_OP_LESS, Variant::OP_LESS },
			{ TK_OP_LESS_EQUAL, Variant::OP_LESS_EQUAL },
			{ TK_OP_GREATER, Variant::OP_GREATER },
			{ TK_OP_GREATER_EQUAL, Variant::OP_GREATER_EQUAL },
			{ TK_OP_AND, Variant::OP_AND },
			{ TK_OP_OR, Variant::OP_OR },
			{ TK_OP_NOT, Variant::OP_NOT },
			{ TK_OP_ADD, Variant::OP_ADD },
			{ TK_OP_SUB, Variant::OP_SUBTRACT },
			{ TK_OP_MUL, Variant::OP_MULTIPLY },
			{ TK_OP_DIV, Variant::OP_DIVIDE },
			{ TK_OP_MOD, Variant::OP_MODULE },
			{ TK_OP_POW, Variant::OP_POWER },
			{ TK_OP_SHIFT_LEFT, Variant::OP_SHIFT_LEFT },
			{ TK_OP_SHIFT_RIGHT, Variant::OP_SHIFT_RIGHT },
			{ TK_OP_BIT_AND, Variant::OP_BIT_AND },
			{ TK_OP_BIT_OR, Variant::OP_BIT_OR },
			{ TK_OP_BIT_XOR, Variant::OP_BIT_XOR },
			{ TK_OP_BIT_INVERT, Variant::OP_BIT_NEGATE },
		};
		// A prefix-only operator ("not", "~") lands here too; the reduction then finds it between
		// two operands and fails.
		bool found = false;
		for (const auto &row : binary_ops) {
			if (row.token == tk.type) {
				Entry oe;
				oe.is_op = true;
				oe.op = row.op;
				expr.push_back(oe);
				found = true;
				break;
			}
		}
		if (!found) {
			cursor = cofs;
			break;
		}
	}

	// Step 4: reduce by priority until one operand is left.
	while (expr.size() > 1) {
		int next_op = -1;
		int min_priority = 0xFFFFF;
		bool is_unary = false;
		for (int i = 0; i < expr.size(); i++) {
			if (!expr[i].is_op) {
				continue;
			}
			bool unary = false;
			const int priority = operator_priority(expr[i].op, unary);
			if (priority < min_priority) {
				min_priority = priority;
				next_op = i;
				is_unary = unary;
			}
		}

		if (next_op == -1) {
			// A prefix-only operator stood between two operands, as in "1 not 2".
			_set_error("Yet another parser bug....");
			ERR_FAIL_V(nullptr);
		}

		if (is_unary) {
			int expr_pos = next_op;
			while (expr[expr_pos].is_op) {
				expr_pos++;
				if (expr_pos == expr.size()) {
					// Cannot happen: every level ends on an operand. Kept as a guard all the same.
					_set_error("Unexpected end of expression...");
					return nullptr;
				}
			}
			// Apply every prefix operator up to the operand, innermost first.
			for (int i = expr_pos - 1; i >= next_op; i--) {
				OperatorNode *op = alloc_node<OperatorNode>();
				op->op = expr[i].op;
				op->nodes[0] = expr[i + 1].node;
				op->nodes[1] = nullptr;
				if (!_check_depth(op, op->nodes[0])) {
					return nullptr;
				}
				expr.write[i].is_op = false;
				expr.write[i].node = op;
				expr.remove_at(i + 1);
			}
		} else {
			if (next_op < 1 || next_op >= (expr.size() - 1)) {
				// Cannot happen for the same reason; guards the indexing below.
				_set_error("Parser bug...");
				ERR_FAIL_V(nullptr);
			}
			if (expr[next_op + 1].is_op || expr[next_op - 1].is_op) {
				_set_error("Unexpected two consecutive operators.");
				return nullptr;
			}

			OperatorNode *op = alloc_node<OperatorNode>();
			op->op = expr[next_op].op;
			op->nodes[0] = expr[next_op - 1].node;
			op->nodes[1] = expr[next_op + 1].node;
			if (!_check_depth(op, op->nodes[0], op->nodes[1])) {
				return nullptr;
			}
			expr.write[next_op - 1].node = op;
			expr.remove_at(next_op);
			expr.remove_at(next_op);
		}
	}

	return expr[0].node;
}
