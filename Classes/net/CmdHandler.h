#pragma once
// The connection to the servers, one object for the login server and then the
// gateway. It owns the two dispatchers that route received commands, applies
// the gateway's sending rules and reacts to a lost connection.
#include <google/protobuf/message.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "Dispatcher.h"
#include "FlCmdHandler.h"
#include "ProtoCarrier.h"
#include "ProtoDispatcher.h"
#include "SessionCmds.h"
#include "Singleton.h"

class CmdHandler : public FlCmdHandler, public Zov::Singleton<CmdHandler> {
  public:
    using CmdDispatcher = Zov::Dispatcher<Zov::NullType>;
    using MsgDispatcher = Zov::ProtoDispatcher<Zov::NullType>;

    static constexpr uint32_t kSlowCommandMs = 50;

    // Builds the dispatchers and runs every registered handler's init, in the
    // registry's order; the connection's own 2134 and 2050 come last.
    CmdHandler();
    ~CmdHandler() override;

    // The gateway's sending rules: only in state 6 on a connected link, stamped with
    // the time; while disconnected a reconnect is started. True when handed to the socket.
    bool sendcmd(const void* bytes, int length) override;
    // Routes one received command.
    bool cmd_msg_parse(const Cmd::NullCmd* cmd, uint32_t length) override;
    bool on_local_disconnect() override;
    bool on_remote_disconnect() override;
    void update() override;

    // One protobuf message as command 2134; the result of sendcmd.
    bool send_protomsg(const google::protobuf::Message& message);
    // The same for a message already serialised (the scripts' form).
    virtual bool send_protomsg(const char* typeName, const void* bytes, int length);

    // Ends the session: closes the link, clears the gateway flag, state 1, no wait
    // before the next gateway connect, heartbeat stamp cleared.
    void exitConnect() override;

    CmdDispatcher& cmd_dispatcher() { return *_cmdDispatcher; }
    MsgDispatcher& msg_dispatcher() { return *_msgDispatcher; }

    bool on_stProtoMessage(const Cmd::stProtoMessage* cmd, uint32_t length);
    bool on_stServerReturnLoginFailedCmd(const Cmd::stServerReturnLoginFailedCmd* cmd, uint32_t length);

    // Type names whose messages are also handed to the scripts.
    void registLuaHandle(const char* typeName);
    bool isLuaHandle(std::string_view typeName) const {
        return _luaHandles.find(typeName) != _luaHandles.end();
    }
    bool receiveLuaProtoMsg(const Cmd::stProtoMessage* cmd, uint32_t length);

    // Which server a reconnect goes to.
    enum class Reconnect { None, FlServer, Gateway };
    // Asks for the one reconnect job (any thread), queued as "connect_to_flserver"
    // or "connect_to_gateway". A request made while another waits to start
    // replaces it, so the latest rule picks the server; one made while a job runs
    // starts after it and does nothing if the link is then connected. A request
    // the player made (`fresh`) connects anew even then: its job closes the
    // link in use first (a server that accepted and went silent, say).
    void requestReconnect(Reconnect kind, bool fresh = false);
    // The request waiting to start, None when there is none (any thread).
    Reconnect wantedReconnect() const;
    // Gateway log-ins lost before the gateway's answer, in a row (any thread).
    int gatewayDrops() const { return _xGatewayDrops.load(); }

    // The job "connect_to_gateway": the gateway log-in with the device id.
    virtual bool connect_to_gateway();
    // Waits out disconn_interval (false: run again), connects to the gateway in up to
    // maxcount attempts and sends 2049 and 2052, then switches to the session key.
    bool login_gateway(const std::string& account, const std::string& password);

    time_t disconnectTime() const { return _disconnectTime.load(); }
    void setDisconnectTime(time_t t) { _disconnectTime.store(t); }

  private:
    // Applies the sending rules to a buffer the caller owns, stamping it in place.
    bool sendPrepared(unsigned char* bytes, int length);
    // One run of the reconnect job of that kind: false to be run again (waiting).
    bool runReconnect(Reconnect kind);
    // Step 1 of the gateway log-in: whether disconn_interval has passed.
    bool gatewayWaitOver();
    // A gateway link lost before the answer counts as a failed gateway attempt:
    // the next is `interval` seconds later; after `maxcount` in a row the reconnect
    // prompt is shown instead and false returned.
    bool gatewayLoginDropped();

    std::unique_ptr<CmdDispatcher> _cmdDispatcher;
    std::unique_ptr<MsgDispatcher> _msgDispatcher;
    std::set<std::string, std::less<>> _luaHandles;
    std::atomic<time_t> _disconnectTime{0};  // main thread and job thread

    mutable std::mutex _xReconnectMutex;
    Reconnect _xWanted = Reconnect::None;  // under _xReconnectMutex
    bool _xFresh = false;                  // under _xReconnectMutex: the waiting request is the player's
    std::chrono::steady_clock::time_point _xRetryAt;  // under _xReconnectMutex
    std::atomic<int> _xGatewayDrops{0};
};

// Hands a checked message to the scripts' global "onRevProtoMessage" (name, bytes).
void handProtoToLua(const ProtoCarrierView& view);
