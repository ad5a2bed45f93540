// RendererDummy::MeshStorage: surface descriptions and multimesh buffers.
#include "servers/rendering/dummy/storage/mesh_storage.h"

using namespace RendererDummy;

MeshStorage::MeshStorage() {
	singleton = this;
	mesh_pool.set_description("DummyMesh");
	multimesh_pool.set_description("DummyMultiMesh");
}

MeshStorage::~MeshStorage() {
	singleton = nullptr;
}

// provisional: dependents are told of changes and deletion once dependency tracking exists.
void MeshStorage::mesh_free(RID p_rid) {
	DummyMesh *mesh = mesh_pool.get_or_null(p_rid);
	ERR_FAIL_NULL(mesh);
	mesh_pool.free(p_rid);
}

void MeshStorage::mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL(m);
	m->blend_shape_count = p_blend_shape_count;
}

void MeshStorage::mesh_add_surface(RID p_mesh, const RenderingServer::SurfaceData &p_surface) {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL(m);
	m->surfaces.push_back(p_surface);
}

int MeshStorage::mesh_get_blend_shape_count(RID p_mesh) const {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL_V(m, 0);
	return m->blend_shape_count;
}

void MeshStorage::mesh_set_blend_shape_mode(RID p_mesh, RenderingServer::BlendShapeMode p_mode) {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL(m);
	m->blend_shape_mode = p_mode;
}

RenderingServer::BlendShapeMode MeshStorage::mesh_get_blend_shape_mode(RID p_mesh) const {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL_V(m, RenderingServer::BLEND_SHAPE_MODE_NORMALIZED);
	return m->blend_shape_mode;
}

RenderingServer::SurfaceData MeshStorage::mesh_get_surface(RID p_mesh, int p_surface) const {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL_V(m, RenderingServer::SurfaceData());
	ERR_FAIL_INDEX_V(p_surface, m->surfaces.size(), RenderingServer::SurfaceData());
	return m->surfaces[p_surface];
}

int MeshStorage::mesh_get_surface_count(RID p_mesh) const {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL_V(m, 0);
	return m->surfaces.size();
}

void MeshStorage::mesh_surface_remove(RID p_mesh, int p_surface) {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL(m);
	m->surfaces.remove_at(p_surface);
}

void MeshStorage::mesh_clear(RID p_mesh) {
	DummyMesh *m = mesh_pool.get_or_null(p_mesh);
	ERR_FAIL_NULL(m);
	m->surfaces.clear();
}

void MeshStorage::_multimesh_free(RID p_rid) {
	DummyMultiMesh *multimesh = multimesh_pool.get_or_null(p_rid);
	ERR_FAIL_NULL(multimesh);
	multimesh_pool.free(p_rid);
}

void MeshStorage::_multimesh_set_buffer(RID p_multimesh, const Vector<float> &p_buffer) {
	DummyMultiMesh *multimesh = multimesh_pool.get_or_null(p_multimesh);
	ERR_FAIL_NULL(multimesh);
	multimesh->buffer = p_buffer;
}

Vector<float> MeshStorage::_multimesh_get_buffer(RID p_multimesh) const {
	DummyMultiMesh *multimesh = multimesh_pool.get_or_null(p_multimesh);
	ERR_FAIL_NULL_V(multimesh, Vector<float>());
	return multimesh->buffer;
}
