// Tests for the OS base: safe folder names, the user data folder from the project settings,
// feature-tag order, locale language, the boot screen rectangle, command line and process
// forwarding, memory info, the per-thread node flag and frame pacing.
#include "core/os/os.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/math/rect2.h"
#include "core/string/string_name.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using quarn_test::NeutralOS;

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(OSBase, SafeDirName) {
	struct Case {
		const char *name;
		bool allow_paths;
		const char *safe;
	};
	const Case cases[] = {
		{ "My Game: Part 2?", false, "My Game- Part 2-" },
		{ " . ", false, "dot" },
		{ "..", false, "twodots" },
		{ "...", false, "" }, // no special case, then every trailing dot goes
		{ "a/b\\c", false, "a-b-c" },
		{ "name.", false, "name" },
		{ "<a|b>*\"", false, "-a-b---" },
		{ "  spaced  ", false, "spaced" },
		{ "a\\b//c/../d", true, "a/b/c/-/d" },
		{ "../x", true, "-/x" },
		{ "..", true, "-" },
		{ " sub/dir. ", true, "sub/dir" },
		{ "a///b", true, "a//b" }, // one pass over "//"
		{ "", false, "" },
	};
	NeutralOS os;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(str(os.get_safe_dir_name(c.name, c.allow_paths)), c.safe);
	}
}

// The platform side records the relative folder it is asked to map.
class UserDirOS : public NeutralOS {
public:
	mutable std::string asked;
	using OS::get_user_data_dir;
	String get_user_data_dir(const String &p_user_dir) const override {
		asked = str(p_user_dir);
		return String("/data/") + p_user_dir;
	}
};

// A settings registry of its own for each test, which the OS reads through its singleton.
class ProjectSettingsTest : public FreshObjectDBTest {
protected:
	ProjectSettings *settings = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		settings = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(settings);
		FreshObjectDBTest::TearDown();
	}
};

using UserDataDirTest = ProjectSettingsTest;

TEST_F(UserDataDirTest, FolderNameFromTheProjectSettings) {
	struct Case {
		const char *name;
		bool use_custom;
		const char *custom;
		const char *asked;
	};
	const Case cases[] = {
		{ "My Game", false, "", "quarn/app_userdata/My Game" },
		{ "My Game", false, "ignored", "quarn/app_userdata/My Game" },
		{ "", true, "custom", "quarn/app_userdata/[unnamed project]" },
		{ " .. ", false, "", "quarn/app_userdata/twodots" },
		{ "My Game", true, "../x", "-/x" },
		{ "My Game", true, "", "My Game" },
		{ "Game: 2", true, "  ", "Game- 2" },
		{ "My Game", true, "studio\\game", "studio/game" },
	};
	UserDirOS os;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		settings->set_setting("application/config/name", c.name);
		settings->set_setting("application/config/use_custom_user_dir", c.use_custom);
		settings->set_setting("application/config/custom_user_dir_name", c.custom);
		EXPECT_EQ(str(os.get_user_data_dir()), std::string("/data/") + c.asked);
		EXPECT_EQ(os.asked, c.asked);
	}
}

TEST(OSBase, UserDataDirWithoutSettingsIsTheUnnamedProject) {
	UserDirOS os;
	os.get_user_data_dir();
	EXPECT_EQ(os.asked, "quarn/app_userdata/[unnamed project]");
	// The base maps every relative folder to the current one.
	NeutralOS plain;
	EXPECT_EQ(str(plain.get_user_data_dir()), ".");
}

// Every feature source after the built-in tags answers its own tag and records that it was asked.
class FeatureOS : public NeutralOS {
public:
	String name = "Test";
	std::vector<std::string> asked;
	bool internal_says_yes_to_everything = false;

	String get_name() const override { return name; }
	bool _check_internal_feature_support(const String &p_feature) override {
		asked.push_back("internal:" + str(p_feature));
		return internal_says_yes_to_everything || p_feature == "platform_tag";
	}
};

std::vector<std::string> *server_asked = nullptr;
bool server_feature(const String &p_feature) {
	server_asked->push_back("server:" + str(p_feature));
	return p_feature == "server_tag";
}

using FeatureTest = ProjectSettingsTest;

TEST_F(FeatureTest, TagsAreAnsweredInOrder) {
	struct Case {
		const char *tag;
		bool in_editor;
		bool answer;
		std::vector<std::string> asked;
	};
	const std::vector<std::string> none;
	const Case cases[] = {
		{ "test", false, true, none }, // the identifier: the name in lower case
		{ "Test", false, false, { "internal:Test", "server:Test" } },
		{ "movie", false, false, none },
		{ "debug", false, true, none },
		{ "editor", false, true, none },
		{ "editor_hint", false, false, none },
		{ "editor_hint", true, true, none },
		{ "editor_runtime", false, true, none },
		{ "editor_runtime", true, false, none },
		{ "embedded_in_editor", false, false, none },
		{ "single", false, true, none },
		{ "64", false, true, none },
		{ "universal", false, true, none },
		{ "x86_64", false, true, none },
		{ "x86", false, true, none },
		{ "threads", false, true, none },
		{ "nothreads", false, false, none },
		{ "platform_tag", false, true, { "internal:platform_tag" } },
		{ "server_tag", false, true, { "internal:server_tag", "server:server_tag" } },
		{ "custom_tag", false, true, { "internal:custom_tag", "server:custom_tag" } },
		{ "release", false, false, { "internal:release", "server:release" } },
	};
	settings->set_setting("_custom_features", "custom_tag");
	FeatureOS os;
	std::vector<std::string> server_log;
	server_asked = &server_log;
	os.set_has_server_feature_callback(&server_feature);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.tag);
		os.asked.clear();
		server_log.clear();
		os.set_in_editor(c.in_editor);
		EXPECT_EQ(os.has_feature(c.tag), c.answer);
		std::vector<std::string> asked = os.asked;
		asked.insert(asked.end(), server_log.begin(), server_log.end());
		EXPECT_EQ(asked, c.asked);
	}
	server_asked = nullptr;
}

TEST_F(FeatureTest, FirstMatchDecides) {
	FeatureOS os;
	os.internal_says_yes_to_everything = true;
	settings->set_setting("_custom_features", "nothreads,movie,editor_hint");
	// Built-in answers come before every later source, even when those would say yes.
	EXPECT_FALSE(os.has_feature("nothreads"));
	EXPECT_FALSE(os.has_feature("movie"));
	EXPECT_FALSE(os.has_feature("editor_hint"));
	os.set_writing_movie(true);
	os.set_embedded_in_editor(true);
	EXPECT_TRUE(os.has_feature("movie"));
	EXPECT_TRUE(os.has_feature("embedded_in_editor"));
	// The identifier is tried first of all: a platform named like a tag answers it.
	os.set_writing_movie(false);
	os.name = "Movie";
	EXPECT_TRUE(os.has_feature("movie"));
	EXPECT_TRUE(os.asked.empty());
}

TEST(OSBase, UnknownTagWithoutSettingsIsFalse) {
	NeutralOS os;
	EXPECT_FALSE(os.has_feature("custom_tag"));
}

class LocaleOS : public NeutralOS {
public:
	String locale;
	String get_locale() const override { return locale; }
};

TEST(OSBase, LocaleLanguage) {
	struct Case {
		const char *locale;
		const char *language;
	};
	const Case cases[] = {
		{ "en", "en" },
		{ "en_US", "en" },
		{ "fil_PH", "fil" },
		{ "zh_Hant_TW", "zh" },
		{ "", "" },
	};
	LocaleOS os;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.locale);
		os.locale = c.locale;
		EXPECT_EQ(str(os.get_locale_language()), c.language);
	}
	NeutralOS base;
	EXPECT_EQ(str(base.get_locale_language()), "en");
}

TEST(OSBase, BootScreenRectFitsAndCentres) {
	struct Case {
		Vector2 window;
		Vector2 image;
		Rect2 rect;
	};
	const Case cases[] = {
		{ Vector2(1920, 1080), Vector2(400, 300), Rect2(240, 0, 1440, 1080) },
		{ Vector2(1080, 1920), Vector2(400, 300), Rect2(0, 555, 1080, 810) },
		{ Vector2(1000, 1000), Vector2(200, 100), Rect2(0, 250, 1000, 500) },
		{ Vector2(800, 600), Vector2(100, 400), Rect2(325, 0, 150, 600) },
	};
	NeutralOS os;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.window.x);
		const Rect2 r = os.calculate_boot_screen_rect(c.window, c.image);
		EXPECT_FLOAT_EQ(r.position.x, c.rect.position.x);
		EXPECT_FLOAT_EQ(r.position.y, c.rect.position.y);
		EXPECT_FLOAT_EQ(r.size.x, c.rect.size.x);
		EXPECT_FLOAT_EQ(r.size.y, c.rect.size.y);
	}
}

List<String> list_of(std::initializer_list<const char *> p_items) {
	List<String> list;
	for (const char *item : p_items) {
		list.push_back(String::utf8(item));
	}
	return list;
}

std::vector<std::string> strings(const List<String> &p_list) {
	std::vector<std::string> out;
	for (const String &s : p_list) {
		out.push_back(str(s));
	}
	return out;
}

// Records every process it is asked to start.
class ProcessOS : public NeutralOS {
public:
	struct Started {
		std::string path;
		std::vector<std::string> args;
		ProcessID *child_id;
		bool open_console;
	};
	std::vector<Started> started;

	Error create_process(const String &p_path, const List<String> &p_arguments, ProcessID *r_child_id, bool p_open_console) override {
		started.push_back({ str(p_path), strings(p_arguments), r_child_id, p_open_console });
		if (r_child_id) {
			*r_child_id = 42;
		}
		return OK;
	}
};

TEST(OSBase, CommandLineAndProcessesStartedFromIt) {
	ProcessOS os;
	List<String> args = list_of({ "--path", "proj" });
	List<String> user_args = list_of({ "level=3" });
	os.set_cmdline("/opt/caf\xc3\xa9/quarn", args, user_args);
	args.push_back("later");
	EXPECT_EQ(str(os.get_executable_path()), "/opt/caf\xc3\xa9/quarn");
	EXPECT_EQ(os.get_executable_path().length(), 15);
	EXPECT_EQ(strings(os.get_cmdline_args()), std::vector<std::string>({ "--path", "proj" }));
	EXPECT_EQ(strings(os.get_cmdline_user_args()), std::vector<std::string>({ "level=3" }));
	EXPECT_TRUE(os.get_cmdline_platform_args().is_empty());

	OS::ProcessID child = 0;
	EXPECT_EQ(os.create_instance(list_of({ "--editor" }), &child), OK);
	EXPECT_EQ(child, 42);
	EXPECT_EQ(os.open_with_program("/usr/bin/viewer", list_of({ "a.png" })), OK);
	ASSERT_EQ(os.started.size(), 2u);
	EXPECT_EQ(os.started[0].path, "/opt/caf\xc3\xa9/quarn");
	EXPECT_EQ(os.started[0].args, std::vector<std::string>({ "--editor" }));
	EXPECT_EQ(os.started[0].child_id, &child);
	EXPECT_FALSE(os.started[0].open_console);
	EXPECT_EQ(os.started[1].path, "/usr/bin/viewer");
	EXPECT_EQ(os.started[1].child_id, nullptr);
	EXPECT_FALSE(os.started[1].open_console);
}

TEST(OSBase, RestartRequestKeepsACopyOfItsArguments) {
	NeutralOS os;
	EXPECT_FALSE(os.is_restart_on_exit_set());
	List<String> args = list_of({ "--editor", "--path", "p" });
	os.set_restart_on_exit(true, args);
	args.clear();
	EXPECT_TRUE(os.is_restart_on_exit_set());
	EXPECT_EQ(strings(os.get_restart_on_exit_arguments()), std::vector<std::string>({ "--editor", "--path", "p" }));
	os.set_restart_on_exit(false, List<String>());
	EXPECT_FALSE(os.is_restart_on_exit_set());
	EXPECT_TRUE(os.get_restart_on_exit_arguments().is_empty());
}

TEST(OSBase, MemoryInfoIsUnknownInFixedKeyOrder) {
	NeutralOS os;
	const Dictionary info = os.get_memory_info();
	const LocalVector<Variant> keys = info.get_key_list();
	const char *const expected[] = { "physical", "free", "available", "stack" };
	ASSERT_EQ(keys.size(), 4u);
	for (uint32_t i = 0; i < 4; i++) {
		SCOPED_TRACE(expected[i]);
		EXPECT_EQ(str(String(keys[i])), expected[i]);
		const Variant *value = info.getptr(keys[i]);
		ASSERT_NE(value, nullptr);
		EXPECT_EQ(value->get_type(), Variant::INT);
		EXPECT_EQ(int64_t(*value), -1);
	}
}

TEST(OSBase, RemoteFilesystemIsUnavailableAndKeepsThePath) {
	NeutralOS os;
	String path = "/tmp/mirror";
	EXPECT_EQ(os.setup_remote_filesystem("127.0.0.1", 6010, "secret", path), ERR_UNAVAILABLE);
	EXPECT_EQ(str(path), "/tmp/mirror");
}

TEST(OSBase, NodeSafetyFlagBelongsToEachThread) {
	set_current_thread_safe_for_nodes(true);
	bool seen_in_new_thread = true;
	bool seen_after_set = false;
	std::thread worker([&] {
		seen_in_new_thread = is_current_thread_safe_for_nodes();
		set_current_thread_safe_for_nodes(true);
		seen_after_set = is_current_thread_safe_for_nodes();
		set_current_thread_safe_for_nodes(false);
	});
	worker.join();
	EXPECT_FALSE(seen_in_new_thread);
	EXPECT_TRUE(seen_after_set);
	// The worker clearing its own flag left this thread's alone.
	EXPECT_TRUE(is_current_thread_safe_for_nodes());
	set_current_thread_safe_for_nodes(false);
}

// A clock that only moves when the OS sleeps or the test advances it.
class FakeClockOS : public NeutralOS {
public:
	mutable uint64_t now = 1000000;
	mutable std::vector<uint64_t> sleeps;

	uint64_t get_ticks_usec() const override { return now; }
	void delay_usec(uint32_t p_usec) const override {
		sleeps.push_back(p_usec);
		now += p_usec;
	}

	static uint64_t &target() { return target_ticks; }

	FakeClockOS() { target_ticks = 0; }
	~FakeClockOS() override { target_ticks = 0; }
};

class FramePacingTest : public testing::Test {
protected:
	Engine engine;
	FakeClockOS os;
};

TEST_F(FramePacingTest, NothingToWaitFor) {
	EXPECT_EQ(os.get_frame_delay(true), 0u);
	os.add_frame_delay(true, false);
	EXPECT_TRUE(os.sleeps.empty());
	EXPECT_EQ(FakeClockOS::target(), 0u);
}

TEST_F(FramePacingTest, DelayTable) {
	struct Case {
		uint32_t fixed_msec;
		bool low_processor;
		int sleep_usec;
		int max_fps;
		bool editor;
		bool can_draw;
		uint64_t delay;
	};
	const Case cases[] = {
		{ 5, false, 10000, 0, false, true, 5000 },
		{ 0, true, 10000, 0, false, true, 10000 },
		{ 0, true, 10000, 60, false, true, 16666 },
		{ 0, true, 20000, 60, false, true, 20000 },
		{ 0, false, 10000, 60, false, true, 16666 },
		{ 0, true, 10000, 60, true, true, 10000 }, // the editor ignores the project's cap
		{ 0, false, 10000, 0, false, false, 10000 }, // nothing to draw: sleep as in low-processor mode
		{ 2, false, 10000, 100, false, true, 12000 },
		{ 0, true, -5, 0, false, true, 0 }, // a negative sleep is no sleep
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.delay);
		engine.set_frame_delay(c.fixed_msec);
		os.set_low_processor_usage_mode(c.low_processor);
		os.set_low_processor_usage_mode_sleep_usec(c.sleep_usec);
		engine.set_max_fps(c.max_fps);
		engine.set_editor_hint(c.editor);
		EXPECT_EQ(os.get_frame_delay(c.can_draw), c.delay);
	}
}

TEST_F(FramePacingTest, FixedDelaySleepsFirstThenTheDynamicTarget) {
	engine.set_frame_delay(3);
	engine.set_max_fps(100);
	FakeClockOS::target() = os.now;
	os.add_frame_delay(true, false);
	// 3 ms fixed; the 10 ms target was then 7 ms away.
	EXPECT_EQ(os.sleeps, std::vector<uint64_t>({ 3000, 7000 }));
	EXPECT_EQ(FakeClockOS::target(), 1010000u);
}

TEST_F(FramePacingTest, SteadyFramesSleepTheRestOfTheirBudget) {
	engine.set_max_fps(100);
	FakeClockOS::target() = os.now;
	for (int frame = 0; frame < 3; frame++) {
		os.now += 4000; // the frame's own work
		os.add_frame_delay(true, false);
	}
	EXPECT_EQ(os.sleeps, std::vector<uint64_t>({ 6000, 6000, 6000 }));
	EXPECT_EQ(os.now, 1030000u);
}

TEST_F(FramePacingTest, LongFrameDoesNotCauseABurst) {
	engine.set_max_fps(100);
	FakeClockOS::target() = os.now;
	// A frame three delays longer than planned.
	os.now += 40000;
	os.add_frame_delay(true, false);
	EXPECT_TRUE(os.sleeps.empty());
	// The target is now at most one delay behind the present, not three.
	EXPECT_EQ(FakeClockOS::target(), os.now - 10000);
	// Only one short frame catches up; the next already sleeps again.
	os.now += 2000;
	os.add_frame_delay(true, false);
	EXPECT_TRUE(os.sleeps.empty());
	os.now += 2000;
	os.add_frame_delay(true, false);
	EXPECT_EQ(os.sleeps, std::vector<uint64_t>({ 6000 }));
}

TEST_F(FramePacingTest, FirstDelayReanchorsAnUnsetTarget) {
	engine.set_max_fps(100);
	// The target starts at 0, long in the past: no sleep, then one delay behind the present.
	os.add_frame_delay(true, false);
	EXPECT_TRUE(os.sleeps.empty());
	EXPECT_EQ(FakeClockOS::target(), os.now - 10000);
}

TEST(FramePacingWithoutEngine, OnlyTheLowProcessorSleepApplies) {
	ASSERT_EQ(Engine::get_singleton(), nullptr);
	FakeClockOS os;
	os.set_low_processor_usage_mode(true);
	EXPECT_EQ(os.get_frame_delay(true), 10000u);
	os.add_frame_delay(true, false);
	EXPECT_EQ(os.sleeps.size(), 0u); // target was far in the past
}

} // namespace
