// TranslationDomain: choosing catalogues by locale, translating with fallbacks, and the script bindings.
#include "core/string/translation_domain.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/string/translation_server.h"

namespace {

constexpr int EXACT_MATCH = 10;

// Asks each catalogue that can still win, in the set's order: a later catalogue of equal score
// replaces an earlier answer, the first exact match that knows the message ends the search.
template <typename Ask>
StringName best_message(const TranslationSet &p_translations, const String &p_locale, Ask p_ask) {
	const TranslationServer *server = TranslationServer::get_singleton();
	if (!server) {
		return StringName();
	}
	StringName res;
	int best_score = 0;
	for (const Ref<Translation> &E : p_translations) {
		ERR_CONTINUE(E.is_null());
		const int score = server->compare_locales(p_locale, E->get_locale());
		if (score > 0 && score >= best_score) {
			const StringName r = p_ask(E);
			if (r == StringName()) {
				continue;
			}
			res = r;
			if (score == EXACT_MATCH) {
				break;
			}
			best_score = score;
		}
	}
	return res;
}

} // namespace

String TranslationDomain::_get_locale() const {
	if (!locale_override.is_empty()) {
		return locale_override;
	}
	const TranslationServer *server = TranslationServer::get_singleton();
	return server ? server->get_locale() : String();
}

StringName TranslationDomain::get_message_from_translations(const String &p_locale, const StringName &p_message, const StringName &p_context) const {
	return best_message(translations, p_locale, [&](const Ref<Translation> &p_translation) {
		return p_translation->get_message(p_message, p_context);
	});
}

StringName TranslationDomain::get_message_from_translations(const String &p_locale, const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const {
	return best_message(translations, p_locale, [&](const Ref<Translation> &p_translation) {
		return p_translation->get_plural_message(p_message, p_message_plural, p_n, p_context);
	});
}

Ref<Translation> TranslationDomain::get_translation_object(const String &p_locale) const {
	const TranslationServer *server = TranslationServer::get_singleton();
	if (!server) {
		return Ref<Translation>();
	}
	Ref<Translation> res;
	int best_score = 0;
	for (const Ref<Translation> &E : translations) {
		ERR_CONTINUE(E.is_null());
		const int score = server->compare_locales(p_locale, E->get_locale());
		if (score > 0 && score >= best_score) {
			res = E;
			if (score == EXACT_MATCH) {
				break;
			}
			best_score = score;
		}
	}
	return res;
}

TranslationSet TranslationDomain::find_translations(const String &p_locale, bool p_exact) const {
	TranslationSet res;
	const TranslationServer *server = TranslationServer::get_singleton();
	for (const Ref<Translation> &E : translations) {
		ERR_CONTINUE(E.is_null());
		if (p_exact ? E->get_locale() == p_locale : (server && server->compare_locales(p_locale, E->get_locale()) > 0)) {
			res.insert(E);
		}
	}
	return res;
}

bool TranslationDomain::has_translation_for_locale(const String &p_locale, bool p_exact) const {
	const TranslationServer *server = TranslationServer::get_singleton();
	for (const Ref<Translation> &E : translations) {
		ERR_CONTINUE(E.is_null());
		if (p_exact ? E->get_locale() == p_locale : (server && server->compare_locales(p_locale, E->get_locale()) > 0)) {
			return true;
		}
	}
	return false;
}

void TranslationDomain::add_translation(const Ref<Translation> &p_translation) {
	ERR_FAIL_COND_MSG(p_translation.is_null(), "Invalid translation provided.");
	translations.insert(p_translation);
}

void TranslationDomain::remove_translation(const Ref<Translation> &p_translation) {
	translations.erase(p_translation);
}

void TranslationDomain::clear() {
	translations.clear();
}

Vector<String> TranslationDomain::get_loaded_locales() const {
	Vector<String> locales;
	for (const Ref<Translation> &E : translations) {
		ERR_CONTINUE(E.is_null());
		const String locale = E->get_locale();
		if (!locales.has(locale)) {
			locales.push_back(locale);
		}
	}
	return locales;
}

void TranslationDomain::set_locale_override(const String &p_locale) {
	if (p_locale.is_empty()) {
		locale_override = String();
		return;
	}
	const TranslationServer *server = TranslationServer::get_singleton();
	locale_override = server ? server->standardize_locale(p_locale, false) : p_locale;
}

StringName TranslationDomain::translate(const StringName &p_message, const StringName &p_context) const {
	if (!enabled) {
		return p_message;
	}
	const TranslationServer *server = TranslationServer::get_singleton();
	StringName res = get_message_from_translations(_get_locale(), p_message, p_context);
	if (res == StringName() && server) {
		const String fallback = server->get_fallback_locale();
		if (fallback.length() >= 2) {
			res = get_message_from_translations(fallback, p_message, p_context);
		}
	}
	if (res == StringName()) {
		res = p_message;
	}
	return pseudolocalization.enabled ? pseudolocalize(res) : res;
}

StringName TranslationDomain::translate_plural(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const {
	if (!enabled) {
		return p_n == 1 ? p_message : p_message_plural;
	}
	const TranslationServer *server = TranslationServer::get_singleton();
	StringName res = get_message_from_translations(_get_locale(), p_message, p_message_plural, p_n, p_context);
	if (res == StringName() && server) {
		const String fallback = server->get_fallback_locale();
		if (fallback.length() >= 2) {
			res = get_message_from_translations(fallback, p_message, p_message_plural, p_n, p_context);
		}
	}
	if (res == StringName()) {
		return p_n == 1 ? p_message : p_message_plural;
	}
	// Plural texts are never pseudolocalized.
	return res;
}

// --- Script interface ---

Array translation_set_to_array(const TranslationSet &p_translations) {
	Array out;
	out.set_typed(Variant::OBJECT, "Translation", Variant());
	out.reserve(p_translations.size());
	for (const Ref<Translation> &E : p_translations) {
		out.push_back(E);
	}
	return out;
}

Array TranslationDomain::_get_translations_bind() const {
	return translation_set_to_array(translations);
}

Array TranslationDomain::_find_translations_bind(const String &p_locale, bool p_exact) const {
	return translation_set_to_array(find_translations(p_locale, p_exact));
}

void TranslationDomain::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_translation_object", "locale"), &TranslationDomain::get_translation_object);
	ClassDB::bind_method(D_METHOD("add_translation", "translation"), &TranslationDomain::add_translation);
	ClassDB::bind_method(D_METHOD("remove_translation", "translation"), &TranslationDomain::remove_translation);
	ClassDB::bind_method(D_METHOD("clear"), &TranslationDomain::clear);
	ClassDB::bind_method(D_METHOD("get_translations"), &TranslationDomain::_get_translations_bind);
	ClassDB::bind_method(D_METHOD("has_translation_for_locale", "locale", "exact"), &TranslationDomain::has_translation_for_locale);
	ClassDB::bind_method(D_METHOD("has_translation", "translation"), &TranslationDomain::has_translation);
	ClassDB::bind_method(D_METHOD("find_translations", "locale", "exact"), &TranslationDomain::_find_translations_bind);
	ClassDB::bind_method(D_METHOD("translate", "message", "context"), &TranslationDomain::translate, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("translate_plural", "message", "message_plural", "n", "context"), &TranslationDomain::translate_plural, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_locale_override"), &TranslationDomain::get_locale_override);
	ClassDB::bind_method(D_METHOD("set_locale_override", "locale"), &TranslationDomain::set_locale_override);
	ClassDB::bind_method(D_METHOD("is_enabled"), &TranslationDomain::is_enabled);
	ClassDB::bind_method(D_METHOD("set_enabled", "enabled"), &TranslationDomain::set_enabled);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_enabled"), &TranslationDomain::is_pseudolocalization_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_enabled", "enabled"), &TranslationDomain::set_pseudolocalization_enabled);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_accents_enabled"), &TranslationDomain::is_pseudolocalization_accents_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_accents_enabled", "enabled"), &TranslationDomain::set_pseudolocalization_accents_enabled);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_double_vowels_enabled"), &TranslationDomain::is_pseudolocalization_double_vowels_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_double_vowels_enabled", "enabled"), &TranslationDomain::set_pseudolocalization_double_vowels_enabled);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_fake_bidi_enabled"), &TranslationDomain::is_pseudolocalization_fake_bidi_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_fake_bidi_enabled", "enabled"), &TranslationDomain::set_pseudolocalization_fake_bidi_enabled);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_override_enabled"), &TranslationDomain::is_pseudolocalization_override_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_override_enabled", "enabled"), &TranslationDomain::set_pseudolocalization_override_enabled);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_skip_placeholders_enabled"), &TranslationDomain::is_pseudolocalization_skip_placeholders_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_skip_placeholders_enabled", "enabled"), &TranslationDomain::set_pseudolocalization_skip_placeholders_enabled);
	ClassDB::bind_method(D_METHOD("get_pseudolocalization_expansion_ratio"), &TranslationDomain::get_pseudolocalization_expansion_ratio);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_expansion_ratio", "ratio"), &TranslationDomain::set_pseudolocalization_expansion_ratio);
	ClassDB::bind_method(D_METHOD("get_pseudolocalization_prefix"), &TranslationDomain::get_pseudolocalization_prefix);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_prefix", "prefix"), &TranslationDomain::set_pseudolocalization_prefix);
	ClassDB::bind_method(D_METHOD("get_pseudolocalization_suffix"), &TranslationDomain::get_pseudolocalization_suffix);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_suffix", "suffix"), &TranslationDomain::set_pseudolocalization_suffix);
	ClassDB::bind_method(D_METHOD("pseudolocalize", "message"), &TranslationDomain::pseudolocalize);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "enabled"), "set_enabled", "is_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_enabled"), "set_pseudolocalization_enabled", "is_pseudolocalization_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_accents_enabled"), "set_pseudolocalization_accents_enabled", "is_pseudolocalization_accents_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_double_vowels_enabled"), "set_pseudolocalization_double_vowels_enabled", "is_pseudolocalization_double_vowels_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_fake_bidi_enabled"), "set_pseudolocalization_fake_bidi_enabled", "is_pseudolocalization_fake_bidi_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_override_enabled"), "set_pseudolocalization_override_enabled", "is_pseudolocalization_override_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_skip_placeholders_enabled"), "set_pseudolocalization_skip_placeholders_enabled", "is_pseudolocalization_skip_placeholders_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "pseudolocalization_expansion_ratio"), "set_pseudolocalization_expansion_ratio", "get_pseudolocalization_expansion_ratio");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "pseudolocalization_prefix"), "set_pseudolocalization_prefix", "get_pseudolocalization_prefix");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "pseudolocalization_suffix"), "set_pseudolocalization_suffix", "get_pseudolocalization_suffix");
}
