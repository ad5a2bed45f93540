// Tests for the image loader registry (extension matching, the fall-through on unrecognised data,
// registration bookkeeping, the script-facing loader without a script) and the raw ".image" loader.
#include "core/io/image_loader.h"

#include "core/io/resource_loader.h"

#include "tests/core/io/image_test_support.h"
#include "tests/core/object/object_layers_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <gtest/gtest.h>

namespace {

// Lists its extensions, reads two bytes so that the next loader sees where it stopped, records
// the position it was handed and answers a fixed result (a 1 x 1 image on OK).
class FakeImageLoader : public ImageFormatLoader {
	QNCLASS(FakeImageLoader, ImageFormatLoader);

public:
	std::vector<String> extensions;
	Error result = OK;
	int calls = 0;
	uint64_t position_seen = 0;

	Error load_image(Ref<Image> p_image, Ref<FileAccess> p_file, BitField<ImageFormatLoader::LoaderFlags>, float) override {
		calls++;
		position_seen = p_file->get_position();
		p_file->get_16();
		if (result == OK) {
			p_image->initialize_data(1, 1, false, Image::FORMAT_L8);
		}
		return result;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override {
		for (const String &extension : extensions) {
			p_extensions->push_back(extension);
		}
	}
};

Ref<FakeImageLoader> fake_loader(std::vector<String> p_extensions, Error p_result = OK) {
	Ref<FakeImageLoader> loader;
	loader.instantiate();
	loader->extensions = p_extensions;
	loader->result = p_result;
	return loader;
}

class ImageLoaderTest : public quarn_test::UnixFileSystemTest {
protected:
	std::vector<Ref<ImageFormatLoader>> added;

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		ASSERT_TRUE(ImageLoader::get_image_format_loaders().is_empty()) << "another test left loaders registered";
	}
	void TearDown() override {
		ImageLoader::cleanup();
		added.clear();
		UnixFileSystemTest::TearDown();
	}
	void add(const Ref<ImageFormatLoader> &p_loader) {
		added.push_back(p_loader);
		ImageLoader::add_image_format_loader(p_loader);
	}
	Error load(const String &p_path) {
		Ref<Image> image;
		image.instantiate();
		return ImageLoader::load_image(p_path, image);
	}
};

TEST_F(ImageLoaderTest, ExtensionsMatchIgnoringCaseAndOnlyInTheFileName) {
	write_file(project + "/shot.PNG", "1234");
	write_file(project + "/noextension", "1234");
	write_file(project + "/folder.png/file", "1234");
	const Ref<FakeImageLoader> png = fake_loader({ "png" });
	add(png);

	struct Case {
		const char *path;
		Error expected;
		int calls;
	};
	const Case cases[] = {
		{ "res://shot.PNG", OK, 1 },
		{ "res://noextension", ERR_FILE_UNRECOGNIZED, 0 },
		{ "res://folder.png/file", ERR_FILE_UNRECOGNIZED, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		png->calls = 0;
		EXPECT_EQ(load(c.path), c.expected);
		EXPECT_EQ(png->calls, c.calls);
		// Not recognising an extension is no error of its own.
		capture.expect_none();
	}
}

TEST_F(ImageLoaderTest, UnrecognisedDataFallsThroughOnceWithTheFileWhereItStood) {
	write_file(project + "/two.png", "12345678");
	const Ref<FakeImageLoader> first = fake_loader({ "png" }, ERR_FILE_UNRECOGNIZED);
	const Ref<FakeImageLoader> other = fake_loader({ "jpg" });
	const Ref<FakeImageLoader> second = fake_loader({ "PNG" });
	add(first);
	add(other);
	add(second);

	EXPECT_EQ(load("res://two.png"), OK);
	capture.expect_one("load_image", "core/io/image_loader.cpp", "Error loading image: 'res://two.png'.", "");
	EXPECT_EQ(first->calls, 1);
	EXPECT_EQ(other->calls, 0);
	EXPECT_EQ(second->calls, 1);
	EXPECT_EQ(second->position_seen, 2u) << "the file is handed on unrewound";
}

TEST_F(ImageLoaderTest, AnyOtherFailureStopsTheSearch) {
	write_file(project + "/bad.png", "12345678");
	const Ref<FakeImageLoader> first = fake_loader({ "png" }, ERR_FILE_CORRUPT);
	const Ref<FakeImageLoader> second = fake_loader({ "png" });
	add(first);
	add(second);

	EXPECT_EQ(load("res://bad.png"), ERR_FILE_CORRUPT);
	capture.expect_one("load_image", "core/io/image_loader.cpp", "Error loading image: 'res://bad.png'.", "");
	EXPECT_EQ(second->calls, 0);

	// Every recogniser failing with "not mine" gives the same code, one report each.
	first->result = ERR_FILE_UNRECOGNIZED;
	second->result = ERR_FILE_UNRECOGNIZED;
	EXPECT_EQ(load("res://bad.png"), ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(capture.take().size(), 2u);
}

TEST_F(ImageLoaderTest, RefusalsBeforeAnyLoaderRuns) {
	add(fake_loader({ "png" }));
	EXPECT_EQ(load("res://missing.png"), ERR_FILE_NOT_FOUND);
	capture.expect_one("load_image", "core/io/image_loader.cpp", "Condition \"file.is_null()\" is true. Returning: err", "Error opening file 'res://missing.png'.");

	EXPECT_EQ(ImageLoader::load_image("res://missing.png", Ref<Image>()), ERR_INVALID_PARAMETER);
	capture.expect_one("load_image", "core/io/image_loader.cpp", "Condition \"p_image.is_null()\" is true. Returning: ERR_INVALID_PARAMETER", "Can't load an image: invalid Image object.");
}

TEST_F(ImageLoaderTest, AGivenFileIsReadWhereItStands) {
	write_file(project + "/data.bin", "abcdefgh");
	const Ref<FakeImageLoader> png = fake_loader({ "png" });
	add(png);
	Ref<FileAccess> file = FileAccess::open("res://data.bin", FileAccess::READ);
	ASSERT_TRUE(file.is_valid());
	file->seek(3);
	Ref<Image> image;
	image.instantiate();
	// The name only picks the loader; nothing is opened under it.
	EXPECT_EQ(ImageLoader::load_image("res://not_there.png", image, file), OK);
	EXPECT_EQ(png->position_seen, 3u);
	EXPECT_EQ(file->get_position(), 5u);
	capture.expect_none();
}

TEST_F(ImageLoaderTest, RegistrationBookkeeping) {
	EXPECT_TRUE(ImageLoader::recognize("png").is_null());
	const Ref<FakeImageLoader> png = fake_loader({ "png", "apng" });
	const Ref<FakeImageLoader> other = fake_loader({ "PNG" });
	add(png);
	add(png);
	add(other);
	EXPECT_EQ(ImageLoader::get_image_format_loaders().size(), 3);
	EXPECT_EQ(ImageLoader::recognize("Png"), Ref<ImageFormatLoader>(png));

	List<String> extensions;
	ImageLoader::get_recognized_extensions(&extensions);
	EXPECT_EQ(extensions.size(), 5);

	ImageLoader::remove_image_format_loader(png);
	EXPECT_EQ(ImageLoader::get_image_format_loaders().size(), 2);
	EXPECT_EQ(ImageLoader::recognize("png"), Ref<ImageFormatLoader>(png));
	ImageLoader::remove_image_format_loader(png);
	EXPECT_EQ(ImageLoader::recognize("png"), Ref<ImageFormatLoader>(other));
	// Absent: nothing happens.
	ImageLoader::remove_image_format_loader(png);
	EXPECT_EQ(ImageLoader::get_image_format_loaders().size(), 1);
}

TEST_F(ImageLoaderTest, ScriptLoaderWithoutAScriptReadsNothing) {
	Ref<ImageFormatLoaderExtension> loader;
	loader.instantiate();
	List<String> extensions;
	loader->get_recognized_extensions(&extensions);
	EXPECT_TRUE(extensions.is_empty());
	EXPECT_FALSE(loader->recognize(""));

	Ref<Image> image;
	image.instantiate();
	EXPECT_EQ(loader->load_image(image, Ref<FileAccess>()), ERR_UNAVAILABLE);

	loader->add_format_loader();
	loader->add_format_loader();
	EXPECT_EQ(ImageLoader::get_image_format_loaders().size(), 2);
	loader->remove_format_loader();
	EXPECT_EQ(ImageLoader::get_image_format_loaders().size(), 1);
	capture.expect_none();
}

TEST_F(ImageLoaderTest, ScriptLoaderAnswersThroughItsScript) {
	write_file(project + "/a.IMG", "bytes");
	Ref<ImageFormatLoaderExtension> loader;
	loader.instantiate();
	TableScriptInstance *script = memnew(TableScriptInstance);
	loader->set_script_instance(script);
	PackedStringArray extensions;
	extensions.push_back("img");
	script->methods["_get_recognized_extensions"] = [extensions](const Variant **, int, Callable::CallError &) { return Variant(extensions); };
	Error answer = OK;
	std::vector<std::string> seen;
	script->methods["_load_image"] = [&answer, &seen](const Variant **p_args, int p_argcount, Callable::CallError &) {
		EXPECT_EQ(p_argcount, 4);
		const Ref<Image> image = *p_args[0];
		const Ref<FileAccess> file = *p_args[1];
		seen.push_back(std::to_string(int64_t(*p_args[2])) + " " + std::to_string(double(*p_args[3])));
		if (image.is_valid() && file.is_valid() && answer == OK) {
			image->initialize_data(2, 1, false, Image::FORMAT_L8);
		}
		return Variant(int(answer));
	};
	loader->add_format_loader();

	Ref<Image> image;
	image.instantiate();
	EXPECT_EQ(ImageLoader::load_image("res://a.IMG", image, Ref<FileAccess>(), ImageFormatLoader::FLAG_FORCE_LINEAR, 2.0), OK);
	EXPECT_EQ(image->get_width(), 2);
	EXPECT_EQ(seen, (std::vector<std::string>{ "1 2.000000" }));

	// The script's error is the registry's; only "not my format" would go on.
	answer = ERR_FILE_CORRUPT;
	EXPECT_EQ(load("res://a.IMG"), ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.take().size(), 1u);
	loader->remove_format_loader();
}

} // namespace

namespace {

// The raw ".image" form: magic, length-prefixed format name, then the source file's bytes.
std::string raw_image_file(const std::string &p_format_name, const std::string &p_payload) {
	const uint32_t length = uint32_t(p_format_name.size());
	std::string out = "QNIM";
	out += char(length & 0xFF);
	out += char((length >> 8) & 0xFF);
	out += char((length >> 16) & 0xFF);
	out += char((length >> 24) & 0xFF);
	return out + p_format_name + p_payload;
}

class RawImageLoaderTest : public ImageLoaderTest {
protected:
	Ref<ResourceFormatLoaderImage> raw;

	void SetUp() override {
		ImageLoaderTest::SetUp();
		raw.instantiate();
	}
	void TearDown() override {
		raw.unref();
		ImageLoaderTest::TearDown();
	}
};

TEST_F(RawImageLoaderTest, FormatNamesMatchIgnoringCaseAndOnlyTheFirstLoaderTries) {
	const Ref<FakeImageLoader> first = fake_loader({ "png" });
	const Ref<FakeImageLoader> second = fake_loader({ "png" });
	add(first);
	add(second);
	write_file(project + "/upper.image", raw_image_file("PNG", "pixels"));

	Error err = FAILED;
	const Ref<Image> image = raw->load("res://upper.image", "", &err);
	EXPECT_EQ(err, OK);
	ASSERT_TRUE(image.is_valid());
	EXPECT_EQ(image->get_size(), Vector2i(1, 1));
	EXPECT_EQ(first->position_seen, 11u) << "the loader starts right after the header";
	capture.expect_none();

	// A failing first loader decides, even with "not my format"; nothing is reported here.
	first->result = ERR_FILE_UNRECOGNIZED;
	EXPECT_TRUE(raw->load("res://upper.image", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(second->calls, 0);
	capture.expect_none();
}

TEST_F(RawImageLoaderTest, RefusedFiles) {
	add(fake_loader({ "png" }));
	write_file(project + "/short.image", "QNI");
	write_file(project + "/magic.image", raw_image_file("png", "pixels").replace(0, 4, "QNIX"));
	write_file(project + "/jpeg.image", raw_image_file("jpg", "pixels"));

	struct Case {
		const char *path;
		Error expected;
		bool reported;
	};
	const Case cases[] = {
		{ "res://missing.image", ERR_CANT_OPEN, false },
		{ "res://short.image", ERR_FILE_UNRECOGNIZED, true },
		{ "res://magic.image", ERR_FILE_UNRECOGNIZED, true },
		{ "res://jpeg.image", ERR_FILE_UNRECOGNIZED, true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		Error err = OK;
		EXPECT_TRUE(raw->load(c.path, "", &err).is_null());
		EXPECT_EQ(err, c.expected);
		const std::vector<ReportCapture::Report> reports = capture.take();
		if (c.reported) {
			ASSERT_EQ(reports.size(), 1u);
			EXPECT_EQ(reports[0].error, "Method/function failed. Returning: Ref<Resource>()");
			EXPECT_EQ(reports[0].message, "");
		} else {
			EXPECT_TRUE(reports.empty());
		}
		// No error pointer: nothing is stored.
		EXPECT_TRUE(raw->load(c.path).is_null());
		capture.take();
	}
}

TEST_F(RawImageLoaderTest, TypeQueries) {
	List<String> extensions;
	raw->get_recognized_extensions(&extensions);
	ASSERT_EQ(extensions.size(), 1);
	EXPECT_EQ(quarn_test::str(extensions.front()->get()), "image");
	EXPECT_TRUE(raw->handles_type("Image"));
	EXPECT_FALSE(raw->handles_type("image"));
	EXPECT_EQ(quarn_test::str(raw->get_resource_type("res://a.IMAGE")), "Image");
	EXPECT_TRUE(raw->get_resource_type("res://a.png").is_empty());
}

TEST_F(RawImageLoaderTest, LoadingAResourceFileAsAnImageWarns) {
	write_file(project + "/pic.image", raw_image_file("png", "pixels"));
	ResourceLoader::add_resource_format_loader(raw);
	Ref<Image> image;
	image.instantiate();
	// No image loader reads ".image" files themselves: the warning, then the registry's answer.
	EXPECT_EQ(image->load("res://pic.image"), ERR_FILE_UNRECOGNIZED);
	ResourceLoader::remove_resource_format_loader(raw);
	capture.expect_one("load", "core/io/image_io.cpp", "Loaded resource as image file, this will not work on export: 'res://pic.image'. Instead, import the image file as an Image resource and load it normally as a resource.", "", ERR_HANDLER_WARNING);
}

} // namespace
