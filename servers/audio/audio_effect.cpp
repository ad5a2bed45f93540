// AudioEffect and AudioEffectInstance: the defaults behind the script-overridable methods.
#include "servers/audio/audio_effect.h"

#include "core/object/class_db.h"

#include <atomic>

namespace {

std::atomic<bool> reported_instantiate{ false };
std::atomic<bool> reported_process{ false };

} // namespace

void AudioEffectInstance::process(const AudioFrame *p_src_frames, AudioFrame *p_dst_frames, int p_frame_count) {
	// Scripts receive the two addresses as integers and write through the destination.
	const Variant src = (uint64_t)(uintptr_t)p_src_frames;
	const Variant dst = (uint64_t)(uintptr_t)p_dst_frames;
	const Variant count = p_frame_count;
	const Variant *args[3] = { &src, &dst, &count };
	Variant ret;
	if (!_call_script_override("_process", args, 3, ret)) {
		_report_required_virtual_once(reported_process, "_process", "_qnvirtual__process_call", __FILE__, __LINE__);
	}
}

bool AudioEffectInstance::process_silence() const {
	Variant ret;
	if (!_call_script_override("_process_silence", nullptr, 0, ret)) {
		return false;
	}
	return ret;
}

void AudioEffectInstance::_bind_methods() {
	MethodInfo process_method("_process",
			PropertyInfo(Variant::INT, "src_buffer", PROPERTY_HINT_INT_IS_POINTER, "const void"),
			PropertyInfo(Variant::INT, "dst_buffer", PROPERTY_HINT_INT_IS_POINTER, "AudioFrame"),
			PropertyInfo(Variant::INT, "frame_count"));
	process_method.flags |= METHOD_FLAG_VIRTUAL_REQUIRED;
	ClassDB::add_virtual_method(get_class_static(), process_method, true, { "src_buffer", "dst_buffer", "frame_count" });
	MethodInfo silence_method(Variant::BOOL, "_process_silence");
	silence_method.flags |= METHOD_FLAG_CONST;
	ClassDB::add_virtual_method(get_class_static(), silence_method);
}

Ref<AudioEffectInstance> AudioEffect::instantiate() {
	Variant ret;
	if (!_call_script_override("_instantiate", nullptr, 0, ret)) {
		_report_required_virtual_once(reported_instantiate, "_instantiate", "_qnvirtual__instantiate_call", __FILE__, __LINE__);
		return Ref<AudioEffectInstance>();
	}
	// Anything but an instance counts as none.
	return Ref<AudioEffectInstance>(Object::cast_to<AudioEffectInstance>(ret.get_validated_object()));
}

void AudioEffect::_bind_methods() {
	MethodInfo instantiate_method(PropertyInfo(Variant::OBJECT, "", PROPERTY_HINT_RESOURCE_TYPE, "AudioEffectInstance", PROPERTY_USAGE_DEFAULT), "_instantiate");
	instantiate_method.flags |= METHOD_FLAG_VIRTUAL_REQUIRED;
	ClassDB::add_virtual_method(get_class_static(), instantiate_method);
}
