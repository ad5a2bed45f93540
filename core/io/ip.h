// IP: the engine singleton that resolves host names (blocking, or queued on one resolver thread,
// with a shared cache of answers) and lists the machine's network interfaces. The platform
// subclass does the actual lookups.
#pragma once

#include "core/io/ip_address.h"
#include "core/object/object.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/variant/array.h"
#include "core/variant/type_info.h"

struct _IP_ResolverPrivate;

class IP : public Object {
	QNCLASS(IP, Object);

public:
	enum ResolverStatus : int32_t {
		RESOLVER_STATUS_NONE,
		RESOLVER_STATUS_WAITING,
		RESOLVER_STATUS_DONE,
		RESOLVER_STATUS_ERROR,
	};

	enum Type : int32_t {
		TYPE_NONE = 0,
		TYPE_IPV4 = 1,
		TYPE_IPV6 = 2,
		TYPE_ANY = 3,
	};

	enum {
		RESOLVER_MAX_QUERIES = 256,
		RESOLVER_INVALID_ID = -1
	};

	typedef int ResolverID;

	struct Interface_Info {
		String name;
		String friendly_name;
		String index;
		List<IPAddress> addresses;
	};

private:
	_IP_ResolverPrivate *resolver = nullptr;

protected:
	static inline IP *singleton = nullptr;
	static void _bind_methods();

	PackedStringArray _get_local_addresses() const;
	Array _get_local_interfaces() const;
	String _resolve_hostname_text(const String &p_hostname, Type p_type) const;
	String _get_resolve_item_address_text(ResolverID p_id) const;

	static inline IP *(*_create)() = nullptr;

public:
	IPAddress resolve_hostname(const String &p_hostname, Type p_type = TYPE_ANY);
	PackedStringArray resolve_hostname_addresses(const String &p_hostname, Type p_type = TYPE_ANY);
	ResolverID resolve_hostname_queue_item(const String &p_hostname, Type p_type = TYPE_ANY);
	ResolverStatus get_resolve_item_status(ResolverID p_id) const;
	IPAddress get_resolve_item_address(ResolverID p_id) const;
	Array get_resolve_item_addresses(ResolverID p_id) const;
	void erase_resolve_item(ResolverID p_id);
	void clear_cache(const String &p_hostname = "");

	virtual void get_local_addresses(List<IPAddress> *r_addresses) const;
	// Adds every distinct valid address of the name (one family for TYPE_IPV4/TYPE_IPV6); leaves
	// the list as it was when the name does not resolve. Runs without the resolver's lock.
	virtual void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type = TYPE_ANY) const = 0;
	virtual void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const = 0;

	static IP *get_singleton() { return singleton; }
	// The platform's instance, through its registered factory; null when one exists already.
	static IP *create();

	IP();
	~IP() override;
};

VARIANT_ENUM_CAST(IP::Type);
VARIANT_ENUM_CAST(IP::ResolverStatus);
