// Registers the arithmetic cells: + - * / % **, unary - and +, transforms and the int bit operators.
#include "core/variant/variant_op_register.h"

namespace {

template <template <typename, typename, typename> class F, typename R, typename A, typename B>
void add(Variant::Operator p_op) {
	add_operator<F<R, A, B>, A, B>(p_op);
}

// The four int and float pairs of an operator, int with int giving R_INT.
template <template <typename, typename, typename> class F, template <typename, typename, typename> class F_INT, typename R_INT>
void add_numeric(Variant::Operator p_op) {
	add<F_INT, R_INT, int64_t, int64_t>(p_op);
	add<F, double, int64_t, double>(p_op);
	add<F, double, double, int64_t>(p_op);
	add<F, double, double, double>(p_op);
}

// The same-type + and - of every vector, the quaternion and the colour.
template <template <typename, typename, typename> class F>
void add_componentwise(Variant::Operator p_op) {
	for_each_type(VariantFloatVectors(), [p_op]<typename T>() { add<F, T, T, T>(p_op); });
	for_each_type(VariantIntVectors(), [p_op]<typename T>() { add<F, T, T, T>(p_op); });
	add<F, Quaternion, Quaternion, Quaternion>(p_op);
	add<F, Color, Color, Color>(p_op);
}

void register_multiplication() {
	const Variant::Operator op = Variant::OP_MULTIPLY;
	add_numeric<OperatorEvaluatorMul, OperatorEvaluatorMul, int64_t>(op);

	// Scalars with the component types: an int on either side of any of them, a float on either
	// side of the float ones; a float with an integer vector gives the float vector.
	using Scaled = VariantTypeList<Vector2, Vector3, Vector4, Vector2i, Vector3i, Vector4i, Quaternion, Color>;
	for_each_type(Scaled(), [op]<typename T>() {
		add<OperatorEvaluatorMul, T, int64_t, T>(op);
		add<OperatorEvaluatorMul, T, T, int64_t>(op);
		add<OperatorEvaluatorMul, T, T, T>(op);
	});
	using FloatScaled = VariantTypeList<Vector2, Vector3, Vector4, Quaternion, Color>;
	for_each_type(FloatScaled(), [op]<typename T>() {
		add<OperatorEvaluatorMul, T, double, T>(op);
		add<OperatorEvaluatorMul, T, T, double>(op);
	});
	for_each_type(VariantIntVectors(), [op]<typename T>() {
		using F = typename VariantMath::FloatVectorOf<T>::type;
		add<OperatorEvaluatorMul, F, double, T>(op);
		add<OperatorEvaluatorMul, F, T, double>(op);
	});

	using Transforms = VariantTypeList<Transform2D, Basis, Transform3D>;
	for_each_type(Transforms(), [op]<typename T>() {
		add<OperatorEvaluatorMul, T, T, int64_t>(op);
		add<OperatorEvaluatorMul, T, T, double>(op);
		add<OperatorEvaluatorMul, T, T, T>(op);
	});
	add<OperatorEvaluatorMul, Projection, Projection, Projection>(op);

	// Transform on the left applies it; on the right applies its inverse.
	using XForm2D = VariantTypeList<Vector2, Rect2, Vector<Vector2>>;
	for_each_type(XForm2D(), [op]<typename T>() {
		add<OperatorEvaluatorXForm, T, Transform2D, T>(op);
		add<OperatorEvaluatorXFormInv, T, T, Transform2D>(op);
	});
	using XForm3D = VariantTypeList<Vector3, Plane, ::AABB, Vector<Vector3>>;
	for_each_type(XForm3D(), [op]<typename T>() {
		add<OperatorEvaluatorXForm, T, Transform3D, T>(op);
		add<OperatorEvaluatorXFormInv, T, T, Transform3D>(op);
	});
	using Rotations = VariantTypeList<Basis, Quaternion>;
	for_each_type(Rotations(), [op]<typename T>() {
		add<OperatorEvaluatorXForm, Vector3, T, Vector3>(op);
		add<OperatorEvaluatorXFormInv, Vector3, Vector3, T>(op);
	});
	add<OperatorEvaluatorXForm, Vector4, Projection, Vector4>(op);
	add<OperatorEvaluatorXFormInv, Vector4, Vector4, Projection>(op);
}

void register_division() {
	const Variant::Operator op = Variant::OP_DIVIDE;
	add_numeric<OperatorEvaluatorDiv, OperatorEvaluatorDivNZ, int64_t>(op);

	using FloatDivided = VariantTypeList<Vector2, Vector3, Vector4, Color>;
	for_each_type(FloatDivided(), [op]<typename T>() {
		add<OperatorEvaluatorDiv, T, T, int64_t>(op);
		add<OperatorEvaluatorDiv, T, T, double>(op);
		add<OperatorEvaluatorDiv, T, T, T>(op);
	});
	for_each_type(VariantIntVectors(), [op]<typename T>() {
		add<OperatorEvaluatorDivNZ, T, T, int64_t>(op);
		add<OperatorEvaluatorDivNZ, T, T, T>(op);
		add<OperatorEvaluatorDivNZ, typename VariantMath::FloatVectorOf<T>::type, T, double>(op);
	});
	using Transforms = VariantTypeList<Transform2D, Quaternion, Basis, Transform3D>;
	for_each_type(Transforms(), [op]<typename T>() {
		add<OperatorEvaluatorDiv, T, T, int64_t>(op);
		add<OperatorEvaluatorDiv, T, T, double>(op);
	});
}

void register_modulo() {
	add<OperatorEvaluatorModNZ, int64_t, int64_t, int64_t>(Variant::OP_MODULE);
	for_each_type(VariantIntVectors(), []<typename T>() {
		add<OperatorEvaluatorModNZ, T, T, int64_t>(Variant::OP_MODULE);
		add<OperatorEvaluatorModNZ, T, T, T>(Variant::OP_MODULE);
	});
}

void register_unary() {
	using Signed = VariantTypeList<int64_t, double, Vector2, Vector3, Vector4, Vector2i, Vector3i, Vector4i, Plane, Quaternion, Color>;
	for_each_type(Signed(), []<typename T>() {
		add_operator<OperatorEvaluatorNeg<T, T>, T>(Variant::OP_NEGATE);
		add_operator<OperatorEvaluatorPos<T, T>, T>(Variant::OP_POSITIVE);
	});
}

} // namespace

void register_variant_arithmetic_operators() {
	add_numeric<OperatorEvaluatorAdd, OperatorEvaluatorAdd, int64_t>(Variant::OP_ADD);
	add_componentwise<OperatorEvaluatorAdd>(Variant::OP_ADD);
	add_numeric<OperatorEvaluatorSub, OperatorEvaluatorSub, int64_t>(Variant::OP_SUBTRACT);
	add_componentwise<OperatorEvaluatorSub>(Variant::OP_SUBTRACT);
	register_multiplication();
	register_division();
	register_modulo();
	add_numeric<OperatorEvaluatorPow, OperatorEvaluatorPow, int64_t>(Variant::OP_POWER);
	register_unary();

	add<OperatorEvaluatorShiftLeft, int64_t, int64_t, int64_t>(Variant::OP_SHIFT_LEFT);
	add<OperatorEvaluatorShiftRight, int64_t, int64_t, int64_t>(Variant::OP_SHIFT_RIGHT);
	add<OperatorEvaluatorBitAnd, int64_t, int64_t, int64_t>(Variant::OP_BIT_AND);
	add<OperatorEvaluatorBitOr, int64_t, int64_t, int64_t>(Variant::OP_BIT_OR);
	add<OperatorEvaluatorBitXor, int64_t, int64_t, int64_t>(Variant::OP_BIT_XOR);
	add_operator<OperatorEvaluatorBitNeg<int64_t, int64_t>, int64_t>(Variant::OP_BIT_NEGATE);
}
