// Tests of the script-first path of the audio base classes: a script's methods answer before the
// defaults, receive buffers by address, and a missing optional method falls back silently.
#include "servers/audio/audio_effect.h"
#include "servers/audio/audio_stream.h"

#include "tests/core/object/object_layers_test_support.h"
#include "tests/servers/audio/audio_test_support.h"

using AudioScriptOverrideTest = AudioServerTest;

TEST_F(AudioScriptOverrideTest, PlaybackMixWritesThroughTheAddress) {
	Ref<AudioStreamPlayback> playback;
	playback.instantiate();
	TableScriptInstance *script = memnew(TableScriptInstance);
	script->methods["_mix"] = [](const Variant **p_args, int p_argcount, Callable::CallError &) -> Variant {
		EXPECT_EQ(p_argcount, 3);
		AudioFrame *buffer = reinterpret_cast<AudioFrame *>((uintptr_t)(uint64_t)*p_args[0]);
		const int frames = *p_args[2];
		for (int i = 0; i < frames; i++) {
			buffer[i] = AudioFrame(float(*p_args[1]), -1.0f);
		}
		return frames - 1;
	};
	script->methods["_start"] = [](const Variant **p_args, int, Callable::CallError &) -> Variant {
		EXPECT_EQ(double(*p_args[0]), 2.5);
		return Variant();
	};
	script->methods["_is_playing"] = [](const Variant **, int, Callable::CallError &) -> Variant { return true; };
	playback->set_script_instance(script);

	AudioFrame frames[4];
	EXPECT_EQ(playback->mix(frames, 0.5f, 4), 3);
	EXPECT_EQ(frames[3], AudioFrame(0.5f, -1.0f));
	playback->start(2.5);
	EXPECT_TRUE(playback->is_playing());
	// Optional methods the script lacks keep their silent defaults.
	EXPECT_EQ(playback->get_loop_count(), 0);
	EXPECT_TRUE(capture.reports.empty());

	const PackedVector2Array pulled = playback->mix_audio(0.25f, 3);
	ASSERT_EQ(pulled.size(), 2);
	EXPECT_EQ(pulled[1], Vector2(0.25f, -1.0f));
}

TEST_F(AudioScriptOverrideTest, StreamParametersNeedADefaultValue) {
	Ref<AudioStream> stream;
	stream.instantiate();
	TableScriptInstance *script = memnew(TableScriptInstance);
	script->methods["_get_parameter_list"] = [](const Variant **, int, Callable::CallError &) -> Variant {
		Dictionary with_default;
		with_default["name"] = "pitch";
		with_default["type"] = Variant::FLOAT;
		with_default["default_value"] = 1.0;
		Dictionary without;
		without["name"] = "broken";
		Array list;
		list.push_back(with_default);
		list.push_back(without);
		return list;
	};
	script->methods["_is_monophonic"] = [](const Variant **, int, Callable::CallError &) -> Variant { return false; };
	stream->set_script_instance(script);

	EXPECT_FALSE(stream->is_monophonic());
	List<AudioStream::Parameter> parameters;
	stream->get_parameter_list(&parameters);
	ASSERT_EQ(parameters.size(), 1);
	EXPECT_EQ(str(parameters.front()->get().property.name), "pitch");
	EXPECT_EQ(parameters.front()->get().default_value, Variant(1.0));
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"!d.has(\"default_value\")\" is true. Continuing." });

	// The list is appended to, never cleared.
	stream->get_parameter_list(&parameters);
	EXPECT_EQ(parameters.size(), 2);
}

TEST_F(AudioScriptOverrideTest, EffectInstancesFromScripts) {
	Ref<AudioEffect> effect;
	effect.instantiate();
	TableScriptInstance *script = memnew(TableScriptInstance);
	int calls = 0;
	script->methods["_instantiate"] = [&calls](const Variant **, int, Callable::CallError &) -> Variant {
		calls++;
		// Anything but an effect instance counts as none.
		if (calls == 1) {
			Ref<AudioStreamPlayback> wrong;
			wrong.instantiate();
			return wrong;
		}
		Ref<AudioEffectInstance> instance;
		instance.instantiate();
		TableScriptInstance *instance_script = memnew(TableScriptInstance);
		instance_script->methods["_process"] = [](const Variant **p_args, int, Callable::CallError &) -> Variant {
			const AudioFrame *src = reinterpret_cast<const AudioFrame *>((uintptr_t)(uint64_t)*p_args[0]);
			AudioFrame *dst = reinterpret_cast<AudioFrame *>((uintptr_t)(uint64_t)*p_args[1]);
			for (int i = 0; i < int(*p_args[2]); i++) {
				dst[i] = src[i] * 3.0f;
			}
			return Variant();
		};
		instance->set_script_instance(instance_script);
		return instance;
	};
	effect->set_script_instance(script);

	EXPECT_TRUE(effect->instantiate().is_null());
	const Ref<AudioEffectInstance> instance = effect->instantiate();
	ASSERT_TRUE(instance.is_valid());
	AudioFrame src[2] = { AudioFrame(1, 2), AudioFrame(3, 4) };
	AudioFrame dst[2];
	instance->process(src, dst, 2);
	EXPECT_EQ(dst[1], AudioFrame(9, 12));
	// Without "_process_silence" the instance is not woken for silence.
	EXPECT_FALSE(instance->process_silence());
	EXPECT_TRUE(capture.reports.empty());
}
