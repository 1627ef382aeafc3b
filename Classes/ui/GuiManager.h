#pragma once
// The panel registry and scene manager. Here only what the session needs: its
// per-frame step, the re-login prompt request, the wait overlay requests and the
// restart of the log-in; the panels themselves come with the UI framework.
#include <atomic>

#include "Singleton.h"

class GuiManager : public Zov::Singleton<GuiManager> {
  public:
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

  private:
    unsigned _frames = 0;
    bool _showReLogin = false;
    bool _loadingShown = false;
    bool _reconnectShown = false;
};
