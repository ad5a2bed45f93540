// The operator registry: table lookups, generic evaluation, operator names and containment.
#include "core/variant/variant_op.h"

#include "core/object/object.h"
#include "core/variant/variant_op_table.h"

#include <cstring>

Variant::Type VariantOperatorTable::return_types[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
VariantEvaluatorFunction VariantOperatorTable::evaluators[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
Variant::ValidatedOperatorEvaluator VariantOperatorTable::validated_evaluators[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
Variant::PTROperatorEvaluator VariantOperatorTable::ptr_evaluators[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];

void VariantOperatorTable::clear() {
	static_assert(Variant::NIL == 0, "An empty cell's result type is the zero code.");
	std::memset(return_types, 0, sizeof(return_types));
	std::memset(evaluators, 0, sizeof(evaluators));
	std::memset(validated_evaluators, 0, sizeof(validated_evaluators));
	std::memset(ptr_evaluators, 0, sizeof(ptr_evaluators));
}

void Variant::_register_variant_operators() {
	VariantOperatorTable::clear();
	register_variant_comparison_operators();
	register_variant_arithmetic_operators();
	register_variant_logical_operators();
	register_variant_container_operators();
}

void Variant::_unregister_variant_operators() {
}

void Variant::evaluate(const Operator &p_op, const Variant &p_a, const Variant &p_b, Variant &r_ret, bool &r_valid) {
	ERR_FAIL_INDEX(p_op, Variant::OP_MAX);
	const Type type_a = p_a.get_type();
	const Type type_b = p_b.get_type();
	ERR_FAIL_INDEX(type_a, Variant::VARIANT_MAX);
	ERR_FAIL_INDEX(type_b, Variant::VARIANT_MAX);

	const VariantEvaluatorFunction evaluator = VariantOperatorTable::evaluators[p_op][type_a][type_b];
	if (unlikely(!evaluator)) {
		r_valid = false;
		r_ret = Variant();
		return;
	}
	evaluator(p_a, p_b, &r_ret, r_valid);
}

Variant::Type Variant::get_operator_return_type(Operator p_operator, Type p_type_a, Type p_type_b) {
	ERR_FAIL_INDEX_V(p_operator, Variant::OP_MAX, Variant::NIL);
	ERR_FAIL_INDEX_V(p_type_a, Variant::VARIANT_MAX, Variant::NIL);
	ERR_FAIL_INDEX_V(p_type_b, Variant::VARIANT_MAX, Variant::NIL);
	return VariantOperatorTable::return_types[p_operator][p_type_a][p_type_b];
}

Variant::ValidatedOperatorEvaluator Variant::get_validated_operator_evaluator(Operator p_operator, Type p_type_a, Type p_type_b) {
	ERR_FAIL_INDEX_V(p_operator, Variant::OP_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_a, Variant::VARIANT_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_b, Variant::VARIANT_MAX, nullptr);
	return VariantOperatorTable::validated_evaluators[p_operator][p_type_a][p_type_b];
}

Variant::PTROperatorEvaluator Variant::get_ptr_operator_evaluator(Operator p_operator, Type p_type_a, Type p_type_b) {
	ERR_FAIL_INDEX_V(p_operator, Variant::OP_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_a, Variant::VARIANT_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_b, Variant::VARIANT_MAX, nullptr);
	return VariantOperatorTable::ptr_evaluators[p_operator][p_type_a][p_type_b];
}

static const char *_op_names[Variant::OP_MAX] = {
	"==",
	"!=",
	"<",
	"<=",
	">",
	">=",
	"+",
	"-",
	"*",
	"/",
	"unary-",
	"unary+",
	"%",
	"**",
	"<<",
	">>",
	"&",
	"|",
	"^",
	"~",
	"and",
	"or",
	"xor",
	"not",
	"in",
};

String Variant::get_operator_name(Operator p_op) {
	ERR_FAIL_INDEX_V(p_op, OP_MAX, "");
	return _op_names[p_op];
}

bool Variant::in(const Variant &p_index, bool *r_valid) const {
	bool valid = false;
	Variant ret;
	evaluate(OP_IN, p_index, *this, ret, valid);
	if (r_valid) {
		*r_valid = valid;
	}
	if (!valid) {
		return false;
	}
	ERR_FAIL_COND_V(ret.type != BOOL, false);
	return ret._data._bool;
}

String variant_op_format(const String &p_format, const Variant &p_argument, bool *r_error) {
	if (p_argument.get_type() == Variant::ARRAY) {
		return p_format.sprintf(*VariantInternalType<Array>::get(&p_argument), r_error);
	}
	// Any other value, a packed array or a dictionary included, is one argument.
	const String::FormatArg argument = p_argument.get_type() == Variant::OBJECT ? Variant(p_argument.get_validated_object()) : p_argument;
	return p_format.sprintf(Span<String::FormatArg>(&argument, 1), r_error);
}

bool variant_op_object_has_property(Object *p_object, const StringName &p_name) {
	// A property exists when some layer of the object answers a read of it.
	bool valid = false;
	p_object->get(p_name, &valid);
	return valid;
}

Array OperatorEvaluatorAddArray::compute(const Array &a, const Array &b) {
	Array sum;
	if (a.is_typed() && a.is_same_typed(b)) {
		sum.set_typed(a.get_typed_builtin(), a.get_typed_class_name(), a.get_typed_script());
	}
	const int size_a = a.size();
	const int size_b = b.size();
	sum.resize(size_a + size_b);
	for (int i = 0; i < size_a; i++) {
		sum[i] = a[i];
	}
	for (int i = 0; i < size_b; i++) {
		sum[size_a + i] = b[i];
	}
	return sum;
}
