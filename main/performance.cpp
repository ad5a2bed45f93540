// Performance monitors: the built-in monitor table, its sources, and the custom monitor registry.
#include "main/performance.h"

#include "core/config/engine.h"
#include "core/io/resource.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/templates/local_vector.h"
#include "servers/audio_server.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/rendering/rendering_server.h"

namespace {

// A navigation server's process info; 0 while the server does not exist.
double navigation_2d_info(int p_info) {
	const NavigationServer2D *navigation = NavigationServer2D::get_singleton();
	return navigation ? navigation->get_process_info(NavigationServer2D::ProcessInfo(p_info)) : 0.0;
}

double navigation_3d_info(int p_info) {
	const NavigationServer3D *navigation = NavigationServer3D::get_singleton();
	return navigation ? navigation->get_process_info(NavigationServer3D::ProcessInfo(p_info)) : 0.0;
}

// The rendering info a rendering monitor reads; the memory monitors list video memory first,
// the rendering server lists it last.
RenderingServer::RenderingInfo rendering_info_of(Performance::Monitor p_monitor) {
	switch (p_monitor) {
		case Performance::RENDER_TOTAL_OBJECTS_IN_FRAME:
			return RenderingServer::RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME;
		case Performance::RENDER_TOTAL_PRIMITIVES_IN_FRAME:
			return RenderingServer::RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME;
		case Performance::RENDER_TOTAL_DRAW_CALLS_IN_FRAME:
			return RenderingServer::RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME;
		case Performance::RENDER_VIDEO_MEM_USED:
			return RenderingServer::RENDERING_INFO_VIDEO_MEM_USED;
		case Performance::RENDER_TEXTURE_MEM_USED:
			return RenderingServer::RENDERING_INFO_TEXTURE_MEM_USED;
		case Performance::RENDER_BUFFER_MEM_USED:
			return RenderingServer::RENDERING_INFO_BUFFER_MEM_USED;
		case Performance::PIPELINE_COMPILATIONS_CANVAS:
			return RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS;
		case Performance::PIPELINE_COMPILATIONS_MESH:
			return RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_MESH;
		case Performance::PIPELINE_COMPILATIONS_SURFACE:
			return RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_SURFACE;
		case Performance::PIPELINE_COMPILATIONS_DRAW:
			return RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_DRAW;
		default:
			return RenderingServer::RENDERING_INFO_PIPELINE_COMPILATIONS_SPECIALIZATION;
	}
}

// Indexed by Performance::Monitor.
const char *const monitor_names[Performance::MONITOR_MAX] = {
	"time/fps",
	"time/process",
	"time/physics_process",
	"time/navigation_process",
	"memory/static",
	"memory/static_max",
	"memory/msg_buf_max",
	"object/objects",
	"object/resources",
	"object/nodes",
	"object/orphan_nodes",
	"raster/total_objects_drawn",
	"raster/total_primitives_drawn",
	"raster/total_draw_calls",
	"video/video_mem",
	"video/texture_mem",
	"video/buffer_mem",
	"physics_2d/active_objects",
	"physics_2d/collision_pairs",
	"physics_2d/islands",
	"physics_3d/active_objects",
	"physics_3d/collision_pairs",
	"physics_3d/islands",
	"audio/driver/output_latency",
	"navigation/active_maps",
	"navigation/regions",
	"navigation/agents",
	"navigation/links",
	"navigation/polygons",
	"navigation/edges",
	"navigation/edges_merged",
	"navigation/edges_connected",
	"navigation/edges_free",
	"navigation/obstacles",
	"pipeline/compilations_canvas",
	"pipeline/compilations_mesh",
	"pipeline/compilations_surface",
	"pipeline/compilations_draw",
	"pipeline/compilations_specialization",
	"navigation_2d/active_maps",
	"navigation_2d/regions",
	"navigation_2d/agents",
	"navigation_2d/links",
	"navigation_2d/polygons",
	"navigation_2d/edges",
	"navigation_2d/edges_merged",
	"navigation_2d/edges_connected",
	"navigation_2d/edges_free",
	"navigation_2d/obstacles",
	"navigation_3d/active_maps",
	"navigation_3d/regions",
	"navigation_3d/agents",
	"navigation_3d/links",
	"navigation_3d/polygons",
	"navigation_3d/edges",
	"navigation_3d/edges_merged",
	"navigation_3d/edges_connected",
	"navigation_3d/edges_free",
	"navigation_3d/obstacles",
};

// Indexed by Performance::Monitor; everything not listed is a quantity.
Performance::MonitorType monitor_type_of(int p_monitor) {
	switch (p_monitor) {
		case Performance::TIME_PROCESS:
		case Performance::TIME_PHYSICS_PROCESS:
		case Performance::TIME_NAVIGATION_PROCESS:
		case Performance::AUDIO_OUTPUT_LATENCY:
			return Performance::MONITOR_TYPE_TIME;
		case Performance::MEMORY_STATIC:
		case Performance::MEMORY_STATIC_MAX:
		case Performance::MEMORY_MESSAGE_BUFFER_MAX:
		case Performance::RENDER_VIDEO_MEM_USED:
		case Performance::RENDER_TEXTURE_MEM_USED:
		case Performance::RENDER_BUFFER_MEM_USED:
			return Performance::MONITOR_TYPE_MEMORY;
		default:
			return Performance::MONITOR_TYPE_QUANTITY;
	}
}

} // namespace

Performance::MonitorCall::MonitorCall(MonitorType p_type, const Callable &p_callable, const Vector<Variant> &p_arguments) :
		type(p_type), callable(p_callable), arguments(p_arguments) {}

Variant Performance::MonitorCall::call(bool &r_error, String &r_error_message) {
	LocalVector<const Variant *> pointers;
	pointers.resize(arguments.size());
	for (int i = 0; i < arguments.size(); i++) {
		pointers[i] = &arguments[i];
	}
	const Variant **argptrs = pointers.is_empty() ? nullptr : pointers.ptr();
	Variant return_value;
	Callable::CallError error;
	callable.callp(argptrs, (int)pointers.size(), return_value, error);
	r_error = error.error != Callable::CallError::CALL_OK;
	if (r_error) {
		r_error_message = Variant::get_callable_error_text(callable, argptrs, (int)pointers.size(), error);
	}
	return return_value;
}

void Performance::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_monitor", "monitor"), &Performance::get_monitor);
	ClassDB::bind_method(D_METHOD("add_custom_monitor", "id", "callable", "arguments", "type"), &Performance::add_custom_monitor, DEFVAL(Array()), DEFVAL(MONITOR_TYPE_QUANTITY));
	ClassDB::bind_method(D_METHOD("remove_custom_monitor", "id"), &Performance::remove_custom_monitor);
	ClassDB::bind_method(D_METHOD("has_custom_monitor", "id"), &Performance::has_custom_monitor);
	ClassDB::bind_method(D_METHOD("get_custom_monitor", "id"), &Performance::get_custom_monitor);
	ClassDB::bind_method(D_METHOD("get_monitor_modification_time"), &Performance::get_monitor_modification_time);
	ClassDB::bind_method(D_METHOD("get_custom_monitor_names"), &Performance::get_custom_monitor_names);
	ClassDB::bind_method(D_METHOD("get_custom_monitor_types"), &Performance::get_custom_monitor_types);
	// Callers compiled against the three-argument form still find it.
	ClassDB::bind_compatibility_method(D_METHOD("add_custom_monitor", "id", "callable", "arguments"), &Performance::_add_custom_monitor_compat, DEFVAL(Array()));

	BIND_ENUM_CONSTANT(TIME_FPS);
	BIND_ENUM_CONSTANT(TIME_PROCESS);
	BIND_ENUM_CONSTANT(TIME_PHYSICS_PROCESS);
	BIND_ENUM_CONSTANT(TIME_NAVIGATION_PROCESS);
	BIND_ENUM_CONSTANT(MEMORY_STATIC);
	BIND_ENUM_CONSTANT(MEMORY_STATIC_MAX);
	BIND_ENUM_CONSTANT(MEMORY_MESSAGE_BUFFER_MAX);
	BIND_ENUM_CONSTANT(OBJECT_COUNT);
	BIND_ENUM_CONSTANT(OBJECT_RESOURCE_COUNT);
	BIND_ENUM_CONSTANT(OBJECT_NODE_COUNT);
	BIND_ENUM_CONSTANT(OBJECT_ORPHAN_NODE_COUNT);
	BIND_ENUM_CONSTANT(RENDER_TOTAL_OBJECTS_IN_FRAME);
	BIND_ENUM_CONSTANT(RENDER_TOTAL_PRIMITIVES_IN_FRAME);
	BIND_ENUM_CONSTANT(RENDER_TOTAL_DRAW_CALLS_IN_FRAME);
	BIND_ENUM_CONSTANT(RENDER_VIDEO_MEM_USED);
	BIND_ENUM_CONSTANT(RENDER_TEXTURE_MEM_USED);
	BIND_ENUM_CONSTANT(RENDER_BUFFER_MEM_USED);
	BIND_ENUM_CONSTANT(PHYSICS_2D_ACTIVE_OBJECTS);
	BIND_ENUM_CONSTANT(PHYSICS_2D_COLLISION_PAIRS);
	BIND_ENUM_CONSTANT(PHYSICS_2D_ISLAND_COUNT);
	BIND_ENUM_CONSTANT(PHYSICS_3D_ACTIVE_OBJECTS);
	BIND_ENUM_CONSTANT(PHYSICS_3D_COLLISION_PAIRS);
	BIND_ENUM_CONSTANT(PHYSICS_3D_ISLAND_COUNT);
	BIND_ENUM_CONSTANT(AUDIO_OUTPUT_LATENCY);
	BIND_ENUM_CONSTANT(NAVIGATION_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(NAVIGATION_REGION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_AGENT_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_LINK_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_OBSTACLE_COUNT);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_CANVAS);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_MESH);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_SURFACE);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_DRAW);
	BIND_ENUM_CONSTANT(PIPELINE_COMPILATIONS_SPECIALIZATION);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_REGION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_AGENT_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_LINK_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_2D_OBSTACLE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_REGION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_AGENT_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_LINK_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(NAVIGATION_3D_OBSTACLE_COUNT);
	BIND_ENUM_CONSTANT(MONITOR_MAX);

	BIND_ENUM_CONSTANT(MONITOR_TYPE_QUANTITY);
	BIND_ENUM_CONSTANT(MONITOR_TYPE_MEMORY);
	BIND_ENUM_CONSTANT(MONITOR_TYPE_TIME);
	BIND_ENUM_CONSTANT(MONITOR_TYPE_PERCENTAGE);
}

int Performance::_get_node_count() const {
	// provisional: the scene tree's node count (SceneTree::get_node_count) when the main loop is a
	// SceneTree; no main loop here is one yet.
	return 0;
}

int Performance::_get_orphan_node_count() const {
	// provisional: Node::total_node_count minus the tree's count, once nodes exist.
	const int total_node_count = 0;
	return total_node_count - _get_node_count();
}

double Performance::get_monitor(Monitor p_monitor) const {
	switch (p_monitor) {
		case TIME_FPS: {
			const Engine *engine = Engine::get_singleton();
			return engine ? engine->get_frames_per_second() : 0.0;
		}
		case TIME_PROCESS:
			return process_time;
		case TIME_PHYSICS_PROCESS:
			return physics_process_time;
		case TIME_NAVIGATION_PROCESS:
			return navigation_process_time;
		case MEMORY_STATIC:
			return (double)Memory::get_mem_usage();
		case MEMORY_STATIC_MAX:
			return (double)Memory::get_mem_max_usage();
		case MEMORY_MESSAGE_BUFFER_MAX: {
			// The calling thread's own queue when it has one, else the main queue.
			const CallQueue *queue = MessageQueue::get_singleton();
			return queue ? (double)(uint64_t)queue->get_max_buffer_usage() : 0.0;
		}
		case OBJECT_COUNT:
			return (double)(int32_t)ObjectDB::get_object_count();
		case OBJECT_RESOURCE_COUNT:
			return (double)(int32_t)ResourceCache::get_cached_resource_count();
		case OBJECT_NODE_COUNT:
			return _get_node_count();
		case OBJECT_ORPHAN_NODE_COUNT:
			return _get_orphan_node_count();
		case RENDER_TOTAL_OBJECTS_IN_FRAME:
		case RENDER_TOTAL_PRIMITIVES_IN_FRAME:
		case RENDER_TOTAL_DRAW_CALLS_IN_FRAME:
		case RENDER_VIDEO_MEM_USED:
		case RENDER_TEXTURE_MEM_USED:
		case RENDER_BUFFER_MEM_USED:
		case PIPELINE_COMPILATIONS_CANVAS:
		case PIPELINE_COMPILATIONS_MESH:
		case PIPELINE_COMPILATIONS_SURFACE:
		case PIPELINE_COMPILATIONS_DRAW:
		case PIPELINE_COMPILATIONS_SPECIALIZATION: {
			RenderingServer *rendering = RenderingServer::get_singleton();
			return rendering ? (double)rendering->get_rendering_info(rendering_info_of(p_monitor)) : 0.0;
		}
		case PHYSICS_2D_ACTIVE_OBJECTS:
		case PHYSICS_2D_COLLISION_PAIRS:
		case PHYSICS_2D_ISLAND_COUNT: {
			PhysicsServer2D *physics = PhysicsServer2D::get_singleton();
			return physics ? physics->get_process_info(PhysicsServer2D::ProcessInfo(p_monitor - PHYSICS_2D_ACTIVE_OBJECTS)) : 0.0;
		}
		case PHYSICS_3D_ACTIVE_OBJECTS:
		case PHYSICS_3D_COLLISION_PAIRS:
		case PHYSICS_3D_ISLAND_COUNT: {
			PhysicsServer3D *physics = PhysicsServer3D::get_singleton();
			return physics ? physics->get_process_info(PhysicsServer3D::ProcessInfo(p_monitor - PHYSICS_3D_ACTIVE_OBJECTS)) : 0.0;
		}
		case AUDIO_OUTPUT_LATENCY: {
			const AudioServer *audio = AudioServer::get_singleton();
			return audio ? audio->get_output_latency() : 0.0;
		}
		default:
			break;
	}
	if (p_monitor >= NAVIGATION_ACTIVE_MAPS && p_monitor <= NAVIGATION_OBSTACLE_COUNT) {
		const int info = p_monitor - NAVIGATION_ACTIVE_MAPS;
		return navigation_2d_info(info) + navigation_3d_info(info);
	}
	if (p_monitor >= NAVIGATION_2D_ACTIVE_MAPS && p_monitor <= NAVIGATION_2D_OBSTACLE_COUNT) {
		return navigation_2d_info(p_monitor - NAVIGATION_2D_ACTIVE_MAPS);
	}
	if (p_monitor >= NAVIGATION_3D_ACTIVE_MAPS && p_monitor <= NAVIGATION_3D_OBSTACLE_COUNT) {
		return navigation_3d_info(p_monitor - NAVIGATION_3D_ACTIVE_MAPS);
	}
	// Scripts probe unknown values; they read as 0 without a report.
	return 0.0;
}

String Performance::get_monitor_name(Monitor p_monitor) const {
	ERR_FAIL_INDEX_V(p_monitor, MONITOR_MAX, String());
	return monitor_names[p_monitor];
}

Performance::MonitorType Performance::get_monitor_type(Monitor p_monitor) const {
	ERR_FAIL_INDEX_V(p_monitor, MONITOR_MAX, MONITOR_TYPE_QUANTITY);
	return monitor_type_of(p_monitor);
}

void Performance::add_custom_monitor(const StringName &p_id, const Callable &p_callable, const Array &p_args, MonitorType p_type) {
	ERR_FAIL_COND_MSG(has_custom_monitor(p_id), "Custom monitor with id '" + String(p_id) + "' already exists.");
	Vector<Variant> arguments;
	for (int i = 0; i < p_args.size(); i++) {
		arguments.push_back(p_args[i]);
	}
	monitor_map.insert(p_id, MonitorCall(p_type, p_callable, arguments));
	monitor_modification_time = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
}

void Performance::_add_custom_monitor_compat(const StringName &p_id, const Callable &p_callable, const Array &p_args) {
	add_custom_monitor(p_id, p_callable, p_args, MONITOR_TYPE_QUANTITY);
}

void Performance::remove_custom_monitor(const StringName &p_id) {
	ERR_FAIL_COND_MSG(!has_custom_monitor(p_id), "Custom monitor with id '" + String(p_id) + "' doesn't exist.");
	monitor_map.erase(p_id);
	monitor_modification_time = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
}

bool Performance::has_custom_monitor(const StringName &p_id) const {
	return monitor_map.has(p_id);
}

Variant Performance::get_custom_monitor(const StringName &p_id) {
	ERR_FAIL_COND_V_MSG(!has_custom_monitor(p_id), Variant(), "Custom monitor with id '" + String(p_id) + "' doesn't exist.");
	bool error = false;
	String error_message;
	const Variant return_value = monitor_map[p_id].call(error, error_message);
	ERR_FAIL_COND_V_MSG(error, return_value, "Error calling from custom monitor '" + String(p_id) + "' to callable: " + error_message);
	return return_value;
}

Array Performance::get_custom_monitor_names() const {
	Array names;
	names.set_typed(Variant::STRING_NAME, StringName(), Variant());
	for (const KeyValue<StringName, MonitorCall> &entry : monitor_map) {
		names.push_back(entry.key);
	}
	return names;
}

Vector<int32_t> Performance::get_custom_monitor_types() const {
	Vector<int32_t> types;
	for (const KeyValue<StringName, MonitorCall> &entry : monitor_map) {
		types.push_back(entry.value.get_monitor_type());
	}
	return types;
}

Performance::Performance() {
	singleton = this;
}

Performance::~Performance() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
