// Tests for TextServerManager: registration and its refusals, signals, lookup by position and
// name, the primary interface and destruction.
#include "servers/text/text_server.h"

#include "core/os/main_loop.h"

#include "tests/core/object/signal_test_support.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/string_test_support.h"
#include "tests/servers/text/text_server_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TextServerManagerTest : public TextServerTest {
protected:
	TextServerManager *manager = nullptr;
	// "<signal>:<name>:<count at emission>" for each signal the manager emitted.
	std::vector<std::string> signals;

	void SetUp() override {
		TextServerTest::SetUp();
		manager = memnew(TextServerManager);
		for (const char *signal : { "interface_added", "interface_removed" }) {
			const std::string tag = signal;
			manager->connect(signal, lambda_callable([this, tag](const Variant **p_args, int) {
				signals.push_back(tag + ":" + U8(String(*p_args[0])) + ":" + std::to_string(manager->get_interface_count()));
			}));
		}
	}
	void TearDown() override {
		if (manager) {
			memdelete(manager);
		}
		TextServerTest::TearDown();
	}

	std::vector<std::string> names() const {
		std::vector<std::string> out;
		for (int i = 0; i < manager->get_interface_count(); i++) {
			out.push_back(U8(manager->get_interface(i)->get_name()));
		}
		return out;
	}
};

TEST_F(TextServerManagerTest, AddingTheSameServerTwiceKeepsOneEntryAndReportsOnce) {
	EXPECT_EQ(TextServerManager::get_singleton(), manager);
	const Ref<TextServer> dummy = named_server("Dummy");
	manager->add_interface(dummy);
	manager->add_interface(dummy);

	EXPECT_EQ(manager->get_interface_count(), 1);
	EXPECT_EQ(capture->texts(), (std::vector<std::string>{ "TextServer: Interface was already added." }));
	EXPECT_EQ(signals, (std::vector<std::string>{ "interface_added:Dummy:1" }));
}

TEST_F(TextServerManagerTest, NullServersAreRefused) {
	manager->add_interface(Ref<TextServer>());
	manager->remove_interface(Ref<TextServer>());
	EXPECT_EQ(capture->texts(), (std::vector<std::string>{ "Condition \"p_interface.is_null()\" is true.", "Condition \"p_interface.is_null()\" is true." }));
	EXPECT_EQ(manager->get_interface_count(), 0);
	EXPECT_TRUE(signals.empty());
}

TEST_F(TextServerManagerTest, ThePrimaryCannotBeRemovedUntilItIsCleared) {
	const Ref<TextServer> dummy = named_server("Dummy");
	manager->add_interface(dummy);
	manager->set_primary_interface(dummy);
	signals.clear();

	manager->remove_interface(dummy);
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].error, "Condition \"p_interface == primary_interface\" is true.");
	EXPECT_EQ(capture->reports[0].message, "TextServer: Can't remove primary interface.");
	EXPECT_EQ(manager->get_interface_count(), 1);
	EXPECT_TRUE(signals.empty());
	capture->take();

	manager->set_primary_interface(Ref<TextServer>());
	EXPECT_TRUE(manager->get_primary_interface().is_null());
	manager->remove_interface(dummy);
	capture->expect_none();
	// Handlers run while the server is still listed.
	EXPECT_EQ(signals, (std::vector<std::string>{ "interface_removed:Dummy:1" }));
	EXPECT_EQ(manager->get_interface_count(), 0);
}

TEST_F(TextServerManagerTest, RemovingAnUnlistedServerIsReported) {
	manager->add_interface(named_server("A"));
	manager->remove_interface(named_server("A"));
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].error, "Condition \"idx == -1\" is true.");
	EXPECT_EQ(capture->reports[0].message, "Interface not found.");
	EXPECT_EQ(manager->get_interface_count(), 1);
}

TEST_F(TextServerManagerTest, RemovalMovesLaterServersUp) {
	const Ref<TextServer> a = named_server("A");
	manager->add_interface(a);
	manager->add_interface(named_server("B"));
	manager->add_interface(named_server("C"));
	manager->remove_interface(a);

	EXPECT_EQ(names(), (std::vector<std::string>{ "B", "C" }));
	const Array list = manager->get_interfaces();
	ASSERT_EQ(list.size(), 2);
	for (int i = 0; i < 2; i++) {
		const Dictionary entry = list[i];
		EXPECT_EQ(int(entry["id"]), i);
		EXPECT_EQ(U8(String(entry["name"])), names()[i]);
		EXPECT_EQ(U8(String(entry.keys()[0])), "id");
	}
}

TEST_F(TextServerManagerTest, InterfaceListIsTypedEvenWhenEmpty) {
	const Array list = manager->get_interfaces();
	EXPECT_TRUE(list.is_empty());
	EXPECT_TRUE(list.is_typed());
	EXPECT_EQ(list.get_typed_builtin(), uint32_t(Variant::DICTIONARY));
}

TEST_F(TextServerManagerTest, OutOfRangePositionsReportAndAnswerNull) {
	manager->add_interface(named_server("A"));
	for (int index : { -1, 1 }) {
		SCOPED_TRACE(index);
		EXPECT_TRUE(manager->get_interface(index).is_null());
		ASSERT_EQ(capture->reports.size(), 1u);
		EXPECT_NE(capture->reports[0].error.find("p_index"), std::string::npos);
		EXPECT_NE(capture->reports[0].error.find("interfaces.size()"), std::string::npos);
		capture->take();
	}
}

TEST_F(TextServerManagerTest, FindingByNameReturnsTheFirstRegistered) {
	const Ref<TextServer> first = named_server("Twin");
	manager->add_interface(named_server("Other"));
	manager->add_interface(first);
	manager->add_interface(named_server("Twin"));
	EXPECT_EQ(manager->get_interface_count(), 3);
	EXPECT_EQ(manager->find_interface("Twin"), first);
	capture->expect_none();

	EXPECT_TRUE(manager->find_interface("Missing").is_null());
	ASSERT_EQ(capture->reports.size(), 1u);
	EXPECT_EQ(capture->reports[0].error, "Condition \"idx == -1\" is true. Returning: nullptr");
	EXPECT_EQ(capture->reports[0].message, "Interface not found.");
}

TEST_F(TextServerManagerTest, AnUnlistedServerCanBePrimary) {
	const Ref<TextServer> outsider = named_server("Outsider");
	manager->set_primary_interface(outsider);
	EXPECT_EQ(manager->get_primary_interface(), outsider);
	EXPECT_EQ(manager->get_interface_count(), 0);
	// Setting it again keeps it; nothing is reported without a main loop to tell.
	manager->set_primary_interface(outsider);
	EXPECT_EQ(manager->get_primary_interface(), outsider);
	capture->expect_none();
}

TEST_F(TextServerManagerTest, DestructionReleasesServersSilently) {
	Ref<TextServer> kept = named_server("Kept");
	manager->add_interface(kept);
	manager->add_interface(named_server("Dropped"));
	manager->set_primary_interface(kept);
	signals.clear();

	memdelete(manager);
	manager = nullptr;
	EXPECT_TRUE(signals.empty());
	EXPECT_EQ(TextServerManager::get_singleton(), nullptr);
	// Only the test's own reference is left.
	EXPECT_EQ(kept->get_reference_count(), 1);
}

// A main loop that records its notifications, behind an OS that hands it out.
class RecordingLoop : public MainLoop {
	QNCLASS(RecordingLoop, MainLoop);

public:
	std::vector<int> received;

protected:
	void _notification(int p_what) { received.push_back(p_what); }
};

class LoopOS : public quarn_test::NeutralOS {
public:
	MainLoop *loop = nullptr;
	MainLoop *get_main_loop() const override { return loop; }
};

TEST_F(TextServerManagerTest, EverySettingOfAServerTellsTheMainLoop) {
	const Ref<TextServer> server = named_server("A");
	// Before a main loop exists nothing is sent.
	manager->set_primary_interface(server);

	LoopOS *os = memnew(LoopOS);
	RecordingLoop *loop = memnew(RecordingLoop);
	os->loop = loop;
	loop->received.clear();
	manager->set_primary_interface(server);
	manager->set_primary_interface(server);
	manager->set_primary_interface(Ref<TextServer>());
	EXPECT_EQ(loop->received, (std::vector<int>{ MainLoop::NOTIFICATION_TEXT_SERVER_CHANGED, MainLoop::NOTIFICATION_TEXT_SERVER_CHANGED }));
	memdelete(loop);
	memdelete(os);
}

TEST_F(TextServerManagerTest, VerboseOutputNamesEachChange) {
	quarn_test::TestOS *os = memnew(quarn_test::TestOS);
	os->set_stdout_verbose(true);
	const bool was_ready = CoreGlobals::print_ready;
	CoreGlobals::print_ready = true;

	const Ref<TextServer> server = named_server("A");
	manager->add_interface(server);
	manager->set_primary_interface(server);
	manager->set_primary_interface(Ref<TextServer>());
	manager->remove_interface(server);
	const std::string printed = os->text();

	CoreGlobals::print_ready = was_ready;
	memdelete(os);
	EXPECT_EQ(printed,
			"TextServer: Added interface \"A\"\n"
			"TextServer: Primary interface set to: \"A\".\n"
			"TextServer: Clearing primary interface\n"
			"TextServer: Removed interface \"A\"\n");
}

} // namespace
