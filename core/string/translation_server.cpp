// TranslationServer: construction, the locales in use, domains, settings, project catalogues and the script bindings.
#include "core/string/translation_server.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/string/translation_shorthands.h"

namespace {

// Size units ("KiB", ...) are engine texts seen in the editor and in projects alike.
String translate_size_unit(const String &p_unit) {
	return RTR(p_unit);
}

// Every pseudolocalization setting but the on switch, in declaration order: set-up declares them
// and reloading reads them again, so both walk this one list. p_read gives a setting's value from
// its name and default.
template <typename Read>
void apply_pseudolocalization_settings(TranslationDomain *p_domain, Read p_read) {
	p_domain->set_pseudolocalization_accents_enabled(p_read("internationalization/pseudolocalization/replace_with_accents", true));
	p_domain->set_pseudolocalization_double_vowels_enabled(p_read("internationalization/pseudolocalization/double_vowels", false));
	p_domain->set_pseudolocalization_fake_bidi_enabled(p_read("internationalization/pseudolocalization/fake_bidi", false));
	p_domain->set_pseudolocalization_override_enabled(p_read("internationalization/pseudolocalization/override", false));
	p_domain->set_pseudolocalization_expansion_ratio(p_read("internationalization/pseudolocalization/expansion_ratio", 0.0));
	p_domain->set_pseudolocalization_prefix(p_read("internationalization/pseudolocalization/prefix", "["));
	p_domain->set_pseudolocalization_suffix(p_read("internationalization/pseudolocalization/suffix", "]"));
	p_domain->set_pseudolocalization_skip_placeholders_enabled(p_read("internationalization/pseudolocalization/skip_placeholders", true));
}

} // namespace

TranslationServer::TranslationServer() {
	// A second instance (made by name, or to read the class's default values) must not take the
	// place of the engine's one, whose deletion would otherwise leave no server at all.
	if (!singleton) {
		singleton = this;
	}
	main_domain.instantiate();
	editor_domain = get_or_add_domain("quarn.editor");
	property_domain = get_or_add_domain("quarn.properties");
	doc_domain = get_or_add_domain("quarn.documentation");
	init_locale_info();
	// The shorthands answer with the source text whenever no server exists, so the hook can stay
	// installed after this server is gone.
	String::set_size_unit_translator(&translate_size_unit);
}

TranslationServer::~TranslationServer() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

// --- Locales in use ---

void TranslationServer::_translation_changed() {
	ResourceLoader::reload_translation_remaps();
	OS *os = OS::get_singleton();
	MainLoop *main_loop = os ? os->get_main_loop() : nullptr;
	if (main_loop) {
		main_loop->notification(MainLoop::NOTIFICATION_TRANSLATION_CHANGED);
	}
}

void TranslationServer::set_locale(const String &p_locale) {
	ERR_FAIL_COND_MSG(p_locale.is_empty(), "Locale cannot be an empty string.");
	const String standardized = standardize_locale(p_locale, false);
	if (standardized == locale) {
		return;
	}
	locale = standardized;
	_translation_changed();
}

String TranslationServer::get_tool_locale() {
	const Engine *engine = Engine::get_singleton();
	// provisional: the project manager's flag joins the editor hint here once Engine has it.
	if (engine && engine->is_editor_hint()) {
		return editor_domain->has_translation_for_locale(locale, true) ? locale : String("en");
	}

	// Among equal scores the later catalogue wins; an exact match ends the search at once.
	Ref<Translation> best;
	int best_score = 0;
	for (const Ref<Translation> &E : main_domain->get_translations()) {
		ERR_CONTINUE(E.is_null());
		const int score = compare_locales(locale, E->get_locale());
		if (score == 10) {
			return locale;
		}
		if (score > 0 && score >= best_score) {
			best = E;
			best_score = score;
		}
	}
	return best.is_valid() ? best->get_locale() : fallback;
}

void TranslationServer::setup() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(settings);

	const String test = String(settings->_GLOBAL_DEF("internationalization/locale/test", "")).strip_edges();
	if (!test.is_empty()) {
		set_locale(test);
	} else {
		OS *os = OS::get_singleton();
		set_locale(os ? os->get_locale() : String("en"));
	}

	fallback = settings->_GLOBAL_DEF("internationalization/locale/fallback", "en");
	main_domain->set_pseudolocalization_enabled(settings->_GLOBAL_DEF("internationalization/pseudolocalization/use_pseudolocalization", false));
	apply_pseudolocalization_settings(main_domain.ptr(), [settings](const char *p_name, const Variant &p_default) {
		return settings->_GLOBAL_DEF(p_name, p_default);
	});

	settings->set_custom_property_info(PropertyInfo(Variant::STRING, "internationalization/locale/test", PROPERTY_HINT_LOCALE_ID, ""));
	settings->set_custom_property_info(PropertyInfo(Variant::STRING, "internationalization/locale/fallback", PROPERTY_HINT_LOCALE_ID, ""));
}

void TranslationServer::load_project_translations(Ref<TranslationDomain> p_domain) {
	ERR_FAIL_COND(p_domain.is_null());
	p_domain->clear();
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	if (!settings || !settings->has_setting("internationalization/locale/translations")) {
		return;
	}
	const Vector<String> paths = settings->get_setting_with_override("internationalization/locale/translations");
	for (const String &path : paths) {
		// A path that does not load as a catalogue is skipped; the loader has said why.
		const Ref<Translation> translation = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
		if (translation.is_valid()) {
			p_domain->add_translation(translation);
		}
	}
}

// --- Main domain ---

StringName TranslationServer::translate(const StringName &p_message, const StringName &p_context) const {
	return main_domain->translate(p_message, p_context);
}

StringName TranslationServer::translate_plural(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const {
	return main_domain->translate_plural(p_message, p_message_plural, p_n, p_context);
}

void TranslationServer::add_translation(const Ref<Translation> &p_translation) {
	main_domain->add_translation(p_translation);
}

void TranslationServer::remove_translation(const Ref<Translation> &p_translation) {
	main_domain->remove_translation(p_translation);
}

Ref<Translation> TranslationServer::get_translation_object(const String &p_locale) {
	return main_domain->get_translation_object(p_locale);
}

TranslationSet TranslationServer::get_translations() const {
	return main_domain->get_translations();
}

TranslationSet TranslationServer::find_translations(const String &p_locale, bool p_exact) const {
	return main_domain->find_translations(p_locale, p_exact);
}

bool TranslationServer::has_translation_for_locale(const String &p_locale, bool p_exact) const {
	return main_domain->has_translation_for_locale(p_locale, p_exact);
}

bool TranslationServer::has_translation(const Ref<Translation> &p_translation) const {
	return main_domain->has_translation(p_translation);
}

void TranslationServer::clear() {
	main_domain->clear();
}

Vector<String> TranslationServer::get_loaded_locales() const {
	return main_domain->get_loaded_locales();
}

// --- Domains ---

bool TranslationServer::has_domain(const StringName &p_domain) const {
	if (p_domain == StringName()) {
		return true;
	}
	return custom_domains.has(p_domain);
}

Ref<TranslationDomain> TranslationServer::get_or_add_domain(const StringName &p_domain) {
	if (p_domain == StringName()) {
		return main_domain;
	}
	const Ref<TranslationDomain> *existing = custom_domains.getptr(p_domain);
	if (existing) {
		if (existing->is_valid()) {
			return *existing;
		}
		ERR_PRINT("Bug (please report): Found invalid translation domain.");
	}
	Ref<TranslationDomain> domain;
	domain.instantiate();
	custom_domains[p_domain] = domain;
	return domain;
}

void TranslationServer::remove_domain(const StringName &p_domain) {
	ERR_FAIL_COND_MSG(p_domain == StringName(), "Cannot remove main translation domain.");
	custom_domains.erase(p_domain);
}

// --- Pseudolocalization ---

bool TranslationServer::is_pseudolocalization_enabled() const {
	return main_domain->is_pseudolocalization_enabled();
}

void TranslationServer::set_pseudolocalization_enabled(bool p_enabled) {
	main_domain->set_pseudolocalization_enabled(p_enabled);
	_translation_changed();
}

void TranslationServer::reload_pseudolocalization() {
	const ProjectSettings *settings = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(settings);
	apply_pseudolocalization_settings(main_domain.ptr(), [settings](const char *p_name, const Variant &) {
		return settings->get_setting_with_override(p_name);
	});
	_translation_changed();
}

StringName TranslationServer::pseudolocalize(const StringName &p_message) const {
	return main_domain->pseudolocalize(p_message);
}

// --- Editor completion ---

void TranslationServer::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	if (p_idx == 0) {
		const String function = p_function;
		const HashMap<String, String> *codes = nullptr;
		if (function == "get_language_name") {
			codes = &language_map;
		} else if (function == "get_script_name") {
			codes = &script_map;
		} else if (function == "get_country_name") {
			codes = &country_name_map;
		}
		if (codes) {
			for (const KeyValue<String, String> &E : *codes) {
				r_options->push_back(E.key.quote());
			}
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}
