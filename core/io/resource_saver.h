// ResourceFormatSaver, the base of every resource file writer, and ResourceSaver, the registry that picks one.
//
// A format registers once and is asked in registry order; the first saver that recognises the
// resource and the target path and succeeds writes the file:
//
//     Ref<MySaver> saver;
//     saver.instantiate();
//     ResourceSaver::add_resource_format_saver(saver);
//     Error err = ResourceSaver::save(resource, "res://thing.res");
//     ...
//     ResourceSaver::remove_resource_format_saver(saver);   // before the saver's module goes away
#pragma once

#include "core/io/resource.h"
#include "core/io/resource_uid.h"
#include "core/object/ref_counted.h"
#include "core/templates/list.h"

// Writes resources in one file format. Each operation first offers the call to a script attached
// to the saver (its "_save", "_set_uid", ... method) and answers with its own default otherwise.
class ResourceFormatSaver : public RefCounted {
	QNCLASS(ResourceFormatSaver, RefCounted);

protected:
	static void _bind_methods();

public:
	// Writes p_resource to p_path; p_flags are ResourceSaver::SaverFlags bits.
	virtual Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0);
	// Rewrites the UID stored in the already saved file at p_path.
	virtual Error set_uid(const String &p_path, ResourceUID::ID p_uid);
	// Whether this saver can write p_resource at all.
	virtual bool recognize(const Ref<Resource> &p_resource) const;
	// Appends the extensions, without the dot, under which p_resource can be written.
	virtual void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const;
	// Whether p_path is an acceptable target; by default its extension must be one of
	// get_recognized_extensions, letter case aside.
	virtual bool recognize_path(const Ref<Resource> &p_resource, const String &p_path) const;
};

// The process-wide registry of format savers. Static only; registration happens on the main thread
// while no save runs, since the registry takes no lock.
class ResourceSaver {
	friend class ResourceSaverTestAccess;

public:
	enum SaverFlags : uint32_t {
		FLAG_NONE = 0,
		FLAG_RELATIVE_PATHS = 1,
		FLAG_BUNDLE_RESOURCES = 2,
		FLAG_CHANGE_PATH = 4,
		FLAG_OMIT_EDITOR_PROPERTIES = 8,
		FLAG_SAVE_BIG_ENDIAN = 16,
		FLAG_COMPRESS = 32,
		FLAG_REPLACE_SUBRESOURCE_PATHS = 64,
	};

	enum {
		MAX_SAVERS = 64
	};

	typedef void (*ResourceSavedCallback)(Ref<Resource> p_resource, const String &p_path);
	typedef ResourceUID::ID (*ResourceSaverGetResourceIDForPath)(const String &p_path, bool p_generate);

	// After a successful save, store the file's modification time in the resource.
	static inline bool timestamp_on_save = false;

private:
	static inline Ref<ResourceFormatSaver> saver[MAX_SAVERS];
	static inline int saver_count = 0;
	static inline ResourceSavedCallback save_callback = nullptr;
	static inline ResourceSaverGetResourceIDForPath save_get_id_for_path = nullptr;

	static Ref<ResourceFormatSaver> _find_custom_resource_format_saver(const String &p_path);

public:
	// An empty p_path saves to the resource's own path. With FLAG_CHANGE_PATH the resource holds
	// the target path only while the saver runs, whether the save succeeds or not.
	static Error save(const Ref<Resource> &p_resource, const String &p_path = "", uint32_t p_flags = FLAG_NONE);
	// Asks each saver in turn until one rewrites the UID stored in the file at p_path.
	static Error set_uid(const String &p_path, ResourceUID::ID p_uid);
	// Every saver's extensions for p_resource, in registry order; duplicates stay.
	static void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions);
	// Appends, or with p_at_front puts in front of all others; a full registry refuses.
	static void add_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver, bool p_at_front = false);
	// Removes the first slot holding this very object.
	static void remove_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver);

	// Called after every successful save to a "res://" path; null removes it.
	static void set_save_callback(ResourceSavedCallback p_callback) { save_callback = p_callback; }
	// Answers get_resource_id_for_path; null removes it.
	static void set_get_resource_id_for_path(ResourceSaverGetResourceIDForPath p_callback) { save_get_id_for_path = p_callback; }
	// The installed answer for p_path, or INVALID_ID without one.
	static ResourceUID::ID get_resource_id_for_path(const String &p_path, bool p_generate = false);

	// Registers a saver made from the script at p_script_path, once per script.
	static bool add_custom_resource_format_saver(const String &p_script_path);
	// Every global script class whose native base is ResourceFormatSaver.
	static void add_custom_savers();
	// Every registered saver that has a script.
	static void remove_custom_savers();
};
