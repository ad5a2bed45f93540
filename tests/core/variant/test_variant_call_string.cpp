// Tests for the builtin methods of String and StringName: their order and signatures, calls by name
// with defaults and refusals, the name twins, and the validated and pointer forms.
#include "core/object/property_info.h"
#include "core/variant/variant_builtin_method.h"

#include "tests/core/variant/variant_call_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StringMethodsTest = VariantCallTest;

std::string type_text(Variant::Type p_type) {
	return p_type == Variant::NIL ? "Variant" : U8(Variant::get_type_name(p_type));
}

// One line per method, as a reader of the scripting reference would write it:
// "name(arg: type = default, ...) -> type", with " static" or " const" after it.
std::string signature(Variant::Type p_type, const StringName &p_method) {
	const MethodInfo info = Variant::get_builtin_method_info(p_type, p_method);
	std::string out = U8(info.name) + "(";
	const int first_default = int(info.arguments.size() - info.default_arguments.size());
	for (int i = 0; i < int(info.arguments.size()); i++) {
		if (i > 0) {
			out += ", ";
		}
		out += U8(info.arguments[i].name) + ": " + type_text(info.arguments[i].type);
		if (i >= first_default) {
			const Variant &value = info.default_arguments[i - first_default];
			const std::string text = U8(value.stringify());
			out += " = " + (value.get_type() == Variant::STRING ? "\"" + text + "\"" : text);
		}
	}
	out += ") -> " + type_text(info.return_val.type);
	if (info.flags & METHOD_FLAG_STATIC) {
		out += " static";
	} else if (info.flags & METHOD_FLAG_CONST) {
		out += " const";
	}
	return out;
}

PackedStringArray strings(std::initializer_list<const char *> p_items) {
	PackedStringArray out;
	for (const char *item : p_items) {
		out.push_back(item);
	}
	return out;
}

PackedByteArray bytes(std::initializer_list<uint8_t> p_items) {
	PackedByteArray out;
	for (uint8_t item : p_items) {
		out.push_back(item);
	}
	return out;
}

// The String table in registration order.
const char *const STRING_SIGNATURES[] = {
	"casecmp_to(to: String) -> int const",
	"nocasecmp_to(to: String) -> int const",
	"naturalcasecmp_to(to: String) -> int const",
	"naturalnocasecmp_to(to: String) -> int const",
	"filecasecmp_to(to: String) -> int const",
	"filenocasecmp_to(to: String) -> int const",
	"length() -> int const",
	"substr(from: int, len: int = -1) -> String const",
	"get_slice(delimiter: String, slice: int) -> String const",
	"get_slicec(delimiter: int, slice: int) -> String const",
	"get_slice_count(delimiter: String) -> int const",
	"find(what: String, from: int = 0) -> int const",
	"findn(what: String, from: int = 0) -> int const",
	"count(what: String, from: int = 0, to: int = 0) -> int const",
	"countn(what: String, from: int = 0, to: int = 0) -> int const",
	"rfind(what: String, from: int = -1) -> int const",
	"rfindn(what: String, from: int = -1) -> int const",
	"match(expr: String) -> bool const",
	"matchn(expr: String) -> bool const",
	"begins_with(text: String) -> bool const",
	"ends_with(text: String) -> bool const",
	"is_subsequence_of(text: String) -> bool const",
	"is_subsequence_ofn(text: String) -> bool const",
	"bigrams() -> PackedStringArray const",
	"similarity(text: String) -> float const",
	"format(values: Variant, placeholder: String = \"{_}\") -> String const",
	"replace(what: String, forwhat: String) -> String const",
	"replacen(what: String, forwhat: String) -> String const",
	"replace_char(key: int, with: int) -> String const",
	"replace_chars(keys: String, with: int) -> String const",
	"remove_char(what: int) -> String const",
	"remove_chars(chars: String) -> String const",
	"repeat(count: int) -> String const",
	"reverse() -> String const",
	"insert(position: int, what: String) -> String const",
	"erase(position: int, chars: int = 1) -> String const",
	"capitalize() -> String const",
	"to_camel_case() -> String const",
	"to_pascal_case() -> String const",
	"to_snake_case() -> String const",
	"to_kebab_case() -> String const",
	"split(delimiter: String = \"\", allow_empty: bool = true, maxsplit: int = 0) -> PackedStringArray const",
	"rsplit(delimiter: String = \"\", allow_empty: bool = true, maxsplit: int = 0) -> PackedStringArray const",
	"split_floats(delimiter: String, allow_empty: bool = true) -> PackedFloat64Array const",
	"join(parts: PackedStringArray) -> String const",
	"to_upper() -> String const",
	"to_lower() -> String const",
	"left(length: int) -> String const",
	"right(length: int) -> String const",
	"strip_edges(left: bool = true, right: bool = true) -> String const",
	"strip_escapes() -> String const",
	"lstrip(chars: String) -> String const",
	"rstrip(chars: String) -> String const",
	"get_extension() -> String const",
	"get_basename() -> String const",
	"path_join(path: String) -> String const",
	"unicode_at(at: int) -> int const",
	"indent(prefix: String) -> String const",
	"dedent() -> String const",
	"hash() -> int const",
	"md5_text() -> String const",
	"sha1_text() -> String const",
	"sha256_text() -> String const",
	"md5_buffer() -> PackedByteArray const",
	"sha1_buffer() -> PackedByteArray const",
	"sha256_buffer() -> PackedByteArray const",
	"is_empty() -> bool const",
	"contains(what: String) -> bool const",
	"containsn(what: String) -> bool const",
	"is_absolute_path() -> bool const",
	"is_relative_path() -> bool const",
	"simplify_path() -> String const",
	"get_base_dir() -> String const",
	"get_file() -> String const",
	"xml_escape(escape_quotes: bool = false) -> String const",
	"xml_unescape() -> String const",
	"uri_encode() -> String const",
	"uri_decode() -> String const",
	"uri_file_decode() -> String const",
	"c_escape() -> String const",
	"c_unescape() -> String const",
	"json_escape() -> String const",
	"validate_node_name() -> String const",
	"validate_filename() -> String const",
	"is_valid_ascii_identifier() -> bool const",
	"is_valid_unicode_identifier() -> bool const",
	"is_valid_identifier() -> bool const",
	"is_valid_int() -> bool const",
	"is_valid_float() -> bool const",
	"is_valid_hex_number(with_prefix: bool = false) -> bool const",
	"is_valid_html_color() -> bool const",
	"is_valid_ip_address() -> bool const",
	"is_valid_filename() -> bool const",
	"to_int() -> int const",
	"to_float() -> float const",
	"hex_to_int() -> int const",
	"bin_to_int() -> int const",
	"lpad(min_length: int, character: String = \" \") -> String const",
	"rpad(min_length: int, character: String = \" \") -> String const",
	"pad_decimals(digits: int) -> String const",
	"pad_zeros(digits: int) -> String const",
	"trim_prefix(prefix: String) -> String const",
	"trim_suffix(suffix: String) -> String const",
	"to_ascii_buffer() -> PackedByteArray const",
	"to_utf8_buffer() -> PackedByteArray const",
	"to_utf16_buffer() -> PackedByteArray const",
	"to_utf32_buffer() -> PackedByteArray const",
	"to_wchar_buffer() -> PackedByteArray const",
	"to_multibyte_char_buffer(encoding: String = \"\") -> PackedByteArray const",
	"hex_decode() -> PackedByteArray const",
	"num_scientific(number: float) -> String static",
	"num(number: float, decimals: int = -1) -> String static",
	"num_int64(number: int, base: int = 10, capitalize_hex: bool = false) -> String static",
	"num_uint64(number: int, base: int = 10, capitalize_hex: bool = false) -> String static",
	"chr(code: int) -> String static",
	"humanize_size(size: int) -> String static",
};

const char *const STATIC_METHODS[] = { "num_scientific", "num", "num_int64", "num_uint64", "chr", "humanize_size" };

TEST_F(StringMethodsTest, StringTableOrderAndSignatures) {
	std::vector<std::string> seen;
	for (const std::string &name : method_names(Variant::STRING)) {
		seen.push_back(signature(Variant::STRING, StringName(name.c_str())));
	}
	EXPECT_EQ(seen, std::vector<std::string>(std::begin(STRING_SIGNATURES), std::end(STRING_SIGNATURES)));
	EXPECT_EQ(Variant::get_builtin_method_count(Variant::STRING), int(std::size(STRING_SIGNATURES)));

	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::STRING, "length"), 0xBD229528u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::STRING, "substr"), 0x2EF0DD95u);
	// format takes any value: nothing is refused before the method runs.
	EXPECT_EQ(Variant::get_builtin_method_info(Variant::STRING, "format").arguments[0].usage & PROPERTY_USAGE_NIL_IS_VARIANT, uint32_t(PROPERTY_USAGE_NIL_IS_VARIANT));
	capture.expect_none();
}

TEST_F(StringMethodsTest, NameTableIsTheTextTableWithoutStaticsAndWithHashLast) {
	std::vector<std::string> expected;
	for (const std::string &name : method_names(Variant::STRING)) {
		if (name != "hash" && !Variant::is_builtin_method_static(Variant::STRING, StringName(name.c_str()))) {
			expected.push_back(name);
		}
	}
	expected.push_back("hash");
	EXPECT_EQ(method_names(Variant::STRING_NAME), expected);
	EXPECT_EQ(Variant::get_builtin_method_count(Variant::STRING_NAME), Variant::get_builtin_method_count(Variant::STRING) - 6);

	// The twins share everything that describes them, and so their signature hashes.
	for (const std::string &name : expected) {
		SCOPED_TRACE(name);
		const StringName method(name.c_str());
		EXPECT_EQ(signature(Variant::STRING_NAME, method), signature(Variant::STRING, method));
		EXPECT_EQ(Variant::get_builtin_method_hash(Variant::STRING_NAME, method), Variant::get_builtin_method_hash(Variant::STRING, method));
		EXPECT_FALSE(Variant::is_builtin_method_static(Variant::STRING_NAME, method));
	}
	for (const char *name : STATIC_METHODS) {
		SCOPED_TRACE(name);
		EXPECT_FALSE(Variant::has_builtin_method(Variant::STRING_NAME, name));
		const MethodCall outcome = call_on(StringName("n"), name, { 1 });
		EXPECT_EQ(outcome.error.error, CE::CALL_ERROR_INVALID_METHOD);
		EXPECT_EQ(outcome.ret, Variant("kept"));
	}
	capture.expect_none();
}

struct CallCase {
	const char *what;
	Variant base;
	const char *method;
	std::vector<Variant> args;
	Variant expected;
};

void check_calls(const std::vector<CallCase> &p_cases) {
	for (const CallCase &c : p_cases) {
		SCOPED_TRACE(c.what);
		const MethodCall outcome = c.base.get_type() == Variant::NIL ? call_static_method(Variant::STRING, c.method, c.args) : call_on(c.base, c.method, c.args);
		EXPECT_EQ(outcome.error.error, CE::CALL_OK);
		EXPECT_EQ(outcome.ret.get_type(), c.expected.get_type());
		EXPECT_EQ(outcome.ret, c.expected);
	}
}

TEST_F(StringMethodsTest, CallsRunTheTextOperations) {
	const Variant hello = "hello";
	check_calls({
			{ "substr from and length", hello, "substr", { 1, 2 }, "el" },
			{ "substr to the end", hello, "substr", { 3 }, "lo" },
			{ "casecmp_to before", "a", "casecmp_to", { "b" }, -1 },
			{ "casecmp_to after", "b", "casecmp_to", { "a" }, 1 },
			{ "nocasecmp_to equal", "ABC", "nocasecmp_to", { "abc" }, 0 },
			{ "naturalnocasecmp_to by value", "File2", "naturalnocasecmp_to", { "file10" }, -1 },
			{ "length", S("héllo"), "length", {}, 5 },
			{ "length of empty", "", "length", {}, 0 },
			{ "get_slice", "a,b,c", "get_slice", { ",", 1 }, "b" },
			{ "get_slicec takes a code point", "a,b,c", "get_slicec", { int(','), 2 }, "c" },
			{ "get_slice_count", "a,b,c", "get_slice_count", { "," }, 3 },
			{ "find from 0", "abcabc", "find", { "c" }, 2 },
			{ "findn ignores case", "abCabc", "findn", { "c" }, 2 },
			{ "rfind from the end", "abcabc", "rfind", { "c" }, 5 },
			{ "rfindn from the end", "abcabC", "rfindn", { "c" }, 5 },
			{ "count everything", "abcabc", "count", { "b" }, 2 },
			{ "count inside a range", "abcabc", "count", { "b", 2, 5 }, 1 },
			{ "countn everything", "aBcabc", "countn", { "b" }, 2 },
			{ "match", "file.txt", "match", { "*.txt" }, true },
			{ "matchn", "FILE.TXT", "matchn", { "*.txt" }, true },
			{ "begins_with", hello, "begins_with", { "he" }, true },
			{ "ends_with", hello, "ends_with", { "he" }, false },
			{ "is_subsequence_of", "hlo", "is_subsequence_of", { hello }, true },
			{ "is_subsequence_ofn", "HLO", "is_subsequence_ofn", { hello }, true },
			{ "bigrams", "abc", "bigrams", {}, strings({ "ab", "bc" }) },
			{ "similarity of equal texts", hello, "similarity", { hello }, 1.0 },
			{ "format fills numbered places", "{0} and {1}", "format", { Array({ "x", "y" }) }, "x and y" },
			{ "replace", "a-b-c", "replace", { "-", "+" }, "a+b+c" },
			{ "replacen", "aXbx", "replacen", { "x", "_" }, "a_b_" },
			{ "replace_char", "a-b", "replace_char", { int('-'), int('+') }, "a+b" },
			{ "replace_chars", "a-b_c", "replace_chars", { "-_", int('.') }, "a.b.c" },
			{ "remove_char", "a-b", "remove_char", { int('-') }, "ab" },
			{ "remove_chars", "a-b_c", "remove_chars", { "-_" }, "abc" },
			{ "repeat", "ab", "repeat", { 3 }, "ababab" },
			{ "reverse", "abc", "reverse", {}, "cba" },
			{ "insert", "ac", "insert", { 1, "b" }, "abc" },
			{ "erase one character by default", "abc", "erase", { 1 }, "ac" },
			{ "erase several", "abcd", "erase", { 1, 2 }, "ad" },
			{ "capitalize", "hello_world", "capitalize", {}, "Hello World" },
			{ "to_camel_case", "hello_world", "to_camel_case", {}, "helloWorld" },
			{ "to_pascal_case", "hello_world", "to_pascal_case", {}, "HelloWorld" },
			{ "to_snake_case", "HelloWorld", "to_snake_case", {}, "hello_world" },
			{ "to_kebab_case", "HelloWorld", "to_kebab_case", {}, "hello-world" },
			{ "split with no arguments cuts every character", "abc", "split", {}, strings({ "a", "b", "c" }) },
			{ "split keeps empty parts by default", "a,,b", "split", { "," }, strings({ "a", "", "b" }) },
			{ "split without empty parts and a limit", "a,,b,c", "split", { ",", false, 1 }, strings({ "a", "b,c" }) },
			{ "rsplit with a limit", "a,b,c", "rsplit", { ",", true, 1 }, strings({ "a,b", "c" }) },
			{ "rsplit with no arguments", "ab", "rsplit", {}, strings({ "a", "b" }) },
			{ "split_floats", "1.5,2", "split_floats", { "," }, PackedFloat64Array({ 1.5, 2.0 }) },
			{ "join", ", ", "join", { strings({ "a", "b" }) }, "a, b" },
			{ "to_upper", "abc", "to_upper", {}, "ABC" },
			{ "to_lower", "ABC", "to_lower", {}, "abc" },
			{ "left", hello, "left", { 2 }, "he" },
			{ "right", hello, "right", { 2 }, "lo" },
			{ "strip_edges strips both sides by default", "  a  ", "strip_edges", {}, "a" },
			{ "strip_edges on the left only", "  a  ", "strip_edges", { true, false }, "a  " },
			{ "strip_escapes", "a\tb\n", "strip_escapes", {}, "ab" },
			{ "lstrip", "xxaxx", "lstrip", { "x" }, "axx" },
			{ "rstrip", "xxaxx", "rstrip", { "x" }, "xxa" },
			{ "get_extension", "a/b.tar.gz", "get_extension", {}, "gz" },
			{ "get_basename", "a/b.png", "get_basename", {}, "a/b" },
			{ "path_join", "a", "path_join", { "b" }, "a/b" },
			{ "unicode_at", S("aé"), "unicode_at", { 1 }, 0xE9 },
			{ "indent", "a\nb", "indent", { "  " }, "  a\n  b" },
			{ "dedent", "  a\n  b", "dedent", {}, "a\nb" },
			{ "md5_text", "abc", "md5_text", {}, "900150983cd24fb0d6963f7d28e17f72" },
			{ "sha1_text", "abc", "sha1_text", {}, "a9993e364706816aba3e25717850c26c9cd0d89d" },
			{ "sha256_text", "abc", "sha256_text", {}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
			{ "md5_buffer", "", "md5_buffer", {}, bytes({ 0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04, 0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e }) },
			{ "sha1_buffer", "abc", "sha1_buffer", {}, bytes({ 0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e, 0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d }) },
			{ "is_empty", "", "is_empty", {}, true },
			{ "contains", hello, "contains", { "ell" }, true },
			{ "containsn", hello, "containsn", { "ELL" }, true },
			{ "is_absolute_path", "/a", "is_absolute_path", {}, true },
			{ "is_relative_path", "a/b", "is_relative_path", {}, true },
			{ "simplify_path", "a/./b/../c", "simplify_path", {}, "a/c" },
			{ "get_base_dir", "a/b/c.txt", "get_base_dir", {}, "a/b" },
			{ "get_file", "a/b/c.txt", "get_file", {}, "c.txt" },
			{ "xml_escape leaves quotes by default", "<\"a\">", "xml_escape", {}, "&lt;\"a\"&gt;" },
			{ "xml_escape with quotes", "\"", "xml_escape", { true }, "&quot;" },
			{ "xml_unescape", "&lt;&amp;", "xml_unescape", {}, "<&" },
			{ "uri_encode", "a b", "uri_encode", {}, "a%20b" },
			{ "uri_decode reads + as a space", "a+b%21", "uri_decode", {}, "a b!" },
			{ "uri_file_decode keeps +", "a+b%21", "uri_file_decode", {}, "a+b!" },
			{ "c_escape", "a\n", "c_escape", {}, "a\\n" },
			{ "c_unescape", "a\\n", "c_unescape", {}, "a\n" },
			{ "json_escape", "\"", "json_escape", {}, "\\\"" },
			{ "validate_node_name", "a.b:c", "validate_node_name", {}, "a_b_c" },
			{ "validate_filename", "a:b", "validate_filename", {}, "a_b" },
			{ "is_valid_unicode_identifier", S("é1"), "is_valid_unicode_identifier", {}, true },
			{ "is_valid_int", "-12", "is_valid_int", {}, true },
			{ "is_valid_float", "1e5", "is_valid_float", {}, true },
			{ "is_valid_hex_number without a prefix by default", "0xff", "is_valid_hex_number", {}, false },
			{ "is_valid_hex_number with a prefix", "0xff", "is_valid_hex_number", { true }, true },
			{ "is_valid_html_color", "#ff0000", "is_valid_html_color", {}, true },
			{ "is_valid_html_color refuses a name", "red", "is_valid_html_color", {}, false },
			{ "is_valid_ip_address", "::ffff:10.0.0.1", "is_valid_ip_address", {}, true },
			{ "is_valid_ip_address refuses the wildcard", "*", "is_valid_ip_address", {}, false },
			{ "is_valid_filename", "a?b", "is_valid_filename", {}, false },
			{ "to_int", "42", "to_int", {}, 42 },
			{ "to_float", "2.5", "to_float", {}, 2.5 },
			{ "hex_to_int", "0xff", "hex_to_int", {}, 255 },
			{ "bin_to_int", "0b101", "bin_to_int", {}, 5 },
			{ "lpad pads with one space by default", "a", "lpad", { 3 }, "  a" },
			{ "rpad pads with one space by default", "a", "rpad", { 3 }, "a  " },
			{ "lpad with a character", "a", "lpad", { 3, "0" }, "00a" },
			{ "pad_decimals", "1.5", "pad_decimals", { 3 }, "1.500" },
			{ "pad_zeros", "7", "pad_zeros", { 3 }, "007" },
			{ "trim_prefix", "abc", "trim_prefix", { "ab" }, "c" },
			{ "trim_suffix", "abc", "trim_suffix", { "bc" }, "a" },
			{ "to_ascii_buffer", "ab", "to_ascii_buffer", {}, bytes({ 'a', 'b' }) },
			{ "to_utf8_buffer", S("é"), "to_utf8_buffer", {}, bytes({ 0xC3, 0xA9 }) },
			{ "to_utf16_buffer", "a", "to_utf16_buffer", {}, bytes({ 'a', 0 }) },
			{ "to_utf32_buffer", "a", "to_utf32_buffer", {}, bytes({ 'a', 0, 0, 0 }) },
			{ "hex_decode", "00fF10", "hex_decode", {}, bytes({ 0x00, 0xFF, 0x10 }) },
			{ "num_scientific", Variant(), "num_scientific", { 1e-10 }, "1e-10" },
			{ "num with default decimals", Variant(), "num", { 2.5 }, "2.5" },
			{ "num with decimals", Variant(), "num", { 2.567, 1 }, "2.6" },
			{ "num_int64 in base 10 by default", Variant(), "num_int64", { -42 }, "-42" },
			{ "num_int64 in capital hex", Variant(), "num_int64", { 255, 16, true }, "FF" },
			{ "num_int64 in small hex", Variant(), "num_int64", { 255, 16 }, "ff" },
			{ "num_uint64 reads the value as unsigned", Variant(), "num_uint64", { -1 }, "18446744073709551615" },
			{ "chr", Variant(), "chr", { 65 }, "A" },
			{ "humanize_size", Variant(), "humanize_size", { 1536 }, "1.50 KiB" },
	});
	capture.expect_none();
}

TEST_F(StringMethodsTest, ArgumentsAtTheBoundary) {
	check_calls({
			// Positions and counts are the low 32 bits of the 64-bit integer.
			{ "substr from 2^32 + 1", "hello", "substr", { (int64_t(1) << 32) + 1, 2 }, "el" },
			{ "repeat 2^32 + 2 times", "ab", "repeat", { (int64_t(1) << 32) + 2 }, "abab" },
			// A float argument converts to an integer one and back.
			{ "substr with a float position", "hello", "substr", { 1.0, 2 }, "el" },
			{ "num with an integer number", Variant(), "num", { 3 }, "3.0" },
			// The name's text, from its intern entry; the empty name is the empty text.
			{ "empty name has no length", StringName(), "length", {}, 0 },
			{ "empty name is empty", StringName(), "is_empty", {}, true },
			{ "name to_upper gives a String", StringName("abc"), "to_upper", {}, "ABC" },
			{ "name substr gives a String", StringName("hello"), "substr", { 1, 2 }, "el" },
			{ "name split", StringName("a,b"), "split", { "," }, strings({ "a", "b" }) },
			{ "name contains", StringName("hello"), "contains", { "ll" }, true },
			{ "name format", StringName("{a}"), "format", { Dictionary() }, "{a}" },
	});

	// An empty needle is found nowhere.
	for (const Variant &base : { Variant(""), Variant("abc"), Variant(StringName("abc")) }) {
		SCOPED_TRACE(U8(base.stringify()));
		EXPECT_EQ(call_on(base, "contains", { "" }).ret, Variant(false));
		EXPECT_EQ(call_on(base, "containsn", { "" }).ret, Variant(false));
	}

	// hash: the text hash for String, the interned hash for names, both unsigned 32-bit.
	for (const char *text : { "", "a", "hello world", "é" }) {
		SCOPED_TRACE(text);
		const String s = S(text);
		EXPECT_EQ(call_on(s, "hash", {}).ret, Variant(int64_t(s.hash())));
		EXPECT_EQ(call_on(StringName(s), "hash", {}).ret, Variant(int64_t(StringName(s).hash())));
		EXPECT_GE(int64_t(call_on(s, "hash", {}).ret), 0);
	}
	EXPECT_EQ(call_on(StringName(), "hash", {}).ret, Variant(int64_t(StringName::get_empty_hash())));
	capture.expect_none();
}

TEST_F(StringMethodsTest, IdentifierTestsAgree) {
	for (const char *text : { "", "a", "_a1", "1a", "a b", "é", "a-b", "A_Z_0", " a" }) {
		SCOPED_TRACE(text);
		for (const Variant &base : { Variant(S(text)), Variant(StringName(S(text))) }) {
			EXPECT_EQ(call_on(base, "is_valid_identifier", {}).ret, call_on(base, "is_valid_ascii_identifier", {}).ret);
			EXPECT_EQ(call_on(base, "is_valid_identifier", {}).ret, Variant(S(text).is_valid_ascii_identifier()));
		}
	}
}

TEST_F(StringMethodsTest, FormatTakesListsMapsAndPairs) {
	Dictionary names;
	names["name"] = "Bob";
	names[1] = 2.5;
	Array pair;
	pair.push_back("who");
	pair.push_back("Ann");
	Array mixed;
	mixed.push_back(pair);
	mixed.push_back(7);
	mixed.push_back(true);
	Array nested;
	nested.push_back(1);
	nested.push_back(2);
	Array with_array;
	with_array.push_back(nested);
	with_array.push_back(pair);
	Array lone;
	lone.push_back(1);
	Array bad_pair;
	bad_pair.push_back(lone);
	bad_pair.push_back("x");

	check_calls({
			{ "dictionary by key text", "Hi {name}, {name}! {1}", "format", { names }, "Hi Bob, Bob! 2.5" },
			{ "pairs and indices", "{who}: {1} {2}", "format", { mixed }, "Ann: 7 true" },
			{ "a two-element inner array is always a pair", "{1}", "format", { with_array }, "2" },
			{ "successive places without a key", "{} and {}", "format", { Array({ "a", "b" }), "{}" }, "a and b" },
			{ "own placeholder", "$0-$1", "format", { Array({ "a", "b" }), "$_" }, "a-b" },
	});
	capture.expect_none();

	MethodCall outcome = call_on("{0} {1}", "format", { bad_pair });
	EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	EXPECT_EQ(outcome.ret, Variant("{0} x"));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "Invalid format: the inner Array at index 0 needs to contain only 2 elements, as a key-value pair.");
	capture.reports.clear();

	outcome = call_on("{0}", "format", { 5 });
	EXPECT_EQ(outcome.error.error, CE::CALL_OK);
	EXPECT_EQ(outcome.ret, Variant("{0}"));
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "Invalid type: use Array, Dictionary or Object.");
	capture.reports.clear();
}

TEST_F(StringMethodsTest, RefusedCalls) {
	struct Case {
		const char *what;
		Variant base;
		const char *method;
		std::vector<Variant> args;
		CE::Error error;
		int expected;
	};
	const Case cases[] = {
		{ "substr with three", "hello", "substr", { 1, 2, 3 }, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 2 },
		{ "substr with none", "hello", "substr", {}, CE::CALL_ERROR_TOO_FEW_ARGUMENTS, 2 },
		{ "get_slice without its slice", "a,b", "get_slice", { "," }, CE::CALL_ERROR_TOO_FEW_ARGUMENTS, 2 },
		{ "name substr with three", StringName("hello"), "substr", { 1, 2, 3 }, CE::CALL_ERROR_TOO_MANY_ARGUMENTS, 2 },
		{ "find with an array", "hello", "find", { Array() }, CE::CALL_ERROR_INVALID_ARGUMENT, Variant::STRING },
		{ "a static method on a name", StringName("a"), "chr", { 65 }, CE::CALL_ERROR_INVALID_METHOD, UNTOUCHED },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		const MethodCall outcome = call_on(c.base, c.method, c.args);
		EXPECT_EQ(outcome.error.error, c.error);
		EXPECT_EQ(outcome.error.expected, c.expected);
		EXPECT_EQ(outcome.ret, Variant("kept"));
	}

	// Static methods need the type, not a value.
	Variant text = "a";
	const Variant code = 65;
	const Variant *args[] = { &code };
	Variant ret;
	CE error;
	text.call_const("chr", args, 1, ret, error);
	EXPECT_EQ(error.error, CE::CALL_ERROR_METHOD_NOT_CONST);
	capture.expect_none();
}

TEST_F(StringMethodsTest, TheThreeFormsAgree) {
	struct Case {
		Variant::Type type;
		const char *method;
		Variant base;
		std::vector<Variant> args;
		Variant expected;
	};
	const Case cases[] = {
		{ Variant::STRING, "casecmp_to", "a", { "b" }, -1 },
		{ Variant::STRING, "replace_char", "a-b", { int('-'), int('+') }, "a+b" },
		{ Variant::STRING, "strip_edges", "  a  ", { false, true }, "  a" },
		{ Variant::STRING, "split", "a,b", { ",", true, 0 }, strings({ "a", "b" }) },
		{ Variant::STRING, "similarity", "ab", { "ab" }, 1.0 },
		{ Variant::STRING, "to_utf8_buffer", S("é"), {}, bytes({ 0xC3, 0xA9 }) },
		{ Variant::STRING, "hash", "hello", {}, int64_t(String("hello").hash()) },
		{ Variant::STRING, "num_uint64", Variant(), { -1, 16, true }, "FFFFFFFFFFFFFFFF" },
		{ Variant::STRING, "chr", Variant(), { 0x263A }, String::utf32(Span<char32_t>(U"\u263A", 1)) },
		{ Variant::STRING_NAME, "to_upper", StringName("abc"), {}, "ABC" },
		{ Variant::STRING_NAME, "find", StringName("abc"), { "c", 0 }, 2 },
		{ Variant::STRING_NAME, "hash", StringName("abc"), {}, int64_t(StringName("abc").hash()) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		std::vector<const Variant *> pointers;
		for (const Variant &arg : c.args) {
			pointers.push_back(&arg);
		}
		Variant base = c.base;
		Variant validated;
		CE construct_error;
		Variant::construct(c.expected.get_type(), validated, nullptr, 0, construct_error);
		Variant::get_validated_builtin_method(c.type, c.method)(&base, pointers.data(), (int)pointers.size(), &validated);
		EXPECT_EQ(validated, c.expected);
	}

	// The pointer form on raw values: integers as 64 bits, bool as one byte.
	String hello = "hello";
	int64_t from = (int64_t(1) << 32) + 1, len = 2;
	const void *substr_args[] = { &from, &len };
	String piece;
	Variant::get_ptr_builtin_method(Variant::STRING, "substr")(&hello, substr_args, &piece, 2);
	EXPECT_EQ(piece, String("el"));

	int64_t number = -1, base = 10;
	uint8_t capital = 0;
	const void *num_args[] = { &number, &base, &capital };
	String digits;
	Variant::get_ptr_builtin_method(Variant::STRING, "num_uint64")(nullptr, num_args, &digits, 3);
	EXPECT_EQ(digits, String("18446744073709551615"));

	StringName name("hello");
	String what = "LL";
	const void *containsn_args[] = { &what };
	uint8_t found[2] = { 0xAA, 0xAA };
	Variant::get_ptr_builtin_method(Variant::STRING_NAME, "containsn")(&name, containsn_args, found, 1);
	EXPECT_EQ(found[0], 1);
	EXPECT_EQ(found[1], 0xAA);

	int64_t name_hash = 0;
	Variant::get_ptr_builtin_method(Variant::STRING_NAME, "hash")(&name, nullptr, &name_hash, 0);
	EXPECT_EQ(name_hash, int64_t(name.hash()));
	capture.expect_none();
}

} // namespace
