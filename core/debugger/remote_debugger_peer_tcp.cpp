// RemoteDebuggerPeerTCP: message queues, the I/O thread with its framing, and the "tcp://" and
// "unix://" factories.
#include "core/debugger/remote_debugger_peer_tcp.h"

#include "core/io/ip.h"
#include "core/io/marshalls.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/vformat.h"

namespace {

// The shortest I/O pass; about 145 passes a second keep the thread cheap while idle.
constexpr uint64_t POLL_INTERVAL_USEC = 6900;
// Pauses after each failed connection poll, in milliseconds.
constexpr int CONNECT_DELAYS_MSEC[6] = { 1, 10, 100, 1000, 1000, 1000 };

} // namespace

RemoteDebuggerPeerTCP::RemoteDebuggerPeerTCP() {
	outbound_buffer.resize(MAX_MESSAGE_SIZE);
	inbound_buffer.resize(MAX_MESSAGE_SIZE + 4);
}

RemoteDebuggerPeerTCP::RemoteDebuggerPeerTCP(Ref<StreamPeerSocket> p_stream) :
		RemoteDebuggerPeerTCP() {
	stream = p_stream;
	peer_connected = true;
	thread_running = true;
	Thread::Settings settings;
	settings.priority = Thread::PRIORITY_NORMAL;
	io_thread.start(&RemoteDebuggerPeerTCP::_thread_func, this, settings);
}

RemoteDebuggerPeerTCP::~RemoteDebuggerPeerTCP() {
	close();
	MutexLock lock(queue_mutex);
	outbound_queue.clear();
	inbound_queue.clear();
	stream.unref();
}

bool RemoteDebuggerPeerTCP::has_message() {
	// The I/O thread appends under the lock; reading the size without it races with that.
	MutexLock lock(queue_mutex);
	return !inbound_queue.is_empty();
}

Error RemoteDebuggerPeerTCP::put_message(const Array &p_arr) {
	MutexLock lock(queue_mutex);
	if (outbound_queue.size() >= max_queued_messages) {
		return ERR_OUT_OF_MEMORY;
	}
	outbound_queue.push_back(p_arr);
	return OK;
}

Array RemoteDebuggerPeerTCP::get_message() {
	MutexLock lock(queue_mutex);
	List<Array>::Element *E = inbound_queue.front();
	ERR_FAIL_NULL_V_MSG(E, Array(), "No remote debugger messages in queue.");
	Array out = E->get();
	inbound_queue.pop_front();
	return out;
}

void RemoteDebuggerPeerTCP::close() {
	thread_running = false;
	// The thread owns the stream and the buffers until it has ended.
	if (io_thread.is_started()) {
		io_thread.wait_to_finish();
	}
	if (stream.is_valid()) {
		stream->disconnect_from_host();
	}
	peer_connected = false;
	outbound_buffer.clear();
	inbound_buffer.clear();
}

void RemoteDebuggerPeerTCP::_thread_func(void *p_ud) {
	RemoteDebuggerPeerTCP *peer = static_cast<RemoteDebuggerPeerTCP *>(p_ud);
	const OS *os = OS::get_singleton();
	if (!os) {
		// No clock to pace the passes by: give the connection up rather than spin.
		peer->peer_connected = false;
		ERR_FAIL_NULL(os);
	}
	while (peer->thread_running && peer->is_peer_connected()) {
		const uint64_t t0 = os->get_ticks_usec();
		peer->_poll();
		if (!peer->is_peer_connected()) {
			break;
		}
		const uint64_t elapsed = os->get_ticks_usec() - t0;
		if (elapsed < POLL_INTERVAL_USEC) {
			os->delay_usec((uint32_t)(POLL_INTERVAL_USEC - elapsed));
		}
	}
}

void RemoteDebuggerPeerTCP::_poll() {
	stream->poll();
	if (peer_connected) {
		_write_out();
		_read_in();
		peer_connected = stream->get_status() == StreamPeerSocket::STATUS_CONNECTED;
	}
}

void RemoteDebuggerPeerTCP::_write_out() {
	Vector<uint8_t> &out_buf = outbound_buffer;
	while (stream->get_status() == StreamPeerSocket::STATUS_CONNECTED && stream->wait(NetSocket::POLL_TYPE_OUT, 0) == OK) {
		if (outbound_remaining <= 0) {
			Array arr;
			{
				MutexLock lock(queue_mutex);
				if (outbound_queue.is_empty()) {
					break;
				}
				arr = outbound_queue.front()->get();
				outbound_queue.pop_front();
			}
			const Variant message = arr;
			int size = 0;
			Error err = encode_variant(message, nullptr, size, false);
			ERR_CONTINUE(err != OK || size > out_buf.size() - 4);
			uint8_t *buf = out_buf.ptrw();
			encode_uint32((uint32_t)size, buf);
			encode_variant(message, buf + 4, size, false);
			outbound_remaining = size + 4;
			outbound_sent = 0;
		}
		// A short send leaves the rest for the next turn; a failed one shows in the status.
		int sent = 0;
		stream->put_partial_data(out_buf.ptr() + outbound_sent, outbound_remaining, sent);
		outbound_remaining -= sent;
		outbound_sent += sent;
	}
}

void RemoteDebuggerPeerTCP::_read_in() {
	while (stream->get_status() == StreamPeerSocket::STATUS_CONNECTED && stream->wait(NetSocket::POLL_TYPE_IN, 0) == OK) {
		if (inbound_remaining <= 0) {
			{
				// Reading pauses while the session is behind; the socket keeps the data meanwhile.
				MutexLock lock(queue_mutex);
				if (inbound_queue.size() > max_queued_messages) {
					break;
				}
			}
			if (stream->get_available_bytes() < 4) {
				break;
			}
			int read = 0;
			const Error err = stream->get_partial_data(inbound_buffer.ptrw(), 4, read);
			if (err != OK || read != 4) {
				_disconnect_with_error("Remote debugger: Connection lost while reading packet size.");
				break;
			}
			const uint32_t size = decode_uint32(inbound_buffer.ptr());
			if (size > (uint32_t)inbound_buffer.size()) {
				_disconnect_with_error(vformat("Remote debugger: Packet too large (%s > %s bytes). Disconnecting.", String::num_uint64(size), itos(inbound_buffer.size())));
				break;
			}
			inbound_remaining = (int32_t)size;
			inbound_filled = 0;
			// The payload may still be on its way: it is read once the socket says it is there, so
			// a header that arrived alone is not mistaken for a lost connection. An empty payload
			// is complete at once (and cannot decode).
			if (inbound_remaining > 0) {
				continue;
			}
		} else {
			int read = 0;
			const Error err = stream->get_partial_data(inbound_buffer.ptrw() + inbound_filled, inbound_remaining, read);
			if (err != OK || read == 0) {
				_disconnect_with_error("Remote debugger: Connection lost while reading packet payload.");
				break;
			}
			inbound_remaining -= read;
			inbound_filled += read;
			if (inbound_remaining > 0) {
				continue;
			}
		}

		// A whole payload: decode it and queue it, or report and drop it and go on reading.
		const int in_pos = inbound_filled;
		inbound_filled = 0;
		Variant var;
		int read = 0;
		const Error err = decode_variant(var, inbound_buffer.ptr(), in_pos, &read, false);
		ERR_CONTINUE(read != in_pos || err != OK);
		ERR_CONTINUE_MSG(var.get_type() != Variant::ARRAY, "Malformed packet received, not an Array.");
		MutexLock lock(queue_mutex);
		inbound_queue.push_back(var);
	}
}

void RemoteDebuggerPeerTCP::_disconnect_with_error(const String &p_message) {
	ERR_PRINT(p_message);
	stream->disconnect_from_host();
}

Error RemoteDebuggerPeerTCP::_try_connect(const Ref<StreamPeerSocket> &p_stream) {
	const OS *os = OS::get_singleton();
	for (int i = 0; i < 6; i++) {
		p_stream->poll();
		if (p_stream->get_status() == StreamPeerSocket::STATUS_CONNECTED) {
			print_verbose("Remote Debugger: Connected!");
			break;
		}
		const int delay_msec = CONNECT_DELAYS_MSEC[i];
		if (os) {
			os->delay_usec(delay_msec * 1000);
		}
		print_verbose("Remote Debugger: Connection failed with status: '" + itos(p_stream->get_status()) + "', retrying in " + itos(delay_msec) + " msec.");
	}
	if (p_stream->get_status() != StreamPeerSocket::STATUS_CONNECTED) {
		ERR_PRINT(vformat("Remote Debugger: Unable to connect. Status: %s.", itos(p_stream->get_status())));
		return FAILED;
	}
	return OK;
}

Error RemoteDebuggerPeerTCP::parse_tcp_uri(const String &p_uri, String &r_host, uint16_t &r_port) {
	ERR_FAIL_COND_V(!p_uri.begins_with("tcp://"), ERR_INVALID_PARAMETER);
	r_host = p_uri.replace("tcp://", "");
	r_port = DEFAULT_PORT;
	const int sep = r_host.rfind(":");
	if (sep != -1) {
		const String port_text = r_host.substr(sep + 1);
		const int64_t port = port_text.to_int();
		// Wrapping an out-of-range number would connect to a port nobody asked for.
		ERR_FAIL_COND_V_MSG(port < 0 || port > 65535, ERR_INVALID_PARAMETER, vformat("Remote Debugger: Invalid port '%s' in '%s', it must be between 0 and 65535.", port_text, p_uri));
		r_port = (uint16_t)port;
		r_host = r_host.substr(0, sep);
	}
	return OK;
}

RemoteDebuggerPeer *RemoteDebuggerPeerTCP::create_tcp(const String &p_uri) {
	ERR_FAIL_COND_V(!p_uri.begins_with("tcp://"), nullptr);
	String debug_host;
	uint16_t debug_port = DEFAULT_PORT;
	if (parse_tcp_uri(p_uri, debug_host, debug_port) != OK) {
		return nullptr;
	}

	IPAddress ip;
	if (IPAddress::is_valid_ip_address(debug_host)) {
		ip = debug_host;
	} else if (IP::get_singleton()) {
		ip = IP::get_singleton()->resolve_hostname(debug_host);
	}

	Ref<StreamPeerTCP> stream;
	stream.instantiate();
	if (stream->connect_to_host(ip, debug_port) != OK) {
		ERR_PRINT(vformat("Remote Debugger: Unable to connect to host '%s:%d'.", debug_host, debug_port));
		return nullptr;
	}
	ERR_FAIL_COND_V(_try_connect(stream), nullptr);
	return memnew(RemoteDebuggerPeerTCP(stream));
}

RemoteDebuggerPeer *RemoteDebuggerPeerTCP::create_unix(const String &p_uri) {
	ERR_FAIL_COND_V(!p_uri.begins_with("unix://"), nullptr);
	const String debug_path = p_uri.replace("unix://", "");

	Ref<StreamPeerUDS> stream;
	stream.instantiate();
	const Error err = stream->connect_to_host(debug_path);
	if (err != OK && err != ERR_BUSY) {
		ERR_PRINT(vformat("Remote Debugger: Unable to connect to socket path '%s'.", debug_path));
		return nullptr;
	}
	ERR_FAIL_COND_V(_try_connect(stream), nullptr);
	return memnew(RemoteDebuggerPeerTCP(stream));
}
