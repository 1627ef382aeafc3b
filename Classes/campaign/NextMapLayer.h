#pragma once
// The prompt to go on to the next chapter (layout "NextMap"), centred on the
// top layer above every panel; while it is on the stage the game's touches
// are locked (a prompt taken off without a button unlocks them too).
// Button tag 2 moves the open chapter screen to its next chapter; every
// button closes the prompt.
#include "CCBIPanel.h"

class NextMapLayer : public CCBIPanel {
    ZOV_PANEL(NextMapLayer, CCBIPanel)

  public:
    static constexpr int kGoOnTag = 2;
    static constexpr int kLockedMode = 32;
    static constexpr int kNormalMode = 2;

    // Notes the chapter list the prompt returns to (normal chapters when
    // `normal`, else elite), then centres the registered prompt, made if
    // needed, on the top layer; a prompt already shown stays as it is.
    static void showNextMapLayer(bool normal);

    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Moves the open chapter screen to its next chapter; nothing when it is not open.
    static void goOnInChapterScreen();
    // The top layer's touch lock.
    static void lockTouches(bool locked);

    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
