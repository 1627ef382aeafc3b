#pragma once
// The game's panel registry and scene manager: the one ZovGuiManager, reached
// through `instance` (created on first use). Beside the registry it keeps what
// the session asks of the screen: its per-frame step, the wait overlay and
// reconnect prompt, the re-login prompt flag, the login-message flag, scene
// switches by name, the GM debug view, the sign-in restart and the lock tip.
// Main thread only.
//
// Least form: switching keeps the scene name only; the overlay, prompts and
// scene objects grow with the scene manager. The session-facing operations are
// virtual so that tests can watch them.
#include <map>
#include <memory>
#include <string>

#include "PanelMakers.h"
#include "Singleton.h"
#include "ZovGuiManager.h"

class LockedTips;

class GuiManager : public ZovGuiManager, public Zov::Singleton<GuiManager> {
  public:
    GuiManager();
    ~GuiManager() override;

    // The base's init, an empty scene cache, then the rows of PanelTable.def
    // in order, each with a new loader from its class's maker (a row without
    // one is logged and skipped), then the six widget loaders.
    void init() override;
    // The base's uninit, then the scene cache goes.
    void uninit() override;
    // Where the areas' makers go before init (the shell fills it).
    ui::PanelMakers& panelMakers() { return _makers; }
    // The scenes by name; null before init and after uninit.
    const std::map<std::string, engine::Ref*>* getSceneCache() const { return _sceneCache.get(); }
    void run() override;

    // The name of the scene last switched to ("gameMapScene" during a battle).
    const std::string& getCurSceneName() const { return _sceneName; }
    virtual void switchToScene(const std::string& name);
    // Finishes the scene-change transition of this kind after a reconnect.
    // Least form: the kind is kept; the transitions come with the scenes.
    virtual void finishSceneReplace(int kind) { _sceneReplaced = kind; }
    int getLastSceneReplace() const { return _sceneReplaced; }

    // The wait overlay.
    virtual void addLoadingPanel(bool restart);
    virtual void removeLoadingPanel(bool flag);
    virtual void showLoadingConnect(int kind);
    bool isLoadingShown() const { return _loadingShown; }
    // The wait overlay's layer while it is up, else null. Least form: none
    // is made yet, so always null.
    virtual engine::Node* getLoadingLayer() const { return nullptr; }
    bool isReconnectShown() const { return _reconnectShown; }

    virtual void setIsShowReLogin(bool show) { _showReLogin = show; }
    bool getIsShowReLogin() const { return _showReLogin; }
    void setIsLoginMsg(bool v) { _loginMsg = v; }
    bool getIsLoginMsg() const { return _loginMsg; }

    // Queues the job "connect_to_flserver" and shows the wait overlay.
    virtual void reConnectToFlserver();

    // Adds the GM debug view to the current scene unless it is there.
    virtual void adddebugView();
    bool hasDebugView() const { return _debugView; }

    // Stores a panel among the open ones under name (retained; its panel name
    // becomes name), replacing an earlier one; removePanel drops it.
    void registerPanel(const std::string& name, Panel* panel);
    void removePanel(const std::string& name);

    // Removes a lock tip already shown and shows a new one filled with level
    // and stage id (LockedTips::setLevel), centred.
    void setLockedTips(int level, unsigned int stageId);
    // The lock tip shown, or null.
    LockedTips* getLockedTips() const { return _lockedTips; }

    // Shakes the director's running scene around (0, 0): a CCShake of that
    // duration, strength, kind (truncated) and decay start, in a one-action
    // sequence tagged SCENE_SHAKE_TAG. Nothing without a running scene.
    static constexpr int SCENE_SHAKE_TAG = 1000;
    void startShakeScene(float duration, float strengthX, float strengthY, float kind, float decayStart);
    // Stops that shake and puts the scene back at (0, 0).
    void stopShakeScene();

  private:
    ui::PanelMakers _makers;
    std::unique_ptr<std::map<std::string, engine::Ref*>> _sceneCache;  // retained values
    std::string _sceneName;
    bool _loadingShown = false;
    bool _reconnectShown = false;
    bool _showReLogin = false;
    bool _loginMsg = false;
    bool _debugView = false;
    int _sceneReplaced = -1;
    LockedTips* _lockedTips = nullptr;
};
