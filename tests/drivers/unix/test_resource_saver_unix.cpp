// Tests for ResourceSaver against real files: the modification time a save records.
#include "core/io/resource_saver.h"

#include "core/io/file_access.h"

#include "tests/core/io/resource_saver_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace quarn_test {
namespace {

// Writes a one-line file for any resource saved under ".res".
class TextSaver : public ResourceFormatSaver {
	QNCLASS(TextSaver, ResourceFormatSaver);

public:
	Error save(const Ref<Resource> &, const String &p_path, uint32_t) override {
		Error err;
		Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE, &err);
		if (file.is_null()) {
			return err;
		}
		file->store_string("saved\n");
		return OK;
	}
	bool recognize(const Ref<Resource> &) const override { return true; }
	void get_recognized_extensions(const Ref<Resource> &, List<String> *p_extensions) const override { p_extensions->push_back("res"); }
};

class ResourceSaverUnixTest : public UnixFileSystemTest {
protected:
	void SetUp() override {
		UnixFileSystemTest::SetUp();
		ResourceSaverTestAccess::reset();
	}
	void TearDown() override {
		ResourceSaverTestAccess::reset();
		UnixFileSystemTest::TearDown();
	}
};

TEST_F(ResourceSaverUnixTest, TimestampOnSaveRecordsTheFilesModificationTime) {
	Ref<TextSaver> saver;
	saver.instantiate();
	ResourceSaver::add_resource_format_saver(saver);
	Ref<Resource> resource;
	resource.instantiate();

	EXPECT_EQ(ResourceSaver::save(resource, "res://plain.res"), OK);
	EXPECT_EQ(resource->get_file_modified_time(), 0u) << "off by default";

	ResourceSaver::timestamp_on_save = true;
	EXPECT_EQ(ResourceSaver::save(resource, "res://stamped.res"), OK);
	EXPECT_EQ(read_file(project + "/stamped.res"), "saved\n");
	const uint64_t stamped = FileAccess::get_modified_time("res://stamped.res");
	EXPECT_NE(stamped, 0u);
	EXPECT_EQ(resource->get_file_modified_time(), stamped);

	// A failed save leaves the recorded time alone.
	EXPECT_NE(ResourceSaver::save(resource, "res://no/such/folder/x.res"), OK);
	EXPECT_EQ(resource->get_file_modified_time(), stamped);
	capture.take();
}

} // namespace
} // namespace quarn_test
