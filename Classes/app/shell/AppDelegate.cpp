#include "AppDelegate.h"

#include <google/protobuf/stubs/common.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "AnimateActionManager.h"
#include "CCBPParticleSystemExt.h"
#include "CCNotificationManager.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "DataPool.h"
#include "EngineResources.h"
#include "GameState.h"
#include "GameStores.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HttpDownloadService.h"
#include "KitSoundSystem.h"
#include "LuaHandleMsg.h"
#include "LuaModules.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "MonsterCardManager.h"
#include "MovraThirdPlatform.h"
#include "PhoneKeypadDelegate.h"
#include "PublisherSettings.h"
#include "ResourceManager.h"
#include "SceneMainCharacter.h"
#include "SessionServices.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TopUILayer.h"
#include "UpdateNode.h"
#include "VersionCompare.h"
#include "WorkerThread.h"
#include "basedatamanager.h"
#include "core.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/lua/LuaEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "push_main.pb.h"

using engine::EngineLog;

namespace {

UpdateNode* g_updateNode = nullptr;     // owned
PhoneKeypadDelegate* g_keys = nullptr;  // owned; in the director's dispatcher

// A teardown step with nothing to tear down still shows its number, so the
// steps read 1 to 20 whatever this run made.
void skipped(int step, const char* name) {
    EngineLog::log("uninit %d: %s skipped (none was made)", step, name);
}

// One teardown step: deletes the singleton when there is one.
template <class T>
void destroyIfExists(int step, const char* name) {
    if (T::exists()) {
        EngineLog::log("uninit %d: %s", step, name);
        T::destroy();
    } else {
        skipped(step, name);
    }
}

}  // namespace

UpdateNode* GetUpdateNode() {
    return g_updateNode;
}

namespace app {
namespace {
ApplicationMaker g_maker = nullptr;
}  // namespace

void setApplicationMaker(ApplicationMaker maker) {
    g_maker = maker;
}

AppDelegate* makeApplication() {
    return g_maker != nullptr ? g_maker() : new AppDelegate();
}
}  // namespace app

AppDelegate::AppDelegate() {
    // Headers and library must be of one protobuf version (the library
    // aborts otherwise).
    GOOGLE_PROTOBUF_VERIFY_VERSION;
}

AppDelegate::~AppDelegate() {
    if (g_keys != nullptr) {
        if (engine::Director* director = engine::Director::getInstanceIfExists()) {
            director->getKeypadDispatcher()->removeDelegate(g_keys);
        }
        g_keys->release();
        g_keys = nullptr;
    }
}

int AppDelegate::designHeightFor(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return kMinDesignHeight;
    }
    const double scaled = static_cast<double>(height) / (static_cast<double>(width) / kDesignWidth);
    // Held before the conversion, so no window makes a value int cannot hold.
    int designHeight = scaled >= kMaxDesignHeight ? kMaxDesignHeight : static_cast<int>(scaled);
    if (designHeight < kMinDesignHeight) {
        designHeight = kMinDesignHeight;
    }
    return designHeight;
}

std::string AppDelegate::privateFolderOf(const std::string& writablePath) {
    std::string path = writablePath;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    return path.substr(0, slash + 1);
}

bool AppDelegate::applicationDidFinishLaunching() {
    EngineLog::log("game applicationDidFinishLaunching ");
    gameconfig* flags = gameconfig::instance();
    flags->setuuid(core::unique_device_identifier());
    flags->setGameEnterTime();
    EngineLog::log("init uuid %s", flags->getuuid().c_str());

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    director->setOpenGLView(view);

    if (g_keys == nullptr) {
        g_keys = PhoneKeypadDelegate::create();
        g_keys->retain();  // the dispatcher does not own its delegates
    }
    director->getKeypadDispatcher()->addDelegate(g_keys);

    const engine::Size window = view->getFrameSize();
    const int designHeight = designHeightFor(window.width, window.height);
    view->setDesignResolutionSize(kDesignWidth, static_cast<float>(designHeight),
                                  engine::ResolutionPolicy::SHOW_ALL);
    EngineLog::log("DesignResolutionSize: %f, %d", static_cast<double>(kDesignWidth), designHeight);
    EngineLog::log("WinSize: %f %f", static_cast<double>(window.width), static_cast<double>(window.height));
    const engine::Size visible = director->getVisibleSize();
    EngineLog::log("VisibleSize: %f %f", static_cast<double>(visible.width),
                   static_cast<double>(visible.height));

    director->setAnimationInterval(1.0 / 30);
    director->setProjection(engine::Director::Projection::TWO_D);

    init();

    GameState::set(GameState::Null);
    engine::FileUtils::getInstance()->addSearchPath("data/music");
    GuiManager::instance()->switchToScene("LoginScene");
    return true;
}

void AppDelegate::init() {
    srand48(static_cast<long>(std::time(nullptr)));
    EngineLog::log("init 1: random seed");

    // The SDK's two keys lie in the application's private folder, around the
    // engine's own writable path, which the next step may move to the card.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool keys =
        app::loadPublisherSettings(privateFolderOf(files->getWritablePath()) + kPublisherKeyFile);
    EngineLog::log("init: publisher settings (%s)", keys ? "key file read" : "no key file");

    const std::string card = MovraThirdPlatform::getSDCardPath();
    if (!card.empty()) {
        files->setWritablePath(card);
    }
    EngineLog::log("init 2: SD-card path %s", card.empty() ? "(none)" : "set");

    versionCompare();
    EngineLog::log("init 3: version check");

    MainCmdHandlerRegisterMgr::instance()->reg();
    EngineLog::log("init 4: city-robbing handler");

    engine::Director::getInstance()->setProjection(engine::Director::Projection::TWO_D);
    EngineLog::log("game init ");
    EngineLog::log("init 5: 2D projection");

    Zov::ResourceManager* resources = Zov::ResourceManager::instance();
    if (resources->engine() == nullptr) {
        resources->setEngine(std::make_unique<EngineResources>());
    }
    resources->init(core::resource_path() + "/data", files->getWritablePath());
    EngineLog::log("init 6: resource manager");

    Zov::HttpDownloadService::instance()->Initial(nullptr);
    EngineLog::log("init 7: download service");

    if (g_updateNode == nullptr) {
        g_updateNode = UpdateNode::create();
    }
    EngineLog::log("init 8: update node");

    app::installPanelRegistry();
    EngineLog::log("init 9: panel registry");

    const bool sound = getSoundSystem()->Initial();
    EngineLog::log("init 10: sound system (%s)", sound ? "started" : "silent");

    // The engine's own extensions open when its Lua engine is made; the
    // game's modules follow on the same state.
    app::openLuaModules(engine::LuaEngine::getInstance()->getLuaState());
    EngineLog::log("init 11: Lua modules");

    app::installAnimateNodes();
    EngineLog::log("init 12: keyframe hook and animation nodes");

    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("CCParticleSystemQuadExt",
                                                                 ParticleSystemExtLoader::loader());
    EngineLog::log("init 13: particle loader");

    // The session's listeners go in once the stores, the registry and the
    // scripts they reach exist, and before the start-up scene can connect.
    app::installSessionListeners();
    EngineLog::log("init: session listeners");
}

bool AppDelegate::versionCompare() {
    return app::versionCompare();
}

void AppDelegate::applicationDidEnterBackground() {
    EngineLog::log("applicationDidEnterBackground");
    engine::Director::getInstance()->stopAnimation();
    gamedata* session = gamedata::instance();
    session->save();

    CCNotificationManager* reminders = CCNotificationManager::getNotificationManager();
    reminders->cancelNotification(kBackgroundReminder);
    const pb::push_main_main& row = tbx::push_main(kBackgroundReminder);
    reminders->notification(row.pushtxt(), static_cast<long>(row.pushtime()), 0, kBackgroundReminder, true);
    reminders->cancelNotification(kStaminaReminder);
    if (SceneMainCharacter* player = getMainCharacter()) {
        player->pushStrengthMsg();
    }
    session->pushEatBunsMsg();
    session->pushPvpMsg();
    session->pushCastleWarMsg();

    GameTime* clock = GameTime::instance();
    clock->setLastHeatBeatTipTime(clock->GetServerMSTime());
    kitSoundSystem()->suspend();
    MovraThirdPlatform::startLocNotice();

    gameconfig* flags = gameconfig::instance();
    if (flags->getBackgroundToExit()) {
        const uint64_t now = xMstimeGetTime();
        const uint64_t entered = flags->getGameEnterTime();
        EngineLog::log("background after %llu s in the game",
                       static_cast<unsigned long long>(now > entered ? (now - entered) / 1000 : 0));
    }
}

void AppDelegate::applicationWillEnterForeground() {
    EngineLog::log("applicationWillEnterForeground");
    gameconfig::instance()->setBackgroundToExit(true);
    kitSoundSystem()->wakeupFromSuspend();
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->checkHdInstall();
        top->checkNeedRefreshToken();
    }
}

void AppDelegate::applicationWillResignActive() {
    EngineLog::log("applicationWillResignActive");
    if (GameState::get() != GameState::Null) {
        EngineLog::log("进入休眠之前，断开连接");
        CmdHandler::instance()->exitConnect();
    }
    kitSoundSystem()->suspend();
}

void AppDelegate::applicationDidBecomeActive() {
    EngineLog::log("applicationDidBecomeActive");
    kitSoundSystem()->wakeupFromSuspend();
}

void AppDelegate::applicationDidReceiveMemoryWarning() {
    const size_t removed = engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    EngineLog::log("memory warning: %zu unused sprite frames removed", removed);
}

void AppDelegate::applicationWillTerminate() {
    // The running scene ends first: its open panels leave (and send what they
    // send on leaving) while the connection, the stores and protobuf still
    // stand. The director's own end later finds nothing left to end.
    if (engine::Director* director = engine::Director::getInstanceIfExists()) {
        director->end();
    }
    uninit();
}

void AppDelegate::shutdownProtobuf() {
    google::protobuf::ShutdownProtobufLibrary();
}

void AppDelegate::uninit() {
    destroyIfExists<Zov::WorkerThread>(1, "job thread");
    // The save needs the session data, made for it when there is none.
    EngineLog::log("uninit 2: session data");
    gamedata::instance()->save();
    gamedata::destroy();
    destroyIfExists<tbx::mgr>(3, "table store");
    if (g_updateNode != nullptr) {
        EngineLog::log("uninit 4: update node");
        UpdateNode* node = g_updateNode;
        g_updateNode = nullptr;
        node->release();
    } else {
        skipped(4, "update node");
    }
    destroyIfExists<Zov::ResourceManager>(5, "resource manager");
    EngineLog::log("uninit 6: sound system");
    getSoundSystem()->Uninitial();
    destroyIfExists<Zov::HttpDownloadService>(7, "download service");
    destroyIfExists<CmdHandler>(8, "server connection");
    destroyIfExists<GameState>(9, "connection state");
    destroyIfExists<gameconfig>(10, "session flags");
    destroyIfExists<basedatamanager>(11, "base values");
    if (notifymanager::exists()) {
        EngineLog::log("uninit 12: toasts");
        notifymanager::destroyInstance();
    } else {
        skipped(12, "toasts");
    }
    destroyIfExists<CmdHandlerMgr>(13, "command handlers");
    EngineLog::log("uninit 14: protobuf library");
    shutdownProtobuf();
    if (GuiManager::exists()) {
        EngineLog::log("uninit 15: panel registry");
        GuiManager::instance()->uninit();
    } else {
        skipped(15, "panel registry");
    }
    destroyIfExists<AnimateActionManager>(16, "animation nodes");
    destroyIfExists<LuaHandleMsg>(17, "Lua message bridge");
    destroyIfExists<SceneMainCharacter>(18, "player data");
    // The battle scene and the per-mode data may name the central state.
    if (DataPool::exists()) {
        EngineLog::log("uninit 19: central client state");
        app::releaseModeData();
        DataPool::destroy();
    } else {
        skipped(19, "central client state");
    }
    // The line-ups name the store's cards: they go just before it.
    if (MonsterCardManager::exists()) {
        EngineLog::log("uninit 20: card store");
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
    } else {
        skipped(20, "card store");
    }
    // The engine's HTTP client goes before the director: answers not in yet
    // (profile pictures) are dropped.
    engine::HttpClient::destroyInstance();
}
