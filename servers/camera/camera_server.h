// CameraServer: the list of camera feeds available to the program, with their identifiers.
#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/templates/rid.h"
#include "core/variant/array.h"
#include "core/variant/binder_common.h"

class CameraFeed;

// Feed queries answer only while feeds are monitored, which a platform server uses to start
// watching devices; adding and removing feeds always works.
//
//     CameraServer *server = CameraServer::create();
//     server->set_monitoring_feeds(true);
//     Ref<CameraFeed> feed = server->get_feed(0);
class CameraServer : public Object {
	QNCLASS(CameraServer, Object);

public:
	typedef CameraServer *(*CreateFunc)();

	// Three names share slot 0; there are exactly two slots.
	enum FeedImage {
		FEED_RGBA_IMAGE = 0,
		FEED_YCBCR_IMAGE = 0,
		FEED_Y_IMAGE = 0,
		FEED_CBCR_IMAGE = 1,
	};
	static constexpr int FEED_IMAGE_SLOTS = 2;

private:
	static inline CameraServer *singleton = nullptr;
	static inline CreateFunc create_func = nullptr;

protected:
	bool monitoring_feeds = false;
	Vector<Ref<CameraFeed>> feeds;
	// For platform servers; the base operations do not take it.
	Mutex mutex;

	static void _bind_methods();

public:
	static inline const char *feeds_updated_signal_name = "camera_feeds_updated";

	static CameraServer *get_singleton() { return singleton; }
	// Set by a platform module so that create() makes its own server.
	static void set_create_func(CreateFunc p_func) { create_func = p_func; }
	static CameraServer *create();

	virtual void set_monitoring_feeds(bool p_monitoring_feeds) { monitoring_feeds = p_monitoring_feeds; }
	bool is_monitoring_feeds() const { return monitoring_feeds; }

	// The smallest positive id that no listed feed has.
	int get_free_id();
	int get_feed_index(int p_id);
	Ref<CameraFeed> get_feed_by_id(int p_id);

	// Appends without checking for duplicates.
	void add_feed(const Ref<CameraFeed> &p_feed);
	// Removes the first entry of that feed; a feed not listed is ignored.
	void remove_feed(const Ref<CameraFeed> &p_feed);

	Ref<CameraFeed> get_feed(int p_index);
	int get_feed_count();
	// All feeds in an array typed to CameraFeed.
	Array get_feeds();

	RID feed_texture(int p_id, FeedImage p_texture);

	CameraServer();
	~CameraServer() override;
};

VARIANT_ENUM_CAST(CameraServer::FeedImage);
