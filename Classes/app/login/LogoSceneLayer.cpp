/*
 * Drives the start-up screen from the first resource download to the switch to "EnterGame".
 * onEnter asks the updater for the zone file and schedules poll, which once a second turns the
 * download state into bar, texts and dialogs, and runs loadData once the required data is there.
 * _loadState ties the steps together: poll, the update reports and the login jump each read or set
 * it. Reports from the platform bridge arrive through static functions, which keep them in
 * file-level variables and pass them to the entered screen if there is one. Pausing for the
 * player's consent stops the poll, and button 300 starts it again.
 */
#include "LogoSceneLayer.h"

#include <cstdio>
#include <utility>

#include "CmdHandler.h"
#include "Config.h"
#include "GuiManager.h"
#include "LoginServers.h"
#include "MovraThirdPlatform.h"
#include "PlistCache.h"
#include "QuitGameLayer.h"
#include "ResourceManager.h"
#include "SoundSystem.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "ZovProcessBar.h"
#include "core.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Control.h"
#include "gameconfig.h"
#include "notifymanager.h"
#include "sounddata.pb.h"

int LogoSceneLayer::s_dots = 0;

namespace {

constexpr const char* kUnstable = "您当前的网络不稳定，请联网后重新开始游戏";
constexpr size_t kKeptReports = 64;

bool g_open = false;
// Set by onEnter and cleared by onExit or the destructor. It is not retained, so the static bridge
// functions test it for null before each use.
LogoSceneLayer* g_current = nullptr;
std::vector<LogoSceneLayer::UpdateReport> g_reports;
std::string g_locationUrl;

LogoSceneLayer::Updater g_realUpdater;
// Borrowed, not owned. An updater installed through setUpdater has to outlive its use here, or be
// replaced with null first, because poll and the buttons call through this pointer.
LogoSceneLayer::Updater* g_updater = &g_realUpdater;

Zov::HttpDownloadService* service() {
    return Zov::HttpDownloadService::instance();
}

void statistics(int kind, const std::string& fragment) {
    gameconfig::instance()->sendStatisticsHttpPost(kind, fragment);
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

// The bytes of a file through the resource manager (text mode); empty when
// it exists nowhere.
std::string readResource(const std::string& name) {
    size_t size = 0;
    int flag = 0;
    // getFileData hands over an array that this function frees with delete[]. The text is copied
    // with its explicit size, so a zero byte inside the file doesn't cut it short. A missing file
    // and an empty one both give an empty string.
    unsigned char* data = Zov::ResourceManager::instance()->getFileData(name, "rt", &size, &flag, 0,
                                                                        Zov::ResourceManager::WHOLE_FILE);
    std::string bytes;
    if (data != nullptr) {
        bytes.assign(reinterpret_cast<const char*>(data), size);
        delete[] data;
    }
    return bytes;
}

void runScript(const char* chunk) {
    engine::LuaEngine::getInstance()->executeString(chunk);
}

// A decimal number that fits 64 bits: digits only, at least one.
bool decimal(const std::string& text, uint64_t* out) {
    // Nineteen digits is the longest length that cannot overflow: 9999999999999999999 is still
    // below the 64-bit maximum of 18446744073709551615. Longer texts are refused without looking
    // at their value, and *out is written only on success.
    if (text.empty() || text.size() > 19) {
        return false;
    }
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    *out = value;
    return true;
}

// Gives one part more than there are separators, empty parts included: "45:10/20" split at ':'
// gives "45" and "10/20", "45:" gives "45" and "", and an empty text gives one empty part.
// parseProgress relies on this when it checks for exactly two parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

// --- the real update download -----------------------------------------------------

void LogoSceneLayer::Updater::redownloadZovxml() {
    service()->redownloadZovxml();
}
Zov::DownloadingState LogoSceneLayer::Updater::getDownloadingState() {
    return service()->GetDownloadingState();
}
bool LogoSceneLayer::Updater::isMustDataDone() {
    return service()->IsMustDataDone();
}
void LogoSceneLayer::Updater::pauseDownloadThread() {
    service()->pauseDownloadThread();
}
void LogoSceneLayer::Updater::wakeupDownloadThread() {
    service()->wakeupDownloadThread();
}
void LogoSceneLayer::Updater::stopDownloadThread() {
    service()->stopDownloadThread();
}
void LogoSceneLayer::Updater::confirmDownload() {
    service()->setDownloadAllowed(true);
}

void LogoSceneLayer::setUpdater(Updater* updater) {
    g_updater = updater != nullptr ? updater : &g_realUpdater;
}

// --- the platform bridge's side ------------------------------------------------------

bool LogoSceneLayer::isOpen() {
    return g_open || g_current != nullptr;
}

// Closing drops the kept reports, so a later session doesn't pick up progress from an earlier one.
// A kept address is left alone.
void LogoSceneLayer::setOpen(bool open) {
    g_open = open;
    if (!open) {
        g_reports.clear();
    }
}

LogoSceneLayer* LogoSceneLayer::current() {
    return g_current;
}

// Reports are kept even when no screen has entered, so takeUpdateReports can fetch them later. At
// 64 entries the oldest goes first, which bounds the list while the order of arrival stays intact.
void LogoSceneLayer::updateInfo(int state, const std::string& text) {
    if (g_reports.size() >= kKeptReports) {
        g_reports.erase(g_reports.begin());
    }
    g_reports.push_back(UpdateReport{state, text});
    if (g_current != nullptr) {
        g_current->onUpdateInfo(state, text);
    }
}

std::vector<LogoSceneLayer::UpdateReport> LogoSceneLayer::takeUpdateReports() {
    std::vector<UpdateReport> out;
    // Swapping with an empty vector empties the kept list in the same step, so a report is handed
    // out once.
    out.swap(g_reports);
    return out;
}

void LogoSceneLayer::showLocationUrl(const std::string& url) {
    g_locationUrl = url;
    // The address is stored twice: the file-level copy waits for takeLocationUrl, and the screen's
    // own copy is what the delayed call opens. Taking the first therefore doesn't disturb the
    // second.
    if (g_current != nullptr) {
        g_current->_locationUrl = url;
        g_current->scheduleOnce(
            "openLocationUrl", [screen = g_current](float dt) { screen->openLocationUrl(dt); }, 1.0f);
    }
}

std::string LogoSceneLayer::takeLocationUrl() {
    std::string url;
    url.swap(g_locationUrl);
    return url;
}

void LogoSceneLayer::openLocationUrl(float) {
    core::openDownloadWeb(_locationUrl);
    MovraThirdPlatform::loginWithId(5);
}

// --- panel ------------------------------------------------------------------------

LogoSceneLayer::~LogoSceneLayer() {
    // Another screen may have entered in the meantime and taken over g_current, so it is cleared
    // only while it still points here. onExit makes the same check.
    if (g_current == this) {
        g_current = nullptr;
    }
    for (Bound& bound : _members) {
        bound.node->release();
    }
}

// Returns a borrowed pointer, or null when the layout bound no node of that name. setText and
// setShown rely on the null to skip elements that the layout doesn't have.
engine::Node* LogoSceneLayer::member(const std::string& name) const {
    for (const Bound& bound : _members) {
        if (bound.name == name) {
            return bound.node;
        }
    }
    return nullptr;
}

bool LogoSceneLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    static const char* const kNames[] = {"progressbar",
                                         "btn0",
                                         "btn1",
                                         "btn2",
                                         "btn3",
                                         "btn4",
                                         "btn5",
                                         "btn6",
                                         "btn7",
                                         "downloadInfo",
                                         "downloadInfo1",
                                         "versionLbl",
                                         "connectWriting",
                                         "m_pForceUpLayer",
                                         "m_pUpdateInfoLayer",
                                         "m_pUpSizeLabel",
                                         "m_pVersionUpdateLayer"};
    // Nodes meant for another target, and null nodes, go to the base class, so _members holds no
    // null pointers.
    if (target != this || node == nullptr) {
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    for (const char* name : kNames) {
        if (memberName != name) {
            continue;
        }
        if (memberName == "progressbar") {
            // The type is checked before anything is stored. A node of another class is logged and
            // reported as handled but not bound, so _progressBar stays null or keeps its earlier
            // bar.
            auto* bar = dynamic_cast<ZovProcessBar*>(node);
            if (bar == nullptr) {
                engine::EngineLog::assertion("LogoSceneLayer.cpp", __func__, __LINE__);
                return true;
            }
            _progressBar = bar;
        }
        // The new node is retained before the old one is released. If the same node is assigned
        // again, the reverse order could destroy it in between. _progressBar takes no reference of
        // its own and lives through the entry in _members.
        node->retain();
        for (Bound& bound : _members) {
            if (bound.name == memberName) {
                bound.node->release();
                bound.node = node;
                return true;
            }
        }
        _members.push_back(Bound{memberName, node});
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// No menu items are bound on this panel. Its buttons are controls and get their handlers from
// onResolveCCBCCControlSelector.
engine::MenuHandler LogoSceneLayer::onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) {
    return engine::MenuHandler();
}

engine::ControlHandler LogoSceneLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &LogoSceneLayer::buttonCallback);
        }
        if (selectorName == "forceUpdate") {
            return engine::controlHandler(this, &LogoSceneLayer::forceUpdate);
        }
        if (selectorName == "onBtnClick") {
            return engine::controlHandler(this, &LogoSceneLayer::onBtnClick);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Returning true claims the touch for this layer, which onEnter registers as a targeted delegate.
bool LogoSceneLayer::ccTouchBegan(engine::Touch*) {
    return true;
}

void LogoSceneLayer::setBar(int value, float duration) {
    if (_progressBar != nullptr) {
        _progressBar->setValue(value, duration);
    }
}

void LogoSceneLayer::setText(const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(member(name))) {
        label->setString(text);
    }
}

void LogoSceneLayer::setShown(const char* name, bool shown) {
    if (engine::Node* node = member(name)) {
        node->setVisible(shown);
    }
}

// Asks the scheduler instead of keeping a flag, so the answer stays right wherever poll is
// scheduled or unscheduled.
bool LogoSceneLayer::isPolling() const {
    return isScheduled(engine::Scheduler::selectorKey(&LogoSceneLayer::poll));
}

void LogoSceneLayer::stopPolling() {
    unschedule(&LogoSceneLayer::poll);
}

void LogoSceneLayer::onEnter() {
    CCBIPanel::onEnter();
    g_current = this;
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, false);
    if (_progressBar != nullptr) {
        _progressBar->setValue(0, 0.5f);
        _progressBar->setPosition(engine::Vec2(160.0f, _progressBar->getPosition().y));
    }
    setShown("m_pForceUpLayer", false);
    setText("versionLbl", "版本:" + core::getShowClientVersion() + "_" + core::getClientVersion() + "_" +
                              MovraThirdPlatform::appSysInfo().channel);
    statistics(10, "&extend=redownloadZovxmll");
    for (int i = 0; i < 8; ++i) {
        const std::string name = "btn" + std::to_string(i);
        setShown(name.c_str(), false);
    }
    // The download is requested before poll is scheduled below, so the first tick already reads
    // the state of this request.
    g_updater->redownloadZovxml();

    _splash = engine::Sprite::create(kSplash);
    // A missing picture isn't fatal: the screen logs it, shows a toast and goes on to schedule the
    // poll as usual.
    if (_splash == nullptr) {
        engine::EngineLog::log("create logo image fail");
        toast("启动图片呢亲????");
    } else {
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        _splash->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
        addChild(_splash);
        // This timer isn't cancelled when the splash goes. Later ticks find _splash null and do
        // nothing, and onExit unschedules it.
        schedule(&LogoSceneLayer::removeSplash, 0.8f);
    }
    setShown("m_pUpdateInfoLayer", false);
    setShown("m_pVersionUpdateLayer", false);
    schedule(&LogoSceneLayer::poll, kPollSeconds);
    setText("downloadInfo", "");
    // The start-up screen can be entered again after a game, for example from the quit dialog's
    // type 10, so the game connection is closed and the game marked as not running.
    CmdHandler::instance()->exitConnect();
    if (SoundSystem* sound = getSoundSystem()) {
        sound->playBackgroundMusic(tbx::sounddata(2).filename(), true);
    }
    gameconfig::instance()->setIsGameRun(false);
}

void LogoSceneLayer::onExit() {
    unschedule(&LogoSceneLayer::removeSplash);
    // Leaving can happen while the engine shuts down, so the dispatcher is looked up without
    // creating a new one.
    if (engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstanceIfExists()) {
        touches->removeDelegate(this);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
    CCBIPanel::onExit();
}

void LogoSceneLayer::removeSplash(float) {
    if (_splash != nullptr) {
        _splash->removeFromParent();
        _splash = nullptr;
    }
}

// --- the poll -----------------------------------------------------------------------

void LogoSceneLayer::poll(float) {
    // Once the Java side has taken the update over, the screen is moved by onUpdateInfo. One
    // statistic is sent and the timer ends, so the service's state no longer overwrites the
    // reported progress.
    if (_loadState == LOAD_UPDATE_DONE) {
        statistics(11, "&extend=fileUpdateFinish");
        stopPolling();
        return;
    }
    if (_loadState == LOAD_PREPARING && g_updater->isMustDataDone()) {
        setBar(95, 0.2f);
        setText("connectWriting", "正在加载数据..");
        // loadData runs inside this tick. When it returns false the state stays LOAD_PREPARING and
        // no jump is scheduled. Polling stops either way, so the timer doesn't repeat the load,
        // and the next step comes from a button or an update report.
        _loadState = loadData() ? LOAD_LOADED : LOAD_PREPARING;
        stopPolling();
        setBar(100, 0.2f);
        setText("downloadInfo", "下载完成");
        g_updater->stopDownloadThread();
        if (_loadState == LOAD_LOADED) {
            scheduleOnce(
                "jumpToLogin", [this](float dt) { jumpToLogin(dt); }, 1.0f);
        }
        return;
    }
    const Zov::DownloadingState state = g_updater->getDownloadingState();
    double fraction = 0.0;
    // mustSize is zero while no size is known, so the division is skipped and the text shows 0.0%.
    // The download fills the bar up to 90 only, leaving the rest to loading: 30 of 60 bytes gives
    // a fraction of 0.5, bar 45 and the text "进度:45.0%".
    if (state.mustSize != 0) {
        fraction = static_cast<double>(state.downloadedSize) / static_cast<double>(state.mustSize);
        if (fraction > 0.0) {
            setBar(static_cast<int>(fraction * 90.0), 0.2f);
        }
    }
    char line[64];
    std::snprintf(line, sizeof(line), "进度:%.1f%%", fraction * 90.0);
    setText("downloadInfo1", line);
    switch (state.state) {
        case 0:
            break;
        case 1:
            // The zone file failed to arrive, so it is requested again. Polling goes on, which
            // means a lasting failure is retried on each tick that still reads state 1.
            statistics(11, "&extend=DownloadingZoneFailed");
            g_updater->redownloadZovxml();
            break;
        case 2:
            setText("connectWriting", "正在对比版本..");
            break;
        case 3:
            // With something to fetch, the download thread is paused and polling stops until the
            // player answers. Button 300 confirms, wakes the thread and polls again, while 202
            // leaves through the platform. With nothing to fetch there is no question, so the
            // download is confirmed at once and polling continues.
            if (state.mustSize != 0) {
                g_updater->pauseDownloadThread();
                setText("m_pUpSizeLabel", getStrWithNum(state.mustSize));
                setShown("m_pUpdateInfoLayer", true);
                stopPolling();
            } else {
                g_updater->confirmDownload();
            }
            break;
        case 5:
        case 6:
            // The toast comes with dialog type 2, whose confirm button calls the platform's
            // loginWithId(5). Polling has to stop here, or the next tick would bring the dialog up
            // again.
            toQuitGame();
            QuitGameLayer::showQuitGameLayer(2);
            stopPolling();
            g_updater->stopDownloadThread();
            break;
        default:
            setText("downloadInfo",
                    getStrWithNum(state.downloadedSize) + "/" + getStrWithNum(state.mustSize));
            setShown("downloadInfo", true);
            s_dots = (s_dots + 1) % 4;
            break;
    }
}

bool LogoSceneLayer::loadData() {
    statistics(11, "&extend=loadData");
    setBar(60, 0.2f);
    // The readers below depend on this order: applyZoneConfig and the version check both use the
    // configuration that config::init loads through load_xmlconfig.
    config::init(&LogoSceneLayer::load_xmlconfig);
    // The connection signs in at the login servers the zone file names.
    app::applyZoneConfig();
    setBar(70, 0.2f);
    const int required = tbx::itemInt(config::zov()->clientver.verid.str());
    const int installed = tbx::itemInt(core::getClientVersion());
    const std::string registe = config::zov()->urlLink("RegisteURL").str();
    // This value selects how an outdated application is updated: "2002" hands the update to the
    // platform, others show the version layer. With 105 installed and 110 required, both return
    // false before any table is loaded. After a Java update _javaUpdate is true, so the "2002"
    // path loads the data instead of asking for the update again.
    if (registe == "2002") {
        CmdHandler::instance()->setVersion(static_cast<uint32_t>(installed));
        if (installed < required && !_javaUpdate) {
            MovraThirdPlatform::startUpdateWithState(0);
            return false;
        }
    } else if (installed < required) {
        setShown("m_pVersionUpdateLayer", true);
        return false;
    }
    initData();
    setBar(90, 0.2f);
    statistics(11, "&extend=loadDataFinish");
    return true;
}

void LogoSceneLayer::initData() {
    runScript("require 'framework.util.core'");
    tbx::mgr* store = tbx::mgr::instance();  // kept from an earlier entry
    Zov::XMLParser index;
    const std::string text = readResource(tbx::mgr::kIndexFile);
    // When the index file is missing, the parser stays empty and the store is still initialised
    // with it.
    if (!text.empty()) {
        index.load_from_memory(text.data(), text.size());
    }
    // Has to come before store->init: that call loads tables through load_tbx, which may call the
    // Lua global loadtbx, so the function must exist by then. The main script runs last, after
    // tables and plists are loaded.
    runScript("require 'tbxload'");
    store->init(index, &LogoSceneLayer::load_tbx);
    Zov::PlistCache::GetPlistCache()->Load();
    runScript("require 'main'");
}

void LogoSceneLayer::jumpToLogin(float) {
    // The jump arrives from a delayed call, so the state is checked again. Nothing switches to the
    // login screen while the data is still being prepared.
    if (_loadState != LOAD_PREPARING) {
        GuiManager::instance()->switchToScene("EnterGame");
    }
}

void LogoSceneLayer::initDataAndJump(float dt) {
    initData();
    jumpToLogin(dt);
}

// --- the Java update ------------------------------------------------------------------

bool LogoSceneLayer::parseProgress(const std::string& text, std::string* percent, bool* hasSizes,
                                   uint64_t* done, uint64_t* total) {
    // "45.5:10/20" gives percent "45.5", a whole part of 45 and the sizes 10 and 20. "101:1/2" and
    // ":1/2" are refused. Unreadable sizes don't refuse the text: "45:x" returns true with
    // *hasSizes false.
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() != 2) {
        return false;
    }
    // The bar takes the leading integer ("45" of "45.5"); the line shows the whole part.
    size_t digits = 0;
    while (digits < parts[0].size() && parts[0][digits] >= '0' && parts[0][digits] <= '9') {
        ++digits;
    }
    uint64_t whole = 0;
    if (!decimal(parts[0].substr(0, digits), &whole) || whole > 100) {
        return false;
    }
    *percent = parts[0];
    const std::vector<std::string> sizes = split(parts[1], '/');
    *hasSizes = sizes.size() == 2 && decimal(sizes[0], done) && decimal(sizes[1], total);
    return true;
}

void LogoSceneLayer::onUpdateInfo(int state, const std::string& text) {
    switch (state) {
        case 1:
            setShown("m_pForceUpLayer", true);
            _loadState = LOAD_UPDATE_DONE;
            _javaUpdate = true;
            break;
        case 2:
            // The state is set before the delayed call because jumpToLogin refuses to switch while
            // it is LOAD_PREPARING. This path goes straight to initData, without the configuration
            // and version steps of loadData. The short delay moves the work out of the bridge's
            // call into a later tick.
            _loadState = LOAD_LOADED;
            _javaUpdate = true;
            scheduleOnce(
                "initDataAndJump", [this](float dt) { initDataAndJump(dt); }, 0.01f);
            break;
        case 3:
            toast("版本更新失败.检查一下网络吧...");
            break;
        case 4:
        case 5: {
            // Set before the text is parsed, so even an unreadable report ends the polling on its
            // next tick.
            _loadState = LOAD_UPDATE_DONE;
            std::string percent;
            bool hasSizes = false;
            uint64_t done = 0;
            uint64_t total = 0;
            if (!parseProgress(text, &percent, &hasSizes, &done, &total)) {
                break;  // not a progress text: nothing moves
            }
            setBar(tbx::itemInt(percent), 0.2f);
            setText("downloadInfo1", "进度:" + percent);
            if (hasSizes) {
                setText("downloadInfo", getStrWithNum(done) + "/" + getStrWithNum(total));
            }
            break;
        }
        default:
            break;
    }
}

// --- buttons --------------------------------------------------------------------------

void LogoSceneLayer::buttonCallback(engine::Ref* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that isn't a node gets tag 0, which matches no case: the click is counted in the
    // statistics and nothing else happens.
    const int tag = node != nullptr ? node->getTag() : 0;
    statistics(11, "&extend=LogoScene_clickBtn " + std::to_string(tag));
    switch (tag) {
        case 200:
            MovraThirdPlatform::startUpdateWithState(1);
            setShown("m_pForceUpLayer", false);
            break;
        case 201:
            MovraThirdPlatform::startUpdateWithState(2);
            setShown("m_pForceUpLayer", false);
            break;
        case 202:
            setShown("m_pUpdateInfoLayer", false);
            MovraThirdPlatform::loginWithId(5);
            break;
        case 204:
            setShown("m_pVersionUpdateLayer", false);
            MovraThirdPlatform::loginWithId(5);
            break;
        case 300:
            setShown("m_pUpdateInfoLayer", false);
            // The permission is given before the thread is woken, so it finds the download allowed
            // when it resumes. The poll that stopped at the question is then scheduled again.
            g_updater->confirmDownload();
            g_updater->wakeupDownloadThread();
            schedule(&LogoSceneLayer::poll, kPollSeconds);
            break;
        default:
            break;
    }
}

void LogoSceneLayer::forceUpdate(engine::Ref*, unsigned) {
    core::openDownloadWeb(config::zov()->urlLink("HttpURL").str());
}

void LogoSceneLayer::onBtnClick(engine::Ref*, unsigned) {}

// --- readers and texts -------------------------------------------------------------------

config::Node LogoSceneLayer::load_xmlconfig(config::Doc& doc, const char* fileName) {
    // The null test has to come first, since a std::string can't be built from a null pointer. A
    // null result is also what a missing or empty file gives.
    if (fileName == nullptr || std::string(fileName) == "zov.xml") {
        return nullptr;  // that one comes with the update download
    }
    const std::string text = readResource(std::string("datas/config/") + fileName);
    if (text.empty()) {
        return nullptr;
    }
    return config::parse_document(doc, text.data(), text.size());
}

void LogoSceneLayer::load_tbx(const std::string& fileName, unsigned char*& bytes, int& length) {
    bytes = nullptr;
    length = 0;
    size_t size = 0;
    int flag = 0;
    unsigned char* data = Zov::ResourceManager::instance()->getFileData(
        tbx::mgr::kTableDir + fileName, "rt", &size, &flag, 0, Zov::ResourceManager::WHOLE_FILE);
    // The length goes out as an int, so anything larger than that can hold is refused along with
    // empty data. The buffer is freed here, and the caller sees the null and zero set at the top.
    if (data == nullptr || size == 0 || size > INT32_MAX) {
        delete[] data;
        return;
    }
    // On success the buffer is not freed here: it passes to the caller through bytes.
    bytes = data;
    length = static_cast<int>(size);
    // The length test keeps size() - 4 from wrapping below zero. The last four characters are cut
    // off as the ending, so "abc.tbx" is offered to Lua as "abc", together with the raw table
    // bytes.
    if (fileName.size() > 4 &&
        Zov::ResourceManager::instance()->isLuaTbxNeedLoad(fileName.substr(0, fileName.size() - 4))) {
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        const std::string name = fileName.substr(0, fileName.size() - 4);
        lua->pushString(name.c_str(), name.size());
        lua->pushString(reinterpret_cast<const char*>(data), size);
        lua->callGlobalFunction("loadtbx", 2);
    }
}

std::string LogoSceneLayer::getStrWithNum(uint64_t bytes) {
    char text[48];
    // The limit itself still counts as K: 1000000 gives "1000.0K" and 1500000 gives "1.5M". Small
    // values are raised to 0.1, so 0 and 50 bytes both show "0.1K".
    if (bytes > 1000000) {
        std::snprintf(text, sizeof(text), "%0.1fM", static_cast<double>(bytes) / 1000000.0);
    } else {
        double k = static_cast<double>(bytes) / 1000.0;
        if (k < 0.1) {
            k = 0.1;
        }
        std::snprintf(text, sizeof(text), "%0.1fK", k);
    }
    return text;
}

void LogoSceneLayer::toQuitGame() {
    toast(kUnstable);
}
