// Tests for the render-thread rendering server in single-threaded mode: queued calls, the frame,
// the change counter and frame-drawn callbacks.
#include "servers/rendering/rendering_server_default.h"

#include "tests/servers/rendering/rendering_test_support.h"

#include <thread>

namespace {

std::vector<std::string> names(const Vector<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &name : p_list) {
		out.push_back(String(name).utf8().get_data());
	}
	return out;
}

} // namespace

TEST_F(RenderingTest, SyncRunsCallsQueuedByAnotherThreadOnTheMainThreadInOrder) {
	start_server();
	Thread::ID ran_on = 0;
	std::thread worker([&] {
		rs->global_shader_parameter_add("first", RenderingServer::GLOBAL_VAR_TYPE_FLOAT, 1.0);
		rs->global_shader_parameter_add("second", RenderingServer::GLOBAL_VAR_TYPE_INT, 2);
		rs->global_shader_parameter_remove("first");
		rs->global_shader_parameter_add("first", RenderingServer::GLOBAL_VAR_TYPE_BOOL, true);
		rs->call_on_render_thread(function_callable([&] { ran_on = Thread::get_caller_id(); }));
	});
	worker.join();
	RendererDummy::MaterialStorage *storage = RendererDummy::MaterialStorage::get_singleton();
	// Nothing ran on the worker: the calls wait for the main thread.
	EXPECT_TRUE(storage->global_shader_parameter_get_list().is_empty());
	EXPECT_EQ(ran_on, 0u);

	rs->sync();
	EXPECT_EQ(names(storage->global_shader_parameter_get_list()), (std::vector<std::string>{ "second", "first" }));
	EXPECT_EQ(storage->global_shader_parameter_get_type("first"), RenderingServer::GLOBAL_VAR_TYPE_BOOL);
	EXPECT_EQ(ran_on, Thread::MAIN_ID);
	capture.expect_none();
}

TEST_F(RenderingTest, MainThreadCallRunsAfterWhatOtherThreadsQueued) {
	start_server();
	std::thread worker([&] { rs->global_shader_parameter_add("queued", RenderingServer::GLOBAL_VAR_TYPE_FLOAT, 0.0); });
	worker.join();
	// A direct call flushes first, so the worker's parameter already exists and this add fails.
	rs->global_shader_parameter_add("queued", RenderingServer::GLOBAL_VAR_TYPE_INT, 0);
	EXPECT_EQ(rs->global_shader_parameter_get_type("queued"), RenderingServer::GLOBAL_VAR_TYPE_FLOAT);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.take()[0].error, "Condition \"global_shader_variables.has(p_name)\" is true.");
}

TEST_F(RenderingTest, QueryFromAnotherThreadWaitsForTheMainThread) {
	start_server();
	rs->global_shader_parameter_add("p", RenderingServer::GLOBAL_VAR_TYPE_VEC2, Variant());
	std::atomic<int> answer{ -1 };
	std::thread worker([&] { answer = int(rs->global_shader_parameter_get_type("p")); });
	// The worker blocks until the main thread flushes.
	while (answer.load() == -1) {
		rs->sync();
		std::this_thread::yield();
	}
	worker.join();
	EXPECT_EQ(answer.load(), int(RenderingServer::GLOBAL_VAR_TYPE_VEC2));
}

TEST_F(RenderingTest, DrawFromAWorkerThreadReportsAndChangesNothing) {
	start_server();
	rs->canvas_item_set_debug_redraw(true);
	ASSERT_TRUE(rs->has_changed());
	int drawn = 0;
	rs->request_frame_drawn_callback(function_callable([&] { drawn++; }));

	std::thread worker([&] { rs->draw(); });
	worker.join();

	capture.expect_one("draw", "servers/rendering/rendering_server_default.cpp", "Condition \"!Thread::is_main_thread()\" is true.", "Manually triggering the draw function from the RenderingServer can only be done on the main thread. Call this function from the main thread or use call_deferred().");
	EXPECT_EQ(rasterizer()->get_frame_number(), 1u);
	EXPECT_TRUE(rs->has_changed());
	EXPECT_EQ(drawn, 0);
}

TEST_F(RenderingTest, DrawClearsTheChangeCountAndOnlySettersAndCountingQueriesSetIt) {
	start_server();
	struct Case {
		const char *call;
		std::function<void(RenderingServer *)> run;
		bool changes;
	};
	const Case cases[] = {
		{ "setter", [](RenderingServer *p_rs) { p_rs->canvas_item_set_debug_redraw(true); }, true },
		{ "counting query", [](RenderingServer *p_rs) { p_rs->canvas_item_get_debug_redraw(); }, true },
		{ "waiting setter", [](RenderingServer *p_rs) { p_rs->set_boot_image_with_stretch(Ref<Image>(), Color(), RenderingServer::SPLASH_STRETCH_MODE_KEEP); }, true },
		{ "creator", [](RenderingServer *p_rs) { p_rs->material_create(); }, false },
		{ "query", [](RenderingServer *p_rs) { p_rs->mesh_get_surface_count(p_rs->get_test_cube()); }, false },
		{ "free", [](RenderingServer *p_rs) { p_rs->free_rid(RID()); }, false },
		{ "direct", [](RenderingServer *p_rs) { p_rs->set_default_clear_color(Color(1, 0, 0)); }, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.call);
		rs->canvas_item_set_debug_redraw(false);
		rs->draw();
		EXPECT_FALSE(rs->has_changed());
		c.run(rs);
		EXPECT_EQ(rs->has_changed(), c.changes);
	}
}

TEST_F(RenderingTest, EachDrawIsOneFrameOfTheCompositor) {
	start_server();
	rs->draw(true, 0.25);
	rs->draw(false, 0.5);
	EXPECT_EQ(rasterizer()->get_frame_number(), 3u);
	EXPECT_DOUBLE_EQ(rasterizer()->get_frame_delta_time(), 0.5);
	EXPECT_DOUBLE_EQ(rasterizer()->get_total_time(), 0.75);
}

TEST_F(RenderingTest, FrameDrawnCallableRunsOnceAfterTheNextFrameAndAFailingOneDoesNotStopOthers) {
	start_server();
	std::vector<std::string> runs;
	rs->request_frame_drawn_callback(function_callable([&] { runs.push_back("a"); }));
	// An object that no longer exists: the call fails and is reported.
	rs->request_frame_drawn_callback(Callable(ObjectID(uint64_t(1) << 40), "gone"));
	rs->request_frame_drawn_callback(function_callable([&] {
		runs.push_back("b");
		// Requested while running: joins the same pass.
		rs->request_frame_drawn_callback(function_callable([&] { runs.push_back("c"); }));
	}));
	EXPECT_TRUE(runs.empty());

	rs->draw();
	EXPECT_EQ(runs, (std::vector<std::string>{ "a", "b", "c" }));
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].function, "_run_post_draw_steps");
	EXPECT_EQ(reports[0].error.rfind("Error calling frame drawn function: ", 0), 0u) << reports[0].error;

	rs->draw();
	EXPECT_EQ(runs.size(), 3u);
}

TEST_F(RenderingTest, ServerAnswersFeaturesAndCachesTheTestCube) {
	start_server();
	EXPECT_FALSE(rs->has_feature(RenderingServer::FEATURE_SHADERS));
	EXPECT_FALSE(rs->has_feature(RenderingServer::FEATURE_MULTITHREADED));
	const RID cube = rs->get_test_cube();
	EXPECT_TRUE(cube.is_valid());
	EXPECT_EQ(rs->get_test_cube(), cube);
	EXPECT_TRUE(rs->is_on_render_thread());
	EXPECT_FALSE(rs->is_low_end());
	rs->set_default_clear_color(Color(0.5, 0.25, 1));
	EXPECT_EQ(rs->get_default_clear_color(), Color(0.5, 0.25, 1));
	capture.expect_none();
}

TEST_F(RenderingTest, OsFeaturesNeedARendererAndComeFromIt) {
	rs = memnew(RenderingServerDefault(false));
	EXPECT_FALSE(rs->has_os_feature("etc2"));
	EXPECT_EQ(rs->get_maximum_viewport_size(), Size2i());
	RendererCompositor::_create_func = RasterizerDummy::_create_current;
	rs->init();
	struct Case {
		const char *feature;
		bool supported;
	};
	const Case cases[] = { { "etc2", true }, { "s3tc", true }, { "bptc", true }, { "rgtc", true }, { "astc", false }, { "astc_hdr", false } };
	for (const Case &c : cases) {
		EXPECT_EQ(rs->has_os_feature(c.feature), c.supported) << c.feature;
	}
}

TEST_F(RenderingTest, ResourceCreatedOnAnotherThreadIsUsableAtOnceByThatThread) {
	start_server();
	RID shader;
	RID material;
	std::thread worker([&] {
		// The records are built only when the main thread flushes, yet the calls made right
		// away on the new RIDs are queued behind that and find them.
		shader = rs->shader_create();
		rs->shader_set_code(shader, "shader_type spatial; uniform float a;");
		material = rs->material_create();
		rs->material_set_shader(material, shader);
	});
	worker.join();
	EXPECT_TRUE(shader.is_valid());
	EXPECT_TRUE(material.is_valid());
	rs->sync();

	List<PropertyInfo> params;
	rs->get_shader_parameter_list(shader, &params);
	ASSERT_EQ(params.size(), 1);
	EXPECT_EQ(params.front()->get().name, "a");
	EXPECT_TRUE(RendererDummy::MaterialStorage::get_singleton()->owns_material(material));
	rs->free_rid(material);
	rs->free_rid(shader);
	capture.expect_none();
}

TEST_F(RenderingTest, FreeingFromAnotherThreadIsQueuedAndANullRidIsIgnored) {
	start_server();
	const RID mesh = rs->mesh_create();
	std::thread worker([&] { rs->free_rid(mesh); });
	worker.join();
	RendererDummy::MeshStorage *storage = RendererDummy::MeshStorage::get_singleton();
	EXPECT_TRUE(storage->owns_mesh(mesh));
	rs->sync();
	EXPECT_FALSE(storage->owns_mesh(mesh));
	rs->free_rid(RID());
	capture.expect_none();
}

TEST_F(RenderingTest, SingletonLivesWithTheServerAndCreateRefusesASecond) {
	EXPECT_EQ(RenderingServer::get_singleton(), nullptr);
	EXPECT_EQ(RenderingServer::create(), nullptr);
	capture.expect_none();
	start_server();
	EXPECT_EQ(RenderingServer::get_singleton(), rs);
	EXPECT_EQ(RenderingServer::create(), nullptr);
	capture.expect_one("create", "servers/rendering/rendering_server.cpp", "Condition \"singleton\" is true. Returning: nullptr", "");
	stop_server();
	EXPECT_EQ(RenderingServer::get_singleton(), nullptr);
}

TEST_F(RenderingTest, RenderThreadModeRunsCallsOnThePoolTaskUntilFinish) {
	WorkerThreadPool *pool = memnew(WorkerThreadPool(true));
	pool->init(2);
	RendererCompositor::_create_func = RasterizerDummy::_create_current;
	rs = memnew(RenderingServerDefault(true));
	rs->init();
	// init returned after the renderer was made on the render thread.
	ASSERT_NE(RendererCompositor::get_singleton(), nullptr);
	EXPECT_FALSE(rs->is_on_render_thread());

	Thread::ID ran_on = 0;
	rs->call_on_render_thread(function_callable([&] { ran_on = Thread::get_caller_id(); }));
	rs->global_shader_parameter_add("p", RenderingServer::GLOBAL_VAR_TYPE_UINT, 1);
	// A query waits for the render thread, which has run the setter queued before it.
	EXPECT_EQ(rs->global_shader_parameter_get_type("p"), RenderingServer::GLOBAL_VAR_TYPE_UINT);
	rs->sync();
	EXPECT_NE(ran_on, 0u);
	EXPECT_NE(ran_on, Thread::MAIN_ID);
	EXPECT_FALSE(rs->has_feature(RenderingServer::FEATURE_MULTITHREADED));

	rs->finish();
	EXPECT_TRUE(rs->is_on_render_thread());
	EXPECT_EQ(RendererCompositor::get_singleton(), nullptr);
	memdelete(rs);
	rs = nullptr;
	pool->finish();
	memdelete(pool);
	capture.expect_none();
}

TEST_F(RenderingTest, ChangesMadeBeforeTheCounterIsClearedBelongToTheDrawnFrame) {
	start_server();
	std::vector<std::string> order;
	rs->connect("frame_pre_draw", function_callable([&] {
		order.push_back("pre");
		rs->canvas_item_set_debug_redraw(true);
	}));
	rs->connect("frame_post_draw", function_callable([&] { order.push_back("post"); }));
	rs->request_frame_drawn_callback(function_callable([&] { order.push_back("drawn"); }));
	rs->draw();
	EXPECT_EQ(order, (std::vector<std::string>{ "pre", "drawn", "post" }));
	EXPECT_FALSE(rs->has_changed());

	// A change made by a post-draw handler is counted for the next frame.
	rs->connect("frame_post_draw", function_callable([&] { rs->canvas_item_set_debug_redraw(false); }));
	rs->draw();
	EXPECT_TRUE(rs->has_changed());
	capture.expect_none();
}

TEST_F(RenderingTest, InitWithoutACompositorFactoryReportsInsteadOfCrashing) {
	RendererCompositor::_create_func = nullptr;
	rs = memnew(RenderingServerDefault(false));
	rs->init();
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[0].message, "No rendering driver installed a renderer compositor factory.");
	EXPECT_EQ(reports[1].error, "Parameter \"RSG::rasterizer\" is null.");
	EXPECT_EQ(RendererCompositor::get_singleton(), nullptr);
}
