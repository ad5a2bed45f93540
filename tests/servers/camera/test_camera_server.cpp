// Tests for CameraServer and CameraFeed: feed identifiers, the feed list and its signals, the
// monitoring gate, activation, the signals that pushed frames queue, and the rendering-server
// textures behind each feed.
#include "servers/camera/camera_feed.h"
#include "servers/camera/camera_server.h"

#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/object_qnextension.h"

#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/object/signal_test_support.h"
#include "tests/core/string/string_test_support.h"
#include "tests/servers/rendering/rendering_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char *MONITORING = "CameraServer is not actively monitoring feeds; call set_monitoring_feeds(true) first.";

// The rendering server on the dummy renderer, logging the texture operations a feed asks of it.
// Every texture it makes is named by its kind and a count ("placeholder1", "image2", ...).
class TextureLoggingServer : public RenderingServerDefault {
	std::map<RID, std::string> names;
	int made = 0;

	RID _named(RID p_rid, const char *p_kind) {
		names[p_rid] = p_kind + std::to_string(++made);
		return p_rid;
	}

public:
	std::vector<std::string> log;

	std::string name(RID p_rid) const {
		const auto found = names.find(p_rid);
		return found == names.end() ? (p_rid.is_valid() ? "unknown" : "none") : found->second;
	}
	std::vector<std::string> take() {
		std::vector<std::string> out;
		out.swap(log);
		return out;
	}

	RID texture_2d_placeholder_create() override {
		const RID rid = _named(RenderingServerDefault::texture_2d_placeholder_create(), "placeholder");
		log.push_back("placeholder " + name(rid));
		return rid;
	}
	RID texture_2d_create(const Ref<Image> &p_image) override {
		const RID rid = _named(RenderingServerDefault::texture_2d_create(p_image), "image");
		log.push_back("create " + name(rid) + " " + std::to_string(p_image->get_width()) + "x" + std::to_string(p_image->get_height()));
		return rid;
	}
	RID texture_external_create(int p_width, int p_height, uint64_t p_external_buffer) override {
		const RID rid = _named(RenderingServerDefault::texture_external_create(p_width, p_height, p_external_buffer), "external");
		log.push_back("create " + name(rid) + " " + std::to_string(p_width) + "x" + std::to_string(p_height) + " handle " + std::to_string(p_external_buffer));
		return rid;
	}
	void texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer) override {
		log.push_back("update " + name(p_texture) + " " + std::to_string(p_image->get_width()) + "x" + std::to_string(p_image->get_height()) + " layer " + std::to_string(p_layer));
		RenderingServerDefault::texture_2d_update(p_texture, p_image, p_layer);
	}
	void texture_replace(RID p_texture, RID p_by_texture) override {
		log.push_back("replace " + name(p_texture) + " by " + name(p_by_texture));
		RenderingServerDefault::texture_replace(p_texture, p_by_texture);
	}
	uint64_t texture_get_native_handle(RID p_texture, bool p_srgb) const override {
		const_cast<TextureLoggingServer *>(this)->log.push_back("native handle " + name(p_texture) + (p_srgb ? " srgb" : ""));
		return RenderingServerDefault::texture_get_native_handle(p_texture, p_srgb);
	}
	void free_rid(RID p_rid) override {
		log.push_back("free " + name(p_rid));
		RenderingServerDefault::free_rid(p_rid);
	}
};

class CameraServerTest : public RenderingTest {
protected:
	CameraServer *server = nullptr;
	TextureLoggingServer *textures = nullptr;
	// Deferred signals of the feeds land here until the test flushes it.
	std::optional<CallQueue> queue;
	std::vector<std::string> events;

	void SetUp() override {
		RenderingTest::SetUp();
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		textures = memnew(TextureLoggingServer);
		rs = textures;
		rs->init();
		queue.emplace(nullptr, 64, "");
		MessageQueue::set_thread_singleton_override(&*queue);
		server = CameraServer::create();
		for (const char *signal : { "camera_feed_added", "camera_feed_removed" }) {
			const std::string tag = signal;
			server->connect(signal, lambda_callable([this, tag](const Variant **p_args, int) {
				events.push_back(tag + ":" + std::to_string(int(*p_args[0])));
			}));
		}
		capture.take();
	}
	void TearDown() override {
		memdelete(server);
		queue->flush();
		MessageQueue::set_thread_singleton_override(nullptr);
		queue.reset();
		stop_server();
		// Every texture a feed made was freed with it or replaced into a slot.
		EXPECT_EQ(os->text().find("were leaked at exit"), std::string::npos);
		RenderingTest::TearDown();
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
	capture.expect_none();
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
	capture.expect_none();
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
	capture.expect_none();

	server->add_feed(Ref<CameraFeed>());
	EXPECT_EQ(server->get_feed_count(), 1);
	capture.expect_one("add_feed", "servers/camera/camera_server.cpp", "Condition \"p_feed.is_null()\" is true.", "");
	server->remove_feed(feed);
}

TEST_F(CameraServerTest, QueriesWithoutMonitoringReportAndAnswerEmpty) {
	server->add_feed(Ref<CameraFeed>(memnew(CameraFeed)));
	capture.take();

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
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), conditions.size());
	for (size_t i = 0; i < reports.size(); i++) {
		EXPECT_EQ(reports[i].error, conditions[i]);
		EXPECT_EQ(reports[i].message, MONITORING);
	}
}

TEST_F(CameraServerTest, BadIndicesAndIdsAreReported) {
	server->set_monitoring_feeds(true);
	EXPECT_TRUE(server->get_feed(0).is_null());
	EXPECT_NE(capture.take().at(0).error.find("p_index"), std::string::npos);
	EXPECT_FALSE(server->feed_texture(5, CameraServer::FEED_RGBA_IMAGE).is_valid());
	EXPECT_EQ(capture.take().at(0).error, "Condition \"index == -1\" is true. Returning: RID()");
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
	// Only the two placeholders were made; no frame reached the renderer.
	EXPECT_EQ(textures->take(), (std::vector<std::string>{ "placeholder placeholder1", "placeholder placeholder2" }));
	capture.expect_none();
}

// Each frame queues its signals and reaches the feed's textures: in place when the size holds,
// otherwise through a new texture that the slot takes over, so the slot's RID never changes.
TEST_F(CameraServerTest, FramesReachTheSlotTexturesAndQueueFormatChangesOnlyWhenKindOrSizeChange) {
	const Ref<CameraFeed> feed = memnew(CameraFeed("Back", CameraFeed::FEED_BACK));
	EXPECT_EQ(textures->take(), (std::vector<std::string>{ "placeholder placeholder1", "placeholder placeholder2" }));
	const RID luma = feed->get_texture(CameraServer::FEED_Y_IMAGE);
	const RID chroma = feed->get_texture(CameraServer::FEED_CBCR_IMAGE);
	EXPECT_EQ(textures->name(luma), "placeholder1");
	EXPECT_EQ(textures->name(chroma), "placeholder2");
	server->add_feed(feed);
	server->set_monitoring_feeds(true);
	EXPECT_EQ(server->feed_texture(feed->get_id(), CameraServer::FEED_CBCR_IMAGE), chroma);
	events.clear();
	watch(feed);
	feed->set_active(true);
	ASSERT_TRUE(feed->is_active());

	typedef std::vector<std::string> Lines;
	const struct {
		const char *step;
		std::function<void()> push;
		Lines signals;
		CameraFeed::FeedDataType kind;
		Lines texture_calls;
	} steps[] = {
		{ "first rgb", [&] { feed->set_rgb_image(image(4, 2)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_RGB, { "create image3 4x2", "replace placeholder1 by image3" } },
		{ "same rgb", [&] { feed->set_rgb_image(image(4, 2)); }, { "frame_changed" }, CameraFeed::FEED_RGB, { "update placeholder1 4x2 layer 0" } },
		// A new kind of the same size is still updated in place.
		{ "ycbcr", [&] { feed->set_ycbcr_image(image(4, 2)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR, { "update placeholder1 4x2 layer 0" } },
		{ "larger ycbcr", [&] { feed->set_ycbcr_image(image(8, 4)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR, { "create image4 8x4", "replace placeholder1 by image4" } },
		{ "two planes", [&] { feed->set_ycbcr_images(image(8, 4), image(4, 2)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR_SEP, { "update placeholder1 8x4 layer 0", "update placeholder2 4x2 layer 0" } },
		// Only the luma plane's size counts.
		{ "two planes, new chroma", [&] { feed->set_ycbcr_images(image(8, 4), image(2, 2)); }, { "frame_changed" }, CameraFeed::FEED_YCBCR_SEP, { "update placeholder1 8x4 layer 0", "update placeholder2 2x2 layer 0" } },
		{ "two larger planes", [&] { feed->set_ycbcr_images(image(16, 8), image(8, 4)); }, { "format_changed", "frame_changed" }, CameraFeed::FEED_YCBCR_SEP, { "create image5 16x8", "replace placeholder1 by image5", "create image6 8x4", "replace placeholder2 by image6" } },
	};
	for (const auto &step : steps) {
		SCOPED_TRACE(step.step);
		step.push();
		// Nothing reaches listeners before the queue is flushed.
		EXPECT_TRUE(events.empty());
		EXPECT_EQ(flushed(), step.signals);
		EXPECT_EQ(feed->get_datatype(), step.kind);
		EXPECT_EQ(textures->take(), step.texture_calls);
		EXPECT_EQ(feed->get_texture(CameraServer::FEED_Y_IMAGE), luma);
		EXPECT_EQ(feed->get_texture(CameraServer::FEED_CBCR_IMAGE), chroma);
	}
	EXPECT_EQ(feed->get_base_width(), 16);
	EXPECT_EQ(feed->get_base_height(), 8);
	capture.expect_none();
}

TEST_F(CameraServerTest, ExternalWorksOnAnInactiveFeed) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	textures->take();
	watch(feed);
	feed->set_external(640, 480);
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_EXTERNAL);
	EXPECT_EQ(flushed(), (std::vector<std::string>{ "format_changed", "frame_changed" }));
	EXPECT_EQ(textures->take(), (std::vector<std::string>{ "create external3 640x480 handle 0", "replace placeholder1 by external3" }));
	// The same size makes nothing new.
	feed->set_external(640, 480);
	EXPECT_EQ(flushed(), (std::vector<std::string>{ "frame_changed" }));
	EXPECT_TRUE(textures->take().empty());
	EXPECT_EQ(feed->get_base_width(), 640);
	capture.expect_none();
}

TEST_F(CameraServerTest, TheNativeHandleComesFromTheSlotTexture) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	textures->take();
	// The dummy renderer has no graphics API behind its textures.
	EXPECT_EQ(feed->get_texture_tex_id(CameraServer::FEED_CBCR_IMAGE), 0u);
	EXPECT_EQ(textures->take(), (std::vector<std::string>{ "native handle placeholder2" }));
	EXPECT_EQ(feed->get_texture_tex_id(CameraServer::FeedImage(2)), 0u);
	EXPECT_FALSE(feed->get_texture(CameraServer::FeedImage(-1)).is_valid());
	EXPECT_EQ(capture.take().size(), 2u);
	EXPECT_TRUE(textures->take().empty());
}

TEST_F(CameraServerTest, AFeedFreesItsTexturesWhenItGoes) {
	Ref<CameraFeed> feed = memnew(CameraFeed);
	feed->set_active(true);
	feed->set_rgb_image(image(2, 2));
	const RID slots[] = { feed->get_texture(CameraServer::FEED_Y_IMAGE), feed->get_texture(CameraServer::FEED_CBCR_IMAGE) };
	RendererDummy::TextureStorage *storage = RendererDummy::TextureStorage::get_singleton();
	rs->sync();
	for (const RID &slot : slots) {
		EXPECT_TRUE(storage->owns_texture(slot));
	}
	textures->take();
	feed.unref();
	EXPECT_EQ(textures->take(), (std::vector<std::string>{ "free placeholder1", "free placeholder2" }));
	rs->sync();
	for (const RID &slot : slots) {
		EXPECT_FALSE(storage->owns_texture(slot));
	}
	capture.expect_none();
}

// Feeds made or left without a renderer keep working on their own state, with a report each time
// the renderer is needed.
TEST_F(CameraServerTest, WithoutARenderingServerTheFeedReportsAndKeepsItsState) {
	stop_server();
	textures = nullptr;
	const char *const missing = "Parameter \"RenderingServer::get_singleton()\" is null.";

	Ref<CameraFeed> feed = memnew(CameraFeed);
	watch(feed);
	EXPECT_FALSE(feed->get_texture(CameraServer::FEED_RGBA_IMAGE).is_valid());
	feed->set_active(true);
	feed->set_rgb_image(image(4, 2));
	feed->set_external(8, 8);
	EXPECT_EQ(feed->get_texture_tex_id(CameraServer::FEED_RGBA_IMAGE), 0u);
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_EXTERNAL);
	EXPECT_EQ(feed->get_base_width(), 8);
	EXPECT_EQ(flushed(), (std::vector<std::string>{ "format_changed", "frame_changed", "format_changed", "frame_changed" }));
	feed.unref();
	std::vector<std::string> errors;
	for (const ReportCapture::Report &report : capture.take()) {
		errors.push_back(report.error);
		EXPECT_EQ(report.file, "servers/camera/camera_feed.cpp");
	}
	// Made, a frame, an external texture, the handle, and freed.
	EXPECT_EQ(errors, std::vector<std::string>(5, missing));
}

TEST_F(CameraServerTest, NullImagesAreReportedAndChangeNothing) {
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	feed->set_active(true);
	feed->set_rgb_image(Ref<Image>());
	feed->set_ycbcr_image(Ref<Image>());
	feed->set_ycbcr_images(Ref<Image>(), image(1, 1));
	feed->set_ycbcr_images(image(1, 1), Ref<Image>());
	std::vector<std::string> errors;
	for (const ReportCapture::Report &report : capture.take()) {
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
	capture.expect_none();
}

// A native-extension feed class of the current interface: it looks its overrides up by name and
// hash and is called through its call-with-data callback.
struct ExtensionFeed {
	static inline int instance = 0;
	static inline bool allow = false;
	static inline std::vector<std::string> log;
	static inline std::map<std::string, uint32_t> registered;

	static void *lookup(void *, QNExtensionConstStringNamePtr p_name, uint32_t p_hash) {
		const std::string name = U8(*(const StringName *)p_name);
		log.push_back("lookup " + name);
		for (const char *supplied : { "_activate_feed", "_deactivate_feed" }) {
			if (name == supplied && registered[name] == p_hash) {
				return (void *)supplied;
			}
		}
		return nullptr;
	}
	static void call(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr, void *p_data, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) {
		EXPECT_EQ(p_instance, &instance);
		const std::string name = (const char *)p_data;
		log.push_back("call " + name);
		if (name == "_activate_feed") {
			*(QNExtensionBool *)r_ret = allow;
		}
	}
};

TEST_F(CameraServerTest, AnExtensionCanRefuseActivation) {
	// Made first: the class registers its overridable methods with its first instance.
	const Ref<CameraFeed> feed = memnew(CameraFeed);
	List<MethodInfo> methods;
	ClassDB::get_virtual_methods(CameraFeed::get_class_static(), &methods, true);
	ExtensionFeed::registered.clear();
	for (const MethodInfo &method : methods) {
		ExtensionFeed::registered[U8(method.name)] = method.get_compatibility_hash();
	}
	ExtensionFeed::log.clear();
	ExtensionFeed::allow = false;

	ObjectQNExtension record;
	record.class_name = StringName("ExtensionFeed");
	record.get_virtual_call_data = &ExtensionFeed::lookup;
	record.call_virtual_with_data = &ExtensionFeed::call;
	feed->_set_extension(&record, &ExtensionFeed::instance);

	feed->set_active(true);
	EXPECT_FALSE(feed->is_active());
	ExtensionFeed::allow = true;
	feed->set_active(true);
	EXPECT_TRUE(feed->is_active());
	feed->set_active(false);
	EXPECT_FALSE(feed->is_active());
	// Each override is looked up once, under the hash it was registered with.
	EXPECT_EQ(ExtensionFeed::log, (std::vector<std::string>{ "lookup _activate_feed", "call _activate_feed", "call _activate_feed", "lookup _deactivate_feed", "call _deactivate_feed" }));
	feed->_set_extension(nullptr, nullptr);
	capture.expect_none();
}

TEST_F(CameraServerTest, VerboseOutputNamesEachFeed) {
	os->set_stdout_verbose(true);
	os->pieces.clear();
	const Ref<CameraFeed> feed = memnew(CameraFeed("Front", CameraFeed::FEED_FRONT));
	server->add_feed(feed);
	server->remove_feed(feed);
	const std::string printed = os->text();
	os->set_stdout_verbose(false);
	EXPECT_EQ(printed,
			"CameraServer: Registered camera Front with ID 1 and position 1 at index 0\n"
			"CameraServer: Removed camera Front with ID 1 and position 1\n");
}

} // namespace
