#include "core/string/ustring.h"

#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringPath, Classification) {
	struct Case {
		const char *path;
		bool absolute;
		bool share;
		bool resource_file;
	};
	const Case cases[] = {
		{ "", false, false, false },
		{ "/a", true, false, false },
		{ "\\a", true, false, false },
		{ "res://x.png", true, false, true },
		{ "res://x.tscn::1", true, false, false },
		{ "user://x", true, false, false },
		{ "C:/x", true, false, false },
		{ "C:\\x", true, false, false },
		{ "a/b:/c", true, false, false },
		{ "a/b", false, false, false },
		{ "C:x", false, false, false },
		{ "//server/share", true, true, false },
		{ "\\\\server\\share", true, true, false },
		{ "/\\x", true, false, false },
		{ "Res://x", true, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		const String path = S(c.path);
		EXPECT_EQ(path.is_absolute_path(), c.absolute);
		EXPECT_EQ(path.is_relative_path(), !c.absolute);
		EXPECT_EQ(path.is_network_share_path(), c.share);
		EXPECT_EQ(path.is_resource_file(), c.resource_file);
	}
}

TEST(StringPath, SimplifyPath) {
	const UnaryCase cases[] = {
		{ "res://a/./b/../c/", "res://a/c" },
		{ "/../a", "/a" },
		{ "user://a/../../b", "user://b" },
		{ "res://../a", "res://../a" },
		{ "../a", "../a" },
		{ "../../a/../b", "../../b" },
		{ "a//b\\c", "a/b/c" },
		{ "C:/a/../../b", "C:/b" },
		{ "C:\\a\\b", "C:/a/b" }, // No "/" at all, so no drive prefix to keep.
		{ "a/..", "" },
		{ "res://", "res://" },
		{ "/", "/" },
		{ "", "" },
		{ "./a/./", "a" },
		{ "a/b/../../../c", "../c" },
		{ "//server/share/../x", "//server/x" },
		{ "\\\\server\\a\\..\\b", "\\\\server/b" },
		{ "uid://abc/", "uid://abc" },
		{ "my-scheme://a/../b", "my-scheme:/b" },
		{ "x/C:/y", "x/C:/y" },
	};
	expect_each(cases, &String::simplify_path);
}

// Removing each "." or cancelled pair from the middle of the piece list made long paths
// quadratic: 100000 pieces took minutes. This must stay instant.
TEST(StringPath, SimplifyLongPath) {
	const String dots = String("./").repeat(100000);
	const String climbs = String("a/").repeat(100000) + String("../").repeat(100001);
	EXPECT_EQ(U8(("/x/" + dots + "y").simplify_path()), "/x/y");
	EXPECT_EQ(U8(climbs.simplify_path()), "..");
	EXPECT_EQ(U8(("/" + climbs + "b").simplify_path()), "/b");
}

TEST(StringPath, GetBaseDir) {
	const UnaryCase cases[] = {
		{ "res://a/b.png", "res://a" },
		{ "res://b.png", "res://" },
		{ "/a", "/" },
		{ "/a/b", "/a" },
		{ "a", "" },
		{ "a/b/", "a/b" },
		{ "a\\b", "a" },
		{ "C:/a/b", "C:/a" },
		{ "C:\\a\\b", "C:\\a" },
		{ "C:/b", "C:/" },
		{ "//server/share/dir/f", "//server/share/dir" },
		{ "//server/share/f", "//server/share/" },
		{ "\\\\server\\share\\f", "\\\\server\\share\\" },
		{ "", "" },
	};
	expect_each(cases, &String::get_base_dir);
}

TEST(StringPath, FileBasenameExtension) {
	struct Case {
		const char *path;
		const char *file;
		const char *basename;
		const char *extension;
	};
	const Case cases[] = {
		{ "a/b/c.png", "c.png", "a/b/c", "png" },
		{ "a/b/", "", "a/b/", "" },
		{ "a.b/c", "c", "a.b/c", "" },
		{ "a.b\\c", "c", "a.b\\c", "" },
		{ "x.tar.gz", "x.tar.gz", "x.tar", "gz" },
		{ ".hidden", ".hidden", "", "hidden" },
		{ "res://dir/.hidden", ".hidden", "res://dir/", "hidden" },
		{ "name.", "name.", "name", "" },
		{ "plain", "plain", "plain", "" },
		{ "", "", "", "" },
		{ "C:\\dir\\f.txt", "f.txt", "C:\\dir\\f", "txt" },
		{ "a/b\\c.d", "c.d", "a/b\\c", "d" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		const String path = S(c.path);
		EXPECT_EQ(U8(path.get_file()), c.file);
		EXPECT_EQ(U8(path.get_basename()), c.basename);
		EXPECT_EQ(U8(path.get_extension()), c.extension);
	}
}

TEST(StringPath, PathJoin) {
	struct Case {
		const char *base;
		const char *file;
		const char *expected;
	};
	const Case cases[] = {
		{ "a", "b", "a/b" },
		{ "a/", "b", "a/b" },
		{ "a", "/b", "a/b" },
		{ "a/", "/b", "a//b" },
		{ "", "b", "b" },
		{ "res://", "x.png", "res://x.png" },
		{ "a\\", "b", "a\\/b" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(U8(S(c.base).path_join(S(c.file))), c.expected) << c.base << " + " << c.file;
	}
}

struct RelativeCase {
	const char *from;
	const char *to;
	const char *expected;
};

TEST(StringPath, PathTo) {
	const RelativeCase cases[] = {
		{ "res://a/b", "res://a/c/d", "../c/d/" },
		{ "res://a/b", "res://a/b", "./" },
		{ "res://a/b/", "res://a/b", "./" },
		{ "C:/x", "D:/y", "D:/y" },
		{ "C:/x", "C:/x/y", "y/" },
		{ "C:\\x\\y", "C:/z", "../../z/" },
		{ "user://a", "user://b", "../b/" },
		{ "/usr/lib", "/usr/share/doc", "../share/doc/" },
		{ "res://a", "user://a", "user://a" },
		{ "a/b", "a/c", "../c/" },
		// From and to the root of a tree.
		{ "res://", "res://a", "a/" },
		{ "res://a/b", "res://", "../../" },
		{ "/", "/", "./" },
	};
	for (const RelativeCase &c : cases) {
		EXPECT_EQ(U8(S(c.from).path_to(S(c.to))), c.expected) << c.from << " -> " << c.to;
	}
}

TEST(StringPath, PathToFile) {
	const RelativeCase cases[] = {
		{ "res://a", "res://a/b/f.txt", "b/f.txt" },
		{ "res://a/b", "res://a/f.txt", "../f.txt" },
		{ "res://a", "res://a/f.txt", "./f.txt" },
		{ "C:\\x", "C:\\y\\f.txt", "../y/f.txt" },
		{ "C:/x", "D:\\y\\f.txt", "D:\\y\\f.txt" },
		{ "/", "/f", "./f" },
	};
	for (const RelativeCase &c : cases) {
		EXPECT_EQ(U8(S(c.from).path_to_file(S(c.to))), c.expected) << c.from << " -> " << c.to;
	}
}

TEST(StringPath, ParseUrl) {
	struct Case {
		const char *url;
		Error error;
		const char *scheme;
		const char *host;
		int port;
		const char *path;
		const char *fragment;
	};
	const Case cases[] = {
		{ "FTP://MyHost:2121/p?q#frag", OK, "ftp://", "myhost", 2121, "/p?q", "frag" },
		{ "https://user:pw@example.com/x", OK, "https://", "example.com", 0, "/x", "" },
		{ "[::1]:80", OK, "", "::1", 80, "", "" },
		{ "ws://[FE80::1]/a#b/c", OK, "ws://", "fe80::1", 0, "/a", "b/c" },
		{ "myhost", OK, "", "myhost", 0, "", "" },
		{ "http://ÉCOLE.Fr:8", OK, "http://", "école.fr", 8, "", "" }, // Lower case beyond ASCII too.
		{ "svn+ssh://h:65535", OK, "svn+ssh://", "h", 65535, "", "" },
		{ "://h:1", OK, "://", "h", 1, "", "" },
		{ "a b://h", ERR_INVALID_PARAMETER, "", "a b", 0, "//h", "" }, // Not a scheme: "a b:" has an empty port.
		{ "h:+8080", OK, "", "h", 8080, "", "" },
		{ "a:b:c", ERR_INVALID_PARAMETER, "", "", 0, "", "" },
		{ "h:0", ERR_INVALID_PARAMETER, "", "h", 0, "", "" },
		{ "h:65536", ERR_INVALID_PARAMETER, "", "h", 65536, "", "" },
		{ "h:-1", ERR_INVALID_PARAMETER, "", "h", -1, "", "" },
		{ "h:99999999999999999999", ERR_INVALID_PARAMETER, "", "h", INT32_MAX, "", "" },
		{ "h:", ERR_INVALID_PARAMETER, "", "h", 0, "", "" },
		{ "h:8x", ERR_INVALID_PARAMETER, "", "h", 0, "", "" },
		{ ":80", ERR_INVALID_PARAMETER, "", "", 0, "", "" },
		{ "http:///path", ERR_INVALID_PARAMETER, "http://", "", 0, "/path", "" },
		{ "[::1", ERR_INVALID_PARAMETER, "", "", 0, "", "" },
		{ "[]:80", ERR_INVALID_PARAMETER, "", "", 0, "", "" },
		{ "", ERR_INVALID_PARAMETER, "", "", 0, "", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.url);
		// Outputs start dirty: the parser must clear them.
		String scheme = "old", host = "old", path = "old", fragment = "old";
		int port = 7;
		EXPECT_EQ(S(c.url).parse_url(scheme, host, port, path, fragment), c.error);
		EXPECT_EQ(U8(scheme), c.scheme);
		EXPECT_EQ(U8(host), c.host);
		EXPECT_EQ(port, c.port);
		EXPECT_EQ(U8(path), c.path);
		EXPECT_EQ(U8(fragment), c.fragment);
	}
}

TEST(StringPath, UriEncodeDecode) {
	struct Case {
		const char *input;
		const char *encoded;
		const char *decoded;
		const char *file_decoded;
	};
	const Case cases[] = {
		{ "a b+/é", "a%20b%2B%2F%C3%A9", "a b /é", "a b+/é" },
		{ "a+b%2Fc%zz", "a%2Bb%252Fc%25zz", "a b/c%zz", "a+b/c%zz" },
		{ "AZaz09-._~", "AZaz09-._~", "AZaz09-._~", "AZaz09-._~" },
		{ "%c3%a9%C3%A9", "%25c3%25a9%25C3%25A9", "éé", "éé" },
		{ "100%", "100%25", "100%", "100%" },
		{ "%4", "%254", "%4", "%4" },
		{ "😀?", "%F0%9F%98%80%3F", "😀?", "😀?" },
		{ "", "", "", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.input);
		const String input = S(c.input);
		EXPECT_EQ(U8(input.uri_encode()), c.encoded);
		EXPECT_EQ(U8(input.uri_decode()), c.decoded);
		EXPECT_EQ(U8(input.uri_file_decode()), c.file_decoded);
		EXPECT_EQ(input.uri_encode().uri_decode(), input);
	}
}

} // namespace
