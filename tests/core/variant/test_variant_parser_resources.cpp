// Tests for resources in text values: the reference callbacks of the reader, the writer's own
// references and its encode callback, and containers typed by a script.
#include "core/variant/variant_parser.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"
#include "tests/core/variant/variant_parser_test_support.h"

#include <gtest/gtest.h>

namespace {

class TextResourceTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		ClassDB::register_class<Gem>();
		ClassDB::register_class<FakeScript>();
	}
};

// What the callbacks saw, and what they answer.
struct Hooks {
	std::vector<std::string> calls;
	Ref<Resource> give;
	Error answer = OK;
};

Error hook(Hooks *p_hooks, const char *p_name, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &line, String &r_err_str) {
	// Reads the argument and the closing parenthesis, as a file's own reader does.
	VariantParser::Token token;
	VariantParser::get_token(p_stream, token, line, r_err_str);
	p_hooks->calls.push_back(std::string(p_name) + ":" + U8(String(token.value)));
	VariantParser::get_token(p_stream, token, line, r_err_str);
	r_res = p_hooks->give;
	if (p_hooks->answer != OK) {
		r_err_str = "hook failed";
	}
	return p_hooks->answer;
}

Error on_resource(void *p_context, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &line, String &r_err_str) {
	return hook((Hooks *)p_context, "res", p_stream, r_res, line, r_err_str);
}
Error on_ext(void *p_context, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &line, String &r_err_str) {
	return hook((Hooks *)p_context, "ext", p_stream, r_res, line, r_err_str);
}
Error on_sub(void *p_context, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &line, String &r_err_str) {
	return hook((Hooks *)p_context, "sub", p_stream, r_res, line, r_err_str);
}

ParseOutcome parse_with(const char *p_text, Hooks &p_hooks) {
	VariantParser::ResourceParser parser;
	parser.context = &p_hooks;
	parser.on_resource = on_resource;
	parser.on_ext_resource = on_ext;
	parser.on_sub_resource = on_sub;
	VariantParser::StreamString stream;
	stream.text = p_text;
	ParseOutcome out;
	String message;
	out.error = VariantParser::parse(&stream, out.value, message, out.line, &parser);
	out.message = U8(message);
	return out;
}

TEST_F(TextResourceTest, ReferencesGoToTheirCallbacks) {
	Ref<Gem> gem;
	gem.instantiate();
	Hooks hooks;
	hooks.give = gem;
	const ParseOutcome out = parse_with("[Resource(\"a\"), ExtResource(\"1_b\"), SubResource(\"c\")]", hooks);
	ASSERT_EQ(out.error, OK) << out.message;
	EXPECT_EQ(hooks.calls, (std::vector<std::string>{ "res:a", "ext:1_b", "sub:c" }));
	const Array values = out.value;
	ASSERT_EQ(values.size(), 3);
	EXPECT_EQ(values[0].get_validated_object(), gem.ptr());
}

TEST_F(TextResourceTest, AMissingExternalFileLeavesAnEmptyReference) {
	struct Case {
		const char *text;
		Error answer;
		Error error;
	};
	const Case cases[] = {
		{ "ExtResource(\"1\")", ERR_FILE_NOT_FOUND, OK },
		{ "ExtResource(\"1\")", ERR_FILE_CANT_OPEN, OK },
		{ "ExtResource(\"1\")", ERR_CANT_OPEN, OK },
		{ "ExtResource(\"1\")", ERR_PARSE_ERROR, ERR_PARSE_ERROR },
		{ "SubResource(\"1\")", ERR_FILE_NOT_FOUND, ERR_FILE_NOT_FOUND },
		{ "Resource(\"1\")", ERR_FILE_NOT_FOUND, ERR_FILE_NOT_FOUND },
	};
	for (const Case &c : cases) {
		Hooks hooks;
		hooks.answer = c.answer;
		const ParseOutcome out = parse_with(c.text, hooks);
		EXPECT_EQ(out.error, c.error) << c.text << " " << c.answer;
		if (c.error == OK) {
			EXPECT_EQ(out.value.get_type(), Variant::OBJECT) << c.text;
			EXPECT_EQ(out.value.get_validated_object(), nullptr) << c.text;
		}
	}
}

TEST_F(TextResourceTest, TheWriterRefersToResourceFiles) {
	Ref<Gem> saved;
	saved.instantiate();
	saved->set_path_cache("res://gems/red \"gem\".tres");
	Ref<Gem> built_in;
	built_in.instantiate();
	built_in->set_path_cache("res://scene.tscn::Gem_1");
	built_in->set_power(3);

	EXPECT_EQ(write_text(Variant(saved)), "Resource(\"res://gems/red \\\"gem\\\".tres\")");
	const std::string inline_text = write_text(Variant(built_in));
	EXPECT_EQ(inline_text.rfind("Object(Gem,", 0), 0u) << inline_text;
	EXPECT_NE(inline_text.find("\"power\":3"), std::string::npos) << inline_text;

	// The encode callback's text wins; an empty text falls back to the writer's own forms.
	struct Encoder {
		static String encode(void *p_ud, const Ref<Resource> &p_res) {
			return p_res.ptr() == p_ud ? String("SubResource(\"x\")") : String();
		}
	};
	String text;
	VariantWriter::write_to_string(Array{ saved, built_in }, text, Encoder::encode, built_in.ptr());
	EXPECT_EQ(U8(text), "[Resource(\"res://gems/red \\\"gem\\\".tres\"), SubResource(\"x\")]");
}

TEST_F(TextResourceTest, ContainersTypedByAScript) {
	Ref<FakeScript> script;
	script.instantiate();
	script->set_path_cache("res://player.qn");
	Array typed;
	typed.set_typed(Variant::OBJECT, "Object", script);
	EXPECT_EQ(write_text(typed), "Array[Resource(\"res://player.qn\")]([])");

	// A script without a file of its own cannot be named: the class name stands in, with a report.
	Ref<FakeScript> unsaved;
	unsaved.instantiate();
	Dictionary dict;
	dict.set_typed(Variant::OBJECT, "Object", unsaved, Variant::INT, StringName(), Variant());
	ReportCapture capture;
	EXPECT_EQ(write_text(dict), "Dictionary[Object, int]({})");
	ASSERT_EQ(capture.reports.size(), 1u);
	EXPECT_EQ(capture.reports[0].text(), "Failed to encode a path to a custom script for a dictionary key type.");

	// Reading: a reference that yields a valid script types the container by it.
	Hooks hooks;
	hooks.give = script;
	const ParseOutcome out = parse_with("Array[ExtResource(\"1\")]([])", hooks);
	ASSERT_EQ(out.error, OK) << out.message;
	const Array back = out.value;
	EXPECT_EQ(back.get_typed_builtin(), (uint32_t)Variant::OBJECT);
	EXPECT_EQ(back.get_typed_class_name(), StringName("Object"));
	EXPECT_EQ(back.get_typed_script(), Variant(script));
}

} // namespace
