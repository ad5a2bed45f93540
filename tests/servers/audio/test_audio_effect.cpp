// Tests of the effect base: the defaults without an override and how the mixer uses instances.
#include "servers/audio/audio_effect.h"

#include "tests/servers/audio/audio_test_support.h"

namespace {

// Doubles the signal; counts the blocks it was given.
class DoubleInstance : public AudioEffectInstance {
	QNCLASS(DoubleInstance, AudioEffectInstance);

public:
	int *blocks = nullptr;
	bool silence = false;

	void process(const AudioFrame *p_src, AudioFrame *p_dst, int p_count) override {
		(*blocks)++;
		for (int i = 0; i < p_count; i++) {
			p_dst[i] = p_src[i] * 2.0f;
		}
	}
	bool process_silence() const override { return silence; }
};

class DoubleEffect : public AudioEffect {
	QNCLASS(DoubleEffect, AudioEffect);

public:
	int blocks = 0;
	bool silence = false;
	bool refuse = false;

	Ref<AudioEffectInstance> instantiate() override {
		if (refuse) {
			return Ref<AudioEffectInstance>();
		}
		Ref<DoubleInstance> instance;
		instance.instantiate();
		instance->blocks = &blocks;
		instance->silence = silence;
		return instance;
	}
};

} // namespace

using AudioEffectBaseTest = AudioServerTest;

TEST_F(AudioEffectBaseTest, DefaultsWithoutOverrides) {
	Ref<AudioEffect> first;
	first.instantiate();
	Ref<AudioEffect> second;
	second.instantiate();
	EXPECT_TRUE(first->instantiate().is_null());
	EXPECT_TRUE(second->instantiate().is_null());

	Ref<AudioEffectInstance> instance;
	instance.instantiate();
	AudioFrame src[2] = { AudioFrame(1, 1), AudioFrame(1, 1) };
	AudioFrame dst[2] = { AudioFrame(7, 7), AudioFrame(7, 7) };
	instance->process(src, dst, 2);
	instance->process(src, dst, 2);
	EXPECT_EQ(dst[0], AudioFrame(7, 7));
	EXPECT_FALSE(instance->process_silence());

	EXPECT_EQ(capture.texts(), (std::vector<std::string>{
										"Required virtual method AudioEffect::_instantiate must be overridden before calling.",
										"Required virtual method AudioEffectInstance::_process must be overridden before calling.",
								}));
	EXPECT_EQ(capture.reports[0].function, "_qnvirtual__instantiate_call");
	EXPECT_EQ(capture.reports[1].function, "_qnvirtual__process_call");
}

TEST_F(AudioEffectBaseTest, EnabledEffectsProcessActiveChannels) {
	Ref<DoubleEffect> effect;
	effect.instantiate();
	server->add_bus_effect(0, effect);

	// A silent, inactive channel is skipped unless the instance asks for silence.
	mix_frames(512);
	EXPECT_EQ(effect->blocks, 0);

	Ref<ConstantPlayback> playback;
	playback.instantiate();
	playback->value = 0.25f;
	server->start_playback_stream(playback, "Master", gains(1.0f));
	mix_frames(512);
	EXPECT_EQ(effect->blocks, 1);
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.5f));

	server->set_bus_effect_enabled(0, 0, false);
	mix_frames(511);
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.25f));
	server->set_bus_effect_enabled(0, 0, true);
	server->set_bus_bypass_effects(0, true);
	mix_frames(511);
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.25f));
	EXPECT_EQ(effect->blocks, 2);
}

TEST_F(AudioEffectBaseTest, InstancesThatAskForSilenceRunOnInactiveChannels) {
	Ref<DoubleEffect> effect;
	effect.instantiate();
	effect->silence = true;
	server->add_bus_effect(0, effect);
	mix_frames(1024);
	EXPECT_EQ(effect->blocks, 2);
}

TEST_F(AudioEffectBaseTest, AnEffectWithoutInstanceIsSkipped) {
	Ref<DoubleEffect> effect;
	effect.instantiate();
	effect->refuse = true;
	server->add_bus_effect(0, effect);
	EXPECT_TRUE(server->get_bus_effect_instance(0, 0).is_null());
	Ref<ConstantPlayback> playback;
	playback.instantiate();
	playback->value = 0.25f;
	server->start_playback_stream(playback, "Master", gains(1.0f));
	mix_frames(512);
	EXPECT_EQ(mix_frames(1)[0], output_sample(0.25f));
	EXPECT_TRUE(capture.reports.empty());
}
