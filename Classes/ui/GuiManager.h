#pragma once
// The panel registry and scene manager: the open panels by registry name, the
// panel stack, the name of the scene last switched to, the lock tip, and what
// the session needs (its per-frame step, the re-login prompt request, the wait
// overlay requests and the restart of the log-in).
//
// Least form: panels are registered and removed by the screens that open
// them; switching records the scene name only. Layout building, the top UI
// layer and scene objects grow with the UI framework.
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

    void setIsShowReLogin(bool show) { _showReLogin = show; }
    bool getIsShowReLogin() const { return _showReLogin; }

    // Shows the wait overlay (restart: a reconnect is already under way).
    void addLoadingPanel(bool restart);
    void removeLoadingPanel(bool flag);
    bool isLoadingShown() const { return _loadingShown; }
    // Shows the overlay's reconnect prompt.
    void showLoadingConnect(int kind);
    bool isReconnectShown() const { return _reconnectShown; }

    // Starts a new log-in at a login server behind the wait overlay.
    void reConnectToFlserver();

    // The name of the scene last switched to ("gameMapScene" during a battle).
    const std::string& getCurSceneName() const { return _sceneName; }
    void switchToScene(const std::string& name) { _sceneName = name; }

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
    unsigned _frames = 0;
    bool _showReLogin = false;
    bool _loadingShown = false;
    bool _reconnectShown = false;
    std::string _sceneName;
    std::map<std::string, Panel*> _open;
    std::vector<Panel*> _stack;
    LockedTips* _lockedTips = nullptr;
};
