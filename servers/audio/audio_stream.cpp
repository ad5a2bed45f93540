// AudioStream and AudioStreamPlayback: the default answers, their script overrides, tagging and
// the sample hooks.
#include "servers/audio/audio_stream.h"

#include "core/object/class_db.h"
#include "core/variant/array.h"
#include "servers/audio_server.h"

#include <atomic>

namespace {

// One flag per required method: each is reported once for the life of the program.
std::atomic<bool> reported_start{ false };
std::atomic<bool> reported_stop{ false };
std::atomic<bool> reported_is_playing{ false };
std::atomic<bool> reported_position{ false };
std::atomic<bool> reported_mix{ false };
std::atomic<bool> reported_instantiate{ false };

Variant call_or(const Object *p_object, const char *p_method, const Variant &p_default, const Variant **p_args = nullptr, int p_argcount = 0) {
	Variant ret;
	if (p_object->_call_script_override(StringName(p_method), p_args, p_argcount, ret)) {
		return ret;
	}
	return p_default;
}

} // namespace

#define REPORT_REQUIRED(m_flag, m_method, m_function) _report_required_virtual_once(m_flag, m_method, m_function, __FILE__, __LINE__)

void AudioStreamPlayback::start(double p_from_pos) {
	const Variant from = p_from_pos;
	const Variant *args[1] = { &from };
	Variant ret;
	if (!_call_script_override("_start", args, 1, ret)) {
		REPORT_REQUIRED(reported_start, "_start", "_qnvirtual__start_call");
	}
}

void AudioStreamPlayback::stop() {
	Variant ret;
	if (!_call_script_override("_stop", nullptr, 0, ret)) {
		REPORT_REQUIRED(reported_stop, "_stop", "_qnvirtual__stop_call");
	}
}

bool AudioStreamPlayback::is_playing() const {
	Variant ret;
	if (!_call_script_override("_is_playing", nullptr, 0, ret)) {
		REPORT_REQUIRED(reported_is_playing, "_is_playing", "_qnvirtual__is_playing_call");
		return false;
	}
	return ret;
}

int AudioStreamPlayback::get_loop_count() const {
	return call_or(this, "_get_loop_count", 0);
}

double AudioStreamPlayback::get_playback_position() const {
	Variant ret;
	if (!_call_script_override("_get_playback_position", nullptr, 0, ret)) {
		REPORT_REQUIRED(reported_position, "_get_playback_position", "_qnvirtual__get_playback_position_call");
		return 0.0;
	}
	return ret;
}

void AudioStreamPlayback::seek(double p_time) {
	const Variant position = p_time;
	const Variant *args[1] = { &position };
	call_or(this, "_seek", Variant(), args, 1);
}

void AudioStreamPlayback::tag_used_streams() {
	call_or(this, "_tag_used_streams", Variant());
}

void AudioStreamPlayback::set_parameter(const StringName &p_name, const Variant &p_value) {
	const Variant name = p_name;
	const Variant *args[2] = { &name, &p_value };
	call_or(this, "_set_parameter", Variant(), args, 2);
}

Variant AudioStreamPlayback::get_parameter(const StringName &p_name) const {
	const Variant name = p_name;
	const Variant *args[1] = { &name };
	return call_or(this, "_get_parameter", Variant(), args, 1);
}

int AudioStreamPlayback::mix(AudioFrame *p_buffer, float p_rate_scale, int p_frames) {
	// The buffer travels by address: a script writes p_frames frames there itself.
	const Variant buffer = (uint64_t)(uintptr_t)p_buffer;
	const Variant rate = p_rate_scale;
	const Variant frames = p_frames;
	const Variant *args[3] = { &buffer, &rate, &frames };
	Variant ret;
	if (!_call_script_override("_mix", args, 3, ret)) {
		REPORT_REQUIRED(reported_mix, "_mix", "_qnvirtual__mix_call");
		return 0;
	}
	return ret;
}

PackedVector2Array AudioStreamPlayback::mix_audio(float p_rate_scale, int p_frames) {
	Vector<AudioFrame> frames;
	// A negative count is reported by the container and leaves the array empty.
	if (frames.resize(p_frames) != OK || p_frames == 0) {
		return PackedVector2Array();
	}
	const int produced = mix(frames.ptrw(), p_rate_scale, p_frames);
	frames.resize(CLAMP(produced, 0, p_frames));
	PackedVector2Array out;
	out.resize(frames.size());
	Vector2 *w = out.ptrw();
	for (int i = 0; i < frames.size(); i++) {
		w[i] = Vector2(frames[i].left, frames[i].right);
	}
	return out;
}

void AudioStreamPlayback::_bind_methods() {
	auto add = [](MethodInfo p_method, uint32_t p_flags, const Vector<String> &p_names = Vector<String>()) {
		p_method.flags |= p_flags;
		ClassDB::add_virtual_method(get_class_static(), p_method, true, p_names);
	};
	add(MethodInfo("_start", PropertyInfo(Variant::FLOAT, "from_pos")), METHOD_FLAG_VIRTUAL_REQUIRED, { "from_pos" });
	add(MethodInfo("_stop"), METHOD_FLAG_VIRTUAL_REQUIRED);
	add(MethodInfo(Variant::BOOL, "_is_playing"), METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED);
	add(MethodInfo(Variant::INT, "_get_loop_count"), METHOD_FLAG_CONST);
	add(MethodInfo(Variant::FLOAT, "_get_playback_position"), METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED);
	add(MethodInfo("_seek", PropertyInfo(Variant::FLOAT, "position")), 0, { "position" });
	add(MethodInfo(Variant::INT, "_mix", PropertyInfo(Variant::INT, "buffer", PROPERTY_HINT_INT_IS_POINTER, "AudioFrame"), PropertyInfo(Variant::FLOAT, "rate_scale"), PropertyInfo(Variant::INT, "frames")), METHOD_FLAG_VIRTUAL_REQUIRED, { "buffer", "rate_scale", "frames" });
	add(MethodInfo("_tag_used_streams"), 0);
	add(MethodInfo("_set_parameter", PropertyInfo(Variant::STRING_NAME, "name"), PropertyInfo(Variant::NIL, "value")), 0, { "name", "value" });
	add(MethodInfo(Variant::NIL, "_get_parameter", PropertyInfo(Variant::STRING_NAME, "name")), METHOD_FLAG_CONST, { "name" });

	ClassDB::bind_method(D_METHOD("mix_audio", "rate_scale", "frames"), &AudioStreamPlayback::mix_audio);
	ClassDB::bind_method(D_METHOD("start", "from_pos"), &AudioStreamPlayback::start, DEFVAL(0.0));
	ClassDB::bind_method(D_METHOD("seek", "time"), &AudioStreamPlayback::seek, DEFVAL(0.0));
	ClassDB::bind_method(D_METHOD("stop"), &AudioStreamPlayback::stop);
	ClassDB::bind_method(D_METHOD("get_loop_count"), &AudioStreamPlayback::get_loop_count);
	ClassDB::bind_method(D_METHOD("get_playback_position"), &AudioStreamPlayback::get_playback_position);
	ClassDB::bind_method(D_METHOD("is_playing"), &AudioStreamPlayback::is_playing);
}

Ref<AudioStreamPlayback> AudioStream::instantiate_playback() {
	Variant ret;
	if (!_call_script_override("_instantiate_playback", nullptr, 0, ret)) {
		REPORT_REQUIRED(reported_instantiate, "_instantiate_playback", "_qnvirtual__instantiate_playback_call");
		return Ref<AudioStreamPlayback>();
	}
	return Ref<AudioStreamPlayback>(Object::cast_to<AudioStreamPlayback>(ret.get_validated_object()));
}

String AudioStream::get_stream_name() const {
	return call_or(this, "_get_stream_name", String());
}

double AudioStream::get_bpm() const {
	return call_or(this, "_get_bpm", 0.0);
}

bool AudioStream::has_loop() const {
	return call_or(this, "_has_loop", false);
}

int AudioStream::get_bar_beats() const {
	return call_or(this, "_get_bar_beats", 0);
}

int AudioStream::get_beat_count() const {
	return call_or(this, "_get_beat_count", 0);
}

Dictionary AudioStream::get_tags() const {
	return call_or(this, "_get_tags", Dictionary());
}

double AudioStream::get_length() const {
	return call_or(this, "_get_length", 0.0);
}

bool AudioStream::is_monophonic() const {
	return call_or(this, "_is_monophonic", true);
}

void AudioStream::get_parameter_list(List<Parameter> *r_parameters) {
	const Array list = call_or(this, "_get_parameter_list", Array());
	for (int i = 0; i < list.size(); i++) {
		const Dictionary d = list[i];
		ERR_CONTINUE(!d.has("default_value"));
		r_parameters->push_back({ PropertyInfo::from_dict(d), d["default_value"] });
	}
}

Ref<AudioSample> AudioStream::generate_sample() const {
	ERR_FAIL_COND_V_MSG(!can_be_sampled(), Ref<AudioSample>(), "Cannot generate a sample for a stream that cannot be sampled.");
	Ref<AudioSample> sample;
	sample.instantiate();
	sample->stream = Ref<AudioStream>(const_cast<AudioStream *>(this));
	return sample;
}

void AudioStream::tag_used(float p_offset) {
	const AudioServer *server = AudioServer::get_singleton();
	const uint64_t mixed = server ? server->get_mixed_frames() : 0;
	if (mixed != tag_mix_frame) {
		tag_count = 0;
		tag_mix_frame = mixed;
	}
	if (tag_count < MAX_TAGGED_OFFSETS) {
		tag_offsets[tag_count++] = p_offset;
	}
}

float AudioStream::get_tagged_frame_offset(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, (uint32_t)MAX_TAGGED_OFFSETS, 0);
	return tag_offsets[p_index];
}

void AudioStream::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_length"), &AudioStream::get_length);
	ClassDB::bind_method(D_METHOD("is_monophonic"), &AudioStream::is_monophonic);
	ClassDB::bind_method(D_METHOD("instantiate_playback"), &AudioStream::instantiate_playback);
	ClassDB::bind_method(D_METHOD("can_be_sampled"), &AudioStream::can_be_sampled);
	ClassDB::bind_method(D_METHOD("generate_sample"), &AudioStream::generate_sample);
	ClassDB::bind_method(D_METHOD("is_meta_stream"), &AudioStream::is_meta_stream);

	auto constant = [](MethodInfo p_method) {
		p_method.flags |= METHOD_FLAG_CONST;
		return p_method;
	};
	MethodInfo instantiate_method = constant(MethodInfo(PropertyInfo(Variant::OBJECT, "", PROPERTY_HINT_RESOURCE_TYPE, "AudioStreamPlayback"), "_instantiate_playback"));
	instantiate_method.flags |= METHOD_FLAG_VIRTUAL_REQUIRED;
	ClassDB::add_virtual_method(get_class_static(), instantiate_method);
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::STRING, "_get_stream_name")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::FLOAT, "_get_length")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::BOOL, "_is_monophonic")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::FLOAT, "_get_bpm")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::INT, "_get_beat_count")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::DICTIONARY, "_get_tags")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::ARRAY, "_get_parameter_list")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::BOOL, "_has_loop")));
	ClassDB::add_virtual_method(get_class_static(), constant(MethodInfo(Variant::INT, "_get_bar_beats")));

	ADD_SIGNAL(MethodInfo("parameter_list_changed"));
}
