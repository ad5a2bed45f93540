// Host lookups over the system resolver and interface enumeration over getifaddrs.
#include "drivers/unix/ip_unix.h"

#include "core/string/print_string.h"

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

IPAddress address_of(const sockaddr *p_addr) {
	IPAddress ip;
	if (p_addr->sa_family == AF_INET6) {
		ip.set_ipv6(reinterpret_cast<const sockaddr_in6 *>(p_addr)->sin6_addr.s6_addr);
	} else if (p_addr->sa_family == AF_INET) {
		ip.set_ipv4(reinterpret_cast<const uint8_t *>(&reinterpret_cast<const sockaddr_in *>(p_addr)->sin_addr));
	}
	return ip;
}

} // namespace

void IPUnix::_resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type) const {
	addrinfo hints = {};
	addrinfo *result = nullptr;
	if (p_type == TYPE_IPV4) {
		hints.ai_family = AF_INET;
	} else if (p_type == TYPE_IPV6) {
		hints.ai_family = AF_INET6;
		hints.ai_flags = 0;
	} else {
		hints.ai_family = AF_UNSPEC;
		hints.ai_flags = AI_ADDRCONFIG;
	}

	const int s = getaddrinfo(p_hostname.utf8().get_data(), nullptr, &hints, &result);
	if (s != 0) {
		print_verbose("getaddrinfo failed! Cannot resolve hostname.");
		return;
	}
	if (result == nullptr || result->ai_addr == nullptr) {
		print_verbose("Invalid response from getaddrinfo.");
		if (result) {
			freeaddrinfo(result);
		}
		return;
	}

	for (addrinfo *next = result; next; next = next->ai_next) {
		if (next->ai_addr == nullptr) {
			continue;
		}
		// Without a socket type each address comes once per type; keep one.
		const IPAddress ip = address_of(next->ai_addr);
		if (ip.is_valid() && !r_addresses.find(ip)) {
			r_addresses.push_back(ip);
		}
	}
	freeaddrinfo(result);
}

void IPUnix::get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const {
	ifaddrs *ifAddrStruct = nullptr;
	getifaddrs(&ifAddrStruct);
	if (ifAddrStruct == nullptr) {
		return;
	}
	for (ifaddrs *ifa = ifAddrStruct; ifa != nullptr; ifa = ifa->ifa_next) {
		if (!ifa->ifa_addr) {
			continue;
		}
		const int family = ifa->ifa_addr->sa_family;
		if (family != AF_INET && family != AF_INET6) {
			continue;
		}
		const String name = String::latin1(Span<char>(ifa->ifa_name, strlen(ifa->ifa_name)));
		HashMap<String, Interface_Info>::Iterator E = r_interfaces->find(name);
		if (!E) {
			Interface_Info info;
			info.name = name;
			info.friendly_name = name;
			info.index = String::num_uint64(if_nametoindex(ifa->ifa_name));
			E = r_interfaces->insert(name, info);
			ERR_CONTINUE(!E);
		}
		E->value.addresses.push_back(address_of(ifa->ifa_addr));
	}
	freeifaddrs(ifAddrStruct);
}

IP *IPUnix::_create_unix() {
	return memnew(IPUnix);
}

void IPUnix::make_default() {
	_create = _create_unix;
}
