// CameraFeed: one camera source; it turns the images pushed into it into two texture slots and
// announces changes of format and frame.
#pragma once

#include "core/math/transform_2d.h"
#include "core/object/ref_counted.h"
#include "core/templates/rid.h"
#include "core/variant/binder_common.h"
#include "core/variant/dictionary.h"
#include "servers/camera/camera_server.h"

class Image;

// Platform feeds push frames from their capture thread; the setters never emit directly but queue
// the signals on the calling thread's message queue, so listeners run when it is flushed.
//
//     Ref<CameraFeed> feed = memnew(CameraFeed("Front", CameraFeed::FEED_FRONT));
//     CameraServer::get_singleton()->add_feed(feed);
//     feed->set_active(true);
//     feed->set_rgb_image(frame); // queues "format_changed" (first frame), then "frame_changed"
class CameraFeed : public RefCounted {
	QNCLASS(CameraFeed, RefCounted);

public:
	enum FeedDataType {
		FEED_NOIMAGE,
		FEED_RGB,
		FEED_YCBCR,
		FEED_YCBCR_SEP,
		FEED_EXTERNAL,
	};

	enum FeedPosition {
		FEED_UNSPECIFIED,
		FEED_FRONT,
		FEED_BACK,
	};

	// A capture format that a platform feed offers; the base never fills one.
	struct FeedFormat {
		int width = 0;
		int height = 0;
		String format;
		int frame_numerator = 0;
		int frame_denominator = 0;
		uint32_t pixel_format = 0;
	};

private:
	// An extension's _activate_feed and _deactivate_feed: null until looked up.
	void *extension_activate = nullptr;
	void *extension_deactivate = nullptr;

	bool _call_override(const StringName &p_name, void *&r_slot, bool *r_result);
	// Queues emit_signal(p_signal) for the calling thread's message queue.
	void _queue_signal(const StringName &p_signal);
	// Both slots start as placeholder textures of the rendering server.
	void _create_textures();
	// Slot p_slot takes the image's pixels, in place when the size is unchanged, otherwise
	// recreated under the same handle.
	void _upload(int p_slot, const Ref<Image> &p_image, bool p_same_size);
	// Slot 0 becomes an external texture of that size, filled outside the renderer.
	void _upload_external(int p_width, int p_height);
	// Shared steps of the two single-image setters.
	void _set_single_image(const Ref<Image> &p_image, FeedDataType p_kind);

protected:
	int id = 0;
	StringName format_changed_signal_name;
	StringName frame_changed_signal_name;
	String name;
	FeedDataType datatype = FEED_RGB;
	FeedPosition position = FEED_UNSPECIFIED;
	// (u, v) to (u, 1 - v); offered to users of the feed, never applied by it.
	Transform2D transform = Transform2D(1.0, 0.0, 0.0, -1.0, 0.0, 1.0);
	int base_width = 0;
	int base_height = 0;
	Vector<FeedFormat> formats;
	Dictionary parameters;
	int selected_format = -1;
	bool active = false;
	RID texture[CameraServer::FEED_IMAGE_SLOTS];

	static void _bind_methods();

public:
	int get_id() const { return id; }
	bool is_active() const { return active; }
	// Activation asks activate_feed first and fails silently when it refuses.
	void set_active(bool p_is_active);
	String get_name() const { return name; }
	void set_name(const String &p_name) { name = p_name; }
	FeedPosition get_position() const { return position; }
	void set_position(FeedPosition p_position) { position = p_position; }
	Transform2D get_transform() const { return transform; }
	void set_transform(const Transform2D &p_transform) { transform = p_transform; }
	int get_base_width() const { return base_width; }
	int get_base_height() const { return base_height; }
	FeedDataType get_datatype() const { return datatype; }

	RID get_texture(CameraServer::FeedImage p_which) const;
	uint64_t get_texture_tex_id(CameraServer::FeedImage p_which) const;

	// Frames: an inactive feed ignores them, except set_external, which takes no image.
	void set_rgb_image(const Ref<Image> &p_rgb_img);
	void set_ycbcr_image(const Ref<Image> &p_ycbcr_img);
	void set_ycbcr_images(const Ref<Image> &p_y_img, const Ref<Image> &p_cbcr_img);
	void set_external(int p_width, int p_height);

	virtual bool set_format(int p_index, const Dictionary &p_parameters);
	virtual Array get_formats() const;
	virtual FeedFormat get_format() const;
	virtual bool activate_feed();
	virtual void deactivate_feed();

	CameraFeed();
	CameraFeed(const String &p_name, FeedPosition p_position = FEED_UNSPECIFIED);
	~CameraFeed() override;
};

VARIANT_ENUM_CAST(CameraFeed::FeedDataType);
VARIANT_ENUM_CAST(CameraFeed::FeedPosition);
