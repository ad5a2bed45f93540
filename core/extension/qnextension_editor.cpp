// QNExtensionEditorPlugins and QNExtensionEditorHelp: the queue of editor plugins and the two help hooks.
#include "core/extension/qnextension_editor.h"

#include "core/error/error_macros.h"
#include "core/object/callable_method_pointer.h"

Vector<StringName> QNExtensionEditorPlugins::extension_classes;
QNExtensionEditorPlugins::PluginFunc QNExtensionEditorPlugins::editor_node_add_plugin = nullptr;
QNExtensionEditorPlugins::PluginFunc QNExtensionEditorPlugins::editor_node_remove_plugin = nullptr;

void QNExtensionEditorPlugins::add_extension_class(const StringName &p_class_name) {
	if (editor_node_add_plugin) {
		// Deferred: a library adds its plugin while it initialises, before the editor may build it.
		const Variant name = p_class_name;
		const Variant *args[1] = { &name };
		callable_mp_static(editor_node_add_plugin).call_deferredp(args, 1);
	} else {
		extension_classes.push_back(p_class_name);
	}
}

void QNExtensionEditorPlugins::remove_extension_class(const StringName &p_class_name) {
	if (editor_node_remove_plugin) {
		editor_node_remove_plugin(p_class_name);
	} else {
		extension_classes.erase(p_class_name);
	}
}

QNExtensionEditorHelp::LoadXmlBufferFunc QNExtensionEditorHelp::editor_help_load_xml_buffer = nullptr;
QNExtensionEditorHelp::RemoveClassFunc QNExtensionEditorHelp::editor_help_remove_class = nullptr;

void QNExtensionEditorHelp::load_xml_buffer(const uint8_t *p_buffer, int p_size) {
	ERR_FAIL_NULL(editor_help_load_xml_buffer);
	editor_help_load_xml_buffer(p_buffer, p_size);
}

void QNExtensionEditorHelp::remove_class(const String &p_class_name) {
	ERR_FAIL_NULL(editor_help_remove_class);
	editor_help_remove_class(p_class_name);
}
