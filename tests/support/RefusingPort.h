#pragma once
// A loopback port that refuses every connect for as long as the object lives:
// bound but never listening. A port merely closed again may be taken at once
// by another test running in parallel, which would then answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

class RefusingPort {
  public:
    RefusingPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(at);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&at), sizeof(at)) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
            if (_fd >= 0) {
                ::close(_fd);
            }
            throw std::runtime_error("cannot bind a loopback port");
        }
        _port = ntohs(at.sin_port);
    }
    ~RefusingPort() { ::close(_fd); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    uint16_t port() const { return _port; }

  private:
    int _fd = -1;
    uint16_t _port = 0;
};
