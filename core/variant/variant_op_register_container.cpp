// Registers the text and container cells: concatenation, appending, % formatting and `in`.
#include "core/variant/variant_op_register.h"

void register_variant_container_operators() {
	using Table = VariantOperatorTable;

	for_each_type(VariantStringTypes(), []<typename A>() {
		for_each_type(VariantStringTypes(), []<typename B>() {
			add_operator<OperatorEvaluatorStringConcat<A, B>, A, B>(Variant::OP_ADD);
			add_operator<OperatorEvaluatorInStringFind<A, B>, A, B>(Variant::OP_IN);
		});
		// A text on the left of % formats with any right operand, nil included.
		for_each_type(VariantAllTypes(), []<typename T>() {
			add_operator<OperatorEvaluatorStringFormat<A, T>, A, T>(Variant::OP_MODULE);
		});
	});
	add_operator<OperatorEvaluatorAddArray, Array, Array>(Variant::OP_ADD);
	for_each_type(VariantPackedArrays(), []<typename P>() {
		using E = typename VariantPackedElement<P>::type;
		add_operator<OperatorEvaluatorAppendArray<E>, P, P>(Variant::OP_ADD);
	});

	// Any value is sought among a dictionary's keys and an array's elements.
	for_each_type(VariantValueTypes(), []<typename T>() {
		add_operator<OperatorEvaluatorInDictionaryHas<T>, T, Dictionary>(Variant::OP_IN);
		add_operator<OperatorEvaluatorInArrayFind<T, Array>, T, Array>(Variant::OP_IN);
	});
	Table::add<OperatorEvaluatorInDictionaryHasNil>(Variant::OP_IN, Variant::NIL, Variant::DICTIONARY);
	Table::add<OperatorEvaluatorInDictionaryHasObject>(Variant::OP_IN, Variant::OBJECT, Variant::DICTIONARY);
	Table::add<OperatorEvaluatorInArrayFindNil>(Variant::OP_IN, Variant::NIL, Variant::ARRAY);
	Table::add<OperatorEvaluatorInArrayFindObject>(Variant::OP_IN, Variant::OBJECT, Variant::ARRAY);

	Table::add<OperatorEvaluatorObjectHasPropertyString>(Variant::OP_IN, Variant::STRING, Variant::OBJECT);
	Table::add<OperatorEvaluatorObjectHasPropertyStringName>(Variant::OP_IN, Variant::STRING_NAME, Variant::OBJECT);

	// Packed arrays take the values that convert to their element type.
	for_each_type(VariantNumericPackedArrays(), []<typename P>() {
		add_operator<OperatorEvaluatorInArrayFind<int64_t, P>, int64_t, P>(Variant::OP_IN);
		add_operator<OperatorEvaluatorInArrayFind<double, P>, double, P>(Variant::OP_IN);
	});
	for_each_type(VariantStringTypes(), []<typename T>() {
		add_operator<OperatorEvaluatorInArrayFind<T, Vector<String>>, T, Vector<String>>(Variant::OP_IN);
	});
	add_operator<OperatorEvaluatorInArrayFind<Vector2, Vector<Vector2>>, Vector2, Vector<Vector2>>(Variant::OP_IN);
	add_operator<OperatorEvaluatorInArrayFind<Vector3, Vector<Vector3>>, Vector3, Vector<Vector3>>(Variant::OP_IN);
	add_operator<OperatorEvaluatorInArrayFind<Vector4, Vector<Vector4>>, Vector4, Vector<Vector4>>(Variant::OP_IN);
	add_operator<OperatorEvaluatorInArrayFind<Color, Vector<Color>>, Color, Vector<Color>>(Variant::OP_IN);
}
