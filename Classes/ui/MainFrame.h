#pragma once
// The seam between the feature panels and the main frame (the main screen's
// bars and its feature host). A panel says what it needs of the frame while
// it is open as a declaration of its own (ui::FrameNeedsOwner); the panel base
// hands it to the frame when the panel comes on stage and tells the frame when
// it leaves, and the frame applies it and later restores what it replaced.
// The few commands that are the frame's own (switch to a feature, go back)
// go through `ui::MainFrame`, which the main screen installs; without one every
// command does nothing and answers false. Main thread only.
#include <string>

#include "FrameNeeds.h"

class Panel;

namespace ui {

// The main frame as the features see it. Names are panel class names of the
// registry.
class MainFrame {
  public:
    virtual ~MainFrame() = default;

    // --- the panel base's calls ------------------------------------------------
    // A panel came on stage with its declaration: the frame applies it (or, for
    // a panel of its host that declares nothing, only notes that a new panel
    // took the host, so an earlier declaration is not restored over it).
    virtual void panelOpened(Panel& /*panel*/, const FrameNeeds& /*needs*/) {}
    // A declaring panel left the stage: the frame restores what it replaced
    // unless the frame's mode changed since.
    virtual void panelClosed(Panel& /*panel*/) {}

    // --- commands ------------------------------------------------------------------
    // Whether a frame takes the commands.
    virtual bool present() const { return false; }
    // Shows a feature in the host, whole screen or framed.
    virtual void switchTo(const std::string& /*name*/, bool /*wholeScreen*/) {}
    // Shows a feature in the host as the host is placed.
    virtual void switchInPlace(const std::string& /*name*/) {}
    // Back to the previous feature; false without one.
    virtual bool goBack() { return false; }
    // The host above the bottom bar with both bars shown, for a return to the
    // task panel, which need not be in the host to declare it.
    virtual void showFramed() {}
    // The home city, the city robbing, the arena, the cross-server arena, the
    // campaign list.
    virtual void switchToHero() {}
    virtual void switchToRob() {}
    virtual void switchToPvpMain() {}
    virtual void switchToUnitFight() {}
    virtual void switchToPVE2() {}
    // The line-up editor on a team's slot.
    virtual void editTeams(int /*team*/, int /*slot*/) {}
    // The stage-entry pop-up of a stage.
    virtual void saoDangAction(int /*stageId*/, int /*type*/) {}
    // Leaves for a stage's battle; false when no frame took it.
    virtual bool turnToGameScene(int /*stageId*/) { return false; }
    // As a press of a bottom-bar button, by its tag.
    virtual void pressButton(int /*tag*/) {}
    // The top bar's stamina purchase.
    virtual void buyStrength() {}
    // The information bar drawn again from the player data.
    virtual void reloadPlayerInfo() {}
    // The bottom bar's "new" badges drawn again (an unlock just announced).
    virtual void refreshBadges() {}
};

// The installed frame, or one that does nothing.
MainFrame& mainFrame();
// Installs the frame (not owned); null restores the one that does nothing.
void setMainFrame(MainFrame* frame);

}  // namespace ui
