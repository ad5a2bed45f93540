// CameraFeed: activation, the three kinds of pushed frames and their signals.
#include "servers/camera/camera_feed.h"

#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"
#include "core/object/script_instance.h"
#include "core/variant/callable.h"
#include "servers/rendering/rendering_server.h"

void CameraFeed::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_id"), &CameraFeed::get_id);
	ClassDB::bind_method(D_METHOD("is_active"), &CameraFeed::is_active);
	ClassDB::bind_method(D_METHOD("set_active", "active"), &CameraFeed::set_active);
	ClassDB::bind_method(D_METHOD("get_name"), &CameraFeed::get_name);
	ClassDB::bind_method(D_METHOD("set_name", "name"), &CameraFeed::set_name);
	ClassDB::bind_method(D_METHOD("get_position"), &CameraFeed::get_position);
	ClassDB::bind_method(D_METHOD("set_position", "position"), &CameraFeed::set_position);
	ClassDB::bind_method(D_METHOD("get_transform"), &CameraFeed::get_transform);
	ClassDB::bind_method(D_METHOD("set_transform", "transform"), &CameraFeed::set_transform);
	ClassDB::bind_method(D_METHOD("set_rgb_image", "rgb_image"), &CameraFeed::set_rgb_image);
	ClassDB::bind_method(D_METHOD("set_ycbcr_image", "ycbcr_image"), &CameraFeed::set_ycbcr_image);
	ClassDB::bind_method(D_METHOD("set_ycbcr_images", "y_image", "cbcr_image"), &CameraFeed::set_ycbcr_images);
	ClassDB::bind_method(D_METHOD("set_external", "width", "height"), &CameraFeed::set_external);
	ClassDB::bind_method(D_METHOD("get_texture_tex_id", "feed_image_type"), &CameraFeed::get_texture_tex_id);
	ClassDB::bind_method(D_METHOD("get_datatype"), &CameraFeed::get_datatype);
	ClassDB::bind_method(D_METHOD("get_formats"), &CameraFeed::get_formats);
	ClassDB::bind_method(D_METHOD("set_format", "index", "parameters"), &CameraFeed::set_format);

	ClassDB::add_virtual_method(get_class_static(), MethodInfo(Variant::BOOL, "_activate_feed"));
	ClassDB::add_virtual_method(get_class_static(), MethodInfo("_deactivate_feed"));

	ADD_SIGNAL(MethodInfo("frame_changed"));
	ADD_SIGNAL(MethodInfo("format_changed"));

	ADD_GROUP("Feed", "feed_");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "feed_is_active"), "set_active", "is_active");
	ADD_PROPERTY(PropertyInfo(Variant::TRANSFORM2D, "feed_transform"), "set_transform", "get_transform");
	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "formats"), "", "get_formats");

	BIND_ENUM_CONSTANT(FEED_NOIMAGE);
	BIND_ENUM_CONSTANT(FEED_RGB);
	BIND_ENUM_CONSTANT(FEED_YCBCR);
	BIND_ENUM_CONSTANT(FEED_YCBCR_SEP);
	BIND_ENUM_CONSTANT(FEED_EXTERNAL);

	BIND_ENUM_CONSTANT(FEED_UNSPECIFIED);
	BIND_ENUM_CONSTANT(FEED_FRONT);
	BIND_ENUM_CONSTANT(FEED_BACK);
}

bool CameraFeed::_call_override(const StringName &p_name, void *&r_slot, bool *r_result) {
	ScriptInstance *instance = get_script_instance();
	if (instance) {
		Callable::CallError error;
		const Variant ret = instance->callp(p_name, nullptr, 0, error);
		if (error.error == Callable::CallError::CALL_OK) {
			if (r_result) {
				*r_result = ret;
			}
			return true;
		}
	}
	if (!get_extension()) {
		return false;
	}
	if (r_slot == nullptr) {
		const MethodInfo method = r_result ? MethodInfo(Variant::BOOL, p_name) : MethodInfo(p_name);
		_qnvirtual_init_method_ptr(method.get_compatibility_hash(), r_slot, p_name, false);
	}
	bool result = false;
	if (!_qnvirtual_call_method_ptr(r_slot, p_name, nullptr, r_result ? &result : nullptr)) {
		return false;
	}
	if (r_result) {
		*r_result = result;
	}
	return true;
}

void CameraFeed::_queue_signal(const StringName &p_signal) {
	// Frames arrive on capture threads; listeners must run where the queue is flushed.
	const Variant signal = p_signal;
	const Variant *args[1] = { &signal };
	Callable(this, "emit_signal").call_deferredp(args, 1);
}

void CameraFeed::_create_textures() {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	// Without a renderer the slots stay empty; the feed's own state still follows the frames.
	ERR_FAIL_NULL(RenderingServer::get_singleton());
	for (RID &slot : texture) {
		slot = rendering_server->texture_2d_placeholder_create();
	}
}

void CameraFeed::_upload(int p_slot, const Ref<Image> &p_image, bool p_same_size) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(RenderingServer::get_singleton());
	if (p_same_size) {
		rendering_server->texture_2d_update(texture[p_slot], p_image, 0);
	} else {
		// Materials hold the slot's RID: it takes the new texture's content and keeps its identity.
		rendering_server->texture_replace(texture[p_slot], rendering_server->texture_2d_create(p_image));
	}
}

void CameraFeed::_upload_external(int p_width, int p_height) {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL(RenderingServer::get_singleton());
	rendering_server->texture_replace(texture[0], rendering_server->texture_external_create(p_width, p_height, 0));
}

void CameraFeed::set_active(bool p_is_active) {
	if (p_is_active == active) {
		return;
	}
	if (p_is_active) {
		if (activate_feed()) {
			active = true;
		}
	} else {
		deactivate_feed();
		active = false;
	}
}

RID CameraFeed::get_texture(CameraServer::FeedImage p_which) const {
	ERR_FAIL_INDEX_V(int(p_which), CameraServer::FEED_IMAGE_SLOTS, RID());
	return texture[p_which];
}

uint64_t CameraFeed::get_texture_tex_id(CameraServer::FeedImage p_which) const {
	ERR_FAIL_INDEX_V(int(p_which), CameraServer::FEED_IMAGE_SLOTS, 0);
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	ERR_FAIL_NULL_V(RenderingServer::get_singleton(), 0);
	return rendering_server->texture_get_native_handle(texture[p_which], false);
}

void CameraFeed::_set_single_image(const Ref<Image> &p_image, FeedDataType p_kind) {
	if (!active) {
		return;
	}
	const int width = p_image->get_width();
	const int height = p_image->get_height();
	const bool same_size = width == base_width && height == base_height;
	if (datatype != p_kind || !same_size) {
		_queue_signal(format_changed_signal_name);
	}
	if (!same_size) {
		base_width = width;
		base_height = height;
	}
	_upload(0, p_image, same_size);
	datatype = p_kind;
	_queue_signal(frame_changed_signal_name);
}

void CameraFeed::set_rgb_image(const Ref<Image> &p_rgb_img) {
	ERR_FAIL_COND(p_rgb_img.is_null());
	_set_single_image(p_rgb_img, FEED_RGB);
}

void CameraFeed::set_ycbcr_image(const Ref<Image> &p_ycbcr_img) {
	ERR_FAIL_COND(p_ycbcr_img.is_null());
	_set_single_image(p_ycbcr_img, FEED_YCBCR);
}

void CameraFeed::set_ycbcr_images(const Ref<Image> &p_y_img, const Ref<Image> &p_cbcr_img) {
	ERR_FAIL_COND(p_y_img.is_null());
	ERR_FAIL_COND(p_cbcr_img.is_null());
	if (!active) {
		return;
	}
	// Only the luma plane's size counts; the chroma plane follows it.
	const int width = p_y_img->get_width();
	const int height = p_y_img->get_height();
	const bool same_size = width == base_width && height == base_height;
	if (datatype != FEED_YCBCR_SEP || !same_size) {
		_queue_signal(format_changed_signal_name);
	}
	if (!same_size) {
		base_width = width;
		base_height = height;
	}
	_upload(0, p_y_img, same_size);
	_upload(1, p_cbcr_img, same_size);
	datatype = FEED_YCBCR_SEP;
	_queue_signal(frame_changed_signal_name);
}

void CameraFeed::set_external(int p_width, int p_height) {
	const bool same_size = p_width == base_width && p_height == base_height;
	if (datatype != FEED_EXTERNAL || !same_size) {
		_queue_signal(format_changed_signal_name);
	}
	if (!same_size) {
		base_width = p_width;
		base_height = p_height;
		_upload_external(p_width, p_height);
	}
	datatype = FEED_EXTERNAL;
	_queue_signal(frame_changed_signal_name);
}

bool CameraFeed::set_format(int p_index, const Dictionary &p_parameters) {
	(void)p_index;
	(void)p_parameters;
	return false;
}

Array CameraFeed::get_formats() const {
	return Array();
}

CameraFeed::FeedFormat CameraFeed::get_format() const {
	return FeedFormat();
}

bool CameraFeed::activate_feed() {
	bool result = true;
	if (_call_override(StringName("_activate_feed"), extension_activate, &result)) {
		return result;
	}
	return true;
}

void CameraFeed::deactivate_feed() {
	_call_override(StringName("_deactivate_feed"), extension_deactivate, nullptr);
}

CameraFeed::CameraFeed() :
		format_changed_signal_name("format_changed"),
		frame_changed_signal_name("frame_changed"),
		name("???") {
	_create_textures();
	// A feed takes its id from the live server: it cannot be built without one.
	CameraServer *server = CameraServer::get_singleton();
	ERR_FAIL_NULL(server);
	id = server->get_free_id();
}

CameraFeed::CameraFeed(const String &p_name, FeedPosition p_position) :
		format_changed_signal_name("format_changed"),
		frame_changed_signal_name("frame_changed"),
		name(p_name),
		datatype(FEED_NOIMAGE),
		position(p_position) {
	_create_textures();
	CameraServer *server = CameraServer::get_singleton();
	ERR_FAIL_NULL(server);
	id = server->get_free_id();
}

CameraFeed::~CameraFeed() {
	RenderingServer *rendering_server = RenderingServer::get_singleton();
	// Gone before the feed: its textures went with the renderer's storage.
	ERR_FAIL_NULL(RenderingServer::get_singleton());
	rendering_server->free_rid(texture[0]);
	rendering_server->free_rid(texture[1]);
}
