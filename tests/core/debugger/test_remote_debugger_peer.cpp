// Tests for the debugger transport's shared part: the outbound queue limit it starts with.
#include "core/debugger/remote_debugger_peer.h"

#include "core/config/project_settings.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"

#include <gtest/gtest.h>

namespace {

// Does nothing but show the limit its base chose.
class NullPeer : public RemoteDebuggerPeer {
public:
	int32_t limit() const { return max_queued_messages; }
	bool is_peer_connected() override { return false; }
	int get_max_message_size() const override { return 0; }
	bool has_message() override { return false; }
	Error put_message(const Array &) override { return OK; }
	Array get_message() override { return Array(); }
	void close() override {}
	void poll() override {}
};

class RemoteDebuggerPeerTest : public FreshObjectDBTest {
protected:
	quarn_test::TestOS *os = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		os = memnew(quarn_test::TestOS);
	}
	void TearDown() override {
		memdelete(os);
		FreshObjectDBTest::TearDown();
	}
};

TEST_F(RemoteDebuggerPeerTest, QueueLimitComesFromTheProjectWhenDeclared) {
	{
		Ref<NullPeer> peer;
		peer.instantiate();
		EXPECT_EQ(peer->limit(), 4096) << "no settings object at all";
		EXPECT_TRUE(peer->can_block());
	}
	ProjectSettings *settings = memnew(ProjectSettings);
	{
		Ref<NullPeer> peer;
		peer.instantiate();
		EXPECT_EQ(peer->limit(), 4096) << "setting never declared";
	}
	settings->set_setting("network/limits/debugger/max_queued_messages", 300);
	{
		Ref<NullPeer> peer;
		peer.instantiate();
		EXPECT_EQ(peer->limit(), 300);
	}
	memdelete(settings);
}

} // namespace
