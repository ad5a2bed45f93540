// Expression: evaluation of the parsed tree, the public interface and the script bindings.
#include "core/math/expression.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/string/translation_shorthands.h"
#include "core/string/vformat.h"
#include "core/variant/dictionary.h"

bool Expression::_execute_arguments(const Array &p_inputs, Object *p_instance, const Vector<ENode *> &p_arguments, bool p_const_calls_only, Vector<Variant> &r_values, Vector<const Variant *> &r_pointers, String &r_error_str) {
	r_values.resize(p_arguments.size());
	for (int i = 0; i < p_arguments.size(); i++) {
		if (_execute(p_inputs, p_instance, p_arguments[i], r_values.write[i], p_const_calls_only, r_error_str)) {
			return true;
		}
	}
	// The pointers are taken only once every value is in place, so no reallocation moves them.
	r_pointers.resize(r_values.size());
	for (int i = 0; i < r_values.size(); i++) {
		r_pointers.write[i] = &r_values[i];
	}
	return false;
}

bool Expression::_execute(const Array &p_inputs, Object *p_instance, ENode *p_node, Variant &r_ret, bool p_const_calls_only, String &r_error_str) {
	switch (p_node->type) {
		case ENode::TYPE_INPUT: {
			const InputNode *in = static_cast<const InputNode *>(p_node);
			if (in->index < 0 || in->index >= p_inputs.size()) {
				r_error_str = vformat(RTR("Invalid input %d (not passed) in expression"), in->index);
				return true;
			}
			r_ret = p_inputs[in->index];
		} break;
		case ENode::TYPE_CONSTANT: {
			r_ret = static_cast<const ConstantNode *>(p_node)->value;
		} break;
		case ENode::TYPE_SELF: {
			if (!p_instance) {
				r_error_str = RTR("self can't be used because instance is null (not passed)");
				return true;
			}
			r_ret = p_instance;
		} break;
		case ENode::TYPE_OPERATOR: {
			const OperatorNode *op = static_cast<const OperatorNode *>(p_node);
			Variant a;
			if (_execute(p_inputs, p_instance, op->nodes[0], a, p_const_calls_only, r_error_str)) {
				return true;
			}
			Variant b;
			if (op->nodes[1] && _execute(p_inputs, p_instance, op->nodes[1], b, p_const_calls_only, r_error_str)) {
				return true;
			}
			bool valid = true;
			Variant::evaluate(op->op, a, b, r_ret, valid);
			if (!valid) {
				r_error_str = vformat(RTR("Invalid operands to operator %s, %s and %s."), Variant::get_operator_name(op->op), Variant::get_type_name(a.get_type()), Variant::get_type_name(b.get_type()));
				return true;
			}
		} break;
		case ENode::TYPE_INDEX: {
			const IndexNode *index = static_cast<const IndexNode *>(p_node);
			Variant base;
			if (_execute(p_inputs, p_instance, index->base, base, p_const_calls_only, r_error_str)) {
				return true;
			}
			Variant idx;
			if (_execute(p_inputs, p_instance, index->index, idx, p_const_calls_only, r_error_str)) {
				return true;
			}
			bool valid = false;
			r_ret = base.get(idx, &valid);
			if (!valid) {
				r_error_str = vformat(RTR("Invalid index of type %s for base type %s"), Variant::get_type_name(idx.get_type()), Variant::get_type_name(base.get_type()));
				return true;
			}
		} break;
		case ENode::TYPE_NAMED_INDEX: {
			const NamedIndexNode *index = static_cast<const NamedIndexNode *>(p_node);
			Variant base;
			if (_execute(p_inputs, p_instance, index->base, base, p_const_calls_only, r_error_str)) {
				return true;
			}
			bool valid = false;
			r_ret = base.get_named(index->name, valid);
			if (!valid) {
				r_error_str = vformat(RTR("Invalid named index '%s' for base type %s"), String(index->name), Variant::get_type_name(base.get_type()));
				return true;
			}
		} break;
		case ENode::TYPE_ARRAY: {
			const ArrayNode *array = static_cast<const ArrayNode *>(p_node);
			Array arr;
			arr.resize(array->array.size());
			for (int i = 0; i < array->array.size(); i++) {
				Variant value;
				if (_execute(p_inputs, p_instance, array->array[i], value, p_const_calls_only, r_error_str)) {
					return true;
				}
				arr.set(i, value);
			}
			r_ret = arr;
		} break;
		case ENode::TYPE_DICTIONARY: {
			const DictionaryNode *dictionary = static_cast<const DictionaryNode *>(p_node);
			Dictionary d;
			for (int i = 0; i + 1 < dictionary->dict.size(); i += 2) {
				Variant key;
				if (_execute(p_inputs, p_instance, dictionary->dict[i], key, p_const_calls_only, r_error_str)) {
					return true;
				}
				Variant value;
				if (_execute(p_inputs, p_instance, dictionary->dict[i + 1], value, p_const_calls_only, r_error_str)) {
					return true;
				}
				d[key] = value;
			}
			r_ret = d;
		} break;
		case ENode::TYPE_CONSTRUCTOR: {
			const ConstructorNode *constructor = static_cast<const ConstructorNode *>(p_node);
			Vector<Variant> arr;
			Vector<const Variant *> argp;
			if (_execute_arguments(p_inputs, p_instance, constructor->arguments, p_const_calls_only, arr, argp, r_error_str)) {
				return true;
			}
			Callable::CallError ce;
			Variant::construct(constructor->data_type, r_ret, argp.ptrw(), argp.size(), ce);
			if (ce.error != Callable::CallError::CALL_OK) {
				r_error_str = vformat(RTR("Invalid arguments to construct '%s'"), Variant::get_type_name(constructor->data_type));
				return true;
			}
		} break;
		case ENode::TYPE_BUILTIN_FUNC: {
			const BuiltinFuncNode *bifunc = static_cast<const BuiltinFuncNode *>(p_node);
			Vector<Variant> arr;
			Vector<const Variant *> argp;
			if (_execute_arguments(p_inputs, p_instance, bifunc->arguments, p_const_calls_only, arr, argp, r_error_str)) {
				return true;
			}
			r_ret = Variant();
			Callable::CallError ce;
			Variant::call_utility_function(bifunc->func, &r_ret, argp.ptrw(), argp.size(), ce);
			if (ce.error != Callable::CallError::CALL_OK) {
				r_error_str = "Builtin call failed: " + Variant::get_call_error_text(bifunc->func, argp.ptrw(), argp.size(), ce);
				return true;
			}
		} break;
		case ENode::TYPE_CALL: {
			const CallNode *call = static_cast<const CallNode *>(p_node);
			Variant base;
			if (_execute(p_inputs, p_instance, call->base, base, p_const_calls_only, r_error_str)) {
				return true;
			}
			Vector<Variant> arr;
			Vector<const Variant *> argp;
			if (_execute_arguments(p_inputs, p_instance, call->arguments, p_const_calls_only, arr, argp, r_error_str)) {
				return true;
			}
			Callable::CallError ce;
			if (p_const_calls_only) {
				base.call_const(call->method, argp.ptrw(), argp.size(), r_ret, ce);
			} else {
				base.callp(call->method, argp.ptrw(), argp.size(), r_ret, ce);
			}
			if (ce.error != Callable::CallError::CALL_OK) {
				r_error_str = vformat(RTR("On call to '%s':"), String(call->method));
				return true;
			}
		} break;
	}
	return false;
}

// --- Public interface ---

Error Expression::parse(const String &p_expression, const Vector<String> &p_input_names) {
	_free_nodes();
	root = nullptr;

	error_text = String();
	error_set = false;
	cursor = 0;
	parse_depth = 0;
	input_names = p_input_names;
	expression = p_expression;

	root = _parse_expression();
	if (error_set) {
		root = nullptr;
		_free_nodes();
		return ERR_INVALID_PARAMETER;
	}
	return OK;
}

Variant Expression::execute(const Array &p_inputs, Object *p_base, bool p_show_error, bool p_const_calls_only) {
	ERR_FAIL_COND_V_MSG(error_set, Variant(), vformat("There was previously a parse error: %s.", error_text));

	execution_failed = false;
	Variant output;
	String error_txt;
	const bool err = _execute(p_inputs, p_base, root, output, p_const_calls_only, error_txt);
	if (err) {
		execution_failed = true;
		error_text = error_txt;
		ERR_FAIL_COND_V_MSG(p_show_error, Variant(), error_text);
	}
	return output;
}

bool Expression::has_execute_failed() const {
	return execution_failed;
}

String Expression::get_error_text() const {
	return error_text;
}

void Expression::_bind_methods() {
	ClassDB::bind_method(D_METHOD("parse", "expression", "input_names"), &Expression::parse, DEFVAL(Vector<String>()));
	ClassDB::bind_method(D_METHOD("execute", "inputs", "base_instance", "show_error", "const_calls_only"), &Expression::execute, DEFVAL(Array()), DEFVAL(Variant()), DEFVAL(true), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("has_execute_failed"), &Expression::has_execute_failed);
	ClassDB::bind_method(D_METHOD("get_error_text"), &Expression::get_error_text);
}

Expression::~Expression() {
	_free_nodes();
}
