// Tests for ".qnextension" files: required keys, version bounds, the choice of library and
// dependencies by feature tags, and the autodetect folder search.
#include "core/config/engine.h"
#include "core/extension/qnextension_library_loader.h"

#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

using quarn_test::str;

// The features of the engine's own host: the platform and its architecture.
bool mac_host(const String &p_tag, void *) {
	return p_tag == "macos" || p_tag == "x86_64" || p_tag == "64";
}

class LibraryLoaderTest : public quarn_test::UnixFileSystemTest {
protected:
	Engine *engine = nullptr;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		engine = memnew(Engine);
	}
	void TearDown() override {
		memdelete(engine);
		UnixFileSystemTest::TearDown();
	}

	Error parse(const std::string &p_config, Ref<QNExtensionLibraryLoader> *r_loader = nullptr) {
		write_file(project + "/demo.qnextension", p_config);
		Ref<QNExtensionLibraryLoader> loader;
		loader.instantiate();
		const Error err = loader->parse_qnextension_file("res://demo.qnextension");
		if (r_loader) {
			*r_loader = loader;
		}
		return err;
	}

	Ref<ConfigFile> config(const std::string &p_text) {
		Ref<ConfigFile> cfg;
		cfg.instantiate();
		EXPECT_EQ(cfg->parse(s(p_text)), OK);
		return cfg;
	}
};

// Only the "x86_64" tag, which every test OS has, so the library choice never decides a case.
std::string with(const std::string &p_configuration) {
	return "[configuration]\n" + p_configuration + "\n[libraries]\nx86_64=\"bin/libdemo.so\"\n";
}

TEST_F(LibraryLoaderTest, ConfigurationTable) {
	struct Case {
		const char *configuration;
		Error expected;
		const char *message;
	};
	const Case cases[] = {
		{ "compatibility_minimum=\"4.1\"", ERR_INVALID_DATA, "QNExtension configuration file must contain a \"configuration/entry_symbol\" key: 'res://demo.qnextension'." },
		{ "entry_symbol=\"init\"", ERR_INVALID_DATA, "QNExtension configuration file must contain a \"configuration/compatibility_minimum\" key: 'res://demo.qnextension'." },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4\"", ERR_INVALID_DATA, "QNExtension's compatibility_minimum (4.0.0) must be at least 4.1.0: res://demo.qnextension" },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"\"", ERR_INVALID_DATA, "QNExtension's compatibility_minimum (0.0.0) must be at least 4.1.0: res://demo.qnextension" },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"", OK, nullptr },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.6.3\"", OK, nullptr },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.6.4\"", ERR_INVALID_DATA, "QNExtension only compatible with Quarn version 4.6.4 or later: res://demo.qnextension, but your Quarn version is 4.6.3" },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"5.0\"", ERR_INVALID_DATA, "QNExtension only compatible with Quarn version 5.0.0 or later: res://demo.qnextension, but your Quarn version is 4.6.3" },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"\ncompatibility_maximum=\"4.6\"", OK, nullptr },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"\ncompatibility_maximum=\"4.6.2\"", ERR_INVALID_DATA, "QNExtension only compatible with Quarn version 4.6.2 or earlier: res://demo.qnextension, but your Quarn version is 4.6.3" },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"\ncompatibility_maximum=\"4.5\"", ERR_INVALID_DATA, "QNExtension only compatible with Quarn version 4.5 or earlier: res://demo.qnextension, but your Quarn version is 4.6.3" },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"\ncompatibility_maximum=\"5\"", OK, nullptr },
		{ "entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"\ncompatibility_maximum=\"4.-1\"", OK, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.configuration);
		capture.take();
		Ref<QNExtensionLibraryLoader> loader;
		EXPECT_EQ(parse(with(c.configuration), &loader), c.expected);
		// The entry symbol is taken before the versions are checked, so a refused file still names it.
		const bool names_entry = std::string(c.configuration).find("entry_symbol") != std::string::npos;
		EXPECT_EQ(str(loader->get_entry_symbol()), names_entry ? "init" : "");
		if (c.message) {
			EXPECT_EQ(capture.texts(), std::vector<std::string>{ c.message });
		} else {
			EXPECT_TRUE(capture.take().empty());
		}
	}
}

TEST_F(LibraryLoaderTest, ParsedFields) {
	Ref<QNExtensionLibraryLoader> loader;
	ASSERT_EQ(parse("[configuration]\nentry_symbol=\"demo_init\"\ncompatibility_minimum=\"4.1\"\nreloadable=\"false\"\n"
					"[libraries]\nx86_64=\"bin/libdemo.so\"\n[icons]\nDemo=\"icons/demo.svg\"\n",
					  &loader),
			OK);
	EXPECT_EQ(str(loader->get_entry_symbol()), "demo_init");
	EXPECT_EQ(str(loader->get_library_path()), "res://bin/libdemo.so");
	// A quoted text is true whatever it spells.
	EXPECT_TRUE(loader->is_reloadable());
	EXPECT_EQ(str(loader->get_icon_paths().get("Demo")), "res://icons/demo.svg");
}

TEST_F(LibraryLoaderTest, NothingFittingIsNotFound) {
	EXPECT_EQ(parse("[configuration]\nentry_symbol=\"init\"\ncompatibility_minimum=\"4.1\"\n[libraries]\nwindows.x86_64=\"demo.dll\"\n"), ERR_FILE_NOT_FOUND);
	ASSERT_EQ(capture.reports.size(), 1u);
	const std::string expected_os = str(OS::get_singleton()->get_name().to_lower());
	EXPECT_EQ(capture.reports[0].text(), "No QNExtension library found for current OS and architecture (" + expected_os + ".x86_64) in configuration file: res://demo.qnextension");
}

TEST_F(LibraryLoaderTest, MostSpecificFittingKeyWins) {
	struct Case {
		const char *libraries;
		const char *expected;
		// The chosen key's tags; none are given without a library.
		int tags;
	};
	const Case cases[] = {
		{ "macos.x86_64=\"two.so\"\nmacos=\"one.so\"\n", "res://two.so", 2 },
		{ "macos=\"one.so\"\nmacos.x86_64=\"two.so\"\n", "res://two.so", 2 },
		{ "macos.64=\"first.so\"\nmacos.x86_64=\"second.so\"\n", "res://first.so", 2 },
		{ "linux.x86_64=\"no.so\"\n", "", 0 },
		// An empty tag is tested as an empty text, which no host has.
		{ "macos..x86_64=\"gap.so\"\nmacos=\"one.so\"\n", "res://one.so", 1 },
		// A more specific key with an empty value hides the others.
		{ "macos=\"one.so\"\nmacos.x86_64=\"\"\n", "", 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.libraries);
		Vector<String> tags;
		EXPECT_EQ(str(QNExtensionLibraryLoader::find_extension_library("res://demo.qnextension", config(std::string("[libraries]\n") + c.libraries), &mac_host, nullptr, &tags)), c.expected);
		EXPECT_EQ(tags.size(), c.tags);
	}
}

TEST_F(LibraryLoaderTest, DependenciesFromTheFirstFittingKey) {
	const Ref<ConfigFile> cfg = config("[dependencies]\nmacos.x86_64={ \"a.so\": \"\", \"/abs/b.so\": \"Frameworks\" }\nmacos={ \"c.so\": \"\" }\n");
	const Vector<QNExtensionLibraryLoader::SharedObject> found = QNExtensionLibraryLoader::find_extension_dependencies("res://ext/demo.qnextension", cfg, &mac_host);
	ASSERT_EQ(found.size(), 2);
	EXPECT_EQ(str(found[0].path), "res://ext/a.so");
	EXPECT_EQ(str(found[1].path), "/abs/b.so");
	EXPECT_EQ(str(found[1].target), "Frameworks");
	EXPECT_EQ(found[0].tags.size(), 2);
}

TEST_F(LibraryLoaderTest, AutodetectSearchesTheFolderByPrefix) {
	write_file(project + "/bin/libdemo.macos.x86_64.so", "");
	write_file(project + "/bin/libdemo.macos.so", "");
	write_file(project + "/bin/libdemo.so", "");
	write_file(project + "/bin/other.macos.x86_64.so", "");
	std::filesystem::create_directories(project + "/bin/libdemo.macos.x86_64.64.framework");
	Vector<String> tags;
	EXPECT_EQ(str(QNExtensionLibraryLoader::find_extension_library("res://demo.qnextension", config("[configuration]\nautodetect_library_prefix=\"bin/libdemo\"\n"), &mac_host, nullptr, &tags)), "res://bin/libdemo.macos.x86_64.so");
	EXPECT_EQ(tags.size(), 2);

	EXPECT_EQ(str(QNExtensionLibraryLoader::find_extension_library("res://demo.qnextension", config("[configuration]\nautodetect_library_prefix=\"nowhere/lib\"\n"), &mac_host)), "");
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].message, "Error in extension: res://demo.qnextension. Could not find folder for automatic detection of libraries files. autodetect_library_prefix=\"nowhere/lib\"");
}

TEST_F(LibraryLoaderTest, ChangesAndExistence) {
	write_file(project + "/bin/libdemo.so", "x");
	Ref<QNExtensionLibraryLoader> loader;
	ASSERT_EQ(parse(with("entry_symbol=\"init\"\ncompatibility_minimum=\"4.1\""), &loader), OK);
	EXPECT_FALSE(loader->has_library_changed());
	EXPECT_TRUE(loader->library_exists());
	std::filesystem::remove(project + "/bin/libdemo.so");
	EXPECT_TRUE(loader->has_library_changed());
	EXPECT_TRUE(loader->library_exists());
	std::filesystem::remove(project + "/demo.qnextension");
	EXPECT_FALSE(loader->library_exists());
}

} // namespace
