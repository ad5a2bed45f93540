// Tests for String::sprintf over an Array of values.
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

#include "tests/core/string/name_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

namespace {

using VariantFormatTest = NameTableTest;

TEST_F(VariantFormatTest, EachElementIsOneValue) {
	struct Case {
		const char *format;
		Array values;
		const char *expected;
		bool error;
	};
	const Case cases[] = {
		{ "%s-%d", Array{ "a", 3 }, "a-3", false },
		{ "%s", Array{ Array{ 1, 2 } }, "[1, 2]", false },
		{ "%.1f %s", Array{ 2.25, Vector2i(1, 2) }, "2.2 (1, 2)", false },
		{ "plain", Array(), "plain", false },
		{ "%d %d", Array{ 1 }, "not enough arguments for format string", true },
		{ "%d", Array{ 1, 2 }, "not all arguments converted during string formatting", true },
		{ "%d", Array{ "x" }, "a number is required", true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.format);
		bool error = !c.error;
		EXPECT_EQ(U8(String(c.format).sprintf(c.values, &error)), c.expected);
		EXPECT_EQ(error, c.error);
	}
}

} // namespace
