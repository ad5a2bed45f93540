// Tests for the binary format's loader as the registry sees it: loads by path, the quiet per-file
// queries and the extensions it offers.
#include "core/io/resource_format_binary.h"

#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"

#include "tests/core/io/resource_format_binary_support.h"
#include "tests/core/io/resource_loader_test_support.h"

#include <string>
#include <vector>

namespace {

using quarn_test::binary_file;
using quarn_test::BinaryResourceTest;
using quarn_test::FileBytes;
using quarn_test::str;

template <typename T>
Ref<T> instance_of() {
	Ref<T> ref;
	ref.instantiate();
	return ref;
}

class BinaryFormatLoaderTest : public BinaryResourceTest {
protected:
	Ref<ResourceFormatLoaderBinary> format;

	void SetUp() override {
		BinaryResourceTest::SetUp();
		format.instantiate();
	}
	void TearDown() override {
		format.unref();
		BinaryResourceTest::TearDown();
	}

	void save_bag(const String &p_path) {
		Ref<Bag> bag;
		bag.instantiate();
		bag->set("v_n", 4);
		ASSERT_EQ(save(bag, p_path), OK);
	}
};

TEST_F(BinaryFormatLoaderTest, LoadsThroughTheOriginalPath) {
	save_bag("res://a/b.res");
	Error err = FAILED;
	float progress = 0;
	// Loaded from one file but known by the path that was asked for.
	const Ref<Resource> res = format->load("res://a/b.res", "res://a/asked.res", &err, false, &progress, ResourceFormatLoader::CACHE_MODE_REUSE);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(str(res->get_path()), "res://a/asked.res");
	EXPECT_EQ(res->get("v_n"), Variant(4));
	EXPECT_EQ(progress, 1.0f);
}

TEST_F(BinaryFormatLoaderTest, DependenciesLoadFromTheirOwnFilesThroughTheRegistry) {
	ClassDB::add_resource_base_extension("res", "Resource");
	ResourceLoader::add_resource_format_loader(format);
	{
		Ref<Bag> dep;
		dep.instantiate();
		dep->set("v_n", 9);
		ASSERT_EQ(save(dep, "res://a/dep.res"), OK);
		dep->set_path("res://a/dep.res");
		Ref<Bag> main;
		main.instantiate();
		main->set("v_dep", dep);
		ASSERT_EQ(save(main, "res://a/main.res", ResourceSaver::FLAG_RELATIVE_PATHS), OK);
	}
	ASSERT_EQ(ResourceCache::get_cached_resource_count(), 0);

	Error err = FAILED;
	const Ref<Resource> main = ResourceLoader::load("res://a/main.res", "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
	ResourceLoader::remove_resource_format_loader(format);
	ASSERT_EQ(err, OK);
	const Ref<Resource> dep = main->get("v_dep");
	ASSERT_TRUE(dep.is_valid());
	EXPECT_EQ(str(dep->get_path()), "res://a/dep.res");
	EXPECT_EQ(dep->get("v_n"), Variant(9));
	EXPECT_EQ(ResourceCache::get_ref("res://a/dep.res"), dep);
	capture.expect_none();
}

// With sub-threads, every dependency of the file is started as a pool task before its records
// are read; the load still ends with each dependency in place and nothing left in flight.
TEST_F(BinaryFormatLoaderTest, DependenciesSpreadOverThePool) {
	quarn_test::Watchdog watchdog;
	WorkerThreadPool *pool = memnew(WorkerThreadPool(true));
	pool->init(3);
	ClassDB::add_resource_base_extension("res", "Resource");
	ResourceLoader::add_resource_format_loader(format);
	{
		Ref<Bag> main;
		main.instantiate();
		for (int i = 0; i < 4; i++) {
			Ref<Bag> dep;
			dep.instantiate();
			dep->set("v_n", i);
			const String path = "res://a/dep" + itos(i) + ".res";
			ASSERT_EQ(save(dep, path), OK);
			dep->set_path(path);
			main->set("v_dep" + itos(i), dep);
		}
		ASSERT_EQ(save(main, "res://a/main.res"), OK);
	}

	ASSERT_EQ(ResourceLoader::load_threaded_request("res://a/main.res", "", true), OK);
	Error err = FAILED;
	const Ref<Resource> main = ResourceLoader::load_threaded_get("res://a/main.res", &err);
	ASSERT_EQ(err, OK);
	for (int i = 0; i < 4; i++) {
		SCOPED_TRACE(i);
		const Ref<Resource> dep = main->get("v_dep" + itos(i));
		ASSERT_TRUE(dep.is_valid());
		EXPECT_EQ(dep->get("v_n"), Variant(i));
	}
	EXPECT_EQ(ResourceLoaderTestAccess::task_count(), 0);

	ResourceLoader::remove_resource_format_loader(format);
	pool->finish();
	memdelete(pool);
	capture.expect_none();
}

TEST_F(BinaryFormatLoaderTest, MissingFileCannotBeOpened) {
	Error err = OK;
	EXPECT_TRUE(format->load("res://none.res", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CANT_OPEN);
	const std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0].message, "Cannot open file 'res://none.res'.");
}

TEST_F(BinaryFormatLoaderTest, QueriesAnswerQuietlyForFilesTheyCannotRead) {
	const std::string record = FileBytes{}.str("Bag").u32(0).bytes;
	put_file("res://new.res", binary_file({}, record, 7));
	put_file("res://ok.res", binary_file({}, record));
	put_file("res://text.res", "not a resource");

	struct Case {
		const char *path;
		const char *type;
	};
	const Case cases[] = {
		{ "res://ok.res", "Bag" },
		{ "res://new.res", "" },
		{ "res://text.res", "" },
		{ "res://none.res", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		EXPECT_EQ(str(format->get_resource_type(String::utf8(c.path))), c.type);
		EXPECT_EQ(str(format->get_resource_script_class(String::utf8(c.path))), "");
	}
	capture.expect_none();
}

TEST_F(BinaryFormatLoaderTest, UidOnlyForResourceExtensions) {
	ClassDB::add_resource_base_extension("res", "Resource");
	std::string bytes = binary_file({}, FileBytes{}.str("Bag").u32(0).bytes);
	// The UID field follows the class name, import offset and flags.
	bytes.replace(24 + 8 + 8 + 4, 8, FileBytes{}.u64(99).bytes);
	put_file("res://u.res", bytes);
	put_file("res://u.png", bytes);
	EXPECT_EQ(format->get_resource_uid("res://u.res"), 99);
	EXPECT_EQ(format->get_resource_uid("res://u.png"), ResourceUID::INVALID_ID) << "an unknown extension is not even opened";
	EXPECT_EQ(format->get_resource_uid("res://none.res"), ResourceUID::INVALID_ID);
	capture.expect_none();
}

TEST_F(BinaryFormatLoaderTest, ExtensionsAreSortedAndLowerCase) {
	ClassDB::add_resource_base_extension("res", "Resource");
	ClassDB::add_resource_base_extension("TRES", "Gem");
	ClassDB::add_resource_base_extension("bag", "Bag");
	auto listed = [](const List<String> &p_list) {
		std::vector<std::string> out;
		for (const String &s : p_list) {
			out.push_back(str(s));
		}
		return out;
	};
	List<String> all;
	format->get_recognized_extensions(&all);
	EXPECT_EQ(listed(all), (std::vector<std::string>{ "tres", "bag", "res" })) << "sorted as registered, then lowered";
	List<String> for_gem;
	format->get_recognized_extensions_for_type("Gem", &for_gem);
	EXPECT_EQ(listed(for_gem), (std::vector<std::string>{ "tres", "res" }));
	List<String> for_extension;
	format->get_recognized_extensions_for_type("QNExtension", &for_extension);
	EXPECT_TRUE(for_extension.is_empty());
}

// A resource class that proposes its own file extension.
class Note : public Resource {
	QNCLASS(Note, Resource);

public:
	String get_default_extension() const override { return "NOTE"; }
};

class BinaryFormatSaverTest : public BinaryResourceTest {
protected:
	Ref<ResourceFormatSaverBinary> format;
	ResourceUID *uids = nullptr;

	void SetUp() override {
		BinaryResourceTest::SetUp();
		ClassDB::register_class<Note>();
		format.instantiate();
		uids = memnew(ResourceUID);
	}
	void TearDown() override {
		ResourceSaver::set_get_resource_id_for_path(nullptr);
		memdelete(uids);
		format.unref();
		BinaryResourceTest::TearDown();
	}
};

TEST_F(BinaryFormatSaverTest, OffersTheClassExtensionThenRes) {
	EXPECT_EQ(ResourceFormatSaverBinary::singleton, format.ptr());
	struct Case {
		Ref<Resource> resource;
		std::vector<std::string> extensions;
	};
	Ref<Note> note;
	note.instantiate();
	const Case cases[] = {
		{ instance_of<Bag>(), { "res" } },
		{ note, { "note", "res" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(str(c.resource->get_class()));
		EXPECT_TRUE(format->recognize(c.resource));
		List<String> extensions;
		format->get_recognized_extensions(c.resource, &extensions);
		std::vector<std::string> got;
		for (const String &e : extensions) {
			got.push_back(str(e));
		}
		EXPECT_EQ(got, c.extensions);
	}
}

TEST_F(BinaryFormatSaverTest, UidsComeFromTheSaverRegistry) {
	// The file's own UID may be created; a dependency's is only looked up.
	ResourceSaver::set_get_resource_id_for_path([](const String &p_path, bool p_generate) -> ResourceUID::ID {
		if (p_path == "res://a/b.res") {
			return p_generate ? 34 : ResourceUID::INVALID_ID;
		}
		return p_path == "res://dep.png" && !p_generate ? 33 : ResourceUID::INVALID_ID;
	});
	Ref<Bag> dep = instance_of<Bag>();
	dep->set_path("res://dep.png");
	Ref<Bag> other = instance_of<Bag>();
	other->set_path("res://other.png");
	{
		Ref<Bag> main = instance_of<Bag>();
		main->set("v_dep", dep);
		main->set("v_other", other);
		ASSERT_EQ(format->save(main, "res://a/b.res"), OK);
	}
	ResourceLoaderBinary header;
	header.open(FileAccess::open("res://a/b.res", FileAccess::READ), true);
	EXPECT_EQ(header.get_uid(), 34);

	ResourceLoaderBinary deps;
	List<String> list;
	deps.get_dependencies(FileAccess::open("res://a/b.res", FileAccess::READ), &list, true);
	std::vector<std::string> got;
	for (const String &d : list) {
		got.push_back(str(d));
	}
	EXPECT_EQ(got, (std::vector<std::string>{ "uid://8::Bag::res://dep.png", "res://other.png::Bag" }));
}

TEST_F(BinaryFormatSaverTest, SavesThroughTheRegistry) {
	ResourceSaver::add_resource_format_saver(format);
	Ref<Bag> bag = instance_of<Bag>();
	bag->set("v_n", 2);
	EXPECT_EQ(ResourceSaver::save(bag, "res://reg.res"), OK);
	ResourceSaver::remove_resource_format_saver(format);
	Error err = FAILED;
	const Ref<Resource> loaded = load("res://reg.res", err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(loaded->get("v_n"), Variant(2));
}

} // namespace
