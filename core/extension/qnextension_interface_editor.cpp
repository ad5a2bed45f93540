// Interface functions through which libraries give the editor plugins and class documentation.
#include "core/extension/qnextension_interface_functions.h"

#include "core/extension/qnextension.h"
#include "core/extension/qnextension_editor.h"

#include <cstring>

namespace {

void qnextension_editor_add_plugin(QNExtensionConstStringNamePtr p_class_name) {
	QNExtensionEditorPlugins::add_extension_class(*reinterpret_cast<const StringName *>(p_class_name));
}

void qnextension_editor_remove_plugin(QNExtensionConstStringNamePtr p_class_name) {
	QNExtensionEditorPlugins::remove_extension_class(*reinterpret_cast<const StringName *>(p_class_name));
}

void qnextension_editor_help_load_xml_from_utf8_chars_and_len(const char *p_data, QNExtensionInt p_size) {
	// The help loader counts in 32 bits.
	QNExtensionEditorHelp::load_xml_buffer(reinterpret_cast<const uint8_t *>(p_data), (int)(uint32_t)p_size);
}

void qnextension_editor_help_load_xml_from_utf8_chars(const char *p_data) {
	qnextension_editor_help_load_xml_from_utf8_chars_and_len(p_data, (QNExtensionInt)strlen(p_data));
}

} // namespace

void qnextension_setup_editor_interface() {
	REGISTER_INTERFACE_FUNC(editor_add_plugin);
	REGISTER_INTERFACE_FUNC(editor_remove_plugin);
	REGISTER_INTERFACE_FUNC(editor_help_load_xml_from_utf8_chars);
	REGISTER_INTERFACE_FUNC(editor_help_load_xml_from_utf8_chars_and_len);
}
