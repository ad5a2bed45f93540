// RenderingServer: the singleton, the operations the base class carries out itself through the
// virtual ones, and the script bindings.
#include "servers/rendering/rendering_server.h"

#include "core/object/class_db.h"
#include "core/os/os.h"

RenderingServer *RenderingServer::create() {
	ERR_FAIL_COND_V(singleton, nullptr);
	if (create_func) {
		return create_func();
	}
	return nullptr;
}

RenderingServer::RenderingServer() {
	singleton = this;
}

RenderingServer::~RenderingServer() {
	singleton = nullptr;
}

Array RenderingServer::_global_shader_parameter_get_list() const {
	Array names;
	names.set_typed(Variant::STRING_NAME, StringName(), Variant());
	const Vector<StringName> list = global_shader_parameter_get_list();
	names.resize(list.size());
	for (int i = 0; i < list.size(); i++) {
		names[i] = list[i];
	}
	return names;
}

void RenderingServer::set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter) {
	set_boot_image_with_stretch(p_image, p_color, p_scale ? SPLASH_STRETCH_MODE_KEEP : SPLASH_STRETCH_MODE_DISABLED, p_use_filter);
}

String RenderingServer::get_current_rendering_driver_name() const {
	return OS::get_singleton()->get_current_rendering_driver_name();
}

String RenderingServer::get_current_rendering_method() const {
	return OS::get_singleton()->get_current_rendering_method();
}

Dictionary RenderingServer::_mesh_get_surface(RID p_mesh, int p_idx) {
	const SurfaceData sd = mesh_get_surface(p_mesh, p_idx);
	Dictionary d;
	d["primitive"] = int(sd.primitive);
	d["format"] = int64_t(sd.format);
	d["vertex_data"] = sd.vertex_data;
	if (!sd.attribute_data.is_empty()) {
		d["attribute_data"] = sd.attribute_data;
	}
	if (!sd.skin_data.is_empty()) {
		d["skin_data"] = sd.skin_data;
	}
	d["vertex_count"] = int64_t(sd.vertex_count);
	if (sd.index_count) {
		d["index_data"] = sd.index_data;
		d["index_count"] = int64_t(sd.index_count);
	}
	d["aabb"] = sd.aabb;
	d["uv_scale"] = sd.uv_scale;
	if (!sd.lods.is_empty()) {
		Array lods;
		for (const SurfaceData::LOD &lod : sd.lods) {
			Dictionary entry;
			entry["edge_length"] = lod.edge_length;
			entry["index_data"] = lod.index_data;
			lods.push_back(entry);
		}
		d["lods"] = lods;
	}
	if (!sd.bone_aabbs.is_empty()) {
		Array bone_aabbs;
		for (const AABB &aabb : sd.bone_aabbs) {
			bone_aabbs.push_back(aabb);
		}
		d["bone_aabbs"] = bone_aabbs;
	}
	if (!sd.blend_shape_data.is_empty()) {
		d["blend_shape_data"] = sd.blend_shape_data;
	}
	if (sd.material.is_valid()) {
		d["material"] = sd.material;
	}
	return d;
}

void RenderingServer::_bind_methods() {
	BIND_CONSTANT(NO_INDEX_ARRAY);
	BIND_CONSTANT(ARRAY_WEIGHTS_SIZE);
	BIND_CONSTANT(CANVAS_ITEM_Z_MIN);
	BIND_CONSTANT(CANVAS_ITEM_Z_MAX);
	BIND_CONSTANT(CANVAS_LAYER_MIN);
	BIND_CONSTANT(CANVAS_LAYER_MAX);
	BIND_CONSTANT(MAX_GLOW_LEVELS);
	BIND_CONSTANT(MAX_CURSORS);
	BIND_CONSTANT(MAX_2D_DIRECTIONAL_LIGHTS);
	BIND_CONSTANT(MAX_MESH_SURFACES);

	ClassDB::bind_method(D_METHOD("texture_2d_create", "image"), &RenderingServer::texture_2d_create);
	ClassDB::bind_method(D_METHOD("texture_2d_update", "texture", "image", "layer"), &RenderingServer::texture_2d_update);
	ClassDB::bind_method(D_METHOD("texture_2d_placeholder_create"), &RenderingServer::texture_2d_placeholder_create);
	ClassDB::bind_method(D_METHOD("texture_2d_get", "texture"), &RenderingServer::texture_2d_get);
	ClassDB::bind_method(D_METHOD("texture_replace", "texture", "by_texture"), &RenderingServer::texture_replace);
	ClassDB::bind_method(D_METHOD("texture_get_native_handle", "texture", "srgb"), &RenderingServer::texture_get_native_handle, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("shader_create"), &RenderingServer::shader_create);
	ClassDB::bind_method(D_METHOD("shader_set_code", "shader", "code"), &RenderingServer::shader_set_code);
	ClassDB::bind_method(D_METHOD("shader_get_code", "shader"), &RenderingServer::shader_get_code);
	ClassDB::bind_method(D_METHOD("material_create"), &RenderingServer::material_create);
	ClassDB::bind_method(D_METHOD("material_set_shader", "shader_material", "shader"), &RenderingServer::material_set_shader);
	ClassDB::bind_method(D_METHOD("material_set_next_pass", "material", "next_material"), &RenderingServer::material_set_next_pass);
	ClassDB::bind_method(D_METHOD("mesh_create"), &RenderingServer::mesh_create);
	ClassDB::bind_method(D_METHOD("mesh_get_surface", "mesh", "surface"), &RenderingServer::_mesh_get_surface);
	ClassDB::bind_method(D_METHOD("mesh_get_surface_count", "mesh"), &RenderingServer::mesh_get_surface_count);
	ClassDB::bind_method(D_METHOD("viewport_get_texture", "viewport"), &RenderingServer::viewport_get_texture);
	ClassDB::bind_method(D_METHOD("viewport_set_measure_render_time", "viewport", "enable"), &RenderingServer::viewport_set_measure_render_time);
	ClassDB::bind_method(D_METHOD("viewport_get_measured_render_time_cpu", "viewport"), &RenderingServer::viewport_get_measured_render_time_cpu);
	ClassDB::bind_method(D_METHOD("viewport_get_measured_render_time_gpu", "viewport"), &RenderingServer::viewport_get_measured_render_time_gpu);
	ClassDB::bind_method(D_METHOD("global_shader_parameter_remove", "name"), &RenderingServer::global_shader_parameter_remove);
	ClassDB::bind_method(D_METHOD("global_shader_parameter_get_list"), &RenderingServer::_global_shader_parameter_get_list);

	ClassDB::bind_method(D_METHOD("free_rid", "rid"), &RenderingServer::free_rid);
	ClassDB::bind_method(D_METHOD("request_frame_drawn_callback", "callable"), &RenderingServer::request_frame_drawn_callback);
	ClassDB::bind_method(D_METHOD("has_changed"), &RenderingServer::has_changed);
	ClassDB::bind_method(D_METHOD("get_video_adapter_name"), &RenderingServer::get_video_adapter_name);
	ClassDB::bind_method(D_METHOD("get_video_adapter_vendor"), &RenderingServer::get_video_adapter_vendor);
	ClassDB::bind_method(D_METHOD("get_video_adapter_api_version"), &RenderingServer::get_video_adapter_api_version);
	ClassDB::bind_method(D_METHOD("get_current_rendering_driver_name"), &RenderingServer::get_current_rendering_driver_name);
	ClassDB::bind_method(D_METHOD("get_current_rendering_method"), &RenderingServer::get_current_rendering_method);
	ClassDB::bind_method(D_METHOD("get_test_cube"), &RenderingServer::get_test_cube);
	ClassDB::bind_method(D_METHOD("set_boot_image", "image", "color", "scale", "use_filter"), &RenderingServer::set_boot_image, DEFVAL(true));
	ClassDB::bind_method(D_METHOD("get_default_clear_color"), &RenderingServer::get_default_clear_color);
	ClassDB::bind_method(D_METHOD("set_default_clear_color", "color"), &RenderingServer::set_default_clear_color);
	ClassDB::bind_method(D_METHOD("has_os_feature", "feature"), &RenderingServer::has_os_feature);
	ClassDB::bind_method(D_METHOD("set_debug_generate_wireframes", "generate"), &RenderingServer::set_debug_generate_wireframes);
	ClassDB::bind_method(D_METHOD("is_render_loop_enabled"), &RenderingServer::is_render_loop_enabled);
	ClassDB::bind_method(D_METHOD("set_render_loop_enabled", "enabled"), &RenderingServer::set_render_loop_enabled);
	ClassDB::bind_method(D_METHOD("get_frame_setup_time_cpu"), &RenderingServer::get_frame_setup_time_cpu);
	ClassDB::bind_method(D_METHOD("force_sync"), &RenderingServer::sync);
	ClassDB::bind_method(D_METHOD("force_draw", "swap_buffers", "frame_step"), &RenderingServer::draw, DEFVAL(true), DEFVAL(0.0));
	ClassDB::bind_method(D_METHOD("is_on_render_thread"), &RenderingServer::is_on_render_thread);
	ClassDB::bind_method(D_METHOD("call_on_render_thread", "callable"), &RenderingServer::call_on_render_thread);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "render_loop_enabled"), "set_render_loop_enabled", "is_render_loop_enabled");

	ADD_SIGNAL(MethodInfo("frame_pre_draw"));
	ADD_SIGNAL(MethodInfo("frame_post_draw"));
}
