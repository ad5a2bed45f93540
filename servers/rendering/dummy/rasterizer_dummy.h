// RasterizerDummy: the compositor of runs that draw nothing (headless). Every renderer interface
// is present but keeps only what later queries need.
#pragma once

#include "servers/rendering/dummy/environment/gi.h"
#include "servers/rendering/dummy/rasterizer_canvas_dummy.h"
#include "servers/rendering/dummy/rasterizer_scene_dummy.h"
#include "servers/rendering/dummy/storage/light_storage.h"
#include "servers/rendering/dummy/storage/material_storage.h"
#include "servers/rendering/dummy/storage/mesh_storage.h"
#include "servers/rendering/dummy/storage/particles_storage.h"
#include "servers/rendering/dummy/storage/texture_storage.h"
#include "servers/rendering/dummy/storage/utilities.h"
#include "servers/rendering/renderer_compositor.h"

class RasterizerDummy : public RendererCompositor {
	// Declaration order is construction order; destruction runs the other way.
	RendererDummy::Utilities utilities;
	RendererDummy::LightStorage light_storage;
	RendererDummy::MaterialStorage material_storage;
	RendererDummy::MeshStorage mesh_storage;
	RendererDummy::ParticlesStorage particles_storage;
	RendererDummy::TextureStorage texture_storage;
	RendererDummy::GI gi;
	RendererDummy::Fog fog;
	RasterizerCanvasDummy canvas;
	RasterizerSceneDummy scene;

	uint64_t frame = 1;
	double delta = 0.0;
	double time = 0.0;

public:
	static RendererCompositor *_create_current() { return memnew(RasterizerDummy); }

	RendererUtilities *get_utilities() override { return &utilities; }
	RendererLightStorage *get_light_storage() override { return &light_storage; }
	RendererMaterialStorage *get_material_storage() override { return &material_storage; }
	RendererMeshStorage *get_mesh_storage() override { return &mesh_storage; }
	RendererParticlesStorage *get_particles_storage() override { return &particles_storage; }
	RendererTextureStorage *get_texture_storage() override { return &texture_storage; }
	RendererGI *get_gi() override { return &gi; }
	RendererFog *get_fog() override { return &fog; }
	RendererCanvasRender *get_canvas() override { return &canvas; }
	RendererSceneRender *get_scene() override { return &scene; }

	void set_boot_image_with_stretch(const Ref<Image> &, const Color &, RenderingServer::SplashStretchMode, bool) override {}

	void initialize() override {}
	void begin_frame(double p_frame_step) override {
		frame++;
		delta = p_frame_step;
		time += p_frame_step;
	}
	bool is_opengl() override { return false; }
	void gl_end_frame(bool) override {}
	void end_frame(bool p_present) override;
	void finalize() override {}
	uint64_t get_frame_number() const override { return frame; }
	double get_frame_delta_time() const override { return delta; }
	double get_total_time() const override { return time; }
	bool allows_threaded_resource_creation() const override { return false; }
};
