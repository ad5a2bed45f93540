// Tests for Engine: physics rate and step limit under the user time scale, refused and clamped
// values, the frozen time scale, frame-server synchronisation counting, print switches and the
// singleton registry.
#include "core/config/engine.h"

#include "core/core_globals.h"
#include "core/object/class_db.h"
#include "core/object/object.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fresh Engine with the OS ready, so reports and printed lines are captured.
class EngineTest : public quarn_test::ReadyOSTest {
protected:
	NameTableScope names;
	ReportCapture capture;
	Engine engine;
};

TEST_F(EngineTest, UserTimeScaleDerivesTickRateAndStepLimit) {
	struct Case {
		double user_scale;
		int ticks;
		int steps;
	};
	const Case cases[] = {
		{ 1.0, 60, 8 },
		{ 0.5, 30, 8 }, // a slowed game never loses steps
		{ 2.0, 120, 16 },
		{ 0.001, 1, 8 }, // never below one tick per second
		{ 0.0, 1, 8 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.user_scale);
		engine.set_user_time_scale(c.user_scale);
		EXPECT_EQ(engine.get_physics_ticks_per_second(), 60);
		EXPECT_EQ(engine.get_max_physics_steps_per_frame(), 8);
		EXPECT_EQ(engine.get_user_physics_ticks_per_second(), c.ticks);
		EXPECT_EQ(engine.get_user_max_physics_steps_per_frame(), c.steps);
		EXPECT_DOUBLE_EQ(engine.get_effective_time_scale(), c.user_scale);
	}
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(EngineTest, EveryRateSetterRederivesTheUserValues) {
	engine.set_user_time_scale(2.0);
	engine.set_physics_ticks_per_second(30);
	EXPECT_EQ(engine.get_user_physics_ticks_per_second(), 60);
	engine.set_max_physics_steps_per_frame(3);
	EXPECT_EQ(engine.get_user_max_physics_steps_per_frame(), 6);
	engine.set_time_scale(0.25);
	EXPECT_DOUBLE_EQ(engine.get_time_scale(), 0.25);
	EXPECT_DOUBLE_EQ(engine.get_effective_time_scale(), 0.5);
	// The project time scale does not touch the physics rate, only the user scale does.
	EXPECT_EQ(engine.get_user_physics_ticks_per_second(), 60);
}

TEST_F(EngineTest, NonPositiveRateOrStepLimitIsRefused) {
	struct Case {
		bool ticks; // else the step limit
		int value;
		const char *error;
		const char *message;
	};
	const Case cases[] = {
		{ true, 0, "Condition \"p_ips <= 0\" is true.", "Engine iterations per second must be greater than 0." },
		{ true, -30, "Condition \"p_ips <= 0\" is true.", "Engine iterations per second must be greater than 0." },
		{ false, 0, "Condition \"p_max_physics_steps <= 0\" is true.", "Maximum number of physics steps per frame must be greater than 0." },
		{ false, -1, "Condition \"p_max_physics_steps <= 0\" is true.", "Maximum number of physics steps per frame must be greater than 0." },
	};
	engine.set_user_time_scale(2.0);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.value);
		capture.reports.clear();
		if (c.ticks) {
			engine.set_physics_ticks_per_second(c.value);
		} else {
			engine.set_max_physics_steps_per_frame(c.value);
		}
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].error, c.error);
		EXPECT_EQ(capture.reports[0].message, c.message);
		EXPECT_EQ(engine.get_physics_ticks_per_second(), 60);
		EXPECT_EQ(engine.get_max_physics_steps_per_frame(), 8);
		EXPECT_EQ(engine.get_user_physics_ticks_per_second(), 120);
		EXPECT_EQ(engine.get_user_max_physics_steps_per_frame(), 16);
	}
}

TEST_F(EngineTest, ClampingSetters) {
	engine.set_max_fps(-5);
	EXPECT_EQ(engine.get_max_fps(), 0);
	engine.set_max_fps(144);
	EXPECT_EQ(engine.get_max_fps(), 144);
	engine.set_audio_output_latency(0);
	EXPECT_EQ(engine.get_audio_output_latency(), 1);
	engine.set_audio_output_latency(-20);
	EXPECT_EQ(engine.get_audio_output_latency(), 1);
	engine.set_audio_output_latency(15);
	EXPECT_EQ(engine.get_audio_output_latency(), 15);
	engine.set_physics_jitter_fix(-1);
	EXPECT_DOUBLE_EQ(engine.get_physics_jitter_fix(), 0.0);
	engine.set_physics_jitter_fix(0.25);
	EXPECT_DOUBLE_EQ(engine.get_physics_jitter_fix(), 0.25);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(EngineTest, FrozenTimeScaleReadsZero) {
	engine.set_time_scale(0.5);
	engine.set_user_time_scale(4.0);
	engine.set_freeze_time_scale(true);
	EXPECT_EQ(engine.get_time_scale(), 0.0);
	EXPECT_EQ(engine.get_effective_time_scale(), 0.0);
	EXPECT_DOUBLE_EQ(engine.get_unfrozen_time_scale(), 2.0);
	// Scales set while frozen take effect on thaw.
	engine.set_time_scale(0.75);
	EXPECT_EQ(engine.get_time_scale(), 0.0);
	engine.set_freeze_time_scale(false);
	EXPECT_DOUBLE_EQ(engine.get_time_scale(), 0.75);
	EXPECT_DOUBLE_EQ(engine.get_effective_time_scale(), 3.0);
}

TEST_F(EngineTest, SynchronisedFramesWarnFromTheSeventhInARow) {
	for (int frame = 1; frame <= 9; frame++) {
		SCOPED_TRACE(frame);
		EXPECT_EQ(engine.notify_frame_server_synced(), frame >= 7);
		// Several synchronisations in one frame count once.
		EXPECT_EQ(engine.notify_frame_server_synced(), frame >= 7);
		engine.increment_frames_drawn();
	}
	// One drawn frame without a synchronisation starts the count again.
	engine.increment_frames_drawn();
	EXPECT_FALSE(engine.notify_frame_server_synced());
	EXPECT_EQ(engine.get_frames_drawn(), 10u);
}

TEST_F(EngineTest, PrintSwitchesAreTheProcessWideOnes) {
	engine.set_print_to_stdout(false);
	EXPECT_FALSE(CoreGlobals::print_line_enabled);
	EXPECT_FALSE(engine.is_printing_to_stdout());
	engine.set_print_error_messages(false);
	EXPECT_FALSE(CoreGlobals::print_error_enabled);
	EXPECT_FALSE(engine.is_printing_error_messages());
	CoreGlobals::print_line_enabled = true;
	EXPECT_TRUE(engine.is_printing_to_stdout());
}

TEST_F(EngineTest, PrintHeaderPrintsOneLine) {
	engine.print_header("Quarn v1 - test");
	EXPECT_EQ(os->text(), "Quarn v1 - test\n");
	os->pieces.clear();
	engine.set_print_to_stdout(false);
	engine.print_header("hidden");
	EXPECT_EQ(os->text(), "");
}

TEST(EngineLifetime, SingletonFollowsTheNewestEngine) {
	ASSERT_EQ(Engine::get_singleton(), nullptr);
	Engine *first = memnew(Engine);
	EXPECT_EQ(Engine::get_singleton(), first);
	Engine *second = memnew(Engine);
	EXPECT_EQ(Engine::get_singleton(), second);
	// An older engine going away leaves the newer one in place.
	memdelete(first);
	EXPECT_EQ(Engine::get_singleton(), second);
	memdelete(second);
	EXPECT_EQ(Engine::get_singleton(), nullptr);
}

// The registry holds objects it does not own; the test owns them.
class EngineSingletonTest : public EngineTest {
protected:
	Object *a = nullptr;
	Object *b = nullptr;
	Object *tool = nullptr;

	void SetUp() override {
		EngineTest::SetUp();
		a = memnew(Object);
		b = memnew(Object);
		tool = memnew(Object);
	}
	void TearDown() override {
		memdelete(a);
		memdelete(b);
		memdelete(tool);
		if (names.owns_table()) {
			// The objects registered their classes, whose records keep names: they go before
			// the name table does, as at engine shutdown.
			ClassDB::cleanup();
		}
		EngineTest::TearDown();
	}

	void add_editor_only(const char *p_name, Object *p_object) {
		Engine::Singleton s(p_name, p_object, "EditorTool");
		s.editor_only = true;
		engine.add_singleton(s);
	}

	std::vector<std::string> listed() const {
		List<Engine::Singleton> list;
		engine.get_singletons(&list);
		std::vector<std::string> names;
		for (const Engine::Singleton &s : list) {
			names.push_back(String(s.name).utf8().get_data());
		}
		return names;
	}
};

TEST_F(EngineSingletonTest, DuplicateNameIsRefusedOnceAndTheFirstKept) {
	engine.add_singleton(Engine::Singleton("Alpha", a));
	engine.add_singleton(Engine::Singleton("Alpha", b));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "add_singleton");
	EXPECT_EQ(capture.reports[0].error, "Condition \"singleton_ptrs.has(p_singleton.name)\" is true.");
	EXPECT_EQ(capture.reports[0].message, "Can't register singleton 'Alpha' because it already exists.");
	EXPECT_EQ(engine.get_singleton_object("Alpha"), a);
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha" }));
}

TEST_F(EngineSingletonTest, EditorOnlySingletonIsHiddenOutsideTheEditor) {
	engine.add_singleton(Engine::Singleton("Alpha", a));
	add_editor_only("Tool", tool);

	EXPECT_TRUE(engine.has_singleton("Tool"));
	EXPECT_TRUE(engine.is_singleton_editor_only("Tool"));
	EXPECT_EQ(engine.get_singleton_object("Tool"), nullptr);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Method/function failed. Returning: nullptr");
	EXPECT_EQ(capture.reports[0].message, "Can't retrieve singleton 'Tool' outside of editor.");
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha" }));

	capture.reports.clear();
	engine.set_editor_hint(true);
	EXPECT_EQ(engine.get_singleton_object("Tool"), tool);
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha", "Tool" }));
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(EngineSingletonTest, UnknownNamesReportAndChangeNothing) {
	engine.add_singleton(Engine::Singleton("Alpha", a));
	const char *const unknown = "Condition \"!singleton_ptrs.has(p_name)\" is true.";
	const char *const unknown_false = "Condition \"!singleton_ptrs.has(p_name)\" is true. Returning: false";

	EXPECT_EQ(engine.get_singleton_object("Missing"), nullptr);
	EXPECT_FALSE(engine.is_singleton_editor_only("Missing"));
	EXPECT_FALSE(engine.is_singleton_user_created("Missing"));
	engine.remove_singleton("Missing");
	ASSERT_EQ(capture.reports.size(), 4u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"!E\" is true. Returning: nullptr");
	EXPECT_EQ(capture.reports[0].message, "Failed to retrieve non-existent singleton 'Missing'.");
	EXPECT_EQ(capture.reports[1].error, unknown_false);
	EXPECT_EQ(capture.reports[2].error, unknown_false);
	EXPECT_EQ(capture.reports[3].error, unknown);
	EXPECT_EQ(capture.reports[3].function, "remove_singleton");
	EXPECT_FALSE(engine.has_singleton("Missing"));
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha" }));
}

TEST_F(EngineSingletonTest, RegistrationOrderFlagsAndRemoval) {
	engine.add_singleton(Engine::Singleton("Alpha", a, "AlphaServer"));
	Engine::Singleton scripted("Beta", b);
	scripted.user_created = true;
	engine.add_singleton(scripted);
	add_editor_only("Tool", tool);
	engine.set_editor_hint(true);
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha", "Beta", "Tool" }));

	EXPECT_TRUE(engine.is_singleton_user_created("Beta"));
	EXPECT_FALSE(engine.is_singleton_user_created("Alpha"));
	EXPECT_FALSE(engine.is_singleton_editor_only("Alpha"));

	List<Engine::Singleton> records;
	engine.get_singletons(&records);
	EXPECT_EQ(records.front()->get().class_name, StringName("AlphaServer"));

	// Removal drops the name from both the list and the map; the name may then be reused.
	engine.remove_singleton("Beta");
	EXPECT_FALSE(engine.has_singleton("Beta"));
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha", "Tool" }));
	engine.add_singleton(Engine::Singleton("Beta", a));
	EXPECT_EQ(engine.get_singleton_object("Beta"), a);
	EXPECT_FALSE(engine.is_singleton_user_created("Beta"));
	EXPECT_EQ(listed(), std::vector<std::string>({ "Alpha", "Tool", "Beta" }));
	// The registry never owned the objects: they are still alive for TearDown to free.
	EXPECT_TRUE(capture.reports.empty());
}

} // namespace
