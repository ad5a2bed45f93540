// Fuzz target: image data from outside, as the stored dictionary form, as raw pixel buffers and as
// raw ".image" resource files.
//
// The first byte chooses the reader (its value modulo 3). 0: the rest is a value in the binary
// encoding, handed to Image::_set_data (a dictionary from a file or a script). 1: the next four
// bytes give width, height, format and the mipmap flag of raw data that follows, handed to
// Image::set_data. 2: the rest is a ".image" file, read by its resource loader with the PNG loader
// registered. The pixel operations then run over what was accepted, which must keep the image's
// invariant: empty, or exactly the bytes its layout gives.
#include "fuzz/fuzz_support.h"

#include "core/io/file_access_memory.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/io/marshalls.h"
#include "drivers/png/image_loader_png.h"

namespace {

void check_layout(const Ref<Image> &p_image) {
	if (p_image->is_empty()) {
		return;
	}
	int levels = 0;
	const int64_t expected = Image::_get_dst_image_size(p_image->get_width(), p_image->get_height(), p_image->get_format(), levels, p_image->has_mipmaps() ? -1 : 0);
	FUZZ_CHECK(p_image->get_data().size() == expected);
}

// The previous contents a refused input must leave in place.
Ref<Image> sentinel() {
	return Image::create_from_data(1, 1, false, Image::FORMAT_L8, Vector<uint8_t>({ 42 }));
}

bool is_sentinel(const Ref<Image> &p_image) {
	return p_image->get_width() == 1 && p_image->get_height() == 1 && p_image->get_format() == Image::FORMAT_L8 && !p_image->has_mipmaps() && p_image->get_data().size() == 1 && p_image->get_data()[0] == 42;
}

void exercise(const Ref<Image> &p_image) {
	// Per-texel work stays small so the run keeps its pace.
	if (int64_t(p_image->get_width()) * p_image->get_height() > 4096) {
		return;
	}
	for (int y = 0; y < p_image->get_height(); y++) {
		for (int x = 0; x < p_image->get_width(); x++) {
			p_image->set_pixel(x, y, p_image->get_pixel(x, y));
		}
	}
	p_image->rotate_90(CLOCKWISE);
	check_layout(p_image);
	p_image->flip_x();
	p_image->flip_y();
	p_image->rotate_180();
	check_layout(p_image);
	p_image->crop(p_image->get_width() + 1, p_image->get_height());
	check_layout(p_image);
	p_image->generate_mipmaps(true);
	check_layout(p_image);
	p_image->convert(Image::FORMAT_RGBA8);
	check_layout(p_image);
	p_image->is_invisible();
	p_image->detect_alpha();
	p_image->clear_mipmaps();
	check_layout(p_image);
}

} // namespace

static Ref<ResourceFormatLoaderImage> raw_loader;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	FileAccess::make_default<FileAccessMemory>(FileAccess::ACCESS_FILESYSTEM);
	ImageLoader::add_image_format_loader(memnew(ImageLoaderPNG));
	raw_loader.instantiate();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1 || p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const int reader = p_data[0] % 3;
	if (reader == 2) {
		FileAccessMemory::register_file("/fuzz.image", fuzz_bytes(p_data + 1, p_size - 1));
		Error err = FAILED;
		const Ref<Image> loaded = raw_loader->load("/fuzz.image", "", &err);
		FUZZ_CHECK((err == OK) == loaded.is_valid());
		if (loaded.is_valid()) {
			FUZZ_CHECK(!loaded->is_empty());
			check_layout(loaded);
			exercise(loaded);
		}
		return 0;
	}
	Ref<Image> image = sentinel();
	if (reader == 0) {
		Variant value;
		if (decode_variant(value, p_data + 1, int(p_size - 1), nullptr, false) != OK || value.get_type() != Variant::DICTIONARY) {
			return 0;
		}
		image->_set_data(value);
		check_layout(image);
		if (is_sentinel(image)) {
			return 0;
		}
		// What was accepted reads back as the same dictionary.
		Ref<Image> copy;
		copy.instantiate();
		copy->_set_data(image->_get_data());
		FUZZ_CHECK(copy->get_data().size() == image->get_data().size());
		FUZZ_CHECK(copy->get_format() == image->get_format());
		exercise(image);
		return 0;
	}
	if (p_size < 5) {
		return 0;
	}
	const int width = p_data[1];
	const int height = p_data[2];
	const Image::Format format = Image::Format(p_data[3] % (Image::FORMAT_MAX + 2));
	const bool mipmaps = (p_data[4] & 1) != 0;
	image->set_data(width, height, mipmaps, format, fuzz_bytes(p_data + 5, p_size - 5));
	check_layout(image);
	if (!is_sentinel(image)) {
		exercise(image);
	}
	return 0;
}
