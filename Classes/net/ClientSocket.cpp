#include "ClientSocket.h"

ClientSocket::ClientSocket() {
    setEncMethod(CEncrypt::ENCDEC_DES);
}

ClientSocket::~ClientSocket() {
    // The socket threads call connected, close and msg_parse of this object.
    stopThreads();
    clear_msg();
}

ClientSocket::SocketState ClientSocket::get_state() {
    Zov::MutexLock lock(_stateMutex);
    return _state;
}

void ClientSocket::set_state(SocketState state) {
    Zov::MutexLock lock(_stateMutex);
    _state = state;
    if (state == Idle) {
        _xLiveLink = 0;
    }
}

bool ClientSocket::connected() {
    return get_state() == Connected;
}

bool ClientSocket::connect(const char* address, uint16_t port) {
    const bool ok = Zov::TCPSocket::connect(address, port);
    if (ok) {
        Zov::MutexLock lock(_stateMutex);
        _state = Connected;
        _xLiveLink = ++_xLinks;
        if (_xLiveLink == 0) {
            _xLiveLink = _xLinks = 1;  // 0 means none
        }
    }
    return ok;
}

void ClientSocket::close() {
    Zov::TCPSocket::close();
    Zov::MutexLock lock(_stateMutex);
    if (_state != Idle) {
        _state = Lost;
    }
}

bool ClientSocket::disconnect() {
    if (!connected()) {
        return false;
    }
    close();
    {
        Zov::MutexLock lock(_stateMutex);
        _state = Idle;
        _xLiveLink = 0;
    }
    on_local_disconnect();
    return true;
}

uint32_t ClientSocket::liveLink() {
    Zov::MutexLock lock(_stateMutex);
    return _xLiveLink;
}

void ClientSocket::msg_parse(const unsigned char* body, uint32_t length) {
    put_msg(body, length);
}

void ClientSocket::socket_proc() {
    get_msg();
    bool lost = false;
    {
        Zov::MutexLock lock(_stateMutex);
        if (_state == Lost) {
            _state = Idle;
            _xLiveLink = 0;
            lost = true;
        }
    }
    if (lost) {
        on_remote_disconnect();
    }
}
