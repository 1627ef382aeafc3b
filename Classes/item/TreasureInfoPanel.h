#pragma once
// The details pop-up of one treasure. Least form: it keeps the return target
// and the base id it shows; the views grow with the treasures.
#include "CCBIPanel.h"

class TreasureInfoPanel : public CCBIPanel {
    ZOV_PANEL(TreasureInfoPanel, CCBIPanel)

  public:
    // Where the pop-up returns to when it closes (9 from an item pop-up).
    void setBackPanel(int target) { _backPanel = target; }
    int getBackPanel() const { return _backPanel; }
    // Shows the treasure of a base id (the further values set its level,
    // refinement and owner, all zero from an item).
    void updateBaseInfoByBaseId(unsigned int baseId, bool fromItem, int level, int refine, float exp,
                                int owner) {
        _baseId = baseId;
        (void)fromItem;
        (void)level;
        (void)refine;
        (void)exp;
        (void)owner;
    }
    unsigned int getBaseId() const { return _baseId; }

  private:
    int _backPanel = 0;
    unsigned int _baseId = 0;
};
