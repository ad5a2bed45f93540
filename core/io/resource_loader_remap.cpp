// ResourceLoader: translation remaps, ".remap" redirections, import remaps and directory listings.
#include "core/io/resource_loader.h"

#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/string/translation_server.h"
#include "core/string/vformat.h"
#include "core/templates/rb_set.h"
#include "core/variant/variant_parser.h"

HashMap<String, Vector<String>> ResourceLoader::translation_remaps;
SelfList<Resource>::List ResourceLoader::remapped_list;

namespace {

// Without a translation server the locale is empty, which leaves translated paths as they are.
String current_locale() {
	const TranslationServer *server = TranslationServer::get_singleton();
	return server ? server->get_locale() : String();
}

} // namespace

String ResourceLoader::_path_remap(const String &p_path, bool *r_translation_remapped) {
	String new_path = p_path;

	if (const Vector<String> *entries = translation_remaps.getptr(p_path)) {
		const String locale = current_locale();
		ERR_FAIL_COND_V_MSG(locale.length() < 2, p_path, vformat("Could not remap path '%s' for translation as configured locale '%s' is invalid.", p_path, locale));

		int best_score = 0;
		for (const String &entry : *entries) {
			// The locale follows the last ':', so the path part may hold "res://" itself.
			const int split = entry.rfind_char(':');
			if (split == -1) {
				continue;
			}
			const String entry_locale = entry.substr(split + 1).strip_edges();
			const int score = TranslationServer::get_singleton()->compare_locales(locale, entry_locale);
			if (score > 0 && score >= best_score) {
				new_path = entry.left(split);
				best_score = score;
				if (score == 10) {
					break;
				}
			}
		}

		if (r_translation_remapped) {
			*r_translation_remapped = true;
		}

		// A variant may exist only through its import or remap side file.
		if (!FileAccess::exists(new_path + ".import") && !FileAccess::exists(new_path + ".remap") && !FileAccess::exists(new_path)) {
			WARN_PRINT(vformat("Translation remap '%s' does not exist. Falling back to '%s'.", new_path, p_path));
			new_path = p_path;
		}
	}

	new_path = ResourceUID::ensure_path(new_path);

	if (FileAccess::exists(new_path + ".remap")) {
		Error err;
		const Ref<FileAccess> f = FileAccess::open(new_path + ".remap", FileAccess::READ, &err);
		if (f.is_valid()) {
			VariantParser::StreamFile stream;
			stream.file = f;

			String assign;
			Variant value;
			VariantParser::Tag next_tag;
			int lines = 0;
			String error_text;
			while (true) {
				assign = String();
				next_tag.fields.clear();
				next_tag.name = String();

				err = VariantParser::parse_tag_assign_eof(&stream, lines, error_text, next_tag, assign, value, nullptr, true);
				if (err == ERR_FILE_EOF) {
					break;
				} else if (err != OK) {
					ERR_PRINT(vformat("Parse error: %s.remap:%d error: %s.", p_path, lines, error_text));
					break;
				}

				if (assign == "path") {
					new_path = value;
					break;
				} else if (next_tag.name != "remap") {
					break;
				}
			}
		}
	}

	return new_path;
}

String ResourceLoader::import_remap(const String &p_path) {
	// provisional: when the import loader recognises the path
	// (ResourceFormatImporter::recognize_path), its get_internal_resource_path answers here, once
	// the import loader exists.
	return p_path;
}

void ResourceLoader::load_translation_remaps() {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings || !settings->has_setting("internationalization/locale/translation_remaps")) {
		return;
	}

	const Dictionary remaps = settings->get_setting_with_override("internationalization/locale/translation_remaps");
	for (const KeyValue<Variant, Variant> &E : remaps) {
		const Array langs = E.value;
		Vector<String> lang_remaps;
		lang_remaps.resize(langs.size());
		String *w = lang_remaps.ptrw();
		for (int i = 0; i < langs.size(); i++) {
			w[i] = langs[i];
		}
		translation_remaps[String(E.key)] = lang_remaps;
	}
}

void ResourceLoader::clear_translation_remaps() {
	translation_remaps.clear();
	// The resources keep their content; they only stop following the locale.
	while (remapped_list.first()) {
		remapped_list.first()->self()->set_as_translation_remapped(false);
	}
}

void ResourceLoader::reload_translation_remaps() {
	List<Ref<Resource>> to_reload;
	{
		MutexLock lock(ResourceCache::lock);
		for (SelfList<Resource> *E = remapped_list.first(); E; E = E->next()) {
			to_reload.push_back(Ref<Resource>(E->self()));
		}
	}
	// Each reload goes through the remaps again and picks the variant for the new locale.
	for (const Ref<Resource> &res : to_reload) {
		if (res.is_valid()) {
			res->reload_from_file();
		}
	}
}

Vector<String> ResourceLoader::list_directory(const String &p_directory) {
	RBSet<String> files_found;
	const Ref<DirAccess> dir = DirAccess::open(p_directory);
	if (dir.is_null()) {
		return Vector<String>();
	}
	if (dir->list_dir_begin() != OK) {
		return Vector<String>();
	}

	for (String d = dir->get_next(); !d.is_empty(); d = dir->get_next()) {
		if (d == "." || d == "..") {
			continue;
		}
		if (dir->current_is_dir()) {
			files_found.insert(d + "/");
			continue;
		}
		// Side files are listed under the file they belong to.
		if (d.ends_with(".import") || d.ends_with(".remap") || d.ends_with(".uid")) {
			d = d.substr(0, d.rfind_char('.'));
		}
		// A compiled script is listed under its source name.
		if (d.ends_with(".qnc")) {
			d = d.substr(0, d.rfind_char('.')) + ".qn";
		}
		const String full_path = p_directory.path_join(d);
		for (int i = 0; i < loader_count; i++) {
			if (loader[i]->recognize_path(full_path)) {
				files_found.insert(d);
				break;
			}
		}
	}

	Vector<String> result;
	for (const String &f : files_found) {
		result.push_back(f);
	}
	return result;
}
