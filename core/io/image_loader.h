// ImageLoader: the registry of image format loaders that every image file is decoded through, the
// loader base classes, and the resource loader of raw ".image" files.
//
// Codec drivers and modules add their loader while they are initialised and remove it when they
// go; a file is handed to every loader that lists its extension (ignoring case), in registration
// order, until one succeeds:
//
//     Ref<ImageLoaderPNG> png;
//     png.instantiate();
//     ImageLoader::add_image_format_loader(png);
//     Ref<Image> image;
//     image.instantiate();
//     ImageLoader::load_image("res://icon.PNG", image);      // OK
//     ImageLoader::remove_image_format_loader(png);
//
// The registry has no lock: it changes on the main thread only, while loads read it from any thread.
//
// ResourceFormatLoaderImage reads ".image" files: the magic "QNIM", a length-prefixed UTF-8 name of
// the source format (an extension, matched ignoring case) and the source file's bytes, decoded by
// the first registered loader of that format.
#pragma once

#include "core/io/file_access.h"
#include "core/io/image.h"
#include "core/io/resource_format_loader.h"
#include "core/object/ref_counted.h"
#include "core/templates/list.h"
#include "core/variant/type_info.h"

class ImageFormatLoader : public RefCounted {
	QNCLASS(ImageFormatLoader, RefCounted);

	friend class ImageLoader;

public:
	enum LoaderFlags {
		FLAG_NONE = 0,
		FLAG_FORCE_LINEAR = 1,
		FLAG_CONVERT_COLORS = 2,
	};

protected:
	static void _bind_methods();

public:
	// Decodes from the file's current position into p_image (empty, created by the caller).
	// ERR_FILE_UNRECOGNIZED tells the registry that the data is not this loader's format.
	virtual Error load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, BitField<LoaderFlags> p_flags = FLAG_NONE, float p_scale = 1.0) = 0;
	// Appends the extensions this loader reads, without the dot.
	virtual void get_recognized_extensions(List<String> *p_extensions) const = 0;
	// Whether one of the extensions equals p_extension, ignoring case.
	bool recognize(const String &p_extension) const;

	~ImageFormatLoader() override = default;
};

VARIANT_ENUM_CAST(ImageFormatLoader::LoaderFlags);

// The loader that scripts and native extensions derive from: both operations go to the overridable
// "_load_image" and "_get_recognized_extensions" of the attached script.
class ImageFormatLoaderExtension : public ImageFormatLoader {
	QNCLASS(ImageFormatLoaderExtension, ImageFormatLoader);

protected:
	static void _bind_methods();

public:
	// ERR_UNAVAILABLE when "_load_image" is not provided.
	Error load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, BitField<ImageFormatLoader::LoaderFlags> p_flags = FLAG_NONE, float p_scale = 1.0) override;
	// Appends nothing when "_get_recognized_extensions" is not provided.
	void get_recognized_extensions(List<String> *p_extensions) const override;

	void add_format_loader();
	void remove_format_loader();
};

// Static members only.
class ImageLoader {
	static Vector<Ref<ImageFormatLoader>> loader;

public:
	// Loads p_path (a "uid://" text is resolved first) into p_image, from p_custom when given
	// (read where it stands, neither reopened nor rewound).
	static Error load_image(const String &p_file, Ref<Image> p_image, Ref<FileAccess> p_custom = Ref<FileAccess>(), BitField<ImageFormatLoader::LoaderFlags> p_flags = ImageFormatLoader::FLAG_NONE, float p_scale = 1.0);
	static void get_recognized_extensions(List<String> *p_extensions);
	// The first loader, in registration order, that recognises the extension; null when none does.
	static Ref<ImageFormatLoader> recognize(const String &p_extension);

	static Vector<Ref<ImageFormatLoader>> get_image_format_loaders() { return loader; }
	// Nothing checks for duplicates: a loader added twice stands twice.
	static void add_image_format_loader(Ref<ImageFormatLoader> p_loader);
	// Removes the first entry holding that loader; nothing happens when it is absent.
	static void remove_image_format_loader(Ref<ImageFormatLoader> p_loader);

	// Shutdown: empties the registry.
	static void cleanup();
};

// The resource loader of raw ".image" files, of type "Image".
class ResourceFormatLoaderImage : public ResourceFormatLoader {
	QNCLASS(ResourceFormatLoaderImage, ResourceFormatLoader);

public:
	// Uses only the path and r_error; only the first loader of the stored format is tried.
	Ref<Resource> load(const String &p_path, const String &p_original_path = String(), Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	// Exactly "Image", case-sensitive.
	bool handles_type(const String &p_type) const override;
	// "Image" for a path ending in ".image" in any case, else empty.
	String get_resource_type(const String &p_path) const override;
};
