#pragma once
// What the platform bridges tell the login road's screens: a finished
// platform login for the login screen, the Java update's reports and a
// server's redirect address for the start-up screen, and the quit dialog the
// Java side asks for. The bridges sit below the screens, so they hold one
// listener whose base methods do nothing, as when no such screen is open; the
// shell implements it over the screens and installs it at start-up. Main
// thread only.
#include <string>

namespace app {

class PlatformScreens {
  public:
    virtual ~PlatformScreens() = default;
    // The login the player chose has its tokens: an open login screen shows
    // access state 2.
    virtual void platformLoginDone() {}
    // The automatic login has its tokens: an open login screen runs its
    // log-in action.
    virtual void platformAutoLoginDone() {}
    // The Java update's report of a state and its text, for an open start-up
    // screen.
    virtual void javaUpdateReport(int /*state*/, const std::string& /*text*/) {}
    // A web address met by the update download, for an open start-up screen.
    virtual void showLocationUrl(const std::string& /*url*/) {}
    // The quit dialog of a type (0 asks to quit, 7 says the authorisation
    // lapsed).
    virtual void showQuitDialog(int /*type*/) {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
PlatformScreens& platformScreens();
void setPlatformScreens(PlatformScreens* screens);

}  // namespace app
