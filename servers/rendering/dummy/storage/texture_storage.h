// RendererDummy::TextureStorage: textures that only remember their images, for runs that draw nothing.
#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/texture_storage.h"

namespace RendererDummy {

class TextureStorage : public RendererTextureStorage {
	static inline TextureStorage *singleton = nullptr;

	struct DummyTexture {
		Ref<Image> image;
	};
	mutable RID_PtrOwner<DummyTexture> texture_owner;

public:
	static TextureStorage *get_singleton() { return singleton; }

	bool owns_texture(RID p_rid) override { return texture_owner.owns(p_rid); }
	RID texture_allocate() override;
	void texture_free(RID p_rid) override;
	void texture_2d_initialize(RID p_texture, const Ref<Image> &p_image) override;
	// Nothing is drawn, so these keep nothing: the record stays as allocated.
	void texture_external_initialize(RID, int, int, uint64_t) override {}
	void texture_2d_placeholder_initialize(RID) override {}
	void texture_2d_update(RID, const Ref<Image> &, int) override {}
	Ref<Image> texture_2d_get(RID p_texture) const override;
	Vector<Ref<Image>> texture_3d_get(RID) const override { return Vector<Ref<Image>>(); }
	void texture_replace(RID p_texture, RID p_by_texture) override;
	Image::Format texture_get_format(RID) const override { return Image::FORMAT_MAX; }
	uint64_t texture_get_native_handle(RID, bool) const override { return 0; }
	Size2i texture_size_with_proxy(RID) override { return Size2i(); }
	Color render_target_get_clear_request_color(RID) override { return Color(0, 0, 0, 1); }

	TextureStorage();
	~TextureStorage() override;
};

} // namespace RendererDummy
