// Tests for the performance monitors: the built-in table's bounds and the custom monitor registry.
#include "main/performance.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"

#include "tests/main/frame_servers_test_support.h"
#include "tests/main/main_test_support.h"

#include <string>

namespace {

class MonitorSource : public Object {
	QNCLASS(MonitorSource, Object);

public:
	int value = 0;
	int read() { return value; }
	int scaled(int p_factor) { return value * p_factor; }
};

class PerformanceTest : public FrameLoopTest {
protected:
	Performance *performance = nullptr;
	MonitorSource *source = nullptr;

	void SetUp() override {
		FrameLoopTest::SetUp();
		performance = memnew(Performance);
		source = memnew(MonitorSource);
	}
	void TearDown() override {
		memdelete(source);
		memdelete(performance);
		FrameLoopTest::TearDown();
	}
};

TEST_F(PerformanceTest, BuiltInMonitorBounds) {
	ReportCapture capture;
	EXPECT_EQ(Performance::get_singleton(), performance);
	EXPECT_EQ(performance->get_monitor(Performance::MONITOR_MAX), 0.0);
	EXPECT_EQ(performance->get_monitor((Performance::Monitor)1000), 0.0);
	capture.expect_none();

	EXPECT_EQ(performance->get_monitor_name(Performance::MONITOR_MAX), String());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].function, "get_monitor_name");
	EXPECT_EQ(capture.reports[0].file, "main/performance.cpp");
	EXPECT_NE(capture.reports[0].error.find("p_monitor"), std::string::npos);
	EXPECT_NE(capture.reports[0].error.find("MONITOR_MAX"), std::string::npos);
	capture.reports.clear();
	EXPECT_EQ(performance->get_monitor_type((Performance::Monitor)-1), Performance::MONITOR_TYPE_QUANTITY);
	EXPECT_EQ(capture.reports.size(), 1u);
	capture.reports.clear();

	struct Case {
		Performance::Monitor monitor;
		const char *name;
		Performance::MonitorType type;
	};
	const Case cases[] = {
		{ Performance::TIME_FPS, "time/fps", Performance::MONITOR_TYPE_QUANTITY },
		{ Performance::TIME_NAVIGATION_PROCESS, "time/navigation_process", Performance::MONITOR_TYPE_TIME },
		{ Performance::MEMORY_MESSAGE_BUFFER_MAX, "memory/msg_buf_max", Performance::MONITOR_TYPE_MEMORY },
		{ Performance::RENDER_VIDEO_MEM_USED, "video/video_mem", Performance::MONITOR_TYPE_MEMORY },
		{ Performance::AUDIO_OUTPUT_LATENCY, "audio/driver/output_latency", Performance::MONITOR_TYPE_TIME },
		{ Performance::PIPELINE_COMPILATIONS_SPECIALIZATION, "pipeline/compilations_specialization", Performance::MONITOR_TYPE_QUANTITY },
		{ Performance::NAVIGATION_2D_ACTIVE_MAPS, "navigation_2d/active_maps", Performance::MONITOR_TYPE_QUANTITY },
		{ Performance::NAVIGATION_3D_OBSTACLE_COUNT, "navigation_3d/obstacles", Performance::MONITOR_TYPE_QUANTITY },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(performance->get_monitor_name(c.monitor), String(c.name));
		EXPECT_EQ(performance->get_monitor_type(c.monitor), c.type);
	}
	EXPECT_EQ(Performance::NAVIGATION_3D_OBSTACLE_COUNT, 58);
	capture.expect_none();
}

TEST_F(PerformanceTest, TimingMonitorsReadTheFedValues) {
	// Before the first statistics second the engine's initial rate shows.
	EXPECT_EQ(performance->get_monitor(Performance::TIME_FPS), 1.0);
	EXPECT_EQ(performance->get_monitor(Performance::TIME_PROCESS), 0.0);
	EngineTestAccess::set_fps(engine, 61);
	performance->set_process_time(0.004);
	performance->set_physics_process_time(0.002);
	performance->set_navigation_process_time(0.001);
	EXPECT_EQ(performance->get_monitor(Performance::TIME_FPS), 61.0);
	EXPECT_EQ(performance->get_monitor(Performance::TIME_PROCESS), 0.004);
	EXPECT_EQ(performance->get_monitor(Performance::TIME_PHYSICS_PROCESS), 0.002);
	EXPECT_EQ(performance->get_monitor(Performance::TIME_NAVIGATION_PROCESS), 0.001);
	// Without a scene tree there are no nodes.
	EXPECT_EQ(performance->get_monitor(Performance::OBJECT_NODE_COUNT), 0.0);
	EXPECT_EQ(performance->get_monitor(Performance::OBJECT_COUNT), (double)ObjectDB::get_object_count());
}

TEST_F(PerformanceTest, ServerMonitorsReadTheServersProcessInfo) {
	ReportCapture capture;
	// Without servers every server monitor reads 0.
	EXPECT_EQ(performance->get_monitor(Performance::PHYSICS_2D_ISLAND_COUNT), 0.0);
	EXPECT_EQ(performance->get_monitor(Performance::NAVIGATION_AGENT_COUNT), 0.0);

	std::vector<std::string> calls;
	FrameServersFixture servers;
	servers.create(&calls);
	struct Case {
		Performance::Monitor monitor;
		double value;
	};
	// Each server answers its base plus the info index it was asked for.
	const Case cases[] = {
		{ Performance::PHYSICS_2D_ACTIVE_OBJECTS, 200 },
		{ Performance::PHYSICS_2D_ISLAND_COUNT, 202 },
		{ Performance::PHYSICS_3D_COLLISION_PAIRS, 301 },
		{ Performance::NAVIGATION_ACTIVE_MAPS, 2000 + 3000 },
		{ Performance::NAVIGATION_AGENT_COUNT, 2002 + 3002 },
		{ Performance::NAVIGATION_OBSTACLE_COUNT, 2009 + 3009 },
		{ Performance::NAVIGATION_2D_AGENT_COUNT, 2002 },
		{ Performance::NAVIGATION_3D_AGENT_COUNT, 3002 },
		{ Performance::NAVIGATION_3D_OBSTACLE_COUNT, 3009 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(performance->get_monitor(c.monitor), c.value) << performance->get_monitor_name(c.monitor).utf8().get_data();
	}
	servers.destroy();
	capture.expect_none();
}

// An audio server whose driver answers a fixed output latency.
class LatencyAudioServer : public AudioServer {
public:
	double get_output_latency() const override { return 0.0125; }
};

TEST_F(PerformanceTest, RenderingAndAudioMonitorsReadTheirServers) {
	ReportCapture capture;
	// Without the servers the monitors read 0.
	EXPECT_EQ(performance->get_monitor(Performance::RENDER_VIDEO_MEM_USED), 0.0);
	EXPECT_EQ(performance->get_monitor(Performance::AUDIO_OUTPUT_LATENCY), 0.0);

	std::vector<std::string> calls;
	FrameRenderingFixture servers;
	servers.create(&calls, memnew(LatencyAudioServer));
	EXPECT_EQ(performance->get_monitor(Performance::AUDIO_OUTPUT_LATENCY), 0.0125);

	struct Case {
		Performance::Monitor monitor;
		RenderingServer::RenderingInfo info;
	};
	// The memory monitors do not follow the rendering server's order.
	const Case cases[] = {
		{ Performance::RENDER_TOTAL_OBJECTS_IN_FRAME, RenderingServer::RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME },
		{ Performance::RENDER_TOTAL_PRIMITIVES_IN_FRAME, RenderingServer::RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME },
		{ Performance::RENDER_TOTAL_DRAW_CALLS_IN_FRAME, RenderingServer::RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME },
		{ Performance::RENDER_VIDEO_MEM_USED, RenderingServer::RENDERING_INFO_VIDEO_MEM_USED },
		{ Performance::RENDER_TEXTURE_MEM_USED, RenderingServer::RENDERING_INFO_TEXTURE_MEM_USED },
		{ Performance::RENDER_BUFFER_MEM_USED, RenderingServer::RENDERING_INFO_BUFFER_MEM_USED },
		{ Performance::PIPELINE_COMPILATIONS_CANVAS, RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS },
		{ Performance::PIPELINE_COMPILATIONS_MESH, RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_MESH },
		{ Performance::PIPELINE_COMPILATIONS_SURFACE, RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_SURFACE },
		{ Performance::PIPELINE_COMPILATIONS_DRAW, RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_DRAW },
		{ Performance::PIPELINE_COMPILATIONS_SPECIALIZATION, RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_SPECIALIZATION },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(performance->get_monitor_name(c.monitor).utf8().get_data());
		// Read whole: the values pass 32 bits.
		EXPECT_EQ(performance->get_monitor(c.monitor), double(RecordingRenderingServer::INFO_BASE + c.info));
	}
	servers.destroy();
	capture.expect_none();
}

TEST_F(PerformanceTest, CustomMonitorRegistry) {
	ReportCapture capture;
	source->value = 7;
	os->ticks = 100;
	performance->add_custom_monitor("b", callable_mp(source, &MonitorSource::read));
	EXPECT_EQ(performance->get_monitor_modification_time(), 100u);
	os->ticks = 200;
	Array three;
	three.push_back(3);
	performance->add_custom_monitor("a", callable_mp(source, &MonitorSource::scaled), three, Performance::MONITOR_TYPE_PERCENTAGE);
	capture.expect_none();

	// A second add under a taken id keeps the first callable and the time stamp.
	const uint64_t before_duplicate = performance->get_monitor_modification_time();
	EXPECT_EQ(before_duplicate, 200u);
	os->ticks = 300;
	performance->add_custom_monitor("b", callable_mp(source, &MonitorSource::scaled), three);
	capture.expect_one("add_custom_monitor", "main/performance.cpp", "Condition \"has_custom_monitor(p_id)\" is true.", "Custom monitor with id 'b' already exists.");
	EXPECT_EQ(performance->get_monitor_modification_time(), before_duplicate);
	EXPECT_EQ(performance->get_custom_monitor("b"), Variant(7));
	EXPECT_EQ(performance->get_custom_monitor("a"), Variant(21));

	const Array names = performance->get_custom_monitor_names();
	EXPECT_TRUE(names.is_typed());
	ASSERT_EQ(names.size(), 2);
	EXPECT_EQ(names[0], Variant(StringName("b")));
	EXPECT_EQ(names[1], Variant(StringName("a")));
	const Vector<int32_t> types = performance->get_custom_monitor_types();
	ASSERT_EQ(types.size(), 2);
	EXPECT_EQ(types[0], Performance::MONITOR_TYPE_QUANTITY);
	EXPECT_EQ(types[1], Performance::MONITOR_TYPE_PERCENTAGE);

	// Unknown ids.
	performance->remove_custom_monitor("zzz");
	capture.expect_one("remove_custom_monitor", "main/performance.cpp", "Condition \"!has_custom_monitor(p_id)\" is true.", "Custom monitor with id 'zzz' doesn't exist.");
	EXPECT_EQ(performance->get_monitor_modification_time(), before_duplicate);
	EXPECT_EQ(performance->get_custom_monitor("zzz"), Variant());
	capture.expect_one("get_custom_monitor", "main/performance.cpp", "Condition \"!has_custom_monitor(p_id)\" is true. Returning: Variant()", "Custom monitor with id 'zzz' doesn't exist.");

	performance->remove_custom_monitor("b");
	capture.expect_none();
	EXPECT_EQ(performance->get_monitor_modification_time(), 300u);
	EXPECT_FALSE(performance->has_custom_monitor("b"));
	ASSERT_EQ(performance->get_custom_monitor_names().size(), 1);
	EXPECT_TRUE(performance->get_custom_monitor_names().is_typed());
}

TEST_F(PerformanceTest, ScriptInterface) {
	ClassDB::register_class<Performance>();
	ReportCapture capture;
	bool found = false;
	EXPECT_EQ(ClassDB::get_integer_constant("Performance", "MONITOR_MAX", &found), 59);
	EXPECT_TRUE(found);
	EXPECT_EQ(ClassDB::get_integer_constant("Performance", "MONITOR_TYPE_PERCENTAGE"), 3);
	for (const char *method : { "get_monitor", "add_custom_monitor", "remove_custom_monitor", "has_custom_monitor", "get_custom_monitor", "get_monitor_modification_time", "get_custom_monitor_names", "get_custom_monitor_types" }) {
		EXPECT_TRUE(ClassDB::has_method("Performance", method)) << method;
	}
	EXPECT_EQ(performance->call("get_monitor", 0), Variant(1.0));
	// Arguments and type have defaults.
	source->value = 4;
	performance->call("add_custom_monitor", StringName("m"), callable_mp(source, &MonitorSource::read));
	EXPECT_EQ(performance->call("get_custom_monitor", StringName("m")), Variant(4));
	capture.expect_none();
}

TEST_F(PerformanceTest, FailingCallableReportsTheCallError) {
	ReportCapture capture;
	// Expects one argument, registered with none.
	performance->add_custom_monitor("bad", callable_mp(source, &MonitorSource::scaled));
	EXPECT_EQ(performance->get_custom_monitor("bad"), Variant());
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].error, "Condition \"error\" is true. Returning: return_value");
	EXPECT_EQ(capture.reports[0].message.rfind("Error calling from custom monitor 'bad' to callable: ", 0), 0u);
	EXPECT_GT(capture.reports[0].message.size(), std::string("Error calling from custom monitor 'bad' to callable: ").size());
}

} // namespace
