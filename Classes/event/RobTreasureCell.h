#pragma once
// One cell of a treasure strip ("AnDuChenCangIcon"). Least form: it keeps the
// treasure of its index and type, its rob flag and whether it is selected; a
// touch in the robbing strip opens the combine panel, and the open combine
// panel shows the cell's treasure. Its head and texts grow with the rob
// screens.
#include <cstdint>

#include "CCBIPanel.h"
#include "TreasureListLayer.h"

class RobTreasureCell : public CCBIPanel, public TreasureStripCell {
    ZOV_PANEL(RobTreasureCell, CCBIPanel)

  public:
    void setIsInRob(bool inRob) override { _inRob = inRob; }
    void updateCellByIndex(int index, int type) override;
    void setSelect(bool selected) override { _selected = selected; }
    void executeTouchEvent() override;

    bool getIsInRob() const { return _inRob; }
    bool isSelected() const { return _selected; }
    uint32_t getTreasureId() const { return _treasureId; }

  private:
    bool _inRob = false;
    bool _selected = false;
    uint32_t _treasureId = 0;
};
