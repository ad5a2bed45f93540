// Tests for the dummy scene renderer's geometry instances.
#include "servers/rendering/dummy/rasterizer_scene_dummy.h"

#include "tests/servers/rendering/rendering_test_support.h"

TEST_F(RenderingTest, DummyGeometryInstancesNeedAGeometryBase) {
	start_server();
	RasterizerSceneDummy *scene = static_cast<RasterizerSceneDummy *>(rasterizer()->get_scene());
	RendererDummy::LightStorage *light = RendererDummy::LightStorage::get_singleton();
	RendererDummy::MeshStorage *mesh = RendererDummy::MeshStorage::get_singleton();
	const RID lightmap = light->lightmap_allocate();
	light->lightmap_initialize(lightmap);
	const RID multimesh = mesh->multimesh_allocate();
	mesh->multimesh_initialize(multimesh);
	const RID a_mesh = rs->mesh_create();
	struct Case {
		const char *base;
		RID rid;
		bool accepted;
	};
	const Case cases[] = {
		{ "mesh", a_mesh, true },
		{ "multimesh", multimesh, true },
		{ "lightmap", lightmap, false },
		{ "nothing", RID(), false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.base);
		GeometryInstanceDummy *instance = scene->geometry_instance_create(c.rid);
		if (c.accepted) {
			ASSERT_NE(instance, nullptr);
			EXPECT_EQ(instance->base, c.rid);
			scene->geometry_instance_free(instance);
			capture.expect_none();
		} else {
			EXPECT_EQ(instance, nullptr);
			capture.expect_one("geometry_instance_create", "servers/rendering/dummy/rasterizer_scene_dummy.cpp", "Condition \"!((1 << type) & RenderingServer::INSTANCE_GEOMETRY_MASK)\" is true. Returning: nullptr", "");
		}
	}
	scene->geometry_instance_free(nullptr);
	capture.expect_one("geometry_instance_free", "servers/rendering/dummy/rasterizer_scene_dummy.cpp", "Parameter \"ginstance\" is null.", "");
	for (const RID &rid : { lightmap, multimesh, a_mesh }) {
		rs->free_rid(rid);
	}
}
