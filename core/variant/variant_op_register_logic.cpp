// Registers the logical cells: and, or, xor over nil, bool, int, float and object, and not of every type.
#include "core/variant/variant_op_register.h"

namespace {

template <typename K>
constexpr Variant::Type kind_code();
template <>
constexpr Variant::Type kind_code<VariantLogicNil>() { return Variant::NIL; }
template <>
constexpr Variant::Type kind_code<VariantLogicBool>() { return Variant::BOOL; }
template <>
constexpr Variant::Type kind_code<VariantLogicInt>() { return Variant::INT; }
template <>
constexpr Variant::Type kind_code<VariantLogicFloat>() { return Variant::FLOAT; }
template <>
constexpr Variant::Type kind_code<VariantLogicObject>() { return Variant::OBJECT; }

using LogicalKinds = VariantTypeList<VariantLogicNil, VariantLogicBool, VariantLogicInt, VariantLogicFloat, VariantLogicObject>;

} // namespace

void register_variant_logical_operators() {
	using Table = VariantOperatorTable;

	for_each_type(LogicalKinds(), []<typename KA>() {
		for_each_type(LogicalKinds(), []<typename KB>() {
			constexpr Variant::Type a = kind_code<KA>();
			constexpr Variant::Type b = kind_code<KB>();
			if constexpr (a == Variant::NIL && b == Variant::NIL) {
				// Only "or" is defined on two nils; "and" and "xor" are not.
				Table::add<OperatorEvaluatorAlwaysFalse>(Variant::OP_OR, a, b);
			} else {
				Table::add<OperatorEvaluatorLogical<KA, KB, VariantLogicAnd>>(Variant::OP_AND, a, b);
				Table::add<OperatorEvaluatorLogical<KA, KB, VariantLogicOr>>(Variant::OP_OR, a, b);
				Table::add<OperatorEvaluatorLogical<KA, KB, VariantLogicXor>>(Variant::OP_XOR, a, b);
			}
		});
	});

	Table::add<OperatorEvaluatorAlwaysTrue>(Variant::OP_NOT, Variant::NIL, Variant::NIL);
	Table::add<OperatorEvaluatorNotBool>(Variant::OP_NOT, Variant::BOOL, Variant::NIL);
	Table::add<OperatorEvaluatorNotInt>(Variant::OP_NOT, Variant::INT, Variant::NIL);
	Table::add<OperatorEvaluatorNotFloat>(Variant::OP_NOT, Variant::FLOAT, Variant::NIL);
	Table::add<OperatorEvaluatorNotObject>(Variant::OP_NOT, Variant::OBJECT, Variant::NIL);
	for_each_type(VariantValueTypes(), []<typename T>() {
		if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, int64_t> && !std::is_same_v<T, double>) {
			add_operator<OperatorEvaluatorNot<T>, T>(Variant::OP_NOT);
		}
	});
}
