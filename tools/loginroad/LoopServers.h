#pragma once
// A loopback login server and gateway for the client's log-in road, built on
// the link peer. The login server takes the version command and one sign-in and
// answers with the gateway's address and a session key, or a refusal; the
// gateway takes the version and log-in commands under the initial key, switches
// to the session key and answers with the time, the time sync and the main
// record (or "create a role", or a refusal), then asks for the heartbeat. Both
// record what they received so tests can check it byte for byte, and both can
// be told to wait, or to drop the link at a chosen point. For the data
// commands of the running game the gateway also sends a push list once the
// log-in is answered, answers chosen commands with scripted replies, and
// takes bodies to send while the link runs; every body reaches the client
// exactly as given, whatever its length.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LinkPeer.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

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

// Replies the gateway sends when the client sends a chosen command: a command
// of id `commandId`, or (when `protoType` is set) a 2134 carrying a message of
// that full type name.
struct Script {
    uint16_t commandId = 0;
    std::string protoType;
    std::vector<Bytes> replies;
    int times = -1;  // how many commands it answers (-1: every one)
    int after = 0;   // how many matching commands it lets pass first
    int logIn = 0;   // answers after that answered log-in only (1 the first; 0: after each)
    // With keys, replies[i] answers only a request whose 8 bytes at keyAt
    // (little-endian) are keys[i], such as the card a star-up names; a request
    // naming none of them, or too short to name one, gets no answer from it.
    std::vector<uint64_t> keys{};
    size_t keyAt = 0;
    // Held replies wait at the gateway until the test releases them
    // (Gateway::releaseHeld), so a test can place a reply after other events.
    bool hold = false;
};

struct Config {
    // Accounts the login server knows; empty accepts every account. An unknown
    // account is refused with code 4.
    std::vector<std::string> accounts;
    uint8_t sessionKey[8] = {0x5A, 0x31, 0xA5, 0x0C, 0x77, 0xE2, 0x19, 0x4B};
    uint8_t keyOffset = 10;  // k: the key lies at 40 + k of 104/4
    uint32_t replyWords[2] = {0x01020304, 0x0A0B0C0D};
    uint32_t gatewayFlag = 1;
    std::string gatewayIp = "127.0.0.1";
    int flRefusal = -1;  // 0-255: answer 104/3 with this code
    // With flRefusal: only the sign-in of this number (the first is 1) is
    // refused, once; the others are answered (0: every sign-in is refused).
    int flRefusalAt = 0;
    int gwRefusal = -1;       // 0-255: answer 2050 with this code
    bool createRole = false;  // answer 2053 instead of the main record; the first 2054
                              // (create the role) is answered with the main record of
                              // its name and, with mapScreen, the map screen
    int replyDelayMs = 0;     // before each server's answer
    Drop drop = Drop::None;
    Silent silent = Silent::None;
    int dropMs = 0;
    int dropCount = -1;      // drops happen this many times (-1: always)
    int heartbeatMs = 1000;  // 2/2 interval while running (0: none)
    int levelUpMs = -1;      // 2145 (one level up) this long after the main record (-1: none)
    // The 2145 followed by the main record 2142 of the new level, as the
    // server sends the values after a level-up (the 2145 alone stores none).
    bool levelUpRecord = false;
    bool mapScreen = false;  // 2037 (the map screen, reconnect info 0) right after the main record
    uint32_t serverSeconds = 1700000000;
    std::string roleName = "loopback";
    uint32_t testVersion = 0;  // isTestVersion of the main record
    uint32_t level = 12;       // level, money and VIP level of the main record
    uint32_t money = 5000;
    uint64_t exploit = 0;  // the main record's merit
    uint32_t vipLevel = 3;
    // A paid top-up: the client's gold request after a purchase
    // (massive.ChargeReqGoldInfo) is answered with the main record of this
    // VIP level, which the later log-ins' records keep (0: no top-up credited).
    uint32_t topUpVip = 0;
    uint32_t buQuanEquipLv = 0;  // the record's gear level up to which the one-key fill is offered
    uint32_t strength = 0;       // the main record's stamina
    uint32_t buyStrength = 0;    // the main record's stamina purchases left today
    int staminaCountdown = -1;   // 2157 with these seconds right after the main record (-1: none)
    // Sent once the log-in is answered, after the main record, in this order.
    std::vector<Bytes> push;
    // The indices of `push` sent after the first answered log-in only (the
    // deliveries of a moment, such as chat lines, that a reconnect does not
    // bring again).
    std::set<size_t> pushFirstLogInOnly;
    // Sent after that answered log-in only (1 the first), after `push`.
    std::vector<std::pair<int, Bytes>> pushAtLogIn;
    // Checked in order on every command the client sends; each matching
    // script answers with its replies.
    std::vector<Script> scripts;
    // The naming road: 2160 is answered with 2161 carrying the next of these
    // names (from the first again after the last; none when empty); 2162 or
    // massive.ChangeRoleName with 2163 carrying the name's code here, 1 for
    // a name not listed.
    std::vector<std::string> randomNames = {"loopname1", "loopname2"};
    std::map<std::string, uint16_t> nameCodes;
};

// Reads "key=value" lines (or --key=value flags): accounts=a,b session_key=<16 hex>
// key_offset=N fl_refusal=N fl_refusal_at=N gw_refusal=N create_role=0|1 reply_delay_ms=N
// drop=none|fl_after_version|fl_before_reply|gw_on_accept|gw_after_version|gw_before_reply|gw_after_time|
// gw_after_running_ms silent=none|login|gateway drop_ms=N drop_count=N heartbeat_ms=N level_up_ms=N
// level_up_record=0|1 map_screen=0|1 gateway_flag=N role_name=text money=N exploit=N strength=N
// buy_strength=N stamina_countdown=N test_version=0|1 bu_quan_equip_lv=N random_names=a,b
// name_code=name:code (once per name).
// False with a message for a bad entry.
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
    // Accepts on a thread of its own and serves each connection on another,
    // so connections at once are served at once; stop joins them all.
    void start();
    void stop();
    Recorder& received() { return _received; }
    int connections() const { return _connections.load(); }
    // Connections whose serving ended (the client closed, or a drop).
    int served() const { return _served.load(); }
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
    std::atomic<int> _served{0};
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
    std::atomic<int> _signIns{0};  // sign-ins read so far, on every connection
};

// A mode of the gateway with answers of its own (the battle mode): it sees
// every command the client sends on the running link, after the scripts, and
// returns the bodies to send back; between reads (every 10 ms or so) it may
// send what has fallen due without a command.
class Responder {
  public:
    virtual ~Responder() = default;
    virtual std::vector<Bytes> answer(const Bytes& body) = 0;
    virtual std::vector<Bytes> due() { return {}; }
};

// A command the client sent on the running link, with what the gateway sent
// back for it (its scripts' replies and its responder's answers).
struct Exchange {
    int connection = 0;
    Bytes request;
    std::vector<Bytes> replies;
};

class Gateway : public ServerBase {
  public:
    explicit Gateway(const Config& config);
    // Not owned; it must outlive the gateway's serving (null: none).
    void setResponder(Responder* responder) { _responder.store(responder); }
    // Heartbeat answers (2/3) received so far.
    size_t heartbeatAnswers() const { return _received.count(2, 3); }
    // Commands other than the log-in's, time answers and 2/3 (what the game sent).
    std::vector<Received> gameCommands() const;
    // Bodies to send on the running link (after the log-in's answer), each
    // exactly as given; they go out within a few milliseconds.
    void send(const std::vector<Bytes>& bodies);
    // Sends the replies of held scripts that have come due so far; the count
    // of replies sent.
    size_t releaseHeld();
    size_t heldCount() const;
    // The message bytes of every 2134 of this type received so far.
    std::vector<Bytes> protoMessages(const std::string& typeName) const;
    // Waits until `atLeast` commands of this id have been received.
    bool waitForCommand(uint16_t id, int timeoutMs, size_t atLeast = 1) const;
    // Waits until `atLeast` 2134 of this type have been received.
    bool waitForProto(const std::string& typeName, int timeoutMs, size_t atLeast = 1) const;
    // The game's commands on the running link (not the time commands 2/x) and
    // their answers, in arrival order.
    std::vector<Exchange> exchanges() const;

  protected:
    void serve(linkpeer::Connection& link, int number) override;

  private:
    // Sends bodies so that each arrives with exactly its own length.
    bool sendExact(linkpeer::Connection& link, const std::vector<Bytes>& bodies);
    // Reads the version and log-in commands (after the drops and silence the
    // config asks for); false when the connection is to end.
    bool readLogIn(linkpeer::Connection& link, int number);
    // The config's pushes for this log-in (some go to the first one only).
    std::vector<Bytes> logInPushes(const Config& c);
    // Records a received command and adds its replies to `out`.
    void answerPacket(const Bytes& body, const Config& c, int number, bool* roleMade,
                      std::vector<Bytes>* out);
    // The replies of the scripts that match a received command.
    std::vector<Bytes> scriptedReplies(const Bytes& body);
    std::vector<Bytes> namingReplies(const Bytes& body);
    size_t _nextName = 0;  // under _sendMutex
    mutable std::mutex _sendMutex;
    std::vector<Bytes> _toSend;
    std::vector<int> _scriptUses;  // per script of the config, under _sendMutex
    std::vector<int> _scriptSeen;  // matching commands per script, under _sendMutex
    std::vector<Bytes> _held;      // replies of held scripts, under _sendMutex
    std::atomic<Responder*> _responder{nullptr};
    // A responder is called by one connection at a time (each is served on
    // a thread of its own).
    std::mutex _responderMutex;
    std::atomic<int> _pushedLogIns{0};
    std::atomic<uint32_t> _vipAfterTopUp{0};  // the VIP level a credited top-up reached (0: none)
    mutable std::mutex _exchangeMutex;
    std::vector<Exchange> _exchanges;  // under _exchangeMutex
};

// Builders shared with the tests.
Bytes gatewayReply(const Config& config, uint16_t gatewayPort);
Bytes refusal(uint8_t cmd, uint8_t para, uint8_t code);
Bytes mainRecordCommand(const Config& config);
// 2145: the main record after one level up (level 13) at 115.
Bytes levelUpCommand(const Config& config);
// 2142: the main record of the configured player.
Bytes mainRecordCommand(const Config& config);
// A command body of `size` zero bytes (at least the 2 id bytes) with this id.
Bytes commandBody(uint16_t id, size_t size);
// A 2134 carrying the message under its full type name; the message must
// serialise to at most 65,484 bytes and its name be at most 32 characters.
Bytes protoCommand(const google::protobuf::Message& message);
// The id of a received body (command byte + 256 x parameter byte); 0 when it
// has fewer than 2 bytes.
uint16_t commandId(const Bytes& body);
// The type name of a received 2134, empty when the body is none.
std::string protoTypeOf(const Bytes& body);
// The message bytes a received 2134 carries: its length field, held to the
// body's real length; empty when the body is none.
std::string protoMessageOf(const Bytes& body);
// The name a naming command carries: the text from 10 of a 2161 or 2162 (to
// its NUL or the body's end; a 2162 holds at most 32 bytes), the `name` of a
// massive.ChangeRoleName in a 2134. False for any other body.
bool namingName(const Bytes& body, std::string& name);
// A 2163 with that result code.
Bytes nameResult(uint16_t code);
void putLE32(Bytes& body, size_t at, uint32_t value);

}  // namespace loopservers
