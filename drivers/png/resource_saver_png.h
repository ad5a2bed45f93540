// ResourceSaverPNG: PNG files and buffers written from images, installed as Image's PNG save hooks.
#pragma once

#include "core/io/image.h"
#include "core/object/ref_counted.h"

// provisional: derives from ResourceFormatSaver and saves ImageTexture resources (save,
// recognize, get_recognized_extensions) once both exist; until then it serves Image's hooks.
class ResourceSaverPNG : public RefCounted {
	QNCLASS(ResourceSaverPNG, RefCounted);

public:
	// Writes p_image as a PNG file at p_path.
	static Error save_image(const String &p_path, const Ref<Image> &p_image);
	// The PNG bytes of p_image; empty (reported) when it cannot be encoded.
	static Vector<uint8_t> save_image_to_buffer(const Ref<Image> &p_image);

	// Installs Image::save_png_func and Image::save_png_buffer_func.
	ResourceSaverPNG();
};
