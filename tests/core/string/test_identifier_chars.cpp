#include "core/string/identifier_chars.h"

#include <gtest/gtest.h>

namespace {

TEST(IdentifierChars, TableEdges) {
	struct Case {
		char32_t c;
		bool start;
		bool cont;
	};
	const Case cases[] = {
		{ '0', false, true },
		{ '9', false, true },
		{ '@', false, false },
		{ 'A', true, true },
		{ 'Z', true, true },
		{ '_', true, true },
		{ '`', false, false },
		{ 'z', true, true },
		{ 0x00AA, true, true },
		{ 0x00B7, false, true }, // Middle dot continues only.
		{ 0x00D7, false, false }, // Multiplication sign sits between two letter ranges.
		{ 0x200C, false, true },
		{ 0x200D, false, true },
		{ 0x0000, false, false },
		{ 0x31350, true, true }, // First of the last start range.
		{ 0x323AF, true, true }, // Its last.
		{ 0x323B0, false, false },
		{ 0xE0100, false, true }, // Variation selectors: first of the last continue range.
		{ 0xE01EF, false, true },
		{ 0xE01F0, false, false },
		{ 0x10FFFF, false, false },
		{ 0xFFFFFFFF, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << "U+" << std::hex << (uint32_t)c.c);
		EXPECT_EQ(is_unicode_identifier_start(c.c), c.start);
		EXPECT_EQ(is_unicode_identifier_continue(c.c), c.cont);
	}
}

} // namespace
