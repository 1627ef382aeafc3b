#include "FlCmdHandler.h"

#include <cstring>
#include <vector>

#include "GameTime.h"
#include "LinkSettings.h"
#include "SessionHooks.h"
#include "SessionLog.h"

std::atomic<uint32_t> FlCmdHandler::s_cmdorder{0};

FlCmdHandler::FlCmdHandler() {
    Zov::linkInitialKey(_sessionKey);
}

FlCmdHandler::~FlCmdHandler() {
    stopThreads();
}

bool FlCmdHandler::sendOrdered(unsigned char* bytes, int length) {
    if (!connected() || bytes == nullptr || length < static_cast<int>(sizeof(Cmd::NullCmd))) {
        return false;
    }
    Cmd::putLE32(bytes, 2, s_cmdorder.fetch_add(1));
    return Zov::TCPSocket::sendcmd(bytes, length);
}

bool FlCmdHandler::sendcmd(const void* bytes, int length) {
    if (bytes == nullptr || length < static_cast<int>(sizeof(Cmd::NullCmd)) ||
        length > static_cast<int>(Zov::TCPSocket::kMaxCommand)) {
        return false;
    }
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + length);
    return sendOrdered(copy.data(), length);
}

bool FlCmdHandler::cmd_msg_parse(const Cmd::NullCmd* /*cmd*/, uint32_t /*length*/) {
    // The login server's replies are read by the log-in road; nothing here takes them yet.
    return false;
}

void FlCmdHandler::set_state(GameState::State state) {
    Zov::MutexLock lock(_deferredMutex);
    _deferredState = state;
    _statePending = true;
}

void FlCmdHandler::set_disconnect() {
    Zov::MutexLock lock(_deferredMutex);
    _disconnectPending = true;
}

void FlCmdHandler::set_load() {
    Zov::MutexLock lock(_deferredMutex);
    _promptPending = true;
}

void FlCmdHandler::set_clear_heartbeat() {
    Zov::MutexLock lock(_deferredMutex);
    _heartbeatClearPending = true;
}

void FlCmdHandler::update() {
    GameState::State state;
    bool statePending, disconnectPending, promptPending, heartbeatClear;
    {
        Zov::MutexLock lock(_deferredMutex);
        state = _deferredState;
        statePending = _statePending;
        disconnectPending = _disconnectPending;
        promptPending = _promptPending;
        heartbeatClear = _heartbeatClearPending;
        _deferredState = GameState::Null;
        _statePending = _reserved = _disconnectPending = _promptPending = _heartbeatClearPending = false;
    }
    if (statePending) {
        GameState::set(state);
    }
    if (heartbeatClear) {
        GameTime::instance()->clearHeartbeat();
    }
    if (disconnectPending) {
        disconnect();
    }
    if (promptPending) {
        if (auto& hook = net::sessionHooks().showLoadingConnect) {
            hook(0);
        }
    }
}

bool FlCmdHandler::connect_to_flserver() {
    // The sign-in at a login server comes with the log-in road.
    net::sessionLog("job connect_to_flserver");
    return true;
}
