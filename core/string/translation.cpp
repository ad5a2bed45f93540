// Translation: storing, looking up and listing messages, plural forms, the stored form and the script bindings.
#include "core/string/translation.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/string/plural_rules.h"
#include "core/string/translation_server.h"
#include "core/string/vformat.h"
#include "core/templates/hashfuncs.h"

namespace {

// gettext joins a context and its source with the End Of Transmission character.
constexpr char32_t EOT = 0x04;

const char *const FALLBACK_PLURAL_RULES = "nplurals=2; plural=(n != 1);";

} // namespace

uint32_t Translation::MessageKey::hash() const {
	const uint32_t h = hash_murmur3_one_32(msgctxt.hash());
	return hash_fmix32(hash_murmur3_one_32(msgid.hash(), h));
}

Translation::~Translation() {
	_clear_plural_rules();
}

// --- Locale and plural rules ---

void Translation::set_locale(const String &p_locale) {
	// Without a server the locale tables are empty, so the text is kept as given.
	TranslationServer *server = TranslationServer::get_singleton();
	locale = server ? server->standardize_locale(p_locale, false) : p_locale;
	if (plural_rules_override.is_empty()) {
		_clear_plural_rules();
	}
}

void Translation::set_plural_rules_override(const String &p_rules) {
	plural_rules_override = p_rules;
	_clear_plural_rules();
}

void Translation::_clear_plural_rules() const {
	if (plural_rules_cache) {
		memdelete(plural_rules_cache);
		plural_rules_cache = nullptr;
	}
}

PluralRules *Translation::_get_plural_rules() const {
	if (plural_rules_cache) {
		return plural_rules_cache;
	}
	if (!plural_rules_override.is_empty()) {
		plural_rules_cache = PluralRules::parse(plural_rules_override);
	}
	if (!plural_rules_cache) {
		TranslationServer *server = TranslationServer::get_singleton();
		const String rules = server ? server->get_plural_rules(locale) : String();
		if (!rules.is_empty()) {
			plural_rules_cache = PluralRules::parse(rules);
		}
	}
	if (!plural_rules_cache) {
		plural_rules_cache = PluralRules::parse(FALLBACK_PLURAL_RULES);
	}
	return plural_rules_cache;
}

int Translation::get_nplurals() const {
	const PluralRules *rules = _get_plural_rules();
	return rules ? rules->get_nplurals() : 1;
}

// --- Storing ---

void Translation::_check_for_incompatibility(const String &p_msgctxt, const String &p_msgid) const {
	if (p_msgctxt.is_empty() && p_msgid.is_empty()) {
		WARN_PRINT("Both context and the untranslated string are empty. This may cause issues with the translation system and external tools.");
	}
	if (p_msgctxt.contains_char(EOT)) {
		WARN_PRINT(vformat("Found EOT character (0x04) within context '%s'. This may cause issues with the translation system and external tools.", p_msgctxt));
	}
	if (p_msgid.contains_char(EOT)) {
		WARN_PRINT(vformat("Found EOT character (0x04) within untranslated string '%s'. This may cause issues with the translation system and external tools.", p_msgid));
	}
}

void Translation::add_message(const StringName &p_src_text, const StringName &p_xlated_text, const StringName &p_context) {
	_check_for_incompatibility(p_context, p_src_text);
	Vector<StringName> forms;
	forms.push_back(p_xlated_text);
	translation_map[{ p_context, p_src_text }] = forms;
}

void Translation::add_plural_message(const StringName &p_src_text, const Vector<String> &p_plural_xlated_texts, const StringName &p_context) {
	ERR_FAIL_COND_MSG(p_plural_xlated_texts.is_empty(), "Parameter vector p_plural_xlated_texts passed in is empty.");
	Vector<StringName> forms;
	forms.resize(p_plural_xlated_texts.size());
	for (int i = 0; i < p_plural_xlated_texts.size(); i++) {
		forms.write[i] = p_plural_xlated_texts[i];
	}
	_check_for_incompatibility(p_context, p_src_text);
	translation_map[{ p_context, p_src_text }] = forms;
}

void Translation::erase_message(const StringName &p_src_text, const StringName &p_context) {
	translation_map.erase({ p_context, p_src_text });
}

// --- Look-ups ---

StringName Translation::get_message(const StringName &p_src_text, const StringName &p_context) const {
	const Variant src = p_src_text;
	const Variant context = p_context;
	const Variant *args[2] = { &src, &context };
	Variant ret;
	if (_call_script_override("_get_message", args, 2, ret)) {
		return ret;
	}

	const Vector<StringName> *forms = translation_map.getptr({ p_context, p_src_text });
	if (!forms || forms->is_empty()) {
		return StringName();
	}
	return (*forms)[0];
}

StringName Translation::get_plural_message(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context) const {
	const Variant src = p_src_text;
	const Variant plural = p_plural_text;
	const Variant n = p_n;
	const Variant context = p_context;
	const Variant *args[4] = { &src, &plural, &n, &context };
	Variant ret;
	if (_call_script_override("_get_plural_message", args, 4, ret)) {
		return ret;
	}

	ERR_FAIL_COND_V_MSG(p_n < 0, StringName(), "N passed into translation to get a plural message should not be negative. For negative numbers, use singular translation please. Search \"gettext PO Plural Forms\" online for details on translating negative numbers.");

	// The plural source is not part of the key: gettext files key plural entries by the singular.
	const Vector<StringName> *msgstrs = translation_map.getptr({ p_context, p_src_text });
	if (!msgstrs) {
		return StringName();
	}
	const int index = _get_plural_rules()->evaluate(p_n);
	ERR_FAIL_INDEX_V_MSG(index, msgstrs->size(), StringName(), "Plural index returned or number of plural translations is not valid.");
	return (*msgstrs)[index];
}

// --- Listings ---

void Translation::get_message_list(List<StringName> *r_messages) const {
	for (const KeyValue<MessageKey, Vector<StringName>> &E : translation_map) {
		if (E.key.msgctxt == StringName()) {
			r_messages->push_back(E.key.msgid);
		} else {
			String joined = E.key.msgctxt;
			joined += EOT;
			joined += String(E.key.msgid);
			r_messages->push_back(joined);
		}
	}
}

Vector<String> Translation::_get_message_list() const {
	List<StringName> messages;
	get_message_list(&messages);
	Vector<String> out;
	out.resize(messages.size());
	int i = 0;
	for (const StringName &message : messages) {
		out.write[i++] = message;
	}
	return out;
}

int Translation::get_message_count() const {
	return translation_map.size();
}

Vector<String> Translation::get_translated_message_list() const {
	Vector<String> out;
	for (const KeyValue<MessageKey, Vector<StringName>> &E : translation_map) {
		for (const StringName &form : E.value) {
			out.push_back(form);
		}
	}
	return out;
}

// --- Stored form ---

Dictionary Translation::_get_messages() const {
	Dictionary out;
	for (const KeyValue<MessageKey, Vector<StringName>> &E : translation_map) {
		Array key;
		key.push_back(E.key.msgctxt);
		key.push_back(E.key.msgid);
		Array forms;
		for (const StringName &form : E.value) {
			forms.push_back(form);
		}
		out[key] = forms;
	}
	return out;
}

void Translation::_set_messages(const Dictionary &p_messages) {
	translation_map.clear();
	for (const KeyValue<Variant, Variant> &E : p_messages) {
		switch (E.key.get_type()) {
			// The earlier form: source text to its one translation, without context.
			case Variant::STRING:
			case Variant::STRING_NAME: {
				const StringName msgid = E.key;
				_check_for_incompatibility(String(), msgid);
				Vector<StringName> forms;
				forms.push_back(E.value);
				translation_map[{ StringName(), msgid }] = forms;
			} break;
			case Variant::ARRAY: {
				const Array key = E.key;
				// A key array too short to hold a context and a source stores nothing.
				ERR_CONTINUE_MSG(key.size() < 2, "Message key arrays hold a context and an untranslated string.");
				const StringName msgctxt = key[0];
				const StringName msgid = key[1];
				const Array storage_value = E.value;
				ERR_CONTINUE_MSG(storage_value.is_empty(), vformat("No translated strings for untranslated string '%s' with context '%s'.", String(msgid), String(msgctxt)));
				Vector<StringName> forms;
				forms.resize(storage_value.size());
				for (int i = 0; i < storage_value.size(); i++) {
					forms.write[i] = storage_value[i];
				}
				_check_for_incompatibility(msgctxt, msgid);
				translation_map[{ msgctxt, msgid }] = forms;
			} break;
			default:
				WARN_PRINT(vformat("Invalid key type in messages dictionary: %s.", Variant::get_type_name(E.key.get_type())));
				break;
		}
	}
}

// --- Script interface ---

void Translation::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_locale", "locale"), &Translation::set_locale);
	ClassDB::bind_method(D_METHOD("get_locale"), &Translation::get_locale);
	ClassDB::bind_method(D_METHOD("add_message", "src_message", "xlated_message", "context"), &Translation::add_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("add_plural_message", "src_message", "xlated_messages", "context"), &Translation::add_plural_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_message", "src_message", "context"), &Translation::get_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_plural_message", "src_message", "src_plural_message", "n", "context"), &Translation::get_plural_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("erase_message", "src_message", "context"), &Translation::erase_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_message_list"), &Translation::_get_message_list);
	ClassDB::bind_method(D_METHOD("get_translated_message_list"), &Translation::get_translated_message_list);
	ClassDB::bind_method(D_METHOD("get_message_count"), &Translation::get_message_count);
	ClassDB::bind_method(D_METHOD("_set_messages", "messages"), &Translation::_set_messages);
	ClassDB::bind_method(D_METHOD("_get_messages"), &Translation::_get_messages);
	ClassDB::bind_method(D_METHOD("set_plural_rules_override", "rules"), &Translation::set_plural_rules_override);
	ClassDB::bind_method(D_METHOD("get_plural_rules_override"), &Translation::get_plural_rules_override);

	{
		MethodInfo mi(Variant::STRING_NAME, "_get_plural_message", PropertyInfo(Variant::STRING_NAME, "src_message"), PropertyInfo(Variant::STRING_NAME, "src_plural_message"), PropertyInfo(Variant::INT, "n"), PropertyInfo(Variant::STRING_NAME, "context"));
		mi.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST;
		Vector<String> arg_names;
		arg_names.push_back("src_message");
		arg_names.push_back("src_plural_message");
		arg_names.push_back("n");
		arg_names.push_back("context");
		ClassDB::add_virtual_method(get_class_static(), mi, true, arg_names);
	}
	{
		MethodInfo mi(Variant::STRING_NAME, "_get_message", PropertyInfo(Variant::STRING_NAME, "src_message"), PropertyInfo(Variant::STRING_NAME, "context"));
		mi.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST;
		Vector<String> arg_names;
		arg_names.push_back("src_message");
		arg_names.push_back("context");
		ClassDB::add_virtual_method(get_class_static(), mi, true, arg_names);
	}

	ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "messages", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_messages", "_get_messages");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "locale", PROPERTY_HINT_LOCALE_ID), "set_locale", "get_locale");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "plural_rules_override"), "set_plural_rules_override", "get_plural_rules_override");
}
