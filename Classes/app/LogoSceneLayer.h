#pragma once
// The start-up scene's panel. Least form of what the platform bridge asks of
// it: whether it is open, the Java update's reports (`updateInfo`) and a
// redirect address to show (`showLocationUrl`), kept for the screen to read;
// the screen itself grows with the start-up scene. Main thread only.
#include <string>
#include <vector>

#include "CCBIPanel.h"

class LogoSceneLayer : public CCBIPanel {
    ZOV_PANEL(LogoSceneLayer, CCBIPanel)

  public:
    struct UpdateReport {
        int state = 0;
        std::string text;
    };

    static bool isOpen();
    static void setOpen(bool open);

    static void updateInfo(int state, const std::string& text);
    // The Java update's reports since the last take, in order.
    static std::vector<UpdateReport> takeUpdateReports();
    // Keeps the address for the screen to open.
    static void showLocationUrl(const std::string& url);
    // The address kept (emptied by the call); empty when none.
    static std::string takeLocationUrl();
};
