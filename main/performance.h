// Performance: the engine's built-in performance monitors and the registry of custom monitors
// that scripts add as callables. Start-up registers it as the engine singleton "Performance"; the
// frame loop feeds its three timing values once a second.
#pragma once

#include "core/object/object.h"
#include "core/templates/hash_map.h"
#include "core/variant/array.h"
#include "core/variant/callable.h"
#include "core/variant/type_info.h"

class Performance : public Object {
	QNCLASS(Performance, Object);

public:
	enum Monitor {
		TIME_FPS,
		TIME_PROCESS,
		TIME_PHYSICS_PROCESS,
		TIME_NAVIGATION_PROCESS,
		MEMORY_STATIC,
		MEMORY_STATIC_MAX,
		MEMORY_MESSAGE_BUFFER_MAX,
		OBJECT_COUNT,
		OBJECT_RESOURCE_COUNT,
		OBJECT_NODE_COUNT,
		OBJECT_ORPHAN_NODE_COUNT,
		RENDER_TOTAL_OBJECTS_IN_FRAME,
		RENDER_TOTAL_PRIMITIVES_IN_FRAME,
		RENDER_TOTAL_DRAW_CALLS_IN_FRAME,
		RENDER_VIDEO_MEM_USED,
		RENDER_TEXTURE_MEM_USED,
		RENDER_BUFFER_MEM_USED,
		PHYSICS_2D_ACTIVE_OBJECTS,
		PHYSICS_2D_COLLISION_PAIRS,
		PHYSICS_2D_ISLAND_COUNT,
		PHYSICS_3D_ACTIVE_OBJECTS,
		PHYSICS_3D_COLLISION_PAIRS,
		PHYSICS_3D_ISLAND_COUNT,
		AUDIO_OUTPUT_LATENCY,
		NAVIGATION_ACTIVE_MAPS,
		NAVIGATION_REGION_COUNT,
		NAVIGATION_AGENT_COUNT,
		NAVIGATION_LINK_COUNT,
		NAVIGATION_POLYGON_COUNT,
		NAVIGATION_EDGE_COUNT,
		NAVIGATION_EDGE_MERGE_COUNT,
		NAVIGATION_EDGE_CONNECTION_COUNT,
		NAVIGATION_EDGE_FREE_COUNT,
		NAVIGATION_OBSTACLE_COUNT,
		PIPELINE_COMPILATIONS_CANVAS,
		PIPELINE_COMPILATIONS_MESH,
		PIPELINE_COMPILATIONS_SURFACE,
		PIPELINE_COMPILATIONS_DRAW,
		PIPELINE_COMPILATIONS_SPECIALIZATION,
		NAVIGATION_2D_ACTIVE_MAPS,
		NAVIGATION_2D_REGION_COUNT,
		NAVIGATION_2D_AGENT_COUNT,
		NAVIGATION_2D_LINK_COUNT,
		NAVIGATION_2D_POLYGON_COUNT,
		NAVIGATION_2D_EDGE_COUNT,
		NAVIGATION_2D_EDGE_MERGE_COUNT,
		NAVIGATION_2D_EDGE_CONNECTION_COUNT,
		NAVIGATION_2D_EDGE_FREE_COUNT,
		NAVIGATION_2D_OBSTACLE_COUNT,
		NAVIGATION_3D_ACTIVE_MAPS,
		NAVIGATION_3D_REGION_COUNT,
		NAVIGATION_3D_AGENT_COUNT,
		NAVIGATION_3D_LINK_COUNT,
		NAVIGATION_3D_POLYGON_COUNT,
		NAVIGATION_3D_EDGE_COUNT,
		NAVIGATION_3D_EDGE_MERGE_COUNT,
		NAVIGATION_3D_EDGE_CONNECTION_COUNT,
		NAVIGATION_3D_EDGE_FREE_COUNT,
		NAVIGATION_3D_OBSTACLE_COUNT,
		MONITOR_MAX
	};

	enum MonitorType {
		MONITOR_TYPE_QUANTITY,
		MONITOR_TYPE_MEMORY,
		MONITOR_TYPE_TIME,
		MONITOR_TYPE_PERCENTAGE,
	};

private:
	static inline Performance *singleton = nullptr;

	// One custom monitor: read by calling the callable with the stored arguments.
	class MonitorCall {
		MonitorType type = MONITOR_TYPE_QUANTITY;
		Callable callable;
		Vector<Variant> arguments;

	public:
		MonitorType get_monitor_type() const { return type; }
		// The callable's result; r_error is set when the call failed.
		Variant call(bool &r_error, String &r_error_message);

		MonitorCall(MonitorType p_type, const Callable &p_callable, const Vector<Variant> &p_arguments);
		MonitorCall() {}
	};

	double process_time = 0.0;
	double physics_process_time = 0.0;
	double navigation_process_time = 0.0;
	// Insertion-ordered, so names and types come back in the order scripts added them.
	HashMap<StringName, MonitorCall> monitor_map;
	uint64_t monitor_modification_time = 0;

	void _add_custom_monitor_compat(const StringName &p_id, const Callable &p_callable, const Array &p_args);

protected:
	static void _bind_methods();

public:
	static Performance *get_singleton() { return singleton; }

	double get_monitor(Monitor p_monitor) const;
	// Empty for a value outside the table, with an index report.
	String get_monitor_name(Monitor p_monitor) const;
	MonitorType get_monitor_type(Monitor p_monitor) const;

	// Fed once a second by the frame loop, in seconds.
	void set_process_time(double p_pt) { process_time = p_pt; }
	void set_physics_process_time(double p_pt) { physics_process_time = p_pt; }
	void set_navigation_process_time(double p_pt) { navigation_process_time = p_pt; }

	int _get_node_count() const;
	int _get_orphan_node_count() const;

	void add_custom_monitor(const StringName &p_id, const Callable &p_callable, const Array &p_args = Array(), MonitorType p_type = MONITOR_TYPE_QUANTITY);
	void remove_custom_monitor(const StringName &p_id);
	bool has_custom_monitor(const StringName &p_id) const;
	Variant get_custom_monitor(const StringName &p_id);
	uint64_t get_monitor_modification_time() const { return monitor_modification_time; }
	// Typed as StringName, in insertion order.
	Array get_custom_monitor_names() const;
	Vector<int32_t> get_custom_monitor_types() const;

	Performance();
	~Performance() override;
};

VARIANT_ENUM_CAST(Performance::Monitor);
VARIANT_ENUM_CAST(Performance::MonitorType);
