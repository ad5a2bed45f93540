// Tests for script backtraces: capture from a language, the indexed getters and the text form.
#include "core/object/script_backtrace.h"

#include "core/object/class_db.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/script_language_test_support.h"

#include <gtest/gtest.h>

namespace {

using quarn_test::TestLanguage;

const char *const FILE_NAME = "core/object/script_backtrace.cpp";

// Backtraces are objects: they need the object table and class names.
using ScriptBacktraceTest = quarn_test::ScriptServerTest;

// A language named L in f (a:10) called from g, which has no file.
TestLanguage *two_frames(TestLanguage &p_language) {
	p_language.stack.push_back({ "a", "f", 10 });
	p_language.stack.push_back({ "", "g", 20 });
	return &p_language;
}

TEST_F(ScriptBacktraceTest, FormatTable) {
	TestLanguage language("L", "l", "LScript");
	const Ref<ScriptBacktrace> bt = memnew(ScriptBacktrace(two_frames(language), false));
	struct Case {
		int indent_all;
		int indent_frames;
		const char *expected;
	} cases[] = {
		{ 2, 4, "  L backtrace (most recent call first):\n      [0] f (a:10)\n      [1] g" },
		{ 0, 0, "L backtrace (most recent call first):\n[0] f (a:10)\n[1] g" },
		{ 3, 4, "   L backtrace (most recent call first):\n       [0] f (a:10)\n       [1] g" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(bt->format(c.indent_all, c.indent_frames), String(c.expected));
	}
	// The defaults indent frames by four, the header by none; the text form is the same.
	EXPECT_EQ(bt->format(), String("L backtrace (most recent call first):\n    [0] f (a:10)\n    [1] g"));
	EXPECT_EQ(bt->to_string(), bt->format());
}

TEST_F(ScriptBacktraceTest, AnEmptyStackFormatsToNothing) {
	TestLanguage language("Idle", "i", "IScript");
	const Ref<ScriptBacktrace> bt = memnew(ScriptBacktrace(&language, true));
	EXPECT_TRUE(bt->is_empty());
	EXPECT_EQ(bt->get_frame_count(), 0);
	EXPECT_EQ(bt->format(), String());
	EXPECT_EQ(bt->get_language_name(), "Idle");

	// Created through the class database it is empty too, with no language name.
	ClassDB::register_class<ScriptBacktrace>();
	Object *created = ClassDB::instantiate("ScriptBacktrace");
	ASSERT_NE(created, nullptr);
	const Ref<ScriptBacktrace> from_db = dynamic_cast<ScriptBacktrace *>(created);
	EXPECT_TRUE(from_db->is_empty());
	EXPECT_EQ(from_db->get_language_name(), String());
}

TEST_F(ScriptBacktraceTest, VariablesOnlyWhenAskedInTheLanguagesOrder) {
	TestLanguage language("V", "v", "VScript");
	two_frames(language);
	language.global_names = { "g1", "g2" };
	language.global_values = { 1, 2 };
	language.local_names = { "x", "y" };
	language.local_values = { "vx", "vy" };
	// Fewer values than names: the rest read nil.
	language.member_names = { "m", "n" };
	language.member_values = { 7 };

	const Ref<ScriptBacktrace> without = memnew(ScriptBacktrace(&language, false));
	EXPECT_EQ(without->get_global_variable_count(), 0);
	EXPECT_EQ(without->get_local_variable_count(0), 0);
	EXPECT_EQ(without->get_member_variable_count(1), 0);
	EXPECT_TRUE(language.local_levels.is_empty());

	const Ref<ScriptBacktrace> with = memnew(ScriptBacktrace(&language, true));
	EXPECT_EQ(language.local_levels, Vector<int>({ 0, 1 }));
	EXPECT_EQ(language.member_levels, Vector<int>({ 0, 1 }));
	ASSERT_EQ(with->get_global_variable_count(), 2);
	EXPECT_EQ(with->get_global_variable_name(1), "g2");
	EXPECT_EQ(with->get_global_variable_value(1), Variant(2));
	EXPECT_EQ(with->get_local_variable_name(1, 0), "x");
	EXPECT_EQ(with->get_local_variable_value(1, 1), Variant("vy"));
	EXPECT_EQ(with->get_member_variable_count(0), 2);
	EXPECT_EQ(with->get_member_variable_value(0, 0), Variant(7));
	EXPECT_EQ(with->get_member_variable_value(0, 1), Variant());
	EXPECT_EQ(with->get_frame_function(1), "g");
	EXPECT_EQ(with->get_frame_file(0), "a");
	EXPECT_EQ(with->get_frame_line(1), 20);
}

TEST_F(ScriptBacktraceTest, IndexChecksReportAndFallBack) {
	TestLanguage language("C", "c", "CScript");
	two_frames(language);
	language.local_names = { "x" };
	language.local_values = { 1 };
	const Ref<ScriptBacktrace> bt = memnew(ScriptBacktrace(&language, true));
	ReportCapture capture;

	EXPECT_EQ(bt->get_frame_line(2), -1);
	capture.expect_one("get_frame_line", FILE_NAME, "Index p_index = 2 is out of bounds ((int)stack_frames.size() = 2).", "");
	EXPECT_EQ(bt->get_frame_function(-1), String());
	capture.expect_one("get_frame_function", FILE_NAME, "Index p_index = -1 is out of bounds ((int)stack_frames.size() = 2).", "");
	// A value fallback is an empty string, not nil.
	EXPECT_EQ(bt->get_global_variable_value(-1), Variant(String()));
	capture.expect_one("get_global_variable_value", FILE_NAME, "Index p_variable_index = -1 is out of bounds ((int)global_variables.size() = 0).", "");
	EXPECT_EQ(bt->get_local_variable_name(0, 1), String());
	capture.expect_one("get_local_variable_name", FILE_NAME, "Index p_variable_index = 1 is out of bounds ((int)local_variables.size() = 1).", "");
	EXPECT_EQ(bt->get_local_variable_value(0, 3), Variant(String()));
	capture.expect_one("get_local_variable_value", FILE_NAME, "Index p_variable_index = 3 is out of bounds ((int)variables.size() = 1).", "");
	EXPECT_EQ(bt->get_member_variable_count(5), 0);
	capture.expect_one("get_member_variable_count", FILE_NAME, "Index p_frame_index = 5 is out of bounds ((int)stack_frames.size() = 2).", "");
	EXPECT_EQ(bt->get_member_variable_name(-2, 0), String());
	capture.expect_one("get_member_variable_name", FILE_NAME, "Index p_frame_index = -2 is out of bounds ((int)stack_frames.size() = 2).", "");
}

} // namespace
