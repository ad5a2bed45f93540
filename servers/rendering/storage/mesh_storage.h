// RendererMeshStorage: meshes and multimeshes as a renderer keeps them.
#pragma once

#include "core/templates/rid.h"
#include "servers/rendering/rendering_server.h"

class RendererMeshStorage {
public:
	virtual ~RendererMeshStorage() {}

	virtual RID mesh_allocate() = 0;
	virtual void mesh_initialize(RID p_rid) = 0;
	virtual void mesh_free(RID p_rid) = 0;
	virtual void mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) = 0;
	virtual void mesh_add_surface(RID p_mesh, const RenderingServer::SurfaceData &p_surface) = 0;
	virtual int mesh_get_blend_shape_count(RID p_mesh) const = 0;
	virtual void mesh_set_blend_shape_mode(RID p_mesh, RenderingServer::BlendShapeMode p_mode) = 0;
	virtual RenderingServer::BlendShapeMode mesh_get_blend_shape_mode(RID p_mesh) const = 0;
	virtual void mesh_surface_set_material(RID p_mesh, int p_surface, RID p_material) = 0;
	virtual RenderingServer::SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const = 0;
	virtual int mesh_get_surface_count(RID p_mesh) const = 0;
	virtual void mesh_surface_remove(RID p_mesh, int p_surface) = 0;
	virtual void mesh_clear(RID p_mesh) = 0;
	virtual bool owns_mesh(RID p_rid) = 0;

	// The public multimesh operations reach these.
	virtual RID _multimesh_allocate() = 0;
	virtual void _multimesh_initialize(RID p_rid) = 0;
	virtual void _multimesh_free(RID p_rid) = 0;
	virtual int _multimesh_get_instance_count(RID p_multimesh) const = 0;
	virtual void _multimesh_set_buffer(RID p_multimesh, const Vector<float> &p_buffer) = 0;
	virtual Vector<float> _multimesh_get_buffer(RID p_multimesh) const = 0;
	virtual bool owns_multimesh(RID p_rid) = 0;

	RID multimesh_allocate() { return _multimesh_allocate(); }
	void multimesh_initialize(RID p_rid) { _multimesh_initialize(p_rid); }
	void multimesh_free(RID p_rid) { _multimesh_free(p_rid); }
	int multimesh_get_instance_count(RID p_multimesh) const { return _multimesh_get_instance_count(p_multimesh); }
	void multimesh_set_buffer(RID p_multimesh, const Vector<float> &p_buffer) { _multimesh_set_buffer(p_multimesh, p_buffer); }
	Vector<float> multimesh_get_buffer(RID p_multimesh) const { return _multimesh_get_buffer(p_multimesh); }
};
