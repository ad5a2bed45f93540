// RasterizerSceneDummy: the geometry instance pool.
#include "servers/rendering/dummy/rasterizer_scene_dummy.h"

#include "servers/rendering/rendering_server_globals.h"
#include "servers/rendering/storage/utilities.h"

GeometryInstanceDummy *RasterizerSceneDummy::geometry_instance_create(RID p_base) {
	RendererUtilities *utilities = RenderingServerGlobals::utilities;
	ERR_FAIL_NULL_V(utilities, nullptr);
	const RenderingServer::InstanceType type = utilities->get_base_type(p_base);
	ERR_FAIL_COND_V(!((1 << type) & RenderingServer::INSTANCE_GEOMETRY_MASK), nullptr);
	GeometryInstanceDummy *ginstance = geometry_instance_alloc.alloc();
	ginstance->base = p_base;
	return ginstance;
}

void RasterizerSceneDummy::geometry_instance_free(GeometryInstanceDummy *p_geometry_instance) {
	GeometryInstanceDummy *ginstance = p_geometry_instance;
	ERR_FAIL_NULL(ginstance);
	geometry_instance_alloc.free(ginstance);
}
