#pragma once
// The next-chapter prompt that also lists the finished chapter's star chests
// still to claim, centred on the top layer above every panel. Least form:
// shown and filled once by its entry point; the reward slots and the claim
// grow with the chapter screens.
#include "CCBIPanel.h"

class NextMapReward : public CCBIPanel {
    ZOV_PANEL(NextMapReward, CCBIPanel)

  public:
    // Notes the chapter list the prompt returns to (normal chapters when
    // `normal`, else elite); then the registered prompt, made if needed, is
    // filled for the chapter and centred on the top layer. A prompt already
    // shown is neither moved nor filled again.
    static void showNextRewardMapLayer(int chapter, bool normal);
    // Fills the reward slots for the chapter.
    virtual void updateLayer(int /*chapter*/) {}
};
