// CameraServer: the feed list, feed identifiers and the monitoring gate on feed queries.
#include "servers/camera/camera_server.h"

#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "servers/camera/camera_feed.h"

#define MONITORING_REQUIRED "CameraServer is not actively monitoring feeds; call set_monitoring_feeds(true) first."

namespace {

Array typed_feed_array() {
	Array array;
	array.set_typed(Variant::OBJECT, CameraFeed::get_class_static(), Variant());
	return array;
}

void emit_feed_signal(Object *p_server, const char *p_signal, int p_id) {
	const Variant id = p_id;
	const Variant *args[1] = { &id };
	p_server->emit_signalp(StringName(p_signal), args, 1);
}

} // namespace

void CameraServer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_monitoring_feeds", "is_monitoring_feeds"), &CameraServer::set_monitoring_feeds);
	ClassDB::bind_method(D_METHOD("is_monitoring_feeds"), &CameraServer::is_monitoring_feeds);
	ClassDB::bind_method(D_METHOD("get_feed", "index"), &CameraServer::get_feed);
	ClassDB::bind_method(D_METHOD("get_feed_count"), &CameraServer::get_feed_count);
	ClassDB::bind_method(D_METHOD("feeds"), &CameraServer::get_feeds);
	ClassDB::bind_method(D_METHOD("add_feed", "feed"), &CameraServer::add_feed);
	ClassDB::bind_method(D_METHOD("remove_feed", "feed"), &CameraServer::remove_feed);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "monitoring_feeds"), "set_monitoring_feeds", "is_monitoring_feeds");

	ADD_SIGNAL(MethodInfo("camera_feed_added", PropertyInfo(Variant::INT, "id")));
	ADD_SIGNAL(MethodInfo("camera_feed_removed", PropertyInfo(Variant::INT, "id")));
	ADD_SIGNAL(MethodInfo(feeds_updated_signal_name));

	BIND_ENUM_CONSTANT(FEED_RGBA_IMAGE);
	BIND_ENUM_CONSTANT(FEED_YCBCR_IMAGE);
	BIND_ENUM_CONSTANT(FEED_Y_IMAGE);
	BIND_ENUM_CONSTANT(FEED_CBCR_IMAGE);
}

CameraServer *CameraServer::create() {
	if (create_func) {
		return create_func();
	}
	CameraServer *server = memnew(CameraServer);
	return server;
}

int CameraServer::get_free_id() {
	// Feeds built but not yet added are not seen, so two of them can share an id.
	for (int candidate = 1;; candidate++) {
		bool taken = false;
		for (const Ref<CameraFeed> &feed : feeds) {
			if (feed->get_id() == candidate) {
				taken = true;
				break;
			}
		}
		if (!taken) {
			return candidate;
		}
	}
}

int CameraServer::get_feed_index(int p_id) {
	ERR_FAIL_COND_V_MSG(!monitoring_feeds, -1, MONITORING_REQUIRED);
	for (int i = 0; i < feeds.size(); i++) {
		if (feeds[i]->get_id() == p_id) {
			return i;
		}
	}
	return -1;
}

Ref<CameraFeed> CameraServer::get_feed_by_id(int p_id) {
	ERR_FAIL_COND_V_MSG(!monitoring_feeds, nullptr, MONITORING_REQUIRED);
	const int index = get_feed_index(p_id);
	return index == -1 ? Ref<CameraFeed>() : feeds[index];
}

void CameraServer::add_feed(const Ref<CameraFeed> &p_feed) {
	ERR_FAIL_COND(p_feed.is_null());
	feeds.push_back(p_feed);
	print_verbose("CameraServer: Registered camera " + p_feed->get_name() + " with ID " + itos(p_feed->get_id()) +
			" and position " + itos(p_feed->get_position()) + " at index " + itos(feeds.size() - 1));
	emit_feed_signal(this, "camera_feed_added", p_feed->get_id());
}

void CameraServer::remove_feed(const Ref<CameraFeed> &p_feed) {
	for (int i = 0; i < feeds.size(); i++) {
		if (feeds[i] == p_feed) {
			const int id = p_feed->get_id();
			print_verbose("CameraServer: Removed camera " + p_feed->get_name() + " with ID " + itos(id) +
					" and position " + itos(p_feed->get_position()));
			feeds.remove_at(i);
			emit_feed_signal(this, "camera_feed_removed", id);
			return;
		}
	}
}

Ref<CameraFeed> CameraServer::get_feed(int p_index) {
	ERR_FAIL_COND_V_MSG(!monitoring_feeds, nullptr, MONITORING_REQUIRED);
	ERR_FAIL_INDEX_V(p_index, feeds.size(), nullptr);
	return feeds[p_index];
}

int CameraServer::get_feed_count() {
	ERR_FAIL_COND_V_MSG(!monitoring_feeds, 0, MONITORING_REQUIRED);
	return feeds.size();
}

Array CameraServer::get_feeds() {
	if (unlikely(!monitoring_feeds)) {
		// Reported as an empty result although the array handed back keeps its element type.
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"!monitoring_feeds\" is true. Returning: {}", MONITORING_REQUIRED);
		return typed_feed_array();
	}
	Array list = typed_feed_array();
	const int count = get_feed_count();
	list.resize(count);
	for (int i = 0; i < count; i++) {
		list[i] = get_feed(i);
	}
	return list;
}

RID CameraServer::feed_texture(int p_id, FeedImage p_texture) {
	ERR_FAIL_COND_V_MSG(!monitoring_feeds, RID(), MONITORING_REQUIRED);
	const int index = get_feed_index(p_id);
	ERR_FAIL_COND_V(index == -1, RID());
	return feeds[index]->get_texture(p_texture);
}

CameraServer::CameraServer() {
	singleton = this;
}

CameraServer::~CameraServer() {
	singleton = nullptr;
}
