// Tests for the file manager stand-in: composition, hidden names, volumes, case sensitivity.
#include "platform/macos/standin/file_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileManagerStandIn, ComposesToNormalisationFormC) {
	struct Case {
		const char *in;
		const char *out;
	};
	const Case cases[] = {
		{ "e\xcc\x81t\xc3\xa9", "\xc3\xa9t\xc3\xa9" }, // e + combining acute, then é: both composed.
		{ "A\xcc\x8a", "\xc3\x85" }, // A + combining ring above.
		{ "plain", "plain" },
		{ "", "" },
		{ "bad\xff", "bad\xff" }, // Not UTF-8: returned unchanged.
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.in);
		EXPECT_EQ(standin::precomposed_canonical(c.in), c.out);
	}
}

TEST(FileManagerStandIn, DotNamesAreHiddenAndMissingItemsUnknown) {
	bool hidden = true;
	ASSERT_TRUE(standin::url_is_hidden("/tmp", hidden));
	EXPECT_FALSE(hidden);
	EXPECT_FALSE(standin::url_is_hidden("/tmp/quarn_no_such_item_here", hidden));
	ASSERT_TRUE(standin::url_is_hidden("/etc/..", hidden));
	EXPECT_FALSE(hidden);
}

TEST(FileManagerStandIn, VolumesAndCaseSensitivity) {
	const std::vector<std::string> volumes = standin::mounted_volume_paths();
	ASSERT_FALSE(volumes.empty());
	bool has_root = false;
	for (const std::string &v : volumes) {
		has_root = has_root || v == "/";
		EXPECT_NE(v, "/proc");
	}
	EXPECT_TRUE(has_root);

	bool sensitive = false;
	ASSERT_TRUE(standin::url_volume_supports_case_sensitive_names("/", sensitive));
	EXPECT_FALSE(standin::url_volume_supports_case_sensitive_names("/quarn/no/such/path", sensitive));
}

} // namespace

namespace {

TEST(FileManagerStandIn, FileSystemTypeOfTheHoldingVolume) {
	std::string type;
	ASSERT_TRUE(standin::statfs_type_name("/proc/self", type));
	EXPECT_EQ(type, "proc");
	ASSERT_TRUE(standin::statfs_type_name("/", type));
	EXPECT_FALSE(type.empty());
	EXPECT_FALSE(standin::statfs_type_name("/quarn/no/such/path", type));
}

} // namespace
