// The translation shorthands TTR, RTR and DTR with their plural forms, and their installation as the size-unit translator.
#include "core/string/translation_shorthands.h"

#include "core/string/translation_server.h"

String TTR(const String &p_text, const String &p_context) {
	TranslationServer *server = TranslationServer::get_singleton();
	if (!server) {
		return p_text;
	}
	return server->get_editor_domain()->translate(p_text, p_context);
}

String TTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context) {
	TranslationServer *server = TranslationServer::get_singleton();
	if (!server) {
		return p_n == 1 ? p_text : p_text_plural;
	}
	return server->get_editor_domain()->translate_plural(p_text, p_text_plural, p_n, p_context);
}

String RTR(const String &p_text, const String &p_context) {
	TranslationServer *server = TranslationServer::get_singleton();
	if (!server) {
		return p_text;
	}
	// An editor "translation" equal to the source counts as missing: the project gets its turn.
	const String r = server->get_editor_domain()->translate(p_text, p_context);
	if (!r.is_empty() && r != p_text) {
		return r;
	}
	return server->translate(p_text, p_context);
}

String RTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context) {
	TranslationServer *server = TranslationServer::get_singleton();
	if (!server) {
		return p_n == 1 ? p_text : p_text_plural;
	}
	const String r = server->get_editor_domain()->translate_plural(p_text, p_text_plural, p_n, p_context);
	if (!r.is_empty() && r != p_text && r != p_text_plural) {
		return r;
	}
	return server->translate_plural(p_text, p_text_plural, p_n, p_context);
}

String DTR(const String &p_text, const String &p_context) {
	const String text = p_text.dedent().strip_edges();
	TranslationServer *server = TranslationServer::get_singleton();
	const String translated = server ? String(server->get_doc_domain()->translate(text, p_context)) : text;
	return translated.replace("$DOCS_URL", QUARN_DOCS_URL);
}

String DTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context) {
	const String text = p_text.dedent().strip_edges();
	const String text_plural = p_text_plural.dedent().strip_edges();
	TranslationServer *server = TranslationServer::get_singleton();
	String translated;
	if (server) {
		translated = server->get_doc_domain()->translate_plural(text, text_plural, p_n, p_context);
	} else {
		translated = p_n == 1 ? text : text_plural;
	}
	return translated.replace("$DOCS_URL", QUARN_DOCS_URL);
}
