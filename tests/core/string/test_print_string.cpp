#include "core/string/print_string.h"

#include "core/error/error_macros.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn_test::LoggedPiece;
using quarn_test::PrintGlobalsTest;
using quarn_test::ReadyOSTest;

struct PrintCall {
	std::string handler;
	std::string text;
	bool error = false;
	bool rich = false;

	bool operator==(const PrintCall &p_other) const {
		return handler == p_other.handler && text == p_other.text && error == p_other.error && rich == p_other.rich;
	}
};

// Registers itself for its lifetime and appends every line to a log shared by several handlers.
class RecordingPrintHandler {
	PrintHandlerList record;

	static void _handle(void *p_self, const String &p_string, bool p_error, bool p_rich) {
		RecordingPrintHandler *self = (RecordingPrintHandler *)p_self;
		self->calls->push_back({ self->name, p_string.utf8().get_data(), p_error, p_rich });
	}

public:
	std::vector<PrintCall> *calls;
	std::string name;

	RecordingPrintHandler(std::vector<PrintCall> *p_calls, const std::string &p_name) :
			calls(p_calls), name(p_name) {
		record.printfunc = &_handle;
		record.userdata = this;
		add_print_handler(&record);
	}
	~RecordingPrintHandler() { remove_print_handler(&record); }

	PrintHandlerList *get_record() { return &record; }
};

using PrintBeforeReadyTest = PrintGlobalsTest;

TEST_F(PrintBeforeReadyTest, EverythingGoesToStandardOutput) {
	CoreGlobals::print_ready = false;
	std::vector<PrintCall> calls;
	RecordingPrintHandler handler(&calls, "h");

	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	print_line("plain");
	print_error("an error");
	print_raw("raw");
	print_line_rich("[b]x[/b]");
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();

	EXPECT_EQ(out, "plain\nan error\nraw\n\x1b[1mx\x1b[22m\x1b[0m\n");
	EXPECT_EQ(err, "");
	EXPECT_TRUE(calls.empty());
}

TEST_F(PrintBeforeReadyTest, EnableSwitchesSilenceTheirLinesButNotRaw) {
	CoreGlobals::print_ready = false;
	CoreGlobals::print_line_enabled = false;
	CoreGlobals::print_error_enabled = false;
	testing::internal::CaptureStdout();
	print_line("a");
	print_line_rich("b");
	print_error("c");
	print_raw("d");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "d\n");
}

using PrintTest = ReadyOSTest;

TEST_F(PrintTest, LinesReachLoggerAndEveryHandlerNewestFirst) {
	std::vector<PrintCall> calls;
	RecordingPrintHandler older(&calls, "older");
	RecordingPrintHandler newer(&calls, "newer");

	print_line(String(U"caf\u00e9"));
	print_error("bad");
	print_line_rich("[b]bold[/b]");
	print_raw("raw");

	const std::vector<PrintCall> expected_calls = {
		{ "newer", "caf\xc3\xa9", false, false },
		{ "older", "caf\xc3\xa9", false, false },
		{ "newer", "bad", true, false },
		{ "older", "bad", true, false },
		// Handlers get the tagged text; only the loggers see escapes.
		{ "newer", "[b]bold[/b]", false, true },
		{ "older", "[b]bold[/b]", false, true },
	};
	EXPECT_EQ(calls, expected_calls);
	const std::vector<LoggedPiece> expected_pieces = {
		{ "caf\xc3\xa9\n", false },
		{ "bad\n", true },
		{ "\x1b[1mbold\x1b[22m\x1b[0m\n", false },
		{ "raw", false }, // No line break once the OS is ready.
	};
	EXPECT_EQ(os->pieces, expected_pieces);
}

TEST_F(PrintTest, EnableSwitchesStopLoggerAndHandlers) {
	std::vector<PrintCall> calls;
	RecordingPrintHandler handler(&calls, "h");
	CoreGlobals::print_line_enabled = false;
	print_line("a");
	print_line_rich("b");
	print_error("c");
	CoreGlobals::print_line_enabled = true;
	CoreGlobals::print_error_enabled = false;
	print_error("d");
	print_line("e");

	const std::vector<PrintCall> expected_calls = { { "h", "c", true, false }, { "h", "e", false, false } };
	EXPECT_EQ(calls, expected_calls);
	const std::vector<LoggedPiece> expected_pieces = { { "c\n", true }, { "e\n", false } };
	EXPECT_EQ(os->pieces, expected_pieces);
}

TEST_F(PrintTest, OutputSwitchesOfTheOSStopOnlyTheLogger) {
	std::vector<PrintCall> calls;
	RecordingPrintHandler handler(&calls, "h");
	os->set_stdout_enabled(false);
	os->set_stderr_enabled(false);
	print_line("a");
	print_error("b");
	EXPECT_TRUE(os->pieces.empty());
	EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PrintTest, LineFromInsideAHandlerIsDivertedNotReentered) {
	static int entries = 0;
	entries = 0;
	PrintHandlerList reentrant;
	reentrant.printfunc = [](void *, const String &, bool p_error, bool) {
		entries++;
		if (p_error) {
			print_error("nested error");
		} else {
			print_line("nested line");
		}
	};
	add_print_handler(&reentrant);

	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	print_line("outer");
	print_error("outer error");
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	remove_print_handler(&reentrant);

	EXPECT_EQ(entries, 2);
	EXPECT_EQ(out, "While attempting to print an error, another error was printed:\nnested line\n");
	EXPECT_EQ(err, "While attempting to print an error, another error was printed:\nnested error\n");
	const std::vector<LoggedPiece> expected = { { "outer\n", false }, { "outer error\n", true } };
	EXPECT_EQ(os->pieces, expected);
}

// A logger that prints while logging: the nested line must not loop back into it.
class EchoingLogger : public Logger {
public:
	int *entries;
	explicit EchoingLogger(int *p_entries) :
			entries(p_entries) {}
	void logv(const char *, va_list, bool) override {
		(*entries)++;
		print_raw("echo");
	}
};

TEST_F(PrintTest, RawLineFromInsideALoggerGoesToStandardError) {
	int entries = 0;
	os->add_logger(memnew(EchoingLogger(&entries)));
	testing::internal::CaptureStderr();
	print_raw("first");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "While attempting to print an error, another error was printed:\necho\n");
	EXPECT_EQ(entries, 1);
}

TEST_F(PrintTest, SameRecordAddedTwiceReceivesEachLineOnce) {
	std::vector<PrintCall> calls;
	RecordingPrintHandler first(&calls, "first");
	RecordingPrintHandler second(&calls, "second");
	// Linking the record in again must not make it point at itself (the next line would never end).
	add_print_handler(first.get_record());
	add_print_handler(first.get_record());

	print_line("x");
	const std::vector<PrintCall> expected = { { "first", "x", false, false }, { "second", "x", false, false } };
	EXPECT_EQ(calls, expected);
}

TEST_F(PrintTest, RemovingAnUnknownRecordIsReported) {
	ReportCapture capture;
	PrintHandlerList stranger;
	remove_print_handler(&stranger);

	ASSERT_EQ(capture.reports.size(), 1u);
	const ReportCapture::Report &seen = capture.reports[0];
	EXPECT_EQ(seen.function, "remove_print_handler");
	EXPECT_TRUE(seen.file.ends_with("core/string/print_string.cpp")) << seen.file;
	EXPECT_EQ(seen.error, "Parameter \"l\" is null.");
}

TEST_F(PrintTest, VerboseLinesOnlyInVerboseMode) {
	print_verbose("hidden");
	EXPECT_FALSE(is_print_verbose_enabled());
	os->set_stdout_verbose(true);
	EXPECT_TRUE(is_print_verbose_enabled());
	print_verbose("shown");
	const std::vector<LoggedPiece> expected = { { "shown\n", false } };
	EXPECT_EQ(os->pieces, expected);
}

TEST(PrintVerbose, DisabledWithoutAnOS) {
	ASSERT_EQ(OS::get_singleton(), nullptr);
	EXPECT_FALSE(is_print_verbose_enabled());
}

// --- Rich text to terminal escapes ---

bool parse_test_colour(const String &p_value, float r_rgb[3]) {
	// Only the forms these tests use: "#rrggbb".
	const CharString text = p_value.utf8();
	unsigned r, g, b;
	if (text.length() != 7 || sscanf(text.get_data(), "#%2x%2x%2x", &r, &g, &b) != 3) {
		return false;
	}
	r_rgb[0] = r / 255.0f;
	r_rgb[1] = g / 255.0f;
	r_rgb[2] = b / 255.0f;
	return true;
}

class RichTextTest : public ReadyOSTest {
protected:
	void SetUp() override {
		ReadyOSTest::SetUp();
		set_print_rich_color_parser(&parse_test_colour);
	}
	void TearDown() override {
		set_print_rich_color_parser(nullptr);
		ReadyOSTest::TearDown();
	}

	std::string convert(const char32_t *p_input) {
		os->pieces.clear();
		print_line_rich(String(p_input));
		return os->pieces.empty() ? std::string("<nothing>") : os->pieces[0].text;
	}
};

#define E "\x1b"

TEST_F(RichTextTest, TagsBecomeTerminalEscapes) {
	struct Case {
		const char32_t *input;
		const char *expected; // Before the reset sequence and the line break.
	};
	const Case cases[] = {
		{ U"", "" },
		{ U"no tags", "no tags" },
		{ U"[b]bold[/b] plain", E "[1mbold" E "[22m plain" },
		{ U"[i]a[/i][u]b[/u][s]c[/s][code]d[/code]", E "[3ma" E "[23m" E "[4mb" E "[24m" E "[9mc" E "[29m" E "[2md" E "[22m" },
		{ U"[indent]x[/indent]", "    x" },
		{ U"[center]x[/center][right]y[/right]", "\n\t\t\tx\n\t\t\t\t\t\ty" },
		{ U"[foo]x", "[foo]x" },
		{ U"[B]x", "[B]x" },
		{ U"[b", "[b" },
		{ U"a]b", "a]b" },
		{ U"[]", "[]" },
		{ U"[url=x]link[/url]", "[url=x]link" },
		{ U"[url]link[/url]", "link" },
		{ U"[x[b]y", "[x" E "[1my" },
		{ U"\u00e9[b]\u4e2d", "\xc3\xa9" E "[1m\xe4\xb8\xad" },
		{ U"[color=red]r[/color]", E "[91mr" E "[39m" },
		{ U"[bgcolor=black]k[/bgcolor]", E "[40mk" E "[49m" },
		{ U"[fgcolor=pink]p[/fgcolor]", E "[38;5;218;48;5;218mp" E "[39;49m" },
		{ U"[color=lime][color=gray][color=orange]", E "[92m" E "[90m" E "[38;5;208m" },
		{ U"[bgcolor=purple][fgcolor=white]", E "[48;5;98m" E "[97;107m" },
		{ U"[color=#ff0000]", E "[38;2;255;0;0m" },
		{ U"[bgcolor=#00ff80]", E "[48;2;0;255;128m" },
		{ U"[fgcolor=#0000ff]", E "[38;2;0;0;255;48;2;0;0;255m" },
		{ U"[color=nonsense]", E "[38;2;0;0;0m" },
		{ U"[color=Red]", E "[38;2;0;0;0m" },
		{ U"[color=]", E "[38;2;0;0;0m" },
		{ U"[b=1]x", "[b=1]x" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(convert(c.input), std::string(c.expected) + E "[0m\n") << String(c.input).utf8().get_data();
	}
}

TEST_F(RichTextTest, UnparsedColoursAreBlackWithoutAParser) {
	set_print_rich_color_parser(nullptr);
	EXPECT_EQ(convert(U"[color=#ff0000]"), E "[38;2;0;0;0m" E "[0m\n");
}

#undef E

} // namespace
