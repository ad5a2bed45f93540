// Tests of the XR server: the world scale and the render-thread copies, the tracker and interface
// registries with their signals, recentering, the per-frame calls and the suggested names.
#include "servers/xr/xr_server.h"

#include "tests/servers/xr/xr_test_support.h"

#include "core/math/math_funcs.h"
#include "core/object/worker_thread_pool.h"

#include <mutex>

namespace {

const char *const XR_FILE = "servers/xr/xr_server.cpp";
const char *const NO_RENDERING_SERVER = "Parameter \"rendering_server\" is null.";

TEST_F(XRServerTest, WorldScaleIsClampedAndReachesTheRenderCopy) {
	const struct {
		double given;
		double stored;
	} cases[] = {
		{ 0.001, 0.01 },
		{ 0.01, 0.01 },
		{ 0.5, 0.5 },
		{ 1000.0, 1000.0 },
		{ 5000.0, 1000.0 },
		{ -3.0, 0.01 },
	};
	for (const auto &c : cases) {
		server->set_world_scale(c.given);
		// Rendering on the main thread, the caller is the render thread and reads the copy the
		// receiver has just written.
		EXPECT_EQ(server->get_world_scale(), c.stored) << c.given;
	}
	rendering->played = true;
	// Off the render thread the main-thread field answers: the last case's value.
	EXPECT_EQ(server->get_world_scale(), 0.01);
	capture.expect_none();
}

TEST_F(XRServerTest, RenderThreadKeepsItsValuesUntilTheQueueRuns) {
	rendering->played = true;
	const Transform3D origin(Basis(), Vector3(1, 2, 3));
	const Transform3D frame(Basis(), Vector3(0, -1, 0));
	server->set_world_scale(2.0);
	server->set_world_origin(origin);
	Ref<TestInterface> hmd = memnew(TestInterface("hmd", true));
	hmd->camera = Transform3D(Basis(), Vector3(0, 1, 0));
	server->set_primary_interface(hmd);
	server->center_on_hmd(XRServer::DONT_RESET_ROTATION, false);

	EXPECT_EQ(server->get_world_scale(), 2.0);
	EXPECT_EQ(server->get_world_origin(), origin);
	EXPECT_EQ(server->get_reference_frame(), frame);
	rendering->on_render_thread = true;
	EXPECT_EQ(server->get_world_scale(), 1.0);
	EXPECT_EQ(server->get_world_origin(), Transform3D());
	EXPECT_EQ(server->get_reference_frame(), Transform3D());
	rendering->on_render_thread = false;

	rendering->flush();
	rendering->on_render_thread = true;
	EXPECT_EQ(server->get_world_scale(), 2.0);
	EXPECT_EQ(server->get_world_origin(), origin);
	EXPECT_EQ(server->get_reference_frame(), frame);
	capture.expect_none();
}

TEST_F(XRServerTest, RenderCopiesAreWrittenOnlyOnTheRenderThread) {
	rendering->played = true;
	rendering->misroutes = true;
	server->set_world_scale(3.0);
	capture.expect_one("_set_render_world_scale", XR_FILE, "Condition \"!rendering_server->is_on_render_thread()\" is true.", "");
	rendering->on_render_thread = true;
	EXPECT_EQ(server->get_world_scale(), 1.0);
	rendering->on_render_thread = false;

	// A value still queued when the XR server goes is dropped with a report.
	rendering->misroutes = false;
	server->set_world_origin(Transform3D(Basis(), Vector3(0, 0, 4)));
	memdelete(server);
	server = nullptr;
	rendering->flush();
	capture.expect_one("_set_render_world_origin", XR_FILE, "Parameter \"xr_server\" is null.", "");
	server = memnew(XRServer);
}

TEST_F(XRServerTest, WithoutRenderingServerMainThreadValuesStillChange) {
	drop_rendering_server();
	server->set_world_scale(5000.0);
	capture.expect_one("set_render_world_scale", XR_FILE, NO_RENDERING_SERVER, "");
	EXPECT_EQ(server->get_world_scale(), 1000.0);
	capture.expect_none();

	server->clear_reference_frame();
	capture.expect_one("set_render_reference_frame", XR_FILE, NO_RENDERING_SERVER, "");
	// The signal goes out even though the render copy could not follow.
	EXPECT_EQ(take_signals(), std::vector<std::string>({ "reference_frame_changed" }));
	EXPECT_EQ(server->get_reference_frame(), Transform3D());
	capture.expect_one("get_reference_frame", XR_FILE, NO_RENDERING_SERVER, "");
}

// The rendering server's own render thread: values set on the main thread reach the copies in the
// order of the render commands, never sooner.
TEST_F(XRServerTest, ARenderThreadSeesNewValuesOnlyAfterItsQueueReachesThem) {
	drop_rendering_server();
	WorkerThreadPool *pool = memnew(WorkerThreadPool(true));
	pool->init(2);
	rs = memnew(RenderingServerDefault(true));
	rs->init();
	ASSERT_FALSE(rs->is_on_render_thread());

	std::mutex gate;
	gate.lock();
	double seen_before = 0.0;
	double seen_after = 0.0;
	// Holds the render thread until the main thread has set the value behind it.
	rs->call_on_render_thread(function_callable([&] {
		const std::lock_guard<std::mutex> wait(gate);
		seen_before = server->get_world_scale();
	}));
	server->set_world_scale(4.0);
	rs->call_on_render_thread(function_callable([&] { seen_after = server->get_world_scale(); }));
	EXPECT_EQ(server->get_world_scale(), 4.0);
	gate.unlock();
	rs->sync();
	EXPECT_EQ(seen_before, 1.0);
	EXPECT_EQ(seen_after, 4.0);

	stop_server();
	pool->finish();
	memdelete(pool);
	capture.expect_none();
}

TEST_F(XRServerTest, TrackerRegistryAndItsSignals) {
	Ref<XRTracker> left = memnew(TestTracker("left_hand", XRServer::TRACKER_CONTROLLER));
	Ref<XRTracker> head = memnew(TestTracker("head", XRServer::TRACKER_HEAD));
	Ref<XRTracker> hand = memnew(TestTracker("left_hand", XRServer::TRACKER_HAND));

	server->add_tracker(left);
	server->add_tracker(left);
	server->add_tracker(head);
	EXPECT_EQ(take_signals(), std::vector<std::string>({ "tracker_added left_hand 2", "tracker_added head 1" }));

	// Another object under a registered name takes that entry's place.
	server->add_tracker(hand);
	EXPECT_EQ(take_signals(), std::vector<std::string>({ "tracker_updated left_hand 16" }));
	EXPECT_EQ(server->get_tracker("left_hand"), hand);
	Array order = server->get_trackers(XRServer::TRACKER_ANY).keys();
	EXPECT_EQ(order.size(), 2);
	EXPECT_EQ(StringName(order[0]), StringName("left_hand"));

	// Removal matches by name and reports the type of the tracker given.
	server->remove_tracker(left);
	EXPECT_EQ(take_signals(), std::vector<std::string>({ "tracker_removed left_hand 2" }));
	EXPECT_TRUE(server->get_tracker("left_hand").is_null());
	server->remove_tracker(left);
	EXPECT_TRUE(take_signals().empty());
	capture.expect_none();

	server->add_tracker(Ref<XRTracker>());
	capture.expect_one("add_tracker", XR_FILE, "Condition \"p_tracker.is_null()\" is true.", "");
	server->remove_tracker(Ref<XRTracker>());
	capture.expect_one("remove_tracker", XR_FILE, "Condition \"p_tracker.is_null()\" is true.", "");
	EXPECT_TRUE(take_signals().empty());
}

TEST_F(XRServerTest, TrackerListsFilterByKind) {
	server->add_tracker(memnew(TestTracker("head", XRServer::TRACKER_HEAD)));
	server->add_tracker(memnew(TestTracker("left_hand", XRServer::TRACKER_CONTROLLER)));
	server->add_tracker(memnew(TestTracker("/user/hand_tracker/left", XRServer::TRACKER_HAND)));
	Ref<XRTracker> unknown = memnew(XRTracker);
	server->add_tracker(unknown);
	EXPECT_EQ(unknown->get_tracker_type(), XRServer::TRACKER_UNKNOWN);
	EXPECT_EQ(unknown->get_tracker_name(), StringName("Unknown"));
	EXPECT_EQ(unknown->get_tracker_desc(), String());

	const struct {
		int mask;
		std::vector<std::string> names;
	} cases[] = {
		{ 0, {} },
		{ XRServer::TRACKER_HEAD, { "head" } },
		{ XRServer::TRACKER_HAND | XRServer::TRACKER_CONTROLLER, { "left_hand", "/user/hand_tracker/left" } },
		{ XRServer::TRACKER_ANY_KNOWN, { "head", "left_hand", "/user/hand_tracker/left" } },
		{ XRServer::TRACKER_ANY, { "head", "left_hand", "/user/hand_tracker/left", "Unknown" } },
	};
	for (const auto &c : cases) {
		std::vector<std::string> names;
		for (const Variant &key : server->get_trackers(c.mask).keys()) {
			names.push_back(U8(key.stringify()));
		}
		EXPECT_EQ(names, c.names) << c.mask;
	}

	// A renamed tracker keeps its key but is listed, and removed, under its new name.
	unknown->set_tracker_name("renamed");
	EXPECT_EQ(server->get_tracker("Unknown"), unknown);
	EXPECT_TRUE(server->get_trackers(XRServer::TRACKER_UNKNOWN).has(StringName("renamed")));
	take_signals();
	server->remove_tracker(unknown);
	EXPECT_TRUE(take_signals().empty());
	EXPECT_EQ(server->get_tracker("Unknown"), unknown);
}

TEST_F(XRServerTest, InterfaceRegistry) {
	Ref<TestInterface> first = memnew(TestInterface("first", true));
	Ref<TestInterface> second = memnew(TestInterface("second", false));
	server->add_interface(first);
	server->add_interface(second);
	server->add_interface(first);
	capture.expect_one("add_interface", XR_FILE, "Condition \"interface == p_interface\" is true.", "Interface was already added");
	EXPECT_EQ(take_signals(), std::vector<std::string>({ "interface_added first", "interface_added second" }));
	EXPECT_EQ(server->get_interface_count(), 2);

	Array list = server->get_interfaces();
	EXPECT_EQ(list.get_typed_builtin(), uint32_t(Variant::DICTIONARY));
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(int(Dictionary(list[1])["id"]), 1);
	EXPECT_EQ(StringName(Dictionary(list[1])["name"]), StringName("second"));
	EXPECT_EQ(server->find_interface("second"), Ref<XRInterface>(second));
	EXPECT_TRUE(server->find_interface("third").is_null());
	capture.expect_none();

	for (int index : { -1, 2 }) {
		EXPECT_TRUE(server->get_interface(index).is_null()) << index;
	}
	EXPECT_EQ(capture.take().size(), 2u);

	// Taking the primary out of the list leaves it primary.
	server->set_primary_interface(first);
	server->remove_interface(first);
	EXPECT_EQ(take_signals(), std::vector<std::string>({ "interface_removed first" }));
	EXPECT_EQ(server->get_primary_interface(), Ref<XRInterface>(first));
	EXPECT_EQ(server->get_interface(0), Ref<XRInterface>(second));

	server->remove_interface(first);
	capture.expect_one("remove_interface", XR_FILE, "Condition \"idx == -1\" is true.", "Interface not found.");
	server->add_interface(Ref<XRInterface>());
	capture.expect_one("add_interface", XR_FILE, "Condition \"p_interface.is_null()\" is true.", "");
	EXPECT_TRUE(take_signals().empty());
}

TEST_F(XRServerTest, PrimaryStatusThroughTheInterface) {
	Ref<TestInterface> ready = memnew(TestInterface("ready", true));
	Ref<TestInterface> idle = memnew(TestInterface("idle", false));

	ready->set_primary(true);
	EXPECT_TRUE(ready->is_primary());
	idle->set_primary(true);
	capture.expect_one("set_primary", "servers/xr/xr_interface.cpp", "Condition \"!is_initialized()\" is true.", "");
	EXPECT_EQ(server->get_primary_interface(), Ref<XRInterface>(ready));

	idle->set_primary(false);
	EXPECT_EQ(server->get_primary_interface(), Ref<XRInterface>(ready));
	ready->set("interface_is_primary", false);
	EXPECT_TRUE(server->get_primary_interface().is_null());
	EXPECT_FALSE(bool(ready->get("interface_is_primary")));
	capture.expect_none();

	memdelete(server);
	server = nullptr;
	EXPECT_FALSE(ready->is_primary());
	capture.expect_one("is_primary", "servers/xr/xr_interface.cpp", "Parameter \"xr_server\" is null.", "");
	server = memnew(XRServer);
}

TEST_F(XRServerTest, CenterOnHmd) {
	server->center_on_hmd(XRServer::RESET_FULL_ROTATION, true);
	EXPECT_TRUE(take_signals().empty());

	Ref<TestInterface> hmd = memnew(TestInterface("hmd", true));
	server->set_primary_interface(hmd);
	// The head stands at (1, 1.7, 2), turned 90 degrees to the left and tilted down a little.
	const Basis turned(Vector3(0, 1, 0), Math_PI / 2);
	const Basis tilted = turned * Basis(Vector3(1, 0, 0), -0.3);
	hmd->camera = Transform3D(tilted, Vector3(1, 1.7, 2));

	const struct {
		const char *title;
		XRServer::RotationMode mode;
		bool keep_height;
		Transform3D head_after; // the head pose as seen through the new reference frame
	} cases[] = {
		{ "full rotation", XRServer::RESET_FULL_ROTATION, false, Transform3D() },
		{ "keep tilt", XRServer::RESET_BUT_KEEP_TILT, false, Transform3D(Basis(Vector3(1, 0, 0), -0.3), Vector3()) },
		{ "position only", XRServer::DONT_RESET_ROTATION, false, Transform3D(tilted, Vector3()) },
		{ "position only, keeping height", XRServer::DONT_RESET_ROTATION, true, Transform3D(tilted, Vector3(0, 1.7, 0)) },
	};
	for (const auto &c : cases) {
		server->center_on_hmd(c.mode, c.keep_height);
		const Transform3D after = server->get_reference_frame() * hmd->camera;
		EXPECT_TRUE(after.is_equal_approx(c.head_after)) << c.title;
		EXPECT_EQ(take_signals(), std::vector<std::string>({ "reference_frame_changed" })) << c.title;
	}
	// Position only: a pure translation by the negated head position.
	server->center_on_hmd(XRServer::DONT_RESET_ROTATION, false);
	EXPECT_TRUE(server->get_reference_frame().is_equal_approx(Transform3D(Basis(), Vector3(-1, -1.7, -2))));
	EXPECT_EQ(server->get_hmd_transform(), hmd->camera);
	capture.expect_none();
}

TEST_F(XRServerTest, PerFrameCallsReachOnlyInitializedInterfaces) {
	std::vector<std::string> calls;
	Ref<TestInterface> running = memnew(TestInterface("running", true));
	Ref<TestInterface> stopped = memnew(TestInterface("stopped", false));
	running->calls = &calls;
	stopped->calls = &calls;
	server->add_interface(stopped);
	server->add_interface(running);
	server->_process();
	server->pre_render();
	server->end_frame();
	EXPECT_EQ(calls, std::vector<std::string>({ "running process", "running pre_render", "running end_frame" }));
}

// The rendering server's draw gives the interfaces their frame calls around the frame, and draws
// as before once the XR server is gone.
TEST_F(XRServerTest, DrawGivesInitializedInterfacesTheirFrameCalls) {
	std::vector<std::string> calls;
	Ref<TestInterface> running = memnew(TestInterface("running", true));
	Ref<TestInterface> stopped = memnew(TestInterface("stopped", false));
	running->calls = &calls;
	stopped->calls = &calls;
	server->add_interface(stopped);
	server->add_interface(running);
	uint64_t frame_at_pre_render = 0;
	running->on_pre_render = [&] { frame_at_pre_render = RendererCompositor::get_singleton()->get_frame_number(); };

	const uint64_t frame = RendererCompositor::get_singleton()->get_frame_number();
	rs->draw(false);
	EXPECT_EQ(calls, std::vector<std::string>({ "running pre_render", "running end_frame" }));
	// The frame had begun when the interface was asked to prepare it.
	EXPECT_EQ(frame_at_pre_render, frame + 1);

	calls.clear();
	memdelete(server);
	server = nullptr;
	rs->draw(false);
	EXPECT_TRUE(calls.empty());
	EXPECT_EQ(RendererCompositor::get_singleton()->get_frame_number(), frame + 2);
	server = memnew(XRServer);
	capture.expect_none();
}

TEST_F(XRServerTest, SuggestedNames) {
	EXPECT_EQ(U8(Vector<String>(server->get_suggested_tracker_names())), std::vector<std::string>({ "head", "left_hand", "right_hand" }));
	EXPECT_EQ(U8(Vector<String>(server->get_suggested_pose_names("left_hand"))), std::vector<std::string>({ "default", "aim", "grip", "skeleton" }));
	EXPECT_EQ(U8(Vector<String>(server->get_suggested_pose_names("head"))), std::vector<std::string>({ "default" }));

	Ref<TestInterface> a = memnew(TestInterface("a", false));
	Ref<TestInterface> b = memnew(TestInterface("b", false));
	a->tracker_names = { "head", "wand" };
	b->tracker_names = { "wand", "belt", "head" };
	b->pose_names = { "tip" };
	server->add_interface(a);
	server->add_interface(b);
	EXPECT_EQ(U8(Vector<String>(server->get_suggested_tracker_names())), std::vector<std::string>({ "head", "wand", "belt" }));
	EXPECT_EQ(U8(Vector<String>(server->get_suggested_pose_names("left_hand"))), std::vector<std::string>({ "tip" }));
}

} // namespace
