// StreamPeerExtension: the five raw stream operations dispatched to a script or extension override.
#include "core/io/stream_peer_extension.h"

#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"
#include "core/object/script_instance.h"
#include "core/string/vformat.h"

#include <atomic>

namespace {

enum Override {
	PUT_DATA,
	PUT_PARTIAL_DATA,
	GET_DATA,
	GET_PARTIAL_DATA,
	GET_AVAILABLE_BYTES,
	OVERRIDE_COUNT,
};

const char *const OVERRIDE_NAMES[OVERRIDE_COUNT] = { "_put_data", "_put_partial_data", "_get_data", "_get_partial_data", "_get_available_bytes" };

// Shared by every instance: a missing override is mentioned once per run, not once per call.
std::atomic<bool> warned[OVERRIDE_COUNT] = {};

MethodInfo override_signature(int p_index) {
	if (p_index == GET_AVAILABLE_BYTES) {
		MethodInfo method(Variant::INT, OVERRIDE_NAMES[p_index]);
		method.flags |= METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED;
		return method;
	}
	const bool put = p_index == PUT_DATA || p_index == PUT_PARTIAL_DATA;
	return MethodInfo(Variant::INT, OVERRIDE_NAMES[p_index],
			PropertyInfo(Variant::INT, put ? "p_data" : "r_buffer"),
			PropertyInfo(Variant::INT, put ? "p_bytes" : "r_bytes"),
			PropertyInfo(Variant::INT, put ? "r_sent" : "r_received"));
}

} // namespace

bool StreamPeerExtension::_call_override(int p_index, void *&r_extension_cache, uint64_t p_buffer, int p_bytes, int *r_count, int64_t &r_result) const {
	const bool has_args = p_index != GET_AVAILABLE_BYTES;
	const StringName name(OVERRIDE_NAMES[p_index]);

	ScriptInstance *instance = get_script_instance();
	if (instance) {
		const Variant buffer = p_buffer;
		const Variant bytes = p_bytes;
		const Variant count = (uint64_t)(uintptr_t)r_count;
		const Variant *args[3] = { &buffer, &bytes, &count };
		Callable::CallError error;
		const Variant ret = instance->callp(name, has_args ? args : nullptr, has_args ? 3 : 0, error);
		if (error.error == Callable::CallError::CALL_OK) {
			r_result = (int64_t)ret;
			return true;
		}
	}

	if (!get_extension()) {
		return false;
	}
	if (r_extension_cache == nullptr) {
		_qnvirtual_init_method_ptr(override_signature(p_index).get_compatibility_hash(), r_extension_cache, name, false);
	}

	// The extension receives its arguments in their native forms: the two addresses as
	// pointers, the count as a 64-bit integer; it returns a 64-bit integer.
	const void *buffer = (const void *)(uintptr_t)p_buffer;
	const int64_t bytes = p_bytes;
	const QNExtensionConstTypePtr args[3] = { &buffer, &bytes, &r_count };
	int64_t result = 0;
	if (!_qnvirtual_call_method_ptr(r_extension_cache, name, has_args ? args : nullptr, &result)) {
		return false;
	}
	r_result = result;
	return true;
}

Error StreamPeerExtension::_call_data(int p_index, void *&r_extension_cache, uint64_t p_buffer, int p_bytes, int &r_count) {
	int64_t result = 0;
	if (_call_override(p_index, r_extension_cache, p_buffer, p_bytes, &r_count, result)) {
		return (Error)result;
	}
	if (!warned[p_index].exchange(true)) {
		WARN_PRINT(vformat("StreamPeerExtension::%s is unimplemented!", OVERRIDE_NAMES[p_index]));
	}
	return FAILED;
}

Error StreamPeerExtension::put_data(const uint8_t *p_data, int p_bytes) {
	// The override's count is not needed here: the whole-transfer form promises everything.
	int sent = 0;
	return _call_data(PUT_DATA, _extension_put_data, (uint64_t)(uintptr_t)p_data, p_bytes, sent);
}

Error StreamPeerExtension::put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) {
	return _call_data(PUT_PARTIAL_DATA, _extension_put_partial_data, (uint64_t)(uintptr_t)p_data, p_bytes, r_sent);
}

Error StreamPeerExtension::get_data(uint8_t *p_buffer, int p_bytes) {
	int received = 0;
	return _call_data(GET_DATA, _extension_get_data, (uint64_t)(uintptr_t)p_buffer, p_bytes, received);
}

Error StreamPeerExtension::get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) {
	return _call_data(GET_PARTIAL_DATA, _extension_get_partial_data, (uint64_t)(uintptr_t)p_buffer, p_bytes, r_received);
}

int StreamPeerExtension::get_available_bytes() const {
	int64_t result = 0;
	void *&cache = const_cast<StreamPeerExtension *>(this)->_extension_get_available_bytes;
	if (_call_override(GET_AVAILABLE_BYTES, cache, 0, 0, nullptr, result)) {
		return (int)result;
	}
	_report_required_virtual_once(warned[GET_AVAILABLE_BYTES], "_get_available_bytes", FUNCTION_STR, __FILE__, __LINE__);
	return 0;
}

void StreamPeerExtension::_bind_methods() {
	for (int i = 0; i < OVERRIDE_COUNT; i++) {
		const MethodInfo method = override_signature(i);
		Vector<String> argument_names;
		for (const PropertyInfo &argument : method.arguments) {
			argument_names.push_back(argument.name);
		}
		ClassDB::add_virtual_method(get_class_static(), method, true, argument_names);
	}
}
