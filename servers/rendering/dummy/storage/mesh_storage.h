// RendererDummy::MeshStorage: meshes keep their surface descriptions and multimeshes their float
// buffers, so tools can read them back without a GPU.
#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/mesh_storage.h"

namespace RendererDummy {

struct DummyMesh {
	Vector<RenderingServer::SurfaceData> surfaces;
	int32_t blend_shape_count = 0;
	RenderingServer::BlendShapeMode blend_shape_mode = RenderingServer::BLEND_SHAPE_MODE_NORMALIZED;
};

class MeshStorage : public RendererMeshStorage {
	static inline MeshStorage *singleton = nullptr;

	struct DummyMultiMesh {
		Vector<float> buffer;
	};

	mutable RID_Owner<DummyMesh> mesh_pool;
	mutable RID_Owner<DummyMultiMesh> multimesh_pool;

public:
	static MeshStorage *get_singleton() { return singleton; }

	RID mesh_allocate() override { return mesh_pool.allocate_rid(); }
	void mesh_initialize(RID p_rid) override { mesh_pool.initialize_rid(p_rid, DummyMesh()); }
	void mesh_free(RID p_rid) override;
	void mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) override;
	void mesh_add_surface(RID p_mesh, const RenderingServer::SurfaceData &p_surface) override;
	int mesh_get_blend_shape_count(RID p_mesh) const override;
	void mesh_set_blend_shape_mode(RID p_mesh, RenderingServer::BlendShapeMode p_mode) override;
	RenderingServer::BlendShapeMode mesh_get_blend_shape_mode(RID p_mesh) const override;
	void mesh_surface_set_material(RID, int, RID) override {}
	RenderingServer::SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const override;
	int mesh_get_surface_count(RID p_mesh) const override;
	void mesh_surface_remove(RID p_mesh, int p_surface) override;
	void mesh_clear(RID p_mesh) override;
	bool owns_mesh(RID p_rid) override { return mesh_pool.owns(p_rid); }

	RID _multimesh_allocate() override { return multimesh_pool.allocate_rid(); }
	void _multimesh_initialize(RID p_rid) override { multimesh_pool.initialize_rid(p_rid, DummyMultiMesh()); }
	void _multimesh_free(RID p_rid) override;
	int _multimesh_get_instance_count(RID) const override { return 0; }
	void _multimesh_set_buffer(RID p_multimesh, const Vector<float> &p_buffer) override;
	Vector<float> _multimesh_get_buffer(RID p_multimesh) const override;
	bool owns_multimesh(RID p_rid) override { return multimesh_pool.owns(p_rid); }

	MeshStorage();
	~MeshStorage() override;
};

} // namespace RendererDummy
