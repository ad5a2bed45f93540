// Fuzz target: the text value grammar, its section headers and key-value lines, and the writer on
// what was read.
//
// The first byte chooses how the rest is read: bit 0 a string stream over the bytes decoded as
// UTF-8 (else a stream handing out the raw bytes, as a file does), bit 1 with resource reference
// callbacks (else without), bit 2 a loop of headers and key-value lines in the full header form
// (else one value). Every value read is written back, and the writer's text must read again.
#include "fuzz/fuzz_support.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"

namespace {

// Hands out the input bytes one code point per byte, as a file stream does.
struct ByteStream : public VariantParser::Stream {
	const uint8_t *data = nullptr;
	size_t size = 0;
	size_t offset = 0;

	uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override {
		uint32_t n = 0;
		while (n < p_num_chars && offset < size) {
			p_buffer[n++] = data[offset++];
		}
		return n;
	}
	bool _is_eof() const override { return offset >= size; }
	bool is_utf8() const override { return true; }
};

// Stands for a file's own reference reader: takes tokens up to the closing ")" and resolves nothing.
Error skip_reference(void *, VariantParser::Stream *p_stream, Ref<Resource> &, int &line, String &r_err_str) {
	VariantParser::Token token;
	while (true) {
		const Error err = VariantParser::get_token(p_stream, token, line, r_err_str);
		if (err != OK) {
			return err;
		}
		if (token.kind == VariantParser::TOKEN_PAREN_CLOSE) {
			return OK;
		}
		if (token.kind == VariantParser::TOKEN_EOF) {
			r_err_str = "Unexpected EOF in reference";
			return ERR_FILE_CORRUPT;
		}
	}
}

// Objects that "Object(" made and nothing counts references to belong to the reader's caller.
void free_plain_objects(const Variant &p_value, int p_depth = 0) {
	FUZZ_CHECK(p_depth <= VariantParser::MAX_NESTING + 1);
	switch (p_value.get_type()) {
		case Variant::OBJECT: {
			Object *obj = p_value.get_validated_object();
			if (obj && !p_value.is_ref_counted()) {
				memdelete(obj);
			}
		} break;
		case Variant::ARRAY: {
			const Array a = p_value;
			for (int i = 0; i < a.size(); i++) {
				free_plain_objects(a[i], p_depth + 1);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary d = p_value;
			for (const Variant &key : d.get_key_list()) {
				free_plain_objects(key, p_depth + 1);
				free_plain_objects(d[key], p_depth + 1);
			}
		} break;
		default:
			break;
	}
}

// What the writer makes of a value must read back without failure.
void check_written(const Variant &p_value) {
	String text;
	FUZZ_CHECK(VariantWriter::write_to_string(p_value, text) == OK);
	VariantParser::StreamString again;
	again.text = text;
	Variant back;
	String message;
	int line = 0;
	const Error err = VariantParser::parse(&again, back, message, line);
	FUZZ_CHECK(err == OK);
	// An empty object reference is written "null", which reads back as nil.
	const bool empty_object = p_value.get_type() == Variant::OBJECT && !p_value.get_validated_object();
	FUZZ_CHECK(back.get_type() == (empty_object ? Variant::NIL : p_value.get_type()));
	free_plain_objects(back);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	Variant::register_types();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1 || p_size > (size_t)INT32_MAX) {
		return 0;
	}
	const uint8_t mode = p_data[0];
	VariantParser::StreamString string_stream;
	ByteStream byte_stream;
	VariantParser::Stream *stream;
	if (mode & 1) {
		string_stream.text = fuzz_text(p_data + 1, p_size - 1);
		stream = &string_stream;
	} else {
		byte_stream.data = p_data + 1;
		byte_stream.size = p_size - 1;
		stream = &byte_stream;
	}
	VariantParser::ResourceParser callbacks;
	callbacks.on_resource = skip_reference;
	callbacks.on_ext_resource = skip_reference;
	callbacks.on_sub_resource = skip_reference;
	VariantParser::ResourceParser *res_parser = (mode & 2) ? &callbacks : nullptr;

	String message;
	int line = 0;
	if (mode & 4) {
		// At most one item per input byte: every item consumes at least one.
		for (size_t i = 0; i < p_size; i++) {
			VariantParser::Tag tag;
			String key;
			Variant value;
			const Error err = VariantParser::parse_tag_assign_eof(stream, line, message, tag, key, value, res_parser, false);
			if (err != OK) {
				break;
			}
			for (const KeyValue<String, Variant> &field : tag.fields) {
				free_plain_objects(field.value);
			}
			if (!key.is_empty()) {
				check_written(value);
			}
			free_plain_objects(value);
		}
	} else {
		Variant value;
		const Error err = VariantParser::parse(stream, value, message, line, res_parser);
		if (err == OK) {
			check_written(value);
			free_plain_objects(value);
		} else {
			FUZZ_CHECK(!message.is_empty() || err == ERR_FILE_EOF);
		}
	}
	FUZZ_CHECK(line >= 0 && (size_t)line <= p_size);
	return 0;
}
