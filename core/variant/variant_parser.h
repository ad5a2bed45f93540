// The text value grammar: streams, tokenizer, value reader, section headers and key-value lines,
// and the writer that produces the same grammar.
#pragma once

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/variant/variant.h"

class FileAccess;
class Resource;

// Reads one value, a section header or a key-value line at a time from a Stream. Readers keep all
// their state in their arguments, so several streams may be read on different threads at once.
//
//     VariantParser::StreamString ss;
//     ss.text = "[1, Vector2(3, 4)]";
//     Variant value;
//     String error;
//     int line = 0;
//     if (VariantParser::parse(&ss, value, error, line) != OK) { /* report error at line */ }
class VariantParser {
public:
	// A source of code points with a read-ahead buffer and one code point given back by a reader.
	struct Stream {
		enum {
			BUFFER_SIZE = 2048
		};

		char32_t buffer[BUFFER_SIZE];
		uint32_t buffer_pos = 0;
		uint32_t buffer_fill = 0;
		// Set when a refill delivered nothing; never cleared.
		bool hit_end = false;
		// True: each refill asks for BUFFER_SIZE code points; false: for one, so nothing past the
		// last code point handed out has been read from the source.
		bool buffered = true;
		// A code point a reader gave back; 0 means none. get_char does not look at it.
		char32_t pushed_back = 0;

		// Fills up to p_num_chars code points; returns how many were delivered (0 at the end).
		virtual uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) = 0;
		// The source's own end test.
		virtual bool _is_eof() const = 0;
		// Whether the code points are UTF-8 bytes that strings and headers must decode.
		virtual bool is_utf8() const = 0;

		// The next code point, or 0 when the source has none left.
		char32_t get_char();
		// With the buffer on, the end is known only after get_char has returned 0 for want of data.
		bool is_eof() const;

		virtual ~Stream() {}
	};

	// Reads a String held in memory; its code points are taken as they are. Used with the buffer on:
	// its own end test only trips past the end, which reading never reaches.
	struct StreamString : public Stream {
		String text;
		int32_t position = 0;

		uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override;
		bool _is_eof() const override;
		bool is_utf8() const override { return false; }
	};

	// Reads an open file byte by byte: each byte is one code point, and strings and headers decode
	// them as UTF-8. With the buffer off, nothing past the last code point handed out is read.
	struct StreamFile : public Stream {
		Ref<FileAccess> file;

		uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override;
		bool _is_eof() const override;
		bool is_utf8() const override { return true; }

		StreamFile();
		~StreamFile() override;
	};

	enum TokenKind {
		TOKEN_BRACE_OPEN,
		TOKEN_BRACE_CLOSE,
		TOKEN_BRACKET_OPEN,
		TOKEN_BRACKET_CLOSE,
		TOKEN_PAREN_OPEN,
		TOKEN_PAREN_CLOSE,
		TOKEN_IDENTIFIER,
		TOKEN_STRING,
		TOKEN_STRING_NAME,
		TOKEN_NUMBER,
		TOKEN_COLOR,
		TOKEN_COLON,
		TOKEN_COMMA,
		TOKEN_PERIOD,
		TOKEN_EQUAL,
		TOKEN_EOF,
		TOKEN_ERROR,
		TOKEN_MAX
	};

	// The names error messages use for each token kind, quotes included for punctuation.
	static const char *token_names[TOKEN_MAX];

	struct Token {
		TokenKind kind = TOKEN_EOF;
		Variant value;
	};

	// A bracketed section header; the simple form has a name and no fields.
	struct Tag {
		String name;
		HashMap<String, Variant> fields;
	};

	// Resolves a resource reference whose "(" has just been read: reads the arguments and the ")"
	// itself and leaves the resource (or an empty reference) in r_res.
	typedef Error (*ResourceRefCallback)(void *p_context, Stream *p_stream, Ref<Resource> &r_res, int &line, String &r_err_str);

	// The hooks through which a file's owner resolves its references; each may be null.
	struct ResourceParser {
		void *context = nullptr;
		ResourceRefCallback on_resource = nullptr;
		ResourceRefCallback on_ext_resource = nullptr;
		ResourceRefCallback on_sub_resource = nullptr;
	};

	// Reads one token. A failure gives TOKEN_ERROR, the message in r_err_str and ERR_PARSE_ERROR.
	static Error get_token(Stream *p_stream, Token &r_token, int &line, String &r_err_str);
	// Reads one value whose first token is already in token; on return token holds the last token read.
	static Error parse_value(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser = nullptr);
	// Reads one whole value; ERR_FILE_EOF when the stream holds no more tokens.
	static Error parse(Stream *p_stream, Variant &r_ret, String &r_err_str, int &r_err_line, ResourceParser *p_res_parser = nullptr);

	// Reads one "[...]" header; ERR_FILE_EOF when the stream holds no more tokens.
	static Error parse_tag(Stream *p_stream, int &line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser = nullptr, bool p_simple_tag = false);
	// Reads the next header (r_assign empty) or key-value line (r_assign the key, r_value its value);
	// ERR_FILE_EOF at the end of the stream.
	static Error parse_tag_assign_eof(Stream *p_stream, int &line, String &r_err_str, Tag &r_tag, String &r_assign, Variant &r_value, ResourceParser *p_res_parser = nullptr, bool p_simple_tag = false);

	// The deepest nesting of containers and Object() constructs a value may have; deeper text is
	// refused so that hostile input cannot exhaust the stack.
	static constexpr int MAX_NESTING = Variant::MAX_RECURSION_DEPTH;

private:
	static Error _parse_dictionary(Dictionary &object, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser = nullptr);
	static Error _parse_array(Array &array, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser = nullptr);
	static Error _parse_tag(Token &token, Stream *p_stream, int &line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser = nullptr, bool p_simple_tag = false);
	static Error _parse_byte_array(Stream *p_stream, Vector<uint8_t> &r_construct, int &line, String &r_err_str);
	template <typename T>
	static Error _parse_number_list(Stream *p_stream, Vector<T> &r_construct, int &line, String &r_err_str);
	static Error _parse_string_list(Stream *p_stream, Vector<String> &r_construct, int &line, String &r_err_str);
	// A number list that must hold exactly p_count numbers.
	template <typename T>
	static Error _parse_fixed_list(Stream *p_stream, Vector<T> &r_args, int p_count, int &line, String &r_err_str);
	// The element, key or value type of a typed container, from the identifier in token.
	// r_consumed is set when a bare "Resource" class name already took the following token.
	static Error _parse_container_type(Token &token, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser, TokenKind p_bare_follower, Variant::Type &r_type, StringName &r_class, Variant &r_script, bool &r_consumed);
	static Error _parse_typed_array(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser);
	static Error _parse_typed_dictionary(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser);
	static Error _parse_resource_reference(const String &p_id, Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser);
	static Error _parse_object(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser);
	static Error _parse_identifier(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser);
	// The math, packed array, path, RID, Signal and Callable forms: those that hold no nested value.
	static Error _parse_construct(const String &id, Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str);

public:
	// Reads an old project file construct "(a, b, c)" into its items; no reader calls it.
	static Error _parse_enginecfg(Stream *p_stream, Vector<String> &strings, int &line, String &r_err_str);
};

// Writes any value in the text value grammar, piece by piece, to a store callback.
//
//     String text;
//     VariantWriter::write_to_string(Dictionary(), text); // "{}"
class VariantWriter {
public:
	// Receives every piece of output in order; the writer ignores what it returns.
	typedef Error (*StoreStringFunc)(void *ud, const String &p_string);
	// The text standing for a resource; an empty text declines and the writer uses its own forms.
	typedef String (*EncodeResourceFunc)(void *ud, const Ref<Resource> &p_resource);

	// OK for every value it can write (values cut at the nesting limit included), ERR_BUG for a
	// type code outside the known types.
	static Error write(const Variant &p_variant, StoreStringFunc p_store_string_func, void *p_store_string_ud, EncodeResourceFunc p_encode_res_func, void *p_encode_res_ud, int p_recursion_count = 0, bool p_compat = true);
	// The whole text of a value in one String (emptied first).
	static Error write_to_string(const Variant &p_variant, String &r_string, EncodeResourceFunc p_encode_res_func = nullptr, void *p_encode_res_ud = nullptr, bool p_compat = true);

	// Containers and objects reached this many levels down are written as placeholders.
	static constexpr int MAX_RECURSION = 100;

	// The writer's own reference to a resource file: "Resource(", the path in double quotes, ")".
	static String resource_reference_text(const String &p_path);

private:
	struct WriteState;
	enum TypeOf {
		TYPE_OF_ELEMENT,
		TYPE_OF_KEY,
		TYPE_OF_VALUE,
	};
	static Error _write(const Variant &p_variant, WriteState &p_state, int p_recursion_count);
	// The encode callback's text for a resource, else a reference to its own file, else empty.
	static String _resource_text(const Ref<Resource> &p_resource, const WriteState &p_state);
	// The type of a typed container's element, key or value: a script's resource text, a class
	// name or a builtin type name.
	static String _type_text(uint32_t p_builtin, const StringName &p_class_name, const Variant &p_script, TypeOf p_of, const WriteState &p_state);
};
