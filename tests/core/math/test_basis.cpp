// Tests for Basis: inversion, orthonormalisation, scale, shape tests, decompositions and rotations.
#include "core/math/basis.h"

#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/math/math_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const char *const BASIS_FILE = "core/math/basis.cpp";

Basis diag(float p_x, float p_y, float p_z) {
	return Basis::from_scale(Vector3(p_x, p_y, p_z));
}

// Elemental rotations written out from their definition, independent of set_axis_angle.
Basis rx(float p_a) {
	return Basis(1, 0, 0, 0, std::cos(p_a), -std::sin(p_a), 0, std::sin(p_a), std::cos(p_a));
}
Basis ry(float p_a) {
	return Basis(std::cos(p_a), 0, std::sin(p_a), 0, 1, 0, -std::sin(p_a), 0, std::cos(p_a));
}
Basis rz(float p_a) {
	return Basis(std::cos(p_a), -std::sin(p_a), 0, std::sin(p_a), std::cos(p_a), 0, 0, 0, 1);
}

// A rotation with no special structure, for round trips.
Basis some_rotation() {
	return Basis(Vector3(1, 2, 3).normalized(), 1.2f);
}

// --- Representation, inversion, orthonormalisation and scale ---

TEST(Basis, LayoutAndProducts) {
	const Basis b(1, 2, 3, 4, 5, 6, 7, 8, 10);
	EXPECT_EQ(b.get_column(0), Vector3(1, 4, 7));
	EXPECT_EQ(b.xform(Vector3(1, 0, 0)), Vector3(1, 4, 7)); // axis 0 maps to column 0
	EXPECT_EQ(b.xform_inv(Vector3(1, 1, 1)), Vector3(12, 15, 19)); // column dot products
	EXPECT_EQ(Basis(Vector3(1, 4, 7), Vector3(2, 5, 8), Vector3(3, 6, 10)), b);
	EXPECT_FLOAT_EQ(b.determinant(), -3);
	EXPECT_EQ(Basis(), diag(1, 1, 1));
	const Basis a = rz(0.3f) * rx(0.2f);
	expect_vec3_near((a * b).xform(Vector3(1, 2, 3)), a.xform(b.xform(Vector3(1, 2, 3))), 1e-4f);
	EXPECT_EQ(Basis::FLIP_Y, diag(1, -1, 1));
}

TEST(Basis, InvertAndTranspose) {
	const Basis cases[] = { Basis(1, 2, 3, 4, 5, 6, 7, 8, 10), diag(2, -4, 0.5f), some_rotation() * diag(1, 2, 3) };
	for (const Basis &b : cases) {
		expect_basis_near(b * b.inverse(), Basis(), 1e-5f);
		Basis c = b;
		c.invert();
		EXPECT_EQ(c, b.inverse());
	}
	const Basis b(1, 2, 3, 4, 5, 6, 7, 8, 10);
	EXPECT_EQ(b.transposed(), Basis(1, 4, 7, 2, 5, 8, 3, 6, 10));
	expect_basis_near(some_rotation().transposed(), some_rotation().inverse());
}

TEST(Basis, InvertSingularLeavesElements) {
	const Basis singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
	ReportCapture r;
	Basis b = singular;
	b.invert();
	r.expect_one("invert", BASIS_FILE, "Condition \"det == 0\" is true.", "");
	EXPECT_TRUE(b.is_same(singular));
	EXPECT_TRUE(singular.inverse().is_same(singular));
	r.expect_one("invert", BASIS_FILE, "Condition \"det == 0\" is true.", "");
	// Nearly singular is not refused.
	Basis tiny = diag(1e-20f, 1, 1);
	tiny.invert();
	r.expect_none();
	EXPECT_FLOAT_EQ(tiny[0][0], 1e20f);
}

TEST(Basis, Scale) {
	struct Case {
		Basis b;
		Vector3 scale, scale_abs, scale_global;
	};
	const float r5 = std::sqrt(5.0f), r20 = std::sqrt(20.0f), r46 = std::sqrt(46.0f);
	const Case cases[] = {
		// The determinant's sign goes to all three components.
		{ diag(-1, 2, 3), Vector3(-1, -2, -3), Vector3(1, 2, 3), Vector3(-1, -2, -3) },
		// Singular: the signed forms are zero, the absolute one the column lengths.
		{ Basis(1, 2, 3, 2, 4, 6, 0, 0, 1), Vector3(0, 0, 0), Vector3(r5, r20, r46), Vector3(0, 0, 0) },
		// Columns and rows differ for a sheared basis.
		{ Basis(1, 1, 0, 0, 1, 0, 0, 0, 2), Vector3(1, std::sqrt(2.0f), 2), Vector3(1, std::sqrt(2.0f), 2), Vector3(std::sqrt(2.0f), 1, 2) },
	};
	for (const Case &c : cases) {
		expect_vec3_near(c.b.get_scale(), c.scale);
		expect_vec3_near(c.b.get_scale_abs(), c.scale_abs);
		expect_vec3_near(c.b.get_scale_global(), c.scale_global);
	}
	// The mean of the row lengths, not of the column lengths (about 2.05764).
	EXPECT_NEAR(Basis(1, 2, 0.5f, 0.3f, -1.2f, 2, 0.7f, 0.4f, 1.5f).get_uniform_scale(), 2.11527f, 1e-5f);
}

TEST(Basis, ScaleGlobalAndLocal) {
	const Basis b(1, 2, 3, 4, 5, 6, 7, 8, 9);
	EXPECT_EQ(b.scaled(Vector3(1, 10, 100)), Basis(1, 2, 3, 40, 50, 60, 700, 800, 900));
	EXPECT_EQ(b.scaled_local(Vector3(1, 10, 100)), Basis(1, 20, 300, 4, 50, 600, 7, 80, 900));
	Basis c = b;
	c.scale(Vector3(1, 10, 100));
	EXPECT_EQ(c, b.scaled(Vector3(1, 10, 100)));
	c = b;
	c.scale_local(Vector3(1, 10, 100));
	EXPECT_EQ(c, b.scaled_local(Vector3(1, 10, 100)));
	EXPECT_EQ(Basis().scaled(Vector3(2, 3, 4)), diag(2, 3, 4));
}

TEST(Basis, Orthonormalize) {
	struct Case {
		Basis in, out;
	};
	const Case cases[] = {
		// A repeated column collapses to zero instead of dividing by zero.
		{ Basis(Vector3(1, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)), Basis(Vector3(1, 0, 0), Vector3(0, 0, 0), Vector3(0, 1, 0)) },
		{ Basis(Vector3(0, 0, 0), Vector3(2, 0, 1), Vector3(0, 0, 3)), Basis(Vector3(0, 0, 0), Vector3(0.894427f, 0, 0.447214f), Vector3(-0.447214f, 0, 0.894427f)) },
		{ diag(3, 4, 5), Basis() },
		// Handedness survives: a mirrored basis stays mirrored.
		{ diag(-2, 3, 4), diag(-1, 1, 1) },
	};
	for (const Case &c : cases) {
		expect_basis_near(c.in.orthonormalized(), c.out);
		Basis b = c.in;
		b.orthonormalize();
		EXPECT_EQ(b, c.in.orthonormalized());
	}
	const Basis sheared = some_rotation() * Basis(1, 0.5f, 0.2f, 0, 2, 0.3f, 0, 0, 3);
	const Basis o = sheared.orthonormalized();
	EXPECT_TRUE(o.is_orthonormal());
	expect_vec3_near(o.get_column(0), sheared.get_column(0).normalized()); // X keeps its direction
}

TEST(Basis, Orthogonalize) {
	// A mirrored basis: each column keeps its length but points against the orthonormalised direction.
	const Basis m = Basis(Vector3(2, 0, 0), Vector3(0.5f, 3, 0), Vector3(0, 0, -4));
	const Basis o = m.orthogonalized();
	const Basis n = m.orthonormalized();
	const Vector3 lengths = m.get_scale_abs();
	for (int i = 0; i < 3; i++) {
		expect_vec3_near(o.get_column(i), -n.get_column(i) * lengths[i]);
	}
	EXPECT_TRUE(o.is_orthogonal());
	// A singular basis has zero scale, so every column becomes zero.
	expect_basis_near(Basis(1, 2, 3, 2, 4, 6, 0, 0, 1).orthogonalized(), Basis(0, 0, 0, 0, 0, 0, 0, 0, 0));
	Basis b = m;
	b.orthogonalize();
	EXPECT_EQ(b, o);
}

TEST(Basis, ScaledOrthogonal) {
	struct Case {
		const char *name;
		Basis b;
		Vector3 scale;
		Basis expected;
	};
	const Basis quarter_z(Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1));
	const Case cases[] = {
		{ "identity", Basis(), Vector3(2, 3, 4), diag(2, 3, 4) },
		// The X axis lies along parent Y and the Y axis along parent -X: they take the Y and X
		// parts of the scale, both growing (never 1 - s, which would collapse Y to zero here).
		{ "quarter turn", quarter_z, Vector3(2, 3, 4), Basis(Vector3(0, 3, 0), Vector3(-2, 0, 0), Vector3(0, 0, 4)) },
		// A uniform scale multiplies any rotation uniformly.
		{ "uniform on quarter turn", quarter_z, Vector3(2, 2, 2), quarter_z * 2.0f },
		{ "uniform shrink on quarter turn", quarter_z, Vector3(0.5f, 0.5f, 0.5f), quarter_z * 0.5f },
		{ "unit scale", some_rotation(), Vector3(1, 1, 1), some_rotation() },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Basis s = c.b.scaled_orthogonal(c.scale);
		expect_basis_near(s, c.expected, 1e-5f);
		EXPECT_TRUE(s.is_orthogonal()); // no shear is introduced
		Basis in_place = c.b;
		in_place.scale_orthogonal(c.scale);
		EXPECT_EQ(in_place, s);
	}
	// Pure growth never shrinks an axis.
	const Vector3 grown = some_rotation().scaled_orthogonal(Vector3(1.5f, 2, 3)).get_scale();
	for (int i = 0; i < 3; i++) {
		EXPECT_GT(grown[i], 1.0f) << i;
	}
}

TEST(Basis, ShapePredicates) {
	struct Case {
		const char *name;
		Basis b;
		bool orthogonal, orthonormal, conformal, diagonal, rotation, symmetric;
	};
	const Case cases[] = {
		{ "identity", Basis(), true, true, true, true, true, true },
		{ "swap xy", Basis(0, 1, 0, 1, 0, 0, 0, 0, 1), true, true, true, false, false, true },
		{ "mirror", diag(-1, 1, 1), true, true, true, true, false, true },
		{ "uniform 2", diag(2, 2, 2), true, false, true, true, false, true },
		{ "scale 231", diag(2, 3, 1), true, false, false, true, false, true },
		{ "rotation", some_rotation(), true, true, true, false, true, false },
		{ "shear", Basis(1, 1, 0, 0, 1, 0, 0, 0, 1), false, false, false, false, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.b.is_orthogonal(), c.orthogonal);
		EXPECT_EQ(c.b.is_orthonormal(), c.orthonormal);
		EXPECT_EQ(c.b.is_conformal(), c.conformal);
		EXPECT_EQ(c.b.is_diagonal(), c.diagonal);
		EXPECT_EQ(c.b.is_rotation(), c.rotation);
		EXPECT_EQ(c.b.is_symmetric(), c.symmetric);
	}
	// The determinant only needs to be within 0.001 of 1.
	EXPECT_TRUE(diag(1.0003f, 1.0003f, 1.0003f).is_conformal());
	EXPECT_TRUE(diag(1.0003f, 1.0003f, 1.0003f).is_rotation());
	EXPECT_FALSE(diag(1.001f, 1.001f, 1.001f).is_rotation());
}

TEST(Basis, Diagonalize) {
	const Basis inputs[] = {
		Basis(2, 1, 0, 1, 2, 0, 0, 0, 3),
		Basis(4, 1, -2, 1, 3, 0.5f, -2, 0.5f, 1),
		Basis(1, 1, 1, 1, 1, 1, 1, 1, 1),
		diag(5, 6, 7),
	};
	for (const Basis &in : inputs) {
		Basis b = in;
		const Basis acc = b.diagonalize();
		EXPECT_TRUE(b.is_diagonal());
		EXPECT_TRUE(acc.is_rotation());
		expect_basis_near(acc.transposed() * b * acc, in, 1e-4f);
	}
	// Eigenvalues of [[2, 1], [1, 2]] are 1 and 3.
	Basis b(2, 1, 0, 1, 2, 0, 0, 0, 3);
	(void)b.diagonalize();
	float ev[3] = { b[0][0], b[1][1], b[2][2] };
	std::sort(ev, ev + 3);
	EXPECT_NEAR(ev[0], 1, 1e-5f);
	EXPECT_NEAR(ev[1], 3, 1e-5f);
	EXPECT_NEAR(ev[2], 3, 1e-5f);
}

TEST(Basis, DiagonalizeRefusesNonSymmetric) {
	const Basis in(1, 2, 0, 0, 1, 0, 0, 0, 1);
	Basis b = in;
	ReportCapture r;
	EXPECT_EQ(b.diagonalize(), Basis());
	r.expect_one("diagonalize", BASIS_FILE, "Condition \"!is_symmetric()\" is true. Returning: Basis()", "");
	EXPECT_EQ(b, in);
}

TEST(Basis, RotrefPosscaleDecomposition) {
	Basis rotref;
	expect_vec3_near(diag(-2, 3, 4).rotref_posscale_decomposition(rotref), Vector3(2, 3, 4));
	expect_basis_near(rotref, diag(1, -1, -1));
	EXPECT_NEAR(rotref.determinant(), 1, 1e-6f);

	const Basis rs = some_rotation() * diag(2, 3, 4);
	expect_vec3_near(rs.rotref_posscale_decomposition(rotref), Vector3(2, 3, 4), 1e-5f);
	expect_basis_near(rotref, some_rotation());

	struct Failure {
		const char *name;
		Basis b;
		const char *condition;
		bool rotref_written;
	};
	const Failure failures[] = {
		{ "singular", Basis(1, 2, 3, 2, 4, 6, 0, 0, 1), "Condition \"determinant() == 0\" is true. Returning: Vector3()", false },
		{ "shear", Basis(1, 1, 0, 0, 1, 0, 0, 0, 1), "Condition \"!m.is_diagonal()\" is true. Returning: Vector3()", false },
		// Tiny columns pass the absolute diagonal test while their directions are far from perpendicular.
		{ "tiny skewed", Basis(Vector3(0.001f, 0, 0), Vector3(0.001f, 0.001f, 0), Vector3(0, 0, 1)), "Condition \"!rotref.is_orthogonal()\" is true. Returning: Vector3()", true },
	};
	for (const Failure &f : failures) {
		SCOPED_TRACE(f.name);
		const Basis marker(9, 9, 9, 9, 9, 9, 9, 9, 9);
		rotref = marker;
		ReportCapture r;
		EXPECT_EQ(f.b.rotref_posscale_decomposition(rotref), Vector3());
		r.expect_one("rotref_posscale_decomposition", BASIS_FILE, f.condition, "");
		EXPECT_EQ(rotref != marker, f.rotref_written);
	}
}

TEST(Basis, LerpAndComparison) {
	const Basis a(1, 2, 3, 4, 5, 6, 7, 8, 9);
	const Basis b = diag(3, 3, 3);
	EXPECT_EQ(a.lerp(b, 0.5f), Basis(2, 1, 1.5f, 2, 4, 3, 3.5f, 4, 6));
	EXPECT_EQ(a.lerp(b, 0), a);

	Basis n = a;
	n[1][2] = NAN;
	EXPECT_TRUE(n.is_same(n));
	EXPECT_FALSE(n.is_equal_approx(n));
	EXPECT_FALSE(n.is_finite());
	EXPECT_TRUE(a.is_finite());
	EXPECT_TRUE(a.is_equal_approx(a + Basis(0, 0, 0, 0, 0, 0.00004f, 0, 0, 0)));
	EXPECT_FALSE(a.is_equal_approx(a + Basis(0, 0, 0, 0, 0, 0.0001f, 0, 0, 0)));
	EXPECT_FALSE(a.is_same(a + Basis(0, 0, 0, 0, 0, 0.00004f, 0, 0, 0)));
}

TEST(Basis, TextFormPrintsColumns) {
	EXPECT_EQ(U8(Basis()), "[X: (1.0, 0.0, 0.0), Y: (0.0, 1.0, 0.0), Z: (0.0, 0.0, 1.0)]");
	EXPECT_EQ(U8(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9.5f)), "[X: (1.0, 4.0, 7.0), Y: (2.0, 5.0, 8.0), Z: (3.0, 6.0, 9.5)]");
}

// --- Rotations ---

TEST(Basis, AxisAngle) {
	const float a = 0.7f, c = std::cos(a), s = std::sin(a);
	expect_basis_near(Basis(Vector3(0, 1, 0), a), Basis(c, 0, s, 0, 1, 0, -s, 0, c));
	expect_basis_near(Basis(Vector3(1, 0, 0), a), rx(a));
	expect_basis_near(Basis(Vector3(0, 0, 1), a), rz(a));
	// A positive angle turns X towards Y about +Z.
	expect_vec3_near(Basis(Vector3(0, 0, 1), PI / 2).xform(Vector3(1, 0, 0)), Vector3(0, 1, 0));
	// The axis itself is left in place.
	const Vector3 axis = Vector3(1, 2, 3).normalized();
	expect_vec3_near(Basis(axis, 1.2f).xform(axis), axis);
	EXPECT_TRUE(Basis(axis, 1.2f).is_rotation());

	const Basis sc(axis, 1.2f, Vector3(1, 2, 3));
	expect_basis_near(sc, Basis(axis, 1.2f) * diag(1, 2, 3));
}

TEST(Basis, AxisAngleRefusesUnnormalizedAxis) {
	const std::string condition = "Condition \"!p_axis.is_normalized()\" is true.";
	const std::string message = "The axis Vector3 (0.0, 0.0, 2.0) must be normalized.";
	const Basis start = rx(0.3f) * diag(1, 2, 3);
	ReportCapture r;

	Basis b = start;
	b.set_axis_angle(Vector3(0, 0, 2), 1);
	r.expect_one("set_axis_angle", BASIS_FILE, condition, message);
	EXPECT_EQ(b, start);

	b.rotate(Vector3(0, 0, 2), 1);
	r.expect_one("set_axis_angle", BASIS_FILE, condition, message);
	EXPECT_EQ(b, start);
	EXPECT_EQ(start.rotated_local(Vector3(0, 0, 2), 1), start);
	r.expect_one("set_axis_angle", BASIS_FILE, condition, message);

	b.set_axis_angle_scale(Vector3(0, 0, 2), 1, Vector3(4, 5, 6));
	r.expect_one("set_axis_angle", BASIS_FILE, condition, message);
	EXPECT_EQ(b, diag(4, 5, 6));

	// Within 0.001 of unit squared length is accepted.
	b.set_axis_angle(Vector3(0, 0, 1.0004f), 1);
	r.expect_none();
}

TEST(Basis, GlobalAndLocalRotation) {
	const Basis b = diag(1, 2, 3) * rx(0.4f);
	const Vector3 axis = Vector3(0, 1, 1).normalized();
	const Basis rot(axis, 0.9f);
	expect_basis_near(b.rotated(axis, 0.9f), rot * b);
	expect_basis_near(b.rotated_local(axis, 0.9f), b * rot);
	Basis g = b, l = b;
	g.rotate(axis, 0.9f);
	l.rotate_local(axis, 0.9f);
	EXPECT_EQ(g, b.rotated(axis, 0.9f));
	EXPECT_EQ(l, b.rotated_local(axis, 0.9f));
}

TEST(Basis, EulerRoundTripAllOrders) {
	const Vector3 e(0.3f, -0.7f, 1.1f);
	const Basis x = rx(e.x), y = ry(e.y), z = rz(e.z);
	struct Case {
		EulerOrder order;
		Basis product;
	};
	const Case cases[] = {
		{ EulerOrder::XYZ, x * y * z },
		{ EulerOrder::XZY, x * z * y },
		{ EulerOrder::YXZ, y * x * z },
		{ EulerOrder::YZX, y * z * x },
		{ EulerOrder::ZXY, z * x * y },
		{ EulerOrder::ZYX, z * y * x },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE((int)c.order);
		Basis b;
		b.set_euler(e, c.order);
		expect_basis_near(b, c.product);
		expect_vec3_near(b.get_euler(c.order), e, 2e-6f);
		EXPECT_EQ(Basis::from_euler(e, c.order), b);
		// Scale and reflection are removed before reading the angles.
		expect_vec3_near((b * diag(-2, -3, -4)).get_euler_normalized(c.order), e, 1e-5f);
		// The rotate forms multiply from the left.
		const Basis start = diag(1, 2, 3);
		expect_basis_near(start.rotated(e, c.order), b * start);
		Basis s;
		s.set_euler_scale(e, Vector3(1, 2, 3), c.order);
		expect_basis_near(s, b * start);
	}
}

TEST(Basis, EulerGimbalLockAndExactCases) {
	const float h = PI / 2;
	// r02 = 1: y is exactly H, z exactly 0 and x absorbs the rest.
	const Vector3 locked = (rx(0.4f) * ry(h)).get_euler(EulerOrder::XYZ);
	EXPECT_NEAR(locked.x, 0.4f, 1e-6f);
	EXPECT_EQ(locked.y, h);
	EXPECT_EQ(locked.z, 0);
	expect_vec3_near(rx(-h).get_euler(EulerOrder::YXZ), Vector3(-h, 0, 0), 1e-6f);

	// A rotation about the middle axis alone keeps its full range (beyond π/2).
	expect_vec3_near(Basis(Vector3(0, 1, 0), 2.5f).get_euler(EulerOrder::XYZ), Vector3(0, 2.5f, 0), 1e-6f);
	expect_vec3_near(Basis(Vector3(1, 0, 0), 2.5f).get_euler(EulerOrder::YXZ), Vector3(2.5f, 0, 0), 1e-6f);

	// In every order, with the middle angle at ±π/2, the angles read back rebuild the same basis.
	struct Locked {
		EulerOrder order;
		int middle;
	};
	const Locked orders[] = { { EulerOrder::XYZ, 1 }, { EulerOrder::XZY, 2 }, { EulerOrder::YXZ, 0 }, { EulerOrder::YZX, 2 }, { EulerOrder::ZXY, 0 }, { EulerOrder::ZYX, 1 } };
	for (const Locked &l : orders) {
		for (float sign : { 1.0f, -1.0f }) {
			SCOPED_TRACE(testing::Message() << (int)l.order << " " << sign);
			Vector3 e(0.4f, -0.9f, 0.25f);
			e[l.middle] = sign * h;
			const Basis b = Basis::from_euler(e, l.order);
			const Vector3 back = b.get_euler(l.order);
			EXPECT_EQ(back[l.middle], sign * h);
			expect_basis_near(Basis::from_euler(back, l.order), b, 2e-6f);
		}
	}

	// A NaN pivot takes the locked branch.
	Basis n;
	n[0][2] = NAN;
	EXPECT_EQ(n.get_euler(EulerOrder::XYZ).y, h);
}

TEST(Basis, EulerRejectsUnknownOrder) {
	const EulerOrder bad = (EulerOrder)6;
	const Basis start = rx(0.3f);
	ReportCapture r;
	Basis b = start;
	b.set_euler(Vector3(0.1f, 0.2f, 0.3f), bad);
	r.expect_one("set_euler", BASIS_FILE, "Method/function failed.", "Invalid Euler order parameter.");
	EXPECT_EQ(b, start);
	b.rotate(Vector3(0.1f, 0.2f, 0.3f), bad);
	r.expect_one("set_euler", BASIS_FILE, "Method/function failed.", "Invalid Euler order parameter.");
	EXPECT_EQ(b, start);

	EXPECT_EQ(start.get_euler(bad), Vector3());
	r.expect_one("get_euler", BASIS_FILE, "Method/function failed. Returning: Vector3()", "Invalid parameter for get_euler(order)");
}

TEST(Basis, QuaternionConversion) {
	struct Case {
		Basis b;
		Quaternion q;
	};
	const float k = std::sqrt(0.5f);
	const Case cases[] = {
		{ Basis(), Quaternion(0, 0, 0, 1) },
		{ diag(-1, -1, 1), Quaternion(0, 0, 1, 0) },
		{ diag(1, -1, -1), Quaternion(1, 0, 0, 0) },
		{ diag(-1, 1, -1), Quaternion(0, 1, 0, 0) },
		{ Basis(Vector3(0, 1, 0), PI / 2), Quaternion(0, k, 0, k) },
	};
	for (const Case &c : cases) {
		expect_quat_near(c.b.get_quaternion(), c.q);
		expect_basis_near(Basis(c.q), c.b);
	}
	// Every branch of the extraction round-trips (trace > 0 and each largest diagonal element).
	const Vector3 axes[] = { Vector3(1, 2, 3), Vector3(1, 0.1f, 0.2f), Vector3(0.1f, 1, 0.2f), Vector3(0.1f, 0.2f, 1) };
	for (const Vector3 &axis : axes) {
		for (float angle : { 0.5f, 2.9f }) {
			const Basis b(axis.normalized(), angle);
			expect_basis_near(Basis(b.get_quaternion()), b, 2e-6f);
		}
	}
	// The length of the quaternion does not matter.
	const Quaternion q(0.1f, 0.5f, -0.3f, 0.8f);
	expect_basis_near(Basis(q * 2.0f), Basis(q), 1e-6f);
	expect_basis_near(Basis(q, Vector3(1, 2, 3)), Basis(q) * diag(1, 2, 3));
	expect_basis_near(diag(1, 2, 3).rotated(q), Basis(q) * diag(1, 2, 3));
}

TEST(Basis, GetQuaternionRefusesNonRotation) {
	const Basis scaled = diag(2, 1, 1);
	ReportCapture r;
	EXPECT_EQ(scaled.get_quaternion(), Quaternion());
	r.expect_one("get_quaternion", BASIS_FILE, "Condition \"!is_rotation()\" is true. Returning: Quaternion()",
			"Basis [X: (2.0, 0.0, 0.0), Y: (0.0, 1.0, 0.0), Z: (0.0, 0.0, 1.0)] must be normalized in order to be casted to a Quaternion. Use get_rotation_quaternion() or call orthonormalized() if the Basis contains linearly independent vectors.");
	EXPECT_EQ(scaled.get_rotation_quaternion(), Quaternion());
	expect_quat_near((some_rotation() * diag(-2, -3, -4)).get_rotation_quaternion(), some_rotation().get_quaternion());
	r.expect_none();
}

TEST(Basis, AxisAngleExtraction) {
	struct Case {
		Basis b;
		Vector3 axis;
		float angle;
	};
	const float k = 0.70710677f;
	const Vector3 a = Vector3(1, 2, 3).normalized();
	const Case cases[] = {
		{ Basis(), Vector3(0, 1, 0), 0 },
		{ diag(-1, -1, 1), Vector3(0, 0, 1), PI },
		// Not a rotation at all: the half-turn branch still answers.
		{ diag(-1, -1, -1), Vector3(k, k, 0), PI },
		{ Basis(a, 1.2f), a, 1.2f },
		{ Basis(Vector3(1, 0, 0), PI), Vector3(1, 0, 0), PI },
	};
	for (const Case &c : cases) {
		Vector3 axis;
		float angle;
		c.b.get_axis_angle(axis, angle);
		expect_vec3_near(axis, c.axis, 1e-5f);
		EXPECT_NEAR(angle, c.angle, 1e-5f);
	}
	Vector3 axis;
	float angle;
	(Basis(a, 1.2f) * diag(2, 2, 2)).get_rotation_axis_angle(axis, angle);
	expect_vec3_near(axis, a);
	EXPECT_NEAR(angle, 1.2f, 1e-5f);
	// The local form turns the same way when applied from the right.
	const Basis rot = rx(0.5f) * ry(-0.8f);
	(rot * diag(3, 3, 3)).get_rotation_axis_angle_local(axis, angle);
	expect_basis_near(Basis().rotated_local(axis, angle), rot);
}

TEST(Basis, RotateToAlign) {
	const Basis start = diag(1, 2, 3);
	struct Case {
		Vector3 from, to;
		Basis expected;
	};
	const Case cases[] = {
		{ Vector3(1, 0, 0), Vector3(-1, 0, 0), start }, // opposite: no axis
		{ Vector3(1, 0, 0), Vector3(1, 0, 0), start }, // parallel
		{ Vector3(0, 0, 0), Vector3(1, 0, 0), start }, // zero
		{ Vector3(2, 0, 0), Vector3(0, 3, 0), Basis(Vector3(0, 0, 1), PI / 2) * start },
	};
	for (const Case &c : cases) {
		Basis b = start;
		b.rotate_to_align(c.from, c.to);
		expect_basis_near(b, c.expected);
	}
	const Vector3 from = Vector3(1, 1, 0).normalized(), to = Vector3(0, 1, 1).normalized();
	Basis b;
	b.rotate_to_align(from, to);
	expect_vec3_near(b.xform(from), to);
	// The dot product is not normalised: longer inputs read as a smaller angle (here 0).
	b = Basis();
	b.rotate_to_align(Vector3(1, 1, 0), Vector3(0, 1, 1));
	expect_basis_near(b, Basis());
}

TEST(Basis, Slerp) {
	const Basis a = rx(0.3f), b = ry(1.2f);
	expect_basis_near(a.slerp(b, 0), a);
	expect_basis_near(a.slerp(b, 1), b);
	expect_basis_near(Basis().slerp(rz(1.0f), 0.5f), rz(0.5f));
	// Row lengths are interpolated separately from the rotation.
	expect_basis_near(diag(2, 2, 2).slerp(diag(4, 4, 4), 0.5f), diag(3, 3, 3));

	// A scaled start is not a rotation: reported, read as the identity, with its rows still scaled.
	ReportCapture r;
	const Basis scaled = a * 2.0f;
	const Basis s = scaled.slerp(b, 0.25f);
	ASSERT_EQ(r.reports.size(), 1u);
	EXPECT_EQ(r.reports[0].function, "get_quaternion");
	r.reports.clear();
	expect_basis_near(s, Basis().slerp(b, 0.25f) * (2 + (1 - 2) * 0.25f));
}

TEST(Basis, LookingAt) {
	struct Case {
		Vector3 target, up;
		bool model_front;
		Basis expected;
	};
	const Vector3 t = Vector3(1, 2, 3);
	const Vector3 z = t.normalized();
	const Vector3 x = Vector3(0, 1, 0).cross(z).normalized();
	const Case cases[] = {
		{ Vector3(0, 0, -1), Vector3(0, 1, 0), false, Basis() },
		{ t, Vector3(0, 1, 0), true, Basis(x, z.cross(x), z) },
		{ t, Vector3(0, 1, 0), false, Basis(-x, z.cross(x), -z) },
	};
	ReportCapture r;
	for (const Case &c : cases) {
		const Basis b = Basis::looking_at(c.target, c.up, c.model_front);
		expect_basis_near(b, c.expected);
		EXPECT_TRUE(b.is_rotation());
	}
	r.expect_none();

	// Colinear target and up: a warning, then a perpendicular of up takes its place.
	const Basis col = Basis::looking_at(Vector3(0, 1, 0), Vector3(0, 1, 0), false);
	r.expect_one("looking_at", BASIS_FILE, "Target and up vectors are colinear. This is not advised as it may cause unwanted rotation around local Z axis.", "", ERR_HANDLER_WARNING);
	expect_basis_near(col, Basis(Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, -1, 0)));

	EXPECT_EQ(Basis::looking_at(Vector3(0, 0, 0.000001f), Vector3(0, 1, 0), false), Basis());
	r.expect_one("looking_at", BASIS_FILE, "Condition \"p_target.is_zero_approx()\" is true. Returning: Basis()", "The target vector can't be zero.");
	EXPECT_EQ(Basis::looking_at(Vector3(1, 0, 0), Vector3(), true), Basis());
	r.expect_one("looking_at", BASIS_FILE, "Condition \"p_up.is_zero_approx()\" is true. Returning: Basis()", "The up vector can't be zero.");
}

TEST(Basis, RotateSphericalHarmonics) {
	const float coefficients[9] = { 0.9f, -0.3f, 0.5f, 0.2f, 0.7f, -0.1f, 0.4f, -0.6f, 0.25f };
	float v[9];
	std::copy(coefficients, coefficients + 9, v);
	Basis().rotate_sh(v);
	for (int i = 0; i < 9; i++) {
		EXPECT_NEAR(v[i], coefficients[i], 1e-6f) << i;
	}

	// A rotation mixes coefficients only within a band and keeps each band's energy.
	const Basis rotations[] = { some_rotation(), rz(PI / 2), rx(0.3f) * ry(-2.0f) };
	for (const Basis &rot : rotations) {
		std::copy(coefficients, coefficients + 9, v);
		rot.rotate_sh(v);
		EXPECT_EQ(v[0], coefficients[0]);
		float band1_in = 0, band1_out = 0, band2_in = 0, band2_out = 0;
		for (int i = 1; i < 4; i++) {
			band1_in += coefficients[i] * coefficients[i];
			band1_out += v[i] * v[i];
		}
		for (int i = 4; i < 9; i++) {
			band2_in += coefficients[i] * coefficients[i];
			band2_out += v[i] * v[i];
		}
		EXPECT_NEAR(band1_out, band1_in, 1e-5f);
		EXPECT_NEAR(band2_out, band2_in, 1e-5f);
	}
}

// --- Vector3 members that use Basis ---

TEST(Basis, Vector3RotateAndOuter) {
	expect_vec3_near(Vector3(1, 0, 0).rotated(Vector3(0, 0, 1), PI / 2), Vector3(0, 1, 0));
	Vector3 v(1, 2, 3);
	v.rotate(Vector3(0, 1, 0), PI);
	expect_vec3_near(v, Vector3(-1, 2, -3));

	ReportCapture r;
	EXPECT_EQ(Vector3(1, 2, 3).rotated(Vector3(0, 0, 2), 1), Vector3(1, 2, 3));
	ASSERT_EQ(r.reports.size(), 1u);
	EXPECT_EQ(r.reports[0].function, "set_axis_angle");
	r.reports.clear();

	EXPECT_EQ(Vector3(1, 2, 3).outer(Vector3(4, 5, 6)), Basis(4, 5, 6, 8, 10, 12, 12, 15, 18));
}

} // namespace
