// Registers the comparison cells: == and != for every type, and the four orderings.
#include "core/variant/variant_op_register.h"

namespace {

template <typename A, typename B>
void add_equality() {
	add_operator<OperatorEvaluatorEqual<A, B>, A, B>(Variant::OP_EQUAL);
	add_operator<OperatorEvaluatorNotEqual<A, B>, A, B>(Variant::OP_NOT_EQUAL);
}

// p_or_equal: also <= and >= (every ordered pair but bool with bool).
template <typename A, typename B>
void add_ordering(bool p_or_equal = true) {
	add_operator<OperatorEvaluatorLess<A, B>, A, B>(Variant::OP_LESS);
	add_operator<OperatorEvaluatorGreater<A, B>, A, B>(Variant::OP_GREATER);
	if (p_or_equal) {
		add_operator<OperatorEvaluatorLessEqual<A, B>, A, B>(Variant::OP_LESS_EQUAL);
		add_operator<OperatorEvaluatorGreaterEqual<A, B>, A, B>(Variant::OP_GREATER_EQUAL);
	}
}

} // namespace

void register_variant_comparison_operators() {
	using Table = VariantOperatorTable;

	// Nil equals only nil; against an object it asks whether the object is gone.
	Table::add<OperatorEvaluatorAlwaysTrue>(Variant::OP_EQUAL, Variant::NIL, Variant::NIL);
	Table::add<OperatorEvaluatorAlwaysFalse>(Variant::OP_NOT_EQUAL, Variant::NIL, Variant::NIL);
	for (int t = Variant::NIL + 1; t < Variant::VARIANT_MAX; t++) {
		const Variant::Type type = (Variant::Type)t;
		if (type == Variant::OBJECT) {
			continue;
		}
		Table::add<OperatorEvaluatorAlwaysFalse>(Variant::OP_EQUAL, Variant::NIL, type);
		Table::add<OperatorEvaluatorAlwaysFalse>(Variant::OP_EQUAL, type, Variant::NIL);
		Table::add<OperatorEvaluatorAlwaysTrue>(Variant::OP_NOT_EQUAL, Variant::NIL, type);
		Table::add<OperatorEvaluatorAlwaysTrue>(Variant::OP_NOT_EQUAL, type, Variant::NIL);
	}
	Table::add<OperatorEvaluatorEqualNilObject>(Variant::OP_EQUAL, Variant::NIL, Variant::OBJECT);
	Table::add<OperatorEvaluatorEqualObjectNil>(Variant::OP_EQUAL, Variant::OBJECT, Variant::NIL);
	Table::add<OperatorEvaluatorEqualObject>(Variant::OP_EQUAL, Variant::OBJECT, Variant::OBJECT);
	Table::add<OperatorEvaluatorNotEqualNilObject>(Variant::OP_NOT_EQUAL, Variant::NIL, Variant::OBJECT);
	Table::add<OperatorEvaluatorNotEqualObjectNil>(Variant::OP_NOT_EQUAL, Variant::OBJECT, Variant::NIL);
	Table::add<OperatorEvaluatorNotEqualObject>(Variant::OP_NOT_EQUAL, Variant::OBJECT, Variant::OBJECT);

	// Every other type equals only itself, except that numbers and texts meet across their kinds.
	for_each_type(VariantValueTypes(), []<typename T>() { add_equality<T, T>(); });
	add_equality<int64_t, double>();
	add_equality<double, int64_t>();
	add_equality<String, StringName>();
	add_equality<StringName, String>();

	add_ordering<bool, bool>(false);
	add_ordering<int64_t, int64_t>();
	add_ordering<int64_t, double>();
	add_ordering<double, int64_t>();
	add_ordering<double, double>();
	add_ordering<String, String>();
	for_each_type(VariantFloatVectors(), []<typename T>() { add_ordering<T, T>(); });
	for_each_type(VariantIntVectors(), []<typename T>() { add_ordering<T, T>(); });
	add_ordering<StringName, StringName>();
	add_ordering<::RID, ::RID>();
	add_ordering<Array, Array>();
}
