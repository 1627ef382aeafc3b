#pragma once
// The next-chapter prompt that also lists the finished chapter's star chests
// still to claim, centred on the top layer above every panel. Least form: it
// keeps the chapter it was filled for and records its redraws; the reward
// slots and the claim grow with the chapter screens.
#include "RecordingPanel.h"

class NextMapReward : public ui::RecordingPanel {
    ZOV_PANEL(NextMapReward, ui::RecordingPanel)

  public:
    // Notes the chapter list the prompt returns to (normal chapters when
    // `normal`, else elite); then the registered prompt, made if needed, is
    // filled for the chapter and centred on the top layer. A prompt already
    // shown is neither moved nor filled again.
    static void showNextRewardMapLayer(int chapter, bool normal);
    // Fills the reward slots for the chapter. Recorded ("updateLayer 3").
    void updateLayer(int chapter);
    int getChapter() const { return _chapter; }

  private:
    int _chapter = 0;
};
