// QNExtensionEditorPlugins and QNExtensionEditorHelp: where libraries' editor plugins and class documentation wait for the editor.
#pragma once

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

// Libraries add their editor plugins while they initialise, which may be before the editor's main
// window exists: until it installs its two functions, the class names queue here and the window
// takes them when it is built.
class QNExtensionEditorPlugins {
public:
	typedef void (*PluginFunc)(const StringName &p_class_name);

	static Vector<StringName> extension_classes;
	static PluginFunc editor_node_add_plugin;
	static PluginFunc editor_node_remove_plugin;

	// Hands the class to the editor on the next flush of deferred calls, or queues it.
	static void add_extension_class(const StringName &p_class_name);
	// Takes the class back from the editor at once, or drops its first queued occurrence.
	static void remove_extension_class(const StringName &p_class_name);
};

// The editor's help viewer installs these while the editor registers its types; a call before
// then reports the missing hook and does nothing.
class QNExtensionEditorHelp {
public:
	typedef void (*LoadXmlBufferFunc)(const uint8_t *p_buffer, int p_size);
	typedef void (*RemoveClassFunc)(const String &p_class_name);

	static LoadXmlBufferFunc editor_help_load_xml_buffer;
	static RemoveClassFunc editor_help_remove_class;

	// Class documentation as XML; the bytes are not kept after the call.
	static void load_xml_buffer(const uint8_t *p_buffer, int p_size);
	static void remove_class(const String &p_class_name);
};
