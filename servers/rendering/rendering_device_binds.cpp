// Registration of the rendering-device descriptor objects, and their few operations that are not
// plain field accessors.
#include "servers/rendering/rendering_device_binds.h"

#include "core/object/class_db.h"

void RDTextureView::_bind_methods() {
	RD_BIND(Variant::INT, RDTextureView, format_override);
	RD_BIND(Variant::INT, RDTextureView, swizzle_r);
	RD_BIND(Variant::INT, RDTextureView, swizzle_g);
	RD_BIND(Variant::INT, RDTextureView, swizzle_b);
	RD_BIND(Variant::INT, RDTextureView, swizzle_a);
}

void RDAttachmentFormat::_bind_methods() {
	RD_BIND(Variant::INT, RDAttachmentFormat, format);
	RD_BIND(Variant::INT, RDAttachmentFormat, samples);
	RD_BIND(Variant::INT, RDAttachmentFormat, usage_flags);
}

void RDFramebufferPass::_bind_methods() {
	RD_BIND(Variant::PACKED_INT32_ARRAY, RDFramebufferPass, color_attachments);
	RD_BIND(Variant::PACKED_INT32_ARRAY, RDFramebufferPass, input_attachments);
	RD_BIND(Variant::PACKED_INT32_ARRAY, RDFramebufferPass, resolve_attachments);
	RD_BIND(Variant::PACKED_INT32_ARRAY, RDFramebufferPass, preserve_attachments);
	RD_BIND(Variant::INT, RDFramebufferPass, depth_attachment);
	::ClassDB::bind_integer_constant(get_class_static(), StringName(), "ATTACHMENT_UNUSED", RD::ATTACHMENT_UNUSED);
}

void RDSamplerState::_bind_methods() {
	RD_BIND(Variant::INT, RDSamplerState, mag_filter);
	RD_BIND(Variant::INT, RDSamplerState, min_filter);
	RD_BIND(Variant::INT, RDSamplerState, mip_filter);
	RD_BIND(Variant::INT, RDSamplerState, repeat_u);
	RD_BIND(Variant::INT, RDSamplerState, repeat_v);
	RD_BIND(Variant::INT, RDSamplerState, repeat_w);
	RD_BIND(Variant::FLOAT, RDSamplerState, lod_bias);
	RD_BIND(Variant::BOOL, RDSamplerState, use_anisotropy);
	RD_BIND(Variant::FLOAT, RDSamplerState, anisotropy_max);
	RD_BIND(Variant::BOOL, RDSamplerState, enable_compare);
	RD_BIND(Variant::INT, RDSamplerState, compare_op);
	RD_BIND(Variant::FLOAT, RDSamplerState, min_lod);
	RD_BIND(Variant::FLOAT, RDSamplerState, max_lod);
	RD_BIND(Variant::INT, RDSamplerState, border_color);
	RD_BIND(Variant::BOOL, RDSamplerState, unnormalized_uvw);
}

void RDVertexAttribute::_bind_methods() {
	RD_BIND(Variant::INT, RDVertexAttribute, binding);
	RD_BIND(Variant::INT, RDVertexAttribute, location);
	RD_BIND(Variant::INT, RDVertexAttribute, offset);
	RD_BIND(Variant::INT, RDVertexAttribute, format);
	RD_BIND(Variant::INT, RDVertexAttribute, stride);
	RD_BIND(Variant::INT, RDVertexAttribute, frequency);
}

void RDUniform::_bind_methods() {
	RD_BIND(Variant::INT, RDUniform, uniform_type);
	RD_BIND(Variant::INT, RDUniform, binding);
	ClassDB::bind_method(D_METHOD("add_id", "id"), &RDUniform::add_id);
	ClassDB::bind_method(D_METHOD("clear_ids"), &RDUniform::clear_ids);
	ClassDB::bind_method(D_METHOD("_set_ids", "ids"), &RDUniform::_set_ids);
	ClassDB::bind_method(D_METHOD("get_ids"), &RDUniform::get_ids);
	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "_ids", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_INTERNAL), "_set_ids", "get_ids");
}

Array RDUniform::get_ids() const {
	Array ids;
	ids.set_typed(Variant::RID, StringName(), Variant());
	for (uint32_t i = 0; i < base.get_id_count(); i++) {
		ids.push_back(base.get_id(i));
	}
	return ids;
}

void RDPipelineRasterizationState::_bind_methods() {
	RD_BIND(Variant::BOOL, RDPipelineRasterizationState, enable_depth_clamp);
	RD_BIND(Variant::BOOL, RDPipelineRasterizationState, discard_primitives);
	RD_BIND(Variant::BOOL, RDPipelineRasterizationState, wireframe);
	RD_BIND(Variant::INT, RDPipelineRasterizationState, cull_mode);
	RD_BIND(Variant::INT, RDPipelineRasterizationState, front_face);
	RD_BIND(Variant::BOOL, RDPipelineRasterizationState, depth_bias_enabled);
	RD_BIND(Variant::FLOAT, RDPipelineRasterizationState, depth_bias_constant_factor);
	RD_BIND(Variant::FLOAT, RDPipelineRasterizationState, depth_bias_clamp);
	RD_BIND(Variant::FLOAT, RDPipelineRasterizationState, depth_bias_slope_factor);
	RD_BIND(Variant::FLOAT, RDPipelineRasterizationState, line_width);
	RD_BIND(Variant::INT, RDPipelineRasterizationState, patch_control_points);
}

RDPipelineMultisampleState::RDPipelineMultisampleState() {
	// Every instance owns its typed array from the start.
	sample_masks.set_typed(Variant::INT, StringName(), Variant());
}

void RDPipelineMultisampleState::_bind_methods() {
	RD_BIND(Variant::INT, RDPipelineMultisampleState, sample_count);
	RD_BIND(Variant::BOOL, RDPipelineMultisampleState, enable_sample_shading);
	RD_BIND(Variant::FLOAT, RDPipelineMultisampleState, min_sample_shading);
	RD_BIND(Variant::BOOL, RDPipelineMultisampleState, enable_alpha_to_coverage);
	RD_BIND(Variant::BOOL, RDPipelineMultisampleState, enable_alpha_to_one);
	ClassDB::bind_method(D_METHOD("set_sample_masks", "masks"), &RDPipelineMultisampleState::set_sample_masks);
	ClassDB::bind_method(D_METHOD("get_sample_masks"), &RDPipelineMultisampleState::get_sample_masks);
	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "sample_masks", PROPERTY_HINT_ARRAY_TYPE, "int"), "set_sample_masks", "get_sample_masks");
}

void RDPipelineDepthStencilState::_bind_methods() {
	RD_BIND(Variant::BOOL, RDPipelineDepthStencilState, enable_depth_test);
	RD_BIND(Variant::BOOL, RDPipelineDepthStencilState, enable_depth_write);
	RD_BIND(Variant::INT, RDPipelineDepthStencilState, depth_compare_operator);
	RD_BIND(Variant::BOOL, RDPipelineDepthStencilState, enable_depth_range);
	RD_BIND(Variant::FLOAT, RDPipelineDepthStencilState, depth_range_min);
	RD_BIND(Variant::FLOAT, RDPipelineDepthStencilState, depth_range_max);
	RD_BIND(Variant::BOOL, RDPipelineDepthStencilState, enable_stencil);

	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, fail);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, pass);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, depth_fail);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, compare);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, compare_mask);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, write_mask);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, front_op, reference);

	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, fail);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, pass);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, depth_fail);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, compare);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, compare_mask);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, write_mask);
	RD_BIND_SUB(Variant::INT, RDPipelineDepthStencilState, back_op, reference);
}

void RDPipelineColorBlendStateAttachment::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_as_mix"), &RDPipelineColorBlendStateAttachment::set_as_mix);
	RD_BIND(Variant::BOOL, RDPipelineColorBlendStateAttachment, enable_blend);
	RD_BIND(Variant::INT, RDPipelineColorBlendStateAttachment, src_color_blend_factor);
	RD_BIND(Variant::INT, RDPipelineColorBlendStateAttachment, dst_color_blend_factor);
	RD_BIND(Variant::INT, RDPipelineColorBlendStateAttachment, color_blend_op);
	RD_BIND(Variant::INT, RDPipelineColorBlendStateAttachment, src_alpha_blend_factor);
	RD_BIND(Variant::INT, RDPipelineColorBlendStateAttachment, dst_alpha_blend_factor);
	RD_BIND(Variant::INT, RDPipelineColorBlendStateAttachment, alpha_blend_op);
	RD_BIND(Variant::BOOL, RDPipelineColorBlendStateAttachment, write_r);
	RD_BIND(Variant::BOOL, RDPipelineColorBlendStateAttachment, write_g);
	RD_BIND(Variant::BOOL, RDPipelineColorBlendStateAttachment, write_b);
	RD_BIND(Variant::BOOL, RDPipelineColorBlendStateAttachment, write_a);
}

RDPipelineColorBlendState::RDPipelineColorBlendState() {
	// Every instance owns its typed array from the start.
	attachments.set_typed(Variant::OBJECT, "RDPipelineColorBlendStateAttachment", Variant());
}

void RDPipelineColorBlendState::_bind_methods() {
	RD_BIND(Variant::BOOL, RDPipelineColorBlendState, enable_logic_op);
	RD_BIND(Variant::INT, RDPipelineColorBlendState, logic_op);
	RD_BIND(Variant::COLOR, RDPipelineColorBlendState, blend_constant);
	ClassDB::bind_method(D_METHOD("set_attachments", "attachments"), &RDPipelineColorBlendState::set_attachments);
	ClassDB::bind_method(D_METHOD("get_attachments"), &RDPipelineColorBlendState::get_attachments);
	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "attachments", PROPERTY_HINT_ARRAY_TYPE, "RDPipelineColorBlendStateAttachment"), "set_attachments", "get_attachments");
}

void RDShaderSource::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_stage_source", "stage", "source"), &RDShaderSource::set_stage_source);
	ClassDB::bind_method(D_METHOD("get_stage_source", "stage"), &RDShaderSource::get_stage_source);
	ClassDB::bind_method(D_METHOD("set_language", "language"), &RDShaderSource::set_language);
	ClassDB::bind_method(D_METHOD("get_language"), &RDShaderSource::get_language);

	ADD_GROUP("Source", "source_");
	ADD_PROPERTYI(PropertyInfo(Variant::STRING, "source_vertex"), "set_stage_source", "get_stage_source", RD::SHADER_STAGE_VERTEX);
	ADD_PROPERTYI(PropertyInfo(Variant::STRING, "source_fragment"), "set_stage_source", "get_stage_source", RD::SHADER_STAGE_FRAGMENT);
	ADD_PROPERTYI(PropertyInfo(Variant::STRING, "source_tesselation_control"), "set_stage_source", "get_stage_source", RD::SHADER_STAGE_TESSELATION_CONTROL);
	ADD_PROPERTYI(PropertyInfo(Variant::STRING, "source_tesselation_evaluation"), "set_stage_source", "get_stage_source", RD::SHADER_STAGE_TESSELATION_EVALUATION);
	ADD_PROPERTYI(PropertyInfo(Variant::STRING, "source_compute"), "set_stage_source", "get_stage_source", RD::SHADER_STAGE_COMPUTE);
	ADD_GROUP("Syntax", "source_");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "language", PROPERTY_HINT_ENUM, "GLSL,HLSL"), "set_language", "get_language");
}

void RDShaderFile::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_bytecode", "bytecode", "version"), &RDShaderFile::set_bytecode, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_spirv", "version"), &RDShaderFile::get_spirv, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_version_list"), &RDShaderFile::get_version_list);
	ClassDB::bind_method(D_METHOD("set_base_error", "error"), &RDShaderFile::set_base_error);
	ClassDB::bind_method(D_METHOD("get_base_error"), &RDShaderFile::get_base_error);
	ClassDB::bind_method(D_METHOD("_set_versions", "versions"), &RDShaderFile::_set_versions);
	ClassDB::bind_method(D_METHOD("_get_versions"), &RDShaderFile::_get_versions);

	ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "_versions", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_versions", "_get_versions");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "base_error"), "set_base_error", "get_base_error");
}

Array RDShaderFile::get_version_list() const {
	Vector<String> names;
	for (const KeyValue<StringName, Ref<RDShaderSPIRV>> &entry : versions) {
		names.push_back(entry.key);
	}
	names.sort();
	Array list;
	list.set_typed(Variant::STRING_NAME, StringName(), Variant());
	for (const String &name : names) {
		list.push_back(StringName(name));
	}
	return list;
}

void RDShaderFile::_set_versions(const Dictionary &p_versions) {
	versions.clear();
	for (const Variant &key : p_versions.keys()) {
		const StringName name = key;
		const Ref<RDShaderSPIRV> bc = p_versions[key];
		ERR_CONTINUE(bc.is_null());
		versions[name] = bc;
	}
	emit_changed();
}

Dictionary RDShaderFile::_get_versions() const {
	Dictionary out;
	const Array names = get_version_list();
	for (int i = 0; i < names.size(); i++) {
		const StringName name = names[i];
		out[name] = versions.get(name);
	}
	return out;
}
