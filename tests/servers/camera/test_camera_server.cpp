// Tests for CameraServer and CameraFeed: feed identifiers, the feed list and its signals, the
// monitoring gate, activation, and the signals that pushed frames queue.
#include "servers/camera/camera_feed.h"
#include "servers/camera/camera_server.h"

#include "core/io/image.h"
#include "core/object/message_queue.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/object/signal_test_support.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/string_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char *MONITORING = "CameraServer is not actively monitoring feeds; call set_monitoring_feeds(true) first.";

class CameraServerTest : public VariantRegistryTest {
protected:
	std::optional<ReportCapture> capture;
	CameraServer *server = nullptr;
	// Deferred signals of the feeds land here until the test flushes it.
	std::optional<CallQueue> queue;
	std::vector<std::string> events;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		capture.emplace();
		queue.emplace(nullptr, 64, "");
		MessageQueue::set_thread_singleton_override(&*queue);
		server = CameraServer::create();
		for (const char *signal : { "camera_feed_added", "camera_feed_removed" }) {
			const std::string tag = signal;
			server->connect(signal, lambda_callable([this, tag](const Variant **p_args, int) {
				events.push_back(tag + ":" + std::to_string(int(*p_args[0])));
			}));
		}
	}
	void TearDown() override {
		memdelete(server);
		queue->flush();
		MessageQueue::set_thread_singleton_override(nullptr);
		queue.reset();
		capture.reset();
		VariantRegistryTest::TearDown();
	}

	void watch(const Ref<CameraFeed> &p_feed) {
		for (const char *signal : { "format_changed", "frame_changed" }) {
			const std::string tag = signal;
			p_feed->connect(signal, lambda_callable([this, tag](const Variant **, int) { events.push_back(tag); }));
		}
	}

	// The signals the queue delivers now.
	std::vector<std::string> flushed() {
		events.clear();
		queue->flush();
		std::vector<std::string> out;
		out.swap(events);
		return out;
	}

	static Ref<Image> image(int p_width, int p_height) {
		return Image::create_empty(p_width, p_height, false, Image::FORMAT_RGB8);
	}
};

TEST_F(CameraServerTest, ANewFeedHasTheDefaultState) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	EXPECT_EQ(U8(feed->get_name()), "???");
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_RGB);
	EXPECT_EQ(feed->get_position(), CameraFeed::FEED_UNSPECIFIED);
	EXPECT_EQ(feed->get_base_width(), 0);
	EXPECT_EQ(feed->get_base_height(), 0);
	EXPECT_FALSE(feed->is_active());
	EXPECT_EQ(feed->get_transform(), Transform2D(1, 0, 0, -1, 0, 1));
	EXPECT_EQ(feed->get_id(), 1);

	const Ref<CameraFeed> named = memnew(CameraFeed("Front", CameraFeed::FEED_FRONT));
	EXPECT_EQ(named->get_datatype(), CameraFeed::FEED_NOIMAGE);
	EXPECT_EQ(named->get_position(), CameraFeed::FEED_FRONT);
	capture->expect_none();
}

TEST_F(CameraServerTest, FreeIdIsTheSmallestUnusedPositiveId) {
	const Ref<CameraFeed> one = memnew(CameraFeed);
	const Ref<CameraFeed> also_one = memnew(CameraFeed);
	// Feeds built before either is listed do not see each other.
	EXPECT_EQ(one->get_id(), 1);
	EXPECT_EQ(also_one->get_id(), 1);

	server->add_feed(one);
	const Ref<CameraFeed> two = memnew(CameraFeed);
	server->add_feed(two);
	const Ref<CameraFeed> three = memnew(CameraFeed);
	server->add_feed(three);
	EXPECT_EQ(three->get_id(), 3);
	EXPECT_EQ(server->get_free_id(), 4);
	server->remove_feed(two);
	EXPECT_EQ(server->get_free_id(), 2);
	server->remove_feed(one);
	server->remove_feed(three);
	EXPECT_EQ(server->get_free_id(), 1);
	capture->expect_none();
}

TEST_F(CameraServerTest, FeedsAreListedAndRemovedWithSignals) {
	server->set_monitoring_feeds(true);
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	server->add_feed(feed);
	server->add_feed(feed);
	EXPECT_EQ(server->get_feed_count(), 2);
	EXPECT_EQ(server->get_feed_index(1), 0);
	EXPECT_EQ(server->get_feed_by_id(1), feed);

	// Removing drops only the first entry.
	server->remove_feed(feed);
	EXPECT_EQ(server->get_feed_count(), 1);
	// A feed not listed is ignored silently.
	server->remove_feed(Ref<CameraFeed>(memnew(CameraFeed)));
	EXPECT_EQ(events, (std::vector<std::string>{ "camera_feed_added:1", "camera_feed_added:1", "camera_feed_removed:1" }));

	const Array feeds = server->get_feeds();
	ASSERT_EQ(feeds.size(), 1);
	EXPECT_EQ(U8(feeds.get_typed_class_name()), "CameraFeed");
	EXPECT_EQ(server->get_feed_index(7), -1);
	EXPECT_TRUE(server->get_feed_by_id(7).is_null());
	capture->expect_none();

	server->add_feed(Ref<CameraFeed>());
	EXPECT_EQ(server->get_feed_count(), 1);
	capture->expect_one("add_feed", "servers/camera/camera_server.cpp", "Condition \"p_feed.is_null()\" is true.", "");
	server->remove_feed(feed);
}

TEST_F(CameraServerTest, QueriesWithoutMonitoringReportAndAnswerEmpty) {
	server->add_feed(Ref<CameraFeed>(memnew(CameraFeed)));
	capture->take();

	EXPECT_EQ(server->get_feed_count(), 0);
	EXPECT_EQ(server->get_feed_index(1), -1);
	EXPECT_TRUE(server->get_feed_by_id(1).is_null());
	EXPECT_TRUE(server->get_feed(0).is_null());
	const Array feeds = server->get_feeds();
	EXPECT_TRUE(feeds.is_empty());
	EXPECT_EQ(U8(feeds.get_typed_class_name()), "CameraFeed");
	EXPECT_FALSE(server->feed_texture(1, CameraServer::FEED_RGBA_IMAGE).is_valid());

	const std::vector<std::string> conditions = {
		"Condition \"!monitoring_feeds\" is true. Returning: 0",
		"Condition \"!monitoring_feeds\" is true. Returning: -1",
		"Condition \"!monitoring_feeds\" is true. Returning: nullptr",
		"Condition \"!monitoring_feeds\" is true. Returning: nullptr",
		"Condition \"!monitoring_feeds\" is true. Returning: {}",
		"Condition \"!monitoring_feeds\" is true. Returning: RID()",
	};
	const std::vector<ReportCapture::Report> reports = capture->take();
	ASSERT_EQ(reports.size(), conditions.size());
	for (size_t i = 0; i < reports.size(); i++) {
		EXPECT_EQ(reports[i].error, conditions[i]);
		EXPECT_EQ(reports[i].message, MONITORING);
	}
}

TEST_F(CameraServerTest, BadIndicesAndIdsAreReported) {
	server->set_monitoring_feeds(true);
	EXPECT_TRUE(server->get_feed(0).is_null());
	EXPECT_NE(capture->take().at(0).error.find("p_index"), std::string::npos);
	EXPECT_FALSE(server->feed_texture(5, CameraServer::FEED_RGBA_IMAGE).is_valid());
	EXPECT_EQ(capture->take().at(0).error, "Condition \"index == -1\" is true. Returning: RID()");
}

TEST_F(CameraServerTest, AnInactiveFeedIgnoresFrames) {
	const Ref<CameraFeed> feed = memnew(CameraFeed("Back", CameraFeed::FEED_BACK));
	watch(feed);
	feed->set_rgb_image(image(4, 2));
	feed->set_ycbcr_image(image(4, 2));
	feed->set_ycbcr_images(image(4, 2), image(2, 1));
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_NOIMAGE);
	EXPECT_EQ(feed->get_base_width(), 0);
	EXPECT_TRUE(flushed().empty());
	capture->expect_none();
}

TEST_F(CameraServerTest, FramesQueueFormatChangesOnlyWhenKindOrSizeChange) {
	const Ref<CameraFeed> feed = memnew(CameraFeed("Back", CameraFeed::FEED_BACK));
	watch(feed);
	feed->set_active(true);
	ASSERT_TRUE(feed->is_active());

	const struct {
		const char *step;
		std::function<void()> push;
		std::vector<std::string> signals;
		CameraFeed::FeedDataType kind;
	} steps[] = {
		{ "first rgb", [&] { feed->set_rgb_image(image(4, 2)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_RGB },
		{ "same rgb", [&] { feed->set_rgb_image(image(4, 2)); }, { "frame_changed" }, CameraFeed::FEED_RGB },
		{ "ycbcr", [&] { feed->set_ycbcr_image(image(4, 2)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR },
		{ "larger ycbcr", [&] { feed->set_ycbcr_image(image(8, 4)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR },
		{ "two planes", [&] { feed->set_ycbcr_images(image(8, 4), image(4, 2)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR_SEP },
		// Only the luma plane's size counts.
		{ "two planes, new chroma", [&] { feed->set_ycbcr_images(image(8, 4), image(2, 2)); }, { "frame_changed" }, CameraFeed::FEED_YCBCR_SEP },
	};
	for (const auto &step : steps) {
		SCOPED_TRACE(step.step);
		step.push();
		// Nothing reaches listeners before the queue is flushed.
		EXPECT_TRUE(events.empty());
		EXPECT_EQ(flushed(), step.signals);
		EXPECT_EQ(feed->get_datatype(), step.kind);
	}
	EXPECT_EQ(feed->get_base_width(), 8);
	EXPECT_EQ(feed->get_base_height(), 4);
	capture->expect_none();
}

TEST_F(CameraServerTest, ExternalWorksOnAnInactiveFeed) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	watch(feed);
	feed->set_external(640, 480);
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_EXTERNAL);
	EXPECT_EQ(flushed(), (std::vector<std::string>{ "format_changed", "frame_changed" }));
	feed->set_external(640, 480);
	EXPECT_EQ(flushed(), (std::vector<std::string>{ "frame_changed" }));
	EXPECT_EQ(feed->get_base_width(), 640);
}

TEST_F(CameraServerTest, NullImagesAreReportedAndChangeNothing) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	feed->set_active(true);
	feed->set_rgb_image(Ref<Image>());
	feed->set_ycbcr_image(Ref<Image>());
	feed->set_ycbcr_images(Ref<Image>(), image(1, 1));
	feed->set_ycbcr_images(image(1, 1), Ref<Image>());
	std::vector<std::string> errors;
	for (const ReportCapture::Report &report : capture->take()) {
		errors.push_back(report.error);
	}
	EXPECT_EQ(errors, (std::vector<std::string>{
							  "Condition \"p_rgb_img.is_null()\" is true.",
							  "Condition \"p_ycbcr_img.is_null()\" is true.",
							  "Condition \"p_y_img.is_null()\" is true.",
							  "Condition \"p_cbcr_img.is_null()\" is true.",
					  }));
	EXPECT_EQ(feed->get_base_width(), 0);
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_RGB);
}

TEST_F(CameraServerTest, AScriptCanRefuseActivation) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	TableScriptInstance *script = memnew(TableScriptInstance);
	int deactivations = 0;
	bool allow = false;
	script->methods.insert("_activate_feed", [&allow](const Variant **, int, Callable::CallError &) -> Variant { return allow; });
	script->methods.insert("_deactivate_feed", [&deactivations](const Variant **, int, Callable::CallError &) -> Variant {
		deactivations++;
		return Variant();
	});
	feed->set_script_instance(script);

	feed->set_active(true);
	EXPECT_FALSE(feed->is_active());
	allow = true;
	feed->set_active(true);
	EXPECT_TRUE(feed->is_active());
	feed->set_active(false);
	feed->set_active(false);
	EXPECT_FALSE(feed->is_active());
	EXPECT_EQ(deactivations, 1);
	feed->set_script_instance(nullptr);
	capture->expect_none();
}

TEST_F(CameraServerTest, VerboseOutputNamesEachFeed) {
	quarn_test::TestOS *os = memnew(quarn_test::TestOS);
	os->set_stdout_verbose(true);
	const bool was_ready = CoreGlobals::print_ready;
	CoreGlobals::print_ready = true;

	const Ref<CameraFeed> feed = memnew(CameraFeed("Front", CameraFeed::FEED_FRONT));
	server->add_feed(feed);
	server->remove_feed(feed);
	const std::string printed = os->text();

	CoreGlobals::print_ready = was_ready;
	memdelete(os);
	EXPECT_EQ(printed,
			"CameraServer: Registered camera Front with ID 1 and position 1 at index 0\n"
			"CameraServer: Removed camera Front with ID 1 and position 1\n");
}

} // namespace
