// GetTypeInfo: the script-visible names of C++ enums.
#include "core/variant/type_info.h"

String _type_info_enum_class_name(const char *p_qualified_name) {
	Vector<String> parts;
	for (const String &part : String(p_qualified_name).split("::")) {
		if (!part.is_empty()) {
			parts.push_back(part);
		}
	}
	if (parts.size() > 2) {
		return parts[parts.size() - 2] + "." + parts[parts.size() - 1];
	}
	return String(".").join(parts);
}
