// Tests for the start-up entry points: the test refusal and the version text.
#include "main/main.h"

#include "core/version.h"

#include "tests/core/error/report_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Main, TestEntrypointRefusesTestRuns) {
	struct Case {
		std::vector<const char *> args;
		bool refused;
	};
	const Case cases[] = {
		{ { "quarn", "--test" }, true },
		{ { "quarn", "--editor", "--test", "x" }, true },
		{ { "quarn", "--", "--test" }, false },
		{ { "quarn", "++", "--test" }, false },
		{ { "quarn", "--testing" }, false },
		{ { "quarn" }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.args.back());
		std::vector<char *> argv;
		for (const char *a : c.args) {
			argv.push_back(const_cast<char *>(a));
		}
		ReportCapture capture;
		bool need_run = !c.refused; // Starts opposite to the answer, so both ways are written.
		const int code = Main::test_entrypoint((int)argv.size(), argv.data(), need_run);
		EXPECT_EQ(need_run, c.refused);
		EXPECT_EQ(code, c.refused ? 1 : 0);
		if (c.refused) {
			ASSERT_EQ(capture.reports.size(), 1u);
			const ReportCapture::Report &r = capture.reports[0];
			EXPECT_EQ(r.function, "test_entrypoint");
			EXPECT_EQ(r.file, "main/main.cpp");
			EXPECT_EQ(r.error.rfind("`--test` was specified on the command line, but this Quarn binary was compiled without support for unit tests. Aborting.\n", 0), 0u);
			// The second line names the build option.
			EXPECT_NE(r.error.find("QUARN_TESTS"), std::string::npos);
		} else {
			capture.expect_none();
		}
	}
}

TEST(Main, VersionStringEndsWithTheShortHash) {
	const std::string version = make_version_string().utf8().get_data();
	const std::string hash = QUARN_VERSION_HASH;
	if (hash.empty()) {
		EXPECT_EQ(version, "4.6.3.stable.official");
	} else {
		EXPECT_EQ(version, "4.6.3.stable.official." + hash.substr(0, 9));
	}
}

} // namespace
