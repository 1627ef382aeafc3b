#pragma once
// The login screen. Least form of what the session asks of it: whether it is
// the open login panel, and its reload, restart and return-to-logo calls, each
// recorded in order.
#include <string>
#include <vector>

class EnterGameLayer {
  public:
    static bool isOpen();
    static void setOpen(bool open);

    // Starts the open login screen's log-in again (login-server refusal 6).
    static void reloadLogin();
    // Starts the login sequence again (every sixth failed reconnect).
    static void ForceToRestartLoginAction();
    // Returns to the logo scene (gateway refusal 1).
    static void waitTurnToLogoScene();

    static const std::vector<std::string>& calls();
    static void clearCalls();
};
