// One-call translation of engine and editor texts, each bound to one domain of the translation server.
#pragma once

#include "core/string/ustring.h"
#include "core/version.h"

// Where the online class reference of this engine version lives; "$DOCS_URL" in texts becomes it.
#define QUARN_DOCS_URL "https://docs.quarnengine.org/en/" _MKSTR(QUARN_VERSION_MAJOR) "." _MKSTR(QUARN_VERSION_MINOR)

// All of them work before the translation server exists (early start-up, command-line tools) by
// returning the source text, chosen by n for the plural forms.

// The editor's own texts ("quarn.editor").
String TTR(const String &p_text, const String &p_context = String());
String TTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context = String());

// Texts of engine nodes and resources seen in the editor and in running projects: the editor's
// translation when it has a real one, else the project's.
String RTR(const String &p_text, const String &p_context = String());
String RTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context = String());

// Class-reference texts ("quarn.documentation"): dedented and stripped before the look-up, with
// "$DOCS_URL" filled in afterwards.
String DTR(const String &p_text, const String &p_context = String());
String DTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context = String());
