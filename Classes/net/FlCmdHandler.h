#pragma once
// The login-server half of the connection: the state changes the job thread
// leaves for the main thread, the gateway address and session key, and the send
// order number shared by both links, and the three ways of signing in at a
// login server.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "ClientSocket.h"
#include "GameState.h"
#include "Mutex.h"
#include "SessionListener.h"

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

    // Job thread: leave a change for the main thread's next frame. The state and
    // the disconnect belong to the link in use when they were left (`liveLink`):
    // once that link has gone they are dropped, so a late state 4 cannot follow
    // the fall back to state 1, and a job never ends a link another job opened.
    void set_state(GameState::State state);
    void set_disconnect();
    void set_load();
    // The heartbeat stamp belongs to the main thread; the job thread asks for it to be cleared.
    void set_clear_heartbeat();
    // The panel registry belongs to the main thread too: the job thread's sign-in
    // asks for the re-login prompt or the overlay's removal through these.
    void set_relogin_prompt();
    void set_remove_loading();

    // The job "connect_to_flserver".
    virtual bool connect_to_flserver();
    // Connects to a login server chosen at random; false with none or a failed connect.
    bool connectModel();
    // The three sign-ins: the maker's account login, the platform token login,
    // and the device-id login's command.
    bool connect_to_plat();
    bool Vn_Login_Action();
    bool send_uuid_to_fl(const std::string& account, uint16_t zone);
    bool send_Vn_to_fl(const std::string& appid, const std::string& appkey, const std::string& openid,
                       const std::string& accessToken, uint16_t zone, int platform);

    // Cipher: the initial key with all-ones masks on both sides.
    void init_enc_key();
    // Places the switch to the session key (masks = its byte 2) after what is queued.
    bool set_enc_key();
    // Sends the gateway log-in with the switch to the session key right behind it,
    // queued as one, so no answer to it can be read under the initial key.
    bool sendLoginThenSessionKey(std::vector<uint8_t> bytes);

    // Main thread, before a received command is routed: a state or heartbeat
    // clear that the job thread deferred before sending what this answers.
    void applyPendingState();

    // Ends the session (the connection class does it); used by the refusals.
    virtual void exitConnect() {}

    // The login servers of the zone configuration, in id order (any thread).
    void setLoginServers(std::vector<net::LoginServer> servers);
    std::vector<net::LoginServer> loginServers() const;

    // What the last gateway reply carried.
    std::string gatewayAddress() const;
    uint16_t gatewayPort() const;
    void sessionKey(unsigned char key[8]) const;
    void loginReply(uint32_t words[2]) const;

    uint32_t gatewayFlag() const { return _gatewayFlag.load(); }
    void setGatewayFlag(uint32_t flag) { _gatewayFlag.store(flag); }
    // Set by the main thread, read by the job thread's gateway log-in (any thread).
    Reconn reconn() const;
    void setReconn(const Reconn& reconn);

    static uint32_t cmdorder() { return s_cmdorder.load(); }

    // The client version both version commands carry: kVersion until the
    // start-up scene, with the zone configuration's switch for it, makes it
    // the installed version code. Any thread.
    uint32_t getVersion() const { return _version.load(); }
    void setVersion(uint32_t version) { _version.store(version); }

  protected:
    // Stamps the order into the caller's own buffer and queues it.
    bool sendOrdered(unsigned char* bytes, int length);
    // Sends a log-in command through the login-server rules (order stamped).
    bool sendLoginCmd(std::vector<uint8_t> bytes);
    // The login-server parser's two replies.
    bool onGatewayReply(const uint8_t* bytes, uint32_t length);
    bool onFlRefusal(const uint8_t* bytes, uint32_t length);

    // Whether the link in use was opened to a gateway (else to a login server).
    bool onGatewayLink() const { return _xOnGateway.load(); }
    void setOnGatewayLink(bool gateway) { _xOnGateway.store(gateway); }

  public:
    using ClientSocket::set_state;

  private:
    Zov::Mutex _deferredMutex;
    GameState::State _deferredState = GameState::Null;  // under _deferredMutex
    uint32_t _xStateLink = 0;                           // under _deferredMutex: the link the state belongs to
    uint32_t _xDisconnectLink = 0;                      // under _deferredMutex: the link to end
    bool _statePending = false;
    bool _disconnectPending = false;
    bool _promptPending = false;
    bool _heartbeatClearPending = false;
    bool _reloginPending = false;
    bool _removeLoadingPending = false;
    // Whether any of the flags above is set; written under _deferredMutex,
    // read without it so a frame or command with nothing deferred takes no lock.
    std::atomic<bool> _anyPending{false};
    void storeAnyPendingLocked();

    // The gateway reply, written on the main thread, read by the job thread.
    mutable std::mutex _gatewayMutex;
    uint32_t _loginReply[2] = {0, 0};
    std::atomic<uint32_t> _gatewayFlag{0};
    std::atomic<bool> _xOnGateway{false};
    char _gatewayAddress[16] = {};
    uint16_t _gatewayPort = 0;
    unsigned char _sessionKey[8] = {};

    // The zone configuration's part: the login servers and the reconnect settings.
    mutable std::mutex _serversMutex;
    std::vector<net::LoginServer> _servers;
    Reconn _reconn;           // under _serversMutex
    std::mt19937_64 _random;  // under _serversMutex

    std::atomic<uint32_t> _version{kVersion};

    static std::atomic<uint32_t> s_cmdorder;
};
