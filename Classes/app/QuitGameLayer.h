#pragma once
// The quit and disconnect dialog, opened by type over everything. Least form:
// it keeps the dialog on screen (type and text; a later one replaces it);
// types 7 and 8 also end the session, as the dialog does before it offers to
// log in again or restart.
#include <string>

#include "CCBIPanel.h"

class QuitGameLayer : public CCBIPanel {
    ZOV_PANEL(QuitGameLayer, CCBIPanel)

  public:
    struct Shown {
        int type;
        std::string text;
    };

    static void showQuitGameLayer(int type);
    static void showQuitGameLayerWithStr(int type, const std::string& text);
    // The fixed text of a type ("服务器维护中" for 6, ...); empty for types without one.
    static const char* textOf(int type);

    // The dialog on screen, or null.
    static const Shown* current();
    static void close();
};
