// Tests for streams supplied by a script: the raw operations reach the overrides with addresses
// and counts, the typed helpers work on top, and missing overrides are mentioned once.
#include "core/io/stream_peer_extension.h"

#include "core/object/script.h"
#include "core/object/script_instance.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A script that keeps the stream in a byte list when `implements` is set, and defines nothing
// otherwise. Every call is recorded as "name:bytes".
class BufferScript : public ScriptInstance {
public:
	bool implements = true;
	std::vector<uint8_t> data;
	size_t read_pos = 0;
	std::vector<std::string> calls;

	bool set(const StringName &, const Variant &) override { return false; }
	bool get(const StringName &, Variant &) const override { return false; }
	void get_property_list(List<PropertyInfo> *) const override {}
	Variant::Type get_property_type(const StringName &, bool *) const override { return Variant::NIL; }
	void validate_property(PropertyInfo &) const override {}
	bool property_can_revert(const StringName &) const override { return false; }
	bool property_get_revert(const StringName &, Variant &) const override { return false; }
	void get_method_list(List<MethodInfo> *) const override {}
	bool has_method(const StringName &) const override { return implements; }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		const std::string name = String(p_method).utf8().get_data();
		if (!implements) {
			r_error.error = Callable::CallError::CALL_ERROR_INVALID_METHOD;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		if (name == "_get_available_bytes") {
			calls.push_back(name);
			return (int)(data.size() - read_pos);
		}
		EXPECT_EQ(p_argcount, 3);
		uint8_t *buffer = (uint8_t *)(uintptr_t)(uint64_t)*p_args[0];
		const int bytes = *p_args[1];
		int *count = (int *)(uintptr_t)(uint64_t)*p_args[2];
		calls.push_back(name + ":" + std::to_string(bytes));
		if (name == "_put_data" || name == "_put_partial_data") {
			data.insert(data.end(), buffer, buffer + bytes);
			*count = bytes;
			return OK;
		}
		const int available = (int)(data.size() - read_pos);
		const int n = bytes < available ? bytes : available;
		memcpy(buffer, data.data() + read_pos, n);
		read_pos += n;
		*count = n;
		return n == bytes || name == "_get_partial_data" ? OK : ERR_FILE_EOF;
	}
	void notification(int, bool) override {}
	Ref<Script> get_script() const override { return Ref<Script>(); }
	ScriptLanguage *get_language() override { return nullptr; }
};

class StreamPeerExtensionTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
};

TEST_F(StreamPeerExtensionTest, RawOperationsReachTheScriptWithAddressesAndCounts) {
	Ref<StreamPeerExtension> peer;
	peer.instantiate();
	BufferScript *script = memnew(BufferScript);
	peer->set_script_instance(script);

	peer->set_big_endian(true);
	peer->put_u16(0x1234);
	EXPECT_EQ(script->data, (std::vector<uint8_t>{ 0x12, 0x34 }));
	const uint8_t more[3] = { 7, 8, 9 };
	int sent = -1;
	EXPECT_EQ(peer->put_partial_data(more, 3, sent), OK);
	EXPECT_EQ(sent, 3);

	EXPECT_EQ(peer->get_available_bytes(), 5);
	EXPECT_EQ(peer->get_u16(), 0x1234);
	uint8_t out[8] = {};
	int received = -1;
	EXPECT_EQ(peer->get_partial_data(out, 8, received), OK);
	EXPECT_EQ(received, 3);
	EXPECT_EQ(out[2], 9);
	EXPECT_EQ(peer->get_data(out, 1), ERR_FILE_EOF) << "the script's result is the operation's";
	EXPECT_EQ(script->calls, (std::vector<std::string>{ "_put_data:2", "_put_partial_data:3", "_get_available_bytes", "_get_data:2", "_get_partial_data:8", "_get_data:1" }));
	capture.expect_none();
}

TEST_F(StreamPeerExtensionTest, MissingOverridesFailAndSaySoOnce) {
	Ref<StreamPeerExtension> peer;
	peer.instantiate();
	BufferScript *script = memnew(BufferScript);
	script->implements = false;
	peer->set_script_instance(script);

	const uint8_t byte = 1;
	EXPECT_EQ(peer->put_data(&byte, 1), FAILED);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.take()[0].error, "StreamPeerExtension::_put_data is unimplemented!");
	EXPECT_EQ(peer->put_data(&byte, 1), FAILED);
	capture.expect_none();

	EXPECT_EQ(peer->get_available_bytes(), 0);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.take()[0].error, "Required virtual method StreamPeerExtension::_get_available_bytes must be overridden before calling.");
	EXPECT_EQ(peer->get_available_bytes(), 0);
	capture.expect_none();

	// The typed readers see zeros, as for any stream that delivers nothing.
	uint8_t out = 0xFF;
	int received = -1;
	EXPECT_EQ(peer->get_partial_data(&out, 1, received), FAILED);
	EXPECT_EQ(peer->get_u32(), 0u);
}

} // namespace
