// Expression: parses a one-line expression into a tree of nodes and evaluates it over Variants.
#pragma once

#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

// Parse once, execute any number of times with different inputs and base objects:
//
//     Ref<Expression> expr;
//     expr.instantiate();
//     if (expr->parse("x * 2", { "x" }) == OK) {
//         Variant v = expr->execute(Array::make(21)); // 42
//     }
//
// Every failure is a text in get_error_text(); nothing here stops the program.
class Expression : public RefCounted {
	QNCLASS(Expression, RefCounted);

public:
	// Deeper texts are refused at parse time so neither the recursive parser nor the recursive
	// evaluator can exhaust the stack on hostile input.
	static constexpr int MAX_DEPTH = 512;
	// Operands and operators one nesting level may hold; a level's reduction is quadratic in it.
	static constexpr int MAX_LEVEL_ENTRIES = 2048;

private:
	enum TokenType {
		TK_CURLY_BRACKET_OPEN,
		TK_CURLY_BRACKET_CLOSE,
		TK_BRACKET_OPEN,
		TK_BRACKET_CLOSE,
		TK_PARENTHESIS_OPEN,
		TK_PARENTHESIS_CLOSE,
		TK_IDENTIFIER,
		TK_BUILTIN_FUNC,
		TK_SELF,
		TK_CONSTANT,
		TK_BASIC_TYPE,
		TK_COLON,
		TK_COMMA,
		TK_PERIOD,
		TK_OP_IN,
		TK_OP_EQUAL,
		TK_OP_NOT_EQUAL,
		TK_OP_LESS,
		TK_OP_LESS_EQUAL,
		TK_OP_GREATER,
		TK_OP_GREATER_EQUAL,
		TK_OP_AND,
		TK_OP_OR,
		TK_OP_NOT,
		TK_OP_ADD,
		TK_OP_SUB,
		TK_OP_MUL,
		TK_OP_DIV,
		TK_OP_MOD,
		TK_OP_POW,
		TK_OP_SHIFT_LEFT,
		TK_OP_SHIFT_RIGHT,
		TK_OP_BIT_AND,
		TK_OP_BIT_OR,
		TK_OP_BIT_XOR,
		TK_OP_BIT_INVERT,
		TK_INPUT,
		TK_EOF,
		TK_ERROR,
		TK_MAX
	};

	static const char *token_name[TK_MAX];

	struct Token {
		TokenType type = TK_EOF;
		Variant value;
	};

public:
	// The base of every tree node. Every node a parse makes is pushed on one chain through `next`,
	// so freeing the chain frees the whole tree, also after a parse failed halfway.
	struct ENode {
		enum Type {
			TYPE_INPUT,
			TYPE_CONSTANT,
			TYPE_SELF,
			TYPE_OPERATOR,
			TYPE_INDEX,
			TYPE_NAMED_INDEX,
			TYPE_ARRAY,
			TYPE_DICTIONARY,
			TYPE_CONSTRUCTOR,
			TYPE_BUILTIN_FUNC,
			TYPE_CALL
		};

		ENode *next = nullptr;
		Type type = TYPE_INPUT;
		// Height of the subtree below and including this node; bounded by MAX_DEPTH.
		int depth = 1;

		ENode() {}
		virtual ~ENode() {}
	};

	struct InputNode : public ENode {
		int index = 0;
		InputNode() { type = TYPE_INPUT; }
	};

	struct ConstantNode : public ENode {
		Variant value;
		ConstantNode() { type = TYPE_CONSTANT; }
	};

	struct SelfNode : public ENode {
		SelfNode() { type = TYPE_SELF; }
	};

	// A prefix operator has a null second child.
	struct OperatorNode : public ENode {
		Variant::Operator op = Variant::OP_ADD;
		ENode *nodes[2] = { nullptr, nullptr };
		OperatorNode() { type = TYPE_OPERATOR; }
	};

	struct IndexNode : public ENode {
		ENode *base = nullptr;
		ENode *index = nullptr;
		IndexNode() { type = TYPE_INDEX; }
	};

	struct NamedIndexNode : public ENode {
		ENode *base = nullptr;
		StringName name;
		NamedIndexNode() { type = TYPE_NAMED_INDEX; }
	};

	struct ArrayNode : public ENode {
		Vector<ENode *> array;
		ArrayNode() { type = TYPE_ARRAY; }
	};

	// Keys and values alternate: key 0, value 0, key 1, value 1 ...
	struct DictionaryNode : public ENode {
		Vector<ENode *> dict;
		DictionaryNode() { type = TYPE_DICTIONARY; }
	};

	struct ConstructorNode : public ENode {
		Variant::Type data_type = Variant::NIL;
		Vector<ENode *> arguments;
		ConstructorNode() { type = TYPE_CONSTRUCTOR; }
	};

	struct BuiltinFuncNode : public ENode {
		StringName func;
		Vector<ENode *> arguments;
		BuiltinFuncNode() { type = TYPE_BUILTIN_FUNC; }
	};

	struct CallNode : public ENode {
		ENode *base = nullptr;
		StringName method;
		Vector<ENode *> arguments;
		CallNode() { type = TYPE_CALL; }
	};

private:
	String expression;
	int32_t cursor = 0;
	String error_text;
	bool error_set = true;
	ENode *root = nullptr;
	ENode *nodes = nullptr;
	Vector<String> input_names;
	bool execution_failed = false;
	// How many _parse_expression calls are open; bounded by MAX_DEPTH.
	int parse_depth = 0;

	template <typename T>
	T *alloc_node() {
		T *node = memnew(T);
		node->next = nodes;
		nodes = node;
		return node;
	}

	// Frees every node of the chain, iteratively so a long chain cannot overflow the stack.
	void _free_nodes();
	// Keeps the first error of a parse only.
	void _set_error(const String &p_err);
	// Stamps p_node's depth from its children and records an error past MAX_DEPTH.
	bool _check_depth(ENode *p_node, ENode *p_a, ENode *p_b = nullptr);
	bool _check_depth_list(ENode *p_node, const Vector<ENode *> &p_children, ENode *p_base = nullptr);

	// The code point at the cursor, advancing it; 0 at or past the end, without advancing.
	char32_t _read_char();
	Error _get_token(Token &r_token);
	Error _read_string(char32_t p_quote, Token &r_token);
	void _read_number(char32_t p_first, Token &r_token);
	// Arguments up to ")" after an already read "("; false after an error was recorded.
	bool _parse_arguments(Vector<ENode *> &r_arguments);
	ENode *_parse_expression();

	// True on failure, with the failing node's text in r_error_str.
	bool _execute(const Array &p_inputs, Object *p_instance, ENode *p_node, Variant &r_ret, bool p_const_calls_only, String &r_error_str);
	// Evaluates call arguments in order into r_values and points r_pointers at them.
	bool _execute_arguments(const Array &p_inputs, Object *p_instance, const Vector<ENode *> &p_arguments, bool p_const_calls_only, Vector<Variant> &r_values, Vector<const Variant *> &r_pointers, String &r_error_str);

protected:
	static void _bind_methods();

public:
	Error parse(const String &p_expression, const Vector<String> &p_input_names = Vector<String>());
	Variant execute(const Array &p_inputs = Array(), Object *p_base = nullptr, bool p_show_error = true, bool p_const_calls_only = false);
	bool has_execute_failed() const;
	String get_error_text() const;

	Expression() {}
	~Expression();
};
