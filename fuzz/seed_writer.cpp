// Writes starting inputs of the fuzz targets, using the engine's own writers where there is one.
//
//     build/fuzz/bin/write_fuzz_seeds fuzz/corpus
//
// Rewrites fuzz/corpus/<target>/seed_*; the fuzzers start from these and never write back to them.
#include "core/config/project_settings.h"
#include "core/io/config_file.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/io/compression.h"
#include "core/io/delta_encoding.h"
#include "core/io/image.h"
#include "core/io/marshalls.h"
#include "core/io/missing_resource.h"
#include "core/io/pck_packer.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/string/node_path.h"
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"
#include "drivers/unix/dir_access_unix.h"
#include "drivers/png/png_driver_common.h"
#include "drivers/unix/file_access_unix.h"

#include <minizip/zip.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static std::string root;

static void write_seed(const char *p_target, int p_index, const void *p_bytes, size_t p_size) {
	const std::string dir = root + "/" + p_target;
	mkdir(dir.c_str(), 0755);
	char name[32];
	snprintf(name, sizeof(name), "/seed_%02d", p_index);
	FILE *f = fopen((dir + name).c_str(), "wb");
	if (!f) {
		fprintf(stderr, "Cannot write %s%s\n", dir.c_str(), name);
		exit(1);
	}
	fwrite(p_bytes, 1, p_size, f);
	fclose(f);
}

// One debugger frame: the payload length, then the encoded value.
static void append_debugger_frame(std::string &r_out, const Variant &p_value) {
	int len = 0;
	encode_variant(p_value, nullptr, len);
	std::string frame(4 + len, '\0');
	encode_uint32((uint32_t)len, (uint8_t *)frame.data());
	encode_variant(p_value, (uint8_t *)frame.data() + 4, len);
	r_out += frame;
}

static void write_debugger_framing_seeds() {
	Array data;
	data.push_back(String("text"));
	data.push_back(3.5);
	Array message;
	message.push_back(String("output"));
	message.push_back(1);
	message.push_back(data);
	// Receives of any size, whole stream at once: two frames.
	std::string two("\xFF\xFF", 2);
	append_debugger_frame(two, message);
	append_debugger_frame(two, Array());
	// Four bytes per receive, three per pass: every frame split.
	std::string split("\x00\x02", 2);
	append_debugger_frame(split, message);
	// A value that is not an array, then a good frame.
	std::string not_array("\x10\x40", 2);
	append_debugger_frame(not_array, Variant(7));
	append_debugger_frame(not_array, message);
	// A length one byte over the limit.
	std::string too_large("\xFF\xFF\x05\x00\x80\x00", 6);
	int i = 0;
	for (const std::string *seed : { &two, &split, &not_array, &too_large }) {
		write_seed("fuzz_debugger_framing", i++, seed->data(), seed->size());
	}
}

static void write_utf8(const char *p_target, int p_index, const String &p_text) {
	const CharString bytes = p_text.utf8();
	write_seed(p_target, p_index, bytes.get_data(), (size_t)bytes.length());
}

// Texts with one-, two-, three- and four-byte characters, a byte-order mark and controls.
static const char32_t *const TEXTS[] = {
	U"",
	U"hello",
	U"h\u00e9llo w\u00f6rld",
	U"\u65e5\u672c\u8a9e",
	U"emoji \U0001F600 and \U0010FFFF",
	U"\uFEFFmarked",
	U"tab\tline\nend\r\n",
	U"\uFFFD\uFFFE\uFFFF",
};

static void write_utf8_seeds() {
	int i = 0;
	for (const char32_t *t : TEXTS) {
		write_utf8("fuzz_utf8", i++, String(t));
	}
	// Damaged forms the writer never makes: overlong, an encoded surrogate, cut short, a stray
	// continuation byte, a lead byte past U+10FFFF.
	const char *const damaged[] = { "\xc0\xaf", "\xed\xa0\x80", "\xe6\x97", "a\x80z", "\xf5\x80\x80\x80", "\xf4\x90\x80\x80" };
	for (const char *d : damaged) {
		write_seed("fuzz_utf8", i++, d, strlen(d));
	}
}

static void write_utf16_seeds() {
	constexpr bool little = std::endian::native == std::endian::little;
	int i = 0;
	for (const char32_t *t : TEXTS) {
		const Char16String units = String(t).utf16();
		const size_t bytes = (size_t)units.length() * sizeof(char16_t);
		// Settings byte: bit 0 the default byte order, bit 1 reading up to a terminator.
		for (uint8_t settings : { (uint8_t)(little ? 1 : 0), (uint8_t)(little ? 3 : 2) }) {
			std::string seed(1, (char)settings);
			seed.append((const char *)units.get_data(), bytes);
			write_seed("fuzz_utf16", i++, seed.data(), seed.size());
		}
	}
	// Unpaired surrogates, and a mark of the other byte order.
	const char16_t damaged[][3] = { { 0xd800, 0x0041, 0 }, { 0xdc00, 0xd800, 0 }, { 0xfffe, 0x4100, 0 } };
	for (const char16_t *d : damaged) {
		std::string seed(1, (char)(little ? 1 : 0));
		seed.append((const char *)d, 2 * sizeof(char16_t));
		write_seed("fuzz_utf16", i++, seed.data(), seed.size());
	}
}

static void write_number_seeds() {
	int i = 0;
	const int64_t ints[] = { 0, -1, 42, 1234567890123, INT64_MAX, INT64_MIN };
	for (int64_t v : ints) {
		write_utf8("fuzz_number", i++, itos(v));
		write_utf8("fuzz_number", i++, "0x" + String::num_int64(v, 16, true));
		write_utf8("fuzz_number", i++, "0b" + String::num_int64(v, 2));
	}
	const double reals[] = { 0.5, -2.25, 3.0e-5, 1.0e300, 123.456, 6.02214076e23 };
	for (double v : reals) {
		write_utf8("fuzz_number", i++, String::num(v));
		write_utf8("fuzz_number", i++, String::num_scientific(v));
	}
	const char *const texts[] = { "1e400", "-.5", "1e", "12abc34", "  -42xyz", "9223372036854775808", "0x1g" };
	for (const char *t : texts) {
		write_utf8("fuzz_number", i++, t);
	}
}

static void write_node_path_seeds() {
	int i = 0;
	const char *const paths[] = { "/root/Main/Player:position:x", "../Sibling", ".", "Child:prop", "/", "a/b/../c", "%Unique/x", ":a:b" };
	for (const char *p : paths) {
		write_utf8("fuzz_node_path", i++, String(NodePath(String(p))));
	}
	write_utf8("fuzz_node_path", i++, String(NodePath(String("/root/a/./b/..")).simplified()));
}

static void write_format_seeds() {
	int i = 0;
	const char *const formats[] = {
		"%d %s",
		"%5.2f|%-8s|",
		"%+05d",
		"%x %X %o",
		"%c",
		"%v",
		"%*d",
		"%.*f",
		"100%%",
		"%u%x",
		"{0} and {1}",
		"{name} is {age}",
		"[0] [1]",
	};
	for (const char *f : formats) {
		write_utf8("fuzz_format", i++, f);
	}
	// A format for format(), a 0 byte, then its placeholder pattern.
	const char keyed[] = "[name] [0]\0[_]";
	write_seed("fuzz_format", i++, keyed, sizeof(keyed) - 1);
}

static void write_unescape_seeds() {
	int i = 0;
	write_utf8("fuzz_unescape", i++, String(U"tab\tquote\"apos'back\\slash\a\b\f\n\r\v").c_escape());
	write_utf8("fuzz_unescape", i++, String("<a href=\"x\">Tom & 'Jerry'</a>").xml_escape(true));
	write_utf8("fuzz_unescape", i++, String("&#x41;&#65;&#0;&bogus;&#xFFFFFFFFF;"));
	write_utf8("fuzz_unescape", i++, String(U"a b+/\u00e9?x=1").uri_encode());
	const char *const paths[] = { "res://a/./b/../c/", "C:\\a\\..\\b/c", "//server/share/x", "user://a/../../b", "/../a", "a//b\\c" };
	for (const char *p : paths) {
		write_utf8("fuzz_unescape", i++, p);
	}
}

// A mode byte (see fuzz_variant_parser.cpp), then the text.
static void write_mode_seed(const char *p_target, int p_index, uint8_t p_mode, const String &p_text) {
	const CharString bytes = p_text.utf8();
	std::string seed(1, (char)p_mode);
	seed.append(bytes.get_data(), (size_t)bytes.length());
	write_seed(p_target, p_index, seed.data(), seed.size());
}

static void write_variant_parser_seeds() {
	Dictionary dict;
	dict["key"] = Vector3(1, 2.5f, -3);
	dict[7] = Array{ 1, 0.5, "s", StringName("n") };
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::INT, StringName(), Variant());
	typed_dict["a"] = 1;
	Array typed_array;
	typed_array.set_typed(Variant::FLOAT, StringName(), Variant());
	typed_array.push_back(1.5);
	Projection projection;
	const Variant values[] = {
		Variant(),
		true,
		-42,
		1e-05,
		String(U"text \"quoted\" \u00e9\n\\"),
		Vector2(1, -2.5f),
		Vector2i(3, 4),
		Rect2(1, 2, 3, 4),
		Rect2i(1, 2, 3, 4),
		Vector3(0.1f, 1e20f, -0.0f),
		Vector3i(1, 2, 3),
		Transform2D(),
		Vector4(1, 2, 3, 4),
		Vector4i(1, 2, 3, 4),
		Plane(Vector3(0, 1, 0), 2),
		Quaternion(),
		AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)),
		Basis(),
		Transform3D(),
		projection,
		Color(1, 0.5f, 0, 1),
		StringName("name"),
		NodePath("/root/a:b"),
		RID::from_uint64(5),
		Callable(),
		Signal(),
		dict,
		typed_dict,
		typed_array,
		Vector<uint8_t>{ 1, 2, 3 },
		Vector<int32_t>{ -1, 2 },
		Vector<int64_t>{ INT64_MIN },
		Vector<float>{ 0.5f, INFINITY },
		Vector<double>{ 0.1 },
		Vector<String>{ "a", "b\n" },
		Vector<Vector2>{ Vector2(1, 2) },
		Vector<Vector3>{ Vector3(1, 2, 3) },
		Vector<Color>{ Color(1, 0, 0, 1) },
		Vector<Vector4>{ Vector4(1, 2, 3, 4) },
	};
	int i = 0;
	for (const Variant &v : values) {
		String text;
		VariantWriter::write_to_string(v, text, nullptr, nullptr, (i & 1) == 0);
		write_mode_seed("fuzz_variant_parser", i, (uint8_t)(i % 4), text);
		i++;
	}
	// Forms the writer does not make: references, objects, legacy names, comments, escapes.
	const char *const texts[] = {
		"Resource(\"res://a.tres\", \"uid://abc\")",
		"ExtResource(\"1_x\")",
		"Object(RefCounted,\"script\":null)",
		"Array[Resource]([])",
		"Quat(0, 0, 0, 1) ; comment",
		"\"\\uD83D\\uDE00\"",
		"PackedByteArray(\"AQID\")",
	};
	for (const char *t : texts) {
		write_mode_seed("fuzz_variant_parser", i++, 3, String(t));
		write_mode_seed("fuzz_variant_parser", i++, 0, String(t));
	}
	// Headers and key-value lines in the full form.
	write_mode_seed("fuzz_variant_parser", i++, 4, String("[qn_scene load_steps=2 format=3]\n\n[node name=\"Root\" type=\"Node\"]\nposition = Vector2(1, 2)\nitems[0]=1\n"));
	write_mode_seed("fuzz_variant_parser", i++, 6, String("[ext_resource path=\"res://a.png\" id=\"1\"]\n[editor.macos]\ntexture = ExtResource(\"1\")\n"));
}

static void write_config_file_seeds() {
	Ref<ConfigFile> cfg;
	cfg.instantiate();
	cfg->set_value("", "top", true);
	cfg->set_value("display", "size", Vector2i(1280, 720));
	cfg->set_value("display", "a key", String("with space"));
	cfg->set_value("input", "list", Array{ 1, "two", Dictionary() });
	write_utf8("fuzz_config_file", 0, cfg->encode_to_text());
	write_utf8("fuzz_config_file", 1, String("; comment\r\n[remap]\r\nimporter=\"texture\"\r\npath=\"res://x\"\r\n[a\\]b]\nk=null\n"));
	write_utf8("fuzz_config_file", 2, String("[open"));
}

// XML documents: a declaration, a document type with an internal subset, nested elements with both
// quote kinds, entities, a comment, a CDATA section and indentation text; then cut-off markup.
static void write_xml_parser_seeds() {
	const char *const documents[] = {
		"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE r [<!ENTITY e \"v\">]>\n<r a=\"1\" b='&lt;&#65;&#x42;'>\n  <c/><d />t&amp;x<!-- c -- d -->\n  <![CDATA[<raw>]]></r>\n",
		"<class name=\"X\">\r\n\t<method name=\"m\"><return type=\"int\" /></method>\r\n</class>\r\n",
		"<a b='x",
		"<!-- open",
		"<![CDATA[x",
	};
	int i = 0;
	for (const char *d : documents) {
		write_seed("fuzz_xml_parser", i++, d, strlen(d));
	}
}

// ".import" side files as the editor writes them: feature paths with metadata, a plain path with
// the validity and group keys, and a record that names no type.
static void write_import_file_seeds() {
	Ref<ConfigFile> cfg;
	cfg.instantiate();
	cfg->set_value("remap", "importer", String("texture"));
	cfg->set_value("remap", "type", String("CompressedTexture2D"));
	cfg->set_value("remap", "uid", String("uid://b3k2x"));
	cfg->set_value("remap", "path.s3tc", String("res://.quarn/imported/icon.png-0123.s3tc.ctex"));
	cfg->set_value("remap", "path.etc2", String("res://.quarn/imported/icon.png-0123.etc2.ctex"));
	Dictionary metadata;
	metadata["imported_formats"] = Array{ "s3tc_bptc", "etc2_astc" };
	metadata["has_editor_variant"] = true;
	cfg->set_value("remap", "metadata", metadata);
	cfg->set_value("deps", "source_file", String("res://icon.png"));
	cfg->set_value("params", "compress/mode", 2);
	write_utf8("fuzz_import_file", 0, cfg->encode_to_text());

	cfg->clear();
	cfg->set_value("remap", "importer", String("wav"));
	cfg->set_value("remap", "type", String("AudioStreamWAV"));
	cfg->set_value("remap", "path", String("res://.quarn/imported/beep.wav-4567.sample"));
	cfg->set_value("remap", "group_file", String("res://sounds.group"));
	cfg->set_value("remap", "valid", false);
	cfg->set_value("deps", "dest_files", Array{ "res://.quarn/imported/beep.wav-4567.sample" });
	write_utf8("fuzz_import_file", 1, cfg->encode_to_text());

	write_utf8("fuzz_import_file", 2, String("[remap]\npath=\"res://a\"\n\n[deps]\n"));
}

// One encoded value after a flag byte: bit 0 set allows full objects.
static void write_variant_seed(int p_index, const Variant &p_value, bool p_full_objects) {
	int len = 0;
	if (encode_variant(p_value, nullptr, len, p_full_objects) != OK) {
		fprintf(stderr, "Cannot encode seed %d\n", p_index);
		exit(1);
	}
	std::string seed(1 + (size_t)len, '\0');
	seed[0] = p_full_objects ? 1 : 0;
	encode_variant(p_value, (uint8_t *)seed.data() + 1, len, p_full_objects);
	write_seed("fuzz_decode_variant", p_index, seed.data(), seed.size());
}

static void write_decode_variant_seeds() {
	Array typed;
	typed.set_typed(Variant::INT, StringName(), Variant());
	typed.push_back(1);
	typed.push_back(-2);
	Dictionary dict;
	dict["name"] = "orc";
	dict[7] = Vector3(1, 2, 3);
	dict[Vector2i(1, 1)] = Array({ 0.5, StringName("n"), NodePath("/root/a:b") });
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::FLOAT, StringName(), Variant());
	typed_dict["x"] = 1.5;
	PackedStringArray strings;
	strings.push_back("");
	strings.push_back(U"h\u00e9");
	PackedByteArray bytes;
	for (uint8_t b : { 1, 2, 3, 4, 5 }) {
		bytes.push_back(b);
	}
	PackedVector3Array points;
	points.push_back(Vector3(1, 2, 3));
	PackedColorArray colors;
	colors.push_back(Color(1, 0, 0, 1));

	const Variant values[] = {
		Variant(), true, 42, int64_t(1) << 40, 0.5, 0.1, "text", Vector2(1, 2), Rect2i(1, 2, 3, 4),
		Transform3D(), Projection(), Color(0.1f, 0.2f, 0.3f, 1), StringName("name"), NodePath("../a:b"),
		RID::from_uint64(5), Callable(), Signal(ObjectID(uint64_t(9)), "hit"), typed, dict, typed_dict,
		bytes, strings, points, colors,
	};
	int i = 0;
	for (const Variant &v : values) {
		write_variant_seed(i++, v, false);
	}
	// Objects: by ID, and in full with their stored properties.
	Ref<EncodedObjectAsID> obj;
	obj.instantiate();
	obj->set_object_id(ObjectID(uint64_t(77)));
	write_variant_seed(i++, obj, false);
	write_variant_seed(i++, obj, true);
	write_variant_seed(i++, Array({ obj, dict }), true);
}

// Compressed forms of a short text in every mode that compresses, one growing-output form each
// for Deflate and GZip, and a delta of the text against an edited copy.
static void write_compression_seeds() {
	const char *text = "Quarn packs compress text that repeats: repeats, repeats, repeats and repeats again.";
	const int64_t size = (int64_t)strlen(text);
	int index = 0;
	auto write_op = [&](uint8_t p_op, const uint8_t *p_bytes, size_t p_size) {
		std::string seed = { (char)p_op, (char)(size & 0xFF), (char)(size >> 8) };
		seed.append((const char *)p_bytes, p_size);
		write_seed("fuzz_compression", index++, seed.data(), seed.size());
	};
	const Compression::Mode modes[] = { Compression::MODE_FASTLZ, Compression::MODE_DEFLATE, Compression::MODE_ZSTD, Compression::MODE_GZIP };
	for (Compression::Mode mode : modes) {
		std::string out((size_t)Compression::get_max_compressed_buffer_size(size, mode), '\0');
		out.resize((size_t)Compression::compress((uint8_t *)out.data(), (const uint8_t *)text, size, mode));
		write_op((uint8_t)mode, (const uint8_t *)out.data(), out.size());
		if (mode == Compression::MODE_DEFLATE || mode == Compression::MODE_GZIP) {
			write_op(mode == Compression::MODE_DEFLATE ? 5 : 6, (const uint8_t *)out.data(), out.size());
		}
	}
	std::string edited = text;
	edited[10] = '!';
	Vector<uint8_t> delta;
	DeltaEncoding::encode_delta(Span<uint8_t>((const uint8_t *)text, (uint64_t)size), Span<uint8_t>((const uint8_t *)edited.data(), edited.size()), delta, 3);
	// For deltas the capacity field holds the base's length, which is the text's.
	std::string both(text);
	both.append((const char *)delta.ptr(), (size_t)delta.size());
	write_op(7, (const uint8_t *)both.data(), both.size());
}

// Packs written by the pack writer into a scratch folder: files in a subfolder, a removal entry,
// a small alignment; the first byte offers each alone and appended to another file.
static void write_pack_seeds() {
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	char scratch[] = "/tmp/quarn_pack_seeds_XXXXXX";
	if (!mkdtemp(scratch)) {
		return;
	}
	const std::string dir = scratch;
	const std::string source = dir + "/source.txt";
	FILE *src = fopen(source.c_str(), "wb");
	if (!src) {
		return;
	}
	fputs("Pack entries are read back through the registry.", src);
	fclose(src);

	int index = 0;
	for (int alignment : { 32, 4 }) {
		const std::string pack_path = dir + "/seed.pck";
		Ref<PCKPacker> packer;
		packer.instantiate();
		packer->pck_start(String::utf8(pack_path.c_str()), alignment);
		packer->add_file("res://a.txt", String::utf8(source.c_str()));
		packer->add_file("dir/sub/b.bin", String::utf8(source.c_str()));
		packer->add_file_removal("gone.txt");
		packer->flush();

		const Vector<uint8_t> bytes = FileAccess::get_file_as_bytes(String::utf8(pack_path.c_str()));
		for (uint8_t mode : { 0, 1 }) {
			std::string seed(1, (char)mode);
			seed.append((const char *)bytes.ptr(), (size_t)bytes.size());
			write_seed("fuzz_pack", index++, seed.data(), seed.size());
		}
		remove(pack_path.c_str());
	}
	remove(source.c_str());
	rmdir(scratch);
}

// A block-compressed file in two modes, an encrypted file under a key of zeros (with a fixed
// initialisation vector: there is no entropy source here) and a small ZIP archive.
static void write_wrapped_file_seeds() {
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	char scratch[] = "/tmp/quarn_wrapped_seeds_XXXXXX";
	if (!mkdtemp(scratch)) {
		return;
	}
	const String path = String::utf8((std::string(scratch) + "/seed.bin").c_str());
	const char *text = "Wrapped files hold text that repeats: repeats, repeats, repeats, repeats.";
	int index = 0;
	const auto write_file_seed = [&](uint8_t p_reader) {
		const Vector<uint8_t> bytes = FileAccess::get_file_as_bytes(path);
		std::string seed(1, (char)p_reader);
		seed.append((const char *)bytes.ptr(), (size_t)bytes.size());
		write_seed("fuzz_wrapped_files", index++, seed.data(), seed.size());
	};
	for (FileAccess::CompressionMode mode : { FileAccess::COMPRESSION_ZSTD, FileAccess::COMPRESSION_DEFLATE }) {
		Ref<FileAccess> f = FileAccess::open_compressed(path, FileAccess::WRITE, mode);
		for (int i = 0; i < 80; i++) {
			f->store_string(text);
		}
		f->close();
		write_file_seed(0);
	}
	{
		Vector<uint8_t> key;
		key.resize_initialized(32);
		Vector<uint8_t> iv;
		iv.resize_initialized(16);
		Ref<FileAccess> f = FileAccess::open_encrypted(path, FileAccess::WRITE, key, iv);
		f->store_string(text);
		f->close();
		write_file_seed(1);
	}
	{
		zipFile zip = zipOpen(path.utf8().get_data(), APPEND_STATUS_CREATE);
		for (const char *name : { "a.txt", "dir/b.txt" }) {
			zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
			zipWriteInFileInZip(zip, text, (unsigned)strlen(text));
			zipCloseFileInZip(zip);
		}
		zipClose(zip, nullptr);
		write_file_seed(2);
	}
	remove(path.utf8().get_data());
	rmdir(scratch);
}

// UID caches as the table writes them: empty, one record, and several with a non-ASCII path.
static void write_uid_cache_seeds() {
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	char scratch[] = "/tmp/quarn_uid_seeds_XXXXXX";
	if (!mkdtemp(scratch)) {
		return;
	}
	const String cache = String::utf8(scratch) + "/uid_cache.bin";
	ResourceUID *uids = memnew(ResourceUID);
	const char *const paths[] = { "res://icon.png", "res://scenes/main.qn", "res://caf\xc3\xa9/\xe2\x82\xac.png" };
	for (int count = 0; count <= 3; count++) {
		uids->clear();
		for (int i = 0; i < count; i++) {
			uids->add_id(34 * (i + 1), String::utf8(paths[i]));
		}
		Ref<FileAccess> f = FileAccess::open(cache, FileAccess::WRITE);
		if (f.is_null()) {
			break;
		}
		uids->save_to_file(f);
		f->close();
		const Vector<uint8_t> bytes = FileAccess::get_file_as_bytes(cache);
		write_seed("fuzz_uid_cache", count, bytes.ptr(), (size_t)bytes.size());
	}
	memdelete(uids);
	remove(cache.utf8().get_data());
	rmdir(scratch);
}

// Project files as the settings writers make them, each behind the byte that picks its reader:
// 0 for the text form, 1 for the binary form.
static void write_project_file_seeds() {
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_FILESYSTEM);
	char scratch[] = "/tmp/quarn_project_seeds_XXXXXX";
	if (!mkdtemp(scratch)) {
		return;
	}
	// A registry of its own: the values written come from the custom map below.
	ProjectSettings *writer = memnew(ProjectSettings(String()));
	HashMap<String, Variant> values;
	values["application/config/name"] = String::utf8("Caf\xc3\xa9 Game");
	values["application/config/features"] = PackedStringArray({ "4.5", "Forward Plus" });
	values["autoload/Music"] = "*res://music/player.tscn";
	values["global_group/enemies"] = "Hostile things";
	values["display/window/size/viewport_width"] = 1280;
	values["rendering/renderer/rendering_method.mobile"] = "mobile";
	values["input/jump"] = Array({ 1, 2 });
	values["plain key=quoted"] = Vector2(1, 2);
	RBMap<String, List<String>> props;
	for (const KeyValue<String, Variant> &E : values) {
		const int slash = E.key.find_char('/');
		if (slash == -1) {
			props[""].push_back(E.key);
		} else {
			props[E.key.substr(0, slash)].push_back(E.key.substr(slash + 1));
		}
	}

	int index = 0;
	for (bool binary : { false, true }) {
		for (bool full : { false, true }) {
			const String path = String::utf8(scratch) + (binary ? "/project.binary" : "/project.quarn");
			const RBMap<String, List<String>> chosen = full ? props : RBMap<String, List<String>>();
			const String features = full ? String("mobile,web") : String();
			const Error err = binary ? writer->_save_settings_binary(path, chosen, values, features) : writer->_save_settings_text(path, chosen, values, features);
			if (err != OK) {
				continue;
			}
			Vector<uint8_t> bytes = FileAccess::get_file_as_bytes(path);
			bytes.insert(0, binary ? 1 : 0);
			write_seed("fuzz_project_file", index++, bytes.ptr(), (size_t)bytes.size());
			remove(path.utf8().get_data());
		}
	}
	memdelete(writer);
	rmdir(scratch);
}

// A placeholder stands for any class and stores whatever properties it records, so these inputs need
// no real resource classes.
static Ref<MissingResource> placeholder(const char *p_class) {
	Ref<MissingResource> res;
	res.instantiate();
	// A fixed ID: a generated one would follow the scratch folder's random name.
	res->set_scene_unique_id(String(p_class) + "_1");
	res->set_original_class(p_class);
	res->set_recording_properties(true);
	return res;
}

// Binary resources as the saver writes them: empty, with values of every kind, with built-in and
// external sub-resources, compressed and big-endian.
static void write_binary_resource_seeds() {
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	char scratch[] = "/tmp/quarn_res_seeds_XXXXXX";
	if (!mkdtemp(scratch)) {
		return;
	}
	const String file = String::utf8(scratch) + "/seed.res";

	Ref<MissingResource> empty = placeholder("Empty");

	Ref<MissingResource> values = placeholder("Values");
	values->set("flag", true);
	values->set("small", 7);
	values->set("big", int64_t(1) << 40);
	values->set("half", 0.5);
	values->set("tenth", 0.1);
	values->set("text", String::utf8("caf\xc3\xa9"));
	values->set("name", StringName("tag"));
	values->set("path", NodePath("/root/a:b:c"));
	values->set("xform", Transform3D(Basis(Vector3(1, 0, 0), 0.5), Vector3(1, 2, 3)));
	values->set("xform2d", Transform2D(0.5, Vector2(3, 4)));
	values->set("box", AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)));
	values->set("plane", Plane(Vector3(0, 1, 0), 2));
	values->set("quat", Quaternion(0, 0, 0, 1));
	values->set("proj", Projection());
	values->set("color", Color(0.1, 0.2, 0.3, 0.4));
	PackedByteArray bytes;
	for (int i = 0; i < 5; i++) {
		bytes.push_back(uint8_t(i));
	}
	values->set("bytes", bytes);
	PackedInt64Array longs;
	longs.push_back(-1);
	values->set("longs", longs);
	PackedVector2Array points;
	points.push_back(Vector2(1, 2));
	values->set("points", points);
	PackedStringArray words;
	words.push_back("");
	words.push_back("word");
	values->set("words", words);
	Array list;
	list.push_back(1);
	list.push_back("two");
	Dictionary dict;
	dict["key"] = list;
	values->set("dict", dict);

	Ref<MissingResource> tree = placeholder("Tree");
	Ref<MissingResource> leaf = placeholder("Leaf");
	leaf->set("size", 3);
	Ref<MissingResource> outside = placeholder("Texture");
	outside->set_path("res://textures/bark.png");
	tree->set("first", leaf);
	tree->set("second", leaf);
	tree->set("bark", outside);
	Array leaves;
	leaves.push_back(leaf);
	tree->set("leaves", leaves);

	struct Seed {
		Ref<Resource> resource;
		uint32_t flags;
	};
	const Seed seeds[] = {
		{ empty, 0 },
		{ values, 0 },
		{ values, ResourceSaver::FLAG_SAVE_BIG_ENDIAN },
		{ values, ResourceSaver::FLAG_COMPRESS },
		{ tree, ResourceSaver::FLAG_RELATIVE_PATHS },
		{ tree, ResourceSaver::FLAG_COMPRESS | ResourceSaver::FLAG_SAVE_BIG_ENDIAN },
	};
	int index = 0;
	for (const Seed &seed : seeds) {
		ResourceFormatSaverBinaryInstance saver;
		if (saver.save(file, seed.resource, seed.flags) != OK) {
			fprintf(stderr, "Cannot save the binary resource seed %d\n", index);
			exit(1);
		}
		const Vector<uint8_t> data = FileAccess::get_file_as_bytes(file);
		write_seed("fuzz_binary_resource", index++, data.ptr(), (size_t)data.size());
	}
	outside->set_path("");
	remove(file.utf8().get_data());
	rmdir(scratch);
}

// A small image of the format whose texels all differ.
static Ref<Image> seed_image(int p_width, int p_height, bool p_mipmaps, Image::Format p_format) {
	Ref<Image> image = Image::create_empty(p_width, p_height, p_mipmaps, p_format);
	for (int y = 0; y < p_height; y++) {
		for (int x = 0; x < p_width; x++) {
			image->set_pixel(x, y, Color(x * 0.3f, y * 0.4f, 0.5f, 0.25f + x * 0.25f));
		}
	}
	return image;
}

// PNG files from the engine's encoder, one per format it writes, after the force-linear byte.
static void write_png_seeds() {
	const Image::Format formats[] = { Image::FORMAT_L8, Image::FORMAT_LA8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8 };
	int index = 0;
	for (const Image::Format format : formats) {
		Vector<uint8_t> seed;
		seed.push_back(uint8_t(index & 1));
		if (PNGDriverCommon::image_to_png(seed_image(3, 2, false, format), seed) != OK) {
			fprintf(stderr, "Cannot encode PNG seed %d\n", index);
			exit(1);
		}
		write_seed("fuzz_png", index, seed.ptr(), (size_t)seed.size());
		index++;
	}
}

// Stored image dictionaries in the binary encoding (flag byte 0), and raw buffers with their
// width, height, format and mipmap bytes (flag byte 1).
static void write_image_raw_seeds() {
	struct Shape {
		int width;
		int height;
		bool mipmaps;
		Image::Format format;
	};
	const Shape shapes[] = {
		{ 4, 4, true, Image::FORMAT_RGBA8 },
		{ 3, 2, false, Image::FORMAT_RGBH },
		{ 2, 2, true, Image::FORMAT_RGBE9995 },
		{ 8, 8, false, Image::FORMAT_DXT1 },
	};
	int index = 0;
	for (const Shape &shape : shapes) {
		Ref<Image> image = Image::is_format_compressed(shape.format) ? Image::create_empty(shape.width, shape.height, shape.mipmaps, shape.format) : seed_image(shape.width, shape.height, false, shape.format);
		if (shape.mipmaps && !image->has_mipmaps()) {
			image->generate_mipmaps();
		}
		const Variant dictionary = image->_get_data();
		int len = 0;
		encode_variant(dictionary, nullptr, len, false);
		std::string seed(1 + (size_t)len, '\0');
		encode_variant(dictionary, (uint8_t *)seed.data() + 1, len, false);
		write_seed("fuzz_image_raw", index++, seed.data(), seed.size());

		std::string raw = { '\x01', char(shape.width), char(shape.height), char(shape.format), char(shape.mipmaps ? 1 : 0) };
		const Vector<uint8_t> bytes = image->get_data();
		raw.append((const char *)bytes.ptr(), (size_t)bytes.size());
		write_seed("fuzz_image_raw", index++, raw.data(), raw.size());
	}

	// ".image" files wrapping a PNG, as the importer writes them and with the name in capitals.
	for (const char *name : { "png", "PNG" }) {
		std::string file = std::string("\x02QNIM\x03\x00\x00\x00", 9) + name;
		Vector<uint8_t> png;
		if (PNGDriverCommon::image_to_png(seed_image(3, 2, false, Image::FORMAT_RGBA8), png) != OK) {
			fprintf(stderr, "Cannot encode the PNG of a raw image seed\n");
			exit(1);
		}
		file.append((const char *)png.ptr(), (size_t)png.size());
		write_seed("fuzz_image_raw", index++, file.data(), file.size());
	}
}

int main(int argc, char **argv) {
	if (argc != 2) {
		fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
		return 2;
	}
	root = argv[1];
	mkdir(root.c_str(), 0755);
	StringName::setup();
	write_utf8_seeds();
	write_utf16_seeds();
	write_number_seeds();
	write_node_path_seeds();
	write_format_seeds();
	write_unescape_seeds();
	Variant::register_types();
	write_variant_parser_seeds();
	write_config_file_seeds();
	write_import_file_seeds();
	Variant::unregister_types();
	write_compression_seeds();
	ClassDB::register_class<EncodedObjectAsID>();
	write_decode_variant_seeds();
	write_pack_seeds();
	write_wrapped_file_seeds();
	write_uid_cache_seeds();
	Variant::register_types();
	write_project_file_seeds();
	ClassDB::register_class<Resource>();
	ClassDB::register_class<MissingResource>();
	write_binary_resource_seeds();
	Variant::unregister_types();
	write_debugger_framing_seeds();
	write_png_seeds();
	write_image_raw_seeds();
	write_xml_parser_seeds();
	ClassDB::cleanup();
	StringName::cleanup();
	return 0;
}
