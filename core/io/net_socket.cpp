// NetSocket: the factory through which every socket of the engine is made.
#include "core/io/net_socket.h"

Ref<NetSocket> NetSocket::create() {
	if (_create) {
		return Ref<NetSocket>(_create());
	}
	ERR_PRINT("Unable to create network socket, platform not supported");
	return Ref<NetSocket>();
}
