#pragma once
// The login-server half of the connection: the state changes the job thread
// leaves for the main thread, the gateway address and session key, and the send
// order number shared by both links. The login-server sign-in itself comes with
// the log-in road.
#include <atomic>
#include <cstdint>

#include "ClientSocket.h"
#include "GameState.h"
#include "Mutex.h"

class FlCmdHandler : public ClientSocket {
  public:
    static constexpr uint32_t kVersion = 14052201;

    // Reconnect settings of the zone configuration.
    struct Reconn {
        int disconn_interval = 0;  // seconds after a disconnect before a gateway connect
        int interval = 0;          // seconds between gateway connect attempts
        int maxcount = 0;          // gateway connect attempts
    };

    FlCmdHandler();
    ~FlCmdHandler() override;

    // Writes the send order into bytes 2-5 and queues the packet, on either link.
    // False when not connected, for null bytes, or a length shorter than the header.
    bool sendcmd(const void* bytes, int length) override;

    // The login-server parser, used while GameState is 2; true when it took the command.
    virtual bool cmd_msg_parse(const Cmd::NullCmd* cmd, uint32_t length) override;
    // Main thread, every frame: applies what the job thread deferred.
    virtual void update();

    // Job thread: leave a change for the main thread's next frame.
    void set_state(GameState::State state);
    void set_disconnect();
    void set_load();
    // The heartbeat stamp belongs to the main thread; the job thread asks for it to be cleared.
    void set_clear_heartbeat();

    // The job "connect_to_flserver".
    virtual bool connect_to_flserver();

    uint32_t gatewayFlag() const { return _gatewayFlag.load(); }
    void setGatewayFlag(uint32_t flag) { _gatewayFlag.store(flag); }
    const Reconn& reconn() const { return _reconn; }
    void setReconn(const Reconn& reconn) { _reconn = reconn; }

    static uint32_t cmdorder() { return s_cmdorder.load(); }

  protected:
    // Stamps the order into the caller's own buffer and queues it.
    bool sendOrdered(unsigned char* bytes, int length);

  public:
    using ClientSocket::set_state;

  private:
    Zov::Mutex _deferredMutex;
    GameState::State _deferredState = GameState::Null;  // under _deferredMutex
    bool _statePending = false;
    bool _reserved = false;
    bool _disconnectPending = false;
    bool _promptPending = false;
    bool _heartbeatClearPending = false;

    uint32_t _loginReply[2] = {0, 0};
    std::atomic<uint32_t> _gatewayFlag{0};
    char _gatewayAddress[16] = {};
    uint16_t _gatewayPort = 0;
    unsigned char _sessionKey[8] = {};
    Reconn _reconn;

    static std::atomic<uint32_t> s_cmdorder;
};
