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
}

bool ClientSocket::connected() {
    return get_state() == Connected;
}

bool ClientSocket::connect(const char* address, uint16_t port) {
    const bool ok = Zov::TCPSocket::connect(address, port);
    if (ok) {
        set_state(Connected);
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
    set_state(Idle);
    on_local_disconnect();
    return true;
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
            lost = true;
        }
    }
    if (lost) {
        on_remote_disconnect();
    }
}
