// ResourceFormatImporterSaver: writes a new UID into the "remap" section of a ".import" file.
#include "core/io/resource_importer.h"

#include "core/io/config_file.h"

Error ResourceFormatImporterSaver::set_uid(const String &p_path, ResourceUID::ID p_uid) {
	const ResourceUID *uids = ResourceUID::get_singleton();
	ERR_FAIL_NULL_V(uids, ERR_UNCONFIGURED);

	Ref<ConfigFile> config;
	config.instantiate();
	const String import_path = p_path + ".import";
	const Error err = config->load(import_path);
	if (err != OK) {
		return err;
	}
	config->set_value("remap", "uid", uids->id_to_text(p_uid));
	// The file is replaced whole, in the configuration file's own layout; a failed write leaves the
	// old file in place and is reported to the caller, who would otherwise believe the UID stored.
	return config->save(import_path);
}
