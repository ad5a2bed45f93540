// Tests for an extension library's life: opening through a loader, raising and lowering its
// initialization levels, closing.
#include "core/extension/qnextension.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The levels the library's callbacks saw, as +level for a raise and -level-1 for a lowering.
std::vector<int> calls;

void on_initialize(void *, QNExtensionInitializationLevel p_level) {
	calls.push_back(int(p_level));
}

void on_deinitialize(void *, QNExtensionInitializationLevel p_level) {
	calls.push_back(-int(p_level) - 1);
}

// A loader that opens nothing real: the test says what opening answers and which callbacks the
// "library" hands over.
class ScriptedLoader : public QNExtensionLoader {
	QNCLASS(ScriptedLoader, QNExtensionLoader);

public:
	Error open_error = OK;
	Error initialize_error = OK;
	bool with_callbacks = true;
	bool open = false;

	Error open_library(const String &) override {
		open = open_error == OK;
		return open_error;
	}
	Error initialize(QNExtensionInterfaceGetProcAddress, const Ref<QNExtension> &, QNExtensionInitialization *r_initialization) override {
		if (with_callbacks) {
			r_initialization->initialize = on_initialize;
			r_initialization->deinitialize = on_deinitialize;
		}
		r_initialization->minimum_initialization_level = QNEXTENSION_INITIALIZATION_SERVERS;
		return initialize_error;
	}
	void close_library() override { open = false; }
	bool is_library_open() const override { return open; }
	bool has_library_changed() const override { return false; }
	bool library_exists() const override { return true; }
};

class QNExtensionTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		calls.clear();
	}

	Ref<ScriptedLoader> loader() {
		Ref<ScriptedLoader> l;
		l.instantiate();
		return l;
	}
};

TEST_F(QNExtensionTest, LevelsRiseAndFall) {
	Ref<QNExtension> extension;
	extension.instantiate();
	ASSERT_EQ(extension->open_library("lib.so", loader()), OK);
	EXPECT_TRUE(extension->is_library_open());
	EXPECT_EQ(extension->get_minimum_library_initialization_level(), QNExtension::INITIALIZATION_LEVEL_SERVERS);

	extension->initialize_library(QNExtension::INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(extension->get_level_initialized(), 2);
	ReportCapture capture;
	extension->initialize_library(QNExtension::INITIALIZATION_LEVEL_SERVERS);
	capture.expect_one("initialize_library", "core/extension/qnextension.cpp", "Condition \"p_level <= int32_t(level_initialized)\" is true.", "Level '1' must be higher than the current level '2'");
	extension->deinitialize_library(QNExtension::INITIALIZATION_LEVEL_EDITOR);
	capture.expect_one("deinitialize_library", "core/extension/qnextension.cpp", "Condition \"p_level > int32_t(level_initialized)\" is true.", "");
	extension->deinitialize_library(QNExtension::INITIALIZATION_LEVEL_CORE);
	EXPECT_EQ(extension->get_level_initialized(), -1);
	EXPECT_EQ(calls, (std::vector<int>{ 2, -1 }));

	extension->close_library();
	EXPECT_FALSE(extension->is_library_open());
	EXPECT_EQ(extension->get_minimum_library_initialization_level(), QNExtension::INITIALIZATION_LEVEL_CORE);
	capture.expect_one("get_minimum_library_initialization_level", "core/extension/qnextension.cpp", "Condition \"!is_library_open()\" is true. Returning: INITIALIZATION_LEVEL_CORE", "");
	EXPECT_TRUE(extension->get_classes_used().is_empty());
}

TEST_F(QNExtensionTest, MissingCallbacksStillRecordTheLevel) {
	Ref<QNExtension> extension;
	extension.instantiate();
	Ref<ScriptedLoader> bare = loader();
	bare->with_callbacks = false;
	ASSERT_EQ(extension->open_library("lib.so", bare), OK);
	ReportCapture capture;
	extension->initialize_library(QNExtension::INITIALIZATION_LEVEL_CORE);
	capture.expect_one("initialize_library", "core/extension/qnextension.cpp", "Parameter \"initialization.initialize\" is null.", "");
	EXPECT_EQ(extension->get_level_initialized(), 0);
	extension->deinitialize_library(QNExtension::INITIALIZATION_LEVEL_CORE);
	capture.expect_one("deinitialize_library", "core/extension/qnextension.cpp", "Parameter \"initialization.deinitialize\" is null.", "");
	EXPECT_EQ(extension->get_level_initialized(), -1);
}

TEST_F(QNExtensionTest, OpeningFailures) {
	struct Case {
		Error open_error;
		Error initialize_error;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ ERR_FILE_NOT_FOUND, OK, "Condition \"err == ERR_FILE_NOT_FOUND\" is true. Returning: err", "QNExtension dynamic library not found: 'res://x.so'." },
		{ ERR_CANT_OPEN, OK, "Condition \"err != OK\" is true. Returning: err", "Can't open QNExtension dynamic library: 'res://x.so'." },
		{ OK, FAILED, nullptr, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.open_error);
		Ref<QNExtension> extension;
		extension.instantiate();
		Ref<ScriptedLoader> failing = loader();
		failing->open_error = c.open_error;
		failing->initialize_error = c.initialize_error;
		ReportCapture capture;
		EXPECT_EQ(extension->open_library("res://x.so", failing), c.open_error != OK ? c.open_error : c.initialize_error);
		EXPECT_FALSE(extension->is_library_open());
		EXPECT_EQ(extension->get_loader().ptr(), failing.ptr());
		if (c.condition) {
			capture.expect_one("open_library", "core/extension/qnextension.cpp", c.condition, c.message);
		} else {
			capture.expect_none();
		}
	}
	Ref<QNExtension> extension;
	extension.instantiate();
	ReportCapture capture;
	EXPECT_EQ(extension->open_library("lib.so", Ref<QNExtensionLoader>()), FAILED);
	capture.expect_one("open_library", "core/extension/qnextension.cpp", "Condition \"p_loader.is_null()\" is true. Returning: FAILED", "Can't open QNExtension without a loader.");
}

} // namespace
