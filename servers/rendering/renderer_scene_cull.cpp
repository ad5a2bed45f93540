// RendererSceneCull: freeing, which for now reaches only the scene renderer's records.
#include "servers/rendering/renderer_scene_cull.h"

#include "servers/rendering/renderer_scene_render.h"

bool RendererSceneCull::free(RID p_rid) {
	return scene_render ? scene_render->free(p_rid) : false;
}
