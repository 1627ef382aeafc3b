#include "ClientSocket.h"

#include "Trace.h"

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
        _xFullSaid = false;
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

bool ClientSocket::dropLink() {
    {
        Zov::MutexLock lock(_stateMutex);
        if (_state != Connected) {
            return false;
        }
        // Idle before the close: a socket thread that then meets the closed
        // link finds nothing to report, and changes left for it are dropped.
        _state = Idle;
        _xLiveLink = 0;
    }
    Zov::TCPSocket::close();
    return true;
}

uint32_t ClientSocket::liveLink() {
    Zov::MutexLock lock(_stateMutex);
    return _xLiveLink;
}

void ClientSocket::msg_parse(const unsigned char* body, uint32_t length) {
    // A link broken for a full queue takes nothing more: the commands still in
    // its read buffer go with it, as with any drop, so the game handles exactly
    // what the queue took before the break.
    if (_xFullSaid.load()) {
        return;
    }
    if (offer_msg(body, length) != Put::Full) {
        return;
    }
    // The frames have not drained the link for a long while and the peer keeps
    // sending: rather than grow without end or lose commands unseen, the link
    // is broken, and the next frame reconnects as for a drop. Said once a link.
    if (!_xFullSaid.exchange(true)) {
        TRACE("connection: the inbound queue is full (%zu commands waiting); the link is treated as broken",
              queuedSize());
    }
    close();
}

void ClientSocket::socket_proc() {
    get_msg();
    // A lost link is reported once the commands it delivered have all been
    // handled: a burst longer than one frame's share goes first, in order,
    // and no command of the old link reaches the game after the reconnect.
    if (!msg_empty()) {
        return;
    }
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
