// Tests for the extension manager and the loaders it uses: the project's list file, the levels
// entered one at a time, main-loop callbacks in load order, recovery mode, extensions whose entry
// function is part of the program, and ".qnextension" files loaded as resources.
#include "core/extension/qnextension_function_loader.h"
#include "core/extension/qnextension_manager.h"
#include "core/extension/qnextension_resource_loader.h"
#include "core/io/resource_loader.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"

#include "tests/core/config/engine_test_access.h"
#include "tests/core/extension/extension_library_test_support.h"

#include <string>

namespace {

// What the in-program extensions saw, in order.
std::string seen;

template <char NAME>
void on_frame() {
	seen += NAME;
}

template <char NAME>
void on_level(void *, QNExtensionInitializationLevel p_level) {
	seen += NAME;
	seen += char('0' + p_level);
}

// The entry function of an extension that lives in the program and answers to NAME.
template <char NAME>
QNExtensionBool entry(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *r_initialization) {
	static const QNExtensionMainLoopCallbacks callbacks = { nullptr, nullptr, &on_frame<NAME> };
	reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, const QNExtensionMainLoopCallbacks *)>(p_get_proc_address("register_main_loop_callbacks"))(p_library, &callbacks);
	r_initialization->initialize = &on_level<NAME>;
	r_initialization->deinitialize = &on_level<NAME>;
	return true;
}

template <char NAME>
void on_startup() {
	seen += "start";
	seen += NAME;
	seen += ' ';
}

template <char NAME>
void on_shutdown() {
	seen += "stop";
	seen += NAME;
	seen += ' ';
}

// Like entry, with startup and shutdown callbacks as well.
template <char NAME>
QNExtensionBool session_entry(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *) {
	static const QNExtensionMainLoopCallbacks callbacks = { &on_startup<NAME>, &on_shutdown<NAME>, nullptr };
	reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, const QNExtensionMainLoopCallbacks *)>(p_get_proc_address("register_main_loop_callbacks"))(p_library, &callbacks);
	return true;
}

QNExtensionBool refusing_entry(QNExtensionInterfaceGetProcAddress, QNExtensionClassLibraryPtr, QNExtensionInitialization *) {
	return false;
}

class ManagerTest : public ExtensionLibraryTest {
protected:
	QNExtensionManager *manager = nullptr;

	void SetUp() override {
		ExtensionLibraryTest::SetUp();
		seen.clear();
		manager = memnew(QNExtensionManager);
	}
	void TearDown() override {
		for (int level = manager->get_level(); level >= 0; level--) {
			manager->deinitialize_extensions(QNExtension::InitializationLevel(level));
		}
		memdelete(manager);
		EngineTestAccess::set_recovery_mode_hint(engine, false);
		ExtensionLibraryTest::TearDown();
	}

	void write_list(const std::string &p_text) {
		const String path = QNExtension::get_extension_list_config_file();
		DirAccess::make_dir_recursive_absolute(path.get_base_dir());
		Ref<FileAccess> file = FileAccess::open(path, FileAccess::WRITE);
		ASSERT_TRUE(file.is_valid());
		file->store_string(String::utf8(p_text.c_str()));
	}

	QNExtensionManager::LoadStatus load_function(const char *p_path, QNExtensionInitializationFunction p_function) {
		return manager->load_extension_from_function(p_path, &p_function);
	}
};

TEST_F(ManagerTest, ListFileLoadsEachPathOnce) {
	const String path = write_config("test_extension_entry");
	write_list("\n  res://test.qnextension  \n\n \t \nres://test.qnextension\r\nres://missing.qnextension\n");
	ReportCapture capture;
	manager->load_extensions();
	EXPECT_TRUE(capture.contains("Error loading extension: 'res://missing.qnextension'."));
	EXPECT_EQ(capture.count_containing("Error loading extension"), 1);

	EXPECT_EQ(manager->get_loaded_extensions(), Vector<String>{ path });
	EXPECT_EQ(log(), "entry040603 ");
	// Loaded, not yet raised: the first level comes with initialize_extensions.
	EXPECT_EQ(manager->get_extension(path)->get_level_initialized(), -1);
	EXPECT_EQ(manager->get_extension(path)->get_path(), path);
}

TEST_F(ManagerTest, LevelsOnlyOneAtATime) {
	ASSERT_EQ(load_function("libquarn://a", &entry<'A'>), QNExtensionManager::LOAD_STATUS_OK);
	manager->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	seen.clear();

	struct Case {
		bool raise;
		QNExtension::InitializationLevel level;
		const char *condition;
	};
	const Case cases[] = {
		{ true, QNExtension::INITIALIZATION_LEVEL_SCENE, "Condition \"int32_t(p_level) - 1 != level\" is true." },
		{ true, QNExtension::INITIALIZATION_LEVEL_CORE, "Condition \"int32_t(p_level) - 1 != level\" is true." },
		{ false, QNExtension::INITIALIZATION_LEVEL_SERVERS, "Condition \"int32_t(p_level) != level\" is true." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.condition);
		ReportCapture capture;
		if (c.raise) {
			manager->initialize_extensions(c.level);
		} else {
			manager->deinitialize_extensions(c.level);
		}
		EXPECT_TRUE(capture.has_error(c.condition));
		EXPECT_EQ(manager->get_level(), QNExtension::INITIALIZATION_LEVEL_CORE);
		EXPECT_EQ(seen, "");
	}
}

TEST_F(ManagerTest, EveryStepVisitsTheExtensionsInLoadOrder) {
	ASSERT_EQ(load_function("libquarn://a", &entry<'A'>), QNExtensionManager::LOAD_STATUS_OK);
	ASSERT_EQ(load_function("libquarn://b", &entry<'B'>), QNExtensionManager::LOAD_STATUS_OK);
	ASSERT_EQ(load_function("libquarn://c", &entry<'C'>), QNExtensionManager::LOAD_STATUS_OK);
	manager->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	manager->frame();
	manager->deinitialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	EXPECT_EQ(seen, "A0B0C0ABCA0B0C0");

	// An extension unloaded no longer gets its frame callback.
	seen.clear();
	EXPECT_EQ(manager->unload_extension("libquarn://b"), QNExtensionManager::LOAD_STATUS_OK);
	EXPECT_EQ(manager->unload_extension("libquarn://b"), QNExtensionManager::LOAD_STATUS_NOT_LOADED);
	manager->frame();
	EXPECT_EQ(seen, "AC");
}

// Libraries that join or leave while the main loop runs get each main-loop call once.
TEST_F(ManagerTest, StartupAndShutdownReachLateLibrariesOnce) {
	ASSERT_EQ(load_function("libquarn://a", &session_entry<'A'>), QNExtensionManager::LOAD_STATUS_OK);
	manager->startup();
	ASSERT_EQ(load_function("libquarn://b", &session_entry<'B'>), QNExtensionManager::LOAD_STATUS_OK);
	EXPECT_EQ(seen, "startA startB ");

	seen.clear();
	manager->unload_extension("libquarn://b");
	EXPECT_EQ(seen, "stopB ");

	seen.clear();
	manager->shutdown();
	manager->unload_extension("libquarn://a");
	EXPECT_EQ(seen, "stopA ");
}

TEST_F(ManagerTest, LibraryRunsThroughAWholeSession) {
	ASSERT_EQ(manager->load_extension(write_config("test_extension_entry")), QNExtensionManager::LOAD_STATUS_OK);
	for (int level = 0; level <= QNExtension::INITIALIZATION_LEVEL_EDITOR; level++) {
		manager->initialize_extensions(QNExtension::InitializationLevel(level));
	}
	EXPECT_TRUE(ClassDB::class_exists("TestExtensionCounter"));
	manager->startup();
	for (int frame = 0; frame < 30; frame++) {
		manager->frame();
	}
	manager->shutdown();
	for (int level = QNExtension::INITIALIZATION_LEVEL_EDITOR; level >= 0; level--) {
		manager->deinitialize_extensions(QNExtension::InitializationLevel(level));
	}
	EXPECT_FALSE(ClassDB::class_exists("TestExtensionCounter"));
	EXPECT_EQ(call_library<int (*)()>("test_extension_startup_count")(), 1);
	EXPECT_EQ(call_library<int (*)()>("test_extension_frame_count")(), 30);
	EXPECT_EQ(call_library<int (*)()>("test_extension_shutdown_count")(), 1);
	EXPECT_EQ(log(), "entry040603 init0 init1 init2 init3 deinit3 deinit2 deinit1 deinit0 ");
}

TEST_F(ManagerTest, RecoveryModeLoadsNothingSilently) {
	EngineTestAccess::set_recovery_mode_hint(engine, true);
	write_list("res://test.qnextension\n");
	const String path = write_config("test_extension_entry");
	ReportCapture capture;
	EXPECT_EQ(manager->load_extension(path), QNExtensionManager::LOAD_STATUS_FAILED);
	manager->load_extensions();
	manager->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	capture.expect_none();
	EXPECT_EQ(manager->get_level(), -1);
	EXPECT_TRUE(manager->get_loaded_extensions().is_empty());
	EXPECT_EQ(log(), "");
}

TEST_F(ManagerTest, ExtensionsFromFunctionsOfTheProgram) {
	ASSERT_EQ(load_function("libquarn://main", &entry<'M'>), QNExtensionManager::LOAD_STATUS_OK);
	Ref<QNExtension> main = manager->get_extension("libquarn://main");
	ASSERT_TRUE(main.is_valid());
	EXPECT_TRUE(main->is_library_open());
	EXPECT_FALSE(main->get_loader()->has_library_changed());
	EXPECT_TRUE(main->get_loader()->library_exists());
	String library_path = "untouched";
	library_path.~String();
	reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, QNExtensionUninitializedStringPtr)>(QNExtension::get_interface_function("get_library_path"))(main.ptr(), &library_path);
	EXPECT_EQ(library_path, String());

	struct Case {
		const char *path;
		QNExtensionInitializationFunction function;
		const char *message;
	};
	const Case cases[] = {
		{ "main", &entry<'M'>, "Function based QNExtensions should have a path starting with libquarn://" },
		{ "libquarn://refusing", &refusing_entry, "QNExtension initialization function for 'libquarn://refusing' returned an error." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		ReportCapture capture;
		EXPECT_EQ(load_function(c.path, c.function), QNExtensionManager::LOAD_STATUS_FAILED);
		EXPECT_TRUE(capture.contains(c.message));
		EXPECT_FALSE(manager->is_extension_loaded(c.path));
	}
	EXPECT_EQ(manager->get_loaded_extensions(), Vector<String>{ "libquarn://main" });
}

// The editor hands over the set of ".qnextension" files it found; the manager follows it and keeps
// the list file in step.
class EditorSetTest : public ManagerTest {
protected:
	// Counts "extensions_reloaded".
	class Listener : public Object {
	public:
		int count = 0;
		void on_reloaded() { count++; }
	};

	MessageQueue *queue = nullptr;
	Listener *listener = nullptr;

	void SetUp() override {
		ManagerTest::SetUp();
		queue = memnew(MessageQueue);
		listener = memnew(Listener);
		manager->connect("extensions_reloaded", callable_mp(listener, &Listener::on_reloaded));
	}
	void TearDown() override {
		memdelete(queue);
		memdelete(listener);
		ManagerTest::TearDown();
	}
	int reloaded() const { return listener->count; }

	bool list_exists() { return FileAccess::exists(QNExtension::get_extension_list_config_file()); }
	String list_text() { return FileAccess::get_file_as_string(QNExtension::get_extension_list_config_file()); }
};

TEST_F(EditorSetTest, EmptySetRemovesOnlyAStaleList) {
	EXPECT_FALSE(manager->ensure_extensions_loaded(HashSet<String>()));
	EXPECT_FALSE(list_exists());

	write_list("res://gone.qnextension\n");
	EXPECT_FALSE(manager->ensure_extensions_loaded(HashSet<String>()));
	EXPECT_FALSE(list_exists());
	EXPECT_EQ(reloaded(), 0);
}

TEST_F(EditorSetTest, NewPathsAreWrittenBeforeTheyLoad) {
	const String path = write_config("test_extension_entry");
	const String broken = write_config("test_extension_entry", folder.file("missing.so"), "broken.qnextension");
	manager->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	HashSet<String> found;
	found.insert(path);
	found.insert(broken);
	{
		ReportCapture capture;
		EXPECT_FALSE(manager->ensure_extensions_loaded(found));
	}
	// The path that failed is listed all the same, to be tried again at the next start.
	EXPECT_EQ(list_text(), path + "\n" + broken + "\n");
	EXPECT_EQ(manager->get_loaded_extensions(), Vector<String>{ path });
	// Added while the engine runs: raised from the first level up to the current one at once.
	EXPECT_EQ(log(), "entry040603 init0 ");
	EXPECT_EQ(reloaded(), 1);
	// The deferred script reload runs with the queue.
	ReportCapture capture;
	queue->flush();
	capture.expect_none();
}

TEST_F(EditorSetTest, PathsStillPresentOrInProgramStayLoaded) {
	const String path = write_config("test_extension_entry");
	ASSERT_EQ(manager->load_extension(path), QNExtensionManager::LOAD_STATUS_OK);
	ASSERT_EQ(load_function("libquarn://main", &entry<'M'>), QNExtensionManager::LOAD_STATUS_OK);
	HashSet<String> found;
	found.insert(path);
	EXPECT_FALSE(manager->ensure_extensions_loaded(found));
	EXPECT_FALSE(list_exists()) << "nothing changed, so nothing is written";
	EXPECT_EQ(reloaded(), 0);

	// A set without them: the library file still exists and the program's code always does.
	EXPECT_FALSE(manager->ensure_extensions_loaded(HashSet<String>()));
	EXPECT_EQ(manager->get_loaded_extensions().size(), 2);
}

class ExtensionResourceLoaderTest : public ManagerTest {
protected:
	Ref<QNExtensionResourceLoader> format;

	void SetUp() override {
		ManagerTest::SetUp();
		ClassDB::register_class<QNExtension>();
		format.instantiate();
		ResourceLoader::add_resource_format_loader(format);
	}
	void TearDown() override {
		ResourceLoader::remove_resource_format_loader(format);
		format.unref();
		ManagerTest::TearDown();
	}
};

TEST_F(ExtensionResourceLoaderTest, SamePathGivesTheSameExtension) {
	const String path = write_config("test_extension_entry");
	Error err = FAILED;
	Ref<Resource> first = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
	EXPECT_EQ(err, OK);
	ASSERT_TRUE(first.is_valid());
	Ref<Resource> second = format->load(path, path, nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	EXPECT_EQ(first, second);
	EXPECT_EQ(Object::cast_to<QNExtension>(first.ptr()), manager->get_extension(path).ptr());
	EXPECT_EQ(log(), "entry040603 ");
	first.unref();
	second.unref();
	manager->unload_extension(path);
}

TEST_F(ExtensionResourceLoaderTest, MissingLibraryGivesNoResource) {
	const String path = write_config("test_extension_entry", folder.file("missing.so"));
	Error err = OK;
	ReportCapture capture;
	EXPECT_TRUE(format->load(path, path, &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE).is_null());
	EXPECT_EQ(err, FAILED);
	EXPECT_FALSE(manager->is_extension_loaded(path));
}

void list_classes_used(QNExtensionTypePtr p_classes) {
	PackedStringArray *classes = static_cast<PackedStringArray *>(p_classes);
	classes->push_back("Object");
	classes->push_back("NoSuchClass");
	classes->push_back("RefCounted");
}

QNExtensionBool classes_used_entry(QNExtensionInterfaceGetProcAddress p_get_proc_address, QNExtensionClassLibraryPtr p_library, QNExtensionInitialization *) {
	reinterpret_cast<void (*)(QNExtensionClassLibraryPtr, void (*)(QNExtensionTypePtr))>(p_get_proc_address("editor_register_get_classes_used_callback"))(p_library, &list_classes_used);
	return true;
}

// Opens any path and runs one entry function of the program.
class InProgramLoader : public QNExtensionLoader {
	QNCLASS(InProgramLoader, QNExtensionLoader);

public:
	QNExtensionInitializationFunction function = nullptr;
	bool open = false;

	Error open_library(const String &) override {
		open = true;
		return OK;
	}
	Error initialize(QNExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<QNExtension> &p_extension, QNExtensionInitialization *r_initialization) override {
		return function(p_get_proc_address, p_extension.ptr(), r_initialization) ? OK : FAILED;
	}
	void close_library() override { open = false; }
	bool is_library_open() const override { return open; }
	bool has_library_changed() const override { return false; }
	bool library_exists() const override { return true; }
};

TEST_F(ExtensionResourceLoaderTest, ClassesUsedAreTheExistingOnes) {
	ClassDB::register_class<RefCounted>();
	Ref<InProgramLoader> loader;
	loader.instantiate();
	loader->function = &classes_used_entry;
	const String path = "res://classes.qnextension";
	ASSERT_EQ(manager->load_extension_with_loader(path, loader), QNExtensionManager::LOAD_STATUS_OK);

	HashSet<StringName> used;
	format->get_classes_used(path, &used);
	EXPECT_EQ(used.size(), 2u);
	EXPECT_TRUE(used.has("Object"));
	EXPECT_TRUE(used.has("RefCounted"));
	manager->unload_extension(path);
}

TEST_F(ExtensionResourceLoaderTest, TypesAndExtensions) {
	EXPECT_EQ(format->get_resource_type("res://a/b.QNEXTENSION"), "QNExtension");
	EXPECT_EQ(format->get_resource_type("res://a/b.cfg"), "");
	EXPECT_TRUE(format->handles_type("QNExtension"));
	EXPECT_FALSE(format->handles_type("Resource"));
	List<String> extensions;
	format->get_recognized_extensions(&extensions);
	ASSERT_EQ(extensions.size(), 1);
	EXPECT_EQ(extensions.front()->get(), "qnextension");
}

} // namespace
