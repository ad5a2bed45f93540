// RendererDummy::TextureStorage: each texture keeps its own copy of the image it was given.
#include "servers/rendering/dummy/storage/texture_storage.h"

using namespace RendererDummy;

TextureStorage::TextureStorage() :
		texture_owner(8192 * sizeof(void *)) {
	singleton = this;
	texture_owner.set_description("DummyTexture");
}

TextureStorage::~TextureStorage() {
	singleton = nullptr;
}

RID TextureStorage::texture_allocate() {
	DummyTexture *texture = memnew(DummyTexture);
	return texture_owner.make_rid(texture);
}

void TextureStorage::texture_free(RID p_rid) {
	DummyTexture *texture = texture_owner.get_or_null(p_rid);
	ERR_FAIL_NULL(texture);
	texture_owner.free(p_rid);
	memdelete(texture);
}

void TextureStorage::texture_2d_initialize(RID p_texture, const Ref<Image> &p_image) {
	DummyTexture *t = texture_owner.get_or_null(p_texture);
	ERR_FAIL_NULL(t);
	// A copy: the caller may go on changing its image.
	t->image = Ref<Image>();
	if (p_image.is_valid()) {
		t->image.instantiate();
		t->image->copy_internals_from(p_image);
	}
}

Ref<Image> TextureStorage::texture_2d_get(RID p_texture) const {
	DummyTexture *t = texture_owner.get_or_null(p_texture);
	ERR_FAIL_NULL_V(t, Ref<Image>());
	return t->image;
}

void TextureStorage::texture_replace(RID, RID p_by_texture) {
	texture_free(p_by_texture);
}
