#pragma once
// A loopback login server and gateway for the client's log-in road, built on
// the link peer. The login server takes the version command and one sign-in and
// answers with the gateway's address and a session key, or a refusal; the
// gateway takes the version and log-in commands under the initial key, switches
// to the session key and answers with the time, the time sync and the main
// record (or "create a role", or a refusal), then asks for the heartbeat. Both
// record what they received so tests can check it byte for byte, and both can
// be told to wait, or to drop the link at a chosen point.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LinkPeer.h"

namespace loopservers {

using Bytes = linkpeer::Bytes;

// Where a server drops the link on its own.
enum class Drop {
    None,
    FlAfterVersion,    // login server: after reading 104/120
    FlBeforeReply,     // login server: after the sign-in, without answering
    GwOnAccept,        // gateway: as soon as the client connects
    GwAfterVersion,    // gateway: after reading 2049 (the log-in is then queued or in flight)
    GwBeforeReply,     // gateway: after reading 2052, without answering
    GwAfterTime,       // gateway: after sending the time command 2/1 of its answer
    GwAfterRunningMs,  // gateway: dropMs after the log-in was answered
};

// A server that reads what it is sent and never answers, keeping the link open.
enum class Silent { None, Login, Gateway };

struct Config {
    // Accounts the login server knows; empty accepts every account. An unknown
    // account is refused with code 4.
    std::vector<std::string> accounts;
    uint8_t sessionKey[8] = {0x5A, 0x31, 0xA5, 0x0C, 0x77, 0xE2, 0x19, 0x4B};
    uint8_t keyOffset = 10;  // k: the key lies at 40 + k of 104/4
    uint32_t replyWords[2] = {0x01020304, 0x0A0B0C0D};
    uint32_t gatewayFlag = 1;
    std::string gatewayIp = "127.0.0.1";
    int flRefusal = -1;       // 0-255: answer 104/3 with this code
    int gwRefusal = -1;       // 0-255: answer 2050 with this code
    bool createRole = false;  // answer 2053 instead of the main record
    int replyDelayMs = 0;     // before each server's answer
    Drop drop = Drop::None;
    Silent silent = Silent::None;
    int dropMs = 0;
    int dropCount = -1;      // drops happen this many times (-1: always)
    int heartbeatMs = 1000;  // 2/2 interval while running (0: none)
    int levelUpMs = -1;      // 2145 (one level up) this long after the main record (-1: none)
    uint32_t serverSeconds = 1700000000;
    std::string roleName = "loopback";
    uint32_t testVersion = 0;  // isTestVersion of the main record
};

// Reads "key=value" lines (or --key=value flags): accounts=a,b session_key=<16 hex>
// key_offset=N fl_refusal=N gw_refusal=N create_role=0|1 reply_delay_ms=N
// drop=none|fl_after_version|fl_before_reply|gw_on_accept|gw_after_version|gw_before_reply|gw_after_time|
// gw_after_running_ms silent=none|login|gateway drop_ms=N drop_count=N heartbeat_ms=N level_up_ms=N
// gateway_flag=N role_name=text. False with a message for a bad entry.
bool applySetting(Config& config, const std::string& key, const std::string& value, std::string& error);
bool loadConfigFile(Config& config, const std::string& path, std::string& error);

// One command as received by a server.
struct Received {
    int connection = 0;  // 1 for the first connection the server accepted
    Bytes body;          // a clear body may carry the batch pad at its end
};

// Recording and waiting shared by both servers.
class Recorder {
  public:
    void add(int connection, const Bytes& body);
    std::vector<Received> all() const;
    // Waits until a body whose first two bytes are (cmd, para) has arrived; false on time-out.
    bool waitFor(uint8_t cmd, uint8_t para, int timeoutMs, size_t atLeast = 1) const;
    size_t count(uint8_t cmd, uint8_t para) const;
    void clear();

  private:
    size_t countLocked(uint8_t cmd, uint8_t para) const;  // under _mutex
    mutable std::mutex _mutex;
    mutable std::condition_variable _cv;
    std::vector<Received> _items;
};

class ServerBase {
  public:
    explicit ServerBase(const Config& config);
    virtual ~ServerBase();
    bool ok() const { return _listener.ok(); }
    uint16_t port() const { return _listener.port(); }
    void start();
    void stop();
    Recorder& received() { return _received; }
    int connections() const { return _connections.load(); }
    // Settings for the next connection on.
    void setConfig(const Config& config);
    Config config() const;

  protected:
    virtual void serve(linkpeer::Connection& link, int number) = 0;
    bool stopping() const { return _stop.load(); }
    // Takes one planned drop, honouring dropCount.
    bool takeDrop(Drop point);
    void pause(int ms) const;
    // Reads and records until the client closes or the server stops; answers nothing.
    void stayQuiet(linkpeer::Connection& link, int number);

    Recorder _received;

  private:
    void loop();
    linkpeer::Server _listener;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    mutable std::mutex _configMutex;
    Config _config;
    int _dropsTaken = 0;
};

class LoginServer : public ServerBase {
  public:
    LoginServer(const Config& config, uint16_t gatewayPort);
    void setGatewayPort(uint16_t port) { _gatewayPort.store(port); }

  protected:
    void serve(linkpeer::Connection& link, int number) override;

  private:
    std::atomic<uint16_t> _gatewayPort;
};

class Gateway : public ServerBase {
  public:
    explicit Gateway(const Config& config);
    // Heartbeat answers (2/3) received so far.
    size_t heartbeatAnswers() const { return _received.count(2, 3); }
    // Commands other than the log-in's, time answers and 2/3 (what the game sent).
    std::vector<Received> gameCommands() const;
    // Commands to send on the running link, in order, as soon as the log-in
    // has been answered (or at once when it has been).
    void push(const std::vector<Bytes>& commands);

  protected:
    void serve(linkpeer::Connection& link, int number) override;

  private:
    std::vector<Bytes> takePushed();
    std::mutex _pushMutex;
    std::vector<Bytes> _pushed;
};

// Builders shared with the tests.
Bytes gatewayReply(const Config& config, uint16_t gatewayPort);
Bytes refusal(uint8_t cmd, uint8_t para, uint8_t code);
Bytes mainRecordCommand(const Config& config);
// 2145: the main record after one level up (level 13) at 115.
Bytes levelUpCommand(const Config& config);

}  // namespace loopservers
