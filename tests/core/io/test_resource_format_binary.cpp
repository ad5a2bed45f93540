// Tests for the binary resource format: round trips in every file shape, the exact encoding of the
// values that choose between forms, paths of internal and external resources, and placeholders.
#include "core/io/resource_format_binary.h"

#include "core/io/file_access.h"
#include "core/os/thread.h"
#include "core/string/node_path.h"
#include "core/variant/array.h"

#include "tests/core/io/resource_format_binary_support.h"
#include "tests/drivers/unix/file_size_limit.h"

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using quarn_test::BinaryResourceTest;
using quarn_test::FileBytes;
using quarn_test::str;

FileBytes big_endian_bytes() {
	FileBytes b;
	b.big_endian = true;
	return b;
}

Ref<Bag> make_bag() {
	Ref<Bag> bag;
	bag.instantiate();
	return bag;
}

PackedByteArray bytes_of(std::initializer_list<uint8_t> p_bytes) {
	PackedByteArray out;
	for (uint8_t b : p_bytes) {
		out.push_back(b);
	}
	return out;
}

// The values a round trip must keep exactly, int and float edges included.
std::vector<std::pair<const char *, Variant>> round_trip_values() {
	PackedInt32Array ints;
	ints.push_back(-7);
	ints.push_back(1 << 30);
	PackedVector3Array points;
	points.push_back(Vector3(1, 2.5, -3));
	PackedColorArray colors;
	colors.push_back(Color(0.25, 0.5, 0.75, 1));
	PackedStringArray words;
	words.push_back("");
	words.push_back("caf\xc3\xa9");
	PackedFloat64Array doubles;
	doubles.push_back(0.1);
	Array list;
	list.push_back(1);
	list.push_back("two");
	Dictionary dict;
	dict["k"] = Vector2i(3, -4);
	return {
		{ "v_int_max", int64_t(2147483647) },
		{ "v_int_over", int64_t(2147483648) },
		{ "v_int_min", int64_t(-2147483648LL) },
		{ "v_half", 0.5 },
		{ "v_tenth", 0.1 },
		{ "v_text", "hello" },
		{ "v_empty", "" },
		{ "v_name", StringName("tag") },
		{ "v_bytes", bytes_of({ 1, 2, 3, 4, 5 }) },
		{ "v_ints", ints },
		{ "v_points", points },
		{ "v_no_points", PackedVector2Array() },
		{ "v_no_bytes", PackedByteArray() },
		{ "v_colors", colors },
		{ "v_words", words },
		{ "v_doubles", doubles },
		{ "v_path", NodePath("/root/a:x") },
		{ "v_xform", Transform3D(Basis(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)), Vector3(10, 11, 12)) },
		{ "v_xform2", Transform2D(1, 2, 3, 4, 5, 6) },
		{ "v_rect", Rect2i(1, 2, 3, 4) },
		{ "v_list", list },
		{ "v_dict", dict },
	};
}

TEST_F(BinaryResourceTest, RoundTripKeepsValuesInEveryShape) {
	struct Case {
		const char *name;
		uint32_t flags;
		const char *magic;
	};
	const Case cases[] = {
		{ "plain", 0, "RSRC" },
		{ "compressed", ResourceSaver::FLAG_COMPRESS, "RSCC" },
		{ "big-endian", ResourceSaver::FLAG_SAVE_BIG_ENDIAN, "RSRC" },
		{ "compressed big-endian", ResourceSaver::FLAG_COMPRESS | ResourceSaver::FLAG_SAVE_BIG_ENDIAN, "RSCC" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		{
			Ref<Bag> main = make_bag();
			for (const auto &[name, value] : round_trip_values()) {
				main->set(name, value);
			}
			main->set("v_nan", NAN);
			Ref<Bag> first = make_bag();
			first->set("v_power", 3);
			Ref<Bag> second = make_bag();
			second->set("v_label", "second");
			main->set("v_first", first);
			main->set("v_second", second);
			main->set("v_first_again", first);
			ASSERT_EQ(save(main, "res://a/b.res", c.flags), OK);
		}
		EXPECT_EQ(file_bytes("res://a/b.res").substr(0, 4), c.magic);

		Error err = FAILED;
		Ref<Resource> loaded = load("res://a/b.res", err);
		ASSERT_EQ(err, OK);
		ASSERT_TRUE(loaded.is_valid());
		EXPECT_EQ(loaded->get_class(), "Bag");
		EXPECT_EQ(str(loaded->get_path()), "res://a/b.res");
		for (const auto &[name, value] : round_trip_values()) {
			SCOPED_TRACE(name);
			const Variant got = loaded->get(name);
			EXPECT_EQ(got.get_type(), value.get_type());
			EXPECT_TRUE(got == value) << str(got.stringify());
		}
		EXPECT_TRUE(std::isnan(double(loaded->get("v_nan"))));

		const Ref<Resource> first = loaded->get("v_first");
		const Ref<Resource> second = loaded->get("v_second");
		ASSERT_TRUE(first.is_valid());
		ASSERT_TRUE(second.is_valid());
		EXPECT_EQ(first->get("v_power"), Variant(3));
		EXPECT_EQ(second->get("v_label"), Variant("second"));
		EXPECT_EQ(Ref<Resource>(loaded->get("v_first_again")), first) << "one sub-resource referenced twice stays one object";
		EXPECT_TRUE(str(first->get_path()).starts_with("res://a/b.res::Bag_"));
		capture.expect_none();
	}
}

// Saves a resource whose only property is p_value and returns the bytes of that value: its tag
// and payload sit between the property's name index and the trailing magic. The script property
// is always written, so the value comes first and is followed by the script's empty value.
class BinaryEncodingTest : public BinaryResourceTest {
protected:
	std::string encoded(const Variant &p_value, uint32_t p_flags = 0) {
		Ref<Bag> bag = make_bag();
		bag->set("v_", p_value);
		EXPECT_EQ(save(bag, "res://enc.res", p_flags), OK);
		const std::string bytes = file_bytes("res://enc.res");
		// The record: class "Bag", two properties ("v_" and the always stored "script"), then
		// the name index of "v_" and its value; the script's index, Nil and the magic end the file.
		const std::string record_head = ((p_flags & ResourceSaver::FLAG_SAVE_BIG_ENDIAN) ? big_endian_bytes() : FileBytes{}).str("Bag").u32(2).bytes;
		const size_t at = bytes.rfind(record_head);
		EXPECT_NE(at, std::string::npos);
		const size_t value_at = at + record_head.size() + 4;
		return bytes.substr(value_at, bytes.size() - value_at - 12);
	}
};

TEST_F(BinaryEncodingTest, ValuesChooseTheirForm) {
	struct Case {
		const char *name;
		Variant value;
		std::string bytes;
	};
	auto le = [] { return FileBytes{}; };
	const Case cases[] = {
		{ "largest int32", int64_t(2147483647), le().u32(3).u32(0x7fffffff).bytes },
		{ "int32 plus one", int64_t(2147483648), le().u32(40).u64(0x80000000).bytes },
		{ "smallest int32", int64_t(-2147483648LL), le().u32(3).u32(0x80000000).bytes },
		{ "float 0.5", 0.5, le().u32(4).u32(0x3f000000).bytes },
		{ "double 0.1", 0.1, le().u32(41).u64(0x3fb999999999999a).bytes },
		{ "1e300", 1e300, le().u32(41).u64(0x7e37e43c8800759c).bytes },
		{ "empty string", "", le().u32(5).u32(1).raw(std::string(1, '\0')).bytes },
		{ "5 bytes padded to 8", bytes_of({ 1, 2, 3, 4, 5 }), le().u32(31).u32(5).raw(std::string("\x01\x02\x03\x04\x05\0\0\0", 8)).bytes },
		{ "8 bytes unpadded", bytes_of({ 1, 2, 3, 4, 5, 6, 7, 8 }), le().u32(31).u32(8).raw("\x01\x02\x03\x04\x05\x06\x07\x08").bytes },
		// The names went into the string table while the file was searched, before "v_".
		{ "absolute node path", NodePath("/root/a:x"), le().u32(22).u16(2).u16(0x8001).u32(0).u32(1).u32(2).bytes },
		{ "string name", StringName("n"), le().u32(44).u32(2).raw(std::string("n\0", 2)).bytes },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(encoded(c.value), c.bytes);
	}
	const std::string nan = encoded(NAN);
	EXPECT_EQ(nan.substr(0, 4), le().u32(41).bytes) << "NaN takes the 8-byte form";
	EXPECT_EQ(nan.size(), 12u);
	capture.expect_none();
}

TEST_F(BinaryEncodingTest, BigEndianFilesSwapEverythingAfterTheFirstTwoWords) {
	PackedInt32Array ints;
	ints.push_back(0x01020304);
	EXPECT_EQ(encoded(ints, ResourceSaver::FLAG_SAVE_BIG_ENDIAN), big_endian_bytes().u32(32).u32(1).u32(0x01020304).bytes);
	EXPECT_EQ(file_bytes("res://enc.res").substr(0, 24), FileBytes{}.raw("RSRC").u32(1).u32(0).bytes + big_endian_bytes().u32(4).u32(6).u32(6).bytes);
}

TEST_F(BinaryResourceTest, InternalEntryIsCachedUnderTheFileWithItsId) {
	{
		Ref<Bag> main = make_bag();
		Ref<Bag> mesh = make_bag();
		mesh->set_scene_unique_id("Mesh_abc12");
		main->set("v_mesh", mesh);
		ASSERT_EQ(save(main, "res://a/b.res"), OK);
	}
	EXPECT_NE(file_bytes("res://a/b.res").find("local://Mesh_abc12"), std::string::npos);

	Error err = FAILED;
	const Ref<Resource> loaded = load("res://a/b.res", err);
	ASSERT_EQ(err, OK);
	const Ref<Resource> mesh = loaded->get("v_mesh");
	ASSERT_TRUE(mesh.is_valid());
	EXPECT_EQ(str(mesh->get_path()), "res://a/b.res::Mesh_abc12");
	EXPECT_EQ(str(mesh->get_scene_unique_id()), "Mesh_abc12");
	EXPECT_EQ(ResourceCache::get_ref("res://a/b.res::Mesh_abc12"), mesh);
}

TEST_F(BinaryResourceTest, RepeatedIdsInOneFileAreRedrawn) {
	Ref<Bag> main = make_bag();
	Ref<Bag> first = make_bag();
	Ref<Bag> second = make_bag();
	first->set_scene_unique_id("x");
	second->set_scene_unique_id("x");
	main->set("v_first", first);
	main->set("v_second", second);
	ASSERT_EQ(save(main, "res://ids.res"), OK);
	EXPECT_EQ(str(first->get_scene_unique_id()), "x");
	EXPECT_TRUE(str(second->get_scene_unique_id()).starts_with("Bag_"));
	EXPECT_EQ(second->get_scene_unique_id().length(), 4 + 5);
}

TEST_F(BinaryResourceTest, IgnoreModeGivesPathsOnlyAsPathCaches) {
	{
		Ref<Bag> main = make_bag();
		Ref<Bag> sub = make_bag();
		sub->set_scene_unique_id("Sub_1");
		main->set("v_sub", sub);
		ASSERT_EQ(save(main, "res://i.res"), OK);
	}
	Error err = FAILED;
	const Ref<Resource> loaded = load("res://i.res", err, ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_EQ(err, OK);
	EXPECT_TRUE(loaded->get_path().is_empty());
	const Ref<Resource> sub = loaded->get("v_sub");
	EXPECT_EQ(str(sub->get_path()), "res://i.res::Sub_1");
	EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0);
}

// A sub-resource already alive under its path: reuse takes it as it is, replace refills it.
TEST_F(BinaryResourceTest, CachedSubResourcesAreReusedOrRefilled) {
	{
		Ref<Bag> main = make_bag();
		Ref<Bag> sub = make_bag();
		sub->set_scene_unique_id("Sub_1");
		sub->set("v_n", 1);
		main->set("v_sub", sub);
		ASSERT_EQ(save(main, "res://r.res"), OK);
	}
	struct Case {
		const char *name;
		ResourceFormatLoader::CacheMode mode;
		Variant n_after;
	};
	const Case cases[] = {
		{ "reuse", ResourceFormatLoader::CACHE_MODE_REUSE, 5 },
		{ "replace", ResourceFormatLoader::CACHE_MODE_REPLACE, 1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<Bag> live = make_bag();
		live->set("v_n", 5);
		live->set_path("res://r.res::Sub_1");
		Error err = FAILED;
		const Ref<Resource> loaded = load("res://r.res", err, c.mode);
		ASSERT_EQ(err, OK);
		EXPECT_EQ(Ref<Resource>(loaded->get("v_sub")), live);
		EXPECT_EQ(live->get("v_n"), c.n_after);
	}
}

TEST_F(BinaryResourceTest, ExternalPathsRelativeToTheFile) {
	Ref<Bag> near = make_bag();
	near->set_path("res://a/c/d.png");
	Ref<Bag> above = make_bag();
	above->set_path("res://c.png");
	{
		Ref<Bag> main = make_bag();
		main->set("v_near", near);
		main->set("v_above", above);
		ASSERT_EQ(save(main, "res://a/b.res", ResourceSaver::FLAG_RELATIVE_PATHS), OK);
	}
	const std::string bytes = file_bytes("res://a/b.res");
	EXPECT_NE(bytes.find(FileBytes{}.str("c/d.png").bytes), std::string::npos);
	EXPECT_NE(bytes.find(FileBytes{}.str("../c.png").bytes), std::string::npos);
	EXPECT_EQ(bytes.find("res://c.png"), std::string::npos);

	Error err = FAILED;
	const Ref<Resource> loaded = load("res://a/b.res", err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(Ref<Resource>(loaded->get("v_near")), near);
	EXPECT_EQ(Ref<Resource>(loaded->get("v_above")), above) << "../c.png from res://a/ is res://c.png";
}

TEST_F(BinaryResourceTest, MissingDependencyFailsOrIsLeftEmpty) {
	{
		Ref<Bag> dep = make_bag();
		dep->set_path("res://gone.png");
		Ref<Bag> main = make_bag();
		main->set("v_dep", dep);
		main->set("v_n", 1);
		ASSERT_EQ(save(main, "res://m.res"), OK);
	}
	Error err = OK;
	EXPECT_TRUE(load("res://m.res", err).is_null());
	EXPECT_EQ(err, ERR_FILE_MISSING_DEPENDENCIES);
	std::vector<ReportCapture::Report> reports = capture.take();
	ASSERT_FALSE(reports.empty());
	EXPECT_EQ(reports.back().message, "Can't load dependency: 'res://gone.png'.");

	// Without aborting, the load goes on and the dependency hook hears of the gap (at once, on the
	// main thread).
	Thread::make_main_thread();
	static std::vector<std::string> notified;
	notified.clear();
	ResourceLoader::set_dependency_error_notify_func([](const String &p_loading, const String &p_which, const String &p_type) {
		notified.push_back(str(p_loading) + " " + str(p_which) + " " + str(p_type));
	});
	ResourceLoader::abort_on_missing_resource = false;
	const Ref<Resource> loaded = load("res://m.res", err);
	ResourceLoader::set_dependency_error_notify_func(nullptr);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(loaded->get("v_dep"), Variant());
	EXPECT_EQ(loaded->get("v_n"), Variant(1));
	EXPECT_EQ(notified, (std::vector<std::string>{ "res://m.res res://gone.png Bag" }));
	capture.take();
}

TEST_F(BinaryResourceTest, DefaultValuesAreNotWritten) {
	for (int power : { 0, 7 }) {
		SCOPED_TRACE(power);
		{
			Ref<Gem> gem;
			gem.instantiate();
			gem->set_power(power);
			ASSERT_EQ(save(gem, "res://g.res"), OK);
		}
		// The record of class Gem: its property count, then the properties; "script" is always one.
		const std::string head = FileBytes{}.str("Gem").bytes;
		const std::string bytes = file_bytes("res://g.res");
		const size_t at = bytes.rfind(head);
		ASSERT_NE(at, std::string::npos);
		EXPECT_EQ(bytes.substr(at + head.size(), 4), FileBytes{}.u32(power == 0 ? 1 : 2).bytes);
		Error err = FAILED;
		const Ref<Gem> loaded = load("res://g.res", err);
		ASSERT_EQ(err, OK);
		EXPECT_EQ(loaded->get_power(), power);
	}
}

TEST_F(BinaryResourceTest, SelfReferenceIsWrittenEmpty) {
	Ref<Bag> main = make_bag();
	main->set_path("res://self.res");
	Ref<Bag> sub = make_bag();
	sub->set("v_back", main);
	main->set("v_sub", sub);
	ASSERT_EQ(save(main, "res://self.res"), OK);
	capture.expect({ { "_find_resources", "core/io/resource_format_binary_saver.cpp", "Circular reference to resource being saved found: 'res://self.res' will be null next time it's loaded.", "" } });
	sub->set("v_back", Variant()); // Breaks the cycle so both can go.
	main->set_path("");

	Error err = FAILED;
	const Ref<Resource> loaded = load("res://self.res", err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(Ref<Resource>(loaded->get("v_sub"))->get("v_back"), Variant());
}

TEST_F(BinaryResourceTest, SkippedResourcesAreNeitherStoredNorReferenced) {
	{
		Ref<Bag> main = make_bag();
		Ref<Bag> skipped = make_bag();
		skipped->set("v_secret", "hidden");
		skipped->set_meta("_skip_save_", true);
		main->set("v_skipped", skipped);
		ASSERT_EQ(save(main, "res://skip.res"), OK);
	}
	EXPECT_EQ(file_bytes("res://skip.res").find("hidden"), std::string::npos);
	Error err = FAILED;
	const Ref<Resource> loaded = load("res://skip.res", err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(loaded->get("v_skipped"), Variant());
}

TEST_F(BinaryResourceTest, UnknownClassBecomesAPlaceholderThatSavesBackUnderItsName) {
	{
		Ref<MissingResource> terrain;
		terrain.instantiate();
		terrain->set_original_class("Terrain");
		terrain->set_recording_properties(true);
		terrain->set("height", 12);
		terrain->set_recording_properties(false);
		Ref<Gem> gem;
		gem.instantiate();
		gem->set_sub(terrain);
		ASSERT_EQ(save(gem, "res://m.res"), OK);
	}
	Error err = OK;
	EXPECT_TRUE(load("res://m.res", err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.take()[0].message, "'res://m.res': Resource of unrecognized type in file: 'Terrain'.");

	ResourceLoader::create_missing_resources_if_class_unavailable = true;
	{
		const Ref<Gem> gem = load("res://m.res", err);
		ASSERT_EQ(err, OK);
		EXPECT_TRUE(gem->get_sub().is_null()) << "a placeholder is not assigned where the real class is expected";
		const Dictionary kept = gem->get_meta("_missing_resources");
		const Ref<MissingResource> terrain = kept["sub"];
		ASSERT_TRUE(terrain.is_valid());
		EXPECT_EQ(str(terrain->get_save_class()), "Terrain");
		EXPECT_EQ(terrain->get("height"), Variant(12));
		EXPECT_FALSE(terrain->is_recording_properties());

		ASSERT_EQ(save(gem, "res://m2.res"), OK);
	}
	const std::string bytes = file_bytes("res://m2.res");
	EXPECT_NE(bytes.find(FileBytes{}.str("Terrain").bytes), std::string::npos);
	EXPECT_EQ(bytes.find("MissingResource"), std::string::npos);
	EXPECT_EQ(bytes.find("_missing_resources"), std::string::npos);

	const Ref<Gem> again = load("res://m2.res", err);
	ASSERT_EQ(err, OK);
	const Ref<MissingResource> terrain = Dictionary(again->get_meta("_missing_resources"))["sub"];
	ASSERT_TRUE(terrain.is_valid());
	EXPECT_EQ(terrain->get("height"), Variant(12));
	capture.expect_none();
}

TEST_F(BinaryResourceTest, LoadedArraysTakeThePropertysElementType) {
	Array untyped;
	untyped.push_back(1);
	untyped.push_back(2);
	{
		Ref<Shelf> shelf;
		shelf.instantiate();
		shelf->set_items(untyped);
		Ref<Bag> bag = make_bag();
		bag->set("v_list", untyped);
		shelf->set_meta("bag", bag);
		ASSERT_EQ(save(shelf, "res://t.res"), OK);
	}
	Error err = FAILED;
	const Ref<Shelf> loaded = load("res://t.res", err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(loaded->get_items().get_typed_builtin(), uint32_t(Variant::INT)) << "an int-typed property receives an int-typed copy";
	EXPECT_EQ(loaded->get_items(), untyped);
	const Ref<Resource> bag = loaded->get_meta("bag");
	EXPECT_FALSE(Array(bag->get("v_list")).is_typed()) << "an untyped property keeps the array as loaded";
}

TEST_F(BinaryResourceTest, SubResourcesTakeTheirPathsInsideTheFileOnlyUnderTheProject) {
	struct Case {
		const char *target;
		uint32_t flags;
		const char *sub_path;
	};
	const std::string outside = temp + "/out.res";
	const Case cases[] = {
		{ "res://p.res", 0, "" },
		{ "res://p.res", ResourceSaver::FLAG_REPLACE_SUBRESOURCE_PATHS, "res://p.res::Sub_1" },
		{ outside.c_str(), ResourceSaver::FLAG_REPLACE_SUBRESOURCE_PATHS, "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.target);
		SCOPED_TRACE(c.flags);
		Ref<Bag> main = make_bag();
		Ref<Bag> sub = make_bag();
		sub->set_scene_unique_id("Sub_1");
		main->set("v_sub", sub);
		ASSERT_EQ(save(main, String::utf8(c.target), c.flags), OK);
		EXPECT_EQ(str(sub->get_path()), c.sub_path);
	}
}

TEST_F(BinaryResourceTest, BundledResourcesAreStoredInsideUnderTheirOwnPath) {
	{
		Ref<Bag> own = make_bag();
		own->set_path("res://own.res");
		own->set("v_n", 5);
		Ref<Bag> main = make_bag();
		main->set("v_own", own);
		ASSERT_EQ(save(main, "res://bundle.res", ResourceSaver::FLAG_BUNDLE_RESOURCES), OK);
	}
	const std::string bytes = file_bytes("res://bundle.res");
	// No external table entry: its class and path would come right after the string table.
	EXPECT_EQ(bytes.find(FileBytes{}.str("Bag").str("res://own.res").bytes), std::string::npos);
	EXPECT_NE(bytes.find(FileBytes{}.str("res://own.res").bytes), std::string::npos);

	Error err = FAILED;
	const Ref<Resource> loaded = load("res://bundle.res", err);
	ASSERT_EQ(err, OK);
	const Ref<Resource> own = loaded->get("v_own");
	ASSERT_TRUE(own.is_valid());
	EXPECT_EQ(own->get("v_n"), Variant(5));
	EXPECT_EQ(str(own->get_path()), "res://own.res");
}

TEST_F(BinaryResourceTest, ValuesThatCannotBeSavedAreReported) {
	Ref<Bag> bag = make_bag();
	bag->set("v_rid", RID::from_uint64(0x100000005));
	bag->set("v_call", Callable());
	ASSERT_EQ(save(bag, "res://w.res"), OK);
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Can't save RIDs.", "Can't save Callables." }));
	capture.take();

	Error err = FAILED;
	const Ref<Resource> loaded = load("res://w.res", err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(loaded->get("v_rid"), Variant(5)) << "a RID reads back as the low half of its ID";
	EXPECT_EQ(loaded->get("v_call").get_type(), Variant::CALLABLE);
}

TEST_F(BinaryResourceTest, SaveIntoAMissingFolderIsReported) {
	for (uint32_t flags : { uint32_t(0), uint32_t(ResourceSaver::FLAG_COMPRESS) }) {
		SCOPED_TRACE(flags);
		EXPECT_NE(save(make_bag(), "res://nowhere/x.res", flags), OK);
		const std::vector<ReportCapture::Report> reports = capture.take();
		ASSERT_FALSE(reports.empty());
		EXPECT_EQ(reports.back().message, "Cannot create file 'res://nowhere/x.res'.");
		EXPECT_FALSE(exists(project + "/nowhere"));
	}
}

// With safe saving on, the old file is replaced in one step by a new one written beside it, so
// a save that breaks off never leaves a half-written file under the name.
TEST_F(BinaryResourceTest, SavesReplaceTheOldFileWhole) {
	FileAccess::set_backup_save(true);
	for (uint32_t flags : { uint32_t(0), uint32_t(ResourceSaver::FLAG_COMPRESS) }) {
		SCOPED_TRACE(flags);
		put_file("res://safe.res", "old content");
		struct stat before = {};
		ASSERT_EQ(stat(host("res://safe.res").c_str(), &before), 0);
		Ref<Bag> bag = make_bag();
		bag->set("v_n", 1);
		ASSERT_EQ(save(bag, "res://safe.res", flags), OK);
		struct stat after = {};
		ASSERT_EQ(stat(host("res://safe.res").c_str(), &after), 0);
		EXPECT_NE(before.st_ino, after.st_ino) << "a new file took the name";
		int entries = 0;
		for (const auto &entry : std::filesystem::directory_iterator(project)) {
			entries += entry.is_regular_file();
		}
		EXPECT_EQ(entries, 1) << "no temporary file is left";
	}
}

// A save that cannot write everything (here the file size limit stands in for a full disk) is
// reported, and with safe saving on the previous file is kept whole.
TEST_F(BinaryResourceTest, ASaveThatRunsOutOfSpaceFailsAndKeepsTheOldFile) {
	FileAccess::set_backup_save(true);
	for (uint32_t flags : { uint32_t(0), uint32_t(ResourceSaver::FLAG_COMPRESS) }) {
		SCOPED_TRACE(flags);
		put_file("res://safe.res", "old content");
		Error err = OK;
		{
			quarn_test::FileSizeLimit limit(24);
			err = save(make_bag(), "res://safe.res", flags);
		}
		EXPECT_EQ(err, ERR_CANT_CREATE);
		EXPECT_EQ(read_file(host("res://safe.res")), "old content");
		EXPECT_EQ(capture.count_containing("Failed to write \"" + host("res://safe.res") + "\"; the previous file is kept."), 1);
		capture.take();
		int entries = 0;
		for (const auto &entry : std::filesystem::directory_iterator(project)) {
			entries += entry.is_regular_file();
		}
		EXPECT_EQ(entries, 1) << "no temporary file is left";
	}
}

} // namespace
