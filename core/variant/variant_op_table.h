// The operator registry's four tables: result type and the three evaluators per (operator, left, right).
#pragma once

#include "core/variant/variant_op_common.h"

// Written only while Variant::_register_variant_operators runs at start-up, read without locks
// afterwards. A cell is set in all four tables or in none.
struct VariantOperatorTable {
	static Variant::Type return_types[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
	static VariantEvaluatorFunction evaluators[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
	static Variant::ValidatedOperatorEvaluator validated_evaluators[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
	static Variant::PTROperatorEvaluator ptr_evaluators[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];

	// Empties every cell.
	static void clear();

	// Registers family Eval for one cell; its result type is that of Eval::Result.
	template <typename Eval>
	static void add(Variant::Operator p_op, Variant::Type p_left, Variant::Type p_right) {
		// Two rules naming one cell would silently let the later win.
		DEV_ASSERT(evaluators[p_op][p_left][p_right] == nullptr);
		return_types[p_op][p_left][p_right] = VariantTypeOf<typename Eval::Result>;
		evaluators[p_op][p_left][p_right] = &Eval::evaluate;
		validated_evaluators[p_op][p_left][p_right] = &Eval::validated_evaluate;
		ptr_evaluators[p_op][p_left][p_right] = &Eval::ptr_evaluate;
	}
};

// The registration of each group of cells, one file each; all run by _register_variant_operators.
void register_variant_comparison_operators();
void register_variant_arithmetic_operators();
void register_variant_logical_operators();
void register_variant_container_operators();
