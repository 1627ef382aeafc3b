/*
 * Passes platform events on to the login, start-up and quit screens; an event for a login or
 * start-up screen that is not open is dropped, not queued.
 */
#include "ShellPlatformScreens.h"

#include "EnterGameLayer.h"
#include "LogoSceneLayer.h"
#include "QuitGameLayer.h"

namespace app {

void ShellPlatformScreens::platformLoginDone() {
    if (EnterGameLayer::isOpen()) {
        EnterGameLayer::AccessStateWithBool(2);
    }
}

void ShellPlatformScreens::platformAutoLoginDone() {
    if (EnterGameLayer::isOpen()) {
        EnterGameLayer::autoLoginDelay();
    }
}

void ShellPlatformScreens::javaUpdateReport(int state, const std::string& text) {
    if (LogoSceneLayer::isOpen()) {
        LogoSceneLayer::updateInfo(state, text);
    }
}

void ShellPlatformScreens::showLocationUrl(const std::string& url) {
    if (LogoSceneLayer::isOpen()) {
        LogoSceneLayer::showLocationUrl(url);
    }
}

// Forwarded without an open test, unlike the four calls above.
void ShellPlatformScreens::showQuitDialog(int type) {
    QuitGameLayer::showQuitGameLayer(type);
}

// Calling this again registers the same object.
void installPlatformScreens() {
    static ShellPlatformScreens screens;
    setPlatformScreens(&screens);
}

}  // namespace app
