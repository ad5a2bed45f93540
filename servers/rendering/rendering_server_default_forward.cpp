// RenderingServerDefault: the forwarders that carry each operation to the storage or front end
// that owns its resource kind, on the server thread.
//
// Shapes: a setter counts a change and runs at once on the server thread (after anything queued)
// or is queued without waiting; a creator reserves the RID on the caller's thread and builds the
// record on the server thread; a query waits for its answer; a counting query also counts.
#include "servers/rendering/rendering_server_default.h"

#include "servers/rendering/renderer_canvas_cull.h"
#include "servers/rendering/renderer_compositor.h"
#include "servers/rendering/renderer_scene_cull.h"
#include "servers/rendering/renderer_viewport.h"
#include "servers/rendering/storage/material_storage.h"
#include "servers/rendering/storage/mesh_storage.h"
#include "servers/rendering/storage/texture_storage.h"
#include "servers/rendering/storage/utilities.h"

namespace RSG = RenderingServerGlobals;

// Textures.
bool RenderingServerDefault::_creates_textures_here() const {
	return _on_render_thread() || RSG::rasterizer->allows_threaded_resource_creation();
}

RID RenderingServerDefault::texture_2d_create(const Ref<Image> &p_image) {
	return _texture_creator(RSG::texture_storage, &RendererTextureStorage::texture_2d_initialize, p_image);
}

RID RenderingServerDefault::texture_external_create(int p_width, int p_height, uint64_t p_external_buffer) {
	return _texture_creator(RSG::texture_storage, &RendererTextureStorage::texture_external_initialize, p_width, p_height, p_external_buffer);
}

void RenderingServerDefault::texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer) {
	_setter(RSG::texture_storage, &RendererTextureStorage::texture_2d_update, p_texture, p_image, p_layer);
}

RID RenderingServerDefault::texture_2d_placeholder_create() {
	return _texture_creator(RSG::texture_storage, &RendererTextureStorage::texture_2d_placeholder_initialize);
}

Ref<Image> RenderingServerDefault::texture_2d_get(RID p_texture) const {
	return _query<Ref<Image>>("texture_2d_get", RSG::texture_storage, &RendererTextureStorage::texture_2d_get, p_texture);
}

void RenderingServerDefault::texture_replace(RID p_texture, RID p_by_texture) {
	_setter(RSG::texture_storage, &RendererTextureStorage::texture_replace, p_texture, p_by_texture);
}

uint64_t RenderingServerDefault::texture_get_native_handle(RID p_texture, bool p_srgb) const {
	return _query<uint64_t>("texture_get_native_handle", RSG::texture_storage, &RendererTextureStorage::texture_get_native_handle, p_texture, p_srgb);
}

// Shaders.
RID RenderingServerDefault::shader_create() {
	return _creator(RSG::material_storage, &RendererMaterialStorage::shader_allocate, &RendererMaterialStorage::shader_initialize, false);
}

void RenderingServerDefault::shader_set_code(RID p_shader, const String &p_code) {
	_setter(RSG::material_storage, &RendererMaterialStorage::shader_set_code, p_shader, p_code);
}

String RenderingServerDefault::shader_get_code(RID p_shader) const {
	return _query<String>("shader_get_code", RSG::material_storage, &RendererMaterialStorage::shader_get_code, p_shader);
}

void RenderingServerDefault::get_shader_parameter_list(RID p_shader, List<PropertyInfo> *p_param_list) const {
	_list_query("get_shader_parameter_list", RSG::material_storage, &RendererMaterialStorage::get_shader_parameter_list, p_shader, p_param_list);
}

// Materials.
RID RenderingServerDefault::material_create() {
	return _creator(RSG::material_storage, &RendererMaterialStorage::material_allocate, &RendererMaterialStorage::material_initialize);
}

void RenderingServerDefault::material_set_shader(RID p_material, RID p_shader) {
	_setter(RSG::material_storage, &RendererMaterialStorage::material_set_shader, p_material, p_shader);
}

void RenderingServerDefault::material_set_next_pass(RID p_material, RID p_next_material) {
	_setter(RSG::material_storage, &RendererMaterialStorage::material_set_next_pass, p_material, p_next_material);
}

// Meshes.
RID RenderingServerDefault::mesh_create() {
	return _creator(RSG::mesh_storage, &RendererMeshStorage::mesh_allocate, &RendererMeshStorage::mesh_initialize);
}

void RenderingServerDefault::mesh_add_surface(RID p_mesh, const SurfaceData &p_surface) {
	_setter(RSG::mesh_storage, &RendererMeshStorage::mesh_add_surface, p_mesh, p_surface);
}

RenderingServer::SurfaceData RenderingServerDefault::mesh_get_surface(RID p_mesh, int p_surface) const {
	return _query<SurfaceData>("mesh_get_surface", RSG::mesh_storage, &RendererMeshStorage::mesh_get_surface, p_mesh, p_surface);
}

int RenderingServerDefault::mesh_get_surface_count(RID p_mesh) const {
	return _query<int>("mesh_get_surface_count", RSG::mesh_storage, &RendererMeshStorage::mesh_get_surface_count, p_mesh);
}

// Viewports.
RID RenderingServerDefault::viewport_get_texture(RID p_viewport) const {
	return _query<RID>("viewport_get_texture", RSG::viewport, &RendererViewport::viewport_get_texture, p_viewport);
}

bool RenderingServerDefault::viewport_is_using_hdr_2d(RID p_viewport) const {
	return _query<bool>("viewport_is_using_hdr_2d", RSG::viewport, &RendererViewport::viewport_is_using_hdr_2d, p_viewport);
}

void RenderingServerDefault::viewport_set_measure_render_time(RID p_viewport, bool p_enable) {
	_setter(RSG::viewport, &RendererViewport::viewport_set_measure_render_time, p_viewport, p_enable);
}

double RenderingServerDefault::viewport_get_measured_render_time_cpu(RID p_viewport) const {
	return _query<double>("viewport_get_measured_render_time_cpu", RSG::viewport, &RendererViewport::viewport_get_measured_render_time_cpu, p_viewport);
}

double RenderingServerDefault::viewport_get_measured_render_time_gpu(RID p_viewport) const {
	return _query<double>("viewport_get_measured_render_time_gpu", RSG::viewport, &RendererViewport::viewport_get_measured_render_time_gpu, p_viewport);
}

RID RenderingServerDefault::viewport_find_from_screen_attachment(int p_screen) const {
	return _query<RID>("viewport_find_from_screen_attachment", RSG::viewport, &RendererViewport::viewport_find_from_screen_attachment, p_screen);
}

// Canvas items.
void RenderingServerDefault::canvas_item_set_debug_redraw(bool p_enabled) {
	_setter(RSG::canvas, &RendererCanvasCull::canvas_item_set_debug_redraw, p_enabled);
}

bool RenderingServerDefault::canvas_item_get_debug_redraw() const {
	return _counting_query<bool>("canvas_item_get_debug_redraw", RSG::canvas, &RendererCanvasCull::canvas_item_get_debug_redraw);
}

// Global shader parameters.
void RenderingServerDefault::global_shader_parameter_add(const StringName &p_name, GlobalShaderParameterType p_type, const Variant &p_value) {
	_setter(RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_add, p_name, p_type, p_value);
}

void RenderingServerDefault::global_shader_parameter_remove(const StringName &p_name) {
	_setter(RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_remove, p_name);
}

Vector<StringName> RenderingServerDefault::global_shader_parameter_get_list() const {
	return _counting_query<Vector<StringName>>("global_shader_parameter_get_list", RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_get_list);
}

RenderingServer::GlobalShaderParameterType RenderingServerDefault::global_shader_parameter_get_type(const StringName &p_name) const {
	return _query<GlobalShaderParameterType>("global_shader_parameter_get_type", RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_get_type, p_name);
}

void RenderingServerDefault::global_shader_parameters_load_settings(bool p_load_textures) {
	_setter(RSG::material_storage, &RendererMaterialStorage::global_shader_parameters_load_settings, p_load_textures);
}

void RenderingServerDefault::global_shader_parameters_clear() {
	_setter(RSG::material_storage, &RendererMaterialStorage::global_shader_parameters_clear);
}

// Freeing: the owners are asked in a fixed order and the first that owns the RID frees it.
void RenderingServerDefault::free_rid(RID p_rid) {
	if (_on_render_thread()) {
		call_queue.flush_pending();
		_free(p_rid);
	} else {
		call_queue.enqueue(this, &RenderingServerDefault::_free, p_rid);
	}
}

void RenderingServerDefault::_free(RID p_rid) {
	if (p_rid.is_null()) {
		return;
	}
	if (RSG::utilities->free(p_rid)) {
		return;
	}
	if (RSG::canvas->free(p_rid)) {
		return;
	}
	if (RSG::viewport->free(p_rid)) {
		return;
	}
	RSG::scene->free(p_rid);
}

// General.
String RenderingServerDefault::get_video_adapter_name() const {
	return _counting_query<String>("get_video_adapter_name", RSG::utilities, &RendererUtilities::get_video_adapter_name);
}

String RenderingServerDefault::get_video_adapter_vendor() const {
	return _counting_query<String>("get_video_adapter_vendor", RSG::utilities, &RendererUtilities::get_video_adapter_vendor);
}

String RenderingServerDefault::get_video_adapter_api_version() const {
	return _counting_query<String>("get_video_adapter_api_version", RSG::utilities, &RendererUtilities::get_video_adapter_api_version);
}

// The boot image is drawn at once, so callers wait for it.
void RenderingServerDefault::set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, SplashStretchMode p_stretch_mode, bool p_use_filter) {
	changes++;
	if (_on_render_thread()) {
		call_queue.flush_pending();
		RSG::rasterizer->set_boot_image_with_stretch(p_image, p_color, p_stretch_mode, p_use_filter);
		return;
	}
	call_queue.enqueue_and_wait(RSG::rasterizer, &RendererCompositor::set_boot_image_with_stretch, p_image, p_color, p_stretch_mode, p_use_filter);
	_sync_watch("set_boot_image_with_stretch");
}
