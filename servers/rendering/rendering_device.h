// The rendering device: the engine's interface to the GPU, and the resource descriptions its
// creation calls take.
#pragma once

#include "core/templates/rid.h"
#include "core/variant/type_info.h"
#include "servers/rendering/rendering_device_commons.h"

class RenderingDevice : public RenderingDeviceCommons {
	QNCLASS(RenderingDevice, RenderingDeviceCommons);

	static inline RenderingDevice *singleton = nullptr;

public:
	// Marks an attachment slot a framebuffer pass does not use.
	static constexpr int32_t ATTACHMENT_UNUSED = -1;

	struct TextureView {
		// DATA_FORMAT_MAX keeps the texture's own format.
		DataFormat format_override = DATA_FORMAT_MAX;
		TextureSwizzle swizzle_r = TEXTURE_SWIZZLE_R;
		TextureSwizzle swizzle_g = TEXTURE_SWIZZLE_G;
		TextureSwizzle swizzle_b = TEXTURE_SWIZZLE_B;
		TextureSwizzle swizzle_a = TEXTURE_SWIZZLE_A;
	};

	struct AttachmentFormat {
		DataFormat format = DATA_FORMAT_R8G8B8A8_UNORM;
		TextureSamples samples = TEXTURE_SAMPLES_1;
		uint32_t usage_flags = 0;
	};

	struct FramebufferPass {
		Vector<int32_t> color_attachments;
		Vector<int32_t> input_attachments;
		Vector<int32_t> resolve_attachments;
		Vector<int32_t> preserve_attachments;
		int32_t depth_attachment = ATTACHMENT_UNUSED;
		int32_t depth_resolve_attachment = ATTACHMENT_UNUSED;
	};

	// The identifiers live either in the single slot `id` (one identifier) or in `ids` (two or
	// more), never in both; readers go through get_id_count and get_id.
	struct Uniform {
		UniformType uniform_type = UNIFORM_TYPE_IMAGE;
		int32_t binding = 0;
		bool immutable_sampler = false;
		RID id;
		Vector<RID> ids;

		uint32_t get_id_count() const { return id.is_valid() ? 1 : (uint32_t)ids.size(); }
		RID get_id(uint32_t p_idx) const;
		void append_id(const RID &p_id);
		void clear_ids();
	};

	// provisional: the device's operations arrive with the GPU device abstraction; until then no
	// device is ever created and this stays null.
	static RenderingDevice *get_singleton() { return singleton; }
};

VARIANT_ENUM_CAST(RenderingDevice::DataFormat);
VARIANT_ENUM_CAST(RenderingDevice::TextureSamples);
VARIANT_ENUM_CAST(RenderingDevice::TextureSwizzle);
VARIANT_ENUM_CAST(RenderingDevice::SamplerFilter);
VARIANT_ENUM_CAST(RenderingDevice::SamplerRepeatMode);
VARIANT_ENUM_CAST(RenderingDevice::CompareOperator);
VARIANT_ENUM_CAST(RenderingDevice::SamplerBorderColor);
VARIANT_ENUM_CAST(RenderingDevice::VertexFrequency);
VARIANT_ENUM_CAST(RenderingDevice::UniformType);
VARIANT_ENUM_CAST(RenderingDevice::PolygonCullMode);
VARIANT_ENUM_CAST(RenderingDevice::PolygonFrontFace);
VARIANT_ENUM_CAST(RenderingDevice::StencilOperation);
VARIANT_ENUM_CAST(RenderingDevice::LogicOperation);
VARIANT_ENUM_CAST(RenderingDevice::BlendFactor);
VARIANT_ENUM_CAST(RenderingDevice::BlendOperation);
VARIANT_ENUM_CAST(RenderingDevice::ShaderStage);
VARIANT_ENUM_CAST(RenderingDevice::ShaderLanguage);
typedef RenderingDevice RD;
