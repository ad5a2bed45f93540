// XMLParser: a forgiving pull parser that walks XML text node by node without building a tree.
#pragma once

#include "core/object/ref_counted.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"
#include "core/variant/type_info.h"

// Open a document, then call read() until it returns ERR_FILE_EOF; each OK moves to the next node.
// Nothing is validated and malformed markup is never an error: whatever is found reads as some
// kind of node.
//
//     Ref<XMLParser> parser;
//     parser.instantiate();
//     parser->open_buffer(bytes);
//     while (parser->read() == OK) {
//         if (parser->get_node_type() == XMLParser::NODE_ELEMENT) {
//             print_line(parser->get_node_name());
//         }
//     }
//
// One thread at a time uses a parser.
class XMLParser : public RefCounted {
	QNCLASS(XMLParser, RefCounted);

public:
	enum NodeType {
		NODE_NONE,
		NODE_ELEMENT,
		NODE_ELEMENT_END,
		NODE_TEXT,
		NODE_COMMENT,
		NODE_CDATA,
		NODE_UNKNOWN,
	};

private:
	struct Attribute {
		String name;
		String value;
	};

	// The document copied by open/open_buffer, with a zero byte after it; empty while reading a
	// caller's buffer in place.
	LocalVector<uint8_t> owned;
	const char *data = nullptr;
	// Every scan is bounded by length as well as by a zero byte, so a caller's buffer without its
	// terminating zero is never read past its end.
	uint64_t length = 0;
	uint64_t position = 0;
	uint64_t current_line = 0;

	String node_name;
	bool node_empty = false;
	NodeType node_type = NODE_NONE;
	uint64_t node_offset = 0;
	Vector<Attribute> attributes;

	// The byte at p_at, or 0 at and past the end, which is how the scans see the end of the data.
	char _at(uint64_t p_at) const { return p_at < length ? data[p_at] : 0; }
	// Moves forward to p_to, counting the line feeds passed.
	void _advance_to(uint64_t p_to);
	void _step() { _advance_to(position + 1); }
	void _skip_white_space();
	String _decode(uint64_t p_from, uint64_t p_to) const;
	int _find_attribute(const String &p_name) const;

	// Reads the node at the current position; false when only the end of the data was found.
	bool _parse_current_node();
	void _parse_element_start();
	void _parse_element_end();
	void _parse_processing_instruction();
	void _parse_cdata();
	void _parse_comment();

	// Takes over a document of p_size bytes whose storage holds a zero byte after them.
	void _adopt(LocalVector<uint8_t> &&p_bytes, uint64_t p_size);

protected:
	static void _bind_methods();

public:
	// Moves to the next node: OK, or ERR_FILE_EOF with nothing changed once the data is spent.
	Error read();
	NodeType get_node_type() const { return node_type; }
	// The name or text of the current node; empty with a report on a text node.
	String get_node_name() const;
	// The text of a text node, entities resolved; empty with a report on any other node.
	String get_node_data() const;
	// Byte offset where the current node starts, before any text leading up to its markup.
	uint64_t get_node_offset() const { return node_offset; }
	int get_attribute_count() const { return (int)attributes.size(); }
	String get_attribute_name(int p_idx) const;
	String get_attribute_value(int p_idx) const;
	bool has_attribute(const String &p_name) const;
	// Value of the first attribute of that name; empty with a report when there is none.
	String get_named_attribute_value(const String &p_name) const;
	// Value of the first attribute of that name; empty, silently, when there is none.
	String get_named_attribute_value_safe(const String &p_name) const;
	// Whether the last element start was written as empty ("<a/>").
	bool is_empty() const { return node_empty; }
	int get_current_line() const { return (int)current_line; }

	// Reads on to the end node of the current element start; nothing for an empty element.
	void skip_section();
	// Moves to a byte offset (one from get_node_offset, usually) and reads the node there.
	Error seek(uint64_t p_pos);

	// These attach a document and leave the node state alone until the next read.
	Error open(const String &p_path);
	Error open_buffer(const Vector<uint8_t> &p_buffer);
	// Reads the caller's bytes in place, without copying: the caller keeps them alive while the
	// parser reads them.
	Error _open_buffer(const uint8_t *p_buffer, size_t p_size);
	// Detaches the document; the node name, attributes and line stay as they are.
	void close();
};

VARIANT_ENUM_CAST(XMLParser::NodeType);
