/*
 * Carries the login-server half of a connection: picks a server, connects, installs the initial
 * cipher, sends the sign-in commands and parses the reply, which either names a gateway or
 * refuses. Code off the main thread does not change the phase or end the link itself. It leaves a
 * request under _deferredMutex, and update() or applyPendingState() carries it out on the main
 * thread. State and disconnect requests also record the link they were made on and are dropped
 * once that link is no longer the live one. The gateway reply sits under _gatewayMutex, where the
 * later key switch finds its key.
 */
#include "FlCmdHandler.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "GameTime.h"
#include "LinkSettings.h"
#include "LoginCmds.h"
#include "NetErrorManager.h"
#include "SessionListener.h"
#include "SessionLog.h"

// One counter for every instance and both links. It only ever goes up by one per stamped packet,
// so numbering runs on across reconnects and wraps to 0 after 0xFFFFFFFF.
std::atomic<uint32_t> FlCmdHandler::s_cmdorder{0};

namespace {
// The sleep after a failed sign-in, before the link is dropped.
constexpr unsigned kFailPauseUs = 1000 * 1000;
}  // namespace

FlCmdHandler::FlCmdHandler()
    : _random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    // Until a gateway reply replaces it, sessionKey() hands out the initial key.
    Zov::linkInitialKey(_sessionKey);
}

FlCmdHandler::~FlCmdHandler() {
    // Called here because the base destructor runs only after this class's mutexes and deferred
    // fields have been destroyed.
    stopThreads();
}

bool FlCmdHandler::sendOrdered(unsigned char* bytes, int length) {
    // Checked before the order is taken, so a packet refused here uses up no number. The length
    // check also keeps the four-byte write at offset 2 inside the buffer.
    if (!connected() || bytes == nullptr || length < static_cast<int>(sizeof(Cmd::NullCmd))) {
        return false;
    }
    Cmd::putLE32(bytes, 2, s_cmdorder.fetch_add(1));
    // The qualified name bypasses this class's own sendcmd(), which would copy the packet and
    // stamp it a second time.
    return Zov::TCPSocket::sendcmd(bytes, length);
}

bool FlCmdHandler::sendcmd(const void* bytes, int length) {
    if (bytes == nullptr || length < static_cast<int>(sizeof(Cmd::NullCmd)) ||
        length > static_cast<int>(Zov::TCPSocket::kMaxCommand)) {
        return false;
    }
    // The order is written in place and the caller's bytes are const, so the stamp goes into a
    // copy. The upper bound above keeps an oversized length from being allocated.
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + length);
    return sendOrdered(copy.data(), length);
}

// Takes the vector by value, so the order can be stamped into it without the extra copy sendcmd()
// makes.
bool FlCmdHandler::sendLoginCmd(std::vector<uint8_t> bytes) {
    if (bytes.empty()) {
        return false;
    }
    return sendOrdered(bytes.data(), static_cast<int>(bytes.size()));
}

bool FlCmdHandler::cmd_msg_parse(const Cmd::NullCmd* cmd, uint32_t length) {
    // The length is tested before byCmd is read, so a packet shorter than the header is never
    // looked into.
    if (cmd == nullptr || length < sizeof(Cmd::NullCmd) || cmd->byCmd != net::login::kFlCmd) {
        return false;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(cmd);
    switch (cmd->byParam) {
        case net::login::kFlGatewayReply:
            return onGatewayReply(bytes, length);
        case net::login::kFlRefusal:
            return onFlRefusal(bytes, length);
        default:
            return false;
    }
}

bool FlCmdHandler::onGatewayReply(const uint8_t* bytes, uint32_t length) {
    net::login::GatewayReply reply;
    if (!net::login::parseGatewayReply(bytes, length, reply)) {
        // Nothing of it is used: the link is dropped and the player offered a new log-in.
        net::sessionLog("login server gateway reply refused (%u bytes)", length);
        set_disconnect();
        set_state(GameState::Null);
        net::sessionListener().setIsShowReLogin(true);
        // Still true: the command belonged to this parser even though its content was unusable.
        // False is kept for commands it does not know.
        return true;
    }
    {
        // Address, port, key and the two words change in one hold, so no getter on the job thread
        // sees a half-written value.
        std::lock_guard<std::mutex> lock(_gatewayMutex);
        _loginReply[0] = reply.words[0];
        _loginReply[1] = reply.words[1];
        std::memcpy(_gatewayAddress, reply.address, sizeof(_gatewayAddress));
        _gatewayPort = reply.port;
        std::memcpy(_sessionKey, reply.key, sizeof(_sessionKey));
    }
    _gatewayFlag.store(reply.flag);
    set_state(GameState::GateInfo);
    set_disconnect();
    net::sessionLog("login success, gateway info: ip:%s, port:%d", reply.address, reply.port);
    return true;
}

bool FlCmdHandler::onFlRefusal(const uint8_t* bytes, uint32_t length) {
    net::SessionListener& shell = net::sessionListener();
    // Only posted: the link ends in a later update(), while the notices and dialogs below appear
    // at once.
    set_disconnect();
    NetErrorManager::instance()->receiveMsg(NetErrorManager::kLoginRequest);
    // A refusal without its code byte is read as code 0, the generic one.
    const unsigned code = net::login::refusalCode(bytes, length);
    const char* text = net::login::flRefusalText(code);
    auto notice = [&shell, text] { shell.showmsg(text, 2, 0.0f); };
    auto maintenance = [&shell](int on) { shell.setIsMaintenance(on); };
    auto quitDialog = [&shell](int type) { shell.showQuitGameLayer(type); };
    const bool loginOpen = shell.isLoginScreenOpen();
    net::sessionLog("login server refused the sign-in: code %u", code);
    // Codes 6 and 8 switch maintenance on and unlisted codes switch it off; 4, 16 and 17 leave it
    // as it was.
    switch (code) {
        case 4:
            notice();
            break;
        case 6:
            maintenance(1);
            if (loginOpen) {
                shell.reloadLogin();
            }
            break;
        case 8:
            maintenance(1);
            if (loginOpen) {
                notice();
            } else {
                shell.removeLoadingPanel(true);
                quitDialog(6);
            }
            break;
        case 16:
            exitConnect();
            // Set directly, not through set_state(), so it takes effect now and cannot be dropped
            // for belonging to an old link.
            GameState::set(GameState::Null);
            quitDialog(7);
            break;
        case 17:
            exitConnect();
            quitDialog(8);
            break;
        default:
            maintenance(0);
            notice();
            break;
    }
    // Reached by every code. Code 8 with the login screen closed has already made this call, ahead
    // of its dialog.
    shell.removeLoadingPanel(true);
    return true;
}

void FlCmdHandler::applyPendingState() {
    // Called for every routed command: nothing pending costs no lock.
    if (!_anyPending.load(std::memory_order_acquire)) {
        return;
    }
    GameState::State state = GameState::Null;
    bool statePending = false;
    bool heartbeatClear = false;
    uint32_t link = 0;
    {
        Zov::MutexLock lock(_deferredMutex);
        statePending = _statePending;
        heartbeatClear = _heartbeatClearPending;
        if (statePending) {
            state = _deferredState;
            link = _xStateLink;
            _deferredState = GameState::Null;
            _statePending = false;
        }
        _heartbeatClearPending = false;
        // Recomputed, not simply cleared: a disconnect, prompt or panel request may still be
        // waiting for update().
        storeAnyPendingLocked();
    }
    if (statePending) {
        // A state left on link 3 is dropped if link 4 is live by now; otherwise a late result of
        // the old connection would overwrite the phase of the new one.
        if (link == liveLink()) {
            GameState::set(state);
        } else {
            net::sessionLog("state %d of a link that has gone dropped", static_cast<int>(state));
        }
    }
    if (heartbeatClear) {
        GameTime::instance()->clearHeartbeat();
    }
}

// ---- cipher ------------------------------------------------------------------

void FlCmdHandler::init_enc_key() {
    // Must run after the connect and before the first sign-in command, since that command already
    // goes out under this key.
    unsigned char key[8];
    Zov::linkInitialKey(key);
    setEncMethod(CEncrypt::ENCDEC_DES);  // also sets both masks to all ones
    set_key_des(key);
    setEncMask(0xFFFFFFFFu);
    setDecMask(0xFFFFFFFFu);
    std::memset(key, 0, sizeof(key));
}

bool FlCmdHandler::set_enc_key() {
    unsigned char key[8];
    sessionKey(key);
    // The key's third byte serves as both masks: a key starting 11 22 33 gives 33 for each
    // direction.
    const bool queued = queueKeySwitch(key, key[2], key[2]);
    std::memset(key, 0, sizeof(key));
    return queued;
}

bool FlCmdHandler::sendLoginThenSessionKey(std::vector<uint8_t> bytes) {
    if (!connected() || bytes.size() < sizeof(Cmd::NullCmd)) {
        return false;
    }
    // Stamped here because the packet goes to sendcmdThenKeySwitch() and so never passes through
    // sendOrdered().
    Cmd::putLE32(bytes.data(), 2, s_cmdorder.fetch_add(1));
    unsigned char key[8];
    sessionKey(key);
    const bool queued =
        sendcmdThenKeySwitch(bytes.data(), static_cast<int>(bytes.size()), key, key[2], key[2]);
    std::memset(key, 0, sizeof(key));
    return queued;
}

// ---- login servers -------------------------------------------------------------

void FlCmdHandler::setLoginServers(std::vector<net::LoginServer> servers) {
    std::lock_guard<std::mutex> lock(_serversMutex);
    _servers = std::move(servers);
}

std::vector<net::LoginServer> FlCmdHandler::loginServers() const {
    std::lock_guard<std::mutex> lock(_serversMutex);
    // Returns a copy, so the caller can walk the list while another thread replaces it.
    return _servers;
}

FlCmdHandler::Reconn FlCmdHandler::reconn() const {
    std::lock_guard<std::mutex> lock(_serversMutex);
    return _reconn;
}

void FlCmdHandler::setReconn(const Reconn& reconn) {
    std::lock_guard<std::mutex> lock(_serversMutex);
    _reconn = reconn;
}

std::string FlCmdHandler::gatewayAddress() const {
    std::lock_guard<std::mutex> lock(_gatewayMutex);
    return std::string(_gatewayAddress);
}

uint16_t FlCmdHandler::gatewayPort() const {
    std::lock_guard<std::mutex> lock(_gatewayMutex);
    return _gatewayPort;
}

void FlCmdHandler::sessionKey(unsigned char key[8]) const {
    std::lock_guard<std::mutex> lock(_gatewayMutex);
    // The size comes from the member: the key parameter is really a pointer, and its sizeof would
    // be the pointer's. The caller must provide 8 bytes.
    std::memcpy(key, _sessionKey, sizeof(_sessionKey));
}

void FlCmdHandler::loginReply(uint32_t words[2]) const {
    std::lock_guard<std::mutex> lock(_gatewayMutex);
    words[0] = _loginReply[0];
    words[1] = _loginReply[1];
}

bool FlCmdHandler::connectModel() {
    net::LoginServer server;
    uint64_t r = 0;
    size_t index = 0;
    {
        // Guards the generator as well as the list. The chosen entry is copied out so that the
        // lock is not held during the connect.
        std::lock_guard<std::mutex> lock(_serversMutex);
        if (!_servers.empty()) {
            r = _random() & 0xFFFFFFFFFFFFull;  // 48 bits
            // Each call draws afresh, so a retry may land on another server. With 3 servers, r =
            // 10 picks index 1.
            index = static_cast<size_t>(r % _servers.size());
            server = _servers[index];
        }
    }
    // Catches both an empty list and an entry without an address.
    if (server.ip.empty()) {
        net::sessionLog("Connect FLSERVER Failed");
        return false;
    }
    // Only the low 31 bits of r are logged, so the index cannot always be recomputed from the
    // line: r = 0x80000001 prints as 1, yet with 3 servers the index is 0.
    net::sessionLog("TFLSERVER %d, %d, IP:%s PORT:%d", static_cast<int>(r & 0x7FFFFFFF),
                    static_cast<int>(index), server.ip.c_str(), server.port);
    if (!connect(server.ip.c_str(), server.port)) {
        net::sessionLog("Connect FLSERVER Failed");
        return false;
    }
    setOnGatewayLink(false);
    return true;
}

void FlCmdHandler::set_state(GameState::State state) {
    // Read before the lock, so _deferredMutex is not held during the call. A second state left
    // before the main thread looks replaces the first.
    const uint32_t link = liveLink();
    Zov::MutexLock lock(_deferredMutex);
    _deferredState = state;
    _xStateLink = link;
    _statePending = true;
    // Stored inside the lock; outside it, a storeAnyPendingLocked() running in between could be
    // overwritten or could overwrite this with a stale answer.
    _anyPending.store(true, std::memory_order_release);
}

void FlCmdHandler::set_disconnect() {
    const uint32_t link = liveLink();
    Zov::MutexLock lock(_deferredMutex);
    _disconnectPending = true;
    _xDisconnectLink = link;
    _anyPending.store(true, std::memory_order_release);
}

// This request and the three below carry no link, so they are honoured even after a reconnect.
// Repeats before the main thread looks merge into one.
void FlCmdHandler::set_load() {
    Zov::MutexLock lock(_deferredMutex);
    _promptPending = true;
    _anyPending.store(true, std::memory_order_release);
}

void FlCmdHandler::set_clear_heartbeat() {
    Zov::MutexLock lock(_deferredMutex);
    _heartbeatClearPending = true;
    _anyPending.store(true, std::memory_order_release);
}

void FlCmdHandler::set_relogin_prompt() {
    Zov::MutexLock lock(_deferredMutex);
    _reloginPending = true;
    _anyPending.store(true, std::memory_order_release);
}

void FlCmdHandler::set_remove_loading() {
    Zov::MutexLock lock(_deferredMutex);
    _removeLoadingPending = true;
    _anyPending.store(true, std::memory_order_release);
}

void FlCmdHandler::storeAnyPendingLocked() {
    // Call with _deferredMutex held. A new pending flag has to join this expression, or the next
    // recompute hides it while it still waits.
    _anyPending.store(_statePending || _disconnectPending || _promptPending || _heartbeatClearPending ||
                          _reloginPending || _removeLoadingPending,
                      std::memory_order_release);
}

void FlCmdHandler::update() {
    // The state goes first: after the disconnect below its link would be gone and the state
    // dropped. This is how the GateInfo from onGatewayReply() survives the disconnect posted with
    // it.
    applyPendingState();
    if (!_anyPending.load(std::memory_order_acquire)) {
        return;
    }
    bool disconnectPending, promptPending, relogin, removeLoading;
    uint32_t disconnectLink = 0;
    {
        // The flags are taken and cleared in one hold and acted on after it, so the calls below
        // may post new requests without deadlocking.
        Zov::MutexLock lock(_deferredMutex);
        disconnectPending = _disconnectPending;
        disconnectLink = _xDisconnectLink;
        promptPending = _promptPending;
        relogin = _reloginPending;
        removeLoading = _removeLoadingPending;
        _disconnectPending = _promptPending = _reloginPending = _removeLoadingPending = false;
        storeAnyPendingLocked();
    }
    // A request made on link 0, or on a link already replaced, ends nothing.
    if (disconnectPending && disconnectLink != 0 && disconnectLink == liveLink()) {
        disconnect();
    }
    if (promptPending) {
        net::sessionListener().showLoadingConnect(0);
    }
    if (removeLoading) {
        net::sessionListener().removeLoadingPanel(true);
    }
    if (relogin) {
        net::sessionListener().setIsShowReLogin(true);
    }
}

// ---- sign-in ---------------------------------------------------------------------

bool FlCmdHandler::send_uuid_to_fl(const std::string& account, uint16_t zone) {
    return sendLoginCmd(net::login::flDeviceLogin(account, zone));
}

bool FlCmdHandler::send_Vn_to_fl(const std::string& appid, const std::string& appkey,
                                 const std::string& openid, const std::string& accessToken, uint16_t zone,
                                 int platform) {
    // The builder takes its arguments in another order than this method, and five of them are
    // strings, so the compiler would not notice a swap.
    return sendLoginCmd(net::login::flPlatformLogin(platform, openid, zone, appid, appkey, accessToken));
}

namespace {
net::LoginData loginData() {
    return net::sessionListener().loginData();
}
uint16_t zone() {
    return static_cast<uint16_t>(net::sessionListener().getzone());
}
}  // namespace

bool FlCmdHandler::connect_to_plat() {
    if (!connectModel()) {
        net::sessionLog("第三方 连接FLserver失败.....");
        return false;
    }
    const net::LoginData data = loginData();
    // Posted after the connect so that it carries the new link's number; posted earlier it would
    // be tagged with the previous link and dropped. The main thread applies it before routing the
    // server's answer, which is parsed only in this state.
    set_state(GameState::FlServer);
    init_enc_key();
    sendLoginCmd(net::login::flVersion(getVersion()));
    sendLoginCmd(net::login::flAccountLogin(data.account, Zov::linkSettings().accountPassword, zone(),
                                            data.mac, data.accid, data.token));
    return true;
}

bool FlCmdHandler::Vn_Login_Action() {
    const net::LoginData data = loginData();
    if (data.openid.empty()) {
        // The platform sign-in has produced nothing to send yet.
        set_remove_loading();
        // True although nothing was sent, so connect_to_flserver() neither pauses nor posts a
        // disconnect.
        return true;
    }
    if (!connectModel()) {
        set_relogin_prompt();
        return false;
    }
    set_state(GameState::FlServer);
    init_enc_key();
    sendLoginCmd(net::login::flVersion(getVersion()));
    if (!send_Vn_to_fl(data.appid, data.appkey, data.openid, data.accessToken, zone(), data.platform)) {
        net::sessionLog("platform code %d has no sign-in command", data.platform);
    }
    return true;
}

bool FlCmdHandler::connect_to_flserver() {
    net::sessionLog("connect_to_flserver");
    bool ok = true;
    const net::LoginData data = loginData();

    // A nonzero logoType selects the account login, otherwise getInNet() selects the device-id
    // login, and the platform token login is what remains.
    if (data.logoType != 0) {
        ok = connect_to_plat();
    } else if (net::sessionListener().getInNet()) {
        if (connectModel()) {
            set_state(GameState::FlServer);
            init_enc_key();
            sendLoginCmd(net::login::flVersion(getVersion()));
            net::sessionLog("connect server befor get uuid");
            send_uuid_to_fl(data.account, zone());
            net::sessionLog("connect server after get uuid");
        } else {
            net::sessionLog("UUID 连接FLserver失败.....重新连接");
            usleep(kFailPauseUs);
            set_disconnect();  // the main thread's, and only of a link this job opened
        }
        // This branch has done its own failure handling and skips the shared one below.
        return true;
    } else {
        ok = Vn_Login_Action();
    }
    if (!ok) {
        usleep(kFailPauseUs);
        set_disconnect();
    }
    // True on failure too; the outcome reaches the main thread through the deferred requests.
    return true;
}
