// ImageLoaderPNG: the image format loader of ".png" files, and the PNG hooks of Image for bytes in
// memory and for the engine's lossless "PNG "-tagged packing.
#pragma once

#include "core/io/image_loader.h"

class ImageLoaderPNG : public ImageFormatLoader {
	QNCLASS(ImageLoaderPNG, ImageFormatLoader);

public:
	// A new image decoded from PNG bytes; null (reported) when they do not decode.
	static Ref<Image> load_mem_png(const uint8_t *p_png, int p_size);
	// The same after the 4-byte "PNG " tag of a packed image.
	static Ref<Image> unpack_mem_png(const uint8_t *p_png, int p_size);
	static Ref<Image> lossless_unpack_png(const Vector<uint8_t> &p_data);
	// "PNG " followed by a complete PNG file; empty (reported) when encoding fails.
	static Vector<uint8_t> lossless_pack_png(const Ref<Image> &p_image);

	// Reads the rest of the file and decodes it; FLAG_FORCE_LINEAR keeps 16-bit data linear.
	Error load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;

	// Installs the PNG memory decoder and the packing hooks of Image.
	ImageLoaderPNG();
};
