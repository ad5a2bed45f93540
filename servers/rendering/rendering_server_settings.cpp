// RenderingServer::init: declares the project settings every renderer, the culling code and the
// shader compiler read, so each later read finds its setting declared.
#include "servers/rendering/rendering_server.h"

#include "core/config/project_settings.h"

namespace {

enum Flag : uint32_t {
	RESTART = 1,
	NO_DOC_VALUE = 2,
	BASIC = 4,
};

struct Declarer {
	ProjectSettings *ps;

	void def(const char *p_path, const Variant &p_default, uint32_t p_flags = 0) {
		ps->_GLOBAL_DEF(String(p_path), p_default, p_flags & RESTART, p_flags & NO_DOC_VALUE, p_flags & BASIC);
	}
	void range(const char *p_path, Variant::Type p_type, const Variant &p_default, const char *p_hint, uint32_t p_flags = 0) {
		ps->_GLOBAL_DEF(PropertyInfo(p_type, p_path, PROPERTY_HINT_RANGE, p_hint), p_default, p_flags & RESTART, p_flags & NO_DOC_VALUE, p_flags & BASIC);
	}
	void enumeration(const char *p_path, const Variant &p_default, const String &p_hint, uint32_t p_flags = 0) {
		ps->_GLOBAL_DEF(PropertyInfo(Variant::INT, p_path, PROPERTY_HINT_ENUM, p_hint), p_default, p_flags & RESTART, p_flags & NO_DOC_VALUE, p_flags & BASIC);
	}
};

// The shading language's warning codes, in code order; their setting names are the lower-case forms.
const char *const SHADER_WARNING_NAMES[] = {
	"FLOAT_COMPARISON",
	"UNUSED_CONSTANT",
	"UNUSED_FUNCTION",
	"UNUSED_STRUCT",
	"UNUSED_UNIFORM",
	"UNUSED_VARYING",
	"UNUSED_LOCAL_VARIABLE",
	"FORMATTING_ERROR",
	"DEVICE_LIMIT_EXCEEDED",
	"MAGIC_POSITION_WRITE",
};

} // namespace

// The declaration order fixes the settings' built-in order numbers, which order them in the
// editor and the project file: keep it.
void RenderingServer::init() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	Declarer d{ ps };
	const Variant::Type FLOAT = Variant::FLOAT;
	const Variant::Type INT = Variant::INT;

	const String shadow_quality = "Hard (Fastest),Soft Very Low (Faster),Soft Low (Fast),Soft Medium (Average),Soft High (Slow),Soft Ultra (Slowest)";
	const String ssao_quality = "Very Low (Fast),Low (Fast),Medium (Average),High (Slow),Ultra (Custom)";
	const String msaa = String::utf8("Disabled (Fastest),2\xC3\x97 (Average),4\xC3\x97 (Slow),8\xC3\x97 (Slowest)");
	const String filters = "Nearest (Fast),Linear (Fast),Nearest Mipmap (Fast),Linear Mipmap (Fast),Nearest Mipmap Anisotropic (Average),Linear Mipmap Anisotropic (Average)";

	d.def("rendering/textures/vram_compression/import_s3tc_bptc", false, RESTART);
	d.def("rendering/textures/vram_compression/import_etc2_astc", false, RESTART);
	d.def("rendering/textures/vram_compression/compress_with_gpu", true);
	d.def("rendering/textures/vram_compression/cache_gpu_compressor", true);
	d.def("rendering/textures/lossless_compression/force_png", false);
	d.range("rendering/textures/webp_compression/compression_method", INT, 2, "0,6,1");
	// Declared float but defaulting to an integer: the integer is stored as it is.
	d.range("rendering/textures/webp_compression/lossless_compression_factor", FLOAT, 25, "0,100,1");

	d.range("rendering/limits/time/time_rollover_secs", FLOAT, 3600, "1,10000,1,or_greater,suffix:s");

	d.def("rendering/lights_and_shadows/use_physical_light_units", false, RESTART);
	d.range("rendering/lights_and_shadows/directional_shadow/size", INT, 4096, "256,16384");
	d.def("rendering/lights_and_shadows/directional_shadow/size.mobile", 2048);
	d.enumeration("rendering/lights_and_shadows/directional_shadow/soft_shadow_filter_quality", 2, shadow_quality);
	d.def("rendering/lights_and_shadows/directional_shadow/soft_shadow_filter_quality.mobile", 0);
	d.def("rendering/lights_and_shadows/directional_shadow/16_bits", true);
	d.enumeration("rendering/lights_and_shadows/positional_shadow/soft_shadow_filter_quality", 2, shadow_quality);
	d.def("rendering/lights_and_shadows/positional_shadow/soft_shadow_filter_quality.mobile", 0);
	d.def("rendering/lights_and_shadows/positional_shadow/atlas_16_bits", true);

	d.range("rendering/2d/shadow_atlas/size", INT, 2048, "128,16384");
	d.range("rendering/2d/batching/item_buffer_size", INT, 16384, "128,1048576,1", RESTART);
	d.range("rendering/2d/batching/uniform_set_cache_size", INT, 4096, "256,1048576,1", RESTART);

	d.range("rendering/gl_compatibility/item_buffer_size", INT, 16384, "128,1048576,1", RESTART);

	d.def("rendering/shader_compiler/shader_cache/enabled", true);
	d.def("rendering/shader_compiler/shader_cache/compress", true);
	d.def("rendering/shader_compiler/shader_cache/use_zstd_compression", true);
	d.def("rendering/shader_compiler/shader_cache/strip_debug", false);
	d.def("rendering/shader_compiler/shader_cache/strip_debug.release", true);

	d.range("rendering/reflections/sky_reflections/roughness_layers", INT, 8, "1,32,1", RESTART);
	d.def("rendering/reflections/sky_reflections/texture_array_reflections", true, RESTART);
	d.def("rendering/reflections/sky_reflections/texture_array_reflections.mobile", false);
	d.range("rendering/reflections/sky_reflections/ggx_samples", INT, 32, "0,256,1", RESTART);
	d.range("rendering/reflections/sky_reflections/ggx_samples.mobile", INT, 16, "0,128,1");
	d.def("rendering/reflections/sky_reflections/fast_filter_high_quality", false);
	d.range("rendering/reflections/reflection_atlas/reflection_size", INT, 256, "4,4096,1", RESTART);
	d.range("rendering/reflections/reflection_atlas/reflection_size.mobile", INT, 128, "4,2048,1");
	d.range("rendering/reflections/reflection_atlas/reflection_count", INT, 64, "1,256,1");
	d.def("rendering/reflections/specular_occlusion/enabled", true, RESTART);

	d.def("rendering/global_illumination/gi/use_half_resolution", false);
	d.enumeration("rendering/global_illumination/voxel_gi/quality", 0, "Low (4 Cones - Fast),High (6 Cones - Slow)");

	d.def("rendering/shading/overrides/force_vertex_shading", false, RESTART);
	d.def("rendering/shading/overrides/force_lambert_over_burley", false);
	d.def("rendering/shading/overrides/force_lambert_over_burley.mobile", true);

	d.def("rendering/driver/depth_prepass/enable", true, RESTART);
	d.def("rendering/driver/depth_prepass/disable_for_vendors", "PowerVR,Mali,Adreno,Apple", RESTART);

	d.def("rendering/textures/default_filters/use_nearest_mipmap_filter", false, RESTART);
	d.enumeration("rendering/textures/default_filters/anisotropic_filtering_level", 2, String::utf8("Disabled (Fastest),2\xC3\x97 (Faster),4\xC3\x97 (Fast),8\xC3\x97 (Average),16\xC3\x97 (Slow)"));

	d.enumeration("rendering/camera/depth_of_field/depth_of_field_bokeh_shape", 1, "Box (Fast),Hexagon (Average),Circle (Slowest)");
	d.enumeration("rendering/camera/depth_of_field/depth_of_field_bokeh_quality", 1, "Very Low (Fastest),Low (Fast),Medium (Average),High (Slow)");
	d.def("rendering/camera/depth_of_field/depth_of_field_use_jitter", false);

	d.enumeration("rendering/environment/ssao/quality", 2, ssao_quality);
	d.def("rendering/environment/ssao/half_size", true);
	d.range("rendering/environment/ssao/adaptive_target", FLOAT, 0.5, "0.0,1.0,0.01");
	d.range("rendering/environment/ssao/blur_passes", INT, 2, "0,6");
	d.range("rendering/environment/ssao/fadeout_from", FLOAT, 50.0, "0.0,512,0.1,or_greater");
	d.range("rendering/environment/ssao/fadeout_to", FLOAT, 300.0, "64,65536,0.1,or_greater");
	d.enumeration("rendering/environment/ssil/quality", 2, ssao_quality);
	d.def("rendering/environment/ssil/half_size", true);
	d.range("rendering/environment/ssil/adaptive_target", FLOAT, 0.5, "0.0,1.0,0.01");
	d.range("rendering/environment/ssil/blur_passes", INT, 4, "0,6");
	d.range("rendering/environment/ssil/fadeout_from", FLOAT, 50.0, "0.0,512,0.1,or_greater");
	d.range("rendering/environment/ssil/fadeout_to", FLOAT, 300.0, "64,65536,0.1,or_greater");

	d.def("rendering/viewport/hdr_2d", false, BASIC);

	d.enumeration("rendering/anti_aliasing/quality/msaa_2d", 0, msaa, BASIC);
	d.enumeration("rendering/anti_aliasing/quality/msaa_3d", 0, msaa, BASIC);
	d.def("rendering/anti_aliasing/screen_space_roughness_limiter/enabled", true);
	d.range("rendering/anti_aliasing/screen_space_roughness_limiter/amount", FLOAT, 0.25, "0.01,4.0,0.01");
	d.range("rendering/anti_aliasing/screen_space_roughness_limiter/limit", FLOAT, 0.18, "0.01,1.0,0.01");
	d.range("rendering/anti_aliasing/quality/smaa_edge_detection_threshold", FLOAT, 0.05, "0.01,0.2,0.01", RESTART);
	d.def("rendering/anti_aliasing/quality/use_debanding", false);

	Vector<String> scaling_modes;
	scaling_modes.push_back("Bilinear (Fastest)");
	scaling_modes.push_back("FSR 1.0 (Fast)");
	scaling_modes.push_back("FSR 2.2 (Slow)");
	d.enumeration("rendering/scaling_3d/mode", 0, String(",").join(scaling_modes));
	scaling_modes.push_back("MetalFX (Spatial)");
	scaling_modes.push_back("MetalFX (Temporal)");
	const String apple_scaling_modes = String(",").join(scaling_modes);
	d.enumeration("rendering/scaling_3d/mode.ios", 0, apple_scaling_modes, NO_DOC_VALUE);
	d.enumeration("rendering/scaling_3d/mode.macos", 0, apple_scaling_modes, NO_DOC_VALUE);
	d.range("rendering/scaling_3d/scale", FLOAT, 1.0, "0.25,2.0,0.01");
	d.range("rendering/scaling_3d/fsr_sharpness", FLOAT, 0.2, "0,2,0.1");

	d.range("rendering/textures/default_filters/texture_mipmap_bias", FLOAT, 0.0, "-2,2,0.001");
	d.enumeration("rendering/textures/decals/filter", 3, filters);
	d.enumeration("rendering/textures/light_projectors/filter", 3, filters);

	d.range("rendering/occlusion_culling/occlusion_rays_per_thread", INT, 512, "1,2048,1,or_greater", RESTART);

	d.enumeration("rendering/environment/glow/upscale_mode", 1, "Linear (Fast),Bicubic (Slow)");
	d.def("rendering/environment/glow/upscale_mode.mobile", 0);
	d.def("rendering/environment/screen_space_reflection/half_size", true);
	d.enumeration("rendering/environment/subsurface_scattering/subsurface_scattering_quality", 1, "Disabled (Fastest),Low (Fast),Medium (Average),High (Slow)");
	d.range("rendering/environment/subsurface_scattering/subsurface_scattering_scale", FLOAT, 0.05, "0.001,1,0.001");
	d.range("rendering/environment/subsurface_scattering/subsurface_scattering_depth_scale", FLOAT, 0.01, "0.001,1,0.001");

	d.range("rendering/limits/global_shader_variables/buffer_size", INT, 65536, "16,1048576,1");

	d.range("rendering/lightmapping/probe_capture/update_speed", FLOAT, 15, "0.001,256,0.001");
	d.range("rendering/lightmapping/primitive_meshes/texel_size", FLOAT, 0.2, "0.001,100,0.001");
	d.def("rendering/lightmapping/lightmap_gi/use_bicubic_filter", true);

	d.enumeration("rendering/global_illumination/sdfgi/probe_ray_count", 1, "8 (Fastest),16,32,64,96,128 (Slowest)");
	d.enumeration("rendering/global_illumination/sdfgi/frames_to_converge", 5, "5 (Less Latency but Lower Quality),10,15,20,25,30 (More Latency but Higher Quality)");
	d.enumeration("rendering/global_illumination/sdfgi/frames_to_update_lights", 2, "1 (Slower),2,4,8,16 (Faster)");

	d.def("rendering/environment/fog/use_legacy_blending", false, RESTART);
	d.range("rendering/environment/volumetric_fog/volume_size", INT, 64, "16,512,1");
	d.range("rendering/environment/volumetric_fog/volume_depth", INT, 64, "16,512,1");
	d.enumeration("rendering/environment/volumetric_fog/use_filter", 1, "No (Faster),Yes (Higher Quality)");

	d.range("rendering/limits/spatial_indexer/update_iterations_per_frame", INT, 10, "0,1024,1", RESTART);
	d.range("rendering/limits/spatial_indexer/threaded_cull_minimum_instances", INT, 1000, "32,65536,1", RESTART);
	d.range("rendering/limits/cluster_builder/max_clustered_elements", FLOAT, 512, "32,8192,1");
	d.range("rendering/limits/opengl/max_renderable_elements", INT, 65536, "1024,65536,1", RESTART);
	d.range("rendering/limits/opengl/max_renderable_lights", INT, 32, "2,256,1", RESTART);
	d.range("rendering/limits/opengl/max_lights_per_object", INT, 8, "2,1024,1", RESTART);

	d.def("xr/shaders/enabled", false, RESTART | BASIC);

	d.def("debug/shader_language/warnings/enable", true);
	d.def("debug/shader_language/warnings/treat_warnings_as_errors", false);
	for (const char *name : SHADER_WARNING_NAMES) {
		ps->_GLOBAL_DEF("debug/shader_language/warnings/" + String(name).to_lower(), true);
	}
}
