#pragma once
// The panel registry and scene manager. Least form of what the session asks of
// it: the wait overlay (shown, hidden, reconnect prompt), the re-login prompt
// flag, the login-message flag, scene switches by name and the sign-in restart.
// Each call is recorded in order so the areas that grow it (and the tests) can
// see what was asked. Main thread only.
#include <string>
#include <vector>

#include "Singleton.h"

class GuiManager : public Zov::Singleton<GuiManager> {
  public:
    GuiManager() = default;
    ~GuiManager() override = default;

    // The name of the scene last switched to.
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

    // The per-frame step: deferred panel switches and scene releases.
    void run() { ++_frames; }
    unsigned frames() const { return _frames; }

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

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
};
