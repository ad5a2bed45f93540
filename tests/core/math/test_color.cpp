#include "core/math/color.h"

#include "core/string/print_string.h"
#include "core/string/ustring.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

const char *const COLOR_FILE = "core/math/color.cpp";

void expect_color_near(const Color &p_actual, const Color &p_expected, const std::string &p_what) {
	for (int i = 0; i < 4; i++) {
		EXPECT_NEAR(p_actual[i], p_expected[i], 1e-5) << p_what << " channel " << i;
	}
}

// --- Packed forms ---

TEST(ColorPacking, ChannelOrderOfEveryPackedForm) {
	const Color c(1.0f, 0.5f, 0.25f, 1.0f);
	EXPECT_EQ(c.to_argb32(), 0xFFFF8040u);
	EXPECT_EQ(c.to_abgr32(), 0xFF4080FFu);
	EXPECT_EQ(c.to_rgba32(), 0xFF8040FFu);
	// 0.5 × 65535 = 32767.5 rounds up to 0x8000.
	EXPECT_EQ(c.to_abgr64(), 0xFFFF40008000FFFFull);
	EXPECT_EQ(c.to_argb64(), 0xFFFFFFFF80004000ull);
	EXPECT_EQ(c.to_rgba64(), 0xFFFF80004000FFFFull);
}

TEST(ColorPacking, HalvesRoundAwayFromZero) {
	const Color c(0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 0.49999f / 255.0f);
	EXPECT_EQ(c.to_argb32(), 0x00010203u);
}

TEST(ColorPacking, OutOfRangeChannelsStayInTheirOwnBits) {
	struct Case {
		Color color;
		uint32_t rgba32;
		uint64_t rgba64;
	};
	const Case cases[] = {
		{ Color(2.0f, -1.0f, 0.0f, 1.0f), 0xFF0000FFu, 0xFFFF00000000FFFFull },
		{ Color(0.0f, 300.0f, -0.001f, 0.0f), 0x00FF0000u, 0x0000FFFF00000000ull },
		{ Color(NAN, 1.0f, INFINITY, -INFINITY), 0x00FFFF00u, 0x0000FFFFFFFF0000ull },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.color.to_rgba32(), c.rgba32);
		EXPECT_EQ(c.color.to_rgba64(), c.rgba64);
	}
}

TEST(ColorPacking, FromPackedIntegers) {
	EXPECT_EQ(Color::hex(0xFF804000u), Color(1.0f, 128.0f / 255.0f, 64.0f / 255.0f, 0.0f));
	EXPECT_EQ(Color::hex64(0xFFFF800040000000ull), Color(1.0f, 32768.0f / 65535.0f, 16384.0f / 65535.0f, 0.0f));
	// Unclamped: values outside a byte pass through.
	EXPECT_EQ(Color::from_rgba8(300, -5, 0, 255), Color(300.0f / 255.0f, -5.0f / 255.0f, 0.0f, 1.0f));
	EXPECT_FLOAT_EQ(Color::from_rgba8(300, 0, 0).r, 1.1764706f);
	EXPECT_FLOAT_EQ(Color::from_rgba8(-5, 0, 0).r, -0.019607844f);

	const Color c(0.2f, 0.4f, 0.6f, 0.8f);
	EXPECT_EQ(Color::hex(c.to_rgba32()).to_rgba32(), c.to_rgba32());
	EXPECT_EQ(Color::hex64(c.to_rgba64()).to_rgba64(), c.to_rgba64());
}

TEST(ColorPacking, SharedExponentDecoding) {
	struct Case {
		uint32_t red, green, blue, exponent;
		float scale; // 2^(exponent − 24)
	};
	const Case cases[] = {
		{ 511, 128, 256, 4, 1.0f / 1048576.0f },
		{ 256, 0, 1, 15, 1.0f / 512.0f },
		{ 1, 2, 3, 31, 128.0f },
		{ 0, 0, 0, 0, 1.0f / 16777216.0f },
	};
	for (const Case &c : cases) {
		const uint32_t packed = c.red | (c.green << 9) | (c.blue << 18) | (c.exponent << 27);
		EXPECT_EQ(Color::from_rgbe9995(packed), Color(c.red * c.scale, c.green * c.scale, c.blue * c.scale, 1.0f)) << c.exponent;
	}
}

// --- HTML codes ---

TEST(ColorHtml, OutputClampsAndUsesLowerCase) {
	const Color c(1.5f, -0.2f, 0.5f / 255.0f, 1.5f / 255.0f);
	EXPECT_EQ(U8(c.to_html(false)), "ff0001");
	EXPECT_EQ(U8(c.to_html(true)), "ff000102");
	EXPECT_EQ(U8(Color(0.0f, 171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f).to_html(true)), "00abcdef");
	EXPECT_EQ(U8(Color(NAN, 1.0f, 1.0f).to_html(false)), "00ffff");
}

TEST(ColorHtmlReports, ParsesCodesAndReportsTheFirstBadChannel) {
	ReportCapture capture;
	struct Case {
		const char32_t *code;
		Color expected;
		const char *failure; // Expected condition text, or null when the code parses silently.
	};
	const char *bad_length = "Method/function failed. Returning: Color()";
	const Case cases[] = {
		{ U"", Color(), nullptr },
		{ U"#fff", Color(1, 1, 1, 1), nullptr },
		{ U"fff", Color(1, 1, 1, 1), nullptr },
		{ U"f0f8", Color(1, 0, 1, 8.0f / 15.0f), nullptr },
		{ U"#FF8000", Color(1, 128.0f / 255.0f, 0, 1), nullptr },
		{ U"#12345678", Color(18.0f / 255.0f, 52.0f / 255.0f, 86.0f / 255.0f, 120.0f / 255.0f), nullptr },
		{ U"FfAa09", Color(1, 170.0f / 255.0f, 9.0f / 255.0f, 1), nullptr },
		{ U"#ffffffff", Color(1, 1, 1, 1), nullptr },
		{ U"#", Color(), bad_length },
		{ U"ff00000", Color(), bad_length },
		{ U"##fff", Color(), "Condition \"r < 0.0f\" is true. Returning: Color()" }, // Only one "#" is skipped.
		{ U"#ff", Color(), bad_length },
		{ U"fg0000", Color(), "Condition \"r < 0.0f\" is true. Returning: Color()" },
		{ U"fgff", Color(), "Condition \"g < 0.0f\" is true. Returning: Color()" },
		{ U"ffff0g", Color(), "Condition \"b < 0.0f\" is true. Returning: Color()" },
		{ U"#abcdeg", Color(), "Condition \"b < 0.0f\" is true. Returning: Color()" },
		{ U"#fffg", Color(), "Condition \"a < 0.0f\" is true. Returning: Color()" },
		{ U"#gg00zz", Color(), "Condition \"r < 0.0f\" is true. Returning: Color()" },
		// Characters outside ASCII: a decimal digit of another script, a full-width digit, and one
		// whose low byte spells "A".
		{ U"ff\u0660", Color(), "Condition \"b < 0.0f\" is true. Returning: Color()" },
		{ U"\uff10fff", Color(), "Condition \"r < 0.0f\" is true. Returning: Color()" },
		{ U"0\U00010041ffff", Color(), "Condition \"r < 0.0f\" is true. Returning: Color()" },
	};
	for (const Case &c : cases) {
		const String code(c.code);
		const std::string what = U8(code);
		SCOPED_TRACE(what);
		EXPECT_EQ(Color::html(code), c.expected);
		if (c.failure) {
			capture.expect_one("html", COLOR_FILE, c.failure, "Invalid color code: " + what + ".");
		} else {
			capture.expect_none();
		}
		// The check agrees with the parser: valid exactly when the code parses without a report.
		EXPECT_EQ(Color::html_is_valid(code), !c.failure && !code.is_empty());
		SCOPED_TRACE("html_is_valid");
		capture.expect_none();
	}
}

TEST(ColorHtml, RoundTripsThroughTheCode) {
	const Color colors[] = { Color(0.2f, 0.4f, 0.6f, 0.8f), Color(1, 0, 1, 0), Color::hex(0x12345678u) };
	for (const Color &c : colors) {
		EXPECT_EQ(Color::html(c.to_html(true)).to_rgba32(), c.to_rgba32());
		EXPECT_EQ(Color::html("#" + c.to_html(false)).to_rgba32(), Color(c, 1.0f).to_rgba32());
	}
}

// --- HSV ---

TEST(ColorHsv, FromHsv) {
	struct Case {
		float h, s, v, alpha;
		Color expected;
	};
	const Case cases[] = {
		{ 0.75f, 0.5f, 0.8f, 0.3f, Color(0.6f, 0.4f, 0.8f, 0.3f) },
		{ 1.25f, 1, 1, 1, Color(0.5f, 1, 0, 1) },
		{ -0.1f, 1, 1, 1, Color(1, 0, 0.6f, 1) },
		{ 0.3f, 0, 0.7f, 1, Color(0.7f, 0.7f, 0.7f, 1) },
		{ 0.0f, 1, 1, 1, Color(1, 0, 0, 1) },
		{ 1.0f, 1, 1, 1, Color(1, 0, 0, 1) }, // A whole hue is red.
		{ 3.0f, 1, 1, 1, Color(1, 0, 0, 1) },
		{ -0.5f, 1, 1, 1, Color(1, 0, 1, 1) }, // Negative hues are not wrapped: magenta, not cyan.
		{ 1.0f / 3.0f, 1, 1, 1, Color(0, 1, 0, 1) },
		{ 0.5f, 1, 0.5f, 1, Color(0, 0.5f, 0.5f, 1) },
		{ 2.0f / 3.0f, 0.5f, 1, 0, Color(0.5f, 0.5f, 1, 0) },
		{ 5.5f / 6.0f, 1, 1, 1, Color(1, 0, 0.5f, 1) },
	};
	for (const Case &c : cases) {
		expect_color_near(Color::from_hsv(c.h, c.s, c.v, c.alpha), c.expected, "h=" + std::to_string(c.h));
		Color set(0.1f, 0.2f, 0.3f, 0.4f);
		set.set_hsv(c.h, c.s, c.v, c.alpha);
		EXPECT_EQ(set, Color::from_hsv(c.h, c.s, c.v, c.alpha));
	}
}

TEST(ColorHsv, NonFiniteHueIsComputedThrough) {
	// A NaN or infinite hue must not reach an integer conversion; alpha and value still apply.
	const float hues[] = { NAN, INFINITY, -INFINITY, 1e30f };
	for (float h : hues) {
		const Color c = Color::from_hsv(h, 1.0f, 0.5f, 0.25f);
		EXPECT_EQ(c.a, 0.25f) << h;
	}
}

TEST(ColorHsv, HueSaturationValue) {
	struct Case {
		Color color;
		float h, s, v;
	};
	const Case cases[] = {
		{ Color(1, 0, 0.01f), 0.99833333f, 1.0f, 1.0f }, // Negative sector wrapped into 0…1.
		{ Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f },
		{ Color(0, 0, 0), 0, 0, 0 },
		{ Color(0, 1, 0), 1.0f / 3.0f, 1, 1 },
		{ Color(0, 0, 1), 2.0f / 3.0f, 1, 1 },
		{ Color(0.6f, 0.4f, 0.8f, 0.3f), 0.75f, 0.5f, 0.8f },
		{ Color(2, 1, 1), 0, 0.5f, 2 }, // HDR values are not clamped.
	};
	for (const Case &c : cases) {
		const std::string what = U8(c.color.to_html(false));
		EXPECT_NEAR(c.color.get_h(), c.h, 1e-5) << what;
		EXPECT_NEAR(c.color.get_s(), c.s, 1e-5) << what;
		EXPECT_NEAR(c.color.get_v(), c.v, 1e-5) << what;
	}
}

TEST(ColorHsv, RoundTrip) {
	const Color colors[] = { Color(0.2f, 0.4f, 0.6f, 0.5f), Color(0.9f, 0.1f, 0.3f), Color(0.3f, 0.8f, 0.1f, 0) };
	for (const Color &c : colors) {
		expect_color_near(Color::from_hsv(c.get_h(), c.get_s(), c.get_v(), c.a), c, U8(c.to_html(true)));
	}
}

// --- Clamping, inversion and comparison ---

TEST(ColorValue, ClampInvertAndCompare) {
	EXPECT_EQ(Color(1.5f, -0.5f, 0.5f, 2).clamp(), Color(1, 0, 0.5f, 1));
	EXPECT_EQ(Color(0.1f, 0.9f, 0.5f, 0.5f).clamp(Color(0.2f, 0, 0.6f, 0), Color(1, 0.8f, 1, 0.4f)), Color(0.2f, 0.8f, 0.6f, 0.4f));

	Color c(0.25f, 0.5f, 1, 0.3f);
	EXPECT_EQ(c.inverted(), Color(0.75f, 0.5f, 0, 0.3f));
	c.invert();
	EXPECT_EQ(c, Color(0.75f, 0.5f, 0, 0.3f));
	EXPECT_EQ(-Color(0.25f, 0.5f, 1, 0.25f), Color(0.75f, 0.5f, 0, 0.75f)); // Negation includes alpha.

	EXPECT_TRUE(Color(1, 0.5f, 0.25f, 1).is_equal_approx(Color(1.000005f, 0.5f, 0.25f, 0.999995f)));
	EXPECT_FALSE(Color(1, 0.5f, 0.25f, 1).is_equal_approx(Color(1, 0.5f, 0.25f, 0.9999f)));
	EXPECT_TRUE(Color(1000, 0, 0).is_equal_approx(Color(1000.005f, 0, 0))); // Tolerance scales with the channel.

	const Color nan_color(NAN, 0, 0, 1);
	EXPECT_TRUE(nan_color.is_same(nan_color));
	EXPECT_FALSE(nan_color == nan_color);
	EXPECT_FALSE(Color(0, 0, 0, 1).is_same(Color(0, 0, 0, 0.5f)));

	// Lexicographic order: the first channel that differs decides.
	EXPECT_TRUE(Color(0, 1, 1, 1) < Color(0.1f, 0, 0, 0));
	EXPECT_TRUE(Color(0.1f, 0.2f, 0.3f, 0.4f) < Color(0.1f, 0.2f, 0.3f, 0.5f));
	EXPECT_FALSE(Color(0.1f, 0.2f, 0.3f, 0.5f) < Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(ColorValue, TextFormHasFourDecimalsPerChannel) {
	struct Case {
		Color color;
		const char *text;
	};
	const Case cases[] = {
		{ Color(1, 0.5f, 0.25f, 1), "(1.0, 0.5, 0.25, 1.0)" },
		{ Color(0.123456f, -2, 1000, 0), "(0.1235, -2.0, 1000.0, 0.0)" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(String(c.color)), c.text);
	}
	const Color c(1, 0.5f, 0.25f, 1);
	EXPECT_EQ(String(c), "(" + String::num(1, 4) + ", " + String::num(0.5, 4) + ", " + String::num(0.25, 4) + ", " + String::num(1, 4) + ")");
}

// --- Named colours ---

TEST(ColorNamed, TableEntries) {
	ASSERT_EQ(Color::get_named_color_count(), 146);
	EXPECT_EQ(U8(Color::get_named_color_name(0)), "ALICE_BLUE");
	EXPECT_EQ(U8(Color::get_named_color_name(145)), "YELLOW_GREEN");
	struct Case {
		const char *name;
		uint32_t rgba;
	};
	const Case cases[] = {
		{ "ALICE_BLUE", 0xF0F8FFFF },
		{ "GRAY", 0xBEBEBEFF },
		{ "WEB_GRAY", 0x808080FF },
		{ "GREEN", 0x00FF00FF },
		{ "WEB_GREEN", 0x008000FF },
		{ "MAROON", 0xB03060FF },
		{ "WEB_MAROON", 0x800000FF },
		{ "PURPLE", 0xA020F0FF },
		{ "WEB_PURPLE", 0x800080FF },
		{ "LIGHT_GOLDENROD", 0xFAFAD2FF },
		{ "REBECCA_PURPLE", 0x663399FF },
		{ "TRANSPARENT", 0xFFFFFF00 },
		{ "YELLOW_GREEN", 0x9ACD32FF },
	};
	for (const Case &c : cases) {
		const int idx = Color::find_named_color(c.name);
		ASSERT_GE(idx, 0) << c.name;
		EXPECT_EQ(U8(Color::get_named_color_name(idx)), c.name);
		EXPECT_EQ(Color::get_named_color(idx), Color::hex(c.rgba)) << c.name;
	}
	EXPECT_EQ(Color::named("aqua"), Color::named("cyan"));
	EXPECT_EQ(Color::named("fuchsia"), Color::named("magenta"));
	EXPECT_EQ(Color::named("green"), Color::named("lime"));
}

TEST(ColorNamed, EveryNameFindsItsOwnEntry) {
	for (int i = 0; i < Color::get_named_color_count(); i++) {
		const String name = Color::get_named_color_name(i);
		EXPECT_EQ(Color::find_named_color(name), i) << U8(name);
		EXPECT_EQ(Color::find_named_color(name.to_lower()), i) << U8(name);
	}
}

TEST(ColorNamed, NameSpellings) {
	struct Case {
		const char32_t *name;
		int index;
	};
	const Case cases[] = {
		{ U"Alice Blue", 0 },
		{ U"alice-blue", 0 },
		{ U"ALICE_BLUE", 0 },
		{ U"aliceblue", 0 },
		{ U"a.l'i-c_e blue", 0 },
		{ U"dark-red", 31 },
		{ U"Dark Red", 31 },
		{ U"", -1 },
		{ U"alice blu", -1 },
		{ U"ALICE_BLUE2", -1 },
		{ U"alice\tblue", -1 },
		{ U"#ff0000", -1 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Color::find_named_color(String(c.name)), c.index) << U8(String(c.name));
	}
}

TEST(ColorNamed, FirstLookupsFromSeveralThreads) {
	// Each test runs in its own process, so the threads here race to build the name index.
	std::atomic<int> mismatches{ 0 };
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&mismatches]() {
			for (int i = 0; i < Color::get_named_color_count(); i++) {
				if (Color::find_named_color(Color::get_named_color_name(i)) != i) {
					mismatches++;
				}
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	EXPECT_EQ(mismatches.load(), 0);
}

TEST(ColorNamedReports, UnknownNamesAndIndices) {
	ReportCapture capture;
	EXPECT_EQ(Color::named("Alice Blue"), Color::get_named_color(0));
	capture.expect_none();

	EXPECT_EQ(Color::named("Not A Colour"), Color());
	capture.expect_one("named", COLOR_FILE, "Method/function failed. Returning: Color()", "Invalid color name: Not A Colour.");

	const Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
	EXPECT_EQ(Color::named("Not A Colour", fallback), fallback);
	EXPECT_EQ(Color::named("dark red", fallback), Color::get_named_color(31));
	capture.expect_none();

	struct Case {
		int index;
	};
	const Case cases[] = { { 146 }, { -1 }, { 1000000 } };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.index);
		EXPECT_TRUE(Color::get_named_color_name(c.index).is_empty());
		EXPECT_EQ(Color::get_named_color(c.index), Color());
		const std::string error = "Index p_idx = " + std::to_string(c.index) + " is out of bounds (get_named_color_count() = 146).";
		capture.expect({ { "get_named_color_name", COLOR_FILE, error, "" }, { "get_named_color", COLOR_FILE, error, "" } });
	}
}

TEST(ColorNamedReports, FromStringNeverReports) {
	ReportCapture capture;
	struct Case {
		const char32_t *text;
		Color expected;
	};
	const Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
	const Case cases[] = {
		{ U"#ff0000", Color(1, 0, 0, 1) },
		{ U"ff000080", Color(1, 0, 0, 128.0f / 255.0f) },
		{ U"dark-red", Color::get_named_color(31) },
		{ U"RED", Color(1, 0, 0, 1) },
		{ U"#ff00000", fallback },
		{ U"fg0000", fallback },
		{ U"nonsense", fallback },
		{ U"", fallback },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Color::from_string(String(c.text), fallback), c.expected) << U8(String(c.text));
	}
	capture.expect_none();
}

// --- Rich printing ---

// Rich printing needs an OS whose logger records the printed pieces.
class ColorRichPrintTest : public quarn_test::ReadyOSTest {
protected:
	ReportCapture capture;

	void SetUp() override {
		ReadyOSTest::SetUp();
		// Installed at start-up; installed again here in case an earlier test in this process replaced it.
		Color::install_print_rich_color_parser();
	}
};

#define E "\x1b"

TEST_F(ColorRichPrintTest, ColourTagValuesParseAsColours) {
	struct Case {
		const char32_t *input;
		const char *expected; // Before the reset sequence and the line break.
	};
	const Case cases[] = {
		{ U"[color=#ff0000]", E "[38;2;255;0;0m" },
		{ U"[color=#f00]", E "[38;2;255;0;0m" },
		{ U"[bgcolor=00ff00]", E "[48;2;0;255;0m" },
		{ U"[fgcolor=#0000ff80]", E "[38;2;0;0;255;48;2;0;0;255m" },
		{ U"[color=TRANSPARENT]", E "[38;2;255;255;255m" },
		{ U"[color=nonsense]", E "[38;2;0;0;0m" },
		{ U"[color=#ff00000]", E "[38;2;0;0;0m" },
		{ U"[color=]", E "[38;2;0;0;0m" },
	};
	for (const Case &c : cases) {
		os->pieces.clear();
		print_line_rich(String(c.input));
		ASSERT_FALSE(os->pieces.empty());
		EXPECT_EQ(os->pieces[0].text, std::string(c.expected) + E "[0m\n") << U8(String(c.input));
	}
	// Unparsable values fall back silently.
	capture.expect_none();
}

#undef E

} // namespace
