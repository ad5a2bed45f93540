// ResourceLoaderBinary: the header and tables of a binary resource file, building its resources,
// and the queries that read only part of a file.
#include "core/io/resource_format_binary.h"

#include "core/config/project_settings.h"
#include "core/io/file_access_compressed.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_format_binary_tags.h"
#include "core/string/vformat.h"
#include "core/object/class_db.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using namespace binary_resource;

void ResourceLoaderBinary::set_local_path(const String &p_path) {
	local_path = p_path;
	res_path = p_path;
}

void ResourceLoaderBinary::set_cache_mode(CacheMode p_mode) {
	switch (p_mode) {
		case ResourceFormatLoader::CACHE_MODE_IGNORE:
		case ResourceFormatLoader::CACHE_MODE_REUSE:
		case ResourceFormatLoader::CACHE_MODE_REPLACE:
			cache_mode = p_mode;
			cache_mode_for_external = ResourceFormatLoader::CACHE_MODE_REUSE;
			break;
		case ResourceFormatLoader::CACHE_MODE_IGNORE_DEEP:
			cache_mode = ResourceFormatLoader::CACHE_MODE_IGNORE;
			cache_mode_for_external = p_mode;
			break;
		case ResourceFormatLoader::CACHE_MODE_REPLACE_DEEP:
			cache_mode = ResourceFormatLoader::CACHE_MODE_REPLACE;
			cache_mode_for_external = p_mode;
			break;
	}
}

bool ResourceLoaderBinary::_open_header(Ref<FileAccess> p_file, bool p_report, uint32_t &r_ver_major, uint32_t &r_ver_minor) {
	error = OK;
	f = p_file;
	if (f.is_null()) {
		error = ERR_FILE_CANT_OPEN;
		ERR_FAIL_V_MSG(false, vformat("Cannot open file '%s'.", local_path));
	}
	uint8_t header[4] = {};
	f->get_buffer(header, 4);
	if (header[0] == 'R' && header[1] == 'S' && header[2] == 'C' && header[3] == 'C') {
		Ref<FileAccessCompressed> fac;
		fac.instantiate();
		error = fac->open_after_magic(f);
		if (error != OK) {
			f.unref();
			if (p_report) {
				ERR_FAIL_V_MSG(false, vformat("Failed to open binary resource file: '%s'.", local_path));
			}
			return false;
		}
		f = fac;
	} else if (header[0] != 'R' || header[1] != 'S' || header[2] != 'R' || header[3] != 'C') {
		error = ERR_FILE_UNRECOGNIZED;
		f.unref();
		if (p_report) {
			ERR_FAIL_V_MSG(false, vformat("Unrecognized binary resource file: '%s'.", local_path));
		}
		return false;
	}
	file_length = f->get_length();

	// These two words are little-endian in every file; the rest follows the first.
	const uint32_t big_endian = f->get_32();
	f->get_32();
	f->set_big_endian(big_endian != 0);

	r_ver_major = f->get_32();
	r_ver_minor = f->get_32();
	ver_format = f->get_32();
	return true;
}

void ResourceLoaderBinary::open(Ref<FileAccess> p_file, bool p_no_resources, bool p_keep_uid_paths) {
	uint32_t ver_major = 0;
	uint32_t ver_minor = 0;
	if (!_open_header(p_file, true, ver_major, ver_minor)) {
		return;
	}
	if (ver_major > ENGINE_MAJOR || ver_format > FORMAT_VERSION) {
		f.unref();
		error = ERR_FILE_UNRECOGNIZED;
		ERR_FAIL_MSG(vformat("File '%s' can't be loaded, as it uses a format version (%d) or engine version (%d.%d) which are not supported by your engine version (%s).", local_path, (int64_t)ver_format, (int64_t)ver_major, (int64_t)ver_minor, ENGINE_VERSION_TEXT));
	}

	type = get_unicode_string();
	importmd_ofs = f->get_64();
	const uint32_t flags = f->get_32();
	using_named_scene_ids = flags & RES_FLAG_NAMED_SCENE_IDS;
	using_uids = flags & RES_FLAG_UIDS;
	f->real_is_double = flags & RES_FLAG_REAL_IS_DOUBLE;
	const ResourceUID::ID header_uid = ResourceUID::ID(f->get_64());
	uid = using_uids ? header_uid : ResourceUID::INVALID_ID;
	if (flags & RES_FLAG_SCRIPT_CLASS) {
		script_class = get_unicode_string();
	}
	for (int i = 0; i < RESERVED_FIELDS; i++) {
		f->get_32();
	}
	if (error != OK) {
		f.unref();
		return;
	}

	if (p_no_resources) {
		return;
	}

	// Each table's count is checked against the smallest size its entries can take, so that a
	// damaged count cannot make the loop run on, or reserve, far beyond the file.
	const uint32_t string_count = f->get_32();
	if (!_check_fits(uint64_t(string_count) * 4, "string table")) {
		f.unref();
		return;
	}
	for (uint32_t i = 0; i < string_count && error == OK; i++) {
		string_map.push_back(get_unicode_string());
	}

	const uint32_t ext_count = f->get_32();
	if (error != OK || !_check_fits(uint64_t(ext_count) * (using_uids ? 16 : 8), "external resource table")) {
		f.unref();
		return;
	}
	ResourceUID *uids = ResourceUID::get_singleton();
	for (uint32_t i = 0; i < ext_count && error == OK; i++) {
		ExtResource er;
		er.type = get_unicode_string();
		er.path = get_unicode_string();
		if (using_uids) {
			er.uid = ResourceUID::ID(f->get_64());
			if (!p_keep_uid_paths && er.uid != ResourceUID::INVALID_ID && uids) {
				if (uids->has_id(er.uid)) {
					// The UID wins over the stored path: the file may have moved since.
					er.path = uids->get_id_path(er.uid);
				} else {
					// A file naming its own UID is not yet registered while it is first scanned.
					if (ResourceLoader::get_resource_uid(res_path) != er.uid) {
						WARN_PRINT(vformat("'%s': In external resource #%d, invalid UID: '%s' - using text path instead: '%s'.", res_path, (int64_t)i, uids->id_to_text(er.uid), er.path));
					}
				}
			}
		}
		external_resources.push_back(er);
	}

	const uint32_t int_count = f->get_32();
	if (error != OK || !_check_fits(uint64_t(int_count) * 12, "internal resource table")) {
		f.unref();
		return;
	}
	for (uint32_t i = 0; i < int_count && error == OK; i++) {
		IntResource ir;
		ir.path = get_unicode_string();
		ir.offset = f->get_64();
		internal_resources.push_back(ir);
	}
	if (error != OK) {
		f.unref();
		return;
	}

	if (f->eof_reached()) {
		error = ERR_FILE_CORRUPT;
		f.unref();
		ERR_FAIL_MSG(vformat("Premature end of file (EOF): '%s'.", local_path));
	}
}

Error ResourceLoaderBinary::_read_property(const Ref<Resource> &p_res, bool p_is_missing, Dictionary &r_missing) {
	const StringName name = _get_string();
	if (error != OK) {
		return error;
	}
	if (name == StringName()) {
		error = ERR_FILE_CORRUPT;
		ERR_FAIL_V(ERR_FILE_CORRUPT);
	}

	Variant value;
	error = parse_variant(value);
	if (error != OK) {
		return error;
	}
	if (f->eof_reached()) {
		// A value cut short reads as zeros; it must not pass for the stored one.
		error = ERR_FILE_CORRUPT;
		ERR_FAIL_V_MSG(error, vformat("Premature end of file (EOF): '%s'.", local_path));
	}

	if (!p_is_missing && ResourceLoader::create_missing_resources_if_class_unavailable && value.get_type() == Variant::OBJECT) {
		MissingResource *mr = dynamic_cast<MissingResource *>(value.get_validated_object());
		if (mr) {
			// The resource of a missing class cannot be assigned to a property that expects the
			// real one; it is kept aside so that saving writes it back.
			r_missing[name] = value;
			return OK;
		}
	}

	if (value.get_type() == Variant::ARRAY) {
		const Variant current = p_res->get(name);
		if (current.get_type() == Variant::ARRAY) {
			const Array current_array = current;
			const Array loaded = value;
			if (!current_array.is_same_typed(loaded)) {
				value = Array(loaded, current_array.get_typed_builtin(), current_array.get_typed_class_name(), current_array.get_typed_script());
			}
		}
	} else if (value.get_type() == Variant::DICTIONARY) {
		const Variant current = p_res->get(name);
		if (current.get_type() == Variant::DICTIONARY) {
			const Dictionary current_dict = current;
			const Dictionary loaded = value;
			if (!current_dict.is_same_typed(loaded)) {
				Dictionary typed;
				typed.set_typed(current_dict.get_typed_key_builtin(), current_dict.get_typed_key_class_name(), current_dict.get_typed_key_script(),
						current_dict.get_typed_value_builtin(), current_dict.get_typed_value_class_name(), current_dict.get_typed_value_script());
				typed.assign(loaded);
				value = typed;
			}
		}
	}

	p_res->set(name, value);
	return OK;
}

Error ResourceLoaderBinary::load() {
	if (error != OK) {
		return error;
	}

	for (int i = 0; i < external_resources.size(); i++) {
		ExtResource &ext = external_resources.write[i];
		String path = ext.path;
		if (const String *remapped = remaps.getptr(path)) {
			path = *remapped;
		}
		ext.path = _resolve_dependency_path(path);
		// Every dependency starts before the first record is read, so threaded loads overlap
		// with this file's own parsing.
		ext.load_token = ResourceLoader::_load_start(ext.path, ext.type, use_sub_threads ? ResourceLoader::LOAD_THREAD_POOL_SPREAD : ResourceLoader::LOAD_THREAD_CALLER, cache_mode_for_external);
		if (ext.load_token.is_null()) {
			if (ResourceLoader::abort_on_missing_resource) {
				error = ERR_FILE_MISSING_DEPENDENCIES;
				ERR_FAIL_V_MSG(error, vformat("Can't load dependency: '%s'.", ext.path));
			}
			ResourceLoader::notify_dependency_error(local_path, ext.path, ext.type);
		}
	}

	const int count = internal_resources.size();
	for (int i = 0; i < count; i++) {
		const bool main = i == count - 1;
		String path;
		String id;
		if (!main) {
			path = internal_resources[i].path;
			if (path.begins_with("local://")) {
				path = path.replace_first("local://", "");
				id = path;
				path = res_path + "::" + path;
				internal_resources.write[i].path = path;
			}
			if (cache_mode == ResourceFormatLoader::CACHE_MODE_REUSE) {
				const Ref<Resource> cached = ResourceCache::get_ref(path);
				if (cached.is_valid()) {
					// Already loaded: the record is not read again.
					internal_index[path] = cached;
					error = OK;
					continue;
				}
			}
		} else if (cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE && !ResourceCache::has(res_path)) {
			path = res_path;
		}

		const uint64_t offset = internal_resources[i].offset;
		if (offset >= file_length) {
			error = ERR_FILE_CORRUPT;
			ERR_FAIL_V_MSG(error, vformat("Corrupt binary resource file '%s': resource record %d starts past the end of the data.", local_path, i));
		}
		f->seek(offset);
		const String t = get_unicode_string();
		if (error != OK) {
			return error;
		}

		Ref<Resource> res;
		if (main) {
			// An outer load may have registered the object this file is to fill.
			res = ResourceLoader::get_resource_ref_override(local_path);
		}
		if (res.is_null() && cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE && ResourceCache::has(path)) {
			Ref<Resource> cached = ResourceCache::get_ref(path);
			if (cached.is_valid() && cached->get_class() == t) {
				cached->reset_state();
				res = cached;
			}
		}

		MissingResource *missing_resource = nullptr;
		if (res.is_null()) {
			// Asked first so that an unknown class is reported once, by this loader.
			Object *obj = ClassDB::class_exists(t) ? ClassDB::instantiate(t) : nullptr;
			if (!obj) {
				if (!ResourceLoader::create_missing_resources_if_class_unavailable) {
					error = ERR_FILE_CORRUPT;
					ERR_FAIL_V_MSG(error, vformat("'%s': Resource of unrecognized type in file: '%s'.", local_path, t));
				}
				missing_resource = memnew(MissingResource);
				missing_resource->set_original_class(t);
				missing_resource->set_recording_properties(true);
				obj = missing_resource;
			}
			Resource *r = dynamic_cast<Resource *>(obj);
			if (!r) {
				const String obj_class = obj->get_class();
				error = ERR_FILE_CORRUPT;
				memdelete(obj);
				ERR_FAIL_V_MSG(error, vformat("'%s': Resource type in resource field not a resource, type is: %s.", local_path, obj_class));
			}
			res = Ref<Resource>(r);
			if (!path.is_empty()) {
				if (cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE) {
					res->set_path(path, cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE);
				} else {
					res->set_path_cache(path);
				}
			}
			res->set_scene_unique_id(id);
		}

		const uint32_t property_count = f->get_32();
		if (f->eof_reached()) {
			error = ERR_FILE_CORRUPT;
			ERR_FAIL_V_MSG(error, vformat("Premature end of file (EOF): '%s'.", local_path));
		}
		// A property is at least a name word and a tag word.
		if (!_check_fits(uint64_t(property_count) * 8, "property list")) {
			return error;
		}
		Dictionary missing_resource_properties;
		for (uint32_t j = 0; j < property_count; j++) {
			if (_read_property(res, missing_resource != nullptr, missing_resource_properties) != OK) {
				return error;
			}
		}

		// Entered only now: a record can then refer to earlier records but not to itself, so a
		// file cannot build a resource that holds itself and would never be freed.
		if (!main) {
			internal_index[path] = res;
		}
		if (missing_resource) {
			missing_resource->set_recording_properties(false);
		}
		if (!missing_resource_properties.is_empty()) {
			res->set_meta("_missing_resources", missing_resource_properties);
		}
		res->set_edited(false);

		if (progress) {
			*progress = float(i + 1) / float(count);
		}
		resource_cache.push_back(res);

		if (main) {
			f.unref();
			resource = res;
			resource->set_as_translation_remapped(translation_remapped);
			error = OK;
			return OK;
		}
	}

	return ERR_FILE_EOF;
}

bool ResourceLoaderBinary::_open_quietly(Ref<FileAccess> p_file) {
	uint32_t ver_major = 0;
	uint32_t ver_minor = 0;
	if (!_open_header(p_file, false, ver_major, ver_minor)) {
		return false;
	}
	if (ver_major > ENGINE_MAJOR || ver_format > FORMAT_VERSION) {
		f.unref();
		return false;
	}
	return true;
}

String ResourceLoaderBinary::recognize(Ref<FileAccess> p_file) {
	return _open_quietly(p_file) ? get_unicode_string() : String();
}

String ResourceLoaderBinary::recognize_script_class(Ref<FileAccess> p_file) {
	if (!_open_quietly(p_file)) {
		return String();
	}
	get_unicode_string();
	f->get_64();
	const uint32_t flags = f->get_32();
	f->get_64();
	if (error != OK || !(flags & RES_FLAG_SCRIPT_CLASS)) {
		return String();
	}
	return get_unicode_string();
}

void ResourceLoaderBinary::get_dependencies(Ref<FileAccess> p_file, List<String> *r_list, bool p_add_types) {
	open(p_file, false, true);
	if (error != OK) {
		return;
	}
	ResourceUID *uids = ResourceUID::get_singleton();
	for (const ExtResource &ext : external_resources) {
		String dep;
		String fallback_path;
		if (ext.uid != ResourceUID::INVALID_ID && uids) {
			dep = uids->id_to_text(ext.uid);
			fallback_path = ext.path;
		} else {
			dep = ext.path;
		}
		if (p_add_types && !ext.type.is_empty()) {
			dep += "::" + ext.type;
		}
		if (!fallback_path.is_empty()) {
			if (!p_add_types) {
				dep += "::";
			}
			dep += "::" + fallback_path;
		}
		r_list->push_back(dep);
	}
}

void ResourceLoaderBinary::get_classes_used(Ref<FileAccess> p_file, HashSet<StringName> *r_classes) {
	open(p_file, false, true);
	if (error != OK) {
		return;
	}
	for (const IntResource &ir : internal_resources) {
		if (ir.offset >= file_length) {
			continue;
		}
		f->seek(ir.offset);
		const String t = get_unicode_string();
		if (error != OK) {
			return;
		}
		if (f->get_error() == OK && !t.is_empty() && ClassDB::class_exists(t)) {
			r_classes->insert(t);
		}
	}
}
