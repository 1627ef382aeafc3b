#pragma once
// The choose-one box of a box item. Least form: it keeps the box's item id
// and use type; the choices grow with the item panels.
#include "CCBIPanel.h"

class ItemChoosePanel : public CCBIPanel {
    ZOV_PANEL(ItemChoosePanel, CCBIPanel)

  public:
    void setBaseId(unsigned int itemId) { _baseId = itemId; }
    unsigned int getBaseId() const { return _baseId; }
    void setUseType(int type) { _useType = type; }
    int getUseType() const { return _useType; }
    // Lists the box's choices.
    virtual void updateBaseInfo() {}

  private:
    unsigned int _baseId = 0;
    int _useType = -1;
};
