// Stand-in for the user's preferred-languages list.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace standin {

// One environment locale ("de_DE.UTF-8", "pt_BR@euro") as a language tag ("de-DE", "pt-BR");
// empty for the neutral "C" and "POSIX" locales.
inline std::string _locale_to_tag(const std::string &p_locale) {
	std::string tag = p_locale.substr(0, p_locale.find_first_of(".@"));
	if (tag == "C" || tag == "POSIX") {
		return std::string();
	}
	for (char &c : tag) {
		if (c == '_') {
			c = '-';
		}
	}
	return tag;
}

// Callers expect the user's languages as tags ("en-US"), most preferred first, never empty.
// Taken from LANGUAGE (a colon-separated list), then LANG; "en" when neither names one.
inline std::vector<std::string> preferred_languages() {
	std::vector<std::string> tags;
	const char *language = getenv("LANGUAGE");
	if (language) {
		std::string list = language;
		size_t start = 0;
		while (start <= list.size()) {
			size_t end = list.find(':', start);
			if (end == std::string::npos) {
				end = list.size();
			}
			const std::string tag = _locale_to_tag(list.substr(start, end - start));
			if (!tag.empty()) {
				tags.push_back(tag);
			}
			start = end + 1;
		}
	}
	const char *lang = getenv("LANG");
	if (lang) {
		const std::string tag = _locale_to_tag(lang);
		if (!tag.empty()) {
			tags.push_back(tag);
		}
	}
	if (tags.empty()) {
		tags.push_back("en");
	}
	return tags;
}

} // namespace standin
