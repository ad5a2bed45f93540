// RendererCompositor: everything one rendering method provides (utilities, storages, canvas and
// scene renderers, frame begin and end), created once through the factory the display server chose.
//
//     RendererCompositor::_create_func = RasterizerDummy::_create_current;   // display server
//     RendererCompositor *rasterizer = RendererCompositor::create();         // rendering server
#pragma once

#include "core/io/image.h"
#include "core/math/color.h"
#include "servers/rendering/rendering_server.h"

class RendererUtilities;
class RendererLightStorage;
class RendererMaterialStorage;
class RendererMeshStorage;
class RendererParticlesStorage;
class RendererTextureStorage;
class RendererGI;
class RendererFog;
class RendererCanvasRender;
class RendererSceneRender;

class RendererCompositor {
	static inline RendererCompositor *singleton = nullptr;

	bool xr_enabled = false;

public:
	// Written by the display server while it picks the rendering driver, before the server starts.
	static inline RendererCompositor *(*_create_func)() = nullptr;
	static inline bool low_end = false;

	static RendererCompositor *create();
	static RendererCompositor *get_singleton() { return singleton; }

	virtual RendererUtilities *get_utilities() = 0;
	virtual RendererLightStorage *get_light_storage() = 0;
	virtual RendererMaterialStorage *get_material_storage() = 0;
	virtual RendererMeshStorage *get_mesh_storage() = 0;
	virtual RendererParticlesStorage *get_particles_storage() = 0;
	virtual RendererTextureStorage *get_texture_storage() = 0;
	virtual RendererGI *get_gi() = 0;
	virtual RendererFog *get_fog() = 0;
	virtual RendererCanvasRender *get_canvas() = 0;
	virtual RendererSceneRender *get_scene() = 0;

	virtual void set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, RenderingServer::SplashStretchMode p_stretch_mode, bool p_use_filter = true) = 0;
	virtual void set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter = true);

	virtual void initialize() = 0;
	virtual void begin_frame(double p_frame_step) = 0;
	virtual bool is_opengl() = 0;
	virtual void gl_end_frame(bool p_swap_buffers) = 0;
	virtual void end_frame(bool p_present) = 0;
	virtual void finalize() = 0;
	virtual uint64_t get_frame_number() const = 0;
	virtual double get_frame_delta_time() const = 0;
	virtual double get_total_time() const = 0;
	virtual bool allows_threaded_resource_creation() const = 0;
	virtual bool is_xr_enabled() const;

	RendererCompositor();
	virtual ~RendererCompositor();
};
