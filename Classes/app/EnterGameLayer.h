#pragma once
// The login screen. Least form of what the session asks of it: whether it is
// the open login panel, and its reload, restart and return-to-logo calls,
// which act only while it is open; their screen work (the log-in form, the
// logo scene) grows with the login screen.
#include "CCBIPanel.h"

class EnterGameLayer : public CCBIPanel {
    ZOV_PANEL(EnterGameLayer, CCBIPanel)

  public:
    static bool isOpen();
    static void setOpen(bool open);

    // Starts the open login screen's log-in again (login-server refusal 6).
    static void reloadLogin();
    // Starts the login sequence again (every sixth failed reconnect).
    static void ForceToRestartLoginAction();
    // Returns to the logo scene (gateway refusal 1).
    static void waitTurnToLogoScene();

    // Shows access state 1, 2 or 3 of the open login screen (2: authorised
    // by the platform); the last one shown is kept.
    static void AccessStateWithBool(int state);
    static int getAccessState();
    // Runs the log-in action once, 0.5 s later, on the open login screen.
    static void autoLoginDelay();
    static int getAutoLoginCount();
};
