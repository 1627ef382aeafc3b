#pragma once
// The Dav Ozedi stage view ("RedCliffBattleView"), opened on the map panel
// by a stage's detail. Least form: it keeps the stage it was opened for; its
// heads, rewards, labels and buttons grow with the view.
#include <cstdint>

#include "CCBIPanel.h"

class RedBattleViewLayer : public CCBIPanel {
    ZOV_PANEL(RedBattleViewLayer, CCBIPanel)

  public:
    // The stage to show.
    virtual void updateLayer(uint32_t stageId) { _stageId = stageId; }
    uint32_t getStageId() const { return _stageId; }

  private:
    uint32_t _stageId = 0;
};
