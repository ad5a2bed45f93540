// Tests for the editor plugins and class documentation that libraries hand over, before and after
// the editor installs its functions.
#include "core/extension/qnextension_editor.h"

#include "core/extension/qnextension.h"
#include "core/object/message_queue.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> editor_log;

class QNExtensionEditorTest : public VariantRegistryTest {
protected:
	MessageQueue queue;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		QNExtension::initialize_qnextensions();
		editor_log.clear();
	}
	void TearDown() override {
		QNExtensionEditorPlugins::extension_classes.clear();
		QNExtensionEditorPlugins::editor_node_add_plugin = nullptr;
		QNExtensionEditorPlugins::editor_node_remove_plugin = nullptr;
		QNExtensionEditorHelp::editor_help_load_xml_buffer = nullptr;
		QNExtensionEditorHelp::editor_help_remove_class = nullptr;
		QNExtension::finalize_qnextensions();
		VariantRegistryTest::TearDown();
	}

	template <typename F>
	F fetch(const char *p_name) {
		return reinterpret_cast<F>(qnextension_get_proc_address(p_name));
	}
};

TEST_F(QNExtensionEditorTest, PluginsQueueUntilTheEditorIsThere) {
	auto add = fetch<void (*)(QNExtensionConstStringNamePtr)>("editor_add_plugin");
	auto remove = fetch<void (*)(QNExtensionConstStringNamePtr)>("editor_remove_plugin");
	const StringName a = "PluginA";
	const StringName b = "PluginB";
	add(&a);
	add(&b);
	add(&a);
	remove(&a);
	const Vector<StringName> expected = { b, a };
	EXPECT_EQ(QNExtensionEditorPlugins::extension_classes, expected);
	const StringName never_added = "Never";
	remove(&never_added);
	EXPECT_EQ(QNExtensionEditorPlugins::extension_classes, expected);
}

TEST_F(QNExtensionEditorTest, EditorAddsPluginsDeferredAndRemovesThemAtOnce) {
	QNExtensionEditorPlugins::editor_node_add_plugin = [](const StringName &p_name) { editor_log.push_back("add " + std::string(String(p_name).utf8().get_data())); };
	QNExtensionEditorPlugins::editor_node_remove_plugin = [](const StringName &p_name) { editor_log.push_back("remove " + std::string(String(p_name).utf8().get_data())); };
	auto add = fetch<void (*)(QNExtensionConstStringNamePtr)>("editor_add_plugin");
	auto remove = fetch<void (*)(QNExtensionConstStringNamePtr)>("editor_remove_plugin");
	const StringName a = "PluginA";
	add(&a);
	EXPECT_TRUE(editor_log.empty());
	remove(&a);
	EXPECT_EQ(editor_log, std::vector<std::string>{ "remove PluginA" });
	queue.flush();
	EXPECT_EQ(editor_log, (std::vector<std::string>{ "remove PluginA", "add PluginA" }));
	EXPECT_TRUE(QNExtensionEditorPlugins::extension_classes.is_empty());
}

TEST_F(QNExtensionEditorTest, HelpHooksReportWhileUnset) {
	auto load = fetch<void (*)(const char *)>("editor_help_load_xml_from_utf8_chars");
	auto load_len = fetch<void (*)(const char *, QNExtensionInt)>("editor_help_load_xml_from_utf8_chars_and_len");
	ReportCapture capture;
	load("<class/>");
	capture.expect_one("load_xml_buffer", "core/extension/qnextension_editor.cpp", "Parameter \"editor_help_load_xml_buffer\" is null.", "");
	load_len("<class/>", 3);
	capture.expect_one("load_xml_buffer", "core/extension/qnextension_editor.cpp", "Parameter \"editor_help_load_xml_buffer\" is null.", "");
	QNExtensionEditorHelp::remove_class("Gone");
	capture.expect_one("remove_class", "core/extension/qnextension_editor.cpp", "Parameter \"editor_help_remove_class\" is null.", "");
}

TEST_F(QNExtensionEditorTest, HelpHooksReceiveTheDocumentation) {
	QNExtensionEditorHelp::editor_help_load_xml_buffer = [](const uint8_t *p_buffer, int p_size) {
		editor_log.push_back(std::to_string(p_size) + " " + std::string(reinterpret_cast<const char *>(p_buffer), p_size));
	};
	QNExtensionEditorHelp::editor_help_remove_class = [](const String &p_name) { editor_log.push_back(std::string("remove ") + p_name.utf8().get_data()); };
	auto load = fetch<void (*)(const char *)>("editor_help_load_xml_from_utf8_chars");
	auto load_len = fetch<void (*)(const char *, QNExtensionInt)>("editor_help_load_xml_from_utf8_chars_and_len");
	ReportCapture capture;
	load("<class/>");
	// Only the low 32 bits of the size reach the loader.
	load_len("<doc>", (QNExtensionInt(1) << 32) + 4);
	QNExtensionEditorHelp::remove_class("Gone");
	capture.expect_none();
	const std::vector<std::string> expected = { "8 <class/>", "4 <doc", "remove Gone" };
	EXPECT_EQ(editor_log, expected);
}

} // namespace
