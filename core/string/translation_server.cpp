// The translation server's construction.
#include "core/string/translation_server.h"

TranslationServer::TranslationServer() {
	init_locale_info();
}
