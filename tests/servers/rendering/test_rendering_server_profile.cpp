// Tests for the frame profile and the GPU profile printout of the rendering server, fed by a
// compositor whose utilities report chosen timestamps.
#include "servers/rendering/rendering_server_default.h"

#include "tests/servers/rendering/rendering_test_support.h"

namespace {

class TimestampUtilities : public RendererDummy::Utilities {
public:
	struct Stamp {
		std::string name;
		uint64_t gpu_ns;
		uint64_t cpu_us;
	};
	std::vector<Stamp> stamps;
	uint64_t frame = 0;

	uint32_t get_captured_timestamps_count() const override { return uint32_t(stamps.size()); }
	uint64_t get_captured_timestamps_frame() const override { return frame; }
	uint64_t get_captured_timestamp_gpu_time(uint32_t p_index) const override { return stamps[p_index].gpu_ns; }
	uint64_t get_captured_timestamp_cpu_time(uint32_t p_index) const override { return stamps[p_index].cpu_us; }
	String get_captured_timestamp_name(uint32_t p_index) const override { return String::utf8(stamps[p_index].name.c_str()); }
};

class TimestampRasterizer : public RasterizerDummy {
public:
	static inline TimestampUtilities *last = nullptr;
	TimestampUtilities timestamps;

	static RendererCompositor *create() {
		TimestampRasterizer *rasterizer = memnew(TimestampRasterizer);
		last = &rasterizer->timestamps;
		return rasterizer;
	}
	RendererUtilities *get_utilities() override { return &timestamps; }
};

class RenderingProfileTest : public RenderingTest {
protected:
	TimestampUtilities *utilities = nullptr;

	void start_profiled_server() {
		RendererCompositor::_create_func = TimestampRasterizer::create;
		rs = memnew(RenderingServerDefault(false));
		rs->init();
		utilities = TimestampRasterizer::last;
	}
};

} // namespace

TEST_F(RenderingProfileTest, FrameProfileIsMeasuredFromTheFirstTimestampOnlyWhileCapturing) {
	start_profiled_server();
	utilities->frame = 42;
	utilities->stamps = {
		{ "Prepare Render Frame", 5000000, 100 },
		// GPU nanoseconds are cut to whole microseconds before the division to milliseconds.
		{ "vp_main", 6500999, 600 },
		{ "Shadows", 7000000, 850 },
	};
	rs->set_frame_profiling_enabled(true);
	rs->draw();
	const Vector<RenderingServer::FrameProfileArea> profile = rs->get_frame_profile();
	ASSERT_EQ(profile.size(), 3);
	EXPECT_EQ(profile[1].name, "vp_main");
	EXPECT_DOUBLE_EQ(profile[1].gpu_msec, 1.5);
	EXPECT_DOUBLE_EQ(profile[1].cpu_msec, 0.5);
	EXPECT_DOUBLE_EQ(profile[2].gpu_msec, 2.0);
	EXPECT_DOUBLE_EQ(profile[2].cpu_msec, 0.75);
	EXPECT_EQ(rs->get_frame_profile_frame(), 42u);

	rs->set_frame_profiling_enabled(false);
	utilities->frame = 43;
	rs->draw();
	EXPECT_TRUE(rs->get_frame_profile().is_empty());
	EXPECT_EQ(rs->get_frame_profile_frame(), 43u);
}

TEST_F(RenderingProfileTest, GpuProfilePrintsAveragesAboutOnceASecond) {
	start_profiled_server();
	utilities->stamps = {
		{ ">Frame", 0, 0 },
		{ "Opaque", 1000000, 0 },
		{ "Tiny", 3000000, 0 },
		{ "<Frame", 3005000, 0 },
		{ "Last", 3005000, 0 },
	};
	rs->set_print_gpu_profile(true);
	os->pieces.clear();
	const uint64_t frame_ticks[] = { 1000000, 1500000, 2000000 };
	for (uint64_t ticks : frame_ticks) {
		os->ticks = ticks;
		rs->draw();
	}
	EXPECT_TRUE(os->printed_lines().empty()) << "a full second has not passed yet";

	// The printing frame counts in the average: 2 ms of "Opaque" in each of four frames.
	os->ticks = 2000001;
	rs->draw();
	// Stage marks never appear; "Tiny" (0.005 ms) is below the threshold; the last sample has no
	// following one to measure against.
	EXPECT_EQ(os->printed_lines(), (std::vector<std::string>{ "GPU PROFILE (total 3.005ms): ", "\t-Opaque: 2.0ms" }));

	// A new window starts at the printing frame.
	os->pieces.clear();
	os->ticks = 2500000;
	rs->draw();
	EXPECT_TRUE(os->printed_lines().empty());
}
