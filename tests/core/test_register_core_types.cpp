// Tests for the core registration unit: the class sequence and kinds, the core objects, the
// settings, the singleton lists, and a shutdown that leaves nothing behind.
#include "core/register_core_types.h"

#include "core/extension/qnextension_manager.h"

#include "core/io/resource_uid.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/ip.h"
#include "core/io/resource_importer.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_uid.h"
#include "core/core_constants.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/time.h"
#include "core/string/core_string_names.h"
#include "core/string/print_string.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the core's own start-up and shutdown, which set up and tear down the process-wide tables
// (objects, names, classes, constants). It needs a process where no other test keeps those
// tables alive; ctest runs every test in a process of its own.
class CoreRegistrationTest : public testing::Test {
protected:
	quarn_test::TestOS *os = nullptr;
	PrintHandlerList handler;
	std::vector<std::string> lines;
	bool saved_ready = false;
	bool registered = false;
	// What registration reported.
	std::vector<std::string> registration_reports;

	static void _print(void *p_self, const String &p_text, bool, bool) {
		((CoreRegistrationTest *)p_self)->lines.push_back(p_text.utf8().get_data());
	}

	void SetUp() override {
		if (StringNameTestAccess::configured() || OS::get_singleton() || ObjectDB::get_object_count() > 0) {
			GTEST_SKIP() << "another test of this process keeps the core tables alive; run this test alone";
		}
		os = memnew(quarn_test::TestOS);
		saved_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		handler.printfunc = &_print;
		handler.userdata = this;
		add_print_handler(&handler);
		ReportCapture capture;
		register_core_types();
		registration_reports = capture.texts();
		registered = true;
	}

	void unregister() {
		if (registered) {
			registered = false;
			unregister_core_types();
		}
	}

	void TearDown() override {
		if (!os) {
			return;
		}
		unregister();
		remove_print_handler(&handler);
		CoreGlobals::print_ready = saved_ready;
		memdelete(os);
		os = nullptr;
	}

	// The class records in the order they were made.
	static std::vector<std::string> class_list() {
		std::vector<std::string> names;
		for (const KeyValue<StringName, ClassDB::ClassInfo> &E : ClassDB::classes) {
			names.push_back(String(E.key).utf8().get_data());
		}
		return names;
	}
};

TEST_F(CoreRegistrationTest, PresentClassesComeInTheirOrderWithTheirKinds) {
	struct Case {
		const char *name;
		bool creatable;
		bool is_virtual;
	};
	// The classes that exist so far, in their registration order.
	const Case cases[] = {
		{ "Object", true, false },
		{ "RefCounted", true, false },
		{ "WeakRef", true, false },
		{ "Resource", true, false },
		{ "Time", true, false },
		{ "ResourceFormatLoader", true, false },
		{ "ResourceFormatSaver", true, false },
		{ "Script", false, false },
		{ "ScriptLanguage", false, false },
		{ "ScriptBacktrace", true, false },
		{ "MissingResource", true, false },
		{ "Image", true, false },
		{ "Shortcut", true, false },
		{ "InputEvent", false, false },
		{ "InputEventFromWindow", false, false },
		{ "InputEventWithModifiers", false, false },
		{ "InputEventKey", true, false },
		{ "InputEventShortcut", true, false },
		{ "InputEventMouse", false, false },
		{ "InputEventMouseButton", true, false },
		{ "InputEventMouseMotion", true, false },
		{ "InputEventJoypadButton", true, false },
		{ "InputEventJoypadMotion", true, false },
		{ "InputEventScreenDrag", true, false },
		{ "InputEventScreenTouch", true, false },
		{ "InputEventAction", true, false },
		{ "InputEventGesture", false, false },
		{ "InputEventMagnifyGesture", true, false },
		{ "InputEventPanGesture", true, false },
		{ "InputEventMIDI", true, false },
		{ "StreamPeer", false, false },
		{ "StreamPeerSocket", false, false },
		{ "StreamPeerExtension", true, false },
		{ "StreamPeerBuffer", true, false },
		{ "StreamPeerTCP", true, false },
		{ "StreamPeerUDS", true, false },
		{ "WorkerThreadPool", false, false },
		{ "MainLoop", true, false },
		{ "Translation", true, false },
		{ "TranslationDomain", true, false },
		{ "FileAccess", false, false },
		{ "DirAccess", false, false },
		{ "XMLParser", true, false },
		{ "ConfigFile", true, false },
		{ "PCKPacker", true, false },
		{ "EncodedObjectAsID", true, false },
		{ "ImageFormatLoader", false, false },
		{ "ImageFormatLoaderExtension", true, true },
		{ "ResourceImporter", false, false },
		{ "QNExtension", true, false },
		{ "QNExtensionManager", false, false },
		{ "ResourceUID", false, false },
		{ "IP", false, false },
		{ "TranslationServer", true, false },
		{ "Input", false, false },
		{ "InputMap", true, false },
		{ "Expression", true, false },
		{ "ProjectSettings", true, false },
	};
	const std::vector<std::string> classes = class_list();
	size_t last_position = 0;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const auto found = std::find(classes.begin(), classes.end(), c.name);
		ASSERT_NE(found, classes.end());
		const size_t position = found - classes.begin();
		EXPECT_GE(position, last_position);
		last_position = position;
		EXPECT_TRUE(ClassDB::is_class_exposed(c.name));
		EXPECT_EQ(ClassDB::can_instantiate(c.name), c.creatable);
		EXPECT_EQ(ClassDB::is_virtual(c.name), c.is_virtual);
		EXPECT_EQ(ClassDB::get_api_type(c.name), ClassDB::API_CORE);
	}
}

TEST_F(CoreRegistrationTest, CoreObjectsAndTablesExist) {
	// No platform installed an IP implementation here: the one report of the whole sequence.
	EXPECT_EQ(registration_reports, (std::vector<std::string>{ "Parameter \"_create\" is null." }));
	EXPECT_EQ(IP::get_singleton(), nullptr);
	ASSERT_NE(WorkerThreadPool::get_singleton(), nullptr);
	ASSERT_NE(Time::get_singleton(), nullptr);
	EXPECT_NE(ResourceFormatImporter::get_singleton(), nullptr);
	EXPECT_EQ(CoreConstants::get_global_constant_count(), 512);
	ASSERT_NE(CoreStringNames::get_singleton(), nullptr);
	EXPECT_EQ(CoreStringNames::get_singleton()->property_list_changed, StringName("property_list_changed"));
	EXPECT_EQ(CoreStringNames::get_singleton()->free, StringName("free"));
	EXPECT_TRUE(Variant::has_builtin_method(Variant::STRING, "begins_with")) << "the Variant tables are filled";
	EXPECT_NE(ResourceFormatSaverBinary::singleton, nullptr) << "the binary saver is made";
	EXPECT_NE(QNExtensionManager::get_singleton(), nullptr);
	EXPECT_EQ(ResourceLoader::get_resource_type("res://a/b.qnextension"), "QNExtension") << "the extension loader is installed";
}

TEST_F(CoreRegistrationTest, CreatingTimeByNameKeepsTheFirst) {
	Time *first = Time::get_singleton();
	ReportCapture capture;
	Object *second = ClassDB::instantiate("Time");
	ASSERT_NE(second, nullptr);
	capture.expect_one("Time", "core/os/time.cpp", "Condition \"singleton\" is true.", "Singleton for Time already exists.");
	EXPECT_EQ(Time::get_singleton(), first);
	memdelete(second);
	EXPECT_EQ(Time::get_singleton(), first);
}

TEST_F(CoreRegistrationTest, AbstractClassesCannotBeCreatedByName) {
	const char *classes[] = { "Script", "ScriptLanguage", "StreamPeer", "StreamPeerSocket", "WorkerThreadPool", "FileAccess", "DirAccess", "ResourceImporter", "QNExtensionManager", "ResourceUID", "IP" };
	for (const char *name : classes) {
		SCOPED_TRACE(name);
		ReportCapture capture;
		EXPECT_EQ(ClassDB::instantiate(name), nullptr);
		ASSERT_EQ(capture.reports.size(), 1u);
		EXPECT_EQ(capture.reports[0].message, std::string("Class '") + name + "' or its base class cannot be instantiated.");
	}
}

TEST_F(CoreRegistrationTest, CoreExtensionsFillAndEmptyTheInterface) {
	Engine *engine = memnew(Engine);
	ProjectSettings *settings = memnew(ProjectSettings);
	QNExtensionManager *manager = QNExtensionManager::get_singleton();
	ASSERT_NE(manager, nullptr);
	ReportCapture capture;

	// Without a prior registration nothing is lowered, and the table is emptied all the same.
	QNExtension::register_interface_function("mem_alloc", (QNExtensionInterfaceFunctionPtr)&register_core_types);
	unregister_core_extensions();
	EXPECT_TRUE(QNExtension::interface_functions().is_empty());
	EXPECT_EQ(manager->get_level(), -1);

	register_core_extensions();
	EXPECT_NE(QNExtension::get_interface_function("classdb_register_extension_class5"), nullptr);
	EXPECT_EQ(manager->get_level(), QNExtension::INITIALIZATION_LEVEL_CORE);
	unregister_core_extensions();
	EXPECT_TRUE(QNExtension::interface_functions().is_empty());
	EXPECT_EQ(manager->get_level(), -1);
	// No level was entered or left out of turn (this bare process has no file access to read a
	// list file with, which is reported on its own).
	EXPECT_FALSE(capture.has_error("Condition \"int32_t(p_level) != level\" is true."));
	EXPECT_FALSE(capture.has_error("Condition \"int32_t(p_level) - 1 != level\" is true."));

	memdelete(settings);
	memdelete(engine);
}

TEST_F(CoreRegistrationTest, CoreSettingsAndSingletons) {
	Engine *engine = memnew(Engine);
	ProjectSettings *settings = memnew(ProjectSettings);
	settings->set_setting("network/limits/tcp/connect_timeout_seconds", 5);

	ReportCapture capture;
	register_core_settings();
	struct Setting {
		const char *name;
		Variant value;
		Variant initial;
		const char *hint_string;
	};
	const Setting expected[] = {
		{ "network/limits/tcp/connect_timeout_seconds", 5, 30, "1,1800,1" },
		{ "network/limits/unix/connect_timeout_seconds", 30, 30, "1,1800,1" },
		{ "network/limits/packet_peer_stream/max_buffer_po2", 16, 16, "8,64,1,or_greater" },
		{ "network/tls/certificate_bundle_override", String(), String(), "*.crt" },
		{ "threading/worker_pool/max_threads", -1, -1, nullptr },
		{ "threading/worker_pool/low_priority_thread_ratio", 0.3, 0.3, nullptr },
	};
	int last_order = -1;
	for (const Setting &s : expected) {
		SCOPED_TRACE(s.name);
		EXPECT_EQ(settings->get_setting(s.name), s.value) << "a value loaded earlier stays";
		EXPECT_TRUE(settings->is_builtin_setting(s.name));
		EXPECT_GT(settings->get_order(s.name), last_order);
		last_order = settings->get_order(s.name);
		const PropertyInfo *info = settings->get_custom_property_info().getptr(s.name);
		if (s.hint_string) {
			ASSERT_NE(info, nullptr);
			EXPECT_EQ(info->hint_string, s.hint_string);
			EXPECT_EQ(info->usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
		} else {
			EXPECT_EQ(info, nullptr) << "no editor description";
		}
	}
	EXPECT_EQ(settings->get_setting("threading/worker_pool/low_priority_thread_ratio").get_type(), Variant::FLOAT);

	register_early_core_singletons();
	register_core_singletons();
	capture.expect_none();
	List<Engine::Singleton> singletons;
	engine->get_singletons(&singletons);
	std::vector<std::string> names;
	std::vector<std::string> class_names;
	for (const Engine::Singleton &singleton : singletons) {
		names.push_back(String(singleton.name).utf8().get_data());
		class_names.push_back(String(singleton.class_name).utf8().get_data());
		EXPECT_FALSE(singleton.user_created);
		EXPECT_FALSE(singleton.editor_only);
	}
	// The script-facing Engine and OS wrappers join the early list, in front of and after
	// "ProjectSettings", once they exist; so do the other wrappers between "IP" and
	// "WorkerThreadPool".
	EXPECT_EQ(names, (std::vector<std::string>{ "ProjectSettings", "Time", "IP", "TranslationServer", "Input", "InputMap", "QNExtensionManager", "ResourceUID", "WorkerThreadPool" }));
	EXPECT_EQ(engine->get_singleton_object("Time"), Time::get_singleton());
	EXPECT_EQ(engine->get_singleton_object("ProjectSettings"), settings);
	EXPECT_EQ(engine->get_singleton_object("WorkerThreadPool"), WorkerThreadPool::get_singleton());
	EXPECT_EQ(engine->get_singleton_object("ResourceUID"), ResourceUID::get_singleton());
	EXPECT_EQ(engine->get_singleton_object("QNExtensionManager"), QNExtensionManager::get_singleton());
	EXPECT_EQ(class_names, (std::vector<std::string>{ "", "", "IP", "", "", "", "", "", "" }));

	// Publishing a list again is refused name by name and changes nothing.
	register_core_singletons();
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Can't register singleton 'IP' because it already exists.", "Can't register singleton 'TranslationServer' because it already exists.", "Can't register singleton 'Input' because it already exists.", "Can't register singleton 'InputMap' because it already exists.", "Can't register singleton 'QNExtensionManager' because it already exists.", "Can't register singleton 'ResourceUID' because it already exists.", "Can't register singleton 'WorkerThreadPool' because it already exists." }));
	register_early_core_singletons();
	EXPECT_EQ(capture.count_containing("Can't register singleton"), 9);
	capture.take();
	singletons.clear();
	engine->get_singletons(&singletons);
	EXPECT_EQ(singletons.size(), 9);

	memdelete(settings);
	memdelete(engine);
}

TEST_F(CoreRegistrationTest, ShutdownLeavesNoNameAndALeakedObjectDiesSafely) {
	os->set_stdout_verbose(true);
	Object *leaked = memnew(Object);
	RefCounted *leaked_counted = memnew(RefCounted);

	ReportCapture capture;
	unregister();
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "ObjectDB instances leaked at exit (run with --verbose for details)." }));
	for (const std::string &line : lines) {
		EXPECT_EQ(line.find("unclaimed"), std::string::npos) << line;
		EXPECT_EQ(line.find("Orphan StringName"), std::string::npos) << line;
	}
	EXPECT_EQ(lines.size(), 3u) << "two leak lines and the hint";
	EXPECT_FALSE(StringNameTestAccess::configured());
	EXPECT_EQ(CoreConstants::get_global_constant_count(), 0);
	EXPECT_EQ(CoreStringNames::get_singleton(), nullptr);
	EXPECT_EQ(Time::get_singleton(), nullptr);
	EXPECT_EQ(WorkerThreadPool::get_singleton(), nullptr);
	EXPECT_EQ(ResourceFormatImporter::get_singleton(), nullptr) << "the import loader is gone with its registry entries";
	EXPECT_EQ(ResourceFormatSaverBinary::singleton, nullptr);

	// The leaked objects outlive every table; their destruction must touch none of them.
	capture.take();
	memdelete(leaked);
	memdelete(leaked_counted);
	capture.expect_none();
}

TEST_F(CoreRegistrationTest, RegisteringAgainAfterShutdownGivesTheSameTables) {
	const std::vector<std::string> first_classes = class_list();
	const int key_a = CoreConstants::get_global_constant_index("KEY_A");
	unregister();

	register_core_types();
	registered = true;
	EXPECT_EQ(class_list(), first_classes);
	EXPECT_EQ(CoreConstants::get_global_constant_index("KEY_A"), key_a);
	EXPECT_NE(Time::get_singleton(), nullptr);
}

} // namespace
