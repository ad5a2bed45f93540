// Script-visible descriptor objects of the rendering device: each wraps one value of a device
// structure, exposed field by field, so scripts can fill in a creation request. They validate
// nothing; the device checks the values when it copies them.
//
//     Ref<RDSamplerState> state;
//     state.instantiate();
//     state->set_mag_filter(RD::SAMPLER_FILTER_LINEAR);
//     // the device's "sampler_create" copies state->base at the call
#pragma once

#include "core/io/resource.h"
#include "core/object/ref_counted.h"
#include "core/string/print_string.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "servers/rendering/rendering_device.h"

// A scalar field of `base`: a setter storing the value unchanged and a getter returning it.
#define RD_SETGET(m_type, m_member)                                 \
	void set_##m_member(m_type p_member) { base.m_member = p_member; } \
	m_type get_##m_member() const { return base.m_member; }

// The same for a field of a record inside `base`, named m_sub_m_member.
#define RD_SETGET_SUB(m_type, m_sub, m_member)                                        \
	void set_##m_sub##_##m_member(m_type p_member) { base.m_sub.m_member = p_member; } \
	m_type get_##m_sub##_##m_member() const { return base.m_sub.m_member; }

// Binds the setter and getter of a field and adds its property, in that order.
#define RD_BIND(m_variant_type, m_class, m_member)                                                            \
	ClassDB::bind_method(D_METHOD("set_" _MKSTR(m_member), "p_member"), &m_class::set_##m_member);           \
	ClassDB::bind_method(D_METHOD("get_" _MKSTR(m_member)), &m_class::get_##m_member);                       \
	ADD_PROPERTY(PropertyInfo(m_variant_type, _MKSTR(m_member)), "set_" _MKSTR(m_member), "get_" _MKSTR(m_member))

#define RD_BIND_SUB(m_variant_type, m_class, m_sub, m_member)                                                                                 \
	ClassDB::bind_method(D_METHOD("set_" _MKSTR(m_sub) "_" _MKSTR(m_member), "p_member"), &m_class::set_##m_sub##_##m_member);             \
	ClassDB::bind_method(D_METHOD("get_" _MKSTR(m_sub) "_" _MKSTR(m_member)), &m_class::get_##m_sub##_##m_member);                         \
	ADD_PROPERTY(PropertyInfo(m_variant_type, _MKSTR(m_sub) "_" _MKSTR(m_member)), "set_" _MKSTR(m_sub) "_" _MKSTR(m_member), "get_" _MKSTR(m_sub) "_" _MKSTR(m_member))

class RDTextureView : public RefCounted {
	QNCLASS(RDTextureView, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::TextureView base;

	RD_SETGET(RD::DataFormat, format_override)
	RD_SETGET(RD::TextureSwizzle, swizzle_r)
	RD_SETGET(RD::TextureSwizzle, swizzle_g)
	RD_SETGET(RD::TextureSwizzle, swizzle_b)
	RD_SETGET(RD::TextureSwizzle, swizzle_a)
};

class RDAttachmentFormat : public RefCounted {
	QNCLASS(RDAttachmentFormat, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::AttachmentFormat base;

	RD_SETGET(RD::DataFormat, format)
	RD_SETGET(RD::TextureSamples, samples)
	RD_SETGET(uint32_t, usage_flags)
};

class RDFramebufferPass : public RefCounted {
	QNCLASS(RDFramebufferPass, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::FramebufferPass base;

	// The lists are shared with the caller's array; a change on either side copies first.
	RD_SETGET(const Vector<int32_t> &, color_attachments)
	RD_SETGET(const Vector<int32_t> &, input_attachments)
	RD_SETGET(const Vector<int32_t> &, resolve_attachments)
	RD_SETGET(const Vector<int32_t> &, preserve_attachments)
	RD_SETGET(int32_t, depth_attachment)
};

class RDSamplerState : public RefCounted {
	QNCLASS(RDSamplerState, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::SamplerState base;

	RD_SETGET(RD::SamplerFilter, mag_filter)
	RD_SETGET(RD::SamplerFilter, min_filter)
	RD_SETGET(RD::SamplerFilter, mip_filter)
	RD_SETGET(RD::SamplerRepeatMode, repeat_u)
	RD_SETGET(RD::SamplerRepeatMode, repeat_v)
	RD_SETGET(RD::SamplerRepeatMode, repeat_w)
	RD_SETGET(float, lod_bias)
	RD_SETGET(bool, use_anisotropy)
	RD_SETGET(float, anisotropy_max)
	RD_SETGET(bool, enable_compare)
	RD_SETGET(RD::CompareOperator, compare_op)
	RD_SETGET(float, min_lod)
	RD_SETGET(float, max_lod)
	RD_SETGET(RD::SamplerBorderColor, border_color)
	RD_SETGET(bool, unnormalized_uvw)
};

class RDVertexAttribute : public RefCounted {
	QNCLASS(RDVertexAttribute, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::VertexAttribute base;

	RD_SETGET(uint32_t, binding)
	RD_SETGET(uint32_t, location)
	RD_SETGET(uint32_t, offset)
	RD_SETGET(RD::DataFormat, format)
	RD_SETGET(uint32_t, stride)
	RD_SETGET(RD::VertexFrequency, frequency)
};

class RDUniform : public RefCounted {
	QNCLASS(RDUniform, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::Uniform base;

	RD_SETGET(RD::UniformType, uniform_type)
	RD_SETGET(int32_t, binding)

	// A null identifier is stored like any other.
	void add_id(const RID &p_id) { base.append_id(p_id); }
	void clear_ids() { base.clear_ids(); }
	// Stops at the first element that is not a valid identifier, keeping those before it.
	void _set_ids(const Array &p_ids) {
		base.clear_ids();
		for (int i = 0; i < p_ids.size(); i++) {
			const RID id = p_ids[i];
			ERR_FAIL_COND(id.is_null());
			base.append_id(id);
		}
	}
	// Typed as RID, in order.
	Array get_ids() const;
};

class RDPipelineRasterizationState : public RefCounted {
	QNCLASS(RDPipelineRasterizationState, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::PipelineRasterizationState base;

	RD_SETGET(bool, enable_depth_clamp)
	RD_SETGET(bool, discard_primitives)
	RD_SETGET(bool, wireframe)
	RD_SETGET(RD::PolygonCullMode, cull_mode)
	RD_SETGET(RD::PolygonFrontFace, front_face)
	RD_SETGET(bool, depth_bias_enabled)
	RD_SETGET(float, depth_bias_constant_factor)
	RD_SETGET(float, depth_bias_clamp)
	RD_SETGET(float, depth_bias_slope_factor)
	RD_SETGET(float, line_width)
	RD_SETGET(uint32_t, patch_control_points)
};

class RDPipelineMultisampleState : public RefCounted {
	QNCLASS(RDPipelineMultisampleState, RefCounted);

	// Joined to base.sample_mask only when a pipeline is created; shared, not copied.
	Array sample_masks;

protected:
	static void _bind_methods();

public:
	RD::PipelineMultisampleState base;

	RD_SETGET(RD::TextureSamples, sample_count)
	RD_SETGET(bool, enable_sample_shading)
	RD_SETGET(float, min_sample_shading)
	RD_SETGET(bool, enable_alpha_to_coverage)
	RD_SETGET(bool, enable_alpha_to_one)

	void set_sample_masks(const Array &p_masks) { sample_masks = p_masks; }
	Array get_sample_masks() const { return sample_masks; }

	RDPipelineMultisampleState();
};

class RDPipelineDepthStencilState : public RefCounted {
	QNCLASS(RDPipelineDepthStencilState, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::PipelineDepthStencilState base;

	RD_SETGET(bool, enable_depth_test)
	RD_SETGET(bool, enable_depth_write)
	RD_SETGET(RD::CompareOperator, depth_compare_operator)
	RD_SETGET(bool, enable_depth_range)
	RD_SETGET(float, depth_range_min)
	RD_SETGET(float, depth_range_max)
	RD_SETGET(bool, enable_stencil)

	RD_SETGET_SUB(RD::StencilOperation, front_op, fail)
	RD_SETGET_SUB(RD::StencilOperation, front_op, pass)
	RD_SETGET_SUB(RD::StencilOperation, front_op, depth_fail)
	RD_SETGET_SUB(RD::CompareOperator, front_op, compare)
	RD_SETGET_SUB(uint32_t, front_op, compare_mask)
	RD_SETGET_SUB(uint32_t, front_op, write_mask)
	RD_SETGET_SUB(uint32_t, front_op, reference)

	RD_SETGET_SUB(RD::StencilOperation, back_op, fail)
	RD_SETGET_SUB(RD::StencilOperation, back_op, pass)
	RD_SETGET_SUB(RD::StencilOperation, back_op, depth_fail)
	RD_SETGET_SUB(RD::CompareOperator, back_op, compare)
	RD_SETGET_SUB(uint32_t, back_op, compare_mask)
	RD_SETGET_SUB(uint32_t, back_op, write_mask)
	RD_SETGET_SUB(uint32_t, back_op, reference)
};

class RDPipelineColorBlendStateAttachment : public RefCounted {
	QNCLASS(RDPipelineColorBlendStateAttachment, RefCounted);

protected:
	static void _bind_methods();

public:
	RD::PipelineColorBlendState::Attachment base;

	// Ordinary alpha blending: source times source alpha plus destination times its inverse.
	void set_as_mix() {
		base = RD::PipelineColorBlendState::Attachment();
		base.enable_blend = true;
		base.src_color_blend_factor = RD::BLEND_FACTOR_SRC_ALPHA;
		base.dst_color_blend_factor = RD::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
		base.src_alpha_blend_factor = RD::BLEND_FACTOR_SRC_ALPHA;
		base.dst_alpha_blend_factor = RD::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
	}

	RD_SETGET(bool, enable_blend)
	RD_SETGET(RD::BlendFactor, src_color_blend_factor)
	RD_SETGET(RD::BlendFactor, dst_color_blend_factor)
	RD_SETGET(RD::BlendOperation, color_blend_op)
	RD_SETGET(RD::BlendFactor, src_alpha_blend_factor)
	RD_SETGET(RD::BlendFactor, dst_alpha_blend_factor)
	RD_SETGET(RD::BlendOperation, alpha_blend_op)
	RD_SETGET(bool, write_r)
	RD_SETGET(bool, write_g)
	RD_SETGET(bool, write_b)
	RD_SETGET(bool, write_a)
};

class RDPipelineColorBlendState : public RefCounted {
	QNCLASS(RDPipelineColorBlendState, RefCounted);

	// Turned into base.attachments only when a pipeline is created; shared, not copied.
	Array attachments;

protected:
	static void _bind_methods();

public:
	RD::PipelineColorBlendState base;

	RD_SETGET(bool, enable_logic_op)
	RD_SETGET(RD::LogicOperation, logic_op)
	RD_SETGET(Color, blend_constant)

	void set_attachments(const Array &p_attachments) { attachments = p_attachments; }
	Array get_attachments() const { return attachments; }

	RDPipelineColorBlendState();
};

class RDShaderSource : public RefCounted {
	QNCLASS(RDShaderSource, RefCounted);

	String source[RD::SHADER_STAGE_MAX];
	RD::ShaderLanguage language = RD::SHADER_LANGUAGE_GLSL;

protected:
	static void _bind_methods();

public:
	void set_stage_source(RD::ShaderStage p_stage, const String &p_source) {
		ERR_FAIL_INDEX(p_stage, RD::SHADER_STAGE_MAX);
		source[p_stage] = p_source;
	}
	String get_stage_source(RD::ShaderStage p_stage) const {
		ERR_FAIL_INDEX_V(p_stage, RD::SHADER_STAGE_MAX, String());
		return source[p_stage];
	}
	// Any value is kept; the compiler judges it.
	void set_language(RD::ShaderLanguage p_language) { language = p_language; }
	RD::ShaderLanguage get_language() const { return language; }
};

// The compiled bytecode and compile error of each shader stage.
// provisional: its script interface and the compilation that fills it come with the GPU device
// abstraction; shader files already hold and report it.
class RDShaderSPIRV : public Resource {
	QNCLASS(RDShaderSPIRV, Resource);

	Vector<uint8_t> bytecode[RD::SHADER_STAGE_MAX];
	String compile_error[RD::SHADER_STAGE_MAX];

public:
	void set_stage_bytecode(RD::ShaderStage p_stage, const Vector<uint8_t> &p_bytecode) {
		ERR_FAIL_INDEX(p_stage, RD::SHADER_STAGE_MAX);
		bytecode[p_stage] = p_bytecode;
	}
	Vector<uint8_t> get_stage_bytecode(RD::ShaderStage p_stage) const {
		ERR_FAIL_INDEX_V(p_stage, RD::SHADER_STAGE_MAX, Vector<uint8_t>());
		return bytecode[p_stage];
	}
	void set_stage_compile_error(RD::ShaderStage p_stage, const String &p_error) {
		ERR_FAIL_INDEX(p_stage, RD::SHADER_STAGE_MAX);
		compile_error[p_stage] = p_error;
	}
	String get_stage_compile_error(RD::ShaderStage p_stage) const {
		ERR_FAIL_INDEX_V(p_stage, RD::SHADER_STAGE_MAX, String());
		return compile_error[p_stage];
	}
};

// Compiled shaders as named versions (the empty name is the default version), plus an error
// that concerns the whole file.
class RDShaderFile : public Resource {
	QNCLASS(RDShaderFile, Resource);

	// Insertion-ordered: errors are reported in the order the versions were added.
	HashMap<StringName, Ref<RDShaderSPIRV>> versions;
	String base_error;

protected:
	static void _bind_methods();

public:
	void set_bytecode(const Ref<RDShaderSPIRV> &p_bytecode, const StringName &p_version = StringName()) {
		ERR_FAIL_COND(p_bytecode.is_null());
		versions[p_version] = p_bytecode;
		emit_changed();
	}
	Ref<RDShaderSPIRV> get_spirv(const StringName &p_version = StringName()) const {
		ERR_FAIL_COND_V(!versions.has(p_version), Ref<RDShaderSPIRV>());
		return versions.get(p_version);
	}
	// Sorted by name, code point by code point.
	Array get_version_list() const;
	void set_base_error(const String &p_error) {
		base_error = p_error;
		emit_changed();
	}
	String get_base_error() const { return base_error; }

	void _set_versions(const Dictionary &p_versions);
	Dictionary _get_versions() const;

	// Reports the file's errors under its name: the base error alone when there is one, else
	// every stage's compile error.
	void print_errors(const String &p_file) {
		if (!base_error.is_empty()) {
			ERR_PRINT("Error parsing shader '" + p_file + "':\n\n" + base_error);
			return;
		}
		static const char *stage_names[RD::SHADER_STAGE_MAX] = { "vertex", "fragment", "tesselation_control", "tesselation_evaluation", "compute" };
		for (const KeyValue<StringName, Ref<RDShaderSPIRV>> &entry : versions) {
			for (int i = 0; i < RD::SHADER_STAGE_MAX; i++) {
				const String error = entry.value->get_stage_compile_error(RD::ShaderStage(i));
				if (error.is_empty()) {
					continue;
				}
				print_error("Error parsing shader '" + p_file + "', version '" + String(entry.key) + "', stage '" + stage_names[i] + "':\n\n" + error);
			}
		}
	}
};
