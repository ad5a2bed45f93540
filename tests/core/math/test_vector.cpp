#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/vector2.h"
#include "core/math/vector2i.h"
#include "core/math/vector3.h"
#include "core/math/vector3i.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

TEST(Vector, Normalization) {
	EXPECT_EQ(Vector2(0, 0).normalized(), Vector2(0, 0));
	// A squared length that underflows keeps its tiny components in 2D, but becomes zero in 4D.
	EXPECT_EQ(Vector2(1e-30f, 0).normalized(), Vector2(1e-30f, 0));
	EXPECT_EQ(Vector4(1e-30f, 0, 0, 0).normalized(), Vector4(0, 0, 0, 0));
	EXPECT_EQ(Vector4(1e-30f, 0, 0, 0).direction_to(Vector4(1e-30f, 0, 0, 0)), Vector4());
	EXPECT_TRUE(Vector2(3, 4).normalized().is_normalized());
	EXPECT_TRUE(Vector2(1.0004f, 0).is_normalized()); // Squared length within 0.001 of 1.
	EXPECT_FALSE(Vector2(1.001f, 0).is_normalized());
}

TEST(Vector, LimitAndMoveToward) {
	EXPECT_EQ(Vector2(3, 4).limit_length(10), Vector2(3, 4));
	EXPECT_TRUE(Vector2(3, 4).limit_length(2.5f).is_equal_approx(Vector2(1.5f, 2)));
	EXPECT_EQ(Vector2(0, 0).move_toward(Vector2(0.000005f, 0), 0), Vector2(0.000005f, 0));
	EXPECT_EQ(Vector2(0, 0).move_toward(Vector2(10, 0), 3), Vector2(3, 0));
	EXPECT_EQ(Vector2(0, 0).move_toward(Vector2(10, 0), -3), Vector2(-3, 0));
	EXPECT_EQ(Vector3(0, 0, 0).move_toward(Vector3(0, 4, 0), 5), Vector3(0, 4, 0));
}

TEST(Vector, PosmodSignRound) {
	const Vector2 a = Vector2(-1, 1).posmod(1);
	EXPECT_EQ(a, Vector2(0, 0));
	EXPECT_FALSE(std::signbit(a.x));
	EXPECT_FALSE(std::signbit(a.y));
	EXPECT_EQ(Vector2(-0.5f, 0.5f).posmod(-1), Vector2(-0.5f, -0.5f));
	EXPECT_EQ(Vector2(2.5f, -2.5f).round(), Vector2(3, -3));
	const Vector2 s = Vector2(NAN, -0.0f).sign();
	EXPECT_EQ(s, Vector2(0, 0));
	EXPECT_FALSE(std::signbit(s.y));
}

TEST(Vector, Snapping) {
	EXPECT_EQ(Vector2i(-7, 7).snapped(Vector2i(5, 5)), Vector2i(-5, 5));
	EXPECT_EQ(Vector2i(-7, 7).snapped(Vector2i(0, 5)), Vector2i(-7, 5));
	EXPECT_EQ(Vector2(7.5f, 7).snappedf(5), Vector2(10, 5));
	EXPECT_EQ(Vector3(1.26f, 0, -1.26f).snappedf(0.5f), Vector3(1.5f, 0, -1.5f));
	EXPECT_EQ(Vector4i(11, -11, 3, 0).snappedi(10), Vector4i(10, -10, 0, 0));
}

TEST(Vector, Clamping) {
	// The lower bound is tested first: with min > max, values below min become min, others max.
	EXPECT_EQ(Vector2(0, 10).clampf(5, 1), Vector2(5, 1));
	EXPECT_EQ(Vector3i(-5, 5, 50).clampi(0, 10), Vector3i(0, 5, 10));
}

TEST(Vector, AxisSelection) {
	struct AxisCase {
		Vector3i v;
		int min_axis;
		int max_axis;
	};
	const AxisCase cases[] = {
		{ Vector3i(1, 1, 0), Vector3i::AXIS_Z, Vector3i::AXIS_X },
		{ Vector3i(2, 2, 1), Vector3i::AXIS_Z, Vector3i::AXIS_X },
		{ Vector3i(1, 1, 2), Vector3i::AXIS_Y, Vector3i::AXIS_Z },
		{ Vector3i(3, 3, 3), Vector3i::AXIS_Z, Vector3i::AXIS_X },
	};
	for (const AxisCase &c : cases) {
		EXPECT_EQ(c.v.min_axis_index(), c.min_axis) << c.v.x << c.v.y << c.v.z;
		EXPECT_EQ(c.v.max_axis_index(), c.max_axis) << c.v.x << c.v.y << c.v.z;
	}
	EXPECT_EQ(Vector4(1, 3, 3, 0).max_axis_index(), Vector4::AXIS_Y);
	EXPECT_EQ(Vector4(1, 0, 3, 0).min_axis_index(), Vector4::AXIS_W);
	EXPECT_EQ(Vector4i(2, 2, 2, 2).min_axis_index(), Vector4i::AXIS_W);
}

TEST(Vector, ApproximateComparison) {
	EXPECT_TRUE(Vector2(100000, 0).is_equal_approx(Vector2(100000.9f, 0)));
	EXPECT_FALSE(Vector2(0, 0).is_equal_approx(Vector2(0.00001f, 0)));
	EXPECT_FALSE(Vector3(NAN, 0, 0).is_equal_approx(Vector3(NAN, 0, 0)));
	EXPECT_TRUE(Vector3(NAN, 0, 0).is_same(Vector3(NAN, 0, 0)));
	EXPECT_FALSE(Vector4(0, 0, INFINITY, 0).is_finite());
	EXPECT_TRUE(Vector4(0.000009f, 0, 0, -0.000009f).is_zero_approx());
}

TEST(Vector, OctahedralEncoding) {
	EXPECT_EQ(Vector3(0, 0, -1).octahedron_encode(), Vector2(1, 1));
	EXPECT_TRUE(Vector3::octahedron_decode(Vector2(1, 1)).is_equal_approx(Vector3(0, 0, -1)));
	EXPECT_EQ(Vector3(0, 0, 1).octahedron_encode(), Vector2(0.5f, 0.5f));
	const Vector3 n = Vector3(1, -2, 3).normalized();
	EXPECT_TRUE(Vector3::octahedron_decode(n.octahedron_encode()).is_equal_approx(n));

	const Vector2 t = Vector3(0, 0, 1).octahedron_tangent_encode(-1);
	EXPECT_FLOAT_EQ(t.y, 0.25f);
	float sign = 0;
	(void)Vector3::octahedron_tangent_decode(t, &sign);
	EXPECT_EQ(sign, -1.0f);
}

TEST(Vector, CubicInterpolationInTime) {
	const Vector4 a(0, 0, 0, 0), b(1, 1, 1, 1), pre(-1, -1, -1, -1), post(2, 2, 2, 2);
	// With b_t = 0 the second weight is 0.5 regardless of the given weight.
	const Vector4 r = a.cubic_interpolate_in_time(b, pre, post, 0.7f, 0, -1, 2);
	const Vector4 r2 = a.cubic_interpolate_in_time(b, pre, post, 0.1f, 0, -1, 2);
	EXPECT_EQ(r, r2);
	// Evenly spaced keys agree with the uniform cubic at the keys.
	EXPECT_TRUE(a.cubic_interpolate_in_time(b, pre, post, 1.0f, 1, -1, 2).is_equal_approx(b));
	EXPECT_TRUE(a.cubic_interpolate(b, pre, post, 0.5f).is_equal_approx(Vector4(0.5f, 0.5f, 0.5f, 0.5f)));
}

TEST(Vector, Conversions) {
	EXPECT_EQ(Vector4i(Vector4(-1.9f, 1.9f, 2.5f, -0.1f)), Vector4i(-1, 1, 2, 0));
	EXPECT_EQ(Vector2i(Vector2(-1.9f, 1.9f)), Vector2i(-1, 1));
	EXPECT_EQ(Vector3(Vector3i(1, -2, 3)), Vector3(1, -2, 3));
	EXPECT_EQ(Vector2i(-3, 4).length_squared(), 25);
	EXPECT_EQ(Vector2i(INT32_MAX, INT32_MAX).length_squared(), 2 * (int64_t)INT32_MAX * INT32_MAX);
}

TEST(Vector, LexicographicOrder) {
	EXPECT_TRUE(Vector2(1, 5) < Vector2(2, 0));
	EXPECT_TRUE(Vector3(1, 1, 0) < Vector3(1, 1, 1));
	EXPECT_FALSE(Vector4(1, 1, 1, 1) < Vector4(1, 1, 1, 1));
	EXPECT_TRUE(Vector4(1, 1, 1, 1) <= Vector4(1, 1, 1, 1));
}

TEST(Rect2, SegmentEntryPointsAndNormals) {
	struct SegmentCase {
		Vector2 from, to;
		bool hit;
		Vector2 pos, normal;
	};
	const Rect2 rect(0, 0, 10, 10);
	const SegmentCase cases[] = {
		{ Vector2(-5, 5), Vector2(5, 5), true, Vector2(0, 5), Vector2(-1, 0) },
		{ Vector2(15, 5), Vector2(5, 5), true, Vector2(10, 5), Vector2(1, 0) },
		{ Vector2(2, 2), Vector2(8, 8), true, Vector2(2, 2), Vector2(0, 0) },
		{ Vector2(-5, 15), Vector2(15, -5), true, Vector2(0, 10), Vector2(-1, 0) },
		{ Vector2(11, 0), Vector2(12, 5), false, Vector2(), Vector2() },
		{ Vector2(5, -5), Vector2(5, 5), true, Vector2(5, 0), Vector2(0, -1) },
	};
	for (const SegmentCase &c : cases) {
		Vector2 pos, normal;
		EXPECT_EQ(rect.intersects_segment(c.from, c.to, &pos, &normal), c.hit);
		if (c.hit) {
			EXPECT_TRUE(pos.is_equal_approx(c.pos)) << pos.x << "," << pos.y;
			EXPECT_EQ(normal, c.normal) << normal.x << "," << normal.y;
		}
	}
}

TEST(Rect2, NegativeSizeReportsEachCall) {
	ReportCapture capture;
	const Rect2 r(0, 0, -1, 5);
	(void)r.intersects_segment(Vector2(), Vector2(1, 1));
	(void)r.intersects_segment(Vector2(), Vector2(1, 1));
	const ReportCapture::Expected report = { "intersects_segment", "core/math/rect2.cpp", RECT2_NEGATIVE_SIZE_MESSAGE, "" };
	capture.expect({ report, report });
}

TEST(Rect2, NegativeSizeOfEitherRectangleIsReportedByTheCheckedOperations) {
	// A negative size on either axis, of this rectangle or of the other one.
	const Rect2 unit(0, 0, 1, 1);
	const Rect2 negative_x(1, 0, -1, 1);
	const Rect2 negative_y(0, 1, 1, -1);
	const Rect2i unit_i(0, 0, 1, 1);
	const Rect2i negative_x_i(1, 0, -1, 1);
	const Rect2i negative_y_i(0, 1, 1, -1);
	struct Case {
		const char *function;
		const char *file;
		const char *message;
		std::function<void()> call;
	};
	const char *const RECT2_H = "core/math/rect2.h";
	const char *const RECT2I_H = "core/math/rect2i.h";
	const Case cases[] = {
		{ "intersects", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_x.intersects(unit); } },
		{ "intersects", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit.intersection(negative_y); } },
		{ "encloses", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_y.encloses(unit); } },
		{ "encloses", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit.encloses(negative_x); } },
		{ "merge", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit.merge(negative_x); } },
		{ "has_point", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_y.has_point(Vector2()); } },
		{ "expand_to", RECT2_H, RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_x.expand(Vector2()); } },
		{ "intersects_transformed", "core/math/rect2.cpp", RECT2_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit.intersects_transformed(Transform2D(), negative_y); } },
		{ "intersects", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_x_i.intersects(unit_i); } },
		{ "intersects", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit_i.intersection(negative_y_i); } },
		{ "encloses", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_y_i.encloses(unit_i); } },
		{ "encloses", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit_i.encloses(negative_x_i); } },
		{ "merge", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)unit_i.merge(negative_y_i); } },
		{ "has_point", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_x_i.has_point(Vector2i()); } },
		{ "expand_to", RECT2I_H, RECT2I_NEGATIVE_SIZE_MESSAGE, [&] { (void)negative_y_i.expand(Vector2i()); } },
	};
	ReportCapture capture;
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(i);
		cases[i].call();
		capture.expect_one(cases[i].function, cases[i].file, cases[i].message, "");
	}

	// Sizes of zero are not negative, and unchecked operations stay silent.
	(void)Rect2(0, 0, 0, 0).has_point(Vector2());
	(void)Rect2i(0, 0, 0, 0).merge(unit_i);
	(void)negative_x.get_area();
	(void)negative_x_i.grow(1);
	capture.expect_none();
}

TEST(Rect2, ConversionsAndRect2i) {
	const Rect2i ri = Rect2i(Rect2(1.9f, -1.9f, 2.5f, 3.5f));
	EXPECT_EQ(ri, Rect2i(1, -1, 2, 3));
	EXPECT_TRUE(Rect2i(0, 0, 2, 2).has_point(Vector2i(1, 1)));
	EXPECT_FALSE(Rect2i(0, 0, 2, 2).has_point(Vector2i(2, 1)));
	EXPECT_FALSE(Rect2i(0, 0, 2, 2).intersects(Rect2i(2, 0, 2, 2)));
	EXPECT_EQ(Rect2i(0, 0, 2, 2).intersection(Rect2i(5, 5, 1, 1)), Rect2i());
	EXPECT_EQ(Rect2i(0, 0, 4, 4).intersection(Rect2i(2, 2, 4, 4)), Rect2i(2, 2, 2, 2));
	EXPECT_TRUE(Rect2(0, 0, 1, 1).is_equal_approx(Rect2(0, 0, 1.000001f, 1)));
}

} // namespace

namespace {

TEST(Vector, TextForms) {
	struct TextCase {
		String text;
		const char *expected;
	};
	const TextCase cases[] = {
		{ String(Vector2(1, 2.5f)), "(1.0, 2.5)" },
		{ String(Vector2(0.1f, -3)), "(0.1, -3.0)" },
		{ String(Vector2(-0.0f, 0.0000001f)), "(0.0, 0.0)" },
		{ String(Vector2(-0.0000001f, 0)), "(-0.0, 0.0)" },
		{ String(Vector3(INFINITY, -INFINITY, NAN)), "(inf, -inf, nan)" },
		{ String(Vector3i(3, -4, 0)), "(3, -4, 0)" },
		{ String(Vector4(1, 2, 3, 4)), "(1.0, 2.0, 3.0, 4.0)" },
		{ String(Vector4i(1, 2, 3, 4)), "(1, 2, 3, 4)" },
		{ String(Rect2i(1, 2, 3, 4)), "[P: (1, 2), S: (3, 4)]" },
		{ String(Rect2(0, 0.5f, 2, 3)), "[P: (0.0, 0.5), S: (2.0, 3.0)]" },
	};
	for (const TextCase &c : cases) {
		EXPECT_EQ(c.text, c.expected) << c.text.utf8().get_data();
	}
}

TEST(Vector, SlideAndReflectNeedNormal) {
	ReportCapture capture;
	testing::internal::CaptureStderr();
	EXPECT_EQ(Vector2(1, 1).slide(Vector2(1, 1)), Vector2(0, 0));
	const Vector2 b = Vector2(1, 1).bounce(Vector2(1, 1));
	testing::internal::GetCapturedStderr();
	EXPECT_TRUE(std::signbit(b.x) && std::signbit(b.y));
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].function, "slide");
	EXPECT_EQ(capture.reports[1].function, "reflect");
	for (const ReportCapture::Report &r : capture.reports) {
		EXPECT_EQ(r.error, "Condition \"!p_normal.is_normalized()\" is true. Returning: Vector2()");
		EXPECT_EQ(r.message, "The normal Vector2 (1.0, 1.0)must be normalized.");
	}
	EXPECT_EQ(Vector2(1, 0).slide(Vector2(0, 1)), Vector2(1, 0));
	EXPECT_EQ(Vector2(1, -1).reflect(Vector2(0, 1)), Vector2(-1, -1));
}

} // namespace
