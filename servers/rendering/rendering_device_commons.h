// The rendering device's shared vocabulary: the enumerations and plain state structures that the
// device, its drivers and the script-facing descriptor objects all speak.
#pragma once

#include "core/math/color.h"
#include "core/object/object.h"
#include "core/templates/vector.h"

#include <cstdint>

class RenderingDeviceCommons : public Object {
	QNCLASS(RenderingDeviceCommons, Object);

public:
	// provisional: the formats between R8G8B8A8_UNORM and MAX are named with the GPU device
	// abstraction; the descriptors only need these two values.
	enum DataFormat : int32_t {
		DATA_FORMAT_R8G8B8A8_UNORM = 36,
		// No format: a view keeps its texture's own, a vertex attribute was never given one.
		DATA_FORMAT_MAX = 232,
	};

	enum TextureSamples : int32_t {
		TEXTURE_SAMPLES_1,
		TEXTURE_SAMPLES_2,
		TEXTURE_SAMPLES_4,
		TEXTURE_SAMPLES_8,
		TEXTURE_SAMPLES_16,
		TEXTURE_SAMPLES_32,
		TEXTURE_SAMPLES_64,
		TEXTURE_SAMPLES_MAX,
	};

	enum TextureUsageBits : uint32_t {
		TEXTURE_USAGE_SAMPLING_BIT = (1 << 0),
		TEXTURE_USAGE_COLOR_ATTACHMENT_BIT = (1 << 1),
		TEXTURE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT = (1 << 2),
		TEXTURE_USAGE_STORAGE_BIT = (1 << 3),
		TEXTURE_USAGE_STORAGE_ATOMIC_BIT = (1 << 4),
		TEXTURE_USAGE_CPU_READ_BIT = (1 << 5),
		TEXTURE_USAGE_CAN_UPDATE_BIT = (1 << 6),
		TEXTURE_USAGE_CAN_COPY_FROM_BIT = (1 << 7),
		TEXTURE_USAGE_CAN_COPY_TO_BIT = (1 << 8),
		TEXTURE_USAGE_INPUT_ATTACHMENT_BIT = (1 << 9),
		TEXTURE_USAGE_DEPTH_RESOLVE_ATTACHMENT_BIT = (1 << 12),
	};

	enum TextureSwizzle : int32_t {
		TEXTURE_SWIZZLE_IDENTITY,
		TEXTURE_SWIZZLE_ZERO,
		TEXTURE_SWIZZLE_ONE,
		TEXTURE_SWIZZLE_R,
		TEXTURE_SWIZZLE_G,
		TEXTURE_SWIZZLE_B,
		TEXTURE_SWIZZLE_A,
		TEXTURE_SWIZZLE_MAX,
	};

	enum SamplerFilter : int32_t {
		SAMPLER_FILTER_NEAREST,
		SAMPLER_FILTER_LINEAR,
	};

	enum SamplerRepeatMode : int32_t {
		SAMPLER_REPEAT_MODE_REPEAT,
		SAMPLER_REPEAT_MODE_MIRRORED_REPEAT,
		SAMPLER_REPEAT_MODE_CLAMP_TO_EDGE,
		SAMPLER_REPEAT_MODE_CLAMP_TO_BORDER,
		SAMPLER_REPEAT_MODE_MIRROR_CLAMP_TO_EDGE,
		SAMPLER_REPEAT_MODE_MAX,
	};

	enum CompareOperator : int32_t {
		COMPARE_OP_NEVER,
		COMPARE_OP_LESS,
		COMPARE_OP_EQUAL,
		COMPARE_OP_LESS_OR_EQUAL,
		COMPARE_OP_GREATER,
		COMPARE_OP_NOT_EQUAL,
		COMPARE_OP_GREATER_OR_EQUAL,
		COMPARE_OP_ALWAYS,
		COMPARE_OP_MAX,
	};

	enum SamplerBorderColor : int32_t {
		SAMPLER_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK,
		SAMPLER_BORDER_COLOR_INT_TRANSPARENT_BLACK,
		SAMPLER_BORDER_COLOR_FLOAT_OPAQUE_BLACK,
		SAMPLER_BORDER_COLOR_INT_OPAQUE_BLACK,
		SAMPLER_BORDER_COLOR_FLOAT_OPAQUE_WHITE,
		SAMPLER_BORDER_COLOR_INT_OPAQUE_WHITE,
		SAMPLER_BORDER_COLOR_MAX,
	};

	enum VertexFrequency : int32_t {
		VERTEX_FREQUENCY_VERTEX,
		VERTEX_FREQUENCY_INSTANCE,
	};

	enum UniformType : int32_t {
		UNIFORM_TYPE_SAMPLER,
		UNIFORM_TYPE_SAMPLER_WITH_TEXTURE,
		UNIFORM_TYPE_TEXTURE,
		UNIFORM_TYPE_IMAGE,
		UNIFORM_TYPE_TEXTURE_BUFFER,
		UNIFORM_TYPE_SAMPLER_WITH_TEXTURE_BUFFER,
		UNIFORM_TYPE_IMAGE_BUFFER,
		UNIFORM_TYPE_UNIFORM_BUFFER,
		UNIFORM_TYPE_STORAGE_BUFFER,
		UNIFORM_TYPE_INPUT_ATTACHMENT,
		UNIFORM_TYPE_UNIFORM_BUFFER_DYNAMIC,
		UNIFORM_TYPE_STORAGE_BUFFER_DYNAMIC,
		UNIFORM_TYPE_MAX,
	};

	enum PolygonCullMode : int32_t {
		POLYGON_CULL_DISABLED,
		POLYGON_CULL_FRONT,
		POLYGON_CULL_BACK,
	};

	enum PolygonFrontFace : int32_t {
		POLYGON_FRONT_FACE_CLOCKWISE,
		POLYGON_FRONT_FACE_COUNTER_CLOCKWISE,
	};

	enum StencilOperation : int32_t {
		STENCIL_OP_KEEP,
		STENCIL_OP_ZERO,
		STENCIL_OP_REPLACE,
		STENCIL_OP_INCREMENT_AND_CLAMP,
		STENCIL_OP_DECREMENT_AND_CLAMP,
		STENCIL_OP_INVERT,
		STENCIL_OP_INCREMENT_AND_WRAP,
		STENCIL_OP_DECREMENT_AND_WRAP,
		STENCIL_OP_MAX,
	};

	enum LogicOperation : int32_t {
		LOGIC_OP_CLEAR,
		LOGIC_OP_AND,
		LOGIC_OP_AND_REVERSE,
		LOGIC_OP_COPY,
		LOGIC_OP_AND_INVERTED,
		LOGIC_OP_NO_OP,
		LOGIC_OP_XOR,
		LOGIC_OP_OR,
		LOGIC_OP_NOR,
		LOGIC_OP_EQUIVALENT,
		LOGIC_OP_INVERT,
		LOGIC_OP_OR_REVERSE,
		LOGIC_OP_COPY_INVERTED,
		LOGIC_OP_OR_INVERTED,
		LOGIC_OP_NAND,
		LOGIC_OP_SET,
		LOGIC_OP_MAX,
	};

	enum BlendFactor : int32_t {
		BLEND_FACTOR_ZERO,
		BLEND_FACTOR_ONE,
		BLEND_FACTOR_SRC_COLOR,
		BLEND_FACTOR_ONE_MINUS_SRC_COLOR,
		BLEND_FACTOR_DST_COLOR,
		BLEND_FACTOR_ONE_MINUS_DST_COLOR,
		BLEND_FACTOR_SRC_ALPHA,
		BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,
		BLEND_FACTOR_DST_ALPHA,
		BLEND_FACTOR_ONE_MINUS_DST_ALPHA,
		BLEND_FACTOR_CONSTANT_COLOR,
		BLEND_FACTOR_ONE_MINUS_CONSTANT_COLOR,
		BLEND_FACTOR_CONSTANT_ALPHA,
		BLEND_FACTOR_ONE_MINUS_CONSTANT_ALPHA,
		BLEND_FACTOR_SRC_ALPHA_SATURATE,
		BLEND_FACTOR_SRC1_COLOR,
		BLEND_FACTOR_ONE_MINUS_SRC1_COLOR,
		BLEND_FACTOR_SRC1_ALPHA,
		BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA,
		BLEND_FACTOR_MAX,
	};

	enum BlendOperation : int32_t {
		BLEND_OP_ADD,
		BLEND_OP_SUBTRACT,
		BLEND_OP_REVERSE_SUBTRACT,
		BLEND_OP_MINIMUM,
		BLEND_OP_MAXIMUM,
		BLEND_OP_MAX,
	};

	enum ShaderStage : int32_t {
		SHADER_STAGE_VERTEX,
		SHADER_STAGE_FRAGMENT,
		SHADER_STAGE_TESSELATION_CONTROL,
		SHADER_STAGE_TESSELATION_EVALUATION,
		SHADER_STAGE_COMPUTE,
		SHADER_STAGE_MAX,
	};

	enum ShaderLanguage : int32_t {
		SHADER_LANGUAGE_GLSL,
		SHADER_LANGUAGE_HLSL,
	};

	struct SamplerState {
		SamplerFilter mag_filter = SAMPLER_FILTER_NEAREST;
		SamplerFilter min_filter = SAMPLER_FILTER_NEAREST;
		SamplerFilter mip_filter = SAMPLER_FILTER_NEAREST;
		SamplerRepeatMode repeat_u = SAMPLER_REPEAT_MODE_CLAMP_TO_EDGE;
		SamplerRepeatMode repeat_v = SAMPLER_REPEAT_MODE_CLAMP_TO_EDGE;
		SamplerRepeatMode repeat_w = SAMPLER_REPEAT_MODE_CLAMP_TO_EDGE;
		float lod_bias = 0.0f;
		bool use_anisotropy = false;
		float anisotropy_max = 1.0f;
		bool enable_compare = false;
		CompareOperator compare_op = COMPARE_OP_ALWAYS;
		float min_lod = 0.0f;
		float max_lod = 1e20f;
		SamplerBorderColor border_color = SAMPLER_BORDER_COLOR_FLOAT_OPAQUE_BLACK;
		bool unnormalized_uvw = false;
	};

	struct VertexAttribute {
		// All bits set: the attribute's position in its list is its buffer binding.
		uint32_t binding = UINT32_MAX;
		uint32_t location = 0;
		uint32_t offset = 0;
		DataFormat format = DATA_FORMAT_MAX;
		uint32_t stride = 0;
		VertexFrequency frequency = VERTEX_FREQUENCY_VERTEX;
	};

	struct PipelineRasterizationState {
		bool enable_depth_clamp = false;
		bool discard_primitives = false;
		bool wireframe = false;
		PolygonCullMode cull_mode = POLYGON_CULL_DISABLED;
		PolygonFrontFace front_face = POLYGON_FRONT_FACE_CLOCKWISE;
		bool depth_bias_enabled = false;
		float depth_bias_constant_factor = 0.0f;
		float depth_bias_clamp = 0.0f;
		float depth_bias_slope_factor = 0.0f;
		float line_width = 1.0f;
		uint32_t patch_control_points = 1;
	};

	struct PipelineMultisampleState {
		TextureSamples sample_count = TEXTURE_SAMPLES_1;
		bool enable_sample_shading = false;
		float min_sample_shading = 0.0f;
		Vector<uint32_t> sample_mask;
		bool enable_alpha_to_coverage = false;
		bool enable_alpha_to_one = false;
	};

	struct PipelineDepthStencilState {
		bool enable_depth_test = false;
		bool enable_depth_write = false;
		CompareOperator depth_compare_operator = COMPARE_OP_ALWAYS;
		bool enable_depth_range = false;
		float depth_range_min = 0.0f;
		float depth_range_max = 0.0f;
		bool enable_stencil = false;

		struct StencilOperationState {
			StencilOperation fail = STENCIL_OP_ZERO;
			StencilOperation pass = STENCIL_OP_ZERO;
			StencilOperation depth_fail = STENCIL_OP_ZERO;
			CompareOperator compare = COMPARE_OP_ALWAYS;
			uint32_t compare_mask = 0;
			uint32_t write_mask = 0;
			uint32_t reference = 0;
		};

		StencilOperationState front_op;
		StencilOperationState back_op;
	};

	struct PipelineColorBlendState {
		bool enable_logic_op = false;
		LogicOperation logic_op = LOGIC_OP_CLEAR;

		struct Attachment {
			bool enable_blend = false;
			BlendFactor src_color_blend_factor = BLEND_FACTOR_ZERO;
			BlendFactor dst_color_blend_factor = BLEND_FACTOR_ZERO;
			BlendOperation color_blend_op = BLEND_OP_ADD;
			BlendFactor src_alpha_blend_factor = BLEND_FACTOR_ZERO;
			BlendFactor dst_alpha_blend_factor = BLEND_FACTOR_ZERO;
			BlendOperation alpha_blend_op = BLEND_OP_ADD;
			bool write_r = true;
			bool write_g = true;
			bool write_b = true;
			bool write_a = true;
		};

		Vector<Attachment> attachments;
		Color blend_constant = Color(0, 0, 0, 1);
	};
};
