// Test support: reads a library's per-class records, which only the class-registration code
// otherwise sees.
#pragma once

#include "core/extension/qnextension.h"

// Declared a friend by QNExtension.
class QNExtensionTestAccess {
public:
	static QNExtension::Extension *record(QNExtension *p_library, const StringName &p_class) {
		QNExtension::Extension **found = p_library->extension_classes.getptr(p_class);
		return found ? *found : nullptr;
	}
	static size_t instance_count(QNExtension *p_library, const StringName &p_class) {
		QNExtension::Extension *extension = record(p_library, p_class);
		MutexLock lock(extension->instances_mutex);
		return extension->instances.size();
	}
};
