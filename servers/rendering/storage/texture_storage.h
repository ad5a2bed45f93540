// RendererTextureStorage: textures and the default clear colour as a renderer keeps them.
#pragma once

#include "core/io/image.h"
#include "core/math/color.h"
#include "core/math/vector2i.h"
#include "core/templates/rid.h"

class RendererTextureStorage {
	Color default_clear_color = Color(0, 0, 0, 1);

public:
	virtual ~RendererTextureStorage() {}

	Color get_default_clear_color() const { return default_clear_color; }
	void set_default_clear_color(const Color &p_color) { default_clear_color = p_color; }

	virtual bool owns_texture(RID p_rid) = 0;
	virtual RID texture_allocate() = 0;
	virtual void texture_free(RID p_rid) = 0;
	virtual void texture_2d_initialize(RID p_texture, const Ref<Image> &p_image) = 0;
	virtual void texture_external_initialize(RID p_texture, int p_width, int p_height, uint64_t p_external_buffer) = 0;
	virtual void texture_2d_placeholder_initialize(RID p_texture) = 0;
	virtual void texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer = 0) = 0;
	virtual Ref<Image> texture_2d_get(RID p_texture) const = 0;
	virtual Vector<Ref<Image>> texture_3d_get(RID p_texture) const = 0;
	virtual void texture_replace(RID p_texture, RID p_by_texture) = 0;
	virtual Image::Format texture_get_format(RID p_texture) const = 0;
	virtual uint64_t texture_get_native_handle(RID p_texture, bool p_srgb = false) const = 0;
	virtual Size2i texture_size_with_proxy(RID p_proxy) = 0;
	virtual Color render_target_get_clear_request_color(RID p_render_target) = 0;
};
