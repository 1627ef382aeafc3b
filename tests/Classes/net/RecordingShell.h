#pragma once
// The shell's listener with a record, in order, of the dialogs and the login
// screen's calls that the session asks for; each call then goes on to the
// shell as in the running program. Main thread.
#include <string>
#include <vector>

#include "ShellListener.h"

class RecordingShell : public app::ShellListener {
  public:
    void showQuitGameLayer(int type) override {
        _dialogs.push_back(type);
        ShellListener::showQuitGameLayer(type);
    }
    // The login screen acts only while it is open, so only then is a call kept.
    void reloadLogin() override {
        keepIfOpen("reloadLogin");
        ShellListener::reloadLogin();
    }
    void waitTurnToLogoScene() override {
        keepIfOpen("waitTurnToLogoScene");
        ShellListener::waitTurnToLogoScene();
    }

    const std::vector<int>& dialogs() const { return _dialogs; }
    const std::vector<std::string>& loginScreenCalls() const { return _loginScreen; }
    void clear() {
        _dialogs.clear();
        _loginScreen.clear();
    }

  private:
    void keepIfOpen(const char* call) {
        if (isLoginScreenOpen()) {
            _loginScreen.push_back(call);
        }
    }

    std::vector<int> _dialogs;
    std::vector<std::string> _loginScreen;
};
