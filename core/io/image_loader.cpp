// ImageLoader: the image format loader registry, extension matching and the script-facing loader.
#include "core/io/image_loader.h"

#include "core/error/error_macros.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/script_instance.h"
#include "core/string/vformat.h"

// --- ImageFormatLoader ---

bool ImageFormatLoader::recognize(const String &p_extension) const {
	List<String> extensions;
	get_recognized_extensions(&extensions);
	for (const String &extension : extensions) {
		if (extension.nocasecmp_to(p_extension) == 0) {
			return true;
		}
	}
	return false;
}

void ImageFormatLoader::_bind_methods() {
	ClassDB::bind_integer_constant(get_class_static(), "LoaderFlags", "FLAG_NONE", FLAG_NONE, true);
	ClassDB::bind_integer_constant(get_class_static(), "LoaderFlags", "FLAG_FORCE_LINEAR", FLAG_FORCE_LINEAR, true);
	ClassDB::bind_integer_constant(get_class_static(), "LoaderFlags", "FLAG_CONVERT_COLORS", FLAG_CONVERT_COLORS, true);
}

// --- ImageFormatLoaderExtension ---

Error ImageFormatLoaderExtension::load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	// provisional: a native extension class's "_load_image" is looked up too once extension
	// virtual calls are wired; the attached script answers until then.
	ScriptInstance *instance = get_script_instance();
	if (!instance || !instance->has_method("_load_image")) {
		return ERR_UNAVAILABLE;
	}
	const Variant image = p_image;
	const Variant file = p_fileaccess;
	const Variant flags = int64_t(p_flags);
	const Variant scale = p_scale;
	const Variant *args[4] = { &image, &file, &flags, &scale };
	Callable::CallError call_error;
	const Variant ret = instance->callp("_load_image", args, 4, call_error);
	if (call_error.error != Callable::CallError::CALL_OK) {
		return ERR_UNAVAILABLE;
	}
	return Error(int(ret));
}

void ImageFormatLoaderExtension::get_recognized_extensions(List<String> *p_extensions) const {
	ScriptInstance *instance = get_script_instance();
	if (!instance || !instance->has_method("_get_recognized_extensions")) {
		return;
	}
	Callable::CallError call_error;
	const Variant ret = instance->callp("_get_recognized_extensions", nullptr, 0, call_error);
	if (call_error.error != Callable::CallError::CALL_OK) {
		return;
	}
	const PackedStringArray extensions = ret;
	for (const String &extension : extensions) {
		p_extensions->push_back(extension);
	}
}

void ImageFormatLoaderExtension::add_format_loader() {
	ImageLoader::add_image_format_loader(this);
}

void ImageFormatLoaderExtension::remove_format_loader() {
	ImageLoader::remove_image_format_loader(this);
}

void ImageFormatLoaderExtension::_bind_methods() {
	MethodInfo get_extensions(Variant::PACKED_STRING_ARRAY, "_get_recognized_extensions");
	get_extensions.flags = METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL;
	ClassDB::add_virtual_method(get_class_static(), get_extensions);

	MethodInfo load(PropertyInfo(Variant::INT, "", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM, "Error"), "_load_image",
			PropertyInfo(Variant::OBJECT, "image", PROPERTY_HINT_RESOURCE_TYPE, "Image"),
			PropertyInfo(Variant::OBJECT, "fileaccess", PROPERTY_HINT_RESOURCE_TYPE, "FileAccess"),
			PropertyInfo(Variant::INT, "flags", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_BITFIELD, "ImageFormatLoader.LoaderFlags"),
			PropertyInfo(Variant::FLOAT, "scale"));
	load.flags = METHOD_FLAG_VIRTUAL;
	Vector<String> argument_names;
	argument_names.push_back("image");
	argument_names.push_back("fileaccess");
	argument_names.push_back("flags");
	argument_names.push_back("scale");
	ClassDB::add_virtual_method(get_class_static(), load, true, argument_names);

	ClassDB::bind_method(D_METHOD("add_format_loader"), &ImageFormatLoaderExtension::add_format_loader);
	ClassDB::bind_method(D_METHOD("remove_format_loader"), &ImageFormatLoaderExtension::remove_format_loader);
}

// --- ImageLoader ---

Vector<Ref<ImageFormatLoader>> ImageLoader::loader;

Error ImageLoader::load_image(const String &p_file, Ref<Image> p_image, Ref<FileAccess> p_custom, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	ERR_FAIL_COND_V_MSG(p_image.is_null(), ERR_INVALID_PARAMETER, "Can't load an image: invalid Image object.");
	const String path = ResourceUID::ensure_path(p_file);

	Ref<FileAccess> file = p_custom;
	if (file.is_null()) {
		Error err = OK;
		file = FileAccess::open(path, FileAccess::READ, &err);
		ERR_FAIL_COND_V_MSG(file.is_null(), err, vformat("Error opening file '%s'.", path));
	}

	// Empty when the only dot stands in a folder name.
	const String extension = path.get_extension();

	// A copy: a loader may add or remove loaders while it runs.
	const Vector<Ref<ImageFormatLoader>> loaders = loader;
	for (const Ref<ImageFormatLoader> &format_loader : loaders) {
		if (!format_loader->recognize(extension)) {
			continue;
		}
		const Error err = format_loader->load_image(p_image, file, p_flags, p_scale);
		if (err == OK) {
			return OK;
		}
		ERR_PRINT(vformat("Error loading image: '%s'.", path));
		// Only "not my format" lets the next loader try, with the file where this one left it.
		if (err != ERR_FILE_UNRECOGNIZED) {
			return err;
		}
	}
	return ERR_FILE_UNRECOGNIZED;
}

void ImageLoader::get_recognized_extensions(List<String> *p_extensions) {
	for (const Ref<ImageFormatLoader> &format_loader : loader) {
		format_loader->get_recognized_extensions(p_extensions);
	}
}

Ref<ImageFormatLoader> ImageLoader::recognize(const String &p_extension) {
	for (const Ref<ImageFormatLoader> &format_loader : loader) {
		if (format_loader->recognize(p_extension)) {
			return format_loader;
		}
	}
	return Ref<ImageFormatLoader>();
}

void ImageLoader::add_image_format_loader(Ref<ImageFormatLoader> p_loader) {
	loader.push_back(p_loader);
}

void ImageLoader::remove_image_format_loader(Ref<ImageFormatLoader> p_loader) {
	for (int i = 0; i < loader.size(); i++) {
		if (loader[i] == p_loader) {
			loader.remove_at(i);
			return;
		}
	}
}

void ImageLoader::cleanup() {
	while (loader.size()) {
		remove_image_format_loader(loader[0]);
	}
}
