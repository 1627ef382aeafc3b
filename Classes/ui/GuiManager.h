#pragma once
// The panel registry and scene manager: the open panels by registry name, the
// panel stack, the name of the scene last switched to, the lock tip, and what
// the session asks of it (its per-frame step, the wait overlay and reconnect
// prompt, the re-login prompt flag, the login-message flag, scene switches by
// name, the GM debug view and the sign-in restart). The session's requests are
// recorded in order so the areas that grow it (and the tests) can see what was
// asked. Main thread only.
//
// Least form: panels are registered and removed by the screens that open them;
// switching records the scene name only. Layout building, the top UI layer and
// scene objects grow with the UI framework.
#include <map>
#include <string>
#include <vector>

#include "Panel.h"
#include "Singleton.h"

class LockedTips;

class GuiManager : public Zov::Singleton<GuiManager> {
  public:
    GuiManager();
    ~GuiManager() override;

    // The per-frame step: deferred panel switches and scene releases.
    void run() { ++_frames; }
    unsigned frames() const { return _frames; }

    // The name of the scene last switched to ("gameMapScene" during a battle).
    const std::string& getCurSceneName() const { return _sceneName; }
    void switchToScene(const std::string& name);

    // The wait overlay.
    void addLoadingPanel(bool restart);
    void removeLoadingPanel(bool flag);
    void showLoadingConnect(int kind);
    bool isLoadingShown() const { return _loadingShown; }
    bool isReconnectShown() const { return _reconnectShown; }

    void setIsShowReLogin(bool show) {
        _showReLogin = show;
        record(show ? "setIsShowReLogin(true)" : "setIsShowReLogin(false)");
    }
    bool getIsShowReLogin() const { return _showReLogin; }
    void setIsLoginMsg(bool v) { _loginMsg = v; }
    bool getIsLoginMsg() const { return _loginMsg; }

    // Queues the job "connect_to_flserver" and shows the wait overlay.
    void reConnectToFlserver();

    // Adds the GM debug view to the current scene unless it is there.
    void adddebugView();
    bool hasDebugView() const { return _debugView; }

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

    // Registers an open panel under name (retained); replaces an earlier one.
    void registerPanel(const std::string& name, Panel* panel);
    void removePanel(const std::string& name);
    Panel* getPanel(const std::string& name) const;

    // Puts the panel on top of the panel stack (retained).
    void pushPanel(Panel* panel, bool overlay, engine::Node* parent);
    const std::vector<Panel*>& getPanelStack() const { return _stack; }
    void clearPanelStack();

    // Removes a lock tip already shown and shows a new one filled with level
    // and stage id (LockedTips::setLevel), centred, on the top UI layer.
    void setLockedTips(int level, unsigned int stageId);
    // The lock tip shown, or null.
    LockedTips* getLockedTips() const { return _lockedTips; }

  private:
    void record(const std::string& call) { _calls.push_back(call); }

    unsigned _frames = 0;
    std::string _sceneName;
    bool _loadingShown = false;
    bool _reconnectShown = false;
    bool _showReLogin = false;
    bool _loginMsg = false;
    bool _debugView = false;
    std::vector<std::string> _calls;
    std::map<std::string, Panel*> _open;
    std::vector<Panel*> _stack;
    LockedTips* _lockedTips = nullptr;
};
