#include "core/string/ustring.h"

#include "core/string/format_arg.h"
#include "core/string/vformat.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using FormatArg = String::FormatArg;

const float VECTOR2_COMPONENTS[] = { 1.0f, -2.0f };
const float VECTOR3_COMPONENTS[] = { 0.5f, 0.0f, -0.25f };

FormatArg vector2() {
	return FormatArg::vector(Span(VECTOR2_COMPONENTS, 2), "(1, -2)");
}

String run_sprintf(const char32_t *p_format, const std::vector<FormatArg> &p_values, bool &r_error) {
	return String(p_format).sprintf(Span(p_values.data(), p_values.size()), &r_error);
}

struct SprintfCase {
	const char32_t *format;
	std::vector<FormatArg> values;
	const char32_t *expected;
};

TEST(StringFormat, SprintfConversions) {
	constexpr double INF = std::numeric_limits<double>::infinity();
	const SprintfCase cases[] = {
		{ U"plain text", {}, U"plain text" },
		{ U"100%%", {}, U"100%" },
		{ U"é%dü", { 1 }, U"é1ü" },
		// Integers.
		{ U"%d", { 42 }, U"42" },
		{ U"%5d", { -42 }, U"  -42" },
		{ U"%05d", { -42 }, U"-0042" },
		{ U"%-5d|", { -42 }, U"-42  |" },
		{ U"%+d", { 5 }, U"+5" },
		{ U"%+05d", { 5 }, U"+0005" },
		{ U"%+5d", { 5 }, U"   +5" },
		{ U"%x", { 255 }, U"ff" },
		{ U"%X", { 255 }, U"FF" },
		{ U"%o", { 8 }, U"10" },
		{ U"%ux", { -1 }, U"ffffffff" },
		{ U"%ud", { -1 }, U"18446744073709551615" },
		{ U"%ud %d", { -1, -1 }, U"18446744073709551615 -1" },
		{ U"%+ud", { 3 }, U"+3" },
		{ U"%d", { INT64_MIN }, U"-9223372036854775808" },
		{ U"%x", { -255 }, U"-ff" },
		{ U"%d", { 3.9 }, U"3" },
		{ U"%d", { U'A' }, U"65" },
		// Floats.
		{ U"%f", { 1 }, U"1.000000" },
		{ U"%.2f", { 3.14159 }, U"3.14" },
		{ U"%.0f", { 2 }, U"2" },
		{ U"%08.3f", { -1.5 }, U"-001.500" },
		{ U"%+.1f", { 2.5 }, U"+2.5" },
		{ U"%-7.2f|", { -1.0 }, U"-1.00  |" },
		{ U"%06f", { -INF }, U"  -inf" }, // No zero padding for a non-finite value.
		{ U"%f", { -0.0 }, U"-0.000000" },
		// Vectors: only negative components get a sign.
		{ U"%.1v", { vector2() }, U"(1.0, -2.0)" },
		{ U"%+5.1v", { vector2() }, U"(  1.0,  -2.0)" },
		{ U"%.2v", { FormatArg::vector(Span(VECTOR3_COMPONENTS, 3)) }, U"(0.50, 0.00, -0.25)" },
		// Text.
		{ U"%s", { "hi" }, U"hi" },
		{ U"%4s|", { "ab" }, U"  ab|" },
		{ U"%-4s|", { "ab" }, U"ab  |" },
		{ U"%05.1s", { "ab" }, U"   ab" }, // Precision and zero padding do not apply.
		{ U"%s %s %s %s", { 42, 1.5, 2.0, true }, U"42 1.5 2.0 true" },
		{ U"%s", { FormatArg() }, U"<null>" },
		{ U"%s", { vector2() }, U"(1, -2)" },
		{ U"%s", { FormatArg::other("[1, 2]") }, U"[1, 2]" },
		// Characters.
		{ U"%c", { 65 }, U"A" },
		{ U"%c", { U"é" }, U"é" },
		{ U"%3c", { 66.7 }, U"  B" },
		{ U"%-3c|", { U'\U0001F600' }, U"\U0001F600  |" },
		// Values for "*".
		{ U"%*d", { 4, 7 }, U"   7" },
		{ U"%-*d|", { 3, 7 }, U"7  |" },
		{ U"%.*f", { 2, 3.14159 }, U"3.14" },
		{ U"%*s|", { 2.9, "x" }, U" x|" },
		// A "0" after the width is a digit, not the flag.
		{ U"%10d", { 1 }, U"         1" },
		// The zero flag given before "-" is silently dropped.
		{ U"%0-5d|", { 7 }, U"7    |" },
	};
	for (const SprintfCase &c : cases) {
		ReportCapture capture;
		bool error = true;
		const String result = run_sprintf(c.format, c.values, error);
		EXPECT_FALSE(error) << U8(String(c.format));
		EXPECT_EQ(U8(result), U8(String(c.expected))) << U8(String(c.format));
		EXPECT_TRUE(capture.reports.empty()) << U8(String(c.format));
	}
}

TEST(StringFormat, SprintfFailuresReturnTheReason) {
	const SprintfCase cases[] = {
		{ U"%", {}, U"incomplete format" },
		{ U"abc %5", { 1 }, U"incomplete format" },
		{ U"plain", { 1 }, U"not all arguments converted during string formatting" },
		{ U"%d", { 1, 2 }, U"not all arguments converted during string formatting" },
		{ U"%d %d", { 1 }, U"not enough arguments for format string" },
		{ U"%*d", {}, U"not enough arguments for format string" },
		{ U"%*d", { 3 }, U"not enough arguments for format string" },
		{ U"% d", { 1 }, U"unsupported format character" },
		{ U"%q", { 1 }, U"unsupported format character" },
		{ U"%.2.3f", { 1.0 }, U"too many decimal points in format" },
		{ U"%*d", { "x", 1 }, U"* wants number or vector" },
		{ U"%*d", { true, 1 }, U"* wants number or vector" },
		{ U"%d", { "x" }, U"a number is required" },
		{ U"%x", { vector2() }, U"a number is required" },
		{ U"%f", { true }, U"a number is required" },
		{ U"%v", { 1 }, U"%v requires a vector type (Vector2/3/4/2i/3i/4i)" },
		{ U"%v", { "(1, 2)" }, U"%v requires a vector type (Vector2/3/4/2i/3i/4i)" },
		{ U"%c", { -1 }, U"unsigned integer is lower than minimum" },
		{ U"%c", { 0xd800 }, U"unsigned integer is invalid Unicode character" },
		{ U"%c", { 0x110000 }, U"unsigned integer is greater than maximum" },
		{ U"%c", { "ab" }, U"%c requires number or single-character string" },
		{ U"%c", { "" }, U"%c requires number or single-character string" },
		{ U"%c", { true }, U"%c requires number or single-character string" },
	};
	for (const SprintfCase &c : cases) {
		bool error = false;
		const String result = run_sprintf(c.format, c.values, error);
		EXPECT_TRUE(error) << U8(String(c.format));
		EXPECT_EQ(U8(result), U8(String(c.expected))) << U8(String(c.format));
	}
}

// Found by fuzzing: a width saturated at the largest int padded one field to 8 GiB.
TEST(StringFormat, SprintfRefusesHugeFields) {
	struct Case {
		const char32_t *format;
		std::vector<FormatArg> values;
	};
	const Case cases[] = {
		{ U"%+2222222222s2222222*222b", { 1 } }, // The fuzzer's input.
		{ U"%65537d", { 1 } },
		{ U"%.65537f", { 1.0 } },
		{ U"%*d", { 65537, 1 } },
		{ U"%.*f", { 1e9, 1.0 } },
	};
	for (const Case &c : cases) {
		bool error = false;
		const String result = run_sprintf(c.format, c.values, error);
		EXPECT_TRUE(error) << U8(String(c.format));
		EXPECT_EQ(U8(result), "field width or precision too large in format") << U8(String(c.format));
	}
	// The largest allowed field still works.
	bool error = true;
	const String widest = run_sprintf(U"%65536d", { 7 }, error);
	EXPECT_FALSE(error);
	EXPECT_EQ(widest.length(), 65536);
	EXPECT_EQ(widest[65535], U'7');
}

// Found by fuzzing: digits after a negative "*" value overflowed the width or precision.
TEST(StringFormat, SprintfDigitsAfterNegativeStarValue) {
	const SprintfCase cases[] = {
		{ U"%8.0*%u%.*222222222cc|", { 42, -7, 3.5 }, U"%u\u0003c|" }, // The fuzzer's input.
		{ U"%.*2222222222f", { -7, 1.5 }, U"1" },
		{ U"%*2222222222d|", { -7, 5 }, U"5|" },
		{ U"%*2d|", { -1, 5 }, U"5|" },
		{ U"%+*d|", { INT32_MIN, 5 }, U"+5|" },
		{ U"%-*s|", { -2147483648LL, "ab" }, U"ab|" },
	};
	for (const SprintfCase &c : cases) {
		bool error = true;
		const String result = run_sprintf(c.format, c.values, error);
		EXPECT_FALSE(error) << U8(String(c.format));
		EXPECT_EQ(U8(result), U8(String(c.expected))) << U8(String(c.format));
	}
}

TEST(StringFormat, SprintfWithoutErrorFlag) {
	const FormatArg values[] = { 5 };
	EXPECT_EQ(U8(String("%d!").sprintf(Span(values, 1), nullptr)), "5!");
	EXPECT_EQ(U8(String("%").sprintf(Span<FormatArg>(), nullptr)), "incomplete format");
}

TEST(StringFormat, ZeroFlagAfterMinusWarnsAndPadsWithSpaces) {
	ReportCapture capture;
	bool error = true;
	EXPECT_EQ(U8(run_sprintf(U"%-05d|", { 7 }, error)), "7    |");
	EXPECT_FALSE(error);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.reports[0].error, "'0' flag ignored with '-' flag in string format");
}

enum TestColor {
	TEST_COLOR_RED,
	TEST_COLOR_BLUE,
};

TEST(StringFormat, Vformat) {
	ReportCapture capture;
	EXPECT_EQ(U8(vformat("%s has %d items", String("list"), 3)), "list has 3 items");
	EXPECT_EQ(U8(vformat("100%%")), "100%");
	EXPECT_EQ(U8(vformat("%c%c", U'é', 'x')), "éx");
	EXPECT_EQ(U8(vformat("%d/%x", TEST_COLOR_BLUE, uint64_t(255))), "1/ff");
	EXPECT_EQ(U8(vformat("%.1f %s", 0.25f, L"wide")), "0.2 wide");
	EXPECT_TRUE(capture.reports.empty());
}

TEST(StringFormat, VformatReportsBadFormatAndGivesEmpty) {
	ReportCapture capture;
	EXPECT_TRUE(vformat("%d items", "many").is_empty());
	EXPECT_TRUE(vformat("%s and %s", "one").is_empty());
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].function, "vformat");
	EXPECT_EQ(capture.reports[0].error, "Condition \"error\" is true. Returning: String()");
	EXPECT_EQ(capture.reports[0].message, "Formatting error in string \"%d items\": a number is required.");
	EXPECT_EQ(capture.reports[1].message, "Formatting error in string \"%s and %s\": not enough arguments for format string.");
}

TEST(StringFormat, FormatFillsPlaceholders) {
	const FormatArg two_strings[] = { "first", "second" };
	const FormatArg name_pair[] = { "name", "Bob" };
	const FormatArg mixed[] = { FormatArg::list(Span(name_pair, 2)), 7, 2.5, true };
	const FormatArg name_map[] = { "name", "Bob", 1, "one" };
	const FormatArg self_reference[] = { "{0}" };
	const FormatArg chained[] = { "{1}", "b" };

	struct Case {
		const char *text;
		FormatArg values;
		const char *placeholder;
		const char *expected;
	};
	const Case cases[] = {
		{ "{0} and {1}", FormatArg::list(Span(two_strings, 2)), "{_}", "first and second" },
		{ "{1}{0}{1}", FormatArg::list(Span(two_strings, 2)), "{_}", "secondfirstsecond" },
		{ "{} and {} and {}", FormatArg::list(Span(two_strings, 2)), "{}", "first and second and {}" },
		{ "$0-$1", FormatArg::list(Span(two_strings, 2)), "$_", "first-second" },
		{ "{name}: {1} {2} {3}", FormatArg::list(Span(mixed, 4)), "{_}", "Bob: 7 2.5 true" },
		{ "Hi {name}, {name}! {1}", FormatArg::map(Span(name_map, 4)), "{_}", "Hi Bob, Bob! one" },
		// Inserted text is not searched again for the same key...
		{ "{0}", FormatArg::list(Span(self_reference, 1)), "{_}", "{0}" },
		// ...but later keys do search it.
		{ "{0}", FormatArg::list(Span(chained, 2)), "{_}", "b" },
	};
	for (const Case &c : cases) {
		ReportCapture capture;
		EXPECT_EQ(U8(String(c.text).format(c.values, c.placeholder)), c.expected) << c.text;
		EXPECT_TRUE(capture.reports.empty()) << c.text;
	}
}

TEST(StringFormat, FormatReportsBadValuesAndGoesOn) {
	const FormatArg triple[] = { "a", "b", "c" };
	const FormatArg pair[] = { "x", "X" };
	const FormatArg items[] = { FormatArg::list(Span(triple, 3)), FormatArg::list(Span(pair, 2)) };
	{
		ReportCapture capture;
		EXPECT_EQ(U8(String("{0} {x}").format(FormatArg::list(Span(items, 2)))), "{0} X");
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].function, "format");
		EXPECT_EQ(capture.reports[0].error, "Invalid format: the inner Array at index 0 needs to contain only 2 elements, as a key-value pair.");
	}
	{
		ReportCapture capture;
		EXPECT_EQ(U8(String("{0}").format(42)), "{0}");
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, "Invalid type: use Array, Dictionary or Object.");
	}
}

} // namespace
