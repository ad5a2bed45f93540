#include "core/string/ustring.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

const char *const TO_INT_OVERFLOW = "Condition \"overflow\" is true. Returning: positive ? 9223372036854775807LL : (-9223372036854775807LL-1)";
const char *const SIGNED_OVERFLOW = "Condition \"overflow\" is true. Returning: sign == 1 ? 9223372036854775807LL : (-9223372036854775807LL-1)";
const char *const SCANNER_OVERFLOW = "Method/function failed. Returning: sign == 1 ? 9223372036854775807LL : (-9223372036854775807LL-1)";

std::string too_large(const char *p_text) {
	return std::string("Cannot represent ") + p_text + " as a 64-bit signed integer, since the value is too large.";
}

std::string too_small(const char *p_text) {
	return std::string("Cannot represent ") + p_text + " as a 64-bit signed integer, since the value is too small.";
}

// Writing.

TEST(StringNumber, NumFixedPoint) {
	struct Case {
		double value;
		int decimals;
		const char *expected;
	};
	const Case cases[] = {
		{ 1.0, -1, "1.0" },
		{ 0.1, -1, "0.1" },
		{ 2.5, -1, "2.5" },
		{ -2.5, -1, "-2.5" },
		{ 123.456, -1, "123.456" },
		{ 1e20, -1, "100000000000000000000" },
		{ 1e15, -1, "1000000000000000" },
		{ 3.14159, 2, "3.14" },
		{ 2.0, 3, "2.0" }, // Zeros are stripped for an explicit precision too.
		{ 5, 0, "5" },
		{ 0.125, 40, "0.125" }, // Precision caps at 32.
		{ NaN, -1, "nan" },
		{ INF, 3, "inf" },
		{ -INF, -1, "-inf" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(String::num(c.value, c.decimals)), c.expected) << c.value << " / " << c.decimals;
	}
}

TEST(StringNumber, NumOfLargestDoubleStaysInsideItsBuffer) {
	// 309 integer digits plus 32 decimals exceed the 324-character limit; only zeros are lost.
	const String s = String::num(-DBL_MAX, 32);
	EXPECT_EQ(s.length(), 1 + 309 + 2);
	EXPECT_EQ(U8(s).substr(0, 18), "-17976931348623157");
	EXPECT_EQ(U8(s).substr(s.length() - 2), ".0");
}

TEST(StringNumber, NumReal) {
	EXPECT_EQ(U8(String::num_real(5.0, true)), "5.0");
	EXPECT_EQ(U8(String::num_real(5.0, false)), "5");
	EXPECT_EQ(U8(String::num_real(0.1, true)), "0.1");
	EXPECT_EQ(U8(String::num_real(-123.25, true)), "-123.25");
	EXPECT_EQ(U8(String::num_real(1e20, true)), "100000000000000000000");
	EXPECT_EQ(U8(String::num_real(-9223372036854775808.0, true)), "-9223372036854775808.0");
	EXPECT_EQ(U8(String::num_real(INF, true)), "inf");
	EXPECT_EQ(U8(String::num_real(NaN, false)), "nan");
	// Single precision keeps about 7 significant digits, so the widening noise is dropped.
	EXPECT_EQ(U8(String::num_real(0.1f, true)), "0.1");
	EXPECT_EQ(U8(String::num_real(1234.5678f, true)), "1234.568");
	EXPECT_EQ(U8(String::num_real(3.0f, false)), "3");
}

TEST(StringNumber, NumScientific) {
	struct Case {
		double value;
		const char *expected;
	};
	const Case cases[] = {
		{ 1e20, "1e+20" },
		{ 0.0001, "0.0001" },
		{ 0.00001, "1e-05" },
		{ 123456.0, "123456" },
		{ 1.5, "1.5" },
		{ 0.0, "0" },
		{ -0.0, "-0" },
		{ 0.1, "0.1" },
		{ 0.3, "0.3" },
		{ 2.0 / 3.0, "0.6666666666666666" },
		{ 123456789012345.0, "123456789012345" },
		{ 1e15, "1e+15" },
		{ 1.25e15, "1.25e+15" },
		{ 1e100, "1e+100" },
		{ -1.5e-7, "-1.5e-07" },
		{ DBL_MAX, "1.7976931348623157e+308" },
		{ 5e-324, "5e-324" },
		{ INF, "inf" },
		{ -INF, "-inf" },
		{ NaN, "nan" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(String::num_scientific(c.value)), c.expected) << c.value;
	}
	EXPECT_EQ(U8(rtoss(0.5)), "0.5");

	// The float form is shortest for the float, not for its widened double.
	EXPECT_EQ(U8(String::num_scientific(0.1f)), "0.1");
	EXPECT_EQ(U8(String::num_scientific(16777216.0f)), "16777216");
	EXPECT_EQ(U8(String::num_scientific(FLT_MAX)), "3.4028235e+38");
	EXPECT_EQ(U8(String::num_scientific(1e-45f)), "1e-45");
}

// Deterministic bit patterns spread over the whole range, including subnormals.
uint64_t next_random(uint64_t &r_state) {
	r_state ^= r_state << 13;
	r_state ^= r_state >> 7;
	r_state ^= r_state << 17;
	return r_state;
}

TEST(StringNumber, NumScientificReadsBackToTheSameValue) {
	uint64_t state = 0x9e3779b97f4a7c15ULL;
	for (int i = 0; i < 20000; i++) {
		const uint64_t bits = next_random(state);
		double d;
		memcpy(&d, &bits, sizeof(d));
		if (!std::isfinite(d)) {
			continue;
		}
		const std::string text = U8(String::num_scientific(d));
		ASSERT_EQ(std::strtod(text.c_str(), nullptr), d) << text;

		const uint32_t fbits = (uint32_t)bits;
		float f;
		memcpy(&f, &fbits, sizeof(f));
		if (!std::isfinite(f)) {
			continue;
		}
		const std::string ftext = U8(String::num_scientific(f));
		ASSERT_EQ(std::strtof(ftext.c_str(), nullptr), f) << ftext;
	}
}

TEST(StringNumber, IntegersInAnyBase) {
	struct Case {
		int64_t value;
		int base;
		bool capitalize;
		const char *expected;
	};
	const Case cases[] = {
		{ 0, 10, false, "0" },
		{ 255, 16, false, "ff" },
		{ 255, 16, true, "FF" },
		{ -255, 16, false, "-ff" },
		{ 35, 36, false, "z" },
		{ -5, 2, false, "-101" },
		{ INT64_MIN, 10, false, "-9223372036854775808" },
		{ INT64_MIN, 16, false, "-8000000000000000" },
		{ INT64_MAX, 10, false, "9223372036854775807" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(String::num_int64(c.value, c.base, c.capitalize)), c.expected);
	}
	EXPECT_EQ(U8(String::num_uint64(UINT64_MAX)), "18446744073709551615");
	EXPECT_EQ(U8(String::num_uint64(UINT64_MAX, 16, true)), "FFFFFFFFFFFFFFFF");
	EXPECT_EQ(U8(itos(INT64_MIN)), "-9223372036854775808");
	EXPECT_EQ(U8(uitos(42)), "42");
}

TEST(StringNumber, InvalidBaseReportsAndGivesEmpty) {
	struct Case {
		int base;
		const char *message;
	};
	const Case cases[] = {
		{ 1, "Cannot convert to base 1, since the value is less than 2." },
		{ -3, "Cannot convert to base -3, since the value is less than 2." },
		{ 37, "Cannot convert to base 37, since the value is greater than 36." },
	};
	for (const Case &c : cases) {
		for (bool is_unsigned : { false, true }) {
			ReportCapture capture;
			const String s = is_unsigned ? String::num_uint64(10, c.base) : String::num_int64(10, c.base);
			EXPECT_TRUE(s.is_empty());
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_EQ(capture.reports[0].error, "Condition \"base < 2 || base > 36\" is true. Returning: \"\"");
			EXPECT_EQ(capture.reports[0].message, c.message);
		}
	}
}

TEST(StringNumber, NumCharacters) {
	const std::pair<int64_t, int> cases[] = { { 0, 1 }, { 9, 1 }, { 10, 2 }, { -1, 2 }, { -10, 3 }, { INT64_MAX, 19 }, { INT64_MIN, 20 } };
	for (const auto &[value, expected] : cases) {
		EXPECT_EQ(String::num_characters(value), expected) << value;
		EXPECT_EQ(String::num_characters(value), itos(value).length());
	}
}

TEST(StringNumber, HumanizeSize) {
	struct Case {
		uint64_t bytes;
		const char *expected;
	};
	const Case cases[] = {
		{ 0, "0 B" },
		{ 1024, "1024 B" },
		{ 1025, "1.00 KiB" },
		{ 1536, "1.50 KiB" },
		{ 100 * 1024, "100.0 KiB" },
		{ 1000 * 1024, "1000.0 KiB" },
		{ 1048576, "1024 KiB" },
		{ 1048577, "1.00 MiB" },
		{ 3ULL << 30, "3.00 GiB" },
		{ 5ULL << 40, "5.00 TiB" },
		{ 1ULL << 60, "1024 PiB" },
		{ UINT64_MAX, "16.00 EiB" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(String::humanize_size(c.bytes)), c.expected) << c.bytes;
	}
}

TEST(StringNumber, HumanizeSizeTranslatesUnitNames) {
	String::set_size_unit_translator([](const String &p_text) { return "<" + p_text + ">"; });
	EXPECT_EQ(U8(String::humanize_size(1536)), "1.50 <KiB>");
	EXPECT_EQ(U8(String::humanize_size(7)), "7 <B>");
	String::set_size_unit_translator(nullptr);
	EXPECT_EQ(U8(String::humanize_size(7)), "7 B");
}

TEST(StringNumber, PadDecimalsAndZeros) {
	struct Case {
		const char *text;
		int digits;
		const char *expected;
	};
	const Case decimals[] = {
		{ "1.23456", 2, "1.23" }, // Cut, not rounded.
		{ "7", 2, "7.00" },
		{ "1.5", 0, "1" },
		{ "1.5", -1, "1" },
		{ "7", 0, "7" },
		{ "1.5", 4, "1.5000" },
		{ "1.50", 2, "1.50" },
		{ "-3.", 1, "-3.0" },
	};
	for (const Case &c : decimals) {
		EXPECT_EQ(U8(String(c.text).pad_decimals(c.digits)), c.expected) << c.text;
	}
	const Case zeros[] = {
		{ "-5", 3, "-005" },
		{ "5", 3, "005" },
		{ "+7", 2, "+07" },
		{ "12.5", 4, "0012.5" },
		{ "12345", 3, "12345" },
		{ ".5", 3, ".5" },
		{ "", 3, "" },
	};
	for (const Case &c : zeros) {
		EXPECT_EQ(U8(String(c.text).pad_zeros(c.digits)), c.expected) << c.text;
	}
}

// Parsing.

TEST(StringNumber, ToIntIsLenient) {
	struct Case {
		const char *text;
		int64_t expected;
	};
	const Case cases[] = {
		{ "12abc34", 1234 },
		{ "1.9", 1 },
		{ "-5", -5 },
		{ ".5", 0 },
		{ "", 0 },
		{ "--5", 5 }, // Each leading "-" flips the sign.
		{ "5-3", 53 }, // A "-" after a digit is skipped.
		{ "9223372036854775807", INT64_MAX },
		{ "-9223372036854775808", INT64_MIN },
	};
	for (const Case &c : cases) {
		ReportCapture capture;
		EXPECT_EQ(String(c.text).to_int(), c.expected) << c.text;
		EXPECT_EQ(String::to_int(c.text), c.expected) << c.text;
		EXPECT_TRUE(capture.reports.empty()) << c.text;
	}
	EXPECT_EQ(String::to_int("42.7", 4), 427); // With a length, "." is skipped like any other character.
	EXPECT_EQ(String::to_int("123", 2), 12);
	EXPECT_EQ(String::to_int(L"-17x"), -17);
	EXPECT_EQ(String::to_int(L"3.5"), 3);
	EXPECT_EQ(String::to_int((const char *)nullptr), 0);
}

TEST(StringNumber, ToIntOverflowReportsAndSaturates) {
	struct Case {
		const char *text;
		int64_t expected;
		std::string message;
	};
	const Case cases[] = {
		{ "9223372036854775808", INT64_MAX, too_large("9223372036854775808") },
		{ "x-9223372036854775809", INT64_MIN, too_small("x-9223372036854775809") },
		{ "99999999999999999999.5", INT64_MAX, too_large("99999999999999999999.5") },
	};
	for (const Case &c : cases) {
		for (bool from_string : { true, false }) {
			ReportCapture capture;
			EXPECT_EQ(from_string ? String(c.text).to_int() : String::to_int(c.text), c.expected) << c.text;
			ASSERT_EQ(capture.reports.size(), 1u) << c.text;
			EXPECT_EQ(capture.reports[0].error, TO_INT_OVERFLOW);
			EXPECT_EQ(capture.reports[0].message, c.message);
		}
	}
}

TEST(StringNumber, StrictScanner) {
	struct Case {
		const char32_t *text;
		int len;
		int64_t expected;
	};
	const Case cases[] = {
		{ U"  -42xyz", -1, -42 },
		{ U"abc", -1, 0 },
		{ U"", -1, 0 },
		{ U"123", 0, 0 },
		{ U"123", 2, 12 },
		{ U"+7 8", -1, 7 },
		{ U"x-5", -1, -5 },
		{ U"-x5", -1, 0 }, // The sign starts the number; "x" ends it.
		{ U"9223372036854775807", -1, INT64_MAX },
		{ U"-9223372036854775808", -1, INT64_MIN },
	};
	for (const Case &c : cases) {
		ReportCapture capture;
		EXPECT_EQ(String::to_int(c.text, c.len), c.expected) << U8(String(c.text));
		EXPECT_TRUE(capture.reports.empty());
	}

	{
		ReportCapture capture;
		EXPECT_EQ(String::to_int(U"9223372036854775808"), INT64_MAX);
		EXPECT_EQ(String::to_int(U" -92233720368547758090", 21), INT64_MIN);
		ASSERT_EQ(capture.reports.size(), 2u);
		EXPECT_EQ(capture.reports[0].error, SCANNER_OVERFLOW);
		EXPECT_EQ(capture.reports[0].message, too_large("9223372036854775808"));
		EXPECT_EQ(capture.reports[1].message, too_small(" -9223372036854775809"));
	}
	{
		ReportCapture capture;
		EXPECT_EQ(String::to_int(U"9223372036854775808", -1, true), INT64_MAX);
		EXPECT_EQ(String::to_int(U"-9223372036854775809", -1, true), INT64_MIN);
		EXPECT_TRUE(capture.reports.empty());
	}
}

TEST(StringNumber, HexAndBinary) {
	struct Case {
		const char *text;
		int64_t expected;
	};
	const Case hex[] = {
		{ "0xff", 255 },
		{ "FF", 255 },
		{ "0XaB", 171 },
		{ "-0x10", -16 },
		{ "", 0 },
		{ "0x7fffffffffffffff", INT64_MAX },
		{ "-0x8000000000000000", INT64_MIN },
	};
	for (const Case &c : hex) {
		ReportCapture capture;
		EXPECT_EQ(String(c.text).hex_to_int(), c.expected) << c.text;
		EXPECT_TRUE(capture.reports.empty()) << c.text;
	}
	const Case bin[] = {
		{ "0b101", 5 },
		{ "-0B11", -3 },
		{ "110", 6 },
		{ "0b102", 0 }, // Silently rejected.
		{ "-0b1000000000000000000000000000000000000000000000000000000000000000", INT64_MIN },
	};
	for (const Case &c : bin) {
		ReportCapture capture;
		EXPECT_EQ(String(c.text).bin_to_int(), c.expected) << c.text;
		EXPECT_TRUE(capture.reports.empty()) << c.text;
	}
}

TEST(StringNumber, HexAndBinaryFailures) {
	{
		ReportCapture capture;
		EXPECT_EQ(String("0x1g").hex_to_int(), 0);
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, "Method/function failed. Returning: 0");
		EXPECT_EQ(capture.reports[0].message, "Invalid hexadecimal notation character \"g\" (U+0067) in string \"0x1g\".");
	}
	{
		ReportCapture capture;
		EXPECT_EQ(String("0x8000000000000000").hex_to_int(), INT64_MAX);
		EXPECT_EQ(String("-0x8000000000000001").hex_to_int(), INT64_MIN);
		EXPECT_EQ(String("0b1000000000000000000000000000000000000000000000000000000000000000").bin_to_int(), INT64_MAX);
		ASSERT_EQ(capture.reports.size(), 3u);
		for (const ReportCapture::Report &r : capture.reports) {
			EXPECT_EQ(r.error, SIGNED_OVERFLOW);
		}
		EXPECT_EQ(capture.reports[0].message, too_large("0x8000000000000000"));
		EXPECT_EQ(capture.reports[1].message, too_small("-0x8000000000000001"));
	}
}

TEST(StringNumber, ToFloat) {
	struct Case {
		const char *text;
		double expected;
	};
	const Case cases[] = {
		{ "0.5", 0.5 },
		{ ".5", 0.5 },
		{ "-2.25", -2.25 },
		{ " \t\n+3", 3.0 },
		{ "1e10", 1e10 },
		{ "1E-2", 0.01 },
		{ "1e", 1.0 },
		{ "2e+", 2.0 },
		{ "12.5abc", 12.5 },
		{ "abc", 0.0 },
		{ "", 0.0 },
		{ "1e-400", 0.0 },
		{ "123456789012345678901234", 123456789012345678e6 }, // Digits past the 18th only scale.
	};
	for (const Case &c : cases) {
		EXPECT_DOUBLE_EQ(String(c.text).to_float(), c.expected) << c.text;
		EXPECT_DOUBLE_EQ(String::to_float(c.text), c.expected) << c.text;
	}
}

TEST(StringNumber, ToFloatEndPosition) {
	struct Case {
		const char32_t *text;
		int end;
	};
	const Case cases[] = {
		{ U"12.5xyz", 4 },
		{ U"1e+", 1 },
		{ U"1e+5z", 4 },
		{ U"  -7", 4 },
		{ U"  ", 0 },
		{ U"-", 0 },
	};
	for (const Case &c : cases) {
		const char32_t *end = nullptr;
		String::to_float(c.text, &end);
		EXPECT_EQ(end - c.text, c.end) << U8(String(c.text));
	}
	const wchar_t *text = L"6.5e1!";
	const wchar_t *end = nullptr;
	EXPECT_EQ(String::to_float(text, &end), 65.0);
	EXPECT_EQ(end - text, 5);
}

TEST(StringNumber, ToFloatClampsHugeExponentWithWarning) {
	ReportCapture capture;
	// Up to 511 the scale itself overflows, without a warning.
	EXPECT_EQ(String("1e400").to_float(), INF);
	EXPECT_TRUE(capture.reports.empty());
	EXPECT_EQ(String("1e600").to_float(), INF);
	EXPECT_EQ(String("-1e99999999999999").to_float(), -INF);
	EXPECT_EQ(String("1e-99999999999999").to_float(), 0.0);
	ASSERT_EQ(capture.reports.size(), 3u);
	for (const ReportCapture::Report &r : capture.reports) {
		EXPECT_EQ(r.error, "Exponent too high");
		EXPECT_EQ(r.type, ERR_HANDLER_WARNING);
	}
}

// Found by fuzzing: a zero mantissa times a scale that overflowed to infinity read as NaN.
TEST(StringNumber, ToFloatZeroStaysZeroAtAnyExponent) {
	struct Case {
		const char *text;
		bool negative;
	};
	const Case cases[] = {
		{ "0e88455", false }, // The fuzzer's input.
		{ "0e400", false },
		{ "-0.000e999", true },
		{ "0e-999", false },
		{ ".0E+511", false },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		const double value = String(c.text).to_float();
		EXPECT_EQ(value, 0.0) << c.text;
		EXPECT_EQ(std::signbit(value), c.negative) << c.text;
		EXPECT_TRUE(String(c.text).is_valid_float()) << c.text;
	}
}

TEST(StringNumber, WrittenValuesParseBack) {
	const double values[] = { 0.5, -2.25, 1024.0, 3.0e-5, 1.0e12, 0.1, 123.456 };
	for (double v : values) {
		EXPECT_DOUBLE_EQ(String::num(v).to_float(), v) << v;
		EXPECT_DOUBLE_EQ(String::num_scientific(v).to_float(), v) << v;
		EXPECT_DOUBLE_EQ(rtos(v).to_float(), v) << v;
	}
	const int64_t ints[] = { 0, -1, 42, INT64_MAX, INT64_MIN };
	for (int64_t v : ints) {
		EXPECT_EQ(itos(v).to_int(), v);
		EXPECT_EQ(String::num_int64(v, 16).hex_to_int(), v);
		EXPECT_EQ(String::num_int64(v, 2).bin_to_int(), v);
	}
}

// Checks.

TEST(StringNumber, Checks) {
	struct Case {
		const char *text;
		bool valid_int;
		bool valid_float;
		bool numeric;
	};
	const Case cases[] = {
		{ "0", true, true, true },
		{ "+5", true, true, false },
		{ "-5", true, true, true },
		{ "", false, false, false },
		{ "+", false, false, false },
		{ "-", false, false, true },
		{ ".", false, false, true },
		{ "-.", false, false, true },
		{ "1a", false, false, false },
		{ "1.5", false, true, true },
		{ "-.5", false, true, true },
		{ "1e5", false, true, false },
		{ "1e", false, true, false },
		{ "1.5e-3", false, true, false },
		{ "e5", false, false, false },
		{ "1e5.0", false, false, false },
		{ "1..2", false, false, false },
		{ "1e+-5", false, false, false },
		{ "1e5+", false, false, false },
		{ "1.2.3", false, false, false },
	};
	for (const Case &c : cases) {
		const String s = c.text;
		EXPECT_EQ(s.is_valid_int(), c.valid_int) << c.text;
		EXPECT_EQ(s.is_valid_float(), c.valid_float) << c.text;
		EXPECT_EQ(s.is_numeric(), c.numeric) << c.text;
	}
}

TEST(StringNumber, HexNumberCheck) {
	struct Case {
		const char *text;
		bool with_prefix;
		bool expected;
	};
	const Case cases[] = {
		{ "0x1F", true, true },
		{ "-0xff", true, true },
		{ "+0xa", true, true },
		{ "0X1F", true, false }, // Only a lower-case x is a prefix.
		{ "0x", true, false },
		{ "-0x", true, false },
		{ "1F", true, false },
		{ "1F", false, true },
		{ "-aB", false, true },
		{ "0x1F", false, false },
		{ "g", false, false },
		{ "+", false, false },
		{ "", false, false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).is_valid_hex_number(c.with_prefix), c.expected) << c.text << " " << c.with_prefix;
	}
}

} // namespace
