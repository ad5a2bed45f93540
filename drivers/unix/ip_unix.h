// IPUnix: host-name resolution through getaddrinfo and interface listing through getifaddrs.
#pragma once

#include "core/io/ip.h"

class IPUnix : public IP {
	QNCLASS(IPUnix, IP);

	static IP *_create_unix();

public:
	void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type = TYPE_ANY) const override;
	void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const override;

	// Makes IPUnix the class `IP::create` makes.
	static void make_default();
};
