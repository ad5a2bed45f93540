// Tests of the audio server's buses: the fresh master bus, counting, adding, removing, moving
// and renaming buses, their settings, effect chains and the two signals.
#include "servers/audio/audio_effect.h"

#include "core/object/callable_method_pointer.h"
#include "tests/servers/audio/audio_test_support.h"

namespace {

// An effect whose instances pass the sound through; each instantiation is a new object.
class PassEffectInstance : public AudioEffectInstance {
	QNCLASS(PassEffectInstance, AudioEffectInstance);

public:
	void process(const AudioFrame *p_src, AudioFrame *p_dst, int p_count) override {
		for (int i = 0; i < p_count; i++) {
			p_dst[i] = p_src[i];
		}
	}
};

class PassEffect : public AudioEffect {
	QNCLASS(PassEffect, AudioEffect);

public:
	int instantiated = 0;
	Ref<AudioEffectInstance> instantiate() override {
		instantiated++;
		Ref<PassEffectInstance> instance;
		instance.instantiate();
		return instance;
	}
};

// Records the server's bus signals.
class SignalRecorder : public Object {
	QNCLASS(SignalRecorder, Object);

public:
	std::vector<std::string> events;

	void layout_changed() { events.push_back("bus_layout_changed"); }
	void renamed(int p_index, const StringName &p_old, const String &p_new) {
		events.push_back("bus_renamed " + std::to_string(p_index) + " " + str(p_old) + " -> " + str(p_new));
	}
};

} // namespace

class AudioBusTest : public AudioServerTest {
protected:
	SignalRecorder *recorder = nullptr;

	void SetUp() override {
		AudioServerTest::SetUp();
		recorder = memnew(SignalRecorder);
		server->connect("bus_layout_changed", callable_mp(recorder, &SignalRecorder::layout_changed));
		server->connect("bus_renamed", callable_mp(recorder, &SignalRecorder::renamed));
	}
	void TearDown() override {
		memdelete(recorder);
		AudioServerTest::TearDown();
	}
};

TEST_F(AudioBusTest, FreshServerHasOneSilentMasterBus) {
	ASSERT_EQ(server->get_bus_count(), 1);
	EXPECT_EQ(str(server->get_bus_name(0)), "Master");
	EXPECT_EQ(server->get_bus_send(0), StringName());
	EXPECT_EQ(server->get_bus_volume_db(0), 0.0f);
	EXPECT_EQ(server->get_bus_effect_count(0), 0);
	ASSERT_EQ(server->get_bus_channels(0), 1);
	EXPECT_EQ(server->get_bus_peak_volume_left_db(0, 0), -200.0f);
	EXPECT_EQ(server->get_bus_peak_volume_right_db(0, 0), -200.0f);
	EXPECT_FALSE(server->is_bus_channel_active(0, 0));
	EXPECT_FALSE(server->is_bus_solo(0));
	EXPECT_FALSE(server->is_bus_mute(0));
	EXPECT_FALSE(server->is_bus_bypassing_effects(0));
	EXPECT_FALSE(server->is_edited());
	EXPECT_EQ(server->get_bus_index("Master"), 0);
}

TEST_F(AudioBusTest, InitReadsTheChannelDisableSettings) {
	struct Case {
		int mix_rate;
		double disable_time;
		uint32_t frames;
	};
	const Case cases[] = {
		{ 44100, 2.0, 88200 },
		{ 48000, 0.5, 24000 },
		{ 22050, 0.0, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.mix_rate);
		server->finish();
		memdelete(server);
		dummy()->set_mix_rate(c.mix_rate);
		settings->set_setting("audio/buses/channel_disable_time", c.disable_time);
		AudioDriverManager::initialize(dummy_index());
		server = memnew(AudioServer);
		server->init();
		EXPECT_EQ(AudioServerTestAccess::channel_disable_frames(server), c.frames);
		EXPECT_EQ(AudioServerTestAccess::channel_disable_threshold_db(server), -60.0f);
	}
}

TEST_F(AudioBusTest, SetBusCountNamesNewBusesAfterTheOnesBefore) {
	server->set_bus_count(3);
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "New Bus", "New Bus 2" }));
	EXPECT_EQ(server->get_bus_send(0), StringName());
	EXPECT_EQ(server->get_bus_send(1), StringName("Master"));
	EXPECT_EQ(server->get_bus_send(2), StringName("Master"));
	EXPECT_EQ(server->get_bus_index("New Bus 2"), 2);
	EXPECT_TRUE(server->is_edited());
	EXPECT_EQ(recorder->events, std::vector<std::string>{ "bus_layout_changed" });

	server->set_bus_count(2);
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "New Bus" }));
	EXPECT_EQ(server->get_bus_index("New Bus 2"), -1);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioBusTest, SetBusCountLimits) {
	struct Case {
		int count;
		int result;
		const char *report;
	};
	const Case cases[] = {
		{ 0, 1, "Condition \"p_count < 1\" is true." },
		{ -3, 1, "Condition \"p_count < 1\" is true." },
		{ 256, 1, "Index p_count = 256 is out of bounds (256 = 256)." },
		{ 255, 255, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.count);
		server->set_bus_count(1);
		capture.take();
		server->set_bus_count(c.count);
		EXPECT_EQ(server->get_bus_count(), c.result);
		if (c.report) {
			ASSERT_EQ(capture.reports.size(), 1u);
			EXPECT_NE(capture.reports[0].text().find(c.count == 256 ? "p_count" : c.report), std::string::npos) << capture.reports[0].text();
		} else {
			EXPECT_TRUE(capture.reports.empty());
		}
	}
}

TEST_F(AudioBusTest, AddBusPositions) {
	struct Case {
		int initial;
		int position;
		int new_index;
	};
	const Case cases[] = {
		{ 2, -1, 2 },
		{ 2, 0, 1 },
		{ 1, 0, 1 },
		{ 3, 7, 3 },
		{ 3, 2, 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.initial) + " buses, add at " + std::to_string(c.position));
		server->set_bus_count(1);
		server->set_bus_count(c.initial);
		for (int i = 1; i < c.initial; i++) {
			server->set_bus_name(i, "Bus" + itos(i));
		}
		server->add_bus(c.position);
		ASSERT_EQ(server->get_bus_count(), c.initial + 1);
		EXPECT_EQ(str(server->get_bus_name(c.new_index)), "New Bus");
		// Appended and inserted buses send to the master through an empty send.
		EXPECT_EQ(server->get_bus_send(c.new_index), StringName());
		EXPECT_EQ(str(server->get_bus_name(0)), "Master");
	}
	server->add_bus();
	EXPECT_EQ(str(server->get_bus_name(server->get_bus_count() - 1)), "New Bus 2");
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioBusTest, AddBusBelowMinusOneAddsNothing) {
	recorder->events.clear();
	server->add_bus(-2);
	EXPECT_EQ(server->get_bus_count(), 1);
	EXPECT_EQ(server->get_bus_index("New Bus"), -1);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_NE(capture.reports[0].text().find("p_pos"), std::string::npos);
	EXPECT_TRUE(recorder->events.empty());
	// The name stays free for the next bus.
	server->add_bus();
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "New Bus" }));
}

TEST_F(AudioBusTest, RemoveBusKeepsTheMasterAndOtherSends) {
	server->set_bus_count(4);
	server->set_bus_send(3, "New Bus");
	recorder->events.clear();

	server->remove_bus(0);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"p_index == 0\" is true." });
	server->remove_bus(1);
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "New Bus 2", "New Bus 3" }));
	// A send naming the removed bus is left alone.
	EXPECT_EQ(server->get_bus_send(2), StringName("New Bus"));
	EXPECT_EQ(recorder->events, std::vector<std::string>{ "bus_layout_changed" });
}

TEST_F(AudioBusTest, MoveBus) {
	struct Case {
		int bus;
		int to;
		std::vector<std::string> order;
		bool changed;
	};
	const Case cases[] = {
		{ 1, 3, { "Master", "B", "A", "C" }, true },
		{ 3, 1, { "Master", "C", "A", "B" }, true },
		{ 1, 4, { "Master", "B", "C", "A" }, true },
		{ 1, -1, { "Master", "B", "C", "A" }, true },
		{ 2, 2, { "Master", "A", "B", "C" }, false },
		{ 0, 2, { "Master", "A", "B", "C" }, false },
		{ 1, 0, { "Master", "A", "B", "C" }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.bus) + " to " + std::to_string(c.to));
		server->set_bus_count(1);
		server->set_bus_count(4);
		server->set_bus_name(1, "A");
		server->set_bus_name(2, "B");
		server->set_bus_name(3, "C");
		server->set_edited(false);
		recorder->events.clear();
		capture.take();

		server->move_bus(c.bus, c.to);
		EXPECT_EQ(bus_names(), c.order);
		EXPECT_EQ(recorder->events.size(), c.changed ? 1u : 0u);
		const bool refused = c.bus == 0 || c.to == 0;
		EXPECT_EQ(capture.reports.size(), refused ? 1u : 0u);
		// A move to the same place changes nothing but still counts as an edit.
		EXPECT_EQ(server->is_edited(), !refused);
	}
}

TEST_F(AudioBusTest, RenamingFindsAFreeName) {
	server->set_bus_count(3);
	server->set_bus_name(1, "Drums");
	server->set_bus_name(2, "Drums");
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "Drums", "Drums 2" }));

	// The renamed bus's own name counts as taken.
	server->set_bus_name(1, "Foo 2");
	server->set_bus_name(2, "Foo");
	server->set_bus_name(1, "Foo");
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "Foo 3", "Foo" }));
	EXPECT_EQ(server->get_bus_index("Foo 3"), 1);
	EXPECT_EQ(server->get_bus_index("Foo 2"), -1);

	EXPECT_EQ(recorder->events, (std::vector<std::string>{
										"bus_layout_changed",
										"bus_renamed 1 New Bus -> Drums",
										"bus_renamed 2 New Bus 2 -> Drums 2",
										"bus_renamed 1 Drums -> Foo 2",
										"bus_renamed 2 Drums 2 -> Foo",
										"bus_renamed 1 Foo 2 -> Foo 3",
								}));
}

TEST_F(AudioBusTest, RenamingQuietCases) {
	server->set_bus_count(2);
	server->set_edited(false);
	recorder->events.clear();

	server->set_bus_name(0, "Main");
	EXPECT_EQ(str(server->get_bus_name(0)), "Master");
	EXPECT_FALSE(server->is_edited());
	server->set_bus_name(1, "New Bus");
	EXPECT_EQ(str(server->get_bus_name(1)), "New Bus");
	EXPECT_TRUE(recorder->events.empty());
	EXPECT_TRUE(capture.reports.empty());

	// A send naming the old name keeps it.
	server->add_bus();
	server->set_bus_send(2, "New Bus");
	server->set_bus_name(1, "Renamed");
	EXPECT_EQ(server->get_bus_send(2), StringName("New Bus"));
}

TEST_F(AudioBusTest, VolumesInDecibelsAndLinear) {
	server->set_bus_volume_db(0, -6.0f);
	EXPECT_NEAR(server->get_bus_volume_linear(0), 0.501f, 0.001f);
	server->set_bus_volume_linear(0, 1.0f);
	EXPECT_EQ(server->get_bus_volume_db(0), 0.0f);
	server->set_bus_volume_linear(0, 0.0f);
	EXPECT_TRUE(std::isinf(server->get_bus_volume_db(0)));
	EXPECT_TRUE(capture.reports.empty());

	EXPECT_EQ(server->get_bus_volume_linear(5), 1.0f);
	server->set_bus_volume_linear(5, 0.5f);
	ASSERT_EQ(capture.reports.size(), 2u);
	EXPECT_EQ(capture.reports[0].function, "get_bus_volume_db");
	EXPECT_EQ(capture.reports[1].function, "set_bus_volume_db");
}

TEST_F(AudioBusTest, BadBusIndicesReportAndChangeNothing) {
	server->set_bus_solo(3, true);
	server->set_bus_mute(-1, true);
	server->set_bus_bypass_effects(1, true);
	server->set_bus_send(1, "Master");
	EXPECT_EQ(capture.reports.size(), 4u);
	for (const ReportCapture::Report &report : capture.take()) {
		EXPECT_NE(report.text().find("p_bus"), std::string::npos) << report.text();
	}
	EXPECT_FALSE(server->is_edited());
	EXPECT_EQ(server->get_bus_name(2), String());
	EXPECT_EQ(server->get_bus_peak_volume_left_db(0, 4), 0.0f);
	EXPECT_FALSE(server->is_bus_channel_active(2, 0));
}

TEST_F(AudioBusTest, EffectSlotsAndTheirInstances) {
	server->set_bus_count(2);
	Ref<PassEffect> first;
	first.instantiate();
	Ref<PassEffect> second;
	second.instantiate();

	server->add_bus_effect(1, first, 99);
	const Ref<AudioEffectInstance> first_instance = server->get_bus_effect_instance(1, 0);
	ASSERT_TRUE(first_instance.is_valid());

	server->add_bus_effect(1, second, 0);
	ASSERT_EQ(server->get_bus_effect_count(1), 2);
	EXPECT_EQ(server->get_bus_effect(1, 0), Ref<AudioEffect>(second));
	EXPECT_EQ(server->get_bus_effect(1, 1), Ref<AudioEffect>(first));
	EXPECT_TRUE(server->is_bus_effect_enabled(1, 0));
	// Every change of the chain rebuilds all instances of the bus.
	EXPECT_NE(server->get_bus_effect_instance(1, 1), first_instance);
	EXPECT_EQ(first->instantiated, 2);

	const Ref<AudioEffectInstance> before_toggle = server->get_bus_effect_instance(1, 0);
	server->set_bus_effect_enabled(1, 0, false);
	EXPECT_FALSE(server->is_bus_effect_enabled(1, 0));
	EXPECT_EQ(server->get_bus_effect_instance(1, 0), before_toggle);

	server->swap_bus_effects(1, 0, 1);
	EXPECT_EQ(server->get_bus_effect(1, 0), Ref<AudioEffect>(first));
	EXPECT_TRUE(server->is_bus_effect_enabled(1, 0));
	EXPECT_FALSE(server->is_bus_effect_enabled(1, 1));

	server->remove_bus_effect(1, 0);
	EXPECT_EQ(server->get_bus_effect_count(1), 1);
	EXPECT_EQ(server->get_bus_effect(1, 0), Ref<AudioEffect>(second));
	EXPECT_TRUE(capture.reports.empty());

	server->add_bus_effect(1, Ref<AudioEffect>());
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"p_effect.is_null()\" is true." });
	EXPECT_TRUE(server->get_bus_effect_instance(1, 3).is_null());
	EXPECT_TRUE(server->get_bus_effect_instance(1, 0, 1).is_null());
}

TEST_F(AudioBusTest, TheSameEffectTwiceGetsTwoInstances) {
	Ref<PassEffect> effect;
	effect.instantiate();
	server->add_bus_effect(0, effect);
	server->add_bus_effect(0, effect);
	ASSERT_EQ(server->get_bus_effect_count(0), 2);
	EXPECT_NE(server->get_bus_effect_instance(0, 0), server->get_bus_effect_instance(0, 1));
}

TEST_F(AudioBusTest, ArgumentOptionsQuoteBusNames) {
	server->set_bus_count(2);
	struct Case {
		const char *function;
		int index;
		bool offers;
	};
	const Case cases[] = {
		{ "get_bus_index", 0, true },
		{ "set_bus_send", 1, true },
		{ "set_bus_send", 0, false },
		{ "get_bus_name", 0, false },
	};
	for (const Case &c : cases) {
		List<String> options;
		server->get_argument_options(c.function, c.index, &options);
		std::vector<std::string> got;
		for (const String &option : options) {
			got.push_back(str(option));
		}
		const std::vector<std::string> expected = c.offers ? std::vector<std::string>{ "\"Master\"", "\"New Bus\"" } : std::vector<std::string>{};
		EXPECT_EQ(got, expected) << c.function << " " << c.index;
	}
}
