// Builtin method tables of String and StringName: the first registration step.
#include "core/variant/variant_builtin_binder.h"

#include "core/io/ip_address.h"
#include "core/math/color.h"
#include "core/string/format_arg.h"
#include "core/templates/local_vector.h"

#include <type_traits>

namespace {

// Picks one overload of a const String member by its parameter types.
template <typename... P, typename R>
constexpr auto text_overload(R (String::*p_method)(P...) const) {
	return p_method;
}

// Runs a String operation on the text of a name. Methods that return text return a String, never
// a StringName, so scripts get the same result type whichever of the two they called on.
template <auto F, typename Fn = decltype(F)>
struct OnNameText;

template <auto F, typename R, typename... P>
struct OnNameText<F, R (String::*)(P...) const> {
	static R call(StringName *p_name, P... p_args) {
		const String text = *p_name;
		return (text.*F)(p_args...);
	}
};

template <auto F, typename R, typename... P>
struct OnNameText<F, R (*)(String *, P...)> {
	static R call(StringName *p_name, P... p_args) {
		String text = *p_name;
		return F(&text, p_args...);
	}
};

// Registers a text method on String and its twin on StringName, with one signature for both.
template <auto F>
void bind_text_method(const char *p_name, const Vector<String> &p_argument_names, const Vector<Variant> &p_default_arguments = Vector<Variant>()) {
	if constexpr (std::is_member_function_pointer_v<decltype(F)>) {
		bind_method<String, F>(p_name, p_argument_names, p_default_arguments);
	} else {
		bind_function<String, F, true>(p_name, p_argument_names, p_default_arguments);
	}
	bind_function<StringName, &OnNameText<F>::call, true>(p_name, p_argument_names, p_default_arguments);
}

// --- Methods without a String member of their own ---

String func_String_format(String *p_self, const Variant &p_values, const String &p_placeholder) {
	using FormatArg = String::FormatArg;
	// Lists borrow their elements, so every element lives in storage sized before it is filled.
	LocalVector<FormatArg> items;
	LocalVector<FormatArg> inner;
	switch (p_values.get_type()) {
		case Variant::DICTIONARY: {
			const Dictionary values = p_values;
			items.reserve(values.size() * 2);
			for (const KeyValue<Variant, Variant> &entry : values) {
				items.push_back(FormatArg::other(entry.key.stringify()));
				items.push_back(FormatArg::other(entry.value.stringify()));
			}
			return p_self->format(FormatArg::map(Span<FormatArg>(items.ptr(), items.size())), p_placeholder);
		}
		case Variant::ARRAY: {
			const Array values = p_values;
			// An inner array is a key-value pair; its elements go to their own storage.
			uint32_t inner_count = 0;
			for (int i = 0; i < values.size(); i++) {
				if (values[i].get_type() == Variant::ARRAY) {
					inner_count += Array(values[i]).size();
				}
			}
			inner.reserve(inner_count);
			items.reserve(values.size());
			for (int i = 0; i < values.size(); i++) {
				const Variant &value = values[i];
				if (value.get_type() != Variant::ARRAY) {
					items.push_back(FormatArg::other(value.stringify()));
					continue;
				}
				const Array pair = value;
				const uint32_t first = inner.size();
				for (int j = 0; j < pair.size(); j++) {
					inner.push_back(FormatArg::other(pair[j].stringify()));
				}
				items.push_back(FormatArg::list(Span<FormatArg>(inner.ptr() + first, pair.size()), value.stringify()));
			}
			return p_self->format(FormatArg::list(Span<FormatArg>(items.ptr(), items.size())), p_placeholder);
		}
		default:
			// provisional: an object's properties fill the placeholders once objects list their
			// properties; until then an object is refused like any other value.
			return p_self->format(FormatArg::other(p_values.stringify()), p_placeholder);
	}
}

bool func_String_contains(String *p_self, const String &p_what) {
	return p_self->find(p_what) != -1;
}

bool func_String_containsn(String *p_self, const String &p_what) {
	return p_self->findn(p_what) != -1;
}

bool func_String_is_valid_html_color(String *p_self) {
	return Color::html_is_valid(*p_self);
}

bool func_String_is_valid_ip_address(String *p_self) {
	return IPAddress::is_valid_ip_address(*p_self);
}

String func_String_chr(char32_t p_code) {
	String text;
	text.append_utf32(Span<char32_t>(&p_code, 1));
	return text;
}

} // namespace

// The order of each table is what method lists report and what extensions index by: append only.
void register_string_methods() {
	bind_text_method<&String::casecmp_to>("casecmp_to", { "to" });
	bind_text_method<&String::nocasecmp_to>("nocasecmp_to", { "to" });
	bind_text_method<&String::naturalcasecmp_to>("naturalcasecmp_to", { "to" });
	bind_text_method<&String::naturalnocasecmp_to>("naturalnocasecmp_to", { "to" });
	bind_text_method<&String::filecasecmp_to>("filecasecmp_to", { "to" });
	bind_text_method<&String::filenocasecmp_to>("filenocasecmp_to", { "to" });
	bind_text_method<&String::length>("length", {});
	bind_text_method<&String::substr>("substr", { "from", "len" }, { -1 });
	bind_text_method<text_overload<const String &, int>(&String::get_slice)>("get_slice", { "delimiter", "slice" });
	bind_text_method<&String::get_slicec>("get_slicec", { "delimiter", "slice" });
	bind_text_method<text_overload<const String &>(&String::get_slice_count)>("get_slice_count", { "delimiter" });
	bind_text_method<text_overload<const String &, int>(&String::find)>("find", { "what", "from" }, { 0 });
	bind_text_method<text_overload<const String &, int>(&String::findn)>("findn", { "what", "from" }, { 0 });
	bind_text_method<text_overload<const String &, int, int>(&String::count)>("count", { "what", "from", "to" }, { 0, 0 });
	bind_text_method<text_overload<const String &, int, int>(&String::countn)>("countn", { "what", "from", "to" }, { 0, 0 });
	bind_text_method<text_overload<const String &, int>(&String::rfind)>("rfind", { "what", "from" }, { -1 });
	bind_text_method<text_overload<const String &, int>(&String::rfindn)>("rfindn", { "what", "from" }, { -1 });
	bind_text_method<&String::match>("match", { "expr" });
	bind_text_method<&String::matchn>("matchn", { "expr" });
	bind_text_method<text_overload<const String &>(&String::begins_with)>("begins_with", { "text" });
	bind_text_method<text_overload<const String &>(&String::ends_with)>("ends_with", { "text" });
	bind_text_method<&String::is_subsequence_of>("is_subsequence_of", { "text" });
	bind_text_method<&String::is_subsequence_ofn>("is_subsequence_ofn", { "text" });
	bind_text_method<&String::bigrams>("bigrams", {});
	bind_text_method<&String::similarity>("similarity", { "text" });
	bind_text_method<&func_String_format>("format", { "values", "placeholder" }, { "{_}" });
	bind_text_method<text_overload<const String &, const String &>(&String::replace)>("replace", { "what", "forwhat" });
	bind_text_method<text_overload<const String &, const String &>(&String::replacen)>("replacen", { "what", "forwhat" });
	bind_text_method<&String::replace_char>("replace_char", { "key", "with" });
	bind_text_method<text_overload<const String &, char32_t>(&String::replace_chars)>("replace_chars", { "keys", "with" });
	bind_text_method<&String::remove_char>("remove_char", { "what" });
	bind_text_method<text_overload<const String &>(&String::remove_chars)>("remove_chars", { "chars" });
	bind_text_method<&String::repeat>("repeat", { "count" });
	bind_text_method<&String::reverse>("reverse", {});
	bind_text_method<&String::insert>("insert", { "position", "what" });
	bind_text_method<&String::erase>("erase", { "position", "chars" }, { 1 });
	bind_text_method<&String::capitalize>("capitalize", {});
	bind_text_method<&String::to_camel_case>("to_camel_case", {});
	bind_text_method<&String::to_pascal_case>("to_pascal_case", {});
	bind_text_method<&String::to_snake_case>("to_snake_case", {});
	bind_text_method<&String::to_kebab_case>("to_kebab_case", {});
	bind_text_method<text_overload<const String &, bool, int>(&String::split)>("split", { "delimiter", "allow_empty", "maxsplit" }, { "", true, 0 });
	bind_text_method<text_overload<const String &, bool, int>(&String::rsplit)>("rsplit", { "delimiter", "allow_empty", "maxsplit" }, { "", true, 0 });
	bind_text_method<&String::split_floats>("split_floats", { "delimiter", "allow_empty" }, { true });
	bind_text_method<&String::join>("join", { "parts" });
	bind_text_method<&String::to_upper>("to_upper", {});
	bind_text_method<&String::to_lower>("to_lower", {});
	bind_text_method<&String::left>("left", { "length" });
	bind_text_method<&String::right>("right", { "length" });
	bind_text_method<&String::strip_edges>("strip_edges", { "left", "right" }, { true, true });
	bind_text_method<&String::strip_escapes>("strip_escapes", {});
	bind_text_method<&String::lstrip>("lstrip", { "chars" });
	bind_text_method<&String::rstrip>("rstrip", { "chars" });
	bind_text_method<&String::get_extension>("get_extension", {});
	bind_text_method<&String::get_basename>("get_basename", {});
	bind_text_method<&String::path_join>("path_join", { "path" });
	bind_text_method<&String::unicode_at>("unicode_at", { "at" });
	bind_text_method<&String::indent>("indent", { "prefix" });
	bind_text_method<&String::dedent>("dedent", {});
	// A name's hash is the one cached when it was interned, so StringName gets its own, last.
	bind_method<String, text_overload<>(&String::hash)>("hash", {});
	bind_text_method<&String::md5_text>("md5_text", {});
	bind_text_method<&String::sha1_text>("sha1_text", {});
	bind_text_method<&String::sha256_text>("sha256_text", {});
	bind_text_method<&String::md5_buffer>("md5_buffer", {});
	bind_text_method<&String::sha1_buffer>("sha1_buffer", {});
	bind_text_method<&String::sha256_buffer>("sha256_buffer", {});
	bind_text_method<&String::is_empty>("is_empty", {});
	bind_text_method<&func_String_contains>("contains", { "what" });
	bind_text_method<&func_String_containsn>("containsn", { "what" });
	bind_text_method<&String::is_absolute_path>("is_absolute_path", {});
	bind_text_method<&String::is_relative_path>("is_relative_path", {});
	bind_text_method<&String::simplify_path>("simplify_path", {});
	bind_text_method<&String::get_base_dir>("get_base_dir", {});
	bind_text_method<&String::get_file>("get_file", {});
	bind_text_method<&String::xml_escape>("xml_escape", { "escape_quotes" }, { false });
	bind_text_method<&String::xml_unescape>("xml_unescape", {});
	bind_text_method<&String::uri_encode>("uri_encode", {});
	bind_text_method<&String::uri_decode>("uri_decode", {});
	bind_text_method<&String::uri_file_decode>("uri_file_decode", {});
	bind_text_method<&String::c_escape>("c_escape", {});
	bind_text_method<&String::c_unescape>("c_unescape", {});
	bind_text_method<&String::json_escape>("json_escape", {});
	bind_text_method<&String::validate_node_name>("validate_node_name", {});
	bind_text_method<&String::validate_filename>("validate_filename", {});
	bind_text_method<&String::is_valid_ascii_identifier>("is_valid_ascii_identifier", {});
	bind_text_method<&String::is_valid_unicode_identifier>("is_valid_unicode_identifier", {});
	// The older name of the ASCII test, kept so existing scripts still run.
	bind_text_method<&String::is_valid_ascii_identifier>("is_valid_identifier", {});
	bind_text_method<&String::is_valid_int>("is_valid_int", {});
	bind_text_method<&String::is_valid_float>("is_valid_float", {});
	bind_text_method<&String::is_valid_hex_number>("is_valid_hex_number", { "with_prefix" }, { false });
	bind_text_method<&func_String_is_valid_html_color>("is_valid_html_color", {});
	bind_text_method<&func_String_is_valid_ip_address>("is_valid_ip_address", {});
	bind_text_method<&String::is_valid_filename>("is_valid_filename", {});
	bind_text_method<text_overload<>(&String::to_int)>("to_int", {});
	bind_text_method<text_overload<>(&String::to_float)>("to_float", {});
	bind_text_method<&String::hex_to_int>("hex_to_int", {});
	bind_text_method<&String::bin_to_int>("bin_to_int", {});
	bind_text_method<&String::lpad>("lpad", { "min_length", "character" }, { " " });
	bind_text_method<&String::rpad>("rpad", { "min_length", "character" }, { " " });
	bind_text_method<&String::pad_decimals>("pad_decimals", { "digits" });
	bind_text_method<&String::pad_zeros>("pad_zeros", { "digits" });
	bind_text_method<text_overload<const String &>(&String::trim_prefix)>("trim_prefix", { "prefix" });
	bind_text_method<text_overload<const String &>(&String::trim_suffix)>("trim_suffix", { "suffix" });
	bind_text_method<&String::to_ascii_buffer>("to_ascii_buffer", {});
	bind_text_method<&String::to_utf8_buffer>("to_utf8_buffer", {});
	bind_text_method<&String::to_utf16_buffer>("to_utf16_buffer", {});
	bind_text_method<&String::to_utf32_buffer>("to_utf32_buffer", {});
	bind_text_method<&String::to_wchar_buffer>("to_wchar_buffer", {});
	bind_text_method<&String::to_multibyte_char_buffer>("to_multibyte_char_buffer", { "encoding" }, { "" });
	bind_text_method<&String::hex_decode>("hex_decode", {});

	bind_static<String, static_cast<String (*)(double)>(&String::num_scientific)>("num_scientific", { "number" });
	bind_static<String, &String::num>("num", { "number", "decimals" }, { -1 });
	bind_static<String, &String::num_int64>("num_int64", { "number", "base", "capitalize_hex" }, { 10, false });
	bind_static<String, &String::num_uint64>("num_uint64", { "number", "base", "capitalize_hex" }, { 10, false });
	bind_static<String, &func_String_chr>("chr", { "code" });
	bind_static<String, &String::humanize_size>("humanize_size", { "size" });

	bind_method<StringName, &StringName::hash>("hash", {});
}
