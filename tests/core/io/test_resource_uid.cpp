// Tests for the UID table: the "uid://" text form, new UIDs, the registry operations, the cache
// file (including corrupt ones) and "uid://" paths opened as files.
#include "core/io/resource_uid.h"

#include "core/io/file_access.h"

#include "tests/core/config/project_settings_test_access.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <cstdint>
#include <string>

namespace {

using quarn_test::str;

// Cache file bytes built by hand, little-endian as the file is.
struct CacheBytes {
	std::string bytes;

	CacheBytes &u32(uint32_t p_value) {
		for (int i = 0; i < 4; i++) {
			bytes.push_back(char((p_value >> (8 * i)) & 0xff));
		}
		return *this;
	}
	CacheBytes &u64(uint64_t p_value) {
		for (int i = 0; i < 8; i++) {
			bytes.push_back(char((p_value >> (8 * i)) & 0xff));
		}
		return *this;
	}
	CacheBytes &record(int64_t p_id, const std::string &p_path) {
		u64(uint64_t(p_id)).u32(uint32_t(p_path.size()));
		bytes += p_path;
		return *this;
	}
};

class ResourceUIDTest : public quarn_test::UnixFileSystemTest {
protected:
	ResourceUID *uids = nullptr;
	std::string cache_path;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		ProjectSettingsTestAccess::set_project_data_dir_name(settings, ".quarn");
		cache_path = project + "/.quarn/uid_cache.bin";
		uids = memnew(ResourceUID);
	}
	void TearDown() override {
		memdelete(uids);
		UnixFileSystemTest::TearDown();
	}

	std::string path_of(ResourceUID::ID p_id) { return str(uids->get_id_path(p_id)); }
};

TEST_F(ResourceUIDTest, TextFormOfIds) {
	struct Case {
		int64_t id;
		const char *text;
	};
	const Case cases[] = {
		{ 0, "uid://a" },
		{ 25, "uid://0" },
		{ 33, "uid://8" },
		{ 34, "uid://ba" },
		{ -1, "uid://<invalid>" },
		{ INT64_MIN, "uid://<invalid>" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.id);
		EXPECT_EQ(str(uids->id_to_text(c.id)), c.text);
	}
	EXPECT_EQ(uids->id_to_text(INT64_MAX).length(), 6 + 13) << "the largest UID takes 13 digits";
}

TEST_F(ResourceUIDTest, IdsOfTexts) {
	struct Case {
		const char32_t *text;
		int64_t id;
	};
	const Case cases[] = {
		{ U"uid://ba", 34 },
		{ U"uid://9", 34 },
		{ U"uid://z", 25 },
		{ U"uid://a", 0 },
		{ U"uid://", 0 },
		{ U"uid://A", ResourceUID::INVALID_ID },
		{ U"uid://a b", ResourceUID::INVALID_ID },
		{ U"uid://\u00e9", ResourceUID::INVALID_ID },
		{ U"ba", ResourceUID::INVALID_ID },
		{ U"res://ba", ResourceUID::INVALID_ID },
		{ U"UID://ba", ResourceUID::INVALID_ID },
		{ U"uid://<invalid>", ResourceUID::INVALID_ID },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(str(String(c.text)));
		EXPECT_EQ(uids->text_to_id(String(c.text)), c.id);
	}
	// An overlong text wraps but never gives a negative UID.
	EXPECT_GE(uids->text_to_id("uid://88888888888888888888"), 0);
}

TEST_F(ResourceUIDTest, RandomIdsAreValidAndRoundTrip) {
	const int64_t edges[] = { 0, 1, 33, 34, INT64_MAX };
	for (int64_t id : edges) {
		EXPECT_EQ(uids->text_to_id(uids->id_to_text(id)), id);
	}
	for (int i = 0; i < 1000; i++) {
		const ResourceUID::ID id = uids->create_id();
		ASSERT_GE(id, 0);
		ASSERT_EQ(uids->text_to_id(uids->id_to_text(id)), id);
		ASSERT_FALSE(uids->has_id(id)) << "a new UID is not registered";
	}
}

TEST_F(ResourceUIDTest, IdsForPathsFollowContentNotCase) {
	// Both spellings exist, as they would for one file on a file system that ignores case.
	write_file(project + "/A.png", "pixels");
	write_file(project + "/a.png", "pixels");
	const ResourceUID::ID upper = uids->create_id_for_path("res://A.png");
	EXPECT_GE(upper, 0);
	EXPECT_EQ(uids->create_id_for_path("res://a.png"), upper);
	EXPECT_NE(uids->create_id_for_path("res://b.png"), upper);
	write_file(project + "/A.png", "other pixels");
	EXPECT_NE(uids->create_id_for_path("res://A.png"), upper);

	// A taken UID moves on to the next one.
	uids->add_id(upper, "res://taken.png");
	write_file(project + "/A.png", "pixels");
	const ResourceUID::ID next = uids->create_id_for_path("res://A.png");
	EXPECT_NE(next, upper);
	EXPECT_GE(next, 0);
}

TEST_F(ResourceUIDTest, RegistryOperationsAndTheirMisuse) {
	// Nothing loaded or added yet: an unknown UID is not worth a report.
	EXPECT_EQ(path_of(5), "");
	capture.expect_none();

	uids->add_id(5, "res://a.png");
	EXPECT_TRUE(uids->has_id(5));
	EXPECT_EQ(path_of(5), "res://a.png");
	EXPECT_TRUE(uids->has_unsaved_changes());

	uids->add_id(5, "res://b.png");
	capture.expect_one("add_id", "core/io/resource_uid.cpp", "Condition \"unique_ids.has(p_id)\" is true.", "");
	EXPECT_EQ(path_of(5), "res://a.png");

	EXPECT_EQ(path_of(6), "");
	EXPECT_EQ(path_of(ResourceUID::INVALID_ID), "");
	EXPECT_EQ(capture.texts(), (std::vector<std::string>{ "Unrecognized UID: \"uid://g\".", "Invalid UID." }));
	capture.take();

	uids->set_id(6, "res://c.png");
	uids->remove_id(6);
	EXPECT_EQ(capture.count_containing("!unique_ids.has(p_id)"), 2);
	capture.take();

	uids->set_id(5, String::utf8("res://\u00e9.png"));
	EXPECT_EQ(path_of(5), "res://\u00e9.png");
	uids->remove_id(5);
	EXPECT_FALSE(uids->has_id(5));
	capture.expect_none();
}

TEST_F(ResourceUIDTest, PathIndexIsKeptOnlyWhenAsked) {
	uids->add_id(1, "res://plain.png");
	EXPECT_EQ(uids->get_path_id("res://plain.png"), ResourceUID::INVALID_ID);

	uids->clear();
	uids->set_use_path_index(true);
	uids->add_id(2, "res://a.png");
	EXPECT_EQ(uids->get_path_id("res://a.png"), 2);
	EXPECT_EQ(uids->get_path_id("res://A.png"), ResourceUID::INVALID_ID) << "exact bytes only";
	uids->set_id(2, "res://b.png");
	EXPECT_EQ(uids->get_path_id("res://b.png"), 2);
	EXPECT_EQ(uids->get_path_id("res://a.png"), 2) << "the old path keeps its index entry";
	uids->remove_id(2);
	EXPECT_EQ(uids->get_path_id("res://b.png"), ResourceUID::INVALID_ID);
}

TEST_F(ResourceUIDTest, CacheRoundTripAndAppendedRecords) {
	EXPECT_EQ(str(ResourceUID::get_cache_file()), "res://.quarn/uid_cache.bin");
	uids->add_id(1, "res://one.png");
	uids->add_id(2, "res://two.png");
	ASSERT_EQ(uids->save_to_cache(), OK) << "the missing folder is made";
	EXPECT_EQ(read_file(cache_path), CacheBytes().u32(2).record(1, "res://one.png").record(2, "res://two.png").bytes);
	EXPECT_FALSE(uids->has_unsaved_changes());

	// An unchanged path marks nothing; a new one is appended as a second record of the UID.
	uids->set_id(1, "res://one.png");
	EXPECT_FALSE(uids->has_unsaved_changes());
	uids->set_id(1, "res://moved.png");
	uids->add_id(3, "res://three.png");
	ASSERT_EQ(uids->update_cache(), OK);
	EXPECT_EQ(read_file(cache_path), CacheBytes().u32(4).record(1, "res://one.png").record(2, "res://two.png").record(1, "res://moved.png").record(3, "res://three.png").bytes);
	EXPECT_EQ(uids->get_file_entry_count(), 4u);

	// Loading lets the last record of a UID win; reading one UID from the file takes the first.
	uids->clear();
	uids->add_id(9, "res://kept.png");
	ASSERT_EQ(uids->load_from_cache(false), OK);
	EXPECT_EQ(path_of(1), "res://moved.png");
	EXPECT_EQ(path_of(9), "res://kept.png") << "a merge keeps entries the file does not hold";
	EXPECT_EQ(uids->get_file_entry_count(), 4u);
	ASSERT_EQ(uids->load_from_cache(true), OK);
	EXPECT_FALSE(uids->has_id(9));

	Ref<FileAccess> f = FileAccess::open("res://.quarn/uid_cache.bin", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(str(ResourceUID::get_path_from_cache(f, uids->id_to_text(1))), "res://one.png");
	f->seek(0);
	EXPECT_EQ(str(ResourceUID::get_path_from_cache(f, uids->id_to_text(7))), "");
	capture.expect_none();
}

TEST_F(ResourceUIDTest, MissingCacheChangesNothing) {
	uids->add_id(1, "res://one.png");
	EXPECT_EQ(uids->load_from_cache(true), ERR_CANT_OPEN);
	EXPECT_TRUE(uids->has_id(1));
}

TEST_F(ResourceUIDTest, ZeroRecordCacheLoadsEmpty) {
	write_file(cache_path, CacheBytes().u32(0).bytes);
	uids->add_id(1, "res://one.png");
	ASSERT_EQ(uids->load_from_cache(true), OK);
	EXPECT_FALSE(uids->has_id(1));
	// The table now counts as filled, so an unknown UID is reported.
	EXPECT_EQ(path_of(1), "");
	EXPECT_EQ(capture.count_containing("Unrecognized UID"), 1);
	capture.take();
}

TEST_F(ResourceUIDTest, CorruptCacheKeepsEarlierRecords) {
	const std::string good = CacheBytes().record(1, "res://one.png").bytes;
	struct Case {
		const char *name;
		std::string bytes;
	};
	const Case cases[] = {
		{ "path cut short", CacheBytes().u32(2).bytes + good + CacheBytes().record(2, "res://two.png").bytes.substr(0, 16) },
		{ "record header cut short", CacheBytes().u32(2).bytes + good + CacheBytes().u64(2).bytes },
		{ "count beyond the records", CacheBytes().u32(0xffffffffu).bytes + good },
		{ "negative path length", CacheBytes().u32(2).bytes + good + CacheBytes().u64(2).u32(0xfffffff0u).bytes + "res://x" },
		{ "length of -1", CacheBytes().u32(2).bytes + good + CacheBytes().u64(2).u32(0xffffffffu).bytes },
		{ "length beyond the file", CacheBytes().u32(2).bytes + good + CacheBytes().u64(2).u32(0x7fffffffu).bytes + "res://x" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		uids->clear();
		uids->add_id(7, "res://seven.png");
		ASSERT_EQ(uids->save_to_cache(), OK);
		write_file(cache_path, c.bytes);
		EXPECT_EQ(uids->load_from_cache(false), ERR_FILE_CORRUPT);
		EXPECT_EQ(capture.reports.size(), 1u);
		capture.take();
		EXPECT_EQ(path_of(1), "res://one.png") << "records before the corrupt one stay";
		EXPECT_TRUE(uids->has_id(7));
		EXPECT_FALSE(uids->has_id(2));
		EXPECT_EQ(uids->get_file_entry_count(), 1u) << "the counters are not touched";

		Ref<FileAccess> f = FileAccess::open("res://.quarn/uid_cache.bin", FileAccess::READ);
		ASSERT_TRUE(f.is_valid());
		EXPECT_EQ(str(ResourceUID::get_path_from_cache(f, uids->id_to_text(2))), "");
		EXPECT_EQ(capture.reports.size(), 1u);
		capture.take();
	}
}

TEST_F(ResourceUIDTest, UpdateWithoutCacheFileRetriesLater) {
	uids->add_id(1, "res://one.png");
	ASSERT_EQ(uids->save_to_cache(), OK);
	std::filesystem::remove(cache_path);
	uids->add_id(2, "res://two.png");
	EXPECT_EQ(uids->update_cache(), ERR_CANT_OPEN);
	EXPECT_TRUE(uids->has_unsaved_changes());
	capture.take();
}

TEST_F(ResourceUIDTest, UidPathsOpenTheRegisteredFile) {
	write_file(project + "/data/a.txt", "hello");
	uids->add_id(34, "res://data/a.txt");
	Error err = FAILED;
	Ref<FileAccess> f = FileAccess::open("uid://ba", FileAccess::READ, &err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(str(f->get_as_utf8_string()), "hello");

	EXPECT_TRUE(FileAccess::open("uid://bb", FileAccess::READ, &err).is_null()) << "an unregistered UID names no file";
	EXPECT_NE(err, OK);
	EXPECT_FALSE(capture.contains("Unrecognized UID")) << "fix_path asks before looking up";
	capture.take();
}

TEST_F(ResourceUIDTest, SecondObjectIsRefused) {
	ResourceUID *second = memnew(ResourceUID);
	capture.expect_one("ResourceUID", "core/io/resource_uid.cpp", "Condition \"singleton != nullptr\" is true.", "");
	EXPECT_EQ(ResourceUID::get_singleton(), uids);
	memdelete(second);
	EXPECT_EQ(ResourceUID::get_singleton(), uids) << "deleting the refused one leaves the first in place";
}

} // namespace
