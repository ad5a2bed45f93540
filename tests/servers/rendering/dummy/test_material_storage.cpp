// Tests for the dummy material storage: shader types, the parameter list with groups, material
// instance parameters and global shader parameters.
#include "servers/rendering/dummy/storage/material_storage.h"

#include "tests/servers/rendering/rendering_test_support.h"

namespace {

struct Entry {
	std::string name;
	bool group;

	bool operator==(const Entry &p_other) const { return name == p_other.name && group == p_other.group; }
};

std::ostream &operator<<(std::ostream &p_stream, const Entry &p_entry) {
	return p_stream << (p_entry.group ? "group '" : "'") << p_entry.name << "'";
}

std::vector<Entry> entries(const List<PropertyInfo> &p_list) {
	std::vector<Entry> out;
	for (const PropertyInfo &info : p_list) {
		out.push_back({ String(info.name).utf8().get_data(), info.usage == PROPERTY_USAGE_GROUP && info.type == Variant::NIL });
	}
	return out;
}

} // namespace

TEST_F(RenderingTest, DummyShaderAcceptsTheFiveTypesAndRefusesOthers) {
	start_server();
	struct Case {
		const char *code;
		const char *refused_word; // null when the type is accepted
	};
	const Case cases[] = {
		{ "shader_type sky;\nuniform float a;", nullptr },
		{ "shader_type spatial; uniform float a;", nullptr },
		{ "shader_type canvas_item; uniform float a;", nullptr },
		{ "// leading comment\nshader_type particles; uniform float a;", nullptr },
		{ "shader_type fog; uniform float a;", nullptr },
		{ "shader_type planet; uniform float a;", "planet" },
		{ "uniform float a;", "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.code);
		const RID shader = rs->shader_create();
		rs->shader_set_code(shader, c.code);
		List<PropertyInfo> params;
		rs->get_shader_parameter_list(shader, &params);
		if (c.refused_word) {
			capture.expect_one("shader_set_code", "servers/rendering/dummy/storage/material_storage.cpp", "Method/function failed.", std::string("Shader type ") + c.refused_word + " not supported in Dummy renderer.");
			EXPECT_TRUE(params.is_empty());
		} else {
			capture.expect_none();
			EXPECT_EQ(entries(params), (std::vector<Entry>{ { "a", false } }));
		}
		// The code itself is not kept.
		EXPECT_EQ(rs->shader_get_code(shader), String());
		rs->free_rid(shader);
	}
}

TEST_F(RenderingTest, DummyShaderListsGroupsBeforeTheirUniformsInDeclarationOrder) {
	start_server();
	const RID shader = rs->shader_create();
	rs->shader_set_code(shader, R"(shader_type spatial;
uniform float first;
group_uniforms a.b;
uniform vec3 grouped_one;
uniform sampler2D grouped_two;
group_uniforms;
uniform int rest;
instance uniform float per_instance;
global uniform vec4 shared;
)");
	List<PropertyInfo> params;
	rs->get_shader_parameter_list(shader, &params);
	const std::vector<Entry> expected = {
		{ "first", false },
		{ "a::b", true },
		{ "grouped_one", false },
		{ "grouped_two", false },
		{ "", true },
		{ "rest", false },
	};
	EXPECT_EQ(entries(params), expected);
	EXPECT_EQ(params.front()->get().type, Variant::FLOAT);
	rs->free_rid(shader);
	capture.expect_none();
}

TEST_F(RenderingTest, DummyMaterialListsInstanceParametersOfItsNextPassAfterItsOwn) {
	start_server();
	RendererDummy::MaterialStorage *storage = RendererDummy::MaterialStorage::get_singleton();
	const RID own_shader = rs->shader_create();
	rs->shader_set_code(own_shader, "shader_type spatial; instance uniform float own; uniform float local;");
	const RID next_shader = rs->shader_create();
	rs->shader_set_code(next_shader, "shader_type spatial; instance uniform vec3 next;");
	const RID material = rs->material_create();
	const RID next = rs->material_create();
	rs->material_set_shader(material, own_shader);
	rs->material_set_shader(next, next_shader);
	rs->material_set_next_pass(material, next);

	List<RendererMaterialStorage::InstanceShaderParam> params;
	storage->material_get_instance_shader_parameters(material, &params);
	std::vector<std::string> names;
	for (const RendererMaterialStorage::InstanceShaderParam &p : params) {
		names.push_back(String(p.info.name).utf8().get_data());
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "own", "next" }));
	for (const RID &rid : { material, next, own_shader, next_shader }) {
		rs->free_rid(rid);
	}
	capture.expect_none();
}

TEST_F(RenderingTest, DummyGlobalParametersKeepTypesOnly) {
	start_server();
	RendererDummy::MaterialStorage *storage = RendererDummy::MaterialStorage::get_singleton();
	rs->global_shader_parameter_add("tint", RenderingServer::GLOBAL_VAR_TYPE_COLOR, Color(1, 0, 0));
	rs->global_shader_parameter_add("tint", RenderingServer::GLOBAL_VAR_TYPE_FLOAT, 1.0);
	capture.expect_one("global_shader_parameter_add", "servers/rendering/dummy/storage/material_storage.cpp", "Condition \"global_shader_variables.has(p_name)\" is true.", "");
	EXPECT_EQ(rs->global_shader_parameter_get_type("tint"), RenderingServer::GLOBAL_VAR_TYPE_COLOR);

	os->pieces.clear();
	EXPECT_EQ(rs->global_shader_parameter_get_type("missing"), RenderingServer::GLOBAL_VAR_TYPE_MAX);
	EXPECT_EQ(os->printed_lines(), (std::vector<std::string>{ "don't have name, sorry" }));
	capture.expect_none();

	// Clearing is accepted and ignored by this renderer.
	rs->global_shader_parameters_clear();
	const Array list = rs->_global_shader_parameter_get_list();
	EXPECT_EQ(list.get_typed_builtin(), uint32_t(Variant::STRING_NAME));
	ASSERT_EQ(list.size(), 1);
	EXPECT_EQ(list[0], Variant(StringName("tint")));
	EXPECT_EQ(storage->global_shader_parameter_get_list().size(), 1);
}

TEST_F(RenderingTest, DummyGlobalParametersLoadFromSettingsOnceAndSkipBadEntries) {
	auto entry = [](const char *p_type, bool p_with_value) {
		Dictionary d;
		if (p_type) {
			d["type"] = p_type;
		}
		if (p_with_value) {
			d["value"] = 1;
		}
		return d;
	};
	ps->set_setting("shader_globals/wind", entry("vec2", true));
	ps->set_setting("shader_globals/no_type", entry(nullptr, true));
	ps->set_setting("shader_globals/no_value", entry("float", false));
	ps->set_setting("shader_globals/bad_type", entry("Float", true));
	ps->set_setting("shader_globals/sky", entry("samplerCube", true));
	start_server();

	rs->global_shader_parameters_load_settings(true);
	std::vector<std::string> errors;
	for (const ReportCapture::Report &r : capture.take()) {
		errors.push_back(r.error);
	}
	EXPECT_EQ(errors, (std::vector<std::string>{
							  "Condition \"!d.has(\"type\")\" is true. Continuing.",
							  "Condition \"!d.has(\"value\")\" is true. Continuing.",
							  "Condition \"gvtype == RenderingServer::GLOBAL_VAR_TYPE_MAX\" is true. Continuing.",
					  }));
	EXPECT_EQ(rs->global_shader_parameter_get_type("wind"), RenderingServer::GLOBAL_VAR_TYPE_VEC2);
	EXPECT_EQ(rs->global_shader_parameter_get_type("sky"), RenderingServer::GLOBAL_VAR_TYPE_SAMPLERCUBE);

	rs->global_shader_parameters_load_settings(true);
	capture.take();
	EXPECT_EQ(rs->global_shader_parameter_get_list().size(), 2);
}
