// RenderingServerGlobals: the renderer objects every part of the server reaches its partners
// through; set once by the server's initialisation on the server thread.
#pragma once

class RendererCanvasCull;
class RendererViewport;
class RenderingMethod;
class RendererCameraAttributes;
class RendererCompositor;
class RendererUtilities;
class RendererLightStorage;
class RendererMaterialStorage;
class RendererMeshStorage;
class RendererParticlesStorage;
class RendererTextureStorage;
class RendererGI;
class RendererFog;
class RendererCanvasRender;

namespace RenderingServerGlobals {
inline bool threaded = false;
inline RendererCanvasCull *canvas = nullptr;
inline RendererViewport *viewport = nullptr;
inline RenderingMethod *scene = nullptr;
inline RendererCameraAttributes *camera_attributes = nullptr;
inline RendererCompositor *rasterizer = nullptr;
inline RendererUtilities *utilities = nullptr;
inline RendererLightStorage *light_storage = nullptr;
inline RendererMaterialStorage *material_storage = nullptr;
inline RendererMeshStorage *mesh_storage = nullptr;
inline RendererParticlesStorage *particles_storage = nullptr;
inline RendererTextureStorage *texture_storage = nullptr;
inline RendererGI *gi = nullptr;
inline RendererFog *fog = nullptr;
inline RendererCanvasRender *canvas_render = nullptr;
} // namespace RenderingServerGlobals
