// Test support for the servers a frame reaches: dummies that record their per-frame calls into one
// shared log and answer their process info with recognisable numbers.
#pragma once

#include "servers/navigation_2d/navigation_server_2d_dummy.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"

#include <string>
#include <vector>

// The log entry is "<tag> <call>", e.g. "3d sync"; process info p_info answers base + p_info.
template <typename Dummy>
class RecordingPhysicsServer : public Dummy {
public:
	std::vector<std::string> *calls;
	std::string tag;
	int info_base;

	void record(const char *p_what) { calls->push_back(tag + " " + p_what); }
	void sync() override { record("sync"); }
	void flush_queries() override { record("flush_queries"); }
	void end_sync() override { record("end_sync"); }
	void step(real_t) override { record("step"); }
	int get_process_info(typename Dummy::ProcessInfo p_info) override { return info_base + int(p_info); }

	RecordingPhysicsServer(std::vector<std::string> *p_calls, const char *p_tag, int p_info_base)
	    : calls(p_calls), tag(p_tag), info_base(p_info_base) {}
};

template <typename Dummy>
class RecordingNavigationServer : public Dummy {
public:
	std::vector<std::string> *calls;
	std::string tag;
	int info_base;

	void physics_process(double) override { calls->push_back(tag + " physics_process"); }
	void process(double) override { calls->push_back(tag + " process"); }
	int get_process_info(typename Dummy::ProcessInfo p_info) const override { return info_base + int(p_info); }

	RecordingNavigationServer(std::vector<std::string> *p_calls, const char *p_tag, int p_info_base)
	    : calls(p_calls), tag(p_tag), info_base(p_info_base) {}
};

// The four servers, made current by their constructors and released in reverse order.
struct FrameServersFixture {
	RecordingPhysicsServer<PhysicsServer3DDummy> *physics_3d = nullptr;
	RecordingPhysicsServer<PhysicsServer2DDummy> *physics_2d = nullptr;
	RecordingNavigationServer<NavigationServer2DDummy> *navigation_2d = nullptr;
	RecordingNavigationServer<NavigationServer3DDummy> *navigation_3d = nullptr;

	void create(std::vector<std::string> *p_calls) {
		physics_3d = memnew(RecordingPhysicsServer<PhysicsServer3DDummy>(p_calls, "3d", 300));
		physics_2d = memnew(RecordingPhysicsServer<PhysicsServer2DDummy>(p_calls, "2d", 200));
		navigation_2d = memnew(RecordingNavigationServer<NavigationServer2DDummy>(p_calls, "nav2d", 2000));
		navigation_3d = memnew(RecordingNavigationServer<NavigationServer3DDummy>(p_calls, "nav3d", 3000));
	}
	void destroy() {
		memdelete(navigation_3d);
		memdelete(navigation_2d);
		memdelete(physics_2d);
		memdelete(physics_3d);
		navigation_3d = nullptr;
		navigation_2d = nullptr;
		physics_2d = nullptr;
		physics_3d = nullptr;
	}
};
