// ResourceFormatSaverBinaryInstance: finding what a resource stores and refers to, and writing
// the header, tables and records of a binary resource file.
#include "core/io/resource_format_binary.h"

#include "core/config/project_settings.h"
#include "core/io/file_access_compressed.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_format_binary_tags.h"
#include "core/string/vformat.h"
#include "core/object/class_db.h"
#include "core/object/script.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using namespace binary_resource;

namespace {

// provisional: PropertyUtils::get_property_default_value replaces this once the scene layer
// exists. The script's default wins over the class's; Nil when neither knows the property.
Variant property_default_value(const Object *p_object, const StringName &p_property) {
	const Ref<Script> script = p_object->get_script();
	if (script.is_valid()) {
		Variant value;
		if (script->get_property_default_value(p_property, value)) {
			return value;
		}
	}
	bool valid = false;
	const Variant value = ClassDB::class_get_default_property_value(p_object->get_class_name(), p_property, &valid);
	return valid ? value : Variant();
}

} // namespace

uint32_t ResourceFormatSaverBinaryInstance::NonPersistentKeyHasher::hash(const NonPersistentKey &p_key) {
	return hash_murmur3_one_64(uint64_t(uintptr_t(p_key.base.ptr())), p_key.property.hash());
}

int ResourceFormatSaverBinaryInstance::get_string_index(const String &p_string) {
	const StringName name = p_string;
	if (const int *index = string_map.getptr(name)) {
		return *index;
	}
	const int index = strings.size();
	string_map[name] = index;
	strings.push_back(name);
	return index;
}

void ResourceFormatSaverBinaryInstance::_find_resources(const Variant &p_variant, bool p_main) {
	switch (p_variant.get_type()) {
		case Variant::OBJECT: {
			const Ref<Resource> res = p_variant;
			if (res.is_null() || external_resources.has(res) || bool(res->get_meta("_skip_save_", false))) {
				return;
			}
			if (!p_main && !bundle_resources && !res->is_built_in()) {
				if (res->get_path() == path) {
					ERR_PRINT(vformat("Circular reference to resource being saved found: '%s' will be null next time it's loaded.", path));
					return;
				}
				const int index = external_resources.size();
				external_resources[res] = index;
				return;
			}
			if (resource_set.has(res)) {
				return;
			}
			resource_set.insert(res);

			List<PropertyInfo> property_list;
			res->get_property_list(&property_list);
			for (const PropertyInfo &E : property_list) {
				if (!(E.usage & PROPERTY_USAGE_STORAGE)) {
					continue;
				}
				const Variant value = res->get(E.name);
				if (E.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
					non_persistent_map[NonPersistentKey{ res, E.name }] = value;
					const Ref<Resource> sres = value;
					if (sres.is_valid()) {
						// Stored, but its own properties are not visited: it is rebuilt at run time.
						resource_set.insert(sres);
						saved_resources.push_back(sres);
					} else {
						_find_resources(value);
					}
				} else {
					_find_resources(value);
				}
			}
			// After everything it stores, so every record follows the records it refers to.
			saved_resources.push_back(res);
		} break;
		case Variant::ARRAY: {
			const Array array = p_variant;
			_find_resources(array.get_typed_script());
			for (int i = 0; i < array.size(); i++) {
				_find_resources(array[i]);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary dict = p_variant;
			_find_resources(dict.get_typed_key_script());
			_find_resources(dict.get_typed_value_script());
			for (const Variant &key : dict.get_key_list()) {
				_find_resources(key);
				_find_resources(dict[key]);
			}
		} break;
		case Variant::NODE_PATH: {
			const NodePath np = p_variant;
			for (int i = 0; i < np.get_name_count(); i++) {
				get_string_index(np.get_name(i));
			}
			for (int i = 0; i < np.get_subname_count(); i++) {
				get_string_index(np.get_subname(i));
			}
		} break;
		default:
			break;
	}
}

Error ResourceFormatSaverBinaryInstance::save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags) {
	ERR_FAIL_COND_V(p_resource.is_null(), ERR_INVALID_PARAMETER);
	// The same path and content give the same generated IDs on every save.
	Resource::seed_scene_unique_id(p_path.hash());

	Error err = OK;
	Ref<FileAccess> f;
	if (p_flags & ResourceSaver::FLAG_COMPRESS) {
		Ref<FileAccessCompressed> fac;
		fac.instantiate();
		fac->configure("RSCC", Compression::MODE_ZSTD, 4096);
		// Exactly WRITE: the underlying file takes the accessor's safe-save path.
		err = fac->reopen(p_path, FileAccess::WRITE);
		if (err == OK) {
			f = fac;
		}
	} else {
		f = FileAccess::open(p_path, FileAccess::WRITE, &err);
	}
	if (f.is_null() || err != OK) {
		ERR_FAIL_V_MSG(err != OK ? err : ERR_CANT_CREATE, vformat("Cannot create file '%s'.", p_path));
	}

	relative_paths = p_flags & ResourceSaver::FLAG_RELATIVE_PATHS;
	skip_editor = p_flags & ResourceSaver::FLAG_OMIT_EDITOR_PROPERTIES;
	bundle_resources = p_flags & ResourceSaver::FLAG_BUNDLE_RESOURCES;
	big_endian = p_flags & ResourceSaver::FLAG_SAVE_BIG_ENDIAN;
	takeover_paths = (p_flags & ResourceSaver::FLAG_REPLACE_SUBRESOURCE_PATHS) && p_path.begins_with("res://");

	local_path = p_path.get_base_dir();
	ProjectSettings *settings = ProjectSettings::get_singleton();
	path = settings ? settings->localize_path(p_path) : p_path;

	_find_resources(p_resource, true);

	if (!(p_flags & ResourceSaver::FLAG_COMPRESS)) {
		f->store_buffer((const uint8_t *)"RSRC", 4);
	}
	f->store_32(big_endian ? 1 : 0);
	f->store_32(0); // 64-bit-real word: reals are always written as 32-bit floats.
	f->set_big_endian(big_endian);
	f->store_32(ENGINE_MAJOR);
	f->store_32(ENGINE_MINOR);
	f->store_32(FORMAT_VERSION);
	if (f->get_error() != OK && f->get_error() != ERR_FILE_EOF) {
		return ERR_CANT_CREATE;
	}

	save_unicode_string(f, p_resource->get_save_class());
	f->store_64(0); // Import metadata offset.

	uint32_t format_flags = RES_FLAG_NAMED_SCENE_IDS | RES_FLAG_UIDS;
	String script_class;
	if (p_resource->get_class_name() != StringName("PackedScene")) {
		const Ref<Script> script = p_resource->get_script();
		if (script.is_valid()) {
			script_class = script->get_global_name();
			if (!script_class.is_empty()) {
				format_flags |= RES_FLAG_SCRIPT_CLASS;
			}
		}
	}
	f->store_32(format_flags);
	f->store_64(uint64_t(ResourceSaver::get_resource_id_for_path(p_path, true)));
	if (format_flags & RES_FLAG_SCRIPT_CLASS) {
		save_unicode_string(f, script_class);
	}
	for (int i = 0; i < RESERVED_FIELDS; i++) {
		f->store_32(0);
	}

	List<ResourceData> resources;
	for (const Ref<Resource> &E : saved_resources) {
		ResourceData &rd = resources.push_back(ResourceData())->get();
		rd.type = E->get_save_class();

		const Dictionary missing_resource_properties = E->get_meta("_missing_resources", Dictionary());

		List<PropertyInfo> property_list;
		E->get_property_list(&property_list);
		for (const PropertyInfo &F : property_list) {
			if (skip_editor && F.name.begins_with("__editor")) {
				continue;
			}
			if (F.name == "metadata/_missing_resources") {
				continue;
			}
			if (!(F.usage & PROPERTY_USAGE_STORAGE) && !missing_resource_properties.has(F.name)) {
				continue;
			}

			Property p;
			p.name_idx = get_string_index(F.name);
			if (F.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
				const Variant *captured = non_persistent_map.getptr(NonPersistentKey{ E, F.name });
				p.value = captured ? *captured : Variant();
			} else {
				p.value = E->get(F.name);
			}
			if (F.type == Variant::OBJECT && missing_resource_properties.has(F.name)) {
				// The value was a resource of a class this program lacks; it was kept aside on load.
				const Ref<Resource> res = p.value;
				if (res.is_null()) {
					p.value = missing_resource_properties[F.name];
				}
			}

			if (F.name != "script") {
				const Variant default_value = property_default_value(E.ptr(), F.name);
				if (default_value.get_type() != Variant::NIL) {
					bool valid = false;
					Variant equal;
					Variant::evaluate(Variant::OP_EQUAL, p.value, default_value, equal, valid);
					if (valid && bool(equal)) {
						continue;
					}
				}
			}
			p.pi = F;
			rd.properties.push_back(p);
		}
	}

	f->store_32(uint32_t(strings.size()));
	for (const StringName &s : strings) {
		save_unicode_string(f, s);
	}

	// External resources in the order of their indexes.
	Vector<Ref<Resource>> save_order;
	save_order.resize(external_resources.size());
	for (const KeyValue<Ref<Resource>, int> &E : external_resources) {
		save_order.write[E.value] = E.key;
	}
	f->store_32(uint32_t(save_order.size()));
	for (const Ref<Resource> &res : save_order) {
		save_unicode_string(f, res->get_save_class());
		const String res_path = res->get_path();
		save_unicode_string(f, relative_paths ? local_path.path_to_file(res_path) : res_path);
		f->store_64(uint64_t(ResourceSaver::get_resource_id_for_path(res_path, false)));
	}

	f->store_32(uint32_t(saved_resources.size()));

	// Built-in IDs must be unique within the file: a repeated one is dropped and drawn anew below.
	HashSet<String> used_unique_ids;
	for (const Ref<Resource> &r : saved_resources) {
		if (r->is_built_in() && !r->get_scene_unique_id().is_empty()) {
			if (used_unique_ids.has(r->get_scene_unique_id())) {
				r->set_scene_unique_id("");
			} else {
				used_unique_ids.insert(r->get_scene_unique_id());
			}
		}
	}

	InternalMap resource_map;
	Vector<uint64_t> offset_slots;
	int res_index = 0;
	for (const Ref<Resource> &r : saved_resources) {
		if (r->is_built_in()) {
			if (r->get_scene_unique_id().is_empty()) {
				// The class the file names, so a placeholder's ID reads as the class it stands for.
				String new_id;
				do {
					new_id = r->get_save_class() + "_" + Resource::generate_scene_unique_id();
				} while (used_unique_ids.has(new_id));
				r->set_scene_unique_id(new_id);
				used_unique_ids.insert(new_id);
			}
			save_unicode_string(f, "local://" + r->get_scene_unique_id());
			if (takeover_paths) {
				r->set_path(p_path + "::" + r->get_scene_unique_id(), true);
			}
			r->set_edited(false);
		} else {
			save_unicode_string(f, r->get_path());
		}
		offset_slots.push_back(f->get_position());
		f->store_64(0); // Patched once the record's position is known.
		resource_map[r] = res_index++;
	}

	Vector<uint64_t> record_offsets;
	for (const ResourceData &rd : resources) {
		record_offsets.push_back(f->get_position());
		save_unicode_string(f, rd.type);
		f->store_32(uint32_t(rd.properties.size()));
		for (const Property &p : rd.properties) {
			f->store_32(uint32_t(p.name_idx));
			write_variant(f, p.value, resource_map, external_resources, string_map);
		}
	}

	for (int i = 0; i < record_offsets.size(); i++) {
		f->seek(offset_slots[i]);
		f->store_64(record_offsets[i]);
	}
	f->seek_end();
	f->store_buffer((const uint8_t *)"RSRC", 4);

	// Closing writes what is still buffered (a compressed file writes everything then), so a
	// full disk is reported as a failed save; a safe save then keeps the previous file.
	f->close();
	if (f->get_error() != OK && f->get_error() != ERR_FILE_EOF) {
		return ERR_CANT_CREATE;
	}
	return OK;
}
