// Tests for the process entry's command-line pre-scan: the OS object chosen, the kept arguments
// and the debugger wait.
#include "platform/macos/os_macos_prescan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OSMacOSPrescan, ChoosesObjectKeepsArgumentsAndWait) {
	struct Case {
		std::vector<const char *> args; // After the executable path.
		OSMacOSPrescan::Kind kind;
		std::vector<std::string> kept; // After the executable path.
		int wait_ms;
	};
	const Case cases[] = {
		{ { "--headless" }, OSMacOSPrescan::KIND_HEADLESS, { "--headless" }, 0 },
		{ { "--display-driver", "headless" }, OSMacOSPrescan::KIND_HEADLESS, { "--display-driver", "headless" }, 0 },
		{ { "--display-driver" }, OSMacOSPrescan::KIND_NSAPP, { "--display-driver" }, 0 },
		{ { "--display-driver", "vulkan" }, OSMacOSPrescan::KIND_NSAPP, { "--display-driver", "vulkan" }, 0 },
		{ { "--embedded", "--headless" }, OSMacOSPrescan::KIND_EMBEDDED, { "--embedded", "--headless" }, 0 },
		{ { "-NSDocumentRevisionsDebugMode", "YES" }, OSMacOSPrescan::KIND_NSAPP, { "YES" }, 0 },
		{ { "--os-debug" }, OSMacOSPrescan::KIND_NSAPP, {}, 5000 },
		{ { "--os-debug", "0" }, OSMacOSPrescan::KIND_NSAPP, {}, 0 },
		{ { "--os-debug", "250", "--version" }, OSMacOSPrescan::KIND_HEADLESS, { "--version" }, 250 },
		{ { "--os-debug", "--editor" }, OSMacOSPrescan::KIND_NSAPP, {}, 5000 },
		{ { "--os-debug", "abc" }, OSMacOSPrescan::KIND_NSAPP, {}, 0 },
		{ { "/?" }, OSMacOSPrescan::KIND_HEADLESS, { "/?" }, 0 },
		{ { "--test" }, OSMacOSPrescan::KIND_HEADLESS, { "--test" }, 0 },
		{ { "--HEADLESS" }, OSMacOSPrescan::KIND_NSAPP, { "--HEADLESS" }, 0 },
	};
	for (const Case &c : cases) {
		std::vector<char *> argv = { const_cast<char *>("/bin/quarn") };
		std::string trace;
		for (const char *a : c.args) {
			argv.push_back(const_cast<char *>(a));
			trace += std::string(a) + " ";
		}
		SCOPED_TRACE(trace);
		OSMacOSPrescan scan = OSMacOSPrescan::scan((int)argv.size(), argv.data());
		EXPECT_EQ(scan.kind, c.kind);
		EXPECT_EQ(scan.wait_ms, c.wait_ms);
		ASSERT_GE(scan.kept.size(), 1u);
		EXPECT_STREQ(scan.kept[0], "/bin/quarn");
		ASSERT_EQ(scan.arg_count(), (int)c.kept.size());
		for (int i = 0; i < scan.arg_count(); i++) {
			EXPECT_EQ(scan.arg_values()[i], c.kept[i]);
		}
	}
}

TEST(OSMacOSPrescan, OnlyTheExecutablePathGivesNoArguments) {
	char *argv[] = { const_cast<char *>("/bin/quarn") };
	OSMacOSPrescan scan = OSMacOSPrescan::scan(1, argv);
	EXPECT_EQ(scan.kind, OSMacOSPrescan::KIND_NSAPP);
	EXPECT_EQ(scan.arg_count(), 0);
	EXPECT_EQ(scan.arg_values(), nullptr);
}

} // namespace
