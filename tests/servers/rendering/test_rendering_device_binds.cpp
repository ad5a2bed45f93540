// Tests for the rendering-device descriptor objects: defaults and property registration through
// the class database, the uniform's identifier forms, the shared typed arrays, the blend preset,
// and the shader source and shader file objects.
#include "servers/rendering/rendering_device_binds.h"

#include "core/object/class_db.h"
#include "core/object/ref_counted.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <string>
#include <vector>

namespace {

class RDBindsTest : public VariantRegistryTest {
protected:
	void SetUp() override {
		VariantRegistryTest::SetUp();
		ClassDB::register_class<RDTextureView>();
		ClassDB::register_class<RDAttachmentFormat>();
		ClassDB::register_class<RDFramebufferPass>();
		ClassDB::register_class<RDSamplerState>();
		ClassDB::register_class<RDVertexAttribute>();
		ClassDB::register_class<RDUniform>();
		ClassDB::register_class<RDPipelineRasterizationState>();
		ClassDB::register_class<RDPipelineMultisampleState>();
		ClassDB::register_class<RDPipelineDepthStencilState>();
		ClassDB::register_class<RDPipelineColorBlendStateAttachment>();
		ClassDB::register_class<RDPipelineColorBlendState>();
		ClassDB::register_class<RDShaderSource>();
		ClassDB::register_class<RDShaderSPIRV>();
		ClassDB::register_class<RDShaderFile>();
	}

	// A new object of the class, made by name as a script would.
	static Ref<RefCounted> make(const char *p_class) {
		Ref<RefCounted> object = Object::cast_to<RefCounted>(ClassDB::instantiate(p_class));
		EXPECT_TRUE(object.is_valid()) << p_class;
		return object;
	}
};

TEST_F(RDBindsTest, NewObjectsReadTheirDefaultsThroughTheirProperties) {
	struct Case {
		const char *class_name;
		const char *property;
		Variant expected;
	};
	const Case cases[] = {
		{ "RDTextureView", "format_override", 232 },
		{ "RDTextureView", "swizzle_r", 3 },
		{ "RDTextureView", "swizzle_g", 4 },
		{ "RDTextureView", "swizzle_b", 5 },
		{ "RDTextureView", "swizzle_a", 6 },
		{ "RDAttachmentFormat", "format", 36 },
		{ "RDAttachmentFormat", "samples", 0 },
		{ "RDAttachmentFormat", "usage_flags", 0 },
		{ "RDFramebufferPass", "depth_attachment", -1 },
		{ "RDFramebufferPass", "color_attachments", Vector<int32_t>() },
		{ "RDSamplerState", "repeat_u", 2 },
		{ "RDSamplerState", "repeat_w", 2 },
		{ "RDSamplerState", "compare_op", 7 },
		{ "RDSamplerState", "border_color", 2 },
		{ "RDSamplerState", "anisotropy_max", 1.0 },
		{ "RDSamplerState", "max_lod", 1.0000000200408773e20 },
		{ "RDSamplerState", "unnormalized_uvw", false },
		{ "RDVertexAttribute", "binding", (int64_t)4294967295 },
		{ "RDVertexAttribute", "format", 232 },
		{ "RDVertexAttribute", "frequency", 0 },
		{ "RDUniform", "uniform_type", 3 },
		{ "RDUniform", "binding", 0 },
		{ "RDPipelineRasterizationState", "cull_mode", 0 },
		{ "RDPipelineRasterizationState", "front_face", 0 },
		{ "RDPipelineRasterizationState", "wireframe", false },
		{ "RDPipelineRasterizationState", "depth_bias_clamp", 0.0 },
		{ "RDPipelineRasterizationState", "line_width", 1.0 },
		{ "RDPipelineRasterizationState", "patch_control_points", 1 },
		{ "RDPipelineMultisampleState", "sample_count", 0 },
		{ "RDPipelineMultisampleState", "min_sample_shading", 0.0 },
		{ "RDPipelineMultisampleState", "enable_alpha_to_one", false },
		{ "RDPipelineDepthStencilState", "depth_compare_operator", 7 },
		{ "RDPipelineDepthStencilState", "depth_range_max", 0.0 },
		{ "RDPipelineDepthStencilState", "front_op_fail", 1 },
		{ "RDPipelineDepthStencilState", "front_op_compare", 7 },
		{ "RDPipelineDepthStencilState", "back_op_depth_fail", 1 },
		{ "RDPipelineDepthStencilState", "back_op_compare", 7 },
		{ "RDPipelineDepthStencilState", "back_op_reference", 0 },
		{ "RDPipelineColorBlendStateAttachment", "enable_blend", false },
		{ "RDPipelineColorBlendStateAttachment", "color_blend_op", 0 },
		{ "RDPipelineColorBlendStateAttachment", "write_a", true },
		{ "RDPipelineColorBlendState", "logic_op", 0 },
		{ "RDPipelineColorBlendState", "blend_constant", Color(0, 0, 0, 1) },
		{ "RDShaderSource", "language", 0 },
		{ "RDShaderSource", "source_compute", String() },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.class_name) + "." + c.property);
		const Ref<RefCounted> object = make(c.class_name);
		bool valid = false;
		const Variant value = object->get(c.property, &valid);
		EXPECT_TRUE(valid);
		EXPECT_EQ(value, c.expected);
	}
}

TEST_F(RDBindsTest, SettersStoreWithoutChecking) {
	struct Case {
		const char *class_name;
		const char *property;
		Variant value;
		Variant read_back;
	};
	const Case cases[] = {
		// Unsigned: -1 keeps its low 32 bits and reads back without sign.
		{ "RDVertexAttribute", "binding", -1, (int64_t)4294967295 },
		// Signed here.
		{ "RDUniform", "binding", -1, -1 },
		{ "RDSamplerState", "mag_filter", 5, 5 },
		{ "RDPipelineRasterizationState", "cull_mode", 5, 5 },
		{ "RDPipelineDepthStencilState", "back_op_write_mask", 255, 255 },
		{ "RDShaderSource", "language", 9, 9 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.class_name) + "." + c.property);
		ReportCapture capture;
		const Ref<RefCounted> object = make(c.class_name);
		object->set(c.property, c.value);
		EXPECT_EQ(object->get(c.property), c.read_back);
		capture.expect_none();
	}
}

TEST_F(RDBindsTest, EnumeratedPropertiesArePlainIntegers) {
	List<PropertyInfo> list;
	ClassDB::get_property_list("RDUniform", &list, true);
	std::vector<std::string> names;
	for (const PropertyInfo &info : list) {
		names.push_back(String(info.name).utf8().get_data());
		if (info.name == StringName("uniform_type")) {
			EXPECT_EQ(info.type, Variant::INT);
			EXPECT_EQ(info.hint, PROPERTY_HINT_NONE);
			EXPECT_TRUE(info.hint_string.is_empty());
			EXPECT_EQ(info.usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
		}
		if (info.name == StringName("_ids")) {
			EXPECT_EQ(info.type, Variant::ARRAY);
			EXPECT_EQ(info.usage, 14u);
		}
	}
	const std::vector<std::string> expected = { "uniform_type", "binding", "_ids" };
	EXPECT_EQ(names, expected);

	bool found = false;
	EXPECT_EQ(ClassDB::get_integer_constant("RDFramebufferPass", "ATTACHMENT_UNUSED", &found), -1);
	EXPECT_TRUE(found);
}

TEST_F(RDBindsTest, FramebufferPassListsAreCopiedOnWrite) {
	Ref<RDFramebufferPass> pass;
	pass.instantiate();
	Vector<int32_t> colors = pass->get_color_attachments();
	colors.push_back(0);
	EXPECT_TRUE(pass->get_color_attachments().is_empty());
	pass->set_color_attachments(colors);
	EXPECT_EQ(pass->get_color_attachments().size(), 1);
	// The structure's depth-resolve index is never touched.
	EXPECT_EQ(pass->base.depth_resolve_attachment, -1);
}

TEST_F(RDBindsTest, UniformIdentifiersKeepOneFormAtATime) {
	const RID a = RID::from_uint64(11);
	const RID b = RID::from_uint64(22);
	const RID c = RID::from_uint64(33);
	const auto ids_of = [](const Ref<RDUniform> &p_uniform) {
		std::vector<uint64_t> out;
		const Array ids = p_uniform->get_ids();
		EXPECT_TRUE(ids.is_typed());
		for (int i = 0; i < ids.size(); i++) {
			out.push_back(RID(ids[i]).get_id());
		}
		return out;
	};
	Ref<RDUniform> uniform;
	uniform.instantiate();
	uniform->add_id(a);
	EXPECT_EQ(ids_of(uniform), std::vector<uint64_t>({ 11 }));
	EXPECT_EQ(uniform->base.get_id_count(), 1u);
	uniform->add_id(b);
	EXPECT_EQ(ids_of(uniform), std::vector<uint64_t>({ 11, 22 }));
	EXPECT_TRUE(uniform->base.id.is_null());
	EXPECT_EQ(uniform->base.get_id(1), b);
	uniform->clear_ids();
	EXPECT_TRUE(ids_of(uniform).empty());

	Array three;
	three.push_back(a);
	three.push_back(b);
	three.push_back(c);
	uniform->_set_ids(three);
	EXPECT_EQ(ids_of(uniform), std::vector<uint64_t>({ 11, 22, 33 }));
	Array one;
	one.push_back(a);
	uniform->_set_ids(one);
	EXPECT_EQ(ids_of(uniform), std::vector<uint64_t>({ 11 }));

	// A null identifier stops the list where it stands.
	ReportCapture capture;
	Array with_null;
	with_null.push_back(a);
	with_null.push_back(RID());
	with_null.push_back(b);
	uniform->_set_ids(with_null);
	capture.expect_one("_set_ids", "servers/rendering/rendering_device_binds.h", "Condition \"id.is_null()\" is true.", "");
	EXPECT_EQ(ids_of(uniform), std::vector<uint64_t>({ 11 }));
	uniform->_set_ids(Array());
	capture.expect_none();
	EXPECT_TRUE(ids_of(uniform).empty());

	// add_id stores a null identifier like any other.
	uniform->add_id(RID());
	EXPECT_TRUE(ids_of(uniform).empty());
	uniform->add_id(a);
	uniform->add_id(RID());
	EXPECT_EQ(ids_of(uniform), std::vector<uint64_t>({ 11, 0 }));
}

TEST_F(RDBindsTest, BlendPresetResetsEveryFieldFirst) {
	Ref<RDPipelineColorBlendStateAttachment> attachment;
	attachment.instantiate();
	attachment->set_write_g(false);
	attachment->set_color_blend_op(RD::BLEND_OP_SUBTRACT);
	attachment->set_as_mix();
	EXPECT_TRUE(attachment->get_enable_blend());
	EXPECT_TRUE(attachment->get_write_g());
	EXPECT_EQ(attachment->get_color_blend_op(), RD::BLEND_OP_ADD);
	EXPECT_EQ(attachment->get_alpha_blend_op(), RD::BLEND_OP_ADD);
	EXPECT_EQ(attachment->get_src_color_blend_factor(), 6);
	EXPECT_EQ(attachment->get_dst_color_blend_factor(), 7);
	EXPECT_EQ(attachment->get_src_alpha_blend_factor(), 6);
	EXPECT_EQ(attachment->get_dst_alpha_blend_factor(), 7);
}

TEST_F(RDBindsTest, TypedArraysAreOwnedPerInstanceAndShared) {
	Ref<RDPipelineMultisampleState> a;
	Ref<RDPipelineMultisampleState> b;
	a.instantiate();
	b.instantiate();
	EXPECT_TRUE(a->get_sample_masks().is_typed());
	EXPECT_EQ(a->get_sample_masks().get_typed_builtin(), (uint32_t)Variant::INT);
	Array masks = a->get_sample_masks();
	masks.push_back(0xFFFFFFFF);
	EXPECT_EQ(a->get_sample_masks().size(), 1);
	EXPECT_EQ(b->get_sample_masks().size(), 0);

	Ref<RDPipelineColorBlendState> blend;
	Ref<RDPipelineColorBlendState> other;
	blend.instantiate();
	other.instantiate();
	EXPECT_EQ(blend->get_attachments().get_typed_class_name(), StringName("RDPipelineColorBlendStateAttachment"));
	Ref<RDPipelineColorBlendStateAttachment> attachment;
	attachment.instantiate();
	Array attachments = blend->get_attachments();
	attachments.push_back(attachment);
	// Appending to the returned array reaches the descriptor without a setter.
	EXPECT_EQ(blend->get_attachments().size(), 1);
	EXPECT_EQ(other->get_attachments().size(), 0);
}

TEST_F(RDBindsTest, ShaderSourceStagesAndBounds) {
	Ref<RefCounted> object = make("RDShaderSource");
	object->set("source_compute", "void main() {}");
	Ref<RDShaderSource> source = object;
	EXPECT_EQ(source->get_stage_source(RD::SHADER_STAGE_COMPUTE), String("void main() {}"));
	EXPECT_EQ(source->get_stage_source(RD::SHADER_STAGE_VERTEX), String());

	ReportCapture capture;
	for (int stage : { 5, -1 }) {
		source->set_stage_source(RD::ShaderStage(stage), "x");
		ASSERT_EQ(capture.reports.size(), 1u) << stage;
		EXPECT_EQ(capture.reports[0].function, "set_stage_source");
		EXPECT_NE(capture.reports[0].error.find("RD::SHADER_STAGE_MAX"), std::string::npos);
		capture.reports.clear();
	}
	EXPECT_EQ(source->get_stage_source(RD::ShaderStage(5)), String());
	EXPECT_EQ(capture.reports.size(), 1u);
	for (int stage = 0; stage < RD::SHADER_STAGE_MAX; stage++) {
		EXPECT_NE(source->get_stage_source(RD::ShaderStage(stage)), String("x"));
	}
}

class RDShaderFileTest : public RDBindsTest {
protected:
	static Ref<RDShaderSPIRV> spirv(const char *p_vertex_error = "") {
		Ref<RDShaderSPIRV> s;
		s.instantiate();
		s->set_stage_compile_error(RD::SHADER_STAGE_VERTEX, p_vertex_error);
		return s;
	}
	static std::vector<std::string> names(const Array &p_list) {
		std::vector<std::string> out;
		for (int i = 0; i < p_list.size(); i++) {
			out.push_back(String(p_list[i]).utf8().get_data());
		}
		return out;
	}
};

TEST_F(RDShaderFileTest, VersionsListSortedButKeepInsertionOrderForErrors) {
	Ref<RDShaderFile> file;
	file.instantiate();
	const Ref<RDShaderSPIRV> b = spirv("bad b");
	file->set_bytecode(b, "b");
	file->set_bytecode(spirv("bad a"), "a");
	file->set_bytecode(spirv("bad default"));
	EXPECT_EQ(names(file->get_version_list()), std::vector<std::string>({ "", "a", "b" }));
	EXPECT_TRUE(file->get_version_list().is_typed());
	const Dictionary versions = file->_get_versions();
	EXPECT_EQ(names(versions.keys()), std::vector<std::string>({ "", "a", "b" }));

	// Replacing a version keeps its place.
	const Ref<RDShaderSPIRV> b2 = spirv("bad b2");
	file->set_bytecode(b2, "b");
	EXPECT_EQ(file->get_spirv("b"), b2);

	// Stage errors are printed as error lines, not reported.
	quarn_test::TestOS *os = memnew(quarn_test::TestOS);
	const bool saved_ready = CoreGlobals::print_ready;
	CoreGlobals::print_ready = true;
	ReportCapture capture;
	file->print_errors("x.glsl");
	CoreGlobals::print_ready = saved_ready;
	capture.expect_none();
	std::vector<std::string> lines;
	for (const quarn_test::LoggedPiece &piece : os->pieces) {
		EXPECT_TRUE(piece.error);
		lines.push_back(piece.text);
	}
	memdelete(os);
	const std::vector<std::string> expected = {
		"Error parsing shader 'x.glsl', version 'b', stage 'vertex':\n\nbad b2\n",
		"Error parsing shader 'x.glsl', version 'a', stage 'vertex':\n\nbad a\n",
		"Error parsing shader 'x.glsl', version '', stage 'vertex':\n\nbad default\n",
	};
	EXPECT_EQ(lines, expected);

	// A base error is reported alone.
	file->set_base_error("broken");
	ReportCapture base_capture;
	file->print_errors("x.glsl");
	ASSERT_EQ(base_capture.reports.size(), 1u);
	EXPECT_EQ(base_capture.reports[0].function, "print_errors");
	EXPECT_EQ(base_capture.reports[0].text(), "Error parsing shader 'x.glsl':\n\nbroken");
}

TEST_F(RDShaderFileTest, RefusalsLeaveTheFileAlone) {
	Ref<RDShaderFile> file;
	file.instantiate();
	ReportCapture capture;
	EXPECT_TRUE(file->get_spirv().is_null());
	capture.expect_one("get_spirv", "servers/rendering/rendering_device_binds.h", "Condition \"!versions.has(p_version)\" is true. Returning: Ref<RDShaderSPIRV>()", "");
	file->set_bytecode(Ref<RDShaderSPIRV>(), "v");
	capture.expect_one("set_bytecode", "servers/rendering/rendering_device_binds.h", "Condition \"p_bytecode.is_null()\" is true.", "");
	EXPECT_TRUE(file->get_version_list().is_empty());

	file->set_bytecode(spirv(), "old");
	Ref<RefCounted> not_spirv;
	not_spirv.instantiate();
	Dictionary dict;
	dict["kept"] = spirv();
	dict["other"] = not_spirv;
	file->_set_versions(dict);
	capture.expect_one("_set_versions", "servers/rendering/rendering_device_binds.cpp", "Condition \"bc.is_null()\" is true. Continuing.", "");
	EXPECT_EQ(names(file->get_version_list()), std::vector<std::string>({ "kept" }));

	// No errors at all: nothing printed.
	file->print_errors("y");
	capture.expect_none();
}

} // namespace
