// RenderingServer: the one interface through which the engine, scripts and extensions reach
// rendering; every server-side object is named by an RID.
//
//     RenderingServer *rs = RenderingServer::get_singleton();
//     RID tex = rs->texture_2d_create(image);   // the RID is usable at once, from any thread
//     ...
//     rs->free_rid(tex);
#pragma once

#include "core/io/image.h"
#include "core/math/aabb.h"
#include "core/math/color.h"
#include "core/math/vector2i.h"
#include "core/math/vector4.h"
#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "core/variant/array.h"
#include "core/variant/callable.h"
#include "core/variant/dictionary.h"

class RenderingServer : public Object {
	QNCLASS(RenderingServer, Object);

	static inline RenderingServer *singleton = nullptr;

	bool render_loop_enabled = true;

protected:
	static void _bind_methods();

public:
	static constexpr int NO_INDEX_ARRAY = -1;
	static constexpr int ARRAY_WEIGHTS_SIZE = 4;
	static constexpr int CANVAS_ITEM_Z_MIN = -4096;
	static constexpr int CANVAS_ITEM_Z_MAX = 4096;
	static constexpr int CANVAS_LAYER_MIN = -2147483647 - 1;
	static constexpr int CANVAS_LAYER_MAX = 2147483647;
	static constexpr int MAX_GLOW_LEVELS = 7;
	static constexpr int MAX_CURSORS = 8;
	static constexpr int MAX_2D_DIRECTIONAL_LIGHTS = 8;
	static constexpr int MAX_MESH_SURFACES = 256;

	enum ShaderMode {
		SHADER_SPATIAL,
		SHADER_CANVAS_ITEM,
		SHADER_PARTICLES,
		SHADER_SKY,
		SHADER_FOG,
		SHADER_MAX,
	};

	enum PrimitiveType {
		PRIMITIVE_POINTS,
		PRIMITIVE_LINES,
		PRIMITIVE_LINE_STRIP,
		PRIMITIVE_TRIANGLES,
		PRIMITIVE_TRIANGLE_STRIP,
		PRIMITIVE_MAX,
	};

	enum BlendShapeMode {
		BLEND_SHAPE_MODE_NORMALIZED,
		BLEND_SHAPE_MODE_RELATIVE,
	};

	enum LightType {
		LIGHT_DIRECTIONAL,
		LIGHT_OMNI,
		LIGHT_SPOT,
	};

	enum InstanceType {
		INSTANCE_NONE,
		INSTANCE_MESH,
		INSTANCE_MULTIMESH,
		INSTANCE_PARTICLES,
		INSTANCE_PARTICLES_COLLISION,
		INSTANCE_LIGHT,
		INSTANCE_REFLECTION_PROBE,
		INSTANCE_DECAL,
		INSTANCE_VOXEL_GI,
		INSTANCE_LIGHTMAP,
		INSTANCE_OCCLUDER,
		INSTANCE_VISIBLITY_NOTIFIER,
		INSTANCE_FOG_VOLUME,
		INSTANCE_MAX,
		INSTANCE_GEOMETRY_MASK = (1 << INSTANCE_MESH) | (1 << INSTANCE_MULTIMESH) | (1 << INSTANCE_PARTICLES),
	};

	enum GlobalShaderParameterType {
		GLOBAL_VAR_TYPE_BOOL,
		GLOBAL_VAR_TYPE_BVEC2,
		GLOBAL_VAR_TYPE_BVEC3,
		GLOBAL_VAR_TYPE_BVEC4,
		GLOBAL_VAR_TYPE_INT,
		GLOBAL_VAR_TYPE_IVEC2,
		GLOBAL_VAR_TYPE_IVEC3,
		GLOBAL_VAR_TYPE_IVEC4,
		GLOBAL_VAR_TYPE_RECT2I,
		GLOBAL_VAR_TYPE_UINT,
		GLOBAL_VAR_TYPE_UVEC2,
		GLOBAL_VAR_TYPE_UVEC3,
		GLOBAL_VAR_TYPE_UVEC4,
		GLOBAL_VAR_TYPE_FLOAT,
		GLOBAL_VAR_TYPE_VEC2,
		GLOBAL_VAR_TYPE_VEC3,
		GLOBAL_VAR_TYPE_VEC4,
		GLOBAL_VAR_TYPE_COLOR,
		GLOBAL_VAR_TYPE_RECT2,
		GLOBAL_VAR_TYPE_MAT2,
		GLOBAL_VAR_TYPE_MAT3,
		GLOBAL_VAR_TYPE_MAT4,
		GLOBAL_VAR_TYPE_TRANSFORM_2D,
		GLOBAL_VAR_TYPE_TRANSFORM,
		GLOBAL_VAR_TYPE_SAMPLER2D,
		GLOBAL_VAR_TYPE_SAMPLER2DARRAY,
		GLOBAL_VAR_TYPE_SAMPLER3D,
		GLOBAL_VAR_TYPE_SAMPLERCUBE,
		GLOBAL_VAR_TYPE_SAMPLEREXT,
		GLOBAL_VAR_TYPE_MAX,
	};

	enum RenderingInfo {
		RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME,
		RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME,
		RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME,
		RENDERING_INFO_TEXTURE_MEM_USED,
		RENDERING_INFO_BUFFER_MEM_USED,
		RENDERING_INFO_VIDEO_MEM_USED,
		RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS,
		RENDERING_INFO_PIPELINE_COMPILATIONS_MESH,
		RENDERING_INFO_PIPELINE_COMPILATIONS_SURFACE,
		RENDERING_INFO_PIPELINE_COMPILATIONS_DRAW,
		RENDERING_INFO_PIPELINE_COMPILATIONS_SPECIALIZATION,
	};

	enum PipelineSource {
		PIPELINE_SOURCE_CANVAS,
		PIPELINE_SOURCE_MESH,
		PIPELINE_SOURCE_SURFACE,
		PIPELINE_SOURCE_DRAW,
		PIPELINE_SOURCE_SPECIALIZATION,
		PIPELINE_SOURCE_MAX,
	};

	enum SplashStretchMode {
		SPLASH_STRETCH_MODE_DISABLED,
		SPLASH_STRETCH_MODE_KEEP,
		SPLASH_STRETCH_MODE_KEEP_WIDTH,
		SPLASH_STRETCH_MODE_KEEP_HEIGHT,
		SPLASH_STRETCH_MODE_COVER,
		SPLASH_STRETCH_MODE_IGNORE,
	};

	enum Features {
		FEATURE_SHADERS,
		FEATURE_MULTITHREADED,
	};

	// One packed mesh surface as the mesh storage keeps it.
	struct SurfaceData {
		struct LOD {
			float edge_length = 0.0f;
			Vector<uint8_t> index_data;
		};

		PrimitiveType primitive = PRIMITIVE_MAX;
		uint64_t format = 0;
		Vector<uint8_t> vertex_data;
		Vector<uint8_t> attribute_data;
		Vector<uint8_t> skin_data;
		uint32_t vertex_count = 0;
		Vector<uint8_t> index_data;
		uint32_t index_count = 0;
		AABB aabb;
		Vector<LOD> lods;
		Vector<AABB> bone_aabbs;
		Vector<uint8_t> blend_shape_data;
		Vector4 uv_scale;
		RID material;
	};

	// One timestamp of the last captured frame, in milliseconds since its first timestamp.
	struct FrameProfileArea {
		String name;
		double gpu_msec = 0.0;
		double cpu_msec = 0.0;
	};

	static RenderingServer *get_singleton() { return singleton; }

	// Never set by the program (start-up builds the server directly); kept for embedders.
	static inline RenderingServer *(*create_func)() = nullptr;
	static RenderingServer *create();

	// The virtual operations keep one fixed order, which extensions index by; families that are
	// not implemented yet are added later in their own place.

	// Script-facing form of global_shader_parameter_get_list: an array typed to StringName.
	virtual Array _global_shader_parameter_get_list() const;

	// Textures.
	virtual RID texture_2d_create(const Ref<Image> &p_image) = 0;
	// A texture whose pixels live outside the renderer, named by its native handle.
	virtual RID texture_external_create(int p_width, int p_height, uint64_t p_external_buffer = 0) = 0;
	// The image must match the texture's size and format.
	virtual void texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer = 0) = 0;
	// A texture showing the renderer's small placeholder image until real content replaces it.
	virtual RID texture_2d_placeholder_create() = 0;
	virtual Ref<Image> texture_2d_get(RID p_texture) const = 0;
	// p_texture takes over p_by_texture's content under its own RID; p_by_texture is released.
	virtual void texture_replace(RID p_texture, RID p_by_texture) = 0;
	// The graphics API's own handle of the image behind the texture; 0 when there is none.
	virtual uint64_t texture_get_native_handle(RID p_texture, bool p_srgb = false) const = 0;

	// Shaders.
	virtual RID shader_create() = 0;
	virtual void shader_set_code(RID p_shader, const String &p_code) = 0;
	virtual String shader_get_code(RID p_shader) const = 0;
	virtual void get_shader_parameter_list(RID p_shader, List<PropertyInfo> *p_param_list) const = 0;

	// Materials.
	virtual RID material_create() = 0;
	virtual void material_set_shader(RID p_material, RID p_shader) = 0;
	virtual void material_set_next_pass(RID p_material, RID p_next_material) = 0;

	// Meshes.
	virtual RID mesh_create() = 0;
	virtual void mesh_add_surface(RID p_mesh, const SurfaceData &p_surface) = 0;
	virtual SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const = 0;
	virtual int mesh_get_surface_count(RID p_mesh) const = 0;

	// Viewports.
	virtual RID viewport_get_texture(RID p_viewport) const = 0;
	virtual bool viewport_is_using_hdr_2d(RID p_viewport) const = 0;
	virtual void viewport_set_measure_render_time(RID p_viewport, bool p_enable) = 0;
	// Milliseconds of the viewport's last measured drawing; 0 for an RID that names no viewport.
	virtual double viewport_get_measured_render_time_cpu(RID p_viewport) const = 0;
	virtual double viewport_get_measured_render_time_gpu(RID p_viewport) const = 0;
	// The viewport drawn into window p_screen, or an empty RID.
	virtual RID viewport_find_from_screen_attachment(int p_screen) const = 0;

	// Canvas items.
	virtual void canvas_item_set_debug_redraw(bool p_enabled) = 0;
	virtual bool canvas_item_get_debug_redraw() const = 0;

	// Global shader parameters.
	virtual void global_shader_parameter_add(const StringName &p_name, GlobalShaderParameterType p_type, const Variant &p_value) = 0;
	virtual void global_shader_parameter_remove(const StringName &p_name) = 0;
	virtual Vector<StringName> global_shader_parameter_get_list() const = 0;
	virtual GlobalShaderParameterType global_shader_parameter_get_type(const StringName &p_name) const = 0;
	virtual void global_shader_parameters_load_settings(bool p_load_textures) = 0;
	virtual void global_shader_parameters_clear() = 0;

	// General.
	virtual void free_rid(RID p_rid) = 0;
	virtual void request_frame_drawn_callback(const Callable &p_callable) = 0;
	virtual void draw(bool p_swap_buffers = true, double p_frame_step = 0.0) = 0;
	virtual void sync() = 0;
	virtual bool has_changed() const = 0;
	// Declares the rendering project settings; the implementation overrides it to start rendering.
	virtual void init();
	virtual void finish() = 0;
	virtual void tick() = 0;
	virtual void pre_draw(bool p_will_draw) = 0;
	virtual uint64_t get_rendering_info(RenderingInfo p_info) = 0;
	virtual String get_video_adapter_name() const = 0;
	virtual String get_video_adapter_vendor() const = 0;
	virtual String get_video_adapter_api_version() const = 0;
	virtual void set_frame_profiling_enabled(bool p_enable) = 0;
	virtual Vector<FrameProfileArea> get_frame_profile() = 0;
	virtual uint64_t get_frame_profile_frame() = 0;
	virtual double get_frame_setup_time_cpu() const = 0;
	virtual RID get_test_cube() = 0;
	virtual void set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, SplashStretchMode p_stretch_mode, bool p_use_filter = true) = 0;
	virtual Color get_default_clear_color() = 0;
	virtual void set_default_clear_color(const Color &p_color) = 0;
	virtual bool has_feature(Features p_feature) const = 0;
	virtual bool has_os_feature(const String &p_feature) const = 0;
	virtual void set_debug_generate_wireframes(bool p_generate) = 0;
	virtual bool is_low_end() const = 0;
	virtual void set_print_gpu_profile(bool p_enable) = 0;
	virtual Size2i get_maximum_viewport_size() const = 0;
	virtual bool is_on_render_thread() = 0;
	virtual void call_on_render_thread(const Callable &p_callable) = 0;

	// Non-virtual helpers, run on the caller's thread through the virtual operations.
	void set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter = true);
	bool is_render_loop_enabled() const { return render_loop_enabled; }
	void set_render_loop_enabled(bool p_enabled) { render_loop_enabled = p_enabled; }
	String get_current_rendering_driver_name() const;
	String get_current_rendering_method() const;
	// Script-facing form of mesh_get_surface.
	Dictionary _mesh_get_surface(RID p_mesh, int p_idx);

	RenderingServer();
	virtual ~RenderingServer();
};
