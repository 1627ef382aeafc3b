// The main frame's side of ui::MainFrame: installed when this library loads,
// it hands each call to the registry's open main frame, so a frame that left
// the registry takes no more commands, and with none open nothing is done.
#include "GameMainUi.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "ZovGuiManager.h"

namespace {

GameMainUi* openFrame() {
    // A panel that leaves the stage after the registry went (the director's
    // own teardown) must not make a new registry.
    return GuiManager::exists() ? ZovGuiManager::getPanel<GameMainUi>() : nullptr;
}

class MainFrameRoute : public ui::MainFrame {
  public:
    void panelOpened(Panel& panel, const ui::FrameNeeds& needs) override {
        if (GameMainUi* frame = openFrame()) {
            frame->applyNeeds(panel, needs);
        }
    }
    void panelClosed(Panel& panel) override {
        if (GameMainUi* frame = openFrame()) {
            frame->restoreNeeds(panel);
        }
    }
    bool present() const override { return openFrame() != nullptr; }
    void switchTo(const std::string& name, bool wholeScreen) override {
        if (GameMainUi* frame = openFrame()) {
            frame->mainUISwitchToWithName(name, wholeScreen);
        }
    }
    void switchInPlace(const std::string& name) override {
        if (GameMainUi* frame = openFrame()) {
            frame->switchInPlace(name);
        }
    }
    bool goBack() override {
        GameMainUi* frame = openFrame();
        return frame != nullptr && frame->goBack();
    }
    void showFramed() override {
        if (GameMainUi* frame = openFrame()) {
            frame->switchToWholeScreen(false);
        }
    }
    void switchToHero() override {
        if (GameMainUi* frame = openFrame()) {
            frame->switchToHero();
        }
    }
    void switchToRob() override {
        if (GameMainUi* frame = openFrame()) {
            frame->switchToRob();
        }
    }
    // The arena's switch tests its lock before it looks for a frame.
    void switchToPvpMain() override { GameMainUi::switchToPvpMain(); }
    void switchToUnitFight() override {
        if (GameMainUi* frame = openFrame()) {
            frame->switchToUnitFight();
        }
    }
    void switchToPVE2() override {
        if (GameMainUi* frame = openFrame()) {
            frame->switchToPVE2();
        }
    }
    void editTeams(int team, int slot) override {
        if (GameMainUi* frame = openFrame()) {
            frame->editTeams(team, slot);
        }
    }
    void saoDangAction(int stageId, int type) override {
        if (GameMainUi* frame = openFrame()) {
            frame->saoDangAction(stageId, type);
        }
    }
    bool turnToGameScene(int stageId) override {
        GameMainUi* frame = openFrame();
        if (frame == nullptr) {
            return false;
        }
        frame->turnToGameScene(stageId);
        return true;
    }
    void pressButton(int tag) override {
        if (GameMainUi* frame = openFrame()) {
            engine::Node* button = engine::Node::create();
            button->setTag(tag);
            frame->buttonCallback(button, 0);
        }
    }
    void buyStrength() override {
        if (GameMainUi* frame = openFrame()) {
            frame->clickBuyStrength(nullptr);
        }
    }
    void reloadPlayerInfo() override {
        if (GameMainUi* frame = openFrame()) {
            frame->reloadPlayerInfo();
        }
    }
    void refreshBadges() override {
        if (GameMainUi* frame = openFrame()) {
            frame->updateNewSpriteState();
        }
    }
};

const bool kRouteInstalled = [] {
    static MainFrameRoute route;
    ui::setMainFrame(&route);
    return true;
}();

}  // namespace
