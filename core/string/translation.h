// Translation: the catalogue of one locale's translated messages, with contexts and plural forms.
#pragma once

#include "core/io/resource.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/variant/dictionary.h"

class PluralRules;

// Messages are keyed by (context, source); a plural message keeps its forms in form order:
//
//     Ref<Translation> de;
//     de.instantiate();
//     de->set_locale("de");
//     de->add_message("Hello", "Hallo");
//     de->add_message("Hello", "Hallo!", "greeting");
//     de->get_message("Hello", "greeting"); // "Hallo!"
//
// A missing message reads as the empty name; callers fall back. Look-ups may build and cache the
// plural rules, so concurrent look-ups on one catalogue must be serialised by the caller.
class Translation : public Resource {
	QNCLASS(Translation, Resource);

public:
	struct MessageKey {
		StringName msgctxt;
		StringName msgid;

		bool operator==(const MessageKey &p_other) const { return msgctxt == p_other.msgctxt && msgid == p_other.msgid; }
		uint32_t hash() const;
	};

	// Catalogues are compared and hashed by identity.
	struct RefHasher {
		static uint32_t hash(const Ref<Translation> &p_translation) { return HashMapHasherDefault::hash((const void *)p_translation.ptr()); }
	};

private:
	String locale = "en";
	HashMap<MessageKey, Vector<StringName>> translation_map;
	mutable PluralRules *plural_rules_cache = nullptr;
	String plural_rules_override;

	virtual Vector<String> _get_message_list() const;
	// Warns about texts external tools cannot round-trip; the message is stored all the same.
	void _check_for_incompatibility(const String &p_msgctxt, const String &p_msgid) const;
	PluralRules *_get_plural_rules() const;
	void _clear_plural_rules() const;

protected:
	static void _bind_methods();

public:
	void set_locale(const String &p_locale);
	String get_locale() const { return locale; }

	virtual Dictionary _get_messages() const;
	virtual void _set_messages(const Dictionary &p_messages);

	virtual void add_message(const StringName &p_src_text, const StringName &p_xlated_text, const StringName &p_context = StringName());
	virtual void add_plural_message(const StringName &p_src_text, const Vector<String> &p_plural_xlated_texts, const StringName &p_context = StringName());
	virtual StringName get_message(const StringName &p_src_text, const StringName &p_context = StringName()) const;
	virtual StringName get_plural_message(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context = StringName()) const;
	virtual void erase_message(const StringName &p_src_text, const StringName &p_context = StringName());
	// Context-less sources as they are; others as context, U+0004, source (the gettext form).
	virtual void get_message_list(List<StringName> *r_messages) const;
	// Entries, not texts: a plural message counts once.
	virtual int get_message_count() const;
	// Every stored translation, plural forms in order.
	virtual Vector<String> get_translated_message_list() const;

	void set_plural_rules_override(const String &p_rules);
	String get_plural_rules_override() const { return plural_rules_override; }
	int get_nplurals() const;

	Translation() {}
	~Translation() override;
};
