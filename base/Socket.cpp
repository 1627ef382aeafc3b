/*
 * Runs one blocking IPv4 TCP link: a connect bounded by a time-out, single send and receive calls,
 * and a close split into two steps. `connect` stores the descriptor before it sets `_open`, and
 * `shutdownLink` swaps `_open` to false, so of several callers just one shuts a given link down.
 * The descriptor outlives `close`, which keeps its number from being reused under a thread still
 * inside `send` or `recv`.
 */
#include "Socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "LinkSettings.h"

namespace Zov {

namespace {

constexpr int kBufferSize = 0x20000;

int64_t monotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool setBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Connects within the time-out; the socket is back in blocking mode on success.
bool connectWithin(int fd, const sockaddr_in& to, int timeoutMs) {
    if (!setBlocking(fd, false)) {
        return false;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != 0) {
        if (errno != EINPROGRESS) {
            return false;
        }
        const int64_t deadline = monotonicMs() + timeoutMs;
        for (;;) {
            // Worked out anew each round, so a poll cut short by a signal does not start the wait
            // afresh: of 5000 ms with 1200 gone, 3800 remain.
            int64_t left = deadline - monotonicMs();
            if (left <= 0) {
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            int r = poll(&p, 1, static_cast<int>(left));
            if (r > 0) {
                break;
            }
            if (r == 0 || errno != EINTR) {
                return false;
            }
        }
        // Writable means only that the attempt has ended. SO_ERROR tells how: a refused connection
        // shows up here, not in poll's result.
        int error = 0;
        socklen_t len = sizeof(error);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            return false;
        }
    }
    return setBlocking(fd, true);
}

}  // namespace

Socket::~Socket() {
    shutdownLink();
    releaseDescriptor();
}

bool Socket::connect(const char* address, uint32_t port) {
    // The old link goes before the arguments are checked, so a failed connect leaves the socket
    // closed with address and port 0.
    shutdownLink();
    releaseDescriptor();
    _address.store(0);
    _port.store(0);
    if (address == nullptr) {
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port & 0xFFFFu));
    if (inet_pton(AF_INET, address, &to.sin_addr) != 1) {
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    int size = kBufferSize;
    int one = 1;
    // Buffer sizes are set before connecting because TCP agrees on its window scale during the
    // handshake.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) != 0 ||
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one)) != 0 ||
        !connectWithin(fd, to, linkSettings().connectTimeoutMs)) {
        ::close(fd);
        return false;
    }
    _socket = fd;
    _address.store(to.sin_addr.s_addr);
    _port.store(port & 0xFFFFu);
    _open.store(true);
    return true;
}

void Socket::close() {
    // Forget the peer first: whoever sees the link closed also sees it unnamed.
    _address.store(0);
    _port.store(0);
    shutdownLink();
}

void Socket::shutdownLink() {
    if (_open.exchange(false)) {
        ::shutdown(_socket, SHUT_RDWR);
    }
}

void Socket::releaseDescriptor() {
    if (_socket >= 0) {
        ::close(_socket);
        _socket = -1;
    }
}

int Socket::send(const void* buffer, int length) {
    // May take fewer bytes than asked, so the caller must send the rest itself; -1 means failure,
    // with the reason in errno.
    return static_cast<int>(::send(_socket, buffer, static_cast<size_t>(length), MSG_NOSIGNAL));
}

int Socket::recv(void* buffer, int length) {
    return static_cast<int>(::recv(_socket, buffer, static_cast<size_t>(length), 0));
}

}  // namespace Zov
