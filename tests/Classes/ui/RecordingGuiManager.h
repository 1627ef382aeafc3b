#pragma once
// A GuiManager that records, in order, what the session asks of the screen
// (the wait overlay, prompts, scene switches, the debug view, the per-frame
// step) before doing it, so that session tests can check what was asked.
// `install` makes it the game's GuiManager (replacing the one there).
#include <string>
#include <vector>

#include "GuiManager.h"

class RecordingGuiManager : public GuiManager {
  public:
    static RecordingGuiManager* install() {
        GuiManager::destroy();
        return new RecordingGuiManager();  // the first object built becomes the instance
    }
    // The installed recorder; null when the game's GuiManager is another one.
    static RecordingGuiManager* current() {
        return GuiManager::exists() ? dynamic_cast<RecordingGuiManager*>(GuiManager::instance()) : nullptr;
    }

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    bool called(const std::string& call) const {
        for (const std::string& made : _calls) {
            if (made == call) {
                return true;
            }
        }
        return false;
    }
    unsigned frames() const { return _frames; }

    void run() override {
        ++_frames;
        GuiManager::run();
    }
    void switchToScene(const std::string& name) override {
        _calls.push_back("switchToScene(" + name + ")");
        GuiManager::switchToScene(name);
    }
    void addLoadingPanel(bool restart) override {
        _calls.push_back(restart ? "addLoadingPanel(true)" : "addLoadingPanel(false)");
        GuiManager::addLoadingPanel(restart);
    }
    void removeLoadingPanel(bool flag) override {
        _calls.push_back("removeLoadingPanel");
        GuiManager::removeLoadingPanel(flag);
    }
    void showLoadingConnect(int kind) override {
        _calls.push_back("showLoadingConnect(" + std::to_string(kind) + ")");
        GuiManager::showLoadingConnect(kind);
    }
    void setIsShowReLogin(bool show) override {
        _calls.push_back(show ? "setIsShowReLogin(true)" : "setIsShowReLogin(false)");
        GuiManager::setIsShowReLogin(show);
    }
    void reConnectToFlserver() override {
        GuiManager::reConnectToFlserver();
        _calls.push_back("reConnectToFlserver");
    }
    using GuiManager::adddebugView;
    void adddebugView() override {
        if (!hasDebugView()) {
            _calls.push_back("adddebugView");
        }
        GuiManager::adddebugView();
    }

  private:
    std::vector<std::string> _calls;
    unsigned _frames = 0;
};
