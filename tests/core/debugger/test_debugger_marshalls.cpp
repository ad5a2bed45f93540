// Tests for the debugger records: their array layouts and the checks on arrays from another process.
#include "core/debugger/debugger_marshalls.h"

#include "core/io/marshalls.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/input/input_test_support.h"
#include "tests/core/object/object_db_test_access.h"

#include <string>

namespace {

using DM = DebuggerMarshalls;

class DebuggerMarshallsTest : public FreshObjectDBTest {};

Array array_of(std::initializer_list<Variant> p_values) {
	Array arr;
	for (const Variant &v : p_values) {
		arr.push_back(v);
	}
	return arr;
}

ScriptLanguage::StackInfo frame(const char *p_file, const char *p_func, int p_line) {
	ScriptLanguage::StackInfo info;
	info.file = p_file;
	info.func = p_func;
	info.line = p_line;
	return info;
}

TEST_F(DebuggerMarshallsTest, StackDumpRoundTrip) {
	DM::ScriptStackDump dump;
	dump.stack_frames.push_back(frame("res://a.qn", "_ready", 3));
	dump.stack_frames.push_back(frame("res://b.qn", "go", 40));
	const Array arr = dump.serialize();
	EXPECT_EQ(arr, array_of({ 6, "res://a.qn", 3, "_ready", "res://b.qn", 40, "go" }));

	DM::ScriptStackDump back;
	ASSERT_TRUE(back.deserialize(arr));
	ASSERT_EQ(back.stack_frames.size(), 2);
	EXPECT_EQ(back.stack_frames.front()->get().func, "_ready");
	EXPECT_EQ(back.stack_frames.back()->get().line, 40);

	// An empty stack is the one-element array [0], and back.
	DM::ScriptStackDump empty;
	EXPECT_EQ(empty.serialize(), array_of({ 0 }));
	EXPECT_TRUE(empty.deserialize(array_of({ 0 })));
	EXPECT_TRUE(empty.stack_frames.is_empty());
}

TEST_F(DebuggerMarshallsTest, OutputErrorRoundTrip) {
	DM::OutputError err;
	err.hour = 1;
	err.minute = 2;
	err.second = 3;
	err.millisecond = 4;
	err.source_file = "res://a.qn";
	err.source_function = "f";
	err.source_line = 12;
	err.error = "short";
	err.error_description = "long";
	err.is_warning = true;
	err.call_stack.push_back(frame("res://a.qn", "f", 12));
	const Array arr = err.serialize();
	// Frame triples here are (file, function, line).
	EXPECT_EQ(arr, array_of({ 1, 2, 3, 4, "res://a.qn", "f", 12, "short", "long", true, 3, "res://a.qn", "f", 12 }));

	DM::OutputError back;
	ASSERT_TRUE(back.deserialize(arr));
	EXPECT_EQ(back.serialize(), arr);

	// Exactly 11 elements announcing no frames: no call stack, even where one was before.
	Array bare = arr.slice(0, 11, 1, false);
	bare[10] = 0;
	ASSERT_TRUE(back.deserialize(bare));
	EXPECT_TRUE(back.call_stack.is_empty());
	EXPECT_TRUE(back.is_warning);
}

TEST_F(DebuggerMarshallsTest, StackVariableValues) {
	DM::ScriptStackVariable var;
	var.name = "hp";
	var.scope = 1;
	var.value = 42;
	EXPECT_EQ(var.serialize(), array_of({ "hp", 1, Variant::INT, 42 }));

	DM::ScriptStackVariable back;
	ASSERT_TRUE(back.deserialize(var.serialize()));
	EXPECT_EQ(back.name, "hp");
	EXPECT_EQ(back.scope, 1);
	EXPECT_EQ(back.value_type, Variant::INT);
	EXPECT_EQ(back.value, Variant(42));

	// The size limit: a value of exactly max_size encoded bytes is sent, one byte more is not.
	var.value = String("abcdefgh");
	int len = 0;
	ASSERT_EQ(encode_variant(var.value, nullptr, len), OK);
	EXPECT_EQ(var.serialize(len), array_of({ "hp", 1, Variant::STRING, "abcdefgh" }));
	EXPECT_EQ(var.serialize(len - 1), array_of({ "hp", 1, Variant::STRING, Variant() }));

	// A freed object travels as nil with its type still saying object.
	Object *obj = memnew(Object);
	var.value = obj;
	memdelete(obj);
	EXPECT_EQ(var.serialize(), array_of({ "hp", 1, Variant::OBJECT, Variant() }));
}

struct MalformedCase {
	const char *label;
	// 0 stack dump, 1 variable, 2 output error.
	int record;
	Array arr;
	std::string message;
};

TEST_F(DebuggerMarshallsTest, MalformedArraysAreReportedAndRejected) {
	const std::string dump = "Malformed ScriptStackDump message from script debugger, message too ";
	const std::string var = "Malformed ScriptStackVariable message from script debugger, message too ";
	const std::string err = "Malformed OutputError message from script debugger, message too ";
	Array eleven = array_of({ 0, 0, 0, 0, "", "", 0, "", "", false, 0 });
	Array error_announcing_3 = eleven.duplicate(false);
	error_announcing_3[10] = 3;
	Array error_announcing_huge = eleven.duplicate(false);
	error_announcing_huge[10] = (int64_t)0xFFFFFFFF;
	Array error_with_extra = eleven.duplicate(false);
	error_with_extra.push_back("x");
	const MalformedCase cases[] = {
		{ "empty stack dump", 0, Array(), dump + "short. Expected size: 1, actual size: 0" },
		{ "stack announcing 3 with 2 after it", 0, array_of({ 3, "f", 1 }), dump + "short. Expected size: 4, actual size: 3" },
		{ "stack announcing 4 with 4 after it", 0, array_of({ 4, "f", 1, "g", "h" }), dump + "long. Expected size: 4, actual size: 5" },
		{ "stack with more than announced", 0, array_of({ 0, "f" }), dump + "long. Expected size: 1, actual size: 2" },
		// 0xFFFFFFFF + 1 must not wrap to 0 and let the reader walk off the end.
		{ "stack announcing 2^32 - 1", 0, array_of({ (int64_t)0xFFFFFFFF, "f", 1, "g" }), dump + "short. Expected size: 4294967296, actual size: 4" },
		{ "stack announcing -3", 0, array_of({ -3, "f", 1, "g" }), dump + "short. Expected size: 4294967294, actual size: 4" },
		{ "variable of 3", 1, array_of({ "a", 0, 2 }), var + "short. Expected size: 4, actual size: 3" },
		{ "variable of 5", 1, array_of({ "a", 0, 2, 1, 1 }), var + "long. Expected size: 4, actual size: 5" },
		{ "error of 10", 2, eleven.slice(0, 10, 1, false), err + "short. Expected size: 11, actual size: 10" },
		{ "error announcing a frame it lacks", 2, error_announcing_3, err + "short. Expected size: 14, actual size: 11" },
		{ "error announcing 2^32 - 1 frames", 2, error_announcing_huge, err + "short. Expected size: 4294967306, actual size: 11" },
		{ "error with an element too many", 2, error_with_extra, err + "long. Expected size: 11, actual size: 12" },
	};
	for (const MalformedCase &c : cases) {
		SCOPED_TRACE(c.label);
		ReportCapture reports;
		bool ok = true;
		switch (c.record) {
			case 0: {
				DM::ScriptStackDump d;
				ok = d.deserialize(c.arr);
			} break;
			case 1: {
				DM::ScriptStackVariable v;
				ok = v.deserialize(c.arr);
			} break;
			default: {
				DM::OutputError e;
				ok = e.deserialize(c.arr);
			} break;
		}
		EXPECT_FALSE(ok);
		ASSERT_EQ(reports.reports.size(), 1u);
		EXPECT_EQ(reports.reports[0].message, c.message);
	}
}

TEST_F(DebuggerMarshallsTest, StackDumpWithATrailingPartialFrameKeepsTheFramesRead) {
	DM::ScriptStackDump dump;
	ReportCapture reports;
	EXPECT_FALSE(dump.deserialize(array_of({ 4, "f", 1, "g", "h" })));
	EXPECT_EQ(dump.stack_frames.size(), 1);
}

using KeyShortcutTest = InputTest;

TEST_F(KeyShortcutTest, KeyEventsTravelAsPairs) {
	const Key ctrl_s = KeyModifierMask::CTRL | Key::S;
	const Key shift_f1 = KeyModifierMask::SHIFT | Key::F1;
	Ref<Shortcut> shortcut;
	shortcut.instantiate();
	Array events;
	events.push_back(InputEventKey::create_reference(ctrl_s, true));
	events.push_back(InputEventKey::create_reference(shift_f1, false));
	shortcut->set_events(events);

	const Array pairs = DM::serialize_key_shortcut(shortcut);
	EXPECT_EQ(pairs, array_of({ true, (int64_t)ctrl_s, false, (int64_t)shift_f1 }));

	const Ref<Shortcut> back = DM::deserialize_key_shortcut(pairs);
	ASSERT_TRUE(back.is_valid());
	const Array back_events = back->get_events();
	ASSERT_EQ(back_events.size(), 2);
	const Ref<InputEventKey> first = back_events[0];
	const Ref<InputEventKey> second = back_events[1];
	EXPECT_EQ(first->get_physical_keycode_with_modifiers(), ctrl_s);
	EXPECT_EQ(first->get_keycode(), Key::NONE);
	EXPECT_EQ(second->get_keycode_with_modifiers(), shift_f1);
	EXPECT_EQ(second->get_physical_keycode(), Key::NONE);
}

TEST_F(KeyShortcutTest, OtherEventsAndBadPairsAreSkipped) {
	ReportCapture capture;
	Ref<Shortcut> mouse_only;
	mouse_only.instantiate();
	Ref<InputEventMouseButton> click;
	click.instantiate();
	Array events;
	events.push_back(click);
	mouse_only->set_events(events);
	EXPECT_EQ(DM::serialize_key_shortcut(mouse_only), Array());
	capture.expect_one("serialize_key_shortcut", "core/debugger/debugger_marshalls.cpp", "Condition \"kev.is_null()\" is true. Continuing.", "");
	EXPECT_EQ(DM::serialize_key_shortcut(Ref<Shortcut>()), Array());
	capture.expect_one("serialize_key_shortcut", "core/debugger/debugger_marshalls.cpp", "Condition \"p_shortcut.is_null()\" is true. Returning: Array()", "");

	// An empty array builds nothing, silently; an odd one is refused whole.
	EXPECT_TRUE(DM::deserialize_key_shortcut(Array()).is_null());
	capture.expect_none();
	EXPECT_TRUE(DM::deserialize_key_shortcut(array_of({ true, 65, false })).is_null());
	capture.expect_one("deserialize_key_shortcut", "core/debugger/debugger_marshalls.cpp", "Condition \"p_keys.size() % 2 != 0\" is true. Returning: Ref<Shortcut>()", "");

	// Pairs of the wrong types are skipped one by one.
	const Ref<Shortcut> some = DM::deserialize_key_shortcut(array_of({ 1, 65, false, "65", false, 66 }));
	ASSERT_TRUE(some.is_valid());
	ASSERT_EQ(some->get_events().size(), 1);
	const Ref<InputEventKey> only = some->get_events()[0];
	EXPECT_EQ(only->get_keycode(), Key::B);
	EXPECT_EQ(capture.take().size(), 2u);
	EXPECT_TRUE(DM::deserialize_key_shortcut(array_of({ 1, 65 })).is_null());
	EXPECT_EQ(capture.take().size(), 1u);
}

} // namespace
