#pragma once
#include <atomic>
#include <cstdint>

#include "Noncopyable.h"

namespace Zov {

// An IPv4 stream socket in blocking mode with 128 KB buffers and TCP_NODELAY.
// `close` shuts the link down in both directions, which wakes a thread blocked in a
// send or a receive on it; the descriptor itself is released only by the owner
// (the next connect or the destructor), once no thread can be inside a call on it.
class Socket : private Noncopyable {
  public:
    Socket() = default;
    virtual ~Socket();

    // Connects to a dotted IPv4 address and port (low 16 bits), replacing any
    // previous socket. Fails after the link settings' connect time-out.
    virtual bool connect(const char* address, uint32_t port);
    virtual void close();
    // True from a successful connect until close.
    virtual bool connected() { return _open.load(); }

    // One plain send (never raising SIGPIPE) or receive call on the socket.
    int send(const void* buffer, int length);
    int recv(void* buffer, int length);

    // Network byte order; 0 when closed.
    uint32_t address() const { return _address.load(); }
    uint32_t port() const { return _port.load(); }

  protected:
    // Whether this socket (not an override of connected) still counts as open.
    bool linkOpen() const { return _open.load(); }
    // The shut-down half of close, without the virtual hooks.
    void shutdownLink();
    // Closes the descriptor. Only the owner calls it, when no thread is using it.
    void releaseDescriptor();
    int descriptor() const { return _socket; }

  private:
    int _socket = -1;
    std::atomic<bool> _open{false};
    std::atomic<uint32_t> _address{0};
    std::atomic<uint32_t> _port{0};
};

}  // namespace Zov
