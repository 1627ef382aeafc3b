/*
 * Runs the login server and the gateway that a client connects to in turn, each on its own accept
 * thread with one more thread per connection. The login server reads two packets and answers with
 * a refusal or with the gateway's address and a session key; the gateway reads its own two,
 * switches to that key and then loops, sending queued messages and replies. What to answer, delay
 * or drop comes from a Config that is copied under a lock and can be replaced while running.
 * Received bodies go to a Recorder, on which other threads can wait.
 */
#include "LoopServers.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <thread>

#include "RecordReader.h"

namespace loopservers {

namespace {

using Clock = std::chrono::steady_clock;

void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

void put64(Bytes& b, size_t at, uint64_t v) {
    put32(b, at, static_cast<uint32_t>(v));
    put32(b, at + 4, static_cast<uint32_t>(v >> 32));
}

Bytes command(uint8_t cmd, uint8_t para, size_t size) {
    Bytes b(size, 0);
    b[0] = cmd;
    b[1] = para;
    return b;
}

// A text field of a received record, read within its size and the record's length.
std::string field(const Bytes& body, size_t at, size_t size) {
    Zov::RecordReader r(body.data(), body.size());
    r.skip(at);
    return r.text(size);
}

// Base 0 accepts decimal, 0x10 as 16 and 010 as 8. Text left after the number or an empty text is
// refused. A number too large for long comes back as the nearest limit, which the bounds check of
// a narrower setting then refuses.
bool parseInt(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 0);
    return !text.empty() && end != nullptr && *end == '\0';
}

// An unknown name leaves d as it was.
bool parseDrop(const std::string& v, Drop& d) {
    static const std::map<std::string, Drop> names = {
        {"none", Drop::None},
        {"fl_after_version", Drop::FlAfterVersion},
        {"fl_before_reply", Drop::FlBeforeReply},
        {"gw_on_accept", Drop::GwOnAccept},
        {"gw_after_version", Drop::GwAfterVersion},
        {"gw_before_reply", Drop::GwBeforeReply},
        {"gw_after_time", Drop::GwAfterTime},
        {"gw_after_running_ms", Drop::GwAfterRunningMs},
    };
    auto it = names.find(v);
    if (it == names.end()) {
        return false;
    }
    d = it->second;
    return true;
}

// A setting that is one whole number within its bounds.
struct NumberSetting {
    const char* key;
    // Both bounds are inclusive and are checked before set runs, so the casts in the table's
    // setters work on a value already in range.
    long lo;
    long hi;
    void (*set)(Config&, long);
};

// applySetting searches this table before its named settings, so a new numeric setting needs only
// a row here. Several ranges begin at -1, which serves as the off or unlimited value, as in
// fl_refusal and drop_count.
const NumberSetting kNumberSettings[] = {
    // Up to 255 so that a test can send a key offset the client must refuse.
    {"key_offset", 0, 255, [](Config& c, long n) { c.keyOffset = static_cast<uint8_t>(n); }},
    {"fl_refusal", -1, 255, [](Config& c, long n) { c.flRefusal = static_cast<int>(n); }},
    {"fl_refusal_at", 0, 1000000, [](Config& c, long n) { c.flRefusalAt = static_cast<int>(n); }},
    {"gw_refusal", -1, 255, [](Config& c, long n) { c.gwRefusal = static_cast<int>(n); }},
    {"create_role", 0, 1, [](Config& c, long n) { c.createRole = n == 1; }},
    {"reply_delay_ms", 0, 600000, [](Config& c, long n) { c.replyDelayMs = static_cast<int>(n); }},
    {"drop_ms", 0, 600000, [](Config& c, long n) { c.dropMs = static_cast<int>(n); }},
    {"drop_count", -1, 1000000, [](Config& c, long n) { c.dropCount = static_cast<int>(n); }},
    {"map_screen", 0, 1, [](Config& c, long n) { c.mapScreen = n == 1; }},
    {"level_up_ms", 0, 600000, [](Config& c, long n) { c.levelUpMs = static_cast<int>(n); }},
    {"level_up_record", 0, 1, [](Config& c, long n) { c.levelUpRecord = n == 1; }},
    {"top_up_vip", 0, 255, [](Config& c, long n) { c.topUpVip = static_cast<uint32_t>(n); }},
    {"heartbeat_ms", 0, 600000, [](Config& c, long n) { c.heartbeatMs = static_cast<int>(n); }},
    {"gateway_flag", LONG_MIN, LONG_MAX, [](Config& c, long n) { c.gatewayFlag = static_cast<uint32_t>(n); }},
    {"money", 0, 4294967295L, [](Config& c, long n) { c.money = static_cast<uint32_t>(n); }},
    {"exploit", 0, 4294967295L, [](Config& c, long n) { c.exploit = static_cast<uint64_t>(n); }},
    {"strength", 0, 100000, [](Config& c, long n) { c.strength = static_cast<uint32_t>(n); }},
    {"buy_strength", 0, 1000, [](Config& c, long n) { c.buyStrength = static_cast<uint32_t>(n); }},
    {"stamina_countdown", 0, 86400, [](Config& c, long n) { c.staminaCountdown = static_cast<int>(n); }},
    {"test_version", 0, 1, [](Config& c, long n) { c.testVersion = static_cast<uint32_t>(n); }},
    {"bu_quan_equip_lv", 0, 1000, [](Config& c, long n) { c.buQuanEquipLv = static_cast<uint32_t>(n); }},
};

// The comma-separated items of a list setting, empty ones left out, each cut to `longest`.
std::vector<std::string> commaList(const std::string& value, size_t longest) {
    std::vector<std::string> items;
    std::stringstream in(value);
    std::string one;
    while (std::getline(in, one, ',')) {
        if (!one.empty()) {
            items.push_back(one.substr(0, longest));
        }
    }
    return items;
}

// The length is tested first so that each of the eight steps finds two characters; step 3 reads
// characters 6 and 7 into sessionKey[3].
bool setSessionKey(Config& c, const std::string& value, std::string& error) {
    if (value.size() != 16) {
        error = "session_key takes 16 hex digits";
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        char* end = nullptr;
        const std::string pair = value.substr(static_cast<size_t>(i) * 2, 2);
        const long byte = std::strtol(pair.c_str(), &end, 16);
        if (*end != '\0') {
            error = "session_key takes 16 hex digits";
            return false;
        }
        c.sessionKey[i] = static_cast<uint8_t>(byte);
    }
    return true;
}

bool setSilent(Config& c, const std::string& value, std::string& error) {
    static const std::map<std::string, Silent> names = {
        {"none", Silent::None}, {"login", Silent::Login}, {"gateway", Silent::Gateway}};
    const auto it = names.find(value);
    if (it == names.end()) {
        error = "silent takes none, login or gateway";
        return false;
    }
    c.silent = it->second;
    return true;
}

// The last colon divides name from code, so a name may contain colons itself: "a:b:7" maps "a:b"
// to 7. An empty name is refused, and giving a name again replaces its code.
bool addNameCode(Config& c, const std::string& value, std::string& error) {
    const size_t colon = value.rfind(':');
    char* end = nullptr;
    const long code = colon == std::string::npos ? -1 : std::strtol(value.c_str() + colon + 1, &end, 10);
    if (colon == std::string::npos || colon == 0 || end == nullptr || *end != 0 || code < 0 || code > 65535) {
        error = "name_code takes name:code with a code from 0 to 65535, not " + value;
        return false;
    }
    c.nameCodes[value.substr(0, colon)] = static_cast<uint16_t>(code);
    return true;
}

}  // namespace

// error is written only when the result is false. A value refused by the number table leaves the
// config untouched.
bool applySetting(Config& c, const std::string& key, const std::string& value, std::string& error) {
    for (const NumberSetting& setting : kNumberSettings) {
        if (key == setting.key) {
            long n = 0;
            if (!parseInt(value, n) || n < setting.lo || n > setting.hi) {
                error = "bad value for " + key;
                return false;
            }
            setting.set(c, n);
            return true;
        }
    }
    if (key == "accounts") {
        c.accounts = commaList(value, std::string::npos);
        return true;
    }
    if (key == "random_names") {
        c.randomNames = commaList(value, 32);
        return true;
    }
    if (key == "session_key") {
        return setSessionKey(c, value, error);
    }
    if (key == "silent") {
        return setSilent(c, value, error);
    }
    if (key == "name_code") {
        return addNameCode(c, value, error);
    }
    if (key == "drop") {
        if (!parseDrop(value, c.drop)) {
            error = "unknown drop point " + value;
            return false;
        }
        return true;
    }
    if (key == "role_name") {
        c.roleName = value.substr(0, 32);
        return true;
    }
    error = "unknown setting " + key;
    return false;
}

bool loadConfigFile(Config& config, const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Only the first '=' divides the line, so a value may contain more of them. Spaces are not
        // trimmed and become part of the key or value.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = "no '=' in line: " + line;
            return false;
        }
        // Lines take effect in order, so a later one overrides an earlier one, and those before a
        // refused line stay applied.
        if (!applySetting(config, line.substr(0, eq), line.substr(eq + 1), error)) {
            return false;
        }
    }
    return true;
}

// ---- recorder -------------------------------------------------------------------

void Recorder::add(int connection, const Bytes& body) {
    {
        // The inner scope releases the lock before the waiters are woken, so they do not wake only
        // to block on it.
        std::lock_guard<std::mutex> lock(_mutex);
        _items.push_back(Received{connection, body});
    }
    _cv.notify_all();
}

std::vector<Received> Recorder::all() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _items;
}

// The caller must hold _mutex; waitFor calls this from its wait predicate, where the lock is
// already held. The two bytes are the low and high half of an id: 2079 is 31 and 8.
size_t Recorder::countLocked(uint8_t cmd, uint8_t para) const {
    size_t n = 0;
    for (const Received& r : _items) {
        if (r.body.size() >= 2 && r.body[0] == cmd && r.body[1] == para) {
            ++n;
        }
    }
    return n;
}

size_t Recorder::count(uint8_t cmd, uint8_t para) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return countLocked(cmd, para);
}

// Counts from the last clear(), not from the call, so a command received earlier satisfies the
// wait at once. To wait for a new one, pass the present count plus one.
bool Recorder::waitFor(uint8_t cmd, uint8_t para, int timeoutMs, size_t atLeast) const {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(_mutex);
    return _cv.wait_until(lock, until, [&] { return countLocked(cmd, para) >= atLeast; });
}

void Recorder::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _items.clear();
}

// ---- server base ----------------------------------------------------------------

ServerBase::ServerBase(const Config& config) : _config(config) {}

ServerBase::~ServerBase() {
    stop();
}

// A second start while the thread exists does nothing. The flag must be cleared before the thread
// is made, or loop() could see an earlier stop() and end at once.
void ServerBase::start() {
    if (!_thread.joinable()) {
        _stop.store(false);
        _thread = std::thread([this] { loop(); });
    }
}

// The flag is set before the join, because loop() and the connection threads end only when they
// see it. Calling this again, or before start(), is harmless.
void ServerBase::stop() {
    _stop.store(true);
    if (_thread.joinable()) {
        _thread.join();
    }
}

// Restarts the drop count too, so the new drop_count is available in full. A connection that
// already copied the config keeps its copy, while takeDrop and scriptedReplies look at the new
// one.
void ServerBase::setConfig(const Config& config) {
    std::lock_guard<std::mutex> lock(_configMutex);
    _config = config;
    _dropsTaken = 0;
}

Config ServerBase::config() const {
    std::lock_guard<std::mutex> lock(_configMutex);
    return _config;
}

// The test and the count share one lock, so connections arriving together cannot take more drops
// than allowed. With drop_count 2 the third call answers false; a negative count never runs out.
bool ServerBase::takeDrop(Drop point) {
    std::lock_guard<std::mutex> lock(_configMutex);
    if (_config.drop != point) {
        return false;
    }
    if (_config.dropCount >= 0 && _dropsTaken >= _config.dropCount) {
        return false;
    }
    ++_dropsTaken;
    return true;
}

// Sleeps in slices of at most 5 ms so that a long delay does not hold up stop().
void ServerBase::pause(int ms) const {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!stopping() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms < 5 ? ms : 5));
    }
}

void ServerBase::loop() {
    // Each connection is served on a thread of its own, so log-ins at once do
    // not queue behind each other; a finished one is joined at the next
    // accept, the rest when the server stops (each serve ends on stopping()).
    struct Link {
        std::thread thread;
        // Shared by the connection's thread, which sets it, and loop(), which reads it to learn
        // whether a join would wait.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Link> links;
    // With all false, only threads that have reported their end are joined, so accepting is not
    // held up by a live connection. With all true it waits for each one, which is why serve must
    // watch stopping().
    auto joinDone = [&links](bool all) {
        for (auto it = links.begin(); it != links.end();) {
            if (all || it->done->load()) {
                it->thread.join();
                it = links.erase(it);
            } else {
                ++it;
            }
        }
    };
    while (!stopping()) {
        std::shared_ptr<linkpeer::Connection> link = _listener.accept(50);
        // Runs on a pass without a new connection too, so finished threads do not pile up while
        // the server is idle.
        joinDone(false);
        if (!link) {
            continue;
        }
        const int number = ++_connections;
        // Both directions begin under the initial key; the gateway changes to the session key
        // after it has read the log-in.
        link->in().useInitialKey();
        link->out().useInitialKey();
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The lambda holds its own shared_ptr to the connection, so the link outlives this pass of
        // the loop. done is set last, after the close and the count, so a join that follows it has
        // almost nothing left to wait for.
        links.push_back(Link{std::thread([this, link, number, done] {
                                 serve(*link, number);
                                 link->close();
                                 ++_served;
                                 done->store(true);
                             }),
                             done});
    }
    joinDone(true);
}

// ---- login server -----------------------------------------------------------------

Bytes gatewayReply(const Config& c, uint16_t gatewayPort) {
    Bytes b = command(104, 4, 99);
    put32(b, 10, c.replyWords[0]);
    put32(b, 14, c.replyWords[1]);
    put32(b, 18, c.gatewayFlag);
    std::memcpy(b.data() + 22, c.gatewayIp.data(), c.gatewayIp.size() < 16 ? c.gatewayIp.size() : 16);
    b[38] = static_cast<uint8_t>(gatewayPort);
    b[39] = static_cast<uint8_t>(gatewayPort >> 8);
    // Filler in the key block, so a key read from the wrong offset is wrong.
    for (size_t i = 40; i < 98; ++i) {
        b[i] = static_cast<uint8_t>(0xC0 + i);
    }
    // The block from 40 to 97 holds 58 bytes, so an 8-byte key fits up to offset 50, ending just
    // before 98. For a larger offset only the filler is sent, and byte 98 still states the offset.
    if (c.keyOffset <= 50) {
        std::memcpy(b.data() + 40 + c.keyOffset, c.sessionKey, 8);
    }
    b[98] = c.keyOffset;
    return b;
}

Bytes refusal(uint8_t cmd, uint8_t para, uint8_t code) {
    Bytes b = command(cmd, para, 11);
    b[10] = code;
    return b;
}

LoginServer::LoginServer(const Config& config, uint16_t gatewayPort)
    : ServerBase(config), _gatewayPort(gatewayPort) {}

// Sends nothing, but keeps reading and recording, so a test can see what the client sent while it
// waited. Ends when the client closes or the server stops.
void ServerBase::stayQuiet(linkpeer::Connection& link, int number) {
    while (!stopping() && !link.eof()) {
        for (linkpeer::Packet& p : link.readPackets(1, 10)) {
            _received.add(number, p.body);
        }
    }
}

void LoginServer::serve(linkpeer::Connection& link, int number) {
    if (config().silent == Silent::Login) {
        stayQuiet(link, number);
        return;
    }
    std::vector<linkpeer::Packet> got = link.readPackets(1, 5000);
    if (got.empty()) {
        return;
    }
    _received.add(number, got[0].body);
    if (takeDrop(Drop::FlAfterVersion)) {
        return;
    }
    got = link.readPackets(1, 5000);
    if (got.empty()) {
        return;
    }
    // Refers into got, so got must not be assigned again while signIn is in use below.
    const Bytes& signIn = got[0].body;
    _received.add(number, signIn);
    const int signInNumber = ++_signIns;
    if (takeDrop(Drop::FlBeforeReply)) {
        return;
    }
    const Config c = config();
    pause(c.replyDelayMs);
    // flRefusalAt 0 applies the refusal to every sign-in, while 2 applies it only to the second
    // one counted over all connections. -1 means no refusal.
    int code = c.flRefusalAt == 0 || c.flRefusalAt == signInNumber ? c.flRefusal : -1;
    if (code < 0 && !c.accounts.empty()) {
        const std::string account = field(signIn, 10, 48);
        bool known = false;
        for (const std::string& a : c.accounts) {
            known = known || a == account;
        }
        if (!known) {
            // Reached only when no refusal was configured for this sign-in, so a configured code
            // wins over the account list. An empty list accepts any account.
            code = 4;
        }
    }
    if (code >= 0) {
        link.sendCommands({refusal(104, 3, static_cast<uint8_t>(code))});
    } else {
        link.sendCommands({gatewayReply(c, _gatewayPort.load())});
    }
    // Leaves the closing to the client: returning at once would make loop() close the link right
    // behind the reply.
    link.waitClosed(5000);
}

// ---- gateway -----------------------------------------------------------------------

void putLE32(Bytes& body, size_t at, uint32_t value) {
    if (at + 4 <= body.size()) {
        put32(body, at, value);
    }
}

// Never shorter than 2 bytes, so the id always fits; a size of 0 still yields a body with an id.
Bytes commandBody(uint16_t id, size_t size) {
    Bytes b(size < 2 ? 2 : size, 0);
    b[0] = static_cast<uint8_t>(id);
    b[1] = static_cast<uint8_t>(id >> 8);
    return b;
}

// Low byte first: 86 and 8 give 86 + 8 * 256 = 2134. A body too short for an id answers 0, which
// scriptedReplies never matches.
uint16_t commandId(const Bytes& body) {
    return body.size() < 2 ? 0 : static_cast<uint16_t>(body[0] | body[1] << 8);
}

namespace {
constexpr uint16_t kProtoCarrier = 2134;
constexpr size_t kProtoHead = 47;      // header, 33-byte name, 4-byte length
constexpr size_t kProtoName = 33;      // NUL-terminated
constexpr size_t kMaxBody = 0xFFFF;    // the packet header's length field
constexpr size_t kMaxCommand = 65531;  // what the client keeps of one command
}  // namespace

// Yields an empty body for each kind of failure, so callers test for emptiness. The name may have
// 32 bytes, leaving its NUL in the zeroed field, and the message 65531 - 47 = 65484 bytes.
Bytes protoCommand(const google::protobuf::Message& message) {
    const std::string name = message.GetTypeName();
    std::string bytes;
    if (name.size() >= kProtoName || !message.SerializeToString(&bytes) ||
        bytes.size() > kMaxCommand - kProtoHead) {
        std::fprintf(stderr, "loopservers: %s does not fit one 2134\n", name.c_str());
        return Bytes();
    }
    Bytes b = commandBody(kProtoCarrier, kProtoHead + bytes.size());
    std::memcpy(b.data() + 10, name.data(), name.size());
    put32(b, 43, static_cast<uint32_t>(bytes.size()));
    std::memcpy(b.data() + kProtoHead, bytes.data(), bytes.size());
    return b;
}

std::string protoTypeOf(const Bytes& body) {
    if (commandId(body) != kProtoCarrier || body.size() < kProtoHead) {
        return std::string();
    }
    return field(body, 10, kProtoName);
}

std::string protoMessageOf(const Bytes& body) {
    if (commandId(body) != kProtoCarrier || body.size() < kProtoHead) {
        return std::string();
    }
    Zov::RecordReader reader(body.data(), body.size());
    reader.skip(43);
    const uint32_t size = reader.u32();
    const size_t available = body.size() - kProtoHead;
    // Trusts the stated length only as far as bytes exist: a length of 100 with 60 bytes present
    // returns those 60.
    const size_t take = size < available ? size : available;
    return std::string(reinterpret_cast<const char*>(body.data()) + kProtoHead, take);
}

// Reads the name out of three forms: 2161 and 2162 as plain text from 10, and
// massive.ChangeRoleName as protobuf. A false result means the body is none of these; true can
// come with an empty name.
bool namingName(const Bytes& body, std::string& name) {
    const uint16_t id = commandId(body);
    if (id == 2161 || id == 2162) {
        // In 2162 the name has a 32-byte field that ends at 42, while in 2161 it may run to the
        // end of the body.
        const size_t end = id == 2162 ? 42 : body.size();
        name.clear();
        for (size_t i = 10; i < end && i < body.size() && body[i] != 0; ++i) {
            name += static_cast<char>(body[i]);
        }
        return true;
    }
    if (protoTypeOf(body) != "massive.ChangeRoleName") {
        return false;
    }
    Zov::RecordReader reader(body.data(), body.size());
    reader.skip(43);
    const uint32_t size = reader.u32();
    const size_t end = kProtoHead + (size < body.size() - kProtoHead ? size : body.size() - kProtoHead);
    name.clear();
    // Field 1 (tag 0x0A), a length of one or two varint bytes; the last one wins.
    size_t at = kProtoHead;
    // Stops at the first tag other than field 1, so nothing after it is looked at.
    while (at < end && body[at] == 0x0A) {
        ++at;
        size_t length = 0;
        int shift = 0;
        // Each byte adds seven bits, lowest first, until one without the high bit: 0x81 0x01 gives
        // 1 + 128 = 129. The shift limit ends a malformed length after four bytes.
        while (at < end && shift < 28) {
            const uint8_t b = body[at++];
            length |= static_cast<size_t>(b & 0x7F) << shift;
            shift += 7;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        // at never passes end, so the difference cannot wrap, and an overlong length is cut to the
        // bytes left.
        const size_t take = length < end - at ? length : end - at;
        name.assign(reinterpret_cast<const char*>(body.data() + at), take);
        at += take;
    }
    return true;
}

Bytes nameResult(uint16_t code) {
    Bytes b = commandBody(2163, 12);
    b[10] = static_cast<uint8_t>(code);
    b[11] = static_cast<uint8_t>(code >> 8);
    return b;
}

// The record is 105 bytes and starts after the 10-byte header, so the second number in each offset
// is the field's place inside the record. levelUpCommand copies exactly this range, so the
// record's size must stay the same in both.
Bytes mainRecordCommand(const Config& c) {
    Bytes b = command(94, 8, 115);  // 2142
    put64(b, 10, 4242);             // charid
    std::memcpy(b.data() + 18, c.roleName.data(), c.roleName.size() < 32 ? c.roleName.size() : 32);
    put32(b, 10 + 41, c.level);          // level
    put32(b, 10 + 53, c.money);          // money
    put64(b, 10 + 73, c.exploit);        // exploit
    put32(b, 10 + 61, c.strength);       // strength
    put32(b, 10 + 85, c.testVersion);    // isTestVersion
    put32(b, 10 + 89, c.buyStrength);    // buyStrengthTimes
    put32(b, 10 + 93, c.vipLevel);       // vipLevel
    put32(b, 10 + 97, c.buQuanEquipLv);  // buQuanEquipLv
    put32(b, 10 + 101, 16);              // mirraVipState: none
    return b;
}

Bytes levelUpCommand(const Config& c) {
    const Bytes before = mainRecordCommand(c);
    // Holds the header and two records, 10 + 105 + 105 = 220 bytes, with the second record from
    // 115.
    Bytes b = command(97, 8, 220);                        // 2145
    std::memcpy(b.data() + 10, before.data() + 10, 105);  // the record before, which the client skips
    std::memcpy(b.data() + 115, before.data() + 10, 105);
    put32(b, 115 + 41, c.level + 1);  // the level after the level-up
    return b;
}

Gateway::Gateway(const Config& config) : ServerBase(config) {}

std::vector<Received> Gateway::gameCommands() const {
    std::vector<Received> out;
    for (Received& r : _received.all()) {
        if (r.body.size() < 2) {
            continue;
        }
        const uint8_t cmd = r.body[0];
        const uint8_t para = r.body[1];
        // Leaves out (1, 8) and (4, 8) as log-in commands; the test below also drops whatever has
        // first byte 2, so what remains is what the client sent as game commands.
        const bool login = para == 8 && (cmd == 1 || cmd == 4);
        if (!login && cmd != 2) {
            out.push_back(r);
        }
    }
    return out;
}

// Only queues. The next connection loop to swap out _toSend sends the whole queue in order, so
// with several clients connected it is not decided here which one gets it.
void Gateway::send(const std::vector<Bytes>& bodies) {
    std::lock_guard<std::mutex> lock(_sendMutex);
    _toSend.insert(_toSend.end(), bodies.begin(), bodies.end());
}

std::vector<Bytes> Gateway::protoMessages(const std::string& typeName) const {
    std::vector<Bytes> out;
    for (const Received& r : _received.all()) {
        if (protoTypeOf(r.body) != typeName) {
            continue;
        }
        const std::string message = protoMessageOf(r.body);
        out.emplace_back(message.begin(), message.end());
    }
    return out;
}

bool Gateway::waitForCommand(uint16_t id, int timeoutMs, size_t atLeast) const {
    return _received.waitFor(static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), timeoutMs, atLeast);
}

// The recorder can wait for an id but not for a type name, so this waits up to 10 ms for one more
// 2134 and then looks at the names again. A message landing between the look and the count costs
// at most that one short wait.
bool Gateway::waitForProto(const std::string& typeName, int timeoutMs, size_t atLeast) const {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (protoMessages(typeName).size() < atLeast) {
        if (Clock::now() >= until) {
            return false;
        }
        _received.waitFor(
            static_cast<uint8_t>(kProtoCarrier), static_cast<uint8_t>(kProtoCarrier >> 8), 10,
            _received.count(static_cast<uint8_t>(kProtoCarrier), static_cast<uint8_t>(kProtoCarrier >> 8)) +
                1);
    }
    return true;
}

std::vector<Exchange> Gateway::exchanges() const {
    std::lock_guard<std::mutex> lock(_exchangeMutex);
    return _exchanges;
}

bool Gateway::sendExact(linkpeer::Connection& link, const std::vector<Bytes>& bodies) {
    for (const Bytes& body : bodies) {
        if (body.size() > kMaxBody) {
            std::fprintf(stderr, "loopservers: a body of %zu bytes does not fit one packet\n", body.size());
            // A body too big for the 16-bit length is left out and the rest still go; false is
            // returned only when the link could not send.
            continue;
        }
        // The cipher's pad goes to the batch's last packet: an empty one after
        // the body takes it, and reaches the client as a command without id.
        if (!link.sendCommands({body, Bytes()}, false)) {
            return false;
        }
    }
    return true;
}

std::vector<Bytes> Gateway::scriptedReplies(const Bytes& body) {
    const Config c = config();
    std::vector<Bytes> out;
    const uint16_t id = commandId(body);
    const std::string type = protoTypeOf(body);
    // Guards the script counters and the held replies, which all connections of this gateway
    // share.
    std::lock_guard<std::mutex> lock(_sendMutex);
    // Makes room for scripts a new config added; counters already there keep their values at the
    // same index.
    _scriptUses.resize(c.scripts.size(), 0);
    _scriptSeen.resize(c.scripts.size(), 0);
    for (size_t i = 0; i < c.scripts.size(); ++i) {
        const Script& script = c.scripts[i];
        // A script with a type name is matched by that alone, otherwise by its id, where 0 matches
        // nothing. logIn 0 accepts any log-in; another number must equal the current log-in count.
        const bool match = (script.protoType.empty() ? (script.commandId != 0 && script.commandId == id)
                                                     : script.protoType == type) &&
                           (script.logIn == 0 || script.logIn == _pushedLogIns.load());
        // The seen counter rises only for matching commands because of the short circuit. With
        // after 2, the first two matches see 0 and 1 and are passed over, and the third is
        // answered. A negative times sets no limit.
        if (!match || _scriptSeen[i]++ < script.after ||
            (script.times >= 0 && _scriptUses[i] >= script.times)) {
            continue;
        }
        std::vector<Bytes>& into = script.hold ? _held : out;
        if (!script.keys.empty()) {
            // The size is compared first and then subtracted, so a large keyAt cannot wrap round
            // and pass the check.
            if (body.size() < script.keyAt || body.size() - script.keyAt < 8) {
                continue;
            }
            uint64_t key = 0;
            for (size_t k = 0; k < 8; ++k) {
                key |= static_cast<uint64_t>(body[script.keyAt + k]) << (8 * k);
            }
            const auto named = std::find(script.keys.begin(), script.keys.end(), key);
            // The reply is chosen by the key's position: the second key gets the second reply. A
            // key that is not listed, or has no reply at its position, uses up none of the
            // script's times.
            const size_t at = static_cast<size_t>(named - script.keys.begin());
            if (named == script.keys.end() || at >= script.replies.size()) {
                continue;
            }
            ++_scriptUses[i];
            into.push_back(script.replies[at]);
            continue;
        }
        ++_scriptUses[i];
        // Without keys, one match sends all the script's replies in order.
        into.insert(into.end(), script.replies.begin(), script.replies.end());
    }
    return out;
}

std::vector<Bytes> Gateway::namingReplies(const Bytes& body) {
    const uint16_t id = commandId(body);
    std::string name;
    if (id == 2160) {
        const Config c = config();
        if (c.randomNames.empty()) {
            return {};
        }
        std::lock_guard<std::mutex> lock(_sendMutex);
        // Goes round the list: with two names the third request gets the first again. The lock
        // protects the counter, as several connections may ask at once.
        const std::string& next = c.randomNames[_nextName++ % c.randomNames.size()];
        Bytes reply = commandBody(2161, 10);
        reply.insert(reply.end(), next.begin(), next.end());
        reply.push_back(0);
        return {reply};
    }
    // 2161 is excluded first because namingName would accept it, although here it carries a
    // suggested name and asks for no result.
    if (id == 2161 || !namingName(body, name)) {
        return {};
    }
    const Config c = config();
    const auto code = c.nameCodes.find(name);
    // A name without a configured code is answered with 1.
    return {nameResult(code == c.nameCodes.end() ? 1 : code->second)};
}

// Moves the held replies behind whatever is already queued; a connection's loop sends them on its
// next pass.
size_t Gateway::releaseHeld() {
    std::lock_guard<std::mutex> lock(_sendMutex);
    const size_t n = _held.size();
    _toSend.insert(_toSend.end(), _held.begin(), _held.end());
    _held.clear();
    return n;
}

size_t Gateway::heldCount() const {
    std::lock_guard<std::mutex> lock(_sendMutex);
    return _held.size();
}

namespace {

// The server's time (2 1), the log-in answer's first command.
Bytes serverTimeCommand(const Config& c) {
    Bytes time = command(2, 1, 18);
    put64(time, 10, c.serverSeconds);
    return time;
}

// The log-in's answer: the time, its sync, the main record (or the call to
// make a role) and what the main screen needs first.
std::vector<Bytes> logInAnswer(const Config& c) {
    Bytes sync = command(95, 8, 14);  // 2143
    put32(sync, 10, c.serverSeconds);
    std::vector<Bytes> answer = {serverTimeCommand(c), sync};
    // Without a role the client gets the short call to make one in place of the main record, and
    // the countdown and main-screen commands below are withheld too.
    answer.push_back(c.createRole ? command(5, 8, 10) : mainRecordCommand(c));
    // A negative countdown means the command is not sent; 0 is still a value and is sent.
    if (c.staminaCountdown >= 0 && !c.createRole) {
        Bytes countdown = command(109, 8, 14);  // 2157: the seconds until the next stamina point
        put32(countdown, 10, static_cast<uint32_t>(c.staminaCountdown));
        answer.push_back(countdown);
    }
    if (c.mapScreen && !c.createRole) {
        answer.push_back(command(245, 7, 14));  // 2037, reconnect info 0: the main screen opens
    }
    return answer;
}

}  // namespace

// Reads the client's first two packets, still under the initial key, and answers nothing. False
// means serve must end the connection, either because a drop or silence was configured or because
// a packet did not come.
bool Gateway::readLogIn(linkpeer::Connection& link, int number) {
    {
        // Each new connection starts the scripts' counts afresh and forgets held replies, even
        // when it is dropped right below.
        std::lock_guard<std::mutex> lock(_sendMutex);
        _scriptUses.clear();
        _scriptSeen.clear();
        _held.clear();
    }
    if (takeDrop(Drop::GwOnAccept)) {
        return false;
    }
    if (config().silent == Silent::Gateway) {
        stayQuiet(link, number);
        return false;
    }
    std::vector<linkpeer::Packet> got = link.readPackets(1, 5000);
    if (got.empty()) {
        return false;
    }
    _received.add(number, got[0].body);
    if (takeDrop(Drop::GwAfterVersion)) {
        return false;
    }
    got = link.readPackets(1, 5000);
    if (got.empty()) {
        return false;
    }
    _received.add(number, got[0].body);
    return true;
}

std::vector<Bytes> Gateway::logInPushes(const Config& c) {
    std::vector<Bytes> push;
    // Numbers the log-ins that got this far, over all connections; refused or dropped ones are not
    // counted. scriptedReplies compares a script's logIn with the same counter, so it must rise
    // before the first packet is answered.
    const int number = _pushedLogIns.fetch_add(1) + 1;
    for (size_t i = 0; i < c.push.size(); ++i) {
        // An index listed in pushFirstLogInOnly is skipped from the second log-in on, as it would
        // be after a reconnect.
        if (number == 1 || c.pushFirstLogInOnly.count(i) == 0) {
            push.push_back(c.push[i]);
        }
    }
    for (const auto& [logIn, body] : c.pushAtLogIn) {
        if (logIn == number) {
            push.push_back(body);
        }
    }
    return push;
}

// Collects replies in a fixed order: scripts, role and top-up records, naming, then the responder.
// They are added to out for serve to send, and a copy is kept with the request as an exchange.
void Gateway::answerPacket(const Bytes& body, const Config& c, int number, bool* roleMade,
                           std::vector<Bytes>* out) {
    // Scripts first: a test that sees the message may release its
    // held replies at once, and they must be queued by then.
    std::vector<Bytes> replies = scriptedReplies(body);
    // The role asked for (2054, its name in the 33 bytes after the
    // header): the account now has it, and the log-in's answer follows
    // as for an account with a role, once.
    if (c.createRole && !*roleMade && commandId(body) == 2054 && body.size() >= 43) {
        *roleMade = true;
        Config made = c;
        made.roleName = field(body, 10, 33);
        replies.push_back(mainRecordCommand(made));
        if (c.mapScreen) {
            replies.push_back(command(245, 7, 14));  // 2037: the main screen opens
        }
    }
    // A top-up paid on the phone: the server has the publisher's word of it
    // and credits it, sending the record of the VIP level it reaches.
    if (c.topUpVip != 0 && protoTypeOf(body) == "massive.ChargeReqGoldInfo") {
        // Stored in the gateway and not just sent, so that serve gives later log-ins the same VIP
        // level.
        _vipAfterTopUp.store(c.topUpVip);
        Config after = c;
        after.vipLevel = c.topUpVip;
        replies.push_back(mainRecordCommand(after));
    }
    const std::vector<Bytes> naming = namingReplies(body);
    replies.insert(replies.end(), naming.begin(), naming.end());
    // Recording wakes waiting tests, so it must come after scriptedReplies has filled _held;
    // otherwise releaseHeld() could find nothing.
    _received.add(number, body);
    if (Responder* responder = _responder.load()) {
        // Connections run on their own threads, so this lock lets only one at a time call the
        // responder, here and for due() in serve.
        std::lock_guard<std::mutex> lock(_responderMutex);
        const std::vector<Bytes> answers = responder->answer(body);
        replies.insert(replies.end(), answers.begin(), answers.end());
    }
    // Copies the replies, because the originals are moved into the exchange below; swapping the
    // two steps would send nothing.
    out->insert(out->end(), replies.begin(), replies.end());
    if (body.size() >= 2 && body[0] != 2) {
        std::lock_guard<std::mutex> lock(_exchangeMutex);
        _exchanges.push_back(Exchange{number, body, std::move(replies)});
    }
}

void Gateway::serve(linkpeer::Connection& link, int number) {
    if (!readLogIn(link, number)) {
        return;
    }
    // Everything after the log-in travels under the session key, both ways.
    Config c = config();
    // Zero means no top-up has happened, and the configured level stays.
    if (const uint32_t vip = _vipAfterTopUp.load()) {
        c.vipLevel = vip;
    }
    // The keys change after both log-in packets were read and before anything is sent, so even a
    // refusal goes out under the session key.
    link.in().useSessionKey(c.sessionKey);
    link.out().useSessionKey(c.sessionKey);
    if (takeDrop(Drop::GwBeforeReply)) {
        return;
    }
    pause(c.replyDelayMs);
    if (c.gwRefusal >= 0) {
        link.sendCommands({refusal(2, 8, static_cast<uint8_t>(c.gwRefusal))});
        link.waitClosed(5000);
        return;
    }
    if (c.drop == Drop::GwAfterTime && takeDrop(Drop::GwAfterTime)) {
        link.sendCommands({serverTimeCommand(c)});
        return;
    }
    const std::vector<Bytes> answer = logInAnswer(c);
    const std::vector<Bytes> push = logInPushes(c);
    // The log-in answer must go first, since the pushes build on the record it carries.
    if (!link.sendCommands(answer) || !sendExact(link, push)) {
        return;
    }
    const auto answered = Clock::now();
    auto nextBeat = answered + std::chrono::milliseconds(c.heartbeatMs);
    // Starts as already sent when level-ups are off or the account has no role yet, so the test in
    // the loop stays false.
    bool levelUpSent = c.levelUpMs < 0 || c.createRole;
    bool roleMade = false;
    while (!stopping() && !link.eof()) {
        if (!levelUpSent && Clock::now() >= answered + std::chrono::milliseconds(c.levelUpMs)) {
            levelUpSent = true;
            std::vector<Bytes> levelUp = {levelUpCommand(c)};
            if (c.levelUpRecord) {
                // The level-up command alone does not change c, so the following main record is
                // built from a copy with the new level.
                Config after = c;
                after.level = c.level + 1;
                levelUp.push_back(mainRecordCommand(after));
            }
            if (!link.sendCommands(levelUp)) {
                return;
            }
        }
        if (c.drop == Drop::GwAfterRunningMs &&
            Clock::now() >= answered + std::chrono::milliseconds(c.dropMs) &&
            takeDrop(Drop::GwAfterRunningMs)) {
            return;
        }
        if (c.heartbeatMs > 0 && Clock::now() >= nextBeat) {
            if (!link.sendCommands({command(2, 2, 10)})) {
                return;
            }
            // Advances from the planned time, not from now, so small delays do not add up: with
            // 1000 ms, a beat sent at 1007 is still followed by one due at 2000.
            nextBeat += std::chrono::milliseconds(c.heartbeatMs);
        }
        std::vector<Bytes> out;
        {
            // Takes the queue out in one swap, so send() is not blocked while the bodies travel
            // over the link.
            std::lock_guard<std::mutex> lock(_sendMutex);
            out.swap(_toSend);
        }
        // Replies are appended to out, so messages queued earlier leave before the answers to
        // packets read in this pass.
        for (const linkpeer::Packet& p : link.readPackets(1, 10)) {
            answerPacket(p.body, c, number, &roleMade, &out);
        }
        // Asked on every pass, even when no packet came, so a responder can send on its own
        // timing.
        if (Responder* responder = _responder.load()) {
            std::lock_guard<std::mutex> lock(_responderMutex);
            const std::vector<Bytes> answers = responder->due();
            out.insert(out.end(), answers.begin(), answers.end());
        }
        if (!sendExact(link, out)) {
            return;
        }
    }
}

}  // namespace loopservers
