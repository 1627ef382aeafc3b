/*
 * Keeps a non-owning pointer to the installed frame and answers with a shared do-nothing instance
 * while it is null, so callers need no null check.
 */
#include "MainFrame.h"

namespace ui {

namespace {

MainFrame* g_frame = nullptr;

MainFrame& noFrame() {
    static MainFrame none;
    return none;
}

}  // namespace

MainFrame& mainFrame() {
    return g_frame != nullptr ? *g_frame : noFrame();
}

void setMainFrame(MainFrame* frame) {
    g_frame = frame;
}

}  // namespace ui
