// QNExtensionResourceLoader: makes ".qnextension" files loadable as resources. Loading one loads
// the extension through the manager, once per path, and hands back the manager's QNExtension.
#pragma once

#include "core/extension/qnextension.h"
#include "core/io/resource_format_loader.h"

class QNExtensionResourceLoader : public ResourceFormatLoader {
	QNCLASS(QNExtensionResourceLoader, ResourceFormatLoader);

public:
	// Loads p_path through the manager into p_extension, which must not hold an open library.
	static Error load_qnextension_resource(const String &p_path, Ref<QNExtension> &p_extension);

	Ref<Resource> load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) override;
	void get_recognized_extensions(List<String> *r_extensions) const override;
	bool handles_type(const String &p_type) const override;
	// The existing classes among those the extension says it may use.
	void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
	String get_resource_type(const String &p_path) const override;
};
