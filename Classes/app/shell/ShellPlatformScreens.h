#pragma once
// The shell's answer to the platform bridges: their word to the login road's
// screens goes to the login screen, the start-up screen and the quit dialog,
// each acting when it is open. `app::installSessionListeners` installs it.
#include <string>

#include "PlatformScreens.h"

namespace app {

class ShellPlatformScreens : public PlatformScreens {
  public:
    void platformLoginDone() override;
    void platformAutoLoginDone() override;
    void javaUpdateReport(int state, const std::string& text) override;
    void showLocationUrl(const std::string& url) override;
    void showQuitDialog(int type) override;
};

// Installs the shell's instance (static storage) as the bridges' listener.
void installPlatformScreens();

}  // namespace app
