// XMLParser: attaching documents, the byte scans that read each kind of node, and the script bindings.
#include "core/io/xml_parser.h"

#include "core/io/file_access.h"
#include "core/object/class_db.h"
#include "core/string/vformat.h"

#include <climits>
#include <cstring>
#include <utility>

static bool _is_white_space(char p_c) {
	return p_c == ' ' || p_c == '\t' || p_c == '\n' || p_c == '\r';
}

void XMLParser::_advance_to(uint64_t p_to) {
	if (p_to > length) {
		p_to = length;
	}
	for (uint64_t i = position; i < p_to; i++) {
		if (data[i] == '\n') {
			current_line++;
		}
	}
	if (p_to > position) {
		position = p_to;
	}
}

void XMLParser::_skip_white_space() {
	while (_is_white_space(_at(position))) {
		_step();
	}
}

String XMLParser::_decode(uint64_t p_from, uint64_t p_to) const {
	if (p_to <= p_from) {
		return String();
	}
	// A String holds at most INT_MAX code points; a longer run is cut rather than wrapped.
	const uint64_t span = p_to - p_from;
	String out;
	out.append_utf8(data + p_from, span > (uint64_t)INT_MAX ? INT_MAX : (int)span);
	return out;
}

int XMLParser::_find_attribute(const String &p_name) const {
	for (int i = 0; i < attributes.size(); i++) {
		if (attributes[i].name == p_name) {
			return i;
		}
	}
	return -1;
}

bool XMLParser::_parse_current_node() {
	node_offset = position;

	const uint64_t text_start = position;
	while (_at(position) != '<' && _at(position) != 0) {
		_step();
	}
	if (position > text_start) {
		bool white = position - text_start < 3;
		for (uint64_t i = text_start; white && i < position; i++) {
			white = _is_white_space(data[i]);
		}
		// One or two white-space bytes between tags are layout, not content.
		if (!white) {
			node_type = NODE_TEXT;
			node_name = _decode(text_start, position).xml_unescape();
			return true;
		}
	}
	if (_at(position) == 0) {
		return false;
	}

	_step(); // The "<".
	switch (_at(position)) {
		case '/':
			_parse_element_end();
			break;
		case '?':
			_parse_processing_instruction();
			break;
		case '!':
			if (_at(position + 1) == '[') {
				_parse_cdata();
			} else {
				_parse_comment();
			}
			break;
		default:
			_parse_element_start();
			break;
	}
	return true;
}

void XMLParser::_parse_element_start() {
	node_type = NODE_ELEMENT;
	node_empty = false;
	attributes.clear();

	const uint64_t name_start = position;
	while (!_is_white_space(_at(position)) && _at(position) != '>' && _at(position) != 0) {
		_step();
	}
	uint64_t name_end = position;

	while (true) {
		_skip_white_space();
		const char c = _at(position);
		if (c == '>' || c == 0) {
			break;
		}
		if (c == '/') {
			_step();
			node_empty = true;
			break;
		}

		const uint64_t attr_start = position;
		while (!_is_white_space(_at(position)) && _at(position) != '=' && _at(position) != 0) {
			_step();
		}
		if (_at(position) == 0) {
			break;
		}
		const uint64_t attr_end = position;
		_step(); // The byte that ended the name.
		while (_at(position) != '"' && _at(position) != '\'' && _at(position) != 0) {
			_step();
		}
		if (_at(position) == 0) {
			break;
		}
		const char quote = _at(position);
		_step();
		const uint64_t value_start = position;
		while (_at(position) != quote && _at(position) != 0) {
			_step();
		}
		const uint64_t value_end = position;
		if (_at(position) == quote) {
			_step();
		}
		attributes.push_back({ _decode(attr_start, attr_end), _decode(value_start, value_end).xml_unescape() });
	}

	// "<a/>" leaves the slash on the name, which stops only at white space or ">".
	if (name_end > name_start && data[name_end - 1] == '/') {
		name_end--;
		node_empty = true;
	}
	node_name = _decode(name_start, name_end);

	if (_at(position) != 0) {
		_step();
	}
}

void XMLParser::_parse_element_end() {
	node_type = NODE_ELEMENT_END;
	node_empty = false;
	attributes.clear();

	_step(); // The "/".
	const uint64_t name_start = position;
	while (_at(position) != '>' && _at(position) != 0) {
		_step();
	}
	node_name = _decode(name_start, position);
	if (_at(position) == '>') {
		_step();
	}
}

void XMLParser::_parse_processing_instruction() {
	node_type = NODE_UNKNOWN;

	const uint64_t start = position; // At the "?", which is kept.
	while (_at(position) != '>' && _at(position) != 0) {
		_step();
	}
	node_name = _decode(start, position);
	if (_at(position) == '>') {
		_step();
	}
}

void XMLParser::_parse_cdata() {
	node_type = NODE_CDATA;

	// "![CDATA[" is taken on trust; only the end of the data stops the skip.
	for (int i = 0; i < 8 && _at(position) != 0; i++) {
		_step();
	}
	const uint64_t start = position;
	uint64_t end = start;
	while (_at(end) != 0 && !(_at(end) == ']' && _at(end + 1) == ']' && _at(end + 2) == '>')) {
		end++;
	}
	node_name = _decode(start, end);
	_advance_to(_at(end) == 0 ? end : end + 3);
}

void XMLParser::_parse_comment() {
	node_type = NODE_COMMENT;
	_step(); // The "!".

	if (_at(position) == '-' && _at(position + 1) == '-') {
		_advance_to(position + 2);
		const uint64_t start = position;
		// The search is bounded by the length alone: a comment may hold any byte.
		uint64_t end = start;
		while (end + 2 < length && !(data[end] == '-' && data[end + 1] == '-' && data[end + 2] == '>')) {
			end++;
		}
		if (end + 2 < length) {
			node_name = _decode(start, end);
			_advance_to(end + 3);
		} else {
			node_name = _decode(start, length);
			_advance_to(length);
		}
		return;
	}

	// A declaration such as a document type, whose internal subset nests angle brackets.
	const uint64_t start = position;
	int64_t depth = 1;
	while (_at(position) != 0) {
		if (_at(position) == '<') {
			depth++;
		} else if (_at(position) == '>') {
			depth--;
			if (depth == 0) {
				break;
			}
		}
		_step();
	}
	node_name = _decode(start, position);
	if (_at(position) == '>') {
		_step();
	}
}

Error XMLParser::read() {
	if (data == nullptr || position + 1 >= length || data[position] == 0) {
		return ERR_FILE_EOF;
	}
	// Trailing layout white space holds no node: that is the end too, so a reading loop never sees
	// the last node twice.
	return _parse_current_node() ? OK : ERR_FILE_EOF;
}

String XMLParser::get_node_name() const {
	ERR_FAIL_COND_V(node_type == NODE_TEXT, "");
	return node_name;
}

String XMLParser::get_node_data() const {
	ERR_FAIL_COND_V(node_type != NODE_TEXT, "");
	return node_name;
}

String XMLParser::get_attribute_name(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, attributes.size(), "");
	return attributes[p_idx].name;
}

String XMLParser::get_attribute_value(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, attributes.size(), "");
	return attributes[p_idx].value;
}

bool XMLParser::has_attribute(const String &p_name) const {
	return _find_attribute(p_name) >= 0;
}

String XMLParser::get_named_attribute_value(const String &p_name) const {
	const int idx = _find_attribute(p_name);
	ERR_FAIL_COND_V_MSG(idx < 0, "", vformat("Attribute not found: '%s'.", p_name));
	return attributes[idx].value;
}

String XMLParser::get_named_attribute_value_safe(const String &p_name) const {
	const int idx = _find_attribute(p_name);
	return idx < 0 ? String() : attributes[idx].value;
}

void XMLParser::skip_section() {
	if (node_empty) {
		return;
	}
	int64_t depth = 1;
	while (depth > 0 && read() == OK) {
		if (node_type == NODE_ELEMENT && !node_empty) {
			depth++;
		} else if (node_type == NODE_ELEMENT_END) {
			depth--;
		}
	}
}

Error XMLParser::seek(uint64_t p_pos) {
	ERR_FAIL_NULL_V(data, ERR_FILE_EOF);
	ERR_FAIL_COND_V(p_pos >= length, ERR_FILE_EOF);
	position = p_pos;
	return read();
}

void XMLParser::_adopt(LocalVector<uint8_t> &&p_bytes, uint64_t p_size) {
	owned = std::move(p_bytes);
	data = (const char *)owned.ptr();
	length = p_size;
	position = 0;
	current_line = 0;
}

Error XMLParser::open(const String &p_path) {
	Error err = OK;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot open file '%s'.", p_path));

	const uint64_t length = file->get_length();
	ERR_FAIL_COND_V(length < 1, ERR_FILE_CORRUPT);

	// Read aside, so that a refused file leaves the attached document whole; the extra byte
	// holds the terminating zero.
	LocalVector<uint8_t> bytes;
	bytes.resize(length + 1);
	// A file that yields fewer bytes than it claimed is read as the bytes it gave.
	const uint64_t got = file->get_buffer(bytes.ptr(), length);
	ERR_FAIL_COND_V(got == 0 || got > length, ERR_FILE_CORRUPT);
	bytes[got] = 0;
	_adopt(std::move(bytes), got);
	return OK;
}

Error XMLParser::open_buffer(const Vector<uint8_t> &p_buffer) {
	ERR_FAIL_COND_V(p_buffer.is_empty(), ERR_INVALID_DATA);
	const uint64_t size = (uint64_t)p_buffer.size();
	LocalVector<uint8_t> bytes;
	bytes.resize(size + 1);
	memcpy(bytes.ptr(), p_buffer.ptr(), size);
	bytes[size] = 0;
	_adopt(std::move(bytes), size);
	return OK;
}

Error XMLParser::_open_buffer(const uint8_t *p_buffer, size_t p_size) {
	ERR_FAIL_COND_V(p_size == 0, ERR_INVALID_DATA);
	ERR_FAIL_NULL_V(p_buffer, ERR_INVALID_DATA);
	owned.reset();
	data = (const char *)p_buffer;
	length = p_size;
	position = 0;
	current_line = 0;
	return OK;
}

void XMLParser::close() {
	owned.reset();
	data = nullptr;
	position = 0;
	length = 0;
	node_type = NODE_NONE;
	node_offset = 0;
	node_empty = false;
}

void XMLParser::_bind_methods() {
	ClassDB::bind_method(D_METHOD("read"), &XMLParser::read);
	ClassDB::bind_method(D_METHOD("get_node_type"), &XMLParser::get_node_type);
	ClassDB::bind_method(D_METHOD("get_node_name"), &XMLParser::get_node_name);
	ClassDB::bind_method(D_METHOD("get_node_data"), &XMLParser::get_node_data);
	ClassDB::bind_method(D_METHOD("get_node_offset"), &XMLParser::get_node_offset);
	ClassDB::bind_method(D_METHOD("get_attribute_count"), &XMLParser::get_attribute_count);
	ClassDB::bind_method(D_METHOD("get_attribute_name", "idx"), &XMLParser::get_attribute_name);
	ClassDB::bind_method(D_METHOD("get_attribute_value", "idx"), &XMLParser::get_attribute_value);
	ClassDB::bind_method(D_METHOD("has_attribute", "name"), &XMLParser::has_attribute);
	ClassDB::bind_method(D_METHOD("get_named_attribute_value", "name"), &XMLParser::get_named_attribute_value);
	ClassDB::bind_method(D_METHOD("get_named_attribute_value_safe", "name"), &XMLParser::get_named_attribute_value_safe);
	ClassDB::bind_method(D_METHOD("is_empty"), &XMLParser::is_empty);
	ClassDB::bind_method(D_METHOD("get_current_line"), &XMLParser::get_current_line);
	ClassDB::bind_method(D_METHOD("skip_section"), &XMLParser::skip_section);
	ClassDB::bind_method(D_METHOD("seek", "position"), &XMLParser::seek);
	ClassDB::bind_method(D_METHOD("open", "file"), &XMLParser::open);
	ClassDB::bind_method(D_METHOD("open_buffer", "buffer"), &XMLParser::open_buffer);

	BIND_ENUM_CONSTANT(NODE_NONE);
	BIND_ENUM_CONSTANT(NODE_ELEMENT);
	BIND_ENUM_CONSTANT(NODE_ELEMENT_END);
	BIND_ENUM_CONSTANT(NODE_TEXT);
	BIND_ENUM_CONSTANT(NODE_COMMENT);
	BIND_ENUM_CONSTANT(NODE_CDATA);
	BIND_ENUM_CONSTANT(NODE_UNKNOWN);
}
