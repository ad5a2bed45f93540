// Fuzz target: XMLParser reading a document node by node, skipping sections and seeking back.
//
// The input is the document. It is read in place from a block of exactly its size, with no zero
// byte after it, so any scan that looks past the end is caught.
#include "fuzz/fuzz_support.h"

#include "core/io/xml_parser.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	StringName::setup();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size == 0 || p_size > (size_t)INT32_MAX) {
		return 0;
	}
	std::vector<uint8_t> exact(p_data, p_data + p_size);

	Ref<XMLParser> parser;
	parser.instantiate();
	FUZZ_CHECK(parser->_open_buffer(exact.data(), exact.size()) == OK);

	// Every node takes at least one byte, so the reading loop ends within the size.
	std::vector<uint64_t> offsets;
	size_t reads = 0;
	while (parser->read() == OK) {
		FUZZ_CHECK(++reads <= p_size);
		FUZZ_CHECK(parser->get_node_offset() < p_size);
		FUZZ_CHECK(parser->get_current_line() >= 0 && (size_t)parser->get_current_line() <= p_size);
		for (int i = 0; i < parser->get_attribute_count(); i++) {
			parser->get_attribute_name(i);
			parser->get_attribute_value(i);
		}
		offsets.push_back(parser->get_node_offset());
	}

	// A recorded offset reads the same kind of node again.
	for (size_t i = 0; i < offsets.size() && i < 16; i++) {
		const uint64_t offset = offsets[offsets.size() - 1 - i];
		FUZZ_CHECK(parser->seek(offset) == OK);
		FUZZ_CHECK(parser->get_node_offset() == offset);
		if (parser->get_node_type() == XMLParser::NODE_ELEMENT) {
			parser->skip_section();
		}
	}

	// The copying entry reads the same nodes.
	Ref<XMLParser> second;
	second.instantiate();
	FUZZ_CHECK(second->open_buffer(fuzz_bytes(p_data, p_size)) == OK);
	size_t second_reads = 0;
	while (second->read() == OK) {
		FUZZ_CHECK(second_reads < offsets.size() && second->get_node_offset() == offsets[second_reads]);
		second_reads++;
	}
	FUZZ_CHECK(second_reads == offsets.size());
	return 0;
}
