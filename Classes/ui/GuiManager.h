#pragma once
// The game's panel registry and scene manager: the one ZovGuiManager, reached
// through `instance` (created on first use). Beside the registry it switches
// between the named scenes (building each once, caching it until the director
// lets it go, carrying the top UI layer over), owns the wait overlay with its
// reconnect offer, carries out the requests other code leaves for the next
// frame (re-login prompt, redirect tip, failed resource check), and offers
// the pop-ups any feature may show (lock tip, merchant tip, item details) and
// thin entries to the top UI layer's transitions and account checks. What it
// needs from the areas above it, it asks through ui::UiServices.
//
// Main thread only, except the request flags, which any thread may raise.
// The session-facing operations are virtual so that tests can watch them.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "PanelMakers.h"
#include "Singleton.h"
#include "ZovGuiManager.h"

class LoadingLayer;
class LockedTips;
class ZovScene;

class GuiManager : public ZovGuiManager, public Zov::Singleton<GuiManager> {
  public:
    // The tags this manager uses: the top UI layer in a scene, the wait
    // overlay and the item details on the top UI layer, the GM view in a scene.
    static constexpr int kTopUILayerTag = 9999;
    static constexpr int kTopUILayerZ = 9999;
    static constexpr int kTopUILayerRaisedZ = 100000;
    static constexpr int kLoadingTag = 99997;
    static constexpr int kItemInfoTag = 555;
    static constexpr int kItemInfoZ = 99;
    static constexpr int kLockedTipsZ = 2;
    static constexpr int kDebugViewTag = 300;
    static constexpr int kDebugViewZ = 99999;
    // The scene of a battle.
    static constexpr const char* kBattleScene = "gameMapScene";
    // Frames between two walks of the scene cache when no switch was made.
    static constexpr int kCacheWalkInterval = 30;

    GuiManager();
    ~GuiManager() override;

    // The base's init, an empty scene cache, then the rows of PanelTable.def
    // in order, each with a new loader from its class's maker (a row without
    // one is logged and skipped), then the six widget loaders, then the top
    // UI layer's cover and pop-up sizer.
    void init() override;
    // The base's uninit, then the scene cache goes.
    void uninit() override;
    // Where the areas' makers go before init (the shell fills it).
    ui::PanelMakers& panelMakers() { return _makers; }
    // The scenes by name; null before init and after uninit.
    const std::map<std::string, ZovScene*>* getSceneCache() const { return _sceneCache.get(); }
    // Once a frame: the base's step, the scenes only the cache still holds
    // leave it (one purge of the director's caches when any left), then the
    // requests raised since the last frame, each once.
    void run() override;

    // --- request flags: raised by anyone, consumed by the next run ---------
    virtual bool getIsLoginMsg() const { return _loginMsg.load(); }
    virtual void setIsLoginMsg(bool on) { _loginMsg.store(on); }
    virtual bool getIsShowReLogin() const { return _showReLogin.load(); }
    virtual void setIsShowReLogin(bool show) { _showReLogin.store(show); }
    virtual bool getLocationUrlMode() const { return _locationUrlMode.load(); }
    virtual void setLocationUrlMode(bool on) { _locationUrlMode.store(on); }
    virtual bool getCheckCrc() const { return _checkCrc.load(); }
    virtual void setCheckCrc(bool ok) { _checkCrc.store(ok); }

    // --- scenes ----------------------------------------------------------------
    // The name of the scene last switched to ("gameMapScene" during a battle).
    const std::string& getCurSceneName() const { return _sceneName; }
    // Makes the named scene the running one: the panel stack closes, the
    // scene is built with its content (or taken from the cache), the top UI
    // layer moves into it, the GM view is added when on. An empty name or the
    // current one changes nothing.
    virtual void switchToScene(const std::string& name);
    // The cached scene of that name, or null.
    ZovScene* getSceen(const std::string& name) const;
    // The open panel named like the current scene, built when absent.
    Panel* getCurScenePanel();
    // The Lua script the panel-script table names for the current scene.
    std::string getPanelLuaScript() const;

    // The redirect tip: the URL is kept and the tip follows on the next frame.
    void showLocationUrl(const std::string& url);
    void showLocationUrlTip();
    // The tip's OK: opens the kept URL and signs in again.
    void openLocationUrl();
    const std::string& getLocationUrl() const { return _locationUrl; }

    // Adds the GM view to the scene unless it has one (tag 300).
    virtual void adddebugView(engine::Node* scene);
    // The same for the current scene.
    virtual void adddebugView();
    // Whether the current scene shows the GM view.
    bool hasDebugView() const;

    // --- the top UI layer's account checks and transitions ----------------
    void switchUserAlert(int platform);
    void forceSwitchToLogin();
    void errorGuiWithCode(int code);
    void startSceneReplace(int stageId);
    void startPvpSceneReplace(uint64_t opponentId, int arenaKind);
    virtual void finishSceneReplace(int value);
    void clearSceneReplace();

    // --- the wait overlay ----------------------------------------------------
    // Shows the overlay for a request (refused during a battle unless
    // inBattle); true keeps the timers of an overlay already visible.
    virtual void addLoadingPanel(bool inBattle);
    // Takes the overlay away; always lowers the treasure-hunt refresh lock.
    virtual void removeLoadingPanel(bool flag);
    // Shows the overlay with its reconnect offer at once.
    virtual void showLoadingConnect(int kind);
    // Queues the job "connect_to_flserver", which connects anew even while a
    // link is open (it closes that one first), and shows the wait overlay.
    virtual void reConnectToFlserver();
    LoadingLayer* getLoadingPanel() const { return _loading; }
    // The overlay as the scenes' touch routing sees it, or null.
    virtual engine::Node* getLoadingLayer() const;
    // Whether an overlay exists and whether it offers the reconnect.
    bool isLoadingShown() const { return _loading != nullptr; }
    bool isReconnectShown() const;

    // --- shared pop-ups and main-scene services ----------------------------
    // Shows the one lock tip (the "LockedTips" panel) with level and stage
    // id, centred on the top UI layer.
    void setLockedTips(int level, unsigned int stageId);
    // The lock tip while it is shown, or null.
    LockedTips* getLockedTips() const;
    // The merchant tip, unless it is open.
    void addOpenShopPanel();
    // The right information pop-up for an item table id.
    void addItemInfoPanel(unsigned int itemId);
    // Refreshes the open panel of that class name, if any.
    void refreshMainSceneLayer(const std::string& className);
    void refreshHeroMainLayer() { refreshMainSceneLayer("HeroMain"); }
    void refreshMainSceneLayer() {}
    void refreshWuJiangListLayer() {}
    void battleOver(bool) {}
    void pushNoticement(const std::string&) {}
    // The sub-panel host of the scene "MainScene" (tag 100 in tag 100).
    Panel* switchToMainSubPanel(const std::string& name, int param);
    void backToLastSubPanel();
    // No scene of the game holds these layers: always null.
    engine::Node* getMainSceneLayer() const { return nullptr; }
    engine::Node* getGameMapScene() const { return nullptr; }
    engine::Node* getGameMapLayer() const { return nullptr; }
    void switchMainFuncLayer() {}
    void switchToMainFuncLayer(const std::string&) {}
    void setMainFuncLayerVisible(bool) {}

    // Stores a panel among the open ones under name (retained; its panel name
    // becomes name), replacing an earlier one; removePanel drops it.
    void registerPanel(const std::string& name, Panel* panel);
    void removePanel(const std::string& name);

    // Shakes the director's running scene around (0, 0): a CCShake of that
    // duration, strength, kind (truncated) and decay start, in a one-action
    // sequence tagged SCENE_SHAKE_TAG. Nothing without a running scene.
    static constexpr int SCENE_SHAKE_TAG = 1000;
    void startShakeScene(float duration, float strengthX, float strengthY, float kind, float decayStart);
    // Stops that shake and puts the scene back at (0, 0).
    void stopShakeScene();

  private:
    ui::UiServices* services() const;
    void initGuildLayer();
    void fillScene(ZovScene* scene, const std::string& name);
    // Builds the overlay with its tag on the top UI layer, or puts back one
    // that lost its parent; false when it cannot be built.
    bool attachLoading(bool startCheck);
    // The item pop-up panel of a class name, placed centred on the top UI layer.
    void centreOnTop(Panel* panel) const;

    ui::PanelMakers _makers;
    LoadingLayer* _loading = nullptr;  // retained
    std::string _sceneName;
    std::unique_ptr<std::map<std::string, ZovScene*>> _sceneCache;  // retained values
    // Frames left in which the cache is walked for scenes the director let go
    // (set by each switch), and frames until the next walk regardless (a scene
    // some other holder let go later still leaves within a second).
    int _cacheSweepFrames = 0;
    int _framesToCacheWalk = 0;
    bool _topRaised = false;  // the top UI layer stays at z 100000 once an overlay was made
    std::atomic<bool> _loginMsg{false};
    std::atomic<bool> _showReLogin{false};
    std::atomic<bool> _locationUrlMode{false};
    std::atomic<bool> _checkCrc{true};
    std::string _locationUrl;
    std::map<std::string, std::string> _panelScripts;
};
