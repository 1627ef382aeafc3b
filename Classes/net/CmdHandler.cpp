/*
 * Routes received commands to their handlers, applies the gateway's rules to outgoing ones and
 * brings a lost link back. Received bytes enter at cmd_msg_parse, which passes them to the base
 * class in state FlServer and otherwise to the command dispatcher; protobuf carriers go on from
 * there to the scripts and to a second dispatcher keyed by type name. Outgoing commands meet in
 * sendPrepared, except the log-in ones. The disconnect callbacks choose the next state and may ask
 * for a reconnect, which a queued job carries out; the waiting request and the earliest retry time
 * are shared between threads under _xReconnectMutex.
 */
#include "CmdHandler.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "CmdHandlerMgr.h"
#include "CommandTime.h"
#include "GameTime.h"
#include "LinkSettings.h"
#include "LoginCmds.h"
#include "NetErrorManager.h"
#include "RecordReader.h"
#include "SessionListener.h"
#include "SessionLog.h"
#include "Trace.h"
#include "WorkerThread.h"
#include "engine/lua/LuaEngine.h"

namespace {
// A job that returns false is run again under the same name; one that returns true is finished.
void queueJob(const char* name, Zov::WorkerThread::Job job) {
    Zov::WorkerThread::instance()->exec(name, std::move(job));
}
}  // namespace

// Both dispatchers are built in the initialiser list because the inits run in the body register
// their commands on them.
CmdHandler::CmdHandler()
    : _cmdDispatcher(std::make_unique<CmdDispatcher>("cmd_handler")),
      _msgDispatcher(std::make_unique<MsgDispatcher>("protomsg_handler")) {
    // The Singleton base has already made this the instance, so the handlers'
    // inits reach the object under construction.
    _disconnectTime = 0;
    CmdHandlerMgr::instance()->initAll();
    // Registered after the inits: a later registration for the same key replaces an earlier one,
    // so these two commands stay with this class.
    _cmdDispatcher->func_reg<Cmd::stProtoMessage>(this, &CmdHandler::on_stProtoMessage);
    _cmdDispatcher->func_reg<Cmd::stServerReturnLoginFailedCmd>(this,
                                                                &CmdHandler::on_stServerReturnLoginFailedCmd);
}

CmdHandler::~CmdHandler() {
    // Comes first, so that no thread it stops can still be working on an object whose dispatchers
    // are gone.
    stopThreads();
    _luaHandles.clear();
    _cmdDispatcher.reset();
    _msgDispatcher.reset();
}

// ---- sending -----------------------------------------------------------------

bool CmdHandler::sendPrepared(unsigned char* bytes, int length) {
    // The stamp is written in place at offset 6, so a buffer without a full header is turned away
    // before that.
    if (bytes == nullptr || length < static_cast<int>(sizeof(Cmd::NullCmd))) {
        return false;
    }
    // Read once, so that the tests below all judge the same state.
    const GameState::State state = GameState::get();
    // Null means no session is under way, as after exitConnect. Such a send is refused without
    // asking for a reconnect, so a late command cannot reopen a session that was ended.
    if (state == GameState::Null) {
        net::sessionLog("ERROR sendcmd GameState::Null");
        return false;
    }
    if (connected()) {
        // While the log-in is still running, ordinary commands are dropped here; the log-in's own
        // commands take sendLoginCmd and sendLoginThenSessionKey instead.
        if (state != GameState::Run) {
            net::sessionLog("DEBUG: sendcmd connected() NOT GameState::Run");
            return false;
        }
        Cmd::putLE32(bytes, 6, static_cast<uint32_t>(GameTime::instance()->getTimestamp()));
        return sendOrdered(bytes, length);
    }
    net::sessionLog("ERROR: NOT connected()");
    if (onGatewayLink() &&
        (state == GameState::GateLogin || (state == GameState::GateInfo && get_state() == Lost))) {
        // A gateway log-in under way whose link has died: the loss is that
        // attempt's drop, which the disconnect handler counts against maxcount
        // and answers (the next attempt, or the prompt). A reconnect asked for
        // here would escape the count and outlive the prompt.
        return false;
    }
    // A non-zero gateway flag keeps the state and goes back to the gateway; zero starts over at
    // the login server.
    if (gatewayFlag() != 0) {
        requestReconnect(Reconnect::Gateway);
    } else {
        // With the state Null, further sends stop at the check above, so a burst of them does not
        // ask for a reconnect each time.
        GameState::set(GameState::Null);
        requestReconnect(Reconnect::FlServer);
    }
    // The command is not kept for the new link; a caller that still needs it must send it again.
    return false;
}

bool CmdHandler::sendcmd(const void* bytes, int length) {
    if (bytes == nullptr || length < static_cast<int>(sizeof(Cmd::NullCmd)) ||
        length > static_cast<int>(Zov::TCPSocket::kMaxCommand)) {
        return false;
    }
    // The caller's command stays untouched; the header is stamped in a copy.
    unsigned char small[512];
    // Declared outside the branch so its memory lives until sendPrepared returns. A command of up
    // to 512 bytes uses the stack buffer; one of 600 bytes is copied here.
    std::vector<unsigned char> large;
    unsigned char* copy = small;
    if (length > static_cast<int>(sizeof(small))) {
        large.resize(static_cast<size_t>(length));
        copy = large.data();
    }
    std::memcpy(copy, bytes, static_cast<size_t>(length));
    return sendPrepared(copy, length);
}

bool CmdHandler::send_protomsg(const google::protobuf::Message& message) {
    using Carrier = Cmd::stProtoMessage;
    const std::string& typeName = message.GetTypeName();
    if (typeName.size() > Carrier::kMaxName) {
        // A cut name would name another type.
        TRACE("send_protomsg: type name %s is longer than %u characters", typeName.c_str(),
              Carrier::kMaxName);
        return false;
    }
    const size_t size = message.ByteSizeLong();
    if (size > Carrier::kMaxMessage) {
        TRACE("send_protomsg: %s of %zu bytes does not fit one command", typeName.c_str(), size);
        return false;
    }
    // With null for the bytes the builder only lays out the carrier and leaves room for the body,
    // which is then serialised straight into its place at kMinSize. SerializeToArray also fails
    // when a required field is unset, and then nothing is sent.
    std::vector<uint8_t> buffer = buildProtoCarrier(typeName, nullptr, static_cast<uint32_t>(size));
    if (buffer.empty() ||
        !message.SerializeToArray(buffer.data() + Carrier::kMinSize, static_cast<int>(size))) {
        return false;
    }
    return sendPrepared(buffer.data(), static_cast<int>(buffer.size()));
}

bool CmdHandler::send_protomsg(const char* typeName, const void* bytes, int length) {
    using Carrier = Cmd::stProtoMessage;
    // Null bytes are accepted only with length 0, which is a valid empty message. The sign is
    // tested before the cast to unsigned.
    if (typeName == nullptr || length < 0 || static_cast<uint32_t>(length) > Carrier::kMaxMessage ||
        (bytes == nullptr && length > 0)) {
        return false;
    }
    // Looks at no more than kMaxName + 1 characters, so an overlong or unterminated name is
    // noticed without reading further; a name of exactly kMaxName still passes.
    const size_t nameLength = strnlen(typeName, Carrier::kMaxName + 1);
    if (nameLength == 0 || nameLength > Carrier::kMaxName) {
        TRACE("send_protomsg: a type name must have 1 to %u characters", Carrier::kMaxName);
        return false;
    }
    std::vector<uint8_t> buffer =
        buildProtoCarrier(std::string_view(typeName, nameLength), bytes, static_cast<uint32_t>(length));
    // The buffer is already private to this call, so it goes to sendPrepared directly and skips
    // the copy that sendcmd makes.
    return sendPrepared(buffer.data(), static_cast<int>(buffer.size()));
}

// ---- routing -----------------------------------------------------------------

bool CmdHandler::cmd_msg_parse(const Cmd::NullCmd* cmd, uint32_t length) {
    if (cmd == nullptr || length == 0) {
        return false;
    }
    Zov::RecordReader in(cmd, length);
    const uint8_t command = in.u8();
    const uint8_t parameter = in.u8();
    if (!in.ok()) {
        TRACE("cmd_msg_parse: %u-byte command has no id", length);
        return false;
    }
    const uint32_t id = Cmd::makeId(command, parameter);
    // Tested before the header length, so a bare two-byte command with id 0 counts as handled and
    // goes no further.
    if (id == 0) {
        return true;
    }
    if (length < sizeof(Cmd::NullCmd)) {
        TRACE("cmd_msg_parse: command %u of %u bytes is shorter than its header", id, length);
        return false;
    }
    // A state the job thread deferred before sending what this command answers
    // takes effect first, so the answer is routed under it.
    applyPendingState();
    // In this state the base class does all the routing, and neither the time commands nor the
    // dispatcher below are reached.
    if (GameState::get() == GameState::FlServer) {
        return FlCmdHandler::cmd_msg_parse(cmd, length);
    }
    // The two time commands are answered here and never reach the dispatcher, so a handler
    // registered for them would not be called in the gateway states.
    if (command == 2) {
        if (parameter == Cmd::stRequestUserGameTimeTimerUserCmd::PARA) {
            GameTime::instance()->confirm();
            return true;
        }
        if (parameter == Cmd::stGameTimeTimerUserCmd::PARA) {
            // setGameTime receives the bytes as the full struct, so a shorter command must not get
            // as far as the cast. A longer one is accepted.
            if (length < sizeof(Cmd::stGameTimeTimerUserCmd)) {
                TRACE("cmd_msg_parse: time command 2/1 of %u bytes is short", length);
                return false;
            }
            GameTime::instance()->setGameTime(static_cast<const Cmd::stGameTimeTimerUserCmd*>(cmd));
            GameTime::instance()->confirm();
            return true;
        }
    }
    // Measures until this method returns: a handler that takes 51 ms is traced, one that takes
    // exactly 50 is not.
    CommandTime guard(kSlowCommandMs, cmdName(id), command, parameter, id);
    const bool handled = _cmdDispatcher->dispatch(nullptr, cmd, length) == CmdDispatcher::Result::Handled;
    // Tested after the dispatch, so a command whose handler sets Run already clears the count.
    if (_xGatewayDrops.load() != 0 && GameState::get() == GameState::Run) {
        _xGatewayDrops = 0;  // the gateway answered: a new run of attempts
    }
    return handled;
}

// ---- protobuf carriers ---------------------------------------------------------

void handProtoToLua(const ProtoCarrierView& view) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->pushString(view.name);
    // Pushed with its size, so zero bytes inside the message do not cut it short. The order of the
    // two pushes is the order of the script function's arguments.
    lua->pushString(reinterpret_cast<const char*>(view.data), view.size);
    lua->callGlobalFunction("onRevProtoMessage", 2);
}

// Hands the message to the scripts whether or not its type name was registered, and leaves the
// message dispatcher out.
bool CmdHandler::receiveLuaProtoMsg(const Cmd::stProtoMessage* cmd, uint32_t length) {
    ProtoCarrierView view;
    if (!readProtoCarrier(cmd, length, view)) {
        return false;
    }
    handProtoToLua(view);
    return true;
}

// A registered type goes to the scripts first and then to the message dispatcher as well. The
// result is the dispatcher's alone.
bool CmdHandler::on_stProtoMessage(const Cmd::stProtoMessage* cmd, uint32_t length) {
    ProtoCarrierView view;
    if (!readProtoCarrier(cmd, length, view)) {
        return false;
    }
    if (isLuaHandle(view.name)) {
        handProtoToLua(view);
    }
    return _msgDispatcher->dispatch(view.name, view.data, static_cast<int>(view.size), nullptr);
}

void CmdHandler::registLuaHandle(const char* typeName) {
    if (typeName == nullptr) {
        return;
    }
    // The set keeps its own copy of the name, and registering a name twice changes nothing.
    _luaHandles.insert(typeName);
}

bool CmdHandler::on_stServerReturnLoginFailedCmd(const Cmd::stServerReturnLoginFailedCmd* cmd,
                                                 uint32_t /*length*/) {
    net::SessionListener& shell = net::sessionListener();
    const unsigned code = cmd->byReturnCode;
    net::sessionLog("gateway refused the log-in: code %u", code);
    switch (code) {
        case 1:
            // on_remote_disconnect tests this mark: while it is 1, a link lost during the gateway
            // log-in is not followed by a reconnect.
            shell.setForceUpdate(1);
            if (shell.isLoginScreenOpen()) {
                shell.waitTurnToLogoScene();
            }
            break;
        case 17:
            exitConnect();
            shell.showQuitGameLayer(8);
            break;
        default:
            shell.showmsg(net::login::gwRefusalText(code), 0, 0.0f);
            // Of the codes that only show a text, 9 alone also ends the session; the others leave
            // link and state as they are.
            if (code == 9) {
                exitConnect();
                GameState::set(GameState::Null);
            }
            break;
    }
    // Runs for every code, since a refusal is an answer to the log-in too.
    shell.removeLoadingPanel(true);
    NetErrorManager::instance()->receiveMsg(NetErrorManager::kLoginRequest);
    return true;
}

// ---- session -------------------------------------------------------------------

void CmdHandler::update() {
    FlCmdHandler::update();
}

void CmdHandler::exitConnect() {
    if (connected()) {
        close();
    }
    setGatewayFlag(0);
    // The link closed above is reported as lost in a later frame. If the state is still Null then,
    // on_remote_disconnect does nothing, so ending the session does not start a reconnect.
    GameState::set(GameState::Null);
    // Dates the last disconnect back so that gatewayWaitOver passes at once: at time 1000 with an
    // interval of 5 the stamp is 994, and 1000 - 994 = 6 is more than 5.
    _disconnectTime = ::time(nullptr) - reconn().disconn_interval - 1;
    GameTime::instance()->clearHeartbeat();
    _xGatewayDrops = 0;
    std::lock_guard<std::mutex> lock(_xReconnectMutex);
    // The clock's zero point lies in the past, so the next reconnect is not held back by an
    // earlier drop.
    _xRetryAt = {};
}

// ---- reconnect -------------------------------------------------------------------

void CmdHandler::requestReconnect(Reconnect kind, bool fresh) {
    if (kind == Reconnect::None) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_xReconnectMutex);
        // Recorded before the job is queued, so the job finds the request however soon it starts.
        _xWanted = kind;
        _xFresh = _xFresh || fresh;  // a request of the session replacing the player's keeps it fresh
    }
    // One job per name is queued; a job of the other name left queued finds
    // itself replaced and ends without doing anything.
    if (kind == Reconnect::Gateway) {
        queueJob("connect_to_gateway", [this] { return runReconnect(Reconnect::Gateway); });
    } else {
        queueJob("connect_to_flserver", [this] { return runReconnect(Reconnect::FlServer); });
    }
}

CmdHandler::Reconnect CmdHandler::wantedReconnect() const {
    std::lock_guard<std::mutex> lock(_xReconnectMutex);
    return _xWanted;
}

// Checks the waiting request, takes it and only then connects. Until it is taken, returning false
// leaves it in place for the next run and open to replacement; afterwards a new request is a
// separate one with its own job.
bool CmdHandler::runReconnect(Reconnect kind) {
    {
        std::lock_guard<std::mutex> lock(_xReconnectMutex);
        if (_xWanted != kind) {
            return true;  // replaced by a later request, or already served
        }
        if (std::chrono::steady_clock::now() < _xRetryAt) {
            return false;  // attempts after a dropped gateway log-in are spaced
        }
    }
    if (kind == Reconnect::Gateway && !gatewayWaitOver()) {
        return false;  // still waiting to start, so still replaceable
    }
    bool fresh = false;
    {
        std::lock_guard<std::mutex> lock(_xReconnectMutex);
        // The mutex was free during the wait check, so another thread may have replaced the
        // request meanwhile; its own job serves it then.
        if (_xWanted != kind) {
            return true;
        }
        // Both fields are cleared together, so the player's mark does not carry over to a later
        // request.
        _xWanted = Reconnect::None;
        fresh = _xFresh;
        _xFresh = false;
    }
    if (connected()) {
        if (!fresh) {
            // A request that waited for the job before it, which has connected.
            net::sessionLog("reconnect: already connected");
            return true;
        }
        // The player asked for a new connection: the link in use is given up
        // unreported here, in this job, as the connect refuses an open link.
        net::sessionLog("reconnect: the open link is closed for a new one");
        dropLink();
    }
    return kind == Reconnect::Gateway ? connect_to_gateway() : connect_to_flserver();
}

bool CmdHandler::gatewayWaitOver() {
    const int interval = reconn().disconn_interval;
    const time_t now = ::time(nullptr);
    // Moving the stamp back as well lets the second check, in login_gateway, pass too.
    if (now < _disconnectTime) {
        // The clock went back: no wait.
        _disconnectTime = now - interval - 1;
        return true;
    }
    // Strictly more than the interval, in whole seconds: with an interval of 5 and a stamp of 100,
    // 105 still waits and 106 passes.
    return now - _disconnectTime > interval;
}

bool CmdHandler::gatewayLoginDropped() {
    const Reconn settings = reconn();
    // A setting of zero or less counts as one attempt.
    const int limit = settings.maxcount > 0 ? settings.maxcount : 1;
    // The count includes this drop. With maxcount 3 the first two drops return true and space the
    // next attempt; the third resets the count, shows the prompt and returns false.
    const int drops = ++_xGatewayDrops;
    if (drops >= limit) {
        _xGatewayDrops = 0;
        net::sessionLog("网关登陆%d次未应答,提示重连", drops);
        net::sessionListener().showLoadingConnect(0);
        return false;
    }
    std::lock_guard<std::mutex> lock(_xReconnectMutex);
    // Only noted here; runReconnect holds the job back until this time. The steady clock keeps the
    // pause unaffected by changes to the system time.
    _xRetryAt = std::chrono::steady_clock::now() + std::chrono::seconds(settings.interval);
    return true;
}

bool CmdHandler::connect_to_gateway() {
    return login_gateway(net::sessionListener().getuuid(), Zov::linkSettings().devicePassword);
}

bool CmdHandler::login_gateway(const std::string& account, const std::string& password) {
    // One copy for the whole log-in, so the number of attempts and the pause between them stay the
    // same throughout.
    const Reconn settings = reconn();
    if (!gatewayWaitOver()) {
        return false;
    }
    net::sessionLog("connect_to_gateway");
    const std::string address = gatewayAddress();
    const uint16_t port = gatewayPort();
    const int attempts = settings.maxcount > 0 ? settings.maxcount : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!connect(address.c_str(), port)) {
            net::sessionLog("连接网关失败,等待%d秒后重新连接.....", settings.interval);
            // No pause after the last attempt: with maxcount 3 and an interval of 5, three
            // failures sleep twice, 10 seconds besides the connects themselves. The sleep holds
            // the thread that runs this job.
            if (attempt + 1 < attempts && settings.interval > 0) {
                // In seconds: a count of microseconds would overflow past 4,294 s.
                std::this_thread::sleep_for(std::chrono::seconds(settings.interval));
            }
            continue;
        }
        // Marked before the state changes, so a loss reported while the state is still GateInfo is
        // counted as a dropped gateway log-in.
        setOnGatewayLink(true);
        set_state(GameState::GateLogin);
        // Must precede the first send, so that both log-in commands go out under the initial key.
        init_enc_key();
        const uint32_t stamp = static_cast<uint32_t>(GameTime::instance()->getTimestamp());
        std::vector<uint8_t> version = net::login::gwVersion(getVersion());
        // Stamped by hand at the same offset as in sendPrepared, which would refuse this command
        // because the state is not Run yet.
        Cmd::putLE32(version.data(), 6, stamp);
        sendLoginCmd(std::move(version));

        net::SessionListener& shell = net::sessionListener();
        const net::LoginData data = shell.loginData();
        net::login::GatewayLogin login;
        // With logoType 1 the account and its own password are used and the parameters are
        // ignored. Otherwise the password parameter is sent, and the account parameter too unless
        // the shell reports getInNet and has a non-empty account.
        if (data.logoType == 1) {
            loginReply(login.words);
            login.account = data.account;
            login.password = Zov::linkSettings().accountPassword;
        } else {
            const bool inNet = shell.getInNet();
            login.account = inNet && !data.account.empty() ? data.account : account;
            login.password = password;
        }
        login.logoType = static_cast<uint8_t>(data.logoType);
        login.gatewayFlag = gatewayFlag();
        login.wifi = shell.isWifiConnect();
        login.rechannelId = data.rechannelId;
        login.channelId = data.channelId;
        login.platform = data.platform;
        login.accessToken = data.accessToken;
        login.payToken = data.payToken;
        login.appid = data.appid;
        login.appkey = data.appkey;
        login.pf = data.pf;
        login.pfKey = data.pf_key;
        login.telecom = shell.telecomOperator();
        login.clientVersion = shell.showClientVersion();
        login.deviceType = data.devicetype;
        login.lastValue = data.lastValue;
        std::vector<uint8_t> command = net::login::gwLogin(login);
        Cmd::putLE32(command.data(), 6, static_cast<uint32_t>(GameTime::instance()->getTimestamp()));
        // The switch sits in the send queue right behind the log-in, queued with it:
        // the send thread enciphers the log-in under the initial key, and the receive
        // side takes the session key before any reply byte. Nothing here waits on the
        // queue, so a link that dies meanwhile cannot hold the job thread.
        sendLoginThenSessionKey(std::move(command));
        set_clear_heartbeat();
        // Says only that the commands were queued. The gateway's answer arrives later through
        // cmd_msg_parse, and a link lost before it is handled in on_remote_disconnect.
        return true;
    }
    // Reached when every attempt has failed. Returning true ends the job, so trying again takes a
    // new request.
    set_load();
    return true;
}

bool CmdHandler::on_local_disconnect() {
    net::SessionListener& shell = net::sessionListener();
    switch (GameState::get()) {
        case GameState::FlServer:
            net::sessionLog("FL验证失败，收到FL返回的失败消息，本地主动断开 ,重新连接");
            GameState::set(GameState::Null);
            shell.reConnectToFlserver();
            break;
        case GameState::GateInfo:
            net::sessionLog("FL验证成功，已经获取到网关信息，现在连接网关");
            // The login server's part is finished in this state, so the close leads on to the
            // gateway.
            requestReconnect(Reconnect::Gateway);
            break;
        case GameState::GateLogin:
            net::sessionLog("连接网关，登陆验证时,本地断开连接");
            // Back to the state before the gateway log-in. No reconnect is asked for here; the
            // stamp makes the next gateway connect wait out disconn_interval.
            GameState::set(GameState::GateInfo);
            _disconnectTime = ::time(nullptr);
            break;
        case GameState::Run:
            net::sessionLog("游戏状态下,本地断开连接");
            // Sends are refused from now on without starting a reconnect, unlike after a remote
            // loss in the same state.
            GameState::set(GameState::Null);
            _disconnectTime = ::time(nullptr);
            break;
        default:
            break;
    }
    return true;
}

bool CmdHandler::on_remote_disconnect() {
    net::SessionListener& shell = net::sessionListener();
    switch (GameState::get()) {
        case GameState::FlServer:
            net::sessionLog("remote 连接FL时登陆失败被断开");
            GameState::set(GameState::Null);
            if (shell.getIsMaintenance() == 0) {
                shell.setIsShowReLogin(true);
            }
            break;
        case GameState::GateInfo:
            net::sessionLog("remote FL验证成功，已经获取到网关信息，现在连接网关");
            // A gateway link lost before its state 4 took effect is a dropped log-in too.
            if (onGatewayLink() && !gatewayLoginDropped()) {
                break;
            }
            // Reached when the lost link was the login server's, which is not counted, or after a
            // counted gateway drop below the limit.
            requestReconnect(Reconnect::Gateway);
            break;
        case GameState::GateLogin:
            net::sessionLog("连接网关时，登陆验证失败，被远程断开");
            // Set before either way out. If the drop is below the limit the session starts again
            // from the login server, not the gateway; at the limit the state stays Null behind the
            // prompt.
            GameState::set(GameState::Null);
            if (shell.getForceUpdate() == 1) {
                return false;
            }
            if (gatewayLoginDropped()) {
                requestReconnect(Reconnect::FlServer);
            }
            break;
        case GameState::Run:
            shell.addLoadingPanel(false);
            net::sessionLog("游戏状态下,被网关远程断开,正在重连网关");
            GameState::set(GameState::GateInfo);
            // State and stamp are in place before the request, because the job may start at once
            // and its wait check reads the stamp.
            _disconnectTime = ::time(nullptr);
            requestReconnect(Reconnect::Gateway);
            break;
        default:
            break;
    }
    return true;
}
