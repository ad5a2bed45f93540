// Tests for the dummy utilities: which storage owns an RID, and freeing through them.
#include "servers/rendering/dummy/storage/utilities.h"

#include "tests/servers/rendering/rendering_test_support.h"

TEST_F(RenderingTest, DummyBaseTypeNamesOnlyMeshesMultimeshesAndLightmaps) {
	start_server();
	RendererDummy::Utilities *utilities = RendererDummy::Utilities::get_singleton();
	RendererDummy::LightStorage *light = RendererDummy::LightStorage::get_singleton();
	RendererDummy::MeshStorage *mesh = RendererDummy::MeshStorage::get_singleton();
	RendererDummy::MaterialStorage *material = RendererDummy::MaterialStorage::get_singleton();

	const RID lightmap = light->lightmap_allocate();
	light->lightmap_initialize(lightmap);
	const RID multimesh = mesh->multimesh_allocate();
	mesh->multimesh_initialize(multimesh);
	struct Case {
		const char *kind;
		RID rid;
		RenderingServer::InstanceType type;
	};
	const Case cases[] = {
		{ "mesh", rs->mesh_create(), RenderingServer::INSTANCE_MESH },
		{ "multimesh", multimesh, RenderingServer::INSTANCE_MULTIMESH },
		{ "lightmap", lightmap, RenderingServer::INSTANCE_LIGHTMAP },
		{ "lightmap instance", light->lightmap_instance_create(lightmap), RenderingServer::INSTANCE_NONE },
		{ "shader", rs->shader_create(), RenderingServer::INSTANCE_NONE },
		{ "material", rs->material_create(), RenderingServer::INSTANCE_NONE },
		{ "texture", rs->texture_2d_create(Image::create_empty(1, 1, false, Image::FORMAT_L8)), RenderingServer::INSTANCE_NONE },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.kind);
		EXPECT_EQ(utilities->get_base_type(c.rid), c.type);
		// Every kind is freed by the utilities; a second free finds no owner and says nothing.
		EXPECT_TRUE(utilities->free(c.rid));
		EXPECT_FALSE(utilities->free(c.rid));
	}
	EXPECT_FALSE(material->owns_material(cases[5].rid));
	capture.expect_none();
}

TEST_F(RenderingTest, DummyMultimeshKeepsItsBufferButNoInstances) {
	start_server();
	RendererDummy::MeshStorage *mesh = RendererDummy::MeshStorage::get_singleton();
	const RID multimesh = mesh->multimesh_allocate();
	mesh->multimesh_initialize(multimesh);
	Vector<float> buffer;
	for (int i = 0; i < 24; i++) {
		buffer.push_back(float(i) * 0.5f);
	}
	mesh->multimesh_set_buffer(multimesh, buffer);
	EXPECT_EQ(mesh->multimesh_get_buffer(multimesh), buffer);
	EXPECT_EQ(mesh->multimesh_get_instance_count(multimesh), 0);
	rs->free_rid(multimesh);
	capture.expect_none();
}

TEST_F(RenderingTest, DummyMeshKeepsSurfacesAndReportsABadIndex) {
	start_server();
	const RID mesh = rs->mesh_create();
	RenderingServer::SurfaceData first;
	first.primitive = RenderingServer::PRIMITIVE_TRIANGLES;
	first.vertex_count = 3;
	first.vertex_data.resize(36);
	RenderingServer::SurfaceData second;
	second.primitive = RenderingServer::PRIMITIVE_LINES;
	second.index_count = 2;
	second.index_data.resize(4);
	rs->mesh_add_surface(mesh, first);
	rs->mesh_add_surface(mesh, second);
	EXPECT_EQ(rs->mesh_get_surface_count(mesh), 2);
	EXPECT_EQ(rs->mesh_get_surface(mesh, 1).primitive, RenderingServer::PRIMITIVE_LINES);

	const RenderingServer::SurfaceData missing = rs->mesh_get_surface(mesh, 2);
	EXPECT_EQ(missing.primitive, RenderingServer::PRIMITIVE_MAX);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.take()[0].error, "Index p_surface = 2 is out of bounds (m->surfaces.size() = 2).");

	// The script form leaves out what a surface does not have.
	const Dictionary d = rs->_mesh_get_surface(mesh, 0);
	std::vector<std::string> keys;
	for (const Variant &key : d.keys()) {
		keys.push_back(String(key).utf8().get_data());
	}
	EXPECT_EQ(keys, (std::vector<std::string>{ "primitive", "format", "vertex_data", "vertex_count", "aabb", "uv_scale" }));
	EXPECT_TRUE(rs->_mesh_get_surface(mesh, 1).has("index_count"));
	rs->free_rid(mesh);
}

TEST_F(RenderingTest, DummyStoragesReportOperationsOnMissingRecordsAndChangeNothing) {
	start_server();
	RendererDummy::MaterialStorage *material = RendererDummy::MaterialStorage::get_singleton();
	RendererDummy::MeshStorage *mesh = RendererDummy::MeshStorage::get_singleton();
	RendererDummy::TextureStorage *texture = RendererDummy::TextureStorage::get_singleton();
	// A freed RID: its slot exists but no longer matches.
	const RID gone = rs->mesh_create();
	rs->free_rid(gone);
	struct Case {
		const char *function;
		const char *file;
		const char *parameter;
		std::function<void()> run;
	};
	const char *MATERIAL = "servers/rendering/dummy/storage/material_storage.cpp";
	const char *MESH = "servers/rendering/dummy/storage/mesh_storage.cpp";
	const char *TEXTURE = "servers/rendering/dummy/storage/texture_storage.cpp";
	const Case cases[] = {
		{ "shader_free", MATERIAL, "shader", [&] { material->shader_free(gone); } },
		{ "shader_set_code", MATERIAL, "shader", [&] { material->shader_set_code(gone, "shader_type sky;"); } },
		{ "get_shader_parameter_list", MATERIAL, "shader", [&] { List<PropertyInfo> list; material->get_shader_parameter_list(gone, &list); } },
		{ "material_free", MATERIAL, "material", [&] { material->material_free(gone); } },
		{ "material_set_shader", MATERIAL, "material", [&] { material->material_set_shader(gone, RID()); } },
		{ "material_set_next_pass", MATERIAL, "material", [&] { material->material_set_next_pass(gone, RID()); } },
		{ "mesh_free", MESH, "mesh", [&] { mesh->mesh_free(gone); } },
		{ "mesh_add_surface", MESH, "m", [&] { mesh->mesh_add_surface(gone, RenderingServer::SurfaceData()); } },
		{ "mesh_get_surface_count", MESH, "m", [&] { EXPECT_EQ(mesh->mesh_get_surface_count(gone), 0); } },
		{ "mesh_get_blend_shape_count", MESH, "m", [&] { EXPECT_EQ(mesh->mesh_get_blend_shape_count(gone), 0); } },
		{ "mesh_clear", MESH, "m", [&] { mesh->mesh_clear(gone); } },
		{ "_multimesh_free", MESH, "multimesh", [&] { mesh->multimesh_free(gone); } },
		{ "_multimesh_get_buffer", MESH, "multimesh", [&] { EXPECT_TRUE(mesh->multimesh_get_buffer(gone).is_empty()); } },
		{ "texture_free", TEXTURE, "texture", [&] { texture->texture_free(gone); } },
		{ "texture_2d_initialize", TEXTURE, "t", [&] { texture->texture_2d_initialize(gone, Ref<Image>()); } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.function);
		c.run();
		capture.expect_one(c.function, c.file, std::string("Parameter \"") + c.parameter + "\" is null.", "");
	}
}

TEST_F(RenderingTest, DummyMeshSurfaceRemovalAndClearing) {
	start_server();
	RendererDummy::MeshStorage *storage = RendererDummy::MeshStorage::get_singleton();
	const RID mesh = rs->mesh_create();
	for (int i = 0; i < 3; i++) {
		RenderingServer::SurfaceData surface;
		surface.vertex_count = uint32_t(i + 1);
		rs->mesh_add_surface(mesh, surface);
	}
	storage->mesh_surface_remove(mesh, 1);
	EXPECT_EQ(storage->mesh_get_surface_count(mesh), 2);
	EXPECT_EQ(storage->mesh_get_surface(mesh, 1).vertex_count, 3u);
	capture.expect_none();

	storage->mesh_surface_remove(mesh, 5);
	EXPECT_EQ(storage->mesh_get_surface_count(mesh), 2);
	ASSERT_EQ(capture.reports.size(), 1u);
	capture.take();

	storage->mesh_clear(mesh);
	EXPECT_EQ(storage->mesh_get_surface_count(mesh), 0);
	rs->free_rid(mesh);
	capture.expect_none();
}
